// Dialog templates from outside input: read, and when they read, made into a dialog and walked offscreen.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "owl/win/dlgtemplate.h"
#include "owl/win/winuser.h"

namespace {

// Every control in tab order, then the dialog destroyed.
void Walk(HWND dlg) {
  for (HWND h = GetNextDlgTabItem(dlg, nullptr, FALSE), first = h; h;) {
    char buf[64];
    GetWindowTextA(h, buf, sizeof buf);
    h = GetNextDlgTabItem(dlg, h, FALSE);
    if (h == first) break;
  }
  DestroyWindow(dlg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  pln::win::DialogTemplate t;
  std::string error;
  if (!pln::win::ParseDialogTemplate(data, size, t, error)) return 0;
  if (t.items.size() > 64) return 0;  // keep each run short
  HWND dlg = pln::win::CreateDialogFromParsed(nullptr, t, nullptr, nullptr, 0);
  if (dlg) Walk(dlg);
  // The message loop gives the faces of destroyed windows back, as the application's own loop does.
  MSG msg;
  for (int i = 0; i < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessageA(&msg);
  return 0;
}
