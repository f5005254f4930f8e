/*
 * Checks the defaults that the document writes into its own fields for the illustration concepts,
 * the loan programs, the shelter options, the 250 rule and the choice of reports. A test prepares
 * fields or preferences, calls one of the document's methods and reads the results back by symbol.
 * Values stay in the document between calls of the same test, so the order of calls matters: later
 * calls must overwrite or leave alone what earlier ones wrote. Several tests first store a value
 * that the method would not write, so that a field left untouched can be told from one that was
 * set.
 */
#include <gtest/gtest.h>

#include "ULFixture.h"
#include "allsym.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// GoogleTest constructs a new fixture object for each TEST_F, but that alone does not renew
// process-wide state such as the CAppConfig singleton.
class Concepts : public ULProposal {};

TEST_F(Concepts, ProgramKinds) {
  struct Case {
    int program;
    bool loan, elevra, single;
  };
  // Programs 1 and 2 are the elevra pair and 4 and 5 the loan pair, with 1 and 4 the single
  // deposits. Program 4 is thus both loan and single, while 0 and 3 answer false to all three
  // questions.
  for (const Case& c : {Case{0, false, false, false}, Case{1, false, true, true}, Case{2, false, true, false},
                        Case{3, false, false, false}, Case{4, true, false, true}, Case{5, true, false, false}}) {
    doc_->PokeInt(ulsym::Program, c.program);
    EXPECT_EQ(doc_->isILP(), c.loan) << c.program;
    EXPECT_EQ(doc_->isAccountElevra(), c.elevra) << c.program;
    EXPECT_EQ(doc_->isSingleDeposit(), c.single) << c.program;
  }
}

TEST_F(Concepts, TheTwoConceptTables) {
  doc_->DefaultIllustConcept_FundMaximizer();
  EXPECT_EQ(doc_->PeekDouble(ulsym::PremiumAmount), 100000.0);
  EXPECT_EQ(doc_->PeekInt(ulsym::PayToDuration), 1);
  EXPECT_EQ(doc_->PeekInt(ulsym::FirstGoal), 7);
  EXPECT_EQ(doc_->PeekInt(ulsym::FirstGoalYear), 5);
  EXPECT_EQ(doc_->PeekInt(ulsym::Strategy), 2);
  // Runs on the fields the first concept has just filled, so it must replace them: the goal goes
  // from 7 to 6 and the payment duration from 1 to 10.
  doc_->DefaultIllustConcept_QuickPay();
  EXPECT_EQ(doc_->PeekDouble(ulsym::PremiumAmount), 10000.0);
  EXPECT_EQ(doc_->PeekInt(ulsym::PayToDuration), 10);
  EXPECT_EQ(doc_->PeekInt(ulsym::FirstGoal), 6);
  EXPECT_EQ(doc_->PeekInt(ulsym::FirstGoalYear), 10);
  EXPECT_EQ(doc_->PeekInt(ulsym::SumInsuredKind), 2);
  EXPECT_EQ(doc_->PeekInt(ulsym::GoalByDuration), 1);
  EXPECT_EQ(doc_->PeekInt(ulsym::GoalByAge), 0);
}

TEST_F(Concepts, TheRegularZiruruvitionWithoutShelterElevra) {
  doc_->SetPreference(allsym::ShelterElevraOn, 0);
  doc_->SetPreference(allsym::PremiumFrequency, 4);
  doc_->SetPreference(allsym::GoalDuration, 20);
  // The preferences are read during this call, so they have to be set before it. The frequency 4
  // and the duration 20 come out as PremiumFrequency and FirstGoalYear.
  doc_->DefaultIllustConcept_RegIllust();
  EXPECT_EQ(doc_->PeekInt(ulsym::ShelterElevraOption), 3);
  EXPECT_EQ(doc_->PeekInt(ulsym::AutomaticIncreases), 0);
  EXPECT_EQ(doc_->PeekInt(ulsym::PremiumFrequency), 4);
  EXPECT_EQ(doc_->PeekInt(ulsym::PremiumOption), 2);
  EXPECT_EQ(doc_->PeekDouble(ulsym::DecreaseLimit), 50000.0);
  EXPECT_EQ(doc_->PeekInt(ulsym::FirstGoalYear), 20);
  // With the shelter on, the option and the decrease limit follow the preferences, so 3 becomes 2
  // and 50000 becomes 7500. The call must be repeated for the new preferences to reach the fields.
  doc_->SetPreference(allsym::ShelterElevraOn, 1);
  doc_->SetPreference(allsym::ShelterElevraIncreaseOption, 2);
  doc_->SetPreference(allsym::DecreaseAmount, 7500);
  doc_->DefaultIllustConcept_RegIllust();
  EXPECT_EQ(doc_->PeekInt(ulsym::AutomaticIncreases), 1);
  EXPECT_EQ(doc_->PeekInt(ulsym::ShelterElevraOption), 2);
  EXPECT_EQ(doc_->PeekDouble(ulsym::DecreaseLimit), 7500.0);
}

