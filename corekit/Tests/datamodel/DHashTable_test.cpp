/*
 * Checks a pool that turns names into numeric handles and back, ignoring case. Hash gives a known
 * name its earlier handle and a new name the next one, and UnHash returns the spelling that came
 * first. HashCode is tested apart, as its exact 16-bit arithmetic is fixed here. Handle values can
 * be predicted only in a fresh pool, so the tests build their own, except the last, which uses the
 * pool behind the free functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DHashTable.h"

TEST(DHashTable, NamesMatchWithoutRegardToCaseAndKeepTheirFirstSpelling) {
  DHashTable pool;
  unsigned h = pool.Hash("Abc");
  EXPECT_NE(h, 0u);
  EXPECT_EQ(pool.Hash("ABC"), h);
  EXPECT_EQ(pool.Hash("abc"), h);
  EXPECT_STREQ(pool.UnHash(h), "Abc");
  EXPECT_EQ(pool.Hash("\xE9t\xE9"), pool.Hash("\xC9T\xC9"));  // Windows-1252 letters fold too
  EXPECT_NE(pool.Hash("abd"), h);
  EXPECT_EQ(pool.Hash(""), 0u);
  EXPECT_EQ(pool.Hash(nullptr), 0u);
  EXPECT_STREQ(pool.UnHash(0), "");
  // The first name has handle 1 and the next 5, so 2 falls between two handles.
  EXPECT_STREQ(pool.UnHash(h + 1), "");      // not a handle the pool gives
  EXPECT_STREQ(pool.UnHash(h + 4000), "");   // not given yet
}

TEST(DHashTable, HandlesAreFourApartFromOne) {
  DHashTable pool;
  EXPECT_EQ(pool.Hash("first"), 1u);
  EXPECT_EQ(pool.Hash("second"), 5u);
  EXPECT_EQ(pool.Hash("FIRST"), 1u);
  EXPECT_EQ(pool.Hash("third"), 9u);
}

TEST(DHashTable, BucketCodeShiftsUpperCasedCharactersInSixteenBits) {
  // h = ((upper(c) as signed char, 16 bits) ^ h) << 1, kept to 16 bits
  EXPECT_EQ(DHashTable::HashCode("a"), 0x41u << 1);
  // Traced: 0x41 << 1 is 0x82, ^ 0x42 gives 0xC0, << 1 gives 0x180.
  EXPECT_EQ(DHashTable::HashCode("ab"), (((0x41u << 1) ^ 0x42u) << 1) & 0xFFFFu);
  EXPECT_EQ(DHashTable::HashCode("\xE9"), (0xFFC9u << 1) & 0xFFFFu);  // sign-extended
  EXPECT_EQ(DHashTable::HashCode("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), DHashTable::HashCode("abcdefghijklmnopqrstuvwxyz"));
}

TEST(DHashTable, LongNamesMatchThemselves) {
  DHashTable pool;
  // The lengths lie on both sides of 64 characters, and the longest exceeds a whole 64000-byte
  // text block.
  for (size_t length : {64u, 65u, 200u, 70000u}) {
    std::string name(length, 'n');
    name.back() = 'z';
    unsigned h = pool.Hash(name.c_str());
    EXPECT_EQ(pool.Hash(name.c_str()), h) << length;
    EXPECT_EQ(pool.UnHash(h), name) << length;
    std::string other = name;
    other.back() = 'y';  // differs only past the 64th character
    EXPECT_NE(pool.Hash(other.c_str()), h) << length;
  }
}

TEST(DHashTable, ThePoolGrowsPastFiveTextBlocks) {
  DHashTable pool;
  // 30000 names of about 40 characters fill far more than five blocks of 64000 bytes.
  std::vector<unsigned> handles;
  for (int i = 0; i < 30000; ++i)
    handles.push_back(pool.Hash(("symbol_name_of_some_length_number_" + std::to_string(i)).c_str()));
  // Samples 31 names over the whole range, so that early handles are shown to survive the later
  // growth.
  for (int i = 0; i < 30000; i += 997) {
    std::string name = "SYMBOL_NAME_OF_SOME_LENGTH_NUMBER_" + std::to_string(i);
    EXPECT_EQ(pool.Hash(name.c_str()), handles[static_cast<size_t>(i)]);
    EXPECT_EQ(pool.UnHash(handles[static_cast<size_t>(i)]), "symbol_name_of_some_length_number_" + std::to_string(i));
  }
}

TEST(DHashTable, TheGlobalPoolServesTheFreeFunctions) {
  // The pool is shared by the process, so no handle value is assumed, only that this spelling is
  // the first one it meets.
  unsigned h = Hash("GlobalName");
  EXPECT_EQ(Hash("globalname"), h);
  EXPECT_STREQ(UnHash(h), "GlobalName");
}
