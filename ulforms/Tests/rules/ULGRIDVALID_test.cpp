// The grid validator: the age box, the list columns' type codes, the solve-for search by grid type, the
// sum-insured rows by age and cost-of-insurance type, the premium, index-factor and custom-rate rules and their
// messages.
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "GULGridValidator.h"
#include "ValidFixture.h"
#include "ulsym.h"

// Puts three in-memory grids into the proposal and a validator over it. A test fills a grid, GTest
// gives 0 or the code of the broken rule, and GMessage turns a code into text, using the row at
// which the test stopped.
class ULGrid : public ULValid {
 protected:
  void SetUp() override {
    ULValid::SetUp();
    // The document gets the addresses of the fixture's own sets. Tests refill the sets after
    // SetUp, and the validator sees the new rows through the document.
    ASSERT_TRUE(doc_->PokeDataManager(ulsym::SumInsuredAdjustments_4482, &sum_));
    ASSERT_TRUE(doc_->PokeDataManager(ulsym::MultipleCoverageSumInsuredAdjustments, &multi_));
    ASSERT_TRUE(doc_->PokeDataManager(ulsym::CustomRateRows, &rates_));
    // Several of these options count as a solve-for choice or change the limits, so each is set to
    // 0 to give every test the same start.
    for (int s : {ulsym::SumInsuredOption, ulsym::PremiumOption, ulsym::IncomeOption, ulsym::SolveForThePremium, ulsym::SolveForTheIncome, ulsym::AutomaticIncreases, ulsym::ProductType, ulsym::CostOfInsuranceType, ulsym::TSXReturnsInUse, ulsym::SPReturnsInUse, ulsym::MultipleLumivest}) Put(s, 0);
    Put(ulsym::ProductCode, 21);
    g_ = std::make_unique<GULGridValidator>(doc_.get());
    g_->SetGridType(GULGridValidator::kSumInsured);
    Person(40);
    // The messages name calendar years, so the expected text is built from the fixture's date and
    // no year is written out.
    year_ = GetYearFromJulian(today_);
  }
  void TearDown() override {
    // The validator was built on the bare document pointer, so it goes before the base TearDown
    // ends the life of the document.
    g_.reset();
    ULValid::TearDown();
  }
  // The participant the grid is for, at an age.
  void Person(int age) {
    // Each call adds one more participant and makes it the edited one; those added before stay in
    // the proposal.
    const long id = Add(1, 0, 1, age);
    Put(ulsym::ParticipantEditedShown, static_cast<double>(id));
  }
  // Rows of a grid: amounts, with the rows given marked 1 in the marker column.
  static void Fill(DRecSet* set, std::initializer_list<double> amounts, std::initializer_list<int> marked = {},
                   int marker = ulsym::Type) {
    set->Zap();
    // Rows are counted from 1 to match the marked list: four amounts with {2, 4} give a mark in
    // the second and the fourth row. The old rows are dropped first, so a fill replaces the grid.
    int n = 0;
    for (double a : amounts) {
      ++n;
      set->Append();
      set->PokeDouble(ulsym::Amount, a);
      set->PokeInt(marker, std::find(marked.begin(), marked.end(), n) != marked.end() ? 1 : 0);
      set->Flush();
    }
  }
  // A sum-insured grid of n rows of 0 but for the one row given.
  void SumRow(int row, double amount, int rows = 0) {
    sum_.Zap();
    // In the messages row n of this grid is policy year n + 1. For a person of 40, row 10 is
    // Duration # 11, Age # 50, and its year is the current one plus 10.
    for (int n = 1; n <= std::max(row, rows); ++n) {
      sum_.Append();
      sum_.PokeDouble(ulsym::Amount, n == row ? amount : 0.0);
      sum_.Flush();
    }
  }
  // A field of the proposal, or of the grid dialog.
  DContext Ctx(int symbol) {
    DContext c = v_->GetContext(symbol);
    // A context with another id means that the proposal does not know the symbol. It is then
    // looked up in the grid dialog's own table, with the validator as its document.
    if (c.GetId() == symbol) return c;
    DSym* sym = LoadSymTable("ULGRID")->Lookup(symbol);
    // EXPECT is used because a fatal assertion cannot stand in a function that returns a value.
    EXPECT_NE(sym, nullptr) << symbol;
    return DContext(g_.get(), sym);
  }
  int GTest(int symbol) {
    DContext c = Ctx(symbol);
    return g_->ValidationTest(c);
  }
  // The text can be asked for any code, even when the last test found nothing wrong; some tests
  // below rely on that.
  std::string GMessage(int symbol, int code) {
    DContext c = Ctx(symbol);
    return g_->GetValidationError(c, code);
  }
  bool GCode(int symbol, int code) {
    DContext c = Ctx(symbol);
    return g_->IsTypecodeValid(c, code);
  }
  std::string Y(int n) const { return std::to_string(year_ + n); }

