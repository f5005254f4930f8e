// Templates, menus and accelerators by name or number from a module's resources. The module resource
// functions are not in this layer yet: these loaders fail, with a log line, until they are.
#include "owl/win/winuser.h"
#include "win32/msgbox.h"

extern "C" {

HMENU LoadMenuA(HINSTANCE, LPCSTR) {
  pln::PlatformLog("resources", 0, "menu resources cannot be loaded yet");
  SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return nullptr;
}

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR) {
  pln::PlatformLog("resources", 0, "accelerator resources cannot be loaded yet");
  SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return nullptr;
}

HWND CreateDialogParamA(HINSTANCE, LPCSTR, HWND, DLGPROC, LPARAM) {
  pln::PlatformLog("resources", 0, "dialog resources cannot be loaded yet");
  SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return nullptr;
}

INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR, HWND, DLGPROC, LPARAM) {
  pln::PlatformLog("resources", 0, "dialog resources cannot be loaded yet");
  SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return -1;
}

}  // extern "C"
