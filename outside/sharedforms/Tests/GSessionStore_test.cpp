// The proposal store shared by processes: several writers at once, a writer stopped at any step of its save,
// a proposal opened as one of another family, and what a refused save says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SessionFixture.h"
#include "StoreChange.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"

namespace {

struct Family {
  const char* proposal;
  const char* person;
  int line;
  int type;
  int personField;
  bool producer;  // its save draws the producer's counter (annuity, RRIF)
};
const Family kFamilies[] = {{"ULPROP", "ULPERSON", GSession::LineUL, 4, 4321, false},
                            {"LFPROP", "LFPERSON", GSession::LineLF, 5, 17110, false},
                            {"ANPROP", "ANPERSON", GSession::LineAN, 8, 13310, true},
                            {"RFPROP", "RFPERSON", GSession::LineRF, 13, 20060, true}};
constexpr int kCounter = 1414;

// A save as a family's document makes it: for annuity and RRIF, the producer's counter drawn and stored in the
// same change as the proposal. The counter drawn, or 0; -1 when the save failed.
long Save(GSession& session, GProposalRec& rec, const Family& f, const std::string& name, long agent) {
  GSession::Change change(session);
  if (!change.Ok()) return -1;
  long drawn = 0;
  if (f.producer) {
    const long stored = session.GetAgentRefNo(agent, kCounter);
    if (stored < 0) return -1;
    GAgentRec producer(nullptr, agent);
    if (!session.ReadAgent(agent, &producer)) return -1;
    producer.PokeLong(kCounter, stored + 1);
    if (!session.StoreAgent(&producer)) return -1;
    drawn = stored + 1;
  }
  rec.PokeString(1196, name.c_str());
  rec.PokeInt(1197, f.type);
  rec.PokeString(f.personField, (name + " person").c_str());
  if (!session.WriteProposal(&rec, session.GetProposals(), f.line)) return -1;
  return change.Commit() ? drawn : -1;
}

long NewProducer(GSession& session) {
  GAgentRec producer;
  producer.PokeLong(kCounter, 0);
  EXPECT_TRUE(session.StoreAgent(&producer));
  return producer.GetId();
}

// What the folder holds: every listed proposal of the family, by list id, with its name and its person's, as
// a new session opens them.
struct Opened {
  std::string name, person;
};
std::map<long, Opened> OpenAll(GSession& session, const Family& f) {
  std::map<long, Opened> all;
  DRecSet* list = session.GetProposals();
  std::vector<long> ids;
  for (bool more = list->GoTop(); more && list->Valid(); more = list->Skip(1))
    if (list->PeekInt(1197) == f.type) ids.push_back(list->GetIndex());
  for (long id : ids) {
    GProposalRec rec(f.proposal, f.person, nullptr);
    EXPECT_NE(session.ReadProposal(id, &rec, session.GetProposals(), f.line), 0) << "id " << id;
    all[id] = {rec.PeekString(1196), rec.GetPersonRec()->PeekString(f.personField)};
    EXPECT_EQ(session.GetProposals()->Goto(id) ? session.GetProposals()->PeekString(1196) : "", all[id].name);
  }
  return all;
}

std::vector<std::string> LeftTemporaries(const std::string& folder) {
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.find(".tmp") != std::string::npos || name == "STORE.JNL") left.push_back(name);
  }
  return left;
}

class SharedStore : public DataFolder {
 protected:
  ~SharedStore() override { pln::StoreChange::SetFaultHook(nullptr); }