TEST_F(Concepts, TheLoanProgramDefaults) {
  ASSERT_NE(doc_->GetRates(), nullptr);
  for (int program : {4, 5}) {
    doc_->PokeInt(ulsym::Program, program);
    // Cleared on each pass; otherwise the values 1 and 10 left by program 4 would satisfy the
    // checks for program 5.
    doc_->PokeInt(ulsym::CapitalRepayment1Kind, 0);
    doc_->PokeInt(ulsym::CapitalRepayment4Year, 0);
    doc_->DefaultInvestmentLoanProgram_SingleDeposit();
    // One method serves both programs and branches on the stored program: 4 pays 75000 to duration
    // 1, 5 pays 25000 to duration 3.
    EXPECT_EQ(doc_->PeekDouble(ulsym::PremiumAmount), program == 4 ? 75000.0 : 25000.0);
    EXPECT_EQ(doc_->PeekInt(ulsym::PayToDuration), program == 4 ? 1 : 3);
    // The two rates must lie 0.02 apart, for instance 0.07 against 0.05. The tolerance absorbs the
    // rounding of the subtraction, and the next check rules out a loan rate left at zero, which
    // the difference alone would not notice.
    EXPECT_NEAR(doc_->PeekDouble(ulsym::InvestmentRate) - doc_->PeekDouble(ulsym::LoanInterestRate), 0.02, 1e-9);
    EXPECT_NE(doc_->PeekDouble(ulsym::LoanInterestRate), 0.0);
    EXPECT_EQ(doc_->PeekInt(ulsym::AutomaticIncreases), 1);  // from 6343 = 1
    EXPECT_EQ(doc_->PeekInt(ulsym::IncreaseAndDecrease), 1);
    EXPECT_EQ(doc_->PeekInt(ulsym::ShelterOptionStored), 1);
    EXPECT_EQ(doc_->PeekInt(ulsym::FirstGoal), 7);
    EXPECT_EQ(doc_->PeekInt(ulsym::LoanToYear), 100);
    EXPECT_EQ(doc_->PeekInt(ulsym::CapitalRepayment1Kind), 1);
    EXPECT_EQ(doc_->PeekInt(ulsym::CapitalRepayment4Year), 10);
  }
  // The program is still 5 from the last pass of the loop. Only the goal is looked at here, which
  // moves from 7 to 6.
  doc_->DefaultInvestmentLoanProgram_QuickDeposit();
  EXPECT_EQ(doc_->PeekInt(ulsym::FirstGoal), 6);
  EXPECT_EQ(doc_->PeekInt(ulsym::FirstGoalYear), 10);
}

TEST_F(Concepts, RepaymentRows) {
  doc_->ResetLoanInterestRepaymentDefaults(3);
  EXPECT_EQ(doc_->PeekInt(ulsym::CapitalRepayment3Kind), 1);
  EXPECT_EQ(doc_->PeekDouble(ulsym::CapitalRepayment3Amount), 10000.0);
  EXPECT_EQ(doc_->PeekInt(ulsym::CapitalRepayment3Timing), 2);
  EXPECT_EQ(doc_->PeekInt(ulsym::CapitalRepayment3Year), 10);
  // Walks the symbols as plain integers, so it relies on the four repayment rows being numbered
  // without foreign symbols between the first kind and the last year. The 9 differs from the
  // defaults 1, 10000, 2 and 10, so a stray write would show.
  for (int symbol = ulsym::CapitalRepayment1Kind; symbol <= ulsym::CapitalRepayment4Year; ++symbol) doc_->PokeInt(symbol, 9);
  // Rows run from 1 to 4; 0 and 5 are the nearest numbers outside and must change nothing.
  doc_->ResetLoanInterestRepaymentDefaults(0);
  doc_->ResetLoanInterestRepaymentDefaults(5);
  for (int symbol = ulsym::CapitalRepayment1Kind; symbol <= ulsym::CapitalRepayment4Year; ++symbol) EXPECT_EQ(doc_->PeekInt(symbol), 9) << symbol;
}

