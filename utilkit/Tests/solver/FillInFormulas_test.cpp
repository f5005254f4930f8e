#include <gtest/gtest.h>

#include <vector>

#include "FillIns.h"
#include "VectorTestKit.h"

using namespace vectest;

namespace {

// A yearly schedule from 2020 with codes.
Vec Yearly(const std::vector<double>& values, const std::vector<INT>& codes = {}) {
  Vec v = Periodic(1, J(1, 1, 2020), values, 0, 1);
  for (size_t i = 0; i < codes.size(); ++i) VecLLSetCodeI(v.get(), static_cast<INT>(i), codes[i]);
  return v;
}

TrialBlock BlockFrom2020(HVector scheduled, HVector lumpSums) {
  TrialBlock b{};
  b.startDate = b.fromDate = J(1, 1, 2020);
  b.endDate = J(1, 1, 2023);
  b.object0 = scheduled;
  b.object1 = lumpSums;
  return b;
}

TEST(PaymentExcess, LargestExcessOfThePaymentsSoFarOverTheLimits) {
  Vec hundred = Yearly({100, 100, 100});
  Vec coded = Yearly({100, 100, 100}, {0, 3, 0});
  Vec noValue = Yearly({100, VEC_NO_VALUE, 100});
  // A lump sum of 50 in the second year as a dated vector: read by period.
  Vec lump = Dated(1, J(1, 1, 2020), {{J(1, 1, 2020), 0}, {J(1, 1, 2021), 50}, {J(1, 1, 2022), 0}});
  struct Case {
    const char* what;
    HVector scheduled, lumpSums;
    double a, b, expected;
  } cases[] = {
      // max(100 - 150, 200 - 160, 300 - 240)
      {"100 a year against 150 and 80 a year", hundred.get(), nullptr, 150, 80, 60},
      // 100, 100, 200 paid against 150, 160, 240
      {"a coded payment counts 0.0", coded.get(), nullptr, 150, 80, -40},
      {"a missing value counts 0.0", noValue.get(), nullptr, 150, 80, -40},
      // 100, 250, 350 paid against 150, 160, 240
      {"lump sums add to the scheduled payments", hundred.get(), lump.get(), 150, 80, 110},
      {"no payments at all", nullptr, nullptr, 150, 80, -150},
  };
  for (const Case& c : cases) {
    TrialBlock b = BlockFrom2020(c.scheduled, c.lumpSums);
    EXPECT_DOUBLE_EQ(PaymentExcessOver(&b, 3, c.a, c.b), c.expected) << c.what;
  }
  TrialBlock b = BlockFrom2020(hundred.get(), nullptr);
  EXPECT_EQ(PaymentExcessOver(&b, 0, 150, 80), VEC_NO_VALUE);
  EXPECT_EQ(PaymentExcessOver(&b, -2, 150, 80), VEC_NO_VALUE);
}

TEST(PaymentExcess, AYearlyVectorTooShortForTheSpanIsReadByPeriod) {
  // Room for two years over a three-year span: the third year comes from the period lookup, which carries the
  // last value on.
  Vec shortOne = Yearly({100, 100});
  TrialBlock b = BlockFrom2020(shortOne.get(), nullptr);
  double third = 0.0;
  VecGetValForPeriod(2, shortOne.get(), b.startDate, 1, &third, nullptr);
  EXPECT_DOUBLE_EQ(PaymentExcessOver(&b, 3, 0, 0), 200 + third);
}

TEST(BenefitFloor, LeadingEqualElementsRiseToTheFloor) {
  struct Case {
    const char* what;
    std::vector<double> values;
    std::vector<INT> codes;
    double floor;
    std::vector<double> expected;
  } cases[] = {
      {"50, 50, 80 to 60", {50, 50, 80}, {}, 60, {60, 60, 80}},
      {"a floor below the schedule changes nothing", {50, 50, 80}, {}, 40, {50, 50, 80}},
      {"codes other than 0 and 2 are passed over", {50, 70, 50, 80}, {0, 1, 2, 0}, 60, {60, 70, 60, 80}},
      {"the walk stops at the first other value", {50, 80, 50}, {}, 60, {60, 80, 50}},
      {"a first element above the floor stays", {90, 90}, {}, 60, {90, 90}},
  };
  for (const Case& c : cases) {
    Vec v = Yearly(c.values, c.codes);
    RaiseBenefitFloor(v.get(), c.floor);
    EXPECT_EQ(Values(v.get()), c.expected) << c.what;
  }
  RaiseBenefitFloor(nullptr, 60);  // nothing to raise
}

}  // namespace
