/*
 * Lays out a report by carrying out the commands of a template program. Initialize resets the
 * state, then Build adds the first page and runs the kernel, which is handed this object; commands
 * create items, place them at the cursor and add them to the current page. A line is closed in two
 * steps: FinishCurrentLine aligns baselines from lineStart on, and ApplyJustify aligns the latest
 * segment sideways. Coordinates are logical units with y growing upwards, so positions down the
 * page are negative. The layout rectangle may be narrowed for a tab, while margins keeps the
 * values to return to.
 */
#include "DRectReport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "DBitmapRect.h"
#include "DDrawingRect.h"
#include "DGdi.h"
#include "DKERNEL.h"
#include "DLineGraphRect.h"
#include "DTextRect.h"
#include "win32/msgbox.h"

namespace {
// In twips this leaves half an inch at the left and top, while right and bottom are the edges of a
// page of 8.5 by 11 inches (8.5 * 1440 = 12240).
constexpr RECT kDefaultLayout{720, -720, 12240, -15840};

// Changes the caller's text in place, so ColHead and Banner need a writable string. Null is
// accepted.
void Bars(char* text) {
  for (char* p = text; p && *p; ++p)
    if (*p == '|') *p = '\n';
}

// Template values are outside input: conversions truncate toward zero and stay within 2^24 twips (over 11,000
// inches), so that no later sum of positions overflows.
constexpr double kLimit = 1 << 24;
int Trunc(double v) {
  // NaN has to be caught before the clamp: it compares false with both limits and would reach the
  // integer cast unchanged.
  if (!(v == v)) return 0;  // NaN
  return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}
// A cursor coordinate after a move, kept within 2^30 twips.
int Keep(long long v) { return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); }
}  // namespace

// The report owns the two page sets, and its destructor deletes them. The gdi object comes from
// GetDGdi and is not deleted here.
DRectReport::DRectReport(DDataManager* dm)
    : DReport(dm), pages(new DPagedRect), annotations(new DAnnotations), gdi(GetDGdi()) {
  pen = gdi->GetPen(0);
  brush = gdi->GetBrush(0);
  fontHeight = gdi->GetFontHeight(font);
}

DRectReport::~DRectReport() {
  delete pages;
  delete annotations;
}

// ---- life cycle

void DRectReport::resetState() {
  pageWidth = 8.5;
  pageHeight = 11.0;
  orientation = 0;
  lineHeight = 0;
  justify = 1;
  savedJustify = 0;
  unitsPerInch = 1.0;
  pen = gdi->GetPen(0);
  brush = gdi->GetBrush(0);
  inParagraph = 0;
  paragraphStart = 0;
  indent = 0;
  tabCount = 0;
  lastTab = 0;
  std::memset(tabPos, 0, sizeof tabPos);
  std::memset(tabType, 0, sizeof tabType);
  bannerCount = 0;
  for (int i = 0; i < kBanners; ++i) banners[i] = nullptr, bannerFirstCol[i] = bannerLastCol[i] = nullptr;
  font = 1;
  fontHeight = gdi->GetFontHeight(font, dc);
  spacing = 1.0;
  cursor = {0, 0};
  turtleDown = 0;
  heading = 0;
  inCell = 0;
  cellEnd = 0;
  cellPage = 0;
  origin = {0, 0};
  lineStartFollows = 0;
  pagination = 0;
}

int DRectReport::Initialize(HDC d) {
  DReport::Initialize(d);
  if (d) {
    gdi->SelectFont(d, 1);
    gdi->SelectPen(d, 0);
    gdi->SelectBrush(d, 0);
  }
  // A null argument keeps the device context set earlier. This must come before resetState, which
  // measures the font height with dc.
  if (d) dc = d;
  resetState();
  lineStart = 0;
  layout = margins = kDefaultLayout;
  pages->Clear();
  return 1;
}

// Expects Initialize to have run, as it appends the first page to whatever pages holds.
int DRectReport::Build(HDC d, int printing) {
  dc = d;
  DPageRect* first = new DPageRect;
  first->SetPageSize(POINT{LogPageWidth(), LogPageHeight()});
  first->SetOrientation(orientation);
  pages->AddPage(first);
  lineStart = 0;
  int ran = 0;
  // Without a compiled template the program is empty: one empty page.
  if (kernel) {
    kernel->SetDC(d);
    kernel->SetPrintingFlag(printing);
    ran = kernel->Run(*this);
    kernel->SetPrintingFlag(0);
  }
  // The program may end in the middle of a segment that no later command closes, so the last one
  // is justified here.
  if (DPageRect* page = pages->CurrentPage()) page->ApplyJustify(justify, layout, cursor);
  pages->ReDeploy();
  AdjustPageSize();
  return ran;
}

// Tops up the annotation pages until there are as many as report pages, and shows the page with
// the same number. AddPage makes each new page current, which is why the selection comes last.
int DRectReport::InitAnnotations() {
  while (annotations->NumPages() < pages->NumPages()) {
    DPageRect* page = new DPageRect;
    page->SetPageSize(POINT{12240, 15840});
    annotations->AddPage(page);
  }
  annotations->SelectPage(static_cast<unsigned>(pages->CurrentPageNumber()));
  return 1;
}

// Takes size and orientation over from the current page, which may differ from the last one set.
// Returns 1 only when the size changed.
int DRectReport::AdjustPageSize() {
  DPageRect* page = pages->CurrentPage();
  if (!page) return 0;
  POINT size;
  page->GetPageSize(size);
  orientation = page->GetOrientation();
  if (size.x == LogPageWidth() && size.y == LogPageHeight()) return 0;
  pageWidth = static_cast<double>(size.x) / logUnitsX;
  pageHeight = static_cast<double>(size.y) / logUnitsY;
  return 1;
}

