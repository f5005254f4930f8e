// The class library's small value types: points, sizes, rectangles, colours and resource ids.
#pragma once

#include <string>

#include "owl/win/winuser.h"

// Adds constructors, arithmetic and comparisons to the plain Windows structures without adding
// data, so the objects can be passed straight to API calls; a colour and a resource id get similar
// wrappers. Offset, Inflate, Set and Normalize change the object and return it for chaining, while
// OffsetBy, InflatedBy and Normalized leave it alone and return a changed copy.
class PLN_EXPORT TPoint : public POINT {
 public:
  TPoint() : POINT{0, 0} {}
  TPoint(int x_, int y_) : POINT{x_, y_} {}
  TPoint(const POINT& p) : POINT(p) {}
  int X() const { return x; }
  int Y() const { return y; }
  TPoint OffsetBy(int dx, int dy) const { return TPoint(x + dx, y + dy); }
  TPoint& Offset(int dx, int dy) {
    x += dx;
    y += dy;
    return *this;
  }
  TPoint operator+(const TPoint& o) const { return TPoint(x + o.x, y + o.y); }
  TPoint operator-(const TPoint& o) const { return TPoint(x - o.x, y - o.y); }
  bool operator==(const TPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const TPoint& o) const { return !(*this == o); }
};

class PLN_EXPORT TSize : public SIZE {
 public:
  TSize() : SIZE{0, 0} {}
  TSize(int dx, int dy) : SIZE{dx, dy} {}
  TSize(const SIZE& s) : SIZE(s) {}
  int X() const { return cx; }
  int Y() const { return cy; }
  bool operator==(const TSize& o) const { return cx == o.cx && cy == o.cy; }
  bool operator!=(const TSize& o) const { return !(*this == o); }
};

// Stores edges, not a size. Left and top lie inside, right and bottom just outside, so Width is
// right - left and turns negative when the edges are swapped.
class PLN_EXPORT TRect : public RECT {
 public:
  TRect() : RECT{0, 0, 0, 0} {}
  TRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  TRect(const RECT& r) : RECT(r) {}
  TRect(const TPoint& topLeft, const TPoint& bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}
  // The type of the second argument decides its meaning: origin (10,20) with TSize(30,40) gives
  // the edges 10, 20, 40, 60, whereas a TPoint would be taken as the bottom right corner.
  TRect(const TPoint& origin, const TSize& extent) : RECT{origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy} {}
  int Left() const { return left; }
  int Top() const { return top; }
  int Right() const { return right; }
  int Bottom() const { return bottom; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  TSize Size() const { return TSize(Width(), Height()); }
  TPoint TopLeft() const { return TPoint(left, top); }
  TPoint BottomRight() const { return TPoint(right, bottom); }
  // Swapped edges count as empty too. IsNull is narrower: {5,5,5,5} is empty but not null.
  bool IsEmpty() const { return left >= right || top >= bottom; }
  bool IsNull() const { return !left && !top && !right && !bottom; }
  // {0,0,10,10} contains (9,9) but not (10,9), so rectangles laid side by side never both claim a
  // point.
  bool Contains(const TPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  // Compares edges inclusively, so a rectangle contains itself.
  bool Contains(const TRect& r) const { return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom; }
  // A shared edge is not enough: {0,0,10,10} does not touch {10,0,20,10}, since 10 < 10 fails.
  bool Touches(const TRect& r) const { return r.left < right && r.right > left && r.top < bottom && r.bottom > top; }
  TRect& Set(int l, int t, int r, int b) {
    left = l, top = t, right = r, bottom = b;
    return *this;
  }
  TRect& Offset(int dx, int dy) {
    left += dx, right += dx, top += dy, bottom += dy;
    return *this;
  }
  TRect OffsetBy(int dx, int dy) const { return TRect(*this).Offset(dx, dy); }
  // Moves both sides, so the width changes by twice dx: {10,10,20,20} inflated by (2,3) becomes
  // {8,7,22,23}. Negative values shrink it, and past half the size the edges cross: (-6,0) gives
  // left 16 and right 14, which IsEmpty reports as empty.
  TRect& Inflate(int dx, int dy) {
    left -= dx, right += dx, top -= dy, bottom += dy;
    return *this;
  }
  TRect InflatedBy(int dx, int dy) const { return TRect(*this).Inflate(dx, dy); }
  TRect& Normalize();
  TRect Normalized() const { return TRect(*this).Normalize(); }
  TRect operator&(const TRect& r) const;  // the intersection (empty when they do not meet)
  TRect operator|(const TRect& r) const;  // the union
  bool operator==(const TRect& r) const { return left == r.left && top == r.top && right == r.right && bottom == r.bottom; }
  bool operator!=(const TRect& r) const { return !(*this == r); }
  operator RECT*() { return this; }
  operator const RECT*() const { return this; }
};

// A colour as COLORREF (0x00bbggrr); the named colours are OWL's.
class PLN_EXPORT TColor {
 public:
  TColor() : Value(0) {}
  TColor(COLORREF value) : Value(value) {}
  // Red goes in the lowest byte: TColor(255, 128, 0) holds 0x000080FF.
  TColor(int r, int g, int b) : Value(RGB(r, g, b)) {}
  BYTE Red() const { return GetRValue(Value); }
  BYTE Green() const { return GetGValue(Value); }
  BYTE Blue() const { return GetBValue(Value); }
  COLORREF GetValue() const { return Value; }
  operator COLORREF() const { return Value; }
  bool operator==(const TColor& o) const { return Value == o.Value; }
  bool operator!=(const TColor& o) const { return Value != o.Value; }

  static const TColor Black, LtGray, Gray, LtRed, LtGreen, LtYellow, LtBlue, LtMagenta, LtCyan, White;
  static const TColor SysWindow, SysWindowText, Sys3dFace, SysBtnText, SysGrayText, SysHighlight, SysHighlightText;

 private:
  COLORREF Value;
};

// A resource id: a number (MAKEINTRESOURCE) or a name.
class PLN_EXPORT TResId {
 public:
  TResId() : Num(0), IsNumber(true) {}
  // Keeps the low 16 bits, so 65537 becomes 1. A literal 0 picks this constructor rather than the
  // name one, as int is its exact type.
  TResId(int id) : Num(static_cast<WORD>(id)), IsNumber(true) {}
  TResId(LPCSTR name);
  bool IsString() const { return !IsNumber; }
  // Gives 0 for a name as well as for id 0; IsString tells them apart.
  int GetInt() const { return IsNumber ? Num : 0; }
  // A name's pointer refers to this object's own string and must not outlive it. A number comes
  // back as a MAKEINTRESOURCE value, which must not be read as text.
  LPCSTR GetPointerRepresentation() const { return IsNumber ? MAKEINTRESOURCEA(Num) : Name.c_str(); }
  operator LPCSTR() const { return GetPointerRepresentation(); }
  // A number never equals a name, and names compare case-sensitively.
  bool operator==(const TResId& o) const { return IsNumber == o.IsNumber && (IsNumber ? Num == o.Num : Name == o.Name); }

 private:
  WORD Num;
  bool IsNumber;
  std::string Name;
};
