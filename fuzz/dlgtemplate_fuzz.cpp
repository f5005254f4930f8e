// Dialog templates from outside input: read, and when they read, made into a dialog and walked offscreen.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "owl/win/dlgtemplate.h"
#include "owl/win/winuser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  pln::win::DialogTemplate t;
  std::string error;
  if (!pln::win::ParseDialogTemplate(data, size, t, error)) return 0;
  if (t.items.size() > 64) return 0;  // keep each run short
  HWND dlg = pln::win::CreateDialogFromParsed(nullptr, t, nullptr, nullptr, 0);
  if (!dlg) return 0;
  for (HWND h = GetNextDlgTabItem(dlg, nullptr, FALSE), first = h; h;) {
    char buf[64];
    GetWindowTextA(h, buf, sizeof buf);
    h = GetNextDlgTabItem(dlg, h, FALSE);
    if (h == first) break;
  }
  DestroyWindow(dlg);
  return 0;
}
