/*
 * Finds, reads and lists the resources of the library plntestplugin.DLL, then checks the mapping
 * between Windows-1252 and Unicode. The fixture loads the library before each of its tests and
 * frees it after; a search gives a handle, which Bytes() turns into the content. Expected words
 * such as "english" are what the library carries, so a change to its resources has to be matched
 * here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "win32.h"
#include "win32/resource.h"

namespace {

class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    m = LoadLibraryA("plntestplugin.DLL");
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a null
    // module.
    ASSERT_NE(m, nullptr);
  }
  void TearDown() override { FreeLibrary(m); }
  // The length comes from SizeofResource because resource bytes need not end in a zero. When
  // LoadResource answers null, the "?" makes the comparison fail instead of reading through a null
  // pointer.
  std::string Bytes(HRSRC r) {
    HGLOBAL g = LoadResource(m, r);
    return g ? std::string(static_cast<const char*>(LockResource(g)), SizeofResource(m, r)) : std::string("?");
  }
  HMODULE m = nullptr;
};

TEST_F(Resources, FindsByNameWithoutRegardToCaseAndInAnyLanguage) {
  for (const char* name : {"STARTDLG", "startdlg", "StartDlg"}) {
    HRSRC r = FindResourceA(m, name, RT_DIALOG);
    ASSERT_NE(r, nullptr) << name;
    EXPECT_EQ(Bytes(r), "english");  // the first of its languages
  }
  EXPECT_EQ(Bytes(FindResourceExA(m, RT_DIALOG, "startdlg", 3084)), "french");
  // Language 0 asks for none in particular and gets the first entry, while 1033, which this
  // resource lacks, is refused rather than replaced by another.
  EXPECT_EQ(Bytes(FindResourceExA(m, RT_DIALOG, "startdlg", 0)), "english");
  EXPECT_EQ(FindResourceExA(m, RT_DIALOG, "startdlg", 1033), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_LANG_NOT_FOUND);
  EXPECT_EQ(FindResourceA(m, "NOSUCH", RT_DIALOG), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  // A missing type, name and language each have their own error code, so a caller can tell how far
  // the search got.
  EXPECT_EQ(FindResourceA(m, "STARTDLG", RT_MENU), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
  EXPECT_EQ(pln::ResourceLanguage(FindResourceExA(m, RT_DIALOG, "STARTDLG", 3084)), 3084);
}

TEST_F(Resources, NumbersByMakeIntResourceOrHashForm) {
  EXPECT_EQ(Bytes(FindResourceA(m, MAKEINTRESOURCE(100), RT_DIALOG)), "numbered");
  // "#100" means the same as MAKEINTRESOURCE(100), and "#5" is RT_DIALOG written as a number.
  EXPECT_EQ(Bytes(FindResourceA(m, "#100", "#5")), "numbered");
  EXPECT_EQ(Bytes(FindResourceA(m, "#7", "plndata")), "custom");
  EXPECT_EQ(FindResourceA(m, "100", RT_DIALOG), nullptr);  // a name, not a number
  // These have no digits, a character that is not a digit, a number above 65535 and a sign.
  for (const char* bad : {"#", "#x1", "#70000", "#-1"}) EXPECT_EQ(FindResourceA(m, bad, RT_DIALOG), nullptr) << bad;
  EXPECT_EQ(FindResourceA(m, nullptr, RT_DIALOG), nullptr);
}

TEST_F(Resources, HandlesOfAnotherModuleOrNoneAreRefused) {
  HRSRC r = FindResourceA(m, "STARTDLG", RT_DIALOG);
  ASSERT_NE(r, nullptr);
  // The handle came from the library, while this module is the test program itself, so the two do
  // not belong together.
  EXPECT_EQ(LoadResource(GetModuleHandleA(nullptr), r), nullptr);
  EXPECT_EQ(SizeofResource(m, nullptr), 0u);
  EXPECT_EQ(FindResourceA(nullptr, "STARTDLG", RT_DIALOG), nullptr);
  EXPECT_FALSE(FreeResource(LoadResource(m, r)));  // nothing to free: the bytes stay
  EXPECT_EQ(Bytes(r), "english");
}

// Gathers the names in the vector whose address travels in param. A name may be a small number in
// place of a pointer, so it is tested before it is read as text. Answering false at the fifth name
// would stop the listing.
BOOL collect(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
  auto* out = reinterpret_cast<std::vector<std::string>*>(param);
  out->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(LOWORD(name)) : std::string(name));
  return out->size() < 5;
}

TEST_F(Resources, EnumeratesEachNameOnce) {
  std::vector<std::string> names;
  EXPECT_TRUE(EnumResourceNamesA(m, RT_DIALOG, collect, reinterpret_cast<LONG_PTR>(&names)));
  // STARTDLG has entries in more than one language but is listed once.
  EXPECT_EQ(names, (std::vector<std::string>{"STARTDLG", "#100"}));
  names.clear();
  // For a type the library lacks, the answer is false and the callback is not called.
  EXPECT_FALSE(EnumResourceNamesA(m, RT_MENU, collect, reinterpret_cast<LONG_PTR>(&names)));
  EXPECT_TRUE(names.empty());
}

TEST_F(Resources, LoadStringReadsStringBlocksInWindows1252) {
  char buf[32];
  // Strings are stored in blocks of sixteen: 17 is entry 1 of block 17 / 16 + 1 = 2, 31 is the
  // last entry of that block, and 40 falls in block 3.
  EXPECT_EQ(LoadStringA(m, 17, buf, sizeof buf), 6);
  EXPECT_STREQ(buf, "Caf\xE9 \x80");
  EXPECT_EQ(LoadStringA(m, 31, buf, sizeof buf), 3);
  EXPECT_STREQ(buf, "end");
  EXPECT_EQ(LoadStringA(m, 18, buf, sizeof buf), 0);  // an empty entry of the block
  EXPECT_EQ(LoadStringA(m, 40, buf, sizeof buf), 0);  // no such block
  // Four bytes leave room for three characters and the closing zero.
  EXPECT_EQ(LoadStringA(m, 17, buf, 4), 3);
  EXPECT_STREQ(buf, "Caf");
  EXPECT_EQ(LoadStringA(m, 1024, buf, sizeof buf), 7);  // the registered table still answers first
}

TEST(Charset1252, MapsTheUpperHalf) {
  EXPECT_EQ(pln::UnicodeFrom1252(0x80), 0x20ACu);
  EXPECT_EQ(pln::UnicodeFrom1252(0xE9), 0xE9u);
  // Windows-1252 gives byte 0x81 no character, so it maps to the code point of the same number.
  EXPECT_EQ(pln::UnicodeFrom1252(0x81), 0x81u);
  unsigned char b = 0;
  EXPECT_TRUE(pln::Cp1252FromUnicode(0x2019, &b));
  EXPECT_EQ(b, 0x92);
  EXPECT_FALSE(pln::Cp1252FromUnicode(0x4E2D, &b));
  EXPECT_FALSE(pln::Cp1252FromUnicode(0x85, &b));  // C1 control with a 1252 character in its place
}

}  // namespace
