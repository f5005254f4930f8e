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
#include "owl/win/faces.h"
#include "ULShots.h"

namespace {

constexpr int kPlain = 701, kIlf = 702;

class FundPage : public ULScreens {
 protected:
  explicit FundPage(int language = 0) : ULScreens(language) {}
  void SetUp() override {
    RegisterDialogControls();
    MakeView();
    const LONG today = static_cast<LONG>(doc->PeekJulian(4341));
    AddPerson(doc->GetUL()->GetIndivs(), 1, 1, 1, BirthAt(45, today));
    DRecSet* p = doc->GetUL()->GetIndivs();
    p->PokeString(4187, "Ada");
    p->PokeString(4188, "Lovelace");
    p->Flush();
    // Two accounts of the fund set: a plain one (4.5 % scenario rate, 3.75 % highest) and one that follows the
    // custom rates.
    DMemRecSet* funds = doc->GetFunds();
    for (auto [id, custom] : {std::pair{kPlain, 0}, {kIlf, 1}}) {
      funds->Append();
      funds->AssignId(id);
      funds->PokeDouble(36010, 4.5);
      funds->PokeDouble(36011, 1.25);
      funds->PokeDouble(36012, 3.75);
      funds->PokeInt(36014, custom);
      funds->Flush();
    }
    Rows().Zap();
    for (auto [account, mix] : {std::pair{kPlain, 0.6}, {kPlain, 0.4}}) {
      Rows().Append();
      Rows().PokeInt(4405, 1);
      Rows().PokeInt(4451, account);
      Rows().PokeDouble(4399, mix);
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
  DRecSet& Rows() { return *doc->GetGrid(5749); }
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
  doc->PokeDouble(4436, 10000);
  Change(4436);
  EXPECT_DOUBLE_EQ(At(0, 4398), 6000);
  EXPECT_DOUBLE_EQ(At(1, 4398), 4000);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(4439), 10000);
  page.UpdateTotalAlloc_Pct_Amt();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(4440), 1.0);
  doc->PokeDouble(4436, 20000);
  Change(4436);
  EXPECT_DOUBLE_EQ(At(0, 4398), 12000);
  EXPECT_DOUBLE_EQ(At(1, 4398), 8000);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(4439), 20000);
  // A row's allocation changed: its amount and both totals, the current row kept.
  Row(1);
  Rows().PokeDouble(4399, 0.25);
  Rows().Flush();
  const long second = Rows().GetIndex();
  Change(4399);
  EXPECT_EQ(Rows().GetIndex(), second);
  EXPECT_DOUBLE_EQ(At(1, 4398), 5000);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(4440), 0.85);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(4439), 17000);
}

TEST_F(FundPage, AccountChoicesSetTheirRates) {
  Open();
  // An account with 36010 = 4.5 and 36012 = 3.75: 0.0375 as average and subsequent rate; the limits shown.
  Row(0);
  Change(4451);
  EXPECT_DOUBLE_EQ(At(0, 4400), 0.0375);
  EXPECT_DOUBLE_EQ(At(0, 4401), 0.0375);
  Row(0);
  dlg_->vSetFundLimits();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(4404), 0.0125);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(4403), 0.045);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(4402), 0.0375);
  // No account: no rates, and the limits read 0.
  Row(0);
  Rows().PokeInt(4451, 999);
  Rows().Flush();
  Change(4451);
  EXPECT_EQ(At(0, 4400), 0.0);
  EXPECT_EQ(At(0, 4401), 0.0);
  EXPECT_EQ(At(0, 4452), 999);
  EXPECT_EQ(doc->PeekDouble(4403), 0.0);
  EXPECT_EQ(doc->PeekDouble(4402), 0.0);
  // A changed row choice empties the row's account and its rates; the other row keeps its own.
  Row(1);
  Change(4451);
  ASSERT_DOUBLE_EQ(At(1, 4400), 0.0375);
  Row(1);
  Rows().PokeInt(4405, 2);
  Rows().Flush();
  Change(4405);
  EXPECT_EQ(At(1, 4451), 999);
  EXPECT_EQ(At(1, 4400), 0.0);
  EXPECT_EQ(At(1, 4405), 2);
}

TEST_F(FundPage, IlfAccountsFollowTheCustomRates) {
  Open();
  doc->PokeInt(6210, 1);
  doc->PokeDouble(6226, 0.071);
  struct Case {
    double year, rate;
    double years, average, later;
  };
  for (const Case& c : {Case{20, 0.04, 20, 0.071, 0.04}, Case{105, 0.04, 100, 0.071, 0.071}}) {
    doc->PokeDouble(6217, c.year);
    doc->PokeDouble(6218, c.rate);
    Row(0);
    Rows().PokeInt(4451, kIlf);
    Rows().Flush();
    Change(4451);
    EXPECT_DOUBLE_EQ(At(0, 4400), c.average) << c.year;
    EXPECT_DOUBLE_EQ(At(0, 4364), c.years) << c.year;
    EXPECT_DOUBLE_EQ(At(0, 4401), c.later) << c.year;
    // The plain row keeps the account's default rate.
    EXPECT_DOUBLE_EQ(At(1, 4400), 0.0) << c.year;
  }
  // Custom rates switched off: every ILF row back to the default rate; switched on without a source, the
  // grid's source becomes custom rates.
  doc->PokeInt(6210, 0);
  Change(6210);
  EXPECT_DOUBLE_EQ(At(0, 4400), 0.0375);
  EXPECT_DOUBLE_EQ(At(0, 4401), 0.0375);
  for (int f : {6231, 6243, 6244}) doc->PokeInt(f, 0);
  doc->PokeInt(6210, 1);
  Change(6210);
  EXPECT_EQ(doc->PeekInt(6231), 1);
  EXPECT_DOUBLE_EQ(At(0, 4400), 0.071);
}

