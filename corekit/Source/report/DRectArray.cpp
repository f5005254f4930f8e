/*
 * Holds drawable report items in containers: a plain list, a cell with a frame, a page and a set
 * of pages. A container owns the items in its list and passes drawing, moving and hit tests on to
 * them; later items are drawn over earlier ones, so FindHit searches backwards. Writing to a clip
 * buffer puts the base part first, then the items, then a subclass's own fields, and the reading
 * constructors follow the same order. Bounds grow as items are added, and ReDeploy measures them
 * afresh. The paged container forwards drawing and mouse calls to one current page, whose index
 * must be kept valid as pages go.
 */
#include "DRectArray.h"

#include <algorithm>
#include <vector>

#include "ClipBuffer.h"
#include "DBitmapRect.h"
#include "DDrawingRect.h"
#include "DLineGraphRect.h"
#include "DTextRect.h"
#include "DataObject.h"

namespace {
// A record longer than this is never read into memory from a source that cannot say how much it holds.
constexpr long kMaxRecord = 64L << 20;
}  // namespace

// ---- DRectArray ----

DRectArray::DRectArray(int x, int y, int id) : DRect(x, y, id, 0) { items.reserve(63); }

// Makes a deep copy, so the two containers own separate items. An item whose Clone returns null is
// left out, and the copy can then be shorter than its source.
DRectArray::DRectArray(const DRectArray& o) : DRect(o) {
  items.reserve(std::max<size_t>(o.items.size(), 63));
  for (DRect* item : o.items)
    if (DRect* copy = item->Clone()) {
      items.push_back(copy);
      Grow(bounds, copy->GetBounds());
    }
}

DRectArray::DRectArray(DDataObject& buffer) : DRect(buffer) { readItems(buffer); }

DRectArray::~DRectArray() {
  for (DRect* item : items) delete item;
}

// Hands the record to the reading constructor of the class that the kind number selects. An
// unknown kind gives null, and readItems goes on with the next record. A class added here needs a
// ClipKind that returns the same number, since putItems writes that value.
DRect* DRectArray::MakeItem(int kind, DDataObject& r) {
  switch (kind) {
    case kBannerRect: return new DBannerRect(r);
    case kTextRect: return new DTextRect(r);
    case kColumnRect: return new DColumnRect(r);
    case kBitmapRect: return new DBitmapRect(r);
    case kRectRect: return new DRectRect(r);
    case kRoundRectRect: return new DRoundRectRect(r);
    case kEllipseRect: return new DEllipseRect(r);
    case kArcRect: return new DArcRect(r);
    case kDiamondRect: return new DDiamondRect(r);
    case kLineRect: return new DLineRect(r);
    case kArrowRect: return new DArrowRect(r);
    case kFreehandRect: return new DFreehandRect(r);
    case kRectDrawRect: return new DRectDrawRect(r);
    case kDrawingRect: return new DDrawingRect(r);
    case kWavRect: return new DWavRect(r);
    case kAviRect: return new DAviRect(r);
    case kMediaRect: return new DMediaRect(r);
    case kMetafileRect: return new DMetafileRect(r);
    case kLegendRect: return new DLegendRect(r);
    case kLineGraphRect: return new DLineGraphRect(r);
    case kCellRect: return new DCellRect(r);
    case kRectArray: return new DRectArray(r);
    case kPageRect: return new DPageRect(r);
    default: return nullptr;
  }
}

namespace {
// Containers nest in clip buffers; deeper than this their entries are skipped (a forged buffer could nest
// until the stack ran out).
constexpr int kMaxNesting = 16;
// Nesting level of the record being built. It has to live outside the object because each nested
// container is a different object that calls readItems from its own constructor.
int g_nesting = 0;

bool IsContainer(long kind) { return kind == kCellRect || kind == kRectArray || kind == kPageRect; }
}  // namespace

