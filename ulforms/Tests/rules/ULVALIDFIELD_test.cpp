// The value tests of the coverage, rider, rating, premium, account, income, goal, report and head-office
// fields, and their messages, by table.
#include "DMemRecSet.h"
#include "ValidFixture.h"

namespace {

int g_eqa = 40;
const GULEqaCalls kEqa = {[](const char*, int, int) -> void* { return &g_eqa; }, [](void*, int) { return 1; },
                          [](void*, int, int, int, int, int) { return 1; },
                          [](void*, int, int, const void*) { return g_eqa; }, [](void*) {}};

// Fields the rules read, cleared before each test.
const int kCleared[] = {4336, 4470, 1197, 4391, 5309, 4140, 4141, 4477, 5041, 6345, 6343, 6357, 4473, 4467,
                        4472, 4463, 4464, 4465, 4466, 6671, 6210, 4508, 5035, 6100, 1263, 1340};

class AllAvailable : public GULValidator {
 public:
  using GULValidator::GULValidator;
  int AvailabilityTest(DContext&) override { return 0; }
};

struct MsgCase {
  int symbol;
  std::vector<std::pair<int, double>> given;
  int code;
  const char* text;
};

}  // namespace

class ULFields : public ULValid {
 protected:
  void SetUp() override {
    ULValid::SetUp();
    GULDocument::SetEqaCalls(&kEqa);
    g_eqa = 40;
    v_.reset();
    v_ = std::make_unique<AllAvailable>(site_.get());
    for (int s : kCleared) Put(s, 0);
    Put(4336, 3);
    Put(4470, 21);
    Put(4311, 0);
  }
  void TearDown() override {
    GULDocument::SetEqaCalls(nullptr);
    ULValid::TearDown();
  }
  // The insured of the line (symbol 4310) and the edited participant (symbol 4159) at an age.
  void Insured(int age) { PutDate(4310, Aged(age)); }
  void Participant(int age) { PutDate(4159, Aged(age)); }
  // A joint express proposal whose two insureds are of that age, as is their joint equal age.
  void ExpressJoint(int age) {
    Put(4470, 22);
    Put(4336, 2);
    Put(5118, 2);
    Put(4308, age);
    Put(4309, age);
    PutDate(4310, Aged(age));
    PutDate(4311, Aged(age));
    g_eqa = age;
  }
  void Given(const std::vector<std::pair<int, double>>& given) {
    for (auto [s, x] : given) Put(s, x);
  }
  void Check(const std::vector<RuleCase>& cases) {
    int row = 0;
    for (const RuleCase& c : cases) {
      Given(c.given);
      EXPECT_EQ(Test(c.symbol), c.expect) << "row " << row << " symbol " << c.symbol;
      ++row;
    }
  }
  void CheckMessages(const std::vector<MsgCase>& cases) {
    int row = 0;
    for (const MsgCase& c : cases) {
      Given(c.given);
      EXPECT_EQ(Message(c.symbol, c.code), c.text) << "row " << row << " symbol " << c.symbol;
      ++row;
    }
  }
  // A fund of the list with a kind and rates (in percent); answers its code.
  int FundOf(int n, int kind, double low = 1.0, double high = 5.0) {
    DRecSet* funds = doc_->GetFunds();
    funds->Rewind();
    int i = 0;
    while (i <= n && funds->Skip(1)) ++i;
    if (i <= n) {
      funds->Append();
      funds->AssignId(900 + n);
    }
    funds->PokeInt(36006, kind);
    funds->PokeDouble(36011, low);
    funds->PokeDouble(36012, high);
    funds->Flush();
    return static_cast<int>(funds->GetIndex());
  }
  struct Row {
    int fund;
    double share;
    double years = 100;
    double rate = 0.03;
  };
  DRecSet* Accounts(std::initializer_list<Row> list) {
    auto* rows = dynamic_cast<DRecSet*>(v_->PeekDataManager(5749));
    EXPECT_NE(rows, nullptr);
    rows->Zap();
    for (const Row& r : list) {
      rows->Append();
      rows->PokeInt(4451, r.fund);
      rows->PokeDouble(4399, r.share);
      rows->PokeDouble(4364, r.years);
      rows->PokeDouble(4400, r.rate);
      rows->PokeDouble(4401, r.rate);
      rows->Flush();
    }
    rows->Rewind();
    rows->Skip(1);
    return rows;
  }
};

// ---- Coverages, riders and ratings

TEST_F(ULFields, SumInsuredMinimumsByAgePolicyAndProductType) {
  const double min = v_->GetMinSumInsured();
  ASSERT_GT(min, 50000.0);
  const long base = Add(1, 0, 1, 17);
  Select(base);
  // Without the participant's coverage its amounts are not tested.
  Check({{5045, {{5050, 0}, {5045, 0}}, 0}, {5085, {{5085, 0}}, 0}});
  Put(5050, 1);
  Check({{4438, {{4438, 50000}}, 0},
         {4438, {{4438, 49999}}, -3},
         {4438, {{4438, 99000001}}, -4},
         {5045, {{5045, 50000}}, 0},
         {5045, {{5045, 49999}}, -3},
         {5085, {{5085, 0}}, -3},
         {5085, {{5085, 99000001}}, -4}});
  Set(base, 4159, Aged(18));
  Check({{4438, {{4438, 50000}}, -3}, {4438, {{4438, min}}, 0}, {5045, {{5045, min - 1}}, -3},
         {5085, {{5085, min - 1}}, -3}, {5085, {{5085, min}}, 0}});
  Put(1197, 12);
  Check({{4438, {{4438, 50000}}, 0}, {5045, {{5045, 50000}}, 0}});
  Put(1197, 4);
  Set(base, 4159, Aged(60));
  Check({{4438, {{4438, 50000}}, 0}, {5045, {{5045, 50000}}, 0}});
  // A joint policy needs the product minimum at any age; a participant's coverage still follows the age.
  Put(4470, 22);
  Check({{4438, {{4438, 50000}}, -3}, {5045, {{5045, 50000}}, 0}});
  EXPECT_EQ(Message(4438, -3), "UL0043 Sum Insured cannot be less than $" + std::to_string(static_cast<int>(min)) +
                                   ".00 or more than $99000000.00. Please review.");
  EXPECT_EQ(Message(5045, -3), "UL0043 Sum Insured cannot be less than $50000.00 or more than $99000000.00. "
                               "Please review.");
  Put(4470, 21);
  EXPECT_EQ(Message(4438, -3), "UL0043 Sum Insured cannot be less than $50000.00 or more than $99000000.00. "
                               "Please review.");
}

