// The express editor offscreen over a real proposal in its view: the field reactions (waiver, ages and dates
// of birth, the age and duration pairs, the needs total, the account rows, the proposal type, the copied last
// name), OK with the large sum-insured notice and the clients of the two lives, the client pickers.
#include <gtest/gtest.h>

#include <algorithm>

#include "DControls.h"
#include "DQueryLists.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GULProposalDialog.h"
#include "ULScreens.h"

namespace {

class Express : public ULScreens {
 protected:
  explicit Express(int language = 0) : ULScreens(language) {}
  ~Express() override { Close(); }

  GULProposalDialog* Open(int productCode = 21, const char* templ = "UL_QQ") {
    RegisterDialogControls();
    if (!view) MakeView(4);
    doc->PokeInt(4470, productCode);
    pln::HeadlessBoxes().Clear();
    dlg = new GULProposalDialog(view, templ);
    EXPECT_TRUE(dlg->Create());
    dlg->ShowWindow(SW_SHOW);
    app.PumpWaitingMessages();
    return dlg;
  }
  void Close() {
    if (dlg && dlg->HWindow) dlg->Destroy();
    delete dlg;
    dlg = nullptr;
  }
  // The reaction of the control's symbol after the value is set (through the dialog).
  void Change(int id) {
    DDialogContext* c = dlg->GetContext(id);
    ASSERT_NE(c, nullptr) << id;
    DDialogContext copy = *c;
    dlg->ControlChange(copy);
  }
  void Set(int id, int value) {
    dlg->PokeInt(id, value);
    Change(id);
  }
  // A reaction for a symbol the template does not carry (its value in the document).
  void React(int id) {
    DContext in(doc, id);
    DDialogContext c(dlg, nullptr, in, 0);
    dlg->ControlChange(c);
  }
  LONG Date() { return static_cast<LONG>(doc->PeekJulian(4341)); }
  long Aged(int age) { return BirthAt(age, Date()); }
  void AddBase(int age) {
    AddPerson(doc->GetUL()->GetIndivs(), 1, 0, 1, Aged(age));
  }
  DRecSet* Clients() { return Session()->GetClients(); }
  long AddClient(const char* last, const char* first, int sex, long birth, int cls, int smoker = 0, int hasProfile = 0,
                 int profile = 0) {
    DRecSet* c = Clients();
    c->Append();
    c->PokeString(29002, last);
    c->PokeString(29001, first);
    c->PokeInt(29003, sex);
    c->PokeJulian(29006, TJulian(birth));
    c->PokeInt(29005, cls);
    c->PokeInt(29004, smoker);
    c->PokeInt(30145, hasProfile);
    c->PokeInt(30146, profile);
    c->Flush();
    return c->GetIndex();
  }
  static bool Shown(const char* part) {
    for (const auto& b : Boxes())
      if (b.text.find(part) != std::string::npos) return true;
    return false;
  }

