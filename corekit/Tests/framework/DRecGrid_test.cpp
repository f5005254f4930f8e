#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DControls.h"
#include "DMemRecSet.h"
#include "DRecGrid.h"
#include "GridRecSet.h"
#include "TestControls.h"
#include "owl/control.h"

namespace {

// Rows live in table SELEDLST (an empty description: AMT 250, AGE 251) or PREMROWS (PREMIUM 260).
class RecGrids : public DialogTest {
 protected:
  RecGrids() {
    dir.Write("ROWS.CTL", "#define SELEDLST\n#define AMT 250 INTEGER\n#define AGE 251 INTEGER\n#end\n"
                          "#define PREMROWS\n#define PREMIUM 260 INTEGER\n#end\n");
    EXPECT_EQ(LoadSymDataBase("ROWS.CTL"), 1);
    RegisterGridControls();
    doc = MakeDocument("ROWS 175 GRID\nNAMED 176 GRID \"PREMROWS premium rows\"");
  }
  ~RecGrids() override {
    dialog.reset();
    doc.reset();
  }
  DRecSet* Rows(int id = 175) { return dynamic_cast<DRecSet*>(doc->PeekDataManager(id)); }
  // Records whose AMT is 10, 20, 30 ... and AGE 40, 41, 42 ...
  void Fill(int count, int id = 175) {
    DRecSet* rows = Rows(id);
    ASSERT_NE(rows, nullptr);
    for (int k = 0; k < count; ++k) {
      ASSERT_TRUE(rows->Append());
      rows->PokeInt(250, 10 * (k + 1));
      rows->PokeInt(251, 40 + k);
      ASSERT_TRUE(rows->Flush());
    }
  }
  void Open() {
    dialog = std::make_unique<DDialog>(doc.get(), nullptr, "RECGRID_DLG", nullptr, module.get());
    ASSERT_TRUE(dialog->Create());
    Pump();
  }
  DRecGrid* Grid(int id = 175) { return dynamic_cast<DRecGrid*>(TWindow::GetWindowPtr(dialog->GetDlgItem(id))); }
  // Two columns (AMT, AGE) of the given number of rows, the row map refilled.
  DRecGrid* Shaped(int rows, bool scrollBar = false) {
    DRecGrid* g = Grid();
    g->SetNumColumns(2);
    g->SetNumRows(rows);
    g->SetColumnWidth(1, 60);
    g->SetColumnId(0, 250);
    g->SetColumnId(1, 251);
    if (scrollBar) g->UseVScrollBar();
    g->SetDataSource(*g->GetDataSource());
    return g;
  }
  static std::string Cell(DRecGrid* g, int column, int row) {
    char text[160];
    g->TextFor(column, row, text, sizeof text);
    return text;
  }

  std::unique_ptr<TestDocument> doc;
  std::unique_ptr<DDialog> dialog;
};

TEST_F(RecGrids, TheFactoryMakesARecordGridOverTheSymbolsRows) {
  Fill(2);
  Open();
  DRecGrid* g = Grid();
  ASSERT_NE(g, nullptr);
  EXPECT_STREQ(g->GetClassNameCK(), "CKL_Grid");
  // An empty description: the rows are in SELEDLST; a named table otherwise.
  EXPECT_EQ(Rows()->GetSymTable(), LoadSymTable("SELEDLST"));
  EXPECT_EQ(Rows(176)->GetSymTable(), LoadSymTable("PREMROWS"));
  EXPECT_EQ(g->GetDataSource(), Rows());
  EXPECT_EQ(g->GetRowHeight(0), 25);
  EXPECT_EQ(g->GetColumnWidth(0), 70);
  // The rows' symbols are the document's now: the hidden editors are bound to them.
  DDialogContext* editor = dialog->GetContext(250);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetDataManager(), Rows());
  // A short row length cuts the text.
  g->SetColumnId(0, 250);
  char text[2];
  g->TextFor(0, 0, text, sizeof text);
  EXPECT_STREQ(text, "1");
  // Closing the dialog takes the rows out of the document's managers; the value keeps them.
  dialog.reset();
  DDataManager* holder = nullptr;
  EXPECT_EQ(doc->DeepLookup(250, holder), nullptr);
  EXPECT_EQ(Rows()->GetRecordCount(), 2);
}

TEST_F(RecGrids, RowsShowTheirRecordsAndASmallSetDoesNotScroll) {
  Fill(3);
  Open();
  DRecGrid* g = Shaped(5, true);
  EXPECT_EQ(Cell(g, 0, 0), "10");
  EXPECT_EQ(Cell(g, 1, 2), "42");
  EXPECT_EQ(Cell(g, 0, 3), "");  // past the last record
  EXPECT_EQ(Cell(g, 0, 5), "");  // beyond the rows
  // Fewer records than rows: nothing below, the rows stay where they are.
  EXPECT_FALSE(g->ScrollDown(1, false));
  EXPECT_EQ(g->GetTopOffset(), 0);
  g->GotoCell(0, 9);
  EXPECT_EQ(g->GetTopOffset(), 0);
  EXPECT_EQ(g->GetCurrentRow(), 4);
  EXPECT_EQ(Cell(g, 0, 0), "10");
}