TEST_F(ULFields, HeadOfficePassesTheAmounts) {
  info_.m_bHeadOffice = true;
  Check({{4438, {{4438, 1}}, 0},
         {5045, {{5045, 1}}, 0},
         {4181, {{4181, 1}}, 0},
         {4182, {{4182, 1}}, 0},
         {4438, {{4438, 1e9}}, 0}});
  info_.m_bHeadOffice = false;
  Check({{4181, {{4181, v_->GetMinTerm10() - 1}}, -3},
         {4181, {{4181, v_->GetMinTerm10()}}, 0},
         {4182, {{4182, v_->GetMinTerm20() - 1}}, -3}});
  EXPECT_EQ(Message(4181, -3), "UL0057 Ten Year R & C Term Amount must be at least $ " +
                                   std::to_string(static_cast<int>(v_->GetMinTerm10())) + ". Please review.");
}

TEST_F(ULFields, TermAndCIDurationsByAge) {
  Put(4140, 1);
  Put(4141, 1);
  Put(5835, 1);
  Participant(60);
  Check({{4157, {{4157, 1}}, 0}, {4157, {{4157, 25}}, 0}, {4157, {{4157, 26}}, -1}, {4157, {{4157, 0}}, -1},
         {4158, {{4158, 25}}, 0}, {5904, {{5904, 15}}, 0}, {5904, {{5904, 16}}, -1}});
  EXPECT_EQ(Message(4157, -1), "UL0092 10 Year R & C Term duration must between 1 and 25 inclusive.Please review.");
  EXPECT_EQ(Message(5904, -1), "UL0128 CI 10 Year R&C duration must between 1 and 15 inclusive.Please review.");
  // The bounds meet at 84; past 85 the lower bound follows the upper one.
  Participant(84);
  Check({{4157, {{4157, 1}}, 0}, {4157, {{4157, 2}}, -1}});
  EXPECT_EQ(Message(4158, -1), "UL0091 20 Year R & C Term duration must between 1 and 1 inclusive.Please review.");
  Participant(86);
  EXPECT_EQ(Message(4157, -1), "UL0092 10 Year R & C Term duration must between -1 and -1 inclusive.Please review.");
  // Without a date of birth the age is 0.
  PutDate(4159, TJulian::NoDate);
  Check({{4157, {{4157, 85}}, 0}, {4157, {{4157, 86}}, -1}, {5904, {{5904, 75}}, 0}});
  // A rider that is not chosen passes.
  Put(4140, 0);
  Check({{4157, {{4157, 500}}, 0}});
}

TEST_F(ULFields, RiderAndBenefitAmounts) {
  Check({{4149, {{4149, 2}}, 0}, {4149, {{4149, 1}}, -3}, {4149, {{4149, 21}}, -4},
         {5836, {{5836, 25000}}, 0}, {6704, {{6704, 24999}}, -3}, {6001, {{6001, 2500001}}, -4},
         {6107, {{6107, 50000}}, 0}, {6107, {{6107, 250001}}, -4}, {6107, {{6107, 49999}}, -3},
         {4449, {{4449, 0}}, -5}, {4449, {{4449, 1}}, 0}, {4385, {{4385, 9}}, -4}, {4385, {{4385, 8}}, 0},
         {4385, {{4385, 0}}, -3}, {5035, {{5035, 1}}, -1}, {5035, {{5035, 0}}, 0}});
  CheckMessages({{4149, {{4149, 1}}, -3, "UL0024 The amount cannot be less than $2000."},
                 {4149, {{4149, 21}}, -4, "UL0025 The amount cannot exceed $20000."},
                 {5836, {}, -3, "UL0126 Value must be between 25000 and 2500000 inclusive. Please review."},
                 {6107, {}, -3,
                  "Guardona Child Rider Amount must be between $50000.00 and $250000.00 inclusive. Please review."},
                 {4449, {}, -5, "UL0062 Death Benefit Option must be selected. Please review."},
                 {4385, {}, -4, "UL0031 Valid values for Index Factor are 1 to 8. Please review."},
                 {5035, {}, -1, "UL0111 There are no Multiple Lumivest Coverages entered. Please review."}});
  // Multiple children units: at most the participant's own limit, half its critical-illness cover in units of
  // 5000. Without such cover there are no units to enter: nothing to refuse.
  Put(6100, 1);
  Check({{6103, {{6103, 0}}, 0}, {6103, {{6103, 3}}, 0}});
  Put(6000, 1);
  Put(6001, 40000);
  Check({{6103, {{6103, 0}}, -3}, {6103, {{6103, 4}}, 0}, {6103, {{6103, 5}}, -4}});
  EXPECT_EQ(Message(6103, -3),
            "Guardona Multiple Children Rider units must be between 1 and 4 inclusive. Please review.");
}

TEST_F(ULFields, CostOfInsuranceSwitchesAndDecreases) {
  const long base = Add(1, 0, 1, 40);
  Set(base, 4146, 40);
  Select(base);
  Put(4477, 1);
  Check({{4392, {{4392, 41}}, 0}, {4392, {{4392, 40}}, -3}, {4392, {{4392, 85}}, -4}, {4393, {{4393, 1}}, 0}});
  EXPECT_EQ(Message(4392, -3), "UL0060 Age must be between 41 and 84 inclusive. Please review.");
  EXPECT_EQ(Message(4393, -3), "");
  Put(4477, 2);
  Check({{4393, {{4393, 45}}, 0}, {4393, {{4393, 46}}, -4}, {4393, {{4393, 1}}, -3}});
  EXPECT_EQ(Message(4393, -4), "UL0059 Year must be between 2 and 45 inclusive, or 100 to signify maturity. Please "
                               "review.");
  EXPECT_EQ(Message(4392, -4), "");
  // Joint: from the joint equal age.
  Put(4470, 22);
  g_eqa = 50;
  Check({{4393, {{4393, 35}}, 0}, {4393, {{4393, 36}}, -4}});
  // Shelter decreases.
  Put(4470, 21);
  Put(6345, 1);
  Check({{5056, {{5056, 42}}, 0}, {5056, {{5056, 41}}, -3}, {5056, {{5056, 100}}, 0}});
  EXPECT_EQ(Message(5056, -3), "UL0119 The age at which the first decrease is allowed must be between 42 and 100 "
                               "inclusive or 100 to signify maturity. Please review.");
  Put(6345, 2);
  Put(5309, 45);
  Check({{5095, {{5095, 45}}, 0}, {5095, {{5095, 46}}, -4}, {5095, {{5095, 1}}, -3}, {5095, {{5095, 100}}, 0}});
  Put(5095, 46);
  EXPECT_EQ(Message(5095, -4), "UL0118 The year at which the first decrease is allowed must be between 2 and 45 "
                               "inclusive, or 100 to signify maturity. Please review.");
  Put(6343, 1);
  Check({{5097, {{5097, 49999}}, -3}, {5097, {{5097, 50000}}, 0}, {5097, {{5097, 1}, {6357, 1}}, 0}});
  EXPECT_EQ(Message(5097, -3), "UL0112 Decrease Limit cannot be less than $50000.00. Please review.");
}

