// Back-office replies as msgkit's link reads them: read against their lengths; what reads has every block inside
// the bytes, in order, with the lengths its descriptors gave, and a header whose flags read or are refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Mi_xov.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  xov::WireMessage wire;
  std::string why;
  if (!xov::ReadWire(bytes, size, wire, why)) {
    if (why.empty() || !wire.blocks.empty()) std::abort();
    return 0;
  }
  if (wire.token.size() != 32 || wire.header.size() != 82) std::abort();
  const char* at = nullptr;
  size_t total = 0;
  for (const xov::WireBlock& b : wire.blocks) {
    if (b.data < bytes || b.data + b.length > bytes + size) std::abort();
    if (at && b.data != at) std::abort();
    at = b.data + b.length;
    total += b.length;
    if (b.type == 'F' && (b.name.empty() || b.name.size() > 12 || b.name.find('/') != std::string::npos)) std::abort();
  }
  if (total > size) std::abort();
  xov::HeaderRecord header{};
  if (xov::HeaderFromWire(wire.header, header)) {
    // The record's texts are terminated within their fields and its flags are 0 or 1.
    if (header.applId[8] != '\0' || header.type[4] != '\0' || header.refNum[16] != '\0') std::abort();
    if ((header.encrypted != 0 && header.encrypted != 1) || (header.mac != 0 && header.mac != 1)) std::abort();
  }
  return 0;
}