int DRectReport::SetupDC(HDC d, double percent, int exact) {
  if (!d) return 0;
  // The mapping mode comes first, because Windows ignores the extents in modes with fixed scaling.
  // The negative window height makes y grow upwards.
  SetMapMode(d, MM_ANISOTROPIC);
  const int lw = LogPageWidth(), lh = LogPageHeight();
  SetWindowExtEx(d, lw, -lh, nullptr);
  int vx = Trunc(GetDeviceCaps(d, LOGPIXELSX) * pageWidth / 100 * percent);
  int vy = Trunc(GetDeviceCaps(d, LOGPIXELSY) * pageHeight / 100 * percent);
  // Unless exact sizes are wanted, the zoom snaps to a whole number of logical units per pixel.
  // With a page 12240 wide and 816 pixels the ratio is 15 and stays; at 734 pixels it is about
  // 16.7, becomes 17, and the width ends at 720 pixels. Ratios that round to less than 6, as on a
  // fine printer, are left alone.
  if (!exact) {
    if (vx > 0) {
      int g = Trunc(static_cast<double>(lw) / vx + 0.5);
      if (g >= 6) vx = lw / g;
    }
    if (vy > 0) {
      int g = Trunc(static_cast<double>(lh) / vy + 0.5);
      if (g >= 6) vy = lh / g;
    }
  }
  SetViewportExtEx(d, vx, vy, nullptr);
  SetBkMode(d, TRANSPARENT);
  return 1;
}

void DRectReport::GetReportPageSize(double& w, double& h) {
  w = pageWidth;
  h = pageHeight;
}

int DRectReport::SetCurrentDC(HDC d) {
  dc = d;
  return 1;
}

// Builds the report with the whole page as layout: Initialize has just set the origin to 0, so
// left and top are 0. The layout is replaced after Initialize, which would overwrite it. The
// result is the current page passed as a char pointer, not text; it stays owned by pages.
const char* DRectReport::Plug() {
  Initialize(nullptr);
  layout = margins = RECT{origin.x, origin.y, LogPageWidth(), -LogPageHeight()};
  cursor = {layout.left, layout.top};
  Build(dc, 0);
  return reinterpret_cast<const char*>(pages->CurrentPage());
}

// ---- units

int DRectReport::Metric() {
  unitsPerInch = 2.54;
  return 1;
}
// After this call 72 template units make an inch, so a width of 36 is half an inch.
int DRectReport::Twips() {
  unitsPerInch = 72.0;
  return 1;
}
int DRectReport::Inches() {
  unitsPerInch = 1.0;
  return 1;
}
// Converts a length, so the origin plays no part. Positions go through HSCALES_TO_MAPMODE and
// VSCALES_TO_MAPMODE, which add it.
int DRectReport::WIDTH_TO_MAPMODE(double w) { return Trunc(logUnitsX * w / unitsPerInch); }
int DRectReport::HEIGHT_TO_MAPMODE(double h) { return Trunc(logUnitsY * h / unitsPerInch); }
int DRectReport::HSCALES_TO_MAPMODE(double x) { return Trunc(logUnitsX * x / unitsPerInch + origin.x); }
// Template y counts downwards from the origin, logical y upwards, hence the subtraction: with
// origin 0 and 1440 units to the inch, 1.5 inches becomes -2160.
int DRectReport::VSCALES_TO_MAPMODE(double y) { return Trunc(origin.y - logUnitsY * y / unitsPerInch); }
double DRectReport::HMAPMODE_TO_SCALES(int x) {
  return static_cast<double>(x - origin.x) / logUnitsX * unitsPerInch;
}
double DRectReport::VMAPMODE_TO_SCALES(int y) {
  return static_cast<double>(origin.y - y) / logUnitsY * unitsPerInch;
}

// ---- page commands

int DRectReport::ApplyMargins() {
  margins = layout;
  if (cursor.x < layout.left || cursor.x > layout.right) cursor.x = layout.left;
  if (cursor.y > layout.top || cursor.y < layout.bottom) cursor.y = layout.top;
  return 1;
}

int DRectReport::Pagination(int on) {
  pagination = on;
  return 1;
}

int DRectReport::Margin(double l, double r, double t, double b) {
  // This call comes before the layout changes, here and in the other margin commands. It aligns
  // the pending segment by the old edges, and it undoes a tab's narrowing, which ApplyMargins
  // would otherwise make permanent.
  ApplyJustify();
  layout = RECT{WIDTH_TO_MAPMODE(l), -HEIGHT_TO_MAPMODE(t), LogPageWidth() - WIDTH_TO_MAPMODE(r),
                HEIGHT_TO_MAPMODE(b) - LogPageHeight()};
  return ApplyMargins();
}
int DRectReport::Ml(double x) {
  ApplyJustify();
  layout.left = WIDTH_TO_MAPMODE(x);
  return ApplyMargins();
}
int DRectReport::Mr(double x) {
  ApplyJustify();
  layout.right = LogPageWidth() - WIDTH_TO_MAPMODE(x);
  return ApplyMargins();
}
int DRectReport::Mt(double x) {
  ApplyJustify();
  layout.top = -HEIGHT_TO_MAPMODE(x);
  return ApplyMargins();
}
int DRectReport::Mb(double x) {
  ApplyJustify();
  layout.bottom = HEIGHT_TO_MAPMODE(x) - LogPageHeight();
  return ApplyMargins();
}
// Takes logical coordinates in the order left, top, right, bottom, whereas Margin takes distances
// from the page edges in the order left, right, top, bottom.
int DRectReport::SetMarginsDirect(int l, int t, int r, int b) {
  ApplyJustify();
  layout = RECT{l, t, r, b};
  return ApplyMargins();
}

