// The embedded queue manager: the calls' behaviour, several processes, kills, damaged files and file modes.
#include <gtest/gtest.h>

#include "MqiChecks.h"
#include "SpoolFile.h"
#include "win32/testsupport.h"

using namespace pln::mqtest;

namespace {

class Spool : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string spool = folder.Path() + "/mqspool";
  pln::test::ScopedEnv server{"MQSERVER", nullptr};
  pln::test::ScopedEnv data{"MQDATA", spool};
  pln::test::ScopedEnv trace{"MQTRACE", nullptr};
};

TEST_F(Spool, Fields) { CheckFields(); }
TEST_F(Spool, PriorityThenArrival) { CheckOrder(); }
TEST_F(Spool, BrowseCursorPerHandle) { CheckBrowse(); }
TEST_F(Spool, Expiry) { CheckExpiry(); }
TEST_F(Spool, Truncation) { CheckTruncation(); }
TEST_F(Spool, SyncPoint) { CheckSyncpoint(); }
TEST_F(Spool, Reasons) { CheckReasons(); }
TEST_F(Spool, WaitWokenByAnotherProcess) { CheckWaitAcrossProcesses(folder.Path()); }
TEST_F(Spool, FourProducersFourConsumers) { CheckManyProducersAndConsumers(folder.Path()); }
TEST_F(Spool, KilledProducer) { CheckKilledProducer(folder.Path()); }
TEST_F(Spool, KilledConsumer) { CheckKilledConsumer(folder.Path()); }

