// A structured settlement's single screen over a real proposal: lives added, saved and deleted, their incomes
// and lump sums made through the item pages and stored in the life records (read back from the proposal's
// blobs), the persons and items limits, and the Delete key.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include "ANScreens.h"
#include "AppConfig.h"
#include "DQueryLists.h"
#include "Dates.h"
#include "GANItemPages.h"
#include "owl/win/faces.h"

namespace {

// An income as a person makes it on the income page, with the fields that give each column of its row.
struct IncomeRow {
  int type, termYears, termMonths, guarYears, guarMonths, increase;
  double rate;
  int reduction, form;
  double by;
};

// The screen, its item pages run by the test as a person fills them in.
class TestExpress : public GSSExpressDialog {
 public:
  using GSSExpressDialog::GSSExpressDialog;
  std::function<void(GSingleItemDialog&)> fill;
  static constexpr int kFrame = kStatusFrame;

 protected:
  int ExecuteItemPage(GSingleItemDialog& page) override {
    if (!page.Create()) return IDCANCEL;
    if (fill) fill(page);
    page.Destroy();
    return IDCANCEL;
  }
};

class Express : public ANScreens {
 protected:
  explicit Express(int language = 0) : ANScreens(language) {}
  void SetUp() override {
    MakeView(11);
    rec = doc->GetAN();
    rec->GetLives()->Zap();
    page = std::make_unique<TestExpress>(view);
    page->SetParent(main);
    ASSERT_TRUE(page->Create());
  }
  static long Date(int y, int m, int d) { return DateToJulian(d, m, y); }
  // A person's Add (the first life is open already), the names typed, Save.
  void Life(const char* first, const char* last, bool joint) {
    if (!page->IsLifeEditPending()) page->AddLife();
    page->PokeString(ansym::PrimeFirstName, first);
    page->PokeString(ansym::PrimeLastName, last);
    page->PokeJulian(ansym::PrimeBirthDate, Date(1960, 5, 1));
    page->PokeInt(ansym::Joint, joint ? 1 : 0);
    page->SaveLife();
  }
  void Income(double amount) {
    page->fill = [amount](GSingleItemDialog& item) {
      item.PokeJulian(ansym::AnnuityCommDate, Date(2027, 1, 1));
      item.PokeInt(ansym::AnnuityAmtKind, 0);
      item.PokeDouble(ansym::AnnuityAmt, amount);
      item.SaveItem();
    };
    EXPECT_TRUE(page->NewAnnuity());
  }
  // An income with each column of its row given.
  void IncomeOf(const IncomeRow& r) {
    page->fill = [r](GSingleItemDialog& item) {
      item.PokeJulian(ansym::AnnuityCommDate, Date(2027, 1, 29));
      item.PokeInt(ansym::AnnuityAmtKind, 0);
      item.PokeDouble(ansym::AnnuityAmt, 123456.78);
      item.PokeInt(ansym::AnnuityType, r.type);
      item.PokeInt(ansym::TermType, 1);
      item.PokeInt(ansym::TermAnnuityTermYears, r.termYears);
      item.PokeInt(ansym::TermAnnuityTermMonths, r.termMonths);
      item.PokeInt(ansym::GuarPeriodYears1, r.guarYears);
      item.PokeInt(ansym::GuarPeriodMonths1, r.guarMonths);
      item.PokeInt(ansym::NewInc, r.increase);
      if (r.increase >= 9)
        item.PokeDouble(ansym::IncreasingAmt, r.rate);
      else
        item.PokeDouble(ansym::IncreasingRate, r.rate);
      item.PokeInt(ansym::NewRed, r.reduction);
      item.PokeInt(ansym::Reduction, r.form);
      item.PokeDouble(r.form == 1 ? ansym::ReductionPct : ansym::ReductionAmt, r.by);
      item.SaveItem();
    };
    EXPECT_TRUE(page->NewAnnuity());
  }
  void LumpSum(double amount) {
    page->fill = [amount](GSingleItemDialog& item) {
      item.PokeJulian(ansym::LumpSumDate, Date(2030, 1, 1));
      item.PokeInt(ansym::LumpSumAmtKind, 0);
      item.PokeDouble(ansym::LumpSumAmt, amount);
      item.SaveItem();
    };
    EXPECT_TRUE(page->NewLumpSum());
  }
  int Availability(int id) {
    DDialogContext* context = page->GetContext(id);
    EXPECT_NE(context, nullptr) << id;
    return context ? page->AvailabilityTest(*context) : -1;
  }
  static std::vector<double> Amounts(DRecSet& set, int field) {
    std::vector<double> out;
    set.Rewind();
    while (set.Skip(1)) out.push_back(set.PeekDouble(field));
    return out;
  }
  GANRec* rec = nullptr;
  std::unique_ptr<TestExpress> page;
};

}  // namespace

