// The grid control.
#include "DGrid.h"

#include <algorithm>
#include <cstring>

#include "owl/dc.h"

namespace {

// The grid key hook: one per thread, kept while any grid exists; keys go to the grid that has the focus (or
// whose editor has it), else to the last grid that took the focus.
HHOOK g_hook = nullptr;
// Grids enter this list in their constructor, before they have a window, so code that walks it has
// to test HWindow first.
std::vector<DGrid*> g_grids;
HWND g_target = nullptr;

HWND TargetFor(HWND focus) {
  // An exact match on the focused window, or on the editor a grid has open, wins. The second loop
  // falls back to the last target, and only if a listed grid still owns that window.
  for (DGrid* g : g_grids)
    if (g->HWindow && (g->HWindow == focus || (g->GetActiveEditor() && g->GetActiveEditor() == focus))) return g->HWindow;
  for (DGrid* g : g_grids)
    if (g->HWindow == g_target) return g_target;
  return nullptr;
}

}  // namespace

DEFINE_RESPONSE_TABLE1(DGrid, TCKGrid)
  JCONTROL_PROTOCOL_ENTRIES,
  EV_WM_PAINT,
  EV_WM_LBUTTONDOWN,
  EV_WM_MOUSEMOVE,
  EV_WM_LBUTTONUP,
  EV_WM_TIMER,
  EV_MESSAGE(WMU_KEYHOOKNOTIFY, WMUKeyHookNotify),
END_RESPONSE_TABLE;

DGrid::DGrid(DDialogContext& c) : JControl<TCKGrid>(c, 0) {
  Attr.Style |= WS_CLIPSIBLINGS;
  g_grids.push_back(this);
}

DGrid::~DGrid() {
  // The grid leaves the list before the empty test below, so the last grid to go is the one that
  // removes the hook.
  g_grids.erase(std::remove(g_grids.begin(), g_grids.end(), this), g_grids.end());
  if (g_target == HWindow) g_target = nullptr;
  // The hook stays while any grid exists.
  if (g_grids.empty()) RemoveKeyHook();
  if (font) ::DeleteObject(font);
}

HHOOK DGrid::KeyHook() { return g_hook; }

