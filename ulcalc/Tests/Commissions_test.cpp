/*
 * Checks the commissions posted for projected years and the internal rates of return computed from
 * the same projection. Most tests project a few years first, then change the lapse state or call
 * the posting or IRR step again, and compare with values saved from the first pass. The fixture's
 * rates are percentages, so expected amounts can be worked out by hand.
 */
#include "Commissions.h"

#include <gtest/gtest.h>

#include "ProjectionFixture.h"

namespace projtest {
namespace {

// The premium limit is set out of reach, so only the 6,000 exempt maximum divides a premium into
// its two commission parts.
void Limits(UlContext& cx, int y) {
  cx.PremiumLimitOfYear[y] = 1e12;
  cx.MaximumExemptPremium[y] = 6000.0;
}

struct Commission : ::testing::Test {
  Engine e;
  UlContext& cx = e.cx;
  void SetUp() override {
    e.Policy(20);
    e.Coverage(1, 45, 200000.0, 1, 2.4);
    cx.CoverageFee[0] = 6.0;
    cx.NetLoadFactor = 0.95;
    e.Funds(0.0, {{1.0, 0.03}});
    for (int y = 0; y <= 20; ++y) cx.PlannedPremium[y] = 3000.0;
    cx.Work->TargetRate[1][2][45] = 45.0;
    cx.Work->CommissionRate[1][2][45] = 15.0;
    cx.Work->ExcessRate[1][45] = 4.0;
    cx.Work->Ex1CommissionRate = 3.0;
    for (int i = 0; i < kYears; ++i) {
      cx.Work->MpCommissionRate[i] = 5.0;
      cx.Work->AssCommissionRate[i] = 0.2;
    }
    cx.Work->CoiCommissionFactor = 0.25;
    cx.Stages.PremiumLimit = Limits;
  }
};

TEST_F(Commission, ChargebackOfTheUnearnedMonths) {
  e.Project(1);
  const CommissionBlock year1 = cx.Commission;
  ASSERT_GT(year1.coverageTarget[1][1], 0.0);
  ASSERT_GT(year1.firstYearTrail[1], 0.0);
  // The same year posted again with a lapse in month 5: 20 of 24 months back.
  cx.Lapsed = 1;
  // A lapse in month 5 leaves 4 full months, so 4/24 of the first-year commission is kept.
  PostYearCommissions(1, cx, 5, cx.YearCoiTotal[1]);
  EXPECT_DOUBLE_EQ(cx.Commission.coverageTarget[1][1], year1.coverageTarget[1][1] * 4.0 / 24.0);
  EXPECT_DOUBLE_EQ(cx.Commission.firstYearTrail[1], year1.firstYearTrail[1] * 4.0 / 24.0);
  EXPECT_DOUBLE_EQ(cx.Commission.cumulative[1], year1.cumulative[1] * 4.0 / 24.0);
}

TEST_F(Commission, SecondYearLapseGivesBackEightTwentyFourths) {
  e.Project(2);
  const double first = cx.Commission.coverageTarget[1][1];
  const double cumulative1 = cx.Commission.cumulative[1];
  const double raw = cx.Commission.total[2];
  cx.Lapsed = 1;
  // Month 5 of year 2 comes after 12 + 4 = 16 months, leaving 8 of 24 unearned. The give-back
  // applies to the first year's commission and is posted as a negative amount in year 2, whose own
  // commission stays whole.
  PostYearCommissions(2, cx, 5, cx.YearCoiTotal[2]);
  EXPECT_DOUBLE_EQ(cx.Commission.coverageTarget[1][2], -first * 8.0 / 24.0);
  EXPECT_DOUBLE_EQ(cx.Commission.cumulative[2], cumulative1 + raw - cumulative1 * 8.0 / 24.0);
}

TEST_F(Commission, FaceIncreaseEarnsCommissionOnItsLayer) {
  cx.ScheduledFace[1][3] = 100000.0;
  cx.Work->CommissionRate[1][2][47] = 15.0;  // the increase's own issue age
  e.Project(3);
  ASSERT_EQ(cx.LayerCount[1], 2);
  const double premium = cx.Commission.premium[1 + kProjectedCoverages][3];
  EXPECT_GT(premium, 0.0);
  // Commissions round to whole units, with a tiny addition so that halves go up: a premium of
  // 1,230 at 15 percent is 184.5 and becomes 185.
  EXPECT_DOUBLE_EQ(cx.Commission.coverageTarget[1][3], std::floor(15.0 * premium / 100.0 + 0.5 + 1e-8));
  EXPECT_DOUBLE_EQ(cx.Commission.newLayer[3], std::floor(0.25 * cx.Commission.coverageTarget[1][3] + 0.5 + 1e-8));
  EXPECT_DOUBLE_EQ(cx.Commission.coverageTarget[1][2], 0.0);
}

TEST_F(Commission, PremiumUpToAndOverTheMaximum) {
  for (int y = 0; y <= 20; ++y) cx.PlannedPremium[y] = 8000.0;
  for (int i = 0; i < kYears; ++i) cx.Work->Ex2CommissionRate[i] = 2.0;
  e.Project(2);
  EXPECT_DOUBLE_EQ(cx.Commission.uptoMaximum[2], 300.0);  // 6,000 at 5 %
  EXPECT_DOUBLE_EQ(cx.Commission.overMaximum[2], 40.0);   // 2,000 at 2 %
}

TEST_F(Commission, IrrEntriesFromTheLapseYearOnAreZero) {
  e.Project(5);
  // The lapse is set after five years were projected normally, so the zeros can only come from the
  // lapse year.
  cx.LapseYear = 4;
  CalcTrialIRR(cx, 6);
  EXPECT_NE(cx.IrrVector[0][3], 0.0);
  for (int y = 4; y <= 5; ++y) EXPECT_DOUBLE_EQ(cx.IrrVector[0][y], 0.0) << y;
  EXPECT_DOUBLE_EQ(cx.IrrVector[1][3], cx.IrrVector[0][3]);  // no loans: the same set
}

// Every year stored (those before the last year given) is solved, each as the whole calculator solves it.
TEST_F(Commission, IrrOfEveryStoredYear) {
  e.Project(5);
  ASSERT_GT(cx.LapseYear, 6);
  double values[7] = {}, rates[7] = {};
  for (int y = 1; y <= 5; ++y) values[y] = IrrValue(cx, y, false);
  // Entry 0 is unused because years index the arrays. The results are compared exactly below, so
  // the tolerance and starting values here must match those CalcTrialIRR uses.
  ASSERT_EQ(cx.IrrAccumulator->CalcIRR(5, rates, values, 0.0001, 20, 0.1), 5);
  CalcTrialIRR(cx, 6);
  for (int y = 1; y <= 5; ++y) {
    EXPECT_NE(rates[y], 0.0) << y;
    EXPECT_EQ(cx.IrrVector[0][y], rates[y]) << y;
    EXPECT_EQ(cx.IrrVector[1][y], rates[y]) << y;
  }
}

TEST_F(Commission, IrrOfTheDeathBenefit) {
  e.Project(1);
  // one premium of 3,000 at the start of the year against the year's death benefit
  const double value = IrrValue(cx, 1, false);
  EXPECT_DOUBLE_EQ(value, cx.CoverageDeathBenefit[1][1]);
  CalcTrialIRR(cx, 2);
  // With one payment a year earlier the rate has a closed form: 200,000 for 3,000 is about 65.67,
  // or 6,567 percent.
  EXPECT_NEAR(cx.IrrVector[0][1], value / 3000.0 - 1.0, 1e-3);
}

}  // namespace
}  // namespace projtest
