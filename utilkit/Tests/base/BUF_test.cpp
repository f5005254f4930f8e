/*
 * Tests the text buffers of BUF.h through their handles: opening, appending, reading back, and
 * sending the text to a file or the clipboard. The open option decides where text lives: 1 keeps
 * it in memory, 2 writes it to the file at once and 3 holds it until a flush, clear or close. The
 * Buf tests use a temporary folder and check return values together with the resulting file. The
 * BufVector tests dump value vectors into a memory buffer and compare the text, with regional
 * settings fixed because dates are printed in them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <unistd.h>

#include "BUF.h"
#include "TempFolder.h"
#include "VectorTestKit.h"
#include "win32/msgbox.h"
#include "win_ini.h"
#include "win32/testsupport.h"

namespace {

class Buf : public ::testing::Test {
 protected:
  void SetUp() override { pln::HeadlessBoxes().Clear(); }
  std::string path(const std::string& name) const { return dir_.file(name); }
  std::string read(const std::string& name) const { return dir_.read(name); }
  void write(const std::string& name, const std::string& text) const { dir_.write(name, text); }
  bool exists(const std::string& name) const { return ::access(path(name).c_str(), F_OK) == 0; }
  TempFolder dir_;
};

// Reads the whole buffer back, line ends included. It stands outside the Buf fixture because
// BufVector's dump uses it too.
std::string text(HBUF b) {
  std::string s(static_cast<size_t>(BufGetByteCount(b)), '\0');
  BufReadText(b, 0, BufGetByteCount(b), s.data());
  return s;
}

TEST_F(Buf, FileOptionsWriteOnAppendOrOnClose) {
  struct Case {
    INT option;
    const char* afterFirst;  // the file after the first append
  } cases[] = {{2, "AB"}, {3, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    write("out.txt", "old content");
    HBUF b = BufOpen(c.option, path("out.txt").c_str());
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(exists("out.txt"));  // an existing file is deleted
    EXPECT_EQ(std::string(BufGetFileName(b)), path("out.txt"));
    BufAppendText(b, "AB");
    EXPECT_EQ(read("out.txt"), c.afterFirst);
    BufAppendText(b, "C");
    // Appending null adds nothing, so the file still ends up as "ABC".
    BufAppendText(b, nullptr);
    BufClose(b);
    EXPECT_EQ(read("out.txt"), "ABC");
  }
}

TEST_F(Buf, FlushAndClearCountTheBytesWrittenNow) {
  HBUF cached = BufOpen(3, path("c.txt").c_str());
  BufAppendTextLine(cached, "one");
  // Three letters and the CR LF pair make 5 bytes. The next flush gives 0 because nothing is
  // pending, and the clear below gives 3, the bytes of "two" alone, not the 8 bytes appended so
  // far.
  EXPECT_EQ(BufFlushCache(cached), 5);
  EXPECT_EQ(BufFlushCache(cached), 0);
  BufAppendText(cached, "two");
  EXPECT_EQ(BufClear(cached), 3);
  EXPECT_EQ(BufGetByteCount(cached), 0);
  BufAppendText(cached, "3");
  BufClose(cached);
  EXPECT_EQ(read("c.txt"), "one\r\ntwo3");  // a cleared buffer goes on at the file's end

  HBUF memory = BufOpen(1, "ignored.txt");
  EXPECT_EQ(BufGetFileName(memory), nullptr);
  BufAppendText(memory, "abcd");
  // A memory buffer has no file, yet a flush reports its 4 bytes and keeps them, so the clear that
  // follows reports 4 again. Once it is cleared the count is 0.
  EXPECT_EQ(BufFlushCache(memory), 4);
  EXPECT_EQ(BufClear(memory), 4);
  EXPECT_EQ(BufFlushCache(memory), 0);
  BufClose(memory);
  EXPECT_FALSE(exists("ignored.txt"));
}

TEST_F(Buf, ToFileFreshOrAppended) {
  HBUF b = BufOpen(1, nullptr);
  EXPECT_TRUE(BufToFile(b, path("empty.txt").c_str(), TRUE));  // nothing to write
  BufAppendText(b, "0123456789");
  EXPECT_TRUE(BufToFile(b, path("t.txt").c_str(), TRUE));
  EXPECT_EQ(read("t.txt"), "0123456789");
  // The last argument chooses between a fresh file (TRUE) and appending (FALSE), so the size goes
  // from 10 to 20 and back to 10. The buffer keeps its text through every call.
  EXPECT_TRUE(BufToFile(b, path("t.txt").c_str(), FALSE));
  EXPECT_EQ(read("t.txt").size(), 20u);
  EXPECT_TRUE(BufToFile(b, path("t.txt").c_str(), TRUE));
  EXPECT_EQ(read("t.txt").size(), 10u);
  EXPECT_FALSE(BufToFile(b, path("no/such/folder.txt").c_str(), TRUE));
  BufClose(b);
}

TEST_F(Buf, UnnamedFileBuffersAreNumbered) {
  // Numbered names are relative to the current folder. The change of folder must come before the
  // opens and last until both buffers are closed, since option 3 writes at the close.
  pln::test::ScopedCurrentFolder here(dir_.path());
  ASSERT_TRUE(here.Ok());
  HBUF a = BufOpen(3, nullptr);
  HBUF b = BufOpen(3, nullptr);
  EXPECT_STREQ(BufGetFileName(a), "0.buf");
  EXPECT_STREQ(BufGetFileName(b), "1.buf");
  BufAppendText(a, "a");
  BufAppendText(b, "b");
  BufClose(a);
  BufClose(b);
  EXPECT_EQ(read("0.buf"), "a");
  EXPECT_EQ(read("1.buf"), "b");
}

TEST_F(Buf, IllegalOptionIsRefusedWithABox) {
  // The values tried lie just outside the legal 1 to 3, with one negative. The boxes are cleared
  // for each so that exactly one is counted.
  for (INT option : {0, 4, -1}) {
    pln::HeadlessBoxes().Clear();
    EXPECT_EQ(BufOpen(option, nullptr), nullptr);
    ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
    const auto& box = pln::HeadlessBoxes().Shown()[0];
    EXPECT_EQ(box.text, "Illegal option passed to BufOpen");
    EXPECT_EQ(box.caption, "BUF");
    EXPECT_EQ(box.style, MB_OK);
    EXPECT_EQ(box.owner, nullptr);
  }
}

// Only the CR LF pair separates lines; a lone CR or LF is ordinary text. The count is the number
// of pairs plus one, so "a\r\n" has 2 lines, but an empty buffer has 0.
TEST_F(Buf, LineCount) {
  struct Case {
    std::string text;
    INT lines;
  } cases[] = {{"", 0}, {"a", 1}, {"a\r\nb", 2}, {"a\r\n", 2}, {"\r\n\r\n", 3}, {"a\nb", 1}, {"a\rb\n", 1}};
  for (const Case& c : cases) {
    HBUF b = BufOpen(1, nullptr);
    BufAppendText(b, c.text.c_str());
    EXPECT_EQ(BufGetLineCount(b), c.lines) << c.text;
    BufClose(b);
  }
}

// Lines are numbered from 0. The result counts the characters taken, including the one the
// terminator overwrites: size 3 on "two" gives 3 but leaves "tw", and size 1 gives 1 with an empty
// text. The rows jump back and forth so that reading does not depend on going forward.
TEST_F(Buf, ReadTextLine) {
  HBUF b = BufOpen(1, nullptr);
  BufAppendTextLine(b, "one");
  BufAppendTextLine(b, "two");
  BufAppendText(b, "a\rb");
  struct Case {
    INT line, size;
    const char* out;
    INT result;
  } cases[] = {
      {1, 3, "tw", 3},  // size characters taken: the last gives way to the terminator
      {1, 10, "two", 3}, {0, 10, "one", 3}, {2, 10, "a\rb", 3}, {3, 10, "", 0}, {1, 1, "", 1}, {-1, 10, "", 0},
  };
  for (const Case& c : cases) {
    char out[16];
    // Filling with 'x' shows that the call itself writes the terminator, even for a line past the
    // end.
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(BufReadTextLine(b, c.line, c.size, out), c.result) << c.line << "/" << c.size;
    // For a negative line just the result 0 is checked, not what the output holds.
    if (c.line >= 0) {
      EXPECT_STREQ(out, c.out) << c.line << "/" << c.size;
    }
  }
  // Appending after a read keeps the line cursor right.
  BufAppendTextLine(b, "");
  BufAppendText(b, "four");
  char out[16];
  EXPECT_EQ(BufReadTextLine(b, 3, sizeof out, out), 4);
  EXPECT_STREQ(out, "four");
  EXPECT_EQ(BufReadTextLine(b, 1, sizeof out, out), 3);
  EXPECT_STREQ(out, "two");
  BufClose(b);
}

TEST_F(Buf, ReadTextGivesTheBytesCopied) {
  HBUF b = BufOpen(1, nullptr);
  BufAppendText(b, "abcdef");
  struct Case {
    INT offset, count, result;
    const char* bytes;
  } cases[] = {{0, 3, 3, "abc"}, {4, 10, 2, "ef"}, {6, 1, 0, ""}, {9, 1, 0, ""}, {0, 0, 0, ""}, {-1, 3, 0, ""}};
  for (const Case& c : cases) {
    // The zeros end the text for the comparison, so the test does not rely on BufReadText adding a
    // terminator. The count is cut to what is left: offset 4 with count 10 gives the 2 bytes "ef".
    char out[16] = {};
    EXPECT_EQ(BufReadText(b, c.offset, c.count, out), c.result) << c.offset << "/" << c.count;
    EXPECT_STREQ(out, c.bytes);
  }
  BufClose(b);
}

TEST_F(Buf, GrowsAndAppendsBuffersIncludingItself) {
  HBUF a = BufOpen(1, nullptr);
  HBUF b = BufOpen(1, nullptr);
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    std::string line = "line " + std::to_string(i);
    BufAppendTextLine(a, line.c_str());
    expected += line + "\r\n";
  }
  ASSERT_EQ(text(a), expected);
  BufAppendBuf(b, a);
  // Source and target are the same buffer here, so the text must be doubled once, neither lost
  // while the buffer grows nor copied without end.
  BufAppendBuf(b, b);
  BufAppendBuf(b, nullptr);
  EXPECT_EQ(text(b), expected + expected);
  // Two copies of 3000 lines hold 6000 line ends, and the empty text after the last one counts as
  // a line.
  EXPECT_EQ(BufGetLineCount(b), 6001);
  char out[32];
  EXPECT_EQ(BufReadTextLine(b, 4500, sizeof out, out), 9);
  EXPECT_STREQ(out, "line 1500");
  BufClose(a);
  BufClose(b);
}

TEST_F(Buf, ToClipboardAsText) {
  HBUF b = BufOpen(1, nullptr);
  BufAppendTextLine(b, "x\ty");
  BufAppendText(b, "z");
  EXPECT_EQ(BufToClipboard(b), 1);
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE h = GetClipboardData(CF_TEXT);
  ASSERT_NE(h, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(h)), "x\ty\r\nz");
  // The clipboard owns the handle, so it is unlocked but not freed.
  GlobalUnlock(h);
  CloseClipboard();

  BufClear(b);
  EXPECT_EQ(BufToClipboard(b), 1);  // empty: the clipboard is emptied
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  BufClose(b);
}

}  // namespace

namespace {

class BufVector : public WinIniTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, then the English settings are written; the expected dates, such
    // as 2/15/2020, depend on them.
    WinIniTest::SetUp();
    WriteWinIni(kEnglishIntl);
  }
  static std::string dump(HVector v) {
    HBUF b = BufOpen(1, nullptr);
    // Text placed ahead of the dump proves that BufAppendVector appends and does not replace.
    BufAppendText(b, "before\r\n");
    BufAppendVector(b, v);
    std::string s = text(b);
    BufClose(b);
    return s;
  }
  static std::string lines(std::initializer_list<const char*> ls) {
    std::string s = "before\r\n";
    for (const char* l : ls) s += std::string(l) + "\r\n";
    return s;
  }
};

TEST_F(BufVector, DumpOfADatedVectorWithExtraKeys) {
  vectest::Vec v = vectest::Own(VecLLAlloc(VEC_DATED, 1, 2, 1.5, vectest::J(1, 1, 2020), 3, 0, 2, 1, 2, 0, 1,
                                           "Premiums", 0));
  VecSetId(v.get(), 42);
  VecSetExtraKey(v.get(), 0, 'P', "Paid", 1, 7);
  VecLLSetDateI(v.get(), 0, vectest::J(1, 1, 2020));
  VecLLSetValI(v.get(), 0, 1.5);
  VecLLSetCodeI(v.get(), 0, 7);
  VecLLSetDateI(v.get(), 1, vectest::J(15, 2, 2020));
  VecLLSetValI(v.get(), 1, -2.25);
  // Dates show as the day number with the calendar date after it: 737470 is 45 days after 737425.
  // The second element's code was not set and prints as 0, not as the initial code 3.
  EXPECT_EQ(dump(v.get()),
            lines({"TVector", "Id:               42", "VersionNumber:    1", "VectorType:       1",
                   "Mode:             1", "Count Used:       2", "Count Avail:      2", "BaseDate:         1/1/2020",
                   "InitialValue:     1.500000", "InitialCode:      3", "TimingOpt:        0",
                   "PropagationOpt:   2", "QuantizationOpt:  2", "RetrospectionOpt: 1", "ProspectionOpt:   0",
                   "Heading:          Premiums", "ExtraKeyCount:    1",
                   "Format: Type - 0, Country - 1, Language - 1, Style - 2, Width - 10, Decimals - 0",
                   "ExtraKey No. 0, Key = P, CodeType = 1, Code = 7, String = Paid",
                   "     Values             Codes                    Dates",
                   "       1.500000     7             737425(1/1/2020) ",
                   "      -2.250000     0             737470(2/15/2020) "}));
}

TEST_F(BufVector, DumpOfAPeriodicVectorAndOfNone) {
  vectest::Vec v = vectest::Periodic(4, VEC_NO_DATE, {12345.678});
  std::string d = dump(v.get());
  EXPECT_NE(d.find("\r\nBaseDate:         \r\n"), std::string::npos) << d;
  // Without codes and dates those columns are blanks. The CR LF on both sides of the pattern makes
  // it match a whole line.
  EXPECT_NE(d.find("\r\n   12345.678000" + std::string(27, ' ') + " \r\n"), std::string::npos) << d;

  // A null vector still gives the full header, with zeros and empty texts, and no element rows.
  EXPECT_EQ(dump(nullptr),
            lines({"TVector", "Id:               0", "VersionNumber:    0", "VectorType:       0",
                   "Mode:             0", "Count Used:       0", "Count Avail:      0", "BaseDate:         ",
                   "InitialValue:     0.000000", "InitialCode:      0", "TimingOpt:        0",
                   "PropagationOpt:   0", "QuantizationOpt:  0", "RetrospectionOpt: 0", "ProspectionOpt:   0",
                   "Heading:          ", "ExtraKeyCount:    0",
                   "Format: Type - 0, Country - 0, Language - 0, Style - 0, Width - 0, Decimals - 0",
                   "     Values             Codes                    Dates"}));
}

}  // namespace
