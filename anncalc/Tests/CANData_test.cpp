// The annuity product data over fixture files: parsing of the row sections, the selection rules of every lookup
// and the failure texts.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "AnFixtures.h"
#include "CANData.h"
#include "win32/module.h"

using namespace NAN;
using anfix::RatesFolder;

// The program's allocations, counted while a test asks (AllocationCount.cpp).
extern bool countAllocations;
// Nothing but a test resets this total, and it grows only while countAllocations is true, so a
// test zeroes it before it starts counting.
extern long allocations;

namespace {

// A product with two of everything where the first match matters.
const char kRateAdj[] =
    "// band, product, sources, sexes, ages, adjustments\n"
    "1,LTLife,NRG RGI,Distinct,0-64,0.10,0.20,0.30,0.40\n"
    "1,LTLife, NRG ,  Male ,0-120,0.11,0.21,0.31,0.41\n"
    "1,LTLife,SST GRP HBC MTV,ALL,0-120,0.5,0.6,0.7,0.8\n"
    "2,ST,NRG RGI SST,Unisex Male,60-64,1,2,3,4e-1\r\n"
    "// a comment at the very end, without a line break";


// The two tables cover opposite sex selections: GAM answers male and female, UNI answers prime and
// joint. UNI's third entry is empty on purpose; the tests expect three values from it, not four
// with a zero.
const char kMort[] =
    "GAM,Distinct,100000,99000,97000\n"
    "UNI,Unisex,100000,98000,,96000\n";
// BB has no row for the unisex selections, so asking for it with Joint must fail while AA answers
// for everyone.
const char kScale[] =
    "AA,ALL,0.01,0.012\n"
    "BB,Distinct,0.02\n";
// Both rows carry the same name and number and differ only in sex and ages. A man of 71 finds the
// second row; a woman of 71 finds none, because the ALL row stops at 70.
const char kAqx[] =
    "MODA,1,ALL,0-70,1.0,0.95,0.9\n"
    "MODA,1,Male,71-120,0.8\n";
// The columns are sources, sexes, mortality table, reference year, two scales, the AQX
// modification and two rate-ups. The tests read the first rate-up for Male and Prime and the
// second for Female and Joint. SST appears only in the Unisex row, so its sex-distinct lookups
// fail.
const char kMortAdj[] =
    "NRG RGI,Distinct,GAM,1983,AA,BB,MODA,1.5,2.5\n"
    "NRG RGI SST GRP HBC MTV,Unisex,UNI,1994,AA,AA,MODA,3,4\n";

// The numeric tables are generated so that a value tells its own row and column, and a lookup that
// picks the wrong cell shows in the failed expectation which one it took.
std::vector<std::pair<std::string, std::string>> Product() {
  std::string commission;
  // Row r, column j holds r * 10 + j. The 32 rows are four blocks of eight, the first four rows of
  // a block for one result array and the last four for the other; block 2 thus starts at row 16
  // with the value 160.
  for (int row = 0; row < 32; ++row) {
    for (int j = 0; j < 5; ++j) commission += std::to_string(row * 10 + j) + (j < 4 ? ", " : "\n");
  }
  std::string tc;
  // Eleven rows, numbered 0 to 10, holding 1000 + row * 10 + j, so these values cannot be mistaken
  // for those of the other commission table. Blanks separate them here where commas do above.
  for (int row = 0; row < 11; ++row) {
    for (int j = 0; j < 5; ++j) tc += std::to_string(1000 + row * 10 + j) + (j < 4 ? " " : "\n");
  }
  std::string overrides;
  // Twelve rows make six pairs. Row n holds n.1, n.2 and n.3, so pair 5 is the rows starting with
  // 10.1 and 11.1.
  for (int row = 0; row < 12; ++row) overrides += std::to_string(row) + ".1 " + std::to_string(row) + ".2 " +
                                                  std::to_string(row) + ".3\n";
  return {
      {"RateAdj", kRateAdj},
      {"RateAdjTC", "SST,0.9\nNRG RGI,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25\n"},
      {"Mort", kMort},
      {"Scale", kScale},
      {"AQXMod", kAqx},
      {"MortAdj", kMortAdj},
      {"Band", "0, 50000\n50000, 250000\n250000.01 1e9\n"},
      {"FundRate", "1 2 3\n4 5 6\n"},
      {"PolicyFee", "10 11\n20 21\n30 31\n40 41\n50 51\n"},
      {"Commission", commission},
      {"CommissionTC", tc},
      {"RateOverride", overrides},
      {"PerfAlloc", "0.5 0.5\n"},
      {"Param",
       "IntRateStep = 1.9, 2.1, -3.7, 4, 5, 6, 7, 8, 9\n"
       "SpecialPolicyFee = 100, 200, 300\n"
       "LowPremiumFee = 1, 2\n"
       "ExpenseMargin = 0.01 0.02 0.03 0.04 0.05\n"
       "AnnuityCharge = 1, 2, 3, 4, 5, 6\n"
       "AIRMargin = 0.0075 ignored\n"
       "PerformanceRate = 0.04, 0.06\n"
       "PensionPlanCommissionMultiplier = 1.1, 1.2, 1.3\n"
       "TaxationMortality = GAM,AA,1971\n"},
  };
}

// Gives each test its own folder holding the full product. The folder member empties the
// class-wide tables when it is made and again when it goes, so no test sees rows that another one
// read.
class ProductData : public ::testing::Test {
 protected:
  void SetUp() override { folder.WriteAnData(Product()); }
  RatesFolder folder;
};

// Runs f and returns the text it threw. Only a thrown const char* is caught; any other exception
// leaves here and fails the test. A call that does not throw gives a text that matches no expected
// failure.
std::string Failure(const std::function<void()>& f) {
  try {
    f();
  } catch (const char* text) {
    return text;
  }
  return "no failure";
}

}  // namespace

