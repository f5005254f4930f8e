/*
 * The tests drive one tax handle through the ZT_LAWC_ calls and then look straight into its
 * coverage records to compare what those calls left there. A test usually adds a coverage, writes
 * layers into its yearly arrays or adds them by call, and checks the arrays or a computed amount.
 * Coverages, cost base, set-back rate and snapshots all hang on the handle, so cases that share it
 * empty or set again what they depend on. Expected amounts are small enough to work out by hand,
 * mostly from factors of 10 times the year.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "NcpiTables.h"
#include "TaxLayers.h"
#include "TaxLayersImpl.h"
#include "VectorTestKit.h"
#include "win32/msgbox.h"

namespace {

using pln::taxlayers::Coverage;

// GoogleTest builds a new fixture object for each test, so each one starts with its own handle and
// coverage ids begin again at 1.
class TaxLayers : public ::testing::Test {
 protected:
  // The list of shown boxes lives outside the fixture, so it is emptied before and after each
  // test; otherwise a box from one test would turn up in the Boxes() of another.
  void SetUp() override { pln::HeadlessBoxes().Clear(); }
  void TearDown() override {
    ZT_LAWC_Terminate(tax_);
    pln::HeadlessBoxes().Clear();
  }
  // Throws on an unknown id instead of returning a null, so a wrong id ends the test there with a
  // message.
  Coverage& Cov(int id) {
    for (Coverage& c : tax_->coverages)
      if (c.id == id) return c;
    throw std::runtime_error("no coverage " + std::to_string(id));
  }
  // Exempt factors 10, 20, 30 ... (and 5, 10, 15 ... for the added layers) for years 1 to 100.
  void Factors(int id, bool added) {
    const LONG base = vectest::J(1, 1, 2000);
    std::vector<double> f, g;
    // Element 0 belongs to year 1, so year y has the factor 10 * y at index y - 1. The comma keeps
    // both push_back calls inside the loop.
    for (int y = 1; y <= 100; ++y) f.push_back(10.0 * y), g.push_back(5.0 * y);
    vectest::Vec v = vectest::Periodic(1, base, f), w = vectest::Periodic(1, base, g);
    ZT_LAWC_SetExemptFactors(tax_, id, 100, base, v.get(), added, w.get());
  }
  // Caption and text are joined with ": " so that a test can compare the whole list, order and
  // number of boxes included.
  std::vector<std::string> Boxes() {
    std::vector<std::string> t;
    for (const auto& b : pln::HeadlessBoxes().Shown()) t.push_back(b.caption + ": " + b.text);
    return t;
  }
  // The non-zero layers of an array, by year.
  static std::map<int, double> Layers(const pln::taxlayers::YearArray& a) {
    // The array index is the year. Zeros are left out, so a layer reduced to exactly 0 disappears
    // from the map, while a negative one would stay and fail the comparison.
    std::map<int, double> m;
    for (int t = 0; t < pln::taxlayers::kYears; ++t)
      if (a[t] != 0) m[t] = a[t];
    return m;
  }

  // Runs while the fixture object is built, before SetUp, so SetUp also clears any box shown while
  // the handle was made.
  HTAXLAYERS tax_ = ZT_LAWC_Initialize(0);
};

}  // namespace

// A new id is the largest id in the list plus one, not the number of records plus one: with 1 and
// 3 left, the next is 4.
TEST_F(TaxLayers, CoverageIdsFollowTheLargestInTheList) {
  EXPECT_EQ(ZT_LAWC_AddCoverage(tax_, 30, 1, 1), 1);
  EXPECT_EQ(ZT_LAWC_AddCoverage(tax_, 31, 1, 1), 2);
  EXPECT_EQ(ZT_LAWC_AddCoverage(tax_, 32, 1, 1), 3);
  ZT_LAWC_DeleteCoverage(tax_, 2);
  EXPECT_EQ(ZT_LAWC_AddCoverage(tax_, 33, 5, 2), 4);
  ZT_LAWC_DeleteCoverage(tax_, 0);   // below 1: the first
  ZT_LAWC_DeleteCoverage(tax_, 99);  // not in the list: nothing
  std::vector<int> ids;
  for (const Coverage& c : tax_->coverages) ids.push_back(c.id);
  EXPECT_EQ(ids, (std::vector<int>{3, 4}));
  EXPECT_EQ(Cov(4).currentYear, 5);
  EXPECT_EQ(Cov(4).issueAge, 33);
  EXPECT_EQ(Cov(4).testType, 2);
  EXPECT_EQ(ZT_LAWC_LastCoverage(tax_), 4);
  for (int age : {34, 35, 36}) ZT_LAWC_AddCoverage(tax_, age, 1, 1);
  ZT_LAWC_DeleteCoveragesAfter(tax_, 4);  // those added after 4 go, 3 and 4 stay
  ids.clear();
  for (const Coverage& c : tax_->coverages) ids.push_back(c.id);
  EXPECT_EQ(ids, (std::vector<int>{3, 4}));
  // Ids 5 to 7 were dropped and 4 is the largest left, so 5 is given out a second time. An id is
  // unique only among the records now in the list.
  EXPECT_EQ(ZT_LAWC_AddCoverage(tax_, 37, 1, 1), 5);
  ZT_LAWC_DeleteAllCoverages(tax_);
  EXPECT_TRUE(tax_->coverages.empty());
  EXPECT_EQ(ZT_LAWC_LastCoverage(tax_), 0);
  // A null handle must be tolerated; the check is that the call returns.
  ZT_LAWC_DeleteCoveragesAfter(nullptr, 0);
  // With no coverages every operation does nothing.
  ZT_LAWC_AddLayer(tax_, 1, 2, 0, 1, 100);
  EXPECT_EQ(ZT_LAWC_GrabNCPI(tax_, 1, 30, 40), 0.0);
  EXPECT_EQ(ZT_LAWC_ExemptLimit(tax_, 1, 0, 10, 5, 5, 1), 0.0);
  EXPECT_EQ(ZT_LAWC_RiderExemptLimit(tax_, 1, 1, 0, 10, 5, 5, 0, 0, 40), 0.0);
  // An emptied list starts its numbering at 1 again.
  EXPECT_EQ(ZT_LAWC_AddCoverage(tax_, 30, 1, 1), 1);
}

// The prescribed entries, by table (female class 1, female class 2, male class 1, male class 2).
TEST_F(TaxLayers, NcpiTablesHoldThePrescribedEntries) {
  using namespace pln::ncpi;
  struct Case {
    // first0 and first30 are the first select rates for issue ages 0 and 30. Each issue age x has
    // a row of 15 rates from entry 1 + 15 * x, and the ultimate rates follow the last row, indexed
    // by attained age.
    bool male, class1;
    double first0, first30, ult70, ult100;
  } cases[] = {{false, true, 0.00162, 0.00053, 0.02542, 0.36966},
               {false, false, 0.00162, 0.00033, 0.01816, 0.36966},
               {true, true, 0.00227, 0.00081, 0.04965, 0.44051},
               {true, false, 0.00227, 0.00041, 0.02955, 0.44051}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.male) + std::to_string(c.class1));
    const double* t = Table(c.male, c.class1);
    EXPECT_EQ(t[1], c.first0);
    EXPECT_EQ(t[1 + 15 * 30], c.first30);
    EXPECT_EQ(t[kUltimateEntry + 70], c.ult70);
    EXPECT_EQ(t[kUltimateEntry + 100], c.ult100);
    EXPECT_EQ(t[kUltimateEntry + 114], 0.0);
    // The filled rates are a mortality table: rising with age from 15 on (strictly from 25), select rates rising with the years
    // since issue and never above the ultimate rate of their attained age.
    for (int x = 16; x < 114; ++x) {
      // The loop ends at age 113 because the entry for 114 is 0, which would break the rise.
      EXPECT_GE(t[kUltimateEntry + x], t[kUltimateEntry + x - 1]) << x;
      if (x > 25) {
        EXPECT_GT(t[kUltimateEntry + x], t[kUltimateEntry + x - 1]) << x;
      }
    }
    for (int x = 0; x <= kMaxSelectAge; ++x)
      for (int k = 0; k < kSelectYears; ++k) {
        const double s = t[1 + 15 * x + k];
        EXPECT_GT(s, 0.0);
        // The small tolerance lets a select rate equal the ultimate rate of age x + k despite
        // rounding.
        EXPECT_LE(s, t[kUltimateEntry + x + k] + 1e-12) << x << " " << k;
        if (k > 0 && x + k > 15) {
          // t[15 * x + k] is the entry just before s, the rate one year earlier for the same issue
          // age: for x = 30, k = 1 it compares entry 452 with 451. Without k > 0 it would reach
          // into the row of issue age x - 1.
          EXPECT_GE(s, t[15 * x + k]) << x << " " << k;
        }
      }
  }
}

// Select rates within 15 years of an issue age up to 89, ultimate rates otherwise; out-of-table ages are
// clamped or refused.
TEST_F(TaxLayers, NcpiLookupsStayInTheTables) {
  using namespace pln::ncpi;
  const int id = ZT_LAWC_AddCoverage(tax_, 30, 1, 1);
  EXPECT_EQ(ZT_LAWC_GrabNCPI(tax_, id, 30, 40), 0.0);  // no table chosen yet
  ZT_LAWC_SetNCPIFactors(tax_, id, 0, 0, 1, 0, 0);     // female class 1
  const double* f1 = Table(false, true);
  struct Case {
    // Issue age 30 at 44 is year 14 of its row: 1 + 15 * 30 + 14 = 465. At 45 the 15 select years
    // are over, and the ultimate rate is used: 1351 + 45 = 1396. Attained ages above 114 read the
    // entry for 114; an attained age below the issue age is refused.
    int issue, attained, entry;  // entry -1: refused, 0
  } cases[] = {
      {30, 44, 465},  {30, 45, 1396}, {0, 0, 1},     {89, 103, 1350}, {89, 104, 1455},
      {90, 91, 1442}, {95, 95, 1446}, {30, 114, 1465}, {30, 130, 1465}, {30, 29, -1}, {-1, 10, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.issue) + " " + std::to_string(c.attained));
    EXPECT_EQ(ZT_LAWC_GrabNCPI(tax_, id, c.issue, c.attained), c.entry < 0 ? 0.0 : f1[c.entry]);
  }
  // If these two entries were equal, the cases at ages 44 and 45 could not show that the lookup
  // moves from select to ultimate rates.
  EXPECT_NE(f1[465], f1[1396]);
  // From the switch age on, the class-2 table of the same sex.
  ZT_LAWC_SetNCPIFactors(tax_, id, 0, 1, 1, 18, 0);
  // The row of issue age 10 starts at 1 + 150. The switch at 18 changes only the table: the lookup
  // stays in the same row and goes on from year 7 to year 8.
  EXPECT_EQ(ZT_LAWC_GrabNCPI(tax_, id, 10, 17), Table(true, true)[1 + 150 + 7]);
  EXPECT_EQ(ZT_LAWC_GrabNCPI(tax_, id, 10, 18), Table(true, false)[1 + 150 + 8]);
  ZT_LAWC_SetNCPIFactors(tax_, id, 0, 1, 0, 0, 0);
  EXPECT_EQ(ZT_LAWC_GrabNCPI(tax_, id, 30, 30), 0.00041);
}

// The portion is the set-back rate times the layers held: 8% of 10000 is 800. An amount of 500
// fits and all goes to year 1; of 1000, 800 goes to year 1 and 200 opens a layer in year 3. With
// spread 0 it all goes to year 3. A year before the current one is treated as the current one.
TEST_F(TaxLayers, AddingLayersSpreadsTheSetBackPortion) {
  struct Case {
    const char* what;
    std::map<int, double> before;
    // second picks the set that receives the amount. The portion is still measured on the base
    // layers: in that case the added set starts empty and yet takes 800 in year 1.
    int current, year, second, spread;
    double amount, setBackPercent;
    std::map<int, double> base, added;
  } cases[] = {
      {"spread 1, amount within the portion", {{1, 10000}}, 1, 3, 0, 1, 500, 8, {{1, 10500}}, {}},
      {"spread 1, amount above the portion", {{1, 10000}}, 1, 3, 0, 1, 1000, 8, {{1, 10800}, {3, 200}}, {}},
      {"set-back rate 5%", {{1, 10000}}, 1, 3, 0, 1, 1000, 5, {{1, 10500}, {3, 500}}, {}},
      {"spread 0", {{1, 10000}}, 1, 3, 0, 0, 1000, 8, {{1, 10000}, {3, 1000}}, {}},
      {"the current year", {{1, 10000}}, 1, 1, 0, 1, 1000, 8, {{1, 11000}}, {}},
      {"a year before the current one", {{1, 10000}}, 1, 0, 0, 1, 1000, 8, {{1, 11000}}, {}},
      {"spread 2 in proportion to the layers", {{1, 5000}, {2, 5000}}, 2, 3, 0, 2, 1000, 8,
       {{1, 5000}, {2, 5400}, {3, 200}}, {}},
      {"to the second set", {{1, 10000}}, 1, 3, 1, 1, 1000, 8, {{1, 10000}}, {{1, 800}, {3, 200}}},
      {"a year beyond the tables", {{1, 10000}}, 1, 101, 0, 1, 1000, 8, {{1, 10000}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZT_LAWC_DeleteAllCoverages(tax_);
    const int id = ZT_LAWC_AddCoverage(tax_, 40, 1, 1);
    // The starting layers are written directly, since AddLayer could itself spread them over other
    // years.
    for (auto [t, v] : c.before) Cov(id).base[t] = v;
    Cov(id).currentYear = c.current;
    // The rate is given in percent and kept as a fraction on the handle, not on the coverage, so
    // each case sets its own.
    ZT_LAWC_AdjustSetBackPct(tax_, c.setBackPercent);
    ZT_LAWC_AddLayer(tax_, id, c.year, c.second, c.spread, c.amount);
    EXPECT_EQ(Layers(Cov(id).base), c.base);
    EXPECT_EQ(Layers(Cov(id).added), c.added);
  }
}

TEST_F(TaxLayers, CollapsingAndReducingLayers) {
  const int id = ZT_LAWC_AddCoverage(tax_, 40, 1, 1);
  Factors(id, true);
  Coverage& c = Cov(id);
  // The calls change the arrays in place, so fill restores the same start before each check. The
  // reference c is used throughout, which works because the test neither adds nor deletes a
  // coverage after taking it.
  auto fill = [&] {
    c.base = {};
    c.added = {};
    c.baseAlt = {};
    c.addedAlt = {};
    c.currentYear = 1;
    c.base[1] = 100, c.base[2] = 200, c.base[3] = 300, c.base[5] = 500;
    c.added[1] = 10, c.added[2] = 20;
  };
  fill();
  ZT_LAWC_ResetLayers(tax_, id, 0, 3);
  // Layers up to year 3 are summed into year 3, 100 + 200 + 300 = 600; the later layer of year 5
  // keeps its place.
  EXPECT_EQ(Layers(c.base), (std::map<int, double>{{3, 600}, {5, 500}}));
  EXPECT_EQ(Layers(c.added), (std::map<int, double>{{3, 30}}));
  EXPECT_EQ(c.currentYear, 3);
  fill();
  c.baseAlt[2] = 7;
  ZT_LAWC_ResetLayers(tax_, id, 1, 3);
  // With the flag set, the sums are taken from the normal layers but written to the alternative
  // arrays, whose old content (the 7) is gone. The normal layers and the current year stay as they
  // were.
  EXPECT_EQ(Layers(c.baseAlt), (std::map<int, double>{{3, 600}}));
  EXPECT_EQ(Layers(c.addedAlt), (std::map<int, double>{{3, 30}}));
  EXPECT_EQ(Layers(c.base).size(), 4u);
  EXPECT_EQ(c.currentYear, 1);

  // Reductions come off the latest layers first; years without a layer take nothing.
  struct Case {
    int year;
    // The reduction starts at the given year and works back. From year 4, which is empty, 400
    // takes all 300 of year 3 and 100 of year 2, leaving year 5 alone. What exceeds the layers is
    // dropped: 5000 from year 3 removes only 600.
    double amount;
    std::map<int, double> left;
  } cases[] = {
      {5, 100, {{1, 100}, {2, 200}, {3, 300}, {5, 400}}},
      {4, 400, {{1, 100}, {2, 100}, {5, 500}}},
      {9, 1000, {{1, 100}}},
      {3, 5000, {{5, 500}}},
  };
  for (const Case& k : cases) {
    fill();
    ZT_LAWC_ReduceLayers(tax_, id, 0, k.year, k.amount);
    EXPECT_EQ(Layers(c.base), k.left) << k.year << " " << k.amount;
  }
  fill();
  ZT_LAWC_ReduceLayers(tax_, id, 1, 2, 25);
  // 25 from year 2 takes its 20 and then 5 of the 10 in year 1.
  EXPECT_EQ(Layers(c.added), (std::map<int, double>{{1, 5}}));
  ZT_LAWC_ReduceLayer1(tax_, id, 0, 30);
  EXPECT_EQ(c.base[1], 70);
  ZT_LAWC_ReduceLayer1(tax_, id, 0, 500);
  // The first layer stops at 0 when the reduction is larger than what it holds.
  EXPECT_EQ(c.base[1], 0);
  ZT_LAWC_FlushLayers(tax_);
  EXPECT_TRUE(Layers(c.base).empty() && Layers(c.added).empty());
  EXPECT_EQ(c.currentYear, 1);
}

// Exempt limits by the period, factor-year and weighting rules (factors 10 x year, added factors 5 x year).
TEST_F(TaxLayers, ExemptLimitFormulas) {
  // R counts the years from a layer to the test year, both included, and P is the layer's period.
  // While R is below P a layer gives factor x amount x R / (1000 x P), afterwards factor x amount
  // / 1000. Type 2 at R = 1: (1000 + 500) x 10 x 1 / 20000 = 0.75.
  struct Case {
    const char* what;
    int age, testType, testYear;
    std::map<int, double> base, added;
    double extra, extraAdded, multiplier, limit;
  } cases[] = {
      // Year 1, R = 5 below P = 20: factor of year 1 (10) x 100000 x 5 / 20000.
      {"within the period", 40, 1, 5, {{1, 100000}}, {}, 0, 0, 0, 250},
      // Age 70: P = 15, R = 20: factor year 20 - 1 + 2 - 15 = 6 (60) x 100000 x 0.001.
      {"past the period", 70, 1, 20, {{1, 100000}}, {}, 0, 0, 0, 6000},
      // Age 80, P = 10: year 1 factor 10 x 1000 x 8 / 10000; year 6 is past age 85: 1000 x 1000 x 3 / 10000.
      {"factor years beyond age 85", 80, 1, 8, {{1, 1000}, {6, 1000}}, {}, 0, 0, 0, 308},
      {"the extra amount joins the current year", 40, 1, 1, {}, {}, 2000, 0, 0, 1},
      {"layers not above 0 do not count", 40, 1, 5, {{1, 100000}, {2, -500}}, {}, 0, 0, 0, 250},
      // W = 12 x 1 x 41 x 1000; Y = 12 x 41 x 1000 / W x 500 = 500.
      {"type 2 adds the weighted value", 40, 2, 1, {{1, 1000}}, {}, 0, 0, 500, 0.75},
      {"type 3 takes the larger", 40, 3, 1, {{1, 1000}}, {}, 0, 0, 500, 0.5},
      {"type 3 weighted value larger", 40, 3, 1, {{1, 1000}}, {}, 0, 0, 5000, 2.5},
      // The added layers use the test year's period (10, at age 79) for every year: R = 10 >= 10, factor
      // year 1 (5) x 101000 x 0.001.
      {"added layers with the test year's period", 70, 1, 10, {}, {{1, 100000}}, 0, 1000, 0, 505},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZT_LAWC_DeleteAllCoverages(tax_);
    const int id = ZT_LAWC_AddCoverage(tax_, c.age, 1, c.testType);
    Factors(id, !c.added.empty());
    for (auto [t, v] : c.base) Cov(id).base[t] = v;
    for (auto [t, v] : c.added) Cov(id).added[t] = v;
    EXPECT_DOUBLE_EQ(ZT_LAWC_ExemptLimit(tax_, 1, 0, c.testYear, c.extra, c.extraAdded, c.multiplier), c.limit);
    // With the first flag 0 the layers and factors are not used, and the extra amount comes back
    // as given: 2000 where the limit is 1.
    EXPECT_EQ(ZT_LAWC_ExemptLimit(tax_, 0, 0, c.testYear, c.extra, c.extraAdded, c.multiplier), c.extra);
    // The alternative flag reads the alternative layers.
    std::swap(Cov(id).base, Cov(id).baseAlt);
    // After the swap the normal arrays hold only the blank alternative ones, so a call that read
    // the wrong set would miss the layers.
    std::swap(Cov(id).added, Cov(id).addedAlt);
    EXPECT_DOUBLE_EQ(ZT_LAWC_ExemptLimit(tax_, 1, 1, c.testYear, c.extra, c.extraAdded, c.multiplier), c.limit);
  }
  // Two coverages sum; the weight is taken over both.
  ZT_LAWC_DeleteAllCoverages(tax_);
  const int a = ZT_LAWC_AddCoverage(tax_, 40, 1, 2), b = ZT_LAWC_AddCoverage(tax_, 40, 1, 1);
  Factors(a, false);
  Factors(b, false);
  Cov(a).base[1] = 1000;
  Cov(b).base[1] = 1000;
  // W = 2 x 492000; a: Y = 492000 / W x 1000 = 500, value 1500 -> 0.75; b unweighted 0.5.
  EXPECT_DOUBLE_EQ(ZT_LAWC_ExemptLimit(tax_, 1, 0, 1, 0, 0, 1000), 1.25);
  // Years past 100 are beyond the layers and are not counted.
  Cov(b).base[1] = 0;
  EXPECT_GT(ZT_LAWC_ExemptLimit(tax_, 1, 0, 150, 0, 0, 0), 0.0);
}

TEST_F(TaxLayers, RiderExemptLimitUsesTheGivenAge) {
  const int id = ZT_LAWC_AddCoverage(tax_, 30, 4, 2);  // its own age, start year and weighting do not apply
  Factors(id, false);
  Cov(id).base[1] = 100000;
  // These repeat two sums from the exempt limit cases, 6000 at age 70 and 250 at age 40, though
  // the coverage itself was issued at 30.
  EXPECT_DOUBLE_EQ(ZT_LAWC_RiderExemptLimit(tax_, id, 1, 0, 20, 0, 0, 0, 0, 70), 6000);
  EXPECT_DOUBLE_EQ(ZT_LAWC_RiderExemptLimit(tax_, id, 1, 0, 5, 0, 0, 0, 0, 40), 250);
  EXPECT_EQ(ZT_LAWC_RiderExemptLimit(tax_, id, 0, 0, 20, 33, 0, 0, 0, 70), 33);
  // An id that is not in the list gives 0, and even the extra amount of 33 is not returned.
  EXPECT_EQ(ZT_LAWC_RiderExemptLimit(tax_, 7, 1, 0, 20, 33, 0, 0, 0, 70), 0);
}

TEST_F(TaxLayers, CostBaseAndTaxFormulas) {
  EXPECT_EQ(ZT_LAWC_ACBAdd(tax_, 1, 2, 3, 4, 5), tax_);
  EXPECT_EQ(ZT_LAWC_ACBReduce(tax_, 1, 2, 3), tax_);
  // The five additions make 15 and the three reductions 6, which leaves 9.
  EXPECT_EQ(ZT_LAWC_GrabACB(tax_), 9);
  ZT_LAWC_FlushACB(tax_);
  EXPECT_EQ(ZT_LAWC_GrabACB(tax_), 0);

  struct Case {
    // The portion is the rate times the share of the withdrawal above the cost base: (1000 - 400)
    // / 1000 x 0.5 = 0.3, and the gross is 700 / (1 - 0.3) = 1000. A cost base above the
    // withdrawal gives 0, a negative one counts as 0, and a withdrawal of 0 gives no portion.
    double acb, withdrawal, net, rate, portion, gross;
  } cases[] = {
      {400, 1000, 700, 0.5, 0.3, 1000}, {1200, 1000, 700, 0.5, 0, 700}, {-100, 1000, 500, 0.5, 0.5, 1000},
      {400, 1000, 700, 1.0, 0.6, 700},  {0, 0, 100, 0.5, 0, 100},       {400, 1000, 700, -0.5, 0, 700 / 1.3},
  };
  for (const Case& c : cases) {
    // The cost base accumulates on the handle, so it is cleared before each case sets its own.
    ZT_LAWC_FlushACB(tax_);
    ZT_LAWC_ACBAdd(tax_, c.acb, 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(ZT_LAWC_TaxPortion_With(tax_, c.withdrawal, c.rate), c.portion) << c.acb << " " << c.rate;
    EXPECT_DOUBLE_EQ(ZT_LAWC_GrossUp_With(tax_, c.withdrawal, c.net, c.rate), c.gross) << c.acb << " " << c.rate;
  }
  EXPECT_EQ(ZT_LAWC_CalcCapitalGain(tax_, 1500, 1000), 500);
  EXPECT_EQ(ZT_LAWC_CalcCapitalGain(tax_, 900, 1000), 0);
  EXPECT_EQ(ZT_LAWC_CalcRecapture(tax_, 5, 3, 10), 7);
  EXPECT_EQ(ZT_LAWC_CalcRecapture(tax_, 1, 3, 2), 0);
  EXPECT_EQ(ZT_LAWC_CalcExemptionAvailable(tax_, 100000, 1), 400000);
  EXPECT_EQ(ZT_LAWC_CalcExemptionAvailable(tax_, 150000, 0), 0);
  double out = 0;
  EXPECT_EQ(ZT_LAWC_CalcTaxableCapitalGain(tax_, 1000, 50, 600, &out), 350);
  EXPECT_EQ(out, 600);
  EXPECT_EQ(ZT_LAWC_CalcTaxableCapitalGain(tax_, 500, 50, 600, &out), 50);
  // out receives the smaller of the gain and the 600 passed in: 600 for a gain of 1000, 500 for a
  // gain of 500.
  EXPECT_EQ(out, 500);
  // At 9 the answer is a number too large to bind; at 10 it is 2.5 x 1000. The pair fixes where
  // the limit begins.
  EXPECT_EQ(ZT_LAWC_250PercentLimit(tax_, 0, 9, 0, 0, 1000), 1e25);
  EXPECT_EQ(ZT_LAWC_250PercentLimit(tax_, 0, 10, 0, 0, 1000), 2500);
}

// A snapshot covers the coverages with their layers, the cost base and the set-back rate; each of
// them is changed before the rewind and checked after it.
TEST_F(TaxLayers, SnapshotsRewindAndAreDestroyed) {
  const int id = ZT_LAWC_AddCoverage(tax_, 40, 1, 1);
  ZT_LAWC_AddLayer(tax_, id, 1, 0, 0, 1000);
  ZT_LAWC_ACBAdd(tax_, 100, 0, 0, 0, 0);
  HTAXSNAPSHOT s = ZT_LAWC_Snapshot(tax_);
  ASSERT_NE(s, nullptr);
  for (int round = 0; round < 2; ++round) {
    ZT_LAWC_AddLayer(tax_, id, 1, 0, 0, 500);
    ZT_LAWC_ACBAdd(tax_, 50, 0, 0, 0, 0);
    ZT_LAWC_AdjustSetBackPct(tax_, 10);
    ZT_LAWC_AddCoverage(tax_, 50, 1, 1);
    ZT_LAWC_Rewind(tax_, s);  // the snapshot stays for the next round
    ASSERT_EQ(tax_->coverages.size(), 1u);
    EXPECT_EQ(Cov(id).base[1], 1000);
    EXPECT_EQ(ZT_LAWC_GrabACB(tax_), 100);
    EXPECT_EQ(tax_->setBack, 0.08);
  }
  // DestroySnapshot sets the caller's handle to null, so a copy is kept to try the destroyed
  // snapshot again.
  HTAXSNAPSHOT stale = s;
  ZT_LAWC_DestroySnapshot(tax_, &s);
  EXPECT_EQ(s, nullptr);
  EXPECT_TRUE(tax_->snapshots.empty());
  EXPECT_TRUE(Boxes().empty());

  // This makes year 1 hold 1500. A rewind that still worked through the stale handle would bring
  // back 1000.
  ZT_LAWC_AddLayer(tax_, id, 1, 0, 0, 500);
  ZT_LAWC_Rewind(tax_, stale);
  ZT_LAWC_DestroySnapshot(tax_, &stale);
  const std::string box = "Debug Message: ERROR : ZT_LAWC.FindSnapShot - Snapshot Not Exposed!";
  // One box comes from the rewind and one from the destroy; a failed destroy leaves the caller's
  // handle unchanged.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{box, box}));
  EXPECT_NE(stale, nullptr);
  EXPECT_EQ(Cov(id).base[1], 1500);
}

// Each id reaches its own record however the list was thinned or rewound, and a gone id reaches none.
TEST_F(TaxLayers, LookupsByIdReachTheirOwnRecord) {
  for (int age = 30; age < 38; ++age) ZT_LAWC_AddCoverage(tax_, age, 1, 1);  // ids 1-8
  // With 2 and 5 gone, a record's place in the list no longer follows from its id.
  ZT_LAWC_DeleteCoverage(tax_, 2);
  ZT_LAWC_DeleteCoverage(tax_, 5);
  HTAXSNAPSHOT s = ZT_LAWC_Snapshot(tax_);
  ZT_LAWC_DeleteCoveragesAfter(tax_, 6);
  EXPECT_EQ(ZT_LAWC_LastCoverage(tax_), 6);
  // This 7 has issue age 50, while the snapshot holds another 7 with issue age 36. The rewind
  // replaces the whole list, so the later record goes and 8 returns.
  EXPECT_EQ(ZT_LAWC_AddCoverage(tax_, 50, 1, 1), 7);
  ZT_LAWC_Rewind(tax_, s);
  EXPECT_EQ(ZT_LAWC_LastCoverage(tax_), 8);
  EXPECT_EQ(ZT_LAWC_AddCoverage(tax_, 51, 1, 1), 9);
  ZT_LAWC_DeleteCoverage(tax_, 1);
  // Each amount is 100 times its id, so a layer that landed in the wrong record would show. Ids 1,
  // 2, 5, 10 and 11 have no record and must add nothing.
  for (int id = 0; id <= 11; ++id) ZT_LAWC_AddLayer(tax_, id, 1, 0, 0, 100.0 * id);
  std::vector<std::pair<int, double>> seen;
  for (const Coverage& c : tax_->coverages) seen.emplace_back(c.id, c.base[1]);
  // Id 0 reaches the first record (3), so it holds 0 + 300.
  EXPECT_EQ(seen, (std::vector<std::pair<int, double>>{{3, 300}, {4, 400}, {6, 600}, {7, 700}, {8, 800}, {9, 900}}));
  EXPECT_EQ(Cov(9).issueAge, 51);
  ZT_LAWC_DestroySnapshot(tax_, &s);
  // A record added where a removed one held layers starts blank.
  ZT_LAWC_ResetLayers(tax_, 9, 1, 3);
  // Together with the collapse into the alternative arrays, this leaves values in several arrays
  // of record 9 before it is removed.
  ZT_LAWC_AddLayer(tax_, 9, 2, 1, 0, 50);
  ZT_LAWC_DeleteCoveragesAfter(tax_, 8);
  // Id 9 is given again because 8 is now the largest. The checks below read that record, so the
  // test stops here if the id differs.
  ASSERT_EQ(ZT_LAWC_AddCoverage(tax_, 52, 1, 1), 9);
  const Coverage& fresh = Cov(9);
  for (const auto* set : {&fresh.base, &fresh.baseAlt, &fresh.added, &fresh.addedAlt, &fresh.factors})
    EXPECT_EQ(std::count(set->begin(), set->end(), 0.0), pln::taxlayers::kYears);
  EXPECT_FALSE(fresh.hasAdded);
  EXPECT_EQ(fresh.ncpi, nullptr);
}
