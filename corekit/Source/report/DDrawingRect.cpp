/*
 * Draws the shapes of a report and lets line, rectangle, arrow and freehand drawings follow the
 * mouse. Shapes keep a frame and select their pen and brush around a single GDI call. Drawings
 * keep a point array of fixed capacity, and their bounds are derived from it, so code that changes
 * points directly has to call ReDeploy. A drawing starts in its constructor, is updated by
 * MouseMove and gets its final points in LButtonUp. Top is the larger y throughout, and pens and
 * brushes are borrowed handles that nothing here deletes.
 */
#include "DDrawingRect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "DGdi.h"
#include "DataObject.h"

// ---- shapes ----

DRectRect::DRectRect(int left, int top, int right, int bottom, HPEN pen, HBRUSH brush, int id)
    : DRect(left, top, id, 0), pen(pen), brush(brush) {
  bounds = RECT{left, top, right, bottom};
}

DRectRect::DRectRect(const DRectRect& o) : DRect(o), pen(o.pen), brush(o.brush) {}
// Pen and brush are not read from the buffer, so a shape made this way is drawn with whatever the
// DC has selected.
DRectRect::DRectRect(DDataObject& buffer) : DRect(buffer), pen(nullptr), brush(nullptr) {}

// A null handle leaves the DC's own object in place, and the null stored as the old object tells
// restore that there is nothing to put back.
void DRectRect::select(HDC dc, HGDIOBJ& oldPen, HGDIOBJ& oldBrush) const {
  oldPen = pen ? SelectObject(dc, pen) : nullptr;
  oldBrush = brush ? SelectObject(dc, brush) : nullptr;
}

void DRectRect::restore(HDC dc, HGDIOBJ oldPen, HGDIOBJ oldBrush) {
  if (oldBrush) SelectObject(dc, oldBrush);
  if (oldPen) SelectObject(dc, oldPen);
}

void DRectRect::Draw(HDC dc) {
  HGDIOBJ p, b;
  select(dc, p, b);
  Rectangle(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
  restore(dc, p, b);
}

DDiamondRect::DDiamondRect(int left, int top, int right, int bottom, HPEN pen, HBRUSH brush, int id)
    : DRectRect(left, top, right, bottom, pen, brush, id) {}

void DDiamondRect::Draw(HDC dc) {
  int mx = (bounds.left + bounds.right) / 2, my = (bounds.top + bounds.bottom) / 2;
  // The corners are the middles of the four sides, listed in order round the frame so that the
  // polygon doesn't cross itself.
  POINT p[4] = {{mx, bounds.top}, {bounds.right, my}, {mx, bounds.bottom}, {bounds.left, my}};
  HGDIOBJ op, ob;
  select(dc, op, ob);
  Polygon(dc, p, 4);
  restore(dc, op, ob);
}

// A corner of 0 asks for a default: an eighth of the width and a quarter of the height, so a frame
// 800 by 400 gets 100 and 100.
DRoundRectRect::DRoundRectRect(int left, int top, int right, int bottom, HPEN pen, HBRUSH brush, int cx, int cy,
                               int id)
    : DRectRect(left, top, right, bottom, pen, brush, id),
      cornerX(cx ? cx : (right - left) / 8),
      cornerY(cy ? cy : (top - bottom) / 4) {}

DRoundRectRect::DRoundRectRect(DDataObject& buffer) : DRectRect(buffer) {
  // The corner sizes are not in the buffer, so the defaults are worked out again from the bounds
  // just read.
  cornerX = GetWidth() / 8;
  cornerY = GetHeight() / 4;
}

void DRoundRectRect::Draw(HDC dc) {
  HGDIOBJ p, b;
  select(dc, p, b);
  // The corners are kept as radii, while RoundRect wants the full width and height of the corner
  // ellipse.
  RoundRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom, 2 * cornerX, 2 * cornerY);
  restore(dc, p, b);
}

// Turns centre and radii into a frame, with cy + ry as the top because y grows upwards.
DEllipseRect::DEllipseRect(int cx, int cy, int rx, int ry, HPEN pen, HBRUSH brush, int id)
    : DRoundRectRect(cx - rx, cy + ry, cx + rx, cy - ry, pen, brush, 0, 0, id) {}

