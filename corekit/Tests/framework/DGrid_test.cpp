/*
 * Checks DGrid's sizes, id map, selection, keyboard handling, cell editors, shared key hook and
 * drawing. Some tests build a bare grid on a context bound to symbol 170; the others call Open()
 * for a real dialog and then Shaped() for known cell sizes, because focus, key and pixel checks
 * need a window. Keys reach a grid either as a message sent straight to it or as a Qt event that
 * passes through the hook. The fixture installs the grid factory before a dialog is made and
 * removes it once the dialog and the document are gone.
 */
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DGrid.h"
#include "TestControls.h"

namespace {

// Two grids, 170 and 171, let the hook tests destroy one and go on with the other; 172 and 173
// serve as cell editors.
class Grids : public DialogTest {
 protected:
  Grids() {
    RegisterControl(127, [](DDialogContext& c) -> TWindow* { return new DGrid(c); });
    doc = MakeDocument("FIRST 170 GRID\nSECOND 171 GRID\nCELL 172 INTEGER\nPICK 173 CODECOMBO");
  }
  ~Grids() override {
    // The dialog was made on a raw pointer to the document, so it has to go first.
    dialog.reset();
    doc.reset();
    RegisterControl(127, nullptr);
  }
  void Open() {
    dialog = std::make_unique<DDialog>(doc.get(), nullptr, "GRID_DLG", nullptr, module.get());
    ASSERT_TRUE(dialog->Create());
    Pump();
  }
  // Gives null when the control's window object is of another type.
  DGrid* Grid(int id) { return dynamic_cast<DGrid*>(TWindow::GetWindowPtr(dialog->GetDlgItem(id))); }
  // A 3 x 4 grid of 40 x 16 cells.
  DGrid* Shaped(int id) {
    DGrid* g = Grid(id);
    g->SetNumColumns(3);
    g->SetNumRows(4);
    g->SetColumnWidth(40);
    g->SetRowHeight(16);
    return g;
  }
  // Answers 1 when the grid used the key and 0 when it leaves it to the editor. The lParam 1 is a
  // press with repeat count 1; a release would have bit 31 set.
  static LRESULT Key(DGrid* g, UINT key) { return SendMessageA(g->HWindow, WMU_KEYHOOKNOTIFY, key, 1); }