int DRectReport::SetOrigin(POINT p) {
  origin = p;
  return 1;
}
int DRectReport::GetOrigin(POINT& p) {
  p = origin;
  return 1;
}

int DRectReport::GoXY(double x, double y) {
  FinishCurrentLine();
  ApplyJustify();
  cursor = {HSCALES_TO_MAPMODE(x), VSCALES_TO_MAPMODE(y)};
  return ApplyMargins();
}

int DRectReport::Go(double dx, double dy) {
  // The start is saved first because ApplyJustify sends cursor.x back to the left margin in mode
  // 6. A positive dy moves down the page.
  const POINT from = cursor;
  FinishCurrentLine();
  ApplyJustify();
  cursor = {Keep(static_cast<long long>(from.x) + WIDTH_TO_MAPMODE(dx)),
            Keep(static_cast<long long>(from.y) - HEIGHT_TO_MAPMODE(dy))};
  return ApplyMargins();
}

int DRectReport::Home() {
  FinishCurrentLine();
  ApplyJustify();
  cursor = {layout.left, layout.top};
  return 1;
}

double DRectReport::XPos() { return HMAPMODE_TO_SCALES(cursor.x); }
double DRectReport::YPos() { return VMAPMODE_TO_SCALES(cursor.y); }

// Reuses the following page if there is one, as after GoPage to an earlier page, and appends one
// otherwise. On a reused page lineStart skips the items already there, so they are not aligned
// again.
void DRectReport::newPage() {
  if (!pages->SelectNextPage()) {
    DPageRect* page = new DPageRect;
    page->SetPageSize(POINT{LogPageWidth(), LogPageHeight()});
    page->SetOrientation(orientation);
    pages->AddPage(page);
  }
  lineStart = pages->CurrentPage()->NumRects();
  cursor = {layout.left, layout.top};
}

int DRectReport::Page() {
  // The open line is finished first, so that its baseline is set as on any other line of its page.
  FinishCurrentLine();
  ApplyJustify();
  newPage();
  return 1;
}

// Page numbers start at 1. A number out of range keeps the current page, but the line is still
// closed and the cursor still goes to the top left.
int DRectReport::GoPage(int n) {
  FinishCurrentLine();
  ApplyJustify();
  if (n >= 1) pages->SelectPage(static_cast<unsigned>(n - 1));
  if (DPageRect* page = pages->CurrentPage()) lineStart = page->NumRects();
  cursor = {layout.left, layout.top};
  return 1;
}

int DRectReport::NumPages() { return pages->NumPages(); }
int DRectReport::PageNum() { return pages->CurrentPageNumber() + 1; }

// A zero or NaN side leaves the size as it was, while the orientation is applied in either case.
// The layout is not adapted to the new size.
int DRectReport::PageSize(double w, double h, int orient) {
  DPageRect* page = pages->CurrentPage();
  // A side is at most 1,000 inches.
  if (w != 0 && h != 0 && w == w && h == h) {
    pageWidth = std::clamp(w / unitsPerInch, -1000.0, 1000.0);
    pageHeight = std::clamp(h / unitsPerInch, -1000.0, 1000.0);
    if (page) page->SetPageSize(POINT{LogPageWidth(), LogPageHeight()});
  }
  orientation = orient;
  if (page) page->SetOrientation(orient);
  return 1;
}

int DRectReport::ClearAll() {
  DReport::ClearAll();
  resetState();
  return 1;
}

// ---- lines

int DRectReport::AddRect(DRect* item) {
  if (!item) return 0;
  // Mode 6 wraps text. With the cursor at 10000 and a right edge of 12240, an item 3000 wide would
  // end at 13000, so it is replaced by pieces. Those come back through Text and this method, and
  // mode 9 meanwhile keeps them from being split again.
  if (justify == 6 && item->isA() == kTextRect && cursor.x + item->GetWidth() >= layout.right) {
    justify = 9;
    SplitTextRect(static_cast<DTextRect*>(item));
    delete item;
    justify = 6;
  } else {
    item->Position(cursor.x, cursor.y);
    pages->Add(item);
    cursor.x = Keep(item->GetRight());
  }
  // With lineStartFollows set, lineStart moves past each item as it is added. FinishCurrentLine
  // then finds nothing to shift, and NextLine advances by the font height.
  if (lineStartFollows)
    if (DPageRect* page = pages->CurrentPage()) lineStart = page->NumRects();
  return 1;
}

// The item stays where it was constructed, so the caller must have given it its final position.
int DRectReport::AddRectNotMoveCursor(DRect* item) {
  if (!item) return 0;
  pages->Add(item);
  if (lineStartFollows)
    if (DPageRect* page = pages->CurrentPage()) lineStart = page->NumRects();
  return 1;
}

