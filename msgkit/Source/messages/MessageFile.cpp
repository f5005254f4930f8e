// Message files: the 40-byte header record, a 16-bit block count and the blocks (type, text length, recorded
// length, text), little-endian, appended one message after another; reading takes the first.
#include <cstdio>
#include <cstring>

#include "MessageMngr.h"

namespace xov {

namespace {

void PutShort(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

unsigned GetShort(const char* p) {
  return static_cast<unsigned char>(p[0]) | (static_cast<unsigned>(static_cast<unsigned char>(p[1])) << 8);
}

void PutHeader(std::string& out, const HeaderRecord& h) {
  out.append(h.applId, 9);
  out.append(h.appVers, 5);
  out.append(h.type, 5);
  out.append(h.refNum, 17);
  PutShort(out, static_cast<unsigned short>(h.encrypted));
  PutShort(out, static_cast<unsigned short>(h.mac));
}

// A text field of the record read back NUL-terminated whatever the file holds.
void GetText(const char* p, char* out, size_t size) {
  std::memcpy(out, p, size);
  out[size - 1] = '\0';
}

}  // namespace

bool WriteMessageFile(const char* file, const HeaderRecord& header, const std::vector<FileBlock>& blocks) {
  if (!file || blocks.empty() || blocks.size() > 0xFFFF) return false;
  std::string out;
  PutHeader(out, header);
  PutShort(out, static_cast<unsigned>(blocks.size()));
  for (const FileBlock& b : blocks) {
    // A length past 16 bits would be written wrapped and read back as another block: refused whole.
    if (b.text.size() > 0xFFFF || b.recorded > 0xFFFF) return false;
    out += b.type;
    PutShort(out, static_cast<unsigned>(b.text.size()));
    PutShort(out, b.recorded);
    out += b.text;
  }
  std::FILE* f = std::fopen(file, "ab");
  if (!f) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok;
}

bool ReadMessageFile(const char* bytes, size_t size, HeaderRecord& header, std::vector<FileBlock>& blocks,
                     std::string& why) {
  blocks.clear();
  if (size < 42) {
    why = "shorter than a header and a block count";
    return false;
  }
  HeaderRecord h{};
  GetText(bytes, h.applId, sizeof h.applId);
  GetText(bytes + 9, h.appVers, sizeof h.appVers);
  GetText(bytes + 14, h.type, sizeof h.type);
  GetText(bytes + 19, h.refNum, sizeof h.refNum);
  h.encrypted = static_cast<short>(GetShort(bytes + 36));
  h.mac = static_cast<short>(GetShort(bytes + 38));
  header = h;
  const unsigned count = GetShort(bytes + 40);
  size_t at = 42;
  for (unsigned i = 0; i < count; ++i) {
    if (size - at < 5) {
      why = "block " + std::to_string(i + 1) + " is cut short";
      blocks.clear();
      return false;
    }
    FileBlock b;
    b.type = bytes[at];
    const unsigned n = GetShort(bytes + at + 1);
    b.recorded = GetShort(bytes + at + 3);
    at += 5;
    if (b.type != 'B' && b.type != 'F') {
      why = "block " + std::to_string(i + 1) + " is of no known type";
      blocks.clear();
      return false;
    }
    if (size - at < n) {
      why = "block " + std::to_string(i + 1) + " runs past the end";
      blocks.clear();
      return false;
    }
    b.text.assign(bytes + at, n);
    at += n;
    if (n != 0) blocks.push_back(std::move(b));
  }
  return true;
}

}  // namespace xov
