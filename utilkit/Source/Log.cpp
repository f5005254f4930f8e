/*
 * Shows a text in a message box owned by the active window.
 */
#include "Log.h"

extern "C" INT Debug(LPCSTR text) {
  return MessageBoxExA(GetActiveWindow(), text, "Debug Message", MB_OK | MB_ICONEXCLAMATION, 0);
}
