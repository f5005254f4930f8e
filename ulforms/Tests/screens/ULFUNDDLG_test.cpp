// The account allocation page offscreen over a new proposal in its view, on the accounts editor's template:
// the amounts and totals of the account rows, account 999, the default rate, a changed row choice, the ILF
// accounts with custom rates, the investor-profile button with and without a primary owner; screenshots in
// both languages.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>

#include "DControls.h"
#include "DRecGrid.h"
#include "DSymTable.h"
#include "GULFundDialog.h"
#include "GULGrids.h"
#include "ULScreens.h"
#include "allsym.h"
#include "owl/win/faces.h"
#include "ULShots.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

constexpr int kPlain = 701, kIlf = 702;

class FundPage : public ULScreens {
 protected:
  explicit FundPage(int language = 0) : ULScreens(language) {}
  void SetUp() override {
    RegisterDialogControls();
    MakeView();
    const LONG today = static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate));
    AddPerson(doc->GetUL()->GetIndivs(), 1, 1, 1, BirthAt(45, today));
    DRecSet* p = doc->GetUL()->GetIndivs();
    p->PokeString(ulsym::FirstName, "Ada");
    p->PokeString(ulsym::LastName, "Lovelace");
    p->Flush();
    // Two accounts of the fund set: a plain one (4.5 % scenario rate, 3.75 % highest) and one that follows the
    // custom rates.
    DMemRecSet* funds = doc->GetFunds();
    for (auto [id, custom] : {std::pair{kPlain, 0}, {kIlf, 1}}) {
      funds->Append();
      funds->AssignId(id);
      funds->PokeDouble(allsym::RateOfScenario2, 4.5);
      funds->PokeDouble(allsym::LowestRate, 1.25);
      funds->PokeDouble(allsym::HighestRate, 3.75);
      funds->PokeInt(allsym::FollowsTheCustomRates, custom);
      funds->Flush();
    }
    Rows().Zap();
    for (auto [account, mix] : {std::pair{kPlain, 0.6}, {kPlain, 0.4}}) {
      Rows().Append();
      Rows().PokeInt(ulsym::Value4405, 1);
      Rows().PokeInt(ulsym::Fund, account);
      Rows().PokeDouble(ulsym::Allocation, mix);
      Rows().Flush();
    }
  }
  void TearDown() override {
    if (dlg_ && dlg_->HWindow) dlg_->Destroy();
    dlg_.reset();
  }
  GULFundDialog& Open() {
    dlg_ = std::make_unique<GULFundDialog>(view, "Hit_UL_Accts");
    dlg_->SetModule(module.get());
    EXPECT_TRUE(dlg_->Create());
    app.PumpWaitingMessages();
    return *dlg_;
  }
  DRecSet& Rows() { return *doc->GetGrid(ulsym::FundRows); }
  void Row(int position) { ASSERT_TRUE(ulgrid::GotoPosition(Rows(), position)); }
  // A change of a field as its control reports it.
  void Change(int id) {
    DContext bound(doc, id);
    DDialogContext c(dlg_.get(), GetDlgItem(dlg_->HWindow, id), bound, 0);
    dlg_->ControlChange(c);
  }
  bool Press(int id) {
    DContext bound(doc, id);
    DDialogContext c(dlg_.get(), GetDlgItem(dlg_->HWindow, id), bound, 0);
    return dlg_->BnClicked(c);
  }
  double At(int position, int field) {
    ulgrid::GotoPosition(Rows(), position);
    return Rows().PeekDouble(field);
  }
  std::unique_ptr<GULFundDialog> dlg_;
};

