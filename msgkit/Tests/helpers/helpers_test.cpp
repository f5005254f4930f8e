// The string helpers, the field splitter, the date formatter and the procedure loader.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "Clock.h"
#include "MsgHelpers.h"
#include "win32/module.h"
#include "TempFolders.h"

namespace {

// Checks the C-style text helpers, the date formatter and the library loader against fixed
// answers, mostly from case tables whose label or template is printed on failure. Each test stands
// alone, but two touch state that outlives a call: the field splitter remembers its place in the
// text, and the date test sets a clock it must reset.
TEST(Helpers, InPlaceStrings) {
  struct Case {
    const char* what;
    char* (*helper)(char*);
    std::string in, out;
  };
  // Upper-casing folds some accents to plain letters (\xE9 to E) but only shifts others by 0x20
  // (\xFC to \xDC, \xE3 to \xC3); \xF7, the division sign, has no capital and stays.
  const Case cases[] = {
      {"lTrim", lTrim, "  a b ", "a b "},       {"lTrim of empty", lTrim, "", ""},
      {"rTrim", rTrim, " a b  ", " a b"},       {"rTrim of empty", rTrim, "", ""},
      {"allTrim", allTrim, "  a  ", "a"},       {"allTrim of blanks", allTrim, "   ", ""},
      {"rTrimZero", rTrimZero, "12000", "12"},  {"lTrimZero of zeros", lTrimZero, "0000", ""},
      {"lTrimZero", lTrimZero, "0102", "102"},
      {"strToupper folds accents", strToupper, "\xE9t\xE9 \xC7\xE0 na\xEFve \xF1\xFF\xE6\xFC\xF6",
       "ETE CA NAIVE NYA\xDCO"},
      {"strToupper of other Latin-1", strToupper, "\xE3\xF5\xF8\xF7", "\xC3\xD5\xD8\xF7"},
  };
  for (const Case& k : cases) {
    std::string buffer = k.in;
    char* answer = k.helper(buffer.data());
    // The result must start at the buffer's own first byte, so a left trim has to move the text
    // down, not return a later pointer.
    EXPECT_EQ(answer, buffer.data()) << k.what;
    EXPECT_STREQ(answer, k.out.c_str()) << k.what;
    EXPECT_EQ(k.helper(nullptr), nullptr) << k.what;
  }
  char text[] = "a-b-c";
  EXPECT_STREQ(strReplace(text, '-', '+'), "a+b+c");
  char* copy = strNew("copy");
  EXPECT_STREQ(copy, "copy");
  // The caller owns what strNew and space return, and frees it with delete[].
  delete[] copy;
  char* blanks = space(3);
  EXPECT_STREQ(blanks, "   ");
  delete[] blanks;
  EXPECT_EQ(space(0), nullptr);
  EXPECT_EQ(strNew(nullptr), nullptr);
}

TEST(Helpers, FieldSplitter) {
  char text[] = "ABCDEFGH";
  EXPECT_STREQ(strToField(3, text), "ABC");
  // A null text continues where the last cut ended; a non-null one starts afresh.
  EXPECT_STREQ(strToField(2, nullptr), "DE");
  EXPECT_STREQ(strToField(5, nullptr), "FGH");
  EXPECT_STREQ(strToField(1, nullptr), "FGH");  // the remainder again
  EXPECT_STREQ(text, "ABCDEFGH");                // every cut put back
  char other[] = "XYZ";
  EXPECT_STREQ(strToField(1, other), "X");
  EXPECT_STREQ(strToField(9, nullptr), "YZ");
}

TEST(Helpers, DateTemplate) {
  pln::SetClock(pln::LocalInstant(2014, 3, 5, 7, 8, 9), false);
  struct Case {
    const char* tmpl;
    int size;
    const char* out;
    int answer;
  };
  // Size counts the terminator: 6 leaves room for "05/03" and its NUL, so the year is cut and the
  // answer is 0.
  const Case cases[] = {
      {"%MMM-%AA", 32, "MAR-14", 1},
      {"%JJ/%MM/%AAAA %hh:%mm:%ss", 32, "05/03/2014 07:08:09", 1},
      {"%x%AAAA!", 32, "x2014!", 1},
      {"%JJ/%MM/%AAAA", 6, "05/03", 0},
      {"", 4, "", 1},
  };
  for (const Case& k : cases) {
    char buffer[64];
    // The filler exposes a missing terminator, even for the empty template.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(dToc(k.tmpl, buffer, k.size, 0), k.answer) << k.tmpl;
    EXPECT_STREQ(buffer, k.out) << k.tmpl;
  }
  pln::ResetClock();
}

TEST(Helpers, ProceduresOnlyFromTheProgramFolder) {
  // The test plugin beside the test program; a folder in the name is ignored, so a copy elsewhere is never taken.
  const std::string beside = std::string(pln::ProgramFolder()) + "/libplntestplugin.so";
  ASSERT_TRUE(std::filesystem::exists(beside));
  const pln::test::TempFolder folder("plnhelpers-");
  const std::string elsewhere = folder.path();
  std::filesystem::copy_file(beside, elsewhere + "/libonlyhere.so");
  using Add = int (*)(int, int);
  auto add = reinterpret_cast<Add>(getProcLibrary(0, "C:\\some\\folder\\plntestplugin.DLL", "PluginAdd"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  // The copy does export PluginAdd, so null here shows that its folder was not searched.
  EXPECT_EQ(getProcLibrary(0, (elsewhere + "/libonlyhere.so").c_str(), "PluginAdd"), nullptr);
  EXPECT_EQ(getProcLibrary(0, "plntestplugin.DLL", "NoSuchProcedure"), nullptr);
  EXPECT_EQ(getProcLibrary(0, "nosuchlibrary.DLL", "PluginAdd"), nullptr);
  // The pointer in add must not be called after this.
  freeProcLibrary();
  EXPECT_EQ(IsTaskActive(0), 1);
  EXPECT_EQ(numberTaskActive(0), 0);
  EXPECT_NE(getmsgkitInstance(), nullptr);
  EXPECT_NE(Os_NT(), Os_95());
}

}  // namespace