  DMemRecSet sum_{LoadSymTable("ULLIST"), nullptr};
  DMemRecSet multi_{LoadSymTable("ULLIST"), nullptr};
  DMemRecSet rates_{LoadSymTable("ULLIST"), nullptr};
  std::unique_ptr<GULGridValidator> g_;
  int year_ = 0;
};

TEST_F(ULGrid, FirstRowLimits) {
  EXPECT_EQ(g_->GetCurrentPersonAge(), 40);
  // A first row of 0 means no change and passes, as does an increase of exactly the minimum of
  // 25,000; the 20,000 below is short of it.
  for (double first : {0.0, 25000.0}) {
    SumRow(1, first);
    EXPECT_EQ(GTest(ulsym::SumInsuredAdjustments_4482), 0) << first;
  }
  SumRow(1, 20000);
  EXPECT_EQ(GTest(ulsym::SumInsuredAdjustments_4482), -1);
  EXPECT_EQ(g_->GetRowCounter(), 1);
  EXPECT_EQ(GMessage(ulsym::SumInsuredAdjustments_4482, -1), "UL0096 Duration # 2, Age # 41, Year # " + Y(1) +
                                    ": Face increases cannot be less than 25000.00, and Face decreases are not allowed "
                                    "before Duration # 10. Please review.");
  // The message reads the head-office flag when it is made, so the earliest duration for a
  // decrease changes from 10 to 3 without a new test.
  info_.m_bHeadOffice = true;
  EXPECT_NE(GMessage(ulsym::SumInsuredAdjustments_4482, -1).find("before Duration # 3."), std::string::npos);
  // The multi-coverage grid follows the same rules.
  Fill(&multi_, {20000});
  EXPECT_EQ(GTest(ulsym::MultipleCoverageSumInsuredAdjustments), -1);
}

