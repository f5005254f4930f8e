// Text results of the value objects.
#pragma once

#include <cstring>
#include <string>

namespace pln {

// Copies a text into a caller's buffer of size bytes: cut to size - 1 characters, then a zero byte.
// False when there is no room at all.
inline bool CopyText(char* out, unsigned size, const char* text, size_t length) {
  if (!out || size == 0) return false;
  if (length >= size) length = size - 1;
  std::memcpy(out, text, length);
  out[length] = '\0';
  return true;
}
inline bool CopyText(char* out, unsigned size, const std::string& text) {
  return CopyText(out, size, text.data(), text.size());
}
inline bool CopyText(char* out, unsigned size, const char* text) {
  return CopyText(out, size, text ? text : "", text ? std::strlen(text) : 0);
}

}  // namespace pln
