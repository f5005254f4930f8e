// A structured settlement's item pages over a real proposal: their checks before Save, Next and its limit,
// a copy appended on Save, the date order (stable on equal dates), the numbered caption, Abort keeping what was
// saved, and the lump-sum count taken over once whichever way the page closes.
#include <gtest/gtest.h>

#include <set>

#include "ANScreens.h"
#include "Dates.h"
#include "GANItemPages.h"

namespace {

// Drives the income and lump-sum pages without a modal loop: a test opens a page over the
// fixture's proposal, pokes values into it, calls SaveItem and reads the outcome back from the
// proposal's record sets and the message boxes shown. SetUp builds the view and empties both sets,
// so record counts start from zero. One page can enter several items, with NewItem between one
// save and the next. The pages of a test share the document and its record, so a later page sees
// what an earlier one saved.
class ItemPages : public ANScreens {
 protected:
  explicit ItemPages(int language = 0) : ANScreens(language) {}
  void SetUp() override {
    MakeView(11);
    // The record comes from the document that MakeView creates; doc is null before that call.
    rec = doc->GetAN();
    rec->GetPayments()->Zap();
    rec->GetLumpSums()->Zap();
  }
  template <class Page>
  std::unique_ptr<Page> Open() {
    // The caller owns the page. As a local of the test body it goes before the fixture destroys
    // the main frame, its parent. A failed Create is recorded but does not end the test.
    auto page = std::make_unique<Page>(nullptr, doc, main, &view->GetANValidator());
    page->SetParent(main);
    EXPECT_TRUE(page->Create());
    return page;
  }
  static long Date(int y, int m, int d) { return DateToJulian(d, m, y); }
  // Returns SaveItem's answer. It does not call NewItem, so a caller that enters a further income
  // does so itself.
  static bool Income(GANSSIncomeDialog& page, long date, double amount, int kind = 0) {
    page.PokeJulian(ansym::AnnuityCommDate, date);
    // A date cleared as a person clears it: its edit emptied.
    if (date == TJulian::NoDate) ::SetWindowTextA(page.GetDlgItem(ansym::AnnuityCommDate), "");
    page.PokeInt(ansym::AnnuityAmtKind, kind);
    page.PokeDouble(ansym::AnnuityAmt, amount);
    return page.SaveItem();
  }
  static bool LumpSum(GANSSLumpSumsDialog& page, long date, double amount) {
    page.PokeJulian(ansym::LumpSumDate, date);
    page.PokeInt(ansym::LumpSumAmtKind, 0);
    page.PokeDouble(ansym::LumpSumAmt, amount);
    return page.SaveItem();
  }
  // Rewind stands before the first record, so the first Skip(1) lands on it. The set is left at
  // its end, and a caller that needs a current record must move to one again.
  static std::vector<double> Amounts(DRecSet& set, int field) {
    std::vector<double> out;
    set.Rewind();
    while (set.Skip(1)) out.push_back(set.PeekDouble(field));
    return out;
  }
  std::string LastBox() const { return Boxes().empty() ? std::string() : Boxes().back().text; }
  std::string Caption(TWindow& page) const {
    char text[160] = {};
    ::GetWindowTextA(page.HWindow, text, sizeof text);
    return text;
  }
  GANRec* rec = nullptr;
};

}  // namespace

TEST_F(ItemPages, AnIncomeNeedsADateAndAnAmountOfAtLeastOneDollar) {
  struct Case {
    long date;
    double amount;
    int kind;
    bool saved;
  };
  // The dollar limit holds for kind 0: 1.00 passes and 0.99 does not, while an amount of 0.0
  // passes with kind 2. The last case has a good amount, so its refusal comes from the missing
  // date.
  const Case cases[] = {{Date(2027, 1, 1), 1.00, 0, true},
                        {Date(2027, 1, 1), 0.99, 0, false},
                        {Date(2027, 1, 1), 0.0, 2, true},
                        {TJulian::NoDate, 500.0, 0, false}};
  for (const Case& c : cases) {
    // Emptied for each case, so the count below is 1 or 0 for this case alone.
    rec->GetPayments()->Zap();
    auto page = Open<GANSSIncomeDialog>();
    EXPECT_EQ(Income(*page, c.date, c.amount, c.kind), c.saved) << c.amount;
    EXPECT_EQ(rec->GetPayments()->GetRecordCount(), c.saved ? 1 : 0);
    EXPECT_EQ(page->WasSaved(), c.saved);
    if (c.saved) continue;
    const bool blank = c.date == TJulian::NoDate;
    // Ten characters are enough to tell which field was refused: the start of message 14069 for
    // the date, or "Annuity Am" for the amount.
    EXPECT_EQ(LastBox().substr(0, 10), (blank ? Text(14069) : std::string("Annuity Amount")).substr(0, 10));
    // The refused field's text is followed by message 14111 on a line of its own within the same
    // box.
    EXPECT_NE(LastBox().find("\n" + Text(14111)), std::string::npos);
    EXPECT_EQ(Boxes().back().caption, Text(14119));
  }
}

