/*
 * Checks how a proposal document turns its participants into durations and converts between ages
 * and durations. The first fixture adds lives, runs LEDurCalc to store a life expectancy on the
 * insured ones, then MakeTDVector, which reads those stored values to build the vector, pick the
 * governing entry and cut the premium period; that order matters. The second fixture calls the
 * conversion methods directly. Joint cases rely on a static table of equal-age calls that answers
 * 47, so it has to be cleared once a test is done.
 */
#include <gtest/gtest.h>

#include "ULFixture.h"
#include "rates/ZT1RATE.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// A joint equal-age calculator that answers 47 whatever it is given.
void* EqaInit(const char*, int, int) {
  // Static so that the handle stays a valid, non-null address after the return; none of the other
  // stubs reads it.
  static int handle;
  return &handle;
}
int EqaCount(void*, int) { return 1; }
int EqaAdd(void*, int, int, int, int, int) { return 1; }
int EqaCalculate(void*, int, int, const void*) { return 47; }
void EqaDone(void*) {}
// The initialiser is positional, so the functions must stand in the order of the fields of
// GULEqaCalls. The document is given a pointer to this object, which therefore has to outlive the
// tests that install it.
const GULEqaCalls kEqa47 = {EqaInit, EqaCount, EqaAdd, EqaCalculate, EqaDone};

// Installs the joint table for the length of each test. SetEqaCalls is static, so the setting
// reaches documents other than doc_ and would leak into later tests if TearDown did not put back
// null.
class Durations : public ULProposal {
 protected:
  void SetUp() override {
    ULProposal::SetUp();
    GULDocument::SetEqaCalls(&kEqa47);
  }
  void TearDown() override { GULDocument::SetEqaCalls(nullptr); }
  int Expectancies() {
    int shortest = 0, longest = 0;
    // LEDurCalc answers through its two reference arguments. The check is an EXPECT because a
    // fatal ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(doc_->LEDurCalc(shortest, longest), 1);
    shortest_ = shortest;
    longest_ = longest;
    return shortest;
  }
  int shortest_ = 0, longest_ = 0;
};

TEST_F(Durations, SingleLifeRatedBaseInsured) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  const long owner = Add(0, 0, 1, 50);
  const long base = Add(1, 0, 0, 40);
  Rate(base, 101, 1, 5);
  Expectancies();
  // The owner is not insured here, so the marker -1 is stored, and the 55 years that an age of 50
  // would give reach neither shortest nor longest.
  EXPECT_EQ(Get(owner, ulsym::LifeExpectancy), -1);
  EXPECT_EQ(Get(base, ulsym::LifeExpectancy), 60);  // 105 less the rated age 45
  EXPECT_EQ(shortest_, 60);
  EXPECT_EQ(longest_, 60);
  // The cursor is parked on the owner, not on the base insured, to show that MakeTDVector leaves
  // it where the caller put it.
  p_->Goto(owner);
  ASSERT_TRUE(doc_->MakeTDVector());
  EXPECT_EQ(p_->GetIndex(), owner);
  EXPECT_EQ(doc_->GetTDCount(), 1);
  EXPECT_EQ(doc_->GetTDGoverning(), 0);
  EXPECT_EQ(doc_->GetTDVector()[0], 60);
  EXPECT_EQ(doc_->PeekInt(ulsym::GoverningAge), 45);
  EXPECT_EQ(doc_->PeekInt(ulsym::MaximumDuration), 60);
  // Positions count from 1 in the order of adding: the owner is 1, the base insured 2.
  EXPECT_EQ(doc_->PeekInt(ulsym::BaseInsuredPosition), 2);
}

TEST_F(Durations, ThePremiumPeriodIsCutToTheZiruruvition) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  const long base = Add(1, 0, 1, 40);
  Rate(base, 101, 1, 5);
  doc_->PokeInt(ulsym::PayToDuration, 70);
  Expectancies();
  ASSERT_TRUE(doc_->MakeTDVector());
  EXPECT_EQ(doc_->PeekInt(ulsym::PayToDuration), 60);
  // The cut duration is added to the true age 40; from the rated age 45 it would come to 105.
  EXPECT_EQ(doc_->PeekInt(ulsym::PayToAge), 100);  // 40 + 60
  doc_->PokeInt(ulsym::PayToDuration, 50);
  ASSERT_TRUE(doc_->MakeTDVector());
  EXPECT_EQ(doc_->PeekInt(ulsym::PayToDuration), 50);
}

