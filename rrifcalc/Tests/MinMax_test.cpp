/*
 * Tests the yearly minimum and maximum that the engine sets for an event. SetUp() on the test
 * access builds the first event, so its minimum and maximum already hold the first-year rules. A
 * test then clears initializing() to get the year-end rules, puts ages, values and minForYear() in
 * place by hand, and calls CalcMin or CalcMax directly. Expected amounts are mostly whole
 * multiples of 0.12, so that a yearly amount divides into twelve payments of whole cents.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RRIFFixture.h"

namespace {

// An engine whose first event is built, for the rules' own tests.
class Rules : public ::testing::Test {
 protected:
  // Does not release an earlier event. A test that builds twice must call Release() first, because
  // the assignment to engine destroys the engine that the old access still works on.
  void Build(const NRRIF::CRRIF& plan) {
    engine = std::make_unique<Crrifcalc>(plan, SampleRates());
    access = std::make_unique<CrrifcalcTestAccess>(CrrifcalcTestAccess{*engine});
    access->SetUp();
  }
  // Tests that release inside a loop get here with nothing built since, so Release() has to bear a
  // second call.
  void TearDown() override {
    if (access) access->Release();
  }
  CEvent& event() { return *access->current(); }
  std::unique_ptr<Crrifcalc> engine;
  std::unique_ptr<CrrifcalcTestAccess> access;
};

// A LIF with fund source 1, which keeps it out of the special first-year rule for sources 5 and 7.
NRRIF::CRRIF Lif(int legislation) {
  NRRIF::CRRIF p = MakePlan();
  p.plan = NRRIF::EPlan_LIF;
  p.legislation = legislation;
  p.fundSource = 1;
  return p;
}

}  // namespace

TEST_F(Rules, MinimumOfTheFirstEvent) {
  Build(MakePlan());
  EXPECT_EQ(event().minimum, 0);
  NRRIF::CRRIF existing = MakePlan();
  existing.isExistingPolicy = true;
  existing.contractDate = CJulian29(2020, 1, 1);
  existing.annualMin = 5000.123;
  existing.annualUsedMin = 1000;
  access->Release();
  Build(existing);
  // What is left of the year's minimum: 5000.123 - 1000. With 6000 used the difference would be
  // -999.877, which becomes 0.
  EXPECT_DOUBLE_EQ(event().minimum, 4000.123);  // not rounded
  access->Release();
  existing.annualUsedMin = 6000;
  Build(existing);
  EXPECT_EQ(event().minimum, 0);  // never negative
}

TEST_F(Rules, MinimumAtAYearEnd) {
  Build(MakePlan());
  // From here CalcMin follows the year-end rule, which looks at the age one year above ageMinMax.
  access->initializing() = false;
  event().ageMinMax = 64;  // 65 reached: 1/25
  // 100000 / 25 is 4000, or 33333.33 steps of 0.12; the nearest whole step, 33333, gives 3999.96.
  EXPECT_DOUBLE_EQ(access->CalcMin(100000), 3999.96);
  event().ageMinMax = 69;  // 70: 1/20, 5000 rounds to 5000.04
  EXPECT_DOUBLE_EQ(access->CalcMin(100000), 5000.04);
  event().ageMinMax = 70;  // 71: the table
  EXPECT_DOUBLE_EQ(access->CalcMin(100000), 7380);
}

TEST_F(Rules, RRIFAndPRRIFHaveNoMaximum) {
  Build(MakePlan());
  // 9999999 stands for no limit, so payments can be compared with it like with a real maximum.
  EXPECT_EQ(event().maximum, 9999999);
  access->initializing() = false;
  EXPECT_EQ(access->CalcMax(), 9999999);
  access->input().plan = NRRIF::EPlan_PRRIF;
  EXPECT_EQ(access->CalcMax(), 9999999);
}

TEST_F(Rules, LIFFirstYearFromFundSources5And7HasNoMaximum) {
  for (int source : {5, 7}) {
    NRRIF::CRRIF plan = Lif(NRRIF::ELeg_NB);
    plan.fundSource = source;
    Build(plan);
    // Here the maximum is 0, not the 9999999 of a RRIF: nothing can be paid in that first year.
    EXPECT_EQ(event().maximum, 0) << source;
    access->initializing() = false;
    EXPECT_GT(access->CalcMax(), 0);  // from the next December 31 on, the CANSIM rule
    access->Release();
  }
}

TEST_F(Rules, ExistingLIFFirstMaximumIsWhatIsLeft) {
  NRRIF::CRRIF plan = Lif(NRRIF::ELeg_ON);
  plan.isExistingPolicy = true;
  plan.contractDate = CJulian29(2018, 6, 1);
  plan.annualMax = 9000.5;
  plan.currentPaymentOut = 2000;
  Build(plan);
  // 9000.5 - 2000, neither rounded to 0.12 nor prorated for the months left.
  EXPECT_DOUBLE_EQ(event().maximum, 7000.5);
}

TEST_F(Rules, CansimRates) {
  // An effective rate of 0 means that the plan and legislation use no CANSIM rate. The reference
  // rates in the table equal the rate plus 0.005 compounded twice a year: 1.0275 squared less 1 is
  // 0.05575625. That is brought to a step of 0.005 and then raised to 0.06 if lower.
  struct Case {
    int legislation;
    int plan;
    double rate;
    double effective;
  } cases[] = {
      {NRRIF::ELeg_NB, NRRIF::EPlan_LIF, 0.04, 0.06},      // ECAN_Max raises to 6 %
      {NRRIF::ELeg_NB, NRRIF::EPlan_LIF, 0.07, 0.07},
      {NRRIF::ELeg_BC, NRRIF::EPlan_LIF, 0.05, 0.06},      // reference rate 0.05575625 -> 0.055 -> 0.06
      {NRRIF::ELeg_BC, NRRIF::EPlan_LIF, 0.07, 0.075},     // 0.07640625 -> 0.075
      {NRRIF::ELeg_AB, NRRIF::EPlan_LIF, 0.031, 0.031},    // actual
      {NRRIF::ELeg_ON, NRRIF::EPlan_LRIF, 0.031, 0.031},   // an LRIF in Ontario has one
      {NRRIF::ELeg_MB, NRRIF::EPlan_LRIF, 0.05, 0},        // elsewhere not
      {NRRIF::ELeg_ON, NRRIF::EPlan_RRIF, 0.05, 0},
  };
  for (const Case& c : cases) {
    NRRIF::CRRIF plan = Lif(c.legislation);
    plan.plan = c.plan;
    plan.cansimRate = c.rate;
    Build(plan);
    EXPECT_NEAR(engine->effectiveCansimRate, c.effective, 1e-12) << c.legislation << " " << c.rate;
    access->Release();
  }
}

TEST_F(Rules, LIFMaximumByTheActualRate) {
  NRRIF::CRRIF plan = Lif(NRRIF::ELeg_NB);
  plan.cansimRate = 0.07;
  plan.ownerDOB = CJulian29(1946, 6, 15);  // 79 on 31 December 2025, 80 a year later
  Build(plan);
  access->initializing() = false;
  event().valAftPay = 100000;
  // With a year minimum of 0 the result is the formula's own, not the minimum that would otherwise
  // replace a smaller maximum.
  access->minForYear() = 0;
  // max age 80: n = 10, h = 10, no B.
  double a = (1 - std::pow(1.07, -10)) * 1.07 / 0.07;
  // The divisor is the value of ten payments of 1 made at the start of each year, about 7.515, so
  // the maximum is about 13,306. Adding 0.06 before the floor rounds to the nearest 0.12; the 1e-8
  // keeps floating-point noise from pushing an exact half down.
  double expected = std::floor((100000 / a + 0.06 + 1e-8) / 0.12) * 0.12;
  EXPECT_DOUBLE_EQ(access->CalcMax(), expected);
  // max age 70: n = 20, h = 15, m = 5.
  event().ageAtYearStart = 69;
  // The actual rate covers the first 15 years at most. The 5 years after that count at 6 %,
  // discounted back over 15 years at 7 %.
  double b = (1 - std::pow(1.06, -5)) * 1.06 / 0.06;
  double a15 = (1 - std::pow(1.07, -15)) * 1.07 / 0.07;
  double e = 100000 / (a15 + b / std::pow(1.07, 15));
  EXPECT_DOUBLE_EQ(access->CalcMax(), std::floor((e + 0.06 + 1e-8) / 0.12) * 0.12);
}

TEST_F(Rules, LIFMaximumAtACansimRateOfZeroIsTheLimit) {
  NRRIF::CRRIF plan = Lif(NRRIF::ELeg_AB);  // actual rate
  plan.cansimRate = 0;
  plan.ownerDOB = CJulian29(1946, 6, 15);
  Build(plan);
  access->initializing() = false;
  event().valAftPay = 100000;
  access->minForYear() = 0;
  double m = access->CalcMax();
  EXPECT_TRUE(std::isfinite(m));
  // At rate 0 the annuity formula is 0 / 0, so its limit, the plain number of years, has to be
  // used.
  EXPECT_DOUBLE_EQ(m, 9999.96);  // 100000 / 10 years, to the 0.12
  // At -1 the factor 1 + rate is 0 and cannot be a divisor, so CalcMax throws.
  access->effectiveCansim() = -1;
  EXPECT_THROW(access->CalcMax(), const char*);
}

TEST_F(Rules, LIFMaximumFirstYearProratedByTheMonthsLeft) {
  NRRIF::CRRIF plan = Lif(NRRIF::ELeg_NB);  // prorateFirstMax in the sample data
  plan.cansimRate = 0.06;
  Build(plan);
  // Starting in March: 10 months of 12.
  double n = 90 - 70, h = 15, m = n - h;
  double a = (1 - std::pow(1.06, -h)) * 1.06 / 0.06;
  double b = (1 - std::pow(1.06, -m)) * 1.06 / 0.06;
  double e = 100000 / (a + b / std::pow(1.06, 15));
  // The whole year's amount is rounded first and prorated after: about 8224.96 becomes 8224.92,
  // and 10/12 of it is 6854.10.
  EXPECT_DOUBLE_EQ(event().maximum, std::floor((e + 0.06 + 1e-8) / 0.12) * 0.12 * 10 / 12);
}

TEST_F(Rules, AdjustMax) {
  Build(Lif(NRRIF::ELeg_NB));
  access->minForYear() = 0;
  // The minimum is applied last, after rounding and proration, which is why a minimum of 0.1
  // replaces the 0.06 below.
  EXPECT_DOUBLE_EQ(access->AdjustMax(0.05, 0.5), 0.06);  // below 0.12: 0.12 x the proration
  EXPECT_DOUBLE_EQ(access->AdjustMax(5000, 1), 5000.04);
  access->minForYear() = 6000;
  EXPECT_DOUBLE_EQ(access->AdjustMax(5000, 1), 6000);  // never below the minimum
  access->minForYear() = 0.1;
  EXPECT_DOUBLE_EQ(access->AdjustMax(0.05, 0.5), 0.1);
}

TEST_F(Rules, ReferenceRateMaximumWithTheGainFloorInBritishColumbia) {
  NRRIF::CRRIF plan = Lif(NRRIF::ELeg_BC);
  plan.cansimRate = 0.07;  // effective 0.075
  Build(plan);
  access->initializing() = false;
  access->minForYear() = 0;
  event().ageAtYearStart = 70;  // 71 at the year end
  event().valAftPay = 100000;
  double f = 0.093192 * 100000;  // the sample factor of age 71 at 7.5 %
  // 9319.20 is exactly 77660 steps of 0.12, so rounding leaves it unchanged.
  EXPECT_DOUBLE_EQ(access->CalcMax(), std::floor((f + 0.06 + 1e-8) / 0.12) * 0.12);
  event().annualGross = 20000;  // a year gain of 20,000 is larger
  EXPECT_DOUBLE_EQ(access->CalcMax(), std::floor((20000 + 0.06 + 1e-8) / 0.12) * 0.12);
}

TEST_F(Rules, LRIFOutsideOntarioTakesTheLargestOfGainGrowthSixPercentAndMinimum) {
  NRRIF::CRRIF plan = MakePlan();
  plan.plan = NRRIF::EPlan_LRIF;
  plan.legislation = NRRIF::ELeg_MB;
  plan.totalPremium = 90000;
  Build(plan);
  // First event: growth over the premium 10,000 beats 6 % x 10/12 of 100,000 = 5,000.
  EXPECT_DOUBLE_EQ(event().maximum, 9999.96);
  access->initializing() = false;
  access->minForYear() = 0;
  event().maximum = 9999.96;
  event().annualGross = 4000;
  // At the year end: gain 4,000, growth 10,000, 6 % 6,000 -> 10,000, plus Manitoba's unpaid 5,999.96.
  EXPECT_DOUBLE_EQ(access->CalcMax(), std::floor((10000 + 5999.96 + 0.06 + 1e-8) / 0.12) * 0.12);
}

TEST_F(Rules, LIFWithoutACansimModeFails) {
  NRRIF::CRRIF plan = Lif(NRRIF::ELeg_NB);
  Build(plan);
  access->initializing() = false;
  // Changed only after Build, since SetUp works out a maximum too and would otherwise meet this
  // mode outside the try block.
  access->planInfo().cansim = ECAN_None;
  try {
    access->CalcMax();
    FAIL();
  } catch (const char* text) {
    EXPECT_STREQ(text, "Crrifcalc::CalcMax() failed, incompatible cansim");
  }
}
