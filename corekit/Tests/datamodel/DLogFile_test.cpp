/*
 * Checks a timing log file, the scope objects that write into it, and an elapsed-seconds timer.
 * The log tests work in a temporary folder that also receives the system log, so complaints about
 * use counts can be read back as text. Inner blocks set the order: a scope must end before its
 * log, and the closing "Stop" line exists once the log is destroyed. The timer tests use real
 * sleeps and tick counts, so they compare against bounds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DLogFile.h"
#include "Log.h"
#include "TempFolders.h"

namespace {

// A folder of the test's own, with the system log pointed into it.
class LogFolder {
 public:
  LogFolder() {
    folder_ = temp_.path();
    CLog::Init(Path("system.log").c_str());
  }
  ~LogFolder() {
    // Runs before temp_ is destroyed, so the system log leaves the folder first.
    CLog::Init("");
  }
  std::string Path(const char* name) const { return (folder_ / name).string(); }
  // A file that does not exist reads as "", so comparing with "" accepts both a missing and an
  // empty log.
  std::string Text(const char* name) const {
    std::ifstream in(Path(name));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The texts of the timed lines; every line must carry the seconds in "%9.3f " and never go back in time.
  std::vector<std::string> Lines(const char* name) const {
    std::vector<std::string> texts;
    std::istringstream in(Text(name));
    // Nine columns and a blank: "    0.012 Start" yields "Start".
    const std::regex timed("^[ 0-9]{4}[0-9]\\.[0-9]{3} (.*)$");
    double last = 0;
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      EXPECT_TRUE(std::regex_match(line, m, timed)) << line;
      // The mismatch is already reported; going on would let stod throw on a line without a
      // number.
      if (m.empty()) continue;
      double seconds = std::stod(line.substr(0, 9));
      EXPECT_GE(seconds, last) << line;
      last = seconds;
      texts.push_back(m[1]);
    }
    return texts;
  }

 private:
  pln::test::TempFolder temp_{"plnlogfile"};
  std::filesystem::path folder_;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(DLogFile, OneScopeGivesFourTimedLines) {
  LogFolder dir;
  {
    DLogFile log(dir.Path("timing.log").c_str());
    {
      DScopeLog scope(log, "Calculate");
      EXPECT_EQ(log.GetUsageCount(), 1);
    }
    EXPECT_EQ(log.GetUsageCount(), 0);
  }
  EXPECT_EQ(dir.Lines("timing.log"), (Lines{"Start", "--> Calculate", "<-- Calculate", "Stop"}));
  EXPECT_EQ(dir.Text("system.log"), "");
}

TEST(DLogFile, OpeningEmptiesTheFileAndFormatsFillTheValues) {
  LogFolder dir;
  // The temporary stream closes at the end of this statement, so the old lines are in the file
  // before the log opens it.
  std::ofstream(dir.Path("timing.log")) << "old line\nanother\n";
  const std::string longText(300, 'x');
  {
    DLogFile log(dir.Path("timing.log").c_str());
    log.Log("%s=%s%s", "a", "b", "c");
    log.Log("%d-%d-%d", 1, -2, 300);
    log.Log("%.1f/%.2f/%g", 1.25, 2.5, 1e6);
    // A null text prints as nothing, and the surplus argument is ignored.
    log.Log("%s|%s", "only", nullptr, nullptr);
    log.Log("%s", longText.c_str(), "", "");
  }
  EXPECT_EQ(dir.Lines("timing.log"),
            (Lines{"Start", "a=bc", "1--2-300", "1.2/2.50/1e+06", "only|", std::string(255, 'x'), "Stop"}));
}

TEST(DLogFile, UnopenableFileTakesNoLines) {
  LogFolder dir;
  DLogFile log(dir.Path("missing/folder/timing.log").c_str());
  log.Log("lost");
  EXPECT_FALSE(log.is_open());
  EXPECT_FALSE(std::filesystem::exists(dir.Path("missing")));
}

TEST(DScopeLog, CopyHoldsItsOwnUse) {
  LogFolder dir;
  {
    DLogFile log(dir.Path("timing.log").c_str());
    {
      DScopeLog scope(log, "Report");
      DScopeLog copy(scope);
      EXPECT_EQ(log.GetUsageCount(), 2);
    }
    EXPECT_EQ(log.GetUsageCount(), 0);
  }
  // Copying writes no "-->" line, yet each of the two objects writes its own "<--" when destroyed.
  EXPECT_EQ(dir.Lines("timing.log"), (Lines{"Start", "--> Report", "<-- Report", "<-- Report", "Stop"}));
  EXPECT_EQ(dir.Text("system.log"), "");
}

TEST(DScopeLog, UseGivenBackTwiceIsLogged) {
  LogFolder dir;
  DLogFile log(dir.Path("timing.log").c_str());
  {
    DScopeLog scope(log, "Solve");
    // Drops the count from 1 to 0, so the scope's own release takes it to -1.
    log.UnUse();  // the scope's use taken away behind its back
  }
  EXPECT_EQ(log.GetUsageCount(), -1);
  // Brings the count from -1 back to 0 before the log is destroyed.
  log.Use();
  const std::string system = dir.Text("system.log");
  EXPECT_NE(system.find("[corekit\\Include\\memobj:69] Error in DTrackedMemoryObject: usage already <= 0\n"),
            std::string::npos)
      << system;
}

TEST(DElapsedTimer, MeasuresSecondsSinceTheStart) {
  DElapsedTimer timer;
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  const double elapsed = timer.ElapsedTime();
  // Ten milliseconds below the sleep, leaving room for a coarse tick.
  EXPECT_GE(elapsed, 0.05);
  EXPECT_LT(elapsed, 5.0);
  DElapsedTimer copy(timer);
  EXPECT_GE(copy.ElapsedTime(), 0.05);
  timer.Reset();
  EXPECT_LT(timer.ElapsedTime(), 0.05);
}

TEST(DElapsedTimer, CountsOnAcrossTheTickCountWrap) {
  struct Timer : DElapsedTimer {
    void StartAt(double seconds) { start = seconds; }
  } timer;
  timer.StartAt(4294967.0);  // 0.296 s before the 32-bit millisecond count wraps
  // The count wraps at 4294967.296 s, so 10 s after the wrap the timer should show 10.296.
  EXPECT_NEAR(timer.ElapsedTime(), GetTickCount() * 0.001 + 0.296, 0.05);
}
