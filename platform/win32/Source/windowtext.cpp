#include "win32.h"

extern "C" {

INT GetWindowTextLengthA(HWND window) {
  LRESULT n = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
  return n > 0 ? static_cast<INT>(n) : 0;
}

INT GetWindowTextA(HWND window, LPSTR buffer, INT size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  LRESULT n = SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer));
  if (n <= 0) {
    buffer[0] = '\0';
    return 0;
  }
  // A handler may not cut its answer to the room it was given.
  INT copied = n < size ? static_cast<INT>(n) : size - 1;
  buffer[copied] = '\0';
  return copied;
}

}  // extern "C"