void DGrid::SetupWindow() {
  JControl<TCKGrid>::SetupWindow();
  if (HWND parent = ::GetParent(HWindow)) {
    if (HFONT f = reinterpret_cast<HFONT>(::SendMessageA(parent, WM_GETFONT, 0, 0))) {
      LOGFONTA lf{};
      if (::GetObjectA(f, sizeof lf, &lf)) {
        // The parent's font is copied, not shared: the destructor deletes this handle, and
        // deleting the parent's own font would break the parent's drawing.
        font = ::CreateFontIndirectA(&lf);
        ::SendMessageA(HWindow, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
      }
    }
  }
  painting = true;
  // True only for the grid that really set the hook; later grids get false but still become the
  // key target.
  ownsHook = InstallKeyHook();
  ::SetFocus(HWindow);
  GotoCell(0, 0);
}

void DGrid::EvSetFocus(HWND lost) {
  (void)lost;
  if (DDialog* d = GetDialog()) d->EnterContext(context);
  DefaultProcessing();
  // Remembered so that keys still find this grid when the focus is in neither a grid nor its
  // editor. An open editor then takes the focus over from the grid window.
  g_target = HWindow;
  if (activeEditor && ::IsWindow(activeEditor)) {
    ::ShowWindow(activeEditor, SW_SHOW);
    ::SetFocus(activeEditor);
  }
}

// Gives an empty text for any cell. PaintCell calls this with a 160-character buffer, terminator
// included, and draws nothing when the text is empty.
void DGrid::TextFor(int, int, char* buffer, int size) {
  if (buffer && size > 0) buffer[0] = '\0';
}

// ---- geometry ----

void DGrid::SetNumColumns(int n) {
  columns = n;
  Repaint();
}

void DGrid::SetNumRows(int n) {
  rows = n;
  // A selection is a range of row numbers, which could point past the new last row, so it is
  // dropped with the old count.
  ClearSelections();
  Repaint();
}

void DGrid::SetColumnWidth(int column, int pixels) {
  // Individual widths are kept for the first 16 columns; an index outside that or outside the
  // current column count is ignored. Set the number of columns first, or the width is lost.
  if (column >= 0 && column < columns && column < 16) columnWidths[column] = pixels;
  Repaint();
}

void DGrid::SetColumnWidth(int pixels) {
  uniformColumnWidth = pixels;
  Repaint();
}

int DGrid::GetColumnWidth(int column) const {
  // A uniform width other than 0 overrides the individual ones, so these count only while it is 0.
  // Column 16 and beyond have no entry and get the uniform value, even when that is 0.
  if (uniformColumnWidth || column < 0 || column >= columns || column >= 16) return uniformColumnWidth;
  return columnWidths[column];
}

void DGrid::SetRowHeight(int row, int pixels) {
  if (row >= 0 && row < rows && row < 16) rowHeights[row] = pixels;
  Repaint();
}

void DGrid::SetRowHeight(int pixels) {
  uniformRowHeight = pixels;
  Repaint();
}

int DGrid::GetRowHeight(int row) const {
  // Same rule as for columns: a nonzero uniform height wins, and individual heights exist for rows
  // 0 to 15.
  if (uniformRowHeight || row < 0 || row >= rows || row >= 16) return uniformRowHeight;
  return rowHeights[row];
}

void DGrid::FontMetrics(int& width, int& height) const {
  width = 0;
  height = 0;
  // Without a window both metrics stay 0, and the dialog unit setters then compute a size of 0
  // pixels.
  if (!HWindow) return;
  HDC dc = ::GetDC(HWindow);
  HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
  TEXTMETRICA tm{};
  ::GetTextMetricsA(dc, &tm);
  if (old) ::SelectObject(dc, old);
  ::ReleaseDC(HWindow, dc);
  width = tm.tmAveCharWidth;
  height = tm.tmHeight;
}

void DGrid::SetColumnWidthDU(int column, int units) {
  int w, h;
  FontMetrics(w, h);
  // A horizontal dialog unit is a quarter of the average character width: 40 units with a 6 pixel
  // average give 40 * 6 / 4 = 60 pixels. The division drops any fraction.
  SetColumnWidth(column, units * w / 4);
}

void DGrid::SetColumnWidthDU(int units) {
  int w, h;
  FontMetrics(w, h);
  SetColumnWidth(units * w / 4);
}

void DGrid::SetRowHeightDU(int row, int units) {
  int w, h;
  FontMetrics(w, h);
  // A vertical dialog unit is an eighth of the font height: 12 units at a height of 16 give 24
  // pixels.
  SetRowHeight(row, units * h / 8);
}

void DGrid::SetRowHeightDU(int units) {
  int w, h;
  FontMetrics(w, h);
  SetRowHeight(units * h / 8);
}

int DGrid::GetColumnWidthDU(int column) const {
  int base = LOWORD(::GetDialogBaseUnits());
  return base ? GetColumnWidth(column) * 4 / base : 0;
}

int DGrid::GetRowHeightDU(int row) const {
  int base = HIWORD(::GetDialogBaseUnits());
  return base ? GetRowHeight(row) * 8 / base : 0;
}

void DGrid::UseGridLines(bool use) {
  gridLines = use;
  Repaint();
}

void DGrid::SetCellId(int column, int row, int id) { cellIds.emplace_back(id, column, row, false, false); }
void DGrid::SetColumnId(int column, int id) { cellIds.emplace_back(id, column, kGridAll, false, true); }
void DGrid::SetRowId(int row, int id) { cellIds.emplace_back(id, kGridAll, row, true, false); }

int DGrid::GetCellId(int column, int row) const {
  // The first entry that applies wins, in the order the ids were set. An id for a single cell must
  // therefore be set before a column or row id that also covers it.
  for (const DCellIdStore& e : cellIds) {
    bool applies = (e.AppliesAllRows() && (e.AppliesAllColumns() || e.GetColumn() == column)) ||
                   (e.AppliesAllColumns() && e.GetRow() == row) ||
                   (!e.AppliesAllColumns() && !e.AppliesAllRows() && e.GetColumn() == column && e.GetRow() == row);
    if (applies) return e.GetId();
  }
  return kGridAll;
}

void DGrid::GetCellRect(int column, int row, TRect& rect) const {
  if (column < 0 || row < 0 || column >= columns || row >= rows) {
    rect = TRect(0, 0, 0, 0);
    return;
  }
  int x = 0, y = 0;
  for (int c = 0; c < column; ++c) x += GetColumnWidth(c);
  for (int r = 0; r < row; ++r) y += GetRowHeight(r);
  // Inset by one pixel on each side to leave the grid lines free. With columns of 50 and rows of
  // 20, cell (2, 1) starts at 100, 20 and gives 101, 21, 149, 39.
  rect = TRect(x + 1, y + 1, x + GetColumnWidth(column) - 1, y + GetRowHeight(row) - 1);
}

bool DGrid::GetCellForPoint(const TPoint& point, int& column, int& row) const {
  int y = 0;
  for (int r = 0; r < rows; ++r) {
    int h = GetRowHeight(r), x = 0;
    for (int c = 0; c < columns; ++c) {
      int w = GetColumnWidth(c);
      // The shared border pixel belongs to both neighbours, and the first one tested takes it:
      // with columns 50 wide, x = 50 still hits column 0.
      if (point.x >= x && point.x < x + w + 1 && point.y >= y && point.y < y + h + 1) {
        column = c;
        row = r;
        return true;
      }
      x += w;
    }
    y += h;
  }
  column = kGridAll;
  row = kGridAll;
  return false;
}

void DGrid::SetRedraw(bool redraw) {
  painting = redraw;
  if (HWindow) SendMessage(WM_SETREDRAW, redraw);
}

void DGrid::Repaint() {
  // Paints at once instead of waiting for the next paint message. With an editor open, the code
  // below also moves the focus to it, so even a change of width or selection can take the focus
  // from another control.
  if (painting && HWindow) {
    TRect r = GetClientRect();
    ::InvalidateRect(HWindow, &r, FALSE);
    ::UpdateWindow(HWindow);
  }
  if (activeEditor && ::IsWindow(activeEditor)) {
    ::ShowWindow(activeEditor, SW_SHOW);
    ::SetFocus(activeEditor);
  }
}

// ---- current cell and editors ----

bool DGrid::GotoCell(int column, int row) {
  // Before the window exists the cell is only recorded, without a range check and without loading
  // an editor.
  if (!HWindow) {
    currentColumn = column;
    currentRow = row;
    return true;
  }
  int oldColumn = currentColumn, oldRow = currentRow;
  // Drawing stays off until the end, because unloading, scrolling and selecting would each repaint
  // a half-finished state. The single Repaint at the end shows the result.
  painting = false;
  SendMessage(WM_SETREDRAW, FALSE);
  UnloadControl(oldColumn, oldRow, true);
  bool result = true;
  int lastColumn = columns - 1, lastRow = rows - 1;
  // A target outside the grid becomes a scroll by the distance past the edge, and the current cell
  // stops at the edge. With 5 rows, row 7 calls ScrollDown(3) and lands on row 4. If both
  // directions scroll, the row's result replaces the column's.
  if (column < 0) {
    result = ScrollLeft(-column, shift);
    column = 0;
  } else if (column > lastColumn) {
    result = ScrollRight(column - lastColumn, shift);
    column = std::max(lastColumn, 0);
  }
  if (row < 0) {
    result = ScrollUp(-row, shift);
    row = 0;
  } else if (row > lastRow) {
    result = ScrollDown(row - lastRow, shift);
    row = std::max(lastRow, 0);
  }
  currentColumn = column;
  currentRow = row;
  LoadControl(column, row);
  // Scrolling during a drag extends the selection just as Shift does; any other move clears it.
  HandleSelections(oldColumn, oldRow, column, row, shift || autoScrollDown || autoScrollUp);
  painting = true;
  SendMessage(WM_SETREDRAW, TRUE);
  Repaint();
  return result;
}

void DGrid::LoadControl(int column, int row) {
  int id = GetCellId(column, row);
  // A cell without an id has no editor; GotoCell has already unloaded the previous one, so
  // activeEditor is null here.
  if (id == kGridAll) return;
  HWND parent = ::GetParent(HWindow);
  HWND item = parent ? ::GetDlgItem(parent, id) : nullptr;
  if (!item) {
    activeEditor = nullptr;
    return;
  }
  TRect r;
  GetCellRect(column, row, r);
  RECT mine;
  ::GetWindowRect(HWindow, &mine);
  // The editor is a child of the grid's parent, not of the grid, so the cell rectangle has to be
  // moved into the parent's client coordinates.
  POINT origin{mine.left, mine.top};
  ::ScreenToClient(parent, &origin);
  r.Offset(origin.x + 2, origin.y + 2);
  // A window that does not know this message answers 0, and then keeps the plain cell rectangle.
  auto* bound = reinterpret_cast<DDialogContext*>(::SendMessageA(item, WMU_GETCONTEXT, 0, 0));
  if (bound && (bound->GetCode() == 104 || bound->GetCode() == 125)) {
    r.left -= 2;
    r.top -= 2;
    r.right -= 2;
    r.bottom += 80;
  }
  ::MoveWindow(item, r.left, r.top, r.Width(), r.Height(), FALSE);
  ::EnableWindow(item, TRUE);
  ::ShowWindow(item, SW_SHOW);
  ::SetFocus(item);
  // The transfer and the text selection are posted, so they run after GotoCell has finished and
  // drawing is on again. The transfer is queued first, so the selection covers the new text.
  activeEditor = item;
  ::PostMessageA(item, WMU_TRANSFERTO, 0, 0);
  ::PostMessageA(item, EM_SETSEL, 0, -1);
}

void DGrid::UnloadControl(int, int, bool) {
  if (!activeEditor) return;
  HWND editor = activeEditor;
  // Cleared before the focus moves: EvSetFocus shows and focuses any active editor, and would
  // bring back the one being hidden.
  activeEditor = nullptr;
  if (::IsWindow(editor)) {
    ::EnableWindow(editor, FALSE);
    ::ShowWindow(editor, SW_HIDE);
    ::MoveWindow(editor, -100, -100, 1, 1, FALSE);
  }
  if (HWindow) ::SetFocus(HWindow);
}

// These defaults move nothing and report success, so GotoCell past an edge simply stays on the
// edge cell and returns true.
bool DGrid::ScrollUp(int, bool) { return true; }
bool DGrid::ScrollDown(int, bool) { return true; }
bool DGrid::ScrollLeft(int, bool) { return true; }
bool DGrid::ScrollRight(int, bool) { return true; }
bool DGrid::Append() { return false; }

// ---- selection ----

void DGrid::SelectRange(int start, int end) {
  selectStart = start;
  selectEnd = end;
  Repaint();
}

void DGrid::SelectRow(int row) { SelectRange(row, row); }

void DGrid::ClearSelections() {
  // A start above the end means no selection: with 1 and 0 no row can satisfy the test in
  // IsRowSelected.
  selectStart = 1;
  selectEnd = 0;
  Repaint();
}

bool DGrid::AnyRowSelected() { return selectStart <= selectEnd; }
bool DGrid::IsRowSelected(int row) { return selectStart <= row && row <= selectEnd; }
// Row 0 is also a valid start, so a result of 0 says nothing by itself; AnyRowSelected tells the
// two cases apart.
int DGrid::GetRangeStart() { return AnyRowSelected() ? selectStart : 0; }
int DGrid::GetRangeEnd() { return AnyRowSelected() ? selectEnd : 0; }
int DGrid::GetNumRowsSelected() { return AnyRowSelected() ? selectEnd - selectStart + 1 : 0; }

void DGrid::AddRowToSelection(int row) {
  if (!AnyRowSelected()) {
    SelectRow(row);
  } else if (row > selectStart && row > selectEnd) {
    // The selection is one unbroken range, so the rows between are taken in too: adding row 7 to
    // 2..4 gives 2..7. A row already inside changes nothing.
    SelectRange(selectStart, row);
  } else if (row < selectStart && row < selectEnd) {
    SelectRange(row, selectEnd);
  }
}

void DGrid::HandleSelections(int, int oldRow, int, int row, bool extend) {
  if (!extend) {
    if (AnyRowSelected()) ClearSelections();
    return;
  }
  bool any = AnyRowSelected();
  if (row > oldRow) {
    // Moving down inside the range drops rows from the top: from 2..5, going from row 2 to 3
    // leaves 3..5. Moving past the end extends it: 2..3 with row 6 gives 2..6.
    if (any) SelectRange(selectEnd >= row ? row : selectStart, selectEnd >= row ? selectEnd : row);
    else SelectRange(oldRow, row);
  } else if (row < oldRow) {
    // The mirror case: from 2..5, going up from row 5 to 4 leaves 2..4, while a row above the
    // start becomes the new start.
    if (any) SelectRange(selectStart <= row ? selectStart : row, selectStart <= row ? row : selectEnd);
    else SelectRange(row, oldRow);
  }
}

// ---- keyboard ----

bool DGrid::InstallKeyHook() {
  // Done even if the hook already exists, so the newest grid gets the keys until another one takes
  // the focus.
  if (HWindow) g_target = HWindow;
  if (g_hook) return false;
  g_hook = ::SetWindowsHookExA(WH_KEYBOARD, KeyHookProc, nullptr, 0);
  return g_hook != nullptr;
}

void DGrid::RemoveKeyHook() {
  if (g_hook) ::UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
}

LRESULT CALLBACK DGrid::KeyHookProc(int code, WPARAM key, LPARAM flags) {
  if (code >= 0) {
    HWND target = TargetFor(::GetFocus());
    // A nonzero answer means the grid used the key; returning 1 then keeps it from the focused
    // window. Other keys go on down the hook chain.
    if (target && ::SendMessageA(target, WMU_KEYHOOKNOTIFY, key, flags)) return 1;
  }
  return ::CallNextHookEx(g_hook, code, key, flags);
}

LRESULT DGrid::WMUKeyHookNotify(WPARAM key, LPARAM flags) {
  // Bit 31 of a keyboard hook's flags is set when the key is being released. Shift is tracked in
  // both directions before the focus test, so its state does not depend on where the focus is.
  bool release = (static_cast<unsigned long>(flags) & 0x80000000UL) != 0;
  if (release) {
    if (key == VK_SHIFT) {
      shift = false;
      return 1;
    }
    return 0;
  }
  if (key == VK_SHIFT) {
    shift = true;
    return 1;
  }
  HWND focus = ::GetFocus();
  // The hook falls back to the last grid even when the focus is in some other control. Keys typed
  // there have to pass through untouched.
  if (!HWindow || (focus != HWindow && (!activeEditor || focus != activeEditor))) return 0;
  switch (key) {
    case VK_TAB: {
      const int column = shift ? currentColumn - 1 : currentColumn + 1;
      // Shift+Tab stays in the same row, so although Shift is down the selection does not change.
      if (column >= 0 && column < columns) return GotoCell(column, currentRow) ? 1 : 0;
      // Past the first or the last column the focus leaves the grid for the dialog's previous or next tab stop:
      // the keyboard is never held in the grid.
      UnloadControl(currentColumn, currentRow, true);
      HWND parent = ::GetParent(HWindow);
      HWND next = parent ? ::GetNextDlgTabItem(parent, HWindow, shift ? TRUE : FALSE) : nullptr;
      // The search can come back to the grid itself when there is no other tab stop; the focus
      // then stays where it is.
      if (next && next != HWindow) ::SetFocus(next);
      return 1;
    }
    // From row 0 this asks for row -1, which GotoCell turns into ScrollUp(1).
    case VK_UP: GotoCell(currentColumn, currentRow - 1); return 1;
    case VK_DOWN:
      if (currentRow < rows) {
        GotoCell(currentColumn, currentRow + 1);
        return 1;
      }
      return 0;
    // A page is as long as the row count, so it usually runs past the edge: from row 2 of 5, row
    // -3 means ScrollUp(3) and a stop at row 0.
    case VK_PRIOR: GotoCell(currentColumn, currentRow - rows); return 1;
    case VK_NEXT: GotoCell(currentColumn, currentRow + rows); return 1;
    case VK_HOME:
      // In the first column the key is not taken, so an open editor can use it to move its caret.
      if (currentColumn != 0) {
        GotoCell(0, currentRow);
        return 1;
      }
      return 0;
    case VK_END:
      if (currentRow < rows - 1) {
        GotoCell(columns - 1, currentRow);
        return 1;
      }
      return 0;
    default: return 0;
  }
}

// ---- painting ----

void DGrid::CreateBrushes() {
  // Releases any earlier set first, so a repeated call leaks no brushes. The colours are read anew
  // for each painting and follow a change of the system colours.
  DestroyBrushes();
  windowBrush = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
  highlightBrush = ::CreateSolidBrush(::GetSysColor(COLOR_HIGHLIGHT));
  lineBrush = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOW) == RGB(0, 0, 0) ? RGB(255, 255, 255) : RGB(0, 0, 0));
}