  GULProposalDialog* dlg = nullptr;
};

TEST_F(Express, TheWaiverFollowsTheFirstLifeAgeInExpressModeOnly) {
  const struct {
    int age;
    bool advanced;
    int waiver;
  } cases[] = {{17, false, 0}, {18, false, 1}, {55, false, 1}, {56, false, 0}, {17, true, 1}, {60, true, 1}};
  Open();
  for (const auto& c : cases) {
    doc->PokeInt(4336, c.advanced ? 3 : 1);
    dlg->PokeInt(4357, 1);
    Set(4308, c.age);
    EXPECT_EQ(doc->PeekInt(4357), c.waiver) << c.age << " " << c.advanced;
  }
  // In advanced mode a date of birth still turns it off.
  doc->PokeInt(4336, 3);
  dlg->PokeInt(4357, 1);
  dlg->PokeJulian(4310, TJulian(Aged(17)));
  dlg->TransferAllToControls();
  Change(4310);
  EXPECT_EQ(doc->PeekInt(4308), 17);
  EXPECT_EQ(doc->PeekInt(1164), 17);
  EXPECT_EQ(doc->PeekInt(4357), 0);
}

TEST_F(Express, AnAgeMovesTheDateOfBirthOnlyWhenTheyDisagree) {
  Open();
  const long birth = Aged(40) - 20;  // aged 40 at the proposal date, not the date the age rule gives
  ASSERT_EQ(CalcAgeNearestBirthday(birth, Date()), 40);
  dlg->PokeJulian(4310, TJulian(birth));
  Set(4308, 40);
  EXPECT_EQ(static_cast<LONG>(doc->PeekJulian(4310)), birth);
  Set(4308, 41);
  EXPECT_EQ(static_cast<LONG>(doc->PeekJulian(4310)), CalcBirthdayNearestAge(41, Date()));
  EXPECT_EQ(CalcAgeNearestBirthday(static_cast<LONG>(doc->PeekJulian(4310)), Date()), 41);
}

TEST_F(Express, AnEmptyDateOfBirthChangesNothing) {
  Open();
  doc->PokeInt(4308, 33);
  doc->PokeInt(4357, 1);
  SetDlgItemTextA(dlg->HWindow, 4310, "");
  Change(4310);
  EXPECT_EQ(doc->PeekInt(4308), 33);
  EXPECT_EQ(doc->PeekInt(4357), 1);
}

TEST_F(Express, SingleLifePairsConvertByTheBaseInsuredsAge) {
  Open(21);
  AddBase(45);
  doc->PokeInt(4391, 0);
  const int toAge[][2] = {{1, 46}, {0, 46}, {30, 75}, {60, 105}};
  for (const auto& c : toAge) EXPECT_EQ(dlg->DurationToAge(c[0], true, 0), c[1]) << c[0];
  const int toDuration[][2] = {{46, 1}, {60, 15}, {104, 59}, {105, 105}};
  for (const auto& c : toDuration) EXPECT_EQ(dlg->AgeToDuration(c[0], true, 0), c[1]) << c[0];
  // Through the pay-to pair: the duration option gives the age, and the needs switch goes off.
  dlg->PokeInt(4103, 1);
  dlg->PokeInt(4035, 0);
  doc->PokeInt(4485, 1);
  Set(4390, 30);
  EXPECT_EQ(doc->PeekInt(4389), 75);
  EXPECT_EQ(doc->PeekInt(4485), 0);
  // The age option gives the duration; a field whose option is off changes nothing.
  dlg->PokeInt(4103, 0);
  dlg->PokeInt(4035, 1);
  Set(4389, 60);
  EXPECT_EQ(doc->PeekInt(4390), 15);
  dlg->PokeInt(4035, 0);
  Set(4389, 70);
  EXPECT_EQ(doc->PeekInt(4390), 15);
}

TEST_F(Express, JointPairsConvertByTheJointAge) {
  Open(22);
  const int toDuration[][2] = {{51, 1}, {50, 1}, {70, 20}, {105, 105}};
  for (const auto& c : toDuration) EXPECT_EQ(dlg->AgeToDuration(c[0], false, 50), c[1]) << c[0];
  const int toAge[][2] = {{0, 51}, {1, 51}, {20, 70}, {55, 105}};
  for (const auto& c : toAge) EXPECT_EQ(dlg->DurationToAge(c[0], false, 50), c[1]) << c[0];
}

TEST_F(Express, TheSecondLifesDateOfBirthRecalculatesThePairsOfAJointProposal) {
  for (int product : {21, 22}) {
    Open(product);
    doc->PokeInt(4336, 1);
    dlg->PokeJulian(4310, TJulian(Aged(40)));
    dlg->PokeInt(4035, 1);  // pay-to by age
    dlg->PokeInt(4103, 0);
    dlg->PokeInt(4389, 70);
    dlg->PokeInt(4390, 3);
    dlg->PokeJulian(4311, TJulian(Aged(50)));
    dlg->TransferAllToControls();
    Change(4311);
    EXPECT_EQ(doc->PeekInt(4309), 50);
    EXPECT_EQ(doc->PeekInt(1165), 50);
    if (product == 21) {
      EXPECT_EQ(doc->PeekInt(4390), 3) << "single life: no pair";
    } else {
      const int e = doc->GetJointExpressEqualAge();
      EXPECT_GT(e, 0);
      EXPECT_EQ(doc->PeekInt(4390), 70 <= e + 1 ? 1 : 70 - e);
    }
    Close();
  }
}

TEST_F(Express, TheNeedsSeriesSumsItsTermsUnderTheBound) {
  EXPECT_DOUBLE_EQ(GULProposalDialog::NeedsSeries(1000, 0.1, 0), 1000);
  EXPECT_DOUBLE_EQ(GULProposalDialog::NeedsSeries(1000, 0.1, 1), 1000);
  EXPECT_NEAR(GULProposalDialog::NeedsSeries(1000, 0.1, 3), 3310, 1e-9);
  EXPECT_DOUBLE_EQ(GULProposalDialog::NeedsSeries(1, 0.0, 1000000), GULView::kMaxNeedsYears);
  Open();
  dlg->PokeJulian(4310, TJulian(Aged(40)));
  for (int s : {4488, 4489, 4490, 4491, 4494, 4495}) doc->PokeDouble(s, 100);
  doc->PokeDouble(4498, 1000);
  doc->PokeDouble(4493, 0.1);
  doc->PokeDouble(4492, 2);
  doc->PokeInt(4487, 3);
  doc->PokeInt(4485, 1);
  React(4487);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(4497), 600);
  EXPECT_NEAR(doc->PeekDouble(4496), 2 * 3310 + 600, 1e-6);
  EXPECT_NEAR(doc->PeekDouble(4438), 2 * 3310 + 600, 1e-6);
  EXPECT_EQ(doc->PeekInt(4390), 3);
  EXPECT_EQ(doc->PeekInt(4389), 43);
  EXPECT_EQ(doc->PeekInt(4471), 2);
}

