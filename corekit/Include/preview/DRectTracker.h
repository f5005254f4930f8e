// The tracker put around an annotation that the user picked on a report page: a dotted outline, a hatched
// border and square handles, with move and resize cursors, and a modal drag loop that moves the annotation or
// one of its edges or corners. It works in the report's logical units (y upwards, so top >= bottom).
#pragma once

#include "DDrawingRect.h"

class PLN_EXPORT DRectTracker : public DDrawingRect {
 public:
  // Style bits.
  enum : unsigned {
    solidLine = 1,
    dottedLine = 2,
    hatchedBorder = 4,
    resizeInside = 8,
    resizeOutside = 16,
    hatchInside = 32,
  };
  // Handles: corners 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left; edges 4 top, 5 right, 6 bottom,
  // 7 left; 8 the middle; -1 nothing.
  static constexpr int hitNothing = -1;
  static constexpr int hitMiddle = 8;

  // Around target, moved 2 units inward on every side, drawn on dc at once. dc also converts the drag's
  // mouse positions (the window's own DC, which keeps the report's mapping).
  DRectTracker(DDrawingRect* target, HDC dc, unsigned style, int allowInvert);
  DRectTracker(const DRectTracker& other);
  DRectTracker& operator=(const DRectTracker& other);
  ~DRectTracker() override;

  DRect* Clone() const override { return new DRectTracker(*this); }
  void Draw(HDC dc) override;
  using DRect::Draw;
  // Keeps the size at least the minimum on an axis whose edge the handle moves.
  virtual void AdjustRect(int hit);
  // Called while dragging whenever the rectangle changes; nothing here.
  virtual void OnChangedRect(const RECT& old);

  // Only for HTCLIENT: the cursor of the handle under the mouse; 0 when the mouse is on nothing.
  int SetCursor(HWND window, unsigned hitCode);
  // The cursor of the handle at p (logical); 0 on nothing.
  int SetCursor(POINT p);
  int HitTest(POINT p);
  // 1 when (x, y) lies in the true rectangle, edges included.
  int Hit(int x, int y);
  void Inflate(int dx, int dy);
  // The handle mirrored through the inverted axes of the rectangle.
  int NormalizeHit(int hit) const;
  // Drags the handle at p; when the rectangle changed, the target is redrawn in it. 1 when it changed.
  int Track(HWND window, POINT p, int allowInvert);
  int TrackRubberBand(HWND window, POINT p, int allowInvert);
  // The rectangle with its border and outside handles, ordered.
  void GetTrueRect(RECT* r) const;

  DDrawingRect* GetTarget() const { return target; }
  unsigned GetStyle() const { return nStyle; }
  // The handles that exist: bit n for handle n.
  unsigned GetHandleMask() const;
  void GetHandleRect(int handle, RECT* r) const;
  int GetHandleSize() const;
  static int HandleSize() { return nHandleSize; }
  static int InUse() { return nInUse; }
  static HCURSOR Cursor(int index) { return index >= 0 && index < 10 ? rghCursors[index] : nullptr; }

 protected:
  void Construct();
  int HitTestHandles(POINT p);
  bool TrackHandle(int hit, HWND window, POINT p);
  // The edges that a handle moves (null for an axis that does not move).
  void GetModifyPointers(int hit, LONG*& px, LONG*& py, LONG& xDiff, LONG& yDiff);
  // (x, y) within r, edges included; r ordered.
  static bool PixelInRect(const RECT& r, int x, int y);
  // The dotted outline drawn with R2_NOTXORPEN: drawn twice, it is gone.
  void DrawTempRect(HDC dc, const RECT& r);
  static void NormalizeARect(RECT& r);

  DDrawingRect* target;
  unsigned nStyle = 0;
  SIZE sizeMin{0, 0};
  int allowInvert = 0;
  HDC ownDC;

  static HCURSOR rghCursors[10];
  static HBRUSH hatchBrush;
  static HBITMAP hatchBitmap;
  static HPEN blackDottedPen;
  static int nHandleSize;
  static int nInUse;
};
