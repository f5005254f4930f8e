/*
 * Lets the user move or resize a drawing rectangle with the mouse, and draws the frame, hatching
 * and handles around it. Track finds the handle under the point, TrackHandle then runs its own
 * message loop and changes bounds until the button is released or the drag is cancelled, and a
 * changed result is passed to the target. Hit codes 0 to 3 are the corners and 4 to 7 the middles
 * of the edges. y grows upwards, so top is the larger value in an ordered rectangle. Brush,
 * bitmap, pen and cursors are shared by the trackers, with nInUse counting the users.
 */
#include "DRectTracker.h"

#include <algorithm>
#include <cstdlib>

#include "ReportCursors.h"
#include "owl/win/winuser.h"
#include "win32.h"

HCURSOR DRectTracker::rghCursors[10] = {};
HBRUSH DRectTracker::hatchBrush = nullptr;
HBITMAP DRectTracker::hatchBitmap = nullptr;
HPEN DRectTracker::blackDottedPen = nullptr;
int DRectTracker::nHandleSize = 0;
int DRectTracker::nInUse = 0;

namespace {

// Per handle: offset factors, centre factors, the handle when x is inverted, when y is inverted.
struct HandleInfo {
  int offX, offY, cenX, cenY, invX, invY;
};
constexpr HandleInfo kHandles[8] = {
    {0, 0, 0, 0, 1, 3},  {0, 0, -1, 0, 0, 2}, {0, 0, -1, -1, 3, 1}, {0, 0, 0, -1, 2, 0},
    {1, 0, 0, 0, 4, 6},  {0, 1, -1, 0, 7, 5}, {1, 0, 0, -1, 6, 4},  {0, 1, 0, 0, 5, 7},
};

// The move cursor beside the tracker's border.
constexpr int kMoveCursor = 9;
constexpr int kNearRect = 10;
// The raster operation of the hatched border: the inverse of the pattern.
constexpr DWORD kHatchRop = 0x000F0001;

void Warn(const char* what) { MessageBoxExA(nullptr, what, "warning", MB_ICONWARNING, 0); }

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool IsModifierKey(WPARAM key) { return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU; }

}  // namespace

DRectTracker::DRectTracker(DDrawingRect* t, HDC dc, unsigned style, int invert)
    : DDrawingRect(t->GetLeft(), t->GetTop(), t->GetPen(), 0), target(t), ownDC(dc) {
  // Construct resets nStyle and sizeMin, so the style is set after it. The frame starts 2 units
  // inside the target; with y growing upwards that means top - 2 and bottom + 2.
  Construct();
  const RECT& r = t->GetBounds();
  bounds = RECT{r.left + 2, r.top - 2, r.right - 2, r.bottom + 2};
  nStyle = style;
  allowInvert = invert;
  if (dc) Draw(dc);
}

DRectTracker::DRectTracker(const DRectTracker& o)
    : DDrawingRect(o), target(o.target), nStyle(o.nStyle), sizeMin(o.sizeMin), allowInvert(o.allowInvert),
      ownDC(o.ownDC) {
  // The copy uses the shared drawing objects too and counts itself out in its destructor.
  ++nInUse;
}

DRectTracker& DRectTracker::operator=(const DRectTracker& o) {
  if (this == &o) return *this;
  id = o.id;
  bounds = o.bounds;
  count = o.count;
  std::copy_n(o.points, count, points);
  pen = o.pen;
  target = o.target;
  nStyle = o.nStyle;
  sizeMin = o.sizeMin;
  allowInvert = o.allowInvert;
  ownDC = o.ownDC;
  return *this;
}

DRectTracker::~DRectTracker() {
  // The last tracker frees the shared objects; setting them to null lets the next Construct make
  // them again. The cursors stay loaded.
  if (--nInUse > 0) return;
  nInUse = 0;
  if (hatchBrush) DeleteObject(hatchBrush);
  if (hatchBitmap) DeleteObject(hatchBitmap);
  if (blackDottedPen) DeleteObject(blackDottedPen);
  hatchBrush = nullptr;
  hatchBitmap = nullptr;
  blackDottedPen = nullptr;
}