TEST_F(Express, FundNineHundredNinetyNineZeroesTheRatesOfEveryRowHoldingIt) {
  Open();
  DRecSet* rows = dlg->GetAccountRows();
  ASSERT_NE(rows, nullptr);
  ASSERT_GE(rows->GetRecordCount(), 3);
  auto row = [&](int i) {
    rows->Rewind();
    EXPECT_TRUE(rows->Skip(i + 1));
  };
  for (int i = 0; i < 3; ++i) {
    row(i);
    rows->PokeInt(4451, i == 2 ? 16 : 999);
    for (int s : {4400, 4401, 4402, 4403, 4404}) rows->PokeDouble(s, 0.05);
    rows->Flush();
  }
  row(0);
  const long current = rows->GetIndex();
  dlg->PokeInt(4451, 999);
  Change(4451);
  EXPECT_EQ(rows->GetIndex(), current);
  for (int i = 0; i < 3; ++i) {
    row(i);
    for (int s : {4400, 4401, 4402, 4403, 4404}) {
      if (i < 2) {
        EXPECT_DOUBLE_EQ(rows->PeekDouble(s), 0.0) << i << " " << s;
      }
    }
    if (i == 2) {
      for (int s : {4400, 4401}) EXPECT_DOUBLE_EQ(rows->PeekDouble(s), 0.05) << s;
    }
  }
  row(0);
  EXPECT_EQ(rows->PeekInt(4452), 999);
}

TEST_F(Express, TheMixOfARowGivesItsAmountAndTheTotals) {
  Open();
  DRecSet* rows = dlg->GetAccountRows();
  ASSERT_NE(rows, nullptr);
  doc->PokeDouble(4436, 2000);
  rows->Rewind();
  ASSERT_TRUE(rows->Skip(2));
  dlg->PokeDouble(4399, 0.25);
  Change(4399);
  EXPECT_DOUBLE_EQ(rows->PeekDouble(4398), 500);
  double mix = 0, amount = 0;
  for (bool more = rows->Rewind() && rows->Skip(1); more; more = rows->Skip(1)) {
    mix += rows->PeekDouble(4399);
    amount += rows->PeekDouble(4398);
  }
  EXPECT_DOUBLE_EQ(doc->PeekDouble(4440), mix);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(4439), amount);
}

