/*
 * Checks that blocks survive packing and unpacking, that the shorter form is chosen, and that
 * damaged blocks and bad arguments are refused. The helpers wrap the raw arrays in unique_ptr, so
 * each test frees what the class allocates. Block contents are generated the same way on every
 * run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "sharedcore/DataCompress.h"

namespace {

// The array form of unique_ptr matches the new[] behind the block.
struct Stored {
  std::unique_ptr<char[]> block;
  LONG length = 0;
  ECompressionType type = eCompressNone;
};

Stored compress(const std::string& plain, ECompressionType asked = eCompressDeflate) {
  Stored s;
  char* block = nullptr;
  // Compress reads the type as the wish before it writes the method used, so it must be set first.
  s.type = asked;
  // Does not stop the test on failure; the block then stays null, which callers can check.
  EXPECT_TRUE(CDataCompress::Compress(static_cast<LONG>(plain.size()), plain.data(), &s.length, &block, &s.type));
  s.block.reset(block);
  return s;
}

std::string randomBytes(size_t n) {
  // The fixed seed gives the same bytes each time, and the standard defines this generator's
  // sequence, so the outcome does not vary by platform.
  std::mt19937 gen(7);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

// 400 pieces of 27 characters, 10800 bytes in all, repeating every seven pieces, which deflate
// shrinks well.
std::string repeatedText() {
  std::string s;
  for (int i = 0; i < 400; ++i) s += "Proposal " + std::to_string(i % 7) + " premium 1200.00;";
  return s;
}

// UnCompress over a copy of exactly storedLength bytes, so that reading past it is caught.
std::unique_ptr<char[]> uncompress(const char* bytes, LONG storedLength, LONG plainLength, ECompressionType type) {
  std::unique_ptr<char[]> exact(new char[storedLength > 0 ? storedLength : 1]);
  if (storedLength > 0) std::memcpy(exact.get(), bytes, static_cast<size_t>(storedLength));
  return std::unique_ptr<char[]>(CDataCompress::UnCompress(storedLength, plainLength, exact.get(), type));
}

}  // namespace

TEST(DataCompress, RoundTripsAndChoosesTheMethod) {
  struct Case {
    const char* what;
    std::string plain;
    ECompressionType asked;
    ECompressionType used;
  } cases[] = {
      {"empty", "", eCompressDeflate, eCompressNone},
      {"too short to pay", "abc", eCompressDeflate, eCompressNone},
      {"repetitive text", repeatedText(), eCompressDeflate, eCompressDeflate},
      {"random bytes", randomBytes(4096), eCompressDeflate, eCompressNone},
      {"stored when asked", repeatedText(), eCompressNone, eCompressNone},
  };
  for (const Case& c : cases) {
    Stored s = compress(c.plain, c.asked);
    // Also holds for the empty block, which still comes back as an allocated array.
    ASSERT_NE(s.block, nullptr) << c.what;
    EXPECT_EQ(s.type, c.used) << c.what;
    LONG plainLength = static_cast<LONG>(c.plain.size());
    if (s.type == eCompressNone) {
      EXPECT_EQ(std::string(s.block.get(), static_cast<size_t>(s.length)), c.plain) << c.what;
    } else {
      // For the repeated text this means fewer than 2700 bytes.
      EXPECT_LT(s.length, plainLength / 4) << c.what;
    }
    auto back = uncompress(s.block.get(), s.length, plainLength, s.type);
    ASSERT_NE(back, nullptr) << c.what;
    EXPECT_EQ(std::string(back.get(), c.plain.size()), c.plain) << c.what;
  }
}

TEST(DataCompress, RefusesDamagedBlocks) {
  std::string plain = repeatedText();
  LONG n = static_cast<LONG>(plain.size());
  Stored s = compress(plain);
  // Stops here if the text was merely stored, since the cases below need a real deflate stream to
  // damage.
  ASSERT_EQ(s.type, eCompressDeflate);
  std::string flipped(s.block.get(), static_cast<size_t>(s.length));
  // Changes one byte in the middle and keeps the length, so only the decoding or zlib's checksum
  // can notice.
  flipped[static_cast<size_t>(s.length / 2)] ^= 0x55;
  std::string trailing = std::string(s.block.get(), static_cast<size_t>(s.length)) + "x";
  struct Case {
    const char* what;
    const char* bytes;
    LONG stored;
    LONG plain;
    ECompressionType type;
  } cases[] = {
      {"cut by one byte", s.block.get(), s.length - 1, n, eCompressDeflate},
      {"cut in half", s.block.get(), s.length / 2, n, eCompressDeflate},
      {"a byte changed", flipped.data(), s.length, n, eCompressDeflate},
      {"a byte after the end", trailing.data(), s.length + 1, n, eCompressDeflate},
      {"plain length one short", s.block.get(), s.length, n - 1, eCompressDeflate},
      {"plain length one over", s.block.get(), s.length, n + 1, eCompressDeflate},
      {"plain length beyond any deflate", s.block.get(), s.length, 0x7fffffff, eCompressDeflate},
      {"negative plain length", s.block.get(), s.length, -1, eCompressDeflate},
      {"empty block", s.block.get(), 0, n, eCompressDeflate},
      {"unknown method", s.block.get(), s.length, n, static_cast<ECompressionType>(1)},
      {"stored with the wrong length", plain.data(), n - 1, n, eCompressNone},
      {"not deflate at all", plain.data(), 64, n, eCompressDeflate},
  };
  // Each case trips a different guard or part of the final check. One byte short, the output is
  // full before the stream ends; one byte over, the stream ends with room left. The huge plain
  // length is turned down by the ratio limit before any memory is asked for.
  for (const Case& c : cases) EXPECT_EQ(uncompress(c.bytes, c.stored, c.plain, c.type), nullptr) << c.what;
}

TEST(DataCompress, RefusesBadArguments) {
  LONG length = 5;
  // Any non-null pointer would do; it is never followed. With length at 5, it shows that a refused
  // call resets both outputs.
  char* block = reinterpret_cast<char*>(&length);
  ECompressionType type = eCompressDeflate;
  EXPECT_FALSE(CDataCompress::Compress(-1, "abc", &length, &block, &type));
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_FALSE(CDataCompress::Compress(3, nullptr, &length, &block, &type));
  // A missing output pointer is refused before anything is written.
  EXPECT_FALSE(CDataCompress::Compress(3, "abc", nullptr, &block, &type));
  EXPECT_EQ(CDataCompress::UnCompress(4, 4, nullptr, eCompressNone), nullptr);
}
