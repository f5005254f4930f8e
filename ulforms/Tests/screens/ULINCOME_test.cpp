// The income page and the goal and income page offscreen over a new proposal in its view: the age and
// policy-year conversions single and joint, with and without a rated age, the boxes left clear, the goal-type
// and income-option resets, the To list and "Solve For", the code rules by policy type and multiple coverages,
// code 3 refused, greyed goal rows, the retirement group by product type and premium option, the grids'
// windows enabled again.
// The income and goal editors on their templates, offscreen over a new proposal in its view: the goal rows'
// Age and Duration boxes steering which of the age and the policy year follows the other, their Before and After
// Tax boxes stored and greyed by goal, the income option against the Edit button's rule, the grids each editor
// opens, the RCA editor's fixed fields, and pictures of every editor in English and French.

#include <gtest/gtest.h>
#include <QImage>
#include <QWidget>
#include <filesystem>

#include "DControls.h"
#include "DSymTable.h"
#include "GULGrids.h"
#include "GULIncome.h"
#include "GULPremium.h"
#include "GULProposalDialog.h"
#include "owl/win/faces.h"
#include "ULScreens.h"
#include "ULShots.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

class IncomePages : public ULScreens {
 protected:
  explicit IncomePages(int language = 0) : ULScreens(language) {}
  void SetUp() override {
    RegisterDialogControls();
    MakeView();
    today_ = static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate));
    doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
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
    doc->PokeInt(ulsym::Value4391, c.rated);
    EXPECT_EQ(c.toYear ? page.YearOfAge(c.in) : page.AgeAtYear(c.in), c.out) << c.rated << " " << c.toYear << " " << c.in;
  }
  // Through the page: the From Age box set, an age gives its policy year; the Duration box set, a year its
  // age; the box clear, nothing is written.
  doc->PokeInt(ulsym::Value4391, 0);
  doc->PokeInt(ulsym::IncomeStartByAge, 1);
  doc->PokeInt(ulsym::IncomeStartByDuration, 0);
  doc->PokeInt(ulsym::IncomeFromDuration, 7);
  Change(ulsym::IncomeFromAge, 50);
  EXPECT_EQ(doc->PeekInt(ulsym::IncomeFromDuration), 10);
  doc->PokeInt(ulsym::IncomeStartByAge, 0);
  Change(ulsym::IncomeFromAge, 60);
  EXPECT_EQ(doc->PeekInt(ulsym::IncomeFromDuration), 10);
  doc->PokeInt(ulsym::IncomeEndByDuration, 1);
  Change(ulsym::IncomeToDuration, 20);
  EXPECT_EQ(doc->PeekInt(ulsym::IncomeToAge), 60);
  // The goals' pairs too.
  doc->PokeInt(ulsym::GoalByAge, 1);
  Change(ulsym::FirstGoalAge, 65);
  EXPECT_EQ(doc->PeekInt(ulsym::FirstGoalYear), 25);
}

TEST_F(IncomePages, JointConversionsCountFromTheJointEqualAge) {
  doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  AddPerson(doc->GetUL()->GetIndivs(), 0, 1, 0, BirthAt(50, today_));
  GULIncomeGoalDialogEx& page = Open();
  doc->PokeInt(ulsym::FormOfTheProposal, 3);
  const int e = doc->GetJointEqualAge();
  ASSERT_GT(e, 30);
  EXPECT_EQ(page.YearOfAge(e + 1), 1);
  EXPECT_EQ(page.YearOfAge(e + 10), 10);
  EXPECT_EQ(page.YearOfAge(105), 105);
  EXPECT_EQ(page.AgeAtYear(1), e + 1);
  EXPECT_EQ(page.AgeAtYear(105 - e + 5), 105);
  // A rated age plays no part for joint lives.
  doc->PokeInt(ulsym::Value4391, 5);
  EXPECT_EQ(page.AgeAtYear(105 - e - 1), 104);
  // Express mode uses the express joint equal age.
  doc->PokeInt(ulsym::FormOfTheProposal, 1);
  EXPECT_EQ(page.AgeAtYear(1), doc->GetJointExpressEqualAge() + 1);
}

