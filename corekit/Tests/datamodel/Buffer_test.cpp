#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "Buffer.h"

// Growth is in whole grow-by steps, and only for a buffer that owns its bytes.
TEST(DBuffer, GrowsByItsBlockSize) {
  struct Case {
    unsigned size, growBy, put, allocated;
  };
  const Case cases[] = {
      {1024, 1024, 1000, 1024}, {1024, 1024, 1500, 2048}, {1024, 1024, 2100, 3072},
      {0, 100, 1, 100},         {0, 100, 250, 300},
  };
  for (const Case& c : cases) {
    DBuffer b(c.size, c.growBy);
    std::string bytes(c.put, 'x');
    ASSERT_TRUE(b.PutBytes(bytes.data(), c.put)) << c.put;
    EXPECT_EQ(b.GetBytesAllocated(), c.allocated) << c.put;
    EXPECT_EQ(b.GetBytesUsed(), c.put);
    EXPECT_EQ(std::memcmp(b.GetHead(), bytes.data(), c.put), 0);
  }
}

// Many small appends grow the block geometrically: few growths, each a whole number of steps, and the block
// never more than half as large again as the bytes it holds (plus a step).
TEST(DBuffer, SmallAppendsGrowGeometrically) {
  struct Case {
    unsigned size, growBy, put, times, maxGrowths;
  };
  const Case cases[] = {{1024, 1024, 100, 200000, 40}, {0, 16, 1, 100000, 40}, {0, 4096, 100, 100000, 20}};
  for (const Case& c : cases) {
    DBuffer b(c.size, c.growBy);
    std::string piece(c.put, 'y');
    unsigned growths = 0, allocated = b.GetBytesAllocated();
    for (unsigned i = 0; i < c.times; ++i) {
      piece[0] = static_cast<char>('a' + i % 26);
      ASSERT_TRUE(b.PutBytes(piece.data(), c.put));
      if (b.GetBytesAllocated() != allocated) {
        ++growths;
        EXPECT_EQ((b.GetBytesAllocated() - allocated) % c.growBy, 0u);
        allocated = b.GetBytesAllocated();
        EXPECT_LE(allocated, b.GetBytesUsed() + b.GetBytesUsed() / 2 + c.growBy);
      }
    }
    EXPECT_LE(growths, c.maxGrowths) << c.growBy;
    ASSERT_EQ(b.GetBytesUsed(), c.put * c.times);
    for (unsigned i = 0; i < c.times; i += 997) EXPECT_EQ(b.GetHead()[i * c.put], 'a' + i % 26);
  }
}

TEST(DBuffer, DoesNotGrowWithoutBlockSizeOrOwnership) {
  char data[4] = {'a', 'b', 'c', 'd'};
  DBuffer over(data, 4, 0);
  EXPECT_FALSE(over.PutBytes('e'));
  EXPECT_EQ(over.GetBytesUsed(), 4u);
  EXPECT_EQ(std::memcmp(over.GetHead(), "abcd", 4), 0);

  DBuffer fixed(8, 0);
  EXPECT_TRUE(fixed.PutBytes(1.5));
  EXPECT_FALSE(fixed.PutBytes('x'));
  EXPECT_EQ(fixed.GetBytesUsed(), 8u);
}

TEST(DBuffer, ReadsFailWithoutMovingPastTheEnd) {
  DBuffer b(16, 16);
  ASSERT_TRUE(b.PutBytes(-2));
  ASSERT_TRUE(b.PutBytes("xyz"));
  int v = 0;
  ASSERT_TRUE(b.GetBytes(v));
  EXPECT_EQ(v, -2);
  EXPECT_FALSE(b.GetBytes(v));  // 3 bytes left
  EXPECT_EQ(b.GetReadPos(), 4u);
  EXPECT_TRUE(b.UnGetBytes(4));
  EXPECT_FALSE(b.UnGetBytes(1));
  EXPECT_FALSE(b.SetReadPos(8));
  EXPECT_TRUE(b.SetReadPos(7));
  EXPECT_TRUE(b.UnPutBytes(3));
  EXPECT_EQ(b.GetBytesUsed(), 4u);
  EXPECT_EQ(b.GetReadPos(), 4u);
  EXPECT_TRUE(b.UnPutBytes(9));  // too many: nothing dropped
  EXPECT_EQ(b.GetBytesUsed(), 4u);
}

TEST(DBuffer, NumbersAreLittleEndian) {
  DBuffer b(0, 32);
  ASSERT_TRUE(b.PutBytes(0x01020304));
  ASSERT_TRUE(b.PutBytes(-1L));
  ASSERT_TRUE(b.PutBytes(1.5));
  EXPECT_FALSE(b.PutBytes(0x100000000L));  // a long is 32 bits
  const unsigned char expect[] = {4, 3, 2, 1, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0, 0, 0, 0xf8, 0x3f};
  ASSERT_EQ(b.GetBytesUsed(), sizeof expect);
  EXPECT_EQ(std::memcmp(b.GetHead(), expect, sizeof expect), 0);
}

TEST(DBuffer, StreamFormIsLengthThenBytes) {
  DBuffer b(4, 4);
  ASSERT_TRUE(b.PutBytes("hello", 5));
  std::stringstream s;
  ASSERT_TRUE(b.Write(s, 1));
  EXPECT_EQ(s.str(), std::string("\x05\0\0\0hello", 9));
  DBuffer back(s, 0, 0);
  ASSERT_EQ(back.GetBytesUsed(), 5u);
  EXPECT_EQ(std::memcmp(back.GetHead(), "hello", 5), 0);

  std::stringstream cut(std::string("\x09\0\0\0hello", 9));  // says 9 bytes, holds 5
  DBuffer refused(cut, 0, 0);
  EXPECT_EQ(refused.GetBytesUsed(), 0u);
  EXPECT_TRUE(cut.fail());
}

TEST(DBuffer, TakeDataHandsTheBytesOverOnce) {
  DBuffer b(64, 64);
  ASSERT_TRUE(b.PutBytes("abc", 3));
  void* taken = b.TakeData();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(std::memcmp(taken, "abc", 3), 0);
  EXPECT_EQ(b.GetHead(), nullptr);
  EXPECT_EQ(b.GetBytesUsed(), 0u);
  EXPECT_EQ(b.TakeData(), nullptr);
  std::free(taken);

  char data[2] = {1, 2};
  DBuffer over(data, 2, 0);
  EXPECT_EQ(over.TakeData(), nullptr);
}
