// A message file of the embedded queue manager: a fixed header, the data, a CRC-32 over both.
//
//   0  8  "PLNMQ\x01\r\n"
//   8  4  data length          12  4 message type      16  4 expiry as put (tenths, -1)   20  4 encoding
//  24  4  coded character set  28  4 priority          32  4 persistence                  36  8 format
//  44 24  message id           68 24 correlation id    92 48 reply-to queue              140 48 reply-to manager
// 188 12  user identifier     200  8 put time (ms)    208  8 expiry time (ms, 0 never)
// 216  N  data               216+N 4 CRC-32 of bytes 0 to 215+N
//
// Integers little-endian. A file that does not read against this layout is damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "mqi.h"

namespace pln::mqi {

constexpr size_t kSpoolHeaderSize = 216;
constexpr size_t kSpoolOverhead = kSpoolHeaderSize + 4;
// The most a message may hold.
constexpr size_t kMaxMessageLength = 100 * 1024 * 1024;

struct SpoolMessage {
  MQMD md = MQMD_DEFAULT;
  int64_t putTimeMs = 0;
  int64_t expiresAtMs = 0;  // 0: never
  std::string data;
};

std::string EncodeSpoolMessage(const SpoolMessage& message);
// False, with why, for a file that is not a whole message.
bool DecodeSpoolMessage(const char* bytes, size_t size, SpoolMessage& message, std::string& why);

}  // namespace pln::mqi