// The switch-to-level bounds of a participant's coverage come from its own age and rating on every policy
// type, and the message states them.
TEST_F(ULFields, SwitchToLevelFromTheParticipantsOwnAgeAndRating) {
  const long id = Add(1, 0, 1, 50);
  Rate(id, 101, 1, 4);
  Select(id);
  Put(5041, 1);
  for (int product : {21, 22, 23}) {
    Put(4470, product);
    g_eqa = 60;
    Check({{5044, {{5044, 31}}, 0}, {5044, {{5044, 32}}, -4}, {5088, {{5088, 1}}, -3},
           {5084, {{5084, 55}}, 0}, {5084, {{5084, 54}}, -3}, {5089, {{5089, 85}}, -4}});
    EXPECT_EQ(Message(5044, -4), "UL0059 Year must be between 2 and 31 inclusive, or 100 to signify maturity. "
                                 "Please review.")
        << product;
    EXPECT_EQ(Message(5084, -3), "UL0060 Age must be between 55 and 84 inclusive. Please review.");
  }
}

TEST_F(ULFields, PaidUpDurationAgainstTheGridsLastAdjustment) {
  DMemRecSet rows(LoadSymTable("ULLIST"), nullptr);
  ASSERT_TRUE(doc_->PokeDataManager(4482, &rows));
  auto* grid = dynamic_cast<DRecSet*>(v_->PeekDataManager(4482));
  ASSERT_EQ(grid, &rows);
  auto adjust = [&](std::initializer_list<double> amounts) {
    grid->Zap();
    for (double a : amounts) {
      grid->Append();
      grid->PokeDouble(4917, a);
      grid->Flush();
    }
  };
  g_eqa = 40;
  adjust({});
  Check({{4945, {{4945, 1}}, 0}, {4945, {{4945, 0}}, -3}, {4945, {{4945, 61}}, -4}, {4945, {{4945, 100}}, 0}});
  EXPECT_EQ(Message(4945, -3), "UL0109 Paid Up On First Death Duration must be between the last Sum Insured "
                               "Adjustment year 1 and 60 inclusive, or 100 to signify maturity.");
  adjust({0, 0, 0, 0, 0, 0, 5000});
  Check({{4945, {{4945, 8}}, 0}, {4945, {{4945, 7}}, -3}});
  adjust({5000, 0, 5000});
  EXPECT_EQ(Message(4945, -3), "UL0109 Paid Up On First Death Duration must be between the last Sum Insured "
                               "Adjustment year 4 and 60 inclusive, or 100 to signify maturity.");
  // A solve-for leaves only maturity and 100 − JEA, the latter not below the grid's lower bound.
  Put(4476, 2);
  ASSERT_TRUE(v_->SolveForSelected());
  Check({{4945, {{4945, 60}}, 0}, {4945, {{4945, 59}}, -3}, {4945, {{4945, 61}}, -4}, {4945, {{4945, 100}}, 0}});
  Put(4945, 59);
  EXPECT_EQ(Message(4945, -3), "UL0110 Due to solve for, Paid Up On First Death Duration must be 100 to signify "
                               "maturity.");
  g_eqa = 98;
  Check({{4945, {{4945, 2}}, -3}});
  Put(4336, 2);
  Check({{4945, {{4945, 0}}, 0}});
}

TEST_F(ULFields, FundValueAndLifeExpectancyOptions) {
  const long id = Add(1, 0, 1, 60);
  Rate(id, 101, 1, 5);
  Check({{5096, {{5096, 1}}, 0}, {5096, {{5096, 1.01}}, -4}, {5103, {{5103, 0.009}}, -3},
         {5104, {{5104, 66}}, 0}, {5104, {{5104, 65}}, -3}, {5104, {{5104, 106}}, -4},
         {5105, {{5105, 35}}, 0}, {5105, {{5105, 36}}, -4}, {5105, {{5105, 100}}, 0}, {5105, {{5105, 0}}, -3}});
  CheckMessages(
      {{5096, {}, -4,
        "UL0113 The Fund Value Assignment percentage On Death Terminating Each Lumivest must be between 1% and 100% "
        "inclusive. Please review."},
       {5103, {}, -3, "UL0114 The Fund Payment at First Death percentage must be between 1% and 100% inclusive. "
                      "Please review."},
       {5104, {}, -3, "UL0117 Assumed Life Expectancy Age must be between 66 and 105 inclusive. Please review."},
       {5105, {}, -4, "UL0116 Assumed Life Expectancy Duration must be between 1 and 35 inclusive, or 100 to "
                      "signify maturity. Please review."}});
}