// A premium period chosen by age (Pay To: Age 100) beside a stale duration (the default 100 years) keeps its age:
// the duration is the one the age gives, not the ziruruvition's end.
TEST_F(Durations, APremiumPeriodChosenByAgeKeepsItsAge) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  Add(1, 0, 1, 40);
  struct Case {
    int age, duration, button, wantAge, wantDuration;
  } cases[] = {
      {100, 100, 1, 100, 60},  // by age: 40 to 100
      {105, 100, 1, 105, 65},  // by age to the ziruruvition's end
      {100, 100, 0, 105, 65},  // by duration: cut to the ziruruvition
  };
  // Both pay-to fields are written afresh on each pass because MakeTDVector overwrites them. With
  // no rating the limit is 105 - 40 = 65 years: age 100 gives 60 and is kept, while a duration of
  // 100 is cut to 65 and pulls the age to 105.
  for (const Case& c : cases) {
    doc_->PokeInt(ulsym::PayToAge, c.age);
    doc_->PokeInt(ulsym::PayToDuration, c.duration);
    doc_->PokeInt(ulsym::AgeButton, c.button);
    doc_->PokeInt(ulsym::DurationButton, c.button ? 0 : 1);
    Expectancies();
    ASSERT_TRUE(doc_->MakeTDVector());
    EXPECT_EQ(doc_->PeekInt(ulsym::PayToAge), c.wantAge) << c.age << " " << c.button;
    EXPECT_EQ(doc_->PeekInt(ulsym::PayToDuration), c.wantDuration) << c.age << " " << c.button;
  }
}

TEST_F(Durations, AssumedMethods) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  const long base = Add(1, 0, 1, 75);
  // The assumption counts once PaidUpOnFirstDeath is set. Method 2 takes the duration, held to the
  // years up to age 100: at age 75, 30 becomes 25 and 20 stays. Method 1 takes an age: 90 - 75 =
  // 15. Method 7 is unknown and gives the default, 105 - 75 = 30.
  struct Case {
    int paidUp, method, age, duration, expected;
  };
  const Case cases[] = {
      {0, 2, 0, 30, 30},  // no assumption chosen: the default
      {1, 2, 0, 30, 25},  // 100 - 75
      {1, 2, 0, 20, 20},
      {1, 1, 90, 0, 15},
      {1, 7, 0, 0, 30},
  };
  for (const Case& c : cases) {
    doc_->PokeInt(ulsym::PaidUpOnFirstDeath, c.paidUp);
    doc_->PokeInt(ulsym::LifeExpectancyMethod, c.method);
    doc_->PokeInt(ulsym::LifeExpectancyAge, c.age);
    doc_->PokeInt(ulsym::LifeExpectancyDuration, c.duration);
    Expectancies();
    EXPECT_EQ(Get(base, ulsym::LifeExpectancy), c.expected) << c.method;
  }
}

// The sample's statistical life expectancy of a cell, truncated.
int Statistical(int age, int sex, int smoking) {
  HRATEFILE file =
      RATEIO_Initialize(CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES), "MISCVKUL.ERF", "", 0);
  // Starts at -1 so that a read that stores nothing does not pass for an expectancy of 0.
  double value[1] = {-1};
  EXPECT_EQ(RATEIO_Read_Table(file, 1, "Life_Expectancy", age, sex, smoking, 1, 1, 1, 1, 1, 1, 1, value), 0);
  RATEIO_Terminate(file);
  return static_cast<int>(value[0]);
}