TEST_F(Express, WithoutLivesThePageOpensAddingOneAndCancelAbortsIt) {
  EXPECT_TRUE(page->IsLifeEditPending());
  EXPECT_TRUE(page->IsNewLife());
  EXPECT_FALSE(page->CanClose());
  page->CmCancel();
  EXPECT_FALSE(page->IsLifeEditPending());
  EXPECT_TRUE(page->HWindow != nullptr);
  EXPECT_EQ(rec->GetLives()->GetRecordCount(), 0);
}

TEST_F(Express, TwoLivesWithTheirItemsAreStoredInTheProposal) {
  Life("Ada", "Roy", false);
  Income(1200.0);
  Income(800.0);
  LumpSum(50000.0);
  Life("Ben", "Lee", true);
  Income(300.0);
  EXPECT_EQ(page->GetPersons(), 3);
  rec->SaveStructures(11);
  // Read back from the proposal's blobs as a loaded proposal is.
  rec->GetLives()->Zap();
  rec->InitialiseStructures(11);
  DMemRecSet* lives = rec->GetLives();
  ASSERT_EQ(lives->GetRecordCount(), 2);
  DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr), lumps(LoadSymTable("ANLUMPSM"), nullptr);
  std::vector<std::vector<double>> incomeAmounts, lumpAmounts;
  std::vector<std::pair<int, int>> counts;
  lives->Rewind();
  while (lives->Skip(1)) {
    GANRec::ReadSet(*lives, ansym::IncomeRows, incomes);
    GANRec::ReadSet(*lives, ansym::LumpSumRows, lumps);
    incomeAmounts.push_back(Amounts(incomes, ansym::AnnuityAmt));
    lumpAmounts.push_back(Amounts(lumps, ansym::LumpSumAmt));
    counts.emplace_back(lives->PeekInt(ansym::IncomeCount), lives->PeekInt(ansym::LumpSumCount));
  }
  EXPECT_EQ(incomeAmounts, (std::vector<std::vector<double>>{{1200.0, 800.0}, {300.0}}));
  EXPECT_EQ(lumpAmounts, (std::vector<std::vector<double>>{{50000.0}, {}}));
  EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{2, 1}, {1, 0}}));
}

TEST_F(Express, FivePersonsAtTheMost) {
  Life("A", "One", true);
  Life("B", "Two", true);
  EXPECT_EQ(Availability(ansym::AddLifeButton), 0);
  page->AddLife();
  // Four persons counted: Joint is grayed for the new life.
  EXPECT_EQ(Availability(ansym::Joint), 1);
  page->PokeString(ansym::PrimeLastName, "Three");
  page->SaveLife();
  EXPECT_EQ(page->GetPersons(), 5);
  EXPECT_EQ(Availability(ansym::AddLifeButton), 1);
}

TEST_F(Express, ALifesItemsHaveTheirLimits) {
  Life("Ada", "Roy", false);
  EXPECT_EQ(Availability(ansym::NewAnnuityButton), 0);
  for (int i = 0; i < GANSSIncomeDialog::kMaxItems; ++i) Income(100.0 + i);
  EXPECT_EQ(rec->GetPayments()->GetRecordCount(), GANSSIncomeDialog::kMaxItems);
  EXPECT_EQ(Availability(ansym::NewAnnuityButton), 1);
  EXPECT_EQ(Availability(ansym::NewLumpSumButton), 0);
  // A life of lump sums only takes no income.
  rec->GetPayments()->Zap();
  page->StoreItemsInLife();
  rec->GetTmpLife()->PokeInt(ansym::LumpSumsOnly, 1);
  EXPECT_EQ(Availability(ansym::NewAnnuityButton), 1);
}

