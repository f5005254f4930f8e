#include <gtest/gtest.h>

#include "ULFixture.h"
#include "ULIds.h"

namespace {

class Concepts : public ULProposal {};

TEST_F(Concepts, ProgramKinds) {
  struct Case {
    int program;
    bool loan, elevra, single;
  };
  for (const Case& c : {Case{0, false, false, false}, Case{1, false, true, true}, Case{2, false, true, false},
                        Case{3, false, false, false}, Case{4, true, false, true}, Case{5, true, false, false}}) {
    doc_->PokeInt(ulid::Program, c.program);
    EXPECT_EQ(doc_->isILP(), c.loan) << c.program;
    EXPECT_EQ(doc_->isAccountElevra(), c.elevra) << c.program;
    EXPECT_EQ(doc_->isSingleDeposit(), c.single) << c.program;
  }
}

TEST_F(Concepts, TheTwoConceptTables) {
  doc_->DefaultIllustConcept_FundMaximizer();
  EXPECT_EQ(doc_->PeekDouble(4436), 100000.0);
  EXPECT_EQ(doc_->PeekInt(4390), 1);
  EXPECT_EQ(doc_->PeekInt(4463), 7);
  EXPECT_EQ(doc_->PeekInt(4376), 5);
  EXPECT_EQ(doc_->PeekInt(6250), 2);
  doc_->DefaultIllustConcept_QuickPay();
  EXPECT_EQ(doc_->PeekDouble(4436), 10000.0);
  EXPECT_EQ(doc_->PeekInt(4390), 10);
  EXPECT_EQ(doc_->PeekInt(4463), 6);
  EXPECT_EQ(doc_->PeekInt(4376), 10);
  EXPECT_EQ(doc_->PeekInt(6352), 2);
  EXPECT_EQ(doc_->PeekInt(4061), 1);
  EXPECT_EQ(doc_->PeekInt(4052), 0);
}

TEST_F(Concepts, TheRegularZiruruvitionWithoutShelterElevra) {
  doc_->SetPreference(ulid::PrefShelter, 0);
  doc_->SetPreference(ulid::PrefFrequency, 4);
  doc_->SetPreference(1001, 20);
  doc_->DefaultIllustConcept_RegIllust();
  EXPECT_EQ(doc_->PeekInt(6343), 3);
  EXPECT_EQ(doc_->PeekInt(4356), 0);
  EXPECT_EQ(doc_->PeekInt(4472), 4);
  EXPECT_EQ(doc_->PeekInt(4473), 2);
  EXPECT_EQ(doc_->PeekDouble(5097), 50000.0);
  EXPECT_EQ(doc_->PeekInt(4376), 20);
  doc_->SetPreference(ulid::PrefShelter, 1);
  doc_->SetPreference(1901, 2);
  doc_->SetPreference(1912, 7500);
  doc_->DefaultIllustConcept_RegIllust();
  EXPECT_EQ(doc_->PeekInt(4356), 1);
  EXPECT_EQ(doc_->PeekInt(6343), 2);
  EXPECT_EQ(doc_->PeekDouble(5097), 7500.0);
}

TEST_F(Concepts, TheLoanProgramDefaults) {
  ASSERT_NE(doc_->GetRates(), nullptr);
  for (int program : {4, 5}) {
    doc_->PokeInt(ulid::Program, program);
    doc_->PokeInt(6801, 0);
    doc_->PokeInt(6816, 0);
    doc_->DefaultInvestmentLoanProgram_SingleDeposit();
    EXPECT_EQ(doc_->PeekDouble(4436), program == 4 ? 75000.0 : 25000.0);
    EXPECT_EQ(doc_->PeekInt(4390), program == 4 ? 1 : 3);
    EXPECT_NEAR(doc_->PeekDouble(6833) - doc_->PeekDouble(6688), 0.02, 1e-9);
    EXPECT_NE(doc_->PeekDouble(6688), 0.0);
    EXPECT_EQ(doc_->PeekInt(4356), 1);  // from 6343 = 1
    EXPECT_EQ(doc_->PeekInt(5100), 1);
    EXPECT_EQ(doc_->PeekInt(5098), 1);
    EXPECT_EQ(doc_->PeekInt(4463), 7);
    EXPECT_EQ(doc_->PeekInt(6696), 100);
    EXPECT_EQ(doc_->PeekInt(6801), 1);
    EXPECT_EQ(doc_->PeekInt(6816), 10);
  }
  doc_->DefaultInvestmentLoanProgram_QuickDeposit();
  EXPECT_EQ(doc_->PeekInt(4463), 6);
  EXPECT_EQ(doc_->PeekInt(4376), 10);
}

TEST_F(Concepts, RepaymentRows) {
  doc_->ResetLoanInterestRepaymentDefaults(3);
  EXPECT_EQ(doc_->PeekInt(6809), 1);
  EXPECT_EQ(doc_->PeekDouble(6810), 10000.0);
  EXPECT_EQ(doc_->PeekInt(6811), 2);
  EXPECT_EQ(doc_->PeekInt(6812), 10);
  for (int symbol = 6801; symbol <= 6816; ++symbol) doc_->PokeInt(symbol, 9);
  doc_->ResetLoanInterestRepaymentDefaults(0);
  doc_->ResetLoanInterestRepaymentDefaults(5);
  for (int symbol = 6801; symbol <= 6816; ++symbol) EXPECT_EQ(doc_->PeekInt(symbol), 9) << symbol;
}

TEST_F(Concepts, ShelterElevraOptions) {
  struct Case {
    int option, increase, both, decrease, stored;
  };
  for (const Case& c : {Case{0, 1, 0, 0, 0}, Case{1, 0, 1, 0, 1}, Case{2, 0, 0, 1, 2}}) {
    doc_->PokeInt(6343, c.option);
    doc_->PokeInt(4356, 0);
    doc_->SetupShelterElevraOptions();
    EXPECT_EQ(doc_->PeekInt(4356), 1);
    EXPECT_EQ(doc_->PeekInt(5099), c.increase);
    EXPECT_EQ(doc_->PeekInt(5100), c.both);
    EXPECT_EQ(doc_->PeekInt(5101), c.decrease);
    EXPECT_EQ(doc_->PeekInt(5098), c.stored);
  }
  doc_->PokeInt(6343, 3);
  doc_->SetupShelterElevraOptions();
  for (int symbol : {4356, 5099, 5100, 5101}) EXPECT_EQ(doc_->PeekInt(symbol), 0);
  for (int symbol : {5099, 5100, 5101, 5098}) doc_->PokeInt(symbol, 9);
  doc_->PokeInt(6343, 7);
  doc_->SetupShelterElevraOptions();
  EXPECT_EQ(doc_->PeekInt(4356), 1);
  for (int symbol : {5099, 5100, 5101, 5098}) EXPECT_EQ(doc_->PeekInt(symbol), 9);
}

TEST_F(Concepts, The250Rule) {
  struct Case {
    bool transfer, redate;
    int t, r, optimal, code;
  };
  for (const Case& c : {Case{true, true, 1, 0, 0, 0}, Case{true, false, 1, 0, 0, 0}, Case{false, true, 0, 1, 0, 1},
                        Case{false, false, 0, 0, 1, 2}}) {
    doc_->Manage250Rule(c.transfer, c.redate, true);
    EXPECT_EQ(doc_->PeekInt(5988), c.t);
    EXPECT_EQ(doc_->PeekInt(5987), c.r);
    EXPECT_EQ(doc_->PeekInt(6868), c.optimal);
    EXPECT_EQ(doc_->PeekInt(6250), c.code);
  }
}

TEST_F(Concepts, ReportsOfEachProgram) {
  doc_->PokeInt(ulid::Program, 1);
  doc_->PokeInt(ulid::ReportLanguage, 7);
  doc_->GetReports(0);
  EXPECT_EQ(doc_->PeekLong(ulid::ChosenReports), 1);
  EXPECT_EQ(doc_->PeekInt(ulid::ReportLanguage), 7);
  DRecSet* reports = Session()->GetReports();
  ASSERT_NE(reports, nullptr);
  long loan = -1;
  for (bool more = reports->GoTop(); more && reports->Valid(); more = reports->Skip(1))
    if (loan < 0 && reports->PeekInt(1206) == 333) loan = reports->GetIndex();
  if (loan < 0) {
    ASSERT_TRUE(reports->Append());
    reports->PokeInt(1206, 333);
    ASSERT_TRUE(reports->Flush());
    loan = reports->GetIndex();
  }
  doc_->PokeInt(ulid::Program, 4);
  {
    std::ifstream in(path_ + "/windows/vosk.ini");
    std::string ini((std::istreambuf_iterator<char>(in)), {});
    ini.replace(ini.find("Language=0"), 10, "Language=1");
    std::ofstream(path_ + "/windows/vosk.ini") << ini;
  }
  CAppConfig::Init("");
  doc_->GetReports(0);
  EXPECT_EQ(doc_->PeekInt(ulid::ReportLanguage), 1);
  EXPECT_EQ(doc_->PeekLong(ulid::ChosenReports), loan) << "first " << loan;
}

}  // namespace
