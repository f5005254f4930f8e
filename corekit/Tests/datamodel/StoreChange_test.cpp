// One change of a folder's tables: put in place together at the commit, abandoned whole, finished by the next
// process when the one that made it stopped after listing it, and the temporaries of stopped writes removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "StoreChange.h"
#include "TempFolders.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

class FolderChange : public ::testing::Test {
 protected:
  ~FolderChange() override { pln::StoreChange::SetFaultHook(nullptr); }
  std::string File(const std::string& name) const { return dir_ + "/" + name; }
  void Put(const std::string& name, const std::string& bytes) { std::ofstream(File(name), std::ios::binary) << bytes; }
  pln::test::TempFolder folder_{"plnchange"};
  std::string dir_ = folder_.path();
};

TEST_F(FolderChange, FilesChangeTogetherAtTheCommitOrNotAtAll) {
  Put("A.db", "old a");
  Put("B.db", "old b");
  {
    pln::StoreChange change(dir_);
    ASSERT_TRUE(change.Ok());
    ASSERT_TRUE(pln::ReplaceTableFile(File("A.db"), "new a"));
    ASSERT_TRUE(pln::ReplaceTableFile(File("B.db"), "new b"));
    EXPECT_EQ(ReadAll(File("A.db")), "old a");  // nothing in place before the commit
  }
  EXPECT_EQ(ReadAll(File("A.db")), "old a");
  EXPECT_EQ(ReadAll(File("B.db")), "old b");
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"A.db", "B.db", "STORE.LCK"}));
  {
    pln::StoreChange change(dir_);
    ASSERT_TRUE(pln::ReplaceTableFile(File("A.db"), "new a"));
    ASSERT_TRUE(pln::RemoveTableFile(File("B.db")));
    ASSERT_TRUE(change.Commit());
  }
  EXPECT_EQ(ReadAll(File("A.db")), "new a");
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"A.db", "STORE.LCK"}));
}

// A change of more files than it keeps open for its commit puts every one in place, each with its own contents.
TEST_F(FolderChange, AChangeOfManyFilesPutsEachInPlace) {
  constexpr int kFiles = 150;
  for (int i = 0; i < kFiles; ++i) Put("T" + std::to_string(i) + ".db", "old");
  {
    pln::StoreChange change(dir_);
    ASSERT_TRUE(change.Ok());
    for (int i = 0; i < kFiles; ++i)
      ASSERT_TRUE(pln::ReplaceTableFile(File("T" + std::to_string(i) + ".db"), "new " + std::to_string(i)));
    ASSERT_TRUE(change.Commit());
  }
  for (int i = 0; i < kFiles; ++i) EXPECT_EQ(ReadAll(File("T" + std::to_string(i) + ".db")), "new " + std::to_string(i));
  EXPECT_EQ(Names(dir_).size(), static_cast<size_t>(kFiles + 1));  // the tables and STORE.LCK
}

// A process stopped at each step of a commit: the next process to take the lock finds the old files or the new
// ones, never a mixture, and no temporary.
int g_stop = -1;
void Stop(int step) {
  if (step == g_stop) ::_exit(9);
}

TEST_F(FolderChange, AChangeStoppedAtAnyStepIsFinishedOrUndoneByTheNext) {
  bool finished = false;
  for (int stop = 0; !finished && stop < 20; ++stop) {
    SCOPED_TRACE(stop);
    Put("A.db", "old a");
    Put("B.nid", "old b");
    const pid_t child = ::fork();
    if (child == 0) {
      g_stop = stop;
      pln::StoreChange::SetFaultHook(Stop);
      pln::StoreChange change(dir_);
      if (!pln::ReplaceTableFile(File("A.db"), "new a") || !pln::ReplaceTableFile(File("B.nid"), "new b")) ::_exit(3);
      ::_exit(change.Commit() ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 9) << WEXITSTATUS(status);
    finished = WEXITSTATUS(status) == 0;
    { pln::StoreChange next(dir_); }
    const std::string a = ReadAll(File("A.db")), b = ReadAll(File("B.nid"));
    EXPECT_TRUE((a == "old a" && b == "old b") || (a == "new a" && b == "new b")) << a << " / " << b;
    EXPECT_EQ(Names(dir_), (std::set<std::string>{"A.db", "B.nid", "STORE.LCK"}));
  }
  EXPECT_TRUE(finished);
}

// What the next process finds: a damaged list of a change is removed without acting on it; temporaries of the
// store's files are removed, other files are left alone.
TEST_F(FolderChange, ADamagedListAndLeftTemporariesAreRemoved) {
  Put("A.db", "a");
  Put("A.db.tmpAbC123", "left");
  Put("SHCONFIG.PS3.tmpx1y2z3", "left");
  Put("notes.tmp123456", "kept");
  Put("B.db.tmpXYZ", "kept");
  Put("STORE.JNL", "PLENORA-STORE-CHANGE 1\nR\tA.db.tmpAbC123\tA.db\nEND\t1\t00000000\n");
  { pln::StoreChange next(dir_); }
  EXPECT_EQ(ReadAll(File("A.db")), "a");
  EXPECT_EQ(Names(dir_), (std::set<std::string>{"A.db", "B.db.tmpXYZ", "STORE.LCK", "notes.tmp123456"}));
}

}  // namespace
