// The list pages over a real proposal: their limits, the date order after Save (stable on equal dates), the
// blank date, the premium totals against the product's limits, the lump-sum count and charge taken over on OK
// only, and Cancel putting the set and the page's fields back.
#include <gtest/gtest.h>

#include "ANScreens.h"
#include "DQueryLists.h"
#include "Dates.h"
#include "GANListPages.h"
#include "GANRateCalc.h"

namespace {

// Works the lump-sum and premium list pages as a person would, adding, editing, deleting and
// closing, and then compares the edited set, the proposal and the message boxes. MakeView comes
// first, since the helpers build each page on its document and validator. A record goes through
// AddItem, the pokes of its fields and SaveItem, which puts it in the set in date order.
// UpdateTotals then carries the lump-sum count and charge to the proposal, while CmCancel restores
// what was there before. The fixtures at the end show the pages in a window and check the list's
// columns in two languages.
class ListPages : public ANScreens {
 protected:
  explicit ListPages(int language = 0) : ANScreens(language) {}
  // The page's own arguments go between the document and the validator, so one helper serves pages
  // with different constructors.
  template <class Page, class... Args>
  std::unique_ptr<Page> Open(Args... args) {
    auto page = std::make_unique<Page>(doc, args..., &view->GetANValidator());
    page->SetParent(main);
    EXPECT_TRUE(page->Create());
    return page;
  }
  std::unique_ptr<GANLumpSumsDialog> LumpSums() { return Open<GANLumpSumsDialog>(main); }
  // The premium list of a proposal whose single premium is not yet a row of it.
  std::unique_ptr<GANMultPremDialog> Premiums(const char* resource = "ANN_MultiplePremiumsDlg") {
    // Emptied before the page opens, so the set holds only the rows a test adds.
    doc->GetAN()->GetPremiums()->Zap();
    return Open<GANMultPremDialog>(main, resource);
  }
  static long Date(int y, int m, int d) { return DateToJulian(d, m, y); }
  // A person's Add, the fields typed, Save.
  static bool AddLumpSum(GANLumpSumsDialog& page, long date, double amount) {
    // AddItem has to come first: it puts the record in edit that the pokes fill. The result is
    // false when Save is refused, and the record then stays in edit.
    page.AddItem();
    page.PokeJulian(ansym::LumpSumDate, date);
    page.PokeInt(ansym::LumpSumAmtKind, 0);
    page.PokeDouble(ansym::LumpSumAmt, amount);
    return page.SaveItem();
  }
  static bool AddPremium(GANMultPremDialog& page, long date, double amount) {
    page.AddItem();
    page.PokeJulian(ansym::PremiumDate, date);
    page.PokeDouble(ansym::PremiumAmt, amount);
    return page.SaveItem();
  }
  static std::vector<double> Amounts(DRecSet& set, int field) {
    std::vector<double> out;
    // Rewind stands before the first row, so the first Skip reaches row one and an empty set gives
    // an empty vector. The set's current row is moved, so callers select again afterwards.
    set.Rewind();
    while (set.Skip(1)) out.push_back(set.PeekDouble(field));
    return out;
  }
  std::string LastBox() const { return Boxes().empty() ? std::string() : Boxes().back().text; }
};

}  // namespace

TEST_F(ListPages, TheListsHoldTwentyLumpSumsAndFivePremiums) {
  MakeView(9);
  auto lumps = LumpSums();
  for (int i = 0; i < GANLumpSumsDialog::kMaxItems; ++i) {
    // Despite its name this gives 0 for a control that can be used and 1 for one that cannot. Add
    // stays usable until the list is full.
    EXPECT_EQ(lumps->IsItemControlEnabled(ansym::AddButtonMultipleItemPages), 0) << i;
    EXPECT_TRUE(AddLumpSum(*lumps, Date(2027, 1, 1) + i, 1000.0 + i));
  }
  EXPECT_EQ(lumps->GetEditedSet()->GetRecordCount(), GANLumpSumsDialog::kMaxItems);
  EXPECT_EQ(lumps->IsItemControlEnabled(ansym::AddButtonMultipleItemPages), 1);
  // The first page is gone before the other list is opened on the same parent.
  lumps.reset();

  auto premiums = Premiums();
  for (int i = 0; i < GANMultPremDialog::kMaxItems; ++i) AddPremium(*premiums, Date(2026, 1, 1) + i, 10000.0);
  EXPECT_EQ(premiums->GetEditedSet()->GetRecordCount(), GANMultPremDialog::kMaxItems);
  EXPECT_EQ(premiums->IsItemControlEnabled(ansym::AddButtonMultipleItemPages), 1);
}