TEST_F(IncomePages, GoalTypesAndTheIncomeOptionReset) {
  Open();
  for (auto [k, type, year] : {std::tuple{0, 6, 10}, {1, 2, 100}, {3, 6, 10}, {2, 1, 100}}) {
    doc->PokeInt(ulsym::GoalByAge, 1);  // the boxes are not looked at
    Change(ulsym::FirstGoal + k, type);
    EXPECT_EQ(doc->PeekInt(ulsym::FirstGoalYear + k), year) << k;
  }
  // The option's reset on the express income editor (no Edit button: on pages with one the validator empties
  // the income grid whenever the option is not the grid's).
  page_->Destroy();
  GULIncomeDialog express(view, "Hit_UL_Income");
  express.SetModule(module.get());
  ASSERT_TRUE(express.Create());
  DRecSet* income = doc->GetGrid(ulsym::AnnualIncomes);
  for (int i = 0; i < 3; ++i) {
    income->Append();
    income->PokeInt(ulsym::Type, 1);
    income->Flush();
  }
  auto marks = [&] {
    int n = 0;
    income->Rewind();
    while (income->Skip(1)) n += income->PeekInt(ulsym::Type);
    return n;
  };
  auto change = [&](int value) {
    doc->PokeInt(ulsym::IncomeOption, value);
    DContext bound(doc, ulsym::IncomeOption);
    DDialogContext c(&express, GetDlgItem(express.HWindow, ulsym::IncomeOption), bound, 0);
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
  doc->PokeInt(ulsym::SolveForTheIncome, 1);
  doc->PokeInt(ulsym::Value4469, 1);
  Open();
  EXPECT_EQ(doc->PeekInt(ulsym::Value4469), 3);
  Change(ulsym::Value4469, 2);
  EXPECT_EQ(doc->PeekInt(ulsym::SolveForTheIncome), 0);
  Change(ulsym::Value4469, 3);
  EXPECT_EQ(doc->PeekInt(ulsym::SolveForTheIncome), 1);
}

TEST_F(IncomePages, CodeRulesByPolicyTypeAndMultipleCoverages) {
  Open();
  // Single life, one coverage: every list offers the age.
  for (int id : {ulsym::FirstGoalOption, ulsym::Value4468, ulsym::Value4469, ulsym::FurtherIncomeChoice}) EXPECT_TRUE(Offered(id, 1)) << id;
  // Multiple coverages: the From and To lists do not, the goals' "At" lists still do.
  doc->PokeInt(ulsym::MultipleLumivest, 1);
  EXPECT_TRUE(Offered(ulsym::FirstGoalOption, 1));
  EXPECT_FALSE(Offered(ulsym::Value4468, 1));
  EXPECT_FALSE(Offered(ulsym::Value4469, 1));
  doc->PokeInt(ulsym::MultipleLumivest, 0);
  // Joint: no age in the "At", From and To lists; a list that held 1 moves to 2.
  doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  for (int id : {ulsym::FirstGoalOption, ulsym::FourthGoalOption, ulsym::Value4468, ulsym::Value4469}) {
    doc->PokeInt(id, 1);
    EXPECT_FALSE(Offered(id, 1)) << id;
    EXPECT_EQ(doc->PeekInt(id), 2) << id;
    EXPECT_TRUE(Offered(id, 2)) << id;
  }
  // The further income choice offers no code 1 for the product of type 15.
  doc->PokeInt(ulsym::ProductType, 15);
  EXPECT_FALSE(Offered(ulsym::FurtherIncomeChoice, 1));
}

TEST_F(IncomePages, ToChoiceThreeIsRefusedWhileSomethingElseIsSolvedFor) {
  Open();
  EXPECT_TRUE(Offered(ulsym::Value4469, 3));
  struct Case {
    int symbol, value;
  };
  for (const Case& c : {Case{ulsym::SumInsuredOption, 2}, {ulsym::PremiumOption, 4}, {ulsym::PremiumOption, 3}, {ulsym::IncomeOption, 3}, {ulsym::SolveForThePremium, 1}}) {
    const int before = doc->PeekInt(c.symbol);
    doc->PokeInt(c.symbol, c.value);
    doc->PokeInt(ulsym::Value4469, 3);
    EXPECT_FALSE(Offered(ulsym::Value4469, 3)) << c.symbol;
    EXPECT_EQ(doc->PeekInt(ulsym::Value4469), 3) << c.symbol;  // a refused code 3 changes nothing
    doc->PokeInt(c.symbol, before);
  }
  EXPECT_TRUE(Offered(ulsym::Value4469, 3));
}

TEST_F(IncomePages, GoalRowsGreyPastTheNumberOfGoals) {
  Open();
  doc->PokeInt(ulsym::NumberOfGoals, 2);
  for (int id : {ulsym::ThirdGoalAge, ulsym::FourthGoalAge, ulsym::ThirdGoalYear, ulsym::FourthGoalYear, ulsym::Goal3Amount, ulsym::Goal4Amount, ulsym::Goal3SecondAmount, ulsym::Goal4SecondAmount, ulsym::ThirdGoal, ulsym::FourthGoal, ulsym::TaxChoiceOfGoal3, ulsym::TaxChoiceOfGoal4, ulsym::ThirdGoalOption, ulsym::FourthGoalOption})
    EXPECT_EQ(Available(id), 1) << id;
  // The types of goals 3 and 4 grey too, goal 2's follows the validator.
  EXPECT_EQ(Available(ulsym::ThirdGoal), 1);
  doc->PokeInt(ulsym::NumberOfGoals, 4);
  EXPECT_EQ(Available(ulsym::FourthGoal), page_->DDialog::AvailabilityTest(*Ctx(ulsym::FourthGoal)));
}

TEST_F(IncomePages, RetirementGroupByProductTypeAndPremiumOption) {
  Open();
  for (int id : {ulsym::RetirementInformation, ulsym::RetirementAge, ulsym::AccruedBenefits, ulsym::RetirementEnd, ulsym::FromLabel, ulsym::ToLabel}) {
    EXPECT_EQ(Available(id), 2) << id;
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page_->HWindow, id))) << id;
  }
  doc->PokeInt(ulsym::ProductType, 15);
  doc->PokeInt(ulsym::PremiumOption, 1);
  for (int id : {ulsym::RetirementInformation, ulsym::RetirementAge, ulsym::AccruedBenefits, ulsym::RetirementEnd}) EXPECT_EQ(Available(id), 1) << id;
  // The product of type 15: the index factor cleared and greyed, the To fields greyed.
  doc->PokeInt(ulsym::IncomeIndexChosen, 1);
  EXPECT_EQ(Available(ulsym::IncomeIndexChosen), 1);
  EXPECT_EQ(doc->PeekInt(ulsym::IncomeIndexChosen), 0);
  EXPECT_EQ(Available(ulsym::IncomeToAge), 1);
  doc->PokeInt(ulsym::PremiumOption, 9);
  for (int id : {ulsym::RetirementInformation, ulsym::RetirementAge, ulsym::AccruedBenefits, ulsym::RetirementEnd}) EXPECT_EQ(Available(id), 0) << id;
  // Premium option 9: the income's own fields and lists grey.
  for (int id : {ulsym::IncomeFromAge, ulsym::IncomeFromDuration, ulsym::IncomeToAge, ulsym::IncomeToDuration, ulsym::Amount4431, ulsym::IncomeOption, ulsym::FurtherIncomeChoice, ulsym::Value4468, ulsym::Value4469}) EXPECT_EQ(Available(id), 1) << id;
}