// Expects the caller to have switched justify to 9. Each pass finds the longest run of words from
// a that fits the line, adds it and starts a new line. The text and id are copied; the item itself
// stays with the caller, which deletes it.
int DRectReport::SplitTextRect(DTextRect* item) {
  const std::string text = item->GetText();
  const int id = item->GetId();
  const size_t n = text.size();
  HGDIOBJ old = dc ? gdi->SelectFont(dc, item->GetFontId()) : nullptr;
  TEXTMETRICA tm{};
  if (dc) GetTextMetricsA(dc, &tm);
  const int average = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 1;
  auto fits = [&](size_t a, size_t b) {
    SIZE s{0, 0};
    if (dc && b > a) GetTextExtentPoint32A(dc, text.data() + a, static_cast<int>(b - a), &s);
    return cursor.x + s.cx <= layout.right;
  };
  // The font stays selected while pieces are measured; every piece goes through Text at mode 9.
  size_t a = 0;
  while (a < n) {
    const int room = layout.right - cursor.x;
    // A first guess from the average character width, to save measuring word by word; it may fall
    // inside a word. The first loop lengthens it to later spaces until it no longer fits or the
    // text ends, and the second goes back to a space or to a, so a break lands between words.
    size_t b = a + static_cast<size_t>(room > 0 ? room / average : 0);
    if (b > n) b = n;
    while (b < n && fits(a, b)) {
      size_t next = text.find(' ', b + 1);
      b = next == std::string::npos ? n : next;
    }
    while (b > a && !fits(a, b)) {
      size_t prev = text.rfind(' ', b - 1);
      b = prev == std::string::npos || prev < a ? a : prev;
    }
    // The whole rest fits, or not one word fits on an empty line: the rest goes unbroken.
    if (b >= n || (b == a && cursor.x <= layout.left)) {
      Text(text.c_str() + a, id, 0);
      break;
    }
    if (b > a) {
      Text(text.substr(a, b - a).c_str(), id, 0);
      // Skips the space at the break, so the next line does not start with it.
      a = b + 1;
    }
    NextLine();
    cursor.x = layout.left;
  }
  if (old) SelectObject(dc, old);
  return 1;
}

int DRectReport::FinishCurrentLine() {
  DPageRect* page = pages->CurrentPage();
  if (!page) return 0;
  const int end = page->NumRects();
  int height = 0;
  for (int i = lineStart; i < end; ++i) height = std::max(height, page->At(i)->GetHeight());
  lineHeight = height;
  for (int i = lineStart; i < end; ++i) {
    DRect* item = page->At(i);
    const int base = item->GetBaseline(dc);
    const int dy = base ? base - lineHeight : item->GetHeight() - lineHeight;
    if (dy) item->Offset(0, dy);
  }
  lineStart = end;
  return 1;
}

// Justifies the pending segment and then drops the narrowing that a tab made in layout. The
// returned shift tells Tab how far the end of the text has moved. Mode 9 counts as left aligned.
int DRectReport::ApplyJustify() {
  DPageRect* page = pages->CurrentPage();
  int shift = 0;
  // The cursor stays where the segment ended (a tab moves it by the shift); the page's own cursor reset
  // would send the next item back over the segment.
  POINT scratch = cursor;
  if (page) shift = page->ApplyJustify(justify == 9 ? 1 : justify, layout, scratch);
  layout = margins;
  if (justify == 6) cursor.x = margins.left;
  return shift;
}

int DRectReport::NextLine() {
  // Has to be worked out before FinishCurrentLine, which moves lineStart to the end. An empty line
  // advances by the font height instead of the line height.
  const bool empty = !pages->CurrentPage() || lineStart >= pages->CurrentPage()->NumRects();
  FinishCurrentLine();
  ApplyJustify();
  // The spacing factor multiplies the height: with spacing 1.5 and a line of 240, the cursor goes
  // from -720 to -1080.
  cursor.y = Keep(static_cast<long long>(cursor.y) - Trunc(spacing * (empty ? fontHeight : lineHeight)));
  if (cursor.y < layout.bottom && pagination) MoveToNextPage();
  if (DPageRect* page = pages->CurrentPage()) lineStart = page->NumRects();
  cursor.x = layout.left;
  // A tab's alignment lasts for the rest of the line. The mode is put back only here, after
  // ApplyJustify has used the tab's mode for the last segment.
  if (savedJustify) {
    justify = savedJustify;
    savedJustify = 0;
  }
  return 1;
}

// Opens the next page and, inside a paragraph, takes the paragraph's items along so that it is not
// torn apart. A paragraphStart of 0 means the paragraph began the page, and then nothing is moved.
int DRectReport::MoveToNextPage() {
  const int y = cursor.y;
  DPageRect* old = pages->CurrentPage();
  Page();
  DPageRect* page = pages->CurrentPage();
  if (inParagraph && paragraphStart != 0 && old && page && old != page) {
    const int end = old->NumRects();
    int shift = -layout.bottom;
    // The smallest shift belongs to the topmost item, which therefore lands on the top edge. With
    // layout.top at -720, an item at -10000 asks for 9280 and one at -12000 for 11280; everything
    // moves by 9280.
    for (int i = paragraphStart; i < end; ++i) shift = std::min(shift, layout.top - old->At(i)->GetTop());
    for (int i = paragraphStart; i < end; ++i) {
      // The index stays at paragraphStart because each removal slides the next item into that
      // place. RemoveAt does not delete, so the item can pass to the new page.
      DRect* item = old->At(paragraphStart);
      old->RemoveAt(paragraphStart);
      item->Offset(0, shift);
      page->Add(item);
    }
    old->ReDeploy();
    // The moved lines are justified already: the new page's segment starts after them.
    POINT scratch = cursor;
    page->ApplyJustify(1, layout, scratch);
    // The height saved before Page reset the cursor is moved with the items, so the next line
    // follows the moved ones. Clearing paragraphStart keeps a long paragraph from being moved
    // again.
    cursor.y = y + shift;
    paragraphStart = 0;
  }
  return 1;
}

// In wrapping mode the template's line ends are ignored and the text flows on; Eol breaks the line
// in that mode too.
int DRectReport::NewLine() {
  if (justify == 6) return 0;
  ApplyJustify();
  return NextLine();
}

int DRectReport::Eol() { return NextLine(); }

int DRectReport::StartNextLineFromNextRect() {
  lineStartFollows = 1;
  return 1;
}

