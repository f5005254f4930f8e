// The back-office simulator run as a program, each case over the embedded queue manager and over a broker:
// logons, refusals, tokens, scripted, silent and broken replies, refused requests, a kill in mid-request.
#include <gtest/gtest.h>

#include <memory>

#include "BrokerProcess.h"
#include "MqiKit.h"
#include "Requests.h"
#include "Wire.h"
#include "win32/testsupport.h"

using namespace pln::mqtest;
using botest::Padded;
using botest::Request;

namespace {

// The 66-byte block of a logon (N) or logoff (F).
std::string LogonBlock(const std::string& user, const std::string& token, char kind, const std::string& password,
                       const std::string& next = "", const std::string& again = "") {
  // The fields add up to 8 + 8 + 8 + 8 + 1 + 8 + 8 + 8 + 8 + 1 = 66 bytes. The user lies at 16,
  // where RefusedThenAcceptedLogons cuts it out again.
  return "11111111" "22222222" + Padded(user, 8) + Padded(token, 8) + std::string(1, kind) + std::string(8, ' ') +
         Padded(password, 8) + Padded(next, 8) + Padded(again, 8) + std::string(1, '\0');
}

// One run of the back office program, with its script, log and error output in the test's folder.
// Two simulators given the same folder share the script file and the log.
class Simulator {
 public:
  Simulator(const std::string& folder, const std::string& script)
      : folder_(folder), script_(folder + "/script"), log_(folder + "/backoffice.log") {
    // The stream is a temporary, closed at the end of this statement, so the script is whole on
    // disk before Start runs the program.
    std::ofstream(script_) << script;
  }
  // Ends the program even when an assertion leaves the test early.
  ~Simulator() { Stop(); }
  void Start(const std::vector<std::string>& more = {}) {
    std::vector<std::string> args{PLN_BACKOFFICE, "--script", script_, "--log", log_};
    args.insert(args.end(), more.begin(), more.end());
    pid_ = Spawn(args, "/dev/null", folder_ + "/backoffice.err");
  }
  // Waits for the program to end, so the log can be read whole afterwards. A second call finds no
  // process and gives -1.
  int Stop(int signal = SIGTERM) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
    const int code = Wait(pid_);
    pid_ = -1;
    return code;
  }
  pid_t Pid() const { return pid_; }
  std::vector<std::string> Log() const { return Lines(ReadFile(log_)); }

 private:
  std::string folder_, script_, log_;
  pid_t pid_ = -1;
};

// What came back from one exchange. reads is false both when no reply came and when one came that
// ReadWire refuses; reason tells the two apart, and why is filled only for the second.
struct Reply {
  MQLONG reason = 0;
  std::string bytes;
  pln::backoffice::WireMessage wire;
  bool reads = false;
  std::string why;
  // Taken from the raw bytes, so it works without a decoded message: the type lies at 25 in the
  // header, after the 32-byte token, so at 57.
  std::string Type() const { return bytes.size() >= 61 ? bytes.substr(57, 4) : ""; }
  // A logon reply's status, text and token.
  std::string Status() const { return wire.blocks.empty() ? "" : wire.blocks[0].data.substr(0, 10); }
  // The status takes the first 10 bytes of the block, the text the next 100 and the token the 8 at
  // 110. substr throws on a block that ends before the offset.
  std::string Text() const { return wire.blocks.empty() ? "" : wire.blocks[0].data.substr(10, 100); }
  std::string Token() const { return wire.blocks.empty() ? "" : wire.blocks[0].data.substr(110, 8); }
};