TEST_F(ItemPages, ALumpSumMustBeAboveNothing) {
  // The bound is strict and has no one-dollar floor as incomes do: one cent is stored, zero is
  // not.
  const std::pair<double, bool> cases[] = {{0.0, false}, {0.01, true}, {-5.0, false}};
  for (const auto& [amount, saved] : cases) {
    rec->GetLumpSums()->Zap();
    auto page = Open<GANSSLumpSumsDialog>();
    EXPECT_EQ(LumpSum(*page, Date(2028, 6, 1), amount), saved) << amount;
    EXPECT_EQ(rec->GetLumpSums()->GetRecordCount(), saved ? 1 : 0);
  }
}

TEST_F(ItemPages, NextIsGrayedWithoutRoomAndOnALoadedRecord) {
  auto page = Open<GANSSIncomeDialog>();
  const int next = ansym::NextButtonSingleItemPages;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(page->GetItemAvailability(next), 0) << i;
    // One day later per round keeps the dates distinct and in the order of entry.
    Income(*page, Date(2027, 1, 1) + i, 100.0);
    page->NewItem();
  }
  // Eight are saved and the ninth is being entered, so Next still has a tenth to go to.
  EXPECT_EQ(page->GetItemAvailability(next), 0);
  Income(*page, Date(2027, 2, 1), 100.0);
  page->NewItem();
  // Nine incomes: room for the one being entered only.
  EXPECT_EQ(page->GetItemAvailability(next), 1);
  auto edit = Open<GANSSIncomeDialog>();
  rec->GetPayments()->GoTop();
  ASSERT_TRUE(edit->LoadItem(rec->GetPayments()->GetIndex()));
  // Emptied after the load, so a full set can no longer be what grays Next; the 1 below comes from
  // the page holding a loaded record.
  rec->GetPayments()->Zap();
  EXPECT_EQ(edit->GetItemAvailability(next), 1);
}

TEST_F(ItemPages, ACopyOpensWithItsSourcesValuesAndIsAppended) {
  {
    auto page = Open<GANSSIncomeDialog>();
    Income(*page, Date(2027, 3, 1), 750.0);
  }
  DRecSet* set = rec->GetPayments();
  set->GoTop();
  const long source = set->GetIndex();
  auto copy = Open<GANSSIncomeDialog>();
  // Loading as a copy takes the values but leaves the page on a new item, which is why SaveItem
  // below appends instead of overwriting the source.
  ASSERT_TRUE(copy->LoadItemCopy(source));
  ASSERT_TRUE(copy->IsNewItem());
  copy->TransferAllToControls();
  EXPECT_DOUBLE_EQ(copy->PeekDouble(ansym::AnnuityAmt), 750.0);
  copy->PokeDouble(ansym::AnnuityAmt, 900.0);
  ASSERT_TRUE(copy->SaveItem());
  // The source keeps 750. The copy has the same date and comes after it.
  EXPECT_EQ(Amounts(*set, ansym::AnnuityAmt), (std::vector<double>{750.0, 900.0}));
  // The set holds two records, so index 99 names none and the load reports failure.
  EXPECT_FALSE(copy->LoadItemCopy(99));
}

