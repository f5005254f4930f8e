// The income page and the goal and income page offscreen over a new proposal in its view: the age and
// policy-year conversions single and joint, with and without a rated age, the boxes left clear, the goal-type
// and income-option resets, the To list and "Solve For", the code rules by policy type and multiple coverages,
// code 3 refused, greyed goal rows, the retirement group by product type and premium option, the grids'
// windows enabled again.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>

#include "DControls.h"
#include "DSymTable.h"
#include "GULGrids.h"
#include "GULIncome.h"
#include "ULScreens.h"
#include "owl/win/faces.h"
#include "ULShots.h"

namespace {

class IncomePages : public ULScreens {
 protected:
  explicit IncomePages(int language = 0) : ULScreens(language) {}
  void SetUp() override {
    RegisterDialogControls();
    MakeView();
    today_ = static_cast<LONG>(doc->PeekJulian(4341));
    doc->PokeInt(4470, 21);
    AddPerson(doc->GetUL()->GetIndivs(), 1, 1, 1, BirthAt(40, today_));
  }
  void TearDown() override {
    if (page_ && page_->HWindow) page_->Destroy();
    page_.reset();
  }
  GULIncomeGoalDialogEx& Open() {
    page_ = std::make_unique<GULIncomeGoalDialogEx>(view, "UL_DLG_GOALANDINCOME");
    page_->SetModule(module.get());
    EXPECT_TRUE(page_->Create());
    app.PumpWaitingMessages();
    return *page_;
  }
  std::unique_ptr<DDialogContext> Ctx(int id) {
    DContext bound(doc, id);
    return std::make_unique<DDialogContext>(page_.get(), GetDlgItem(page_->HWindow, id), bound, 0);
  }
  void Change(int id, int value) {
    doc->PokeInt(id, value);
    page_->ControlChange(*Ctx(id));
  }
  int Available(int id) { return page_->AvailabilityTest(*Ctx(id)); }
  bool Offered(int id, int code) { return page_->IsTypecodeValid(*Ctx(id), code); }