void DGrid::DestroyBrushes() {
  // The handles are nulled as well as deleted, because PaintCell tests windowBrush to see whether
  // a set exists.
  for (HBRUSH* b : {&windowBrush, &highlightBrush, &lineBrush}) {
    if (*b) ::DeleteObject(*b);
    *b = nullptr;
  }
}

void DGrid::EvPaint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(HWindow, &ps);
  HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
  HRGN clip = ::CreateRectRgnIndirect(&ps.rcPaint);
  ::SelectClipRgn(dc, clip);
  CreateBrushes();
  // With drawing off, BeginPaint and EndPaint still validate the region, so the paint message does
  // not keep coming back. The Repaint that follows in GotoCell invalidates the whole client area.
  if (painting) {
    TDC tdc(dc);
    TRect r(ps.rcPaint);
    Paint(tdc, ps.fErase != 0, r);
  }
  DestroyBrushes();
  ::SelectClipRgn(dc, nullptr);
  ::DeleteObject(clip);
  if (oldFont) ::SelectObject(dc, oldFont);
  ::EndPaint(HWindow, &ps);
}

void DGrid::DrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  // The device context belongs to the caller; restoring the saved state undoes the font and
  // colours selected here.
  int saved = ::SaveDC(dc);
  if (font) ::SelectObject(dc, font);
  CreateBrushes();
  if (painting) {
    TDC tdc(dc);
    TRect r(item.rcItem);
    Paint(tdc, true, r);
  }
  DestroyBrushes();
  ::RestoreDC(dc, saved);
}

