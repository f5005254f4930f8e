/*
 * Writes keys and values through the Reg functions, reads them back, and checks that they land in
 * registry.ini in the Windows folder and that bad data, handles or folders get their own error
 * codes. The fixture makes a new temporary folder the Windows folder, so a test starts without
 * keys from another. The last test stands apart: it shows a message box that goes to standard
 * error and takes its default button.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "win32.h"
#include "win32/msgbox.h"
#include "win32/registry.h"
#include "win32/testsupport.h"
#include "TempFolders.h"

namespace {

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.AsWindowsFolder().path();
  }
  // A missing file reads as an empty string, just like an empty one; the test of the unwritable
  // folder relies on this.
  std::string read(const std::string& name) {
    std::ifstream in(dir_ + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  pln::test::TempFolder folder_{"plnreg"};
  std::string dir_;
};

TEST_F(Registry, ValueIsKeptInTheWindowsFolderAndReadBack) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tallmere\\Plenora", &key), LONG(ERROR_SUCCESS));
  ASSERT_NE(key, nullptr);
  const char version[] = "V34.00";
  // The length 7 counts the six characters and the closing zero, and the query below gives back
  // the same 7.
  EXPECT_EQ(RegSetValueExA(key, "CurrentVersion", 0, REG_SZ, reinterpret_cast<const BYTE*>(version), 7),
            LONG(ERROR_SUCCESS));
  EXPECT_EQ(RegCloseKey(key), LONG(ERROR_SUCCESS));
  // The section is named by the whole key path with its root, in the case used when the key was
  // made.
  EXPECT_NE(read("registry.ini").find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tallmere\\Plenora]"), std::string::npos);

  // The same path in lower case must reach the key made above, not a second one, so the value is
  // found again.
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "software\\tallmere\\plenora", &key), LONG(ERROR_SUCCESS));
  char buf[16];
  DWORD type = 0, size = sizeof buf;
  ASSERT_EQ(RegQueryValueExA(key, "currentversion", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size),
            LONG(ERROR_SUCCESS));
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 7u);
  EXPECT_STREQ(buf, "V34.00");
  // Three bytes cannot hold the seven: the query fails, and size is set to what is needed so that
  // the caller can try again.
  size = 3;
  EXPECT_EQ(RegQueryValueExA(key, "CurrentVersion", nullptr, &type, reinterpret_cast<BYTE*>(buf), &size),
            LONG(ERROR_MORE_DATA));
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, &type, nullptr, &size), LONG(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(RegCloseKey(key), LONG(ERROR_SUCCESS));
  EXPECT_EQ(RegCloseKey(key), LONG(ERROR_INVALID_HANDLE));  // closed once only
}

TEST_F(Registry, NumbersAndRefusals) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Test", &key), LONG(ERROR_SUCCESS));
  // The number 0x12345678 with its lowest byte first, so the last byte read back is 0x12.
  const BYTE four[4] = {0x78, 0x56, 0x34, 0x12};
  EXPECT_EQ(RegSetValueExA(key, "N", 0, REG_DWORD, four, 4), LONG(ERROR_SUCCESS));
  BYTE out[4] = {};
  DWORD type = 0, size = 4;
  ASSERT_EQ(RegQueryValueExA(key, "N", nullptr, &type, out, &size), LONG(ERROR_SUCCESS));
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(out[3], 0x12);
  // A REG_DWORD must be exactly four bytes long.
  EXPECT_EQ(RegSetValueExA(key, "N", 0, REG_DWORD, four, 3), LONG(ERROR_INVALID_PARAMETER));
  // Values are kept as lines of an ini file, where a line break inside one would split it in two.
  const char twoLines[] = "a\nb";
  EXPECT_EQ(RegSetValueExA(key, "T", 0, REG_SZ, reinterpret_cast<const BYTE*>(twoLines), 4),
            LONG(ERROR_INVALID_DATA));
  // In an ini line the first '=' ends the name, so a name holding one could not be read back.
  EXPECT_EQ(RegSetValueExA(key, "a=b", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2),
            LONG(ERROR_INVALID_PARAMETER));
  RegCloseKey(key);
  // A number that no call handed out as a key must be refused.
  HKEY bad = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x1234));
  EXPECT_EQ(RegSetValueExA(bad, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2),
            LONG(ERROR_INVALID_HANDLE));
}

TEST_F(Registry, UnwritableWindowsFolderCreatesNothing) {
  // Readable and searchable by all, writable by none (root runs the check as an unprivileged user).
  ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
  const std::string answer = pln::test::AsUnprivilegedUser([] {
    // Starts as a value other than null, so "no key" in the answer shows that the failed call
    // cleared it.
    HKEY key = reinterpret_cast<HKEY>(static_cast<uintptr_t>(1));
    const LONG created = RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tallmere\\Plenora", &key);
    return std::to_string(created) + (key ? " key" : " no key");
  });
  EXPECT_EQ(answer, std::to_string(ERROR_ACCESS_DENIED) + " no key");
  EXPECT_EQ(read("registry.ini"), "");
  // The same folder writable by all takes the key from the same user.
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  // Only the folder's mode differs from the first run, so success here shows that the mode caused
  // the refusal.
  const std::string writable = pln::test::AsUnprivilegedUser([] {
    HKEY key = nullptr;
    const LONG created = RegCreateKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tallmere\\Plenora", &key);
    // RegCloseKey gets the handle by value and leaves the variable set, so the line below still
    // says " key".
    if (key) RegCloseKey(key);
    return std::to_string(created) + (key ? " key" : " no key");
  });
  EXPECT_EQ(writable, "0 key");
}

TEST(StandardErrorBoxes, WriteCaptionAndTextInUtf8AndTakeTheDefault) {
  pln::StandardErrorMessageBoxes boxes;
  ::testing::internal::CaptureStderr();
  // The text is in Windows-1252: byte E9 comes out as C3 A9 and EA as C3 AA. The second of the Yes
  // and No buttons is the default, hence IDNO with nobody to press one.
  INT answer = boxes.Show(nullptr, "Les taux d'int\xE9r\xEAt", "Erreur", MB_YESNO | MB_DEFBUTTON2, 0);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(err, "Erreur: Les taux d'int\xC3\xA9r\xC3\xAAt\n");
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, "Erreur");
}

}  // namespace
