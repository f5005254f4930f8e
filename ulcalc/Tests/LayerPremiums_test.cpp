#include "LayerPremiums.h"

#include <gtest/gtest.h>

#include "CoverageCharges.h"
#include "ProjectionFixture.h"
#include "Rounding.h"

namespace projtest {
namespace {

struct Premiums : ::testing::Test {
  Engine e;
  UlContext& cx = e.cx;
  void SetUp() override {
    e.Policy(60);
    e.Coverage(1, 40, 100000.0, 1, 0.0);
    cx.CoverageFee[0] = 5.0;
    cx.CoverageFee[1] = 2.0;
    for (int p = 1; p <= kYears; ++p) {
      cx.CoverageRate[1][2][p] = 1.5;
      cx.LevelRate[1][2][p] = 1.234567;
      cx.AdultRate[1][2][p] = 3.0;
    }
    cx.CurrentYear = 1;
    ResetProjection(cx);
  }
};

TEST_F(Premiums, RateRoundedToFiveDecimalsBeforeTheUnits) {
  // 1.23457 x 100 units + 12 x (5 + 2), no load: 123.457 + 84 -> 207.46
  EXPECT_DOUBLE_EQ(LayerTargetPremium(cx, 1, 1, 1), 207.46);
  cx.BT_Factors[40] = 2.0;  // the factor of the last layer's issue age, before the rounding
  EXPECT_DOUBLE_EQ(LayerTargetPremium(cx, 1, 1, 1), 330.91);
}

TEST_F(Premiums, FeesOnTheFirstLayerOnlyAndOnlyWhenCharged) {
  cx.LayerCount[1] = 2;
  cx.LayerUnits[1][2] = 50.0;
  cx.LayerBand[1][2] = 2;
  cx.LayerStartYear[1][2] = 1;
  cx.LayerIssueAge[1][2] = 40;
  cx.NetLoadFactor = 0.9;
  EXPECT_DOUBLE_EQ(LayerCommissionPremium(cx, 1, 1, 1, 1), 260.0);  // (150 + 84) / 0.9
  EXPECT_DOUBLE_EQ(LayerCommissionPremium(cx, 1, 1, 1, 2), 83.33);  // 75 / 0.9, no fees
  cx.DesignatedCoverage = 2;                                          // the policy fee goes elsewhere
  EXPECT_DOUBLE_EQ(LayerCommissionPremium(cx, 1, 1, 1, 1), 193.33);  // (150 + 24) / 0.9
  cx.DesignatedCoverage = 1;
  for (int p = 1; p <= kYears; ++p) cx.CoverageRate[1][2][p] = 0.0;  // no rate this year: no fee
  EXPECT_DOUBLE_EQ(LayerCommissionPremium(cx, 1, 1, 1, 1), 0.0);
}

TEST_F(Premiums, SurrenderBaseInWholeDollars) {
  cx.CoverageFee[0] = cx.CoverageFee[1] = 0.0;
  for (int p = 1; p <= kYears; ++p) cx.LevelRate[1][2][p] = 12.3449;
  EXPECT_DOUBLE_EQ(LayerSurrenderBase(cx, 1, 1, 1, 1), 1234.0);  // 1234.49
  for (int p = 1; p <= kYears; ++p) cx.LevelRate[1][2][p] = 12.345;
  EXPECT_DOUBLE_EQ(LayerSurrenderBase(cx, 1, 1, 1, 1), 1235.0);  // 1234.50
}

TEST_F(Premiums, CommissionPremiumOfATermCoverageFromItsTermYear) {
  cx.CoverageFee[0] = cx.CoverageFee[1] = 0.0;
  cx.CoverageRateKind[1] = 2;
  cx.CoverageTermYears[1] = 10;
  EXPECT_DOUBLE_EQ(LayerCommissionPremium(cx, 1, 1, 9, 1), 150.0);    // its own row
  EXPECT_DOUBLE_EQ(LayerCommissionPremium(cx, 1, 1, 10, 1), 123.46);  // the level row
  cx.RatesSwitchAtAdultAge[1] = 1;
  cx.RateSwitchAge = 18;  // past the switch in the current year
  EXPECT_DOUBLE_EQ(LayerCommissionPremium(cx, 1, 1, 10, 1), 300.0);   // the adult row
}

TEST_F(Premiums, TargetTotalOverTheCoveragesAndCostTarget) {
  e.Coverage(2, 30, 200000.0, 1, 2.5);
  ResetProjection(cx);
  cx.CoverageFee[2] = 1.0;
  // coverage 1: 1.5 x 100 + 84 = 234; coverage 2 (band 2, 200 units): 2.5 x 200 + 12 = 512
  EXPECT_DOUBLE_EQ(TargetPremiumTotal(cx), 746.0);
  // 12 x the monthly rate of the current year: 1.5 x 100 + 84
  EXPECT_DOUBLE_EQ(LayerCostTargetPremium(cx, 1, 1), 234.0);
}

// The first layer of the designated coverage carries the policy's fee and its own, each charged when its layers'
// rates add up to something; the coverage out of the in-force list still has its own fee tested.
TEST_F(Premiums, FirstLayerFeesOfTheDesignatedCoverageFollowEachSum) {
  e.Coverage(2, 30, 200000.0, 1, 2.5);
  ResetProjection(cx);
  cx.CoverageFee[2] = 1.0;
  cx.NetLoadFactor = 0.93;
  auto plain = [&] {
    const double r = round5(cx.LevelRate[1][2][1] * cx.BT_Factors[40]);
    const double a = r * cx.LayerUnits[1][1] + 12.0 * ChargedFee(cx, cx.CurrentYear, 0) +
                     12.0 * ChargedFee(cx, cx.CurrentYear, 1);
    return round2(GrossUpForLoad(cx, a));
  };
  struct Case {
    double rate1, rate2;
    bool oneInForce;
  };
  for (Case k : {Case{1.5, 2.5, true}, Case{0.0, 2.5, true}, Case{1.5, 0.0, true}, Case{0.0, 0.0, true},
                 Case{1.5, 2.5, false}, Case{1.5, 0.0, false}, Case{0.0, 2.5, false}, Case{0.1, -0.1, true}}) {
    for (int p = 1; p <= kYears; ++p) {
      cx.CoverageRate[1][2][p] = k.rate1;
      cx.CoverageRate[2][2][p] = k.rate2;
    }
    RebuildInForceList(cx);
    if (!k.oneInForce) cx.InForceNext[0] = 2;
    const double want = plain(), got = LayerTargetPremium(cx, 1, 1, 1);
    EXPECT_EQ(want, got) << k.rate1 << " " << k.rate2 << " " << k.oneInForce;
    EXPECT_EQ(CoverageTargetSum(cx, 1), want);
  }
}

}  // namespace
}  // namespace projtest
