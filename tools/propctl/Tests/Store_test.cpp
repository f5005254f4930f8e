// propctl over a data folder that other processes write at the same time, and its save, open and list lines'
// refusals.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "PropctlFixture.h"

namespace propctltest {
namespace {

// The ids of a list's output, by name.
std::map<std::string, long> Listed(const std::string& out) {
  std::map<std::string, long> listed;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) listed[line.substr(tab + 1)] = std::stol(line.substr(0, tab));
  }
  return listed;
}

long Saved(const std::string& out) {
  const size_t at = out.find("saved=");
  return at == std::string::npos ? -1 : std::stol(out.substr(at + 6));
}

// Two batch runs saving new universal-life proposals into one folder at once: every save they confirm is listed
// under its own id and name, and opens.
TEST_F(Propctl, TwoBatchRunsAtOnceLoseNoSave) {
  std::vector<std::pair<std::string, long>> confirmed[2];
  std::thread writers[2];
  for (int w = 0; w < 2; ++w)
    writers[w] = std::thread([&, w] {
      for (int i = 0; i < 6; ++i) {
        const std::string name = std::string(1, static_cast<char>('A' + w)) + "-" + std::to_string(i);
        const Result r = Run(PLN_PROPCTL, "--family ul -e 'save " + name + "'");
        if (r.status == 0) confirmed[w].push_back({name, Saved(r.out)});
      }
    });
  for (std::thread& t : writers) t.join();
  const Result list = Run(PLN_PROPCTL, "--family ul list");
  ASSERT_EQ(list.status, 0);
  const std::map<std::string, long> listed = Listed(list.out);
  std::set<long> ids;
  for (const auto& mine : confirmed) {
    EXPECT_EQ(mine.size(), 6u);
    for (const auto& [name, id] : mine) {
      EXPECT_TRUE(ids.insert(id).second) << "id " << id << " given twice";
      ASSERT_TRUE(listed.count(name)) << name << " is not listed";
      EXPECT_EQ(listed.at(name), id);
      EXPECT_EQ(Run(PLN_PROPCTL, "--family ul open " + std::to_string(id)).status, 0) << name;
    }
  }
}

// An id of an annuity proposal opened as a universal-life one is refused.
TEST_F(Propctl, AnIdOfAnotherFamilyIsNoProposalOfThisOne) {
  const Result saved = Run(PLN_PROPCTL, "--family annuity new --type 9 -e 'save An annuity'");
  ASSERT_EQ(saved.status, 0) << Err();
  const long id = Saved(saved.out);
  ASSERT_GE(id, 0);
  EXPECT_EQ(Run(PLN_PROPCTL, "--family ul -e 'save A universal life'").status, 0);
  const Result opened = Run(PLN_PROPCTL, "--family ul open " + std::to_string(id));
  EXPECT_EQ(opened.status, 1);
  EXPECT_NE(Err().find("no universal-life proposal " + std::to_string(id)), std::string::npos) << Err();
}

// A save the system refuses says why and the run ends with status 1.
TEST_F(Propctl, ARefusedSaveSaysWhyAndFails) {
  const std::string data = path_ + "/data";
  const auto immutable = [&](bool on) {
    const int fd = ::open(data.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    return ok;
  };
  ASSERT_TRUE(immutable(true));
  const Result r = Run(PLN_PROPCTL, "--family ul -e 'save Refused'");
  ASSERT_TRUE(immutable(false));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(Err().find("the proposal cannot be saved: writing in the data folder is not permitted"), std::string::npos)
      << Err();
  EXPECT_EQ(Listed(Run(PLN_PROPCTL, "--family ul list").out).count("Refused"), 0u);
}

}  // namespace
}  // namespace propctltest
