#include "TrialSchedules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Dates.h"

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
  // A rate asked for again, after others, gives the formula's factor each time.
  for (double i : {0.04, 0.04, 0.0, 0.04, 0.061, -0.02, 0.061, 0.04, -0.0})
    EXPECT_EQ(AnnuityFactor(i), i == 0.0 ? 12.0 : (1.0 - 1.0 / (1.0 + i)) / (1.0 - std::pow(1.0 + i, -1.0 / 12.0))) << i;
}

// A kept read answers only a schedule that is exactly the one it was read from: every change a read can see
// (a value, a code, a date, an option, the initial value, the grid) reads the schedule again.
TEST(TrialSchedules, KeptYearsFollowEveryChangeOfTheSchedule) {
  constexpr int kCount = 30;
  auto startsFrom = [](LONG from) {
    std::vector<LONG> s(kCount + 1);
    for (int p = 0; p <= kCount; ++p) s[p] = AdjustJulianByModPeriods(from, p, 1);
    return s;
  };
  const LONG base = DateToJulian(31, 1, 2000);
  std::vector<LONG> starts = startsFrom(base);
  HVector v = VecLLAlloc(VEC_DATED, 1, 4, 0.0, base, 0, 0, 2, 2, 2, 2, 1, nullptr, 0);
  const LONG dates[3] = {base, DateToJulian(29, 2, 2004), DateToJulian(15, 6, 2010)};
  for (int i = 0; i < 3; ++i) {
    VecLLSetDateI(v, i, dates[i]);
    VecLLSetValI(v, i, 100.0 * (i + 1));
    VecLLSetCodeI(v, i, 0);
  }
  auto memo = std::make_unique<ScheduleMemo>();
  int reads = 0;
  auto readsAsTheVector = [&](HVector x) {
    ++reads;
    double kept[kCount], fresh[kCount];
    INT keptCodes[kCount], freshCodes[kCount];
    ReadScheduleYears(*memo, x, starts.data(), kCount, kept, keptCodes);
    VecGetValCodeGrid(x, starts.data(), 1, kCount, fresh, freshCodes);
    EXPECT_EQ(std::memcmp(kept, fresh, sizeof kept), 0) << "read " << reads;
    EXPECT_EQ(std::memcmp(keptCodes, freshCodes, sizeof keptCodes), 0) << "read " << reads;
  };
  readsAsTheVector(v);
  readsAsTheVector(v);
  VecLLSetValI(v, 1, 250.0);
  readsAsTheVector(v);
  VecLLSetValI(v, 1, -0.0);
  readsAsTheVector(v);
  VecLLSetValI(v, 1, 0.0);  // equal to -0.0, but not the same bits
  readsAsTheVector(v);
  VecLLSetCodeI(v, 2, 1);
  readsAsTheVector(v);
  VecLLSetDateI(v, 2, DateToJulian(15, 6, 2012));
  readsAsTheVector(v);
  VecLLSetDateI(v, 3, DateToJulian(1, 1, 2020));
  VecLLSetValI(v, 3, 7.0);
  readsAsTheVector(v);
  VecSetProspectionOpt(v, 0);
  readsAsTheVector(v);
  VecSetQuantizationOpt(v, 0);
  readsAsTheVector(v);
  starts = startsFrom(DateToJulian(1, 3, 1998));
  VecSetRetrospectionOpt(v, 2);
  readsAsTheVector(v);
  VecSetInitialValue(v, 3.5);
  VecSetRetrospectionOpt(v, 4);
  readsAsTheVector(v);
  starts = startsFrom(base + 1);
  readsAsTheVector(v);
  VecLLSetPhyCountUsed(v, 2);
  readsAsTheVector(v);

  // A vector with no used slot reads its initial value and code.
  HVector empty = VecLLAlloc(VEC_PERIODIC, 1, 0, 9.0, base, 4, 0, 2, 2, 2, 2, 1, nullptr, 0);
  readsAsTheVector(empty);
  VecSetInitialValue(empty, 11.0);
  readsAsTheVector(empty);
  VecSetInitialCode(empty, 5);
  readsAsTheVector(empty);
  VecDestroy(empty);
  VecDestroy(v);
}

}  // namespace