TEST_F(IncomePages, TheGridsLeaveTheWindowsAboveEnabled) {
  Open();
  HWND above = GetParent(GetParent(page_->HWindow));
  ASSERT_NE(above, nullptr);
  doc->PokeInt(ulsym::SolveForTheIncome, 1);
  doc->PokeInt(ulsym::Value4469, 2);
  for (int button : {ulsym::AccruedBenefits, ulsym::EditAnnualIncomes}) {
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
  doc->PokeInt(ulsym::NumberOfGoals, 2);
  GULIncomeGoalDialogEx& page = Open();
  page.HideTestAll();
  app.PumpWaitingMessages();
  Shot(*this, page, "ulgoalincome");
}

TEST_F(FrenchIncomePages, Screenshot) {
  doc->PokeInt(ulsym::NumberOfGoals, 2);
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
  doc->PokeInt(ulsym::NumberOfGoals, 4);
  doc->PokeInt(ulsym::SumInsuredOption, ultc::ULSUMOPTIONS::SolveFor);
  struct Case {
    int list, type, program, answer;
  };
  const Case cases[] = {
      {ulsym::GoalValue4352, 2, 0, 0}, {ulsym::GoalValue4352, 7, 0, 1}, {ulsym::GoalValue4352, 1, 0, 1}, {ulsym::GoalValue4352, 2, 4, 1}, {ulsym::GoalValue4352, 2, 1, 1},
      {ulsym::TaxChoiceOfGoal2, 7, 0, 0}, {ulsym::TaxChoiceOfGoal2, 3, 0, 1}, {ulsym::TaxChoiceOfGoal2, 2, 4, 0}, {ulsym::TaxChoiceOfGoal4, 6, 0, 1}, {ulsym::TaxChoiceOfGoal4, 2, 0, 0},
      {ulsym::FirstGoalOption, 2, 0, 0}, {ulsym::FirstGoalOption, 5, 0, 1}, {ulsym::FirstGoalOption, 6, 0, 1}, {ulsym::FirstGoalOption, 2, 5, 1}, {ulsym::FirstGoalOption, 2, 2, 1},
      {ulsym::SecondGoalOption, 5, 0, 1}, {ulsym::SecondGoalOption, 2, 0, 0}, {ulsym::SecondGoalOption, 2, 5, 0}, {ulsym::FourthGoalOption, 6, 0, 1},
  };
  for (const Case& c : cases) {
    const int goal = c.list >= ulsym::FirstGoalOption ? c.list - ulsym::FirstGoalOption : c.list - ulsym::GoalValue4352;
    doc->PokeInt(ulsym::FirstGoal + goal, c.type);
    doc->PokeInt(ulsym::Program, c.program);
    EXPECT_EQ(Available(c.list), c.answer) << c.list << " type " << c.type << " program " << c.program;
  }
  doc->PokeInt(ulsym::Program, 0);
  doc->PokeInt(ulsym::FirstGoal, 2);
  doc->PokeInt(ulsym::SumInsuredOption, ultc::ULSUMOPTIONS::Specified);
  EXPECT_EQ(Available(ulsym::GoalValue4352), 1);
  EXPECT_EQ(Available(ulsym::FirstGoalOption), 1);
  // A goal past the number kept greys its lists whatever its type.
  doc->PokeInt(ulsym::SumInsuredOption, ultc::ULSUMOPTIONS::SolveFor);
  doc->PokeInt(ulsym::NumberOfGoals, 1);
  doc->PokeInt(ulsym::SecondGoal, 2);
  EXPECT_EQ(Available(ulsym::TaxChoiceOfGoal2), 1);
  EXPECT_EQ(Available(ulsym::SecondGoalOption), 1);
}

// The income's From and To lists: greyed for the year-by-year option and for no income unless it is solved
// for; offered when the policy-year box is set; the To list also greyed for the product of type 15.
TEST_F(IncomePages, TheIncomeListsByOptionAmountAndBoxes) {
  Open();
  doc->PokeDouble(ulsym::Amount4431, 20000);
  doc->PokeInt(ulsym::IncomeOption, 1);
  doc->PokeInt(ulsym::IncomeStartByDuration, 1);
  doc->PokeInt(ulsym::IncomeEndByDuration, 1);
  EXPECT_EQ(Available(ulsym::Value4468), 0);
  EXPECT_EQ(Available(ulsym::Value4469), 0);
  doc->PokeInt(ulsym::IncomeOption, ultc::ULINCOMEOPTIONS::YearByYear);
  EXPECT_EQ(Available(ulsym::Value4468), 1);
  EXPECT_EQ(Available(ulsym::Value4469), 1);
  doc->PokeInt(ulsym::IncomeOption, 1);
  doc->PokeDouble(ulsym::Amount4431, 0.4);  // no whole dollar of income
  EXPECT_EQ(Available(ulsym::Value4468), 1);
  EXPECT_EQ(Available(ulsym::Value4469), 1);
  doc->PokeInt(ulsym::IncomeOption, ultc::ULINCOMEOPTIONS::SolveFor);  // solved for: no amount needed
  EXPECT_EQ(Available(ulsym::Value4468), 0);
  EXPECT_EQ(Available(ulsym::Value4469), 0);
  doc->PokeInt(ulsym::ProductType, 15);
  EXPECT_EQ(Available(ulsym::Value4469), 1);
  EXPECT_EQ(Available(ulsym::Value4468), 0);
}

// "Solve For" is not offered in the To list while a year-by-year grid row is marked to be solved for, nor for a
// multi-life proposal's age choice.
TEST_F(IncomePages, ToChoiceThreeIsRefusedForAMarkedGridRow) {
  Open();
  EXPECT_TRUE(Offered(ulsym::Value4469, 3));
  DRecSet* deposits = doc->GetGrid(ulsym::AdditionalDeposits_4479);
  deposits->Append();
  deposits->PokeInt(ulsym::Type, 1);
  deposits->Flush();
  EXPECT_FALSE(Offered(ulsym::Value4469, 3));
  deposits->Zap();
  EXPECT_TRUE(Offered(ulsym::Value4469, 3));
  doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::MultiLife);
  for (int id : {ulsym::FirstGoalOption, ulsym::Value4468, ulsym::Value4469}) EXPECT_FALSE(Offered(id, 1)) << id;
}

}  // namespace