TEST_F(Express, DeletingALifeAsksOnlyWhenItHasItems) {
  Life("Ada", "Roy", false);
  Life("Ben", "Lee", false);
  const size_t shown = Boxes().size();
  page->DeleteLife();
  EXPECT_EQ(Boxes().size(), shown);
  EXPECT_EQ(rec->GetLives()->GetRecordCount(), 1);
  Income(500.0);
  const size_t before = Boxes().size();
  pln::HeadlessBoxes().Script({IDNO});
  page->DeleteLife();
  ASSERT_EQ(Boxes().size(), before + 1);
  EXPECT_EQ(Boxes().back().text, Text(14167));
  EXPECT_EQ(rec->GetLives()->GetRecordCount(), 1);
  pln::HeadlessBoxes().Script({IDYES});
  page->DeleteLife();
  EXPECT_EQ(rec->GetLives()->GetRecordCount(), 0);
  EXPECT_EQ(rec->GetPayments()->GetRecordCount(), 0);
}

TEST_F(Express, TheDeleteKeyOnAListActsAsItsDeleteButton) {
  Life("Ada", "Roy", false);
  Income(100.0);
  Income(200.0);
  DRecSet* incomes = rec->GetPayments();
  incomes->GoTop();
  page->SelectIncome(incomes->GetIndex());
  page->EvVKeyToItem(0x2E, page->GetDlgItem(ansym::LifeIncomeList), 0);
  EXPECT_EQ(Amounts(*incomes, ansym::AnnuityAmt), std::vector<double>{200.0});
  // The life record keeps what its list shows.
  DMemRecSet stored(LoadSymTable("ANPAYMNT"), nullptr);
  GANRec::ReadSet(*rec->GetTmpLife(), ansym::IncomeRows, stored);
  EXPECT_EQ(Amounts(stored, ansym::AnnuityAmt), std::vector<double>{200.0});
  EXPECT_EQ(rec->GetTmpLife()->PeekInt(ansym::IncomeCount), 1);
  // The same key on the lives list deletes the life (its items asked about first).
  pln::HeadlessBoxes().Script({IDYES});
  page->EvVKeyToItem(0x2E, page->GetDlgItem(ansym::StructuredSettlementIncomeList), 0);
  EXPECT_EQ(rec->GetLives()->GetRecordCount(), 0);
}

TEST_F(Express, AClickOnAnIncomeTakesTheSelectionFromTheLumpSumsSoDeleteDeletesTheIncome) {
  Life("Ada", "Roy", false);
  Income(100.0);
  LumpSum(5000.0);
  DRecSet* incomes = rec->GetPayments();
  DRecSet* lumpSums = rec->GetLumpSums();
  lumpSums->GoTop();
  page->SelectLumpSum(lumpSums->GetIndex());
  // The click: the income list gains the focus, then its row is selected.
  ::SetFocus(page->GetDlgItem(ansym::LifeIncomeList));
  EXPECT_EQ(page->SelectedLumpSum(), -1);
  incomes->GoTop();
  page->SelectIncome(incomes->GetIndex());
  page->EvVKeyToItem(0x2E, page->GetDlgItem(ansym::LifeIncomeList), 0);
  EXPECT_EQ(Amounts(*lumpSums, ansym::LumpSumAmt), std::vector<double>{5000.0});
  EXPECT_EQ(incomes->GetRecordCount(), 0);
  // And back: the lump-sum list focused takes the income's selection.
  Income(300.0);
  incomes->GoTop();
  page->SelectIncome(incomes->GetIndex());
  ::SetFocus(page->GetDlgItem(ansym::LifeLumpSumList));
  EXPECT_EQ(page->SelectedIncome(), -1);
}

TEST_F(Express, FivePersonsStoredOpenThePageWithAddGrayed) {
  Life("A", "One", true);
  Life("B", "Two", true);
  Life("C", "Three", false);
  page->Destroy();
  page = std::make_unique<TestExpress>(view);
  page->SetParent(main);
  ASSERT_TRUE(page->Create());
  EXPECT_EQ(page->GetPersons(), 5);
  EXPECT_FALSE(::IsWindowEnabled(page->GetDlgItem(ansym::AddLifeButton)));
}