TEST_F(ListPages, TheButtonsFollowTheEditState) {
  MakeView(9);
  auto page = Premiums();
  const int add = ansym::AddButtonMultipleItemPages, edit = ansym::EditButtonMultipleItemPages;
  const int save = ansym::SaveButtonMultipleItemPages, list = ansym::ListMultipleItemPages;
  // In the order Add, Edit, Save, list, with 0 for usable: outside edit one can add or use the
  // list, but there is nothing to save and no row selected to edit.
  EXPECT_EQ((std::vector<int>{page->IsItemControlEnabled(add), page->IsItemControlEnabled(edit),
                              page->IsItemControlEnabled(save), page->IsItemControlEnabled(list)}),
            (std::vector<int>{0, 1, 1, 0}));
  // In edit it turns round: only Save and the record's own fields are open, so the row cannot be
  // changed under the person typing.
  page->AddItem();
  EXPECT_EQ((std::vector<int>{page->IsItemControlEnabled(add), page->IsItemControlEnabled(edit),
                              page->IsItemControlEnabled(save), page->IsItemControlEnabled(list),
                              page->IsItemControlEnabled(ansym::PremiumDate)}),
            (std::vector<int>{1, 1, 0, 1, 0}));
  // Leaving the record without saving closes its fields again.
  page->AbortItem();
  EXPECT_EQ(page->IsItemControlEnabled(ansym::PremiumDate), 1);
  EXPECT_FALSE(page->EditItem());  // nothing selected
}

TEST_F(ListPages, SavedPremiumsStandInDateOrderEqualDatesKeepingTheirs) {
  MakeView(9);
  auto page = Premiums();
  AddPremium(*page, Date(2026, 3, 1), 100.0);
  AddPremium(*page, Date(2026, 1, 1), 200.0);
  AddPremium(*page, Date(2026, 1, 1), 300.0);
  AddPremium(*page, Date(2025, 12, 1), 400.0);
  // 400 has the earliest date and 100 the latest. 200 and 300 share 1 January and keep the order
  // in which they were entered.
  EXPECT_EQ(Amounts(*page->GetEditedSet(), ansym::PremiumAmt), (std::vector<double>{400.0, 200.0, 300.0, 100.0}));
  // The list shows the set's rows in that order.
  ASSERT_NE(page->GetList(), nullptr);
  EXPECT_EQ(page->GetList()->GetCount(), 4);
}

TEST_F(ListPages, EditingAStoredRecordRewritesItInPlace) {
  MakeView(9);
  auto page = Premiums();
  AddPremium(*page, Date(2026, 1, 1), 100.0);
  AddPremium(*page, Date(2026, 2, 1), 200.0);
  page->GetEditedSet()->GoBottom();
  // Selection goes by the set's row index, so the set is first moved to the wanted row.
  page->Select(page->GetEditedSet()->GetIndex());
  ASSERT_TRUE(page->EditItem());
  EXPECT_DOUBLE_EQ(page->PeekDouble(ansym::PremiumAmt), 200.0);
  page->PokeDouble(ansym::PremiumAmt, 150.0);
  page->PokeJulian(ansym::PremiumDate, Date(2025, 12, 1));
  // The record in edit counts with its typed amount in place of its stored one: 100 + 150 = 250,
  // not 100 + 200.
  EXPECT_DOUBLE_EQ(page->PremiumTotal(), 250.0);
  page->SaveItem();
  // Still two rows: the edited one was rewritten, and its new date of 1 December 2025 moves it to
  // the front.
  EXPECT_EQ(Amounts(*page->GetEditedSet(), ansym::PremiumAmt), (std::vector<double>{150.0, 100.0}));
}

TEST_F(ListPages, ABlankDateRefusesSaveAndKeepsTheRecordInEdit) {
  MakeView(9);
  auto page = LumpSums();
  page->AddItem();
  page->PokeJulian(ansym::LumpSumDate, TJulian::NoDate);
  EXPECT_FALSE(page->SaveItem());
  EXPECT_TRUE(page->InEditMode());
  // The message has two parts, joined by a line break.
  EXPECT_EQ(LastBox(), Text(14069) + "\n" + Text(14111));
  EXPECT_EQ(page->GetEditedSet()->GetRecordCount(), 0);
  // OK is refused while a record is in edit.
  EXPECT_FALSE(page->ValidateAll());
  // A different message from the one for the blank date: the page will not close over an unsaved
  // record.
  EXPECT_EQ(LastBox(), Text(14064));
}

