#include "CoverageCharges.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ProjectionFixture.h"

namespace projtest {
namespace {

// One coverage of 100,000 (band 2) at issue age 40, its layer 1 opened by the year-1 reset.
struct Charges : ::testing::Test {
  Engine e;
  UlContext& cx = e.cx;
  void SetUp() override {
    e.Policy(60);
    e.Coverage(1, 40, 100000.0, 1, 0.0);
    for (int p = 1; p <= kYears; ++p) {
      cx.CoverageRate[1][2][p] = 1.0 + p;  // 1 + position, so a read shows its position
      cx.LevelRate[1][2][p] = 100.0 + p;
      cx.AdultRate[1][2][p] = 200.0 + p;
      cx.YrtRate[1][2][p] = 300.0 + p;
      cx.YrtFactorRate[1][2][p] = 24.0;
    }
    cx.TermEndRate[1][2] = 60.0;
    cx.TermEndAdultRate[1][2] = 72.0;
    cx.CoverageFee[0] = 5.0;
    cx.CoverageFee[1] = 2.0;
    cx.CurrentYear = 1;
    ResetProjection(cx);
  }
};

TEST_F(Charges, MonthlyRateByKindTermAndSwitch) {
  struct Case {
    int kind, term, switchAge, year;
    double annual;
  };
  for (Case c : {Case{1, 0, 0, 7, 2.0},       // level: the issue position for the life of the layer
                 Case{2, 0, 0, 7, 8.0},       // yearly renewable: the attained position
                 Case{2, 10, 0, 9, 10.0},     // within the term
                 Case{2, 10, 0, 10, 60.0},    // from the term's last year: the term-end rate
                 Case{1, 0, 45, 5, 2.0},      // before the adult switch (age 40 + 5 - 1 < 45)
                 Case{1, 0, 45, 6, 201.0}}) { // from the switch year on: the adult row
    cx.CoverageRateKind[1] = c.kind;
    cx.CoverageTermYears[1] = c.term;
    cx.CoverageTermTo85[1] = c.term > 0;
    cx.RatesSwitchAtAdultAge[1] = c.switchAge > 0;
    cx.RateSwitchAge = c.switchAge;
    EXPECT_DOUBLE_EQ(MonthlyCoiRate(cx, 1, c.year, 1), c.annual / 12.0) << c.kind << " " << c.term << " " << c.year;
  }
}

TEST_F(Charges, LayerStartedAfterTheTermTakesTheLevelRateOfItsStart) {
  cx.CoverageRateKind[1] = 2;
  cx.CoverageTermYears[1] = 10;
  cx.CoverageTermTo85[1] = 1;
  cx.LayerCount[1] = 2;
  cx.LayerUnits[1][2] = 50.0;
  cx.LayerBand[1][2] = 2;
  cx.LayerStartYear[1][2] = 12;
  cx.LayerIssueAge[1][2] = 51;
  EXPECT_DOUBLE_EQ(MonthlyCoiRate(cx, 1, 14, 2), 112.0 / 12.0);
  EXPECT_DOUBLE_EQ(MonthlyCoiRate(cx, 1, 14, 1), 60.0 / 12.0);
}

TEST_F(Charges, JointCoverageLayersShareTheOneTermEndRate) {
  // The term-end rate has no position: every layer of a joint coverage 1 that started in the term reads it.
  cx.SingleLife = 0;
  cx.CoverageRateKind[1] = 2;
  cx.CoverageTermYears[1] = 10;
  cx.CoverageTermTo85[1] = 1;
  cx.LayerCount[1] = 3;
  for (int j = 2; j <= 3; ++j) {
    cx.LayerUnits[1][j] = 10.0;
    cx.LayerBand[1][j] = 2;
    cx.LayerStartYear[1][j] = j + 2;
    cx.LayerIssueAge[1][j] = 41 + j;
  }
  for (int j = 1; j <= 3; ++j) EXPECT_DOUBLE_EQ(MonthlyCoiRate(cx, 1, 11, j), 5.0) << j;
}

TEST_F(Charges, NoRateAndNoFeesFromAttainedAge100) {
  cx.CoverageRateKind[1] = 2;
  EXPECT_GT(MonthlyCoiRate(cx, 1, 60, 1), 0.0);  // attained age 99
  EXPECT_DOUBLE_EQ(ChargedFee(cx, 60, 0), 5.0);
  EXPECT_DOUBLE_EQ(ChargedFee(cx, 60, 1), 2.0);
  EXPECT_DOUBLE_EQ(MonthlyCoiRate(cx, 1, 61, 1), 0.0);  // attained age 100
  EXPECT_DOUBLE_EQ(ChargedFee(cx, 61, 0), 0.0);
  EXPECT_DOUBLE_EQ(ChargedFee(cx, 61, 1), 0.0);
}

// The year's fees all at once are ChargedFee of each: a coverage's own fee follows its own layers, the policy's
// those of the coverages in force, and a coverage out of force still has its own.
TEST_F(Charges, TheYearsFeesAreEachChargedFee) {
  e.Coverage(2, 70, 50000.0, 2, 3.0);
  e.Coverage(3, 50, 50000.0, 2, 4.0);
  cx.CoverageFee[2] = 3.0;
  cx.CoverageFee[3] = 4.0;
  ResetProjection(cx);
  for (bool firstInForce : {true, false}) {
    cx.CoverageInForce[1] = firstInForce;
    cx.CoverageInForce[3] = 0;
    RebuildInForceList(cx);
    for (int y = 1; y <= 70; y += 3) {
      double fees[kProjectedCoverages + 1] = {};
      ChargedFees(cx, y, fees);
      for (int c = 0; c <= 3; ++c) EXPECT_EQ(fees[c], ChargedFee(cx, y, c)) << "year " << y << " coverage " << c;
    }
  }
  double fees[kProjectedCoverages + 1] = {};
  ChargedFees(cx, 40, fees);  // coverage 2 at attained age 109, coverage 3 out of force
  EXPECT_EQ(fees[0], 0.0);
  EXPECT_EQ(fees[2], 0.0);
  EXPECT_EQ(fees[3], 4.0);
}

TEST_F(Charges, CostOfInsuranceByOption) {
  cx.CoverageRateKind[1] = 1;  // 2.0 a year: 1/6 a month per thousand
  cx.CoverageFlatExtra[1][3] = 1.2;
  cx.YearCoiCharges[1][3] = 0.0;
  struct Case {
    int option;
    double gross, paid, charge;
  };
  const double b = 2.0 / 12.0, f = 1.2 / 12.0, r4 = 24.0 / 12.0;
  for (Case c : {Case{1, 30000.0, 0.0, 70.0 * (f + b)},    // face less the account
                 Case{1, 150000.0, 0.0, 0.0},              // account above the face: nothing at risk
                 Case{2, 30000.0, 0.0, 100.0 * (f + b)},   // the face itself
                 Case{4, 30000.0, 45000.0, 100.0 * (f + b) + 15.0 * (f + r4)},  // paid above the account
                 Case{4, 50000.0, 45000.0, 100.0 * (f + b)}}) {
    cx.DeathBenefitOption[3] = c.option;
    cx.GrossAccountValue[3] = c.gross;
    cx.NetPremiumsPaid = c.paid;
    double flat = 0.0, total = 0.0;
    EXPECT_NEAR(CoverageCoiCharge(cx, 1, 3, &flat, &total, false), c.charge, 1e-9) << c.option << " " << c.gross;
    EXPECT_NEAR(total, c.charge, 1e-9);
  }
}

TEST_F(Charges, DeathBenefitByOptionTable) {
  struct Case {
    int option;
    double H, G, paid, want;
  };
  for (Case c : {Case{1, 100, 30, 0, 100}, {1, 100, 130, 0, 130}, {3, 100, 130, 0, 130}, {2, 100, 30, 0, 130},
                 {4, 100, 30, 50, 150}, {4, 100, 80, 50, 180}, {7, 100, 30, 0, 30}})
    EXPECT_DOUBLE_EQ(DeathBenefitByOption(c.H, c.G, c.paid, c.option), c.want) << c.option;
  const DeathBenefitSplit four = DeathBenefitParts(100, 30, 50, 4);
  EXPECT_DOUBLE_EQ(four.d0, 100);
  EXPECT_DOUBLE_EQ(four.d1, 50);
  const DeathBenefitSplit other = DeathBenefitParts(100, 30, 50, 9, {1, 2});
  EXPECT_DOUBLE_EQ(other.d0, 1);
  EXPECT_DOUBLE_EQ(other.d1, 2);
}

TEST_F(Charges, ShareOfTheAccountByUnits) {
  e.Coverage(2, 30, 300000.0, 1, 0.0);
  ResetProjection(cx);
  EXPECT_DOUBLE_EQ(CoverageShare(cx, 1, 4000.0), 1000.0);
  EXPECT_DOUBLE_EQ(CoverageShare(cx, 2, 4000.0), 3000.0);
  EXPECT_DOUBLE_EQ(CoverageShare(cx, 2, 0.0), 0.0);
  cx.LayerUnits[1][1] = 0.0;  // no units: the whole amount
  EXPECT_DOUBLE_EQ(CoverageShare(cx, 1, 4000.0), 4000.0);
}

TEST_F(Charges, SurrenderChargeEndsAfterItsYears) {
  cx.SurrenderChargeYears = 3;
  cx.SurrenderChargePercent[1] = 100.0;
  cx.SurrenderChargePercent[2] = 50.0;
  cx.SurrenderChargePercent[3] = 25.0;
  cx.SurrenderChargeBase[1][1] = 800.0;
  EXPECT_DOUBLE_EQ(SurrenderCharge(cx, 1), 800.0);
  EXPECT_DOUBLE_EQ(SurrenderCharge(cx, 3), 200.0);
  EXPECT_DOUBLE_EQ(SurrenderCharge(cx, 4), 0.0);
  // A layer added in year 3 has its own period.
  cx.LayerCount[1] = 2;
  cx.LayerUnits[1][2] = 10.0;
  cx.LayerStartYear[1][2] = 3;
  cx.SurrenderChargeBase[1][3] = 400.0;
  EXPECT_DOUBLE_EQ(SurrenderCharge(cx, 4), 200.0);
  EXPECT_DOUBLE_EQ(SurrenderCharge(cx, 6), 0.0);
}

// Layers in any order of start years (new layers, layers added to an old one, years out of the rows): the charge
// is the plain walk over every layer, where a layer past its charge years drops what the layers before it added.
TEST_F(Charges, SurrenderChargeIsTheWalkOverEveryLayer) {
  auto walk = [&](int y) {
    double sum = 0.0;
    for (int j = 1; j <= cx.LayerCount[1]; ++j) {
      const int s = cx.LayerStartYear[1][j], d = y - s + 1;
      if (d >= 1 && d <= cx.SurrenderChargeYears && d <= 10 && s >= 0 && s < kYears)
        sum += cx.SurrenderChargePercent[d] * cx.SurrenderChargeBase[1][s] / 100.0;
      else if (d > cx.SurrenderChargeYears)
        sum = 0.0;
    }
    return sum;
  };
  for (int d = 1; d <= 10; ++d) cx.SurrenderChargePercent[d] = 100.0 - 7.3 * d;
  for (int s = 0; s < kYears; ++s) cx.SurrenderChargeBase[1][s] = 1000.0 / (s + 3);
  const std::vector<std::vector<int>> lists = {
      {1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {1, 5, 5, 9, 20}, {9, 2, 14, 3, 1},
      {1, 30, 2, 31}, {-4, 3, 200, 6}, {12, 1, 1, 1}};
  for (double years : {9.0, 3.0, 10.0, 12.0, 2.5, 0.0}) {
    cx.SurrenderChargeYears = years;
    for (const auto& starts : lists) {
      cx.LayerCount[1] = static_cast<int>(starts.size());
      for (size_t j = 0; j < starts.size(); ++j) {
        cx.LayerStartYear[1][j + 1] = starts[j];
        cx.LayerUnits[1][j + 1] = 10.0;
      }
      for (int y = 1; y <= 40; ++y) {
        const double want = walk(y), got = SurrenderCharge(cx, y);
        EXPECT_EQ(std::memcmp(&want, &got, sizeof got), 0) << years << " " << starts.size() << " " << y;
      }
    }
  }
}

TEST_F(Charges, ChargesEndAfterTheEndYear) {
  cx.CoverageRateKind[1] = 1;
  cx.ChargesEndOn = 1;
  cx.ChargesEndYear = 5;
  double units = 0.0;
  EXPECT_GT(CoverageAverageRate(cx, 1, 5, units), 0.0);
  EXPECT_DOUBLE_EQ(CoverageAverageRate(cx, 1, 6, units), 0.0);
  const ChargeSummaryValues v = ChargeSummary(cx, 6);
  EXPECT_DOUBLE_EQ(v.U, 0.0);
  EXPECT_DOUBLE_EQ(v.C, 0.0);
}

}  // namespace
}  // namespace projtest