TEST_F(ULFields, RatedAgeAndRatingDurationsByCoverageCode) {
  const long id = Add(1, 0, 1, 61);
  Select(id);
  Put(4508, 1);
  Check({{4511, {{4511, 19}}, 0}, {4511, {{4511, 20}}, -4}, {4511, {{4511, 0}}, -3}, {4511, {{4511, 31}}, -4}});
  CheckMessages({{4511, {{4511, 20}}, -4,
                  "UL0094 The Rated-up Age cannot be greater than 80. Rated Age Adjustment cannot be greater than 19. "
                  "Please review."},
                 {4511, {{4511, 0}}, -3,
                  "UL0093 Rated Age Adjustment must be between 1 and 30 inclusive . Please review."},
                 {4511, {{4511, 31}}, -4,
                  "UL0093 Rated Age Adjustment must be between 1 and 30 inclusive . Please review."}});
  Put(4508, 0);
  Check({{4511, {{4511, 99}}, 0}});
  // Coverage 118 at 50 with a CI 10 duration of 10: 10; at 70: 5.
  Participant(50);
  Put(5904, 10);
  Put(4445, 118);
  Check({{4512, {{4512, 10}}, 0}, {4512, {{4512, 11}}, -4}, {4513, {{4513, 0}}, -3}});
  Participant(70);
  Check({{4512, {{4512, 5}}, 0}, {4512, {{4512, 6}}, -4}});
  EXPECT_EQ(Message(4512, -4), "UL0095 Year must be between 1 and 5 inclusive. Please review.");
  Participant(40);
  const std::vector<std::pair<int, int>> limits = {{121, 60}, {119, 35}, {130, 25}, {999, 45}};
  for (auto [code, limit] : limits) {
    Put(4445, code);
    Put(4512, limit + 1);
    EXPECT_EQ(Test(4512), -4) << code;
    Put(4512, limit);
    EXPECT_EQ(Test(4512), 0) << code;
    EXPECT_EQ(Message(4512, -4), "UL0095 Year must be between 1 and " + std::to_string(limit) +
                                     " inclusive. Please review.")
        << code;
  }
  Put(4158, 20);
  Put(4445, 107);
  EXPECT_EQ(Message(4512, -4), "UL0095 Year must be between 1 and 20 inclusive. Please review.");
  Put(4445, 999);
  Put(6710, 1);
  Put(6709, 10);
  EXPECT_EQ(Message(4513, -4), "UL0095 Year must be between 1 and 25 inclusive. Please review.");
  Check({{4514, {{4514, 0}}, -5}, {4516, {{4516, 0.5}}, 0}, {4515, {{4515, 10.01}}, -4}, {4517, {{4517, 0.001}}, -3}});
  CheckMessages({{4514, {}, -5, "UL0087 Permanent Flat Extra per $1000 must be greater than zero. Please review."},
                 {4515, {}, -4, "UL0069 Percentage Extra must be between 1% and 999% inclusive. Please review."},
                 {4516, {}, -5, "UL0088 Temporary Flat Extra per $1000 must be greater than zero. Please review."}});
}

// ---- Premiums and accounts

TEST_F(ULFields, PremiumAmountsAndTheLoanProgramMinimums) {
  Check({{4436, {{4436, 1}}, 0}, {4436, {{4436, 0.5}}, -3}});
  EXPECT_EQ(Message(4436, -3), "UL0064 Premium Amount must be greater than zero. Please review.");
  Put(6671, 4);
  Check({{4436, {{4436, 149999}}, -3}, {4436, {{4436, 150000}}, 0}});
  EXPECT_EQ(Message(4436, -3), "Premium Amount must be greater than $150000. Please Review.");
  Put(6671, 5);
  Check({{4436, {{4436, 49999}}, -3}});
  EXPECT_EQ(Message(4436, -3), "Premium Amount must be greater than $50000. Please Review.");
  info_.m_bHeadOffice = true;
  Check({{4436, {{4436, 25000}}, 0}});
  EXPECT_EQ(Message(4436, -3), "Premium Amount must be greater than $25000. Please Review.");
  Put(6671, 4);
  EXPECT_EQ(Message(4436, -3), "Premium Amount must be greater than $75000. Please Review.");
  // A premium option outside mode 1 is not tested; in mode 1 only once a premium amount is entered.
  Put(4473, 1);
  Check({{4436, {{4436, 0}}, 0}});
  info_.m_bHeadOffice = false;
  Put(6671, 3);
  Put(4336, 1);
  Check({{4436, {{4100, 0}, {4436, 0}}, 0}, {4436, {{4100, 1}, {4436, 0}}, -3}, {4436, {{4436, 25000}}, 0}});
}

TEST_F(ULFields, PayToAgeAndYear) {
  Insured(40);
  Put(4391, 5);
  Check({{4389, {{4389, 41}}, 0}, {4389, {{4389, 40}}, -3}, {4389, {{4389, 99}}, 0}, {4389, {{4389, 100}}, 0},
         {4389, {{4389, 101}}, -4}});
  EXPECT_EQ(Message(4389, -4), "UL0060 Age must be between 41 and 100 inclusive. Please review.");
  // Joint or multi-life outside comprehensive mode: an age above the express joint equal age, to 105.
  ExpressJoint(50);
  Check({{4389, {{4389, 51}}, 0}, {4389, {{4389, 50}}, -3}, {4389, {{4389, 105}}, 0}, {4389, {{4389, 106}}, -4}});
  EXPECT_EQ(Message(4389, -3), "UL0060 Age must be between 51 and 105 inclusive. Please review.");
  // Express joint: the pay-to year and the account years run to 55.
  Check({{4390, {{4390, 55}}, 0}, {4390, {{4390, 56}}, -4}, {4390, {{4390, 0}}, -3}});
  EXPECT_EQ(Message(4390, -4), "UL0059 Year must be between 1 and 55 inclusive, or 100 to signify maturity. Please "
                               "review.");
  EXPECT_EQ(Message(4364, -4), "UL0039 Years must be between 1 and 55 inclusive, or 100 to signify maturity. Please "
                               "review.");
  EXPECT_EQ(Message(4386, -4), "UL0103 Transit Account Years must be between 1 and 55 inclusive, or 100 to signify "
                               "maturity. Please review.");
  Put(6671, 2);
  Put(4336, 3);
  Check({{4390, {{4390, 20}}, 0}, {4390, {{4390, 21}}, -4}});
  EXPECT_EQ(Message(4390, -4), "UL0059 Year must be between 1 and 20 inclusive, or 100 to signify maturity. Please "
                               "review.");
}

TEST_F(ULFields, WaivedAmountsByFrequency) {
  Put(4472, 4);
  Check({{4184, {{4184, 1500}}, 0}, {4184, {{4184, 1501}}, -5}, {4184, {{4184, 0}}, -5},
         {5774, {{5774, 149}}, -5}, {5774, {{5774, 150}}, 0}, {5774, {{5774, 1501}}, -5},
         {5777, {{5777, 0}}, -5}, {5777, {{5777, 1500}}, 0}});
  CheckMessages({{4184, {}, -5, "UL0089 The Amount to be Waived: Specified Amount must be greater than 0 and cannot "
                                "exceed 1500. Please review."},
                 {5774, {}, -5, "UL0089 The Amount to be Waived: Specified Amount must be greater than 150 and cannot "
                                "exceed 1500. Please review."},
                 {5777, {{4472, 1}}, -5, "UL0089 The Amount to be Waived: Specified Amount must be greater than 0 and "
                                         "cannot exceed 18000. Please review."},
                 {5774, {{4472, 2}}, -5, "UL0089 The Amount to be Waived: Specified Amount must be greater than 900 "
                                         "and cannot exceed 9000. Please review."},
                 {4184, {{4472, 7}}, -5, ""}});
  Check({{4184, {{4184, 1e6}, {4472, 7}}, 0}, {5774, {{5774, 1}}, 0}});
}