namespace {

// A life's persons as typed on the page.
struct Persons {
  long birth;
  int impairment;
  long joint;
  int jointImpairment;
};

}  // namespace

// Each set of lives keeps its persons' own dates of birth and impairments: typed on the page, shown again when the
// life is selected, stored in the proposal and read back from it.
TEST_F(Express, EachLifeKeepsItsOwnDatesOfBirthAndImpairments) {
  const Persons people[] = {{Date(1950, 3, 1), 5, Date(1952, 7, 1), 2}, {Date(1965, 9, 15), 0, TJulian::NoDate, 0}};
  for (const Persons& p : people) {
    if (!page->IsLifeEditPending()) page->AddLife();
    page->PokeString(ansym::PrimeLastName, "Roy");
    page->PokeInt(ansym::Joint, p.joint != TJulian::NoDate ? 1 : 0);
    page->PokeJulian(ansym::PrimeBirthDate, p.birth);
    page->PokeInt(ansym::PrimeImpairment, p.impairment);
    page->PokeJulian(ansym::JointBirthDate, p.joint);
    page->PokeInt(ansym::JointImpairment, p.jointImpairment);
    page->SaveLife();
  }
  std::vector<long> ids;
  DMemRecSet* lives = rec->GetLives();
  lives->Rewind();
  while (lives->Skip(1)) ids.push_back(lives->GetIndex());
  ASSERT_EQ(ids.size(), 2u);
  for (size_t i : {size_t(0), size_t(1), size_t(0)}) {
    page->SelectLife(ids[i]);
    page->LoadSelectedLife();
    EXPECT_EQ(long(page->PeekJulian(ansym::PrimeBirthDate)), people[i].birth) << i;
    EXPECT_EQ(page->PeekInt(ansym::PrimeImpairment), people[i].impairment) << i;
    if (people[i].joint != TJulian::NoDate) {
      EXPECT_EQ(long(page->PeekJulian(ansym::JointBirthDate)), people[i].joint) << i;
      EXPECT_EQ(page->PeekInt(ansym::JointImpairment), people[i].jointImpairment) << i;
    }
  }
  rec->SaveStructuredSet();
  DMemRecSet stored(LoadSymTable("ANLIVE"), nullptr);
  ASSERT_TRUE(GANRec::ReadSet(*rec, ansym::LivesRows, stored));
  std::vector<long> births, joints;
  std::vector<int> impairments;
  stored.Rewind();
  while (stored.Skip(1)) {
    births.push_back(stored.PeekJulian(ansym::PrimeBirthDate));
    joints.push_back(stored.PeekJulian(ansym::JointBirthDate));
    impairments.push_back(stored.PeekInt(ansym::PrimeImpairment));
  }
  EXPECT_EQ(births, (std::vector<long>{people[0].birth, people[1].birth}));
  EXPECT_EQ(joints.front(), people[0].joint);
  EXPECT_EQ(impairments, (std::vector<int>{5, 0}));
}

// The impairment check goes over every life with its own age: a second life of 80 at the premium date may carry
// at most 30 years of impairment; 31 is refused with the prime's message and the page stays open.
TEST_F(Express, EveryLifesImpairmentIsCheckedAgainstItsOwnAge) {
  page->PokeJulian(ansym::PremiumDate, Date(2027, 1, 1));
  Life("Ada", "Roy", false);
  const struct {
    int impairment;
    bool passes;
  } cases[] = {{30, true}, {31, false}};
  for (const auto& c : cases) {
    rec->GetLives()->Rewind();
    rec->GetLives()->Skip(1);
    page->SelectLife(rec->GetLives()->GetIndex());
    page->LoadSelectedLife();
    if (rec->GetLives()->GetRecordCount() == 2) {
      rec->GetLives()->Skip(1);
      page->SelectLife(rec->GetLives()->GetIndex());
      page->EditLife();
    } else {
      page->AddLife();
      page->PokeString(ansym::PrimeLastName, "Lee");
    }
    page->PokeJulian(ansym::PrimeBirthDate, Date(1947, 1, 1));
    page->ControlChange(*page->GetContext(ansym::PrimeBirthDate));
    page->PokeInt(ansym::PrimeImpairment, c.impairment);
    page->SaveLife();
    EXPECT_EQ(page->PeekInt(ansym::PrimeAgeYears), 80);
    const size_t shown = Boxes().size();
    EXPECT_EQ(page->CheckAllImpairments(), c.passes) << c.impairment;
    if (c.passes) {
      EXPECT_EQ(Boxes().size(), shown);
    } else {
      ASSERT_EQ(Boxes().size(), shown + 1);
      EXPECT_EQ(Boxes().back().text, "Prime Impairment must be lower or equal to 30.");
    }
  }
}

