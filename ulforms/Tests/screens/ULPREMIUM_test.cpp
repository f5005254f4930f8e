// The premium editor and the premium and accounts page offscreen over a new proposal in its view: the pay-to
// age and duration single and joint, the amount options, the 250 % rule strategy boxes, the buttons, the
// paid-up rule, the account choices by category, the pay-to replacements, the producer's portfolios, the rate
// refresh, availability, closing with the fund-maximizer concept, the sheet's premium tab; screenshots in
// both languages.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>

#include "DControls.h"
#include "DQueryLists.h"
#include "DRecGrid.h"
#include "DSymTable.h"
#include "GULGrids.h"
#include "GULPremium.h"
#include "ULScreens.h"
#include "allsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "owl/win/faces.h"
#include "ULShots.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

constexpr int kPlain = 701, kBond = 702, kEquity = 703;

class PremiumPage : public ULScreens {
 protected:
  explicit PremiumPage(int language = 0) : ULScreens(language) {}
  void SetUp() override {
    RegisterDialogControls();
    MakeView();
    today_ = static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate));
    doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
    AddPerson(doc->GetUL()->GetIndivs(), 1, 1, 1, BirthAt(45, today_));
    // Three accounts: 701 of category 1 (4.5 % scenario, 3.75 % highest), 702 and 703 of category 3.
    DMemRecSet* funds = doc->GetFunds();
    for (auto [id, category] : {std::pair{kPlain, 1}, {kBond, 3}, {kEquity, 3}}) {
      funds->Append();
      funds->AssignId(id);
      funds->PokeInt(allsym::FundKind, category);
      funds->PokeDouble(allsym::RateOfScenario2, 4.5);
      funds->PokeDouble(allsym::LowestRate, 1.25);
      funds->PokeDouble(allsym::HighestRate, id == kPlain ? 3.75 : 2.5);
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
    if (page_ && page_->HWindow) page_->Destroy();
    page_.reset();
    if (small_ && small_->HWindow) small_->Destroy();
    small_.reset();
  }
  GULPremFundDialogEx& Open() {
    page_ = std::make_unique<GULPremFundDialogEx>(view, "UL_DLG_PREMIUM");
    page_->SetModule(module.get());
    EXPECT_TRUE(page_->Create());
    app.PumpWaitingMessages();
    return *page_;
  }
  GULPremiumDialog& OpenSmall(const char* name) {
    small_ = std::make_unique<GULPremiumDialog>(view, name);
    small_->SetModule(module.get());
    EXPECT_TRUE(small_->Create());
    app.PumpWaitingMessages();
    return *small_;
  }
  DDialog* Page() { return page_ ? static_cast<DDialog*>(page_.get()) : small_.get(); }
  std::unique_ptr<DDialogContext> Ctx(int id) {
    DContext bound(doc, id);
    return std::make_unique<DDialogContext>(Page(), GetDlgItem(Page()->HWindow, id), bound, 0);
  }
  void Change(int id, int value) {
    doc->PokeInt(id, value);
    Page()->ControlChange(*Ctx(id));
  }
  DRecSet& Rows() { return *doc->GetGrid(ulsym::FundRows); }
  double At(int position, int field) {
    ulgrid::GotoPosition(Rows(), position);
    return Rows().PeekDouble(field);
  }
  void Joint() {
    doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
    AddPerson(doc->GetUL()->GetIndivs(), 0, 1, 0, BirthAt(50, today_));
    doc->PokeInt(ulsym::FormOfTheProposal, 3);
  }
  void Portfolio(long owner, const char* name, int account, double percent, int entry) {
    DMemRecSet* set = doc->GetSession()->GetPortfolio();
    set->Append();
    set->PokeLong(allsym::Producer, owner);
    set->PokeString(allsym::Portfolio, name);
    set->PokeInt(allsym::Account, account);
    set->PokeDouble(allsym::Allocation, percent);
    set->PokeInt(allsym::PortfolioEntry, entry);
    set->Flush();
  }

  // The page with two account rows over a premium of 10,000, its controls bound, grabbed to PNG.
  void Shot(const std::string& name);
  // The premium and accounts editors grabbed to PNG (file names ending with suffix).
  void EditorShots(const std::string& suffix);
  // The first row's allocation as the page's grid writes it.
  void GridPercent(const char* shown);

  LONG today_ = 0;
  std::unique_ptr<GULPremFundDialogEx> page_;
  std::unique_ptr<GULPremiumDialog> small_;
};