TEST_F(RecGrids, SetNumRowsKeepsTheRowMapUntilItIsRefilled) {
  Fill(4);
  Open();
  DRecGrid* g = Shaped(2);
  EXPECT_EQ(g->GetRecIdAt(1), 1);
  g->SetNumRows(4);
  EXPECT_EQ(g->GetRecIdAt(3), 0);  // never filled: the map's first growth left it 0
  EXPECT_EQ(Cell(g, 0, 3), "10");
  g->SetRecIds();
  EXPECT_EQ(Cell(g, 0, 3), "40");
}

TEST_F(RecGrids, ScrollingKeepsTheSelectionOnItsRecords) {
  Fill(10);
  Open();
  DRecGrid* g = Shaped(4, true);
  ASSERT_NE(g->GetScrollBar(), nullptr);
  g->SelectRange(1, 2);  // records 1 and 2
  ASSERT_TRUE(g->ScrollDown(1, false));
  EXPECT_EQ(g->GetTopOffset(), 1);
  EXPECT_EQ(g->GetScrollBar()->GetPosition(), 1);
  EXPECT_EQ(Cell(g, 0, 0), "20");
  EXPECT_TRUE(g->IsRowSelected(0));
  EXPECT_TRUE(g->IsRowSelected(1));
  EXPECT_FALSE(g->IsRowSelected(2));
  EXPECT_EQ(g->GetRangeStart(), 0);
  EXPECT_EQ(g->GetRangeEnd(), 1);
  EXPECT_TRUE(g->IsRecordRowSelected(2));
  EXPECT_FALSE(g->IsRecordRowSelected(3));
  // Down on the last row scrolls; the end of the set stops it.
  SetFocus(g->HWindow);
  g->GotoCell(0, 3);
  for (int k = 0; k < 20; ++k) {
    SendMessageA(g->HWindow, WMU_KEYHOOKNOTIFY, VK_DOWN, 1);
    Pump();  // the editor shows its record's value before the next key
  }
  EXPECT_EQ(g->GetTopOffset(), 6);
  EXPECT_EQ(Cell(g, 0, 3), "100");
  EXPECT_FALSE(g->ScrollDown(1, false));
  // Moving the bar itself scrolls too.
  SendMessageA(g->HWindow, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), reinterpret_cast<LPARAM>(g->GetScrollBar()->HWindow));
  EXPECT_EQ(g->GetTopOffset(), 2);
  EXPECT_EQ(Cell(g, 0, 0), "30");
  ASSERT_TRUE(g->ScrollUp(1, false));
  EXPECT_EQ(g->GetTopOffset(), 1);
  ASSERT_TRUE(g->ScrollUp(5, false));
  EXPECT_EQ(g->GetTopOffset(), 0);
  EXPECT_FALSE(g->ScrollUp(1, false));
}

TEST_F(RecGrids, SelectionsWorkOnRecordPositions) {
  Fill(10);
  Open();
  DRecGrid* g = Shaped(4, true);
  g->ScrollDown(3, false);
  ASSERT_EQ(g->GetTopOffset(), 3);
  // Adding a row to an empty selection selects that row's record alone.
  g->AddRowToSelection(1);
  EXPECT_EQ(g->GetNumRowsSelected(), 1);
  EXPECT_TRUE(g->IsRecordRowSelected(4));
  EXPECT_TRUE(g->IsRowSelected(1));
  g->AddRowToSelection(3);
  EXPECT_EQ(g->GetRangeEnd(), 3);
  g->AddRowToSelection(2);  // inside: no change
  EXPECT_EQ(g->GetNumRowsSelected(), 3);
  // Shift and Down extend by position across a scroll.
  g->ClearSelections();
  SetFocus(g->HWindow);
  g->GotoCell(0, 3);
  SendMessageA(g->HWindow, WMU_KEYHOOKNOTIFY, VK_SHIFT, 1);
  SendMessageA(g->HWindow, WMU_KEYHOOKNOTIFY, VK_DOWN, 1);
  Pump();
  SendMessageA(g->HWindow, WMU_KEYHOOKNOTIFY, VK_DOWN, 1);
  Pump();
  SendMessageA(g->HWindow, WMU_KEYHOOKNOTIFY, VK_SHIFT, static_cast<LPARAM>(0x80000000UL));
  EXPECT_EQ(g->GetTopOffset(), 5);
  EXPECT_TRUE(g->IsRecordRowSelected(6));
  EXPECT_TRUE(g->IsRecordRowSelected(8));
  EXPECT_FALSE(g->IsRecordRowSelected(5));
  EXPECT_EQ(g->GetNumRowsSelected(), 3);
  // A move without Shift clears it.
  g->GotoCell(0, 0);
  EXPECT_FALSE(g->AnyRowSelected());
}

