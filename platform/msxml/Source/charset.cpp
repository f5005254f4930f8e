/*
 * Converts text between code page 1252 and UTF-8. Going to UTF-8, each byte becomes a code point
 * through kHigh or by its own value, then is encoded. Coming back, sequences are strictly decoded
 * and the same table is searched in reverse, so both directions agree.
 */
#include "msxml/charset.h"

namespace pln {

namespace {

// 0x80 to 0x9F.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Stops at three bytes, which is enough for the code points of this code page: 0x20AC becomes E2
// 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The byte of a character; '?' when the code page has none.
char ByteOf(char32_t c) {
  // 0x80 to 0x9F is left out here because those code points must be found in kHigh.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

// The length of the well-formed UTF-8 sequence at p (of n bytes left) and its character; 0 when it is none.
int DecodeUtf8(const unsigned char* p, size_t n, char32_t& c) {
  const unsigned char b = p[0];
  int length;
  char32_t min;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2, c = b & 0x1F, min = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3, c = b & 0x0F, min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4, c = b & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // Must come before the loop, which would otherwise read past the end of a truncated sequence.
  if (n < static_cast<size_t>(length)) return 0;
  for (int i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    c = c << 6 | (p[i] & 0x3F);
  }
  // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

char32_t CodePointOf1252(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

std::string Utf8From1252(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (unsigned char b : text) AppendUtf8(out, CodePointOf1252(b));
  return out;
}

std::string Cp1252FromUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  while (n) {
    if (*p < 0x80) {
      out += static_cast<char>(*p++);
      --n;
      continue;
    }
    char32_t c;
    const int length = DecodeUtf8(p, n, c);
    if (length == 0) {
      // A byte that starts no valid sequence is copied unchanged, and decoding resumes at the next
      // one. A lone E9 therefore stays E9.
      out += static_cast<char>(*p++);
      --n;
    } else {
      out += ByteOf(c);
      p += length;
      n -= static_cast<size_t>(length);
    }
  }
  return out;
}

}  // namespace pln
