/*
 * Turns bytes into Base64 text and back. Encoding takes three bytes at a time as one 24-bit number
 * and cuts it into four 6-bit letters, with one or two bytes left over padded with "=". Decoding
 * classes each character through valueOf and gathers groups of four; refused text leaves the
 * output empty.
 */
#include "sharedcore/Base64.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of a Base64 character; -1 for padding, -2 for white space, -3 for anything else.
int valueOf(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  if (c == '=') return -1;
  if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return -2;
  return -3;
}

}  // namespace

std::string base64_encode(const void* bytes, size_t count) {
  const unsigned char* p = static_cast<const unsigned char*>(bytes);
  std::string out;
  if (!p) return out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((count + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= count; i += 3) {
    unsigned v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (count - i == 1) {
    unsigned v = p[i] << 16;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (count - i == 2) {
    unsigned v = (p[i] << 16) | (p[i + 1] << 8);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

bool base64_decode(const std::string& text, std::string& out) {
  out.clear();
  out.reserve(text.size() / 4 * 3);
  unsigned acc = 0;
  int held = 0;  // 6-bit groups in acc
  bool padded = false;
  for (unsigned char c : text) {
    int v = valueOf(c);
    if (v == -2) continue;
    // Once padding is seen only more padding or white space may follow, so "Zg==Zg" is refused.
    if (v == -3 || (padded && v >= 0)) {
      out.clear();
      return false;
    }
    if (v == -1) {
      padded = true;
      continue;
    }
    acc = (acc << 6) | static_cast<unsigned>(v);
    if (++held == 4) {
      out += static_cast<char>(acc >> 16);
      out += static_cast<char>((acc >> 8) & 0xff);
      out += static_cast<char>(acc & 0xff);
      acc = 0;
      held = 0;
    }
  }
  // A lone letter carries 6 bits, too few for a byte.
  if (held == 1) {
    out.clear();
    return false;
  }
  // Two letters hold 12 bits, the low 4 being filler: "Zg" gives 25 * 64 + 32 = 1632, and 1632 >>
  // 4 is 102, "f". Padding is not needed to get here.
  if (held == 2) out += static_cast<char>(acc >> 4);
  if (held == 3) {
    out += static_cast<char>(acc >> 10);
    out += static_cast<char>((acc >> 2) & 0xff);
  }
  return true;
}

std::string base64_decode(const std::string& text) {
  std::string out;
  base64_decode(text, out);
  return out;
}