// Reads a count, then a kind, a length and that many bytes per item. Input that ends early or has
// a negative length stops the loop, and the items read so far are kept. The read position passes a
// record before the record is interpreted, so an unknown kind, or an item that reads less than its
// length, does not throw off the next one.
void DRectArray::readItems(DDataObject& buffer) {
  long n = 0;
  if (!buffer.Get(n) || n <= 0) return;
  auto* bytes = dynamic_cast<DBuffer*>(&buffer);
  // Lives outside the loop so that its storage can be reused from record to record.
  std::vector<BYTE> copy;
  for (long i = 0; i < n; ++i) {
    long kind = 0, length = 0;
    if (!buffer.Get(kind) || !buffer.Get(length) || length < 0) return;
    BYTE* record;
    if (bytes) {
      // The record is read where it lies: a view of the buffer's own bytes.
      if (static_cast<unsigned long>(length) > bytes->GetBytesLeft()) return;
      // The pointer must be taken before SetReadPos moves the position past the record.
      record = bytes->GetReadPtr();
      bytes->SetReadPos(bytes->GetReadPos() + static_cast<unsigned>(length));
    } else {
      if (length > kMaxRecord) return;
      copy.assign(static_cast<size_t>(length), 0);
      if (length && !buffer.GetBlob(copy.data(), static_cast<unsigned>(length))) return;
      record = copy.data();
    }
    // Containers at the limit are passed over, while plain items at that depth are still read. The
    // outermost array reads its entries at level 0, a container inside it at level 1, and so on up
    // to 16.
    if (IsContainer(kind) && g_nesting >= kMaxNesting) continue;
    // Raises the level while the item is constructed and lowers it again on leaving the loop body,
    // even if a constructor throws.
    struct Level {
      Level() { ++g_nesting; }
      ~Level() { --g_nesting; }
    } level;
    DBinaryClipBuffer view(record, static_cast<unsigned>(length));
    if (DRect* item = MakeItem(static_cast<int>(kind), view)) {
      items.push_back(item);
      Grow(bounds, item->GetBounds());
    }
  }
}

// Each item is first written to a buffer of its own, because its length has to stand before its
// bytes. On failure it returns 0 and leaves what was already written in the target buffer.
int DRectArray::putItems(DDataObject& buffer) {
  if (!buffer.Put(static_cast<long>(items.size()))) return 0;
  for (DRect* item : items) {
    DBinaryClipBuffer record;
    if (!item->PutInClipBuffer(record)) return 0;
    unsigned n = record.GetBytesUsed();
    if (!buffer.Put(static_cast<long>(item->ClipKind())) || !buffer.Put(static_cast<long>(n)) ||
        (n && !buffer.PutBlob(record.GetHead(), n)))
      return 0;
  }
  return 1;
}

int DRectArray::PutInClipBuffer(DDataObject& buffer) { return DRect::PutInClipBuffer(buffer) && putItems(buffer); }

void DRectArray::Draw(HDC dc, RECT* clip) {
  for (DRect* item : items) item->Draw(dc, clip);
}

void DRectArray::Draw(HDC dc) {
  for (DRect* item : items) item->Draw(dc);
}

DRect* DRectArray::At(int index) {
  return index >= 0 && index < NumRects() ? items[static_cast<size_t>(index)] : nullptr;
}

// Takes ownership of the item. Bounds are only widened here, which avoids a walk over the list for
// each added item.
void DRectArray::Add(DRect* item) {
  if (!item) return;
  items.push_back(item);
  Grow(bounds, item->GetBounds());
}

// An index outside the list, including one equal to the count, appends. An insertion in the middle
// measures the whole container again.
void DRectArray::AddAt(DRect* item, int index) {
  if (!item) return;
  if (index < 0 || index >= NumRects()) {
    Add(item);
    return;
  }
  items.insert(items.begin() + index, item);
  ReDeploy();
}

// Id 0 stands for an item without an id, so it matches nothing. With duplicate ids the item added
// last wins.
DRect* DRectArray::FindHit(int id) {
  if (id == 0) return nullptr;
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if ((*it)->GetId() == id) return *it;
  return nullptr;
}

DRect* DRectArray::FindHit(int x, int y) {
  if (!PtInRect(x, y)) return nullptr;
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if ((*it)->PtInRect(x, y)) return *it;
  return nullptr;
}

