// Folder search, file times, copying, deleting, modes, the current folder and handing documents to the opener.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "win32.h"
#include "win32/testsupport.h"
#include "TempFolders.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder that is also the Windows folder, so a win.ini written into it is the
// one the tested calls read.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    root = folder_.AsWindowsFolder().path();
  }
  // The stream is a temporary, closed at the end of the statement, so the file is complete when
  // this returns.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root + "/" + name) << text; }
  // Gives an empty string for a missing file, which the wait for the opener's log relies on.
  std::string Read(const std::string& name) {
    std::ifstream in(root + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  pln::test::TempFolder folder_{"plnfiles"};
  std::string root;
};

TEST_F(Files, FindFirstFileMatchesWithoutRegardToCaseAndSaysWhenNothingDoes) {
  Write("RateDist.TMP", "12345");
  Write("other.df", "");
  fs::create_directory(root + "/sub");
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((root + "\\ratedist.tmp").c_str(), &found);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(found.cFileName, "RateDist.TMP");
  EXPECT_EQ(found.nFileSizeLow, 5u);
  EXPECT_FALSE(FindNextFileA(find, &found));
  // The last error is read straight after the failed call, before another call can replace it.
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(find));

  std::set<std::string> names;
  find = FindFirstFileA((root + "/*").c_str(), &found);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  // The first entry is already filled in by FindFirstFileA, so the body runs before FindNextFileA
  // is asked.
  do {
    names.insert(found.cFileName);
    if (std::string(found.cFileName) == "sub") {
      EXPECT_TRUE(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    }
  } while (FindNextFileA(find, &found));
  FindClose(find);
  // A set, since the order of a folder search is not fixed. It also shows that "." and ".." are
  // not reported here.
  EXPECT_EQ(names, (std::set<std::string>{"RateDist.TMP", "other.df", "sub"}));

  // A missing name in an existing folder and a missing folder give different errors.
  EXPECT_EQ(FindFirstFileA((root + "/ratedist.df").c_str(), &found), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FindFirstFileA((root + "/none/x.df").c_str(), &found), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

TEST_F(Files, FileTimesAsDosDates) {
  // 2026-03-04 13:45:58 UTC in 100-nanosecond steps since 1601.
  const uint64_t steps = (1772631958ull + 11644473600ull) * 10000000ull;
  // 11644473600 is the number of seconds from 1601 to 1970, added to the Unix time. FILETIME keeps
  // the 64-bit count in two halves, so it is split here.
  const FILETIME time{static_cast<DWORD>(steps & 0xFFFFFFFFu), static_cast<DWORD>(steps >> 32)};
  WORD date = 0, clock = 0;
  ASSERT_TRUE(FileTimeToDosDateTime(&time, &date, &clock));
  // A DOS date packs the day into bits 0 to 4, the month into bits 5 to 8 and the years since 1980
  // above them, so 2026 is held as 46.
  EXPECT_EQ(date >> 9, 2026 - 1980);
  EXPECT_EQ((date >> 5) & 0xF, 3);
  EXPECT_EQ(date & 0x1F, 4);
  EXPECT_EQ(clock >> 11, 13);
  EXPECT_EQ((clock >> 5) & 0x3F, 45);
  // Seconds are held in steps of two: 58 is stored as 29. An odd second would not come back
  // exactly.
  EXPECT_EQ((clock & 0x1F) * 2, 58);
  // A zero FILETIME is the start of 1601, which a DOS date cannot express.
  const FILETIME before1980{0, 0};
  EXPECT_FALSE(FileTimeToDosDateTime(&before1980, &date, &clock));

  {
    // The C library takes up a changed TZ at tzset, so it is called once inside the block and once
    // more after the block has ended.
    pln::test::ScopedEnv zone("TZ", "EST5");
    ::tzset();
    FILETIME local;
    EXPECT_TRUE(FileTimeToLocalFileTime(&time, &local));
    EXPECT_TRUE(FileTimeToDosDateTime(&local, &date, &clock));
    EXPECT_EQ(clock >> 11, 8);  // five hours behind
  }
  ::tzset();

  // A file's last write as the folder search reports it.
  Write("stamp.df", "");
  // The two entries are the access and the write time. With no fraction of a second, the write
  // time must match the FILETIME above exactly.
  struct timespec times[2] = {{1772631958, 0}, {1772631958, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (root + "/stamp.df").c_str(), times, 0), 0);
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((root + "/stamp.df").c_str(), &found);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  FindClose(find);
  EXPECT_EQ(found.ftLastWriteTime.dwLowDateTime, time.dwLowDateTime);
  EXPECT_EQ(found.ftLastWriteTime.dwHighDateTime, time.dwHighDateTime);
}

TEST_F(Files, CopyDeleteAndModesFollowTheWindowsRules) {
  Write("from.tmp", "new rates");
  Write("to.df", "old");
  const std::string from = root + "/from.tmp", to = root + "/to.df";
  // TRUE as the last argument forbids overwriting, so the old text must survive.
  EXPECT_FALSE(CopyFileA(from.c_str(), to.c_str(), TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(Read("to.df"), "old");

  // A read-only target is refused until it is made writable.
  ASSERT_EQ(_chmod(to.c_str(), _S_IREAD), 0);
  struct stat st;
  ASSERT_EQ(::stat(to.c_str(), &st), 0);
  EXPECT_FALSE(st.st_mode & S_IWUSR);
  EXPECT_FALSE(CopyFileA(from.c_str(), to.c_str(), FALSE));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // On POSIX systems removing a file depends on the folder's rights, not the file's, so this
  // refusal has to come from a look at the file's own mode.
  EXPECT_FALSE(DeleteFileA(to.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  ASSERT_EQ(_chmod(to.c_str(), _S_IREAD | _S_IWRITE), 0);
  EXPECT_TRUE(CopyFileA(from.c_str(), to.c_str(), FALSE));
  EXPECT_EQ(Read("to.df"), "new rates");

  EXPECT_FALSE(CopyFileA((root + "/none").c_str(), to.c_str(), FALSE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  fs::create_directory(root + "/folder.df");
  // A folder in the target's place is refused as access denied, even with overwriting allowed.
  EXPECT_FALSE(CopyFileA(from.c_str(), (root + "/folder.df").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(CopyFileA(from.c_str(), (root + "/none/x").c_str(), FALSE));

  EXPECT_TRUE(DeleteFileA(from.c_str()));
  EXPECT_FALSE(fs::exists(from));
  EXPECT_FALSE(DeleteFileA(from.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(DeleteFileA((root + "/folder.df").c_str()));
  EXPECT_EQ(_chmod((root + "/none").c_str(), _S_IWRITE), -1);

  EXPECT_EQ(_mkdir((root + "/qa").c_str()), 0);
  EXPECT_TRUE(fs::is_directory(root + "/qa"));
  // The trailing backslash must not make this a different name.
  EXPECT_EQ(_mkdir((root + "/qa\\").c_str()), -1);  // there already
}

TEST_F(Files, TheCurrentFolder) {
  // The current folder belongs to the whole process, so it is kept and set again at the end,
  // before the fixture deletes the folder the test moved into.
  char before[4096];
  ASSERT_GT(GetCurrentDirectoryA(sizeof before, before), 0u);
  fs::create_directory(root + "/Run Path");
  EXPECT_TRUE(SetCurrentDirectoryA((root + "\\Run Path\\").c_str()));
  char here[4096];
  const DWORD length = GetCurrentDirectoryA(sizeof here, here);
  // Both sides are made canonical, so a link somewhere in the temporary path does not matter.
  EXPECT_EQ(fs::canonical(here), fs::canonical(root + "/Run Path"));
  EXPECT_EQ(length, std::strlen(here));
  // On success the result is the length without the terminator. With too little room it is the
  // size needed, which a caller recognises because it exceeds the size passed in.
  EXPECT_GT(GetCurrentDirectoryA(2, here), 2u);  // the size needed
  EXPECT_FALSE(SetCurrentDirectoryA((root + "/none").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_TRUE(SetCurrentDirectoryA(before));
}

// A document goes to the opener as one argument; a program, a folder or a missing file is never handed over.
TEST_F(Files, ShellExecuteHandsOnlyDocumentsToTheOpener) {
  // The script writes a bar after each argument, so one path with one bar proves a single
  // argument; a name split at its blanks would leave several bars.
  const std::string log = root + "/opened.txt";
  Write("opener.sh", "#!/bin/sh\nprintf '%s|' \"$@\" >> '" + log + "'\n");
  ::chmod((root + "/opener.sh").c_str(), 0755);
  Write("win.ini", "[Plenora Opener]\nProgram=" + root + "/opener.sh\n");
  Write("Smith, Jones (1).txt", "a;b\n");
  Write("tool.sh", "#!/bin/sh\ntouch '" + root + "/ran'\n");
  ::chmod((root + "/tool.sh").c_str(), 0755);
  // ShellExecute answers with a number dressed as a handle: above 32 is success, while 2 is a
  // missing file, 5 access denied and 31 no program for the document.
  auto code = [](HINSTANCE h) { return reinterpret_cast<intptr_t>(h); };

  EXPECT_EQ(code(ShellExecuteA(nullptr, "Open", (root + "/Smith, Jones (1).txt").c_str(), "", nullptr, SW_SHOWNORMAL)), 33);
  std::string got;
  // The opener runs as a process of its own, so the log is polled, up to 300 times 10 ms, or about
  // three seconds.
  for (int i = 0; i < 300 && got.empty(); ++i, usleep(10000)) got = Read("opened.txt");
  EXPECT_EQ(got, root + "/Smith, Jones (1).txt|");

  EXPECT_EQ(code(ShellExecuteA(nullptr, "open", (root + "/tool.sh").c_str(), "", nullptr, SW_SHOWNORMAL)), 5);
  EXPECT_EQ(code(ShellExecuteA(nullptr, "open", root.c_str(), "", nullptr, SW_SHOWNORMAL)), 5);
  EXPECT_EQ(code(ShellExecuteA(nullptr, "open", (root + "/none.txt").c_str(), "", nullptr, SW_SHOWNORMAL)), 2);
  EXPECT_EQ(code(ShellExecuteA(nullptr, "print", (root + "/Smith, Jones (1).txt").c_str(), "", nullptr, SW_SHOWNORMAL)), 31);
  // The new win.ini must count for the very next call, without a restart.
  Write("win.ini", "[Plenora Opener]\nProgram=no-such-opener-program\n");
  EXPECT_EQ(code(ShellExecuteA(nullptr, "open", (root + "/Smith, Jones (1).txt").c_str(), "", nullptr, SW_SHOWNORMAL)), 31);
  // Gives a program started by mistake time to leave its mark before the checks that nothing ran
  // and the log did not grow.
  usleep(50000);
  EXPECT_FALSE(fs::exists(root + "/ran"));
  EXPECT_EQ(Read("opened.txt"), root + "/Smith, Jones (1).txt|");
}

}  // namespace