TEST_F(ProductData, RateAdjustmentsTakeTheFirstMatchingRow) {
  CANData d(folder.path());
  // Distinct: male and female, not the unisex selections.
  EXPECT_DOUBLE_EQ(d.GetRateAdj(1, LTLife, RGI, Female, 30).adj1, 0.10);
  EXPECT_DOUBLE_EQ(d.GetRateAdj(1, LTLife, NRG, Male, 30).adj2, 0.20);     // row 1 before row 2
  EXPECT_DOUBLE_EQ(d.GetRateAdj(1, LTLife, NRG, Male, 65).adj1, 0.11);     // blanks around words are harmless
  EXPECT_DOUBLE_EQ(d.GetRateAdj(1, LTLife, SST, Joint, 120).adj4, 0.8);    // ALL
  const CRateAdj& last = d.GetRateAdj(2, ST, SST, Prime, 64);
  EXPECT_EQ(last.sexes, 13);                                               // Unisex + Male
  // The file writes this value as 4e-1 and ends the line with a carriage return and line feed, so
  // both the exponent and the line end are covered.
  EXPECT_DOUBLE_EQ(last.adj4, 0.4);
  EXPECT_EQ(last.ageFrom, 60);
  EXPECT_EQ(d.GetRateAdj(1, LTLife, SST, Female, 0).sexes, kSexMaskAll);
  // The three failures each miss on one column: here the sex, since neither NRG row of LTLife
  // takes Prime and the ALL row does not list NRG; next the sex again with age and source
  // matching; last the product.
  EXPECT_EQ(Failure([&] { d.GetRateAdj(1, LTLife, NRG, Prime, 30); }), "CANData::GetRateAdj() failed");
  EXPECT_EQ(Failure([&] { d.GetRateAdj(2, ST, NRG, Female, 60); }), "CANData::GetRateAdj() failed");
  EXPECT_EQ(Failure([&] { d.GetRateAdj(1, LTTemp, NRG, Male, 30); }), "CANData::GetRateAdj() failed");
}

TEST_F(ProductData, TermCertainAdjustmentsByYears) {
  CANData d(folder.path());
  // The NRG row has 25 values, one for each year from 1, so 40 years falls back on the 25th. The
  // SST row has one value, which therefore serves 10 years as well.
  EXPECT_DOUBLE_EQ(d.GetRateAdjTC(NRG, 40), 25.0);  // beyond the row: its last value
  EXPECT_DOUBLE_EQ(d.GetRateAdjTC(RGI, 3), 3.0);
  EXPECT_DOUBLE_EQ(d.GetRateAdjTC(SST, 10), 0.9);
  EXPECT_DOUBLE_EQ(d.GetRateAdjTC(NRG, 0), 1.0);   // fewer than one year serves as one
  EXPECT_EQ(Failure([&] { d.GetRateAdjTC(GRP, 5); }), "CANData::GetRateAdjTC() failed");
}