TEST_F(ItemPages, EachIncomeKeepsItsOwnRefundOption) {
  auto page = Open<GANSSIncomeDialog>();
  // Pairs of installment refund and life cash refund. The last pair has neither, so an option left
  // over from an earlier income would show up in the third record.
  const std::pair<int, int> options[] = {{1, 0}, {0, 1}, {0, 0}};
  int month = 0;
  // Each option set as a person sets it: the value taken in, then the page's change with its cascade.
  auto change = [&page, this](int id, int value) {
    // PokeInt sets the value without the page's reaction to it, so ControlChange is called by hand
    // with a context for the same field.
    page->PokeInt(id, value);
    DContext field(doc, id);
    DDialogContext context(page.get(), nullptr, field, 0);
    page->ControlChange(context);
  };
  for (const auto& [ir, lcr] : options) {
    if (!page->IsNewItem()) page->NewItem();
    change(ansym::InstallmentRefund, ir);
    change(ansym::LifeCashRefund, lcr);
    // The month rises with each income, so date order equals entry order and the columns below can
    // be compared by position.
    ASSERT_TRUE(Income(*page, Date(2027, ++month, 1), 100.0));
  }
  DRecSet* set = rec->GetPayments();
  EXPECT_EQ(Amounts(*set, ansym::InstallmentRefund), (std::vector<double>{1.0, 0.0, 0.0}));
  EXPECT_EQ(Amounts(*set, ansym::LifeCashRefund), (std::vector<double>{0.0, 1.0, 0.0}));
  // The income with IR, opened again, shows its own options, not the last saved one's.
  set->GoTop();
  const long first = set->GetIndex();
  auto edit = Open<GANSSIncomeDialog>();
  ASSERT_TRUE(edit->LoadItem(first));
  edit->TransferAllToControls();
  // The last income saved has 0 for both options, so a 1 here can only come from the record
  // loaded.
  EXPECT_EQ(edit->PeekInt(ansym::InstallmentRefund), 1);
  EXPECT_EQ(edit->PeekInt(ansym::LifeCashRefund), 0);
}

TEST_F(ItemPages, SavedIncomesStandInDateOrderEqualDatesKeepingTheirs) {
  auto page = Open<GANSSIncomeDialog>();
  Income(*page, Date(2027, 9, 1), 100.0);
  page->NewItem();
  Income(*page, Date(2027, 5, 1), 200.0);
  page->NewItem();
  Income(*page, Date(2027, 5, 1), 300.0);
  // September was entered first but ends last. The two May incomes keep their order of entry, 200
  // before 300.
  EXPECT_EQ(Amounts(*rec->GetPayments(), ansym::AnnuityAmt), (std::vector<double>{200.0, 300.0, 100.0}));
}

TEST_F(ItemPages, TheCaptionNumbersTheRecordAndNamesTheLife) {
  // The number in the caption is this count plus one: 0 gives #1 and 1 gives #2, though the
  // payment set is empty both times. With both names blank the dash is left out too.
  rec->GetTmpLife()->PokeInt(ansym::IncomeCount, 0);
  rec->GetTmpLife()->PokeString(ansym::PrimeFirstName, "");
  rec->GetTmpLife()->PokeString(ansym::PrimeLastName, "");
  {
    auto page = Open<GANSSIncomeDialog>();
    EXPECT_EQ(Caption(*page), page->GetTitle() + " #1");
  }
  rec->GetTmpLife()->PokeInt(ansym::IncomeCount, 1);
  rec->GetTmpLife()->PokeString(ansym::PrimeFirstName, "Ada");
  rec->GetTmpLife()->PokeString(ansym::PrimeLastName, "Roy");
  auto page = Open<GANSSIncomeDialog>();
  EXPECT_EQ(Caption(*page), page->GetTitle() + " #2 - Ada Roy");
}

TEST_F(ItemPages, AbortKeepsWhatWasSavedBefore) {
  auto page = Open<GANSSIncomeDialog>();
  Income(*page, Date(2027, 1, 1), 100.0);
  page->NewItem();
  // This second income is typed but never saved, so Abort has something to drop.
  page->PokeJulian(ansym::AnnuityCommDate, Date(2027, 2, 1));
  page->AbortItem();
  EXPECT_EQ(Amounts(*rec->GetPayments(), ansym::AnnuityAmt), std::vector<double>{100.0});
  EXPECT_TRUE(page->WasSaved());
}

