// The Qt faces of windows, for tests and tools that look at a window as it shows or drive a control with Qt
// input: the face of a window (a dialog, a frame or one of its controls, found by its handle, e.g. through
// GetDlgItem), a grab of it, the grab as a PNG file, the keyboard state synthetic input leaves behind and
// the hot spot of a cursor.
#pragma once

#include <QImage>
#include <QWidget>

#include "owl/win/winuser.h"

namespace pln::win {

// The widget that is the window's face; null for a handle that is not a live window or has no face.
PLN_EXPORT QWidget* WindowFace(HWND window);
// The window as it shows now (its face grabbed); a null image when it has no face.
PLN_EXPORT QImage GrabWindow(HWND window);
// The grab written as a PNG file; false when the window has no face or the file cannot be written.
PLN_EXPORT bool GrabWindowToPng(HWND window, const char* file);
// Marks a virtual key held down or let go for GetKeyState and the modifiers of later input.
PLN_EXPORT void SetKeyDown(int vk, bool down);
// The hot spot of a cursor (and its image when asked); false for a handle that is not a cursor.
PLN_EXPORT bool CursorHotSpot(HCURSOR cursor, POINT& hot, QImage* image);

}  // namespace pln::win