TEST_F(Express, TheProposalTypeChoosesTheProductInExpressModeOnly) {
  const struct {
    int type, product;
  } cases[] = {{1, 21}, {2, 23}, {3, 22}, {7, 22}};
  Open();
  doc->PokeInt(4336, 1);
  for (const auto& c : cases) {
    Set(6320, c.type);
    EXPECT_EQ(doc->PeekInt(4470), c.product) << c.type;
    EXPECT_EQ(doc->GetLivesKind(), c.type);
  }
  doc->PokeInt(4336, 3);
  Set(6320, 1);
  EXPECT_EQ(doc->PeekInt(4470), 22);
}

TEST_F(Express, TheFirstLastNameIsCopiedUntilTheSecondIsEdited) {
  Open(22);
  ASSERT_EQ(doc->iGetSecondPersLMDirectectlyModfied(), 0);
  dlg->PokeString(4313, "Lavoie");
  Change(4313);
  EXPECT_EQ(doc->PeekString(4315), "Lavoie");
  dlg->PokeString(4315, "Roy");
  Change(4315);
  dlg->PokeString(4313, "Gagnon");
  Change(4313);
  EXPECT_EQ(doc->PeekString(4315), "Roy");
}

TEST_F(Express, TheCoiOptionsFollowTheDeathBenefit) {
  Open(22);
  doc->PokeInt(4448, 2);
  doc->PokeInt(4944, 1);
  Set(4449, 1);
  EXPECT_EQ(doc->PeekInt(4448), 0);
  EXPECT_EQ(doc->PeekInt(4944), 0);
  // Paid up on the first death (offered with death benefit 2) makes a yearly renewable COI level.
  Set(4449, 2);
  dlg->PokeInt(4448, 0);
  doc->PokeInt(4362, 1);
  dlg->PokeInt(4944, 1);
  Change(4944);
  EXPECT_EQ(doc->PeekInt(4448), 1);
  EXPECT_EQ(doc->PeekInt(4362), 0);
}

// ---- OK

class ExpressOk : public Express {
 protected:
  void Fill(int product, int save) {
    Open(product);
    dlg->PokeString(4313, "Lavoie");
    dlg->PokeString(4312, "Paul");
    dlg->PokeInt(4020, 1);
    dlg->PokeJulian(4310, TJulian(Aged(40)));
    dlg->PokeDouble(4072, 5);
    dlg->PokeString(4315, "Lavoie");
    dlg->PokeString(4314, "Sophie");
    dlg->PokeInt(4021, 2);
    dlg->PokeJulian(4311, TJulian(Aged(38)));
    dlg->PokeDouble(4071, 7);
    dlg->TransferAllToControls();
    CheckDlgButton(dlg->HWindow, 29047, save ? BST_CHECKED : BST_UNCHECKED);
  }
  std::vector<long> Named(const char* first) {
    std::vector<long> ids;
    DRecSet* c = Clients();
    for (bool more = c->GoTop(); more && c->Valid(); more = c->Skip(1))
      if (c->PeekString(29001) == first) ids.push_back(c->GetIndex());
    return ids;
  }
};

TEST_F(ExpressOk, TheLargeSumNoticeShowsAboveFiveMillionWithTheAmountOption) {
  const struct {
    int option;
    double amount;
    bool shown;
  } cases[] = {{0, 5000000.0, false}, {0, 5000000.01, true}, {1, 9000000.0, false}};
  for (const auto& c : cases) {
    Fill(21, 0);
    dlg->PokeInt(4476, c.option);
    dlg->PokeDouble(4438, c.amount);
    dlg->TransferAllToControls();
    dlg->CmOk();
    EXPECT_EQ(Shown("$5 million"), c.shown) << c.amount;
    if (c.shown) {
      EXPECT_EQ(Boxes().back().owner, nullptr);
      EXPECT_EQ(Boxes().back().caption, "SH0016 Message");
    }
    EXPECT_EQ(dlg->HWindow, nullptr) << "OK closes the editor";
    Close();
  }
}