void DEllipseRect::Draw(HDC dc) {
  HGDIOBJ p, b;
  select(dc, p, b);
  Ellipse(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
  restore(dc, p, b);
}

namespace {
// A point on the ray from the centre at an angle, well away from the centre.
POINT OnRay(int cx, int cy, int rx, int ry, int degrees) {
  double a = degrees * M_PI / 180.0;
  // Arc uses only the direction of the point, so its distance is free. Radii 100 and 50 at 90
  // degrees give a point 200 above the centre; the minimum of 1 keeps it off the centre when both
  // radii are 0.
  double r = std::max({rx, ry, 1}) * 2.0;
  return POINT{cx + static_cast<LONG>(r * std::cos(a)), cy + static_cast<LONG>(r * std::sin(a))};
}
}  // namespace

DArcRect::DArcRect(int cx, int cy, int rx, int ry, int startAngle, int endAngle, HPEN pen, int id)
    : DEllipseRect(cx, cy, rx, ry, pen, nullptr, id),
      startPoint(OnRay(cx, cy, rx, ry, startAngle)),
      endPoint(OnRay(cx, cy, rx, ry, endAngle)) {}

// The points are set only once all four numbers are read, so a short buffer leaves both at (0,0)
// and not half filled.
DArcRect::DArcRect(DDataObject& buffer) : DEllipseRect(buffer), startPoint{0, 0}, endPoint{0, 0} {
  int v[4];
  for (int& x : v)
    if (!buffer.Get(x)) return;
  startPoint = POINT{ClipCoord(v[0]), ClipCoord(v[1])};
  endPoint = POINT{ClipCoord(v[2]), ClipCoord(v[3])};
}

int DArcRect::PutInClipBuffer(DDataObject& buffer) {
  return DRect::PutInClipBuffer(buffer) && buffer.Put(static_cast<int>(startPoint.x)) &&
                 buffer.Put(static_cast<int>(startPoint.y)) && buffer.Put(static_cast<int>(endPoint.x)) &&
                 buffer.Put(static_cast<int>(endPoint.y))
             ? 1
             : 0;
}

void DArcRect::Draw(HDC dc) {
  HGDIOBJ p = pen ? SelectObject(dc, pen) : nullptr;
  Arc(dc, bounds.left, bounds.top, bounds.right, bounds.bottom, startPoint.x, startPoint.y, endPoint.x,
      endPoint.y);
  if (p) SelectObject(dc, p);
}

// ---- drawings ----

DDrawingRect::DDrawingRect(int x, int y, HPEN pen, int id) : DRect(x, y, id, 0), pen(pen) { AddPoint(x, y); }

DDrawingRect::DDrawingRect(const DDrawingRect& o) : DRect(o), count(o.count), pen(o.pen) {
  std::copy_n(o.points, count, points);
}

DDrawingRect::DDrawingRect(DDataObject& buffer) : DRect(buffer), pen(nullptr) {
  long p = 0, n = 0;
  bool ok = buffer.Get(p) && buffer.Get(n);
  // The buffer holds a pen table index, not a handle. If it can't be read, index 0 stands in for
  // it.
  pen = PenFromClip(ok ? p : 0);
  if (!ok || n < 0) n = 0;
  for (long i = 0; i < n; ++i) {
    int x, y;
    if (!buffer.Get(x) || !buffer.Get(y)) break;
    if (count < kMaxPoints) points[count++] = POINT{ClipCoord(x), ClipCoord(y)};  // the rest is read past
  }
  // Bounds worked out from the points replace those DRect read; with no points, the ones from the
  // buffer stay.
  if (count) ReDeploy();
}

// Points beyond the capacity are dropped silently. The first point sets the bounds and later ones
// only widen them: (10,10) and then (30,5) give left 10, top 10, right 30, bottom 5.
void DDrawingRect::AddPoint(int x, int y) {
  if (count >= kMaxPoints) return;
  points[count++] = POINT{x, y};
  if (count == 1) {
    bounds = RECT{x, y, x, y};
    return;
  }
  NormalizeRect();
  if (x < bounds.left) bounds.left = x;
  if (x > bounds.right) bounds.right = x;
  if (y > bounds.top) bounds.top = y;
  if (y < bounds.bottom) bounds.bottom = y;
}

// An empty drawing stays empty. The bounds must shrink to the remaining point here, because
// AddPoint would only widen the old ones.
void DDrawingRect::keepFirst() {
  count = std::min(count, 1);
  ReDeploy();
}

void DDrawingRect::Draw(HDC dc) {
  HGDIOBJ old = pen ? SelectObject(dc, pen) : nullptr;
  Polyline(dc, points, count);
  if (old) SelectObject(dc, old);
}

// Drawing the same points twice in this mode brings the old pixels back. The tools erase their
// last outline this way, so the points may not change between drawing and erasing.
void DDrawingRect::drawXor(HDC dc) {
  int rop = SetROP2(dc, R2_NOTXORPEN);
  Draw(dc);
  SetROP2(dc, rop);
}

void DDrawingRect::Offset(int dx, int dy) {
  for (int i = 0; i < count; ++i) points[i].x += dx, points[i].y += dy;
  ReDeploy();
}

void DDrawingRect::ReDeploy() {
  if (!count) return;
  RECT b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    b.left = std::min(b.left, points[i].x);
    b.right = std::max(b.right, points[i].x);
    b.top = std::max(b.top, points[i].y);
    b.bottom = std::min(b.bottom, points[i].y);
  }
  bounds = b;
}

