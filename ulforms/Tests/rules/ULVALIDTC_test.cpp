// Which list entries the validator offers, with the resets its rules make.
#include "ValidFixture.h"

namespace {
const int kCleared[] = {4336, 4470, 4473, 4476, 4467, 4944, 4363, 4358, 4449, 4448, 4388, 4463, 4464, 1197,
                        6671, 5035, 5686, 4390, 4124, 4125, 4126, 4127, 4073, 4195, 4193, 5101};
}

class ULCodes : public ULValid {
 protected:
  void SetUp() override {
    ULValid::SetUp();
    for (int s : kCleared) Put(s, 0);
  }
  // The codes of the field answered true among from..to.
  std::vector<int> Offered(int symbol, int from, int to) {
    std::vector<int> codes;
    for (int c = from; c <= to; ++c)
      if (Code(symbol, c)) codes.push_back(c);
    return codes;
  }
  using Codes = std::vector<int>;
};

TEST_F(ULCodes, ClassesAndExpressLists) {
  EXPECT_EQ(Offered(4071, 0, 9), (Codes{3, 4, 5, 6, 7}));
  EXPECT_EQ(Offered(4072, 0, 9), (Codes{3, 4, 5, 6, 7}));
  // A primary owner only: code 8 below 18 in Quebec (4193 = 10), below 16 elsewhere.
  Put(4126, 1);
  Put(4193, 10);
  PutDate(4159, Aged(17));
  Put(4195, 5);
  EXPECT_TRUE(Code(4195, 8));
  EXPECT_EQ(Peek(4195), 8);  // no non-smoker box: the class becomes 8
  PutDate(4159, Aged(18));
  EXPECT_FALSE(Code(4195, 8));
  EXPECT_EQ(Peek(4195), 5);
  Put(4193, 2);
  PutDate(4159, Aged(16));
  EXPECT_FALSE(Code(4195, 8));
  PutDate(4159, Aged(15));
  Put(4073, 1);
  Put(4195, 8);
  EXPECT_TRUE(Code(4195, 8));
  EXPECT_EQ(Peek(4195), 5);  // the non-smoker box moves 8 back to 5
  // Any other participant: below 18.
  Put(4126, 0);
  Put(4124, 1);
  Put(4073, 0);
  PutDate(4159, Aged(17));
  EXPECT_TRUE(Code(4195, 8));
  PutDate(4159, TJulian::NoDate);
  EXPECT_FALSE(Code(4195, 8));
  EXPECT_EQ(Offered(4195, 0, 9), (Codes{3, 4, 5, 6, 7}));
}

TEST_F(ULCodes, RatingListOffersChosenCoveragesOnly) {
  EXPECT_TRUE(Offered(4445, 100, 132).empty());
  const std::vector<std::pair<int, std::vector<std::pair<int, int>>>> rows = {
      {101, {{4124, 1}}}, {102, {{4115, 1}}}, {103, {{4123, 1}}}, {106, {{4120, 1}, {4335, 1}}},
      {107, {{4141, 1}}}, {108, {{4140, 1}}}, {110, {{4360, 1}}}, {111, {{4120, 1}, {4335, 2}}},
      {113, {{5050, 1}, {5035, 1}}}, {114, {{5769, 1}}}, {115, {{5770, 1}}}, {116, {{5773, 1}}},
      {117, {{5776, 1}}}, {118, {{5835, 1}}}, {119, {{5837, 1}}}, {120, {{5839, 1}}}, {121, {{5841, 1}}},
      {122, {{6000, 1}}}, {123, {{6004, 1}}}, {124, {{6007, 1}}}, {125, {{6013, 1}}}, {126, {{6017, 1}}},
      {127, {{6020, 1}}}, {128, {{6106, 1}}}, {129, {{6100, 1}}}, {130, {{6651, 1}}}, {131, {{6658, 1}}}};
  for (const auto& [code, fields] : rows) {
    for (auto [s, value] : fields) Put(s, value);
    EXPECT_TRUE(Code(4445, code)) << code;
    for (auto [s, value] : fields) Put(s, 0);
    EXPECT_FALSE(Code(4445, code)) << code;
  }
  for (int s : {4124, 4115, 4123, 4120, 4141, 4140, 4360, 5050, 5035, 5835}) Put(s, 1);
  for (int code : {104, 105, 109, 112, 132}) EXPECT_FALSE(Code(4445, code)) << code;
  Put(4335, 1);
  EXPECT_TRUE(Code(4445, 106));
  EXPECT_FALSE(Code(4445, 111));
}

