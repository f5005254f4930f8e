#include "TrialSchedules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace NUL;

TEST(TrialSchedules, PremiumCodes) {
  struct Case {
    int code;
    double expected;
  };
  const Case cases[] = {{0, 500.0}, {16, 500.0}, {1, -12}, {2, -2}, {22, -13}, {23, -14}, {5, -1}, {13, -1}};
  for (const Case& c : cases) EXPECT_EQ(PlannedPremiumOf(500.0, c.code), c.expected) << c.code;
}

std::vector<double> Spread(double x, double p, double rate, int first, int last) {
  std::vector<double> out(121, 0.0);
  SpreadScheduledWithdrawal(x, p, rate, first, last, out.data());
  return std::vector<double>(out.begin() + first, out.begin() + first + 6);
}

TEST(TrialSchedules, LevelWithdrawalsAndTheirRest) {
  EXPECT_EQ(Spread(10000, 3000, 0, 5, 20), (std::vector<double>{3000, 3000, 3000, 1000, 0, 0}));
  // A rest of 25 or less is dropped; so is a rest that would fall in the last year or after it.
  EXPECT_EQ(Spread(9020, 3000, 0, 5, 20), (std::vector<double>{3000, 3000, 3000, 0, 0, 0}));
  EXPECT_EQ(Spread(10000, 3000, 0, 5, 8), (std::vector<double>{3000, 3000, 3000, 0, 0, 0}));
  EXPECT_EQ(Spread(10000, 3000, 0, 5, 6), (std::vector<double>{3000, 3000, 0, 0, 0, 0}));
  // No payment size: nothing spread.
  EXPECT_EQ(Spread(10000, 0, 0, 5, 20), (std::vector<double>(6, 0.0)));
}

TEST(TrialSchedules, GrowingWithdrawals) {
  // 1000 growing by 10 percent: 1000 + 1100 + 1210 = 3310, the rest of 3500 is 190.
  std::vector<double> got = Spread(3500, 1000, 10, 2, 20);
  EXPECT_DOUBLE_EQ(got[0], 1000);
  EXPECT_DOUBLE_EQ(got[1], 1100);
  EXPECT_NEAR(got[2], 1210, 1e-9);
  EXPECT_NEAR(got[3], 190, 1e-9);
  EXPECT_EQ(got[4], 0);
}

TEST(TrialSchedules, BisectionFindsTheLargestPassingFace) {
  // The fund stays positive up to a face of 123,456.
  const double limit = 123456;
  Bisection b;
  b.low = 50000;
  double face = b.low;
  while (!b.finished) face = BisectionStep(b, face <= limit ? 1.0 : -5.0);
  EXPECT_TRUE(b.settled);
  EXPECT_EQ(face, limit);
  EXPECT_LE(b.steps, 32);
}

TEST(TrialSchedules, BisectionFirstGuessAndNegativeFunds) {
  Bisection b;
  EXPECT_EQ(BisectionStep(b, 100.0), 500000000.0);
  // A negative fund lowers the upper bound like an exhausted one (it cannot stall the search).
  EXPECT_EQ(BisectionStep(b, -3.0), 250000000.0);
  EXPECT_EQ(b.high, 500000000.0);
  EXPECT_EQ(BisectionStep(b, 0.0), 125000000.0);
}

TEST(TrialSchedules, BisectionEndsWithinItsStepLimit) {
  // A face that passes nowhere: the search ends at the face asked for.
  Bisection b;
  b.low = 1000;
  double face = 0;
  while (!b.finished) face = BisectionStep(b, -1.0);
  EXPECT_EQ(face, 1000);
  EXPECT_TRUE(b.settled);
  // Bounds whose doubles no longer halve: the step limit ends the search with the best face.
  Bisection c;
  c.low = 1000;
  c.high = 1e30;
  while (!c.finished) face = BisectionStep(c, 1.0);
  EXPECT_LE(c.steps, kBisectionStepLimit);
  EXPECT_EQ(c.settled, c.high - c.low <= 1.0);
  EXPECT_EQ(face, c.low);
  EXPECT_GT(face, 1e29);
}

TEST(TrialSchedules, AnnuityFactor) {
  EXPECT_EQ(AnnuityFactor(0.0), 12.0);
  EXPECT_NEAR(AnnuityFactor(0.05), 11.7357, 0.0001);
  EXPECT_NEAR(AnnuityFactor(0.05), (1 - 1 / 1.05) / (1 - std::pow(1.05, -1.0 / 12)), 1e-12);
}

}  // namespace
