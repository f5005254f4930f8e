// msgctl against the back-office simulator, on the embedded queue manager and on a broker, in English and in
// French: logons, a Q001 sent and its Q101 received, a message file written and resent, refused replies, and no
// secret in the trace, the log or the simulator's log.
#include <filesystem>

#include "LinkKit.h"
#include "win32.h"
#include "win32/msgbox.h"

using namespace msgtest;

namespace {

const char* kScript =
    "user advisor1 secret TOKEN001\n"
    "reply Q001 \"first block\" \"second block\"\n";

const std::vector<std::string> kSecrets{"secret", "TOKEN001", "newpw"};

struct Param {
  Back back;
  int language;
};
std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
  return std::string(Name(info.param.back)) + (info.param.language == 1 ? "French" : "English");
}

// A text of the resource library of the language.
std::string Text(int language, UINT id) {
  HINSTANCE lib = LoadLibraryA(language == 1 ? "uitextfr" : "uitext");
  char buf[256] = {0};
  if (lib) LoadStringA(lib, id, buf, sizeof buf);
  return pln::Utf8From1252(buf);
}

class MsgctlTest : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override { ASSERT_TRUE(queues.Ready()); }
  // The answer msgctl printed for a line.
  static std::string Answer(const CtlResult& r, const std::string& line) {
    for (const std::string& l : r.out)
      if (l.compare(0, line.size() + 1, line + "=") == 0) return l.substr(line.size() + 1);
    return "(no line " + line + ")";
  }
  static bool HasError(const CtlResult& r, const std::string& text) {
    for (const std::string& l : r.err)
      if (l == text) return true;
    return false;
  }
  std::string Log() const { return ReadFile(inst.Data() + "log.txt"); }
  Installation inst;
  QueueManager queues{GetParam().back, inst};
  int language = GetParam().language;
};

INSTANTIATE_TEST_SUITE_P(Backends, MsgctlTest,
                         ::testing::Values(Param{Back::kSpool, 0}, Param{Back::kSpool, 1}, Param{Back::kBroker, 0},
                                           Param{Back::kBroker, 1}),
                         ParamName);

TEST_P(MsgctlTest, LogonThenAQuotationSentAndItsReplyReceived) {
  Simulator sim(inst, kScript);
  sim.Start();
  const std::string trace = inst.Path() + "/trace.log";
  const CtlResult r = Msgctl(inst,
                             {"trace 1 " + trace, "logon -", "create Q001", "header 1 PLENORA 1.00 REF-7",
                              "block 1 quotation data", "send 1", "receive Q101", "show 2", "detach 2", "show 2",
                              "close", "error"},
                             language, "secret\n");
  EXPECT_EQ(r.exit, 0);
  EXPECT_EQ(Answer(r, "logon -"), "queued");
  EXPECT_EQ(Answer(r, "create Q001"), "1");
  EXPECT_EQ(Answer(r, "send 1"), "1");
  EXPECT_EQ(Answer(r, "receive Q101"), "2");
  EXPECT_EQ(r.out[7], "show 2=2 Q101 PLENORA 1.00 REF-7 NN |first block |second block");
  EXPECT_EQ(r.out[9], "show 2=none");
  EXPECT_EQ(Answer(r, "close"), "1");
  EXPECT_EQ(Answer(r, "error"), "0 0 0 1");
  EXPECT_TRUE(r.err.empty()) << r.err[0];
  EXPECT_EQ(sim.Stop(), 0);
  // The logon, the quotation and the logoff reached the back office.
  const auto log = Lines(sim.Log());
  ASSERT_EQ(log.size(), 3u) << sim.Log();
  EXPECT_EQ(log[0].substr(0, 19), "S001 user=advisor1 ");
  EXPECT_EQ(log[1].substr(0, 28), "Q001 user=advisor1 ref=REF-7");
  EXPECT_EQ(log[2].substr(0, 19), "S002 user=advisor1 ");
  // The trace has the session's steps and the blocks, never a password or the token.
  const std::string traced = ReadFile(trace);
  for (const char* seen : {"Successfully", "  Successfully", "quotation data", "first block"})
    EXPECT_NE(traced.find(seen), std::string::npos) << seen;
  ExpectNoSecret(traced, kSecrets, "the trace");
  ExpectNoSecret(Log(), kSecrets, "the log");
  ExpectNoSecret(sim.Log(), kSecrets, "the simulator's log");
  for (const std::string& line : r.out) ExpectNoSecret(line, kSecrets, "the output");
}

