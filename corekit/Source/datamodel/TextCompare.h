// Text comparison of Windows-1252 texts, with or without regard to case.
#pragma once

#include <cstddef>
#include <string>

namespace pln {

// The lower-case form of a Windows-1252 character.
inline unsigned char FoldCase(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A: return 0x9A;  // S caron
    case 0x8C: return 0x9C;  // OE
    case 0x8E: return 0x9E;  // Z caron
    case 0x9F: return 0xFF;  // Y diaeresis
    default: return c;
  }
}

// Whether the texts are equal (count = npos) or their first count characters are.
inline bool TextMatches(const char* a, const char* b, size_t count, bool caseCounts) {
  for (size_t i = 0; i < count; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (!caseCounts) {
      x = FoldCase(x);
      y = FoldCase(y);
    }
    if (x != y) return false;
    if (!x) return true;
  }
  return true;
}

}  // namespace pln