// D1 is the last duration that allows an increase and D2 the last that allows a decrease. At age
// 40 they are 81 - 40 = 41 and, with cost type 0, 60.
TEST_F(ULGrid, LaterRowsByAgeAndCostType) {
  EXPECT_EQ(g_->D1(), 41);
  EXPECT_EQ(g_->D2(), 60);
  SumRow(10, -5000);
  EXPECT_EQ(GTest(ulsym::SumInsuredAdjustments_4482), -1);
  EXPECT_EQ(g_->GetRowCounter(), 10);
  EXPECT_EQ(GMessage(ulsym::SumInsuredAdjustments_4482, -1), "UL0097 Duration # 11, Age # 50, Year # " + Y(10) +
                                    ": Face increases cannot be less than 25000.00, and Face decreases cannot be less "
                                    "than 10000.00. Please review.");
  // Both minimums are inclusive: a decrease of exactly 10,000 passes, while an increase of 24,999
  // is one short.
  SumRow(10, -10000);
  EXPECT_EQ(GTest(ulsym::SumInsuredAdjustments_4482), 0);
  SumRow(10, 24999);
  EXPECT_EQ(GTest(ulsym::SumInsuredAdjustments_4482), -1);
  // Row 41 is duration 42, one past D1, so 30,000 is refused although it is above the minimum. A
  // decrease in the same row is still allowed.
  SumRow(41, 30000);
  EXPECT_EQ(GTest(ulsym::SumInsuredAdjustments_4482), -1);
  EXPECT_EQ(GMessage(ulsym::SumInsuredAdjustments_4482, -1), "UL0098 Duration # 42, Age # 81, Year # " + Y(41) +
                                    ": Face increases are not allowed after Duration # 41, and Face decreases cannot "
                                    "be less than 10000.00. Please review.");
  SumRow(41, -10000);
  EXPECT_EQ(GTest(ulsym::SumInsuredAdjustments_4482), 0);
  // Row 60 is duration 61, past D2, where nothing may change any more. This has its own code,
  // -99999, and its own wording; row 59, duration 60, is the last that passes.
  SumRow(60, -20000);
  EXPECT_EQ(GTest(ulsym::SumInsuredAdjustments_4482), -99999);
  EXPECT_EQ(GMessage(ulsym::SumInsuredAdjustments_4482, -99999), "UL0098 Duration # 61, Age # 100, Year # " + Y(60) +
                                        ": Face decreases are not allowed after Duration # 60. Please review.");
  SumRow(59, -20000);
  EXPECT_EQ(GTest(ulsym::SumInsuredAdjustments_4482), 0);
  // D2 by cost type: 3 gives 85 − age but at least 20; another type 81 − age.
  Put(ulsym::CostOfInsuranceType, 3);
  EXPECT_EQ(g_->D2(), 45);
  Put(ulsym::CostOfInsuranceType, 2);
  EXPECT_EQ(g_->D2(), 41);
  Put(ulsym::CostOfInsuranceType, 3);
  // At age 70 the sum is 85 - 70 = 15, which is raised to 20; at 60 the result of 25 stands.
  Put(ulsym::ParticipantEditedShown, static_cast<double>(Add(1, 0, 0, 70)));
  EXPECT_EQ(g_->D2(), 20);
  Put(ulsym::ParticipantEditedShown, static_cast<double>(Add(1, 0, 0, 60)));
  EXPECT_EQ(g_->D2(), 25);
  EXPECT_EQ(g_->D1(), 21);
}

TEST_F(ULGrid, EarlyReductionOutsideHeadOffice) {
  // Row 8 is duration 9, still within the first 9 years, and row 9 is duration 10, the first in
  // which a reduction passes.
  SumRow(8, -20000);
  EXPECT_EQ(GTest(ulsym::SumInsuredAdjustments_4482), -1);
  // The code is the same -1 as for the other row rules, so this flag is what tells the message to
  // use the early-reduction wording. Each new test sets it afresh, as the passing row below shows.
  EXPECT_TRUE(g_->EarlyReduction());
  EXPECT_EQ(GMessage(ulsym::SumInsuredAdjustments_4482, -1), "Sum insured cannot be reduced in the first 9 years.");
  SumRow(9, -20000);
  EXPECT_EQ(GTest(ulsym::SumInsuredAdjustments_4482), 0);
  EXPECT_FALSE(g_->EarlyReduction());
  info_.m_bHeadOffice = true;
  SumRow(8, -20000);
  EXPECT_EQ(GTest(ulsym::SumInsuredAdjustments_4482), 0);
  EXPECT_FALSE(g_->EarlyReduction());
}