namespace {

// The text a control of the page shows.
std::string Shown(GSSExpressDialog& page, int id) {
  char text[128] = {};
  ::GetWindowTextA(page.GetDlgItem(id), text, sizeof text);
  return text;
}

}  // namespace

// Add opens a life with nothing of the one shown before: its persons' dates, impairments and names start empty,
// in the record and in the fields.
TEST_F(Express, ANewLifeStartsWithNoneOfThePreviousLifesPersons) {
  page->PokeString(ansym::PrimeLastName, "Roy");
  page->PokeString(ansym::JointLastName, "Lee");
  page->PokeInt(ansym::Joint, 1);
  page->PokeJulian(ansym::PrimeBirthDate, Date(1950, 1, 15));
  page->PokeInt(ansym::PrimeImpairment, 5);
  page->PokeJulian(ansym::JointBirthDate, Date(1952, 7, 1));
  page->PokeInt(ansym::JointImpairment, 2);
  page->TransferAllToControls();
  page->SaveLife();
  ASSERT_FALSE(Shown(*page, ansym::PrimeBirthDate).empty());
  page->AddLife();
  for (int id : {ansym::PrimeBirthDate, ansym::JointBirthDate}) {
    EXPECT_EQ(long(page->PeekJulian(id)), long(TJulian::NoDate)) << id;
    EXPECT_EQ(Shown(*page, id), "") << id;
  }
  for (int id : {ansym::PrimeImpairment, ansym::JointImpairment}) EXPECT_EQ(page->PeekInt(id), 0) << id;
  for (int id : {ansym::PrimeLastName, ansym::JointLastName}) {
    EXPECT_EQ(page->PeekString(id), "") << id;
    EXPECT_EQ(Shown(*page, id), "") << id;
  }
}

// A single life stored after a joint one keeps no joint person: the hidden joint fields' old values are not its.
TEST_F(Express, ASingleLifeAfterAJointOneStoresNoJointPerson) {
  page->PokeString(ansym::PrimeLastName, "Roy");
  page->PokeInt(ansym::Joint, 1);
  page->PokeJulian(ansym::PrimeBirthDate, Date(1950, 1, 15));
  page->PokeJulian(ansym::JointBirthDate, Date(1952, 7, 1));
  page->PokeInt(ansym::JointImpairment, 2);
  page->PokeString(ansym::JointLastName, "Lee");
  page->TransferAllToControls();
  page->SaveLife();
  page->AddLife();
  page->PokeString(ansym::PrimeLastName, "Bob");
  page->PokeInt(ansym::Joint, 0);
  page->PokeJulian(ansym::PrimeBirthDate, Date(1960, 5, 1));
  page->TransferAllToControls();
  page->SaveLife();
  DMemRecSet* lives = rec->GetLives();
  ASSERT_EQ(lives->GetRecordCount(), 2);
  lives->Rewind();
  lives->Skip(2);
  EXPECT_EQ(lives->PeekString(ansym::PrimeLastName), "Bob");
  EXPECT_EQ(long(lives->PeekJulian(ansym::PrimeBirthDate)), Date(1960, 5, 1));
  EXPECT_EQ(long(lives->PeekJulian(ansym::JointBirthDate)), long(TJulian::NoDate));
  EXPECT_EQ(lives->PeekInt(ansym::JointImpairment), 0);
  EXPECT_EQ(lives->PeekString(ansym::JointLastName), "");
}