TEST_F(Durations, StatisticalKeys) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  doc_->PokeInt(ulsym::FundPaymentAtFirstDeath, 1);
  doc_->PokeInt(ulsym::LifeExpectancyMethod, 3);
  const long man = Add(1, 0, 1, 40, 1, 2);        // class 2: smoking key 1
  const long woman = Add(0, 1, 0, 50, 2, 4);      // class 4: smoking key 2
  const long child = Add(0, 1, 0, 10, 1, 5);
  Set(child, ulsym::JuvenileSmokingStatus, 2);           // under 18: key 1
  const long rated = Add(0, 1, 0, 30, 2, 3);
  Rate(rated, 113, 1, 10);                        // key age 40
  Expectancies();
  EXPECT_EQ(Get(man, ulsym::LifeExpectancy), Statistical(40, 1, 1));
  EXPECT_EQ(Get(woman, ulsym::LifeExpectancy), Statistical(50, 2, 2));
  EXPECT_EQ(Get(child, ulsym::LifeExpectancy), Statistical(10, 1, 1));
  EXPECT_EQ(Get(rated, ulsym::LifeExpectancy), Statistical(40, 2, 2));
  // These two guard the checks above: if the table held the same figure for both smoking keys, or
  // for ages 40 and 50, a wrong key could pass unnoticed.
  EXPECT_NE(Statistical(40, 1, 1), Statistical(40, 1, 2));
  EXPECT_GT(Statistical(40, 1, 1), Statistical(50, 1, 1));
}

TEST_F(Durations, AStatisticalTableThatCannotBeReadFallsBackToTheDefault) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  const long base = Add(1, 0, 1, 40);
  doc_->PokeInt(ulsym::FundPaymentAtFirstDeath, 1);
  doc_->PokeInt(ulsym::LifeExpectancyMethod, 3);
  // No rates folder: the table cannot be opened.
  std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nRATES=" << path_ << "/none/\n";
  CAppConfig::Init("");
  Expectancies();
  // The default, 105 - 40, is used instead of a failure, and the log names the table that could
  // not be read.
  EXPECT_EQ(Get(base, ulsym::LifeExpectancy), 65);
  EXPECT_NE(Log().find("Life_Expectancy"), std::string::npos);
}

TEST_F(Durations, JointLivesAndTheMultipleCoverage) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  doc_->PokeInt(ulsym::MultipleLumivest, 1);
  const long first = Add(1, 0, 1, 40);   // 65 years
  const long second = Add(1, 0, 0, 50);  // 55 years
  const long life = Add(0, 1, 0, 30);
  Set(life, ulsym::MultipleCoverage, 1);
  Expectancies();
  (void)first;
  EXPECT_EQ(doc_->PeekLong(ulsym::ShortestLivedBaseInsured), second);
  EXPECT_EQ(shortest_, 55);
  // The third life's 75 years do not count here: shortest and longest look at the base insureds,
  // so longest stays at 105 - 40.
  EXPECT_EQ(longest_, 65);
  // The life's 75 years exceed min(120 - 47, 65): it governs.
  ASSERT_TRUE(doc_->MakeTDVector());
  EXPECT_EQ(doc_->GetTDCount(), 2);
  EXPECT_EQ(doc_->GetTDGoverning(), 1);
  // Entry 0 stands for the base insureds: min(120 - 47, 65) = min(73, 65) = 65. A life with the
  // multiple coverage gets an entry behind it.
  EXPECT_EQ(doc_->GetTDVector()[0], 65);
  EXPECT_EQ(doc_->GetTDVector()[1], 75);  // 105 - 30
  EXPECT_EQ(doc_->PeekInt(ulsym::GoverningAge), 30);
  EXPECT_EQ(doc_->PeekInt(ulsym::MultipleCoverageLife1Position), 3);
  // A shorter life does not govern: the joint equal age does.
  Set(life, ulsym::LifeExpectancy, 60);
  ASSERT_TRUE(doc_->MakeTDVector());
  EXPECT_EQ(doc_->GetTDGoverning(), 0);
  // MakeTDVector takes the life's 60 years straight from its record, with no new LEDurCalc. They
  // are weighed against the 65 of before and lose; entry 0 then becomes 105 less the joint age,
  // and governs although its 58 is below 60.
  EXPECT_EQ(doc_->GetTDVector()[0], 58);  // 105 - 47
  EXPECT_EQ(doc_->GetTDVector()[1], 60);
}

