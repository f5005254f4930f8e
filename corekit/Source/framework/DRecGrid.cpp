// The record grid.
#include "DRecGrid.h"

#include <algorithm>
#include <cstring>

#include "BasicTypes.h"
#include "DDocument.h"
#include "DLocale.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "owl/dc.h"

namespace {

// Shows a screenful of records from a DRecSet as grid rows. SetRecIds walks the set from the
// record at the top and stores one record id per row; cell text and editing then move the set to
// that id, so the set's current record is shared state that painting saves and restores. Scrolling
// goes through the scroll bar: ScrollDown and ScrollUp move the thumb, and EvVGridScroll turns its
// position into topOffset and rebuilds the row map. Selections are kept as record positions, row
// plus topOffset, so they stay on their records while the view moves.
TWindow* MakeRecGrid(DDialogContext& context) { return new DRecGrid(context); }

}  // namespace

void RegisterGridControls() { RegisterControl(127, MakeRecGrid); }

DEFINE_RESPONSE_TABLE1(DRecGrid, DGrid)
  EV_WM_VSCROLL,
  EV_CHILD_NOTIFY_ALL_CODES(kRecGridScrollBar, EvVGridScroll),
END_RESPONSE_TABLE;

DRecGrid::DRecGrid(DDialogContext& c) : DGrid(c) {}

DRecGrid::~DRecGrid() {
  // Pairs with the registration in SetupWindow, on the same document that received it.
  if (registered && registeredWith) registeredWith->UnRegisterDataManager(registered);
}

void DRecGrid::SetupWindow() {
  DGrid::SetupWindow();
  if (DDataManager* holder = context.GetDataManager()) {
    // This local is a data manager and hides the grid's row count of the same name inside the
    // block.
    DDataManager* rows = holder->PeekDataManager(context.GetSym());
    if (rows) {
      if (DDocument* doc = context.GetDocument()) {
        doc->RegisterDataManager(rows);
        registered = rows;
        registeredWith = doc;
      }
      if (auto* set = dynamic_cast<DRecSet*>(rows)) {
        set->Rewind();
        SetDataSource(*set);
      }
    }
  }
  SetRowHeight(25);
  if (columns >= 1) SetColumnWidth(0, 70);
}

// ---- data source and row map ----

void DRecGrid::SetDataSource(DRecSet& set) {
  // Redrawing is off while the source, the row map and the range change together, so no paint sees
  // half of them.
  SetRedraw(false);
  dataSource = &set;
  set.GoTop();
  // SetRecIds starts from this id, so it has to be set before the call.
  rowZeroId = set.GetIndex();
  SetRecIds();
  // The range holds possible top positions: 100 records in 10 rows give 0 to 90. Fewer records
  // than rows give a negative end, which SetScrollBarRange raises to 0.
  SetScrollBarRange(0, static_cast<int>(set.GetRecordCount()) - rows);
  SetRedraw(true);
  GotoCell(0, 0);
}

DRecSet* DRecGrid::GetDataSource() { return dataSource; }

// Grows the map in blocks of 16, filled with 0: row 20 makes it 32 entries long. A negative row is
// taken as row 0. The reference lasts until a later call enlarges the vector.
long& DRecGrid::GetRecIdAt(int row) {
  if (row < 0) row = 0;
  if (static_cast<size_t>(row) >= rowIds.size()) rowIds.resize((static_cast<size_t>(row) / 16 + 1) * 16, 0);
  return rowIds[static_cast<size_t>(row)];
}

void DRecGrid::SetRecIds() {
  if (!dataSource) return;
  // If the top record cannot be reached, the map keeps its former ids and the set is left at its
  // top.
  if (!dataSource->Goto(rowZeroId)) {
    dataSource->GoTop();
    return;
  }
  const long invalid = dataSource->GetInvalidRecId();
  bool past = dataSource->GetIndex() == invalid;
  // Once Skip fails, the remaining rows get the invalid id. With 3 records and 5 rows, rows 0 to 2
  // get ids and rows 3 and 4 are marked invalid, which TextFor shows as empty.
  for (int r = 0; r < rows; ++r) {
    GetRecIdAt(r) = past ? invalid : dataSource->GetIndex();
    if (!dataSource->Skip(1)) past = true;
  }
}

// ---- cells and painting ----

