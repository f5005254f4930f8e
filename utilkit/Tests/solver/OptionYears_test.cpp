#include <gtest/gtest.h>

#include <vector>

#include "OptionYears.h"
#include "VectorTestKit.h"

using namespace vectest;

namespace {

std::vector<INT> Codes(HVector v, INT n) {
  std::vector<INT> c;
  for (INT i = 0; i < n; ++i) c.push_back(VecLLGetCodeI(v, i));
  return c;
}

TEST(OptionYears, ADenseYearlyVectorChangesOnlyItsCodes) {
  Vec v = Own(VecLLAlloc(VEC_PERIODIC, 1, 10, 0, J(1, 1, 2020), 0, 0, 2, 0, 2, 0, 1, nullptr, 0));
  for (INT i = 0; i < 4; ++i) VecLLSetValI(v.get(), i, 1000.0 * (i + 1));
  SetOptionYears(v.get(), 3, 10, J(1, 1, 2020));
  EXPECT_EQ(Codes(v.get(), 10), (std::vector<INT>{2, 2, 2, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(VecLen(v.get()), 10);
  EXPECT_EQ(VecLLGetValI(v.get(), 0), 1000);
  EXPECT_EQ(VecLLGetValI(v.get(), 3), 4000);
}

TEST(OptionYears, AnyOtherVectorGetsCodedZerosAtTheAnniversaries) {
  Vec v = Dated(1, J(29, 2, 2020), {{J(29, 2, 2020), 5}}, 0, 1);
  SetOptionYears(v.get(), 1, 3, J(29, 2, 2020));
  EXPECT_EQ(VecGetCodeD(v.get(), J(29, 2, 2020)), 2);
  EXPECT_EQ(VecGetValD(v.get(), J(29, 2, 2020)), 0);
  EXPECT_EQ(VecGetCodeD(v.get(), J(28, 2, 2021)), 1);  // 29 February becomes 28 February
  EXPECT_EQ(VecGetCodeD(v.get(), J(28, 2, 2022)), 1);
}

TEST(OptionYears, LeadingZeroYearsEndTheHorizonBeforeTheFirstWithdrawal) {
  std::vector<double> years(30, 0.0);
  for (size_t i = 6; i < years.size(); ++i) years[i] = 500;  // withdrawals from year 7
  Vec withdrawals = Periodic(1, J(1, 1, 2020), years);
  EXPECT_EQ(LeadingZeroYears(withdrawals.get(), 30, J(1, 1, 2020)), 6);
  EXPECT_EQ(LeadingZeroYears(withdrawals.get(), 4, J(1, 1, 2020)), 4);
  EXPECT_EQ(LeadingZeroYears(nullptr, 30, J(1, 1, 2020)), 30);
  // A code alone counts.
  Vec coded = Periodic(1, J(1, 1, 2020), {0, 0, 0}, 0, 1);
  VecLLSetCodeI(coded.get(), 1, 3);
  EXPECT_EQ(LeadingZeroYears(coded.get(), 3, J(1, 1, 2020)), 1);
}

TEST(OptionYears, FingerprintSumsCodesAndValues) {
  Vec v = Periodic(1, J(1, 1, 2020), {100, 200, VEC_NO_VALUE, 7}, 0, 1);
  VecLLSetCodeI(v.get(), 1, 9);
  VecLLSetCodeI(v.get(), 2, 4);
  EXPECT_DOUBLE_EQ(YearsFingerprint(v.get(), 3, J(1, 1, 2020)), 100 + 209 + 4);
  EXPECT_DOUBLE_EQ(YearsFingerprint(v.get(), 4, J(1, 1, 2020)), 100 + 209 + 4 + 7);
  EXPECT_EQ(YearsFingerprint(nullptr, 4, J(1, 1, 2020)), 0.0);
}

// A value curve over the number of code-2 years, with every question recorded.
struct Curve {
  std::vector<double> values;
  std::vector<INT> asked;
  static double At(void* c, INT i) {
    Curve* curve = static_cast<Curve*>(c);
    curve->asked.push_back(i);
    return curve->values.at(static_cast<size_t>(i));
  }
};

Curve PeakAt(INT peak, INT n) {
  Curve c;
  for (INT i = 0; i <= n; ++i) c.values.push_back(i <= peak ? 100.0 * i : 100.0 * peak - 30.0 * (i - peak));
  return c;
}

TEST(OptionYears, BisectionFindsThePeak) {
  for (INT peak : {1, 2, 8, 13, 19}) {
    Curve c = PeakAt(peak, 20);
    EXPECT_EQ(SwitchYearSearch(0, 10, 20, 20, Curve::At, &c), peak) << peak;
    EXPECT_LE(c.asked.size(), 10u) << peak;
  }
  // Over the full horizon the switch comes before its last year; a shortened horizon may be all code 2.
  Curve rising = PeakAt(20, 20);
  EXPECT_EQ(SwitchYearSearch(0, 10, 20, 20, Curve::At, &rising), 19);
  Curve shortened = PeakAt(20, 20);
  EXPECT_EQ(SwitchYearSearch(0, 10, 20, 30, Curve::At, &shortened), 20);
}

TEST(OptionYears, AHintThatIsStillThePeakIsKept) {
  Curve c = PeakAt(12, 20);
  EXPECT_EQ(SwitchYearSearch(12, 12, 20, 20, Curve::At, &c), 12);
  EXPECT_EQ(c.asked, (std::vector<INT>{11, 12, 12, 13}));
  // A hint past the peak narrows the range to [1, hint] and bisects.
  Curve past = PeakAt(5, 20);
  EXPECT_EQ(SwitchYearSearch(12, 12, 20, 20, Curve::At, &past), 5);
  // A hint before the peak narrows it to [hint, n + 1].
  Curve before = PeakAt(15, 20);
  EXPECT_EQ(SwitchYearSearch(12, 12, 20, 20, Curve::At, &before), 15);
  // A hint at the horizon's end is the peak without looking beyond it.
  Curve end = PeakAt(20, 20);
  EXPECT_EQ(SwitchYearSearch(20, 20, 20, 20, Curve::At, &end), 20);
  EXPECT_EQ(end.asked, (std::vector<INT>{19, 20}));
}

TEST(OptionYears, AnEmptyRangeAsksNothing) {
  Curve c = PeakAt(0, 0);
  EXPECT_EQ(SwitchYearSearch(0, 0, 0, 0, Curve::At, &c), 1);
  EXPECT_EQ(SwitchYearSearch(0, 1, 1, 1, Curve::At, &c), 1);
  EXPECT_TRUE(c.asked.empty());
}

}  // namespace
