/*
 * Rectangle arithmetic, a table of shared colours, and a resource id that holds either a number or
 * a name. The two rectangle operators leave their operands alone and return a new value, while
 * Normalize swaps crossed edges in place and returns the same object.
 */
#include "owl/geometry.h"

#include <algorithm>

TRect& TRect::Normalize() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return *this;
}

TRect TRect::operator&(const TRect& r) const {
  // The overlap runs from the larger left and top to the smaller right and bottom: (0,0,10,10) and
  // (5,5,20,20) give (5,5,10,10).
  TRect x(std::max(left, r.left), std::max(top, r.top), std::min(right, r.right), std::min(bottom, r.bottom));
  return x.IsEmpty() ? TRect() : x;
}

TRect TRect::operator|(const TRect& r) const {
  // An empty operand is left out, so its coordinates cannot stretch the union.
  if (IsEmpty()) return r;
  if (r.IsEmpty()) return *this;
  return TRect(std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom));
}

const TColor TColor::Black(0, 0, 0);
const TColor TColor::LtGray(192, 192, 192);
const TColor TColor::Gray(128, 128, 128);
const TColor TColor::LtRed(255, 0, 0);
const TColor TColor::LtGreen(0, 255, 0);
const TColor TColor::LtYellow(255, 255, 0);
const TColor TColor::LtBlue(0, 0, 255);
const TColor TColor::LtMagenta(255, 0, 255);
const TColor TColor::LtCyan(0, 255, 255);
const TColor TColor::White(255, 255, 255);
// System colours are marked as OWL marks them: the index with the top byte set.
const TColor TColor::SysWindow(static_cast<COLORREF>(0x80000000u | COLOR_WINDOW));
const TColor TColor::SysWindowText(static_cast<COLORREF>(0x80000000u | COLOR_WINDOWTEXT));
const TColor TColor::Sys3dFace(static_cast<COLORREF>(0x80000000u | COLOR_BTNFACE));
const TColor TColor::SysBtnText(static_cast<COLORREF>(0x80000000u | COLOR_BTNTEXT));
const TColor TColor::SysGrayText(static_cast<COLORREF>(0x80000000u | COLOR_GRAYTEXT));
const TColor TColor::SysHighlight(static_cast<COLORREF>(0x80000000u | COLOR_HIGHLIGHT));
const TColor TColor::SysHighlightText(static_cast<COLORREF>(0x80000000u | COLOR_HIGHLIGHTTEXT));

TResId::TResId(LPCSTR name) : Num(0), IsNumber(true) {
  if (IS_INTRESOURCE(name)) {
    // A numeric id travels in the pointer value itself and must not be read as text; null
    // therefore becomes number 0.
    Num = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
  } else {
    IsNumber = false;
    Name = name;
  }
}
