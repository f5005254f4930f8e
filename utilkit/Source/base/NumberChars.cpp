#include "NumberChars.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pln {

namespace {

// One conversion of a double, read from a printf format.
struct Spec {
  bool minus = false, plus = false, space = false, zero = false;
  int width = 0;
  int precision = -1;
  char conversion = 0;
};

int starValue(const int* star, int& used) {
  const int v = star ? star[used] : 0;
  ++used;
  return v;
}

// Reads the conversion at p (just after its '%'); false for anything outside the plain form.
bool readSpec(const char*& p, const int* star, int& starsUsed, Spec& s) {
  for (;; ++p) {
    if (*p == '-') s.minus = true;
    else if (*p == '+') s.plus = true;
    else if (*p == ' ') s.space = true;
    else if (*p == '0') s.zero = true;
    else break;
  }
  if (*p == '*') {
    if (!star) return false;
    s.width = starValue(star, starsUsed);
    if (s.width < 0) {
      s.minus = true;
      s.width = s.width == INT32_MIN ? INT32_MAX : -s.width;
    }
    ++p;
  } else {
    for (; *p >= '0' && *p <= '9'; ++p) {
      if (s.width > 100000) return false;
      s.width = s.width * 10 + (*p - '0');
    }
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      if (!star) return false;
      s.precision = starValue(star, starsUsed);
      if (s.precision < 0) s.precision = -1;
      ++p;
    } else {
      s.precision = 0;
      for (; *p >= '0' && *p <= '9'; ++p) {
        if (s.precision > 100000) return false;
        s.precision = s.precision * 10 + (*p - '0');
      }
    }
  }
  if (*p == 'l') ++p;
  switch (*p) {
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': s.conversion = *p++; return true;
    default: return false;
  }
}

// Digits of one conversion into out; false when to_chars cannot make them.
bool convert(std::string& out, double value, const Spec& s) {
  const bool upper = s.conversion == 'F' || s.conversion == 'E' || s.conversion == 'G';
  const char c = s.conversion | 0x20;
  const std::chars_format form = c == 'f' ? std::chars_format::fixed
                                 : c == 'e' ? std::chars_format::scientific
                                            : std::chars_format::general;
  const int precision = s.precision < 0 ? 6 : s.precision;
  if (precision > 100000) return false;
  char small[400];
  std::vector<char> big;
  char* buf = small;
  size_t room = sizeof small;
  if (FixedRoom(precision) > room) {
    big.resize(FixedRoom(precision));
    buf = big.data();
    room = big.size();
  }
  const auto r = std::to_chars(buf, buf + room, value, form, precision);
  if (r.ec != std::errc{}) return false;
  size_t n = static_cast<size_t>(r.ptr - buf);
  if (upper)
    for (size_t i = 0; i < n; ++i)
      if (buf[i] >= 'a' && buf[i] <= 'z') buf[i] = static_cast<char>(buf[i] - 0x20);
  const bool negative = buf[0] == '-';
  const bool finite = std::isfinite(value);
  std::string sign;
  if (!negative && s.plus) sign = "+";
  else if (!negative && s.space) sign = " ";
  const size_t length = sign.size() + n;
  const size_t pad = static_cast<size_t>(s.width) > length ? static_cast<size_t>(s.width) - length : 0;
  if (s.minus) {
    out += sign;
    out.append(buf, n);
    out.append(pad, ' ');
  } else if (s.zero && finite) {
    if (negative) out += '-';
    out += sign;
    out.append(pad, '0');
    out.append(buf + (negative ? 1 : 0), n - (negative ? 1 : 0));
  } else {
    out.append(pad, ' ');
    out += sign;
    out.append(buf, n);
  }
  return true;
}

template <class... Args>
void printed(std::string& out, const char* format, Args... args) {
  char small[512];
  const int n = std::snprintf(small, sizeof small, format, args...);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
    return;
  }
  std::vector<char> big(static_cast<size_t>(n) + 1);
  std::snprintf(big.data(), big.size(), format, args...);
  out.append(big.data(), static_cast<size_t>(n));
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
// Forms outside the plain one, as printf writes them, with as many starred values as the format names.
void viaPrintf(std::string& out, const char* format, double value, const int* star) {
  int stars = 0;
  for (const char* p = format; *p; ++p) stars += *p == '*';
  if (!star || stars == 0) printed(out, format, value);
  else if (stars == 1) printed(out, format, star[0], value);
  else printed(out, format, star[0], star[1], value);
}
#pragma GCC diagnostic pop

}  // namespace

