// Rider and benefit amounts and charges, insured deaths and the year-end rider totals.
#include <gtest/gtest.h>

#include "CoverageCharges.h"
#include "ProjectionFixture.h"
#include "RiderAmounts.h"
#include "RiderCharges.h"

namespace projtest {
namespace {

// A year-1 policy with coverage 1 of 100,000 at issue age 40. Term and Illness return references
// to the records the engine reads, so a test can change a field after adding the rider and the
// next call sees it. Tests that add a second coverage run ResetProjection again.
struct Riders : ::testing::Test {
  Engine e;
  UlContext& cx = e.cx;
  void SetUp() override {
    e.Policy(30);
    e.Coverage(1, 40, 100000.0, 1, 1.2);
    cx.CoverageFee[0] = 5.0;
    cx.CoverageFee[1] = 2.0;
    cx.CurrentYear = 1;
    e.Funds(0.0, {{1.0, 0.0}});
    ResetProjection(cx);
  }
  // The same rate and rating go into every year, so differences between years in a test come from
  // the term or the flat extras, not from the tables.
  TermRider& Term(double amount, double rate, double rating) {
    TermRider& r = e.AddTermRider();
    r.person = 1;
    r.years = r.yearsLeft = 20;
    r.amount = amount;
    for (int y = 0; y < kYears; ++y) {
      r.costRates[y] = rate;
      r.rating[y] = rating;
    }
    return r;
  }
  CriticalIllnessBenefit& Illness(double amount, int options) {
    CriticalIllnessBenefit& r = e.AddIllness();
    r.person = 1;
    r.years = 20;
    r.amount = amount;
    r.coveragePercent = 100.0;
    r.options = options;
    return r;
  }
};

// A negative rating multiplies: -0.25 makes 30 x 1.25 = 37.5 and reports the added 7.5 as the
// rating part. A positive one adds to the rate per thousand: 2.5 gives 30 + 2.5 x 10 = 55, with a
// rating part of 0.
TEST_F(Riders, TermRiderRatingsMultiplyOrAdd) {
  struct Case {
    double rating, charge, premium, ratingPart;
  };
  // amount 10,000 at 3 per thousand: 30 a year
  for (Case c : {Case{0.0, 30.0, 30.0, 0.0}, {-0.25, 37.5, 37.5, 7.5}, {-0.5, 45.0, 45.0, 15.0},
                 {2.5, 55.0, 55.0, 0.0}, {2.0, 50.0, 50.0, 0.0}}) {
    // Starts the rider list over, so that each case is charged for its own rider alone and not for
    // the sum so far.
    cx.TermCount = 0;
    Term(10000.0, 3.0, c.rating);
    EXPECT_DOUBLE_EQ(RiderCharges(cx, 2, true), c.charge) << c.rating;
    EXPECT_DOUBLE_EQ(TermRiderPremiumOf(cx, 2), c.premium) << c.rating;
    EXPECT_DOUBLE_EQ(cx.TermRiderRatingPart[2], c.ratingPart) << c.rating;
  }
}

// Extras add to the rate per thousand. Year 2 costs (3 + 1 + 0.5) x 10 = 45; in year 3 the
// temporary extra is over, leaving 3.5 x 10 = 35. The rider runs 20 years, so year 21 has neither
// premium nor amount.
TEST_F(Riders, TermRiderFlatExtrasAndItsLastYear) {
  TermRider& r = Term(10000.0, 3.0, 0.0);
  r.temporaryFlatExtra = 1.0;
  r.temporaryExtraLastYear = 2;
  r.permanentFlatExtra = 0.5;
  cx.TermInPremiumBase[1] = 1;
  EXPECT_DOUBLE_EQ(TermRiderPremiumOf(cx, 2), 45.0);
  EXPECT_DOUBLE_EQ(cx.RiderBase[2], 10000.0);
  EXPECT_DOUBLE_EQ(TermRiderPremiumOf(cx, 3), 35.0);
  EXPECT_DOUBLE_EQ(TermRiderPremiumOf(cx, 21), 0.0);
  EXPECT_DOUBLE_EQ(RiderAmountsInForce(cx, 20), 10000.0);
  EXPECT_DOUBLE_EQ(RiderAmountsInForce(cx, 21), 0.0);
}

// The 2,500 comes down to the monthly benefit of 2,000, the 1,000 goes up to 1,800, and 25,000 and
// 20,000 stop at 18,000, while 5,000 lies between the limits and stays.
TEST_F(Riders, WaiverBaseBetweenTheMinimumAndTheCap) {
  struct Case {
    int subKind;
    double amount, monthlyBenefit, base;
  };
  for (Case c : {Case{2, 2500.0, 2000.0, 2000.0}, {3, 1000.0, 2000.0, 1800.0}, {5, 25000.0, 0.0, 18000.0},
                 {6, 20000.0, 0.0, 18000.0}, {6, 5000.0, 0.0, 5000.0}}) {
    cx.WaiverCount = 0;
    WaiverRider& w = e.AddWaiver();
    w.subKind = c.subKind;
    w.years = 10;
    w.amount = c.amount;
    w.percentage = 1.0;
    for (int y = 0; y < kYears; ++y) w.rates[y] = 2.0;  // year 1's is the fixed rate of sub-kinds 2 ... 5
    cx.MonthlyBenefit = c.monthlyBenefit;
    // Receives the rate as a fraction, 0.02 for 2 percent, whatever the base is.
    double sum = 0.0;
    EXPECT_DOUBLE_EQ(RiderBenefitChargesOf(cx, 1, true, sum), 0.02 * c.base) << c.subKind << " " << c.amount;
    // The charge call writes the limited base back into the rider, which is why each case sets the
    // amount anew.
    EXPECT_DOUBLE_EQ(w.amount, c.base);
    EXPECT_DOUBLE_EQ(sum, 0.02);
  }
}

// The base is 96 + 24 + 60 + 30 = 210, and the waiver charges 4 percent of it times 1.5, which is
// 12.6.
TEST_F(Riders, WaiverOnThePremiumBaseOfThePolicy) {
  WaiverRider& w = e.AddWaiver();
  w.subKind = 0;
  w.years = 10;
  w.percentage = 1.5;
  for (int y = 0; y < kYears; ++y) w.rates[y] = 4.0;
  // Under option 1 the account value lowers the amount at risk, here from 100,000 to 80,000.
  cx.GrossAccountValue[2] = 20000.0;
  cx.DeathBenefitOption[2] = 1;
  // a year's cost of insurance on 80,000 at risk at 1.2 per thousand, the fees, a term rider's 30
  Term(10000.0, 3.0, 0.0);
  const double base = 12.0 * (80.0 * 0.1) + 12.0 * 2.0 + 12.0 * 5.0 + 30.0;
  EXPECT_NEAR(PremiumBase(cx, 2, kWholePolicy, false), base, 1e-9);
  EXPECT_NEAR(AnnualBenefitChargesOf(cx, 2, false, -1), 0.04 * base * 1.5, 1e-9);
}

// The refund of 0.5 raises the cost factor to 1.5, and the rating credit is added per thousand
// after that. Option 0x400 then charges the return-of-premium rate on the charge itself, in
// thousands: 340 becomes 0.34.
TEST_F(Riders, CriticalIllnessChargeAndReturnOfPremium) {
  CriticalIllnessBenefit& r = Illness(100000.0, 0);
  for (int y = 0; y < kYears; ++y) {
    r.costRates[y] = 2.0;
    r.premiumRefund[y] = 0.5;
    r.ratingCredit[y] = 0.4;
    r.ropRates[y] = 50.0;
  }
  EXPECT_DOUBLE_EQ(BenefitCharge(r, 1), 340.0);  // round2(1.5 x 2 x 100) + 100 x 0.4
  r.options = 0x400;
  EXPECT_DOUBLE_EQ(BenefitCharge(r, 1), 357.0);  // + round2(0.34 x 50)
  EXPECT_DOUBLE_EQ(CriticalIllnessAmountOf(cx, 1), 100000.0);
  r.amount = 1000.0;  // the charges paid so far once they pass the amount
  // One year now costs at least 1.5 x 500 x 1 = 750, which is under the amount of 1,000; two years
  // pass it, so year 2 returns the charges paid instead.
  for (int y = 0; y < kYears; ++y) r.costRates[y] = 500.0;
  EXPECT_DOUBLE_EQ(CriticalIllnessAmountOf(cx, 1), 1000.0);
  const double amount = CriticalIllnessAmountOf(cx, 2);
  EXPECT_NEAR(amount, cx.Illness[1].Paid[2], 1e-9);
  EXPECT_GT(cx.Illness[1].Paid[2], 1000.0);
}

// Age 40 in year 1 makes year 25 the one at age 64, the last that is charged: 5 per thousand on
// 100,000 is 500. Year 26 is at age 65 and costs nothing, nor does a coverage that is out of
// force.
TEST_F(Riders, AgeLimitedBenefitUpToItsAge) {
  // Two joint lives at the joint equivalent age 40 on coverage 1's 100,000.
  cx.AgeLimitedBenefit65 = 1;
  cx.AgeLimitedRate65 = 5.0;
  cx.JointLifeCount = 2;
  EXPECT_DOUBLE_EQ(BenefitCharges(cx, 25, true), 500.0);
  EXPECT_DOUBLE_EQ(BenefitCharges(cx, 26, true), 0.0);
  cx.CoverageInForce[1] = 0;
  EXPECT_DOUBLE_EQ(BenefitCharges(cx, 25, true), 0.0);
}

// The terms are filled by position. The second set differs from the first only in its leading
// number, so its 0 comes from the method alone. The last raises 900 to 5,000, and the reduction
// stops at 0 instead of turning negative.
TEST_F(Riders, ReductionOfTheDeathBenefit) {
  struct Case {
    DeathReductionTerms t;
    double want;
  };
  DeathReductionTerms proportional{1, 1, 900.0, 1000.0, 4.0, 1.0};
  DeathReductionTerms none{2, 1, 900.0, 1000.0, 4.0, 1.0};
  DeathReductionTerms byRate{3, 2, 100.0, 1000.0, 0.0, 0.0, 0.1};
  DeathReductionTerms exact{1, 1, 800.0, 1000.0, 4.0, 1.0, 0.0, true, 0.3};
  DeathReductionTerms floored{1, 1, 5000.0, 1000.0, 4.0, 1.0};
  // proportional: l = 250 of the base, the payout took 150 of it
  for (Case c : {Case{proportional, 100.0}, {none, 0.0}, {byRate, 95.0}, {exact, 200.0}, {floored, 0.0}})
    EXPECT_DOUBLE_EQ(DeathBenefitReduction(c.t), c.want) << c.t.method;
}

TEST_F(Riders, ADeathInYearOneEndsThePersonsRiders) {
  e.Coverage(2, 35, 50000.0, 1, 1.0);  // on person 2
  // Run again because the coverage was added after SetUp had already reset the projection.
  ResetProjection(cx);
  TermRider& mine = Term(10000.0, 3.0, 0.0);
  mine.person = 2;
  TermRider& other = Term(20000.0, 3.0, 0.0);
  cx.InsuredDeathYear[2] = 1;
  cx.CurrentYear = 1;
  cx.DeathBenefitOption[1] = 1;
  ProcessInsuredDeaths(cx);
  EXPECT_EQ(mine.yearsLeft, 0);
  EXPECT_EQ(other.yearsLeft, 20);
  EXPECT_DOUBLE_EQ(TermRiderPremiumOf(cx, 1), 60.0);  // only the survivor's rider
  EXPECT_FALSE(cx.CoverageInForce[2]);
  // InForceNext links each coverage to the next one in force. With coverage 2 gone, 1 leads to 3,
  // one past the last coverage, which ends the walk.
  EXPECT_EQ(cx.InForceNext[0], 1);
  EXPECT_EQ(cx.InForceNext[1], 3);
  EXPECT_DOUBLE_EQ(cx.DeathPayoutSlot[1], 50000.0);
}

// Person 1 dies in year 3, yet coverage 1 stays in force, unlike coverage 2 in the test above.
TEST_F(Riders, TheDesignatedCoverageStaysInForceAtItsInsuredsDeath) {
  e.Coverage(2, 35, 50000.0, 1, 1.0);
  ResetProjection(cx);
  cx.InsuredDeathYear[1] = 3;
  cx.CurrentYear = 3;
  ProcessInsuredDeaths(cx);
  EXPECT_TRUE(cx.CoverageInForce[1]);
  EXPECT_TRUE(cx.CoverageInForce[2]);
}

TEST_F(Riders, YearEndTotalsOfRidersAndBenefits) {
  Term(10000.0, 3.0, 0.0);
  Term(5000.0, 3.0, 0.0).person = 2;
  CriticalIllnessBenefit& r = Illness(1000.0, 0x400);
  for (int y = 0; y < kYears; ++y) r.costRates[y] = 500.0;
  cx.InsuredCount = 2;
  // Role 102 keeps person 2's 5,000 out of the primary total, though it counts in the full total
  // of 15,000.
  cx.PersonTable->persons[2].role = 102;
  cx.CurrentYear = 2;
  // Years 1 and 2 are worked out in order so that the charges paid pass 1,000 before the totals
  // are stored; otherwise the cap would not be tested.
  CriticalIllnessAmountOf(cx, 1);
  CriticalIllnessAmountOf(cx, 2);
  StoreRidersInForce(cx);
  StoreBenefitTotals(cx);
  EXPECT_DOUBLE_EQ(cx.RidersInForceTotal[2], 15000.0);
  EXPECT_DOUBLE_EQ(cx.RidersInForcePrimary[2], 10000.0);
  EXPECT_DOUBLE_EQ(cx.BenefitTotal[2], 1000.0);  // capped at the amount
  r.options |= 0x20;                              // excluded
  // Storing again replaces the year's total: it falls from 1,000 to 0.
  StoreBenefitTotals(cx);
  EXPECT_DOUBLE_EQ(cx.BenefitTotal[2], 0.0);
}

}  // namespace
}  // namespace projtest