  // Writers processes saving `saves` new proposals each at once; every confirmed save ("W.k" named, its id
  // and its counter) is answered.
  struct Confirmed {
    long id;
    std::string name;
    long counter;
  };
  std::vector<Confirmed> RunWriters(const Family& f, int writers, int saves, long agent) {
    std::vector<pid_t> children;
    std::vector<int> pipes;
    for (int w = 0; w < writers; ++w) {
      int fds[2];
      EXPECT_EQ(::pipe(fds), 0);
      const pid_t child = ::fork();
      if (child == 0) {
        ::close(fds[0]);
        auto session = Open();
        for (int i = 0; i < saves; ++i) {
          GProposalRec rec(f.proposal, f.person, nullptr);
          session->NewProposal(&rec, session->GetProposals());
          const std::string name = "W" + std::to_string(w) + "." + std::to_string(i);
          const long counter = Save(*session, rec, f, name, agent);
          if (counter < 0) continue;
          char line[128];
          const int n = std::snprintf(line, sizeof line, "%ld %s %ld\n", rec.GetId(), name.c_str(), counter);
          if (::write(fds[1], line, static_cast<size_t>(n)) != n) ::_exit(3);
        }
        ::_exit(0);
      }
      ::close(fds[1]);
      children.push_back(child);
      pipes.push_back(fds[0]);
    }
    std::vector<Confirmed> confirmed;
    for (size_t w = 0; w < children.size(); ++w) {
      std::string text;
      char buf[4096];
      ssize_t n;
      while ((n = ::read(pipes[w], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
      ::close(pipes[w]);
      int status = 0;
      EXPECT_EQ(::waitpid(children[w], &status, 0), children[w]);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      char name[64];
      long id, counter;
      for (const char* p = text.c_str(); std::sscanf(p, "%ld %63s %ld", &id, name, &counter) == 3;) {
        confirmed.push_back({id, name, counter});
        p = std::strchr(p, '\n');
        if (!p) break;
        ++p;
      }
    }
    return confirmed;
  }
};

// Two and four processes saving new proposals into one folder at once: every save they confirm is listed
// under its own id and name and opens whole; no id and no producer number is given twice.
TEST_F(SharedStore, WritersAtOnceLoseNoSaveAndShareNoId) {
  for (int writers : {2, 4}) {
    for (const Family& f : kFamilies) {
      SCOPED_TRACE(std::string(f.proposal) + " writers " + std::to_string(writers));
      long agent;
      {
        auto session = Open();
        agent = NewProducer(*session);
      }
      const int saves = 12;
      const std::vector<Confirmed> confirmed = RunWriters(f, writers, saves, agent);
      EXPECT_EQ(confirmed.size(), static_cast<size_t>(writers * saves));
      auto session = Open();
      const std::map<long, Opened> all = OpenAll(*session, f);
      std::set<long> ids, counters;
      for (const Confirmed& c : confirmed) {
        EXPECT_TRUE(ids.insert(c.id).second) << "id " << c.id << " given twice";
        auto it = all.find(c.id);
        ASSERT_NE(it, all.end()) << c.name << " (id " << c.id << ") is not listed";
        EXPECT_EQ(it->second.name, c.name);
        EXPECT_EQ(it->second.person, c.name + " person");
        if (f.producer) {
          EXPECT_TRUE(counters.insert(c.counter).second) << "number " << c.counter << " drawn twice";
        }
      }
      if (f.producer) {
        GAgentRec producer;
        ASSERT_TRUE(session->ReadAgent(agent, &producer));
        EXPECT_EQ(producer.PeekLong(kCounter), static_cast<long>(confirmed.size()));
      }
    }
  }
}

// A process stopped at each write step of a save (the fault hook ends it there, as a kill would) leaves the
// folder with the old proposal and its old list entry, or the new ones; the next session removes what it left.
int g_stopAt = -1;
void StopAt(int step) {
  if (step == g_stopAt) ::_exit(9);
}

TEST_F(SharedStore, ASaveStoppedAtAnyStepIsWholeOrAbsent) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.proposal);
    long agent, id;
    {
      auto session = Open();
      agent = NewProducer(*session);
      GProposalRec rec(f.proposal, f.person, nullptr);
      session->NewProposal(&rec, session->GetProposals());
      ASSERT_GE(Save(*session, rec, f, "Old", agent), 0);
      id = rec.GetId();
    }
    bool finished = false;
    int steps = 0;
    for (int stop = 0; !finished && stop < 40; ++stop) {
      SCOPED_TRACE("stopped at step " + std::to_string(stop));
      size_t before;
      long counterBefore;
      {
        auto session = Open();
        before = OpenAll(*session, f).size();
        GAgentRec producer;
        ASSERT_TRUE(session->ReadAgent(agent, &producer));
        counterBefore = producer.PeekLong(kCounter);
      }
      const pid_t child = ::fork();
      if (child == 0) {
        g_stopAt = stop;
        pln::StoreChange::SetFaultHook(StopAt);
        auto session = Open();
        // A save of a proposal that is stored (renamed), then one of a new proposal.
        GProposalRec rec(f.proposal, f.person, nullptr);
        if (!session->ReadProposal(id, &rec, session->GetProposals(), f.line)) ::_exit(4);
        if (Save(*session, rec, f, rec.PeekString(1196) == "Old" ? "New" : "Old", agent) < 0) ::_exit(5);
        GProposalRec fresh(f.proposal, f.person, nullptr);
        session->NewProposal(&fresh, session->GetProposals());
        if (Save(*session, fresh, f, "Fresh" + std::to_string(stop), agent) < 0) ::_exit(6);
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      ASSERT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 9) << WEXITSTATUS(status);
      finished = WEXITSTATUS(status) == 0;
      ++steps;

      auto session = Open();
      EXPECT_TRUE(LeftTemporaries(Data()).empty());
      const std::map<long, Opened> all = OpenAll(*session, f);
      ASSERT_TRUE(all.count(id));
      const Opened& renamed = all.at(id);
      EXPECT_TRUE(renamed.name == "Old" || renamed.name == "New") << renamed.name;
      EXPECT_EQ(renamed.person, renamed.name + " person");
      // The family table holds exactly the listed proposals: no record without its entry.
      EXPECT_EQ(session->GetFamilySet(f.type)->GetRecordCount(), static_cast<long>(all.size()));
      EXPECT_TRUE(all.size() == before || all.size() == before + 1);
      if (finished) {
        EXPECT_EQ(all.size(), before + 1);
      }
      if (f.producer) {
        // The counter counts the saves that were stored, no more and no less.
        GAgentRec producer;
        ASSERT_TRUE(session->ReadAgent(agent, &producer));
        const long saved = producer.PeekLong(kCounter) - counterBefore;
        EXPECT_TRUE(saved >= 0 && saved <= 2) << saved;
        if (all.size() == before + 1) {
          EXPECT_EQ(saved, 2);
        }
      }
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(steps, 6);
  }
}

// A list id of a life proposal opened as a universal-life one is refused, not read as the universal-life
// record that has the same place in its own table.
TEST_F(SharedStore, AnIdOfAnotherFamilyIsRefused) {
  auto session = Open();
  GProposalRec life("LFPROP", "LFPERSON", nullptr), ul("ULPROP", "ULPERSON", nullptr);
  session->NewProposal(&life, session->GetProposals());
  session->NewProposal(&ul, session->GetProposals());
  ASSERT_GE(Save(*session, life, kFamilies[1], "A life", -1), 0);
  ASSERT_GE(Save(*session, ul, kFamilies[0], "A universal life", -1), 0);
  GProposalRec back("ULPROP", "ULPERSON", nullptr);
  EXPECT_EQ(session->ReadProposal(life.GetId(), &back, session->GetProposals(), GSession::LineUL), 0);
  EXPECT_NE(back.PeekString(1196), "A universal life");
  ASSERT_NE(session->ReadProposal(ul.GetId(), &back, session->GetProposals(), GSession::LineUL), 0);
  EXPECT_EQ(back.PeekString(1196), "A universal life");
}

// The folder made immutable: even a privileged process can neither create nor replace a file in it.
bool SetImmutable(const std::string& folder, bool on) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

// A save refused by the system says why, in the user's language, and changes nothing.
TEST_F(SharedStore, ARefusedSaveSaysWhy) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    info.m_iLanguage = language;
    auto session = Open();
    GProposalRec rec("LFPROP", "LFPERSON", nullptr);
    session->NewProposal(&rec, session->GetProposals());
    ASSERT_TRUE(SetImmutable(Data(), true));
    const long saved = Save(*session, rec, kFamilies[1], "Refused", -1);
    ASSERT_TRUE(SetImmutable(Data(), false));
    EXPECT_LT(saved, 0);
    EXPECT_EQ(session->StoreFailure(), language ? "l'\xe9" "criture dans le dossier de donn\xe9" "es n'est pas permise"
                                                : "writing in the data folder is not permitted");
    EXPECT_EQ(rec.GetId(), -1);
    EXPECT_EQ(session->GetProposals()->GetRecordCount(), 0);
  }
}