TEST_F(ItemPages, TheLumpSumCountGrowsOnceWhicheverWayThePageCloses) {
  // Both rounds use the same document. The set is emptied at the start of each, otherwise the
  // second round would hold four lump sums.
  for (bool byAbort : {false, true}) {
    rec->GetLumpSums()->Zap();
    doc->RestoreEditFlags(doc->IsImmediate(), 0);
    auto page = Open<GANSSLumpSumsDialog>();
    LumpSum(*page, Date(2028, 1, 1), 1000.0);
    page->NewItem();
    LumpSum(*page, Date(2028, 2, 1), 2000.0);
    if (byAbort) {
      page->AbortItem();
    } else {
      EXPECT_TRUE(page->CanClose());
    }
    // Called after either way of closing. Were the sums also counted by the closing itself, the
    // result would pass 2.
    page->UpdateDocumentAfterItems();
    EXPECT_EQ(doc->GetLumpSumCount(), 2) << byAbort;
    EXPECT_GT(doc->PeekDouble(ansym::LumpSumCharge), 0.0);
  }
}

namespace {

class FrenchItemPages : public ItemPages {
 protected:
  // Language 1 makes the base fixture load the French locale and the French resource library.
  FrenchItemPages() : ItemPages(1) {}
};

// Each label of the income page goes with the field it names: a single life, level and without a term shows no
// term, increase or reduction label before an empty place; a term certain shows its term with its labels.
void ExpectIncomeLabelsGoWithTheirFields(GANSSIncomeDialog& page, const std::function<void()>& pump) {
  // A child of a hidden window never counts as visible, so without this every field would look
  // hidden and no label would be found.
  page.ShowWindow(SW_SHOW);
  const auto fields = {ansym::TermAnnuityTermYears, ansym::TermAnnuityTermMonths, ansym::TermAnnuityTermYearsAge,
                       ansym::FirstIncreaseDate,    ansym::IncreasingRate,        ansym::IncreasingAmt,
                       ansym::ReductionPct,         ansym::ReductionAmt};
  std::set<int> hidden, shown;
  // Going back to type 1 catches term labels that stay behind once type 4 has shown them.
  for (int type : {1, 4, 1}) {
    page.PokeInt(ansym::AnnuityType, type);
    page.ControlChange(*page.GetContext(ansym::AnnuityType));
    pump();
    EXPECT_EQ(LabelsOfHiddenFields(page.HWindow, fields), std::vector<std::string>{}) << type;
    // A field may land in both sets over the three rounds, as the term's years must. The checks
    // below use this to prove that the label test had hidden fields to look at.
    for (int id : fields) (::IsWindowVisible(page.GetDlgItem(id)) ? shown : hidden).insert(id);
  }
  // The check looked at hidden fields, and at the term's shown again.
  for (int id : {ansym::TermAnnuityTermYears, ansym::FirstIncreaseDate, ansym::ReductionPct}) EXPECT_EQ(hidden.count(id), 1u) << id;
  EXPECT_EQ(shown.count(ansym::TermAnnuityTermYears), 1u);
}

}  // namespace

TEST_F(ItemPages, EachLabelOfTheIncomePageGoesWithItsField) {
  auto page = Open<GANSSIncomeDialog>();
  // The pump is passed in because app is a protected member of the fixture, out of reach for a
  // free function.
  ExpectIncomeLabelsGoWithTheirFields(*page, [&] { app.PumpWaitingMessages(); });
}
TEST_F(FrenchItemPages, EachLabelOfTheIncomePageGoesWithItsFieldInFrench) {
  auto page = Open<GANSSIncomeDialog>();
  ExpectIncomeLabelsGoWithTheirFields(*page, [&] { app.PumpWaitingMessages(); });
}

// The settlement's income solved for shows no amount box and keeps the amount it holds; an entered income shows
// its box again.
TEST_F(ItemPages, ASolvedIncomeShowsNoAmountBox) {
  auto page = Open<GANSSIncomeDialog>();
  page->ShowWindow(SW_SHOW);
  HWND box = page->GetDlgItem(ansym::AnnuityAmt);
  ASSERT_NE(box, nullptr);
  for (int kind : {0, antc::ANAMOUNTKINDS::SolveFor, 0}) {
    page->PokeInt(ansym::AnnuityAmtKind, kind);
    page->PokeDouble(ansym::AnnuityAmt, 500.0);
    // Runs the page's visibility tests directly, since the pokes above do not go through
    // ControlChange.
    page->HideTestAll();
    app.PumpWaitingMessages();
    EXPECT_EQ(::IsWindowVisible(box) != 0, kind == 0) << kind;
    EXPECT_DOUBLE_EQ(page->PeekDouble(ansym::AnnuityAmt), 500.0) << kind;
  }
}
