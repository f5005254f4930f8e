/*
 * Base of the report's rectangles: it keeps bounds and an id, moves and hit-tests them, and writes
 * them to or reads them from a clip buffer. Many of its methods do nothing or return a neutral
 * value for derived types to replace. Bounds have y growing upward, so the tests expect bottom not
 * above top.
 */
#include "DRect.h"

#include "DataObject.h"

DRect::DRect(int x, int y, int id, long data) : id(id), data(data), bounds{x, y, x, y}, anchor{0, 0} {}

// The data value and the anchor are not taken over; the copy starts with both at zero.
DRect::DRect(const DRect& other) : id(other.id), data(0), bounds(other.bounds), anchor{0, 0} {}

DRect::DRect(DDataObject& buffer) : id(0), data(0), bounds{0, 0, 0, 0}, anchor{0, 0} {
  int l = 0, t = 0, r = 0, b = 0;
  long i = 0;
  // Read into locals first, so a buffer that ends early leaves the rectangle empty with id 0.
  if (buffer.Get(l) && buffer.Get(t) && buffer.Get(r) && buffer.Get(b) && buffer.Get(i)) {
    bounds = RECT{ClipCoord(l), ClipCoord(t), ClipCoord(r), ClipCoord(b)};
    id = static_cast<int>(i);
  }
}

DRect::~DRect() = default;

// A null or empty clip means no limit. Edges that merely touch count as meeting.
bool DRect::Intersect(const RECT* clip) const {
  if (!clip || IsEmpty(*clip)) return true;
  return clip->right >= bounds.left && clip->left <= bounds.right && clip->bottom <= bounds.top &&
         clip->top >= bounds.bottom;
}

void DRect::Draw(HDC dc, RECT* clip) {
  if (Intersect(clip)) Draw(dc);
}

void DRect::Draw(HDC) {}
void DRect::MouseMove(HDC, int, int) {}
void DRect::LButtonUp(HDC, int, int) {}

void DRect::Offset(int dx, int dy) {
  bounds.left += dx;
  bounds.right += dx;
  bounds.top += dy;
  bounds.bottom += dy;
}

void DRect::Position(int x, int y) { Offset(x - bounds.left, y - bounds.top); }
// Puts the anchor point, not the corner, on the target: with anchor (30, -10), Relocate(100, 200)
// moves the top left to (70, 210).
void DRect::Relocate(int x, int y) { Position(x - anchor.x, y - anchor.y); }
int DRect::NumRects() { return 0; }
DRect* DRect::At(int) { return nullptr; }
void DRect::Add(DRect*) {}
DRect* DRect::FindHit(int) { return nullptr; }
DRect* DRect::FindHit(int, int) { return nullptr; }
DRect* DRect::HitOnLine(int, int) { return nullptr; }
int DRect::HitDist(int, int) { return kNotNear; }
int DRect::DeleteAt(int) { return 0; }
void DRect::ReDeploy() {}
void DRect::Animate(HWND) {}
RECT* DRect::Update(HDC, char*) { return nullptr; }
void DRect::Sleep() {}
int DRect::GetDecimalPoint(HDC) { return bounds.right; }
int DRect::GetBaseline(HDC) { return 0; }

// The order must match the buffer constructor; data is not written.
int DRect::PutInClipBuffer(DDataObject& buffer) {
  return buffer.Put(static_cast<int>(bounds.left)) && buffer.Put(static_cast<int>(bounds.top)) &&
                 buffer.Put(static_cast<int>(bounds.right)) && buffer.Put(static_cast<int>(bounds.bottom)) &&
                 buffer.Put(static_cast<long>(id))
             ? 1
             : 0;
}

bool DRect::PtInRect(int x, int y) const {
  return x >= bounds.left - kHitMargin && x <= bounds.right + kHitMargin && y >= bounds.bottom - kHitMargin &&
         y <= bounds.top + kHitMargin;
}

void DRect::NormalizeRect() {
  if (bounds.right < bounds.left) std::swap(bounds.left, bounds.right);
  if (bounds.top < bounds.bottom) std::swap(bounds.top, bounds.bottom);
}

void DRect::Grow(RECT& b, const RECT& o) {
  // An empty b is replaced, not merged, or its own position would stretch the result: growing an
  // empty b at 0 by 50..80 gives 50..80, not 0..80.
  if (IsEmpty(b)) {
    b = o;
    return;
  }
  if (o.left < b.left) b.left = o.left;
  if (o.right > b.right) b.right = o.right;
  if (o.top > b.top) b.top = o.top;
  if (o.bottom < b.bottom) b.bottom = o.bottom;
}