TEST_F(PremiumPage, PayToAgeAndDurationSingleLife) {
  Open();
  doc->PokeInt(ulsym::AgeButton, 1);
  Change(ulsym::PayToAge, 65);
  EXPECT_EQ(doc->PeekInt(ulsym::PayToDuration), doc->GetDurationFromSingleAge(65, 105, true));
  // Neither box set: nothing is written.
  doc->PokeInt(ulsym::AgeButton, 0);
  doc->PokeInt(ulsym::PayToDuration, 7);
  Change(ulsym::PayToAge, 70);
  EXPECT_EQ(doc->PeekInt(ulsym::PayToDuration), 7);
  // Duration to age from the age nearest birthday (45), bounded by 105 less the rated age.
  doc->PokeInt(ulsym::DurationButton, 1);
  struct Case {
    int rated, duration, age;
  };
  for (const Case& c : {Case{0, 1, 46}, {0, 0, 46}, {0, 20, 65}, {0, 59, 104}, {0, 60, 105}, {0, 70, 105},
                        {5, 54, 99}, {5, 55, 105}}) {
    doc->PokeInt(ulsym::Value4391, c.rated);
    doc->PokeInt(ulsym::SumInsuredUnchangedSinceTheLastCheck, 1);
    Change(ulsym::PayToDuration, c.duration);
    EXPECT_EQ(doc->PeekInt(ulsym::PayToAge), c.age) << c.rated << " " << c.duration;
    EXPECT_EQ(doc->PeekInt(ulsym::SumInsuredUnchangedSinceTheLastCheck), 0);
  }
}

TEST_F(PremiumPage, PayToAgeAndDurationJointLives) {
  Joint();
  Open();
  const int e = doc->GetJointEqualAge();
  ASSERT_GT(e, 36);
  doc->PokeInt(ulsym::AgeButton, 1);
  for (auto [age, duration] : {std::pair{e + 1, 1}, {e, 1}, {e + 20, 20}, {110, 105}, {105, 105}}) {
    Change(ulsym::PayToAge, age);
    EXPECT_EQ(doc->PeekInt(ulsym::PayToDuration), duration) << age;
  }
  doc->PokeInt(ulsym::DurationButton, 1);
  for (auto [duration, age] : {std::pair{1, e + 1}, {20, e + 20}, {70, 105}}) {
    Change(ulsym::PayToDuration, duration);
    EXPECT_EQ(doc->PeekInt(ulsym::PayToAge), age) << duration;
  }
  // The second condition: 1060 with 4088 (age) or 4101 (duration) stands for the boxes.
  doc->PokeInt(ulsym::AgeButton, 0);
  doc->PokeInt(ulsym::DurationButton, 0);
  // The wizard mode is the control document's.
  ASSERT_NE(view->GetControlDocument(), nullptr);
  view->GetControlDocument()->PokeInt(allsym::WizardMode, 1);
  doc->PokeInt(ulsym::PayToByAge, 1);
  Change(ulsym::PayToAge, e + 5);
  EXPECT_EQ(doc->PeekInt(ulsym::PayToDuration), 5);
}

