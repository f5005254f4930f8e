// The client-designed shares offscreen: a grid of the proposal's funds (type and share of each withdrawal); a
// share typed in a row's edit is that fund's, the total follows; OK keeps shares (fractions) adding up to 1 to
// three decimals in the funds, else it says so under "Erreur" and stays; Cancel changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DRecGrid.h"
#include "DRecSet.h"
#include "RFDOCUM.h"
#include "RFScreens.h"
#include "rfsym.h"

namespace {

// Runs the shares grid as a real offscreen window, in English and in French, from one fixture
// template over two bases. A test stores funds with Funds, opens the dialog with Open, types
// through mouse and key messages and presses a button with Press. Cell and Total read what the
// dialog shows while FundShares reads what the proposal holds, so an edit and its storing are
// checked apart. Open has to come before Type, Press, Cell and Total, which use the dialog it
// sets.
template <class Base>
class SharesGrid : public Base {
 protected:
  // The funds of a segregated RRIF, each with its type and share.
  void SetUp() override {
    // The base depends on the template parameter, so its members are found only through this->.
    this->MakeView();
    this->doc->PokeInt(rfsym::Product, 2);
  }
  // Counts on AddFund leaving the new fund current, since the share is poked straight after it.
  // Funds are added to those already there.
  void Funds(const std::vector<std::pair<int, double>>& funds) {
    GRFRec* rec = this->doc->GetRF();
    for (const auto& [type, share] : funds) {
      AddFund(rec, type, 10000.0);
      rec->GetFunds()->PokeDouble(rfsym::ClientDesignedWithdrawalShare, share);
      rec->GetFunds()->Flush();
    }
  }
  std::vector<double> FundShares() {
    std::vector<double> out;
    DRecSet* funds = this->doc->GetRF()->GetFunds();
    for (bool more = funds->GoTop(); more && funds->Valid(); more = funds->Skip(1))
      out.push_back(funds->PeekDouble(rfsym::ClientDesignedWithdrawalShare));
    return out;
  }
  // The dialog over the main frame, as the income page opens it.
  GRFIncomeDialog& Open() {
    dialog = std::make_unique<GRFIncomeDialog>(this->doc, this->main, &this->view->GetRFValidator());
    EXPECT_TRUE(dialog->Create());
    this->app.PumpWaitingMessages();
    return *dialog;
  }
  std::string Cell(int column, int row) {
    // Starts empty, so a cell for which TextFor writes nothing reads as an empty string.
    char text[128] = "";
    dialog->GetGrid()->TextFor(column, row, text, sizeof text);
    return text;
  }
  std::string Total() {
    char text[64] = "";
    GetDlgItemTextA(dialog->HWindow, rfsym::TotalOfTheShares, text, sizeof text);
    return text;
  }
  // A click on the row's share, then the keys of the text over the share the edit selects.
  void Type(int row, const std::string& text) {
    DRecGrid* grid = dialog->GetGrid();
    TRect cell;
    grid->GetCellRect(1, row, cell);
    // Three pixels in from the cell's corner, so the click falls inside the cell and not on its
    // edge.
    const LPARAM at = MAKELPARAM(cell.left + 3, cell.top + 3);
    SendMessageA(grid->HWindow, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(grid->HWindow, WM_LBUTTONUP, 0, at);
    this->app.PumpWaitingMessages();
    HWND edit = grid->GetActiveEditor();
    // A failed ASSERT leaves only this helper; the calling test records the failure and goes on.
    ASSERT_NE(edit, nullptr) << row;
    ASSERT_EQ(edit, GetDlgItem(dialog->HWindow, rfsym::ClientDesignedWithdrawalShare));
    // With the whole text selected, the first character replaces the old share: 25 typed over
    // 60.00% leaves 25.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    for (char c : text) {
      // A digit's key code equals its character code, but the character code of '.' is that of the
      // Delete key, so the period needs its own key code. Sent messages skip TranslateMessage,
      // hence the separate WM_CHAR.
      SendMessageA(edit, WM_KEYDOWN, c == '.' ? 0xBE : static_cast<unsigned char>(c), 1);
      SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    this->app.PumpWaitingMessages();
  }
  void Press(int command) {
    SendMessageA(dialog->HWindow, WM_COMMAND, static_cast<WPARAM>(command), 0);
    this->app.PumpWaitingMessages();
  }
  // After OK or Cancel the dialog object is still held though its window may be gone, so the
  // handle is tested before use.
  bool IsOpen() { return dialog->HWindow && IsWindow(dialog->HWindow); }
  // May run twice: a test can call it between passes, and once dialog is null a second run does
  // nothing.
  void TearDown() override {
    if (dialog && IsOpen()) dialog->Destroy();
    dialog.reset();
  }
  std::unique_ptr<GRFIncomeDialog> dialog;
};

using Shares = SharesGrid<RFScreens>;
using FrenchShares = SharesGrid<RFScreensFrench>;

}  // namespace

TEST(ClientDesignRule, TheSharesMustAddUpToOneToThreeDecimals) {
  const struct {
    std::vector<double> shares;
    bool complete;
  } cases[] = {{{0.6, 0.4}, true},          {{0.6, 0.398}, false},      {{0.3333, 0.3333, 0.3334}, true},
               {{0.333, 0.333, 0.333}, false}, {{0.5, 0.502}, false},  {{1.0004}, true},
               {{1.0006}, false},           {{60.0, 40.0}, false},      {{}, false}};
  // Only the sum is judged: 0.6 + 0.398 = 0.998 fails, 1.0004 rounds to 1.000 and passes, 1.0006
  // rounds to 1.001 and fails. Shares are fractions, so 60 and 40 fail, and no shares total 0.
  for (const auto& c : cases) {
    double total = 0.0;
    for (double share : c.shares) total += share;
    EXPECT_EQ(GRFDocument::SharesTotalOne(total), c.complete) << c.shares.size() << " " << total;
  }
}

TEST_F(Shares, TheGridShowsOneRowPerFundWithItsTypeAndShare) {
  Funds({{5, 0.6}, {6, 0.4}});
  Open();
  DRecGrid* grid = dialog->GetGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetNumColumns(), 2);
  EXPECT_EQ(grid->GetNumRows(), 2);
  EXPECT_EQ(grid->GetColumnWidth(0), 255);
  EXPECT_EQ(grid->GetColumnWidth(1), 60);
  EXPECT_EQ(grid->GetRowHeight(0), 25);
  EXPECT_NE(grid->GetScrollBar(), nullptr);
  EXPECT_EQ(Cell(0, 0), "Bond fund");
  EXPECT_EQ(Cell(1, 0), "60.00%");
  EXPECT_EQ(Cell(0, 1), "Money market fund");
  EXPECT_EQ(Cell(1, 1), "40.00%");
  EXPECT_EQ(Total(), "100.00%");
  // The row edit shows only over the cell it edits.
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog->HWindow, rfsym::ClientDesignedWithdrawalShare)));
}