// A premium solved for shows no amount: its box is hidden beside "Solve For" (its stored 0 is no premium); an
// entered premium shows its box again.
TEST_F(Express, ASolvedPremiumShowsNoAmountBox) {
  page->PokeDouble(ansym::PremiumAmt, 250000.0);
  const struct {
    int kind;
    bool shown;
  } cases[] = {{0, true}, {2, false}, {0, true}};
  for (const auto& c : cases) {
    page->PokeInt(ansym::PremiumAmtType, c.kind);
    page->ControlChange(*page->GetContext(ansym::PremiumAmtType));
    EXPECT_EQ(Availability(ansym::PremiumAmt), c.shown ? 0 : 2) << c.kind;
    EXPECT_EQ(::IsWindowVisible(page->GetDlgItem(ansym::PremiumAmt)) != 0, c.shown) << c.kind;
  }
}

namespace {

// The rows' templates follow the user's language setting, as the desktop keeps it: French from before the page is
// made.
class FrenchExpress : public Express {
 protected:
  FrenchExpress() : Express(1) {}
  void SetUp() override {
    CAppConfig::GetInstance()->WriteUserString("Language", "1");
    Express::SetUp();
  }
  void TearDown() override {
    Express::TearDown();
    CAppConfig::GetInstance()->WriteUserString("Language", "0");
  }
};

// Each column of a row of the incomes and the lump sums stands apart from the next, inside the list, and lines up
// with its heading.
void ExpectRowsReadAsColumns(std::function<void()> pump, GANDocument& doc, GSSExpressDialog& page, std::function<void(const IncomeRow&)> income) {
  const IncomeRow rows[] = {{1, 0, 0, 0, 0, 1, 0.0, 1, 1, 0.0},
                            {2, 0, 0, 10, 6, 6, 0.03, 2, 1, 0.5},
                            {4, 15, 11, 5, 0, 2, 0.0, 5, 2, 1000.0},
                            {5, 25, 0, 20, 11, 9, 1250.0, 3, 2, 99999.99}};
  for (const IncomeRow& r : rows) income(r);
  page.ShowWindow(SW_SHOW);
  pump();
  for (int id : {ansym::LifeIncomeList, ansym::LifeLumpSumList}) {
    auto* list = dynamic_cast<DQueryListBox*>(page.ChildWithId(id));
    ASSERT_NE(list, nullptr) << id;
    const bool incomes = id == ansym::LifeIncomeList;
    ExpectListReadsAsColumns(*list, incomes ? doc.GetSSIncomeTemplate() : doc.GetSSLumpSumTemplate(), incomes ? 6 : 3,
                             incomes ? "incomes" : "lump sums");
  }
}

// Key-down and the character it makes, as the keyboard sends them.
void Type(HWND w, const std::string& text) {
  for (char c : text) {
    SendMessageA(w, WM_KEYDOWN, c == '/' ? 0xBF : static_cast<unsigned char>(c), 1);
    SendMessageA(w, WM_CHAR, static_cast<unsigned char>(c), 1);
  }
}

}  // namespace

TEST_F(Express, EachColumnOfTheIncomesAndLumpSumsStandsApartUnderItsHeading) {
  Life("Ada", "Roy", true);
  LumpSum(125000.0);
  ExpectRowsReadAsColumns([&] { app.PumpWaitingMessages(); }, *doc, *page, [&](const IncomeRow& r) { IncomeOf(r); });
}

TEST_F(FrenchExpress, EachColumnOfTheIncomesAndLumpSumsStandsApartUnderItsHeadingInFrench) {
  Life("Ada", "Roy", true);
  LumpSum(125000.0);
  ExpectRowsReadAsColumns([&] { app.PumpWaitingMessages(); }, *doc, *page, [&](const IncomeRow& r) { IncomeOf(r); });
}

namespace {

// An income's row shows its increase and reduction percentages as its language writes a percentage: "3.00%" in
// English, "3,00 %" in French.
void ExpectRowPercentages(std::function<void()> pump, GSSExpressDialog& page,
                          std::function<void(const IncomeRow&)> income, bool french) {
  income({2, 0, 0, 10, 6, 6, 0.03, 2, 1, 0.4});
  page.ShowWindow(SW_SHOW);
  pump();
  auto* list = dynamic_cast<DQueryListBox*>(page.ChildWithId(ansym::LifeIncomeList));
  ASSERT_NE(list, nullptr);
  // The row's texts, pieces drawn edge to edge read as one.
  std::string row;
  int end = INT_MIN;
  for (const RowText& t : RowTexts(*list, 0)) {
    if (t.left > end + 1) row += "|";
    row += t.text;
    end = t.right;
  }
  for (const char* percent : {french ? "3,00 %" : "3.00%", french ? "40,00 %" : "40.00%"})
    EXPECT_NE(row.find(percent), std::string::npos) << percent << " in " << row;
}

}  // namespace