TEST_F(PremiumPage, AmountOptionsResetTheirFields) {
  GULPremFundDialogEx& page = Open();
  doc->PokeDouble(ulsym::PremiumAmount, 10000);
  Page()->ControlChange(*Ctx(ulsym::PremiumAmount));
  ASSERT_DOUBLE_EQ(At(0, ulsym::AmountAllocated), ulsym::Rider6000);
  ASSERT_DOUBLE_EQ(doc->PeekDouble(ulsym::TotalAmountAllocated), 10000);
  // Option 9: the income fields first.
  doc->PokeInt(ulsym::AdditionalDeposits, 1);
  doc->PokeInt(ulsym::SumInsuredAdjustments, 1);
  doc->PokeInt(ulsym::IncomeOption, ultc::ULINCOMEOPTIONS::YearByYear);
  doc->PokeDouble(ulsym::Amount4431, 500);
  Change(ulsym::PremiumOption, 9);
  for (int id : {ulsym::IncomeFromAge, ulsym::IncomeFromDuration, ulsym::IncomeToAge, ulsym::IncomeToDuration}) EXPECT_EQ(doc->PeekInt(id), 100) << id;
  EXPECT_EQ(doc->PeekInt(ulsym::AdditionalDeposits), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::SumInsuredAdjustments), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::IncomeOption), 0);
  EXPECT_EQ(doc->PeekDouble(ulsym::Amount4431), 0.0);
  // Any option but 5 with typed premiums: the amount and every row's amount cleared, concept 5.
  EXPECT_EQ(doc->PeekDouble(ulsym::PremiumAmount), 0.0);
  EXPECT_EQ(At(0, ulsym::AmountAllocated), 0.0);
  EXPECT_EQ(At(1, ulsym::AmountAllocated), 0.0);
  EXPECT_EQ(doc->PeekDouble(ulsym::TotalAmountAllocated), 0.0);
  EXPECT_EQ(doc->PeekInt(ulsym::FirstGoal), 5);
  EXPECT_EQ(doc->PeekInt(ulsym::Value4450), 1);
  // Option 3: concept 6; a paid-up choice that no longer lets the policy mature is dropped.
  doc->PokeInt(ulsym::PaidUpOnFirstDeath, 1);
  doc->PokeInt(ulsym::Percentage4945, 1);
  Change(ulsym::PremiumOption, 3);
  EXPECT_EQ(doc->PeekInt(ulsym::FirstGoal), 6);
  EXPECT_EQ(doc->PeekInt(ulsym::PaidUpOnFirstDeath), 0);
  // The page's additions: option 11 sets the default premium duration (pay to age 100), and every option from
  // 0 to 11 ends with the optimal tax strategy; 12 keeps the chosen one.
  doc->PokeInt(ulsym::PayToAge, 65);
  doc->PokeInt(ulsym::Strategy, 1);
  doc->PokeInt(ulsym::OptimalOption, 0);
  Change(ulsym::PremiumOption, 11);
  EXPECT_EQ(doc->PeekInt(ulsym::PayToAge), 100);
  EXPECT_EQ(doc->PeekInt(ulsym::PayingOption), 1);
  EXPECT_EQ(doc->PeekInt(ulsym::Strategy), 2);
  EXPECT_EQ(doc->PeekInt(ulsym::OptimalOption), 1);
  EXPECT_EQ(doc->PeekInt(ulsym::RedateContract), 0);
  doc->PokeInt(ulsym::Strategy, 1);
  Change(ulsym::PremiumOption, 12);
  EXPECT_EQ(doc->PeekInt(ulsym::Strategy), 1);
  (void)page;
}

// The amount options over a premium of 10,000 on the two rows (60 % and 40 %): option 5 takes the premium
// grid's first amount when its first row has no type code, else clears as every other option does; option 4
// is concept 5 and drops a paid-up choice that no longer matures; option 1 leaves every amount cleared.
TEST_F(PremiumPage, AmountOptionsAndTheirAmounts) {
  Open();
  struct Case {
    int option, gridType;
    double premium, first, second;
    int ziruruvitionConcept, paidUp;
  };
  const Case cases[] = {{5, 0, 3000, 1800, 1200.0, 5, 1}, {5, 2, 0, 0, 0, 5, 1}, {4, 0, 0, 0, 0, 5, 0},
                        {3, 0, 0, 0, 0, 6, 0},          {1, 0, 0, 0, 0, 5, 1}, {2, 0, 0, 0, 0, 5, 1}};
  DMemRecSet* grid = doc->GetGrid(ulsym::SelectedPremiums);
  for (const Case& c : cases) {
    grid->Zap();
    grid->Append();
    grid->PokeInt(ulsym::PremiumType, c.gridType);
    grid->PokeDouble(ulsym::Amount, 3000);
    grid->Flush();
    doc->PokeDouble(ulsym::PremiumAmount, 10000);
    Page()->ControlChange(*Ctx(ulsym::PremiumAmount));
    ASSERT_DOUBLE_EQ(At(1, ulsym::AmountAllocated), 4000);
    doc->PokeInt(ulsym::FirstGoal, 1);
    doc->PokeInt(ulsym::PaidUpOnFirstDeath, 1);
    doc->PokeInt(ulsym::Percentage4945, 1);
    Change(ulsym::PremiumOption, c.option);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::PremiumAmount), c.premium) << c.option << " " << c.gridType;
    EXPECT_DOUBLE_EQ(At(0, ulsym::AmountAllocated), c.first) << c.option << " " << c.gridType;
    EXPECT_DOUBLE_EQ(At(1, ulsym::AmountAllocated), c.second) << c.option << " " << c.gridType;
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::TotalAmountAllocated), c.first + c.second) << c.option << " " << c.gridType;
    EXPECT_EQ(doc->PeekInt(ulsym::FirstGoal), c.ziruruvitionConcept) << c.option;
    EXPECT_EQ(doc->PeekInt(ulsym::PaidUpOnFirstDeath), c.paidUp) << c.option;
  }
}

