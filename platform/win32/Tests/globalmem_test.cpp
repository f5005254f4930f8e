/*
 * Checks global memory blocks of both kinds: fixed ones, whose handle is the address itself, and
 * moveable ones, whose handle stays while the bytes may move. The tests follow a block from
 * allocation through locking and resizing to freeing, then try handles that are no longer or never
 * were valid.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "win32.h"

TEST(GlobalMemory, FixedBlocksAreTheirOwnHandle) {
  HGLOBAL h = GlobalAlloc(GPTR, 64);
  ASSERT_NE(h, nullptr);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  EXPECT_EQ(static_cast<void*>(p), h);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 0) << i;
  EXPECT_EQ(GlobalHandle(p), h);
  EXPECT_EQ(GlobalSize(h), 64u);
  EXPECT_FALSE(GlobalUnlock(h));
  // Growing needs leave to move; shrinking and growing back within the room stay in place.
  EXPECT_EQ(GlobalReAlloc(h, 128, 0), nullptr);
  EXPECT_EQ(GlobalSize(h), 64u);
  EXPECT_EQ(GlobalReAlloc(h, 16, 0), h);
  EXPECT_EQ(GlobalReAlloc(h, 64, GMEM_ZEROINIT), h);
  p[0] = 7;
  // With leave to move, the block may get a new address and so a new handle; from here on the old
  // handle and pointer are not used.
  HGLOBAL moved = GlobalReAlloc(h, 4096, GMEM_MOVEABLE | GMEM_ZEROINIT);
  ASSERT_NE(moved, nullptr);
  auto* q = static_cast<unsigned char*>(GlobalLock(moved));
  EXPECT_EQ(static_cast<void*>(q), moved);
  EXPECT_EQ(q[0], 7);
  EXPECT_EQ(q[4095], 0);
  EXPECT_EQ(GlobalSize(moved), 4096u);
  EXPECT_EQ(GlobalFree(moved), nullptr);
}

TEST(GlobalMemory, MoveableBlocksCountLocksAndKeepTheirHandle) {
  HGLOBAL h = GlobalAlloc(GHND, 10);
  ASSERT_NE(h, nullptr);
  auto* p = static_cast<char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  EXPECT_NE(static_cast<void*>(p), h);
  EXPECT_EQ(GlobalHandle(p), h);
  EXPECT_EQ(GlobalLock(h), p);
  // Nine letters and the terminator fill the block's 10 bytes.
  std::memcpy(p, "abcdefghi", 10);
  // Locked: it may move only with GMEM_MOVEABLE, and the handle stays.
  EXPECT_EQ(GlobalReAlloc(h, 100000, 0), nullptr);
  EXPECT_EQ(GlobalReAlloc(h, 100000, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  auto* q = static_cast<char*>(GlobalLock(h));
  EXPECT_STREQ(q, "abcdefghi");
  EXPECT_EQ(q[99999], 0);
  EXPECT_EQ(GlobalHandle(q), h);
  // Three locks are held, as resizing keeps the count. Two unlocks leave some and give TRUE; the
  // third reaches zero and gives FALSE with ERROR_SUCCESS. The fourth gives FALSE too, so the last
  // error is what tells them apart.
  EXPECT_TRUE(GlobalUnlock(h));
  EXPECT_TRUE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
  // Unlocked: it may move on its own.
  EXPECT_EQ(GlobalReAlloc(h, 200000, 0), h);
  EXPECT_EQ(GlobalSize(h), 200000u);
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, UnknownHandlesAreRefused) {
  int local = 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalLock(h), nullptr);  // nothing to lock in an empty moveable block
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // GlobalFree answers null for success and the handle itself for failure, so getting the handle
  // back here means refused.
  EXPECT_EQ(GlobalFree(h), h);
  EXPECT_EQ(GlobalLock(&local), nullptr);
  EXPECT_EQ(GlobalHandle(&local), nullptr);
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
}