TEST_F(ULCodes, CostOfInsuranceType) {
  // Single life: 0 and 3 allowed unless shared ownership.
  Put(4470, 21);
  EXPECT_TRUE(Code(4448, 0));
  EXPECT_TRUE(Code(4448, 3));
  EXPECT_FALSE(Code(4448, 2));
  EXPECT_TRUE(Code(4448, 5));
  Put(5686, 1);
  Put(4448, 3);
  EXPECT_FALSE(Code(4448, 0));
  EXPECT_EQ(Peek(4448), 1);
  Put(5686, 0);
  // Not single life: 3 goes, and a type of 3 becomes 1.
  Put(4470, 22);
  Put(4448, 3);
  EXPECT_FALSE(Code(4448, 3));
  EXPECT_EQ(Peek(4448), 1);
  // Joint with paid-up on first death: 0 goes, and 1 stays.
  Put(4944, 1);
  EXPECT_FALSE(Code(4448, 0));
  EXPECT_EQ(Peek(4448), 1);  // the value is 1, not 0/2/3: left alone
  Put(4448, 0);
  EXPECT_FALSE(Code(4448, 0));
  EXPECT_EQ(Peek(4448), 1);
  // Code 1: with death benefit 2 or 4 or the paid-up option.
  EXPECT_TRUE(Code(4448, 1));
  Put(4944, 0);
  Put(4449, 1);
  Put(4448, 2);
  EXPECT_FALSE(Code(4448, 1));
  EXPECT_EQ(Peek(4448), 2);
  Put(4448, 1);
  EXPECT_FALSE(Code(4448, 1));
  EXPECT_EQ(Peek(4448), 0);
  Put(4449, 4);
  EXPECT_TRUE(Code(4448, 1));
}

TEST_F(ULCodes, DeathBenefitOption) {
  EXPECT_TRUE(Code(4449, 1));
  EXPECT_TRUE(Code(4449, 4));
  EXPECT_TRUE(Code(4449, 2));
  EXPECT_TRUE(Code(4449, 3));
  Put(4449, 1);
  Put(5686, 1);
  EXPECT_FALSE(Code(4449, 1));
  EXPECT_EQ(Peek(4449), 2);
  Put(5686, 0);
  Put(4449, 4);
  Put(4473, 8);
  EXPECT_FALSE(Code(4449, 4));
  EXPECT_EQ(Peek(4449), 2);
  Put(4473, 0);
  Put(4448, 3);
  EXPECT_FALSE(Code(4449, 4));
  EXPECT_FALSE(Code(4449, 1));
}

TEST_F(ULCodes, PremiumOption) {
  Put(4336, 3);
  EXPECT_EQ(Offered(4473, 0, 12), (Codes{0, 2, 3, 4, 5, 6, 7, 8, 11, 12}));
  Put(4476, 2);  // a solve-for elsewhere drops 3 and 4
  EXPECT_EQ(Offered(4473, 0, 12), (Codes{0, 2, 5, 6, 7, 8, 11, 12}));
  Put(4476, 0);
  Put(4336, 2);
  EXPECT_FALSE(Code(4473, 5));
  Put(4336, 3);
  // Death benefit 4 drops 8 and moves a premium option of 8 to 2.
  Put(4449, 4);
  Put(4473, 8);
  EXPECT_FALSE(Code(4473, 8));
  EXPECT_EQ(Peek(4473), 2);
  Put(4449, 0);
  Put(4473, 9);
  EXPECT_FALSE(Code(4473, 9));
  EXPECT_EQ(Peek(4473), 2);
  Put(1197, 15);
  EXPECT_TRUE(Code(4473, 9));
  Put(1197, 4);
  // The investment loan program for a head-office user: only 0 and 5.
  Put(6671, 4);
  EXPECT_TRUE(Code(4473, 3));
  info_.m_bHeadOffice = true;
  EXPECT_EQ(Offered(4473, 0, 12), (Codes{0, 5}));
}

TEST_F(ULCodes, IncomeAmountAndSumInsuredOptions) {
  Put(4336, 2);
  EXPECT_EQ(Offered(4467, 0, 4), (Codes{0, 1, 3, 4}));
  Put(4363, 1);
  EXPECT_EQ(Offered(4467, 0, 4), (Codes{0, 1, 4}));
  Put(4336, 3);
  EXPECT_EQ(Offered(4467, 0, 4), (Codes{0, 1, 2, 4}));
  Put(4363, 0);
  EXPECT_EQ(Offered(4467, 0, 4), (Codes{0, 1, 2, 3, 4}));
  Put(4336, 1);
  Put(4363, 1);
  EXPECT_EQ(Offered(4467, 0, 4), (Codes{0, 1, 2, 3, 4}));
  Put(6671, 1);
  EXPECT_FALSE(Code(4467, 3));
  Put(6671, 0);
  Put(4363, 0);
  EXPECT_TRUE(Code(4476, 2));
  Put(4467, 3);
  EXPECT_FALSE(Code(4476, 2));
  EXPECT_TRUE(Code(4476, 1));
  // The field's own solve-for does not count against itself.
  Put(4467, 0);
  Put(4476, 2);
  EXPECT_TRUE(Code(4476, 2));
}

