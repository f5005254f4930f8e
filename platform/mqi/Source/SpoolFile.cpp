/*
 * Turns a message into the bytes of one message file and back. Encoding fills a zeroed buffer at
 * fixed offsets and writes the checksum last, because it covers all that precedes it. Decoding
 * checks size, magic, stated length and checksum in that order, so each check reads bytes that an
 * earlier one has shown to be present. Both directions repeat the same literal offsets, so a
 * change of layout has to be made in both.
 */
#include "SpoolFile.h"

#include <zlib.h>

#include <cstring>

namespace pln::mqi {

namespace {

const char kMagic[8] = {'P', 'L', 'N', 'M', 'Q', '\x01', '\r', '\n'};

// Shifting makes the result independent of the host's byte order: 0x01020304 at 8 stores 04 03 02
// 01 in bytes 8 to 11. The string must already be long enough.
void put32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(v >> (8 * i));
}
void put64(std::string& out, size_t at, uint64_t v) {
  for (int i = 0; i < 8; ++i) out[at + i] = static_cast<char>(v >> (8 * i));
}
uint32_t get32(const char* p) {
  uint32_t v = 0;
  // Without the step through unsigned char, a byte of 0x80 or more could sign-extend and set the
  // bits above it.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}
uint64_t get64(const char* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}

uint32_t crcOf(const char* p, size_t n) {
  uLong crc = ::crc32(0L, Z_NULL, 0);
  while (n > 0) {
    // zlib takes the length as a uInt, so a longer buffer is fed in pieces of at most 1 GiB while
    // the checksum runs on.
    const uInt chunk = n > (1u << 30) ? (1u << 30) : static_cast<uInt>(n);
    crc = ::crc32(crc, reinterpret_cast<const Bytef*>(p), chunk);
    p += chunk;
    n -= chunk;
  }
  return static_cast<uint32_t>(crc);
}

}  // namespace

std::string EncodeSpoolMessage(const SpoolMessage& m) {
  // Ten bytes of data make a file of 230: 216 header, 10 data, 4 checksum.
  std::string out(kSpoolOverhead + m.data.size(), '\0');
  std::memcpy(&out[0], kMagic, 8);
  put32(out, 8, static_cast<uint32_t>(m.data.size()));
  put32(out, 12, static_cast<uint32_t>(m.md.MsgType));
  put32(out, 16, static_cast<uint32_t>(m.md.Expiry));
  put32(out, 20, static_cast<uint32_t>(m.md.Encoding));
  put32(out, 24, static_cast<uint32_t>(m.md.CodedCharSetId));
  put32(out, 28, static_cast<uint32_t>(m.md.Priority));
  put32(out, 32, static_cast<uint32_t>(m.md.Persistence));
  std::memcpy(&out[36], m.md.Format, 8);
  std::memcpy(&out[44], m.md.MsgId, 24);
  std::memcpy(&out[68], m.md.CorrelId, 24);
  std::memcpy(&out[92], m.md.ReplyToQ, 48);
  std::memcpy(&out[140], m.md.ReplyToQMgr, 48);
  std::memcpy(&out[188], m.md.UserIdentifier, 12);
  put64(out, 200, static_cast<uint64_t>(m.putTimeMs));
  put64(out, 208, static_cast<uint64_t>(m.expiresAtMs));
  if (!m.data.empty()) std::memcpy(&out[kSpoolHeaderSize], m.data.data(), m.data.size());
  put32(out, kSpoolHeaderSize + m.data.size(), crcOf(out.data(), kSpoolHeaderSize + m.data.size()));
  return out;
}

bool DecodeSpoolMessage(const char* p, size_t size, SpoolMessage& m, std::string& why) {
  if (size < kSpoolOverhead) {
    why = "shorter than a message header";
    return false;
  }
  if (std::memcmp(p, kMagic, 8) != 0) {
    why = "not a message file";
    return false;
  }
  const size_t length = get32(p + 8);
  // The subtraction cannot wrap, as the size was checked above. A stated length of 10 passes only
  // with a file of exactly 230 bytes.
  if (length > kMaxMessageLength || length != size - kSpoolOverhead) {
    why = "data length " + std::to_string(length) + " does not match the file's " + std::to_string(size) + " bytes";
    return false;
  }
  if (get32(p + kSpoolHeaderSize + length) != crcOf(p, kSpoolHeaderSize + length)) {
    why = "checksum does not match";
    return false;
  }
  m.md.MsgType = static_cast<MQLONG>(get32(p + 12));
  m.md.Expiry = static_cast<MQLONG>(get32(p + 16));
  m.md.Encoding = static_cast<MQLONG>(get32(p + 20));
  m.md.CodedCharSetId = static_cast<MQLONG>(get32(p + 24));
  m.md.Priority = static_cast<MQLONG>(get32(p + 28));
  m.md.Persistence = static_cast<MQLONG>(get32(p + 32));
  // A priority of -1 is refused here, so a queue's default has to be resolved before encoding. On
  // this failure the numeric fields of m are already overwritten.
  if (m.md.Priority < 0 || m.md.Priority > 9 || (m.md.Persistence != 0 && m.md.Persistence != 1)) {
    why = "priority or persistence out of range";
    return false;
  }
  std::memcpy(m.md.Format, p + 36, 8);
  std::memcpy(m.md.MsgId, p + 44, 24);
  std::memcpy(m.md.CorrelId, p + 68, 24);
  std::memcpy(m.md.ReplyToQ, p + 92, 48);
  std::memcpy(m.md.ReplyToQMgr, p + 140, 48);
  std::memcpy(m.md.UserIdentifier, p + 188, 12);
  m.putTimeMs = static_cast<int64_t>(get64(p + 200));
  m.expiresAtMs = static_cast<int64_t>(get64(p + 208));
  m.data.assign(p + kSpoolHeaderSize, length);
  return true;
}

}  // namespace pln::mqi