TEST_F(FundPage, AmountsAndTotalsFollowThePremiumAndTheAllocations) {
  GULFundDialog& page = Open();
  ASSERT_EQ(page.GetFundRows(), &Rows());
  doc->PokeDouble(ulsym::PremiumAmount, 10000);
  Change(ulsym::PremiumAmount);
  EXPECT_DOUBLE_EQ(At(0, ulsym::AmountAllocated), ulsym::Rider6000);
  EXPECT_DOUBLE_EQ(At(1, ulsym::AmountAllocated), 4000);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::TotalAmountAllocated), 10000);
  page.UpdateTotalAlloc_Pct_Amt();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::TotalAllocation), 1.0);
  doc->PokeDouble(ulsym::PremiumAmount, 20000);
  Change(ulsym::PremiumAmount);
  EXPECT_DOUBLE_EQ(At(0, ulsym::AmountAllocated), 12000);
  EXPECT_DOUBLE_EQ(At(1, ulsym::AmountAllocated), 8000);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::TotalAmountAllocated), 20000);
  // A row's allocation changed: its amount and both totals, the current row kept.
  Row(1);
  Rows().PokeDouble(ulsym::Allocation, 0.25);
  Rows().Flush();
  const long second = Rows().GetIndex();
  Change(ulsym::Allocation);
  EXPECT_EQ(Rows().GetIndex(), second);
  EXPECT_DOUBLE_EQ(At(1, ulsym::AmountAllocated), 5000);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::TotalAllocation), 0.85);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::TotalAmountAllocated), 17000);
}

TEST_F(FundPage, AccountChoicesSetTheirRates) {
  Open();
  // An account with 36010 = 4.5 and 36012 = 3.75: 0.0375 as average and subsequent rate; the limits shown.
  Row(0);
  Change(ulsym::Fund);
  EXPECT_DOUBLE_EQ(At(0, ulsym::FirstRate), 0.0375);
  EXPECT_DOUBLE_EQ(At(0, ulsym::SecondRate), 0.0375);
  Row(0);
  dlg_->vSetFundLimits();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::LowRateOfAnAllocation), 0.0125);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::CurrentRateOfAnAllocation), 0.045);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::HighRateOfAnAllocation), 0.0375);
  // No account: no rates, and the limits read 0.
  Row(0);
  Rows().PokeInt(ulsym::Fund, ultc::ULFUNDS::NoAccount);
  Rows().Flush();
  Change(ulsym::Fund);
  EXPECT_EQ(At(0, ulsym::FirstRate), 0.0);
  EXPECT_EQ(At(0, ulsym::SecondRate), 0.0);
  EXPECT_EQ(At(0, ulsym::FundShown), 999);
  EXPECT_EQ(doc->PeekDouble(ulsym::CurrentRateOfAnAllocation), 0.0);
  EXPECT_EQ(doc->PeekDouble(ulsym::HighRateOfAnAllocation), 0.0);
  // A changed row choice empties the row's account and its rates; the other row keeps its own.
  Row(1);
  Change(ulsym::Fund);
  ASSERT_DOUBLE_EQ(At(1, ulsym::FirstRate), 0.0375);
  Row(1);
  Rows().PokeInt(ulsym::Value4405, 2);
  Rows().Flush();
  Change(ulsym::Value4405);
  EXPECT_EQ(At(1, ulsym::Fund), 999);
  EXPECT_EQ(At(1, ulsym::FirstRate), 0.0);
  EXPECT_EQ(At(1, ulsym::Value4405), 2);
}