namespace {

constexpr unsigned __int128 powerOfTen(int n) {
  unsigned __int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}
constexpr auto kPowersOfTen = [] {
  std::array<unsigned __int128, 23> t{};
  for (int i = 0; i < 23; ++i) t[static_cast<size_t>(i)] = powerOfTen(i);
  return t;
}();

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The fixed text of a double whose whole part is below 2^64 and whose binary point lies at most 127 places
// left of its last bit, to at most 22 decimals, worked out exactly in 128-bit integers: value = M * 2^E, the
// whole part M >> -E, the fraction F / 2^-E, whose decimals are F * 10^d / 2^-E, rounded to the nearest with
// a tie to the even, as printf rounds. False (nothing written) outside that range.
bool fixedExact(char* out, size_t room, double value, int decimals, size_t& length) {
  if (decimals > 22) return false;
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = bits >> 63;
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  if (field == 0x7FF) return false;
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  int e;
  if (field == 0) {
    e = -1074;
  } else {
    m |= uint64_t{1} << 52;
    e = field - 1075;
  }
  uint64_t whole;
  unsigned __int128 fraction = 0;  // the decimals, d of them
  if (m == 0) {
    whole = 0;
  } else if (e >= 0) {
    if (e > 11) return false;
    whole = m << e;
  } else {
    const int shift = -e;
    if (shift > 127) return false;
    whole = shift >= 64 ? 0 : m >> shift;
    const unsigned __int128 one = static_cast<unsigned __int128>(1) << shift;
    const unsigned __int128 f = static_cast<unsigned __int128>(m) & (one - 1);
    const unsigned __int128 scale = kPowersOfTen[static_cast<size_t>(decimals)];
    const unsigned __int128 scaled = f * scale;  // below 2^53 * 10^22 < 2^127
    fraction = scaled >> shift;
    const unsigned __int128 rest = scaled & (one - 1), half = one >> 1;
    // The last kept digit is the fraction's, or the whole part's when no decimal is kept.
    const bool odd = decimals > 0 ? (fraction & 1) != 0 : (whole & 1) != 0;
    if (rest > half || (rest == half && odd)) ++fraction;
    if (fraction == scale) {
      fraction = 0;
      ++whole;  // below 2^53 here: no wrap
    }
  }
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole);
  const size_t need = (negative ? 1 : 0) + static_cast<size_t>(n) + (decimals > 0 ? 1 + decimals : 0);
  if (need > room) return false;
  char* p = out;
  if (negative) *p++ = '-';
  while (n) *p++ = digits[--n];
  if (decimals > 0) {
    *p++ = '.';
    // Below 10^22: the last 19 decimals from the low word, the first ones from the rest.
    constexpr uint64_t k19 = 10000000000000000000ULL;
    uint64_t low = static_cast<uint64_t>(fraction), high = 0;
    if (decimals > 19) {
      low = static_cast<uint64_t>(fraction % k19);
      high = static_cast<uint64_t>(fraction / k19);
    }
    // Two digits a step while 19 of them come from the low word.
    int i = decimals - 1;
    for (const int stop = std::max(decimals - 19, 0); i - 1 >= stop; i -= 2) {
      const char* pair = kPairs + 2 * (low % 100);
      low /= 100;
      p[i - 1] = pair[0];
      p[i] = pair[1];
    }
    for (int left = 19 - (decimals - 1 - i); i >= 0; --i, --left) {
      if (left == 0) low = high;
      p[i] = static_cast<char>('0' + low % 10);
      low /= 10;
    }
    p += decimals;
  }
  length = static_cast<size_t>(p - out);
  return true;
}

}  // namespace

size_t FixedChars(char* out, size_t room, double value, int decimals) {
  if (decimals < 0) decimals = 6;
  size_t n = 0;
  if (fixedExact(out, room, value, decimals, n)) return n;
  const auto r = std::to_chars(out, out + room, value, std::chars_format::fixed, decimals);
  return r.ec == std::errc{} ? static_cast<size_t>(r.ptr - out) : 0;
}

void AppendPrintf(std::string& out, const char* format, double value, const int* star) {
  if (!format) return;
  const size_t start = out.size();
  bool converted = false;
  int starsUsed = 0;
  for (const char* p = format; *p;) {
    if (*p != '%') {
      const char* q = std::strchr(p, '%');
      const size_t n = q ? static_cast<size_t>(q - p) : std::strlen(p);
      out.append(p, n);
      p += n;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      p += 2;
      continue;
    }
    ++p;
    Spec s;
    if (converted || !readSpec(p, star, starsUsed, s) || !convert(out, value, s)) {
      out.resize(start);
      viaPrintf(out, format, value, star);
      return;
    }
    converted = true;
  }
}

std::string PrintfText(const char* format, double value, const int* star) {
  std::string out;
  AppendPrintf(out, format, value, star);
  return out;
}

}  // namespace pln