TEST_F(RecGrids, EditsGoIntoTheRecordOfTheirRow) {
  Fill(6);
  Open();
  DRecGrid* g = Shaped(3, true);
  HWND edit = dialog->GetDlgItem(250);
  g->GotoCell(0, 1);
  Pump();
  ASSERT_EQ(g->GetActiveEditor(), edit);
  EXPECT_EQ(g->GetEditedRecId(), 1);
  EXPECT_EQ(Text(edit), "20");
  SetWindowTextA(edit, "77");
  g->GotoCell(1, 1);  // leaving the cell stores it
  Pump();
  ASSERT_TRUE(Rows()->Goto(1));
  EXPECT_EQ(Rows()->PeekInt(250), 77);
  EXPECT_EQ(Cell(g, 0, 1), "77");
  // An editor on a row past the set's end is never shown.
  g->SetNumRows(8);
  g->SetRecIds();
  g->GotoCell(0, 7);
  EXPECT_EQ(g->GetActiveEditor(), nullptr);
  // Closing the dialog while a cell is edited stores the edit into its record.
  g->GotoCell(1, 4);
  Pump();
  ASSERT_EQ(g->GetActiveEditor(), dialog->GetDlgItem(251));
  SetWindowTextA(dialog->GetDlgItem(251), "63");
  EXPECT_TRUE(dialog->CanClose());
  ASSERT_TRUE(Rows()->Goto(4));
  EXPECT_EQ(Rows()->PeekInt(251), 63);
  EXPECT_EQ(Rows()->PeekInt(250), 50);
}

// Cells entered and left again before any message is handled store nothing new.
TEST_F(RecGrids, PassingThroughCellsChangesNoRecord) {
  Fill(4);
  Open();
  DRecGrid* g = Shaped(4);
  for (int row : {1, 2, 3, 0, 2}) g->GotoCell(0, row);
  g->GotoCell(1, 1);
  Pump();
  std::vector<int> amounts;
  Rows()->Rewind();
  while (Rows()->Skip(1)) amounts.push_back(Rows()->PeekInt(250));
  EXPECT_EQ(amounts, (std::vector<int>{10, 20, 30, 40}));
}

TEST_F(RecGrids, ProportionalWidthsShareTheSpaceLeftOfTheBar) {
  Fill(1);
  Open();
  DRecGrid* g = Shaped(2, true);
  int space = g->GetClientRect().Width() - GetSystemMetrics(SM_CXVSCROLL);
  g->SetProportionalColumnWidth(0, 0.25f);
  g->SetProportionalColumnWidth(1, 0.75f);
  g->SetProportionalColumnWidth(5, 0.5f);  // beyond the columns: only kept
  EXPECT_EQ(g->GetColumnWidth(0), static_cast<int>(0.25f * space));
  EXPECT_EQ(g->GetColumnWidth(1), static_cast<int>(0.75f * space));
  EXPECT_FLOAT_EQ(g->GetProportionalWidth(5), 0.5f);
}

// A record grid grabbed (build/shots): record texts in their rows, the selection highlighted, the bar at the
// right edge.
TEST_F(RecGrids, TheGridIsDrawnWithItsRecords) {
  Fill(12);
  Open();
  dialog->ShowWindow(SW_SHOW);
  DRecGrid* g = Shaped(5, true);
  g->SetRowHeight(20);
  g->SetColumnWidth(0, 90);
  g->ScrollDown(2, false);
  g->GotoCell(1, 3);
  g->SelectRange(1, 1);
  Pump();
  QWidget* face = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->windowTitle() == QStringLiteral("Record grid")) face = t;
  ASSERT_NE(face, nullptr);
  QImage image = face->grab().toImage();
  QDir().mkpath(QString::fromLatin1(PLN_SHOTS_DIR));
  image.save(QString::fromLatin1(PLN_SHOTS_DIR "/framework_recgrid.png"));
  POINT origin{0, 0};
  ClientToScreen(g->HWindow, &origin);
  QPoint inFace = face->mapFromGlobal(QPoint(origin.x, origin.y));
  COLORREF high = GetSysColor(COLOR_HIGHLIGHT), window = GetSysColor(COLOR_WINDOW);
  auto at = [&](int x, int y) { return image.pixel(inFace.x() + x, inFace.y() + y) | 0xFF000000; };
  EXPECT_EQ(at(60, 20 + 15), qRgb(GetRValue(high), GetGValue(high), GetBValue(high)));
  EXPECT_EQ(at(60, 40 + 15), qRgb(GetRValue(window), GetGValue(window), GetBValue(window)));
}

}  // namespace