void DGrid::Paint(TDC& tdc, bool, TRect& update) {
  HDC dc = tdc.GetHDC();
  HGDIOBJ oldBrush = ::SelectObject(dc, windowBrush);
  HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
  ::SetTextAlign(dc, 0);
  int y = 0, x = 0;
  for (int r = 0; r < rows; ++r) {
    int h = GetRowHeight(r);
    x = 0;
    for (int c = 0; c < columns; ++c) {
      int w = GetColumnWidth(c);
      // Each cell is one pixel larger than its size, so neighbours overlap and share one line:
      // widths of 50 give 0..51 and 50..101, with both frames meeting at x = 50.
      TRect cell(x, y, x + w + 1, y + h + 1);
      bool touches = cell.left < update.right && update.left < cell.right && cell.top < update.bottom && update.top < cell.bottom;
      if (touches) PaintCell(dc, c, r, cell);
      x += w;
    }
    y += h;
  }
  TRect client = GetClientRect();
  // Keeps the reserved width at the right edge out of the background fills below, which cover what
  // the cells leave free at the bottom and right.
  client.right -= reservedRight;
  if (y + 1 < client.bottom) {
    ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    RECT strip{0, y + 1, client.right, client.bottom};
    ::FillRect(dc, &strip, windowBrush);
  }
  if (x + 1 < client.right) {
    RECT strip{x + 1, 0, client.right, client.bottom};
    ::FillRect(dc, &strip, windowBrush);
  }
  // The editor stays on top: it is drawn again after the grid (an update here would paint the grid again
  // from within its own painting).
  if (activeEditor && ::IsWindow(activeEditor)) ::InvalidateRect(activeEditor, nullptr, TRUE);
  ::SelectObject(dc, oldBrush);
  ::SelectObject(dc, oldPen);
}