// Closes the segment under the old mode first, so one line can hold left, centred and right parts.
// Clearing savedJustify keeps the end of the line from undoing the new mode.
int DRectReport::setJustify(int mode) {
  ApplyJustify();
  justify = mode;
  savedJustify = 0;
  return 1;
}
int DRectReport::Al() { return setJustify(1); }
int DRectReport::Ac() { return setJustify(3); }
int DRectReport::Ar() { return setJustify(2); }
int DRectReport::As() { return setJustify(4); }
int DRectReport::Aw() { return setJustify(6); }

int DRectReport::SetIndent(double x) {
  indent = HSCALES_TO_MAPMODE(x);
  cursor.x = layout.left + indent;
  return 1;
}
// NextLine returns the cursor to layout.left, so the indent has to be asked for again on each line
// that wants it.
int DRectReport::Indent() {
  cursor.x = layout.left + indent;
  return 1;
}

int DRectReport::StartParagraph() {
  if (inParagraph) {
    MessageBoxA(nullptr, "StartParagraph again before EndParagraph", "Warning", MB_OK | MB_ICONERROR);
    return 0;
  }
  ApplyJustify();
  inParagraph = 1;
  paragraphStart = pages->CurrentPage() ? pages->CurrentPage()->NumRects() : 0;
  return 1;
}

// The last line is ended while inParagraph is still set, so that an overflow on that line still
// moves the paragraph as a whole.
int DRectReport::EndParagraph() {
  if (!inParagraph) {
    MessageBoxA(nullptr, "No StartParagraph before EndParagraph", "Warning", MB_OK | MB_ICONERROR);
    return 0;
  }
  ApplyJustify();
  Eol();
  inParagraph = 0;
  return 1;
}

// Keeps the tabs sorted by position, as Tab takes the first one beyond the cursor. With tabs at
// 1440 and 4320, a new one at 2880 goes to index 1 and lastTab stays 4320. A full table returns 0.
int DRectReport::SetTab(int type, double x) {
  if (tabCount >= kTabs) return 0;
  const int p = HSCALES_TO_MAPMODE(x);
  int at = 0;
  while (at < tabCount && tabPos[at] < p) ++at;
  for (int i = tabCount; i > at; --i) tabPos[i] = tabPos[i - 1], tabType[i] = tabType[i - 1];
  tabPos[at] = p;
  tabType[at] = type;
  if (at == tabCount) lastTab = p;
  ++tabCount;
  return 1;
}

// Looks for the exact logical position, so x must convert to the same value as when the tab was
// set; a change of units or origin in between counts.
int DRectReport::DelTab(double x) {
  const int p = HSCALES_TO_MAPMODE(x);
  int at = 0;
  while (at < tabCount && tabPos[at] != p) ++at;
  if (at == tabCount) return 0;
  for (int i = at; i + 1 < tabCount; ++i) tabPos[i] = tabPos[i + 1], tabType[i] = tabType[i + 1];
  --tabCount;
  tabPos[tabCount] = tabType[tabCount] = 0;
  lastTab = tabCount ? tabPos[tabCount - 1] : 0;
  return 1;
}

int DRectReport::ClearTabs() {
  tabCount = 0;
  lastTab = 0;
  std::memset(tabPos, 0, sizeof tabPos);
  return 1;
}

// Closes the segment before the tab and starts one at the next stop. The cursor first follows the
// shift of the closed segment, so that the stop is looked for from where the text now ends.
int DRectReport::Tab() {
  cursor.x += ApplyJustify();
  if (!savedJustify) savedJustify = justify;
  if (cursor.x >= layout.right) {
    Eol();
    cursor.x = layout.left;
  }
  // Without tabs, or past the last one, stops lie at whole template units: from 2.3 the cursor
  // goes to 3, and from 2 also to 3.
  if (lastTab == 0 || cursor.x >= lastTab) {
    cursor.x = HSCALES_TO_MAPMODE(std::floor(XPos() + 1));
    if (cursor.x < layout.right) {
      justify = 1;
      layout.left = cursor.x;
      return 1;
    }
    Eol();
    cursor.x = layout.left;
  }
  for (int i = 0; i < tabCount; ++i) {
    if (tabPos[i] <= cursor.x) continue;
    const int p = tabPos[i];
    cursor.x = p;
    justify = tabType[i];
    // The layout edges are bent to the tab so that the page's normal justification does the work.
    // For a centring tab both edges are p: with p at 5760, text from 5760 to 7200 shifts by -720
    // and straddles the tab. The next ApplyJustify restores the edges.
    if (justify == 1 || justify == 5) layout.left = p;
    else if (justify == 2) layout.right = p;
    else if (justify == 3) layout.left = layout.right = p;
    break;
  }
  return 1;
}

// ---- fonts, pens, brushes

unsigned long DRectReport::Font(const char* face, int points, int escapement) {
  if (!face || !*face) return 0;
  int index = gdi->InitFont(face, points, escapement);
  if (index < 0) return static_cast<unsigned long>(-1);
  if (index) ApplyFont(static_cast<unsigned long>(index));
  return static_cast<unsigned long>(index);
}

int DRectReport::F(unsigned long id) { return ApplyFont(id); }

// The low 16 bits of the id select the font record, while the whole id is kept in font. If the
// index is out of range or the font has no height, the current font stays.
int DRectReport::ApplyFont(unsigned long id) {
  const unsigned long index = id & 0xFFFF;
  if (index >= static_cast<unsigned long>(DGdi::kFonts)) return 0;
  const int h = gdi->GetFontHeight(index, dc);
  if (!gdi->GetFontRec(index) || h == 0) return 0;
  fontHeight = h;
  font = id;
  return 1;
}

