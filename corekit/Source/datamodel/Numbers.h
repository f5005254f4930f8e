// Number conversions shared by the value objects.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace pln {

// The integer part of a double when it lies within the 32-bit range.
inline bool TruncateToInt32(double value, int32_t& out) {
  if (!(value > -2147483649.0 && value < 2147483648.0)) return false;  // also refuses NaN
  out = static_cast<int32_t>(value);
  return true;
}

// The integer part of a double, held to the 32-bit range.
inline int32_t SaturateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value <= -2147483648.0) return INT32_MIN;
  if (value >= 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(value);
}

inline bool FitsInt32(long value) { return value >= INT32_MIN && value <= INT32_MAX; }

// One decimal integer after optional white space and sign; false when there are no digits or the number
// leaves the 32-bit range.
inline bool ScanInt32(const char* text, int32_t& out) {
  if (!text) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  if (end == text || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// The leading decimal integer (atol), held to the 32-bit range; 0 when there is none.
inline int32_t LeadingInt32(const char* text) {
  if (!text) return 0;
  const long long v = std::strtoll(text, nullptr, 10);
  if (v < INT32_MIN) return INT32_MIN;
  if (v > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// The leading decimal number (atof); 0 when there is none.
inline double LeadingDouble(const char* text) { return text ? std::strtod(text, nullptr) : 0.0; }

}  // namespace pln
