// The wire message: a 32-byte token, an 82-byte header, a three-digit block count, the block descriptors
// (seven-digit length, type, three-digit name length, name) and the blocks' bytes; every length is checked
// against the bytes at hand before it is used.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Clock.h"
#include "Mi_xov.h"

namespace xov {

namespace {

bool Digits(const char* p, size_t n, size_t& value) {
  value = 0;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return false;
    value = value * 10 + static_cast<size_t>(p[i] - '0');
  }
  return true;
}

// A blank-padded field of the wire header into a NUL-terminated field of the record. Trailing NULs are taken
// off too: older peers and messages already spooled pad the application id with them.
void Field(const std::string& wire, size_t at, size_t n, char* out, size_t room) {
  size_t len = std::min(n, room - 1);
  std::memcpy(out, wire.data() + at, len);
  while (len > 0 && (out[len - 1] == ' ' || out[len - 1] == '\0')) --len;
  out[len] = '\0';
}

void Padded(std::string& out, const char* text, size_t n, char pad = ' ') {
  const size_t len = std::min(std::strlen(text), n);
  out.append(text, len);
  out.append(n - len, pad);
}

}  // namespace

bool ReadWire(const char* bytes, size_t size, WireMessage& out, std::string& why) {
  out = WireMessage{};
  if (!bytes || size < 117) {
    why = "shorter than a token, a header and a block count";
    return false;
  }
  if (std::memcmp(bytes + 32, "XOV  ", 5) != 0) {
    why = "the header does not begin XOV";
    return false;
  }
  size_t count = 0;
  if (!Digits(bytes + 114, 3, count)) {
    why = "the block count is not three digits";
    return false;
  }
  out.token.assign(bytes, 32);
  out.header.assign(bytes + 32, 82);
  size_t at = 117;
  out.blocks.resize(count);
  for (size_t i = 0; i < count; ++i) {
    WireBlock& b = out.blocks[i];
    size_t nameLength = 0;
    if (size - at < 11 || !Digits(bytes + at, 7, b.length) || !Digits(bytes + at + 8, 3, nameLength) ||
        size - at - 11 < nameLength) {
      why = "block descriptor " + std::to_string(i + 1) + " is cut short";
      out.blocks.clear();
      return false;
    }
    b.type = bytes[at + 7];
    if (b.type != 'B' && b.type != 'F') {
      why = "block " + std::to_string(i + 1) + " is of no known type";
      out.blocks.clear();
      return false;
    }
    b.name.assign(bytes + at + 11, nameLength);
    if (b.type == 'F' && (b.name.empty() || b.name.size() > 12 || b.name.find_first_of("/\\") != std::string::npos ||
                          b.name == "." || b.name == "..")) {
      why = "block " + std::to_string(i + 1) + " names no plain file";
      out.blocks.clear();
      return false;
    }
    at += 11 + nameLength;
  }
  for (size_t i = 0; i < count; ++i) {
    WireBlock& b = out.blocks[i];
    if (size - at < b.length) {
      why = "block " + std::to_string(i + 1) + " runs past the end";
      out.blocks.clear();
      return false;
    }
    b.data = bytes + at;
    at += b.length;
  }
  if (at != size) {
    why = "bytes follow the last block";
    out.blocks.clear();
    return false;
  }
  return true;
}

bool HeaderFromWire(const std::string& wire, HeaderRecord& header) {
  header = HeaderRecord{};
  if (wire.size() < 82) return false;
  Field(wire, 13, 8, header.applId, sizeof header.applId);
  Field(wire, 21, 4, header.appVers, sizeof header.appVers);
  Field(wire, 25, 4, header.type, sizeof header.type);
  Field(wire, 29, 15, header.refNum, sizeof header.refNum);
  const char e = wire[44], m = wire[45];
  if ((e != 'Y' && e != 'N') || (m != 'Y' && m != 'N')) return false;
  header.encrypted = e == 'Y' ? 1 : 0;
  header.mac = m == 'Y' ? 1 : 0;
  return true;
}

std::string WireHeader(const HeaderRecord& h, const std::string& user) {
  std::string out = "XOV  ";
  Padded(out, user.c_str(), 8);
  // Every text field is blank-padded on the wire; the in-memory record's NUL padding stays in memory.
  Padded(out, h.applId, 8);
  Padded(out, h.appVers, 4);
  Padded(out, h.type, 4);
  Padded(out, h.refNum, 15);
  out += h.encrypted == 1 ? 'Y' : 'N';
  out += h.mac == 1 ? 'Y' : 'N';
  out += "NL";
  std::tm t{};
  pln::LocalNow(t);
  char when[80];
  std::snprintf(when, sizeof when, "%.4d%.2d%.2d %.2d:%.2d:%.2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min, t.tm_sec);
  Padded(out, when, 17);
  out.append(17, ' ');
  return out;
}

}  // namespace xov