TEST_F(PremiumPage, TheEditorLeavesTheStrategyAndDurationOfTheDocumentAlone) {
  // The premium editor has neither the page's default duration nor its strategy reset.
  OpenSmall("Hit_UL_PremAdv");
  doc->PokeInt(ulsym::PayToAge, 65);
  doc->PokeInt(ulsym::Strategy, 1);
  Change(ulsym::PremiumOption, 11);
  EXPECT_EQ(doc->PeekInt(ulsym::PayToAge), 65);
  EXPECT_EQ(doc->PeekInt(ulsym::Strategy), 1);
  // Option 1 zeroes the first row's amount; option 0 recomputes every row from the (cleared) amount.
  At(1, ulsym::AmountAllocated);
  Rows().PokeDouble(ulsym::AmountAllocated, 123);
  Rows().Flush();
  Change(ulsym::PremiumOption, 0);
  EXPECT_EQ(At(1, ulsym::AmountAllocated), 0.0);
  EXPECT_EQ(doc->PeekInt(ulsym::FirstGoal), 5);
}

TEST_F(PremiumPage, TheStrategyBoxes) {
  OpenSmall("UL_INCOME_TAX_RULES");
  Change(ulsym::RedateContract, 1);
  EXPECT_EQ(doc->PeekInt(ulsym::Strategy), 1);
  EXPECT_EQ(doc->PeekInt(ulsym::TransferExcessOut), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::OptimalOption), 0);
  Change(ulsym::TransferExcessOut, 1);
  EXPECT_EQ(doc->PeekInt(ulsym::Strategy), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::RedateContract), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::TransferExcessOut), 1);
  Change(ulsym::TransferExcessOut, 0);
  EXPECT_EQ(doc->PeekInt(ulsym::Strategy), 2);
  EXPECT_EQ(doc->PeekInt(ulsym::OptimalOption), 1);
  // The optimal box clicked while set (the control reports it cleared) stays set.
  Change(ulsym::OptimalOption, 0);
  EXPECT_EQ(doc->PeekInt(ulsym::OptimalOption), 1);
  EXPECT_EQ(doc->PeekInt(ulsym::Strategy), 2);
  // The redate box is shown as the document holds it.
  Change(ulsym::RedateContract, 1);
  EXPECT_EQ(SendMessageA(GetDlgItem(small_->HWindow, ulsym::TransferExcessOut), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(PremiumPage, ButtonsAnswerFalseOnTheEditorAndTrueOnThePage) {
  GULPremiumDialog& editor = OpenSmall("Hit_UL_PremAdv");
  HWND above = GetParent(GetParent(editor.HWindow));
  for (int button : {ulsym::EditIncomeTaxStrategy, ulsym::EditPremiums, ulsym::EditAdditionalDeposits}) {
    WhenShown([] { SendMessageA(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
    EXPECT_FALSE(editor.BnClicked(*Ctx(button))) << button;
    if (above) {
      EXPECT_TRUE(IsWindowEnabled(above)) << button;
    }
  }
  small_->Destroy();
  small_.reset();
  GULPremFundDialogEx& page = Open();
  doc->PokeInt(ulsym::PremiumOption, 9);
  WhenShown([] { SendMessageA(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  EXPECT_TRUE(page.BnClicked(*Ctx(ulsym::EditPremiums)));
  // The amount-option reaction followed the selected-premium grid.
  EXPECT_EQ(doc->PeekInt(ulsym::IncomeFromAge), 100);
  WhenShown([] { SendMessageA(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  EXPECT_TRUE(page.BnClicked(*Ctx(ulsym::EditIncomeTaxStrategy)));
}

TEST_F(PremiumPage, PaidUpMaturity) {
  Joint();
  GULPremiumDialog& editor = OpenSmall("Hit_UL_PremAdv");
  const int e = doc->GetJointEqualAge();
  doc->PokeInt(ulsym::PaidUpOnFirstDeath, 0);
  doc->PokeInt(ulsym::Percentage4945, 0);
  EXPECT_TRUE(editor.PaidupMature());
  doc->PokeInt(ulsym::PaidUpOnFirstDeath, 1);
  doc->PokeInt(ulsym::Percentage4945, 100 - e);
  EXPECT_TRUE(editor.PaidupMature());
  doc->PokeInt(ulsym::Percentage4945, 99 - e);
  EXPECT_FALSE(editor.PaidupMature());
  doc->PokeInt(ulsym::FormOfTheProposal, 2);
  EXPECT_TRUE(editor.PaidupMature());
}

TEST_F(PremiumPage, AccountChoicesByCategory) {
  Open();
  ASSERT_TRUE(ulgrid::GotoPosition(Rows(), 0));
  Rows().PokeInt(ulsym::Value4405, 999);
  Rows().Flush();
  for (int code : {kPlain, kBond, kEquity, 999}) EXPECT_TRUE(page_->IsTypecodeValid(*Ctx(ulsym::Fund), code)) << code;
  EXPECT_FALSE(page_->IsTypecodeValid(*Ctx(ulsym::Fund), 998));
  Rows().PokeInt(ulsym::Value4405, 3);
  Rows().Flush();
  EXPECT_FALSE(page_->IsTypecodeValid(*Ctx(ulsym::Fund), kPlain));
  EXPECT_TRUE(page_->IsTypecodeValid(*Ctx(ulsym::Fund), kBond));
  EXPECT_TRUE(page_->IsTypecodeValid(*Ctx(ulsym::Fund), kEquity));
  EXPECT_TRUE(page_->IsTypecodeValid(*Ctx(ulsym::Fund), 999));
  EXPECT_FALSE(page_->IsTypecodeValid(*Ctx(ulsym::Fund), 998));
}

TEST_F(PremiumPage, PayToReplacementsByAmountOption) {
  Open();
  auto offered = [&](int code) { return page_->IsTypecodeValid(*Ctx(ulsym::PayingOption), code); };
  doc->PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::YearByYear);
  doc->PokeInt(ulsym::PayingOption, 1);
  EXPECT_FALSE(offered(1));
  EXPECT_EQ(doc->PeekInt(ulsym::PayingOption), 2);
  EXPECT_FALSE(offered(2));
  EXPECT_EQ(doc->PeekInt(ulsym::PayingOption), 4);
  EXPECT_TRUE(offered(4));
  EXPECT_EQ(doc->PeekInt(ulsym::PayingOption), 4);
  doc->PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::SpecifiedAmount);
  EXPECT_FALSE(offered(4));
  EXPECT_EQ(doc->PeekInt(ulsym::PayingOption), 2);
  EXPECT_TRUE(offered(1));
  EXPECT_TRUE(offered(2));
  // Choice 1 only for single life without multiple coverages.
  doc->PokeInt(ulsym::MultipleLumivest, 1);
  EXPECT_FALSE(offered(1));
  // Choice 3 (solve for) refused while another solve holds; a held 3 becomes 2.
  doc->PokeInt(ulsym::PayingOption, 3);
  EXPECT_TRUE(offered(3));
  for (auto [field, value] : {std::pair{ulsym::SumInsuredOption, 2}, {ulsym::PremiumOption, 4}, {ulsym::PremiumOption, 3}, {ulsym::IncomeOption, 3}, {ulsym::SolveForTheIncome, 1}}) {
    const int before = doc->PeekInt(field);
    doc->PokeInt(field, value);
    doc->PokeInt(ulsym::PayingOption, 3);
    EXPECT_FALSE(offered(3)) << field;
    EXPECT_EQ(doc->PeekInt(ulsym::PayingOption), 2) << field;
    doc->PokeInt(field, before);
  }
  EXPECT_TRUE(offered(7));
}

TEST_F(PremiumPage, ThePayToChoiceDrivesSolveFor) {
  Open();
  doc->PokeInt(ulsym::FirstGoal, 1);
  doc->PokeInt(ulsym::DurationButton, 1);
  doc->PokeInt(ulsym::PayToDuration, 20);
  Change(ulsym::PayingOption, 3);
  EXPECT_EQ(doc->PeekInt(ulsym::SolveForThePremium), 1);
  EXPECT_EQ(doc->PeekInt(ulsym::FirstGoal), 5);
  // Not choice 1: the duration reaction ran (age 45 + 20).
  EXPECT_EQ(doc->PeekInt(ulsym::PayToAge), 65);
  doc->PokeInt(ulsym::AgeButton, 1);
  doc->PokeInt(ulsym::PayToAge, 70);
  Change(ulsym::PayingOption, 1);
  EXPECT_EQ(doc->PeekInt(ulsym::SolveForThePremium), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::PayToDuration), doc->GetDurationFromSingleAge(70, 105, true));
}

TEST_F(PremiumPage, TheProducersPortfolioOnly) {
  doc->PokeLong(ulsym::ProducerIdOfTheProposal, 17);
  Portfolio(18, "Growth", kPlain, 100, 1);
  Portfolio(17, "Growth", kBond, 50, 1);
  Portfolio(17, "Growth", kEquity, 30, 0);
  Portfolio(17, "Growth", kPlain, 20, 0);
  Portfolio(17, "Income", kBond, 100, 1);
  Portfolio(18, "Growth", kEquity, 10, 0);
  GULPremFundDialogEx& page = Open();
  // The list holds the producer's own portfolios only.
  DQueryComboBox* list = page.GetPortfolioList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetSelIndex(), -1);
  DMemRecSet* set = doc->GetSession()->GetPortfolio();
  set->Rewind();
  set->Skip(1);
  EXPECT_FALSE(page.IsDataValid(*Ctx(ulsym::ReadyMadeAllocation), set->GetIndex()));
  set->Skip(1);
  EXPECT_TRUE(page.IsDataValid(*Ctx(ulsym::ReadyMadeAllocation), set->GetIndex()));
  set->Skip(1);
  EXPECT_FALSE(page.IsDataValid(*Ctx(ulsym::ReadyMadeAllocation), set->GetIndex()));
  // Chosen: the three accounts of producer 17's "Growth" into the first rows, default rates, totals.
  ASSERT_GE(list->FindString("Growth"), 0);
  list->SetSelIndex(list->FindString("Growth"));
  page.ControlChange(*Ctx(ulsym::ReadyMadeAllocation));
  const int accounts[] = {kBond, kEquity, kPlain};
  const double mixes[] = {0.5, 0.3, 0.2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(At(i, ulsym::Fund), accounts[i]) << i;
    EXPECT_EQ(At(i, ulsym::FundShown), accounts[i]) << i;
    EXPECT_DOUBLE_EQ(At(i, ulsym::Allocation), mixes[i]) << i;
    EXPECT_EQ(At(i, ulsym::Value4364), 100) << i;
  }
  EXPECT_DOUBLE_EQ(At(0, ulsym::FirstRate), 0.025);
  EXPECT_DOUBLE_EQ(At(2, ulsym::FirstRate), 0.0375);
  EXPECT_EQ(At(3, ulsym::Fund), 999);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::TotalAllocation), 1.0);
  // A row's allocation or account changed by hand: the list shows no ready-made choice any more.
  for (auto [field, value] : {std::pair{ulsym::Allocation, 40}, {ulsym::Fund, kPlain}}) {
    list->SetSelIndex(list->FindString("Growth"));
    doc->PokeInt(ulsym::ReadyMadeAllocation, static_cast<int>(list->GetItemData(list->GetSelIndex())));
    ASSERT_TRUE(ulgrid::GotoPosition(Rows(), 0));
    Change(field, value);
    EXPECT_EQ(doc->PeekInt(ulsym::ReadyMadeAllocation), -1) << field;
    EXPECT_EQ(list->GetSelIndex(), -1) << field;
  }
}

TEST_F(PremiumPage, TheRateRefreshStopsAtAccount999) {
  GULPremFundDialogEx& page = Open();
  Rows().Zap();
  for (int account : {kPlain, 999, kBond}) {
    Rows().Append();
    Rows().PokeInt(ulsym::Fund, account);
    Rows().PokeDouble(ulsym::FirstRate, 0.5);
    Rows().Flush();
  }
  page.RefreshFundRates();
  EXPECT_DOUBLE_EQ(At(0, ulsym::FirstRate), 0.0375);
  EXPECT_EQ(At(0, ulsym::Value4364), 100);
  EXPECT_EQ(At(1, ulsym::FirstRate), 0.5);
  EXPECT_EQ(At(2, ulsym::FirstRate), 0.5);
  // A row of 998 (no account) before the end takes what the fund set gives it: nothing.
  ASSERT_TRUE(ulgrid::GotoPosition(Rows(), 1));
  Rows().PokeInt(ulsym::Fund, 998);
  Rows().Flush();
  page.RefreshFundRates();
  EXPECT_EQ(At(1, ulsym::FirstRate), 0.0);
  EXPECT_DOUBLE_EQ(At(2, ulsym::FirstRate), 0.025);
}

// The transit account's rate of the day and its initial rate show as rates, as the other rates of the day do.
TEST_F(PremiumPage, TheTransitRateShowsAsARate) {
  Open();
  for (int id : {ulsym::TransitAccountRateShown, ulsym::SecondRateShown, ulsym::TransitAccountInitialRate}) {
    page_->PokeDouble(id, 0.045);
    char text[64] = {};
    GetDlgItemTextA(page_->HWindow, id, text, sizeof text);
    EXPECT_STREQ(text, "4.500%") << id;
  }
}

TEST_F(PremiumPage, AvailabilityByProgram) {
  Open();
  auto available = [&](int id) { return page_->AvailabilityTest(*Ctx(id)); };
  doc->PokeInt(ulsym::Program, 0);
  EXPECT_EQ(available(ulsym::PremiumFrequency), 0);
  EXPECT_EQ(available(ulsym::PremiumOption), 0);
  for (int program : {4, 5, 1, 2}) {
    doc->PokeInt(ulsym::Program, program);
    EXPECT_EQ(available(ulsym::PremiumFrequency), 1) << program;
    EXPECT_EQ(available(ulsym::PremiumOption), 1) << program;
  }
  doc->GetSession()->GetSessionInfo()->m_bHeadOffice = true;
  EXPECT_EQ(available(ulsym::PremiumOption), 0);
  EXPECT_EQ(available(ulsym::PremiumFrequency), 1);
  doc->GetSession()->GetSessionInfo()->m_bHeadOffice = false;
  doc->PokeInt(ulsym::SharedOwnership, 1);
  EXPECT_EQ(available(ulsym::Value5946), 1);
  doc->PokeInt(ulsym::SharedOwnership, 0);
  EXPECT_EQ(available(ulsym::Value5946), 0);
}

TEST_F(PremiumPage, ClosingWithTheFundMaximizerConcept) {
  GULPremFundDialogEx& page = Open();
  doc->PokeInt(ulsym::FirstGoal, 7);
  doc->PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::TargetPremium);
  page.CanClose();
  EXPECT_EQ(doc->PeekInt(ulsym::FirstGoal), 5);
  doc->PokeInt(ulsym::FirstGoal, 7);
  doc->PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::SpecifiedAmount);
  doc->PokeInt(ulsym::PayToDuration, 1);
  doc->PokeInt(ulsym::SumInsuredOption, ultc::ULSUMOPTIONS::SolveFor);
  doc->PokeInt(ulsym::Program, ultc::ULPROGRAMS::InvestmentLoanSingleDeposit);
  page.CanClose();
  EXPECT_EQ(doc->PeekInt(ulsym::FirstGoal), 7);
}

TEST_F(PremiumPage, TheSheetsPremiumTabIsThisPage) {
  std::string name;
  bool ours = false;
  WhenShown([&] {
    if (GULAdvancedProperty* sheet = view->GetSheet()) {
      auto* page = dynamic_cast<GULPremFundDialogEx*>(sheet->GetTabControl()->GetPage(2));
      ours = page != nullptr;
      if (page) name = page->GetDialogName();
      sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    }
  });
  view->ExecAdvancedDialog();
  EXPECT_TRUE(ours);
  EXPECT_EQ(name, "UL_DLG_PREMIUM");
}

TEST_F(PremiumPage, TheViewsPremiumEditorsAreTheseDialogs) {
  struct Case {
    int mode;
    void (GULView::*command)();
    bool page;  // the premium and accounts page, else the premium editor
    const char* name;
  };
  const Case cases[] = {{3, &GULView::CMEditULHFreq, false, "Hit_UL_PremAdv"},
                        {1, &GULView::CMEditULHFreq, false, "Hit_UL_Frequency"},
                        {3, &GULView::CMEditULHPrem, true, "Hit_UL_PremAdv"},
                        {1, &GULView::CMEditULHPrem, true, "Hit_UL_Premium"},
                        {3, &GULView::CMEditULHAcct, true, "Hit_UL_AcctsAdv"}};
  for (const Case& c : cases) {
    doc->PokeInt(ulsym::FormOfTheProposal, c.mode);
    std::string name;
    bool ours = false;
    WhenShown([&] {
      HWND active = GetActiveWindow();
      TWindow* shown = TWindow::GetWindowPtr(active);
      if (c.page) ours = dynamic_cast<GULPremFundDialogEx*>(shown) != nullptr;
      else ours = dynamic_cast<GULPremiumDialog*>(shown) != nullptr;
      if (auto* d = dynamic_cast<DDialog*>(shown)) name = d->GetDialogName();
      SendMessageA(active, WM_COMMAND, IDCANCEL, 0);
    });
    (view->*c.command)();
    EXPECT_TRUE(ours) << c.name;
    EXPECT_EQ(name, c.name);
  }
}

class FrenchPremiumPage : public PremiumPage {
 protected:
  FrenchPremiumPage() : PremiumPage(1) {}
};

void PremiumPage::Shot(const std::string& name) {
  // The comprehensive sheet's page: the grid with its seven columns.
  doc->PokeInt(ulsym::FormOfTheProposal, 3);
  doc->PokeDouble(ulsym::PremiumAmount, 10000);
  GULPremFundDialogEx& page = Open();
  page.ControlChange(*Ctx(ulsym::PremiumAmount));
  page.UpdateTotalAlloc_Pct_Amt();
  page.TransferAllToControls();
  page.HideTestAll();
  page.GetGrid()->Repaint();
  app.PumpWaitingMessages();
  const QImage shot = pln::win::GrabWindow(page.HWindow);
  ExpectShot(shot, name, 550, 350);
}

// The premium and accounts editors as the view opens them, grabbed to PNG: at least their template's size,
// with ink on them.
void PremiumPage::EditorShots(const std::string& suffix) {
  struct Case {
    const char* name;
    int mode;
    bool page;  // the premium and accounts page's class, else the premium editor's
    int width, height;  // at least, in pixels
    const char* file;
  };
  const Case cases[] = {{"Hit_UL_PremAdv", 3, false, 330, 170, "ulhit_premadv"},
                        {"Hit_UL_Premium", 1, true, 330, 300, "ulhit_premium"},
                        {"Hit_UL_Frequency", 1, false, 210, 90, "ulhit_frequency"},
                        {"Hit_UL_AcctsAdv", 3, true, 460, 200, "ulhit_acctsadv"}};
  doc->PokeDouble(ulsym::PremiumAmount, 10000);
  for (const Case& c : cases) {
    doc->PokeInt(ulsym::FormOfTheProposal, c.mode);
    DDialog* dlg = nullptr;
    if (c.page) {
      page_ = std::make_unique<GULPremFundDialogEx>(view, c.name);
      page_->SetModule(module.get());
      ASSERT_TRUE(page_->Create()) << c.name;
      app.PumpWaitingMessages();
      page_->ControlChange(*Ctx(ulsym::PremiumAmount));
      page_->UpdateTotalAlloc_Pct_Amt();
      page_->TransferAllToControls();
      if (page_->GetGrid()) page_->GetGrid()->Repaint();
      dlg = page_.get();
    } else {
      dlg = &OpenSmall(c.name);
      small_->TransferAllToControls();
    }
    dlg->HideTestAll();
    app.PumpWaitingMessages();
    const QImage shot = pln::win::GrabWindow(dlg->HWindow);
    const std::string file = c.file + suffix;
    ExpectShot(shot, file, c.width, c.height, 40);
    dlg->Destroy();
    page_.reset();
    small_.reset();
  }
}

TEST_F(PremiumPage, EditorScreenshots) { EditorShots(""); }
TEST_F(FrenchPremiumPage, EditorScreenshots) { EditorShots("_fr"); }
// The allocation grid writes its percentages as the language writes numbers (the edits' and labels' way).
void PremiumPage::GridPercent(const char* shown) {
  GULPremFundDialogEx& page = Open();
  ASSERT_NE(page.GetGrid(), nullptr);
  char text[160] = {};
  page.GetGrid()->TextFor(3, 0, text, sizeof text);
  EXPECT_STREQ(text, shown);
}
TEST_F(PremiumPage, TheGridsPercentagesInEnglish) { GridPercent("60.00%"); }
TEST_F(FrenchPremiumPage, TheGridsPercentagesInFrench) { GridPercent("60,00%"); }

TEST_F(PremiumPage, Screenshot) { Shot("ulpremium"); }
TEST_F(FrenchPremiumPage, Screenshot) { Shot("ulpremium_fr"); }

}  // namespace
