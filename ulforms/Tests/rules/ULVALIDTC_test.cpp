// Which list entries the validator offers, with the resets its rules make.
#include "ValidFixture.h"
#include "allsym.h"
#include "ulsym.h"

namespace {
// SetUp writes 0 to these fields so that a rule reading one of them finds nothing chosen. Fields
// outside the list, such as ThirdGoal and RidersReviewed, keep what the base fixture leaves in
// them, so a test that depends on one has to set it.
const int kCleared[] = {ulsym::FormOfTheProposal, ulsym::ProductCode, ulsym::PremiumOption, ulsym::SumInsuredOption, ulsym::IncomeOption, ulsym::PaidUpOnFirstDeath, ulsym::SolveForThePremium, ulsym::SolveForTheIncome, ulsym::DeathBenefitOption, ulsym::CostOfInsuranceType, ulsym::NumberOfGoals, ulsym::FirstGoal, ulsym::SecondGoal, ulsym::ProductType,
                        ulsym::Program, ulsym::MultipleLumivest, ulsym::SharedOwnership, ulsym::PayToDuration, ulsym::BaseInsured, ulsym::OtherInsured, ulsym::PrimaryOwner, ulsym::OtherOwner, ulsym::NonSmokerAtAge18, ulsym::RiskClass, ulsym::Province_4193, ulsym::DecreaseOnly};
}

// Asking Code about an entry is a question and an action at once: it answers whether the entry may
// be offered, and it may also move the field off a value that the rules no longer allow. The tests
// therefore put the fields, ask, and then peek at the field to see the reset. The order of the
// calls matters, because a reset made by one question is still there for the next.
class ULCodes : public ULValid {
 protected:
  // The zeros go in after the base SetUp, so they replace whatever value it gives these fields.
  void SetUp() override {
    ULValid::SetUp();
    for (int s : kCleared) Put(s, 0);
  }
  // The codes of the field answered true among from..to.
  std::vector<int> Offered(int symbol, int from, int to) {
    // Both ends of the range are asked, in ascending order, so the expected lists must be
    // ascending too. The questions are not independent: with rating code 107 and a percentage
    // choice of 1, asking about the refused 1 moves the field to 2 before the later codes are
    // tried.
    std::vector<int> codes;
    for (int c = from; c <= to; ++c)
      if (Code(symbol, c)) codes.push_back(c);
    return codes;
  }
  using Codes = std::vector<int>;
};

TEST_F(ULCodes, ClassesAndExpressLists) {
  EXPECT_EQ(Offered(ulsym::SecondPersonsRiskClass, 0, 9), (Codes{3, 4, 5, 6, 7}));
  EXPECT_EQ(Offered(ulsym::FirstPersonsRiskClass, 0, 9), (Codes{3, 4, 5, 6, 7}));
  // A primary owner only: code 8 below 18 in Quebec (4193 = 10), below 16 elsewhere.
  Put(ulsym::PrimaryOwner, 1);
  // Province 10 sets the limit at 18 for a primary owner, so 17 is young enough for code 8.
  Put(ulsym::Province_4193, 10);
  PutDate(ulsym::BirthDate, Aged(17));
  // The class starts at 5 so that the 8 found afterwards can only come from the Code call.
  Put(ulsym::RiskClass, 5);
  EXPECT_TRUE(Code(ulsym::RiskClass, 8));
  EXPECT_EQ(Peek(ulsym::RiskClass), 8);  // no non-smoker box: the class becomes 8
  // The age test is strict: at 18 the code is refused, and the 8 left in the field by the previous
  // question falls back to 5.
  PutDate(ulsym::BirthDate, Aged(18));
  EXPECT_FALSE(Code(ulsym::RiskClass, 8));
  EXPECT_EQ(Peek(ulsym::RiskClass), 5);
  // In province 2 the limit is 16, so 16 itself is refused and 15 is the first age tried that
  // passes.
  Put(ulsym::Province_4193, 2);
  PutDate(ulsym::BirthDate, Aged(16));
  EXPECT_FALSE(Code(ulsym::RiskClass, 8));
  PutDate(ulsym::BirthDate, Aged(15));
  // Offering the code and holding it are separate matters: with the box set, code 8 is still
  // answered true although the field is moved away from it.
  Put(ulsym::NonSmokerAtAge18, 1);
  Put(ulsym::RiskClass, 8);
  EXPECT_TRUE(Code(ulsym::RiskClass, 8));
  EXPECT_EQ(Peek(ulsym::RiskClass), 5);  // the non-smoker box moves 8 back to 5
  // Any other participant: below 18.
  Put(ulsym::PrimaryOwner, 0);
  // The province is still 2, where a primary owner of 17 would be refused. The change of role
  // alone raises the limit to 18.
  Put(ulsym::BaseInsured, 1);
  Put(ulsym::NonSmokerAtAge18, 0);
  PutDate(ulsym::BirthDate, Aged(17));
  EXPECT_TRUE(Code(ulsym::RiskClass, 8));
  // A missing birth date does not count as age 0: code 8 is refused and the list shrinks to 3 to
  // 7.
  PutDate(ulsym::BirthDate, TJulian::NoDate);
  EXPECT_FALSE(Code(ulsym::RiskClass, 8));
  EXPECT_EQ(Offered(ulsym::RiskClass, 0, 9), (Codes{3, 4, 5, 6, 7}));
}

