/*
 * Reads version strings the way a Win32 program does: ask for the size, fill a block of that size,
 * then look up values in it by path. versionBlock() does the first two steps and query() the last.
 * The values come from plntestplugin.DLL, which carries strings in two languages; files without
 * such strings must answer a size of 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "win32.h"

namespace {

std::vector<char> versionBlock(const char* file) {
  // Starts at 1 so that the check below shows the call set it to 0.
  DWORD handle = 1;
  DWORD size = GetFileVersionInfoSizeA(file, &handle);
  EXPECT_EQ(handle, 0u);
  std::vector<char> block(size);
  // Must come before size - 1 is used, which for an unsigned 0 would wrap round to the largest
  // DWORD.
  if (size == 0) return block;
  // A buffer one byte too small is refused outright, not filled in part.
  EXPECT_FALSE(GetFileVersionInfoA(file, 0, size - 1, block.data()));
  EXPECT_TRUE(GetFileVersionInfoA(file, 0, size, block.data()));
  return block;
}

std::string query(const std::vector<char>& block, const char* sub) {
  LPVOID value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), sub, &value, &length)) return "<none>";
  // The length counts the closing zero, so an empty string has length 1 and differs from a value
  // that is not there.
  EXPECT_EQ(length, std::strlen(static_cast<char*>(value)) + 1);
  return static_cast<char*>(value);
}

}  // namespace

TEST(VersionInfo, ReadsTheStringsALibraryCarries) {
  std::vector<char> block = versionBlock("plntestplugin.DLL");
  ASSERT_FALSE(block.empty());
  // The table's name is the language and the character set in hexadecimal: 0409, then 04E4, which
  // is 1252.
  EXPECT_EQ(query(block, "\\StringFileInfo\\040904E4\\CompanyName"), "Plenora tests");
  EXPECT_EQ(query(block, "\\StringFileInfo\\040904e4\\fileversion"), "1.2.3");
  EXPECT_EQ(query(block, "\\StringFileInfo\\040904E4\\LegalTrademarks"), "");
  EXPECT_EQ(query(block, "\\StringFileInfo\\040C04E4\\FileVersion"), "1,2,3");
  // Each language has its own table: a string missing from this one is not taken from the other.
  EXPECT_EQ(query(block, "\\StringFileInfo\\040C04E4\\CompanyName"), "<none>");
  // The path ends at a table and names no string in it, so there is no value to give.
  EXPECT_EQ(query(block, "\\StringFileInfo\\040904E4"), "<none>");
  EXPECT_EQ(query(block, "\\"), "<none>");

  LPVOID value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length));
  ASSERT_EQ(length, 8u);
  const auto* t = static_cast<const unsigned char*>(value);
  // Puts two bytes together with the low one first: 09 04 gives 0x0409. The 8 bytes are thus four
  // words, a language and a character set for each of the two tables.
  auto word = [&](int i) { return t[2 * i] | t[2 * i + 1] << 8; };
  EXPECT_EQ(word(0), 0x0409);
  EXPECT_EQ(word(1), 0x04E4);
  EXPECT_EQ(word(2), 0x040C);
  EXPECT_EQ(word(3), 0x04E4);
}

TEST(VersionInfo, FilesWithoutVersionStrings) {
  DWORD handle = 0;
  EXPECT_EQ(GetFileVersionInfoSizeA("/no/such/file.dll", &handle), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // The file exists but carries no version strings, so the error differs from that of a missing
  // file.
  EXPECT_EQ(GetFileVersionInfoSizeA("/bin/true", &handle), 0u);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_DATA_NOT_FOUND);
  EXPECT_EQ(GetFileVersionInfoSizeA("/etc/hostname", &handle), 0u);
  char junk[16] = "PLNV";
  LPVOID value = nullptr;
  UINT length = 0;
  // This memory was not filled by GetFileVersionInfoA, so the lookup must refuse it instead of
  // following what it finds there.
  EXPECT_FALSE(VerQueryValueA(junk + 1, "\\StringFileInfo\\040904E4\\FileVersion", &value, &length));
}