TEST_F(FundPage, IlfAccountsFollowTheCustomRates) {
  Open();
  doc->PokeInt(ulsym::CustomRates, 1);
  doc->PokeDouble(ulsym::Average, 0.071);
  struct Case {
    double year, rate;
    double years, average, later;
  };
  for (const Case& c : {Case{20, 0.04, 20, 0.071, 0.04}, Case{105, 0.04, 100, 0.071, 0.071}}) {
    doc->PokeDouble(ulsym::Value6217, c.year);
    doc->PokeDouble(ulsym::LevelRate, c.rate);
    Row(0);
    Rows().PokeInt(ulsym::Fund, kIlf);
    Rows().Flush();
    Change(ulsym::Fund);
    EXPECT_DOUBLE_EQ(At(0, ulsym::FirstRate), c.average) << c.year;
    EXPECT_DOUBLE_EQ(At(0, ulsym::Value4364), c.years) << c.year;
    EXPECT_DOUBLE_EQ(At(0, ulsym::SecondRate), c.later) << c.year;
    // The plain row keeps the account's default rate.
    EXPECT_DOUBLE_EQ(At(1, ulsym::FirstRate), 0.0) << c.year;
  }
  // Custom rates switched off: every ILF row back to the default rate; switched on without a source, the
  // grid's source becomes custom rates.
  doc->PokeInt(ulsym::CustomRates, 0);
  Change(ulsym::CustomRates);
  EXPECT_DOUBLE_EQ(At(0, ulsym::FirstRate), 0.0375);
  EXPECT_DOUBLE_EQ(At(0, ulsym::SecondRate), 0.0375);
  for (int f : {ulsym::CustomRatesInUse, ulsym::TSXReturnsInUse, ulsym::SPReturnsInUse}) doc->PokeInt(f, 0);
  doc->PokeInt(ulsym::CustomRates, 1);
  Change(ulsym::CustomRates);
  EXPECT_EQ(doc->PeekInt(ulsym::CustomRatesInUse), 1);
  EXPECT_DOUBLE_EQ(At(0, ulsym::FirstRate), 0.071);
}

TEST_F(FundPage, TheInvestorProfileButtonWithoutAPrimaryOwnerOnlyTellsSo) {
  DRecSet* p = doc->GetUL()->GetIndivs();
  p->Rewind();
  p->Skip(1);
  p->PokeInt(ulsym::PrimaryOwner, 0);
  p->Flush();
  Open();
  doc->GetSession()->GetInvestorProfiles()->Zap();
  pln::HeadlessBoxes().Clear();
  EXPECT_FALSE(Press(ulsym::InvestorProfile));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text.substr(0, 6), "UL0003");
  EXPECT_EQ(doc->GetSession()->GetInvestorProfiles()->GetRecordCount(), 0);
  EXPECT_EQ(p->PeekInt(ulsym::InvestorProfileValue16), 0);
}