void DRectTracker::Construct() {
  if (nInUse == 0) {
    static const WORD hatch[8] = {0x0033, 0x0066, 0x00CC, 0x0198, 0x0033, 0x0066, 0x00CC, 0x0198};
    // Little-endian words: each row's pixels are its word's low byte.
    unsigned char rows[16];
    // Rows of a monochrome bitmap are padded to 16 bits, so an 8-pixel row takes two bytes.
    for (int i = 0; i < 8; ++i) {
      rows[2 * i] = static_cast<unsigned char>(hatch[i] & 0xFF);
      rows[2 * i + 1] = static_cast<unsigned char>(hatch[i] >> 8);
    }
    // A failure gives a warning and leaves the handle null; the drawing code tests for that.
    if (!hatchBitmap && !(hatchBitmap = CreateBitmap(8, 8, 1, 1, rows))) Warn("CreateBitmap hatchPattern");
    if (!hatchBrush && hatchBitmap && !(hatchBrush = CreatePatternBrush(hatchBitmap)))
      Warn("CreatePatternBrush hatchBitmap");
    if (!blackDottedPen && !(blackDottedPen = CreatePen(PS_DOT, 0, RGB(0, 0, 0)))) Warn("CreatePen PS_DOT");
    static const struct {
      int slots[2];
      int id;
      const char* warning;
    } cursors[] = {
        {{0, 2}, 100, "LoadCursor CUR_TRACKNWSE"}, {{1, 3}, 101, "LoadCursor CUR_TRACKNESW"},
        {{4, 6}, 102, "LoadCursor CUR_TRACKNS"},   {{5, 7}, 103, "LoadCursor CUR_TRACKWE"},
        {{8, 8}, 104, "LoadCursor CUR_TRACK4WAY"}, {{9, 9}, 105, "LoadCursor CUR_MOVE4WAY"},
    };
    for (const auto& c : cursors) {
      if (rghCursors[c.slots[0]]) continue;  // loaded by an earlier tracker
      HCURSOR h = pln::report::OwnCursor(c.id);  // kept for the life of the process
      if (!h) Warn(c.warning);
      rghCursors[c.slots[0]] = rghCursors[c.slots[1]] = h;
    }
    nHandleSize = static_cast<int>(GetProfileIntA("windows", "oleinplaceborderwidth", 50));
  }
  ++nInUse;
  nStyle = 0;
  // With the default handle size of 50 the minimum is 100 by 100.
  sizeMin = SIZE{nHandleSize * 2, nHandleSize * 2};
}

void DRectTracker::NormalizeARect(RECT& r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.bottom > r.top) std::swap(r.bottom, r.top);
}

bool DRectTracker::PixelInRect(const RECT& r, int x, int y) {
  // Points on the four edges count as inside, and bottom is the smaller y, so the rectangle must
  // be in order.
  return x >= r.left && x <= r.right && y >= r.bottom && y <= r.top;
}

int DRectTracker::GetHandleSize() const {
  int size = nHandleSize;
  if (!(nStyle & resizeOutside)) {
    // Two handles must fit side by side within the smaller dimension: at a size of 50 and a width
    // of 60, 60 < 100 gives handles of 30.
    const int smaller = std::min(std::abs(bounds.right - bounds.left), std::abs(bounds.top - bounds.bottom));
    if (smaller < size * 2) size = smaller / 2;
  }
  return size;
}

unsigned DRectTracker::GetHandleMask() const {
  const int size = GetHandleSize();
  unsigned mask = 0x0F;
  // The corners are there at any size, but middle handles need room. Bits 4 and 6 (top and bottom)
  // need a width of three handles plus 5: with size 50, 155 is enough and 154 is not. Bits 5 and 7
  // ask the same of the height.
  if (std::abs(bounds.right - bounds.left) - 3 * size >= 5) mask |= 0x50;
  if (std::abs(bounds.top - bounds.bottom) - 3 * size >= 5) mask |= 0xA0;
  return mask;
}

void DRectTracker::GetHandleRect(int handle, RECT* out) const {
  RECT r = bounds;
  NormalizeARect(r);
  const int size = GetHandleSize();
  int grow = 0;
  if (nStyle & (solidLine | dottedLine)) grow += 1;
  if (nStyle & resizeOutside) grow += size - 1;
  r.left -= grow, r.top += grow, r.right += grow, r.bottom -= grow;
  // r is already put in order, so the handle number of an inverted tracker has to be mirrored to
  // match.
  const int h = NormalizeHit(handle);
  if (h < 0 || h > 7) {
    *out = RECT{0, 0, 0, 0};
    return;
  }
  const HandleInfo& info = kHandles[h];
  const int x = (h == 1 || h == 2 || h == 5) ? r.right : r.left;
  const int y = (h == 2 || h == 3 || h == 6) ? r.bottom : r.top;
  const int w = r.right - r.left, ht = r.top - r.bottom;
  // For edges 0 to 100 both ways and a size of 10, without any growth, handle 4 spans x 45 to 55
  // and y 100 down to 90, and handle 2 spans x 90 to 100 and y 10 down to 0.
  const int left = x + size * info.cenX + (w - size) * info.offX / 2;
  const int top = y - size * info.cenY - (ht - size) * info.offY / 2;
  *out = RECT{left, top, left + size, top - size};
}