TEST_F(ULFields, AllocationPercentages) {
  const int a = FundOf(0, 1), b = FundOf(1, 1), c = FundOf(2, 1);
  Accounts({{a, 0.6}, {b, 0.4}});
  EXPECT_EQ(Test(4399), 0);
  Accounts({{a, 0.6}, {b, 0.39995}});
  EXPECT_EQ(Test(4399), 0);
  Accounts({{a, 0.6}, {b, 0.3998}});
  EXPECT_EQ(Test(4399), -5);
  Accounts({{a, 0.6}, {b, 0.35}, {c, 0.05}});
  EXPECT_EQ(Test(4399), 0);
  DRecSet* rows = Accounts({{a, 0.97}, {b, 0.03}});
  const long first = rows->GetIndex();
  EXPECT_EQ(Test(4399), -3);
  EXPECT_EQ(rows->GetIndex(), first);  // the set is put back
  const std::string name = [&] {
    rows->Rewind();
    rows->Skip(2);
    std::string s = v_->PeekString(4451);
    rows->Goto(first);
    return s;
  }();
  EXPECT_EQ(Message(4399, -3), "UL0035 For account " + name +
                                   " the allocation Mix Percentage must be between 5% and 100% inclusive. "
                                   "Please review.");
  EXPECT_EQ(Message(4399, -4), Message(4399, -3));
  EXPECT_EQ(rows->GetIndex(), first);
  Accounts({{a, 1.2}});
  EXPECT_EQ(Test(4399), -4);
  Accounts({{999, 1.0}});
  EXPECT_EQ(Test(4399), -255);
  CheckMessages({{4399, {}, -255, "UL0063 Account must be selected. Please review."},
                 {4399, {}, -5, "UL0009 Accounts Mix percentages must total 100%."},
                 {4399, {}, -2, "UL0084 If more than one Term Investment Account is selected, the amount for each "
                                "must be greater than $50.00. Please review."},
                 {4399, {}, -1, ""},
                 {4398, {{4436, 1000}}, -1, "UL0083 The total of the Allocated Account Amounts must equal the "
                                            "specified Premium Amount of $1000.00. Please review."},
                 {4398, {}, -3, ""}});
}

TEST_F(ULFields, TermAccountAmounts) {
  const int t1 = FundOf(0, 2), t2 = FundOf(1, 2);
  Put(4336, 2);
  Put(4473, 0);
  Put(4436, 1000);
  Accounts({{t1, 0.05}, {t2, 0.95}});
  EXPECT_EQ(Test(4399), 0);
  // 40.00 and 960.00: the percentage alone would pass at 0.05; below 50 dollars fails first.
  Put(4436, 800);
  EXPECT_EQ(Test(4399), -2);
  Accounts({{t1, 0.05}, {FundOf(2, 1), 0.95}});
  EXPECT_EQ(Test(4399), 0);
  Put(4336, 3);
  Accounts({{t1, 0.05}, {t2, 0.95}});
  EXPECT_EQ(Test(4399), 0);
}

TEST_F(ULFields, FundCodesDuplicateMissingAndTheEleventhTermAccount) {
  const int a = FundOf(0, 1), b = FundOf(1, 1);
  Accounts({{a, 0.5}, {a, 0.5}});
  EXPECT_EQ(Test(4451), -1);
  Accounts({{a, 1.0}, {a, 0.0}});
  EXPECT_EQ(Test(4451), 0);
  Accounts({{a, 1.0}, {0, 0.0}});
  EXPECT_EQ(Test(4451), -6);
  Accounts({{a, 0.5}, {b, 0.5}});
  EXPECT_EQ(Test(4451), 0);
  std::vector<int> terms;
  for (int i = 0; i < 11; ++i) terms.push_back(FundOf(i, 2));
  auto* rows = dynamic_cast<DRecSet*>(v_->PeekDataManager(5749));
  auto fill = [&](int n) {
    rows->Zap();
    for (int i = 0; i < n; ++i) {
      rows->Append();
      rows->PokeInt(4451, terms[i]);
      rows->PokeDouble(4399, 1.0 / n);
      rows->Flush();
    }
  };
  fill(10);
  EXPECT_EQ(Test(4451), 0);
  fill(11);
  EXPECT_EQ(Test(4451), -4);
  CheckMessages({{4451, {}, -4, "UL0086 No more than 10 Term Investment Accounts are allowed. Please review."},
                 {4451, {}, -1, "UL0085 Duplicate selections are not allowed for accounts. Please review."},
                 {4451, {}, -6, "UL0063 Account must be selected. Please review."},
                 {4451, {}, -3, ""}});
}

TEST_F(ULFields, AccountYearsAndRatesAgainstTheFundsMaximum) {
  Insured(40);
  const int a = FundOf(0, 1, 1.0, 5.0);
  Accounts({{a, 1.0, 65}});
  EXPECT_EQ(Test(4364), 0);
  Accounts({{a, 1.0, 66}});
  EXPECT_EQ(Test(4364), -4);
  EXPECT_EQ(Message(4364, -4), "UL0039 Years must be between 1 and 65 inclusive, or 100 to signify maturity. Please "
                               "review.");
  Accounts({{a, 0.0, 0}, {a, 1.0, 100}});
  EXPECT_EQ(Test(4364), 0);
  Accounts({{a, 1.0, 100, 0.05005}});
  EXPECT_EQ(Test(4400), 0);
  Accounts({{a, 1.0, 100, 0.0502}});
  EXPECT_EQ(Test(4400), -4);
  EXPECT_EQ(Test(4401), 0);  // years to maturity: the subsequent rate is not used
  Accounts({{a, 1.0, 10, 0.0502}});
  EXPECT_EQ(Test(4401), -4);
  Accounts({{a, 1.0, 10, 0.009}});
  EXPECT_EQ(Test(4400), -3);
  const std::string name = v_->PeekString(4451);
  EXPECT_EQ(Message(4400, -3), "UL0013 For Acounts " + name + ", the Average Rate must be between 1.000% and 5.000% "
                                                               "inclusive.");
  EXPECT_EQ(Message(4401, -3), "UL0013 For Acounts " + name + ", the Subseq. Rate must be between 1.000% and 5.000% "
                                                               "inclusive.");
  // Custom rates limit the test to funds of kinds 1 and 2.
  FundOf(0, 3, 1.0, 5.0);
  Put(6210, 1);
  EXPECT_EQ(Test(4400), 0);
  Put(6210, 0);
  EXPECT_EQ(Test(4400), -3);
  Accounts({{999, 1.0, 10, 9.0}});
  EXPECT_EQ(Test(4400), 0);
  EXPECT_EQ(Message(4400, -4), "");
}