TEST_F(FundPage, TheInvestorProfileButtonWithoutAPrimaryOwnerOnlyTellsSo) {
  DRecSet* p = doc->GetUL()->GetIndivs();
  p->Rewind();
  p->Skip(1);
  p->PokeInt(4126, 0);
  p->Flush();
  Open();
  doc->GetSession()->GetInvestorProfiles()->Zap();
  pln::HeadlessBoxes().Clear();
  EXPECT_FALSE(Press(4321));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text.substr(0, 6), "UL0003");
  EXPECT_EQ(doc->GetSession()->GetInvestorProfiles()->GetRecordCount(), 0);
  EXPECT_EQ(p->PeekInt(6095), 0);
}

TEST_F(FundPage, ACancelledProfilePromptChangesNothing) {
  DRecSet* p = doc->GetUL()->GetIndivs();
  p->Rewind();
  p->Skip(1);
  p->PokeInt(6095, 1);
  p->PokeInt(6081, 3);
  p->Flush();
  doc->GetSession()->LoadInvestorProfileFromParticipant(doc->GetUL()->GetInvest(), p);
  const int before = doc->GetUL()->GetInvest()->PeekInt(6081);
  Open();
  WhenShown([] { SendMessageA(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  EXPECT_FALSE(Press(4321));
  // The prompt was reached: the session's profile records hold the owner's saved profile.
  ASSERT_EQ(doc->GetSession()->GetInvestorProfiles()->GetRecordCount(), 1);
  doc->GetSession()->GetInvestorProfiles()->Rewind();
  doc->GetSession()->GetInvestorProfiles()->Skip(1);
  EXPECT_EQ(doc->GetSession()->GetInvestorProfiles()->PeekInt(6081), 3);
  EXPECT_EQ(doc->GetUL()->GetInvest()->PeekInt(6081), before);
  p->Rewind();
  p->Skip(1);
  EXPECT_EQ(p->PeekInt(6095), 1);
  EXPECT_EQ(p->PeekInt(6081), 3);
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
  clients->PokeString(29001, "Ada");
  clients->PokeString(29002, "Lovelace");
  clients->PokeInt(29003, p->PeekInt(4194));
  clients->PokeJulian(29006, p->PeekJulian(4159));
  clients->Flush();
  const long client = doc->GetSession()->DoesClientExist("Lovelace", "Ada", p->PeekInt(4194),
                                                        static_cast<LONG>(p->PeekJulian(4159)));
  ASSERT_GE(client, 0);
  auto clientAnswer = [&] {
    clients->Goto(client);
    return clients->PeekInt(30131);
  };
  DRecSet* profiles = doc->GetSession()->GetInvestorProfiles();
  // The questionnaire's answers: 4 to the second question.
  profiles->Zap();
  profiles->Append();
  profiles->PokeInt(6081, 4);
  profiles->Flush();
  doc->SetSaveClientOnExit(true);
  Open();
  WhenShown([] { SendMessageA(GetActiveWindow(), WM_COMMAND, IDOK, 0); });
  EXPECT_FALSE(Press(4321));
  p->Rewind();
  p->Skip(1);
  EXPECT_EQ(p->PeekInt(6081), 4);
  EXPECT_EQ(clientAnswer(), 4);
  // The saved profile (3 to that question) prompted for; a new questionnaire chosen and completed as it is.
  doc->SetSaveClientOnExit(false);
  p->PokeInt(6095, 1);
  p->PokeInt(6081, 3);
  p->Flush();
  WhenShown([this] {
    HWND prompt = GetActiveWindow();
    CheckDlgButton(prompt, 1205, BST_UNCHECKED);
    CheckDlgButton(prompt, 1206, BST_CHECKED);
    WhenShown([] { SendMessageA(GetActiveWindow(), WM_COMMAND, IDOK, 0); });
    SendMessageA(prompt, WM_COMMAND, IDOK, 0);
  });
  EXPECT_FALSE(Press(4321));
  p->Rewind();
  p->Skip(1);
  EXPECT_EQ(p->PeekInt(6081), 3);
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
  doc->PokeDouble(4436, 10000);
  Open();
  Change(4436);
  dlg_->UpdateTotalAlloc_Pct_Amt();
  Row(0);
  Change(4451);
  dlg_->TransferAllToControls();
  Shot(*dlg_, "ulhit_accts");
}

TEST_F(FrenchFundPage, Screenshot) {
  doc->PokeDouble(4436, 10000);
  Open();
  Change(4436);
  dlg_->UpdateTotalAlloc_Pct_Amt();
  Row(0);
  Change(4451);
  dlg_->TransferAllToControls();
  Shot(*dlg_, "ulhit_accts_fr");
}

}  // namespace