TEST_F(Express, AnIncomeRowWritesItsPercentagesInEnglish) {
  Life("Ada", "Roy", false);
  ExpectRowPercentages([&] { app.PumpWaitingMessages(); }, *page, [&](const IncomeRow& r) { IncomeOf(r); }, false);
}

TEST_F(FrenchExpress, AnIncomeRowWritesItsPercentagesInFrench) {
  Life("Ada", "Roy", false);
  ExpectRowPercentages([&] { app.PumpWaitingMessages(); }, *page, [&](const IncomeRow& r) { IncomeOf(r); }, true);
}

// The selected row of a drawn list reads whole on the highlight: beside its texts each line of pixels across the
// row is the highlight colour, none left in the window colour.
TEST_F(Express, TheSelectedIncomeRowIsWholeOnTheHighlight) {
  Life("Ada", "Roy", false);
  IncomeOf({2, 0, 0, 10, 6, 6, 0.03, 2, 1, 0.4});
  page->ShowWindow(SW_SHOW);
  auto* list = dynamic_cast<DQueryListBox*>(page->ChildWithId(ansym::LifeIncomeList));
  ASSERT_NE(list, nullptr);
  list->SetSelIndex(0);
  ::InvalidateRect(list->HWindow, nullptr, TRUE);
  app.PumpWaitingMessages();
  RECT item{};
  ASSERT_NE(::SendMessageA(list->HWindow, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)), LB_ERR);
  const QImage shot = pln::win::GrabWindow(list->HWindow);
  ASSERT_FALSE(shot.isNull());
  // The grab holds the list's frame round its client area.
  RECT client{};
  ::GetClientRect(list->HWindow, &client);
  const int frame = (shot.width() - client.right) / 2;
  const COLORREF high = ::GetSysColor(COLOR_HIGHLIGHT);
  const QRgb highlight = qRgb(GetRValue(high), GetGValue(high), GetBValue(high));
  // Past the row's last text, at the item's right.
  const auto texts = RowTexts(*list, 0);
  ASSERT_FALSE(texts.empty());
  const int x = item.right - 3;
  ASSERT_GT(x, texts.back().right);
  std::vector<int> off;
  for (int y = item.top; y < item.bottom; ++y)
    if ((shot.pixel(frame + x, frame + y) | 0xFF000000) != highlight) off.push_back(y);
  EXPECT_EQ(off, std::vector<int>{}) << "item " << item.top << ".." << item.bottom;
}