// Puts a request as the link does and gets its reply: by the request's MsgId for a synchronous type, else by
// the user's correlation id.
Reply Exchange(const std::string& queue, const std::string& bytes, bool sync = true, int waitMs = 10000) {
  Conn c;
  MQOD od = MQOD_DEFAULT;
  std::memcpy(od.ObjectName, queue.data(), queue.size());
  MQMD md = MQMD_DEFAULT;
  md.MsgType = MQMT_REQUEST;
  md.Persistence = MQPER_PERSISTENT;
  std::memcpy(md.ReplyToQ, "XOV.REPLY", 9);
  // The correlation id is "advisor1" whoever the request's user is; an asynchronous reply is found
  // by it below.
  SetCorrel(md, "advisor1");
  // Outside a unit of work, so the request can be got by the simulator at once.
  MQPMO pmo{MQPMO_NO_SYNCPOINT};
  Reply r;
  MQPUT1(c.Handle(), &od, &md, &pmo, static_cast<MQLONG>(bytes.size()), const_cast<char*>(bytes.data()), &c.cc,
         &r.reason);
  // With the put failed there is no reply to wait for.
  if (r.reason != MQRC_NONE) return r;
  MQHOBJ in = c.Open("XOV.REPLY", MQOO_INPUT_SHARED);
  MQMD want = MQMD_DEFAULT;
  if (sync)
    std::memcpy(want.CorrelId, md.MsgId, 24);
  else
    SetCorrel(want, "advisor1");
  // waitMs is also how long a test spends when it expects no reply, so those tests pass a short
  // one.
  r.reason = c.Get(in, want, MQGMO_WAIT, r.bytes, 0x400000, waitMs);
  if (r.reason == MQRC_NONE) r.reads = pln::backoffice::ReadWire(r.bytes.data(), r.bytes.size(), r.wire, r.why);
  return r;
}

// The reply line serves one Q001 only, and its second block is read from the block.txt that SetUp
// writes. advisor2 is given no token of its own.
const char* kScript =
    "# two advisors\n"
    "user advisor1 secret TOKEN001\n"
    "user advisor2 other\n"
    "reply Q001 \"first block\" @block.txt\n";

enum class Back { kSpool, kBroker };
const char* Name(Back b) { return b == Back::kSpool ? "Spool" : "Broker"; }
void PrintTo(Back b, std::ostream* out) { *out << Name(b); }

// Each case runs on the embedded queue manager over a spool of its own and on a broker of its own.
class BackOfficeTest : public ::testing::TestWithParam<Back> {
 protected:
  void SetUp() override {
    // Written before a simulator starts, because kScript names this file.
    std::ofstream(folder.Path() + "/block.txt") << "from a file";
    if (broker) {
      ASSERT_TRUE(broker->Started()) << ReadFile(broker->Folder() + "/broker.out");
    }
  }
  void TearDown() override {
    // Neither a password nor a token reaches the simulator's log.
    const std::string log = ReadFile(folder.Path() + "/backoffice.log");
    // Runs after every case, so a log line that merely uses the word "other" would fail the tests
    // too.
    for (const char* secret : {"secret", "other", "TOKEN001", "newpw"}) EXPECT_EQ(log.find(secret), std::string::npos);
  }
  // The order of these members matters: the environment below takes its values from the folder and
  // the broker, so both are made before it and destroyed after it.
  TempFolder folder;
  // Null for the spool, which is how the rest of the fixture tells the two apart.
  std::unique_ptr<BrokerProcess> broker{GetParam() == Back::kBroker ? std::make_unique<BrokerProcess>() : nullptr};
  pln::test::ScopedEnv windows{"PLENORA_WINDIR", PLN_TEST_FIXTURES "/windows"};
  pln::test::ScopedEnv trace{"MQTRACE", nullptr};
  pln::test::ScopedEnv server{"MQSERVER", broker ? broker->Server().c_str() : nullptr};
  pln::test::ScopedEnv table{"MQCHLTAB", broker ? broker->PasswordFile().c_str() : nullptr};
  pln::test::ScopedEnv data{"MQDATA", folder.Path() + "/mqspool"};
};

INSTANTIATE_TEST_SUITE_P(Backends, BackOfficeTest, ::testing::Values(Back::kSpool, Back::kBroker),
                         [](const ::testing::TestParamInfo<Back>& info) { return Name(info.param); });

