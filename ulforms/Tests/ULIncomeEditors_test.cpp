// The income and goal editors on their templates, offscreen over a new proposal in its view: the goal rows'
// Age and Duration boxes steering which of the age and the policy year follows the other, their Before and After
// Tax boxes stored and greyed by goal, the income option against the Edit button's rule, the grids each editor
// opens, the RCA editor's fixed fields, and pictures of every editor in English and French.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>

#include "DControls.h"
#include "GULIncome.h"
#include "GULPremium.h"
#include "GULProposalDialog.h"
#include "ULScreens.h"
#include "owl/win/faces.h"
#include "ULShots.h"

namespace {

class IncomeEditors : public ULScreens {
 protected:
  explicit IncomeEditors(int language = 0) : ULScreens(language) {}
  void SetUp() override {
    RegisterDialogControls();
    MakeView();
    const LONG today = static_cast<LONG>(doc->PeekJulian(4341));
    doc->PokeInt(4470, 21);
    AddPerson(doc->GetUL()->GetIndivs(), 1, 1, 1, BirthAt(40, today));
  }
  void TearDown() override {
    if (dlg_ && dlg_->HWindow) dlg_->Destroy();
    dlg_.reset();
  }

 public:
  template <class D>
  D& Open(const char* name) {
    if (dlg_ && dlg_->HWindow) dlg_->Destroy();
    auto made = std::make_unique<D>(view, name);
    D& d = *made;
    dlg_ = std::move(made);
    dlg_->SetModule(module.get());
    EXPECT_TRUE(dlg_->Create()) << name;
    dlg_->ShowWindow(SW_SHOW);
    app.PumpWaitingMessages();
    d.HideTestAll();
    app.PumpWaitingMessages();
    return d;
  }

