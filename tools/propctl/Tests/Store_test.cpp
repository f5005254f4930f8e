// propctl over a data folder that other processes write at the same time, and its save, open and list lines'
// refusals.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

// A DIDU file cut off or with a byte changed where the reader can tell: each is refused with its name, a line
// and the reader's reason, and nothing of it reaches the store; the intact file is imported and saved.
TEST_F(Propctl, ADamagedDiduFileIsRefusedAndNothingOfItIsSaved) {
  const std::string blobLine = "  USERKW Logo BLOB = 10@ \"00000001.BLB\"\r\n";
  using Damage = std::function<void(std::string& text, std::string& blob)>;
  // The position just after the first occurrence of what, from from; npos stays npos.
  const auto after = [](const std::string& text, const std::string& what, size_t from = 0) {
    const size_t at = text.find(what, from);
    return at == std::string::npos ? at : at + what.size();
  };
  const struct {
    const char* name;
    Damage damage;
    const char* reason;  // empty: the intact file, imported
    const char* only = nullptr;  // the one family whose sample has the damaged part
  } cases[] = {
      {"intact", [](std::string&, std::string&) {}, ""},
      {"cut before the last end line", [](std::string& t, std::string&) { t.resize(t.rfind("END ")); },
       "Block not closed"},
      {"cut inside the last line", [](std::string& t, std::string&) { t.resize(t.rfind("END ") - 4); },
       "Block not closed"},
      {"cut inside a vector",
       [&](std::string& t, std::string&) { t.resize(after(t, "\n", after(t, "STEP ]"))); },
       "Value cut off by the end of the file"},
      {"a run without its close",
       [&](std::string& t, std::string&) {
         const size_t close = after(t, " - ", after(t, "STEP ]")) + 11;  // past the end date
         ASSERT_EQ(t[close], ')');
         t[close] = 'x';
       },
       "Vector cut short"},
      {"a vector without its runs",
       [&](std::string& t, std::string&) {
         ASSERT_EQ(t[after(t, "STEP ]") + 2], '\\');
         t[after(t, "STEP ]") + 2] = 'x';
       },
       "Vector cut short"},
      {"a run's continuation lost",
       [&](std::string& t, std::string&) {
         // The continuation of a run line followed by another run: the next run reads as a keyword line.
         size_t at = t.find("\t\\\r\n ( ");
         while (at != std::string::npos && t.compare(t.rfind('\n', at) + 1, 3, " ( ") != 0)
           at = t.find("\t\\\r\n ( ", at + 1);
         ASSERT_NE(at, std::string::npos);
         t[at + 1] = ' ';
       },
       "Read illegal keyword (", "life"},
      {"an end line changed",
       [](std::string& t, std::string&) { t[t.rfind("\nEND ") + 3] = 'X'; }, "Block not closed"},
      {"a BLOB side file cut short", [](std::string&, std::string& b) { b.resize(4); }, "BLOB cut short"},
      {"a BLOB marker changed", [](std::string& t, std::string&) { t[t.find("10@")+2] = '#'; },
       "BLOB line without its file"},
      {"a BLOB file name cut", [](std::string& t, std::string&) { t.erase(t.find(".BLB\"") + 4, 1); },
       "BLOB file name cut short"},
  };
  const struct {
    const char* family;
    const char* sample;
  } files[] = {{"ul", "ULSAMPLE.SRF"}, {"life", "LFIMPORTTERM.SRF"}};
  for (const auto& file : files) {
    std::string original;
    {
      std::ifstream in(std::string(PLN_SAMPLE_BUILD) + "/data/" + file.sample, std::ios::binary);
      original.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(original.size(), 1000u) << file.sample;
    original.insert(original.find('\n') + 1, blobLine);
    for (const auto& row : cases) {
      if (row.only && std::string(row.only) != file.family) continue;
      SCOPED_TRACE(std::string(file.family) + ": " + row.name);
      std::string text = original, blob = "0123456789";
      row.damage(text, blob);
      ASSERT_FALSE(testing::Test::HasFatalFailure());
      if (*row.reason) {
        ASSERT_TRUE(text != original || blob != "0123456789");
      }
      const std::string folder = path_ + "/in-" + file.family + "-" + std::to_string(&row - cases);
      std::filesystem::create_directories(folder);
      std::ofstream(folder + "/" + file.sample, std::ios::binary) << text;
      std::ofstream(folder + "/00000001.BLB", std::ios::binary) << blob;
      const std::string name = std::string("Imported ") + file.family + " " + std::to_string(&row - cases);
      const Result r = Run("env QT_QPA_PLATFORM=offscreen PLENORA_TODAY=2026-03-15 " + std::string(PLN_PROPCTL),
                           std::string("--family ") + file.family + " import-didu " + folder + "/" + file.sample +
                               " -e 'save " + name + "'");
      const std::string err = Err();
      const auto listed = Listed(Run(PLN_PROPCTL, std::string("--family ") + file.family + " list").out);
      if (!*row.reason) {
        EXPECT_EQ(r.status, 0) << err;
        EXPECT_EQ(listed.count(name), 1u) << err;
        continue;
      }
      EXPECT_EQ(r.status, 1) << r.out << err;
      EXPECT_EQ(Saved(r.out), -1) << r.out;
      EXPECT_EQ(listed.count(name), 0u);
      EXPECT_NE(err.find(file.sample), std::string::npos) << err;
      EXPECT_NE(err.find(row.reason), std::string::npos) << err;
      EXPECT_NE(err.find("line = "), std::string::npos) << err;
    }
  }
}

}  // namespace
}  // namespace propctltest