TEST_P(BackOfficeTest, LogonAndRequests) {
  Simulator sim(folder.Path(), kScript);
  sim.Start();
  const std::string blank(8, ' ');
  Reply logon = Exchange("XOV.REQUEST", Request("S001", "advisor1", blank, {LogonBlock("advisor1", blank, 'N', "secret")}));
  ASSERT_EQ(logon.reason, MQRC_NONE);
  ASSERT_TRUE(logon.reads) << logon.why;
  EXPECT_EQ(logon.Type(), "S101");
  EXPECT_EQ(logon.Status(), "0         ");
  EXPECT_EQ(logon.Token(), "TOKEN001");
  EXPECT_EQ(logon.wire.Reference(), Padded("REF-1", 15));
  // The reply block is a fixed 640 bytes, far more than the 118 that hold the status, text and
  // token.
  EXPECT_EQ(logon.wire.blocks[0].data.size(), 640u);

  struct Case {
    const char* what;
    std::string queue, request;
    bool sync;
    std::string type;
    std::vector<std::string> blocks;
  };
  // The cases run in order against one simulator and depend on each other: the first uses up the
  // scripted reply, so the second Q001 is really read, and the logoff ends the token that the last
  // case tries. "quote" is 5 bytes, short of the 145 a record needs, hence the 008 with blanks for
  // the 76 characters before it.
  const std::vector<Case> cases{
      {"scripted blocks", "XOV.REQUEST", Request("Q001", "advisor1", "TOKEN001", {"quote"}), true, "Q101",
       {"first block", "from a file"}},
      {"no script left: a quotation record that does not read", "XOV.REQUEST",
       Request("Q001", "advisor1", "TOKEN001", {"quote"}), true, "Q101",
       {Padded("", 76) + "008   " + Padded("Quotation record refused", 60)}},
      {"no token", "XOV.REQUEST", Request("Q001", "advisor1", blank, {"quote"}), true, "S103", {"Invalid token"}},
      {"another user's token", "XOV.REQUEST", Request("Q001", "advisor2", "TOKEN001", {"quote"}), true, "S103",
       {"Invalid token"}},
      {"asynchronous, on its own queue", "XOV.REQUEST2", Request("Q002", "advisor1", "TOKEN001", {"open"}), false,
       "Q102", {Padded("open", 76) + "004   " + Padded("Quotation not found", 60)}},
      {"logoff", "XOV.REQUEST", Request("S002", "advisor1", "TOKEN001", {LogonBlock("advisor1", "TOKEN001", 'F', "")}),
       true, "S102", {}},
      {"the token after the logoff", "XOV.REQUEST", Request("Q001", "advisor1", "TOKEN001", {"quote"}), true, "S103",
       {"Invalid token"}},
  };
  for (const Case& k : cases) {
    const Reply r = Exchange(k.queue, k.request, k.sync);
    ASSERT_EQ(r.reason, MQRC_NONE) << k.what;
    ASSERT_TRUE(r.reads) << k.what << ": " << r.why;
    EXPECT_EQ(r.Type(), k.type) << k.what;
    // Only the status of a logoff reply is compared, not its whole block.
    if (k.type == "S102") {
      EXPECT_EQ(r.Status(), "0         ") << k.what;
      continue;
    }
    std::vector<std::string> blocks;
    for (const auto& b : r.wire.blocks) blocks.push_back(b.data);
    EXPECT_EQ(blocks, k.blocks) << k.what;
  }
  // The log line is written after the commit that releases the reply, so the last one is certain
  // to be there only once the program has ended.
  EXPECT_EQ(sim.Stop(), 0);
  const auto log = sim.Log();
  // One line for the logon and one for each of the seven cases.
  ASSERT_EQ(log.size(), 8u);
  // 117 bytes of token, header and count, 11 of block descriptor and 66 of logon block: 194.
  EXPECT_EQ(log[0], "S001 user=advisor1 ref=REF-1 blocks=1 bytes=" + std::to_string(117 + 11 + 66) + " reply=S101");
  EXPECT_EQ(log[1].substr(0, 35), "Q001 user=advisor1 ref=REF-1 blocks");
  // The fourth line is the request sent with a blank token.
  EXPECT_EQ(log[3].substr(log[3].size() - 10), "reply=S103");
}