 protected:
  std::unique_ptr<DDialogContext> Ctx(int id) {
    DContext bound(doc, id);
    return std::make_unique<DDialogContext>(dlg_.get(), GetDlgItem(dlg_->HWindow, id), bound, 0);
  }
  void Change(int id, int value) {
    doc->PokeInt(id, value);
    dlg_->ControlChange(*Ctx(id));
  }
  HWND Item(int id) { return GetDlgItem(dlg_->HWindow, id); }
  // Presses a button of the editor as the user does; answers the caption of the window it opened (closed by
  // Cancel), empty when none opened. The frame behind is enabled again afterwards.
  std::string Press(int id) {
    std::string caption;
    bool editorTakesInput = true;
    const HWND editor = dlg_->HWindow;
    WhenShown([&caption, &editorTakesInput, editor] {
      char text[128] = {};
      GetWindowTextA(GetActiveWindow(), text, sizeof text);
      caption = text;
      editorTakesInput = IsWindowEnabled(editor) != FALSE;
      SendMessageA(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(IsWindowEnabled(Item(id))) << id;
    SendMessageA(Item(id), BM_CLICK, 0, 0);
    app.PumpWaitingMessages();
    DropActions();
    // While the window it opened ran, the editor took no input (a second press would have entered it again).
    if (!caption.empty()) {
      EXPECT_FALSE(editorTakesInput) << id;
    }
    EXPECT_TRUE(IsWindowEnabled(main->HWindow)) << id;
    EXPECT_TRUE(IsWindowEnabled(dlg_->HWindow)) << id;
    return caption;
  }

  std::unique_ptr<GULBaseDialog> dlg_;
};

// The four goal rows carry their Age and Duration boxes on the page and on the goal editor: a click on the Age
// box makes the policy year follow a typed age, a click on the Duration box the age follow a typed year.
TEST_F(IncomeEditors, TheGoalRowsBoxesSayWhichOfAgeAndYearIsTyped) {
  struct Row {
    int ageBox, yearBox, age, year;
  };
  const Row rows[] = {{4052, 4061, 4368, 4376}, {4054, 4063, 4369, 4377}, {4055, 4064, 4370, 4378},
                      {4056, 4065, 4371, 4379}};
  doc->PokeInt(4476, 2);  // the boxes are offered while something is solved for
  for (const char* name : {"UL_DLG_GOALANDINCOME", "Hit_UL_GoalAdv"}) {
    doc->PokeInt(4388, 4);
    Open<GULIncomeGoalDialogEx>(name);
    for (const Row& r : rows) {
      ASSERT_NE(Item(r.ageBox), nullptr) << name << " " << r.ageBox;
      ASSERT_NE(Item(r.yearBox), nullptr) << name << " " << r.yearBox;
      SendMessageA(Item(r.ageBox), BM_CLICK, 0, 0);
      EXPECT_EQ(doc->PeekInt(r.ageBox), 1) << name << " " << r.ageBox;
      EXPECT_EQ(doc->PeekInt(r.yearBox), 0) << name << " " << r.yearBox;
      Change(r.age, 65);
      EXPECT_EQ(doc->PeekInt(r.year), 25) << name << " " << r.age;
      SendMessageA(Item(r.yearBox), BM_CLICK, 0, 0);
      EXPECT_EQ(doc->PeekInt(r.ageBox), 0) << name << " " << r.ageBox;
      EXPECT_EQ(doc->PeekInt(r.yearBox), 1) << name << " " << r.yearBox;
      EXPECT_EQ(SendMessageA(Item(r.ageBox), BM_GETCHECK, 0, 0), BST_UNCHECKED) << name << " " << r.ageBox;
      Change(r.year, 30);
      EXPECT_EQ(doc->PeekInt(r.age), 70) << name << " " << r.year;
      Change(r.age, 50);  // the Age box clear: the year stays
      EXPECT_EQ(doc->PeekInt(r.year), 30) << name << " " << r.age;
    }
  }
}

// Each goal row carries its Before Tax and After Tax boxes on the page and on the goal editor: shown, a row with
// neither set opens on Before Tax (the first box of its group), a click on one sets it and clears the other in
// the document, and they are greyed past the number of goals, while nothing is solved for, for goal types 1 and
// 3 to 6, and for type 7 on the first goal only.
TEST_F(IncomeEditors, TheGoalRowsTaxBoxesStoreAndGreyByGoal) {
  struct Row {
    int before, after, type;
  };
  const Row rows[] = {{4057, 4048, 4463}, {4058, 4049, 4464}, {4059, 4050, 4465}, {4060, 4051, 4466}};
  auto enabled = [&](const Row& r) {
    const bool before = IsWindowEnabled(Item(r.before)), after = IsWindowEnabled(Item(r.after));
    EXPECT_EQ(before, after) << r.before;
    return before;
  };
  bool fresh = true;
  for (const char* name : {"UL_DLG_GOALANDINCOME", "Hit_UL_GoalAdv"}) {
    doc->PokeInt(4476, 2);  // the sum insured solved for
    doc->PokeInt(4388, 4);
    for (const Row& r : rows) {
      doc->PokeInt(r.type, 2);
      if (fresh) {
        EXPECT_EQ(doc->PeekInt(r.before) + doc->PeekInt(r.after), 0) << r.before;
      }
    }
    Open<GULIncomeGoalDialogEx>(name);
    for (const Row& r : rows) {
      if (fresh) {
        EXPECT_EQ(doc->PeekInt(r.before), 1) << name << " " << r.before;
        EXPECT_EQ(doc->PeekInt(r.after), 0) << name << " " << r.after;
      }
      ASSERT_NE(Item(r.before), nullptr) << name << " " << r.before;
      ASSERT_NE(Item(r.after), nullptr) << name << " " << r.after;
      EXPECT_TRUE(IsWindowVisible(Item(r.before)) && IsWindowVisible(Item(r.after))) << name << " " << r.before;
      EXPECT_TRUE(enabled(r)) << name << " " << r.before;
      SendMessageA(Item(r.before), BM_CLICK, 0, 0);
      EXPECT_EQ(doc->PeekInt(r.before), 1) << name << " " << r.before;
      EXPECT_EQ(doc->PeekInt(r.after), 0) << name << " " << r.after;
      SendMessageA(Item(r.after), BM_CLICK, 0, 0);
      EXPECT_EQ(doc->PeekInt(r.before), 0) << name << " " << r.before;
      EXPECT_EQ(doc->PeekInt(r.after), 1) << name << " " << r.after;
      EXPECT_EQ(SendMessageA(Item(r.before), BM_GETCHECK, 0, 0), BST_UNCHECKED) << name << " " << r.before;
    }
    // Goal types: the first goal's row and the second's, two goals in all.
    struct Case {
      int type;
      bool first, second;
    };
    const Case cases[] = {{2, true, true}, {7, false, true}, {1, false, false}, {3, false, false},
                          {4, false, false}, {5, false, false}, {6, false, false}};
    doc->PokeInt(4388, 2);
    for (const Case& c : cases) {
      doc->PokeInt(4463, c.type);
      doc->PokeInt(4464, c.type);
      Open<GULIncomeGoalDialogEx>(name);
      EXPECT_EQ(enabled(rows[0]), c.first) << name << " type " << c.type;
      EXPECT_EQ(enabled(rows[1]), c.second) << name << " type " << c.type;
      EXPECT_FALSE(enabled(rows[2])) << name << " type " << c.type;
      EXPECT_FALSE(enabled(rows[3])) << name << " type " << c.type;
    }
    doc->PokeInt(4463, 2);
    doc->PokeInt(4464, 2);
    doc->PokeInt(4476, 0);  // nothing solved for
    Open<GULIncomeGoalDialogEx>(name);
    for (const Row& r : rows) EXPECT_FALSE(enabled(r)) << name << " " << r.before;
    fresh = false;
  }
}

// On an editor with the Edit button the income grid's rows belong to option 2: another option empties the grid
// as soon as the editor asks for the button again (after every change), so option 3 keeps no marks there;
// option 2 keeps the rows and clears their "Solve For" marks.
TEST_F(IncomeEditors, TheIncomeOptionAndTheEditButtonsRule) {
  Open<GULIncomeDialog>("Hit_UL_AnnIncAdv");
  DRecSet* income = doc->GetGrid(4480);
  auto fill = [&] {
    income->Zap();
    for (int i = 0; i < 3; ++i) {
      income->Append();
      income->PokeDouble(4917, 1000);
      income->PokeInt(4919, 1);
      income->Flush();
    }
  };
  auto rows = [&](int column) {
    int n = 0;
    income->Rewind();
    while (income->Skip(1)) n += column ? income->PeekInt(column) : 1;
    return n;
  };
  fill();
  Change(4467, 3);
  EXPECT_EQ(rows(0), 0);
  EXPECT_EQ(dlg_->AvailabilityTest(*Ctx(4017)), 1);
  EXPECT_FALSE(IsWindowEnabled(Item(4017)));
  fill();
  Change(4467, 2);
  EXPECT_EQ(rows(4919), 0);
  EXPECT_EQ(dlg_->AvailabilityTest(*Ctx(4017)), 0);
  EXPECT_EQ(rows(0), 3);
  EXPECT_TRUE(IsWindowEnabled(Item(4017)));
}

// Each editor's buttons open their grids; the windows behind are enabled again after.
TEST_F(IncomeEditors, TheEditorsOpenTheirGrids) {
  doc->PokeInt(4467, 2);
  Open<GULIncomeDialog>("Hit_UL_AnnIncAdv");
  EXPECT_EQ(Press(4017), "Annual Income");
  doc->PokeInt(1197, 15);
  doc->PokeInt(4473, 9);
  Open<GULIncomeGoalDialogEx>("Hit_UL_RCA_Income");
  for (int id : {6541, 6542, 6543, 6550, 6551, 6552}) EXPECT_TRUE(IsWindowVisible(Item(id))) << id;
  EXPECT_EQ(Press(6543), "Accrued Benefits at Specified Policy Years");
  EXPECT_EQ(Press(4017), "Annual Income");  // the Edit button still opens the income grid
}

// The RCA express editor fixes the income's end: the To label and its fields grey, the From label stays.
TEST_F(IncomeEditors, TheRCAExpressEditorGreysTheIncomesEnd) {
  doc->PokeInt(1197, 15);
  doc->PokeInt(4034, 1);
  doc->PokeInt(4102, 0);
  GULRCAIncomeDialog& editor = Open<GULRCAIncomeDialog>("Hit_UL_Income");
  editor.HideTestAll();
  EXPECT_TRUE(IsWindowEnabled(Item(4533)));
  for (int id : {4534, 4036, 4104, 4382, 4383, 4358}) EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
  EXPECT_TRUE(IsWindowVisible(Item(4380)));
  EXPECT_FALSE(IsWindowVisible(Item(4381)));  // the start given by age hides its policy year
}

// A picture of the editor: its size is the template's and it shows text and frames.
void Shot(GULBaseDialog& dlg, const std::string& name) {
  RECT want{0, 0, 0, 0};
  GetClientRect(dlg.HWindow, &want);
  const QImage shot = pln::win::GrabWindow(dlg.HWindow);
  EXPECT_GE(shot.width(), want.right) << name;
  EXPECT_GE(shot.height(), want.bottom) << name;
  ExpectShot(shot, name, 300, 120);
}

class FrenchIncomeEditors : public IncomeEditors {
 protected:
  FrenchIncomeEditors() : IncomeEditors(1) {}
};

// Every editor with a few values, the goal page of the RCA product with its retirement information.
void Shots(IncomeEditors& t, GULDocument* doc, const std::string& suffix) {
  doc->PokeInt(4388, 2);
  doc->PokeInt(4052, 1);
  doc->PokeInt(4057, 1);
  doc->PokeInt(4476, 2);
  doc->PokeInt(4463, 2);
  doc->PokeInt(4464, 2);
  doc->PokeInt(4034, 1);
  doc->PokeInt(4036, 1);
  doc->PokeInt(4038, 1);
  doc->PokeDouble(4431, 25000);
  Shot(t.Open<GULIncomeDialog>("Hit_UL_AnnIncAdv"), "ulhit_anninc" + suffix);
  Shot(t.Open<GULIncomeDialog>("Hit_UL_Income"), "ulhit_income" + suffix);
  Shot(t.Open<GULIncomeGoalDialogEx>("Hit_UL_GoalAdv"), "ulhit_goal" + suffix);
  Shot(t.Open<GULPremiumDialog>("UL_INCOME_TAX_RULES"), "ulincome_taxrules" + suffix);
  doc->PokeInt(1197, 15);
  doc->PokeInt(4473, 9);
  Shot(t.Open<GULIncomeGoalDialogEx>("Hit_UL_RCA_Income"), "ulhit_rcaincome" + suffix);
  Shot(t.Open<GULIncomeGoalDialogEx>("UL_DLG_GOALANDINCOME"), "ulgoalincome_rca" + suffix);
}

TEST_F(IncomeEditors, Screenshots) { Shots(*this, doc, ""); }
TEST_F(FrenchIncomeEditors, Screenshots) { Shots(*this, doc, "_fr"); }

}  // namespace