void DRectTracker::GetTrueRect(RECT* out) const {
  RECT r = bounds;
  NormalizeARect(r);
  const bool outline = (nStyle & (solidLine | dottedLine)) != 0;
  int d;
  if (nStyle & (hatchedBorder | resizeOutside)) {
    // At a handle size of 50 the border reaches 49 units out, or 50 with an outline.
    d = GetHandleSize() - (outline ? 0 : 1);
  } else {
    d = outline ? 1 : 0;
  }
  *out = RECT{r.left - d, r.top + d, r.right + d, r.bottom - d};
}

int DRectTracker::NormalizeHit(int hit) const {
  if (hit < 0 || hit > 7) return hit;
  // Each inverted axis mirrors the code in turn: corner 0 inverted both ways goes to 1 by x and
  // then to 2 by y. Codes outside 0 to 7 pass unchanged.
  if (bounds.right - bounds.left < 0) hit = kHandles[hit].invX;
  if (bounds.top - bounds.bottom < 0) hit = kHandles[hit].invY;
  return hit;
}

int DRectTracker::Hit(int x, int y) {
  RECT t;
  GetTrueRect(&t);
  return PixelInRect(t, x, y) ? 1 : 0;
}

int DRectTracker::HitTestHandles(POINT p) {
  RECT t;
  GetTrueRect(&t);
  if (!PixelInRect(t, p.x, p.y)) return hitNothing;
  if (nStyle & (resizeInside | resizeOutside)) {
    const unsigned mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
      // Handles that are not drawn cannot be hit; where two overlap, the lower number wins.
      if (!(mask & (1u << i))) continue;
      RECT h;
      GetHandleRect(i, &h);
      NormalizeARect(h);
      if (PixelInRect(h, p.x, p.y)) return i;
    }
  }
  if (nStyle & hatchedBorder) return PtInRect(p.x, p.y) ? hitMiddle : hitNothing;
  return hitMiddle;
}

int DRectTracker::HitTest(POINT p) {
  RECT t;
  GetTrueRect(&t);
  if (!PixelInRect(t, p.x, p.y)) return hitNothing;
  if (nStyle & (resizeInside | resizeOutside)) return HitTestHandles(p);
  return hitMiddle;
}

void DRectTracker::Inflate(int dx, int dy) {
  bounds.left -= dx;
  bounds.top += dy;
  bounds.right += dx;
  bounds.bottom -= dy;
}

int DRectTracker::SetCursor(HWND window, unsigned hitCode) {
  if (hitCode != HTCLIENT) return 0;
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(window, &p);
  // The mouse comes in client pixels, while the bounds are in the logical units of ownDC.
  if (ownDC) DPtoLP(ownDC, &p, 1);
  int hit = HitTest(p);
  if (hit < 0) return 0;
  hit = NormalizeHit(hit);
  if (hit == hitMiddle && !PtInRect(p.x, p.y) && (nStyle & hatchedBorder)) hit = kMoveCursor;
  ::SetCursor(rghCursors[hit]);
  return 1;
}

int DRectTracker::SetCursor(POINT p) {
  int hit = HitTest(p);
  if (hit < 0) return 0;
  if (hit != hitMiddle) {
    ::SetCursor(rghCursors[NormalizeHit(hit)]);
    return 1;
  }
  RECT r = bounds;
  NormalizeARect(r);
  const bool far = p.x < r.left - kNearRect || p.x > r.right + kNearRect || p.y > r.top + kNearRect ||
                   p.y < r.bottom - kNearRect;
  ::SetCursor(rghCursors[far && (nStyle & hatchedBorder) ? kMoveCursor : hitMiddle]);
  return 1;
}