TEST_P(BackOfficeTest, RefusedThenAcceptedLogons) {
  // The refusal serves once: the first logon has the right password and is still turned down, and
  // later ones are judged by their password.
  Simulator sim(folder.Path(), std::string(kScript) + "refuse advisor1 7 Account locked\n");
  sim.Start();
  const std::string blank(8, ' ');
  struct Case {
    const char* what;
    std::string block;
    std::string status, text;
  };
  // The order counts here as well. The two differing new passwords must leave the old one in
  // force, or the next case could not log on with it; after the real change the old one is
  // refused.
  const Case cases[] = {
      {"refused by the script", LogonBlock("advisor1", blank, 'N', "secret"), "7", "Account locked"},
      {"a wrong password", LogonBlock("advisor1", blank, 'N', "wrong"), "1", "Invalid password"},
      {"an unknown user", LogonBlock("nobody", blank, 'N', "secret"), "2", "Unknown user"},
      {"different new passwords", LogonBlock("advisor1", blank, 'N', "secret", "newpw", "newpx"), "3",
       "New passwords differ"},
      {"a new password", LogonBlock("advisor1", blank, 'N', "secret", "newpw", "newpw"), "0", "Logon accepted"},
      {"the old password after the change", LogonBlock("advisor1", blank, 'N', "secret"), "1", "Invalid password"},
      {"the new password", LogonBlock("advisor1", blank, 'N', "newpw"), "0", "Logon accepted"},
  };
  for (const Case& k : cases) {
    // The header's user is the one in the block, blanks included, so the two agree in each case.
    const std::string user = k.block.substr(16, 8);
    const Reply r = Exchange("XOV.REQUEST", Request("S001", user, blank, {k.block}));
    ASSERT_TRUE(r.reads) << k.what << ": " << r.why;
    EXPECT_EQ(r.Status(), Padded(k.status, 10)) << k.what;
    EXPECT_EQ(r.Text(), Padded(k.text, 100)) << k.what;
    // A refused logon carries a blank token. An accepted one gives TOKEN001, the token the script
    // sets for advisor1, before and after the change of password.
    EXPECT_EQ(r.Token(), k.status == "0" ? "TOKEN001" : blank) << k.what;
  }
}

TEST_P(BackOfficeTest, SilentAndBrokenReplies) {
  Simulator sim(folder.Path(),
                std::string(kScript) + "silent Q009\nbroken Q009 short\nbroken Q009 count\nbroken Q009 length\n"
                                       "broken Q009 token\n");
  sim.Start();
  const std::string request = Request("Q009", "advisor1", std::string(8, ' '), {"quote"});
  // The silent line serves once: this request gets no reply within 1.5 seconds, and the next ones
  // are answered.
  EXPECT_EQ(Exchange("XOV.REQUEST", request, true, 1500).reason, MQRC_NO_MSG_AVAILABLE);
  struct Case {
    const char* what;
    std::string why;  // the reader's refusal, or "" with the type got
    std::string type;
  };
  // The broken lines are used up in the script's order, one for each request. The request has a
  // blank token all along and still gets Q109 at the end, so the S103 before it comes from the
  // script and not from a token check.
  const Case cases[] = {
      {"cut in its header", "shorter than a token, a header and a block count", ""},
      {"a block count above its blocks", "block descriptor 2 is cut short", ""},
      {"a block length past its end", "block 1 runs past the end", ""},
      {"an invalid token", "", "S103"},
      {"the script done", "", "Q109"},
  };
  for (const Case& k : cases) {
    const Reply r = Exchange("XOV.REQUEST", request);
    ASSERT_EQ(r.reason, MQRC_NONE) << k.what;
    // A reply must read exactly when no reason is expected.
    EXPECT_EQ(r.reads, k.why.empty()) << k.what;
    EXPECT_EQ(r.why, k.why) << k.what;
    if (r.reads) {
      EXPECT_EQ(r.Type(), k.type) << k.what;
    }
  }
}

TEST_P(BackOfficeTest, RequestsThatDoNotReadAreRefused) {
  Simulator sim(folder.Path(), kScript);
  sim.Start();
  std::string cut = Request("Q009", "advisor1", std::string(8, ' '), {"quote"});
  // The block still declares 5 bytes with 3 left, so the reader finds that it runs past the end.
  cut.resize(cut.size() - 2);
  std::string badCount = Request("Q009", "advisor1", std::string(8, ' '), {"quote"});
  // Byte 114 is the first digit of the block count, after the 32-byte token and the 82-byte
  // header.
  badCount[114] = 'x';
  // The third is shorter than the 117 bytes a message needs. A refused request gets no reply, so
  // each exchange waits out its second.
  for (const std::string& bad : {cut, badCount, std::string("not a message")})
    EXPECT_EQ(Exchange("XOV.REQUEST", bad, true, 1000).reason, MQRC_NO_MSG_AVAILABLE);
  // The next request is served as ever.
  EXPECT_EQ(Exchange("XOV.REQUEST", Request("Q009", "advisor1", std::string(8, ' '), {"q"})).Type(), "Q109");
  // Stopped first, so that the log is complete when it is read.
  EXPECT_EQ(sim.Stop(), 0);
  const auto refused = Drain("BACKOFFICE.REFUSED");
  ASSERT_EQ(refused.size(), 3u);
  // The refused queue holds the request byte for byte as it was sent.
  EXPECT_EQ(refused[0], cut);
  const auto log = sim.Log();
  // Three refusals and the one request that was answered.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], "refused bytes=" + std::to_string(cut.size()) + " why=block 1 runs past the end");
  EXPECT_EQ(log[1], "refused bytes=" + std::to_string(badCount.size()) + " why=the block count is not three digits");
}