// Picks the nearest item under the point, provided its HitDist is below 32. Distances of 40, 20
// and 20 give the second item: 40 is too far, and the later tie is not strictly smaller.
DRect* DRectArray::HitOnLine(int x, int y) {
  if (!PtInRect(x, y)) return nullptr;
  DRect* best = nullptr;
  int dist = 32;
  for (DRect* item : items) {
    if (!item->PtInRect(x, y)) continue;
    int d = item->HitDist(x, y);
    if (d < dist) dist = d, best = item;
  }
  return best;
}

// Bounds are not narrowed here; a caller that needs them exact has to call ReDeploy afterwards.
int DRectArray::DeleteAt(int index) {
  if (index < 0 || index >= NumRects()) return 0;
  delete items[static_cast<size_t>(index)];
  items.erase(items.begin() + index);
  return 1;
}

// The pointer is looked up before it is deleted, so an item that is not in this list is left
// untouched.
int DRectArray::Delete(DRect* item) {
  if (!item) return 0;
  auto it = std::find(items.begin(), items.end(), item);
  if (it == items.end()) return 0;
  delete *it;
  items.erase(it);
  return 1;
}

// Takes the item out without deleting it, so the caller must fetch the pointer with At first and
// then owns it. The result is 1 even for an index outside the list.
int DRectArray::RemoveAt(int index) {
  if (index >= 0 && index < NumRects()) items.erase(items.begin() + index);
  return 1;
}

void DRectArray::Clear() {
  while (!items.empty()) {
    delete items.back();
    items.pop_back();
  }
}

// An empty container keeps the bounds it had, so a cell without a frame or contents still covers
// its rectangle.
void DRectArray::ReDeploy() {
  if (items.empty()) return;
  RECT b{0, 0, 0, 0};
  for (DRect* item : items) Grow(b, item->GetBounds());
  bounds = b;
}

void DRectArray::Sleep() {
  for (DRect* item : items) item->Sleep();
}

void DRectArray::Offset(int dx, int dy) {
  DRect::Offset(dx, dy);
  for (DRect* item : items) item->Offset(dx, dy);
}

// ---- DCellRect ----

DCellRect::DCellRect(int left, int top, int right, int bottom, HPEN pen, HBRUSH brush, int shape, int id)
    : DRectArray(left, top, id), cell{left, top, right, bottom} {
  bounds = cell;
  DRect* frame = nullptr;
  switch (shape) {
    case 0: frame = new DRectRect(left, top, right, bottom, pen, brush, 0); break;
    case 2: frame = new DRoundRectRect(left, top, right, bottom, pen, brush, 0, 0, 0); break;
    case 3:
      // The ellipse takes a centre and two radii. Since y grows upwards, top minus bottom is the
      // positive height: a cell from (720, -720) to (2160, -1440) gives centre (1440, -1080) and
      // radii 720 and 360.
      frame = new DEllipseRect((left + right) / 2, (top + bottom) / 2, (right - left) / 2, (top - bottom) / 2, pen,
                               brush, 0);
      break;
    case 4: frame = new DDiamondRect(left, top, right, bottom, pen, brush, 0); break;
    default: break;
  }
  // The frame goes in directly instead of through Add, so the bounds stay exactly the cell. Being
  // first in the list, it is drawn behind the contents.
  if (frame) items.push_back(frame);
}

DCellRect::DCellRect(const DCellRect& o)
    : DRectArray(o), cell(o.cell), savedLayout(o.savedLayout), savedOrigin(o.savedOrigin) {}

// The cell starts as the bounds just read. The ten numbers are applied only once they have all
// arrived, so a buffer that ends early leaves that fallback in place.
DCellRect::DCellRect(DDataObject& buffer) : DRectArray(buffer), cell(bounds) {
  int v[10];
  for (int& x : v)
    if (!buffer.Get(x)) return;
  for (int& x : v) x = ClipCoord(x);
  cell = RECT{v[0], v[1], v[2], v[3]};
  savedLayout = RECT{v[4], v[5], v[6], v[7]};
  savedOrigin = POINT{v[8], v[9]};
}

int DCellRect::PutInClipBuffer(DDataObject& buffer) {
  if (!DRectArray::PutInClipBuffer(buffer)) return 0;
  const LONG v[10] = {cell.left,        cell.top,          cell.right,    cell.bottom,   savedLayout.left,
                      savedLayout.top, savedLayout.right, savedLayout.bottom, savedOrigin.x, savedOrigin.y};
  for (LONG x : v)
    if (!buffer.Put(static_cast<int>(x))) return 0;
  return 1;
}

