// TPropertyTab: layout, selection, input and painting of the property dialog's tabs.
#include "TPropertyTab.h"

#include <algorithm>

#include "DMessages.h"
#include "owl/win/accessible.h"
#include "TPropertyDialog.h"

namespace {

// The system's arrow images of the window layer.
constexpr uintptr_t kLeftArrow = 32755, kRightArrow = 32754, kLeftArrowGrey = 32751, kRightArrowGrey = 32750;

HBITMAP SystemBitmap(uintptr_t id) { return ::LoadBitmapA(nullptr, reinterpret_cast<LPCSTR>(id)); }

// Every child of the window (and their children) gets the font, except SS_NOPREFIX statics.
void GiveFont(HWND window, HFONT font) {
  for (HWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    char cls[32] = {};
    ::GetClassNameA(c, cls, sizeof cls);
    if (!lstrcmpiA(cls, "Static") && (::GetWindowLongA(c, GWL_STYLE) & SS_NOPREFIX)) continue;
    ::SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
    GiveFont(c, font);
  }
}

// The tabs as assistive tools read them: name, place and the selected one.
void TellAccessibility(const TPropertyTab& tab, const std::vector<TPropertyTab::Entry>& entries) {
  if (!tab.GetHandle()) return;
  std::vector<pln::win::AccessibleItem> items;
  items.reserve(entries.size());
  for (int i = 0; i < tab.GetEntryCount(); ++i) {
    TRect r = tab.TabRect(i);
    // A tab beyond the visible limit stays in the list with an empty rectangle, so item numbers
    // keep matching tab indexes.
    if (r.left >= tab.GetVisibleLimit()) r = TRect(0, 0, 0, 0);
    items.push_back({entries[static_cast<size_t>(i)].title.c_str(), r, tab.IsTabSelected(i)});
  }
  pln::win::SetAccessibleItems(tab.GetHandle(), items.data(), static_cast<int>(items.size()));
}

}  // namespace

void TPropertyDialogGiveFont(HWND window) { GiveFont(window, static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT))); }

DEFINE_RESPONSE_TABLE1(TPropertyTab, TControl)
  EV_WM_LBUTTONDOWN,
  EV_WM_SIZE,
  EV_WM_SETFOCUS,
  EV_WM_KILLFOCUS,
  EV_WM_KEYDOWN,
  EV_WM_GETDLGCODE,
END_RESPONSE_TABLE;

TPropertyTab::TPropertyTab(TWindow* parent, Tab::Style s)
    : TControl(parent, 29000, "", 0, 0, 1, 1), style(s) {
  Owned = false;  // the property dialog deletes its tab control
  // The order of these two lines matters: FullClient removes Stacked first, so the next line does
  // not give such a control Stretch again.
  if (style & Tab::FullClient) style &= ~(Tab::TwoLineTitles | Tab::Stretch | Tab::Stacked);
  if (style & Tab::Stacked) style = (style & ~Tab::HideDisabled) | Tab::Stretch;
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | ((style & Tab::FullClient) ? 0 : WS_TABSTOP);
  entries.reserve(10);
  LOGFONTA lf{};
  ::GetObjectA(::GetStockObject(ANSI_VAR_FONT), sizeof lf, &lf);
  normalFont = new TFont(lf);
  lf.lfWeight = FW_BOLD;
  boldFont = new TFont(lf);
  {
    TScreenDC dc;
    dc.SelectObject(*boldFont);
    TRect r(0, 0, 0, 0);
    dc.DrawText("(|&y#", -1, r, DT_CALCRECT | DT_CENTER);
    textHeight = r.Height();
  }
  // With a text height of 13 a row is 13 + 2 + 8 = 23 high, or 13 + 13 + 8 = 34 with two-line
  // titles.
  rowHeight = textHeight + ((style & Tab::TwoLineTitles) ? textHeight : 2) + 8;
  activePen = new TPen(TColor::Black, 1, PS_SOLID);
  // One empty row (last before first) lets code that reads rows and order work before the first
  // Layout.
  rows.push_back({0, -1});
  order.push_back(0);
  // HWindow is still null here, so these setters just store their values and no layout runs yet.
  SetFixedTabWidth(64);
  SetWideMarginWidth(6);
  TabColorChange();
}

