// Little-endian fields of byte images.
#pragma once

#include <cstdint>
#include <cstring>

namespace pln {

// The bytes 78 56 34 12 give 0x12345678. Each byte is widened to unsigned before the shift,
// because shifting a high byte as an int could reach the sign bit.
inline uint32_t ReadLE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
inline void WriteLE32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}
inline uint16_t ReadLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline void WriteLE16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
// The low word comes first: 1.0 is stored as 00 00 00 00 00 00 F0 3F. The bits are moved with
// memcpy, as a pointer cast would break the aliasing rules.
inline double ReadLEDouble(const uint8_t* p) {
  uint64_t bits = static_cast<uint64_t>(ReadLE32(p)) | static_cast<uint64_t>(ReadLE32(p + 4)) << 32;
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}
inline void WriteLEDouble(uint8_t* p, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  WriteLE32(p, static_cast<uint32_t>(bits));
  WriteLE32(p + 4, static_cast<uint32_t>(bits >> 32));
}

}  // namespace pln