// Scales every point from the current bounds into the target: from width 100 to width 200, a point
// 30 from the left ends up 60 from the target's left. A flat drawing gets factor 0 on that axis,
// which avoids a division by zero and puts its points on the target's left or top edge. The bounds
// must stay unchanged until the loop ends, as each point is measured from them.
void DDrawingRect::ReAdjust(RECT* target) {
  if (!target) return;
  int w = GetWidth(), h = GetHeight();
  double sx = w ? static_cast<double>(target->right - target->left) / w : 0.0;
  double sy = h ? static_cast<double>(target->top - target->bottom) / h : 0.0;
  for (int i = 0; i < count; ++i) {
    points[i].x = static_cast<LONG>(sx * (points[i].x - bounds.left)) + target->left;
    points[i].y = static_cast<LONG>(sy * (points[i].y - bounds.top)) + target->top;
  }
  ReDeploy();
}

namespace {
// The truncated length of (dx, dy); the squares of 32-bit differences are taken as doubles.
int64_t Length(int64_t dx, int64_t dy) {
  const double x = static_cast<double>(dx), y = static_cast<double>(dy);
  return static_cast<int64_t>(std::sqrt(x * x + y * y));
}
}  // namespace

// Measures the detour through the point, not the perpendicular distance: the way to both ends less
// the segment's length. For the segment (0,0) to (100,0), the point (50,20) gives 53 + 53 - 100 =
// 6. Because lengths are truncated, a point on the line can give -1.
int DDrawingRect::HitDist(int x, int y) {
  if (count < 2) return kNotNear;
  int64_t best = kNotNear;
  const int64_t px = x, py = y;
  for (int i = 1; i < count; ++i) {
    const int64_t ax = points[i - 1].x, ay = points[i - 1].y, bx = points[i].x, by = points[i].y;
    // Segments without length are left out; the mouse tools create them by starting with equal
    // points.
    if (ax == bx && ay == by) continue;
    // A point more than 32 units outside the segment's box is skipped before any square root is
    // taken.
    if (px < std::min(ax, bx) - 32 || px > std::max(ax, bx) + 32 || py < std::min(ay, by) - 32 ||
        py > std::max(ay, by) + 32)
      continue;
    best = std::min(best, Length(px - ax, py - ay) + Length(px - bx, py - by) - Length(bx - ax, by - ay));
  }
  return static_cast<int>(best);
}

int DDrawingRect::PutInClipBuffer(DDataObject& buffer) {
  if (!DRect::PutInClipBuffer(buffer) || !buffer.Put(PenToClip(pen)) || !buffer.Put(static_cast<long>(count)))
    return 0;
  for (int i = 0; i < count; ++i)
    if (!buffer.Put(static_cast<int>(points[i].x)) || !buffer.Put(static_cast<int>(points[i].y))) return 0;
  return 1;
}