void DGrid::PaintCell(HDC dc, int column, int row, const TRect& rect) {
  bool current = column == currentColumn && row == currentRow;
  // The cell under an open editor gets no text and no highlight of its own, since the editor
  // covers it; without an editor the highlight marks the current cell.
  bool editing = current && activeEditor;
  bool high = IsRowSelected(row) || (current && !activeEditor);
  HBRUSH back = high ? highlightBrush : windowBrush;
  ::SetTextColor(dc, ::GetSysColor(high ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  ::SetBkColor(dc, ::GetSysColor(high ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  RECT r = rect;
  if (back) ::FillRect(dc, &r, back);
  if (gridLines && lineBrush) ::FrameRect(dc, &r, lineBrush);
  if (!editing) {
    char text[160] = "";
    TextFor(column, row, text, sizeof text);
    if (*text) ::TextOutA(dc, rect.left + 3, rect.top + 3, text, static_cast<int>(std::strlen(text)));
  }
}

void DGrid::PaintCell(HDC dc, int column, int row) {
  TRect r;
  GetCellRect(column, row, r);
  // Brushes are made only when no painting is under way, and only those made here are destroyed;
  // otherwise the rest of an outer painting would lose its brushes.
  bool made = !windowBrush;
  if (made) CreateBrushes();
  PaintCell(dc, column, row, r);
  if (made) DestroyBrushes();
}

void DGrid::PaintACell(int column, int row) {
  if (!HWindow) return;
  // Draws straight to the window outside a paint message, so the font has to be selected here, as
  // a fresh device context starts with the system font.
  HDC dc = ::GetDC(HWindow);
  HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
  PaintCell(dc, column, row);
  if (old) ::SelectObject(dc, old);
  ::ReleaseDC(HWindow, dc);
}

// ---- mouse ----

void DGrid::EvLButtonDown(UINT modKeys, const TPoint& point) {
  int c, r;
  if (!GetCellForPoint(point, c, r)) return;
  // A click on the current cell starts no drag and reloads nothing, so text being edited there is
  // left alone.
  if (c == currentColumn && r == currentRow) {
    if (activeEditor) ::SendMessageA(activeEditor, WM_LBUTTONDOWN, modKeys, MAKELPARAM(point.x, point.y));
    else ::SetFocus(HWindow);
    return;
  }
  ::SetFocus(HWindow);
  GotoCell(c, r);
  dragging = true;
  ::SetCapture(HWindow);
  // The anchor is the fixed end of the range a drag selects; lastDragRow lets EvMouseMove ignore
  // moves within one row.
  anchorRow = r;
  lastDragRow = r;
}

void DGrid::EvMouseMove(UINT, const TPoint& point) {
  if (!dragging) {
    DefaultProcessing();
    return;
  }
  int c, r;
  if (GetCellForPoint(point, c, r)) {
    if (autoScrollDown || autoScrollUp) {
      ::KillTimer(HWindow, kGridScrollTimer);
      autoScrollDown = autoScrollUp = false;
    }
    if (r != lastDragRow) {
      // The editor opened by the click closes once the drag leaves its row. The current cell is
      // then set directly, since GotoCell would open an editor in each row passed.
      if (activeEditor && r != anchorRow) UnloadControl(currentColumn, currentRow, true);
      currentColumn = c;
      currentRow = r;
      lastDragRow = r;
      // The anchor can be either end of the range: dragging from row 3 up to row 1 selects 1..3.
      SelectRange(std::min(r, anchorRow), std::max(r, anchorRow));
    }
    return;
  }
  TRect client = GetClientRect();
  // The timer starts once when the pointer leaves the bottom or top; restarting it on each move
  // would keep putting off the next scroll step.
  if (point.y >= client.bottom && !autoScrollDown) {
    autoScrollDown = true;
    autoScrollUp = false;
    ::SetTimer(HWindow, kGridScrollTimer, 150, nullptr);
  } else if (point.y < 0 && !autoScrollUp) {
    autoScrollUp = true;
    autoScrollDown = false;
    ::SetTimer(HWindow, kGridScrollTimer, 150, nullptr);
  }
}

void DGrid::EvTimer(UINT id) {
  if (id != kGridScrollTimer) return;
  if (autoScrollDown) {
    // Row number rows is one past the last, so each tick asks ScrollDown for a single row; -1 does
    // the same upwards.
    if (GotoCell(currentColumn, rows)) ++anchorRow;
  } else if (autoScrollUp) {
    if (GotoCell(currentColumn, -1)) --anchorRow;
  }
}

void DGrid::EvLButtonUp(UINT, const TPoint&) {
  if (autoScrollDown || autoScrollUp) ::KillTimer(HWindow, kGridScrollTimer);
  // The flags must be reset here, or the next GotoCell would still extend the selection as if the
  // drag were going on.
  autoScrollDown = autoScrollUp = false;
  DefaultProcessing();
  dragging = false;
  ::ReleaseCapture();
}