TEST_F(ProductData, MortalityBasisAndItsTables) {
  CANData d(folder.path());
  // A table by name before any basis has been read: the mortality sections are not read by it.
  EXPECT_EQ(Failure([&] { d.GetMort("GAM", Male); }), "CANData::GetMort() failed");
  // This lookup is what gets the mortality sections read. The lookups by table name below rely on
  // it and would fail as the one above did if they came first.
  const CMortAdj* m = d.GetMortAdj(RGI, Female);
  EXPECT_EQ(m->mortName, "GAM");
  EXPECT_EQ(d.GetMort(NRG, Male)->values, (std::vector<double>{100000, 99000, 97000}));
  EXPECT_EQ(d.GetMort(SST, Joint)->values, (std::vector<double>{100000, 98000, 96000}));  // empty entry skipped
  EXPECT_EQ(d.GetMort("GAM", Female)->name, "GAM");
  EXPECT_EQ(Failure([&] { d.GetMort("GAM", Prime); }), "CANData::GetMort() failed");  // Distinct
  // The first MortAdj row also lists NRG but is Distinct, so Prime passes over it and takes the
  // year of the second.
  EXPECT_EQ(d.GetReferenceYear(NRG, Prime), 1994);
  EXPECT_DOUBLE_EQ(d.GetRateUp(NRG, Prime), 3.0);
  EXPECT_DOUBLE_EQ(d.GetRateUp(NRG, Joint), 4.0);
  EXPECT_DOUBLE_EQ(d.GetRateUp(NRG, Male), 1.5);
  EXPECT_DOUBLE_EQ(d.GetRateUp(RGI, Female), 2.5);
  const CScale* s1 = nullptr;
  const CScale* s2 = nullptr;
  d.GetScales(NRG, Female, &s1, &s2);
  EXPECT_EQ(s1->name, "AA");
  EXPECT_EQ(s2->values, std::vector<double>{0.02});
  // A caller that needs only the first scale may pass null for the second.
  d.GetScales(NRG, Prime, &s1, nullptr);
  EXPECT_EQ(s1->name, "AA");
  EXPECT_EQ(Failure([&] { d.GetScale("BB", Joint); }), "CANData::GetScale() failed");
  // The last argument is the age. Both ends of a range count: 71 opens the second row, and 70
  // below still belongs to the first with its three values.
  EXPECT_EQ(d.GetAQXMod(NRG, Male, 1, 71)->values, std::vector<double>{0.8});
  EXPECT_EQ(d.GetAQXMod(NRG, Female, 1, 70)->values.size(), 3u);
  EXPECT_EQ(Failure([&] { d.GetAQXMod(NRG, Female, 1, 71); }), "CANData::GetAQXMod() failed");
  EXPECT_EQ(Failure([&] { d.GetAQXMod(NRG, Male, 2, 40); }), "CANData::GetAQXMod() failed");
  EXPECT_EQ(Failure([&] { d.GetMortAdj(SST, Male); }), "CANData::GetMortAdj() failed");
  EXPECT_EQ(Failure([&] { d.GetRateUp(SST, Female); }), "CANData::GetMortAdj() failed");

  const CMort* tm = nullptr;
  const CScale* ts = nullptr;
  int year = 0;
  d.GetTaxationMortality(Male, &tm, &ts, &year);
  EXPECT_EQ(tm->name, "GAM");
  EXPECT_EQ(ts->name, "AA");
  EXPECT_EQ(year, 1971);
}