TEST_F(Durations, FiveLivesOnTheMultipleCoverage) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::MultiLife);
  doc_->PokeInt(ulsym::MultipleLumivest, 1);
  Add(1, 0, 1, 40);
  Add(1, 0, 0, 42);
  for (int i = 0; i < 5; ++i) Set(Add(0, 1, 0, 60 + i), ulsym::MultipleCoverage, 1);
  Expectancies();
  ASSERT_TRUE(doc_->MakeTDVector());
  EXPECT_EQ(doc_->GetTDCount(), 6);
  // Four positions are read through consecutive field symbols, which the + i depends on. The fifth
  // life still has its entry in the vector.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(doc_->PeekInt(ulsym::MultipleCoverageLife1Position + i), 3 + i);
  EXPECT_EQ(doc_->GetTDVector()[5], 105 - 64);
  // Multi-life takes the shorter-lived base insured, 105 - 42 = 63, where the joint product above
  // took the longer-lived one.
  EXPECT_EQ(doc_->GetTDGoverning(), 0);  // min(73, 63) = 63 beats every life
}

TEST_F(Durations, NoGoverningLifeGivesAnEmptyVector) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  Add(0, 0, 1, 40);
  Expectancies();
  // With no insured the search keeps its starting values 999 and -1, and LEDurCalc still reports
  // success.
  EXPECT_EQ(shortest_, 999);
  EXPECT_EQ(longest_, -1);
  EXPECT_FALSE(doc_->MakeTDVector());
  EXPECT_EQ(doc_->GetTDCount(), 0);
  EXPECT_EQ(doc_->TDDurCalc(0, 0), 1);
}

class Conversions : public ULProposal {};

TEST_F(Conversions, TheSwitchAgeForms) {
  struct Case {
    int value, age, expected;
  };
  // Year n begins at age 40 + n - 1, held between 41 and 84: year 1 gives 40, raised to 41, and
  // year 50 gives 89, lowered to 84. The way back is therefore not exact: 41 answers 2, and 90 is
  // lowered to 84 and answers 45.
  for (const Case& c : {Case{1, 40, 41}, Case{2, 40, 41}, Case{10, 40, 49}, Case{50, 40, 84}, Case{45, 40, 84}})
    EXPECT_EQ(doc_->GetSingleAgeFromDurationEx(c.value, c.age), c.expected) << c.value;
  for (const Case& c : {Case{41, 40, 2}, Case{49, 40, 10}, Case{90, 40, 45}})
    EXPECT_EQ(doc_->GetDurationFromSingleAgeEx(c.value, c.age), c.expected) << c.value;
}

TEST_F(Conversions, SingleLifeBothWays) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  Add(1, 0, 1, 40);
  struct Case {
    int value, max;
    bool end;
    int expected;
  };
  // With end set a year is counted to its close, 100 - 40 = 60; without it to its start, 103 - 40
  // + 1 = 64. A result of 0 is raised to 1, and with the maximum at 84 the lowest answer is 2. An
  // age at the limit answers a limit, not a count: 110 gives 105, and 104 without end gives 104.
  const Case toDuration[] = {{100, 105, true, 60}, {110, 105, true, 105}, {40, 105, true, 1}, {40, 84, false, 2},
                             {40, 100, false, 1},  {104, 105, false, 104}, {103, 105, false, 64}};
  for (const Case& c : toDuration)
    EXPECT_EQ(doc_->GetDurationFromSingleAge(c.value, c.max, c.end), c.expected) << c.value << " " << c.max;
  const Case toAge[] = {{1, 100, false, 40}, {1, 84, false, 41}, {20, 105, true, 60}, {20, 105, false, 59},
                        {70, 105, true, 105}};
  for (const Case& c : toAge)
    EXPECT_EQ(doc_->GetSingleAgeFromDuration(c.value, c.max, c.end), c.expected) << c.value << " " << c.max;
  // Years taken off the maximum.
  doc_->PokeInt(ulsym::Value4391, 10);
  // The limit drops to 105 - 10 = 95. Age 96 is past it and year 55 reaches it exactly, 40 + 55,
  // and both answer the full 105.
  EXPECT_EQ(doc_->GetDurationFromSingleAge(96, 105, true), 105);
  EXPECT_EQ(doc_->GetSingleAgeFromDuration(55, 105, true), 105);
}

TEST_F(Conversions, JointLivesUseTheJointEqualAge) {
  GULDocument::SetEqaCalls(&kEqa47);
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  // No life is added, so the 47 is the whole input: 67 - 47 = 20, then 47 + 20 - 1 = 66 at the
  // start of the year, and 47 + 58 = 105 at its end.
  EXPECT_EQ(doc_->GetDurationFromJointAge(67, 105, true, false), 20);
  EXPECT_EQ(doc_->GetJointAgeFromDuration(20, 105, false, false), 66);
  EXPECT_EQ(doc_->GetJointAgeFromDuration(58, 105, true, false), 105);
  GULDocument::SetEqaCalls(nullptr);
}