TEST_F(ULGrid, OneSolveForRowAndTheSetKeptInPlace) {
  Fill(&sum_, {0, 0, 0, 0}, {2, 4});
  // The test has to walk through the rows to count the marks, so the set is placed on a known row
  // first and must be back on it afterwards.
  sum_.Rewind();
  sum_.Skip(3);
  const long third = sum_.GetIndex();
  EXPECT_EQ(GTest(ulsym::SumInsuredAdjustments_4482), -1);
  EXPECT_EQ(g_->GetSolveForCount(), 2);
  EXPECT_EQ(sum_.GetIndex(), third);
  EXPECT_EQ(GMessage(ulsym::SumInsuredAdjustments_4482, -1), "Only one 'Solve For' allowed.");
  Fill(&sum_, {0, 0, 0, 0}, {2});
  EXPECT_EQ(GTest(ulsym::SumInsuredAdjustments_4482), 0);
  EXPECT_EQ(g_->GetSolveForCount(), 1);
}

TEST_F(ULGrid, PremiumIndexFactorAndCustomRates) {
  DRecSet* premiums = doc_->GetGrid(ulsym::SelectedPremiums);
  ASSERT_NE(premiums, nullptr);
  // A premium of 0 is refused unless its row is marked, as in the next fill. Row 1 is Duration # 1
  // here, while in the sum-insured grid it is Duration # 2.
  Fill(premiums, {0, 100}, {}, ulsym::PremiumType);
  EXPECT_EQ(GTest(ulsym::SelectedPremiums), -1);
  EXPECT_EQ(GMessage(ulsym::SelectedPremiums, -1), "UL0099 Duration # 1 Premium must be greater than zero. Please review.");
  Fill(premiums, {0, 100}, {1}, ulsym::PremiumType);
  EXPECT_EQ(GTest(ulsym::SelectedPremiums), 0);
  Fill(premiums, {50}, {}, ulsym::PremiumType);
  EXPECT_EQ(GTest(ulsym::SelectedPremiums), 0);
  // The limits 0 and 4 themselves are valid, and the two sides have different codes: -4 above the
  // range and -3 below it.
  const std::vector<std::pair<double, int>> factors = {{4.5, -4}, {-1, -3}, {4, 0}, {0, 0}};
  for (auto [factor, code] : factors) {
    Put(ulsym::RetirementAmount, factor);
    EXPECT_EQ(GTest(ulsym::RetirementAmount), code) << factor;
  }
  EXPECT_EQ(GMessage(ulsym::RetirementAmount, -4), "UL0031 Valid values for Index Factor are 0 to 4. Please review.");
  auto rates = [&](std::initializer_list<double> list) {
    rates_.Zap();
    for (double r : list) {
      rates_.Append();
      rates_.PokeDouble(ulsym::RowReturn, r);
      rates_.Flush();
    }
    return GTest(ulsym::CustomRateRows);
  };
  // Rates are fractions, so the limits -0.9999 and 0.3 are the -99.99 % and 30.00 % of the
  // message, and both are still valid.
  EXPECT_EQ(rates({0.3, -0.9999}), 0);
  EXPECT_EQ(rates({0.1, 0.31}), -1);
  EXPECT_EQ(rates({-1.0}), -1);
  // With this option on, the rate of -1.0 that was just refused is accepted.
  Put(ulsym::TSXReturnsInUse, 1);
  EXPECT_EQ(rates({-1.0}), 0);
  EXPECT_EQ(GMessage(ulsym::CustomRateRows, -1), "UL0129 Rate values must be between -99.99 % and 30.00 % inclusive. Please review.");
  // A field without a text of its own gets a general one made of its symbol number and the code.
  EXPECT_EQ(GMessage(ulsym::Age_4305, -1), "Validation Error: field 4305 Code -1");
}

