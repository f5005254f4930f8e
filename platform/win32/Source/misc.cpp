#include <cstdlib>
#include <cstring>
#include <ctime>

#include "win32.h"
#include "win32/window.h"

extern "C" {

DWORD GetTickCount() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
  return static_cast<DWORD>(ms);  // wraps after 49.7 days, as on Windows
}

BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value) {
  if (!name || !*name || std::strchr(name, '=')) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int rc = value ? ::setenv(name, value, 1) : ::unsetenv(name);
  return rc == 0 ? TRUE : FALSE;
}

HWND GetActiveWindow() { return pln::CurrentWindows()->ActiveWindow(); }
HWND GetDesktopWindow() { return pln::CurrentWindows()->DesktopWindow(); }

}  // extern "C"
