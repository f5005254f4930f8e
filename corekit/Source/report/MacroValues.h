// Conversions of popped numbers to the integer and handle arguments of keywords.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace macro {

// Truncated toward zero, clamped to the int range (not-a-number gives 0).
inline int Int(double v) {
  if (!std::isfinite(v)) return std::isnan(v) ? 0 : (v > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min());
  v = std::trunc(v);
  if (v >= 2147483647.0) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Truncated to a 64-bit integer (clamped).
inline int64_t Int64(double v) {
  if (!std::isfinite(v)) return 0;
  v = std::trunc(v);
  if (v >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (v <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

// A colour or font id: the low 32 bits.
inline unsigned long Handle32(double v) { return static_cast<uint32_t>(static_cast<uint64_t>(Int64(v))); }

// A pointer-wide handle (pens, brushes, cells).
template <class T> T* Pointer(double v) {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(static_cast<uint64_t>(Int64(v))));
}

template <class T> double Number(T* p) { return static_cast<double>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace macro
