// DCaptionHelp: the caption help button's place, drawing and help mode.
#include "DCaptionHelp.h"

#include <memory>

#include "DBitmapRect.h"
#include "win32/module.h"

namespace {

// The cursors of this library's own module (5 help, 6 no help); null when it has none.
HCURSOR FrameworkCursor(int id) {
  HINSTANCE own = pln::ThisModule();
  return own ? ::LoadCursorA(own, MAKEINTRESOURCEA(id)) : nullptr;
}

}  // namespace

// Ends help mode if it is still on, so that neither the mouse capture nor the loaded cursors
// outlive the object.
DCaptionHelp::~DCaptionHelp() { End(); }

// The result is in window coordinates, with 0,0 at the window's top left corner, and moves one
// place left for each minimize or maximize box. For windowWidth 400, cxDlgFrame 3, cxSize 18 and
// both boxes, left goes 377, 358, 339.
TRect DCaptionHelp::HelpButtonRect(int windowWidth, long style, int cxDlgFrame, int cyDlgFrame, int cxSize, int cySize) {
  int width = cxSize > 24 ? cxSize - 2 : cxSize;
  int left = windowWidth - width - cxDlgFrame - 2;
  if (style & WS_MINIMIZEBOX) left -= width + 1;
  if (style & WS_MAXIMIZEBOX) left -= width + 1;
  return TRect(left, cyDlgFrame, left + width, cyDlgFrame + cySize);
}

void DCaptionHelp::GetHelpBtnRect(HWND window, TRect& rect) {
  RECT w{};
  ::GetWindowRect(window, &w);
  rect = HelpButtonRect(w.right - w.left, ::GetWindowLongA(window, GWL_STYLE), ::GetSystemMetrics(SM_CXDLGFRAME),
                        ::GetSystemMetrics(SM_CYDLGFRAME), ::GetSystemMetrics(SM_CXSIZE), ::GetSystemMetrics(SM_CYSIZE));
}

void DCaptionHelp::Use(HWND window, bool use) {
  button = use;
  bool alive = window && ::IsWindow(window);
  if (use) {
    if (alive) Paint(window);
    return;
  }
  if (helpMode) End();
  // A region of 1 asks for the whole frame, so the caption is drawn again without the button's
  // picture.
  if (alive) ::PostMessageA(window, WM_NCPAINT, 1, 0);
}

void DCaptionHelp::Paint(HWND window) const {
  if (!button || !window) return;
  HDC dc = ::GetDCEx(window, nullptr, DCX_WINDOW | DCX_CACHE | DCX_CLIPCHILDREN | DCX_CLIPSIBLINGS | DCX_PARENTCLIP);
  if (!dc) return;
  TRect r;
  GetHelpBtnRect(window, r);
  // Report items count height upward.
  DBitmapRect bitmap(dc, r.left, r.top, 0, "HELPBTN.BMP", r.Width(), -r.Height(), 0);
  bitmap.Draw(dc);
  ::ReleaseDC(window, dc);
}

void DCaptionHelp::Begin(HWND window) {
  helpCursor = FrameworkCursor(5);
  noHelpCursor = FrameworkCursor(6);
  // Both cursors are the library's or neither is: End destroys the pair by this one flag, so a
  // single loaded cursor is given up here.
  ownCursors = helpCursor && noHelpCursor;
  if (!ownCursors) {
    // The system's own forms, which are shared and not destroyed.
    if (helpCursor) ::DestroyCursor(helpCursor);
    if (noHelpCursor) ::DestroyCursor(noHelpCursor);
    helpCursor = ::LoadCursorA(nullptr, IDC_HELP);
    noHelpCursor = ::LoadCursorA(nullptr, IDC_NO);
  }
  savedCursor = ::SetCursor(helpCursor);
  ::SetCapture(window);
  helpMode = true;
  pointerOutside = false;
}

void DCaptionHelp::End() {
  // NCLButtonDown calls this for any click beside the button; without the test it would release a
  // capture that Begin never took.
  if (!helpMode) return;
  helpMode = false;
  ::ReleaseCapture();
  ::SetCursor(savedCursor);
  if (ownCursors) {
    ::DestroyCursor(helpCursor);
    ::DestroyCursor(noHelpCursor);
  }
  helpCursor = noHelpCursor = nullptr;
  savedCursor = nullptr;
  ownCursors = false;
}

bool DCaptionHelp::NCLButtonDown(HWND window, POINT screen) {
  if (!button) return false;
  RECT w{};
  ::GetWindowRect(window, &w);
  TPoint at(screen.x - w.left, screen.y - w.top);
  TRect r;
  GetHelpBtnRect(window, r);
  if (r.Contains(at)) {
    if (helpMode) End();
    else Begin(window);
    return true;
  }
  End();
  return false;
}

void DCaptionHelp::MouseMove(HWND window, POINT client) {
  if (!helpMode) return;
  RECT w{};
  ::GetWindowRect(window, &w);
  int frame = ::GetSystemMetrics(SM_CYDLGFRAME), caption = ::GetSystemMetrics(SM_CYCAPTION);
  // Client coordinates start below the caption, so the window's top edge is negative: with frame 3
  // and caption 19, a window 200 high runs from -22 to 178.
  TRect area(0, -(frame + caption), w.right - w.left, (w.bottom - w.top) - frame - caption);
  bool outside = !area.Contains(TPoint(client.x, client.y));
  // The cursor changes only when the pointer crosses the edge; Begin starts with it inside.
  if (outside != pointerOutside) {
    pointerOutside = outside;
    ::SetCursor(outside ? noHelpCursor : helpCursor);
  }
}
