// The quotation road over the real message manager and the back-office simulator run as a program on an
// embedded queue manager of the test's own: submits put Q001s whose replies wait on the reply queue, received
// replies update the stored proposals once each (also after the simulator is stopped and started again), a
// quotation with another MAC is refused and shown so, a quotation opens from XOV into a new document and is saved
// back as its next version.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "BrokerProcess.h"
#include "DataMngr.h"
#include "MessageMngr.h"
#include "MqiKit.h"
#include "QLFixture.h"
#include "QuotationReply.h"
#include "StepMngr.h"
#include "win32/testsupport.h"

namespace {

using pln::mqtest::Lines;
using pln::mqtest::ReadFile;

// The window manager's answers the reply step looks for (501) and its lines (522); the desktop's new document
// (609) and its showing (610).
class Windows : public CVoskModel {
 public:
  explicit Windows(GSession* session) : session_(session) { SetNotification(this); }
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
    const int id = m->getMessageId();
    if (id == 501 || id == 610) {
      if (id == 610) shown = static_cast<GDocument*>(m->getData());
      reply.setAt(m->getMessageFrom(), this, 1, 0, nullptr);
      continueFlag = 0;
    } else if (id == 522 && m->getData()) {
      lines.push_back(static_cast<const char*>(m->getData()));
    } else if (id == 609) {
      made.push_back(std::make_unique<GANDocument>(nullptr, session_));
      made.back()->CreateProposalRec(9);
      made.back()->PokeInt(ansym::ProductType, 9);
      reply.setAt(m->getMessageFrom(), this, 1, 0, static_cast<GDocument*>(made.back().get()));
      continueFlag = 0;
    }
    return reply;
  }
  std::vector<std::string> lines;
  std::vector<std::unique_ptr<GANDocument>> made;
  GDocument* shown = nullptr;

 private:
  GSession* session_;
};

class Road : public qltest::QLFolder {
 protected:
  Road() : windows_(Session()) {
    std::copy(std::begin(kMacSymbols), std::end(kMacSymbols), tbMacCode);
    desktop_.session = Session();
    pln::test::WriteFile(path_ + "/windows/mi_xov.ini", ReadFile(PLN_TEST_FIXTURES "/windows/mi_xov.ini"));
    pln::test::WriteFile(path_ + "/script", "");
  }
  ~Road() override {
    StopSimulator();
    CloseSessionXOV();
    std::fill(std::begin(tbMacCode), std::end(tbMacCode), 0);
  }
  void StartSimulator() {
    simulator_ = pln::mqtest::Spawn({PLN_BACKOFFICE, "--script", path_ + "/script", "--log", Log(), "--store",
                                     path_ + "/store"},
                                    "/dev/null", path_ + "/backoffice.err");
    ASSERT_GT(simulator_, 0);
  }
  void StopSimulator() {
    if (simulator_ <= 0) return;
    ::kill(simulator_, SIGTERM);
    EXPECT_EQ(pln::mqtest::Wait(simulator_), 0) << ReadFile(path_ + "/backoffice.err");
    simulator_ = -1;
  }
  std::string Log() const { return path_ + "/backoffice.log"; }
  // Waits until the simulator's log holds n lines, as long as it keeps writing them: 30 s without a new line is a
  // failure (a loaded machine slows the office down, it does not stop it).
  bool Handled(size_t n) {
    size_t seen = 0;
    for (auto last = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - last < std::chrono::seconds(30);) {
      const size_t now = Lines(ReadFile(Log())).size();
      if (now >= n) return true;
      if (now > seen) {
        seen = now;
        last = std::chrono::steady_clock::now();
      }
      ::usleep(5000);
    }
    return false;
  }

  bool Submit(const std::string& reference) {
    return steps_.submitProposal(reference.c_str(), static_cast<GDocument*>(doc_.get()), false);
  }
  // Proposals of as many clients stored and submitted one by one; their references (fewer when a submit fails).
  std::vector<std::string> SubmittedMany(int count) {
    std::vector<std::string> references;
    for (int i = 0; i < count; ++i) {
      references.push_back(StoredSubmitted("Client " + std::to_string(i)));
      if (!Submit(references.back())) {
        ADD_FAILURE() << "submit " << i;
        references.pop_back();
        break;
      }
    }
    return references;
  }
  // The stored proposal's status and quotation number.
  std::pair<int, std::string> Reply(const std::string& reference) {
    CANPropMngr access(Session());
    if (!access.findProposal(reference)) return {-1, ""};
    return {peekRefInt(access.getFieldRef(allsym::Submitted)),
            peekRefString(access.getFieldRef(ansym::BackOfficeQuotationReference))};
  }

