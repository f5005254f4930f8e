#include <gtest/gtest.h>

#include <vector>

#include "Remedies.h"
#include "VectorTestKit.h"

using namespace vectest;

namespace {

const LONG kStart = J(1, 1, 2020);
const LONG kTenYears = J(1, 1, 2030);

DurationWriting Writing(INT method, INT goalMode) { return DurationWriting{method, goalMode, 0.01, nullptr, nullptr}; }

TEST(PaymentDurations, PolicyYearsCountAStartedYear) {
  EXPECT_EQ(PolicyYearCount(kStart, kTenYears), 10);
  EXPECT_EQ(PolicyYearCount(kStart, kTenYears + 40), 11);
  EXPECT_EQ(PolicyYearCount(VEC_NO_DATE, kTenYears), 0);
}

TEST(PaymentDurations, FirstUnpaidYearFollowsTheLastPayingYear) {
  Vec fiveYears = Periodic(1, kStart, {100, 100, 100, 100, 100, 0, 0, 0, 0, 0}, 0, 1);
  EXPECT_EQ(FirstUnpaidYear(fiveYears.get(), kStart, kTenYears), 6);
  Vec everyYear = Periodic(1, kStart, std::vector<double>(10, 100), 0, 1);
  EXPECT_EQ(FirstUnpaidYear(everyYear.get(), kStart, kTenYears), 0);
  // A coded year is not empty.
  Vec coded = Periodic(1, kStart, {100, 0, 0}, 0, 1);
  VecLLSetCodeI(coded.get(), 1, 11);
  EXPECT_EQ(FirstUnpaidYear(coded.get(), kStart, J(1, 1, 2023)), 3);
  EXPECT_EQ(FirstUnpaidYear(nullptr, kStart, kTenYears), 0);
  EXPECT_EQ(Values(fiveYears.get())[5], 0);  // the schedule is only read
}

TEST(PaymentDurations, WholeYearsKeepTheirPaymentsAndTheRestIsCleared) {
  Vec v = Periodic(1, kStart, std::vector<double>(10, 100), 0, 1);
  const DurationWriting w = Writing(4, 0);
  ApplyDurationWith(&w, 5, kStart, kTenYears, v.get());
  std::vector<double> values = Values(v.get());
  values.resize(10);
  EXPECT_EQ(values, (std::vector<double>{100, 100, 100, 100, 100, 0, 0, 0, 0, 0}));
  // Method 4 writes no fraction.
  Vec w4 = Periodic(1, kStart, std::vector<double>(10, 100), 0, 1);
  ApplyDurationWith(&w, 5.5, kStart, kTenYears, w4.get());
  EXPECT_EQ(Values(w4.get()), Values(v.get()));
}

TEST(PaymentDurations, AFractionPaysItsShareOfTheNextYear) {
  struct Case {
    const char* what;
    INT goalMode;
    bool dated;
    double expected;
  } cases[] = {
      {"slot by slot outside a goal trial: rounded up to the cent", 0, false, 33.34},
      {"slot by slot in a goal trial: not rounded", 1, false, 33.3333},
      {"by anniversary: the nearest cent", 1, true, 33.33},
  };
  for (const Case& c : cases) {
    std::vector<double> years(10, 100);
    years[5] = 66.6666;
    Vec v = Periodic(1, kStart, years, 0, 1);
    if (c.dated) {
      ASSERT_EQ(VecLLConvert(v.get(), VEC_DATED, 1, kStart), 1);
    }
    const DurationWriting w = Writing(5, c.goalMode);
    ApplyDurationWith(&w, 5.5, kStart, kTenYears, v.get());
    for (INT y = 0; y < 5; ++y) EXPECT_EQ(VecGetValP(v.get(), kStart, 1, y), 100) << c.what << y;
    EXPECT_NEAR(VecGetValP(v.get(), kStart, 1, 5), c.expected, 1e-9) << c.what;
    for (INT y = 6; y <= 10; ++y) EXPECT_EQ(VecGetValP(v.get(), kStart, 1, y), 0) << c.what << y;
  }
}

TEST(PaymentDurations, ResolvedCodesAreWrittenAsPlainAmounts) {
  struct Resolver {
    static void Resolve(void* context, double value, INT code, double factor, double* amount, INT* newCode) {
      *static_cast<int*>(context) += 1;
      *amount = (code == 11 ? 80.0 : value) * factor;
      *newCode = code == 11 ? 0 : code;
    }
  };
  int calls = 0;
  Vec v = Periodic(1, kStart, std::vector<double>(10, 0), 0, 1);
  for (INT y = 0; y < 10; ++y) VecLLSetCodeI(v.get(), y, 11);
  const DurationWriting w{5, 1, 0.01, Resolver::Resolve, &calls};
  ApplyDurationWith(&w, 2.25, kStart, kTenYears, v.get());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(VecLLGetCodeI(v.get(), 1), 11);
  EXPECT_EQ(VecLLGetValI(v.get(), 2), 20);
  EXPECT_EQ(VecLLGetCodeI(v.get(), 2), 0);
  EXPECT_EQ(VecLLGetCodeI(v.get(), 3), 0);
}

TEST(PaymentDurations, DurationsAreClampedToThePolicyYears) {
  auto applied = [](double x) {
    Vec v = Periodic(1, kStart, std::vector<double>(10, 100), 0, 1);
    const DurationWriting w = Writing(5, 1);
    ApplyDurationWith(&w, x, kStart, kTenYears, v.get());
    return Values(v.get());
  };
  EXPECT_EQ(applied(70000), applied(65536));
  EXPECT_EQ(applied(65536), applied(10));
  std::vector<double> all = applied(10);
  all.resize(10);
  EXPECT_EQ(all, std::vector<double>(10, 100));
  // Nothing to apply acts like a duration of one year.
  EXPECT_EQ(applied(0), applied(1));
  EXPECT_EQ(applied(-3), applied(1));
  EXPECT_EQ(applied(1)[0], 100);
  EXPECT_EQ(applied(1)[1], 0);
}

}  // namespace
