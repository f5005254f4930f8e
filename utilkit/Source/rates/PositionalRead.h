// Reads of a byte range of an open file descriptor.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace pln {

// Reads n bytes at offset into `into`; false when the file ends first or a read fails.
inline bool ReadAt(int fd, int64_t offset, uint8_t* into, size_t n) {
  while (n > 0) {
    const ssize_t got = ::pread(fd, into, n, static_cast<off_t>(offset));
    if (got <= 0) return false;
    into += got;
    offset += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace pln