TEST_F(ULCodes, GoalTypes) {
  Put(4449, 1);
  EXPECT_FALSE(Code(4463, 1));
  EXPECT_TRUE(Code(4463, 4));
  EXPECT_TRUE(Code(4463, 6));
  Put(4363, 1);
  Put(4464, 6);
  EXPECT_FALSE(Code(4464, 6));
  EXPECT_EQ(Peek(4464), 5);
  Put(4363, 0);
  Put(4449, 2);
  Put(4465, 4);
  EXPECT_FALSE(Code(4465, 4));
  EXPECT_EQ(Peek(4465), 5);
  // Code 7 of the first goal: one goal, premium 0, pay-to 1 and solve for the sum insured; or a single deposit
  // program solving for the sum insured.
  EXPECT_FALSE(Code(4463, 7));
  Put(4388, 1);
  Put(4390, 1);
  Put(4476, 2);
  EXPECT_TRUE(Code(4463, 7));
  Put(4390, 0);
  EXPECT_FALSE(Code(4463, 7));
  Put(6671, 4);
  EXPECT_TRUE(Code(4463, 7));
  EXPECT_FALSE(Code(4464, 7));
  EXPECT_TRUE(Code(4466, 3));
}

TEST_F(ULCodes, FundsDecreasesWaiverBandsRatesAndPrograms) {
  EXPECT_FALSE(Code(4451, 998));
  EXPECT_TRUE(Code(4451, 999));
  EXPECT_TRUE(Code(5055, 2));
  Put(5101, 1);
  EXPECT_FALSE(Code(5055, 2));
  EXPECT_TRUE(Code(5055, 1));
  for (auto [age, codes] : std::vector<std::pair<int, Codes>>{
           {17, {}}, {18, {1, 2, 3, 4}}, {40, {1, 2, 3, 4}}, {41, {1, 2, 3}}, {45, {2, 3}}, {51, {2}}, {55, {}}}) {
    PutDate(4159, Aged(age));
    EXPECT_EQ(Offered(5775, 0, 5), codes) << age;
  }
  // Monthly deduction: 998 always, 999 never (a field on 999 becomes 998).
  EXPECT_TRUE(Code(5946, 998));
  Put(5946, 999);
  EXPECT_FALSE(Code(5946, 999));
  EXPECT_EQ(Peek(5946), 998);
  // Percentage extra by the rating code.
  v_->PokeLong(4445, 101);
  EXPECT_EQ(Offered(6621, 0, 17), (Codes{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 17}));
  v_->PokeLong(4445, 107);
  Put(6621, 1);
  EXPECT_EQ(Offered(6621, 0, 17), (Codes{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17}));
  EXPECT_EQ(Peek(6621), 2);
  v_->PokeLong(4445, 118);
  EXPECT_EQ(Offered(6621, 0, 17), (Codes{0, 1, 2, 3, 4, 5, 6, 17}));
  v_->PokeLong(4445, 102);
  EXPECT_EQ(Offered(6621, 0, 17).size(), 18u);
  EXPECT_FALSE(Code(6671, 4));
  EXPECT_TRUE(Code(6671, 3));
  info_.m_bHeadOffice = true;
  EXPECT_TRUE(Code(6671, 5));
}

TEST_F(ULCodes, MonthlyDeductionOfAFundedAccount) {
  auto* rows = dynamic_cast<DRecSet*>(v_->PeekDataManager(5749));
  DRecSet* funds = doc_->GetFunds();
  funds->Rewind();
  ASSERT_TRUE(funds->Skip(1));
  const int fund = static_cast<int>(funds->GetIndex());
  funds->PokeInt(36013, 1);
  funds->Flush();
  rows->Zap();
  rows->Append();
  rows->PokeInt(4451, fund);
  rows->PokeDouble(4399, 0.0);
  rows->Flush();
  EXPECT_FALSE(Code(5946, fund));
  rows->PokeDouble(4399, 1.0);
  rows->Flush();
  EXPECT_TRUE(Code(5946, fund));
  EXPECT_FALSE(Code(5946, fund + 1));
}

TEST_F(ULCodes, TheRcaProductHasItsOwnRulesFirst) {
  Put(1197, 15);
  Put(4336, 3);
  EXPECT_EQ(Offered(4467, 0, 4), (Codes{0, 1, 4}));
  EXPECT_FALSE(Code(4476, 2));
  EXPECT_EQ(Offered(4449, 0, 4), (Codes{1, 2}));
  Put(5686, 1);
  EXPECT_EQ(Offered(4449, 0, 4), (Codes{2}));
  EXPECT_FALSE(Code(5055, 0));
  EXPECT_TRUE(Code(5055, 2));
  Put(1197, 4);
  EXPECT_TRUE(Code(5055, 0));
  EXPECT_TRUE(Code(4312, 17));  // a symbol without rules
}
