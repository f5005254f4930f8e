// Texts put into the next buffer of the text ring, cut to 255 characters.
#pragma once

#include <cstddef>
#include <string_view>

#include "Helpers.h"

namespace pln {
// The text may itself lie in the ring, even in the buffer it is copied to.
PLN_HIDDEN LPSTR RingCopy(const char* text, size_t n);
inline LPSTR RingText(std::string_view text) { return RingCopy(text.data(), text.size()); }
}  // namespace pln