TEST_F(ULCodes, RatingListOffersChosenCoveragesOnly) {
  // Several coverage fields in the table below are not cleared by SetUp, so this also needs the
  // base fixture to leave them unchosen.
  EXPECT_TRUE(Offered(ulsym::RatingCode, 100, 132).empty());
  // Each row pairs a rating code with the field values that bring it into the list. Codes 106 and
  // 111 both rest on ChildRider and are told apart by RidersReviewed, 1 for the first and 2 for
  // the second.
  const std::vector<std::pair<int, std::vector<std::pair<int, int>>>> rows = {
      {101, {{ulsym::BaseInsured, 1}}}, {102, {{ulsym::AccidentalDeathBenefit, 1}}}, {103, {{ulsym::GuaranteedInsurability, 1}}}, {106, {{ulsym::ChildRider, 1}, {ulsym::RidersReviewed, 1}}},
      {107, {{ulsym::Rider4141, 1}}}, {108, {{ulsym::Rider4140, 1}}}, {110, {{ulsym::MultiLifeCoverageOption, 1}}}, {111, {{ulsym::ChildRider, 1}, {ulsym::RidersReviewed, 2}}},
      {113, {{ulsym::MultipleCoverage, 1}, {ulsym::MultipleLumivest, 1}}}, {114, {{ulsym::WaiverOfAllCosts_5769, 1}}}, {115, {{ulsym::WaiverOfOwnCosts, 1}}}, {116, {{ulsym::EnhancedWaiver, 1}}},
      {117, {{ulsym::WaiverOnDeathAndDisability, 1}}}, {118, {{ulsym::Rider5835, 1}}}, {119, {{ulsym::Rider5837, 1}}}, {120, {{ulsym::Rider5839, 1}}}, {121, {{ulsym::Rider5841, 1}}},
      {122, {{ulsym::Rider6000, 1}}}, {123, {{ulsym::Rider6004, 1}}}, {124, {{ulsym::Rider6007, 1}}}, {125, {{ulsym::Rider6013, 1}}}, {126, {{ulsym::Rider6017, 1}}},
      {127, {{ulsym::Rider6020, 1}}}, {128, {{ulsym::GuardonaCIChildRider, 1}}}, {129, {{ulsym::MultipleChildrenCIRider, 1}}}, {130, {{ulsym::Rider6651, 1}}}, {131, {{ulsym::Rider6658, 1}}}};
  for (const auto& [code, fields] : rows) {
    for (auto [s, value] : fields) Put(s, value);
    EXPECT_TRUE(Code(ulsym::RatingCode, code)) << code;
    // Setting the row's fields back to 0 shows that they were what made the code available, and
    // keeps them from helping a later row.
    for (auto [s, value] : fields) Put(s, 0);
    EXPECT_FALSE(Code(ulsym::RatingCode, code)) << code;
  }
  // Codes 104, 105, 109, 112 and 132 have no row above. Choosing many coverages at once shows that
  // none of these brings them in.
  for (int s : {ulsym::BaseInsured, ulsym::AccidentalDeathBenefit, ulsym::GuaranteedInsurability, ulsym::ChildRider, ulsym::Rider4141, ulsym::Rider4140, ulsym::MultiLifeCoverageOption, ulsym::MultipleCoverage, ulsym::MultipleLumivest, ulsym::Rider5835}) Put(s, 1);
  for (int code : {104, 105, 109, 112, 132}) EXPECT_FALSE(Code(ulsym::RatingCode, code)) << code;
  // ChildRider is still 1 from the loop above, so RidersReviewed alone decides between 106 and
  // 111.
  Put(ulsym::RidersReviewed, 1);
  EXPECT_TRUE(Code(ulsym::RatingCode, 106));
  EXPECT_FALSE(Code(ulsym::RatingCode, 111));
}

