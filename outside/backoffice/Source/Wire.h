// The back-office wire message as the back office reads and writes it: a 32-byte token, an 82-byte header
// beginning "XOV  ", a three-digit block count, the block descriptors (7-digit length, type 'B' or 'F', 3-digit
// name length, name) and the blocks' contents, at most 0x400000 bytes in all.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pln::backoffice {

constexpr size_t kTokenSize = 32;
constexpr size_t kHeaderSize = 82;
constexpr size_t kMaxWireSize = 0x400000;

struct Block {
  char type = 'B';
  std::string name;
  std::string data;
};

struct WireMessage {
  std::string token;   // 32 bytes: the token (8), "11111111", "22222222", the user id (8)
  std::string header;  // 82 bytes
  std::vector<Block> blocks;

  std::string User() const { return Field(5, 8); }
  std::string Type() const { return header.substr(25, 4); }
  std::string Reference() const { return header.substr(29, 15); }
  std::string Token() const { return token.substr(0, 8); }
  // A header field with its trailing blanks and NULs taken off.
  std::string Field(size_t at, size_t size) const;
};

// False, with why, for bytes that do not read against their lengths.
bool ReadWire(const char* bytes, size_t size, WireMessage& message, std::string& why);
std::string WriteWire(const WireMessage& message);

// The header of a reply of the given type to a request: its user, application, version and reference; the date
// and time given as "YYYYMMDD HH:MM:SS".
std::string ReplyHeader(const WireMessage& request, const std::string& type, const std::string& stamp);

}  // namespace pln::backoffice