TEST_F(Shares, FundsBeyondTheGridsRowsAreScrolledTo) {
  Funds({{1, 0.1}, {2, 0.1}, {3, 0.1}, {5, 0.1}, {6, 0.1}, {7, 0.1}, {8, 0.4}});
  Open();
  DRecGrid* grid = dialog->GetGrid();
  // Here the count is of rows on screen, not of funds, hence fewer than seven for seven funds.
  const int shown = grid->GetNumRows();
  ASSERT_GE(shown, 2);
  ASSERT_LT(shown, 7);
  EXPECT_EQ(Total(), "100.00%");
  // Down from the last row shown, until the last fund is in the last row.
  for (int step = shown; step < 7; ++step) grid->GotoCell(1, shown);
  app.PumpWaitingMessages();
  // Each step past the last row scrolls by one: with 5 rows shown, two steps bring funds 3 to 7
  // into view.
  EXPECT_EQ(Cell(0, shown - 1), "International fund");
  EXPECT_EQ(Cell(1, shown - 1), "40.00%");
  // The edit must reach the seventh fund, not the one first shown in that row: six shares of 10%
  // and 35% make 95%, which OK then refuses, leaving 0.4 stored.
  Type(shown - 1, "35");
  EXPECT_EQ(Total(), "95.00%");
  Press(IDOK);
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(FundShares().back(), 0.4);
}

TEST_F(Shares, AShareTypedInARowIsThatFundsAndTheTotalFollows) {
  Funds({{5, 0.6}, {6, 0.4}});
  Open();
  Type(1, "25");
  EXPECT_EQ(Cell(1, 0), "60.00%");
  EXPECT_EQ(Cell(1, 1), "25.00%");
  EXPECT_EQ(Total(), "85.00%");
  EXPECT_DOUBLE_EQ(dialog->SharesTotal(), 0.85);
  // Nothing reaches the funds before OK.
  EXPECT_EQ(FundShares(), (std::vector<double>{0.6, 0.4}));
}