  LONG today_ = 0;
  std::unique_ptr<GULIncomeGoalDialogEx> page_;
};

TEST_F(IncomePages, SingleLifeConversionsWithAndWithoutARatedAge) {
  GULIncomeGoalDialogEx& page = Open();
  struct Case {
    int rated;
    bool toYear;  // age to policy year, else policy year to age
    int in, out;
  };
  const Case cases[] = {
      {0, true, 41, 1},    {0, true, 42, 2},     {0, true, 104, 64},  {0, true, 105, 105}, {0, true, 30, 1},
      {0, false, 1, 41},   {0, false, 64, 104},  {0, false, 70, 105}, {0, false, 0, 41},
      {5, true, 99, 59},   {5, true, 100, 105},  {5, false, 59, 99},  {5, false, 60, 105},
  };
  for (const Case& c : cases) {
    doc->PokeInt(4391, c.rated);
    EXPECT_EQ(c.toYear ? page.YearOfAge(c.in) : page.AgeAtYear(c.in), c.out) << c.rated << " " << c.toYear << " " << c.in;
  }
  // Through the page: the From Age box set, an age gives its policy year; the Duration box set, a year its
  // age; the box clear, nothing is written.
  doc->PokeInt(4391, 0);
  doc->PokeInt(4034, 1);
  doc->PokeInt(4102, 0);
  doc->PokeInt(4381, 7);
  Change(4380, 50);
  EXPECT_EQ(doc->PeekInt(4381), 10);
  doc->PokeInt(4034, 0);
  Change(4380, 60);
  EXPECT_EQ(doc->PeekInt(4381), 10);
  doc->PokeInt(4104, 1);
  Change(4383, 20);
  EXPECT_EQ(doc->PeekInt(4382), 60);
  // The goals' pairs too.
  doc->PokeInt(4052, 1);
  Change(4368, 65);
  EXPECT_EQ(doc->PeekInt(4376), 25);
}

TEST_F(IncomePages, JointConversionsCountFromTheJointEqualAge) {
  doc->PokeInt(4470, 22);
  AddPerson(doc->GetUL()->GetIndivs(), 0, 1, 0, BirthAt(50, today_));
  GULIncomeGoalDialogEx& page = Open();
  doc->PokeInt(4336, 3);
  const int e = doc->GetJointEqualAge();
  ASSERT_GT(e, 30);
  EXPECT_EQ(page.YearOfAge(e + 1), 1);
  EXPECT_EQ(page.YearOfAge(e + 10), 10);
  EXPECT_EQ(page.YearOfAge(105), 105);
  EXPECT_EQ(page.AgeAtYear(1), e + 1);
  EXPECT_EQ(page.AgeAtYear(105 - e + 5), 105);
  // A rated age plays no part for joint lives.
  doc->PokeInt(4391, 5);
  EXPECT_EQ(page.AgeAtYear(105 - e - 1), 104);
  // Express mode uses the express joint equal age.
  doc->PokeInt(4336, 1);
  EXPECT_EQ(page.AgeAtYear(1), doc->GetJointExpressEqualAge() + 1);
}

TEST_F(IncomePages, GoalTypesAndTheIncomeOptionReset) {
  Open();
  for (auto [k, type, year] : {std::tuple{0, 6, 10}, {1, 2, 100}, {3, 6, 10}, {2, 1, 100}}) {
    doc->PokeInt(4052, 1);  // the boxes are not looked at
    Change(4463 + k, type);
    EXPECT_EQ(doc->PeekInt(4376 + k), year) << k;
  }
  // The option's reset on the express income editor (no Edit button: on pages with one the validator empties
  // the income grid whenever the option is not the grid's).
  page_->Destroy();
  GULIncomeDialog express(view, "Hit_UL_Income");
  express.SetModule(module.get());
  ASSERT_TRUE(express.Create());
  DRecSet* income = doc->GetGrid(4480);
  for (int i = 0; i < 3; ++i) {
    income->Append();
    income->PokeInt(4919, 1);
    income->Flush();
  }
  auto marks = [&] {
    int n = 0;
    income->Rewind();
    while (income->Skip(1)) n += income->PeekInt(4919);
    return n;
  };
  auto change = [&](int value) {
    doc->PokeInt(4467, value);
    DContext bound(doc, 4467);
    DDialogContext c(&express, GetDlgItem(express.HWindow, 4467), bound, 0);
    express.ControlChange(c);
  };
  change(3);
  EXPECT_EQ(marks(), 3);
  change(1);
  EXPECT_EQ(marks(), 0);
  EXPECT_EQ(doc->GetVarPremSolveForCount(), 0);
  express.Destroy();
}

TEST_F(IncomePages, TheToListFollowsSolveFor) {
  doc->PokeInt(4358, 1);
  doc->PokeInt(4469, 1);
  Open();
  EXPECT_EQ(doc->PeekInt(4469), 3);
  Change(4469, 2);
  EXPECT_EQ(doc->PeekInt(4358), 0);
  Change(4469, 3);
  EXPECT_EQ(doc->PeekInt(4358), 1);
}

TEST_F(IncomePages, CodeRulesByPolicyTypeAndMultipleCoverages) {
  Open();
  // Single life, one coverage: every list offers the age.
  for (int id : {4455, 4468, 4469, 4478}) EXPECT_TRUE(Offered(id, 1)) << id;
  // Multiple coverages: the From and To lists do not, the goals' "At" lists still do.
  doc->PokeInt(5035, 1);
  EXPECT_TRUE(Offered(4455, 1));
  EXPECT_FALSE(Offered(4468, 1));
  EXPECT_FALSE(Offered(4469, 1));
  doc->PokeInt(5035, 0);
  // Joint: no age in the "At", From and To lists; a list that held 1 moves to 2.
  doc->PokeInt(4470, 22);
  for (int id : {4455, 4458, 4468, 4469}) {
    doc->PokeInt(id, 1);
    EXPECT_FALSE(Offered(id, 1)) << id;
    EXPECT_EQ(doc->PeekInt(id), 2) << id;
    EXPECT_TRUE(Offered(id, 2)) << id;
  }
  // The further income choice offers no code 1 for the product of type 15.
  doc->PokeInt(1197, 15);
  EXPECT_FALSE(Offered(4478, 1));
}

TEST_F(IncomePages, ToChoiceThreeIsRefusedWhileSomethingElseIsSolvedFor) {
  Open();
  EXPECT_TRUE(Offered(4469, 3));
  struct Case {
    int symbol, value;
  };
  for (const Case& c : {Case{4476, 2}, {4473, 4}, {4473, 3}, {4467, 3}, {4363, 1}}) {
    const int before = doc->PeekInt(c.symbol);
    doc->PokeInt(c.symbol, c.value);
    doc->PokeInt(4469, 3);
    EXPECT_FALSE(Offered(4469, 3)) << c.symbol;
    EXPECT_EQ(doc->PeekInt(4469), 3) << c.symbol;  // a refused code 3 changes nothing
    doc->PokeInt(c.symbol, before);
  }
  EXPECT_TRUE(Offered(4469, 3));
}

TEST_F(IncomePages, GoalRowsGreyPastTheNumberOfGoals) {
  Open();
  doc->PokeInt(4388, 2);
  for (int id : {4370, 4371, 4378, 4379, 4428, 4429, 4461, 4462, 4465, 4466, 4354, 4355, 4457, 4458})
    EXPECT_EQ(Available(id), 1) << id;
  // The types of goals 3 and 4 grey too, goal 2's follows the validator.
  EXPECT_EQ(Available(4465), 1);
  doc->PokeInt(4388, 4);
  EXPECT_EQ(Available(4466), page_->DDialog::AvailabilityTest(*Ctx(4466)));
}

TEST_F(IncomePages, RetirementGroupByProductTypeAndPremiumOption) {
  Open();
  for (int id : {6541, 6542, 6543, 6550, 6551, 6552}) {
    EXPECT_EQ(Available(id), 2) << id;
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page_->HWindow, id))) << id;
  }
  doc->PokeInt(1197, 15);
  doc->PokeInt(4473, 1);
  for (int id : {6541, 6542, 6543, 6550}) EXPECT_EQ(Available(id), 1) << id;
  // The product of type 15: the index factor cleared and greyed, the To fields greyed.
  doc->PokeInt(4359, 1);
  EXPECT_EQ(Available(4359), 1);
  EXPECT_EQ(doc->PeekInt(4359), 0);
  EXPECT_EQ(Available(4382), 1);
  doc->PokeInt(4473, 9);
  for (int id : {6541, 6542, 6543, 6550}) EXPECT_EQ(Available(id), 0) << id;
  // Premium option 9: the income's own fields and lists grey.
  for (int id : {4380, 4381, 4382, 4383, 4431, 4467, 4478, 4468, 4469}) EXPECT_EQ(Available(id), 1) << id;
}