TEST_P(MsgctlTest, RefusedThenAcceptedCancelledAndNewPasswordsThatDiffer) {
  Simulator sim(inst, std::string(kScript) + "refuse advisor1 7 Account locked\n");
  sim.Start();
  struct Case {
    const char* what;
    std::vector<std::string> logons;
    std::string passwords, sent, error;
    std::vector<std::string> boxes;
  };
  const std::string cancelled = Text(language, 15369) + ": " + Text(language, 15400) + " / " + Text(language, 15660) +
                                " (gravity 3, XOV 60, MQ 0)";
  const std::string security = language == 1 ? "Erreur de sécurité" : "Security Error";
  const std::string differ = language == 1 ? "Erreur d'ouverture de session: Les nouveaux mots de passe ne sont pas identiques"
                                           : "Logon Error: New Password's are not the identical";
  const Case cases[] = {
      {"refused, then accepted (the session closed last)", {"logon -", "logon -"}, "secret\nsecret\n", "1",
       "0 0 0 1", {"msgctl: " + security + ": 7: Account locked"}},
      {"a wrong password, then cancelled", {"logon -", "logon cancel"}, "wrong\n", "0", "3 60 0 2",
       {"msgctl: " + security + ": 1: Invalid password", "msgctl: " + cancelled}},
      {"new passwords that differ", {"logon -"}, "secret newpw newpx\n", "0", "3 60 0 2",
       {"msgctl: " + differ, "msgctl: " + cancelled}},
  };
  for (const Case& k : cases) {
    std::vector<std::string> lines = k.logons;
    for (const char* l : {"create Q001", "header 1 PLENORA 1.00 REF-8", "block 1 quote", "send 1", "error"})
      lines.push_back(l);
    const CtlResult r = Msgctl(inst, lines, language, k.passwords);
    EXPECT_EQ(Answer(r, "send 1"), k.sent) << k.what;
    EXPECT_EQ(Answer(r, "error"), k.error) << k.what;
    EXPECT_EQ(r.err, k.boxes) << k.what;
  }
  EXPECT_EQ(sim.Stop(), 0);
  ExpectNoSecret(sim.Log(), kSecrets, "the simulator's log");
  ExpectNoSecret(Log(), kSecrets, "the log");
}

TEST_P(MsgctlTest, AMessageFileWrittenThenResent) {
  Simulator sim(inst, kScript);
  sim.Start();
  const std::string file = inst.Path() + "/quote.anp";
  const CtlResult written = Msgctl(
      inst, {"create Q001", "header 1 PLENORA 1.00 REF-9", "block 1 from the file", "serialize 1 " + file}, language);
  EXPECT_EQ(Answer(written, "serialize 1 " + file), "1");
  const CtlResult sent = Msgctl(
      inst, {"logon -", "create Q001", "resend 1 " + file, "receive Q101", "show 2", "unserialize 1 /nonexistent"},
      language, "secret\n");
  EXPECT_EQ(Answer(sent, "resend 1 " + file), "1");
  EXPECT_EQ(Answer(sent, "receive Q101"), "2");
  EXPECT_EQ(Answer(sent, "show 2"), "2 Q101 PLENORA 1.00 REF-9 NN |first block |second block");
  EXPECT_EQ(Answer(sent, "unserialize 1 /nonexistent"), "0");
  EXPECT_EQ(sim.Stop(), 0);
  const auto log = Lines(sim.Log());
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[1].substr(0, 28), "Q001 user=advisor1 ref=REF-9");
}

TEST_P(MsgctlTest, MalformedRepliesAreRefusedByNameAndBlockNothing) {
  Simulator sim(inst, std::string(kScript) + "broken Q009 length\nbroken Q009 count\n");
  sim.Start();
  std::vector<std::string> lines;
  for (int i = 1; i <= 3; ++i) {
    lines.push_back("create Q009");
    lines.push_back("header " + std::to_string(2 * i - 1) + " PLENORA 1.00 REF-" + std::to_string(i));
    lines.push_back("block " + std::to_string(2 * i - 1) + " question " + std::to_string(i));
    lines.push_back("send " + std::to_string(2 * i - 1));
    lines.push_back("receive Q109");
    lines.push_back("error");
  }
  const CtlResult r = Msgctl(inst, lines, language);
  ASSERT_EQ(r.out.size(), lines.size());
  // The first two replies are refused with our own error, the third received as ever.
  EXPECT_EQ(r.out[4], "receive Q109=-1");
  EXPECT_EQ(r.out[5], "error=3 65 0 3");
  EXPECT_EQ(r.out[11], "error=3 65 0 3");
  EXPECT_EQ(r.out[16], "receive Q109=6");
  const std::string refusal = Text(language, 15665);
  EXPECT_FALSE(refusal.empty());
  ASSERT_EQ(r.err.size(), 2u);
  EXPECT_NE(r.err[0].find(refusal), std::string::npos) << r.err[0];
  // Both kept aside, each logged with why.
  size_t kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(inst.Data() + "refused")) kept += e.is_regular_file();
  EXPECT_EQ(kept, 2u);
  const std::string log = Log();
  EXPECT_NE(log.find("block 1 runs past the end"), std::string::npos) << log;
  EXPECT_NE(log.find("block descriptor 2 is cut short"), std::string::npos) << log;
}