// A fund code the fund list does not hold borrows neither the kind nor the rates of another fund.
TEST_F(ULFields, AnUnknownFundBorrowsNothing) {
  const int known = FundOf(0, 2, 1.0, 2.0);
  DRecSet* funds = doc_->GetFunds();
  ASSERT_TRUE(funds->Goto(known));
  const int unknown = 98765;
  ASSERT_FALSE(funds->Goto(unknown) && funds->GetIndex() == unknown);
  ASSERT_TRUE(funds->Goto(known));
  Put(4336, 2);
  Put(4436, 800);
  Accounts({{known, 0.95, 10, 0.015}, {unknown, 0.05, 10, 0.5}});
  EXPECT_EQ(Test(4399), 0);  // one term account only
  EXPECT_EQ(Test(4400), 0);  // no rates to test
  EXPECT_EQ(Test(4451), 0);
  EXPECT_EQ(Message(4400, -4), "");
}

// The account-row message is built on the row the test named; without one it logs and uses the current row.
TEST_F(ULFields, AccountRowMessagesGoToTheFailedRowAndPutTheSetBack) {
  const int a = FundOf(0, 1, 1.0, 5.0), b = FundOf(1, 1, 2.0, 3.0);
  {
    AllAvailable fresh(site_.get());
    DRecSet* rows = Accounts({{a, 0.5, 10, 0.03}, {b, 0.5, 10, 0.01}});
    const long first = rows->GetIndex();
    const std::string nameA = fresh.PeekString(4451);
    DContext c = fresh.GetContext(4400);
    EXPECT_EQ(fresh.GetValidationError(c, -3),
              "UL0013 For Acounts " + nameA + ", the Average Rate must be between 1.000% and 5.000% inclusive.");
    EXPECT_NE(Log().find("GetValidationError missing valid m_iRowID\n"), std::string::npos);
    EXPECT_EQ(fresh.ValidationTest(c), -3);
    EXPECT_EQ(rows->GetIndex(), first);
    EXPECT_NE(fresh.GetRowID(), first);
    EXPECT_NE(fresh.GetValidationError(c, -3).find("between 2.000% and 3.000%"), std::string::npos);
    EXPECT_EQ(rows->GetIndex(), first);
  }
}

TEST_F(ULFields, TransitAccount) {
  Insured(40);
  Check({{4386, {{4386, 65}}, 0}, {4386, {{4386, 66}}, -4}, {4386, {{4386, 0}}, -3}, {4386, {{4386, 100}}, 0}});
}

// ---- Income, goals, reports and head office

TEST_F(ULFields, ReportDurations) {
  Insured(40);
  Check({{1263, {{1263, 19}}, -1}, {1263, {{1263, 20}}, 0}, {1263, {{1263, 65}}, 0}, {1263, {{1263, 66}}, -1},
         {1263, {{1263, 100}}, 0}, {6271, {{6271, 6}}, -4}, {6271, {{6271, 0}}, -3}, {6271, {{6271, 5}}, 0}});
  Put(1340, 30);
  EXPECT_EQ(Message(1263, -1), "UL0068 Vuvedezavidu Duration Report must be between 30 and 65 inclusive, or 100 to "
                               "signify maturity. Please review.");
  Put(1340, 10);
  EXPECT_EQ(Message(1263, -1), "UL0068 Vuvedezavidu Duration Report must be between 20 and 65 inclusive, or 100 to "
                               "signify maturity. Please review.");
  Put(1263, 30);
  Check({{1340, {{1340, 31}}, -4}, {1340, {{1340, 0}}, -3}, {1340, {{1340, 30}}, 0}});
  EXPECT_EQ(Message(1340, -4), "UL0104 Vuvedezavidu Starting Duration must be between 1 and 30 inclusive. Please "
                               "review.");
  Put(1263, 100);
  Check({{1340, {{1340, 60}}, 0}, {1340, {{1340, 61}}, -1}, {1340, {{1340, 100}}, 0}});
  EXPECT_EQ(Message(1340, -1), "UL0104 Vuvedezavidu Starting Duration must be between 1 and 60 inclusive. Please "
                               "review.");
  Put(4470, 22);
  g_eqa = 50;
  EXPECT_EQ(Message(1340, -1), "UL0104 Vuvedezavidu Starting Duration must be between 1 and 50 inclusive. Please "
                               "review.");
  Put(4336, 1);
  EXPECT_EQ(Message(1263, -1), "");
  EXPECT_EQ(Message(6271, -4), "UL0126 Value must be between 1 and 5 inclusive. Please review.");
}

