// Compressed blocks as blob fields and record images hold them: the first byte names the method and the next
// four the plain length, the rest is the stored block. What unpacks must pack and unpack again to the same
// bytes.
#include <cstdint>
#include <cstring>
#include <memory>

#include "FuzzKit.h"
#include "sharedcore/DataCompress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5 || size > 1 << 20) return 0;
  const auto type = static_cast<ECompressionType>(data[0] & 0x03);  // 1 and 2 name no method
  const LONG plain = static_cast<LONG>(data[1] | data[2] << 8 | data[3] << 16 | static_cast<uint32_t>(data[4]) << 24);
  if (plain > 1 << 24) return 0;  // a caller's own limit on a blob's length
  const char* stored = reinterpret_cast<const char*>(data + 5);
  const LONG storedLength = static_cast<LONG>(size - 5);
  std::unique_ptr<char[]> bytes(CDataCompress::UnCompress(storedLength, plain, stored, type));
  if (!bytes) return 0;
  LONG againLength = 0;
  char* again = nullptr;
  ECompressionType method = eCompressDeflate;
  if (!CDataCompress::Compress(plain, bytes.get(), &againLength, &again, &method)) fuzzkit::Fail("no compression");
  std::unique_ptr<char[]> packed(again);
  std::unique_ptr<char[]> back(CDataCompress::UnCompress(againLength, plain, packed.get(), method));
  if (!back || std::memcmp(back.get(), bytes.get(), static_cast<size_t>(plain)) != 0)
    fuzzkit::Fail("a packed block does not unpack to its bytes");
  return 0;
}
