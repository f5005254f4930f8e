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
#include "ULIds.h"
#include "ULScreens.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "owl/win/faces.h"
#include "ULShots.h"

namespace {

constexpr int kPlain = 701, kBond = 702, kEquity = 703;

class PremiumPage : public ULScreens {
 protected:
  explicit PremiumPage(int language = 0) : ULScreens(language) {}
  void SetUp() override {
    RegisterDialogControls();
    MakeView();
    today_ = static_cast<LONG>(doc->PeekJulian(4341));
    doc->PokeInt(4470, 21);
    AddPerson(doc->GetUL()->GetIndivs(), 1, 1, 1, BirthAt(45, today_));
    // Three accounts: 701 of category 1 (4.5 % scenario, 3.75 % highest), 702 and 703 of category 3.
    DMemRecSet* funds = doc->GetFunds();
    for (auto [id, category] : {std::pair{kPlain, 1}, {kBond, 3}, {kEquity, 3}}) {
      funds->Append();
      funds->AssignId(id);
      funds->PokeInt(36006, category);
      funds->PokeDouble(36010, 4.5);
      funds->PokeDouble(36011, 1.25);
      funds->PokeDouble(36012, id == kPlain ? 3.75 : 2.5);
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
  DRecSet& Rows() { return *doc->GetGrid(5749); }
  double At(int position, int field) {
    ulgrid::GotoPosition(Rows(), position);
    return Rows().PeekDouble(field);
  }
  void Joint() {
    doc->PokeInt(4470, 22);
    AddPerson(doc->GetUL()->GetIndivs(), 0, 1, 0, BirthAt(50, today_));
    doc->PokeInt(4336, 3);
  }
  void Portfolio(long owner, const char* name, int account, double percent, int entry) {
    DMemRecSet* set = doc->GetSession()->GetPortfolio();
    set->Append();
    set->PokeLong(6420, owner);
    set->PokeString(6421, name);
    set->PokeInt(6422, account);
    set->PokeDouble(6423, percent);
    set->PokeInt(6424, entry);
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
  doc->PokeInt(4035, 1);
  Change(4389, 65);
  EXPECT_EQ(doc->PeekInt(4390), doc->GetDurationFromSingleAge(65, 105, true));
  // Neither box set: nothing is written.
  doc->PokeInt(4035, 0);
  doc->PokeInt(4390, 7);
  Change(4389, 70);
  EXPECT_EQ(doc->PeekInt(4390), 7);
  // Duration to age from the age nearest birthday (45), bounded by 105 less the rated age.
  doc->PokeInt(4103, 1);
  struct Case {
    int rated, duration, age;
  };
  for (const Case& c : {Case{0, 1, 46}, {0, 0, 46}, {0, 20, 65}, {0, 59, 104}, {0, 60, 105}, {0, 70, 105},
                        {5, 54, 99}, {5, 55, 105}}) {
    doc->PokeInt(4391, c.rated);
    doc->PokeInt(4485, 1);
    Change(4390, c.duration);
    EXPECT_EQ(doc->PeekInt(4389), c.age) << c.rated << " " << c.duration;
    EXPECT_EQ(doc->PeekInt(4485), 0);
  }
}

TEST_F(PremiumPage, PayToAgeAndDurationJointLives) {
  Joint();
  Open();
  const int e = doc->GetJointEqualAge();
  ASSERT_GT(e, 36);
  doc->PokeInt(4035, 1);
  for (auto [age, duration] : {std::pair{e + 1, 1}, {e, 1}, {e + 20, 20}, {110, 105}, {105, 105}}) {
    Change(4389, age);
    EXPECT_EQ(doc->PeekInt(4390), duration) << age;
  }
  doc->PokeInt(4103, 1);
  for (auto [duration, age] : {std::pair{1, e + 1}, {20, e + 20}, {70, 105}}) {
    Change(4390, duration);
    EXPECT_EQ(doc->PeekInt(4389), age) << duration;
  }
  // The second condition: 1060 with 4088 (age) or 4101 (duration) stands for the boxes.
  doc->PokeInt(4035, 0);
  doc->PokeInt(4103, 0);
  // The wizard mode is the control document's.
  ASSERT_NE(view->GetControlDocument(), nullptr);
  view->GetControlDocument()->PokeInt(1060, 1);
  doc->PokeInt(4088, 1);
  Change(4389, e + 5);
  EXPECT_EQ(doc->PeekInt(4390), 5);
}

TEST_F(PremiumPage, AmountOptionsResetTheirFields) {
  GULPremFundDialogEx& page = Open();
  doc->PokeDouble(4436, 10000);
  Page()->ControlChange(*Ctx(4436));
  ASSERT_DOUBLE_EQ(At(0, 4398), 6000);
  ASSERT_DOUBLE_EQ(doc->PeekDouble(4439), 10000);
  // Option 9: the income fields first.
  doc->PokeInt(4351, 1);
  doc->PokeInt(4361, 1);
  doc->PokeInt(4467, 2);
  doc->PokeDouble(4431, 500);
  Change(4473, 9);
  for (int id : {4380, 4381, 4382, 4383}) EXPECT_EQ(doc->PeekInt(id), 100) << id;
  EXPECT_EQ(doc->PeekInt(4351), 0);
  EXPECT_EQ(doc->PeekInt(4361), 0);
  EXPECT_EQ(doc->PeekInt(4467), 0);
  EXPECT_EQ(doc->PeekDouble(4431), 0.0);
  // Any option but 5 with typed premiums: the amount and every row's amount cleared, concept 5.
  EXPECT_EQ(doc->PeekDouble(4436), 0.0);
  EXPECT_EQ(At(0, 4398), 0.0);
  EXPECT_EQ(At(1, 4398), 0.0);
  EXPECT_EQ(doc->PeekDouble(4439), 0.0);
  EXPECT_EQ(doc->PeekInt(4463), 5);
  EXPECT_EQ(doc->PeekInt(4450), 1);
  // Option 3: concept 6; a paid-up choice that no longer lets the policy mature is dropped.
  doc->PokeInt(4944, 1);
  doc->PokeInt(4945, 1);
  Change(4473, 3);
  EXPECT_EQ(doc->PeekInt(4463), 6);
  EXPECT_EQ(doc->PeekInt(4944), 0);
  // The page's additions: option 11 sets the default premium duration (pay to age 100), and every option from
  // 0 to 11 ends with the optimal tax strategy; 12 keeps the chosen one.
  doc->PokeInt(4389, 65);
  doc->PokeInt(6250, 1);
  doc->PokeInt(6868, 0);
  Change(4473, 11);
  EXPECT_EQ(doc->PeekInt(4389), 100);
  EXPECT_EQ(doc->PeekInt(4471), 1);
  EXPECT_EQ(doc->PeekInt(6250), 2);
  EXPECT_EQ(doc->PeekInt(6868), 1);
  EXPECT_EQ(doc->PeekInt(5987), 0);
  doc->PokeInt(6250, 1);
  Change(4473, 12);
  EXPECT_EQ(doc->PeekInt(6250), 1);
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
  const Case cases[] = {{5, 0, 3000, 1800, 1200, 5, 1}, {5, 2, 0, 0, 0, 5, 1}, {4, 0, 0, 0, 0, 5, 0},
                        {3, 0, 0, 0, 0, 6, 0},          {1, 0, 0, 0, 0, 5, 1}, {2, 0, 0, 0, 0, 5, 1}};
  DMemRecSet* grid = doc->GetGrid(ulid::PremiumGrid);
  for (const Case& c : cases) {
    grid->Zap();
    grid->Append();
    grid->PokeInt(ulid::PremiumType, c.gridType);
    grid->PokeDouble(ulid::GridAmount, 3000);
    grid->Flush();
    doc->PokeDouble(4436, 10000);
    Page()->ControlChange(*Ctx(4436));
    ASSERT_DOUBLE_EQ(At(1, 4398), 4000);
    doc->PokeInt(4463, 1);
    doc->PokeInt(4944, 1);
    doc->PokeInt(4945, 1);
    Change(4473, c.option);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(4436), c.premium) << c.option << " " << c.gridType;
    EXPECT_DOUBLE_EQ(At(0, 4398), c.first) << c.option << " " << c.gridType;
    EXPECT_DOUBLE_EQ(At(1, 4398), c.second) << c.option << " " << c.gridType;
    EXPECT_DOUBLE_EQ(doc->PeekDouble(4439), c.first + c.second) << c.option << " " << c.gridType;
    EXPECT_EQ(doc->PeekInt(4463), c.ziruruvitionConcept) << c.option;
    EXPECT_EQ(doc->PeekInt(4944), c.paidUp) << c.option;
  }
}

TEST_F(PremiumPage, TheEditorLeavesTheStrategyAndDurationOfTheDocumentAlone) {
  // The premium editor has neither the page's default duration nor its strategy reset.
  OpenSmall("Hit_UL_PremAdv");
  doc->PokeInt(4389, 65);
  doc->PokeInt(6250, 1);
  Change(4473, 11);
  EXPECT_EQ(doc->PeekInt(4389), 65);
  EXPECT_EQ(doc->PeekInt(6250), 1);
  // Option 1 zeroes the first row's amount; option 0 recomputes every row from the (cleared) amount.
  At(1, 4398);
  Rows().PokeDouble(4398, 123);
  Rows().Flush();
  Change(4473, 0);
  EXPECT_EQ(At(1, 4398), 0.0);
  EXPECT_EQ(doc->PeekInt(4463), 5);
}

TEST_F(PremiumPage, TheStrategyBoxes) {
  OpenSmall("UL_INCOME_TAX_RULES");
  Change(5987, 1);
  EXPECT_EQ(doc->PeekInt(6250), 1);
  EXPECT_EQ(doc->PeekInt(5988), 0);
  EXPECT_EQ(doc->PeekInt(6868), 0);
  Change(5988, 1);
  EXPECT_EQ(doc->PeekInt(6250), 0);
  EXPECT_EQ(doc->PeekInt(5987), 0);
  EXPECT_EQ(doc->PeekInt(5988), 1);
  Change(5988, 0);
  EXPECT_EQ(doc->PeekInt(6250), 2);
  EXPECT_EQ(doc->PeekInt(6868), 1);
  // The optimal box clicked while set (the control reports it cleared) stays set.
  Change(6868, 0);
  EXPECT_EQ(doc->PeekInt(6868), 1);
  EXPECT_EQ(doc->PeekInt(6250), 2);
  // The redate box is shown as the document holds it.
  Change(5987, 1);
  EXPECT_EQ(SendMessageA(GetDlgItem(small_->HWindow, 5988), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(PremiumPage, ButtonsAnswerFalseOnTheEditorAndTrueOnThePage) {
  GULPremiumDialog& editor = OpenSmall("Hit_UL_PremAdv");
  HWND above = GetParent(GetParent(editor.HWindow));
  for (int button : {6240, 4018, 4016}) {
    WhenShown([] { SendMessageA(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
    EXPECT_FALSE(editor.BnClicked(*Ctx(button))) << button;
    if (above) {
      EXPECT_TRUE(IsWindowEnabled(above)) << button;
    }
  }
  small_->Destroy();
  small_.reset();
  GULPremFundDialogEx& page = Open();
  doc->PokeInt(4473, 9);
  WhenShown([] { SendMessageA(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  EXPECT_TRUE(page.BnClicked(*Ctx(4018)));
  // The amount-option reaction followed the selected-premium grid.
  EXPECT_EQ(doc->PeekInt(4380), 100);
  WhenShown([] { SendMessageA(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); });
  EXPECT_TRUE(page.BnClicked(*Ctx(6240)));
}

TEST_F(PremiumPage, PaidUpMaturity) {
  Joint();
  GULPremiumDialog& editor = OpenSmall("Hit_UL_PremAdv");
  const int e = doc->GetJointEqualAge();
  doc->PokeInt(4944, 0);
  doc->PokeInt(4945, 0);
  EXPECT_TRUE(editor.PaidupMature());
  doc->PokeInt(4944, 1);
  doc->PokeInt(4945, 100 - e);
  EXPECT_TRUE(editor.PaidupMature());
  doc->PokeInt(4945, 99 - e);
  EXPECT_FALSE(editor.PaidupMature());
  doc->PokeInt(4336, 2);
  EXPECT_TRUE(editor.PaidupMature());
}

TEST_F(PremiumPage, AccountChoicesByCategory) {
  Open();
  ASSERT_TRUE(ulgrid::GotoPosition(Rows(), 0));
  Rows().PokeInt(4405, 999);
  Rows().Flush();
  for (int code : {kPlain, kBond, kEquity, 999}) EXPECT_TRUE(page_->IsTypecodeValid(*Ctx(4451), code)) << code;
  EXPECT_FALSE(page_->IsTypecodeValid(*Ctx(4451), 998));
  Rows().PokeInt(4405, 3);
  Rows().Flush();
  EXPECT_FALSE(page_->IsTypecodeValid(*Ctx(4451), kPlain));
  EXPECT_TRUE(page_->IsTypecodeValid(*Ctx(4451), kBond));
  EXPECT_TRUE(page_->IsTypecodeValid(*Ctx(4451), kEquity));
  EXPECT_TRUE(page_->IsTypecodeValid(*Ctx(4451), 999));
  EXPECT_FALSE(page_->IsTypecodeValid(*Ctx(4451), 998));
}

TEST_F(PremiumPage, PayToReplacementsByAmountOption) {
  Open();
  auto offered = [&](int code) { return page_->IsTypecodeValid(*Ctx(4471), code); };
  doc->PokeInt(4473, 5);
  doc->PokeInt(4471, 1);
  EXPECT_FALSE(offered(1));
  EXPECT_EQ(doc->PeekInt(4471), 2);
  EXPECT_FALSE(offered(2));
  EXPECT_EQ(doc->PeekInt(4471), 4);
  EXPECT_TRUE(offered(4));
  EXPECT_EQ(doc->PeekInt(4471), 4);
  doc->PokeInt(4473, 0);
  EXPECT_FALSE(offered(4));
  EXPECT_EQ(doc->PeekInt(4471), 2);
  EXPECT_TRUE(offered(1));
  EXPECT_TRUE(offered(2));
  // Choice 1 only for single life without multiple coverages.
  doc->PokeInt(5035, 1);
  EXPECT_FALSE(offered(1));
  // Choice 3 (solve for) refused while another solve holds; a held 3 becomes 2.
  doc->PokeInt(4471, 3);
  EXPECT_TRUE(offered(3));
  for (auto [field, value] : {std::pair{4476, 2}, {4473, 4}, {4473, 3}, {4467, 3}, {4358, 1}}) {
    const int before = doc->PeekInt(field);
    doc->PokeInt(field, value);
    doc->PokeInt(4471, 3);
    EXPECT_FALSE(offered(3)) << field;
    EXPECT_EQ(doc->PeekInt(4471), 2) << field;
    doc->PokeInt(field, before);
  }
  EXPECT_TRUE(offered(7));
}

TEST_F(PremiumPage, ThePayToChoiceDrivesSolveFor) {
  Open();
  doc->PokeInt(4463, 1);
  doc->PokeInt(4103, 1);
  doc->PokeInt(4390, 20);
  Change(4471, 3);
  EXPECT_EQ(doc->PeekInt(4363), 1);
  EXPECT_EQ(doc->PeekInt(4463), 5);
  // Not choice 1: the duration reaction ran (age 45 + 20).
  EXPECT_EQ(doc->PeekInt(4389), 65);
  doc->PokeInt(4035, 1);
  doc->PokeInt(4389, 70);
  Change(4471, 1);
  EXPECT_EQ(doc->PeekInt(4363), 0);
  EXPECT_EQ(doc->PeekInt(4390), doc->GetDurationFromSingleAge(70, 105, true));
}

TEST_F(PremiumPage, TheProducersPortfolioOnly) {
  doc->PokeLong(1050, 17);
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
  EXPECT_FALSE(page.IsDataValid(*Ctx(4406), set->GetIndex()));
  set->Skip(1);
  EXPECT_TRUE(page.IsDataValid(*Ctx(4406), set->GetIndex()));
  set->Skip(1);
  EXPECT_FALSE(page.IsDataValid(*Ctx(4406), set->GetIndex()));
  // Chosen: the three accounts of producer 17's "Growth" into the first rows, default rates, totals.
  ASSERT_GE(list->FindString("Growth"), 0);
  list->SetSelIndex(list->FindString("Growth"));
  page.ControlChange(*Ctx(4406));
  const int accounts[] = {kBond, kEquity, kPlain};
  const double mixes[] = {0.5, 0.3, 0.2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(At(i, 4451), accounts[i]) << i;
    EXPECT_EQ(At(i, 4452), accounts[i]) << i;
    EXPECT_DOUBLE_EQ(At(i, 4399), mixes[i]) << i;
    EXPECT_EQ(At(i, 4364), 100) << i;
  }
  EXPECT_DOUBLE_EQ(At(0, 4400), 0.025);
  EXPECT_DOUBLE_EQ(At(2, 4400), 0.0375);
  EXPECT_EQ(At(3, 4451), 999);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(4440), 1.0);
  // A row's allocation or account changed by hand: the list shows no ready-made choice any more.
  for (auto [field, value] : {std::pair{4399, 40}, {4451, kPlain}}) {
    list->SetSelIndex(list->FindString("Growth"));
    doc->PokeInt(4406, static_cast<int>(list->GetItemData(list->GetSelIndex())));
    ASSERT_TRUE(ulgrid::GotoPosition(Rows(), 0));
    Change(field, value);
    EXPECT_EQ(doc->PeekInt(4406), -1) << field;
    EXPECT_EQ(list->GetSelIndex(), -1) << field;
  }
}

TEST_F(PremiumPage, TheRateRefreshStopsAtAccount999) {
  GULPremFundDialogEx& page = Open();
  Rows().Zap();
  for (int account : {kPlain, 999, kBond}) {
    Rows().Append();
    Rows().PokeInt(4451, account);
    Rows().PokeDouble(4400, 0.5);
    Rows().Flush();
  }
  page.RefreshFundRates();
  EXPECT_DOUBLE_EQ(At(0, 4400), 0.0375);
  EXPECT_EQ(At(0, 4364), 100);
  EXPECT_EQ(At(1, 4400), 0.5);
  EXPECT_EQ(At(2, 4400), 0.5);
  // A row of 998 (no account) before the end takes what the fund set gives it: nothing.
  ASSERT_TRUE(ulgrid::GotoPosition(Rows(), 1));
  Rows().PokeInt(4451, 998);
  Rows().Flush();
  page.RefreshFundRates();
  EXPECT_EQ(At(1, 4400), 0.0);
  EXPECT_DOUBLE_EQ(At(2, 4400), 0.025);
}

// The transit account's rate of the day and its initial rate show as rates, as the other rates of the day do.
TEST_F(PremiumPage, TheTransitRateShowsAsARate) {
  Open();
  for (int id : {4395, 4430, 4433}) {
    page_->PokeDouble(id, 0.045);
    char text[64] = {};
    GetDlgItemTextA(page_->HWindow, id, text, sizeof text);
    EXPECT_STREQ(text, "4.500%") << id;
  }
}

TEST_F(PremiumPage, AvailabilityByProgram) {
  Open();
  auto available = [&](int id) { return page_->AvailabilityTest(*Ctx(id)); };
  doc->PokeInt(6671, 0);
  EXPECT_EQ(available(4472), 0);
  EXPECT_EQ(available(4473), 0);
  for (int program : {4, 5, 1, 2}) {
    doc->PokeInt(6671, program);
    EXPECT_EQ(available(4472), 1) << program;
    EXPECT_EQ(available(4473), 1) << program;
  }
  doc->GetSession()->GetSessionInfo()->m_bHeadOffice = true;
  EXPECT_EQ(available(4473), 0);
  EXPECT_EQ(available(4472), 1);
  doc->GetSession()->GetSessionInfo()->m_bHeadOffice = false;
  doc->PokeInt(5686, 1);
  EXPECT_EQ(available(5946), 1);
  doc->PokeInt(5686, 0);
  EXPECT_EQ(available(5946), 0);
}

TEST_F(PremiumPage, ClosingWithTheFundMaximizerConcept) {
  GULPremFundDialogEx& page = Open();
  doc->PokeInt(4463, 7);
  doc->PokeInt(4473, 2);
  page.CanClose();
  EXPECT_EQ(doc->PeekInt(4463), 5);
  doc->PokeInt(4463, 7);
  doc->PokeInt(4473, 0);
  doc->PokeInt(4390, 1);
  doc->PokeInt(4476, 2);
  doc->PokeInt(6671, 4);
  page.CanClose();
  EXPECT_EQ(doc->PeekInt(4463), 7);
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
    doc->PokeInt(4336, c.mode);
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
  doc->PokeInt(4336, 3);
  doc->PokeDouble(4436, 10000);
  GULPremFundDialogEx& page = Open();
  page.ControlChange(*Ctx(4436));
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
  doc->PokeDouble(4436, 10000);
  for (const Case& c : cases) {
    doc->PokeInt(4336, c.mode);
    DDialog* dlg = nullptr;
    if (c.page) {
      page_ = std::make_unique<GULPremFundDialogEx>(view, c.name);
      page_->SetModule(module.get());
      ASSERT_TRUE(page_->Create()) << c.name;
      app.PumpWaitingMessages();
      page_->ControlChange(*Ctx(4436));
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