TEST_F(ListPages, CancelPutsTheLumpSumsBackAndLeavesTheCount) {
  MakeView(9);
  GANRec* rec = doc->GetAN();
  rec->GetLumpSums()->Zap();
  {
    auto page = LumpSums();
    AddLumpSum(*page, Date(2027, 1, 1), 500.0);
    page->CmCancel();
  }
  // Taken after a first cancelled page, as the reference for the second one.
  const int count = doc->GetLumpSumCount();
  ASSERT_EQ(rec->GetLumpSums()->GetRecordCount(), 0);
  {
    auto page = LumpSums();
    AddLumpSum(*page, Date(2027, 1, 1), 500.0);
    AddLumpSum(*page, Date(2027, 2, 1), 600.0);
    page->GetEditedSet()->GoTop();
    page->Select(page->GetEditedSet()->GetIndex());
    page->DeleteItem();
    // Two added and one deleted leave a net of one. Cancel has to undo the mixture, not just the
    // last action.
    EXPECT_EQ(page->Added() - page->Deleted(), 1);
    page->CmCancel();
  }
  EXPECT_EQ(rec->GetLumpSums()->GetRecordCount(), 0);
  EXPECT_EQ(doc->GetLumpSumCount(), count);
}

TEST_F(ListPages, OKTakesOverTheLumpSumCountAndCharge) {
  MakeView(9);
  GANRec* rec = doc->GetAN();
  // Read from the rate routines, so the test holds whatever the charge is.
  const double charge = rec->GetRateRoutines()->m_dLumpSumCharge;
  // With a charge of zero, the cases with and without fees would look the same.
  ASSERT_GT(charge, 0.0);
  for (int noFees : {0, 1}) {
    rec->GetLumpSums()->Zap();
    doc->RestoreEditFlags(doc->IsImmediate(), 0);
    doc->PokeInt(ansym::NoFees, noFees);
    {
      auto page = LumpSums();
      AddLumpSum(*page, Date(2027, 1, 1), 500.0);
      // Only this call passes the page's result on to the proposal; saving the row alone belongs
      // to the page.
      page->UpdateTotals();
    }
    EXPECT_EQ(doc->GetLumpSumCount(), 1);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::LumpSumCharge), noFees ? 0.0 : charge);
    {
      // A second page finds the row the first one left, because the lump sums belong to the
      // proposal.
      auto page = LumpSums();
      page->GetEditedSet()->GoTop();
      page->Select(page->GetEditedSet()->GetIndex());
      page->DeleteItem();
      page->UpdateTotals();
    }
    EXPECT_EQ(doc->GetLumpSumCount(), 0);
    // Without lump sums there is no charge, whatever the fee choice.
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::LumpSumCharge), 0.0);
  }
}

TEST_F(ListPages, PremiumTotalsAgainstTheProductsLimits) {
  struct Case {
    int profile;
    double total;
    bool passes;
  };
  // Profile 1 is tried at its upper limit and profile 3 at its lower one. Both limits are
  // themselves allowed: 2000000.00 and 25000.00 pass, a cent beyond does not.
  const Case cases[] = {{1, 2000000.00, true}, {1, 2000000.01, false}, {3, 24999.99, false}, {3, 25000.00, true}};
  MakeView(9);
  for (const Case& c : cases) {
    doc->PokeInt(ansym::VariableAnnuityProfile, c.profile);
    auto page = Premiums();
    // The total is split over two rows, 24000.00 + 1000.00 for the last case, so it is the sum
    // that is tested and not a single premium.
    AddPremium(*page, Date(2026, 1, 1), c.total - 1000.0);
    AddPremium(*page, Date(2026, 2, 1), 1000.0);
    page->ClearItemControls();
    // Starts as the opposite of what is expected, so the check below shows that TotalsProblem set
    // it.
    bool warning = true;
    EXPECT_EQ(page->TotalsProblem(warning).empty(), c.passes) << c.total;
    EXPECT_FALSE(warning);
    if (!c.passes) {
      EXPECT_FALSE(page->ValidateAll());
      // Only the start of the box is compared, as details may follow the fixed text.
      EXPECT_EQ(LastBox().rfind(Text(14311), 0), 0u) << LastBox();
    }
  }
}