TPropertyTab::~TPropertyTab() {
  for (Entry& e : entries)
    if (e.page && e.page->HWindow && ::IsWindow(e.page->HWindow)) delete e.page;
  delete normalFont;
  delete boldFont;
  delete activePen;
  delete leftArrow;
  delete rightArrow;
}

void TPropertyTab::GetWindowClass(WNDCLASSA& wc) {
  TControl::GetWindowClass(wc);
  wc.style = CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
  // No background brush: Paint fills the whole client area itself, which avoids a flash between
  // erasing and drawing.
  wc.hbrBackground = nullptr;
}

bool TPropertyTab::Create() {
  if (HWindow) return true;
  if (!Register()) return false;
  return TControl::Create();
}

void TPropertyTab::SetupWindow() {
  TControl::SetupWindow();
  // Layout has to come first, because it computes the pageRect that PlacePage uses below.
  Layout();
  for (Entry& e : entries) {
    if (!e.page) continue;
    if ((style & Tab::KeepCreated) && e.page->HWindow) continue;
    e.page->SetParent(this);
    // OnDemand pages get no window here; SetPageFocus creates one when the tab is selected. The
    // others are created hidden.
    if (!(style & Tab::OnDemand)) {
      if (!e.page->HWindow) e.page->Create();
      PlacePage(e.page);
      if (e.page->HWindow) ::ShowWindow(e.page->HWindow, SW_HIDE);
    }
  }
  current = 0;
  for (int i = 0; i < GetEntryCount(); ++i)
    if (entries[i].enabled) {
      current = i;
      break;
    }
  if (entries.empty()) return;
  MakeVisible(current);
  SetPageFocus();
  if (auto* dialog = dynamic_cast<TPropertyDialog*>(Parent)) dialog->AfterSelected(current);
  else if (TPropertyPage* p = GetPage(current)) p->AfterSelected();
}

void TPropertyTab::Add(const char* title, TPropertyPage* page, bool enabled) {
  // The width stays 0 until Layout measures the title; before the window exists that is left to
  // SetupWindow.
  entries.push_back({title ? title : "", page, 0, enabled});
  if (HWindow) {
    Layout();
    Invalidate();
  }
}

TPropertyPage* TPropertyTab::GetPage(int index) const {
  return index >= 0 && index < GetEntryCount() ? entries[index].page : nullptr;
}

int TPropertyTab::GetTabWidth(int index) const {
  return index >= 0 && index < GetEntryCount() ? entries[index].width : 0;
}

bool TPropertyTab::IsTabEnabled(int index) const {
  return index >= 0 && index < GetEntryCount() && entries[index].enabled;
}

// Visible means not hidden by HideDisabled. A tab scrolled out of the strip still counts as
// visible; TabRect and visibleLimit deal with that.
bool TPropertyTab::IsTabVisible(int index) const {
  if (index < 0 || index >= GetEntryCount()) return false;
  return (style & Tab::HideDisabled) ? entries[index].enabled : true;
}

// ---- layout ----

TRect TPropertyTab::ClientArea() const {
  if (HWindow) return GetClientRect();
  return TRect(0, 0, Attr.W, Attr.H);
}

