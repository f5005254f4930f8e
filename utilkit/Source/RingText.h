// A text put into the next buffer of the text ring, cut to 255 characters.
#pragma once

#include <cstring>
#include <string_view>

#include "Helpers.h"

namespace pln {
inline LPSTR RingText(std::string_view text) {
  LPSTR out = vsGetOne();
  const size_t n = text.size() < 255 ? text.size() : 255;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return out;
}
}  // namespace pln