TEST_F(ULFields, IncomeAmountsAndPeriods) {
  Insured(40);
  Check({{4431, {{4431, 0}}, 0}, {4431, {{4431, 499}}, -2}, {4431, {{4431, 500}}, 0}});
  EXPECT_EQ(Message(4431, -2), "UL0012 Annual Income Amount must be either $0.00 or at least $500.00.");
  Put(4336, 1);
  Check({{4431, {{4431, 0}}, -2}});
  EXPECT_EQ(Message(4431, -2), "UL0075 Annual Income must be at least $500.00. Please review.");
  Put(4336, 4);
  EXPECT_EQ(Message(4431, -2), "");
  Put(4336, 3);
  Put(4391, 5);
  Put(5309, 60);
  Check({{4380, {{4380, 41}}, 0}, {4380, {{4380, 40}}, -3}, {4380, {{4380, 101}}, -4},
         {4381, {{4381, 60}}, 0}, {4381, {{4381, 61}}, -4}, {4381, {{4381, 100}}, 0},
         {4382, {{4380, 50}, {4382, 49}}, -3}, {4382, {{4382, 100}}, 0}, {4382, {{4382, 101}}, -4},
         {4383, {{4381, 10}, {4383, 9}}, -3}, {4383, {{4383, 61}}, -4}, {4383, {{4383, 60}}, 0},
         {4432, {{4432, 0.0009}}, -3}, {4432, {{4432, 1.01}}, -4}, {4493, {{4493, 0.21}}, -4},
         {4493, {{4493, -0.01}}, -3}, {4492, {{4492, 2.01}}, -4}, {4492, {{4492, 0}}, 0},
         {4487, {{4487, 50}}, 0}, {4487, {{4487, 51}}, -4}, {4487, {{4487, 0}}, -3}});
  CheckMessages({{4380, {}, -3, "UL0060 Age must be between 41 and 100 inclusive. Please review."},
                 {4381, {}, -4, "UL0059 Year must be between 1 and 60 inclusive, or 100 to signify maturity. Please "
                                "review."},
                 {4382, {{4380, 50}, {4382, 49}}, -3,
                  "UL0046 The Income To Age/Duration must be greater than or equal to the From Age/Duration. Please "
                  "review."},
                 {4382, {{4382, 101}}, -4, "UL0060 Age must be between 50 and 100 inclusive. Please review."},
                 {4383, {{4383, 9}}, -3,
                  "UL0046 The Income To Age/Duration must be greater than or equal to the From Age/Duration. Please "
                  "review."},
                 {4383, {{4383, 61}}, -4, "UL0059 Year must be between 10 and 60 inclusive, or 100 to signify "
                                          "maturity. Please review."},
                 {4432, {}, -3, "UL0065 Income Index Percentage must be between 0.10% and 99.90% inclusive. Please "
                                "review."},
                 {4493, {}, -4, "UL0027 Inflation Rate must be between 0.00% and 20.00% inclusive. Please review."},
                 {4492, {}, -4, "Rate must be between 0.00% and 200.00% inclusive. Please review."},
                 {4487, {}, -4, "UL0061 Years to retirement must be between 1 and 50 inclusive. Please review."},
                 {5987, {}, -5, "UL0132 250% Rule Strategy for Income must be specified. Please review."}});
  // Joint outside comprehensive mode: the from age counts from the express joint equal age.
  ExpressJoint(50);
  Check({{4380, {{4380, 51}}, 0}, {4380, {{4380, 50}}, -3}, {4380, {{4380, 105}}, 0}, {4380, {{4380, 106}}, -4}});
  EXPECT_EQ(Message(4380, -4), "UL0060 Age must be between 51 and 105 inclusive. Please review.");
  // The RCA product's income ages (premium option 9).
  Put(4470, 21);
  Put(4336, 3);
  Check({{6542, {{6542, 10}}, 0}});
  Put(4473, 9);
  const long base = Add(1, 0, 1, 60);
  (void)base;
  Check({{6542, {{6542, 61}}, 0}, {6542, {{6542, 60}}, -3}, {6542, {{6542, 81}}, -4},
         {6550, {{6542, 70}, {6550, 70}}, 0}, {6550, {{6550, 69}}, -3}, {6550, {{6550, 100}}, -4}});
  CheckMessages({{6542, {}, -3, "UL0060 Age must be between 61 and 80 inclusive. Please review."},
                 {6550, {}, -3, "UL0060 Age must be between 70 and 99 inclusive. Please review."}});
}

TEST_F(ULFields, GoalBoundsByTypeAndMode) {
  Insured(40);
  Put(4463, 7);
  Check({{4368, {{4368, 43}}, 0}, {4368, {{4368, 50}}, 0}, {4368, {{4368, 42}}, -3}, {4368, {{4368, 51}}, -4},
         {4368, {{4368, 100}}, -4}, {4376, {{4376, 3}}, 0}, {4376, {{4376, 10}}, 0}, {4376, {{4376, 11}}, -4},
         {4376, {{4376, 2}}, -3}, {4463, {{4463, 0}}, -5}});
  Put(4463, 7);
  CheckMessages({{4368, {}, -3, "UL0060 Age must be between 43 and 50 inclusive. Please review."},
                 {4376, {}, -3, "UL0095 Year must be between 3 and 10 inclusive. Please review."}});
  // Goals 2 to 4 never take the type-7 bounds.
  Put(4464, 7);
  Put(5309, 60);
  Check({{4369, {{4369, 41}}, 0}, {4369, {{4369, 100}}, 0}, {4377, {{4377, 1}}, 0}});
  EXPECT_EQ(Message(4377, -3), "UL0059 Year must be between 1 and 60 inclusive, or 100 to signify maturity. Please "
                               "review.");
  // Type 4 in comprehensive mode with a maximum duration of 60: years 40 to 60 and 100; ages from 85.
  Put(4465, 4);
  Check({{4378, {{4378, 40}}, 0}, {4378, {{4378, 60}}, 0}, {4378, {{4378, 100}}, 0}, {4378, {{4378, 39}}, -3},
         {4378, {{4378, 61}}, -4}, {4370, {{4370, 84}}, -3}, {4370, {{4370, 85}}, 0}, {4370, {{4370, 106}}, -4}});
  CheckMessages({{4378, {}, -3, "UL0059 Year must be between 40 and 60 inclusive, or 100 to signify maturity. Please "
                                "review."},
                 {4370, {}, -3, "UL0060 Age must be between 85 and 105 inclusive. Please review."}});
  // Express: the years to age 85.
  Put(4336, 2);
  Check({{4378, {{4378, 45}}, 0}, {4378, {{4378, 44}}, -3}});
  EXPECT_EQ(Message(4378, -3), "UL0059 Year must be between 45 and 65 inclusive, or 100 to signify maturity. Please "
                               "review.");
}