TEST_F(ULCodes, CostOfInsuranceType) {
  // Single life: 0 and 3 allowed unless shared ownership.
  Put(ulsym::ProductCode, 21);
  EXPECT_TRUE(Code(ulsym::CostOfInsuranceType, 0));
  EXPECT_TRUE(Code(ulsym::CostOfInsuranceType, 3));
  EXPECT_FALSE(Code(ulsym::CostOfInsuranceType, 2));
  EXPECT_TRUE(Code(ulsym::CostOfInsuranceType, 5));
  Put(ulsym::SharedOwnership, 1);
  // The field holds 3 while code 0 is asked about. The reset looks at the held value, not at the
  // code in the question, so 3 becomes 1.
  Put(ulsym::CostOfInsuranceType, 3);
  EXPECT_FALSE(Code(ulsym::CostOfInsuranceType, 0));
  EXPECT_EQ(Peek(ulsym::CostOfInsuranceType), 1);
  // Shared ownership is taken off again so that the next refusals come from the product code.
  Put(ulsym::SharedOwnership, 0);
  // Not single life: 3 goes, and a type of 3 becomes 1.
  Put(ulsym::ProductCode, 22);
  Put(ulsym::CostOfInsuranceType, 3);
  EXPECT_FALSE(Code(ulsym::CostOfInsuranceType, 3));
  EXPECT_EQ(Peek(ulsym::CostOfInsuranceType), 1);
  // Joint with paid-up on first death: 0 goes, and 1 stays.
  Put(ulsym::PaidUpOnFirstDeath, 1);
  EXPECT_FALSE(Code(ulsym::CostOfInsuranceType, 0));
  EXPECT_EQ(Peek(ulsym::CostOfInsuranceType), 1);  // the value is 1, not 0/2/3: left alone
  // The same question now finds a held 0, which is one of the values the rule replaces, and it
  // becomes 1.
  Put(ulsym::CostOfInsuranceType, 0);
  EXPECT_FALSE(Code(ulsym::CostOfInsuranceType, 0));
  EXPECT_EQ(Peek(ulsym::CostOfInsuranceType), 1);
  // Code 1: with death benefit 2 or 4 or the paid-up option.
  EXPECT_TRUE(Code(ulsym::CostOfInsuranceType, 1));
  // Neither condition for code 1 holds from here on. A held 2 survives the refusal, while a held 1
  // falls back to 0.
  Put(ulsym::PaidUpOnFirstDeath, 0);
  Put(ulsym::DeathBenefitOption, 1);
  Put(ulsym::CostOfInsuranceType, 2);
  EXPECT_FALSE(Code(ulsym::CostOfInsuranceType, 1));
  EXPECT_EQ(Peek(ulsym::CostOfInsuranceType), 2);
  Put(ulsym::CostOfInsuranceType, 1);
  EXPECT_FALSE(Code(ulsym::CostOfInsuranceType, 1));
  EXPECT_EQ(Peek(ulsym::CostOfInsuranceType), 0);
  // The paid-up option is still 0, so death benefit 4 is enough by itself to bring code 1 back.
  Put(ulsym::DeathBenefitOption, 4);
  EXPECT_TRUE(Code(ulsym::CostOfInsuranceType, 1));
}