// The message files of a queue, by name.
std::vector<std::string> MessageFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string()[0] != '.') names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(Spool, DamagedFileMovedAsideOthersDelivered) {
  {
    Conn c;
    MQHOBJ out = c.Open("DAMAGE", MQOO_OUTPUT);
    for (const char* t : {"first", "second", "third"}) ASSERT_EQ(c.Put(out, t), MQRC_NONE);
  }
  const auto names = MessageFiles(spool + "/DAMAGE");
  ASSERT_EQ(names.size(), 3u);
  struct Doctor {
    const char* what;
    std::function<void(std::string&)> change;
  };
  // Each way of damaging the second file: it is never delivered, the other two are.
  const Doctor doctors[] = {
      {"a byte of the data changed", [](std::string& b) { b[pln::mqi::kSpoolHeaderSize] ^= 1; }},
      {"cut short", [](std::string& b) { b.resize(b.size() - 3); }},
      {"emptied", [](std::string& b) { b.clear(); }},
  };
  const std::string path = spool + "/DAMAGE/" + names[1];
  const std::string original = ReadFile(path);
  for (const Doctor& d : doctors) {
    std::string bytes = original;
    d.change(bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    Conn c;
    MQHOBJ in = c.Open("DAMAGE", MQOO_INPUT_SHARED | MQOO_BROWSE);
    EXPECT_EQ(c.GetTexts(in, {MQGMO_BROWSE_FIRST, MQGMO_BROWSE_NEXT, MQGMO_BROWSE_NEXT}), "first,third,reason 2033")
        << d.what;
    EXPECT_TRUE(std::filesystem::exists(spool + "/.damaged/DAMAGE+" + names[1])) << d.what;
    EXPECT_NE(ReadFile(spool + "/mqi.log").find("message file " + names[1] + " is damaged"), std::string::npos);
    std::filesystem::rename(spool + "/.damaged/DAMAGE+" + names[1], path);
  }
  // Undamaged, the same file is delivered in its place.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << original;
  Conn c;
  MQHOBJ in = c.Open("DAMAGE", MQOO_INPUT_SHARED);
  EXPECT_EQ(c.GetTexts(in, {0, 0, 0}), "first,second,third");
}

// A message claimed by another caller between its read and its claim (made so here: the claim's name in this
// connection's unit-of-work folder is taken by a folder) leaves the get's descriptor as it was, and a waiting
// get takes the next message that arrives.
TEST_F(Spool, GetLosingItsMessageGoesOnToTheNext) {
  Conn c;
  MQHOBJ out = c.Open("RACE", MQOO_OUTPUT);
  MQHOBJ in = c.Open("RACE", MQOO_INPUT_SHARED);
  std::string uow;
  for (auto& e : std::filesystem::directory_iterator(spool + "/.uow"))
    if (e.path().filename().string().rfind(std::to_string(::getpid()) + "-", 0) == 0) uow = e.path().string();
  ASSERT_FALSE(uow.empty());
  // Puts a message that this connection will fail to claim.
  auto putLost = [&](const std::string& text) {
    const auto before = MessageFiles(spool + "/RACE");
    ASSERT_EQ(c.Put(out, text), MQRC_NONE);
    for (const auto& name : MessageFiles(spool + "/RACE")) {
      if (std::find(before.begin(), before.end(), name) == before.end()) {
        ASSERT_TRUE(std::filesystem::create_directory(uow + "/d+RACE+" + name));
      }
    }
  };
  auto zero = [](const MQMD& md) { return std::all_of(md.MsgId, md.MsgId + 24, [](MQBYTE b) { return b == 0; }); };

  putLost("lost");
  MQMD md = MQMD_DEFAULT;
  std::string text;
  EXPECT_EQ(c.Get(in, md, MQGMO_NO_WAIT, text), MQRC_NO_MSG_AVAILABLE);
  EXPECT_TRUE(zero(md));

  putLost("lost too");
  std::thread late([] {
    ::usleep(200000);
    Conn other;
    MQHOBJ h = other.Open("RACE", MQOO_OUTPUT);
    other.Put(h, "next");
  });
  const auto start = std::chrono::steady_clock::now();
  md = MQMD_DEFAULT;
  EXPECT_EQ(c.Get(in, md, MQGMO_WAIT, text, 100, 5000), MQRC_NONE);
  late.join();
  EXPECT_EQ(text, "next");
  EXPECT_FALSE(zero(md));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

// A put killed before its rename leaves its temporary file: the next connection to open the queue removes it when
// its process is gone, and leaves a live process's alone.
TEST_F(Spool, TemporariesOfDeadPutsRemovedAtOpen) {
  {
    Conn c;
    MQHOBJ out = c.Open("TEMPS", MQOO_OUTPUT);
    ASSERT_EQ(c.Put(out, "kept"), MQRC_NONE);
  }
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  Wait(dead);
  const std::string queue = spool + "/TEMPS";
  const std::string gone = queue + "/.t-" + std::to_string(dead) + "-3", live = queue + "/.t-" + std::to_string(::getpid()) + "-1";
  std::ofstream(gone) << "a password in a message cut short";
  std::ofstream(live) << "a put under way";
  {
    Conn c;
    MQHOBJ in = c.Open("TEMPS", MQOO_INPUT_SHARED);
    EXPECT_EQ(c.GetText(in), "kept");
  }
  EXPECT_FALSE(std::filesystem::exists(gone));
  EXPECT_TRUE(std::filesystem::exists(live));
  EXPECT_NE(ReadFile(spool + "/mqi.log").find("removed 1 temporary files of puts that did not end"), std::string::npos);
}

// An expired message nobody gets leaves its folder when the queue is next opened, for output as well.
TEST_F(Spool, ExpiredMessagesLeaveTheDiskWhenTheQueueIsOpened) {
  {
    Conn c;
    MQHOBJ out = c.Open("EXPIRES", MQOO_OUTPUT);
    MQMD md = MQMD_DEFAULT;
    md.Expiry = 2;
    ASSERT_EQ(c.Put(out, "short-lived", md), MQRC_NONE);
    MQMD kept = MQMD_DEFAULT;
    ASSERT_EQ(c.Put(out, "kept", kept), MQRC_NONE);
  }
  ASSERT_EQ(MessageFiles(spool + "/EXPIRES").size(), 2u);
  ::usleep(300000);
  {
    Conn c;
    MQHOBJ out = c.Open("EXPIRES", MQOO_OUTPUT);
    c.Close(out);
  }
  EXPECT_EQ(MessageFiles(spool + "/EXPIRES").size(), 1u);
}

TEST_F(Spool, FoldersAndFilesOwnerOnly) {
  {
    Conn c;
    MQHOBJ out = c.Open("MODES", MQOO_OUTPUT);
    MQMD md = MQMD_DEFAULT;
    ASSERT_EQ(c.Put(out, "x", md, MQPMO_SYNCPOINT), MQRC_NONE);
    ASSERT_EQ(c.Put(out, "y"), MQRC_NONE);
    for (auto& e : std::filesystem::recursive_directory_iterator(spool)) {
      const auto perms = std::filesystem::status(e.path()).permissions();
      EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                std::filesystem::perms::none)
          << e.path();
    }
  }
  // A spool others may open is refused.
  ::chmod(spool.c_str(), 0755);
  MQHCONN h = 0;
  MQLONG cc = 0, reason = 0;
  MQCONN(const_cast<char*>("QM"), &h, &cc, &reason);
  EXPECT_EQ(cc, MQCC_FAILED);
  EXPECT_EQ(reason, MQRC_SECURITY_ERROR);
  ::chmod(spool.c_str(), 0700);
}

TEST_F(Spool, NoSpoolFolderNamed) {
  pln::test::ScopedEnv none("MQDATA", "");
  MQHCONN h = 0;
  MQLONG cc = 0, reason = 0;
  MQCONN(const_cast<char*>("QM"), &h, &cc, &reason);
  EXPECT_EQ(cc, MQCC_FAILED);
  EXPECT_EQ(reason, MQRC_ENVIRONMENT_ERROR);
}

// A connection that ended without MQDISC in the middle of its commit: the next caller finishes the commit.
TEST_F(Spool, CommitOfAnEndedConnectionFinished) {
  {
    Conn c;
    MQHOBJ out = c.Open("HALF", MQOO_OUTPUT);
    ASSERT_EQ(c.Put(out, "stays got"), MQRC_NONE);
  }
  // A child connects, gets under sync point, puts under sync point, marks its commit and dies.
  const pid_t child = ::fork();
  if (child == 0) {
    MQHCONN h;
    MQLONG cc, reason;
    MQCONN(const_cast<char*>("QM"), &h, &cc, &reason);
    MQOD od = MQOD_DEFAULT;
    std::strcpy(od.ObjectName, "HALF");
    MQHOBJ in;
    MQOPEN(h, &od, MQOO_INPUT_SHARED | MQOO_OUTPUT, &in, &cc, &reason);
    MQMD md = MQMD_DEFAULT;
    MQGMO gmo{MQGMO_SYNCPOINT, 0};
    char buffer[64];
    MQLONG length;
    MQGET(h, in, &md, &gmo, sizeof buffer, buffer, &length, &cc, &reason);
    MQMD put = MQMD_DEFAULT;
    MQPMO pmo{MQPMO_SYNCPOINT};
    MQPUT(h, in, &put, &pmo, 5, const_cast<char*>("reply"), &cc, &reason);
    for (auto& e : std::filesystem::directory_iterator(spool + "/.uow"))
      if (e.path().filename().string().rfind(std::to_string(::getpid()) + "-", 0) == 0)
        std::ofstream(e.path() / "commit");
    ::_exit(0);
  }
  ASSERT_EQ(Wait(child), 0);
  EXPECT_EQ(Drain("HALF"), std::vector<std::string>{"reply"});
}

TEST(SpoolFile, RoundTripAndRefusals) {
  pln::mqi::SpoolMessage m;
  m.md.MsgType = MQMT_REPLY;
  m.md.Priority = 4;
  m.md.Persistence = MQPER_PERSISTENT;
  m.md.MsgId[0] = 7;
  m.expiresAtMs = 123456;
  m.data = std::string("wire\0data", 9);
  const std::string bytes = pln::mqi::EncodeSpoolMessage(m);
  ASSERT_EQ(bytes.size(), pln::mqi::kSpoolOverhead + 9);
  pln::mqi::SpoolMessage back;
  std::string why;
  ASSERT_TRUE(pln::mqi::DecodeSpoolMessage(bytes.data(), bytes.size(), back, why)) << why;
  EXPECT_EQ(back.data, m.data);
  EXPECT_EQ(back.md.MsgType, MQMT_REPLY);
  EXPECT_EQ(back.md.Priority, 4);
  EXPECT_EQ(back.md.MsgId[0], 7);
  EXPECT_EQ(back.expiresAtMs, 123456);
  // Every single byte changed, and every cut, is refused.
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::string d = bytes;
    d[i] = static_cast<char>(d[i] ^ 0x20);
    EXPECT_FALSE(pln::mqi::DecodeSpoolMessage(d.data(), d.size(), back, why)) << "byte " << i;
    EXPECT_FALSE(pln::mqi::DecodeSpoolMessage(bytes.data(), i, back, why)) << "cut at " << i;
  }
}

}  // namespace