TEST_F(ExpressOk, ASingleLifeStoresTheFirstClientWithoutASmokerCategory) {
  Fill(21, 1);
  dlg->CmOk();
  const auto marc = Named("Paul");
  ASSERT_EQ(marc.size(), 1u);
  EXPECT_TRUE(Named("Sophie").empty());
  DRecSet* c = Clients();
  ASSERT_TRUE(c->Goto(marc[0]));
  EXPECT_EQ(c->PeekString(29002), "Lavoie");
  EXPECT_EQ(c->PeekInt(29003), 1);
  EXPECT_EQ(c->PeekInt(29005), 5);
  EXPECT_EQ(c->PeekInt(29004), 0);
  EXPECT_EQ(static_cast<LONG>(c->PeekJulian(29006)), Aged(40));
  EXPECT_EQ(Session()->GetClientGroup(marc[0]), std::vector<long>{marc[0]});
  EXPECT_FALSE(Shown("Exists"));
}

TEST_F(ExpressOk, AJointProposalStoresBothClientsInOneGroup) {
  Fill(22, 1);
  dlg->CmOk();
  const auto marc = Named("Paul"), julie = Named("Sophie");
  ASSERT_EQ(marc.size(), 1u);
  ASSERT_EQ(julie.size(), 1u);
  DRecSet* c = Clients();
  ASSERT_TRUE(c->Goto(julie[0]));
  EXPECT_EQ(c->PeekInt(29005), 7);
  EXPECT_EQ(c->PeekInt(29004), 2);
  auto group = Session()->GetClientGroup(marc[0]);
  std::sort(group.begin(), group.end());
  EXPECT_EQ(group, (std::vector<long>{std::min(marc[0], julie[0]), std::max(marc[0], julie[0])}));
}

TEST_F(ExpressOk, AnExistingClientIsToldAndNotStoredAgain) {
  Fill(22, 1);
  AddClient("Lavoie", "Paul", 1, Aged(40), 5);
  dlg->CmOk();
  EXPECT_EQ(Named("Paul").size(), 1u);
  ASSERT_EQ(Named("Sophie").size(), 1u);
  EXPECT_TRUE(Shown("Client Already Exists"));
  EXPECT_FALSE(Shown("Joint client Already Exists"));
  EXPECT_TRUE(Session()->GetClientGroup(Named("Sophie")[0]).empty());
}

TEST_F(ExpressOk, WithoutSaveClientNothingIsStored) {
  Fill(22, 0);
  const long before = Clients()->GetRecordCount();
  dlg->CmOk();
  EXPECT_EQ(Clients()->GetRecordCount(), before);
}

// ---- client pickers