int TPropertyTab::CalcTabWidth(int index, HDC hdc) const {
  if (style & Tab::FixedWidth) return fixedWidth;
  const std::string& title = entries[index].title;
  TDC dc(hdc);
  // Measured in bold, the font of the selected tab, so the title still fits and the width does not
  // change when the tab is selected.
  dc.SelectObject(*boldFont);
  int width;
  if ((style & Tab::TwoLineTitles) && title.find_first_of(" \r") != std::string::npos) {
    // Starts at the fixed width and widens by 8 until the wrapped title is less than three lines
    // high. With a text height of 13, a height of 39 still fails at 64, so 72 is tried next.
    TRect r(0, 0, fixedWidth, 0);
    for (;;) {
      TRect m = r;
      dc.DrawText(title, -1, m, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
      if (m.Height() < 3 * textHeight) {
        width = std::max(m.Width(), r.Width());
        break;
      }
      r.right += 8;
    }
  } else {
    TRect m(0, 0, 0, 0);
    dc.DrawText(title, -1, m, DT_CALCRECT | DT_SINGLELINE);
    width = m.Width();
  }
  dc.RestoreFont();
  // A title 50 wide becomes 57, and 69 with wide margins of 6; at a fixed width of 64 the results
  // are 64 and 69.
  width += 7;
  if (style & Tab::WideMargins) width += 2 * margin;
  return std::max(width, fixedWidth);
}

// Splits stacked tabs into rows, each an inclusive range of indexes. In an area of 200, three tabs
// of 80 give {0, 1} and {2, 2}, since the third would bring the sum to 240.
void TPropertyTab::LayRows() {
  rows.clear();
  int n = GetEntryCount();
  int area = ClientArea().Width();
  if (style & Tab::Stacked) {
    int start = 0, sum = 0;
    for (int i = 0; i < n; ++i) {
      if (!IsTabVisible(i)) continue;
      int w = entries[i].width;
      // The test for sum > 0 puts a tab wider than the area in a row of its own instead of closing
      // an empty row before it.
      if (sum > 0 && sum + w >= area) {
        rows.push_back({start, i - 1});
        start = i;
        sum = 0;
      }
      sum += w;
    }
    rows.push_back({start, n - 1});
  } else {
    rows.push_back({0, n - 1});
  }
  order.resize(rows.size());
  // order maps a position, counted upwards from the pages, to a row number.
  for (size_t p = 0; p < order.size(); ++p) order[p] = static_cast<int>(p);
  // The row of the selected tab stays next to the pages.
  for (size_t r = 0; r < rows.size(); ++r)
    if (current >= rows[r].first && current <= rows[r].second) std::swap(order[0], order[r]);
  TRect c = ClientArea();
  pageRect = TRect(1, GetRowCount() * rowHeight + 1, c.right - 2, c.bottom - 2);
}

void TPropertyTab::StretchRows() {
  if (!(style & Tab::Stretch)) return;
  if (!(style & Tab::Stacked) && (canScrollLeft || canScrollRight)) return;
  int area = ClientArea().Width();
  for (const auto& row : rows) {
    int used = 0, count = 0;
    for (int i = row.first; i <= row.second; ++i)
      if (IsTabVisible(i)) {
        used += entries[i].width;
        ++count;
      }
    int free = area - used;
    if (free <= 0) continue;
    for (int i = row.first; i <= row.second && count > 0; ++i) {
      if (!IsTabVisible(i)) continue;
      // Dividing what is left by the tabs still to come uses up the remainder: 10 spare pixels
      // over three tabs are given out as 3, 3 and 4.
      int add = free / count;
      entries[i].width += add;
      free -= add;
      --count;
    }
  }
}

void TPropertyTab::UpdateScroll() {
  TRect c = ClientArea();
  bool oldLeft = canScrollLeft, oldRight = canScrollRight;
  if (style & Tab::Stacked) {
    canScrollLeft = canScrollRight = false;
    visibleLimit = c.right;
  } else {
    int sum = 0;
    for (int i = origin; i < GetEntryCount(); ++i)
      if (IsTabVisible(i)) sum += entries[i].width;
    // Once anything is scrolled off, the arrows are needed for the way back, even if the rest
    // would fit. With 17-pixel scroll buttons and a client width of 300, the tabs then end at 300
    // - 34 - 7 = 259.
    bool scrolls = origin > 0 || sum > c.right;
    int areaRight = c.right - 2 * ::GetSystemMetrics(SM_CXHSCROLL) - 7;
    canScrollLeft = origin > 0;
    canScrollRight = scrolls && sum > areaRight;
    visibleLimit = scrolls ? areaRight : c.right;
  }
  if (canScrollLeft || canScrollRight) {
    // The images are replaced when a direction changes between live and grey. Paint takes two
    // non-null arrows as the sign to draw the buttons.
    if (!leftArrow || oldLeft != canScrollLeft) {
      delete leftArrow;
      leftArrow = new TBitmap(SystemBitmap(canScrollLeft ? kLeftArrow : kLeftArrowGrey), true);
    }
    if (!rightArrow || oldRight != canScrollRight) {
      delete rightArrow;
      rightArrow = new TBitmap(SystemBitmap(canScrollRight ? kRightArrow : kRightArrowGrey), true);
    }
  } else {
    delete leftArrow;
    delete rightArrow;
    leftArrow = rightArrow = nullptr;
  }
}

// Widths are measured afresh, which drops any earlier stretching. LayRows and UpdateScroll need
// these natural widths, and StretchRows needs the rows and must know whether the strip scrolls, so
// the steps run in this order.
void TPropertyTab::Layout() {
  TScreenDC dc;
  for (int i = 0; i < GetEntryCount(); ++i) entries[i].width = CalcTabWidth(i, dc);
  LayRows();
  UpdateScroll();
  StretchRows();
}

int TPropertyTab::RowPosition(int index) const {
  for (size_t p = 0; p < order.size(); ++p) {
    const auto& row = rows[static_cast<size_t>(order[p])];
    if (index >= row.first && index <= row.second) return static_cast<int>(p);
  }
  return 0;
}

// Gives an empty rectangle for a bad index, a hidden tab or one left of origin; painting and hit
// testing check for that. A tab right of visibleLimit still gets its real rectangle.
TRect TPropertyTab::TabRect(int index) const {
  if (index < 0 || index >= GetEntryCount() || !IsTabVisible(index)) return TRect(0, 0, 0, 0);
  int p = RowPosition(index);
  const auto& row = rows[static_cast<size_t>(order[static_cast<size_t>(p)])];
  int first = row.first;
  if (!(style & Tab::Stacked)) {
    if (index < origin) return TRect(0, 0, 0, 0);
    first = origin;
  }
  int left = 0;
  for (int i = first; i < index; ++i)
    if (IsTabVisible(i)) left += entries[i].width;
  // Position 0 is the lowest row: with two rows of 23, position 0 starts at 23 and position 1 at
  // 0.
  int top = (GetRowCount() - p - 1) * rowHeight;
  return TRect(left, top, left + entries[index].width, top + rowHeight);
}

TRect TPropertyTab::RightButtonRect() const {
  if (!canScrollLeft && !canScrollRight) return TRect(0, 0, 0, 0);
  int cx = ::GetSystemMetrics(SM_CXHSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
  int right = ClientArea().right, bottom = GetRowCount() * rowHeight;
  return TRect(right - cx, bottom - cy, right, bottom);
}

TRect TPropertyTab::LeftButtonRect() const {
  TRect r = RightButtonRect();
  if (r.IsEmpty()) return r;
  int cx = ::GetSystemMetrics(SM_CXHSCROLL);
  return TRect(r.left - cx + 1, r.top, r.left + 1, r.bottom);
}

void TPropertyTab::MakeVisible(int index) {
  if ((style & Tab::Stacked) || index < 0 || index >= GetEntryCount()) return;
  if (index < origin) {
    origin = index;
    UpdateScroll();
  }
  // visibleLimit depends on origin, so it is refreshed after each step. The loop ends at the tab
  // itself, even if that tab is wider than the strip.
  while (origin < index && TabRect(index).right >= visibleLimit) {
    ++origin;
    UpdateScroll();
  }
  Layout();
}

void TPropertyTab::ScrollStep(int direction) {
  int i = origin + direction;
  while (i >= 0 && i < GetEntryCount() && !IsTabEnabled(i)) i += direction;
  // When no further tab is enabled, the index has run to -1 or to the number of tabs; it is
  // brought back into range, with 0 for an empty control.
  origin = std::clamp(i, 0, std::max(GetEntryCount() - 1, 0));
  Layout();
  if (HWindow) Invalidate(false);
}

// ---- selection ----

void TPropertyTab::PlacePage(TPropertyPage* page) {
  if (!page || !page->HWindow) return;
  ::SetWindowPos(page->HWindow, nullptr, pageRect.left, pageRect.top, pageRect.Width(), pageRect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  if (style & Tab::VarFont) TPropertyDialogGiveFont(page->HWindow);
}

void TPropertyTab::SetPageFocus() {
  TPropertyPage* page = GetPage(current);
  if (!page) return;
  if ((style & Tab::OnDemand) && !page->HWindow) {
    // A page added after SetupWindow has not been handed to this control yet.
    if (page->Parent != this) page->SetParent(this);
    page->Create();
    PlacePage(page);
  }
  if (HWindow && ::IsWindowVisible(HWindow) && ::GetFocus() != HWindow) {
    ::SetFocus(HWindow);
    // The focus also goes through the parent's WM_NEXTDLGCTL, so that the dialog manager updates
    // its default button; the 1 says that wParam is a window handle.
    if (Parent && Parent->HWindow) ::PostMessageA(Parent->HWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(HWindow), 1);
  }
  if (page->HWindow) ::ShowWindow(page->HWindow, SW_SHOW);
}

void TPropertyTab::RepaintTab(int index) {
  if (!HWindow) return;
  TRect r = TabRect(index);
  // The selected tab is drawn larger than the others and can reach one pixel below its rectangle,
  // so a margin is repainted too.
  r.top = std::max(0, r.top - 2);
  r.bottom += 2;
  r.right += 1;
  InvalidateRect(r, false);
}

void TPropertyTab::SelectTab(int index) {
  if (index < 0 || index >= GetEntryCount() || index == current) return;
  TPropertyPage* old = GetPage(current);
  TPropertyPage* now = GetPage(index);
  // Several tabs may share one page; then the page stays shown and is neither asked, saved nor
  // hidden.
  bool otherPage = old != now;
  if ((style & Tab::OnDemand) && otherPage && old && old->HWindow) {
    old->SaveData();
    // An OnDemand page is about to lose its window, so it may refuse with a non-zero answer. It is
    // asked before origin, order and current change, so a refusal leaves the selection as it was.
    if (old->SendMessage(WMU_CANNOTTAB) != 0) return;
  }
  int oldOrigin = origin;
  MakeVisible(index);
  if (otherPage && old && old->HWindow) {
    // Redrawing is off while the old page goes away, so the gap it leaves is not painted.
    if (HWindow) SendMessage(WM_SETREDRAW, FALSE);
    if (style & Tab::OnDemand) {
      old->SaveData();
      old->Destroy(2);
    } else {
      if (style & Tab::SaveOnLeave) old->SaveData();
      ::ShowWindow(old->HWindow, SW_HIDE);
    }
    if (HWindow) SendMessage(WM_SETREDRAW, TRUE);
  }
  if (style & Tab::Stacked) {
    int p = RowPosition(index);
    // The new tab's row trades places with the one beside the pages: order 0, 1, 2 becomes 2, 1, 0
    // when a tab of row 2 is chosen.
    if (p != 0) std::swap(order[0], order[static_cast<size_t>(p)]);
    if (HWindow) Invalidate(false);
  }
  int was = current;
  current = index;
  if (HWindow) {
    if (origin != oldOrigin) Invalidate(false);
    RepaintTab(was);
    RepaintTab(current);
  }
  // Comes after current has changed, since the list names the selected tab; SetPageFocus below
  // reads current as well.
  TellAccessibility(*this, entries);
  SetPageFocus();
  if (auto* dialog = dynamic_cast<TPropertyDialog*>(Parent)) dialog->AfterSelected(index);
  else if (now) now->AfterSelected();
}

// Walks from the current tab in the direction of step's sign, wrapping round and passing disabled
// tabs; if no other tab is enabled, nothing changes.
void TPropertyTab::SelectNext(int step) {
  int n = GetEntryCount();
  if (n == 0 || step == 0) return;
  int dir = step > 0 ? 1 : -1;
  for (int k = 1; k < n; ++k) {
    // Adding n before the second remainder keeps the index from going negative: from tab 0 of 4,
    // one step back is (-1 + 4) % 4 = 3.
    int i = ((current + dir * k) % n + n) % n;
    if (IsTabEnabled(i)) {
      SelectTab(i);
      if (HWindow) UpdateWindow();
      return;
    }
  }
}

bool TPropertyTab::SelectTabByKey(char letter) {
  if (!letter) return false;
  char up[2] = {letter, 0};
  CharUpperA(up);
  for (int i = 0; i < GetEntryCount(); ++i)
    if (IsTabEnabled(i) && TPropertyPage::Mnemonic(entries[i].title.c_str()) == up[0]) {
      // A match counts as handled even if that tab is already current, so the letter does not go
      // on to a control.
      SelectTab(i);
      return true;
    }
  return false;
}

void TPropertyTab::SelectFirstControl() {
  TPropertyPage* page = GetPage(current);
  if (!page || !page->HWindow) return;
  HWND first = nullptr;
  for (HWND c = ::GetWindow(page->HWindow, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
    if ((::GetWindowLongA(c, GWL_STYLE) & WS_TABSTOP) && ::IsWindowVisible(c) && ::IsWindowEnabled(c)) {
      first = c;
      break;
    }
  if (!first) return;
  ::PostMessageA(page->HWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), 1);
  // Posted after the WM_NEXTDLGCTL above, so the text is selected once the focus has arrived.
  if (::SendMessageA(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) ::PostMessageA(first, EM_SETSEL, 0, 32767);
}

void TPropertyTab::EnableTab(int index, bool enabled) {
  if (index < 0 || index >= GetEntryCount() || entries[index].enabled == enabled) return;
  entries[index].enabled = enabled;
  RepaintTab(index);
  // Hiding or showing a tab shifts its neighbours and can change which tabs fit, so the whole
  // strip is laid out again.
  if (style & Tab::HideDisabled) {
    Layout();
    MakeVisible(current);
    if (HWindow) Invalidate(false);
  }
}

bool TPropertyTab::SavePageData() {
  // Pages without a window are passed over. The first failure ends the loop, so pages after it are
  // not saved.
  for (Entry& e : entries)
    if (e.page && e.page->HWindow && !e.page->SaveData()) return false;
  return true;
}

bool TPropertyTab::CheckCanClose() {
  for (Entry& e : entries)
    if (e.page && !e.page->CanPageClose()) {
      e.page->AfterCantClose();
      return false;
    }
  return true;
}

void TPropertyTab::DestroyPages() {
  for (Entry& e : entries)
    if (e.page && e.page->HWindow) e.page->Destroy(2);
}

void TPropertyTab::SetActiveColor(TColor color) {
  delete activePen;
  activePen = new TPen(color, 1, PS_SOLID);
  RepaintTab(current);
}

void TPropertyTab::SetFixedTabWidth(int width) {
  fixedWidth = width ? width : 64;
  if (HWindow) {
    Layout();
    Invalidate(false);
  }
}

void TPropertyTab::SetWideMarginWidth(int m) {
  margin = m;
  if (HWindow) {
    Layout();
    Invalidate(false);
  }
}

void TPropertyTab::TabColorChange() {
  // Always the 3-D look of Windows 4 and later.
  highlight = TColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
  face = TColor(::GetSysColor(COLOR_BTNFACE));
  shadow = TColor(::GetSysColor(COLOR_BTNSHADOW));
  frame = TColor(::GetSysColor(COLOR_WINDOWFRAME));
  if (HWindow) Invalidate(false);
}

// ---- input ----

void TPropertyTab::EvLButtonDown(UINT, const TPoint& point) {
  TRect left = LeftButtonRect(), right = RightButtonRect();
  if (!right.IsEmpty()) {
    // The buttons are tested before the tabs, because a tab may reach under them. A click on a
    // greyed arrow is swallowed.
    if (right.Contains(point)) {
      if (canScrollRight) ScrollStep(1);
      return;
    }
    if (left.Contains(point)) {
      if (canScrollLeft) ScrollStep(-1);
      return;
    }
    if (point.x >= visibleLimit && point.y < GetRowCount() * rowHeight) return;
  }
  for (int i = 0; i < GetEntryCount(); ++i) {
    if (!IsTabVisible(i)) continue;
    TRect r = TabRect(i);
    if (!r.IsEmpty() && r.left < visibleLimit && r.Contains(point)) {
      if (IsTabEnabled(i)) SelectTab(i);
      return;
    }
  }
}

void TPropertyTab::EvSize(UINT, const TSize&) {
  DefaultProcessing();
  Layout();
  for (Entry& e : entries)
    if (e.page && e.page->HWindow) PlacePage(e.page);
}

void TPropertyTab::EvSetFocus(HWND) {
  DefaultProcessing();
  hasFocus = true;
  RepaintTab(current);
}

void TPropertyTab::EvKillFocus(HWND) {
  DefaultProcessing();
  hasFocus = false;
  RepaintTab(current);
}

void TPropertyTab::EvKeyDown(UINT key, UINT, UINT) {
  if (::GetKeyState(VK_CONTROL) < 0) return;
  switch (key) {
    case VK_PRIOR:
    case VK_LEFT:
    case VK_UP: SelectNext(-1); return;
    case VK_NEXT:
    case VK_RIGHT:
    case VK_DOWN: SelectNext(1); return;
    default: DefaultProcessing();
  }
}

UINT TPropertyTab::EvGetDlgCode(const MSG*) {
  // Without DLGC_WANTARROWS the dialog manager would use the arrow keys to move the focus, and
  // EvKeyDown would not see them.
  return static_cast<UINT>(DefaultProcessing()) | DLGC_WANTARROWS | DLGC_WANTTAB;
}

// ---- painting ----

void TPropertyTab::PaintTab(TDC& dc, int index, int position) {
  TRect r = TabRect(index);
  if (r.IsEmpty()) return;
  bool selected = index == current;
  bool lowest = position == 0;
  // Unselected tabs are drawn smaller, so the selected one stands out. In the lowest row it also
  // covers the line of the page frame below it, which makes tab and page look joined.
  if (!selected) {
    r.top += 2;
    r.left += 1;
  } else if (lowest) {
    r.bottom += 1;
  }
  TBrush faceBrush(face);
  dc.FillRect(TRect(r.left, r.top, r.right, r.bottom), faceBrush);
  TPen hiPen(highlight), shPen(shadow), frPen(frame);
  bool active = selected && (style & Tab::ActiveOutline);
  // Left edge and top, joined by a short diagonal.
  dc.SelectObject(active ? *activePen : hiPen);
  dc.MoveTo(r.left, r.bottom - 1);
  dc.LineTo(r.left, r.top + 2);
  dc.LineTo(r.left + 2, r.top);
  dc.LineTo(r.right - 2, r.top);
  // Right edge in the shadow colour, the frame colour outside it.
  dc.SelectObject(active ? *activePen : shPen);
  dc.MoveTo(r.right - 2, r.top + 1);
  dc.LineTo(r.right - 2, r.bottom);
  dc.SelectObject(frPen);
  dc.MoveTo(r.right - 1, r.top + 2);
  dc.LineTo(r.right - 1, r.bottom);
  dc.RestorePen();
  dc.SetPixel(r.left, r.top, face);
  dc.SetPixel(r.left + 1, r.top, face);
  dc.SetPixel(r.left, r.top + 1, face);
  if (!selected && lowest) {
    // The page frame's top edge runs under the unselected tabs of the lowest row.
    int y = GetRowCount() * rowHeight;
    dc.SelectObject(hiPen);
    dc.MoveTo(r.left - 1, y);
    dc.LineTo(r.right, y);
    dc.RestorePen();
  }
  // The title.
  const std::string& title = entries[index].title;
  TRect t(r.left + 3, r.top + 3, r.right - 3, r.bottom - 2);
  dc.SelectObject(selected ? *boldFont : *normalFont);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(entries[index].enabled ? TColor(::GetSysColor(COLOR_WINDOWTEXT)) : TColor::Gray);
  UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (style & Tab::TwoLineTitles) {
    TRect m(t.left, 0, t.right, 0);
    dc.DrawText(title, -1, m, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    // DT_VCENTER works for single lines only, so a wrapped title is centred by hand: 26 high in a
    // space of 29, it starts (29 - 26) / 2 = 1 lower.
    if (m.Height() > textHeight + 4) {
      format = DT_CENTER | DT_WORDBREAK;
      t.top += std::max(0, (t.Height() - m.Height()) / 2);
    }
  }
  dc.DrawText(title, -1, t, format);
  dc.RestoreFont();
  if (selected && hasFocus) {
    TRect f(r.left + 3, r.top + 3, r.right - 4, r.bottom - 3);
    dc.DrawFocusRect(f);
  }
}

void TPropertyTab::Paint(TDC& dc, bool, TRect&) {
  TellAccessibility(*this, entries);
  TRect c = ClientArea();
  int top = GetRowCount() * rowHeight;
  TBrush faceBrush(face);
  // The page frame.
  dc.FillRect(TRect(0, top, c.right, c.bottom), faceBrush);
  TPen hiPen(highlight), shPen(shadow), frPen(frame);
  dc.SelectObject(hiPen);
  dc.MoveTo(0, c.bottom - 1);
  dc.LineTo(0, top);
  dc.SelectObject(frPen);
  dc.MoveTo(0, c.bottom - 1);
  dc.LineTo(c.right - 1, c.bottom - 1);
  dc.LineTo(c.right - 1, top - 1);
  dc.SelectObject(shPen);
  dc.MoveTo(1, c.bottom - 2);
  dc.LineTo(c.right - 2, c.bottom - 2);
  dc.LineTo(c.right - 2, top);
  dc.RestorePen();
  // The row strip behind the tabs.
  dc.FillRect(TRect(0, 0, c.right, top), faceBrush);
  dc.SelectObject(hiPen);
  dc.MoveTo(0, top);
  dc.LineTo(c.right, top);
  dc.RestorePen();
  for (size_t p = 0; p < order.size(); ++p) {
    const auto& row = rows[static_cast<size_t>(order[p])];
    for (int i = row.first; i <= row.second; ++i) {
      // The current tab is left for the end of its row, so its edges lie over those of its
      // neighbours.
      if (!IsTabVisible(i) || i == current) continue;
      TRect r = TabRect(i);
      if (r.IsEmpty() || r.left >= visibleLimit) continue;
      PaintTab(dc, i, static_cast<int>(p));
    }
    if (current >= row.first && current <= row.second) {
      TRect r = TabRect(current);
      if (!r.IsEmpty() && r.left < visibleLimit) PaintTab(dc, current, static_cast<int>(p));
    }
  }
  if (leftArrow && rightArrow) {
    // The torn edge at the limit and nothing beyond it, then the buttons.
    TRect strip(visibleLimit, 0, c.right, top);
    // A tab that straddles the limit was painted in full above; the strip covers the rest of it.
    dc.FillRect(strip, faceBrush);
    dc.SelectObject(shPen);
    for (int y = 0; y < top; y += 4) {
      dc.MoveTo(visibleLimit + ((y / 4) % 2 ? 2 : 0), y);
      dc.LineTo(visibleLimit + ((y / 4) % 2 ? 0 : 2), y + 4);
    }
    dc.RestorePen();
    dc.SelectObject(hiPen);
    dc.MoveTo(visibleLimit, top);
    dc.LineTo(c.right, top);
    dc.RestorePen();
    TMemoryDC mem(dc);
    TRect lb = LeftButtonRect(), rb = RightButtonRect();
    mem.SelectObject(*leftArrow);
    dc.StretchBlt(lb, mem, TRect(0, 0, leftArrow->Width(), leftArrow->Height()));
    mem.RestoreBitmap();
    mem.SelectObject(*rightArrow);
    dc.StretchBlt(rb, mem, TRect(0, 0, rightArrow->Width(), rightArrow->Height()));
    mem.RestoreBitmap();
  }
}