TEST_F(FundPage, ACancelledProfilePromptChangesNothing) {
  DRecSet* p = doc->GetUL()->GetIndivs();
  p->Rewind();
  p->Skip(1);
  p->PokeInt(ulsym::InvestorProfileValue16, 1);
  p->PokeInt(ulsym::InvestorProfileValue2, 3);
  p->Flush();
  doc->GetSession()->LoadInvestorProfileFromParticipant(doc->GetUL()->GetInvest(), p);
  const int before = doc->GetUL()->GetInvest()->PeekInt(ulsym::InvestorProfileValue2);
  Open();
  WhenShown([] { SendMessageA(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  EXPECT_FALSE(Press(ulsym::InvestorProfile));
  // The prompt was reached: the session's profile records hold the owner's saved profile.
  ASSERT_EQ(doc->GetSession()->GetInvestorProfiles()->GetRecordCount(), 1);
  doc->GetSession()->GetInvestorProfiles()->Rewind();
  doc->GetSession()->GetInvestorProfiles()->Skip(1);
  EXPECT_EQ(doc->GetSession()->GetInvestorProfiles()->PeekInt(ulsym::InvestorProfileValue2), 3);
  EXPECT_EQ(doc->GetUL()->GetInvest()->PeekInt(ulsym::InvestorProfileValue2), before);
  p->Rewind();
  p->Skip(1);
  EXPECT_EQ(p->PeekInt(ulsym::InvestorProfileValue16), 1);
  EXPECT_EQ(p->PeekInt(ulsym::InvestorProfileValue2), 3);
}

// The owner is a known client: the questionnaire (no saved profile) saves the answers with the participant
// and, with "Save Client on exit", with the client; the prompt (a saved profile) answered with a new
// questionnaire saves them with both.
TEST_F(FundPage, BothProfileFlowsWithAKnownClient) {
  DRecSet* p = doc->GetUL()->GetIndivs();
  p->Rewind();
  p->Skip(1);
  DRecSet* clients = doc->GetSession()->GetClients();
  ASSERT_NE(clients, nullptr);
  clients->Append();
  clients->PokeString(allsym::FirstName_29001, "Ada");
  clients->PokeString(allsym::LastName_29002, "Lovelace");
  clients->PokeInt(allsym::Sex, p->PeekInt(ulsym::Sex));
  clients->PokeJulian(allsym::BirthDate, p->PeekJulian(ulsym::BirthDate));
  clients->Flush();
  const long client = doc->GetSession()->DoesClientExist("Lovelace", "Ada", p->PeekInt(ulsym::Sex),
                                                        static_cast<LONG>(p->PeekJulian(ulsym::BirthDate)));
  ASSERT_GE(client, 0);
  auto clientAnswer = [&] {
    clients->Goto(client);
    return clients->PeekInt(allsym::ProfileAnswer2);
  };
  DRecSet* profiles = doc->GetSession()->GetInvestorProfiles();
  // The questionnaire's answers: 4 to the second question.
  profiles->Zap();
  profiles->Append();
  profiles->PokeInt(ulsym::InvestorProfileValue2, 4);
  profiles->Flush();
  doc->SetSaveClientOnExit(true);
  Open();
  WhenShown([] { SendMessageA(GetActiveWindow(), WM_COMMAND, IDOK, 0); });
  EXPECT_FALSE(Press(ulsym::InvestorProfile));
  p->Rewind();
  p->Skip(1);
  EXPECT_EQ(p->PeekInt(ulsym::InvestorProfileValue2), 4);
  EXPECT_EQ(clientAnswer(), 4);
  // The saved profile (3 to that question) prompted for; a new questionnaire chosen and completed as it is.
  doc->SetSaveClientOnExit(false);
  p->PokeInt(ulsym::InvestorProfileValue16, 1);
  p->PokeInt(ulsym::InvestorProfileValue2, 3);
  p->Flush();
  WhenShown([this] {
    HWND prompt = GetActiveWindow();
    CheckDlgButton(prompt, 1205, BST_UNCHECKED);
    CheckDlgButton(prompt, allsym::ReportNumber, BST_CHECKED);
    WhenShown([] { SendMessageA(GetActiveWindow(), WM_COMMAND, IDOK, 0); });
    SendMessageA(prompt, WM_COMMAND, IDOK, 0);
  });
  EXPECT_FALSE(Press(ulsym::InvestorProfile));
  p->Rewind();
  p->Skip(1);
  EXPECT_EQ(p->PeekInt(ulsym::InvestorProfileValue2), 3);
  EXPECT_EQ(clientAnswer(), 3);
}

class FrenchFundPage : public FundPage {
 protected:
  FrenchFundPage() : FundPage(1) {}
};

void Shot(GULFundDialog& dlg, const std::string& name) {
  dlg.GetGrid()->Repaint();
  const QImage shot = pln::win::GrabWindow(dlg.HWindow);
  ExpectShot(shot, name, 400, 250);
}

TEST_F(FundPage, Screenshot) {
  doc->PokeDouble(ulsym::PremiumAmount, 10000);
  Open();
  Change(ulsym::PremiumAmount);
  dlg_->UpdateTotalAlloc_Pct_Amt();
  Row(0);
  Change(ulsym::Fund);
  dlg_->TransferAllToControls();
  Shot(*dlg_, "ulhit_accts");
}

TEST_F(FrenchFundPage, Screenshot) {
  doc->PokeDouble(ulsym::PremiumAmount, 10000);
  Open();
  Change(ulsym::PremiumAmount);
  dlg_->UpdateTotalAlloc_Pct_Amt();
  Row(0);
  Change(ulsym::Fund);
  dlg_->TransferAllToControls();
  Shot(*dlg_, "ulhit_accts_fr");
}

}  // namespace