// A full disk: the save says so (a small file system of its own, mounted where only this process sees it).
TEST_F(SharedStore, AFullDiskSaysSo) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    std::string answer = "no mount";
    const std::string small = path_ + "/small";
    std::filesystem::create_directory(small);
    if (::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") == 0) {
      info.m_iLanguage = 1;
      GSession session(small.c_str(), &info, new DFlatFileFactory2);
      GProposalRec rec("LFPROP", "LFPERSON", nullptr);
      session.NewProposal(&rec, session.GetProposals());
      // A name that does not compress, larger than the disk.
      std::string name(200000, ' ');
      unsigned seed = 7;
      for (char& c : name) c = static_cast<char>('A' + (seed = seed * 1103515245u + 12345u) % 58u);
      answer = Save(session, rec, kFamilies[1], name, -1) < 0 ? session.StoreFailure() : "saved";
      if (session.GetProposals()->GetRecordCount() != 0) answer += " and listed";
    }
    if (::write(fds[1], answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) ::_exit(2);
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string answer;
  char buf[256];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0) answer.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(answer, "le disque du dossier de donn\xe9" "es est plein");
}

// A writer that cannot have the folder's lock in time is refused with that reason and stores nothing.
TEST_F(SharedStore, ALockHeldTooLongRefusesTheSave) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    pln::StoreChange hold(Data());
    const char c = hold.Ok() ? 'y' : 'n';
    if (::write(fds[1], &c, 1) != 1) ::_exit(2);
    ::sleep(3);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(fds[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  {
    pln::StoreChange::SetLockWait(300);
    auto session = Open();
    GProposalRec rec("LFPROP", "LFPERSON", nullptr);
    session->NewProposal(&rec, session->GetProposals());
    EXPECT_LT(Save(*session, rec, kFamilies[1], "Waiting", -1), 0);
    EXPECT_EQ(session->StoreFailure(),
              "another program has been saving in the data folder for too long; try again");
    pln::StoreChange::SetLockWait(20000);
  }
  int status = 0;
  ::waitpid(holder, &status, 0);
  auto session = Open();
  EXPECT_EQ(session->GetProposals()->GetRecordCount(), 0);
}

}  // namespace