TEST_F(ProductData, BandsFeesAndParameters) {
  CANData d(folder.path());
  EXPECT_EQ(d.GetBand(50000), 1);  // a shared bound answers the lower band
  EXPECT_EQ(d.GetBand(50000.01), 2);
  EXPECT_EQ(d.GetBand(0), 1);
  // The second band ends at 250000 and the third starts at 250000.01, so an amount between the two
  // belongs to no band and fails instead of being rounded into one.
  EXPECT_EQ(Failure([&] { d.GetBand(250000.005); }), "CANData::GetBand() failed");
  EXPECT_EQ(Failure([&] { d.GetBand(-1); }), "CANData::GetBand() failed");
  EXPECT_EQ(d.GetFundRates().size(), 2u);
  EXPECT_EQ(d.GetPerformanceAllocation()[0], (std::vector<double>{0.5, 0.5}));

  struct Fee {
    ESource source;
    double first;
  };
  // Five fee rows serve six sources, because NRG and RGI share the second. The value 6 further
  // down lies past the sources and must fail.
  for (const Fee f : {Fee{GRP, 10}, Fee{NRG, 20}, Fee{RGI, 20}, Fee{SST, 30}, Fee{HBC, 40}, Fee{MTV, 50}})
    EXPECT_DOUBLE_EQ(d.GetPolicyFees(f.source)[0], f.first) << f.source;
  EXPECT_EQ(Failure([&] { d.GetPolicyFees(static_cast<ESource>(6)); }), "CANData::GetPolicyFees() failed");

  // The nine steps are three rows of three, chosen by the source's row: HBC is row 0 and SST row
  // 2, which starts at the seventh value.
  int steps[3] = {};
  d.GetIntRateSteps(HBC, steps);  // row 0, truncated toward zero
  EXPECT_EQ(steps[0], 1);
  EXPECT_EQ(steps[1], 2);
  EXPECT_EQ(steps[2], -3);
  d.GetIntRateSteps(SST, steps);
  EXPECT_EQ(steps[0], 7);

  EXPECT_DOUBLE_EQ(d.GetSpecialPolicyFee(MTV), 100);
  EXPECT_DOUBLE_EQ(d.GetSpecialPolicyFee(NRG), 200);
  EXPECT_DOUBLE_EQ(d.GetSpecialPolicyFee(SST), 300);
  EXPECT_DOUBLE_EQ(d.GetLowPremiumFee(NRG), 2);
  // A list shorter than its lookup, or a key that is missing, fails with the lookup's text.
  EXPECT_EQ(Failure([&] { d.GetLowPremiumFee(SST); }), "CANData::GetLowPremiumFee() failed");
  // Param has no vesting charge at all, whereas the low premium fee above has a list that ends
  // before the third row.
  EXPECT_EQ(Failure([&] { d.GetVestingCharge(NRG); }), "CANData::GetVestingCharge() failed");

  // The margins have an order of their own, in which RGI comes before NRG and each has its own
  // value. With the flag true the fifth value is used.
  EXPECT_DOUBLE_EQ(d.GetExpenseMargin(HBC, false), 0.01);
  EXPECT_DOUBLE_EQ(d.GetExpenseMargin(RGI, false), 0.02);
  EXPECT_DOUBLE_EQ(d.GetExpenseMargin(NRG, false), 0.03);
  EXPECT_DOUBLE_EQ(d.GetExpenseMargin(SST, false), 0.04);
  EXPECT_DOUBLE_EQ(d.GetExpenseMargin(GRP, true), 0.05);
  // The charges are stored in pairs by the source's row: RGI is row 1 and gets the third and
  // fourth values, SST is row 2 and gets the last two.
  double a = 0, b = 0;
  d.GetAnnuityCharge(RGI, a, b);
  EXPECT_DOUBLE_EQ(a, 3);
  EXPECT_DOUBLE_EQ(b, 4);
  d.GetAnnuityCharge(SST, a, b);
  EXPECT_DOUBLE_EQ(b, 6);
  EXPECT_DOUBLE_EQ(d.GetAIRMargin(SST), 0.0075);
  EXPECT_EQ(d.GetPerformanceRates(), (std::vector<double>{0.04, 0.06}));
  // An absent list is an empty result here, not a failure.
  EXPECT_TRUE(d.GetPerformanceAIRs().empty());
  // The list has three values for four places. The -1 marks a place that was not written, so the
  // last one must still hold it.
  double mult[4] = {-1, -1, -1, -1};
  d.GetPensionPlanCommissionMultiplier(mult);
  EXPECT_DOUBLE_EQ(mult[2], 1.3);
  EXPECT_DOUBLE_EQ(mult[3], -1);
  EXPECT_EQ(CANData::SourceToRow(MTV), 0);
  EXPECT_EQ(CANData::SourceToRow(NRG), 1);
  EXPECT_EQ(CANData::SourceToRow(SST), 2);
  EXPECT_EQ(Failure([] { CANData::SourceToRow(static_cast<ESource>(-1)); }), "CANData::SourceToRow() failed");
}