TEST_F(ULCodes, DeathBenefitOption) {
  EXPECT_TRUE(Code(ulsym::DeathBenefitOption, 1));
  EXPECT_TRUE(Code(ulsym::DeathBenefitOption, 4));
  EXPECT_TRUE(Code(ulsym::DeathBenefitOption, 2));
  EXPECT_TRUE(Code(ulsym::DeathBenefitOption, 3));
  // Under shared ownership code 1 is refused and a held 1 moves to 2.
  Put(ulsym::DeathBenefitOption, 1);
  Put(ulsym::SharedOwnership, 1);
  EXPECT_FALSE(Code(ulsym::DeathBenefitOption, 1));
  EXPECT_EQ(Peek(ulsym::DeathBenefitOption), 2);
  Put(ulsym::SharedOwnership, 0);
  Put(ulsym::DeathBenefitOption, 4);
  // Premium option 8 and death benefit 4 exclude each other. Here the death benefit gives way and
  // becomes 2; the premium option test covers the opposite direction.
  Put(ulsym::PremiumOption, 8);
  EXPECT_FALSE(Code(ulsym::DeathBenefitOption, 4));
  EXPECT_EQ(Peek(ulsym::DeathBenefitOption), 2);
  // With the premium option back at 0 and shared ownership off, cost type 3 is what refuses both 4
  // and 1.
  Put(ulsym::PremiumOption, 0);
  Put(ulsym::CostOfInsuranceType, 3);
  EXPECT_FALSE(Code(ulsym::DeathBenefitOption, 4));
  EXPECT_FALSE(Code(ulsym::DeathBenefitOption, 1));
}

TEST_F(ULCodes, PremiumOption) {
  Put(ulsym::FormOfTheProposal, 3);
  // In mode 3 with no other choice made, 1, 9 and 10 are the codes missing from 0 to 12.
  EXPECT_EQ(Offered(ulsym::PremiumOption, 0, 12), (Codes{0, 2, 3, 4, 5, 6, 7, 8, 11, 12}));
  Put(ulsym::SumInsuredOption, 2);  // a solve-for elsewhere drops 3 and 4
  EXPECT_EQ(Offered(ulsym::PremiumOption, 0, 12), (Codes{0, 2, 5, 6, 7, 8, 11, 12}));
  Put(ulsym::SumInsuredOption, 0);
  // Code 5 was offered in mode 3 with the same other fields, so the mode is what refuses it here.
  Put(ulsym::FormOfTheProposal, 2);
  EXPECT_FALSE(Code(ulsym::PremiumOption, 5));
  Put(ulsym::FormOfTheProposal, 3);
  // Death benefit 4 drops 8 and moves a premium option of 8 to 2.
  Put(ulsym::DeathBenefitOption, 4);
  Put(ulsym::PremiumOption, 8);
  EXPECT_FALSE(Code(ulsym::PremiumOption, 8));
  EXPECT_EQ(Peek(ulsym::PremiumOption), 2);
  Put(ulsym::DeathBenefitOption, 0);
  // Code 9 belongs to product type 15. Under another type a held 9 is moved to 2.
  Put(ulsym::PremiumOption, 9);
  EXPECT_FALSE(Code(ulsym::PremiumOption, 9));
  EXPECT_EQ(Peek(ulsym::PremiumOption), 2);
  Put(ulsym::ProductType, 15);
  EXPECT_TRUE(Code(ulsym::PremiumOption, 9));
  Put(ulsym::ProductType, 4);
  // The investment loan program for a head-office user: only 0 and 5.
  Put(ulsym::Program, 4);
  EXPECT_TRUE(Code(ulsym::PremiumOption, 3));
  // Program 4 alone does not narrow the list, as code 3 has just shown. It takes the program and
  // this flag together.
  info_.m_bHeadOffice = true;
  EXPECT_EQ(Offered(ulsym::PremiumOption, 0, 12), (Codes{0, 5}));
}