// ---- DPageRect ----

DPageRect::DPageRect() : DRectArray(0, 0, 0) {}

DPageRect::DPageRect(const DPageRect& o)
    : DRectArray(o), segmentStart(o.segmentStart), pageSize(o.pageSize), pageOrientation(o.pageOrientation) {}

DPageRect::DPageRect(DDataObject& buffer) : DRectArray(buffer) {
  int w = 0, h = 0;
  if (buffer.Get(w) && buffer.Get(h)) SetPageSize(POINT{ClipCoord(w), ClipCoord(h)});
}

// Without the reset, items added after a clear would lie before segmentStart and would not be
// justified.
void DPageRect::Clear() {
  DRectArray::Clear();
  segmentStart = 0;
}

int DPageRect::PutInClipBuffer(DDataObject& buffer) {
  return DRectArray::PutInClipBuffer(buffer) && buffer.Put(static_cast<int>(pageSize.x)) &&
                 buffer.Put(static_cast<int>(pageSize.y))
             ? 1
             : 0;
}

void DPageRect::SetPageSize(POINT size) {
  if (size.x != 0 && size.y != 0) pageSize = size;
}

// Aligns the items added since the last call, from segmentStart on, and returns their common
// sideways shift. Modes 1 and 6 leave them in place; mode 4 moves them one by one and returns 0.
// As segmentStart ends up at the end of the list, a repeated call with nothing added moves
// nothing.
int DPageRect::ApplyJustify(int mode, RECT& layout, POINT& cursor) {
  const int end = NumRects();
  // Items may have been taken off the page since the last call, so the remembered index can lie
  // past the end.
  const int start = std::min(segmentStart, end);
  int shift = 0;
  if (mode == 4) {
    int m = end - start;
    if (m > 0) {
      // Item centres are spread evenly: 3 items between 720 and 12240 get a gap of 2880 and
      // centres at 3600, 6480 and 9360.
      int gap = (layout.right - layout.left) / (m + 1);
      for (int j = 0; j < m; ++j) {
        DRect* item = items[static_cast<size_t>(start + j)];
        item->Position(layout.left + (j + 1) * gap - item->GetWidth() / 2, item->GetTop());
      }
    }
  } else if (mode != 1 && mode != 6 && start < end) {
    RECT u{0, 0, 0, 0};
    for (int j = start; j < end; ++j) Grow(u, items[static_cast<size_t>(j)]->GetBounds());
    if (mode == 2) {
      shift = layout.right - u.right;
    } else if (mode == 3) {
      // Centres the segment as a whole: between 720 and 12240, a segment from 720 to 3600 shifts
      // by 4320 and ends up from 5040 to 7920.
      shift = (layout.right + layout.left + u.left - u.right) / 2 - u.left;
    } else if (mode == 5) {
      // Brings a decimal point to layout.left, which Tab has set to the tab position. The search
      // goes back from the last item to the first whose point is off that position, and the whole
      // segment moves by that distance.
      for (int j = end - 1; j >= start && shift == 0; --j)
        shift = layout.left - items[static_cast<size_t>(j)]->GetDecimalPoint(nullptr);
    }
    if (shift)
      for (int j = start; j < end; ++j) items[static_cast<size_t>(j)]->Offset(shift, 0);
  }
  // The moved items grow the page's bounds; the whole page is measured again only when the report is built
  // (a walk over every item at each justified line would make a long page quadratic).
  if (mode == 4 || shift)
    for (int j = start; j < end; ++j) Grow(bounds, items[static_cast<size_t>(j)]->GetBounds());
  cursor.x = layout.left;
  segmentStart = end;
  return shift;
}

// ---- DPagedRect ----

DPagedRect::DPagedRect() : DRectArray(0, 0, 0) {}

DPagedRect::DPagedRect(const DPagedRect& o) : DRectArray(o), current(0) {}

void DPagedRect::Draw(HDC dc, RECT* clip) {
  if (DRect* p = current_page()) p->Draw(dc, clip);
}

void DPagedRect::Draw(HDC dc) {
  if (DRect* p = current_page()) p->Draw(dc);
}