TEST_F(ProductData, CommissionAndOverrideSelection) {
  CANData d(folder.path());
  double c[4][5], b[4][5];
  struct Case {
    ESource source;
    bool block2, block1, special;
    int block;  // -1: the term-certain table
  };
  // GRP stays in the ordinary table although special is set, while RGI with the same flags goes to
  // the term-certain one. For NRG, block2 outranks special and gives block 2.
  const Case cases[] = {
      {SST, true, false, false, 2}, {SST, false, false, false, 3}, {GRP, false, true, true, 0},
      {NRG, false, true, false, 1}, {RGI, false, false, false, 0}, {NRG, true, false, true, 2},
      {RGI, false, true, true, -1},
  };
  for (const Case& k : cases) {
    d.GetCommission(k.source, k.block2, k.block1, k.special, 12, c, b);
    if (k.block < 0) {
      for (int r = 0; r < 4; ++r) {
        EXPECT_DOUBLE_EQ(c[r][0], 1100);  // row 10 of an 11-row table for a term of 12
        EXPECT_DOUBLE_EQ(b[r][4], 1004);  // row 0
      }
    } else {
      // A block spans 8 rows of 10, hence 80 per block. Row 3, column 4 adds 34 for the first
      // array; the second array starts at row 4, so its column 1 adds 41.
      EXPECT_DOUBLE_EQ(c[0][0], 80.0 * k.block) << k.source;
      EXPECT_DOUBLE_EQ(c[3][4], 80.0 * k.block + 34) << k.source;
      EXPECT_DOUBLE_EQ(b[0][1], 80.0 * k.block + 41) << k.source;
    }
  }
  d.GetCommission(NRG, false, false, true, 3, c, b);
  // The term is itself the row number up to the last row: 3 gives 1000 + 3 * 10 + 2, while the 12
  // above was held at row 10.
  EXPECT_DOUBLE_EQ(c[2][2], 1032);

  double first[3], second[3];
  struct Pair {
    ESource source;
    bool block2, block1, special;
    int pair;
  };
  // HBC has every flag set and still takes pair 0, so the flags matter only for the other sources
  // tried here.
  for (const Pair p : {Pair{SST, true, false, false, 5}, Pair{HBC, true, true, true, 0}, Pair{NRG, true, true, true, 4},
                       Pair{RGI, false, true, true, 2}, Pair{NRG, false, true, false, 3},
                       Pair{RGI, false, false, false, 1}}) {
    // Pair p is the rows 2p and 2p + 1: for pair 5, first[0] is 10.1 and second[2] is 11.3.
    d.GetOverrideRate(p.source, p.block2, p.block1, p.special, first, second);
    EXPECT_DOUBLE_EQ(first[0], 2 * p.pair + 0.1) << p.source;
    EXPECT_DOUBLE_EQ(second[2], 2 * p.pair + 1.3) << p.source;
  }
}

TEST(ProductDataFiles, ShortTermSeriesSortedAsFractions) {
  RatesFolder folder;
  folder.WriteAnData(Product());
  // Rows out of order by term: the ordering column (term in months) sorts them.
  folder.WriteRateDist({{"VKSTRSST", "20260101 0 0 0 0 24 0 5.5\n20260101 0 0 0 0 12 0 5.0\n"},
                        {"VKSTRRGI", "20260101 0 0 0 0 12 0 4.0\n"},
                        {"VKSTRNRG", "20260101 0 0 0 0 12 0 3.0\n20260101 0 0 0 0 36 0 3.5\n"}});
  CANData d(folder.path());
  double out[4] = {-1, -1, -1, -1};
  d.GetRateShortTerm(SST, out);
  // The 12-month row was written second but must come out first, and 5.0 in the file is a
  // percentage that comes out as 0.05.
  EXPECT_DOUBLE_EQ(out[0], 0.05);
  EXPECT_DOUBLE_EQ(out[1], 0.055);
  EXPECT_DOUBLE_EQ(out[2], -1);
  d.GetRateShortTerm(MTV, out);
  // MTV has no series of its own in the file and gets the one of RGI.
  EXPECT_DOUBLE_EQ(out[0], 0.04);
  d.GetRateShortTerm(NRG, out, 1);  // never more than the room given
  EXPECT_DOUBLE_EQ(out[0], 0.03);
  // This is still the second SST rate from the first call. NRG has a second rate, 0.035, which
  // would stand here if the room of 1 were ignored.
  EXPECT_DOUBLE_EQ(out[1], 0.055);
  EXPECT_EQ(Failure([&] { d.GetRateShortTerm(static_cast<ESource>(7), out); }), "CANData::GetRateShortTerm() failed");
}

