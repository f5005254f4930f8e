#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "win32.h"
#include "win32/files.h"

namespace {

class Profile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/plnwinXXXXXX";
    dir_ = ::mkdtemp(tmpl);
    ::setenv("PLENORA_WINDIR", dir_.c_str(), 1);
  }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
  void write(const std::string& name, const std::string& text) { std::ofstream(dir_ + "/" + name) << text; }
  std::string read(const std::string& name) {
    std::ifstream in(dir_ + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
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

TEST_F(Profile, HostPathFindsMixedCaseNames) {
  write("Mixed.TXT", "x");
  EXPECT_EQ(pln::HostPath((dir_ + "\\mixed.txt").c_str()), dir_ + "/Mixed.TXT");
  EXPECT_EQ(pln::HostPath("MIXED.txt", true), dir_ + "/Mixed.TXT");
  EXPECT_EQ(pln::HostPath("C:\\tmp\\x"), "/tmp/x");
}

}  // namespace