void DRecGrid::TextFor(int column, int row, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  // Terminated first, so each later early return leaves an empty string.
  buffer[0] = '\0';
  if (row < 0 || row >= rows || !dataSource) return;
  long id = GetRecIdAt(row);
  if (id == dataSource->GetInvalidRecId() || !dataSource->Goto(id)) return;
  int cell = GetCellId(column, row);
  if (cell == kGridAll) return;
  // A percentage is written with the locale's decimal character, as its edit writes it (the value's own text
  // keeps the point: it is also the text the value travels as).
  DDataManager* holder = nullptr;
  const DSym* sym = dataSource->DeepLookup(cell, holder);
  std::string text;
  if (sym && sym->GetCode() == kTcPercent) {
    // The stored value is a fraction: 0.125 is formatted as 12.5. The sign is added only to
    // non-empty text.
    text = GetDLocale()->DoubleToString(dataSource->PeekDouble(cell) * 100.0, 2, 0);
    if (!text.empty()) text += '%';
  } else {
    text = dataSource->PeekString(cell);
  }
  // Longer text is cut to leave room for the terminator: a buffer of 8 holds at most 7 characters.
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

void DRecGrid::Paint(TDC& dc, bool erase, TRect& rect) {
  // TextFor moves the set, so the current record is noted here and returned to after painting. An
  // invalid id is not restored.
  long remembered = dataSource ? dataSource->GetIndex() : -1;
  // Set for the duration of the base class's paint and cleared right after it.
  reservedRight = scrollBar ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
  DGrid::Paint(dc, erase, rect);
  reservedRight = 0;
  if (dataSource && remembered != dataSource->GetInvalidRecId()) dataSource->Goto(remembered);
}

void DRecGrid::PaintACell(int column, int row) {
  long remembered = dataSource ? dataSource->GetIndex() : -1;
  DGrid::PaintACell(column, row);
  if (dataSource && remembered != dataSource->GetInvalidRecId()) dataSource->Goto(remembered);
}

// Uses the creation width until a window exists. A width of 400 with a 17 pixel scroll bar leaves
// 383.
int DRecGrid::ColumnSpace() const {
  int width = HWindow ? GetClientRect().Width() : Attr.W;
  return width - (scrollBar ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
}

void DRecGrid::SetProportionalColumnWidth(int column, float fraction) {
  if (column < 0 || column >= 16) return;
  // The fraction is stored even for a column the grid does not have yet; the width is set only for
  // an existing one. A fraction of 0.25 of 383 pixels gives 95, as the cast cuts the rest.
  fractions[column] = fraction;
  if (column < columns) SetColumnWidth(column, static_cast<int>(fraction * static_cast<float>(ColumnSpace())));
}

// ---- editing ----

void DRecGrid::LoadControl(int column, int row) {
  if (!dataSource || !dataSource->Goto(GetRecIdAt(row))) {
    activeEditor = nullptr;
    return;
  }
  // Other work can move the set while the editor is open, so UnloadControl uses this id to find
  // the record again.
  editedId = dataSource->GetIndex();
  DGrid::LoadControl(column, row);
  // The editor shows its record's value at once (the posted transfer comes after the current message): a cell
  // left again before it arrives must store that value, not the text the editor held before.
  if (activeEditor) ::SendMessageA(activeEditor, WMU_TRANSFERTO, 0, 0);
}

void DRecGrid::UnloadControl(int column, int row, bool save) {
  // The value is taken from the editor before the base class unloads it, and the set must first
  // stand on the edited record or the value would go into another one.
  if (activeEditor && save && dataSource && dataSource->Goto(editedId)) {
    if (DDialog* d = GetDialog()) d->TransferFromControl(GetCellId(currentColumn, currentRow));
    dataSource->Flush();
    editedId = -1;
  }
  DGrid::UnloadControl(column, row, save);
}

bool DRecGrid::CanClose() {
  // The value being typed goes into its record; closing is never refused here.
  if (activeEditor && dataSource) {
    if (DDialog* d = GetDialog()) d->TransferFromControl(GetCellId(currentColumn, currentRow));
    dataSource->Flush();
  }
  return true;
}

// ---- scrolling ----

void DRecGrid::UseVScrollBar() {
  if (scrollBar) return;
  int cx = ::GetSystemMetrics(SM_CXVSCROLL);
  int width = HWindow ? GetClientRect().Width() : Attr.W;
  int height = HWindow ? GetClientRect().Height() : Attr.H;
  scrollBar = new TScrollBar(this, kRecGridScrollBar, width - cx, 0, cx, height, false);
  if (HWindow) {
    scrollBar->Create();
    // A provisional range until SetDataSource sets one from the record count.
    SetScrollBarRange(0, rows - 1);
  }
}

void DRecGrid::SetScrollBarRange(int low, int high) {
  if (!scrollBar || !scrollBar->HWindow) return;
  // Changes made by the grid itself are marked, so that EvVGridScroll ignores notifications they
  // cause.
  ownMove = true;
  scrollBar->SetRange(low, std::max(low, high));
  ownMove = false;
}

void DRecGrid::MoveScrollBarTo(int position) {
  if (!scrollBar || !scrollBar->HWindow) return;
  int low, high;
  scrollBar->GetRange(low, high);
  ownMove = true;
  // With a range of 0 to 90, position 95 becomes 90 and -3 becomes 0. The inner max keeps the
  // upper bound from falling below the lower one, which std::clamp requires.
  scrollBar->SetPosition(std::clamp(position, low, std::max(low, high)));
  ownMove = false;
}

bool DRecGrid::ScrollDown(int count, bool unload) {
  // At the end of the set (also when it holds fewer records than rows) there is nothing below.
  if (!dataSource || topOffset + rows >= dataSource->GetRecordCount()) return false;
  // HandleSelections needs the old offset to work out which record the old row stood for.
  previousTop = topOffset;
  if (unload) UnloadControl(currentColumn, currentRow, true);
  // The thumb carries the new position to EvVGridScroll. From top 85 with a range ending at 90, a
  // count of 10 stops at 90.
  MoveScrollBarTo(topOffset + count);
  EvVGridScroll(0);
  return true;
}

bool DRecGrid::ScrollUp(int count, bool unload) {
  // At the top there is nothing above, and the selection and editor stay as they are.
  if (topOffset == 0) return false;
  previousTop = topOffset;
  if (unload) UnloadControl(currentColumn, currentRow, true);
  MoveScrollBarTo(topOffset - count);
  EvVGridScroll(0);
  return true;
}

void DRecGrid::EvVGridScroll(UINT) {
  if (ownMove) return;
  if (scrollBar && scrollBar->HWindow) {
    // The edit is stored before the rows are mapped to other records. This also covers callers
    // that passed false for unload.
    if (activeEditor) UnloadControl(currentColumn, currentRow, true);
    int position = scrollBar->GetPosition();
    if (position != topOffset && dataSource) {
      ownMove = true;
      topOffset = position;
      // The position counts records from the start of the set, so it is reached from the top:
      // position 90 skips 90 records and row 0 shows the 91st.
      dataSource->GoTop();
      if (topOffset > 0) dataSource->Skip(topOffset);
      rowZeroId = dataSource->GetIndex();
      SetRecIds();
    }
  }
  if (HWindow) ::SetFocus(HWindow);
  ownMove = false;
  Repaint();
}

void DRecGrid::EvVScroll(UINT code, UINT thumbPos, HWND control) {
  TWindow::EvVScroll(code, thumbPos, control);
  if (control && scrollBar && control == scrollBar->HWindow) EvVGridScroll(code);
}

void DRecGrid::EvTimer(UINT id) { DGrid::EvTimer(id); }

// ---- selection by record position ----

void DRecGrid::SelectRange(int start, int end) { DGrid::SelectRange(start + topOffset, end + topOffset); }

bool DRecGrid::IsRowSelected(int row) { return DGrid::IsRowSelected(row + topOffset); }

// Takes a record position, so no offset is added.
bool DRecGrid::IsRecordRowSelected(int position) { return DGrid::IsRowSelected(position); }

// Can be negative when the selection starts above the view: position 23 with topOffset 30 gives
// -7.
int DRecGrid::GetRangeStart() { return DGrid::GetRangeStart() - topOffset; }

int DRecGrid::GetRangeEnd() { return DGrid::GetRangeEnd() - topOffset; }

// Extends the range at its nearer end. With 5 to 8 selected, position 10 gives 5 to 10, position 3
// gives 3 to 8 and position 6 changes nothing.
void DRecGrid::AddRowToSelection(int row) {
  int p = row + topOffset;
  if (!AnyRowSelected()) {
    selectStart = selectEnd = p;
  } else if (p > selectStart && p > selectEnd) {
    selectEnd = p;
  } else if (p < selectStart && p < selectEnd) {
    selectStart = p;
  }
  Repaint();
}

void DRecGrid::HandleSelections(int, int oldRow, int, int row, bool extend) {
  // The two offsets differ after a scroll: row 9 at offset 20 is record 29, and row 9 at offset 21
  // is record 30, so a move is seen although the row is the same.
  int before = oldRow + previousTop, now = row + topOffset;
  if (before != now) {
    if (!extend) {
      if (AnyRowSelected()) ClearSelections();
    } else if (!AnyRowSelected()) {
      // The base version is called directly because these are already record positions; the
      // override would add topOffset again.
      DGrid::SelectRange(std::min(before, now), std::max(before, now));
    } else if (now > before) {
      // Moving down past the end extends the range, otherwise it shrinks from the start: with 5 to
      // 8 selected, 10 gives 5 to 10 and 6 gives 6 to 8. Moving up mirrors this.
      if (selectEnd < now) DGrid::SelectRange(selectStart, now);
      else DGrid::SelectRange(now, selectEnd);
    } else {
      if (selectStart > now) DGrid::SelectRange(now, selectEnd);
      else DGrid::SelectRange(selectStart, now);
    }
  }
  previousTop = topOffset;
}