namespace {

// The regions the page's face paints, in its own pixels.
class PaintRecorder : public QObject {
 public:
  QRegion painted;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

}  // namespace

// A field's rule frame goes with the field: the joint date of birth, framed red for a date its rules refuse, is
// hidden when Joint is unticked, and the place round it is painted again without the frame.
TEST_F(Express, AHiddenJointDateLeavesNoErrorFrame) {
  page->ShowWindow(SW_SHOW);
  page->PokeInt(ansym::Joint, 1);
  page->ControlChange(*page->GetContext(ansym::Joint));
  // A joint date of birth no annuitant can have, typed: its rules fail and it is framed red.
  page->PokeJulian(ansym::JointBirthDate, Date(1880, 1, 1));
  page->ControlChange(*page->GetContext(ansym::JointBirthDate));
  app.PumpWaitingMessages();
  HWND date = page->GetDlgItem(ansym::JointBirthDate);
  ASSERT_TRUE(::IsWindowVisible(date));
  ASSERT_EQ(page->GetFieldStatus(ansym::JointBirthDate), RuleError);
  RECT r{};
  ::GetWindowRect(date, &r);
  POINT origin{0, 0};
  ::ClientToScreen(page->HWindow, &origin);
  const QRect ring(r.left - origin.x - TestExpress::kFrame, r.top - origin.y - TestExpress::kFrame,
                   r.right - r.left + 2 * TestExpress::kFrame, r.bottom - r.top + 2 * TestExpress::kFrame);
  auto redOnRing = [&](const QImage& shot) {
    int n = 0;
    for (int x = ring.left(); x <= ring.right(); ++x)
      for (int y : {ring.top(), ring.bottom()}) {
        const QRgb c = shot.pixel(x, y);
        n += qRed(c) > 150 && qGreen(c) < 60 && qBlue(c) < 60;  // the error frame's red
      }
    return n;
  };
  EXPECT_GT(redOnRing(pln::win::GrabWindow(page->HWindow)), 0);  // the frame the person sees while Joint is ticked

  PaintRecorder recorder;
  QWidget* face = pln::win::WindowFace(page->HWindow);
  ASSERT_NE(face, nullptr);
  face->installEventFilter(&recorder);
  page->PokeInt(ansym::Joint, 0);
  page->ControlChange(*page->GetContext(ansym::Joint));
  app.PumpWaitingMessages();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  face->removeEventFilter(&recorder);
  EXPECT_FALSE(::IsWindowVisible(date));
  EXPECT_TRUE(recorder.painted.contains(ring)) << "the frame's place is not painted again";
  EXPECT_EQ(redOnRing(pln::win::GrabWindow(page->HWindow)), 0);
}

// A birth date that is no date is refused with its message however the field is left: Tab to the next field, a
// click on Save, the page's OK. Nothing is stored while it stands, the field stays open with the focus, and each
// later try tells the refusal again; once mended, Save stores the life.
TEST_F(Express, ARefusedBirthDateIsToldAndNothingIsSavedHoweverTheFieldIsLeft) {
  page->PokeString(ansym::PrimeLastName, "Roy");
  page->TransferAllToControls();
  HWND date = page->GetDlgItem(ansym::PrimeBirthDate);
  HWND save = page->GetDlgItem(ansym::SaveLifeButton);
  ASSERT_TRUE(date && save);
  ::SetFocus(date);
  ::SetWindowTextA(date, "");
  Type(date, "13/45/1950");
  ASSERT_EQ(Shown(*page, ansym::PrimeBirthDate), "13/45/1950");
  app.PumpWaitingMessages();
  pln::HeadlessBoxes().Clear();
  const std::string told = "The date typed is not a valid date. Please enter it as mm/dd/yyyy.";
  const struct {
    const char* way;
    std::function<void()> leave;
  } ways[] = {
      {"Tab", [&] { ::SendMessageA(page->HWindow, WM_NEXTDLGCTL, 0, 0); }},
      {"Save clicked", [&] { ::SetFocus(save); ::SendMessageA(save, BM_CLICK, 0, 0); }},
      {"Save by its key", [&] { ::SendMessageA(save, BM_CLICK, 0, 0); }},
      {"OK", [&] { EXPECT_FALSE(page->CanClose()); }},
      {"Tab again", [&] { ::SendMessageA(page->HWindow, WM_NEXTDLGCTL, 0, 0); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    w.leave();
    app.PumpWaitingMessages();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().front().text, told);
    pln::HeadlessBoxes().Clear();
    EXPECT_EQ(rec->GetLives()->GetRecordCount(), 0);
    EXPECT_TRUE(page->IsLifeEditPending());
    EXPECT_TRUE(::IsWindowEnabled(date));
    EXPECT_EQ(::GetFocus(), date);
    EXPECT_EQ(Shown(*page, ansym::PrimeBirthDate), "13/45/1950");
  }
  ::SetWindowTextA(date, "");
  Type(date, "01/15/1950");
  ::SetFocus(save);
  ::SendMessageA(save, BM_CLICK, 0, 0);
  app.PumpWaitingMessages();
  EXPECT_TRUE(Boxes().empty());
  ASSERT_EQ(rec->GetLives()->GetRecordCount(), 1);
  rec->GetLives()->Rewind();
  rec->GetLives()->Skip(1);
  EXPECT_EQ(long(rec->GetLives()->PeekJulian(ansym::PrimeBirthDate)), Date(1950, 1, 15));
}
