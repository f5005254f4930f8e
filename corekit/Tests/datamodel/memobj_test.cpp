#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "Log.h"
#include "memobj.h"

namespace {

// A log file of the test's own, removed afterwards.
class TempLog {
 public:
  TempLog() {
    char name[] = "/tmp/plnmemobjXXXXXX";
    const int fd = ::mkstemp(name);
    EXPECT_GE(fd, 0);
    if (fd >= 0) ::close(fd);
    path_ = name;
    CLog::Init(path_.c_str());
  }
  ~TempLog() {
    CLog::Init("");
    std::remove(path_.c_str());
  }
  std::string Text() const {
    std::ifstream in(path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string path_;
};

// The part of each entry after its time stamp: "[source:line] message".
std::string WithoutTimes(const std::string& log) {
  std::string out;
  size_t at = 0;
  while ((at = log.find(") [", at)) != std::string::npos) {
    const size_t end = log.find('\n', at);
    out += log.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 1);
    at = end;
  }
  return out;
}

}  // namespace

TEST(DTrackedMemoryObject, CountsUsesAndCopiesTheCount) {
  TempLog log;
  DTrackedMemoryObject a;
  EXPECT_FALSE(a.InUse());
  a.Use();
  a.Use();
  a.UnUse();
  EXPECT_TRUE(a.InUse());
  EXPECT_EQ(a.GetUsageCount(), 1);
  DTrackedMemoryObject b(a);
  EXPECT_EQ(b.GetUsageCount(), 1);
  DTrackedMemoryObject c;
  c = a;
  EXPECT_EQ(c.GetUsageCount(), 1);
  a.UnUse();
  b.UnUse();
  c.UnUse();
  EXPECT_EQ(log.Text(), "");
}

// Giving up a use that is not there, and destroying an object still in use (or below zero), are logged.
TEST(DTrackedMemoryObject, LogsUsesGivenUpTwiceAndObjectsDestroyedInUse) {
  TempLog log;
  {
    DTrackedMemoryObject o;
    o.UnUse();
    EXPECT_EQ(o.GetUsageCount(), -1);
  }
  {
    DTrackedMemoryObject held;
    held.Use();
  }
  EXPECT_EQ(WithoutTimes(log.Text()),
            "[corekit\\Include\\memobj:69] Error in DTrackedMemoryObject: usage already <= 0\n"
            "[corekit\\Include\\memobj:60] Error in DTrackedMemoryObject: usage > 0\n"
            "[corekit\\Include\\memobj:60] Error in DTrackedMemoryObject: usage > 0\n");
}