unsigned long DRectReport::styledFont() {
  gdi->GetFont(font, bold != 0, italic != 0, underline != 0);
  return font;
}

int DRectReport::SetSpacingLines(double f) {
  spacing = f;
  return 1;
}

// Also makes the new pen current. If none can be created the result is null and the current pen
// stays as it was.
HPEN DRectReport::CreatePen(int style, double width, unsigned long color) {
  int i = gdi->CreatePen(style, WIDTH_TO_MAPMODE(width), static_cast<COLORREF>(color));
  if (i >= 0) pen = gdi->GetPen(i);
  return i >= 0 ? pen : nullptr;
}

HPEN DRectReport::GetPen(int index) { return gdi->GetPen(index); }

int DRectReport::SetPen(HPEN p) {
  pen = p;
  return 1;
}

HBRUSH DRectReport::CreateBrush(unsigned style, unsigned long color, int hatch) {
  int i = gdi->CreateBrush(style, static_cast<COLORREF>(color), hatch);
  if (i >= 0) brush = gdi->GetBrush(i);
  return i >= 0 ? brush : nullptr;
}

int DRectReport::SetBrush(HBRUSH b) {
  brush = b;
  return 1;
}

// ---- items

int DRectReport::takeId(int id) {
  if (!id) id = nextId;
  nextId = 0;
  return id;
}

int DRectReport::Text(const char* text, int id, long data) {
  id = takeId(id);
  const unsigned long f = styledFont();
  // The data value is dropped for an item whose id is 0.
  return AddRect(new DTextRect(dc, cursor.x, cursor.y, id, id ? data : 0, text, f, foreColor, shadow));
}

int DRectReport::CenterText(const char* text, int id, long data) {
  id = takeId(id);
  const unsigned long f = styledFont();
  DTextRect* item = new DTextRect(dc, cursor.x, cursor.y, id, id ? data : 0, text, f, foreColor, shadow);
  item->Position(cursor.x - item->GetWidth() / 2, cursor.y);
  return AddRectNotMoveCursor(item);
}

// Banners are numbered from 1 in the order they were added; 0 or an unknown number links the
// column to none. The first column is kept once set and the last is overwritten by each further
// one, so together they give the banner's span.
void DRectReport::bannerColumn(DRect* item, int banner) {
  if (banner < 1 || banner > bannerCount) return;
  if (!bannerFirstCol[banner - 1]) bannerFirstCol[banner - 1] = item;
  bannerLastCol[banner - 1] = item;
}

int DRectReport::Column(HDC d, const char* text, int id, long data, int format, int banner) {
  id = takeId(id);
  const unsigned long f = styledFont();
  DRect* item = new DColumnRect(d ? d : dc, cursor.x, cursor.y, id, id ? data : 0, text, f,
                                static_cast<unsigned>(format), foreColor, spacing);
  bannerColumn(item, banner);
  return AddRect(item);
}

int DRectReport::ColHead(HDC d, char* text, int id, long data, int banner) {
  id = takeId(id);
  Bars(text);
  const unsigned long f = styledFont();
  DRect* item = new DBannerRect(d ? d : dc, cursor.x, cursor.y, id, id ? data : 0, text && *text ? text : "  ",
                                f, pen, foreColor);
  bannerColumn(item, banner);
  return AddRect(item);
}

int DRectReport::Banner(HDC d, char* text, int id, long data) {
  id = takeId(id);
  Bars(text);
  const unsigned long f = styledFont();
  DBannerRect* item = new DBannerRect(d ? d : dc, cursor.x, cursor.y, id, id ? data : 0, text ? text : "", f,
                                      pen, foreColor);
  // When the table is full the item has not reached a page yet, so it must be deleted here.
  if (bannerCount >= kBanners) {
    delete item;
    return 0;
  }
  // The table only refers to the item, which the page owns after AddRect.
  banners[bannerCount] = item;
  bannerFirstCol[bannerCount] = bannerLastCol[bannerCount] = nullptr;
  ++bannerCount;
  return AddRect(item);
}

// Stretches each banner over its columns. ApplyJustify comes first because it may still move the
// columns whose edges are read here. Afterwards the table is emptied and numbering starts again at
// 1.
int DRectReport::PlaceBanners() {
  ApplyJustify();
  for (int i = 0; i < bannerCount; ++i) {
    if (bannerFirstCol[i] && bannerLastCol[i]) {
      banners[i]->PlaceBanner(bannerFirstCol[i]->GetLeft(), bannerLastCol[i]->GetRight());
      continue;
    }
    // A banner that no column named goes from the page it is on (the current page first: it is nearly always
    // there).
    const int current = pages->CurrentPageNumber();
    for (int k = 0; k < pages->NumPages(); ++k) {
      // Puts the current page first and the others in order after it: with 4 pages and current 2,
      // the order is 2, 0, 1, 3.
      const int p = k == 0 ? current : (k <= current ? k - 1 : k);
      DRect* page = pages->At(p);
      bool found = false;
      for (int j = page->NumRects() - 1; j >= 0 && !found; --j)
        if (page->At(j) == banners[i]) {
          // Deleting an item before lineStart slides the open line down by one index; without the
          // correction its first item would be missed.
          if (p == pages->CurrentPageNumber() && j < lineStart) --lineStart;
          page->DeleteAt(j);
          found = true;
        }
      if (found) break;
    }
  }
  for (int i = 0; i < kBanners; ++i) banners[i] = nullptr, bannerFirstCol[i] = bannerLastCol[i] = nullptr;
  bannerCount = 0;
  return 1;
}

int DRectReport::Bitmap(const char* name, double w, double h, int id, int lazy) {
  id = takeId(id);
  return AddRect(new DBitmapRect(dc, cursor.x, cursor.y, id, name, WIDTH_TO_MAPMODE(w), HEIGHT_TO_MAPMODE(h),
                                 lazy));
}