// A row that cannot be read fails with its text; the section keeps no rows, so the next lookup fails the same
// way instead of working on the rows before the bad one.
TEST(ProductDataFiles, ASectionThatFailsKeepsNoRows) {
  struct Bad {
    const char* section;
    const char* text;
    const char* failure;
  };
  // The cases include a blank before the product name, which is not accepted there although it is
  // around sources and sexes, a source in lower case, rows one value short or long, and an age
  // without a range.
  const Bad cases[] = {
      {"RateAdj", "1,LTLife,NRG,Male,0-120,1,2,3,4\n1, LTLife,NRG,Male,0-120,1,2,3,4\n",
       "CANData::ReadProduct() failed, unknown product"},
      {"RateAdj", "1,LTLife,nrg,Male,0-120,1,2,3,4\n", "CANData::ReadSource() failed, unknown source"},
      {"RateAdj", "1,LTLife,NRG,Male Other,0-120,1,2,3,4\n", "CANData::ReadSex() failed, unknown sex"},
      {"RateAdj", "1,LTLife,NRG,Male,0-120,1,2,3\n1,LTLife,NRG,Male,0-120,1,2,3,4\n",
       "CANData::ReadRows() failed, bad row"},
      {"RateAdj", "1,LTLife,NRG,Male,0-120,1,2,3,4,5\n", "CANData::ReadRows() failed, bad row"},
      {"RateAdj", "1,LTLife,NRG,Male,120,1,2,3,4\n", "CANData::ReadRows() failed, bad row"},
  };
  for (const Bad& k : cases) {
    RatesFolder folder;
    folder.WriteAnData({{k.section, k.text}});
    CANData d(folder.path());
    EXPECT_EQ(Failure([&] { d.GetRateAdj(1, LTLife, NRG, Male, 30); }), k.failure) << k.text;
    // The repeated call is the point of the test. In the first case a good row that matches this
    // lookup precedes the bad one; had it been kept, the second call would succeed.
    EXPECT_EQ(Failure([&] { d.GetRateAdj(1, LTLife, NRG, Male, 30); }), k.failure) << k.text;
  }
  // The mortality sections read in order; a failing scale leaves the bases unread.
  RatesFolder folder;
  folder.WriteAnData({{"Mort", kMort}, {"Scale", "AA,Boys,0.01\n"}, {"MortAdj", kMortAdj}});
  CANData d(folder.path());
  EXPECT_EQ(Failure([&] { d.GetMortAdj(NRG, Male); }), "CANData::ReadSex() failed, unknown sex");
  EXPECT_NO_THROW(d.GetMort("GAM", Male));  // the mortality tables before it did read
}

// A section an object read to nothing answers the same at every lookup; it does not hide the rows another object
// reads into the class-wide table later, and a section that read is read again once the tables are emptied.
TEST(ProductDataFiles, ASectionReadToNothingAnswersAgainAndHidesNoLaterRead) {
  // Both folders are made before any lookup because making one empties the class-wide tables.
  RatesFolder bad, good;
  bad.WriteAnData({{"Mort", kMort}, {"Scale", "AA,Boys,0.01\n"}, {"MortAdj", kMortAdj}});
  good.WriteAnData(Product());
  CANData d(bad.path()), e(good.path());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Failure([&] { d.GetMortAdj(NRG, Male); }), "CANData::ReadSex() failed, unknown sex") << i;
  // The folder of d has no RateAdj section, so this fails as a lookup without a match and not as a
  // reading error.
  EXPECT_EQ(Failure([&] { d.GetRateAdj(1, LTLife, NRG, Male, 30); }), "CANData::GetRateAdj() failed");
  EXPECT_EQ(e.GetMortAdj(NRG, Male)->referenceYear, 1983);
  const CRateAdj* row = &e.GetRateAdj(1, LTLife, NRG, Male, 30);
  // Equal addresses show that d answers from the very row e read, although its own file has none.
  EXPECT_EQ(&d.GetRateAdj(1, LTLife, NRG, Male, 30), row);
  EXPECT_EQ(d.GetMortAdj(NRG, Male)->mortName, "GAM");  // the table e read
  // The tables are empty from here on, so d has to go back to its own file and fails with the
  // reading error again. The pointer row is not used past this point.
  CANDataTestAccess::Forget();
  EXPECT_EQ(Failure([&] { d.GetMortAdj(NRG, Male); }), "CANData::ReadSex() failed, unknown sex");
  EXPECT_EQ(e.GetMortAdj(NRG, Male)->referenceYear, 1983);
  EXPECT_EQ(e.GetRateAdj(1, LTLife, NRG, Male, 30).band, 1);
}

