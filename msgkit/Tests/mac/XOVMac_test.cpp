// The message authentication code: the MD5 core against RFC 1321's suite, the key helper, the code's edge cases
// and the fixed test vectors (shared with the back-office simulator).
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Md5.h"
#include "XOVMac.h"

namespace {

std::string Hex(const unsigned char* bytes, int n) {
  static const char kHex[] = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < n; ++i) s += {kHex[bytes[i] >> 4], kHex[bytes[i] & 15]};
  return s;
}

std::string Mac(std::string data, std::string key) {
  char out[17] = "unchanged";
  EXPECT_EQ(XOVHashMac(data.data(), static_cast<unsigned>(data.size()), key.data(), static_cast<int>(key.size()), out), 1);
  return out;
}

TEST(Md5, TheSuiteOfRfc1321) {
  const std::pair<std::string, const char*> suite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"}};
  for (const auto& [text, digest] : suite) {
    unsigned char d[16];
    xovmac::Md5(reinterpret_cast<const unsigned char*>(text.data()), text.size(), xovmac::kMd5Standard, d);
    EXPECT_EQ(Hex(d, 16), digest) << text;
  }
}

TEST(XOVgetKeyMAC, TheTailReversed) {
  char text[] = "ABCDEF", key[8] = "zzzzzzz";
  EXPECT_EQ(XOVgetKeyMAC(text, key, 3), 3);
  EXPECT_STREQ(key, "FED");
  char untouched[8] = "zzzzzzz";
  EXPECT_EQ(XOVgetKeyMAC(text, untouched, 7), 0);
  EXPECT_STREQ(untouched, "zzzzzzz");
  EXPECT_EQ(XOVgetKeyMAC(nullptr, untouched, 1), 0);
  EXPECT_EQ(XOVgetKeyMAC(text, key, 6), 6);
  EXPECT_STREQ(key, "FEDCBA");
}

TEST(XOVHashMac, EdgeCases) {
  // One to three bytes count only by their number.
  EXPECT_EQ(Mac("a", "KEY123"), Mac("z", "KEY123"));
  EXPECT_EQ(Mac("abc", "KEY123"), Mac("xyz", "KEY123"));
  EXPECT_NE(Mac("ab", "KEY123"), Mac("abc", "KEY123"));
  // Bytes above 0x7F count as 0x7F, in the data and the key.
  EXPECT_EQ(Mac("rate\x80 text", "KEY123"), Mac("rate\xFF text", "KEY123"));
  EXPECT_EQ(Mac("rate text", "KE\x90"), Mac("rate text", "KE\xFE"));
  EXPECT_NE(Mac("rate text", "KEY123"), Mac("rate text", "KEY124"));
  // Only whole words of the data count: the bytes after the last whole word are left out, those before are not.
  EXPECT_EQ(Mac("rate text!", "KEY123"), Mac("rate text?", "KEY123"));
  EXPECT_NE(Mac("rate text!", "KEY123"), Mac("rate_text!", "KEY123"));
  const std::string code = Mac("", "");
  EXPECT_EQ(code.size(), 16u);
  EXPECT_EQ(code.find_first_not_of("0123456789abcdef"), std::string::npos);
}

// data <TAB> key <TAB> code, one vector a line.
TEST(XOVHashMac, FixedVectors) {
  std::ifstream in(std::string(PLN_TEST_FIXTURES) + "/macvectors.txt");
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t a = line.find('\t'), b = line.find('\t', a + 1);
    ASSERT_NE(b, std::string::npos) << line;
    const std::string data = line.substr(0, a), key = line.substr(a + 1, b - a - 1), code = line.substr(b + 1);
    EXPECT_EQ(Mac(data, key), code) << data;
    // A doctored vector does not pass.
    EXPECT_NE(Mac("#" + data.substr(1), key), code) << data;
    ++count;
  }
  EXPECT_GE(count, 3);
}
}  // namespace