DFreehandRect::DFreehandRect(int x, int y, HPEN pen, int id) : DDrawingRect(x, y, pen, id) { AddPoint(x, y); }

void DFreehandRect::MouseMove(HDC dc, int x, int y) {
  AddPoint(x, y);
  Draw(dc);
}

void DFreehandRect::LButtonUp(HDC dc, int, int) { Draw(dc); }

DLineRect::DLineRect(int x, int y, HPEN pen, int id) : DDrawingRect(x, y, pen, id) {
  AddPoint(x, y);
  AddPoint(x, y);
}

// The order matters: erase the old line while its points are still there, replace the end point,
// then draw the new line.
void DLineRect::MouseMove(HDC dc, int x, int y) {
  drawXor(dc);
  keepFirst();
  AddPoint(x, y);
  drawXor(dc);
}

// Removes the last outline before the final line is drawn in the DC's normal mode.
void DLineRect::LButtonUp(HDC dc, int x, int y) {
  drawXor(dc);
  AddEndPoint(x, y);
  Draw(dc);
  ReDeploy();
}

void DLineRect::AddEndPoint(int x, int y) {
  keepFirst();
  AddPoint(x, y);
}

DRectDrawRect::DRectDrawRect(int x, int y, HPEN pen, int id) : DDrawingRect(x, y, pen, id) {
  for (int i = 0; i < 5; ++i) AddPoint(x, y);
}

// Rebuilds the outline as five points that end where they began. From (0,0) with the mouse at
// (100,-50) they are (0,0), (0,-50), (100,-50), (100,0) and (0,0).
void DRectDrawRect::closedRect(int x, int y) {
  POINT s = points[0];
  keepFirst();
  AddPoint(s.x, y);
  AddPoint(x, y);
  AddPoint(x, s.y);
  AddPoint(s.x, s.y);
}

void DRectDrawRect::MouseMove(HDC dc, int x, int y) {
  drawXor(dc);
  closedRect(x, y);
  drawXor(dc);
}

void DRectDrawRect::LButtonUp(HDC dc, int x, int y) {
  drawXor(dc);
  closedRect(x, y);
  Draw(dc);
  ReDeploy();
}

DArrowRect::DArrowRect(int x, int y, HPEN pen, int id) : DDrawingRect(x, y, pen, id) {
  AddPoint(x, y);
  AddPoint(x, y);
}

void DArrowRect::MouseMove(HDC dc, int x, int y) {
  drawXor(dc);
  keepFirst();
  AddPoint(x, y);
  drawXor(dc);
}

// While dragging only the shaft is shown; the head is added here, once the end point is final.
void DArrowRect::LButtonUp(HDC dc, int x, int y) {
  drawXor(dc);
  AddArrowHead(x, y);
  Draw(dc);
  ReDeploy();
}

void DArrowRect::AddArrowHead(int x, int y) {
  POINT s = points[0];
  keepFirst();
  ReDeploy();
  // Without a direction there is no head, and the division by len below would be by zero. The
  // drawing then keeps just its first point.
  if (x == s.x && y == s.y) return;
  double len = std::sqrt(static_cast<double>(x - s.x) * (x - s.x) + static_cast<double>(y - s.y) * (y - s.y));
  double ux = (x - s.x) / len, uy = (y - s.y) / len;
  // The direction turned by 90 degrees, used to set the barbs off to each side of the shaft.
  double nx = -uy, ny = ux;
  AddPoint(x, y);
  // Each barb ends 240 units back from the tip and 120 to the side: an arrow from (0,0) to
  // (1000,0) gets (760,120) and (760,-120). The tip is added again in between because the whole
  // arrow is one unbroken line.
  AddPoint(static_cast<int>(x - 240 * ux + 120 * nx), static_cast<int>(y - 240 * uy + 120 * ny));
  AddPoint(x, y);
  AddPoint(static_cast<int>(x - 240 * ux - 120 * nx), static_cast<int>(y - 240 * uy - 120 * ny));
}