// A password is read from standard input or the descriptor named, never taken from the command line (where every
// user of the machine sees it): a logon line that gives one is refused and nothing is sent with it.
TEST_P(MsgctlTest, APasswordIsReadFromADescriptorNeverFromTheCommandLine) {
  Simulator sim(inst, kScript);
  sim.Start();
  const std::vector<std::string> send{"create Q001", "header 1 PLENORA 1.00 REF-10", "block 1 quote", "send 1"};
  // The logon line, then a cancel for a second dialog (the first one's when the line was refused).
  auto with = [&](const std::string& logon) {
    std::vector<std::string> lines{logon, "logon cancel"};
    lines.insert(lines.end(), send.begin(), send.end());
    return lines;
  };
  const CtlResult given = Msgctl(inst, with("logon secret"), language);
  EXPECT_EQ(given.out[0], "logon ********=refused");
  ASSERT_FALSE(given.err.empty());
  EXPECT_EQ(given.err[0], "msgctl: logon: the passwords are read from standard input or --password-fd (logon -), "
                          "never from the command line");
  EXPECT_EQ(Answer(given, "send 1"), "0");  // the logon it asked for cancelled: no password was given
  const CtlResult none = Msgctl(inst, with("logon -"), language);
  EXPECT_EQ(Answer(none, "logon -"), "refused");
  const CtlResult fd = Msgctl(inst, with("logon -"), language, "secret\n", 3);
  EXPECT_EQ(Answer(fd, "logon -"), "queued");
  EXPECT_EQ(Answer(fd, "send 1"), "1");
  EXPECT_EQ(sim.Stop(), 0);
  ExpectNoSecret(sim.Log(), kSecrets, "the simulator's log");
}

// Without the client library in the program's folder, the link fails with error 44 and the process goes on.
TEST(MsgctlAlone, AMissingClientLibraryFailsTheOperation) {
  Installation inst;
  const std::string alone = inst.Path() + "/bin";
  std::filesystem::create_directories(alone);
  std::filesystem::copy_file(PLN_MSGCTL, alone + "/msgctl");
  std::vector<std::string> args{alone + "/msgctl", "open", "error", "create Q009"};
  const std::string out = inst.Path() + "/alone.out";
  EXPECT_EQ(Wait(Spawn(args, out, inst.Path() + "/alone.err", true)), 0);
  EXPECT_EQ(Lines(ReadFile(out)), (std::vector<std::string>{"open=0", "error=3 44 0 0", "create Q009=1"}));
}

// At the program's start-up connect (no work open yet) the missing library is told in its box and the process ends
// with exit code 1; a connect after the start-up fails with 44 and the process goes on.
TEST(MsgctlAlone, AMissingClientLibraryAtStartUpIsToldAndEndsTheProgram) {
  Installation inst;
  const std::string alone = inst.Path() + "/bin";
  std::filesystem::create_directories(alone);
  std::filesystem::copy_file(PLN_MSGCTL, alone + "/msgctl");
  const struct {
    std::vector<std::string> lines;
    int exit;
    std::vector<std::string> out;
    bool box;
  } cases[] = {
      // The open line is begun and never answered: the program ends inside it.
      {{"startup 1", "open", "error"}, 1, {"startup 1=1", "open="}, true},
      {{"startup 1", "startup 0", "open", "error"}, 0, {"startup 1=1", "startup 0=1", "open=0", "error=3 44 0 0"}, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{alone + "/msgctl"};
    args.insert(args.end(), c.lines.begin(), c.lines.end());
    const std::string out = inst.Path() + "/alone.out", err = inst.Path() + "/alone.err";
    std::filesystem::remove(err);
    EXPECT_EQ(Wait(Spawn(args, out, err, true)), c.exit) << c.lines.size();
    EXPECT_EQ(Lines(ReadFile(out)), c.out);
    const bool box = ReadFile(err).find("msgctl: MQSeries: MQSeries not found, please reinstall. MQSeries non trouvé, "
                                        "SVP réinstaller.") != std::string::npos;
    EXPECT_EQ(box, c.box) << ReadFile(err);
  }
}

}  // namespace