TEST_F(ULGrid, AgeBoxAndTypeCodesByGridType) {
  const std::vector<std::pair<std::vector<std::pair<int, double>>, int>> age = {
      {{{ulsym::ProductCode, 21}}, 0}, {{{ulsym::ProductCode, 22}}, 1}, {{{ulsym::ProductCode, 21}, {ulsym::MultipleLumivest, 1}}, 1}};
  for (const auto& [given, answer] : age) {
    // Values put for one case stay for the next, which is why the last case sets product code 21
    // again: its answer of 1 must come from the multiple option alone.
    for (auto [s, x] : given) Put(s, x);
    DContext c = Ctx(ulsym::Age_4305);
    EXPECT_EQ(g_->AvailabilityTest(c), answer);
  }
  // The option that made the age box answer 1 is still on, and another field answers 0 all the
  // same.
  DContext other = v_->GetContext(ulsym::SumInsuredAdjustments_4482);
  EXPECT_EQ(g_->AvailabilityTest(other), 0);
  EXPECT_TRUE(GCode(ulsym::PremiumType, 1));
  EXPECT_FALSE(GCode(ulsym::PremiumType, 4));
  EXPECT_TRUE(GCode(ulsym::PremiumType, 2));
  EXPECT_TRUE(GCode(ulsym::Type, 1));
  EXPECT_FALSE(GCode(ulsym::AmountKind, 4));
  EXPECT_TRUE(GCode(ulsym::AmountKind, 1));
  // Automatic increases count as a solve-for already chosen, so code 1 is no longer offered in
  // either column, while code 2 stays.
  Put(ulsym::AutomaticIncreases, 1);
  EXPECT_TRUE(g_->SolveForSelected());
  EXPECT_FALSE(GCode(ulsym::PremiumType, 1));
  EXPECT_FALSE(GCode(ulsym::Type, 1));
  EXPECT_TRUE(GCode(ulsym::Type, 2));
  Put(ulsym::AutomaticIncreases, 0);
  // Product type 15 takes code 1 from the Type column but leaves it in the premium column.
  Put(ulsym::ProductType, 15);
  EXPECT_FALSE(GCode(ulsym::Type, 1));
  EXPECT_TRUE(GCode(ulsym::PremiumType, 1));
}

TEST_F(ULGrid, SolveForSearchesTheOtherGridsByGridType) {
  DRecSet* premiums = doc_->GetGrid(ulsym::SelectedPremiums);
  DRecSet* deposits = doc_->GetGrid(ulsym::AdditionalDeposits_4479);
  DRecSet* incomes = doc_->GetGrid(ulsym::AnnualIncomes);
  ASSERT_TRUE(premiums && deposits && incomes);
  Fill(premiums, {100}, {}, ulsym::PremiumType);
  Fill(incomes, {0});
  Fill(&sum_, {0});
  Fill(deposits, {0, 0}, {2});
  using G = GULGridValidator;
  // A mark in the grid being edited does not count against itself, so the deposit grid answers
  // false while the other three amount grids find the mark. The loan grid searches none.
  const std::vector<std::pair<G::gridtype, bool>> depositMarked = {
      {G::kAddDeposit, false}, {G::kSumInsured, true}, {G::kSelectedPremium, true}, {G::kAnnualIncome, true},
      {G::kLoan, false}};
  for (auto [type, answer] : depositMarked) {
    g_->SetGridType(type);
    EXPECT_EQ(g_->GetGridType(), type);
    EXPECT_EQ(g_->CheckAmountArrayForSolveFor(), answer) << type;
  }
  Fill(deposits, {0});
  // The mark moves from the deposits to the sum insured, and the answers of those two grids change
  // places.
  Fill(&sum_, {0, 0}, {2});
  const std::vector<std::pair<G::gridtype, bool>> sumMarked = {
      {G::kAddDeposit, true}, {G::kSumInsured, false}, {G::kSelectedPremium, true}, {G::kAnnualIncome, true},
      {G::kLoan, false}};
  for (auto [type, answer] : sumMarked) {
    g_->SetGridType(type);
    EXPECT_EQ(g_->CheckAmountArrayForSolveFor(), answer) << type;
  }
  // The loan grid's answer: no grid is searched, the proposal's own options still count.
  g_->SetGridType(G::kLoan);
  EXPECT_FALSE(g_->SolveForSelected());
  // A premium option of 3 is enough on its own, with no grid searched.
  Put(ulsym::PremiumOption, 3);
  EXPECT_TRUE(g_->SolveForSelected());
}