// Killed in mid-request, the back office leaves the request queued; the next one answers it once.
TEST_P(BackOfficeTest, KilledInMidRequest) {
  const std::string request = Request("Q009", "advisor1", std::string(8, ' '), {"quote"});
  std::string replyBytes, correl;
  {
    // The delay holds the request for a minute between the get and the reply, which leaves ample
    // time for the kill.
    Simulator sim(folder.Path(), "delay Q009 60000\n");
    sim.Start();
    Conn c;
    MQOD od = MQOD_DEFAULT;
    std::memcpy(od.ObjectName, "XOV.REQUEST", 11);
    MQMD md = MQMD_DEFAULT;
    std::memcpy(md.ReplyToQ, "XOV.REPLY", 9);
    MQPMO pmo{MQPMO_NO_SYNCPOINT};
    MQPUT1(c.Handle(), &od, &md, &pmo, static_cast<MQLONG>(request.size()), const_cast<char*>(request.data()), &c.cc,
           &c.reason);
    ASSERT_EQ(c.reason, MQRC_NONE);
    // Once the request is in hand, the back office is killed.
    MQHOBJ browse = c.Open("XOV.REQUEST", MQOO_BROWSE);
    // A message got under sync point is hidden from a browse, so reason 2033, no message
    // available, shows that the simulator has it. The loop tries up to 200 times, 20 milliseconds
    // apart, and takes a fresh browse handle each time.
    for (int i = 0; i < 200 && c.GetText(browse, MQGMO_BROWSE_FIRST) != "reason 2033"; ++i) {
      c.Close(browse);
      ::usleep(20000);
      browse = c.Open("XOV.REQUEST", MQOO_BROWSE);
    }
    ::usleep(200000);
    // SIGKILL cannot be caught, so the program has no chance to back out or commit by itself; Wait
    // reports it as 128 + 9 = 137.
    EXPECT_EQ(sim.Stop(SIGKILL), 128 + SIGKILL);
    // No line, because a request is logged only after its commit.
    EXPECT_TRUE(sim.Log().empty());
    // Overwrites the script in the same folder with an empty one, so the delay is gone for the
    // second run.
    Simulator again(folder.Path(), "");
    again.Start({"--count", "1"});
    MQHOBJ in = c.Open("XOV.REPLY", MQOO_INPUT_SHARED);
    MQMD want = MQMD_DEFAULT;
    // The reply answers the MsgId of the first put: the request was not sent again.
    std::memcpy(want.CorrelId, md.MsgId, 24);
    // Kept outside the block for the check on the reply queue at the end.
    correl.assign(reinterpret_cast<const char*>(md.MsgId), 24);
    EXPECT_EQ(c.Get(in, want, MQGMO_WAIT, replyBytes, 0x400000, 20000), MQRC_NONE);
    EXPECT_EQ(Wait(again.Pid()), 0);  // --count 1: it ends by itself after the request
    // The killed run added nothing to the shared log, so the one line belongs to the second run.
    EXPECT_EQ(again.Log().size(), 1u);
  }
  EXPECT_EQ(replyBytes.substr(57, 4), "Q109");
  // A further reply under this id would mean that the request had been answered twice.
  EXPECT_TRUE(Drain("XOV.REPLY", {correl}).empty());
  // The second run's commit took the request off the queue for good.
  EXPECT_TRUE(Drain("XOV.REQUEST").empty());
}

}  // namespace