  pln::test::ScopedEnv spool_{"MQDATA", path_ + "/data/mqspool"};
  pln::test::ScopedEnv user_{"S_USER", "advisor1"};
  pln::test::ScopedEnv server_{"MQSERVER", nullptr};
  pln::test::ScopedEnv table_{"MQCHLTAB", nullptr};
  pln::test::ScopedEnv trace_{"MQTRACE", nullptr};
  qltest::Desktop desktop_;
  Windows windows_;
  CStepMngr steps_;
  CMessageMngr messages_;
  CDataMngr data_;
  pid_t simulator_ = -1;
};

enum class Back { kSpool, kBroker };
void PrintTo(Back b, std::ostream* out) { *out << (b == Back::kSpool ? "Spool" : "Broker"); }

// The counts on each back end: the test's spool, or a broker of its own.
class RoadCounts : public Road, public ::testing::WithParamInterface<Back> {
 protected:
  void SetUp() override {
    if (GetParam() != Back::kBroker) return;
    broker_ = std::make_unique<pln::mqtest::BrokerProcess>();
    ASSERT_TRUE(broker_->Started()) << ReadFile(broker_->Folder() + "/broker.out");
    ::setenv("MQSERVER", broker_->Server().c_str(), 1);
    ::setenv("MQCHLTAB", broker_->PasswordFile().c_str(), 1);
  }
  // The queue manager's processes stopped and started again: the simulator, and the broker when there is one.
  void Restart() {
    StopSimulator();
    if (broker_) {
      broker_->Stop();
      ASSERT_TRUE(broker_->Start());
    }
    StartSimulator();
  }
  std::unique_ptr<pln::mqtest::BrokerProcess> broker_;
};

TEST_P(RoadCounts, SubmittedQuotationsAreRepliedToOnceEachAcrossARestart) {
  const int count = 200;
  StartSimulator();
  const std::vector<std::string> references = SubmittedMany(count);
  ASSERT_EQ(references.size(), static_cast<size_t>(count));
  ASSERT_TRUE(Handled(count));
  // Stopped and started again before the replies are received: they wait on the queue.
  Restart();
  ASSERT_TRUE(steps_.receiveQuotationReplies());
  ASSERT_EQ(windows_.lines.size(), static_cast<size_t>(count));
  std::set<std::string> numbers;
  for (const std::string& reference : references) {
    const auto [status, number] = Reply(reference);
    EXPECT_EQ(status, 2) << reference;
    numbers.insert(number);
  }
  EXPECT_EQ(numbers.size(), static_cast<size_t>(count));
  EXPECT_EQ(*numbers.begin(), "000000001-01");
  EXPECT_EQ(*numbers.rbegin(), "000000200-01");
  // No reply is left, and no request was answered twice.
  EXPECT_FALSE(steps_.receiveQuotationReply());
  EXPECT_EQ(Lines(ReadFile(Log())).size(), static_cast<size_t>(count));
}

// A submission made while the back office is down waits on the queue; the office back, without the logon it had
// issued, refuses it (S103): the refusal is received as such, in words, and the proposal is open again with why;
// submitted again, it is quoted once.
TEST_P(RoadCounts, ASubmissionRefusedForItsLogonIsOfferedAgainAndQuotedOnce) {
  const std::string reference = StoredSubmitted("Waiting Client");
  ASSERT_TRUE(Submit(reference));
  EXPECT_EQ(Reply(reference).first, 1);
  pln::test::WriteFile(path_ + "/script", "broken Q001 token\n");
  Restart();
  ASSERT_TRUE(Handled(1));
  auto waiting = [] { return CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 76, 0, nullptr)).getMessageId() == 1; };
  // A look at the queue does not lose the refusal.
  ASSERT_TRUE(waiting());
  ASSERT_TRUE(waiting());
  ASSERT_TRUE(steps_.receiveQuotationReplies());
  EXPECT_EQ(Reply(reference), std::make_pair(3, std::string("S103 Invalid Token")));
  ASSERT_EQ(windows_.lines.size(), 1u);
  EXPECT_NE(windows_.lines[0].find(reference + "                   S103  Invalid Token"), std::string::npos)
      << windows_.lines[0];
  EXPECT_FALSE(waiting());
  ASSERT_TRUE(Submit(reference));
  ASSERT_TRUE(Handled(2));
  ASSERT_TRUE(steps_.receiveQuotationReplies());
  EXPECT_EQ(Reply(reference), std::make_pair(2, std::string("000000001-01")));
  EXPECT_FALSE(waiting());
  std::string types;
  for (const std::string& line : Lines(ReadFile(Log()))) types += line.substr(0, 5);
  EXPECT_EQ(types, "Q001 Q001 ") << ReadFile(Log());
}

