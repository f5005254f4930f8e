// The report item: a rectangle in page coordinates (twips, y growing upwards, so top >= bottom) with a hit id,
// that draws itself on a device context, moves, answers hit tests and writes itself into a clip buffer. Every
// item of a report page derives from it; the containers (DRectArray and its kinds) hold items by pointer.
#pragma once

#include "owl/win/wingdi.h"
#include "plnexport.h"

class DDataObject;

// Item kinds (isA). Drawings of a line, an arrow, a freehand stroke and a rectangle have kinds of their own
// so that copies and clip buffers keep them.
enum DRectKind {
  kRect = 0,
  kBannerRect = 1,
  kTextRect = 2,
  kColumnRect = 3,
  kBitmapRect = 4,
  kRectRect = 5,
  kRoundRectRect = 6,
  kEllipseRect = 7,
  kArcRect = 8,
  kDiamondRect = 9,
  kLineRect = 10,
  kArrowRect = 11,
  kFreehandRect = 12,
  kWavRect = 13,
  kAviRect = 14,
  kMediaRect = 15,
  kRectDrawRect = 16,
  kMetafileRect = 17,  // record kinds in clip buffers of items whose isA is 0
  kDrawingRect = 18,
  kLegendRect = 20,
  kLineGraphRect = 21,
  kCellRect = 40,
  kRectArray = 41,
  kPagedRect = 42,
  kPageRect = 43,
  kAnnotations = 44,
};

// "Not near" for HitDist.
constexpr int kNotNear = 32767;
// The margin of hit tests around an item's bounds.
constexpr int kHitMargin = 10;
// Coordinates read from a clip buffer are kept within this distance of the page's origin (about 300 metres),
// so that the items' sums and differences of coordinates stay in range.
constexpr int kMaxCoord = 1 << 24;
inline int ClipCoord(int v) { return v < -kMaxCoord ? -kMaxCoord : v > kMaxCoord ? kMaxCoord : v; }

class PLN_EXPORT DRect {
 public:
  // An item of no size at (x, y).
  DRect(int x, int y, int id, long data);
  // Takes id and bounds; data 0, anchor (0, 0).
  DRect(const DRect& other);
  // Reads the base record: left, top, right, bottom (int each), id (long).
  explicit DRect(DDataObject& buffer);
  DRect& operator=(const DRect&) = delete;
  virtual ~DRect();

  virtual int isA() const { return kRect; }
  // A new item of the same kind made by the copy constructor; null for a kind that cannot be copied.
  virtual DRect* Clone() const { return new DRect(*this); }
  // The kind written before the item's record in a clip buffer (isA, unless the kind shares 0).
  virtual int ClipKind() const { return isA(); }

  // Draws only when clip is empty or overlaps the bounds; containers pass it on to their items.
  virtual void Draw(HDC dc, RECT* clip);
  virtual void Draw(HDC dc);
  virtual void MouseMove(HDC dc, int x, int y);
  virtual void LButtonUp(HDC dc, int x, int y);
  virtual void Offset(int dx, int dy);
  // The top-left corner to (x, y).
  virtual void Position(int x, int y);
  virtual void Relocate(int x, int y);
  virtual int NumRects();
  virtual DRect* At(int index);
  // Containers take the item; the base leaves it with the caller.
  virtual void Add(DRect* item);
  virtual DRect* FindHit(int id);
  virtual DRect* FindHit(int x, int y);
  virtual DRect* HitOnLine(int x, int y);
  virtual int HitDist(int x, int y);
  virtual int DeleteAt(int index);
  virtual void ReDeploy();
  virtual void Animate(HWND owner);
  // Text and bitmap items replace their content and return their bounds; null here.
  virtual RECT* Update(HDC dc, char* text);
  virtual void Sleep();
  virtual int GetDecimalPoint(HDC dc);
  virtual int GetBaseline(HDC dc);
  // The item's record (the base record, then the class's own fields); 1 when every put succeeded.
  virtual int PutInClipBuffer(DDataObject& buffer);

  // True when (x, y) lies within 10 units of the bounds.
  bool PtInRect(int x, int y) const;
  // The overlap test of Draw (HDC, RECT*); an empty rectangle overlaps everything.
  bool Intersect(const RECT* clip) const;
  int GetLeft() const { return bounds.left; }
  int GetTop() const { return bounds.top; }
  int GetRight() const { return bounds.right; }
  int GetBottom() const { return bounds.bottom; }
  int GetHeight() const { return bounds.top - bounds.bottom; }
  int GetWidth() const { return bounds.right - bounds.left; }
  int GetId() const { return id; }
  long GetData() const { return data; }
  const RECT& GetBounds() const { return bounds; }
  void SetAnchor(POINT p) { anchor = p; }
  POINT GetAnchor() const { return anchor; }
  void NormalizeRect();
  operator RECT*() { return &bounds; }

  // Grows a bounds rectangle by another: empty bounds become a copy, else the union (y upwards).
  static void Grow(RECT& bounds, const RECT& other);
  static bool IsEmpty(const RECT& r) { return r.left == r.right && r.top == r.bottom; }

 protected:
  int id;
  long data;
  RECT bounds;
  POINT anchor;
};