  std::unique_ptr<TestDocument> doc;
  std::unique_ptr<DDialog> dialog;
};

TEST_F(Grids, NewGridState) {
  DContext bound(doc.get(), 170);
  DDialogContext c(nullptr, nullptr, bound, 0);
  DGrid g(c);
  EXPECT_EQ(g.GetNumRows(), 1);
  EXPECT_EQ(g.GetNumColumns(), 1);
  EXPECT_FALSE(g.AnyRowSelected());
  // Row 0 is also a real start, so an empty selection can be told only by AnyRowSelected().
  EXPECT_EQ(g.GetRangeStart(), 0);
  EXPECT_TRUE(g.UsingGridLines());
  EXPECT_FALSE(g.IsPainting());
  EXPECT_STREQ(g.GetClassNameCK(), "CKL_Grid");
  EXPECT_EQ(DCellIdStore(), DCellIdStore(-1, 0, 0, false, false));
}

// A lookup takes the first entry that covers the cell, in the order the entries were set, not the
// most specific one. Cell (2, 5) is covered by the column entry 4917 and by the later cell entry
// 4999, and gives 4917.
TEST_F(Grids, FirstEntryWinsInTheCellIdMap) {
  DContext bound(doc.get(), 170);
  DDialogContext c(nullptr, nullptr, bound, 0);
  DGrid g(c);
  g.SetNumColumns(4);
  g.SetNumRows(8);
  g.SetColumnId(2, 4917);
  g.SetCellId(2, 5, 4999);
  g.SetRowId(6, 10);
  g.SetCellId(1, 1, 11);
  EXPECT_EQ(g.GetCellId(2, 5), 4917);
  EXPECT_EQ(g.GetCellId(2, 0), 4917);
  EXPECT_EQ(g.GetCellId(3, 6), 10);
  EXPECT_EQ(g.GetCellId(1, 1), 11);
  // No entry covers this cell: the answer is kGridAll.
  EXPECT_EQ(g.GetCellId(0, 0), kGridAll);
}

TEST_F(Grids, UniformSizesHideAndRestorePerColumnOnes) {
  DContext bound(doc.get(), 170);
  DDialogContext c(nullptr, nullptr, bound, 0);
  DGrid g(c);
  g.SetNumColumns(3);
  g.SetNumRows(2);
  g.SetColumnWidth(0, 30);
  g.SetColumnWidth(1, 50);
  g.SetColumnWidth(5, 70);  // beyond the count: not stored
  g.SetRowHeight(1, 12);
  EXPECT_EQ(g.GetColumnWidth(1), 50);
  EXPECT_EQ(g.GetColumnWidth(5), 0);
  // One argument sets a width for the whole grid; the stored 30 and 50 are hidden, not
  // overwritten.
  g.SetColumnWidth(20);
  EXPECT_EQ(g.GetColumnWidth(0), 20);
  EXPECT_EQ(g.GetColumnWidth(1), 20);
  // Width 0 ends the uniform width and the stored ones count again.
  g.SetColumnWidth(0);
  EXPECT_EQ(g.GetColumnWidth(0), 30);
  EXPECT_EQ(g.GetColumnWidth(1), 50);
  TRect r;
  g.GetCellRect(1, 1, r);
  // Column 1 spans x 30 to 80 and row 1 spans y 0 to 12, as row 0 has no height. The rectangle is
  // one pixel inside on each side: 31, 1, 79, 11.
  EXPECT_EQ(r, TRect(31, 1, 79, 11));
  g.GetCellRect(3, 0, r);
  EXPECT_EQ(r, TRect(0, 0, 0, 0));
  int col = 0, row = 0;
  EXPECT_TRUE(g.GetCellForPoint(TPoint(35, 5), col, row));
  EXPECT_EQ(col, 1);
  EXPECT_EQ(row, 1);  // row 0 has no height
  EXPECT_FALSE(g.GetCellForPoint(TPoint(500, 5), col, row));
  // A miss also writes to the output arguments, so col no longer holds the 1 from the hit above.
  EXPECT_EQ(col, kGridAll);
}

TEST_F(Grids, SetNumRowsDropsTheSelectionAndSetNumColumnsKeepsIt) {
  Open();
  DGrid* g = Shaped(170);
  g->SelectRange(1, 2);
  g->SetNumColumns(2);
  EXPECT_EQ(g->GetNumRowsSelected(), 2);
  g->SetNumRows(5);
  EXPECT_FALSE(g->AnyRowSelected());
  g->AddRowToSelection(3);
  EXPECT_EQ(g->GetRangeStart(), 3);
  g->AddRowToSelection(4);
  // The selection is one unbroken range: adding row 1 to rows 3 and 4 stretches it to 1 to 4,
  // which takes in row 2 as well.
  g->AddRowToSelection(1);
  EXPECT_EQ(g->GetRangeStart(), 1);
  EXPECT_EQ(g->GetRangeEnd(), 4);
}

// The grid starts at row 0, column 0, and the steps build on each other, so changing one key
// shifts what the later ones expect. The grid also remembers Shift from its own press and release
// messages.
TEST_F(Grids, KeysClampOnABaseGridAndLeaveEdgesToTheEditor) {
  Open();
  DGrid* g = Shaped(170);
  ASSERT_EQ(GetFocus(), g->HWindow);
  EXPECT_EQ(Key(g, VK_NEXT), 1);
  EXPECT_EQ(g->GetCurrentRow(), 3);
  EXPECT_EQ(Key(g, VK_DOWN), 1);  // one beyond, clamped
  EXPECT_EQ(g->GetCurrentRow(), 3);
  EXPECT_EQ(Key(g, VK_END), 0);  // the last row: left to the editor
  EXPECT_EQ(Key(g, VK_HOME), 0);  // column 0 likewise
  EXPECT_EQ(Key(g, VK_PRIOR), 1);
  EXPECT_EQ(g->GetCurrentRow(), 0);
  EXPECT_EQ(Key(g, VK_END), 1);
  EXPECT_EQ(g->GetCurrentColumn(), 2);
  EXPECT_EQ(Key(g, VK_HOME), 1);
  EXPECT_EQ(g->GetCurrentColumn(), 0);
  // Shift+Tab on column 0 keeps the column and leaves the grid for the dialog's previous tab stop (the grid
  // itself when it is the only one).
  EXPECT_EQ(Key(g, VK_SHIFT), 1);
  EXPECT_EQ(Key(g, VK_TAB), 1);
  EXPECT_EQ(g->GetCurrentColumn(), 0);
  EXPECT_EQ(GetFocus(), GetNextDlgTabItem(GetParent(g->HWindow), g->HWindow, TRUE));
  // Shift+Tab may have moved the focus out of the grid, so it is put back before the next keys.
  SetFocus(g->HWindow);
  // Bit 31 of the lParam marks the release of Shift; without this the next Tab would still go
  // backwards.
  EXPECT_EQ(SendMessageA(g->HWindow, WMU_KEYHOOKNOTIFY, VK_SHIFT, static_cast<LPARAM>(0x80000000UL)), 1);
  EXPECT_EQ(Key(g, VK_TAB), 1);
  EXPECT_EQ(g->GetCurrentColumn(), 1);
  EXPECT_EQ(Key(g, VK_LEFT), 0);
  EXPECT_EQ(Key(g, VK_RIGHT), 0);
  // Shift extends the selection while moving down.
  Key(g, VK_SHIFT);
  // Row 0 is the anchor, so two steps down select rows 0 to 2.
  Key(g, VK_DOWN);
  Key(g, VK_DOWN);
  EXPECT_EQ(g->GetRangeStart(), 0);
  EXPECT_EQ(g->GetRangeEnd(), 2);
}

TEST_F(Grids, EditorsAreMovedOverTheCellAndTheComboIs80PixelsTaller) {
  Open();
  DGrid* g = Shaped(170);
  g->SetColumnId(0, 172);
  g->SetColumnId(1, 173);
  g->GotoCell(0, 1);
  HWND edit = dialog->GetDlgItem(172);
  EXPECT_EQ(g->GetActiveEditor(), edit);
  EXPECT_TRUE(IsWindowVisible(edit));
  EXPECT_EQ(GetFocus(), edit);
  RECT er;
  GetWindowRect(edit, &er);
  TRect cell;
  g->GetCellRect(0, 1, cell);
  // The editor takes the height of the cell rectangle, which leaves out the grid lines: 14 for a
  // 16-pixel row.
  EXPECT_EQ(er.bottom - er.top, cell.Height());
  g->GotoCell(1, 1);
  EXPECT_FALSE(IsWindowVisible(edit));
  HWND combo = dialog->GetDlgItem(173);
  EXPECT_EQ(g->GetActiveEditor(), combo);
  RECT cr;
  GetWindowRect(combo, &cr);
  // The rectangle of row 1 serves for this column too. 14 + 82 is 96, which is the 16-pixel row
  // plus 80.
  EXPECT_EQ(cr.bottom - cr.top, cell.Height() + 82);
  g->GotoCell(2, 1);  // no id: no editor
  EXPECT_EQ(g->GetActiveEditor(), nullptr);
  EXPECT_EQ(GetFocus(), g->HWindow);
}

TEST_F(Grids, KeyHookStaysForTheOtherGridAfterTheFirstIsDestroyed) {
  Open();
  DGrid* first = Shaped(170);
  DGrid* second = Shaped(171);
  ASSERT_NE(DGrid::KeyHook(), nullptr);
  // On two bools != is an exclusive or: exactly one of the grids owns the shared hook.
  EXPECT_TRUE(first->OwnsKeyHook() != second->OwnsKeyHook());
  SetFocus(second->HWindow);
  // Keys go to the grid that has the focus.
  HHOOK hook = DGrid::KeyHook();
  EXPECT_EQ(Key(second, VK_DOWN), 1);
  EXPECT_EQ(second->GetCurrentRow(), 1);
  EXPECT_EQ(first->GetCurrentRow(), 0);
  first->Destroy();
  delete first;
  // The same handle as before shows that the hook was neither removed nor set anew when the first
  // grid went.
  EXPECT_EQ(DGrid::KeyHook(), hook);
  SetFocus(second->HWindow);
  EXPECT_EQ(Key(second, VK_DOWN), 1);
  EXPECT_EQ(second->GetCurrentRow(), 2);
}

TEST_F(Grids, RealKeysReachTheFocusedGridThroughTheHook) {
  Open();
  // The search below looks at visible widgets, so the dialog must be shown first.
  dialog->ShowWindow(SW_SHOW);
  Pump();
  DGrid* first = Shaped(170);
  DGrid* second = Shaped(171);
  first->Destroy();
  delete first;
  SetFocus(second->HWindow);
  QWidget* face = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->windowTitle() == QStringLiteral("Grids")) face = t;
  ASSERT_NE(face, nullptr);
  // A press and a release together move one row, so the release must not count as a second step.
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(type, Qt::Key_Down, Qt::NoModifier, QString());
    QApplication::sendEvent(face, &e);
  }
  Pump();
  EXPECT_EQ(second->GetCurrentRow(), 1);
}

