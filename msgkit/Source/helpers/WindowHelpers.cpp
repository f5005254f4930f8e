#include "WindowHelpers.h"

#include <strings.h>

#include <initializer_list>

#include "Mi_xov.h"
#include "owl/win/winuser.h"

namespace {

HWND FindIn(HWND window, int id) {
  if (GetWindowLongPtrA(window, GWLP_ID) == id) return window;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (HWND found = FindIn(child, id)) return found;
  return nullptr;
}

// The first control of the id in a top-level window of the module.
HWND FindControl(HINSTANCE module, int id) {
  if ((id & 0xFFFF) == 0) return nullptr;
  for (HWND top = GetTopWindow(nullptr); top; top = GetWindow(top, GW_HWNDNEXT)) {
    if (reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(top, GWLP_HINSTANCE)) != module) continue;
    if (HWND found = FindIn(top, id)) return found;
  }
  return nullptr;
}

int ButtonState(HINSTANCE module, int id, UINT state) {
  HWND control = FindControl(module, id);
  if (!control) return -1;
  return IsDlgButtonChecked(GetParent(control), id) == state ? 1 : 0;
}

HWND Sibling(HWND window, UINT direction) {
  if (!window) return nullptr;
  HWND owner = GetWindow(window, GW_OWNER);
  for (HWND w = GetWindow(window, direction); w; w = GetWindow(w, direction))
    if (GetWindow(w, GW_OWNER) == owner) return w;
  return nullptr;
}

}  // namespace

extern "C" {

BOOL SetDlgItemVisible(HWND window, int id, BOOL show) {
  HWND item = GetDlgItem(window, id);
  const BOOL was = item && IsWindowVisible(item);
  if (item) ShowWindow(item, show ? SW_SHOW : SW_HIDE);
  return was;
}

BOOL SetOnDlgItemEnabled(HWND window, int id, BOOL enable) {
  HWND item = GetDlgItem(window, id);
  const BOOL was = item && IsWindowEnabled(item);
  if (item) EnableWindow(item, enable);
  return was;
}

int IsEnabled(HINSTANCE module, int id) {
  HWND control = FindControl(module, id);
  return control ? (IsWindowEnabled(control) ? 1 : 0) : -1;
}

int IsVisible(HINSTANCE module, int id) {
  HWND control = FindControl(module, id);
  return control ? (IsWindowVisible(control) ? 1 : 0) : -1;
}

int IsChecked(HINSTANCE module, int id) { return ButtonState(module, id, BST_CHECKED); }
int IsGrayed(HINSTANCE module, int id) { return ButtonState(module, id, BST_INDETERMINATE); }

HWND getFirstChildWindow(HWND window) { return window ? GetWindow(window, GW_CHILD) : nullptr; }
HWND getNextWindow(HWND window) { return Sibling(window, GW_HWNDNEXT); }
HWND getPrevWindow(HWND window) { return Sibling(window, GW_HWNDPREV); }

int setWindowId(HWND window, int id) { return static_cast<int>(SetWindowLongPtrA(window, GWLP_ID, id)); }
int getWindowId(HWND window) { return static_cast<int>(GetWindowLongPtrA(window, GWLP_ID)); }

int isCtrlStatic(HWND window) {
  char name[64] = {0};
  if (!window || GetClassNameA(window, name, sizeof name) == 0) return 0;
  for (const char* c : {"Button", "Static", "BorStatic"})
    if (strcasecmp(name, c) == 0) return 1;
  return 0;
}

HINSTANCE GetInstance(HWND window) {
  return window ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)) : nullptr;
}

}

bool PumpLinkWait() {
  MSG msg;
  // The peek lets the layer paint; queued paint messages go to any window.
  while (PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&msg);
  if (HWND box = xov::WaitWindow()) {
    while (PeekMessageA(&msg, box, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // Left for the program's own loop once the wait has ended.
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (IsDialogMessageA(box, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return xov::WaitCancelled();
}