void DPagedRect::MouseMove(HDC dc, int x, int y) {
  if (DRect* p = current_page()) p->MouseMove(dc, x, y);
}

void DPagedRect::LButtonUp(HDC dc, int x, int y) {
  if (DRect* p = current_page()) p->LButtonUp(dc, x, y);
}

DRect* DPagedRect::FindHit(int x, int y) {
  DRect* p = current_page();
  return p ? p->FindHit(x, y) : nullptr;
}

DRect* DPagedRect::HitOnLine(int x, int y) {
  DRect* p = current_page();
  return p ? p->HitOnLine(x, y) : nullptr;
}

// The current page is asked first, so with the same id on several pages the visible item wins.
DRect* DPagedRect::FindHit(int id) {
  if (id == 0) return nullptr;
  if (DRect* p = current_page())
    if (DRect* hit = p->FindHit(id)) return hit;
  for (DRect* page : items)
    if (DRect* hit = page->FindHit(id)) return hit;
  return nullptr;
}

void DPagedRect::Sleep() {
  if (DRect* p = current_page()) p->Sleep();
}

// Puts the item on the current page, not in the list of pages. Without a page the item is deleted,
// so the caller must not use it afterwards.
void DPagedRect::Add(DRect* item) {
  if (DRect* p = current_page())
    p->Add(item);
  else
    delete item;  // nobody else would own it
}

int DPagedRect::DeleteAt(int index) {
  int r = DRectArray::DeleteAt(index);
  if (r && index == current) PickNewPage();
  return r;
}

int DPagedRect::RemoveAt(int index) {
  // The base RemoveAt returns 1 in either case, so whether a page really went has to be worked out
  // beforehand.
  bool had = index >= 0 && index < NumRects();
  int r = DRectArray::RemoveAt(index);
  if (had && index == current) PickNewPage();
  return r;
}

int DPagedRect::Delete(DRect* page) {
  int r = DRectArray::Delete(page);
  if (current >= NumPages()) PickNewPage();
  return r;
}

void DPagedRect::ReDeploy() {
  for (DRect* page : items) page->ReDeploy();
}

void DPagedRect::Clear() {
  // Must come before the pages are deleted, since it calls the current page.
  Sleep();
  DRectArray::Clear();
  current = 0;
}

DPageRect* DPagedRect::CurrentPage() { return dynamic_cast<DPageRect*>(current_page()); }

// A negative number converted to unsigned becomes very large and is refused like an index past the
// end. Selecting the current page again does not put it to sleep.
bool DPagedRect::SelectPage(unsigned index) {
  if (index >= static_cast<unsigned>(NumPages())) return false;
  if (static_cast<int>(index) != current) Sleep();
  current = static_cast<int>(index);
  return true;
}

bool DPagedRect::SelectNextPage() {
  if (NumPages() == 0 || AtLastPage()) return false;
  Sleep();
  ++current;
  return true;
}

bool DPagedRect::SelectPrevPage() {
  if (NumPages() == 0 || AtFirstPage()) return false;
  Sleep();
  --current;
  return true;
}

void DPagedRect::GetPageSize(POINT& size) {
  if (DPageRect* p = CurrentPage())
    p->GetPageSize(size);
  else
    size = POINT{0, 0};
}

void DPagedRect::SetPageSize(POINT size) {
  if (DPageRect* p = CurrentPage()) p->SetPageSize(size);
}

void DPagedRect::SetOrientation(int orientation) {
  if (DPageRect* p = CurrentPage()) p->SetOrientation(orientation);
}

int DPagedRect::GetOrientation() {
  DPageRect* p = CurrentPage();
  return p ? p->GetOrientation() : 0;
}

// Calls the base Add by name; this class's own Add would place the new page inside the current
// one. The new page becomes current.
void DPagedRect::AddPage(DRect* page) {
  if (!page) return;
  DRectArray::Add(page);
  current = NumPages() - 1;
}

// After a deletion the following page has slid into the current index, so nothing changes unless
// the last page went: with 3 pages and current 2, deleting it leaves 2 pages and current becomes
// 1.
void DPagedRect::PickNewPage() {
  if (current >= NumPages() && current > 0) --current;
}