TEST_F(Concepts, ShelterElevraOptions) {
  struct Case {
    int option, increase, both, decrease, stored;
  };
  // Exactly one of the three direction flags is set per option, and the option itself is stored:
  // option 1 gives 0, 1, 0 and stores 1. As the rows share the document, each call must also clear
  // the flag of the row before.
  for (const Case& c : {Case{0, 1, 0, 0, 0}, Case{1, 0, 1, 0, 1}, Case{2, 0, 0, 1, 2}}) {
    doc_->PokeInt(ulsym::ShelterElevraOption, c.option);
    doc_->PokeInt(ulsym::AutomaticIncreases, 0);
    doc_->SetupShelterElevraOptions();
    EXPECT_EQ(doc_->PeekInt(ulsym::AutomaticIncreases), 1);
    EXPECT_EQ(doc_->PeekInt(ulsym::IncreaseOnly), c.increase);
    EXPECT_EQ(doc_->PeekInt(ulsym::IncreaseAndDecrease), c.both);
    EXPECT_EQ(doc_->PeekInt(ulsym::DecreaseOnly), c.decrease);
    EXPECT_EQ(doc_->PeekInt(ulsym::ShelterOptionStored), c.stored);
  }
  // The last row left AutomaticIncreases and DecreaseOnly at 1, so the zeros below prove that this
  // option clears them.
  doc_->PokeInt(ulsym::ShelterElevraOption, ultc::ULSHELTER::None);
  doc_->SetupShelterElevraOptions();
  for (int symbol : {ulsym::AutomaticIncreases, ulsym::IncreaseOnly, ulsym::IncreaseAndDecrease, ulsym::DecreaseOnly}) EXPECT_EQ(doc_->PeekInt(symbol), 0);
  for (int symbol : {ulsym::IncreaseOnly, ulsym::IncreaseAndDecrease, ulsym::DecreaseOnly, ulsym::ShelterOptionStored}) doc_->PokeInt(symbol, 9);
  // An option outside the known ones still switches AutomaticIncreases on, from the 0 left by the
  // previous call, but leaves the direction flags and the stored option as they were.
  doc_->PokeInt(ulsym::ShelterElevraOption, 7);
  doc_->SetupShelterElevraOptions();
  EXPECT_EQ(doc_->PeekInt(ulsym::AutomaticIncreases), 1);
  for (int symbol : {ulsym::IncreaseOnly, ulsym::IncreaseAndDecrease, ulsym::DecreaseOnly, ulsym::ShelterOptionStored}) EXPECT_EQ(doc_->PeekInt(symbol), 9);
}

TEST_F(Concepts, The250Rule) {
  struct Case {
    bool transfer, redate;
    int t, r, optimal, code;
  };
  // Transfer takes precedence over redating, so the first two rows give the same result. The
  // optimal option is chosen only when both are false, and the strategy code is 0, 1 or 2
  // accordingly.
  for (const Case& c : {Case{true, true, 1, 0, 0, 0}, Case{true, false, 1, 0, 0, 0}, Case{false, true, 0, 1, 0, 1},
                        Case{false, false, 0, 0, 1, 2}}) {
    doc_->Manage250Rule(c.transfer, c.redate, true);
    EXPECT_EQ(doc_->PeekInt(ulsym::TransferExcessOut), c.t);
    EXPECT_EQ(doc_->PeekInt(ulsym::RedateContract), c.r);
    EXPECT_EQ(doc_->PeekInt(ulsym::OptimalOption), c.optimal);
    EXPECT_EQ(doc_->PeekInt(ulsym::Strategy), c.code);
  }
}

TEST_F(Concepts, ReportsOfEachProgram) {
  doc_->PokeInt(ulsym::Program, ultc::ULPROGRAMS::AccountElevraSingleDeposit);
  // A marker value: for this program GetReports must leave the language alone, so 7 has to
  // survive.
  doc_->PokeInt(ulsym::ReportLanguage, 7);
  doc_->GetReports(0);
  EXPECT_EQ(doc_->PeekLong(ulsym::ChosenReports), 1);
  EXPECT_EQ(doc_->PeekInt(ulsym::ReportLanguage), 7);
  DRecSet* reports = Session()->GetReports();
  ASSERT_NE(reports, nullptr);
  long loan = -1;
  // Keeps the index of the first report numbered 333; -1 means none has been found yet.
  for (bool more = reports->GoTop(); more && reports->Valid(); more = reports->Skip(1))
    if (loan < 0 && reports->PeekInt(allsym::ReportNumber) == 333) loan = reports->GetIndex();
  if (loan < 0) {
    ASSERT_TRUE(reports->Append());
    reports->PokeInt(allsym::ReportNumber, 333);
    // The new row is flushed before its index is taken, since that index is compared with
    // ChosenReports below.
    ASSERT_TRUE(reports->Flush());
    loan = reports->GetIndex();
  }
  doc_->PokeInt(ulsym::Program, ultc::ULPROGRAMS::InvestmentLoanSingleDeposit);
  {
    std::ifstream in(path_ + "/windows/vosk.ini");
    std::string ini((std::istreambuf_iterator<char>(in)), {});
    // The settings file must contain Language=0: if the text is not found, replace throws
    // std::out_of_range and the test fails here.
    ini.replace(ini.find("Language=0"), 10, "Language=1");
    std::ofstream(path_ + "/windows/vosk.ini") << ini;
  }
  // The settings have to be loaded again after the rewrite for the new language to be seen. A loan
  // program then takes its language from them and selects report 333 by its row index, not by its
  // number.
  CAppConfig::Init("");
  doc_->GetReports(0);
  EXPECT_EQ(doc_->PeekInt(ulsym::ReportLanguage), 1);
  EXPECT_EQ(doc_->PeekLong(ulsym::ChosenReports), loan) << "first " << loan;
}

}  // namespace