TEST_F(IncomePages, TheGridsLeaveTheWindowsAboveEnabled) {
  Open();
  HWND above = GetParent(GetParent(page_->HWindow));
  ASSERT_NE(above, nullptr);
  doc->PokeInt(4358, 1);
  doc->PokeInt(4469, 2);
  for (int button : {6543, 4017}) {
    WhenShown([] { SendMessageA(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
    EXPECT_FALSE(page_->BnClicked(*Ctx(button))) << button;
    EXPECT_TRUE(IsWindowEnabled(above)) << button;
  }
}

TEST_F(IncomePages, TheSheetsGoalTabIsThisPage) {
  std::string name;
  bool ours = false;
  WhenShown([&] {
    if (GULAdvancedProperty* sheet = view->GetSheet()) {
      auto* page = dynamic_cast<GULIncomeGoalDialogEx*>(sheet->GetTabControl()->GetPage(3));
      ours = page != nullptr;
      if (page) name = page->GetDialogName();
      sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    }
  });
  view->ExecAdvancedDialog();
  EXPECT_TRUE(ours);
  EXPECT_EQ(name, "UL_DLG_GOALANDINCOME");
}

class FrenchIncomePages : public IncomePages {
 protected:
  FrenchIncomePages() : IncomePages(1) {}
};

// The page with its controls bound (availability applied), two goals kept.
void Shot(IncomePages& t, GULIncomeGoalDialogEx& page, const std::string& name) {
  (void)t;
  const QImage shot = pln::win::GrabWindow(page.HWindow);
  ExpectShot(shot, name, 550, 350);
}

TEST_F(IncomePages, Screenshot) {
  doc->PokeInt(4388, 2);
  GULIncomeGoalDialogEx& page = Open();
  page.HideTestAll();
  app.PumpWaitingMessages();
  Shot(*this, page, "ulgoalincome");
}

TEST_F(FrenchIncomePages, Screenshot) {
  doc->PokeInt(4388, 2);
  GULIncomeGoalDialogEx& page = Open();
  page.HideTestAll();
  app.PumpWaitingMessages();
  Shot(*this, page, "ulgoalincome_fr");
}

}  // namespace

// ---- the goal rows' lists and the income lists by their own rules

namespace {

// The tax and "At" lists of the goals while something is solved for (the sum insured): greyed by the goal's
// type, goal 1's also for the investment-loan and Elevra programs and its tax list for type 7; all greyed
// while nothing is solved for.
TEST_F(IncomePages, TheGoalRowsListsByTypeProgramAndSolveFor) {
  Open();
  doc->PokeInt(4388, 4);
  doc->PokeInt(4476, 2);
  struct Case {
    int list, type, program, answer;
  };
  const Case cases[] = {
      {4352, 2, 0, 0}, {4352, 7, 0, 1}, {4352, 1, 0, 1}, {4352, 2, 4, 1}, {4352, 2, 1, 1},
      {4353, 7, 0, 0}, {4353, 3, 0, 1}, {4353, 2, 4, 0}, {4355, 6, 0, 1}, {4355, 2, 0, 0},
      {4455, 2, 0, 0}, {4455, 5, 0, 1}, {4455, 6, 0, 1}, {4455, 2, 5, 1}, {4455, 2, 2, 1},
      {4456, 5, 0, 1}, {4456, 2, 0, 0}, {4456, 2, 5, 0}, {4458, 6, 0, 1},
  };
  for (const Case& c : cases) {
    const int goal = c.list >= 4455 ? c.list - 4455 : c.list - 4352;
    doc->PokeInt(4463 + goal, c.type);
    doc->PokeInt(6671, c.program);
    EXPECT_EQ(Available(c.list), c.answer) << c.list << " type " << c.type << " program " << c.program;
  }
  doc->PokeInt(6671, 0);
  doc->PokeInt(4463, 2);
  doc->PokeInt(4476, 0);
  EXPECT_EQ(Available(4352), 1);
  EXPECT_EQ(Available(4455), 1);
  // A goal past the number kept greys its lists whatever its type.
  doc->PokeInt(4476, 2);
  doc->PokeInt(4388, 1);
  doc->PokeInt(4464, 2);
  EXPECT_EQ(Available(4353), 1);
  EXPECT_EQ(Available(4456), 1);
}

// The income's From and To lists: greyed for the year-by-year option and for no income unless it is solved
// for; offered when the policy-year box is set; the To list also greyed for the product of type 15.
TEST_F(IncomePages, TheIncomeListsByOptionAmountAndBoxes) {
  Open();
  doc->PokeDouble(4431, 20000);
  doc->PokeInt(4467, 1);
  doc->PokeInt(4102, 1);
  doc->PokeInt(4104, 1);
  EXPECT_EQ(Available(4468), 0);
  EXPECT_EQ(Available(4469), 0);
  doc->PokeInt(4467, 2);
  EXPECT_EQ(Available(4468), 1);
  EXPECT_EQ(Available(4469), 1);
  doc->PokeInt(4467, 1);
  doc->PokeDouble(4431, 0.4);  // no whole dollar of income
  EXPECT_EQ(Available(4468), 1);
  EXPECT_EQ(Available(4469), 1);
  doc->PokeInt(4467, 3);  // solved for: no amount needed
  EXPECT_EQ(Available(4468), 0);
  EXPECT_EQ(Available(4469), 0);
  doc->PokeInt(1197, 15);
  EXPECT_EQ(Available(4469), 1);
  EXPECT_EQ(Available(4468), 0);
}

// "Solve For" is not offered in the To list while a year-by-year grid row is marked to be solved for, nor for a
// multi-life proposal's age choice.
TEST_F(IncomePages, ToChoiceThreeIsRefusedForAMarkedGridRow) {
  Open();
  EXPECT_TRUE(Offered(4469, 3));
  DRecSet* deposits = doc->GetGrid(4479);
  deposits->Append();
  deposits->PokeInt(4919, 1);
  deposits->Flush();
  EXPECT_FALSE(Offered(4469, 3));
  deposits->Zap();
  EXPECT_TRUE(Offered(4469, 3));
  doc->PokeInt(4470, 23);
  for (int id : {4455, 4468, 4469}) EXPECT_FALSE(Offered(id, 1)) << id;
}

}  // namespace