// A table or Param list the file does not give (a section that does not read, a key it lacks) answers the same at
// every lookup, its section scanned once: the lookups after the first take no memory.
TEST(ProductDataFiles, TablesAndParametersThatDoNotReadAreScannedOnce) {
  CANDataTestAccess::Forget();
  RatesFolder folder;
  // Each table section starts with a good row and then has one that does not read. Param does read
  // but lacks the keys asked for, which covers the other way of finding nothing.
  folder.WriteAnData({{"Band", "0, 50000\nfifty\n"},
                      {"FundRate", "1 2\nx\n"},
                      {"PolicyFee", "10 11\n20 y\n"},
                      {"Commission", "1 2 3 4 5\nz\n"},
                      {"CommissionTC", "1 2 3 4 5\nq\n"},
                      {"RateOverride", "1 2 3\nr\n"},
                      {"PerfAlloc", "0.5 0.5\ns\n"},
                      {"Param", "AIRMargin = 0.0075\nSomeOtherParameterEntirely = 1, 2\nAndOneMoreOfTheSameKind = 3\n"}});
  CANData d(folder.path());
  // Must equal the number of take calls in the lambda below and the number of expected texts,
  // since all three are matched by position.
  constexpr int kLookups = 10;
  // Holds the outcome of one pass in plain pointers and numbers, so that recording it takes no
  // memory while allocations are counted. The starting values differ from what a pass should
  // leave, except for the multipliers, which must stay at -1.
  struct Round {
    const char* failures[kLookups] = {};
    size_t rows = 1;
    double multiplier[2] = {-1, -1};
  };
  auto lookups = [&d](Round& r) {
    int i = 0;
    // A generic parameter avoids the allocation a std::function might make. The exceptions do not
    // disturb the count either, because the C++ runtime takes their memory from malloc, not
    // operator new.
    auto take = [&](auto f) {
      try {
        f();
      } catch (const char* text) {
        r.failures[i] = text;
      }
      // Advances whether or not the lookup threw. A lookup that wrongly succeeds leaves its place
      // null, and the later ones keep their positions.
      ++i;
    };
    double c[4][5], b[4][5], first[3], second[3], x, y;
    int steps[3];
    const CMort* mort = nullptr;
    const CScale* scale = nullptr;
    int year = 0;
    take([&] { d.GetBand(1); });
    take([&] { d.GetPolicyFees(NRG); });
    take([&] { d.GetCommission(NRG, false, false, false, 0, c, b); });
    // The special flag sends this call to the term-certain table, so both commission sections are
    // covered.
    take([&] { d.GetCommission(NRG, false, false, true, 3, c, b); });
    take([&] { d.GetOverrideRate(NRG, false, false, false, first, second); });
    take([&] { d.GetLowPremiumFee(NRG); });
    take([&] { d.GetIntRateSteps(RGI, steps); });
    take([&] { d.GetExpenseMargin(SST, false); });
    take([&] { d.GetAnnuityCharge(NRG, x, y); });
    take([&] { d.GetTaxationMortality(Male, &mort, &scale, &year); });
    // These two report a missing table as an empty result, so they are checked by their sizes and
    // not by a failure text.
    r.rows = d.GetFundRates().size() + d.GetPerformanceAllocation().size();
    d.GetPensionPlanCommissionMultiplier(r.multiplier, 2);
  };
  Round once;
  // The first pass scans the sections and may allocate, so it runs before counting starts.
  lookups(once);
  const char* const expected[kLookups] = {
      "CANData::GetBand() failed",         "CANData::GetPolicyFees() failed",  "CANData::GetCommission() failed",
      "CANData::GetCommission() failed",   "CANData::GetOverrideRate() failed", "CANData::GetLowPremiumFee() failed",
      "CANData::GetIntRateSteps() failed", "CANData::GetExpenseMargin() failed", "CANData::GetAnnuityCharge() failed",
      "CANData::GetMort() failed"};
  for (int i = 0; i < kLookups; ++i) EXPECT_STREQ(once.failures[i], expected[i]) << i;
  EXPECT_EQ(once.rows, 0u);
  EXPECT_EQ(once.multiplier[0], -1);
  for (int n = 0; n < 3; ++n) {
    Round again;
    allocations = 0;
    countAllocations = true;
    lookups(again);
    // Counting stops before the expectations, as the test library may allocate while it evaluates
    // them.
    countAllocations = false;
    EXPECT_EQ(allocations, 0) << n;
    for (int i = 0; i < kLookups; ++i) EXPECT_STREQ(again.failures[i], expected[i]) << n << " " << i;
    EXPECT_EQ(again.rows, 0u);
    EXPECT_EQ(again.multiplier[0], -1);
  }
}

