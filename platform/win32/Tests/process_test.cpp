/*
 * Starts real programs through WinExec and CreateProcessA and checks how command lines are split,
 * which codes failures give, what waits answer and whether ended children are reaped. Each test
 * gets a temporary folder of its own, and the started programs report by making files there, which
 * a test polls for or reads after a wait. Reaping is judged by counting this process's zombie
 * children in /proc, so a child left over from one test would show up in the count of another.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "win32.h"
#include "TempFolders.h"

namespace fs = std::filesystem;

namespace {

class Process : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.path();
  }
  // Waits for a file that the started program makes.
  bool appears(const std::string& path) {
    // Looks up to 500 times, 10 ms apart, so a program has about five seconds before the answer is
    // false; a file that is there early ends the wait at once.
    for (int i = 0; i < 500; ++i) {
      if (fs::exists(path)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  pln::test::TempFolder folder_{"plnexec"};
  std::string dir_;
};

// Children of this process that have ended but were not reaped.
int zombies() {
  int n = 0;
  DIR* d = ::opendir("/proc");
  // If /proc cannot be opened the condition is null at once, and the count stays 0.
  while (dirent* e = d ? ::readdir(d) : nullptr) {
    std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    // Entries that are not processes, and processes that vanished since the folder was read, give
    // no line and are passed over.
    if (!std::getline(stat, line)) continue;
    // The program's name stands in parentheses and may itself hold spaces or a ')', so the fields
    // are read after the last one: "12 (a) b) Z 7" gives state Z and parent 7.
    size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == ::getpid() && state == 'Z') ++n;
  }
  if (d) ::closedir(d);
  return n;
}

}  // namespace

TEST_F(Process, ArgumentsAreSplitWithoutAShell) {
  // A shell would end the command at ';' and replace $HOME; here both must reach touch as plain
  // text. The $HOME file is the last argument, so once it appears touch has already made the
  // others.
  std::string cmd = "touch " + dir_ + "/one \"" + dir_ + "/two words\" " + dir_ + "/x;y " + dir_ + "/$HOME";
  // WinExec answers a value above 31 on success; smaller values are error codes.
  EXPECT_GE(WinExec(cmd.c_str(), SW_SHOW), 32u);
  EXPECT_TRUE(appears(dir_ + "/$HOME"));
  EXPECT_TRUE(fs::exists(dir_ + "/one"));
  EXPECT_TRUE(fs::exists(dir_ + "/two words"));
  EXPECT_TRUE(fs::exists(dir_ + "/x;y"));
}

TEST_F(Process, FinishedProgramsAreReaped) {
  for (int i = 0; i < 3; ++i) ASSERT_GE(WinExec("/bin/true", SW_SHOW), 32u);
  int left = 0;
  // The test itself never waits for the children, so they must be reaped without its help. An
  // ended child may be a zombie for a moment, so the count gets about three seconds to reach zero.
  for (int i = 0; i < 300 && (left = zombies()) > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(left, 0);
}

TEST_F(Process, FailuresAnswerTheWindowsCodes) {
  std::ofstream(dir_ + "/plain") << "not a program\n";
  std::ofstream(dir_ + "/garbage") << "\x01\x02\x03 garbage";
  ::chmod((dir_ + "/garbage").c_str(), 0755);
  ::chmod((dir_ + "/plain").c_str(), 0644);
  // The cases part a missing file from a missing folder, and a file without execute permission
  // ("plain", 0644) from one that may be run but has no known program format ("garbage", 0755).
  struct Case {
    std::string command;
    UINT code;
  } cases[] = {
      {"no-such-program-anywhere", ERROR_FILE_NOT_FOUND},
      {dir_ + "/missing", ERROR_FILE_NOT_FOUND},
      {dir_ + "/nodir/prog arg", ERROR_PATH_NOT_FOUND},
      {dir_ + "/plain", ERROR_ACCESS_DENIED},
      {dir_ + "/garbage", ERROR_BAD_FORMAT},
      {"", ERROR_FILE_NOT_FOUND},
  };
  for (const Case& c : cases) EXPECT_EQ(WinExec(c.command.c_str(), SW_SHOW), c.code) << c.command;
}

TEST_F(Process, CreateProcessPassesQuotedArgumentsWholeInItsFolder) {
  const std::string script = dir_ + "/args";
  // The script writes its current folder to args.dir and its arguments to args.out, each in
  // brackets so that the borders between them can be seen.
  std::ofstream(script) << "#!/bin/sh\npwd > \"$0.dir\"\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$0.out\"\n";
  ::chmod(script.c_str(), 0755);
  fs::create_directories(dir_ + "/work");
  std::string line = "\"" + script + "\" \"two words\" \"say \\\"hi\\\"\" a\\b \"tail\\\\\" ../x;$HOME";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS,
                             nullptr, (dir_ + "/work").c_str(), &startup, &info));
  // Both output files are complete only once the script has ended, so the wait must come before
  // they are read.
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 5000), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(info.hThread));
  EXPECT_TRUE(CloseHandle(info.hProcess));
  std::ifstream out(script + ".out"), folder(script + ".dir");
  std::string args((std::istreambuf_iterator<char>(out)), {}), where;
  std::getline(folder, where);
  EXPECT_EQ(args, "[two words][say \"hi\"][a\\b][tail\\][../x;$HOME]");
  EXPECT_EQ(where, dir_ + "/work");
}

TEST_F(Process, AWaitTimesOutAndTheProcessIsReapedLater) {
  STARTUPINFOA startup{};
  PROCESS_INFORMATION info{};
  std::string line = "/bin/sleep 0.3";
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
  // The program sleeps for 300 ms, so a wait of 20 ms must run out while it is still going.
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 20), WAIT_TIMEOUT);
  // Closing the handles does not end the program. It finishes later with nobody waiting on it, and
  // must still be reaped.
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // it has ended by now: no zombie is left
  int left = 1;
  for (int i = 0; i < 300 && (left = zombies()) > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(left, 0);
  // A bare name is never looked for in the current folder; a missing program is refused.
  std::string bare = "sleep 0";
  // WinExec found the bare name touch in an earlier test; CreateProcessA refuses a bare name even
  // for a common program.
  EXPECT_FALSE(CreateProcessA(nullptr, bare.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
  std::string missing = dir_ + "/none";
  EXPECT_FALSE(CreateProcessA(missing.c_str(), missing.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &info));
}