TEST_F(ListPages, HeadOfficeSpreadAndWarning) {
  MakeView(9, true);
  struct Case {
    long second;
    bool spread;
  };
  // Counted from 1 January 2020: the same day a year later is still within the limit, one day more
  // is not.
  const Case cases[] = {{Date(2021, 1, 2), true}, {Date(2021, 1, 1), false}};
  for (const Case& c : cases) {
    auto page = Premiums();
    AddPremium(*page, Date(2020, 1, 1), 50000.0);
    AddPremium(*page, c.second, 50000.0);
    page->ClearItemControls();
    bool warning = false;
    const std::string text = page->TotalsProblem(warning);
    // Only the first 20 characters are looked for, since further on the text has a number filled
    // in.
    EXPECT_EQ(text.find(Text(14092).substr(0, 20)) != std::string::npos, c.spread) << text;
    // The year is a number, never the raw conversion.
    EXPECT_EQ(text.find("%d"), std::string::npos) << text;
    if (c.spread) {
      EXPECT_NE(text.find("1 year"), std::string::npos) << text;
    }
  }
  // An out-of-range total warns; No lets the dialog close.
  auto page = Premiums();
  AddPremium(*page, Date(2020, 1, 1), 100.0);
  page->ClearItemControls();
  // In head office an out-of-range total is a question whether to review: No accepts 100.00, where
  // the same kind of total is refused outside it.
  pln::HeadlessBoxes().Script({IDNO});
  EXPECT_TRUE(page->ValidateAll());
  EXPECT_EQ(LastBox().rfind(Text(14312), 0), 0u) << LastBox();
}

TEST_F(ListPages, PremiumCancelPutsThePagesFieldsBack) {
  MakeView(9);
  // Three values unlike those typed below, so that a field left behind by the page would show.
  doc->PokeJulian(ansym::PremiumDate, Date(2026, 4, 1));
  doc->PokeDouble(ansym::PremiumAmt, 75000.0);
  doc->PokeDouble(ansym::UnisexPortionAmt, 1000.0);
  auto page = Premiums();
  const long before = doc->GetAN()->GetPremiums()->GetRecordCount();
  AddPremium(*page, Date(2026, 5, 1), 20000.0);
  // Cancel comes with one premium saved and another still in edit, so both the set and the
  // half-typed fields have to be put back.
  page->AddItem();
  page->PokeDouble(ansym::PremiumAmt, 5.0);
  page->CmCancel();
  EXPECT_EQ(static_cast<long>(doc->PeekJulian(ansym::PremiumDate)), Date(2026, 4, 1));
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::PremiumAmt), 75000.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::UnisexPortionAmt), 1000.0);
  EXPECT_EQ(doc->GetAN()->GetPremiums()->GetRecordCount(), before);
}

namespace {

// What a person reads in the lump sums' and the premiums' lists: each column of a row stands apart from the next,
// inside the list, under its heading, in the session's language.
class ListColumns : public ListPages {
 protected:
  explicit ListColumns(int language = 0) : ListPages(language) {}
  // 0 is the lump sums, 1 the premiums and 2 the structured settlement premiums, which need
  // product 11. The return type is the base class because the pages differ.
  std::unique_ptr<GMultiItemDialog> WithRows(int which) {
    MakeView(which == 2 ? 11 : 8);
    if (which == 0) {
      auto page = LumpSums();
      // A long amount next to a short one in the following row tries the column at both widths.
      EXPECT_TRUE(AddLumpSum(*page, Date(2030, 1, 15), 1234567.89));
      EXPECT_TRUE(AddLumpSum(*page, Date(2031, 12, 1), 50.0));
      return page;
    }
    auto page = Premiums(which == 1 ? "ANN_MultiplePremiumsDlg" : "ANN_SSMultiplePremiumsDlg");
    EXPECT_TRUE(AddPremium(*page, Date(2026, 12, 29), 1999999.99));
    EXPECT_TRUE(AddPremium(*page, Date(2027, 6, 1), 10000.0));
    return page;
  }
  void ExpectColumns() {
    for (int which = 0; which < 3; ++which) {
      auto page = WithRows(which);
      // Shown, with its messages handled, so the list is laid out before its columns are read.
      page->ShowWindow(SW_SHOW);
      app.PumpWaitingMessages();
      DQueryListBox* list = page->GetList();
      ASSERT_NE(list, nullptr) << which;
      const std::string rowTemplate = which == 0   ? doc->GetLumpSumTemplate()
                                      : which == 1 ? doc->GetPremiumTemplate()
                                                   : doc->GetSSPremiumTemplate();
      ExpectListReadsAsColumns(*list, rowTemplate, 3, std::to_string(which));
    }
  }
};

class FrenchListColumns : public ListColumns {
 protected:
  // gtest builds a fixture without arguments, so the other language needs a class of its own.
  FrenchListColumns() : ListColumns(1) {}
};

}  // namespace

TEST_F(ListColumns, EachColumnOfTheLumpSumsAndPremiumsStandsApartUnderItsHeading) { ExpectColumns(); }
TEST_F(FrenchListColumns, EachColumnOfTheLumpSumsAndPremiumsStandsApartUnderItsHeadingInFrench) { ExpectColumns(); }
