// Shapes (rectangle, diamond, rounded rectangle, ellipse, arc) drawn with a pen and a brush of the DGdi tables,
// and drawings: polylines made by templates (lines, arrows) or by hand over a page (freehand, line, rectangle,
// arrow), which follow the mouse while they are made, answer hits by their distance and can be rescaled.
#pragma once

#include "DRect.h"

class PLN_EXPORT DRectRect : public DRect {
 public:
  DRectRect(int left, int top, int right, int bottom, HPEN pen, HBRUSH brush, int id);
  DRectRect(const DRectRect& other);
  // The base record; no pen and no brush (draws with what the DC has selected).
  explicit DRectRect(DDataObject& buffer);

  int isA() const override { return kRectRect; }
  DRect* Clone() const override { return new DRectRect(*this); }
  void Draw(HDC dc) override;
  using DRect::Draw;
  HPEN GetPen() const { return pen; }
  HBRUSH GetBrush() const { return brush; }

 protected:
  // Selects the pen and brush the item has; the displaced ones come back through restore.
  void select(HDC dc, HGDIOBJ& oldPen, HGDIOBJ& oldBrush) const;
  static void restore(HDC dc, HGDIOBJ oldPen, HGDIOBJ oldBrush);

  HPEN pen;
  HBRUSH brush;
};

class PLN_EXPORT DDiamondRect : public DRectRect {
 public:
  DDiamondRect(int left, int top, int right, int bottom, HPEN pen, HBRUSH brush, int id);
  explicit DDiamondRect(DDataObject& buffer) : DRectRect(buffer) {}
  int isA() const override { return kDiamondRect; }
  DRect* Clone() const override { return new DDiamondRect(*this); }
  void Draw(HDC dc) override;
  using DRect::Draw;
};

class PLN_EXPORT DRoundRectRect : public DRectRect {
 public:
  // A corner value of 0 becomes width / 8 (x) and height / 4 (y).
  DRoundRectRect(int left, int top, int right, int bottom, HPEN pen, HBRUSH brush, int cornerX, int cornerY,
                 int id);
  explicit DRoundRectRect(DDataObject& buffer);
  int isA() const override { return kRoundRectRect; }
  DRect* Clone() const override { return new DRoundRectRect(*this); }
  void Draw(HDC dc) override;
  using DRect::Draw;
  int GetCornerX() const { return cornerX; }
  int GetCornerY() const { return cornerY; }

 protected:
  int cornerX;
  int cornerY;
};

class PLN_EXPORT DEllipseRect : public DRoundRectRect {
 public:
  DEllipseRect(int cx, int cy, int rx, int ry, HPEN pen, HBRUSH brush, int id);
  explicit DEllipseRect(DDataObject& buffer) : DRoundRectRect(buffer) {}
  int isA() const override { return kEllipseRect; }
  DRect* Clone() const override { return new DEllipseRect(*this); }
  void Draw(HDC dc) override;
  using DRect::Draw;
};

class PLN_EXPORT DArcRect : public DEllipseRect {
 public:
  // Angles in degrees, counter-clockwise from the positive x axis.
  DArcRect(int cx, int cy, int rx, int ry, int startAngle, int endAngle, HPEN pen, int id);
  // The base record, then the start and end points (two ints each).
  explicit DArcRect(DDataObject& buffer);
  int isA() const override { return kArcRect; }
  DRect* Clone() const override { return new DArcRect(*this); }
  int PutInClipBuffer(DDataObject& buffer) override;
  void Draw(HDC dc) override;
  using DRect::Draw;
  POINT GetStartPoint() const { return startPoint; }
  POINT GetEndPoint() const { return endPoint; }

 private:
  POINT startPoint;
  POINT endPoint;
};

class PLN_EXPORT DDrawingRect : public DRect {
 public:
  static constexpr int kMaxPoints = 499;

  DDrawingRect(int x, int y, HPEN pen, int id);
  DDrawingRect(const DDrawingRect& other);
  // The record: base, pen (its table slot), count, the points. At most 499 points are kept; the bounds are
  // those of the points read.
  explicit DDrawingRect(DDataObject& buffer);

  DRect* Clone() const override { return new DDrawingRect(*this); }
  int ClipKind() const override { return isA() == kRect ? kDrawingRect : isA(); }
  void Draw(HDC dc) override;
  using DRect::Draw;
  void Offset(int dx, int dy) override;
  void ReDeploy() override;
  int HitDist(int x, int y) override;
  int PutInClipBuffer(DDataObject& buffer) override;
  // Rescales the points from the bounds into target.
  virtual void ReAdjust(RECT* target);

  // Dropped when 499 points are stored.
  void AddPoint(int x, int y);
  void AddPoint(POINT p) { AddPoint(p.x, p.y); }
  HPEN GetPen() const { return pen; }
  int GetCount() const { return count; }
  const POINT* GetPoints() const { return points; }

 protected:
  // Draws the polyline with R2_NOTXORPEN (drawn twice, it is gone), restoring the raster operation.
  void drawXor(HDC dc);
  // Keeps only the first point.
  void keepFirst();

  POINT points[500];
  int count = 0;
  HPEN pen;
};

class PLN_EXPORT DFreehandRect : public DDrawingRect {
 public:
  DFreehandRect(int x, int y, HPEN pen, int id);
  explicit DFreehandRect(DDataObject& buffer) : DDrawingRect(buffer) {}
  int isA() const override { return kFreehandRect; }
  DRect* Clone() const override { return new DFreehandRect(*this); }
  void MouseMove(HDC dc, int x, int y) override;
  void LButtonUp(HDC dc, int x, int y) override;
};

class PLN_EXPORT DLineRect : public DDrawingRect {
 public:
  DLineRect(int x, int y, HPEN pen, int id);
  explicit DLineRect(DDataObject& buffer) : DDrawingRect(buffer) {}
  int isA() const override { return kLineRect; }
  DRect* Clone() const override { return new DLineRect(*this); }
  void MouseMove(HDC dc, int x, int y) override;
  void LButtonUp(HDC dc, int x, int y) override;
  // Keeps the first point and appends (x, y).
  virtual void AddEndPoint(int x, int y);
};

class PLN_EXPORT DRectDrawRect : public DDrawingRect {
 public:
  DRectDrawRect(int x, int y, HPEN pen, int id);
  explicit DRectDrawRect(DDataObject& buffer) : DDrawingRect(buffer) {}
  int isA() const override { return kRectDrawRect; }
  DRect* Clone() const override { return new DRectDrawRect(*this); }
  void MouseMove(HDC dc, int x, int y) override;
  void LButtonUp(HDC dc, int x, int y) override;

 private:
  void closedRect(int x, int y);
};

class PLN_EXPORT DArrowRect : public DDrawingRect {
 public:
  DArrowRect(int x, int y, HPEN pen, int id);
  explicit DArrowRect(DDataObject& buffer) : DDrawingRect(buffer) {}
  int isA() const override { return kArrowRect; }
  DRect* Clone() const override { return new DArrowRect(*this); }
  void MouseMove(HDC dc, int x, int y) override;
  void LButtonUp(HDC dc, int x, int y) override;
  // Keeps the first point S and appends T = (x, y) and a head 240 long and 240 wide: S, T, W1, T, W2.
  virtual void AddArrowHead(int x, int y);
};
