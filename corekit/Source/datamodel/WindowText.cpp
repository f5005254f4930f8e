/*
 * Copies a window's text into a string, sizing the buffer by its length first; no text gives 0.
 */
#include "WindowText.h"

#include <vector>

int GetHWNDText(HWND window, std::string& out) {
  out.clear();
  INT length = GetWindowTextLengthA(window);
  if (length <= 0) return 0;
  std::vector<char> text(static_cast<size_t>(length) + 1);
  INT copied = GetWindowTextA(window, text.data(), length + 1);
  out.assign(text.data(), static_cast<size_t>(copied));
  return copied;
}