TEST_F(Shares, OKKeepsSharesAddingUpToTheWholePaymentAndRefusesOthers) {
  const struct {
    std::vector<std::string> typed;
    bool kept;
    const char* total;
  } cases[] = {{{"33.33", "33.33", "33.34"}, true, "100.00%"},
               {{"33.3", "33.3", "33.3"}, false, "99.90%"},
               {{"50", "25", "25.04"}, true, "100.04%"},
               {{"50", "25", "25.1"}, false, "100.10%"},
               {{"100", "0", "0"}, true, "100.00%"}};
  for (const auto& c : cases) {
    // Without this the second pass would hold six funds, as Funds only adds.
    doc->GetRF()->GetFunds()->Zap();
    Funds({{5, 0.0}, {6, 0.0}, {7, 0.0}});
    pln::HeadlessBoxes().Clear();
    Open();
    for (int row = 0; row < 3; ++row) Type(row, c.typed[static_cast<size_t>(row)]);
    // The label shows two decimals of a percentage, finer than the rule: 100.04% is 1.0004 and is
    // kept, while 100.10% is 1.001 and is refused.
    EXPECT_EQ(Total(), c.total) << c.total;
    Press(IDOK);
    if (c.kept) {
      EXPECT_TRUE(Boxes().empty()) << c.total;
      EXPECT_FALSE(IsOpen()) << c.total;
      const std::vector<double> shares = FundShares();
      ASSERT_EQ(shares.size(), 3u);
      for (int row = 0; row < 3; ++row)
        EXPECT_NEAR(shares[static_cast<size_t>(row)], std::stod(c.typed[static_cast<size_t>(row)]) / 100.0, 1e-12)
            << c.total << " " << row;
    } else {
      // ASSERT, not EXPECT, because the next lines index the first box.
      ASSERT_EQ(Boxes().size(), 1u) << c.total;
      EXPECT_EQ(Boxes()[0].text, "Total must be 100%.");
      EXPECT_EQ(Boxes()[0].caption, "Erreur");
      EXPECT_TRUE(IsOpen()) << c.total;
      EXPECT_EQ(FundShares(), (std::vector<double>{0.0, 0.0, 0.0})) << c.total;
    }
    // Closes the dialog a refused OK left open, before the next pass opens another.
    TearDown();
  }
}

TEST_F(Shares, OneFundOpensAtTheWholePayment) {
  // The stored share is 0, so the 100% shown is supplied by the dialog; OK then stores it as 1.0.
  Funds({{5, 0.0}});
  Open();
  EXPECT_EQ(Cell(1, 0), "100.00%");
  EXPECT_EQ(Total(), "100.00%");
  Press(IDOK);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(FundShares(), (std::vector<double>{1.0}));
}

TEST_F(Shares, CancelLeavesTheFundsSharesAsTheyWere) {
  Funds({{5, 0.6}, {6, 0.4}});
  Open();
  // The typed shares add up to 100%, so OK would have accepted them and only Cancel can account
  // for the old shares staying.
  Type(0, "50");
  Type(1, "50");
  EXPECT_EQ(Total(), "100.00%");
  Press(IDCANCEL);
  EXPECT_FALSE(IsOpen());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(FundShares(), (std::vector<double>{0.6, 0.4}));
}

TEST_F(FrenchShares, TheGridAndItsRefusalInFrench) {
  Funds({{5, 0.6}, {6, 0.3}});
  Open();
  EXPECT_EQ(Cell(0, 0), "Fonds d'obligations");
  EXPECT_EQ(Cell(1, 0), "60,00%");
  EXPECT_EQ(Total(), "90,00%");
  Press(IDOK);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "Erreur");
  EXPECT_TRUE(IsOpen());
  // The refused dialog must stay usable: the same window takes the corrected share, 60 + 40 = 100,
  // and closes on the next OK.
  Type(1, "40");
  EXPECT_EQ(Total(), "100,00%");
  Press(IDOK);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(FundShares(), (std::vector<double>{0.6, 0.4}));
}

TEST_F(Shares, TheIncomePagesButtonOpensTheGridOfTheProposalsFunds) {
  Funds({{5, 0.6}, {6, 0.4}});
  // Overrides the step that would run the dialog, so no modal loop waits for a user; the grid is
  // created, read and destroyed inside the call.
  struct Page : GRFIncomeDetailsDialog {
    using GRFIncomeDetailsDialog::GRFIncomeDetailsDialog;
    int rows = 0;
    std::string first;
    int ExecuteShares(TDialog& shares) override {
      // A cast to a reference throws if the page hands over another kind of dialog, which fails
      // the test.
      auto& grid = dynamic_cast<GRFIncomeDialog&>(shares);
      if (!grid.Create()) return IDCANCEL;
      rows = grid.GetGrid() ? grid.GetGrid()->GetNumRows() : 0;
      char text[64] = "";
      if (grid.GetGrid()) grid.GetGrid()->TextFor(1, 0, text, sizeof text);
      // Copied into the page's members because the grid is destroyed before the click returns.
      first = text;
      grid.Destroy();
      return IDCANCEL;
    }
  };
  auto page = MakePage<Page>();
  HWND button = page->GetDlgItem(rfsym::ControlState);
  ASSERT_NE(button, nullptr);
  // SendMessage returns after the handler has run, so rows and first are already filled for the
  // checks below.
  page->SendMessage(WM_COMMAND, MAKEWPARAM(rfsym::ControlState, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  EXPECT_EQ(page->rows, 2);
  EXPECT_EQ(page->first, "60.00%");
  if (page->HWindow) page->Destroy();
}
