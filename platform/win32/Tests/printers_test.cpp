// The printer list: EnumPrintersA's levels and buffer sizes, the default printer through win.ini's device=.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "win32/printers.h"
#include "TempFolders.h"

namespace {

// Runs against the headless printer list, with a new Windows folder for each test, so the device=
// line starts out absent.
class Printers : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.AsWindowsFolder().path();
    // The list outlives a test, so it is reset before and after; one test here empties it.
    pln::HeadlessPrinterList().Reset();
  }
  void TearDown() override {
    pln::HeadlessPrinterList().Reset();
  }
  // The buffer starts as "?" and the fallback is "none", so an answer that was never written
  // differs from a missing line.
  std::string device() {
    char buf[256] = "?";
    GetProfileStringA("windows", "device", "none", buf, sizeof buf);
    return buf;
  }
  pln::test::TempFolder folder_{"plnprn"};
  std::string dir_;
};

TEST_F(Printers, HeadlessListAndItsDefault) {
  DWORD needed = 0, count = 0;
  // The usual first call: with no buffer it fails but reports the bytes needed, which size the
  // second call.
  EXPECT_FALSE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // The names lie in the same buffer as the structures, so the size must exceed the two structures
  // alone. The name pointers are good only as long as the buffer.
  ASSERT_GT(needed, 2 * sizeof(PRINTER_INFO_4A));
  std::vector<BYTE> buf(needed);
  // One byte short still fails; the size asked for is enough.
  EXPECT_FALSE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, buf.data(), needed - 1, &needed, &count));
  ASSERT_TRUE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, buf.data(), needed, &needed, &count));
  ASSERT_EQ(count, 2u);
  auto* info = reinterpret_cast<PRINTER_INFO_4A*>(buf.data());
  EXPECT_STREQ(info[0].pPrinterName, "Plenora Headless");
  EXPECT_STREQ(info[1].pPrinterName, "Plenora PDF");
  EXPECT_TRUE(info[0].Attributes & PRINTER_ATTRIBUTE_DEFAULT);
  EXPECT_FALSE(info[1].Attributes & PRINTER_ATTRIBUTE_DEFAULT);
  // Without a device= line of its own, win.ini answers with the list's default.
  EXPECT_EQ(device(), "Plenora Headless,winspool,PLENORA:");
  char name[64];
  DWORD size = sizeof name;
  ASSERT_TRUE(GetDefaultPrinterA(name, &size));
  EXPECT_STREQ(name, "Plenora Headless");
  // The size counts the terminator: 16 characters and one more.
  EXPECT_EQ(size, 17u);
  // The size goes in as the room and comes out as the need, so it is set again before the call
  // with too little room.
  size = 3;
  EXPECT_FALSE(GetDefaultPrinterA(name, &size));
  EXPECT_EQ(size, 17u);
}

TEST_F(Printers, EveryLevelCarriesTheNamesAndPorts) {
  // Level 4 has its own test above. The levels use different structures, so the buffer is read by
  // the type that belongs to the level.
  for (DWORD level : {1u, 2u, 5u}) {
    SCOPED_TRACE(level);
    DWORD needed = 0, count = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, level, nullptr, 0, &needed, &count);
    std::vector<BYTE> buf(needed);
    ASSERT_TRUE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, level, buf.data(), needed, &needed, &count));
    ASSERT_EQ(count, 2u);
    if (level == 1) {
      auto* i = reinterpret_cast<PRINTER_INFO_1A*>(buf.data());
      EXPECT_STREQ(i[1].pName, "Plenora PDF");
    } else if (level == 2) {
      auto* i = reinterpret_cast<PRINTER_INFO_2A*>(buf.data());
      EXPECT_STREQ(i[1].pPrinterName, "Plenora PDF");
      EXPECT_STREQ(i[1].pPortName, "PLENORA:");
      EXPECT_STREQ(i[1].pDriverName, "winspool");
    } else {
      auto* i = reinterpret_cast<PRINTER_INFO_5A*>(buf.data());
      EXPECT_STREQ(i[0].pPrinterName, "Plenora Headless");
      EXPECT_STREQ(i[0].pPortName, "PLENORA:");
    }
  }
  DWORD needed = 0, count = 0;
  EXPECT_FALSE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 3, nullptr, 0, &needed, &count));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(Printers, WinIniChoosesTheDefault) {
  // The name is matched without regard to case, and the line is written with the list's spelling.
  ASSERT_TRUE(SetDefaultPrinterA("plenora pdf"));
  EXPECT_EQ(device(), "Plenora PDF,winspool,PLENORA:");
  EXPECT_EQ(pln::DefaultPrinterName(), "Plenora PDF");
  DWORD needed = 0, count = 0;
  std::vector<BYTE> buf(4096);
  // PRINTER_ENUM_DEFAULT narrows the list to the chosen printer, so one entry comes back instead
  // of two.
  ASSERT_TRUE(EnumPrintersA(PRINTER_ENUM_DEFAULT, nullptr, 4, buf.data(), 4096, &needed, &count));
  ASSERT_EQ(count, 1u);
  EXPECT_STREQ(reinterpret_cast<PRINTER_INFO_4A*>(buf.data())->pPrinterName, "Plenora PDF");
  EXPECT_FALSE(SetDefaultPrinterA("Nowhere"));
  // A device= naming a printer that is gone falls back to the list's default; the line itself stays.
  WriteProfileStringA("windows", "device", "Gone,winspool,LPT1:");
  // The name is checked against the list each time it is asked for, while reading the profile line
  // gives back the raw text.
  EXPECT_EQ(pln::DefaultPrinterName(), "Plenora Headless");
  EXPECT_EQ(device(), "Gone,winspool,LPT1:");
}

TEST_F(Printers, AMachineWithoutPrinters) {
  pln::HeadlessPrinterList().Set({}, "");
  EXPECT_EQ(pln::DefaultPrinterName(), "");
  EXPECT_EQ(device(), "none");
  // Both start at 7, so the zeros below prove that the call wrote them.
  DWORD needed = 7, count = 7;
  // An empty list needs no room, so the missing buffer is enough and the call succeeds instead of
  // asking for more.
  EXPECT_TRUE(EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count));
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(needed, 0u);
  char name[8];
  DWORD size = sizeof name;
  EXPECT_FALSE(GetDefaultPrinterA(name, &size));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

}  // namespace