TEST_F(ULCodes, IncomeAmountAndSumInsuredOptions) {
  Put(ulsym::FormOfTheProposal, 2);
  EXPECT_EQ(Offered(ulsym::IncomeOption, 0, 4), (Codes{0, 1, 3, 4}));
  // One solve-for excludes another: solving for the premium removes income option 3. Code 2 is
  // absent for a different reason, since mode 2 leaves it out even without a solve-for.
  Put(ulsym::SolveForThePremium, 1);
  EXPECT_EQ(Offered(ulsym::IncomeOption, 0, 4), (Codes{0, 1, 4}));
  Put(ulsym::FormOfTheProposal, 3);
  EXPECT_EQ(Offered(ulsym::IncomeOption, 0, 4), (Codes{0, 1, 2, 4}));
  Put(ulsym::SolveForThePremium, 0);
  EXPECT_EQ(Offered(ulsym::IncomeOption, 0, 4), (Codes{0, 1, 2, 3, 4}));
  // Mode 1 lifts the exclusion, so code 3 stays beside a premium solve-for until program 1 takes
  // it away.
  Put(ulsym::FormOfTheProposal, 1);
  Put(ulsym::SolveForThePremium, 1);
  EXPECT_EQ(Offered(ulsym::IncomeOption, 0, 4), (Codes{0, 1, 2, 3, 4}));
  Put(ulsym::Program, 1);
  EXPECT_FALSE(Code(ulsym::IncomeOption, 3));
  Put(ulsym::Program, 0);
  Put(ulsym::SolveForThePremium, 0);
  EXPECT_TRUE(Code(ulsym::SumInsuredOption, 2));
  // Income option 3 counts as a solve-for, so it blocks sum insured option 2 but not 1.
  Put(ulsym::IncomeOption, 3);
  EXPECT_FALSE(Code(ulsym::SumInsuredOption, 2));
  EXPECT_TRUE(Code(ulsym::SumInsuredOption, 1));
  // The field's own solve-for does not count against itself.
  Put(ulsym::IncomeOption, 0);
  Put(ulsym::SumInsuredOption, 2);
  EXPECT_TRUE(Code(ulsym::SumInsuredOption, 2));
}

TEST_F(ULCodes, GoalTypes) {
  Put(ulsym::DeathBenefitOption, 1);
  EXPECT_FALSE(Code(ulsym::FirstGoal, 1));
  EXPECT_TRUE(Code(ulsym::FirstGoal, 4));
  EXPECT_TRUE(Code(ulsym::FirstGoal, 6));
  // Solving for the premium refuses goal type 6, and a held 6 becomes 5. Death benefit 2 does the
  // same to a held 4 further down.
  Put(ulsym::SolveForThePremium, 1);
  Put(ulsym::SecondGoal, 6);
  EXPECT_FALSE(Code(ulsym::SecondGoal, 6));
  EXPECT_EQ(Peek(ulsym::SecondGoal), 5);
  Put(ulsym::SolveForThePremium, 0);
  Put(ulsym::DeathBenefitOption, 2);
  Put(ulsym::ThirdGoal, 4);
  EXPECT_FALSE(Code(ulsym::ThirdGoal, 4));
  EXPECT_EQ(Peek(ulsym::ThirdGoal), 5);
  // Code 7 of the first goal: one goal, premium 0, pay-to 1 and solve for the sum insured; or a single deposit
  // program solving for the sum insured.
  EXPECT_FALSE(Code(ulsym::FirstGoal, 7));
  // The premium option is still 0 from SetUp, so these three values complete the first route to
  // code 7.
  Put(ulsym::NumberOfGoals, 1);
  Put(ulsym::PayToDuration, 1);
  Put(ulsym::SumInsuredOption, 2);
  EXPECT_TRUE(Code(ulsym::FirstGoal, 7));
  Put(ulsym::PayToDuration, 0);
  EXPECT_FALSE(Code(ulsym::FirstGoal, 7));
  // The pay-to duration of 0 has just closed the first route. Program 4 opens the second one, with
  // the sum insured option still at 2.
  Put(ulsym::Program, 4);
  EXPECT_TRUE(Code(ulsym::FirstGoal, 7));
  EXPECT_FALSE(Code(ulsym::SecondGoal, 7));
  EXPECT_TRUE(Code(ulsym::FourthGoal, 3));
}

