// A .id3/.ik3 change whose disk write fails at any step leaves both files as they were and says so.
//
// The store writes through pwrite; this executable's own pwrite (which the library binds to) fails the n-th
// call on request and passes every other one to the system.
#include <atomic>
#include <functional>

#include <sys/syscall.h>

#include "Flatfile.h"
#include "FlatFileTestKit.h"

namespace {
std::atomic<int> g_failAt{-1};     // calls to pass before one fails; -1: none fails
std::atomic<bool> g_failRest{false};  // once one has failed, fail every later call too
}  // namespace

extern "C" __attribute__((visibility("default"))) ssize_t pwrite(int fd, const void* data, size_t n, off_t at) {
  if (g_failRest) {
    errno = EIO;
    return -1;
  }
  const int left = g_failAt.load();
  if (left >= 0) {
    g_failAt = left - 1;
    if (left == 0) {
      errno = EIO;
      return -1;
    }
  }
  return static_cast<ssize_t>(::syscall(SYS_pwrite64, fd, data, n, at));
}

using namespace flattest;

namespace {

struct Change {
  const char* what;
  std::function<bool(Flatfile&, std::map<long, std::string>&)> apply;
};

}  // namespace

TEST(FlatFileFaults, FailedWriteAtAnyStepLeavesThePairAsItWas) {
  const Change changes[] = {
      {"short new record",
       [](Flatfile& s, std::map<long, std::string>& m) {
         const bool ok = append(s, "new") == 4;
         if (ok) m[4] = "new";
         return ok;
       }},
      {"long new record on new pages",
       [](Flatfile& s, std::map<long, std::string>& m) {
         const std::string big = recordBytes(30000, 9, true);
         const bool ok = append(s, big) == 4;
         if (ok) m[4] = big;
         return ok;
       }},
      {"new record in the middle of the order and of the keys",
       [](Flatfile& s, std::map<long, std::string>& m) {
         s.GetNewRecordList().RegisterNewRecId(2);
         const bool ok = s.Seek(0) && write(s, 2, "between");
         s.GetNewRecordList().UnRegisterNewRecId(2);
         if (ok) m[2] = "between";
         return ok;
       }},
      {"record written again, longer",
       [](Flatfile& s, std::map<long, std::string>& m) {
         const std::string longer = recordBytes(12000, 4);
         const bool ok = write(s, 1, longer);
         if (ok) m[1] = longer;
         return ok;
       }},
      {"record removed from the middle",
       [](Flatfile& s, std::map<long, std::string>& m) {
         const bool ok = s.Delete(1);
         if (ok) m.erase(1);
         return ok;
       }},
      {"long record removed",
       [](Flatfile& s, std::map<long, std::string>& m) {
         const bool ok = s.Delete(3);
         if (ok) m.erase(3);
         return ok;
       }},
  };
  for (const Change& c : changes) {
    TableFolder folder;
    std::map<long, std::string> model = {{0, "zero"}, {1, recordBytes(3000, 1)}, {3, recordBytes(17000, 2, true)}};
    {
      Flatfile store("Clients", folder.dir().c_str());
      store.GetNewRecordList().RegisterNewRecId(0);
      store.GetNewRecordList().RegisterNewRecId(1);
      store.GetNewRecordList().RegisterNewRecId(3);
      for (const auto& [id, bytes] : model) ASSERT_TRUE(write(store, id, bytes));
    }
    const std::string id3 = TableFolder::read(folder.file("Clients.id3"));
    const std::string ik3 = TableFolder::read(folder.file("Clients.ik3"));
    auto opened = std::make_unique<Flatfile>("Clients", folder.dir().c_str());
    Flatfile& store = *opened;
    int failures = 0;
    for (int at = 0;; ++at) {
      g_failAt = at;
      std::map<long, std::string> expected = model;
      const bool ok = c.apply(store, expected);
      const bool failed = g_failAt.load() < 0;
      g_failAt = -1;
      if (!failed) {  // every write of the change went through
        ASSERT_TRUE(ok) << c.what;
        model = expected;
        break;
      }
      ++failures;
      EXPECT_FALSE(ok) << c.what << " at write " << at;
      EXPECT_TRUE(store.IsError()) << c.what << " at write " << at;
      EXPECT_EQ(TableFolder::read(folder.file("Clients.id3")), id3) << c.what << " at write " << at;
      EXPECT_EQ(TableFolder::read(folder.file("Clients.ik3")), ik3) << c.what << " at write " << at;
      store.ResetState();
      EXPECT_TRUE(readAll(store) == model) << c.what << " at write " << at;
      ASSERT_LT(at, 200) << c.what;
    }
    EXPECT_GE(failures, 3) << c.what;
    EXPECT_NE(folder.log().find("the table is left as it was"), std::string::npos) << c.what;
    EXPECT_TRUE(readAll(store) == model) << c.what;
    opened.reset();
    Flatfile reopened("Clients", folder.dir().c_str());
    EXPECT_FALSE(reopened.IsError()) << c.what;
    EXPECT_TRUE(readAll(reopened) == model) << c.what;
  }
}

// When the files cannot even be put back, the store closes the table rather than go on from a state it no
// longer knows.
TEST(FlatFileFaults, StoreThatCannotPutTheFilesBackClosesTheTable) {
  TableFolder folder;
  Flatfile store("Clients", folder.dir().c_str());
  append(store, "zero");
  append(store, "one");
  g_failRest = true;
  EXPECT_FALSE(store.Delete(0));
  g_failRest = false;
  EXPECT_TRUE(store.IsError());
  EXPECT_EQ(read(store, 1), "<none>");
  EXPECT_EQ(append(store, "two"), -1);
  EXPECT_NE(folder.log().find("cannot be put back"), std::string::npos) << folder.log();
}
