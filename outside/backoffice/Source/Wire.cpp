/*
 * Turns the bytes of a message into a WireMessage and back, and builds the header of a reply from
 * the request's. ReadWire walks the bytes once, checking what is left before each read, and takes
 * the contents only after all the descriptors, as they lie on the wire. WriteWire writes the same
 * layout, and ReplyHeader needs a request whose full header has been read.
 */
#include "Wire.h"

#include <cstdio>

namespace pln::backoffice {

namespace {

// Stricter than a blank-filled number: a blank fails. The caller makes sure that n bytes are
// there.
bool digits(const char* p, size_t n, size_t& value) {
  value = 0;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return false;
    value = value * 10 + static_cast<size_t>(p[i] - '0');
  }
  return true;
}

std::string padded(const std::string& text, size_t size, char pad = ' ') {
  std::string out = text.substr(0, size);
  out.resize(size, pad);
  return out;
}

}  // namespace

std::string WireMessage::Field(size_t at, size_t size) const {
  // Throws when the header is shorter than the offset, as in a message not yet read.
  std::string f = header.substr(at, size);
  while (!f.empty() && (f.back() == ' ' || f.back() == '\0')) f.pop_back();
  return f;
}

bool ReadWire(const char* p, size_t size, WireMessage& m, std::string& why) {
  m = WireMessage();
  if (size > kMaxWireSize) return why = "longer than 0x400000 bytes", false;
  // The least is 32 + 82 + 3 = 117 bytes; past this test the token, header and count can be read
  // with no further check.
  if (size < kTokenSize + kHeaderSize + 3) return why = "shorter than a token, a header and a block count", false;
  if (std::string(p + kTokenSize, 5) != "XOV  ") return why = "the header does not begin with \"XOV  \"", false;
  m.token.assign(p, kTokenSize);
  m.header.assign(p + kTokenSize, kHeaderSize);
  size_t at = kTokenSize + kHeaderSize, count = 0;
  if (!digits(p + at, 3, count)) return why = "the block count is not three digits", false;
  at += 3;
  // The lengths wait here because the contents start only after the last descriptor.
  std::vector<size_t> lengths;
  for (size_t i = 0; i < count; ++i) {
    size_t length = 0, nameLength = 0;
    // A descriptor has 7 + 1 + 3 = 11 bytes before its name. at never passes size, so the
    // subtraction cannot wrap round.
    if (size - at < 11) return why = "block descriptor " + std::to_string(i + 1) + " is cut short", false;
    if (!digits(p + at, 7, length)) return why = "block " + std::to_string(i + 1) + "'s length is not 7 digits", false;
    Block b;
    b.type = p[at + 7];
    if (b.type != 'B' && b.type != 'F') return why = "block " + std::to_string(i + 1) + " is neither 'B' nor 'F'", false;
    if (!digits(p + at + 8, 3, nameLength))
      return why = "block " + std::to_string(i + 1) + "'s name length is not 3 digits", false;
    at += 11;
    if (nameLength > size - at) return why = "block " + std::to_string(i + 1) + "'s name runs past the end", false;
    b.name.assign(p + at, nameLength);
    at += nameLength;
    lengths.push_back(length);
    m.blocks.push_back(std::move(b));
  }
  for (size_t i = 0; i < count; ++i) {
    if (lengths[i] > size - at) return why = "block " + std::to_string(i + 1) + " runs past the end", false;
    m.blocks[i].data.assign(p + at, lengths[i]);
    at += lengths[i];
  }
  // The lengths must account for every byte, so anything left over refuses the message.
  if (at != size) return why = std::to_string(size - at) + " bytes after the last block", false;
  return true;
}

std::string WriteWire(const WireMessage& m) {
  std::string out = padded(m.token, kTokenSize) + padded(m.header, kHeaderSize);
  char number[16];
  // The remainders here and below hold each number to its width. The result reads back only with
  // under 1000 blocks, names under 1000 bytes and at most 0x400000 bytes in all.
  std::snprintf(number, sizeof number, "%03zu", m.blocks.size() % 1000);
  out += number;
  for (const Block& b : m.blocks) {
    std::snprintf(number, sizeof number, "%07zu", b.data.size() % 10000000);
    out += number;
    out += b.type;
    std::snprintf(number, sizeof number, "%03zu", b.name.size() % 1000);
    out += number;
    out += b.name;
  }
  for (const Block& b : m.blocks) out += b.data;
  return out;
}

std::string ReplyHeader(const WireMessage& request, const std::string& type, const std::string& stamp) {
  std::string h = "XOV  ";
  h += request.header.substr(5, 8);   // user id
  h += request.header.substr(13, 8);  // application id
  h += request.header.substr(21, 4);  // version
  h += padded(type, 4);
  h += request.header.substr(29, 15);  // reference
  h += "NNNL";
  h += padded(stamp, 17);
  // These blanks bring the header to its 82 bytes: 5 + 8 + 8 + 4 + 4 + 15 + 4 + 17 + 17.
  h += std::string(17, ' ');
  return h;
}

}  // namespace pln::backoffice