// propctl receiving the replies of an installation, its output to the file; its pid.
pid_t Receiving(const std::string& output) {
  return pln::mqtest::Spawn({PLN_PROPCTL, "--family", "annuity", "new", "-e", "quote step receiveQuotationReplies"},
                            output, output + ".err", true);
}

TEST_P(RoadCounts, AClientKilledWhileReceivingLeavesEveryReplyToBeTakenOnce) {
  const int count = 200;
  StartSimulator();
  const std::vector<std::string> references = SubmittedMany(count);
  ASSERT_EQ(references.size(), static_cast<size_t>(count));
  ASSERT_TRUE(Handled(count));
  // The session is the client's while it runs.
  doc_.reset();
  session_.reset();
  // The first client writes its lines into a pipe of one page that the test reads: once the test stops reading,
  // the client can write only a page more before it waits, so the kill comes while it receives however the
  // machine schedules the two (a poll of a file could be late enough for a fast client to take every reply).
  const std::string first = path_ + "/first.out";
  ASSERT_EQ(::mkfifo(first.c_str(), 0600), 0);
  // Opened for reading first (without waiting for a writer), so that the client's open for writing finds it.
  const int lines = ::open(first.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(lines, 0);
  ::fcntl(lines, F_SETPIPE_SZ, 4096);
  const pid_t client = Receiving(first);
  ASSERT_GT(client, 0);
  ::fcntl(lines, F_SETFL, ::fcntl(lines, F_GETFL) & ~O_NONBLOCK);
  auto taken = [&](const std::string& out) {
    size_t n = 0;
    for (const std::string& line : Lines(ReadFile(out))) n += line.rfind("line.522=", 0) == 0;
    return n;
  };
  std::string read;
  auto count522 = [&read] {
    size_t n = 0;
    for (const std::string& line : Lines(read)) n += line.rfind("line.522=", 0) == 0;
    return n;
  };
  char buffer[512];
  for (ssize_t got; count522() < static_cast<size_t>(count / 3) && (got = ::read(lines, buffer, sizeof buffer)) > 0;)
    read.append(buffer, static_cast<size_t>(got));
  ::kill(client, SIGKILL);
  EXPECT_EQ(pln::mqtest::Wait(client), 128 + SIGKILL);
  // What it wrote before the kill, to its end.
  for (ssize_t got; (got = ::read(lines, buffer, sizeof buffer)) > 0;) read.append(buffer, static_cast<size_t>(got));
  ::close(lines);
  const size_t before = count522();
  EXPECT_GE(before, static_cast<size_t>(count / 3));
  EXPECT_LT(before, static_cast<size_t>(count)) << "the client ended before it was killed";
  // Run again, it takes what is left.
  const std::string second = path_ + "/second.out";
  EXPECT_EQ(pln::mqtest::Wait(Receiving(second)), 0) << ReadFile(second + ".err");
  EXPECT_NE(ReadFile(second).find("step.receiveQuotationReplies=1"), std::string::npos) << ReadFile(second);
  EXPECT_GE(before + taken(second), static_cast<size_t>(count));
  EXPECT_LE(before + taken(second), static_cast<size_t>(count) + 1);  // the reply in hand at the kill, again
  std::set<std::string> numbers;
  for (const std::string& reference : references) {
    const auto [status, number] = Reply(reference);
    EXPECT_EQ(status, 2) << reference;
    numbers.insert(number);
  }
  EXPECT_EQ(numbers.size(), static_cast<size_t>(count));
  EXPECT_FALSE(steps_.receiveQuotationReply());
}

INSTANTIATE_TEST_SUITE_P(Backends, RoadCounts, ::testing::Values(Back::kSpool, Back::kBroker));

TEST_F(Road, AQuotationOfAnotherMacIsRefusedAndShownSo) {
  StartSimulator();
  const std::string good = StoredSubmitted("Good Client");
  ASSERT_TRUE(Submit(good));
  const std::string bad = StoredSubmitted("Bad Client");
  // The MAC's fields left out: the quotation carries no MAC the back office can check.
  std::fill(std::begin(tbMacCode), std::end(tbMacCode), 0);
  ASSERT_TRUE(Submit(bad));
  std::copy(std::begin(kMacSymbols), std::end(kMacSymbols), tbMacCode);
  ASSERT_TRUE(Handled(2));
  ASSERT_TRUE(steps_.receiveQuotationReplies());
  EXPECT_EQ(Reply(good), std::make_pair(2, std::string("000000001-01")));
  EXPECT_EQ(Reply(bad).first, 3);
  ASSERT_EQ(windows_.lines.size(), 2u);
  EXPECT_NE(windows_.lines[1].find("009   Quotation MAC refu"), std::string::npos) << windows_.lines[1];
  EXPECT_NE(ReadFile(Log()).find("code=009"), std::string::npos);
}

TEST_F(Road, ARefusedReplyThatCannotBeKeptAsideStaysQueued) {
  // The back office answers the submit with a reply block too short to read.
  pln::test::WriteFile(path_ + "/script", "reply Q001 \"001\"\n");
  StartSimulator();
  const std::string reference = StoredSubmitted("Kept Client");
  ASSERT_TRUE(Submit(reference));
  ASSERT_TRUE(Handled(1));
  auto waiting = [] { return CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 76, 0, nullptr)).getMessageId() == 1; };
  // A file where the refused folder should be: the reply cannot be kept there, so it is not taken.
  const std::string refused = path_ + "/data/refused";
  pln::test::WriteFile(refused, "");
  steps_.receiveQuotationReplies();
  EXPECT_TRUE(waiting());
  EXPECT_NE(ReadFile(path_ + "/log.txt").find("stays queued"), std::string::npos);
  // Once the folder can be made, the same reply is kept there and taken off the queue; the proposal unchanged.
  std::filesystem::remove(refused);
  EXPECT_FALSE(steps_.receiveQuotationReply());
  EXPECT_FALSE(waiting());
  ASSERT_TRUE(std::filesystem::is_directory(refused));
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(refused), {}), 1);
  EXPECT_EQ(ReadFile(std::filesystem::directory_iterator(refused)->path().string()), "001");
  EXPECT_EQ(Reply(reference).first, 1);
  EXPECT_TRUE(windows_.lines.empty());
}