TEST_F(ULFields, HeadOfficePercentagesRatesAndYears) {
  Check({{5613, {{5613, 9.98}}, 0}, {5613, {{5613, 9.995}}, -4}, {5615, {{5615, -0.01}}, -3},
         {5617, {{5617, 0}}, 0}, {5619, {{5619, 10}}, -4}, {5629, {{5629, 9.9999}}, 0},
         {5634, {{5634, 10}}, -4}, {5634, {{5634, 0}}, 0}, {5639, {{5639, -0.01}}, -3}, {5639, {{5639, 9.9999}}, 0},
         {5621, {{5621, 0}}, -3}, {5621, {{5621, 12.7}}, 0}, {5626, {{5626, 12}}, 0}, {5626, {{5626, 11}}, -3},
         {5631, {{5626, 20}, {5631, 19}}, -3}, {5631, {{5631, 101}}, -4}, {5644, {{5644, 3}}, -4},
         {5646, {{5646, 0}}, -3}, {5648, {{5648, 1000}}, -4}, {5654, {{5654, 11}}, -4}, {5654, {{5654, 0}}, 0},
         {5656, {{5656, -1}}, -3}, {5674, {{5674, 999.99}}, 0}, {5676, {{5676, 1000}}, -4}, {5678, {{5678, 0}}, 0}});
  Put(5621, 12.7);
  Put(5626, 20);
  CheckMessages({{5613, {}, -4, "UL0123 Level COI or YRT COI must be between 0 and 999 inclusive. Please review."},
                 {5617, {}, -4, "UL0125 Policy Fee Percentage must be between 0 and 999 inclusive. Please review."},
                 {5619, {}, -4, "UL0128 Value must be between 0 and 9.9999 inclusive. Please review."},
                 {5621, {}, -3, "UL0126 Value must be between 1 and 100 inclusive. Please review."},
                 {5626, {}, -3, "UL0126 Value must be between 12 and 100 inclusive. Please review."},
                 {5631, {}, -3, "UL0126 Value must be between 20 and 100 inclusive. Please review."},
                 {5644, {}, -4, "UL0126 Value must be between 1 and 2 inclusive. Please review."},
                 {5654, {}, -4, "UL0126 Value must be between 0 and 10 inclusive. Please review."},
                 {5660, {}, -4, "UL0128 Value must be between 0 and 999.9900 inclusive. Please review."}});
}

// The French text module fills the same values; the rate word is the session's language's.
TEST_F(ULFields, FrenchMessages) {
  static HMODULE fr = LoadLibraryA("uitextfr.DLL");
  ASSERT_NE(fr, nullptr);
  GULValidator::SetMessageModule(fr);
  info_.m_iLanguage = 1;
  Insured(40);
  const int a = FundOf(0, 1, 1.0, 5.0);
  Accounts({{a, 1.0, 10, 0.009}});
  const std::string name = v_->PeekString(4451);
  EXPECT_EQ(Test(4401), -3);
  EXPECT_EQ(Message(4401, -3), "UL0013 Pour les comptes " + name +
                                   ", le taux ult\xe9rieur doit \xeatre entre 1.000% et 5.000% inclusivement.");
  EXPECT_NE(Message(4400, -3).find("le taux moyen doit"), std::string::npos);
  EXPECT_EQ(Message(4492, -4), "Le taux doit \xeatre entre 0.00% et 200.00% inclusivement. Veuillez v\xe9rifier.");
  EXPECT_EQ(Message(4380, -3), "UL0060 L'\xe2ge doit \xeatre entre 41 et 105 inclusivement. Veuillez v\xe9rifier.");
  EXPECT_EQ(Message(4451, -4),
            "UL0086 Un maximum de 10 comptes de placement \xe0 terme est permis. Veuillez v\xe9rifier.");
  GULValidator::SetMessageModule(LoadLibraryA("uitext.DLL"));
}

// Every message states the same values in both languages.
TEST_F(ULFields, EveryMessageStatesTheSameValuesInFrench) {
  Insured(40);
  const long id = Add(1, 0, 1, 50);
  Select(id);
  Put(4472, 2);
  Put(4477, 1);
  Put(5309, 60);
  Put(6100, 1);
  Put(4463, 7);
  Put(4464, 4);
  Put(1263, 30);
  Put(5621, 12.7);
  const int fund = FundOf(0, 1, 1.0, 5.0);
  Accounts({{fund, 1.0, 10, 0.009}});
  const std::vector<std::pair<int, int>> messages = {
      {4149, -3}, {4157, -1}, {4158, -1}, {5904, -1}, {4160, -4}, {4167, -4}, {4181, -3}, {4182, -3},
      {4184, -5}, {5774, -5}, {5777, -5}, {4384, -4}, {4385, -4}, {4392, -4}, {4438, -3}, {5045, -3},
      {4449, -5}, {5836, -3}, {6103, -4}, {6107, -3}, {4511, -4}, {4512, -4}, {4514, -5}, {4515, -4},
      {4516, -5}, {5035, -1}, {5044, -4}, {5084, -3}, {5056, -3}, {5095, -4}, {5097, -3}, {4945, -3},
      {5096, -4}, {5103, -4}, {5104, -3}, {5105, -4}, {4364, -4}, {4386, -4}, {4433, -4}, {4436, -3},
      {4389, -4}, {4390, -4}, {4398, -1}, {4398, -2}, {4399, -3}, {4399, -255}, {4399, -5}, {4400, -3},
      {4451, -6}, {4451, -4}, {4451, -1}, {4368, -3}, {4369, -3}, {4376, -3}, {4377, -3}, {4380, -3},
      {4381, -4}, {4382, -4}, {4383, -4}, {4431, -2}, {4432, -3}, {4493, -4}, {4492, -4}, {4487, -4},
      {5987, -5}, {6542, -3}, {6550, -3}, {1263, -1}, {1340, -4}, {6271, -4}, {5613, -4}, {5617, -4},
      {5619, -4}, {5626, -3}, {5644, -4}, {5648, -4}, {5654, -4}, {5656, -4}, {5676, -4}};
  auto numbers = [](const std::string& text) {
    std::vector<std::string> found;
    std::string run;
    for (char ch : text + ' ') {
      if ((ch >= '0' && ch <= '9') || (!run.empty() && ch == '.')) {
        run += ch;
      } else if (!run.empty()) {
        while (!run.empty() && run.back() == '.') run.pop_back();
        found.push_back(run);
        run.clear();
      }
    }
    return found;
  };
  std::vector<std::string> english;
  for (auto [symbol, code] : messages) english.push_back(Message(symbol, code));
  static HMODULE fr = LoadLibraryA("uitextfr.DLL");
  ASSERT_NE(fr, nullptr);
  GULValidator::SetMessageModule(fr);
  for (size_t i = 0; i < messages.size(); ++i) {
    const auto [symbol, code] = messages[i];
    const std::string french = Message(symbol, code);
    EXPECT_FALSE(english[i].empty()) << symbol << " " << code;
    EXPECT_NE(french, english[i]) << symbol << " " << code;
    // The English values in their order among the French text's numbers (which may spell a few more, such as
    // the "10" of "10 ans").
    const std::vector<std::string> want = numbers(english[i]), got = numbers(french);
    size_t k = 0;
    for (const std::string& n : got)
      if (k < want.size() && n == want[k]) ++k;
    EXPECT_EQ(k, want.size()) << symbol << " " << code << "\n" << english[i] << "\n" << french;
  }
  GULValidator::SetMessageModule(LoadLibraryA("uitext.DLL"));
}
