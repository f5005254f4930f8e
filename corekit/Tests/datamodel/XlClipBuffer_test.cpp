/*
 * Checks the byte layout that DXlClipBuffer writes and how it reads cells back. Expected images
 * are built by hand with Image, and real ones come from Put calls closed by Finish. A 16-byte
 * table header is followed by runs, each with a type, a byte count and its cells; neighbouring
 * cells of one type share a run. Reading tests convert between cell types and feed in damaged
 * runs, which must fail without moving the read position.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Dates.h"
#include "TJulian.h"
#include "ValueFixtures.h"
#include "XlClipBuffer.h"

namespace {

// Little-endian image builder.
struct Image {
  std::vector<unsigned char> bytes;
  Image& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    return *this;
  }
  Image& F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    // The low word goes first, which keeps the whole 8 bytes little-endian.
    U32(static_cast<uint32_t>(bits));
    return U32(static_cast<uint32_t>(bits >> 32));
  }
  Image& Text(const std::string& s) {
    // The length takes one byte, so texts given here must have at most 255 characters.
    bytes.push_back(static_cast<unsigned char>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
};

using TableBuffer = EnglishLocaleTest;

}  // namespace

TEST_F(TableBuffer, CellsOfOneTypeShareARun) {
  DXlClipBuffer b(1, 1);
  ASSERT_TRUE(b.Put(1.5));
  ASSERT_TRUE(b.Put(2.5));
  ASSERT_TRUE(b.Put("ab"));
  ASSERT_TRUE(b.Finish());
  // After the header come run type 1 with 16 bytes for two doubles, then run type 2 with 3 bytes:
  // the length byte and "ab".
  const Image want = Image().U32(16).U32(4).U32(3).U32(1).U32(1).U32(16).F64(1.5).F64(2.5).U32(2).U32(3).Text("ab");
  EXPECT_EQ(Bytes(b), want.bytes);
  EXPECT_EQ(b.GetRowCount(), 3u);
  ASSERT_NE(b.XlRowCount(), nullptr);
  EXPECT_EQ(*b.XlRowCount(), 3u);
  EXPECT_EQ(*b.XlColCount(), 1u);

  // Missing cells of the last row are padded, one blank run each.
  DXlClipBuffer two(1, 2);
  // Three cells in two columns need two rows, so Finish adds one blank (type 5, size 0) and
  // corrects the row count to 2.
  for (double v : {1.0, 2.0, 3.0}) ASSERT_TRUE(two.Put(v));
  ASSERT_TRUE(two.Finish());
  const Image padded =
      Image().U32(16).U32(4).U32(2).U32(2).U32(1).U32(24).F64(1.0).F64(2.0).F64(3.0).U32(5).U32(0);
  EXPECT_EQ(Bytes(two), padded.bytes);

  // Longs travel as numbers, ints as integers, long texts cut to 255 characters.
  DXlClipBuffer kinds(1, 0);
  ASSERT_TRUE(kinds.Put(7L));
  ASSERT_TRUE(kinds.Put(8));
  ASSERT_TRUE(kinds.Put(std::string(300, 'q').c_str()));
  ASSERT_TRUE(kinds.Finish());
  const Image typed =
      Image().U32(16).U32(4).U32(1).U32(0).U32(1).U32(8).F64(7.0).U32(6).U32(4).U32(8).U32(2).U32(256).Text(
          std::string(255, 'q'));
  EXPECT_EQ(Bytes(kinds), typed.bytes);  // no columns: nothing padded
}

// The reader follows the writer's runs: one header before each run of cells.
TEST_F(TableBuffer, TheReaderReadsTheRunsItsWriterWrites) {
  DXlClipBuffer b(1, 2);
  ASSERT_TRUE(b.Put(1.5));
  ASSERT_TRUE(b.Put(3e10));
  ASSERT_TRUE(b.Put("12x"));
  ASSERT_TRUE(b.Put("cd"));
  ASSERT_TRUE(b.Put(-4));
  ASSERT_TRUE(b.Put(TJulian(730120)));
  ASSERT_TRUE(b.Put('z'));
  // An empty date is refused and adds no cell, so the count below stays at 7.
  EXPECT_FALSE(b.Put(TJulian()));
  ASSERT_TRUE(b.Finish());  // 7 cells in 2 columns: one blank

  // CloneData hands out memory that is released with std::free, here after the last read from r.
  void* copy = b.CloneData();
  DXlClipBuffer r(copy, b.GetBytesUsed());
  EXPECT_EQ(r.GetRowCount(), 4u);
  EXPECT_EQ(r.GetColCount(), 2u);
  std::string s;
  int i = 0;
  long l = 0;
  double d = 0;
  TJulian date;
  char c = 0;
  ASSERT_TRUE(r.Get(s));
  EXPECT_EQ(s, "1.5");
  ASSERT_TRUE(r.Get(i));
  EXPECT_EQ(i, 2147483647);  // clamped
  ASSERT_TRUE(r.Get(l));
  EXPECT_EQ(l, 12L);
  char small[2];
  // Two bytes hold one character and the zero, so "cd" is cut to "c".
  ASSERT_TRUE(r.Get(small, sizeof small));
  EXPECT_STREQ(small, "c");
  ASSERT_TRUE(r.Get(d));
  EXPECT_EQ(d, -4.0);
  ASSERT_TRUE(r.Get(date));
  EXPECT_EQ(static_cast<LONG>(date), 730120);
  ASSERT_TRUE(r.Get(i));  // the character cell as a number
  EXPECT_EQ(i, 0);
  ASSERT_TRUE(r.Reset());
  // Skips six cells as text, to reach the character cell again and read it as a character.
  for (int k = 0; k < 6; ++k) ASSERT_TRUE(r.Get(s));
  ASSERT_TRUE(r.Get(c));
  EXPECT_EQ(c, 'z');
  ASSERT_TRUE(r.Get(s));  // the blank
  EXPECT_EQ(s, "");
  EXPECT_FALSE(r.Get(s));
  std::free(copy);
}

TEST_F(TableBuffer, CellsOfOtherProgramsAndDamagedRunsReadSafely) {
  struct Case {
    const char* what;
    Image image;
    bool ok;
    std::string text;
  } cases[] = {
      {"error 7", Image().U32(4).U32(4).U32(7), true, "#DIV/0!"},
      {"error 42", Image().U32(4).U32(4).U32(42), true, "#N/A"},
      {"unknown error", Image().U32(4).U32(4).U32(8), false, ""},
      {"boolean", Image().U32(3).U32(4).U32(1), true, "1"},
      {"skip", Image().U32(7).U32(0), true, ""},
      {"unknown type", Image().U32(9).U32(4).U32(1), false, ""},
      {"run past the end", Image().U32(1).U32(16).F64(1.0), false, ""},
      {"cell past its run", Image().U32(2).U32(2).Text("abc"), false, ""},
      {"number in a short run", Image().U32(1).U32(4).F64(1.0), false, ""},
      {"no run header", Image().U32(1), false, ""},
  };
  // Each case follows a header of 16 bytes, so a refused cell must leave the position at 16. "Cell
  // past its run" declares 2 bytes, but its length byte asks for 3 characters, 4 bytes in all.
  for (Case& c : cases) {
    Image whole = Image().U32(16).U32(4).U32(1).U32(1);
    whole.bytes.insert(whole.bytes.end(), c.image.bytes.begin(), c.image.bytes.end());
    DXlClipBuffer r(whole.bytes.data(), static_cast<unsigned>(whole.bytes.size()));
    std::string s = "unchanged";
    EXPECT_EQ(r.Get(s), c.ok) << c.what;
    if (c.ok) EXPECT_EQ(s, c.text) << c.what;
    else EXPECT_EQ(r.GetReadPos(), 16u) << c.what;  // nothing moved
  }
  // An error cell of an unknown number is no text, but still a number.
  Image unknown = Image().U32(16).U32(4).U32(1).U32(1).U32(4).U32(4).U32(8);
  DXlClipBuffer r(unknown.bytes.data(), static_cast<unsigned>(unknown.bytes.size()));
  int n = 0;
  std::string s;
  EXPECT_FALSE(r.Get(s));
  ASSERT_TRUE(r.Get(n));
  EXPECT_EQ(n, 8);
  // Bytes that are no table have no counts.
  unsigned char other[] = {1, 2, 3};
  DXlClipBuffer none(other, sizeof other);
  EXPECT_EQ(none.GetRowCount(), 0u);
  EXPECT_EQ(none.XlRowCount(), nullptr);
}

TEST_F(TableBuffer, DimensionsAndClearing) {
  DXlClipBuffer b(2, 3);
  EXPECT_TRUE(b.Dimension(1, 4));  // nothing written yet: the larger of each
  EXPECT_EQ(b.GetRowCount(), 2u);
  EXPECT_EQ(b.GetColCount(), 4u);
  ASSERT_TRUE(b.Put(1));
  // Once a cell is written the column count is fixed, as it decides where rows break: 3 is
  // refused, while 4 with more rows is accepted.
  EXPECT_FALSE(b.Dimension(5, 3));
  EXPECT_TRUE(b.Dimension(5, 4));
  EXPECT_EQ(b.GetRowCount(), 5u);

  // Cleared, the buffer is an empty table again and takes new cells.
  b.Clear();
  // Had the old size of 5 by 4 survived Clear, the header below would not say 1 by 1.
  ASSERT_TRUE(b.Dimension(1, 1));
  ASSERT_TRUE(b.Put(9));
  ASSERT_TRUE(b.Finish());
  EXPECT_EQ(Bytes(b), Image().U32(16).U32(4).U32(1).U32(1).U32(6).U32(4).U32(9).bytes);
  ASSERT_TRUE(b.Reset());
  int n = 0;
  ASSERT_TRUE(b.Get(n));
  EXPECT_EQ(n, 9);
}