// A refused reply that can be kept nowhere stands first for a few receives only: then it goes to the dead-letter
// queue, where it is kept, and the reply behind it is read.
TEST_F(Road, ARefusedReplyThatCannotBeKeptAsideGoesToTheDeadLetterQueueAfterItsTries) {
  pln::test::WriteFile(path_ + "/script", "reply Q001 \"001\"\n");
  StartSimulator();
  const std::string kept = StoredSubmitted("Kept Client");
  ASSERT_TRUE(Submit(kept));
  const std::string behind = StoredSubmitted("Behind Client");
  ASSERT_TRUE(Submit(behind));
  ASSERT_TRUE(Handled(2));
  pln::test::WriteFile(path_ + "/data/refused", "");
  auto waiting = [] { return CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 76, 0, nullptr)).getMessageId() == 1; };
  for (int i = 1; i < CQuotationSubmitedReply::kTriesBeforeDeadLetter; ++i) {
    steps_.receiveQuotationReplies();
    EXPECT_TRUE(waiting()) << "receive " << i << ReadFile(path_ + "/log.txt");
  }
  EXPECT_EQ(ReadFile(path_ + "/log.txt").find("put on the dead-letter queue"), std::string::npos);
  steps_.receiveQuotationReplies();
  EXPECT_EQ(Reply(behind), std::make_pair(2, std::string("000000001-01")));
  EXPECT_EQ(Reply(kept).first, 1);
  ASSERT_EQ(windows_.lines.size(), 1u);
  EXPECT_FALSE(waiting());
  EXPECT_NE(ReadFile(path_ + "/log.txt").find("put on the dead-letter queue"), std::string::npos);
  // The dead-letter queue holds the reply as it came, under its reference.
  CloseSessionXOV();
  pln::mqtest::Conn c;
  MQHOBJ dead = c.Open("XOV.REPLY.DEAD", MQOO_INPUT_SHARED);
  const std::string message = c.GetText(dead);
  EXPECT_EQ(message.substr(message.size() - 3), "001") << message;
  EXPECT_NE(message.find(kept), std::string::npos) << message;
  EXPECT_EQ(c.GetText(dead), "reason " + std::to_string(MQRC_NO_MSG_AVAILABLE));
  c.Close(dead);
}

