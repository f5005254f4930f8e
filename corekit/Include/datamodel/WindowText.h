// The text of a window as a string.
#pragma once

#include <string>

#include "win32.h"

// out := exactly the window's text; the length copied. A handle that is not a window, or a window without text,
// gives the empty text and 0.
PLN_EXPORT int GetHWNDText(HWND window, std::string& out);