void DRectTracker::Draw(HDC dc) {
  if (!dc) return;
  // RestoreDC takes the shared pen and brush out of the DC again, so the last destructor can
  // delete them.
  const int saved = SaveDC(dc);
  RECT r = bounds;
  NormalizeARect(r);
  if (nStyle & (solidLine | dottedLine)) {
    HPEN outline = (nStyle & dottedLine) && blackDottedPen ? blackDottedPen
                                                            : static_cast<HPEN>(GetStockObject(BLACK_PEN));
    SelectObject(dc, outline);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SetROP2(dc, R2_COPYPEN);
    Rectangle(dc, r.left - 1, r.top + 1, r.right + 1, r.bottom - 1);
  }
  if ((nStyle & (hatchInside | hatchedBorder)) && hatchBrush) UnrealizeObject(hatchBrush);
  if ((nStyle & hatchInside) && hatchBrush) {
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, hatchBrush);
    SetBkMode(dc, TRANSPARENT);
    SetROP2(dc, R2_MASKNOTPEN);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
  }
  if ((nStyle & hatchedBorder) && hatchBrush) {
    SelectObject(dc, hatchBrush);
    SetBkMode(dc, OPAQUE);
    RECT t;
    GetTrueRect(&t);
    // With y growing upwards the heights are negative, so a strip runs down from its upper edge.
    // Top and bottom take the full width, left and right just the part between them.
    PatBlt(dc, t.left, t.top, t.right - t.left, r.top - t.top, kHatchRop);
    PatBlt(dc, t.left, r.bottom, t.right - t.left, t.bottom - r.bottom, kHatchRop);
    PatBlt(dc, t.left, r.top, r.left - t.left, r.bottom - r.top, kHatchRop);
    PatBlt(dc, r.right, r.top, t.right - r.right, r.bottom - r.top, kHatchRop);
  }
  if (nStyle & (resizeInside | resizeOutside)) {
    const unsigned mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
      if (!(mask & (1u << i))) continue;
      RECT h;
      GetHandleRect(i, &h);
      PatBlt(dc, h.left, h.top, h.right - h.left, h.bottom - h.top, BLACKNESS);
    }
  }
  RestoreDC(dc, saved);
}

