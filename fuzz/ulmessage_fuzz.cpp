// The universal-life validator's message formatter on any text: a resource string filled as a format with the
// values a message passes (whole numbers, amounts, a text), never read or written out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "GULValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int shape = data[0] % 4;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string out;
  switch (shape) {
    case 0: out = GULValidator::Format(text, {18, 85}); break;
    case 1: out = GULValidator::Format(text, {12.5, 99000000.0}); break;
    case 2: out = GULValidator::Format(text, {"fund", 3}); break;
    default: out = GULValidator::Format(text, {}); break;
  }
  // The result is bounded whatever the text asks for.
  if (out.size() > 511 && out != text) __builtin_trap();
  return 0;
}
