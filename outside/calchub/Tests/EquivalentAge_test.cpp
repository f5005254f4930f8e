/*
 * Checks the joint equivalent age through the exported C functions, by relations that follow from
 * the mortality basis and by boundary cases. A helper opens a calculator for each question, adds
 * the lives in order, asks for the age and frees the handle, so its answers share no state. The
 * bad-input test instead carries one handle through a sequence of calls, where the outcome depends
 * on which insureds are kept at that point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "calchub/calchub.h"

namespace {

// Fields stand in the argument order of EQAAddInsured, so {45, 0, 1, 4} is a man of 45, not rated,
// in class 4.
struct Life {
  int age, rated, sex, riskClass;
};

int Equivalent(const std::vector<Life>& lives, bool lastToDie, int method = EQA_METHOD_ASSURANCE,
               int rounding = EQA_ROUND_NEAREST) {
  HEQA h = EQAInitialize("", lastToDie, 0);
  EXPECT_NE(h, nullptr);
  EXPECT_EQ(EQAInitInsureds(h, static_cast<int>(lives.size())), 1);
  for (size_t i = 0; i < lives.size(); ++i)
    EXPECT_EQ(EQAAddInsured(h, static_cast<int>(i), lives[i].age, lives[i].rated, lives[i].sex, lives[i].riskClass),
              1);
  const int age = EQACalculate(h, method, rounding, 0);
  EQADeinitialize(h);
  return age;
}

}  // namespace

// With one life both statuses reduce to its own survival, since 1 - (1 - p) = p. Nearest rounding
// matters here: a floating-point difference just below the whole age would make rounding down
// answer one year less.
TEST(EquivalentAge, OneLifeOnTheReferenceBasisKeepsItsAge) {
  for (int method : {EQA_METHOD_ASSURANCE, EQA_METHOD_EXPECTATION})
    for (int age : {0, 18, 45, 70, 95}) {
      EXPECT_EQ(Equivalent({{age, 0, 2, 3}}, false, method), age) << method << " " << age;
      EXPECT_EQ(Equivalent({{age, 0, 2, 3}}, true, method), age) << method << " " << age;
    }
}

// A woman's q is read four years younger in the male table, so a man of 40 matches a woman of 44.
// Only the forced q of 1 at age 120 comes at different times, too late to move the rounded age.
TEST(EquivalentAge, AManIsAWomanFourYearsOlder) {
  for (int age : {20, 40, 60}) EXPECT_EQ(Equivalent({{age, 0, 1, 3}}, false), age + 4) << age;
}

TEST(EquivalentAge, RatedYearsCountAsAge) {
  EXPECT_EQ(Equivalent({{40, 5, 1, 2}, {52, 0, 2, 4}}, false), Equivalent({{45, 0, 1, 2}, {52, 0, 2, 4}}, false));
}

// The loads on q rise from 0.70 to 2.00 over the classes; class 3 has load 1.00 and is the
// reference itself, hence exactly 50.
TEST(EquivalentAge, ClassesOrderTheAge) {
  int previous = -1;
  for (int riskClass = 1; riskClass <= 5; ++riskClass) {
    const int age = Equivalent({{50, 0, 2, riskClass}}, false);
    EXPECT_GT(age, previous) << riskClass;
    previous = age;
  }
  EXPECT_EQ(Equivalent({{50, 0, 2, 3}}, false), 50);
}

TEST(EquivalentAge, FirstDeathIsOlderAndLastSurvivorYoungerThanEitherLife) {
  const int first = Equivalent({{60, 0, 2, 3}, {60, 0, 2, 3}}, false);
  const int last = Equivalent({{60, 0, 2, 3}, {60, 0, 2, 3}}, true);
  EXPECT_GT(first, 60);
  EXPECT_LT(last, 60);
  // The order of the lives does not matter.
  EXPECT_EQ(Equivalent({{45, 0, 1, 4}, {70, 2, 2, 1}, {58, 0, 1, 3}}, true),
            Equivalent({{70, 2, 2, 1}, {58, 0, 1, 3}, {45, 0, 1, 4}}, true));
  // More lives on a first-death status make it older, on a last-survivor status younger.
  EXPECT_GT(Equivalent({{60, 0, 2, 3}, {60, 0, 2, 3}, {60, 0, 2, 3}}, false), first);
  EXPECT_LT(Equivalent({{60, 0, 2, 3}, {60, 0, 2, 3}, {60, 0, 2, 3}}, true), last);
}

// Both roundings find the same whole age z below the value; nearest answers z + 1 once the
// fraction reaches 0.5.
TEST(EquivalentAge, RoundingDownNeverExceedsNearest) {
  for (int age : {30, 55, 80}) {
    const int down = Equivalent({{age, 0, 1, 5}, {age - 3, 0, 2, 2}}, false, EQA_METHOD_ASSURANCE, EQA_ROUND_DOWN);
    const int nearest = Equivalent({{age, 0, 1, 5}, {age - 3, 0, 2, 2}}, false);
    EXPECT_TRUE(nearest == down || nearest == down + 1) << age;
  }
}

TEST(EquivalentAge, BadInputGivesNoAge) {
  EXPECT_EQ(EQACalculate(nullptr, 1, 1, 0), EQA_NO_AGE);
  EXPECT_EQ(EQAInitInsureds(nullptr, 2), 0);
  EXPECT_EQ(EQAAddInsured(nullptr, 0, 40, 0, 1, 3), 0);
  EQADeinitialize(nullptr);

  HEQA h = EQAInitialize("", 0, 1);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(EQACalculate(h, 1, 1, 0), EQA_NO_AGE);  // no insureds yet
  EXPECT_EQ(EQAInitInsureds(h, 0), 0);
  EXPECT_EQ(EQAInitInsureds(h, EQA_MAX_INSUREDS + 1), 0);
  ASSERT_EQ(EQAInitInsureds(h, 2), 1);
  EXPECT_EQ(EQAAddInsured(h, 0, 40, 0, 1, 3), 1);
  EXPECT_EQ(EQACalculate(h, 1, 1, 0), EQA_NO_AGE);  // the second is missing
  // Insured 0 stays kept throughout, so it is the missing insured 1 that withholds the age after
  // each refusal.
  struct {
    int index, age, rated, sex, riskClass;
  } const bad[] = {{2, 40, 0, 1, 3}, {-1, 40, 0, 1, 3}, {1, 121, 0, 1, 3}, {1, -1, 0, 1, 3}, {1, 40, -1, 1, 3},
                   {1, 40, 0, 0, 3}, {1, 40, 0, 3, 3}, {1, 40, 0, 1, 0}, {1, 40, 0, 1, 6}};
  for (const auto& b : bad) {
    EXPECT_EQ(EQAAddInsured(h, b.index, b.age, b.rated, b.sex, b.riskClass), 0) << b.index << " " << b.age;
    EXPECT_EQ(EQACalculate(h, 1, 1, 0), EQA_NO_AGE);
  }
  ASSERT_EQ(EQAAddInsured(h, 1, 45, 0, 2, 3), 1);
  EXPECT_NE(EQACalculate(h, 1, 1, 0), EQA_NO_AGE);
  EXPECT_EQ(EQACalculate(h, 3, 1, 0), EQA_NO_AGE);
  // Rounding 2 falls between nearest (1) and the first product kind (3); 7 is just past the last
  // kind.
  EXPECT_EQ(EQACalculate(h, 1, 2, 0), EQA_NO_AGE);
  EXPECT_EQ(EQACalculate(h, 1, 7, 0), EQA_NO_AGE);
  // The life product kinds round to the nearer age.
  for (int kind = EQA_KIND_KRV_FIRST; kind <= EQA_KIND_WHOLE_LIFE; ++kind)
    EXPECT_EQ(EQACalculate(h, 1, kind, &h), EQACalculate(h, 1, EQA_ROUND_NEAREST, nullptr));
  // A bad value for a kept insured makes it missing again.
  EXPECT_EQ(EQAAddInsured(h, 1, 45, 0, 2, 9), 0);
  // EQAAddInsured clears the slot before it checks the values, so the earlier 45-year-old does not
  // survive the refused call.
  EXPECT_EQ(EQACalculate(h, 1, 1, 0), EQA_NO_AGE);
  // Counting anew forgets the insureds.
  ASSERT_EQ(EQAInitInsureds(h, 1), 1);
  EXPECT_EQ(EQACalculate(h, 1, 1, 0), EQA_NO_AGE);
  EQADeinitialize(h);
}

TEST(EquivalentAge, OldAgesStayInTheTable) {
  EXPECT_EQ(Equivalent({{120, 0, 2, 3}}, false), 120);
  // 118 + 10 is capped at 120, where q is 1, so the first-death status surely ends within the
  // year, as for the reference life of 120.
  EXPECT_EQ(Equivalent({{118, 10, 1, 5}, {119, 0, 1, 5}}, false), 120);
}