TEST(ProductDataFiles, MissingFileOrSectionsFailAtTheirLookups) {
  RatesFolder folder;
  // No file has been written yet, so this object finds none.
  CANData d(folder.path());
  EXPECT_EQ(Failure([&] { d.GetRateAdj(1, LTLife, NRG, Male, 30); }), "CANData::GetRateAdj() failed");
  EXPECT_EQ(Failure([&] { d.GetMortAdj(NRG, Male); }), "CANData::GetMortAdj() failed");
  EXPECT_EQ(Failure([&] { d.GetBand(1); }), "CANData::GetBand() failed");
  double c[4][5], b[4][5];
  EXPECT_EQ(Failure([&] { d.GetCommission(NRG, false, false, false, 0, c, b); }), "CANData::GetCommission() failed");
  double f[3], s[3];
  EXPECT_EQ(Failure([&] { d.GetOverrideRate(NRG, false, false, false, f, s); }), "CANData::GetOverrideRate() failed");
  EXPECT_TRUE(d.GetFundRates().empty());
  // Unlike the lookups above, a missing AIR margin answers zero, and the short-term rates below
  // leave the caller's array as it was.
  EXPECT_DOUBLE_EQ(d.GetAIRMargin(NRG), 0.0);
  double out[2] = {-1, -1};
  d.GetRateShortTerm(NRG, out);
  EXPECT_DOUBLE_EQ(out[0], -1);
  // The file arriving later: the rows are read by the next lookup that needs them (a section without rows is
  // read again), through a new instance's reader.
  folder.WriteAnData(Product());
  CANData later(folder.path());
  EXPECT_DOUBLE_EQ(later.GetRateAdj(1, LTLife, NRG, Male, 30).adj1, 0.10);
}

TEST(ProductDataFiles, CopiesShareTheClassWideTables) {
  RatesFolder folder;
  folder.WriteAnData(Product());
  CANData a(folder.path());
  const CRateAdj* row = &a.GetRateAdj(1, LTLife, NRG, Male, 30);
  CANData b(a);
  // Comparing addresses, not values, proves that the copy uses the same row and did not read one
  // of its own.
  EXPECT_EQ(&b.GetRateAdj(1, LTLife, NRG, Male, 30), row);
  EXPECT_EQ(b.GetBand(60000), 2);
  // This path names a folder in which nothing was written. The fee below can be found only if the
  // assignment also replaces the folder c reads from.
  CANData c(folder.path() + "/elsewhere");
  c = b;
  EXPECT_EQ(c.GetPolicyFees(SST)[1], 31);
}

// The record types that hold strings or vectors are exported with their constructors, destructor and
// assignments: a program that uses them through the plug-in finds each in it.
TEST(CANDataExports, TheRecordTypesSpecialMembersAreInThePlugIn) {
  HMODULE engine = LoadLibraryA("anncalc.DLL");
  ASSERT_NE(engine, nullptr);
  // The names are in the form the Itanium C++ ABI gives symbols, where the number is the length of
  // the type name after it.
  for (const char* type : {"10CRateAdjTC", "5CMort", "6CScale", "7CAQXMod", "8CMortAdj"}) {
    const std::string t = std::string("_ZN3NAN") + type;
    // In order: the default, copy and move constructors, the copy and move assignments, and the
    // destructor. S0_ refers back to the class, so the same endings fit every type; the first name
    // built for CMort is _ZN3NAN5CMortC1Ev.
    for (const char* member : {"C1Ev", "C1ERKS0_", "C1EOS0_", "aSERKS0_", "aSEOS0_", "D1Ev"})
      EXPECT_NE(GetProcAddress(engine, (t + member).c_str()), nullptr) << t << member;
  }
  FreeLibrary(engine);
}