namespace {

class IncomeEditors : public ULScreens {
 protected:
  explicit IncomeEditors(int language = 0) : ULScreens(language) {}
  void SetUp() override {
    RegisterDialogControls();
    MakeView();
    const LONG today = static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate));
    doc->PokeInt(ulsym::ProductCode, 21);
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
  const Row rows[] = {{ulsym::GoalByAge, ulsym::GoalByDuration, ulsym::FirstGoalAge, ulsym::FirstGoalYear}, {ulsym::Goal2ByAge, ulsym::Goal2ByDuration, ulsym::SecondGoalAge, ulsym::SecondGoalYear}, {ulsym::Goal3ByAge, ulsym::Goal3ByDuration, ulsym::ThirdGoalAge, ulsym::ThirdGoalYear},
                      {ulsym::Goal4ByAge, ulsym::Goal4ByDuration, ulsym::FourthGoalAge, ulsym::FourthGoalYear}};
  doc->PokeInt(ulsym::SumInsuredOption, 2);  // the boxes are offered while something is solved for
  for (const char* name : {"UL_DLG_GOALANDINCOME", "Hit_UL_GoalAdv"}) {
    doc->PokeInt(ulsym::NumberOfGoals, 4);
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
  const Row rows[] = {{ulsym::Goal1BeforeTax, ulsym::Goal1AfterTax, ulsym::FirstGoal}, {ulsym::Goal2BeforeTax, ulsym::Goal2AfterTax, ulsym::SecondGoal}, {ulsym::Goal3BeforeTax, ulsym::Goal3AfterTax, ulsym::ThirdGoal}, {ulsym::Goal4BeforeTax, ulsym::Goal4AfterTax, ulsym::FourthGoal}};
  auto enabled = [&](const Row& r) {
    const bool before = IsWindowEnabled(Item(r.before)), after = IsWindowEnabled(Item(r.after));
    EXPECT_EQ(before, after) << r.before;
    return before;
  };
  bool fresh = true;
  for (const char* name : {"UL_DLG_GOALANDINCOME", "Hit_UL_GoalAdv"}) {
    doc->PokeInt(ulsym::SumInsuredOption, 2);  // the sum insured solved for
    doc->PokeInt(ulsym::NumberOfGoals, 4);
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
    doc->PokeInt(ulsym::NumberOfGoals, 2);
    for (const Case& c : cases) {
      doc->PokeInt(ulsym::FirstGoal, c.type);
      doc->PokeInt(ulsym::SecondGoal, c.type);
      Open<GULIncomeGoalDialogEx>(name);
      EXPECT_EQ(enabled(rows[0]), c.first) << name << " type " << c.type;
      EXPECT_EQ(enabled(rows[1]), c.second) << name << " type " << c.type;
      EXPECT_FALSE(enabled(rows[2])) << name << " type " << c.type;
      EXPECT_FALSE(enabled(rows[3])) << name << " type " << c.type;
    }
    doc->PokeInt(ulsym::FirstGoal, 2);
    doc->PokeInt(ulsym::SecondGoal, 2);
    doc->PokeInt(ulsym::SumInsuredOption, 0);  // nothing solved for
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
  DRecSet* income = doc->GetGrid(ulsym::AnnualIncomes);
  auto fill = [&] {
    income->Zap();
    for (int i = 0; i < 3; ++i) {
      income->Append();
      income->PokeDouble(ulsym::Amount, 1000);
      income->PokeInt(ulsym::Type, 1);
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
  Change(ulsym::IncomeOption, 3);
  EXPECT_EQ(rows(0), 0);
  EXPECT_EQ(dlg_->AvailabilityTest(*Ctx(ulsym::EditAnnualIncomes)), 1);
  EXPECT_FALSE(IsWindowEnabled(Item(ulsym::EditAnnualIncomes)));
  fill();
  Change(ulsym::IncomeOption, 2);
  EXPECT_EQ(rows(ulsym::Type), 0);
  EXPECT_EQ(dlg_->AvailabilityTest(*Ctx(ulsym::EditAnnualIncomes)), 0);
  EXPECT_EQ(rows(0), 3);
  EXPECT_TRUE(IsWindowEnabled(Item(ulsym::EditAnnualIncomes)));
}

// Each editor's buttons open their grids; the windows behind are enabled again after.
TEST_F(IncomeEditors, TheEditorsOpenTheirGrids) {
  doc->PokeInt(ulsym::IncomeOption, 2);
  Open<GULIncomeDialog>("Hit_UL_AnnIncAdv");
  EXPECT_EQ(Press(ulsym::EditAnnualIncomes), "Annual Income");
  doc->PokeInt(ulsym::ProductType, 15);
  doc->PokeInt(ulsym::PremiumOption, 9);
  Open<GULIncomeGoalDialogEx>("Hit_UL_RCA_Income");
  for (int id : {ulsym::RetirementInformation, ulsym::RetirementAge, ulsym::AccruedBenefits, ulsym::RetirementEnd, ulsym::FromLabel, ulsym::ToLabel}) EXPECT_TRUE(IsWindowVisible(Item(id))) << id;
  EXPECT_EQ(Press(ulsym::AccruedBenefits), "Accrued Benefits at Specified Policy Years");
  EXPECT_EQ(Press(ulsym::EditAnnualIncomes), "Annual Income");  // the Edit button still opens the income grid
}

// The RCA express editor fixes the income's end: the To label and its fields grey, the From label stays.
TEST_F(IncomeEditors, TheRCAExpressEditorGreysTheIncomesEnd) {
  doc->PokeInt(ulsym::ProductType, 15);
  doc->PokeInt(ulsym::IncomeStartByAge, 1);
  doc->PokeInt(ulsym::IncomeStartByDuration, 0);
  GULRCAIncomeDialog& editor = Open<GULRCAIncomeDialog>("Hit_UL_Income");
  editor.HideTestAll();
  EXPECT_TRUE(IsWindowEnabled(Item(ulsym::IncomeFromLabel)));
  for (int id : {ulsym::IncomeToLabel, ulsym::IncomeEndByAge, ulsym::IncomeEndByDuration, ulsym::IncomeToAge, ulsym::IncomeToDuration, ulsym::SolveForTheIncome}) EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
  EXPECT_TRUE(IsWindowVisible(Item(ulsym::IncomeFromAge)));
  EXPECT_FALSE(IsWindowVisible(Item(ulsym::IncomeFromDuration)));  // the start given by age hides its policy year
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
  doc->PokeInt(ulsym::NumberOfGoals, 2);
  doc->PokeInt(ulsym::GoalByAge, 1);
  doc->PokeInt(ulsym::Goal1BeforeTax, 1);
  doc->PokeInt(ulsym::SumInsuredOption, 2);
  doc->PokeInt(ulsym::FirstGoal, 2);
  doc->PokeInt(ulsym::SecondGoal, 2);
  doc->PokeInt(ulsym::IncomeStartByAge, 1);
  doc->PokeInt(ulsym::IncomeEndByAge, 1);
  doc->PokeInt(ulsym::IncomeBeforeTax, 1);
  doc->PokeDouble(ulsym::Amount4431, 25000);
  Shot(t.Open<GULIncomeDialog>("Hit_UL_AnnIncAdv"), "ulhit_anninc" + suffix);
  Shot(t.Open<GULIncomeDialog>("Hit_UL_Income"), "ulhit_income" + suffix);
  Shot(t.Open<GULIncomeGoalDialogEx>("Hit_UL_GoalAdv"), "ulhit_goal" + suffix);
  Shot(t.Open<GULPremiumDialog>("UL_INCOME_TAX_RULES"), "ulincome_taxrules" + suffix);
  doc->PokeInt(ulsym::ProductType, 15);
  doc->PokeInt(ulsym::PremiumOption, 9);
  Shot(t.Open<GULIncomeGoalDialogEx>("Hit_UL_RCA_Income"), "ulhit_rcaincome" + suffix);
  Shot(t.Open<GULIncomeGoalDialogEx>("UL_DLG_GOALANDINCOME"), "ulgoalincome_rca" + suffix);
}

TEST_F(IncomeEditors, Screenshots) { Shots(*this, doc, ""); }
TEST_F(FrenchIncomeEditors, Screenshots) { Shots(*this, doc, "_fr"); }

}  // namespace