TEST_F(Conversions, CalcAgeItemsFillsTheChosenHalfOnly) {
  GULDocument::SetEqaCalls(&kEqa47);
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  doc_->PokeInt(ulsym::FormOfTheProposal, 3);
  doc_->PokeInt(ulsym::AgeButton, 1);
  doc_->PokeInt(ulsym::PayToAge, 87);
  doc_->PokeInt(ulsym::DurationButton, 0);
  doc_->PokeInt(ulsym::GoalByDuration, 1);
  doc_->PokeInt(ulsym::FirstGoalYear, 10);
  // Neither income button is set, so neither half is derived and both stay as written.
  doc_->PokeInt(ulsym::IncomeStartByAge, 0);
  doc_->PokeInt(ulsym::IncomeStartByDuration, 0);
  doc_->PokeInt(ulsym::IncomeFromAge, 55);
  doc_->PokeInt(ulsym::IncomeFromDuration, 3);
  doc_->PokeInt(ulsym::SwitchByAge, ultc::ULAGEORDURATION::Duration);
  doc_->PokeInt(ulsym::SwitchDuration, 10);
  doc_->CalcAgeItems();
  // The chosen age gives 87 - 47 = 40. The goal counts to the end of its year, 47 + 10 = 57, and
  // the switch to the start of its year, 47 + 10 - 1 = 56.
  EXPECT_EQ(doc_->PeekInt(ulsym::PayToDuration), 40);
  EXPECT_EQ(doc_->PeekInt(ulsym::FirstGoalAge), 57);
  EXPECT_EQ(doc_->PeekInt(ulsym::IncomeFromAge), 55);
  EXPECT_EQ(doc_->PeekInt(ulsym::IncomeFromDuration), 3);
  EXPECT_EQ(doc_->PeekInt(ulsym::SwitchAge), 56);
  GULDocument::SetEqaCalls(nullptr);
}

TEST_F(Conversions, CalcAgeItemsOnASingleLifeSwitch) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  const long base = Add(1, 0, 1, 40);
  Rate(base, 101, 1, 5);
  doc_->PokeInt(ulsym::SwitchByAge, ultc::ULAGEORDURATION::Age);
  doc_->PokeInt(ulsym::SwitchAge, 60);
  doc_->CalcAgeItems();
  EXPECT_EQ(doc_->PeekInt(ulsym::SwitchDuration), 16);  // from the rated-up age 45
}

TEST_F(Conversions, DefaultPremiumDurations) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
  Add(1, 0, 1, 40);
  doc_->SetDefaultPremiumDuration(2);
  EXPECT_EQ(doc_->PeekInt(ulsym::PayingOption), 2);
  // The default of 100 years is stored uncut, while the age that goes with it is held to 105.
  // Cutting the duration is left to MakeTDVector.
  EXPECT_EQ(doc_->PeekInt(ulsym::PayToDuration), 100);
  EXPECT_EQ(doc_->PeekInt(ulsym::PayToAge), 105);
  EXPECT_EQ(doc_->PeekInt(ulsym::DurationButton), 1);
  EXPECT_EQ(doc_->PeekInt(ulsym::AgeButton), 0);
  doc_->SetDefaultPremiumDuration(1);
  EXPECT_EQ(doc_->PeekInt(ulsym::PayToAge), 100);
  EXPECT_EQ(doc_->PeekInt(ulsym::PayToDuration), 60);
  EXPECT_EQ(doc_->PeekInt(ulsym::AgeButton), 1);
  doc_->SetDefaultPremiumDuration(3);
  EXPECT_EQ(doc_->PeekInt(ulsym::SolveForThePremium), 1);
  EXPECT_EQ(doc_->PeekInt(ulsym::PayToDuration), 100);
  // An unknown option is ignored: the 3 of the call before stays.
  doc_->SetDefaultPremiumDuration(9);
  EXPECT_EQ(doc_->PeekInt(ulsym::PayingOption), 3);
}

}  // namespace