// Each life's client picker stands over its last name: the last-name edit and a drop button show while the
// list is closed; the button opens the list.
TEST_F(Express, EachClientPickerHasItsLastNameAsCompanion) {
  Open(22);
  const struct {
    int picker, lastName;
  } pickers[] = {{5683, 4313}, {5684, 4315}};
  for (const auto& p : pickers) {
    HWND item = GetDlgItem(dlg->HWindow, p.picker);
    auto* combo = dynamic_cast<DEditQueryComboBox*>(TWindow::GetWindowPtr(item));
    ASSERT_NE(combo, nullptr) << p.picker;
    EXPECT_EQ(combo->GetCompanionId(), p.lastName) << p.picker;
    EXPECT_EQ(combo->IsEditFieldEnabled(), 1) << p.picker;
    EXPECT_FALSE(IsWindowVisible(item)) << p.picker;
    HWND edit = GetDlgItem(dlg->HWindow, p.lastName);
    EXPECT_TRUE(IsWindowVisible(edit)) << p.picker;
    RECT r;
    GetWindowRect(edit, &r);
    MapWindowPoints(nullptr, dlg->HWindow, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(TRect(r.left, r.top, r.right, r.bottom), combo->GetCompanionRect()) << p.picker;
    ASSERT_NE(combo->GetDropButton(), nullptr);
    HWND button = combo->GetDropButton()->HWindow;
    EXPECT_TRUE(IsWindowVisible(button)) << p.picker;
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_TRUE(IsWindowVisible(item)) << p.picker;
    EXPECT_FALSE(IsWindowVisible(edit)) << p.picker;
    app.PumpWaitingMessages();
    SendMessageA(item, CB_SHOWDROPDOWN, FALSE, 0);
    SendMessageA(dlg->HWindow, WM_COMMAND, MAKEWPARAM(p.picker, CBN_CLOSEUP), reinterpret_cast<LPARAM>(item));
    app.PumpWaitingMessages();
    EXPECT_TRUE(IsWindowVisible(edit)) << p.picker;
  }
}

TEST_F(Express, APickedClientFillsTheFirstLifeAndItsProfileTheAccounts) {
  Open(21);
  const long ann = AddClient("Roy", "Ann", 2, Aged(35), 0, 2, 1, 3);
  CheckDlgButton(dlg->HWindow, 29047, BST_CHECKED);
  dlg->PokeLong(5683, ann);
  Change(5683);
  EXPECT_EQ(doc->PeekString(4312), "Ann");
  EXPECT_EQ(doc->PeekString(4313), "Roy");
  EXPECT_EQ(doc->PeekInt(4020), 2);
  EXPECT_EQ(doc->PeekInt(4308), 35);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(4072), 7);  // class 0: from the smoker category
  EXPECT_TRUE(Shown("Defaults will be assumed"));
  EXPECT_EQ(IsDlgButtonChecked(dlg->HWindow, 29047), BST_UNCHECKED);
  auto* rows = dynamic_cast<DRecSet*>(doc->PeekDataManager(5749));
  ASSERT_NE(rows, nullptr);
  rows->Rewind();
  ASSERT_TRUE(rows->Skip(1));
  EXPECT_EQ(rows->PeekInt(4451), 18);
  EXPECT_DOUBLE_EQ(rows->PeekDouble(4399), 1.0);
}

TEST_F(Express, APickedClientWithoutAProfileKeepsTheDefaultAccounts) {
  Open(21);
  const long ann = AddClient("Roy", "Ann", 2, Aged(35), 4);
  doc->GetUL()->GetInvest()->PokeInt(30178, 1);
  dlg->PokeLong(5683, ann);
  Change(5683);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(4072), 4);
  EXPECT_FALSE(Shown("Defaults will be assumed"));
  EXPECT_EQ(doc->GetUL()->GetInvest()->PeekInt(30178), 0);
  auto* rows = dynamic_cast<DRecSet*>(doc->PeekDataManager(5749));
  rows->Rewind();
  ASSERT_TRUE(rows->Skip(1));
  EXPECT_DOUBLE_EQ(rows->PeekDouble(4399), 1.0);
  EXPECT_NE(rows->PeekInt(4451), 18);
}

TEST_F(Express, AClientTheSessionNoLongerHoldsChangesNoField) {
  Open(22);
  dlg->PokeString(4314, "Sophie");
  dlg->PokeJulian(4311, TJulian(Aged(38)));
  dlg->PokeInt(4309, 12);
  CheckDlgButton(dlg->HWindow, 29047, BST_CHECKED);
  dlg->PokeLong(5684, 9999);
  Change(5684);
  EXPECT_EQ(doc->PeekString(4314), "Sophie");
  EXPECT_EQ(doc->PeekInt(4309), 38);
  EXPECT_EQ(IsDlgButtonChecked(dlg->HWindow, 29047), BST_UNCHECKED);
}

}  // namespace