TEST_F(ULCodes, FundsDecreasesWaiverBandsRatesAndPrograms) {
  EXPECT_FALSE(Code(ulsym::Fund, 998));
  EXPECT_TRUE(Code(ulsym::Fund, 999));
  EXPECT_TRUE(Code(ulsym::DecreaseLimitChoice, 2));
  Put(ulsym::DecreaseOnly, 1);
  EXPECT_FALSE(Code(ulsym::DecreaseLimitChoice, 2));
  EXPECT_TRUE(Code(ulsym::DecreaseLimitChoice, 1));
  // The bands drop out one after another: at 41 code 4 is gone, at 45 code 1, at 51 code 3, and at
  // 55 nothing is left. Ages between the rows, such as 42 to 44, are not tried.
  for (auto [age, codes] : std::vector<std::pair<int, Codes>>{
           {17, {}}, {18, {1, 2, 3, 4}}, {40, {1, 2, 3, 4}}, {41, {1, 2, 3}}, {45, {2, 3}}, {51, {2}}, {55, {}}}) {
    PutDate(ulsym::BirthDate, Aged(age));
    EXPECT_EQ(Offered(ulsym::EnhancedWaiverAgeBand, 0, 5), codes) << age;
  }
  // Monthly deduction: 998 always, 999 never (a field on 999 becomes 998).
  EXPECT_TRUE(Code(ulsym::Value5946, 998));
  Put(ulsym::Value5946, 999);
  EXPECT_FALSE(Code(ulsym::Value5946, 999));
  EXPECT_EQ(Peek(ulsym::Value5946), 998);
  // Percentage extra by the rating code.
  v_->PokeLong(ulsym::RatingCode, 101);
  EXPECT_EQ(Offered(ulsym::PercentageExtraChoice, 0, 17), (Codes{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 17}));
  v_->PokeLong(ulsym::RatingCode, 107);
  Put(ulsym::PercentageExtraChoice, 1);
  EXPECT_EQ(Offered(ulsym::PercentageExtraChoice, 0, 17), (Codes{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17}));
  EXPECT_EQ(Peek(ulsym::PercentageExtraChoice), 2);
  v_->PokeLong(ulsym::RatingCode, 118);
  EXPECT_EQ(Offered(ulsym::PercentageExtraChoice, 0, 17), (Codes{0, 1, 2, 3, 4, 5, 6, 17}));
  v_->PokeLong(ulsym::RatingCode, 102);
  EXPECT_EQ(Offered(ulsym::PercentageExtraChoice, 0, 17).size(), 18u);
  EXPECT_FALSE(Code(ulsym::Program, 4));
  EXPECT_TRUE(Code(ulsym::Program, 3));
  info_.m_bHeadOffice = true;
  EXPECT_TRUE(Code(ulsym::Program, 5));
}

TEST_F(ULCodes, MonthlyDeductionOfAFundedAccount) {
  // The rule joins two record sets: the allocation rows name a fund by its index, and the
  // document's fund list says whether that fund takes the deduction.
  auto* rows = dynamic_cast<DRecSet*>(v_->PeekDataManager(ulsym::FundRows));
  DRecSet* funds = doc_->GetFunds();
  funds->Rewind();
  ASSERT_TRUE(funds->Skip(1));
  const int fund = static_cast<int>(funds->GetIndex());
  // The flag is written here so that the result does not hang on how the stored fund is set up.
  funds->PokeInt(allsym::TakesTheMonthlyDeduction, 1);
  funds->Flush();
  rows->Zap();
  rows->Append();
  rows->PokeInt(ulsym::Fund, fund);
  // A row for the fund is not enough. With an allocation of 0 the fund is refused, and with 1 it
  // is offered; the next index, which has no row, is refused as well.
  rows->PokeDouble(ulsym::Allocation, 0.0);
  rows->Flush();
  EXPECT_FALSE(Code(ulsym::Value5946, fund));
  rows->PokeDouble(ulsym::Allocation, 1.0);
  rows->Flush();
  EXPECT_TRUE(Code(ulsym::Value5946, fund));
  EXPECT_FALSE(Code(ulsym::Value5946, fund + 1));
}

TEST_F(ULCodes, TheRcaProductHasItsOwnRulesFirst) {
  Put(ulsym::ProductType, 15);
  Put(ulsym::FormOfTheProposal, 3);
  // For an ordinary product the same mode offers 0 to 4, so product type 15 takes away 2 and 3.
  EXPECT_EQ(Offered(ulsym::IncomeOption, 0, 4), (Codes{0, 1, 4}));
  EXPECT_FALSE(Code(ulsym::SumInsuredOption, 2));
  EXPECT_EQ(Offered(ulsym::DeathBenefitOption, 0, 4), (Codes{1, 2}));
  Put(ulsym::SharedOwnership, 1);
  EXPECT_EQ(Offered(ulsym::DeathBenefitOption, 0, 4), (Codes{2}));
  EXPECT_FALSE(Code(ulsym::DecreaseLimitChoice, 0));
  EXPECT_TRUE(Code(ulsym::DecreaseLimitChoice, 2));
  // The same question with another product type turns the refusal of 0 into an offer, which ties
  // it to type 15.
  Put(ulsym::ProductType, 4);
  EXPECT_TRUE(Code(ulsym::DecreaseLimitChoice, 0));
  EXPECT_TRUE(Code(ulsym::FirstPersonsFirstName, 17));  // a symbol without rules
}
