#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "win32.h"
#include "win32/files.h"
#include "TempFolders.h"

namespace {

class Profile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.AsWindowsFolder().path();
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(dir_ + "/" + name) << text; }
  std::string read(const std::string& name) {
    std::ifstream in(dir_ + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  pln::test::TempFolder folder_{"plnwin"};
  std::string dir_;
};

TEST_F(Profile, BareNamesLiveInTheWindowsFolder) {
  char buf[MAX_PATH];
  ASSERT_EQ(GetWindowsDirectoryA(buf, sizeof buf), dir_.size());
  EXPECT_EQ(dir_, buf);
  EXPECT_EQ(GetWindowsDirectoryA(buf, 3), dir_.size() + 1);  // too small: the size needed
}

TEST_F(Profile, ReadsWithWindowsRules) {
  write("vosk.ini",
        "; comment\n[V34.00]\nRUNPATH = C:\\Run\\ \nLanguage=1\nQuoted=\"a b\"\n[v34.00]\nRUNPATH=second\n"
        "[Other]\nKey=x\n");
  char buf[64];
  EXPECT_EQ(GetPrivateProfileStringA("v34.00", "runpath", "", buf, sizeof buf, "vosk.ini"), 7u);
  EXPECT_STREQ(buf, "C:\\Run\\");  // trimmed, first section and key win
  EXPECT_EQ(GetPrivateProfileStringA("V34.00", "Quoted", "", buf, sizeof buf, "VOSK.INI"), 3u);
  EXPECT_STREQ(buf, "a b");
  EXPECT_EQ(GetPrivateProfileIntA("V34.00", "Language", 7, "vosk.ini"), 1u);
  EXPECT_EQ(GetPrivateProfileIntA("V34.00", "Missing", 7, "vosk.ini"), 7u);
  EXPECT_EQ(GetPrivateProfileIntA("Other", "Key", 7, "vosk.ini"), 0u);  // no number at the start
  // Truncated and always terminated.
  EXPECT_EQ(GetPrivateProfileStringA("V34.00", "RUNPATH", "", buf, 4, "vosk.ini"), 3u);
  EXPECT_STREQ(buf, "C:\\");
  // Missing key, section or file: the default.
  EXPECT_EQ(GetPrivateProfileStringA("None", "k", "dflt", buf, sizeof buf, "vosk.ini"), 4u);
  EXPECT_STREQ(buf, "dflt");
  EXPECT_EQ(GetPrivateProfileStringA("V34.00", "k", "d", buf, sizeof buf, "absent.ini"), 1u);
  EXPECT_STREQ(buf, "d");
}

TEST_F(Profile, WriteCreatesFileAndSectionAndReplacesInPlace) {
  ASSERT_TRUE(WritePrivateProfileStringA("DATA_INFO", "VERSION", "33.00", "version.ini"));
  ASSERT_TRUE(WritePrivateProfileStringA("data_info", "version", "34.00", "version.ini"));
  ASSERT_TRUE(WritePrivateProfileStringA("DATA_INFO", "Other", "1", "version.ini"));
  EXPECT_EQ(read("version.ini"), "[DATA_INFO]\r\nVERSION=34.00\r\nOther=1\r\n");
  ASSERT_TRUE(WritePrivateProfileStringA("DATA_INFO", "Other", nullptr, "version.ini"));
  EXPECT_EQ(read("version.ini"), "[DATA_INFO]\r\nVERSION=34.00\r\n");
  // No temporary file is left behind.
  EXPECT_EQ(std::system(("test $(ls " + dir_ + " | wc -l) -eq 1").c_str()), 0);
}

TEST_F(Profile, WinIniProfileFunctions) {
  write("win.ini", "[intl]\nsDecimal=,\niCountry=2\n");
  char buf[8];
  GetProfileStringA("Intl", "sdecimal", ".", buf, sizeof buf);
  EXPECT_STREQ(buf, ",");
  EXPECT_EQ(GetProfileIntA("intl", "iCountry", 1), 2u);
  ASSERT_TRUE(WriteProfileStringA("Intl", "sLongDate", "dddd', 'MMMM"));
  GetProfileStringA("intl", "sLongDate", "", buf, sizeof buf);
  EXPECT_STREQ(buf, "dddd', ");
}

// A file read once is kept parsed while it stays as it was; a write through the profile functions and any other
// change of the file (even of the same size, in place, with its old modification time put back) is seen by the
// next read. Each file here gets the same old modification time and is read only after its change has settled,
// so that its parsed copy is kept.
TEST_F(Profile, ParsedCopiesFollowEveryChangeOfTheFile) {
  const std::string path = dir_ + "/kept.ini";
  auto dateBack = [&] {
    timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    ::usleep(150000);
  };
  auto value = [](const char* section, const char* key) {
    char buf[32];
    GetPrivateProfileStringA(section, key, "-", buf, sizeof buf, "kept.ini");
    return std::string(buf);
  };
  write("kept.ini", "[A]\nk=1\nj=2\n[B]\nk=3\n");
  dateBack();
  EXPECT_EQ(value("A", "k"), "1");
  EXPECT_EQ(value("b", "K"), "3");
  // Through the profile functions.
  ASSERT_TRUE(WritePrivateProfileStringA("A", "k", "9", "kept.ini"));
  EXPECT_EQ(value("A", "k"), "9");
  dateBack();
  EXPECT_EQ(value("A", "k"), "9");
  ASSERT_TRUE(WritePrivateProfileStringA("B", nullptr, nullptr, "kept.ini"));
  EXPECT_EQ(value("B", "k"), "-");
  char list[64];
  EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", list, sizeof list, "kept.ini"), 2u);
  EXPECT_STREQ(list, "A");
  // Rewritten in place with text of the same size and the old modification time put back.
  write("kept.ini", "[A]\nk=5\nj=6\n[B]\nk=7\n");
  dateBack();
  EXPECT_EQ(value("A", "k"), "5");
  {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(10);
    f.put('8');
  }
  dateBack();
  EXPECT_EQ(value("A", "k"), "5");
  EXPECT_EQ(value("A", "j"), "8");
  // Replaced by another file, then removed.
  write("other.ini", "[A]\nk=4\n");
  ASSERT_EQ(std::rename((dir_ + "/other.ini").c_str(), path.c_str()), 0);
  EXPECT_EQ(value("A", "k"), "4");
  ASSERT_EQ(std::remove(path.c_str()), 0);
  EXPECT_EQ(value("A", "k"), "-");
  // A section read whole, and its keys, come from the same copy.
  write("kept.ini", "[S]\n; note\na=1\nb = 2\n\n[T]\nc=3\n[s]\nd=4\n");
  dateBack();
  EXPECT_EQ(GetPrivateProfileSectionA("s", list, sizeof list, "kept.ini"), 10u);
  EXPECT_EQ(std::string(list, 11), std::string("a=1\0b = 2\0", 11));
  EXPECT_EQ(GetPrivateProfileStringA("S", nullptr, "", list, sizeof list, "kept.ini"), 4u);
  EXPECT_EQ(std::string(list, 4), std::string("a\0b\0", 4));
  EXPECT_EQ(value("s", "d"), "-");
}

TEST_F(Profile, HostPathFindsMixedCaseNames) {
  write("Mixed.TXT", "x");
  EXPECT_EQ(pln::HostPath((dir_ + "\\mixed.txt").c_str()), dir_ + "/Mixed.TXT");
  EXPECT_EQ(pln::HostPath("MIXED.txt", true), dir_ + "/Mixed.TXT");
  EXPECT_EQ(pln::HostPath("C:\\tmp\\x"), "/tmp/x");
}

}  // namespace