// propctl submitting over XOV where the submit asks for a logon: the logon dialog takes the screen lines that follow
// the step line (a wrong password refused in a box, the dialog again, the right one), in each language.
TEST_F(Road, APropctlSubmitLogsOnThroughItsDialogInEachLanguage) {
  std::string ini = ReadFile(PLN_TEST_FIXTURES "/windows/mi_xov.ini");
  const size_t q001 = ini.find("[Q001]");
  ini.replace(ini.find("AuthInd=N", q001), 9, "AuthInd=Y");
  pln::test::WriteFile(path_ + "/windows/mi_xov.ini", ini);
  pln::test::WriteFile(path_ + "/script", "user advisor1 secret\n");
  const std::string reference = StoredSubmitted("Logged Client");
  doc_.reset();
  session_.reset();
  StartSimulator();
  const struct {
    const char* language;
    const char* caption;
    const char* sent;
  } cases[] = {{"0", "caption=XOV System Logon", "sent successful"}, {"1", "caption=Ouverture de session XOV", "envoi r"}};
  size_t requests = 0;
  for (const auto& c : cases) {
    const std::string script = path_ + "/logon" + c.language + ".anq", out = path_ + "/logon" + c.language + ".out";
    pln::test::WriteFile(script, "[proposal]\n1192 = \"Logged Client\"\n1343 = \"" + reference +
                                     "\"\nquote step submitProposal -\ncaption\nset 1000 wrong\nanswer ok\nok\n"
                                     "caption\nset 1000 secret\nok\n");
    const pid_t run = pln::mqtest::Spawn({PLN_PROPCTL, "--family", "annuity", "new", "--type", "9", "--language", c.language, script},
                                         out, out + ".err", true);
    ASSERT_GT(run, 0);
    EXPECT_EQ(pln::mqtest::Wait(run), 0) << ReadFile(out + ".err");
    const std::string said = ReadFile(out);
    // The dialog twice (the refusal's box between), then the sent quotation's lines.
    const size_t first = said.find(std::string(c.caption) + "\n");
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_NE(said.find(std::string(c.caption) + "\n", first + 1), std::string::npos) << said;
    EXPECT_NE(said.find("step.submitProposal=1\n"), std::string::npos) << said;
    const size_t result = said.find("line.526=");
    ASSERT_NE(result, std::string::npos) << said;
    EXPECT_NE(said.find(c.sent, result), std::string::npos) << said;
    // The back office saw two logons, the second accepted, the quotation, and the logoff at the session's end.
    requests += 4;
    ASSERT_TRUE(Handled(requests));
    const std::vector<std::string> log = Lines(ReadFile(Log()));
    std::string types;
    for (size_t i = requests - 4; i < requests; ++i) types += log[i].substr(0, 5);
    EXPECT_EQ(types, "S001 S001 Q001 S002 ") << ReadFile(Log());
    EXPECT_EQ(ReadFile(Log()).find("secret"), std::string::npos);
  }
}

