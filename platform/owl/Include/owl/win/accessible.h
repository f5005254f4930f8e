// What a window that draws items of its own (the property sheet's page tabs) tells assistive tools: each
// item's name, place in the window's client area and whether it is the selected one. The window's face then
// stands in the accessibility tree as a page-tab list with one page tab per item.
#pragma once

#include "owl/win/winuser.h"

namespace pln::win {

struct AccessibleItem {
  const char* name;  // Windows-1252; a mnemonic '&' is dropped, "&&" reads '&'
  RECT rect;         // client coordinates; empty for an item not shown
  BOOL selected;
};

// The window's items from now on (none: an ordinary window again).
PLN_EXPORT void SetAccessibleItems(HWND window, const AccessibleItem* items, int count);

}  // namespace pln::win
