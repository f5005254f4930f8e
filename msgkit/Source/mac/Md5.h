// MD5 (RFC 1321) with a state of the caller's choice: the standard initial state gives the published digest.
#pragma once

#include <cstddef>
#include <cstdint>

namespace xovmac {

inline constexpr uint32_t kMd5Standard[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};

// The digest of the bytes, the rounds starting from `state` (the padding counts the bytes given).
void Md5(const unsigned char* data, size_t size, const uint32_t state[4], unsigned char digest[16]);

}  // namespace xovmac