// The exported road with the real window manager, in propctl over the simulator, its dialogs driven by screen
// lines: Submit Proposals sends the current proposal and lists its result; the replies dialog receives its reply
// and the stored proposal is updated; a quotation viewed through the open dialog becomes the current document
// and is saved back through the save dialog; the last reply error is empty.
TEST_F(Road, TheExportedRoadThroughItsDialogs) {
  const std::string reference = StoredSubmitted("Road Client");
  doc_.reset();
  session_.reset();
  StartSimulator();
  const std::string script = path_ + "/road.anq", out = path_ + "/road.out", shot = path_ + "/submit.png";
  pln::test::WriteFile(script, "[proposal]\n1192 = \"Road Client\"\n1196 = \"On the road\"\n1343 = \"" + reference +
                                   "\"\nquote road SubmitProposals\ncaption\nlines 1518\ngrab " + shot +
                                   "\nclose\nquote road ReceiveSubmitQuotationReply\nlines 1518\nok\n"
                                   "quote stored -\n"
                                   "quote road OpenQuotation 1\ncaption\nset 15351 000000001\nok\nprint 1196\n"
                                   "quote road SaveQuotation -\ntext 15351\nok\n"
                                   "quote road getLastReplyError\n");
  const pid_t run = pln::mqtest::Spawn({PLN_PROPCTL, "--family", "annuity", "new", "--type", "9", "--admin", script},
                                       out, out + ".err", true);
  ASSERT_GT(run, 0);
  EXPECT_EQ(pln::mqtest::Wait(run), 0) << ReadFile(out + ".err");
  const std::string said = ReadFile(out);
  EXPECT_NE(said.find("lines.1518.2=" + std::string(109, '\x97') + "\n"), std::string::npos) << said;
  for (const char* line : {"road.SubmitProposals=1", "caption=Submit proposals",
                           "road.ReceiveSubmitQuotationReply=0", "stored.1346=2", "stored.1347=000000001-01",
                           "caption=Admin - View Quotation", "road.OpenQuotation=0", "1196=On the road",
                           "text.15351=000000001", "road.SaveQuotation=0", "road.getLastReplyError="}) {
    EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
  }
  EXPECT_NE(said.find(reference + "   sent successful"), std::string::npos) << said;
  EXPECT_NE(said.find(reference + "   000000001-01    001   Quotation accepted"), std::string::npos) << said;
  EXPECT_TRUE(std::filesystem::exists(shot));
  // Submitted, selected and updated: Q001, Q002, Q003.
  ASSERT_TRUE(Handled(3));
  std::string types;
  for (const std::string& line : Lines(ReadFile(Log()))) types += line.substr(0, 5);
  EXPECT_EQ(types, "Q001 Q002 Q003 ") << ReadFile(Log());
}

TEST_F(Road, AQuotationOpensFromXovAndIsSavedBackAsItsNextVersion) {
  // The back office refuses the first save (its code), takes the second ("001" blank-filled, as it sends it).
  pln::test::WriteFile(path_ + "/script", "code Q003 005\n");
  StartSimulator();
  const std::string reference = StoredSubmitted("Opened Client");
  doc_->PokeString(ansym::ProposalName, "Quoted");
  Pack();
  ASSERT_TRUE(Submit(reference));
  ASSERT_TRUE(Handled(1));
  ASSERT_TRUE(steps_.receiveQuotationReply());
  // The step manager's administrator mode is not asked for.
  EXPECT_FALSE(steps_.isAdminMode());
  ASSERT_TRUE(steps_.openQuotation("000000001", false, false)) << ReadFile(path_ + "/log.txt");
  ASSERT_EQ(windows_.made.size(), 1u);
  GANDocument* opened = windows_.made[0].get();
  EXPECT_EQ(windows_.shown, opened);
  EXPECT_EQ(opened->PeekString(ansym::ProposalName), "Quoted");
  EXPECT_EQ(opened->PeekString(ansym::BackOfficeQuotationReference), "000000001-02") << ReadFile(path_ + "/log.txt");
  // Saved back: a Q003 of the opened document, its Q103 checked.
  CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 410, 0, static_cast<GDocument*>(opened)));
  EXPECT_FALSE(steps_.saveQuotation("000000001-02", false));
  EXPECT_TRUE(steps_.saveQuotation("000000001-02", false));
  CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 411, 0, nullptr));
  ASSERT_TRUE(Handled(4));
  const std::vector<std::string> log = Lines(ReadFile(Log()));
  EXPECT_NE(log[2].find("Q003 user=advisor1"), std::string::npos) << log[2];
  EXPECT_NE(log[2].find("code=005"), std::string::npos) << log[2];
  EXPECT_NE(log[3].find("code=001 quotation=000000001-02"), std::string::npos) << log[3];
}

}  // namespace