int DRectReport::Wavfile(const char* name, int id) {
  return AddRect(new DWavRect(dc, cursor.x, cursor.y, takeId(id), name));
}
int DRectReport::Avifile(const char* name, int id) {
  return AddRect(new DAviRect(dc, cursor.x, cursor.y, takeId(id), name));
}
int DRectReport::MediaPlayer(const char* name, const char* icon, int id) {
  return AddRect(new DMediaRect(dc, cursor.x, cursor.y, takeId(id), name, icon));
}

int DRectReport::Metafile(const char* name, double w, double h) {
  const std::string path = DMacroKernel::RunFolderPath(name ? name : "");
  if (path.empty()) return 0;
  return AddRect(new DDiskMetafileRect(cursor.x, cursor.y, WIDTH_TO_MAPMODE(w), HEIGHT_TO_MAPMODE(h),
                                       path.c_str()));
}

int DRectReport::Rect(double w, double h, int id) {
  // Built at the origin with a negative bottom, since y grows upwards; AddRect then moves it to
  // the cursor.
  return AddRect(new DRectRect(0, 0, WIDTH_TO_MAPMODE(w), -HEIGHT_TO_MAPMODE(h), pen, brush, takeId(id)));
}

int DRectReport::Diamond(double w, double h, int id) {
  return AddRect(new DDiamondRect(0, 0, WIDTH_TO_MAPMODE(w), -HEIGHT_TO_MAPMODE(h), pen, brush, takeId(id)));
}

int DRectReport::RoundRect(double w, double h, double rw, double rh, int id) {
  return AddRect(new DRoundRectRect(0, 0, WIDTH_TO_MAPMODE(w), -HEIGHT_TO_MAPMODE(h), pen, brush,
                                    WIDTH_TO_MAPMODE(rw), HEIGHT_TO_MAPMODE(rh), takeId(id)));
}

// The cursor is the centre of the ellipse and stays there.
int DRectReport::Ellipse(double rx, double ry, int id) {
  return AddRectNotMoveCursor(
      new DEllipseRect(cursor.x, cursor.y, WIDTH_TO_MAPMODE(rx), HEIGHT_TO_MAPMODE(ry), pen, brush, takeId(id)));
}

int DRectReport::Arc(double rx, double ry, double a1, double a2, int id) {
  return AddRectNotMoveCursor(new DArcRect(cursor.x, cursor.y, WIDTH_TO_MAPMODE(rx), HEIGHT_TO_MAPMODE(ry),
                                           Trunc(a1), Trunc(a2), pen, takeId(id)));
}

// The line runs from the cursor to the given point, and GoXY then takes the cursor there, so
// successive calls join up. For an end outside the layout GoXY pulls the cursor back to an edge,
// and the next line starts from there.
int DRectReport::LineTo(double x, double y, int id) {
  DLineRect* line = new DLineRect(cursor.x, cursor.y, pen, id);
  line->AddEndPoint(HSCALES_TO_MAPMODE(x), VSCALES_TO_MAPMODE(y));
  AddRectNotMoveCursor(line);
  return GoXY(x, y);
}

int DRectReport::ArrowTo(double x, double y, int id) {
  DArrowRect* arrow = new DArrowRect(cursor.x, cursor.y, pen, id);
  arrow->AddArrowHead(HSCALES_TO_MAPMODE(x), VSCALES_TO_MAPMODE(y));
  AddRectNotMoveCursor(arrow);
  return GoXY(x, y);
}

int DRectReport::Legend(const char* a, const char* b, const char* c) {
  return AddRect(new DLegendRect(cursor.x, cursor.y, 0, a ? a : "", gdi->GetPen(1), b ? b : "", gdi->GetPen(2),
                                 c ? c : "", gdi->GetPen(3)));
}

int DRectReport::LineGraph(int n, DDataObject& a, DDataObject& b, DDataObject& c) {
  return AddRect(new DLineGraphRect(cursor.x, cursor.y, n, gdi->GetPen(1), 0, &a, gdi->GetPen(1), &b,
                                    gdi->GetPen(2), &c, gdi->GetPen(3)));
}

// Measures a sample item in the current font that is not added to a page. The line spacing factor
// is not taken into account; a height of 1440 with lines of 230 gives 6.
int DRectReport::GetNumberOfLines(double h) {
  DTextRect probe(dc, 0, 0, 0, 0, "T", styledFont(), 0, 0);
  const int line = probe.GetHeight();
  return line > 0 ? HEIGHT_TO_MAPMODE(h) / line : 0;
}

// ---- cells

DCellRect* DRectReport::CellBegin(double w, double h, int shape, HPEN p, HBRUSH b, int id) {
  if (inCell) return nullptr;
  FinishCurrentLine();
  DCellRect* cell = new DCellRect(cursor.x, cursor.y, cursor.x + WIDTH_TO_MAPMODE(w),
                                  cursor.y - HEIGHT_TO_MAPMODE(h), p ? p : pen, b ? b : brush, shape, takeId(id));
  AddRectNotMoveCursor(cell);
  // Index of the first item that will belong to the cell; the cell itself sits just before it.
  cellEnd = pages->CurrentPage()->NumRects();
  cellPage = pages->CurrentPageNumber();
  inCell = 1;
  cell->SetMargins(layout);
  cell->SetOrg(origin);
  RECT r;
  cell->GetCell(r);
  SetMarginsDirect(r.left, r.top, r.right, r.bottom);
  origin = {r.left, r.top};
  cursor = origin;
  lineStartFollows = 1;
  nextId = 0;
  return cell;
}