TEST_F(Grids, SelectedRowsAreDrawnHighlighted) {
  Open();
  dialog->ShowWindow(SW_SHOW);
  DGrid* g = Shaped(170);
  g->SelectRange(1, 2);
  Pump();
  QWidget* face = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->windowTitle() == QStringLiteral("Grids")) face = t;
  ASSERT_NE(face, nullptr);
  QImage image = face->grab().toImage();
  // QImage::save does not create missing folders.
  QDir().mkpath(QString::fromLatin1(PLN_SHOTS_DIR));
  image.save(QString::fromLatin1(PLN_SHOTS_DIR "/framework_grid.png"));
  // The grid's client origin in the face: a cell of row 1 is highlighted, one of row 3 is not.
  POINT origin{0, 0};
  ClientToScreen(g->HWindow, &origin);
  POINT dialogOrigin{0, 0};
  ClientToScreen(dialog->HWindow, &dialogOrigin);
  QPoint inFace = face->mapFromGlobal(QPoint(origin.x, origin.y));
  // A COLORREF has red in its low byte and a QRgb has blue there, so the colours are rebuilt from
  // their components before they are compared.
  COLORREF high = GetSysColor(COLOR_HIGHLIGHT), window = GetSysColor(COLOR_WINDOW);
  // Rows are 16 high: y 16 + 8 is the middle of row 1, and 48 + 8 that of row 3. x 20 is the
  // middle of the 40-pixel column 0.
  QRgb selected = image.pixel(inFace.x() + 20, inFace.y() + 16 + 8);
  QRgb plain = image.pixel(inFace.x() + 20, inFace.y() + 48 + 8);
  EXPECT_EQ(qRgb(GetRValue(high), GetGValue(high), GetBValue(high)), ((selected & 0xFFFFFF) | 0xFF000000));
  EXPECT_EQ(qRgb(GetRValue(window), GetGValue(window), GetBValue(window)), ((plain & 0xFFFFFF) | 0xFF000000));
}

}  // namespace
