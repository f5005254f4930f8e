/*
 * Checks the log file, the Debug message and the exception filter through what they leave behind:
 * file contents, recorded headless boxes and the CException thrown. An entry is made by two calls,
 * PrintHeader for time and source position and then Printf for the text, both going to the file
 * last named with CLog::Init. That name, the clock and the message setting are shared by the whole
 * process, so each test has to leave them as the next one expects.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "Log.h"
#include "Clock.h"
#include "TempFolder.h"
#include "win32/msgbox.h"

namespace {

// Fixes the time zone and the clock so that headers can be compared as literal text, and gives
// each test an empty folder and an empty list of boxes.
class Log : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    pln::SetClock(1000000000, false);  // Sun Sep  9 01:46:40 2001 UTC
    pln::HeadlessBoxes().Clear();
  }
  void TearDown() override {
    pln::ResetClock();
    // An empty name turns logging off, so later tests do not write to a file in the folder removed
    // with this fixture.
    CLog::Init("");
  }
  TempFolder dir_;
};

volatile int g_sink;

// Raises a real divide fault. The volatile divisor keeps the compiler from working with a known
// zero, the volatile sink keeps the result in use, and the sanitizer checks are off so that they
// do not report the division first.
__attribute__((noinline, no_sanitize("integer-divide-by-zero", "undefined"))) void divide(int a, int b) {
  volatile int divisor = b;
  g_sink = a / divisor;
}

}  // namespace

TEST_F(Log, NothingIsWrittenWithoutAName) {
  CLog::Init("");
  EXPECT_EQ(CLog::PrintHeader("file.cpp", 1), -1);
  EXPECT_EQ(CLog::Printf("text %d\n", 1), -1);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
}

// What is logged names clients: the log is the user's own whatever the umask, a log made open before too.
TEST_F(Log, TheLogFileIsTheUsersOwn) {
  namespace fs = std::filesystem;
  // With a umask of 0 nothing is masked away, so the narrow permissions found below must come from
  // the log code itself.
  const mode_t saved = ::umask(0);
  CLog::Init((dir_.path() + "/log.txt").c_str());
  CLog::Printf("client %s\n", "Tremblay");
  // fopen asks for read and write for everyone, so this file starts out open and has to be
  // narrowed when the log takes it over.
  FILE* older = std::fopen((dir_.path() + "/older.txt").c_str(), "w");
  std::fclose(older);
  CLog::Init((dir_.path() + "/older.txt").c_str());
  CLog::Printf("client %s\n", "Tremblay");
  ::umask(saved);
  for (const char* name : {"/log.txt", "/older.txt"})
    EXPECT_EQ(fs::status(dir_.path() + name).permissions(), fs::perms::owner_read | fs::perms::owner_write) << name;
}

TEST_F(Log, EntryIsHeaderThenMessage) {
  // The backslash counts as a folder separator, since the entry is read back from log.txt inside
  // the folder.
  CLog::Init((dir_.path() + "\\log.txt").c_str());
  const char header[] = "(Sun Sep  9 01:46:40 2001) [..\\Source\\VOSK.cpp:561] ";
  // Both calls return the number of characters written. The relative source path is kept whole,
  // while the absolute one further down is reduced to its file name.
  EXPECT_EQ(CLog::PrintHeader("..\\Source\\VOSK.cpp", 561), static_cast<int>(std::strlen(header)));
  EXPECT_EQ(CLog::Printf("RunVuvedezavidus: %s\n", "one"), static_cast<int>(std::strlen("RunVuvedezavidus: one\n")));
  CLog::PrintHeader("a.cpp", 7);
  CLog::Printf("second\n");
  // A build's source path by its file name only, whatever folder the build gave it.
  CLog::PrintHeader("/home/builder/plenora/illusdesk/Source/VOSK.cpp", 89);
  CLog::Printf("third\n");
  EXPECT_EQ(dir_.read("log.txt"), std::string(header) + "RunVuvedezavidus: one\n" +
                                       "(Sun Sep  9 01:46:40 2001) [a.cpp:7] second\n" +
                                       "(Sun Sep  9 01:46:40 2001) [VOSK.cpp:89] third\n");
}

TEST_F(Log, LongNamesAreCutTo255Characters) {
  std::string name(300, 'n');
  CLog::Init(name.c_str());
  EXPECT_EQ(std::string(CLog::_strFileName), name.substr(0, 255));
}

TEST_F(Log, DebugShowsTheExclamationBoxAndMessageBoxesReachTheLog) {
  CLog::Init(dir_.file("log.txt").c_str());
  EXPECT_EQ(Debug("Unknown 'Period'"), IDOK);
  const auto& shown = pln::HeadlessBoxes().Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Debug Message");
  EXPECT_EQ(shown[0].text, "Unknown 'Period'");
  // 48 is MB_ICONEXCLAMATION together with MB_OK, which is 0.
  EXPECT_EQ(shown[0].style, 48u);
  EXPECT_EQ(shown[0].language, 0);
  EXPECT_EQ(shown[0].owner, GetActiveWindow());
  std::string log = dir_.read("log.txt");
  // rfind with position 0 can match only at the start, so this is a starts-with test. The source
  // file and line after the bracket are left open.
  EXPECT_EQ(log.rfind("(Sun Sep  9 01:46:40 2001) [", 0), 0u) << log;
  EXPECT_NE(log.find("] Message box \"Debug Message\": Unknown 'Period'\n"), std::string::npos) << log;
}

// The desktop's setting: the text goes into the log, no box is shown, and the count of messages still grows.
TEST_F(Log, DebugMessagesSetToTheLogShowNoBox) {
  CLog::Init(dir_.file("log.txt").c_str());
  // The counter runs on through the whole process, so only its growth is compared.
  const unsigned long before = pln::DebugMessageCount();
  pln::SetDebugMessagesToLog(true);
  EXPECT_EQ(Debug("Invalid SC Instance, SCNum = 257, Position = 1"), IDOK);
  // TearDown does not reset this setting, so it is set back here before anything is checked.
  pln::SetDebugMessagesToLog(false);
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty());
  EXPECT_EQ(pln::DebugMessageCount(), before + 1);
  const std::string log = dir_.read("log.txt");
  EXPECT_EQ(log.rfind("(Sun Sep  9 01:46:40 2001) [", 0), 0u) << log;
  EXPECT_NE(log.find("] Debug Message: Invalid SC Instance, SCNum = 257, Position = 1\n"), std::string::npos) << log;
  // Set back, a box again.
  EXPECT_EQ(Debug("again"), IDOK);
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
  EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].caption, "Debug Message");
}

TEST(ExceptionFilterOfUtilkit, IntegerDivideByZeroIsThrownAsCException) {
  // The filter holds for the whole process, so the earlier one is kept and put back at the end.
  LPTOP_LEVEL_EXCEPTION_FILTER before = SetUnhandledExceptionFilter(_VoskUnhandledExceptionFilter);
  bool caught = false;
  try {
    divide(7, 0);
  } catch (const CException& e) {
    caught = true;
    EXPECT_EQ(e.number, -1);
    EXPECT_STREQ(e.name, "INT_DIVIDE_BY_ZERO");
    EXPECT_STREQ(e.module, "KERNEL");
    EXPECT_STREQ(e.data, "The thread tried to divide an integer value by an integer divisor of zero.");
    // 74 is the length of the description without its terminator.
    EXPECT_EQ(e.dataLength, 74);
    EXPECT_EQ(e.reservedNumber, 0);
    EXPECT_STREQ(e.reservedText, "");
  }
  EXPECT_TRUE(caught);
  SetUnhandledExceptionFilter(before);
}

TEST(ExceptionFilterOfUtilkit, CodesOutsideTheTableCarryNoDescription) {
  struct Case {
    DWORD code;
    INT number;
    const char* name;
    bool described;
  } cases[] = {
      {EXCEPTION_ACCESS_VIOLATION, -2, "ACCESS_VIOLATION", true},
      {EXCEPTION_STACK_OVERFLOW, -2, "STACK_OVERFLOW", true},
      {EXCEPTION_BREAKPOINT, -1, "BREAKPOINT", true},
      {0xC0000409u, -2, "0xC0000409", false},
  };
  for (const Case& k : cases) {
    // The record is filled by hand and the filter called directly, so codes can be tried without
    // raising the faults. The context pointer stays null.
    EXCEPTION_RECORD record{};
    record.ExceptionCode = k.code;
    EXCEPTION_POINTERS pointers{&record, nullptr};
    try {
      _VoskUnhandledExceptionFilter(&pointers);
      // The filter has to leave by throwing, so reaching this line is a failure.
      ADD_FAILURE() << "the filter returned";
    } catch (const CException& e) {
      // The texts are checked on a copy, so they must survive copying the exception. An unknown
      // code is named by its hexadecimal value and has a data length of 0.
      CException copy = e;
      EXPECT_EQ(copy.number, k.number);
      EXPECT_STREQ(copy.name, k.name);
      EXPECT_STREQ(copy.module, "KERNEL");
      EXPECT_EQ(copy.dataLength, static_cast<INT>(std::strlen(copy.data)));
      EXPECT_EQ(copy.dataLength > 0, k.described) << k.name;
    }
  }
}