namespace {

// mqictl's lines and answers: the calls printed as they ran, a line that does not read refused before any runs.
TEST_F(Spool, MqictlLines) {
  const std::string record = folder.Path() + "/rec";
  const CtlRun puts = RunCtl(folder.Path(), {"conn", "open CTL output", "record " + record, "repeat 2",
                                             "put \"line %n\" correl=abc"});
  ASSERT_EQ(puts.exit, 0);
  const auto put = Lines(puts.output);
  ASSERT_EQ(put.size(), 4u) << puts.output;
  EXPECT_EQ(put[0], "conn=0 0");
  EXPECT_EQ(put[2].substr(0, 10), "put=0 0 ms");
  EXPECT_NE(put[2].find(" correl=616263000000"), std::string::npos);
  EXPECT_NE(put[3].find(" length=12"), std::string::npos);
  const CtlRun gets = RunCtl(folder.Path(), {"conn", "open CTL input browse", "record " + record,
                                             "get first buffer=3", "get buffer=3 accept", "get", "get", "disc"});
  ASSERT_EQ(gets.exit, 0);
  const auto got = Lines(gets.output);
  ASSERT_EQ(got.size(), 7u) << gets.output;
  EXPECT_EQ(got[2].substr(0, 13), "get=2 2080 ms");
  EXPECT_NE(got[2].find(" length=12"), std::string::npos);
  EXPECT_EQ(got[3].substr(0, 10), "get=1 2079");
  EXPECT_EQ(got[3].substr(got[3].size() - 9), " data=lin");
  EXPECT_EQ(got[4].substr(got[4].size() - 17), "data=line 0000002");
  EXPECT_EQ(got[5], "get=2 2033");
  EXPECT_EQ(got[6], "disc=0 0");
  EXPECT_EQ(ReadFile(record), "line 0000001\nline 0000002\nlin\nline 0000002\n");
  for (const char* bad : {"get wait=soon", "open Q sideways", "put", "frobnicate", "repeat many"}) {
    const CtlRun refused = RunCtl(folder.Path(), {"conn", "put1 NEVER x", bad});
    EXPECT_EQ(refused.exit, 2) << bad;
    EXPECT_EQ(refused.output, "") << bad;
  }
  EXPECT_EQ(Drain("NEVER").size(), 0u);
}

}  // namespace