// Moves the items added since CellBegin from the page into the cell, then restores the outer
// layout and origin. The contents may have run on to another page, so the cell's own page is
// selected for the move and the present one afterwards; items on later pages stay there. The
// cursor is not set back.
int DRectReport::CellEnd() {
  if (!inCell) return 0;
  FinishCurrentLine();
  const int remembered = pages->CurrentPageNumber();
  pages->SelectPage(static_cast<unsigned>(cellPage));
  DPageRect* page = pages->CurrentPage();
  DRect* cellItem = page && cellEnd > 0 && cellEnd <= page->NumRects() ? page->At(cellEnd - 1) : nullptr;
  DCellRect* cell = cellItem && cellItem->isA() == kCellRect ? static_cast<DCellRect*>(cellItem) : nullptr;
  if (cell) {
    while (page->NumRects() > cellEnd) {
      DRect* item = page->At(cellEnd);
      page->RemoveAt(cellEnd);
      cell->Add(item);
    }
    cell->GetMargins(layout);
    margins = layout;
    cell->GetOrg(origin);
  }
  pages->SelectPage(static_cast<unsigned>(remembered));
  // Items have just left the page, so lineStart could otherwise point past its end.
  if (DPageRect* current = pages->CurrentPage()) lineStart = std::min(lineStart, current->NumRects());
  inCell = 0;
  lineStartFollows = 1;
  return 1;
}

// Draws an arrow along the line between the two cell centres, cut off at the borders. Cells
// straight above or beside each other are handled apart, as the slope would divide by zero or be
// zero itself. The open line is closed even when a cell is null.
int DRectReport::CellArrow(DCellRect* from, DCellRect* to, int id) {
  FinishCurrentLine();
  if (!from || !to) return 0;
  RECT r1, r2;
  from->GetCell(r1);
  to->GetCell(r2);
  const POINT c1{(r1.left + r1.right) / 2, (r1.top + r1.bottom) / 2};
  const POINT c2{(r2.left + r2.right) / 2, (r2.top + r2.bottom) / 2};
  const int w1 = r1.right - r1.left, h1 = r1.top - r1.bottom;
  const int w2 = r2.right - r2.left, h2 = r2.top - r2.bottom;
  POINT s, e;
  if (c1.x == c2.x) {
    const int dir = c2.y > c1.y ? 1 : -1;
    s = {c1.x, c1.y + dir * h1 / 2};
    e = {c2.x, c2.y - dir * h2 / 2};
  } else if (c1.y == c2.y) {
    const int dir = c2.x > c1.x ? 1 : -1;
    s = {c1.x + dir * w1 / 2, c1.y};
    e = {c2.x - dir * w2 / 2, c2.y};
  } else {
    const double g = static_cast<double>(c2.y - c1.y) / (c2.x - c1.x);
    const int dx = c2.x > c1.x ? 1 : -1, dy = c2.y > c1.y ? 1 : -1;
    // A line steeper than the cell's diagonal leaves through the top or bottom, otherwise through
    // a side. For cells 2000 by 1000 with centres (1000, -500) and (5000, -1500) the slope is
    // -0.25, so the arrow runs from (2000, -750) to (4000, -1250).
    auto onLine = [&](POINT c, int w, int h, bool start) {
      const int sx = start ? dx : -dx, sy = start ? dy : -dy;
      if (w == 0 || std::fabs(g) > std::fabs(static_cast<double>(h) / w)) {
        const int y = c.y + sy * h / 2;
        return POINT{Trunc(c1.x + (y - c1.y) / g), y};
      }
      const int x = c.x + sx * w / 2;
      return POINT{x, Trunc(c1.y + g * (x - c1.x))};
    };
    s = onLine(c1, w1, h1, true);
    e = onLine(c2, w2, h2, false);
  }
  DArrowRect* arrow = new DArrowRect(s.x, s.y, pen, takeId(id));
  arrow->AddArrowHead(e.x, e.y);
  AddRectNotMoveCursor(arrow);
  lineStartFollows = 1;
  return 1;
}

// ---- turtle

int DRectReport::ApplyTurtleDirection(int degrees) {
  // The second remainder brings negative angles into 0 to 359: -90 becomes 270.
  heading = (degrees % 360 + 360) % 360;
  return heading;
}

int DRectReport::TurtlePenDown() {
  turtleDown = 1;
  return 1;
}
int DRectReport::TurtlePenUp() {
  turtleDown = 0;
  return 1;
}
int DRectReport::TurtleSetHeading(int a) { return ApplyTurtleDirection(a); }
// Turns are reduced to a turn under 360 degrees first, so that no sum overflows.
int DRectReport::TurtleLeft(int a) { return ApplyTurtleDirection(heading + a % 360); }
int DRectReport::TurtleRight(int a) { return ApplyTurtleDirection(heading - a % 360); }

int DRectReport::turtleMove(double x, double y) { return turtleDown ? LineTo(x, y, 0) : GoXY(x, y); }

// Heading 0 points right and 90 up the page: template y counts downwards, so the sine is
// subtracted. The start is read back from the cursor, so each step begins where the last one
// really ended.
int DRectReport::TurtleForward(double d) {
  const double t = heading * M_PI / 180;
  return turtleMove(XPos() + d * std::cos(t), YPos() - d * std::sin(t));
}

int DRectReport::TurtleBack(double d) {
  const double t = (heading + 180) * M_PI / 180;
  return turtleMove(XPos() + d * std::cos(t), YPos() - d * std::sin(t));
}

// Goes to the given point, drawing if the pen is down; the heading stays as it is.
int DRectReport::TurtleTowards(double x, double y) { return turtleMove(x, y); }