void DRectTracker::DrawTempRect(HDC dc, const RECT& r) {
  if (!dc) return;
  const int saved = SaveDC(dc);
  RECT n = r;
  NormalizeARect(n);
  SelectObject(dc, blackDottedPen ? static_cast<HGDIOBJ>(blackDottedPen) : GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  // This mode undoes itself: drawing the same rectangle again restores the picture, which
  // TrackHandle uses to erase the outline.
  SetROP2(dc, R2_NOTXORPEN);
  Rectangle(dc, n.left, n.top, n.right, n.bottom);
  RestoreDC(dc, saved);
}

void DRectTracker::OnChangedRect(const RECT&) {}

void DRectTracker::AdjustRect(int hit) {
  if (hit == hitMiddle) return;
  // Sizes as they count: their absolute values when the rectangle may turn inside out. y grows upwards, so
  // the height is top - bottom.
  const auto size = [this](int v) { return allowInvert ? std::abs(v) : v; };
  const auto sumFails = [&] {
    return size(bounds.right - bounds.left) + size(bounds.top - bounds.bottom) < sizeMin.cx + sizeMin.cy;
  };
  // The limit is on the sum of both sizes: with a minimum of 100 by 100, 60 by 300 is left alone,
  // while 60 by 100 is corrected.
  if (!sumFails()) return;
  LONG *px, *py;
  LONG xEdge, yEdge;
  GetModifyPointers(hit, px, py, xEdge, yEdge);
  // The moving edge is set from the fixed one: the minimum with the former sign (1 for a size of 0).
  const auto minimum = [this](int v, int least) { return (allowInvert && v < 0 ? -1 : 1) * least; };
  if (px && size(bounds.right - bounds.left) < sizeMin.cx) {
    const int want = minimum(bounds.right - bounds.left, sizeMin.cx);
    if (px == &bounds.right) bounds.right = bounds.left + want;
    else bounds.left = bounds.right - want;
  }
  // The new width may already satisfy the sum, in which case the height is left small.
  if (py && sumFails() && size(bounds.top - bounds.bottom) < sizeMin.cy) {
    const int want = minimum(bounds.top - bounds.bottom, sizeMin.cy);
    if (py == &bounds.bottom) bounds.bottom = bounds.top - want;
    else bounds.top = bounds.bottom + want;
  }
}

void DRectTracker::GetModifyPointers(int hit, LONG*& px, LONG*& py, LONG& xDiff, LONG& yDiff) {
  // The middle code moves left and top, like corner 0. An axis without a moving edge yields a null
  // pointer and its centre coordinate.
  if (hit == hitMiddle) hit = 0;
  px = nullptr;
  py = nullptr;
  switch (hit) {
    case 1: case 2: case 5: px = &bounds.right; break;
    case 0: case 3: case 7: px = &bounds.left; break;
    default: break;
  }
  switch (hit) {
    case 2: case 3: case 6: py = &bounds.bottom; break;
    case 0: case 1: case 4: py = &bounds.top; break;
    default: break;
  }
  xDiff = px ? *px : bounds.left + (bounds.right - bounds.left) / 2;
  yDiff = py ? *py : bounds.bottom + (bounds.top - bounds.bottom) / 2;
}

bool DRectTracker::TrackHandle(int hit, HWND w, POINT p) {
  const RECT saved = bounds;
  const int width = bounds.right - bounds.left, height = bounds.top - bounds.bottom;
  ::SetCapture(w);
  LONG *px, *py;
  LONG xEdge, yEdge;
  GetModifyPointers(hit, px, py, xEdge, yEdge);
  // The distance from the grab point to the edge is kept, so nothing jumps: grabbed at 105 with
  // the edge at 100, a move to 125 puts the edge at 120.
  const LONG xDiff = p.x - xEdge, yDiff = p.y - yEdge;
  HDC dc = ownDC ? ownDC : GetDC(w);
  bool moved = false;      // the mouse moved the rectangle (an outline is drawn)
  bool cancelled = false;  // a key, or the capture went elsewhere
  for (;;) {
    // Checked before GetMessage, which could otherwise wait after the capture is gone, and again
    // after it, since the capture may change during the wait.
    if (::GetCapture() != w || !IsWindow(w)) {
      cancelled = true;
      break;
    }
    MSG msg;
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // the application's loop sees it too
      cancelled = true;
      break;
    }
    if (::GetCapture() != w || !IsWindow(w)) {
      DispatchMessageA(&msg);
      cancelled = true;
      break;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      // A key cancels the drag, but a modifier held for a copy repeats its key: it goes on. Every key
      // that cancels erases the outline.
      if (IsModifierKey(msg.wParam)) continue;
      if (moved) DrawTempRect(dc, bounds);
      cancelled = true;
      break;
    }
    if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP) {
      DispatchMessageA(&msg);
      continue;
    }
    // The signed macros matter, because a captured mouse can report coordinates left of or above
    // the window.
    POINT q{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    if (msg.hwnd && msg.hwnd != w) MapWindowPoints(msg.hwnd, w, &q, 1);
    if (dc) DPtoLP(dc, &q, 1);
    const RECT old = bounds;
    if (px) *px = q.x - xDiff;
    if (py) *py = q.y - yDiff;
    if (hit == hitMiddle) {
      // The middle moves the top-left corner; the opposite edges follow at the remembered size.
      bounds.right = bounds.left + width;
      bounds.bottom = bounds.top - height;
    }
    AdjustRect(hit);
    const bool release = msg.message == WM_LBUTTONUP;
    if (!SameRect(old, bounds) || release) {
      // Erases the outline drawn for the old position; before the first move there is none to
      // erase.
      if (moved) DrawTempRect(dc, old);
      OnChangedRect(old);
      if (!release) moved = true;
    }
    if (release) break;
    if (!SameRect(old, bounds)) {
      DrawTempRect(dc, bounds);
      // Outside painting the window layer draws on an image: the window shows the moving rectangle when it
      // repaints (the report window paints its tracker).
      InvalidateRect(w, nullptr, FALSE);
    }
  }
  if (!ownDC && dc) ReleaseDC(w, dc);
  if (::GetCapture() == w) ::ReleaseCapture();
  // A press and release with no move in between counts as no drag, even if the release point
  // differs slightly.
  if (cancelled || !moved) bounds = saved;
  return !SameRect(saved, bounds);
}

int DRectTracker::Track(HWND w, POINT p, int invert) {
  const int hit = HitTestHandles(p);
  if (hit < 0) return 0;
  SetCursor(p);
  allowInvert = invert;
  if (!TrackHandle(hit, w, p)) return 0;
  // Messages dispatched during the drag may have destroyed the window.
  if (!IsWindow(w)) return 0;
  HDC dc = ownDC ? ownDC : GetDC(w);
  if (!dc) return 0;
  // In this mode the first Draw erases the target at its old place and the second shows it at the
  // new one, with ReAdjust taking over the bounds in between.
  const int rop = SetROP2(dc, R2_NOTXORPEN);
  target->Draw(dc);
  target->ReAdjust(&bounds);
  target->Draw(dc);
  SetROP2(dc, rop);
  if (!ownDC) ReleaseDC(w, dc);
  return 1;
}

int DRectTracker::TrackRubberBand(HWND w, POINT p, int invert) {
  bounds = RECT{p.x, p.y, p.x, p.y};
  allowInvert = invert;
  // Starts from an empty rectangle at the point and drags corner 2, right and bottom, so p stays
  // the fixed corner. The result is left in bounds; the target is not changed.
  return TrackHandle(2, w, p) ? 1 : 0;
}
