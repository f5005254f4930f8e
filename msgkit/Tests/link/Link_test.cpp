// The link in process over the embedded queue manager: the session's states, replies as the back office might
// send them (put here by the test's own code), the logon dialog in both languages, the wire message put byte
// for byte, and a client killed between its browse and its commit.
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "Clock.h"
#include "LinkKit.h"
#include "ErrorMngr.h"
#include "MessageMngr.h"
#include "owl/win/dlgtemplate.h"
#include "win32/msgbox.h"
#include "owl/win/winuser.h"

using namespace msgtest;
using pln::mqtest::Conn;

namespace {

std::string Padded(const std::string& text, size_t n, char pad = ' ') {
  std::string out = text.substr(0, n);
  out.resize(n, pad);
  return out;
}

struct Block {
  char type;
  std::string name, data;
};

// A reply as the back office writes it, built field by field here.
std::string Reply(const std::string& type, const std::vector<Block>& blocks, char encrypted = 'N', char mac = 'Y',
                  const std::string& user = "advisor1", const std::string& reference = "REF-3") {
  std::string out = Padded("TOKEN001", 8) + "11111111" + "22222222" + Padded("advisor1", 8);
  out += "XOV  " + Padded(user, 8) + Padded("PLENORA", 8) + "1.00" + type + Padded(reference, 15) + encrypted + mac +
         "NL" + "20300101 10:00:00" + std::string(17, ' ');
  char n[32];
  std::snprintf(n, sizeof n, "%03zu", blocks.size());
  out += n;
  for (const Block& b : blocks) {
    std::snprintf(n, sizeof n, "%07zu%c%03zu", b.data.size(), b.type, b.name.size());
    out += n + b.name;
  }
  for (const Block& b : blocks) out += b.data;
  return out;
}

// Puts on the reply queue from a thread of its own (a connection is the thread's), as the back office does for
// an asynchronous type: by the user's correlation id.
void PutReply(const std::string& bytes, MQLONG persistence = MQPER_NOT_PERSISTENT) {
  std::thread([&] {
    Conn c;
    MQHOBJ out = c.Open("XOV.REPLY", MQOO_OUTPUT);
    MQMD md = MQMD_DEFAULT;
    md.MsgType = MQMT_REPLY;
    md.Persistence = persistence;
    pln::mqtest::SetCorrel(md, "advisor1");
    EXPECT_EQ(c.Put(out, bytes, md), MQRC_NONE);
    c.Close(out);
  }).join();
}

// What the reply queue holds: the replies to the user's correlation id (or to the ids given) and any other.
std::vector<std::string> DrainReplies(const std::vector<std::string>& correls = {"advisor1"}) {
  std::vector<std::string> out;
  std::thread([&] { out = pln::mqtest::Drain("XOV.REPLY", correls); }).join();
  return out;
}

// Answers 550-553 and 600 (the library of the language) and keeps the boxes of 508.
class Desk : public CVoskModel {
 public:
  explicit Desk(const char* library) : CVoskModel(this), texts_(LoadLibraryA(library)) {}
  ~Desk() override { FreeLibrary(texts_); }
  EventMessage execNotification(EventMessage* m, int& flag) override {
    EventMessage r(m->getMessageFrom(), this, 0, 0, nullptr);
    const int id = m->getMessageId();
    static const int bases[] = {15367, 15390, 15400, 15600};
    if (id >= 550 && id <= 553) r.setAt(m->getMessageFrom(), this, 1, 0, reinterpret_cast<void*>(intptr_t{bases[id - 550]}));
    if (id == 600) r.setAt(m->getMessageFrom(), this, 1, 0, texts_);
    if (id == 508) boxes.push_back(*static_cast<const SysErrorBox*>(m->getData()));
    if (r.getMessageId() == 1 || id == 508) flag = 0;
    return r;
  }
  std::vector<SysErrorBox> boxes;

 private:
  HINSTANCE texts_;
};

class Link : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenSessionXOV()) << xov::ErrorCode(); }
  void TearDown() override {
    CloseSessionXOV();
    pln::win::ClearScriptedDialogs();
  }
  Installation inst;
  QueueManager queues{Back::kSpool, inst};
  Desk desk{"uitext"};
  CMessageMngr mngr;
};

TEST_F(Link, RepliesAsTheyComeAndTheStatesTheyLeave) {
  const std::string good = Reply("Q110", {{'B', "", "first"}, {'B', "", std::string("with\0nul", 8)}});
  std::string cut = good.substr(0, good.size() - 1);
  struct Case {
    const char* what;
    std::string bytes;
    bool received;
    short code;
    size_t kept;  // files in the refused folder after the case
  } cases[] = {
      {"two blocks", good, true, 0, 0},
      {"no blocks: taken off, answered false", Reply("Q110", {}), false, 0, 0},
      {"cut short: refused and kept", cut, false, xov::kRefusedReply, 1},
      {"a flag neither Y nor N", Reply("Q110", {{'B', "", "x"}}, 'X'), false, xov::kFlag, 2},
      // Handed out as a message of its own type and header, without blocks, so that its request is known refused.
      {"an invalid token", Reply("S103", {{'B', "", "Invalid token"}}), true, 0, 2},
      {"nothing waiting", "", false, xov::kNoReply, 2},
  };
  for (const Case& k : cases) {
    if (!k.bytes.empty()) PutReply(k.bytes);
    const int id = mngr.Receive("Q110");
    EXPECT_EQ(id > 0, k.received) << k.what;
    EXPECT_EQ(xov::ErrorCode(), k.code) << k.what;
    EXPECT_EQ(xov::SessionState(), 1) << k.what;
    EXPECT_TRUE(DrainReplies().empty()) << k.what;
    size_t kept = 0;
    if (std::filesystem::exists(inst.Data() + "refused"))
      for (const auto& e : std::filesystem::directory_iterator(inst.Data() + "refused")) kept += e.is_regular_file();
    EXPECT_EQ(kept, k.kept) << k.what;
    if (id > 0 && std::string(mngr.getMessageType(id)) == "S103") {
      EXPECT_EQ(mngr.getMessageIdBufferCount(id), 0);
      EXPECT_FALSE(mngr.IsWaitingMessage("Q110"));
    } else if (id > 0) {
      EXPECT_EQ(mngr.getMessageIdBufferCount(id), 2);
      EXPECT_EQ(std::string(mngr.getMessageIdBuffer(id, 1)->data), "with");
      EXPECT_TRUE(mngr.getMessageIsMac(id));
      EXPECT_FALSE(mngr.getMessageIsEncrypt(id));
    }
  }
  // A refused reply is named in the log.
  EXPECT_NE(ReadFile(inst.Data() + "log.txt").find("runs past the end"), std::string::npos);
}

TEST_F(Link, AFileBlockBecomesAUniqueTemporaryFileThatGoesWithItsMessage) {
  PutReply(Reply("Q110", {{'F', "quote.txt", "file content"}, {'F', "quote.txt", "other"}}));
  const int id = mngr.Receive("Q110");
  ASSERT_GT(id, 0) << xov::ErrorCode();
  const std::string first = mngr.getMessageIdBuffer(id, 0)->data;
  const std::string second = mngr.getMessageIdBuffer(id, 1)->data;
  EXPECT_NE(first, second);
  EXPECT_TRUE(xov::InsideFolder(first, inst.Data()));
  EXPECT_EQ(ReadFile(first), "file content");
  EXPECT_EQ(ReadFile(second), "other");
  mngr.Detach(id);
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_FALSE(std::filesystem::exists(second));
}

TEST_F(Link, OperationsOutOfStateAreRefused) {
  xov::ReplyRecord reply;
  EXPECT_FALSE(xov::Commit(reply));
  EXPECT_EQ(xov::ErrorCode(), xov::kState);
  EXPECT_FALSE(xov::Rollback(reply));
  EXPECT_EQ(xov::ErrorCode(), xov::kState);
  PutReply(Reply("Q110", {{'B', "", "held"}}));
  xov::HeaderRecord header{};
  ASSERT_TRUE(xov::Get("Q110", nullptr, reply, header));
  EXPECT_EQ(xov::SessionState(), 2);
  xov::ReplyRecord other;
  EXPECT_FALSE(xov::Get("Q110", nullptr, other, header));
  EXPECT_EQ(xov::ErrorCode(), xov::kState);
  EXPECT_FALSE(CloseSessionXOV());
  EXPECT_EQ(xov::ErrorCode(), xov::kState);
  // Rolled back, the reply stays on its queue.
  ASSERT_TRUE(xov::Rollback(reply));
  EXPECT_EQ(xov::SessionState(), 1);
  EXPECT_EQ(DrainReplies().size(), 1u);
}

TEST_F(Link, AWireMessageIsPutByteForByte) {
  pln::SetClock(pln::LocalInstant(2030, 1, 2, 3, 4, 5), false);
  const int id = NewMessage(mngr, "Q010", "REF-4", {"alpha", "be"});
  ASSERT_TRUE(mngr.Send(id, true)) << xov::ErrorCode();
  pln::ResetClock();
  std::vector<std::string> got;
  std::thread([&] { got = pln::mqtest::Drain("XOV.REQUEST"); }).join();
  ASSERT_EQ(got.size(), 1u);
  const std::string expected = std::string(8, ' ') + "11111111" "22222222" "advisor1" "XOV  advisor1" +
                               Padded("PLENORA", 8) + "1.00" "Q010" + Padded("REF-4", 15) + "NNNL" +
                               "20300102 03:04:05" + std::string(17, ' ') + "002" "0000005B000" "0000002B000" "alphabe";
  EXPECT_EQ(got[0], expected);
  // Read back by the reader, the header gives back what was registered.
  xov::WireMessage wire;
  std::string why;
  ASSERT_TRUE(xov::ReadWire(got[0].data(), got[0].size(), wire, why)) << why;
  xov::HeaderRecord back{};
  ASSERT_TRUE(xov::HeaderFromWire(wire.header, back));
  EXPECT_STREQ(back.applId, "PLENORA");
  EXPECT_STREQ(back.refNum, "REF-4");
  ASSERT_EQ(wire.blocks.size(), 2u);
  EXPECT_EQ(std::string(wire.blocks[1].data, wire.blocks[1].length), "be");
}

// The header is blank-padded on the wire; a header padded with NULs (older peers, spooled messages) reads alike.
TEST(Wire, TheHeaderReadsBlankAndNulPadding) {
  xov::HeaderRecord h{};
  std::strcpy(h.applId, "XOV");
  std::strcpy(h.appVers, "1.00");
  std::strcpy(h.type, "S001");
  std::strcpy(h.refNum, "R1");
  const std::string written = xov::WireHeader(h, "advisor1");
  ASSERT_EQ(written.size(), 82u);
  EXPECT_EQ(written.find('\0'), std::string::npos);
  EXPECT_EQ(written.substr(13, 8), "XOV     ");
  std::string nul = written;
  nul.replace(13, 8, std::string("XOV\0\0\0\0\0", 8));
  nul.replace(29, 15, std::string("R1") + std::string(13, '\0'));
  for (const std::string& wire : {written, nul}) {
    xov::HeaderRecord back{};
    ASSERT_TRUE(xov::HeaderFromWire(wire, back));
    EXPECT_STREQ(back.applId, "XOV");
    EXPECT_STREQ(back.type, "S001");
    EXPECT_STREQ(back.refNum, "R1");
  }
}

TEST_F(Link, TheWireReaderRefusesByName) {
  const std::string good = Reply("Q110", {{'B', "", "abc"}, {'F', "f.txt", "xy"}});
  std::string count = good;
  count[114] = 'x';
  std::string type = good;
  type[117 + 7] = 'Z';
  const std::string slash = Reply("Q110", {{'F', "../f", "x"}});
  const std::pair<std::string, std::string> cases[] = {
      {good, ""},
      {good.substr(0, 100), "shorter than a token, a header and a block count"},
      {count, "the block count is not three digits"},
      {good.substr(0, good.size() - 1), "block 2 runs past the end"},
      {good + "!", "bytes follow the last block"},
      {good.substr(0, 135), "block descriptor 2 is cut short"},
      {type, "block 1 is of no known type"},
      {slash, "block 1 names no plain file"},
  };
  for (const auto& [bytes, why] : cases) {
    xov::WireMessage wire;
    std::string said;
    EXPECT_EQ(xov::ReadWire(bytes.data(), bytes.size(), wire, said), why.empty()) << why;
    EXPECT_EQ(said, why);
  }
}

TEST_F(Link, AWaitingReplyIsLookedAtNotTaken) {
  EXPECT_FALSE(mngr.IsWaitingMessage("Q110"));
  EXPECT_EQ(xov::ErrorCode(), 0);
  PutReply(Reply("Q110", {{'B', "", "waits"}}));
  EXPECT_TRUE(mngr.IsWaitingMessage("Q110"));
  EXPECT_EQ(xov::SessionState(), 1);
  EXPECT_EQ(DrainReplies().size(), 1u);
}

// Asking is not receiving: the reply type's wait interval (ten seconds for Q101) is not waited out when nothing is
// queued, so the desktop's start-up and Receive Replies do not stand still.
TEST_F(Link, AskingWhetherAReplyWaitsDoesNotWaitForOne) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(mngr.IsWaitingMessage("Q101"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(xov::ErrorCode(), 0);
}

// The platform: 1, 2, 3 and -1 are kept; another value is refused with a box. With none, a session cannot be
// opened (error 44) and no box is shown.
TEST_F(Link, ThePlatformDecidesWhetherASessionOpens) {
  CloseSessionXOV();
  pln::HeadlessBoxes().Clear();
  for (int code : {2, 3, -1, 1}) EXPECT_EQ(setXOVPlateforme(code), code);
  EXPECT_NE(setXOVPlateforme(7), 7);
  EXPECT_EQ(getXOVPlateforme(), 1);
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
  EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].caption, "Error setting");
  setXOVPlateforme(-1);
  EXPECT_FALSE(OpenSessionXOV());
  EXPECT_EQ(xov::ErrorCode(), xov::kConnect);
  EXPECT_EQ(xov::Gravity(), 3);
  EXPECT_TRUE(desk.boxes.empty());
  setXOVPlateforme(1);
  ASSERT_TRUE(OpenSessionXOV());
}

// A reply longer than the first buffer is got again with room for it whole.
TEST_F(Link, ATruncatedGetIsRepeatedWithTheReportedLength) {
  const std::string big(0x400000, 'b');
  PutReply(Reply("Q110", {{'B', "", big}}));
  const int id = mngr.Receive("Q110");
  ASSERT_GT(id, 0) << xov::ErrorCode() << " " << xov::Reason();
  EXPECT_EQ(std::string(mngr.getMessageIdBuffer(id, 0)->data), big);
}

// A caller's programming error (a block of length 0) is boxed with the condition, the file and the line, and
// refused with gravity 3 before anything is put.
TEST_F(Link, APreconditionFailureIsBoxedAndRefused) {
  pln::HeadlessBoxes().Clear();
  xov::HeaderRecord header{};
  std::strcpy(header.type, "Q010");
  xov::BlockDescriptor empty{0, 0, nullptr, 'B'};
  char* data = nullptr;
  xov::SendDescription send{1, &empty, &data};
  EXPECT_FALSE(xov::Put(header, send, nullptr));
  EXPECT_EQ(xov::Gravity(), 3);
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
  const auto& box = pln::HeadlessBoxes().Shown()[0];
  EXPECT_EQ(box.caption, "XOV Error");
  EXPECT_EQ(box.text.rfind("Fatal error in XOV\n Expression block descriptor is invalid\n File = ", 0), 0u) << box.text;
  EXPECT_NE(box.text.find("Mi_xov.cpp,Line = "), std::string::npos) << box.text;
  std::vector<std::string> got;
  std::thread([&] { got = pln::mqtest::Drain("XOV.REQUEST"); }).join();
  EXPECT_TRUE(got.empty());
}

// The logon dialog speaks the language of the resource library in use and shows the user id; cancelling it
// ends the put with error 60 and the box of the sending step.
TEST_F(Link, TheLogonDialogInEachLanguageAndCancelled) {
  EnsureApplication();
  struct Case {
    const char* library;
    const char* caption;
    const char* ok;
  } cases[] = {{"uitext", "XOV System Logon", "&OK"}, {"uitextfr", "Ouverture de session XOV", "&OK"}};
  for (const Case& k : cases) {
    Desk french(k.library);  // registered after the fixture's: the first to answer 600 stays the fixture's
    CVoskModel::vectIntervenant.Detach(&desk);
    std::string caption, user;
    pln::win::ScriptDialog([&](HWND dialog) {
      char text[128] = {0};
      GetWindowTextA(dialog, text, sizeof text);
      caption = text;
      GetDlgItemTextA(dialog, 1003, text, sizeof text);
      user = text;
      SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    const int id = NewMessage(mngr, "Q001", "REF-5", {"q"});
    EXPECT_FALSE(mngr.Send(id, true));
    EXPECT_EQ(caption, k.caption);
    EXPECT_EQ(user, "advisor1");
    EXPECT_EQ(xov::ErrorCode(), xov::kLogonCancelled);
    ASSERT_EQ(french.boxes.size(), 1u);
    char expected[256] = {0};
    LoadStringA(LoadLibraryA(k.library), 15660, expected, sizeof expected);
    EXPECT_STREQ(french.boxes[0].detail, expected);
    CVoskModel::vectIntervenant.Add(&desk);
    CVoskModel::vectIntervenant.Detach(&french);
  }
}

// Killed between its browse and its commit, a client leaves the reply on its queue: received once after.
TEST_F(Link, AClientKilledBeforeItsCommitLeavesTheReplyToBeReceivedOnce) {
  CloseSessionXOV();
  PutReply(Reply("Q110", {{'B', "", "once"}}));
  const pid_t child = ::fork();
  if (child == 0) {
    xov::ReplyRecord reply;
    xov::HeaderRecord header{};
    const bool got = OpenSessionXOV() && xov::Get("Q110", nullptr, reply, header);
    ::_exit(got && xov::SessionState() == 2 ? 0 : 1);
  }
  ASSERT_EQ(Wait(child), 0);
  const int id = mngr.Receive("Q110");
  ASSERT_GT(id, 0) << xov::ErrorCode();
  EXPECT_EQ(std::string(mngr.getMessageIdBuffer(id, 0)->data), "once");
  EXPECT_EQ(mngr.Receive("Q110"), -1);
  EXPECT_EQ(xov::ErrorCode(), xov::kNoReply);
  ASSERT_TRUE(OpenSessionXOV());
}


// A reply received into a message made for its release (75, subId 2) is held on its queue until the message is
// released: a client that ends before leaves it to be received once after; a message made otherwise takes it at
// once.
TEST_F(Link, AReplyHeldForItsReleaseLeavesItsQueueOnlyThen) {
  CloseSessionXOV();
  PutReply(Reply("Q110", {{'B', "", "held"}}));
  auto made = [&](int sub) {
    return CVoskModel::sendNotification(EventMessage(&mngr, nullptr, 75, sub, const_cast<char*>("Q110"))).getMessageSubId();
  };
  const pid_t child = ::fork();
  if (child == 0) {
    const int id = made(2);
    const bool got = mngr.Receive(id, "Q110") == id && std::string(mngr.getMessageIdBuffer(id, 0)->data) == "held";
    ::_exit(got && xov::SessionState() == 2 ? 0 : 1);  // ends without releasing it
  }
  ASSERT_EQ(Wait(child), 0);
  const int held = made(2);
  ASSERT_EQ(mngr.Receive(held, "Q110"), held) << xov::ErrorCode();
  EXPECT_EQ(xov::SessionState(), 2);
  EXPECT_EQ(CVoskModel::sendNotification(EventMessage(&mngr, nullptr, 89, held, nullptr)).getMessageId(), 1);
  EXPECT_FALSE(xov::IsSessionOpen());  // the session it opened for the reply, closed with it
  EXPECT_EQ(mngr.Receive("Q110"), -1);
  // Made otherwise, the reply is taken when it is received.
  PutReply(Reply("Q110", {{'B', "", "at once"}}));
  const int taken = made(1);
  ASSERT_EQ(mngr.Receive(taken, "Q110"), taken);
  EXPECT_NE(xov::SessionState(), 2);
  EXPECT_TRUE(DrainReplies().empty());
  mngr.Detach(taken);
  ASSERT_TRUE(OpenSessionXOV());
}

// A refused logon's reply may carry a token: it is not taken. Here the logon replies come by the user's
// correlation id, so the test can answer the logon itself.
TEST(LogonReplies, ARefusedLogonsTokenIsNotTaken) {
  EnsureApplication();
  Installation inst(Settings({{"[S101]\nMsgType=R\nCompressData=N\nQueue=XOV.REPLY\nSync=S\nGetWaitInterval=10",
                               "[S101]\nMsgType=R\nCompressData=N\nQueue=XOV.REPLY\nSync=A\nGetWaitInterval=2"},
                              {"PutExpiryTime=U\nAuthInd=N\nPersistentInd=N", "PutExpiryTime=U\nAuthInd=Y\nPersistentInd=N"}}));
  QueueManager queues{Back::kSpool, inst};
  Desk desk{"uitext"};
  CMessageMngr mngr;
  std::string status(10, ' ');
  status[0] = '7';
  // Answered once the logon request is there (a logon reply waiting before its request answers an earlier one);
  // the requests are seen as they come, a logon request expiring with the wait for its reply.
  std::vector<std::string> requests;
  std::thread office([&] {
    Conn c;
    MQHOBJ in = c.Open("XOV.REQUEST", MQOO_BROWSE);
    for (MQLONG options : {MQGMO_BROWSE_FIRST, MQGMO_BROWSE_NEXT}) {
      MQMD md = MQMD_DEFAULT;
      std::string text;
      if (c.Get(in, md, options | MQGMO_WAIT, text, 65536, 10000) != MQRC_NONE) break;
      requests.push_back(text);
      if (requests.size() == 1)
        PutReply(Reply("S101", {{'B', "", status + Padded("Account locked", 100) + "BADTOKEN" + std::string(522, ' ')}}));
    }
    c.Close(in);
  });
  int dialogs = 0;
  for (int i = 0; i < 2; ++i)
    pln::win::ScriptDialog([&](HWND dialog) {
      ++dialogs;
      SetDlgItemTextA(dialog, 1000, "secret");
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
  ASSERT_TRUE(OpenSessionXOV());
  // Q010 asks for a token here: the refusal, then a second logon that nobody answers.
  EXPECT_FALSE(mngr.Send(NewMessage(mngr, "Q010", "REF-6", {"q"}), true));
  office.join();
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(xov::ErrorCode(), xov::kNoLogonReply);
  EXPECT_FALSE(xov::IsLoggedOn());
  std::vector<std::string> left;
  std::thread([&] { left = pln::mqtest::Drain("XOV.REQUEST"); }).join();
  EXPECT_TRUE(left.empty());  // the quotation was not sent
  ASSERT_EQ(requests.size(), 2u);  // the two logons
  for (const std::string& r : requests) {
    EXPECT_EQ(r.substr(0, 8), std::string(8, ' '));
    EXPECT_EQ(r.find("BADTOKEN"), std::string::npos);
  }
  CloseSessionXOV();
  pln::win::ClearScriptedDialogs();
}

}  // namespace

namespace {

// A reply put as the back office answers a synchronous request: by the request's message id.
void PutReplyTo(const std::string& bytes, const MQBYTE24 request) {
  std::thread([&] {
    Conn c;
    MQHOBJ out = c.Open("XOV.REPLY", MQOO_OUTPUT);
    MQMD md = MQMD_DEFAULT;
    md.MsgType = MQMT_REPLY;
    std::memcpy(md.CorrelId, request, sizeof md.CorrelId);
    EXPECT_EQ(c.Put(out, bytes, md), MQRC_NONE);
    c.Close(out);
  }).join();
}

// The logon request as the back office would see it: the first one to come on the request queue within the time.
struct Seen {
  MQLONG reason = -1, expiry = 0, persistence = -1;
  MQBYTE24 msgId{};
  std::string text;
};
Seen BrowseRequest(int waitMs) {
  Seen seen;
  Conn c;
  MQHOBJ in = c.Open("XOV.REQUEST", MQOO_BROWSE);
  MQMD md = MQMD_DEFAULT;
  seen.reason = c.Get(in, md, MQGMO_BROWSE_FIRST | MQGMO_WAIT, seen.text, 65536, waitMs);
  seen.expiry = md.Expiry;
  seen.persistence = md.Persistence;
  std::memcpy(seen.msgId, md.MsgId, sizeof seen.msgId);
  c.Close(in);
  return seen;
}

std::string LogonReplyBlock(const std::string& token) {
  return std::string(10, ' ').replace(0, 1, "0") + Padded("Welcome", 100) + token + std::string(522, ' ');
}

// Whether anything waits on the reply queue by that correlation id.
bool ReplyWaits(const MQBYTE24 correl) {
  bool waits = false;
  std::thread([&] {
    Conn c;
    MQHOBJ in = c.Open("XOV.REPLY", MQOO_BROWSE);
    MQMD md = MQMD_DEFAULT;
    std::memcpy(md.CorrelId, correl, sizeof md.CorrelId);
    std::string text;
    waits = c.Get(in, md, MQGMO_BROWSE_FIRST, text) == MQRC_NONE;
    c.Close(in);
  }).join();
  return waits;
}

// With the office down: a logon request as the settings had it before (never expiring, persistent), the wait for its
// reply two seconds.
class LogonWhileTheOfficeIsDown : public ::testing::TestWithParam<Back> {
 protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(queues.Ready());
    ASSERT_TRUE(OpenSessionXOV()) << xov::ErrorCode();
  }
  void TearDown() override {
    CloseSessionXOV();
    pln::win::ClearScriptedDialogs();
  }
  // The expiry the settings give the logon request, one for each back end: what the log says is said once a
  // process for each setting overridden.
  static std::string Expiry() { return GetParam() == Back::kSpool ? "U" : "99999"; }
  // A quotation sent, the logon before it answered by nobody; the logon request as the office would have seen it.
  Seen SendUnanswered() {
    pln::win::ScriptDialog([](HWND dialog) {
      SetDlgItemTextA(dialog, 1000, "secret");
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    Seen seen;
    std::thread office([&] { seen = BrowseRequest(5000); });
    EXPECT_FALSE(mngr.Send(NewMessage(mngr, "Q001", "REF-8", {"q"}), true));
    EXPECT_EQ(xov::ErrorCode(), xov::kNoLogonReply);
    office.join();
    return seen;
  }
  Installation inst{Settings({{"GetWaitInterval=10", "GetWaitInterval=2"},  // S101
                              {"GetWaitInterval=10", "GetWaitInterval=2"},  // S102
                              {"PutExpiryTime=10", "PutExpiryTime=" + Expiry()},
                              {"PersistentInd=N", "PersistentInd=Y"}})};
  QueueManager queues{GetParam(), inst};
  Desk desk{"uitext"};
  CMessageMngr mngr;
};

INSTANTIATE_TEST_SUITE_P(Backends, LogonWhileTheOfficeIsDown, ::testing::Values(Back::kSpool, Back::kBroker),
                         [](const ::testing::TestParamInfo<Back>& info) { return std::string(Name(info.param)); });

// The logon request holds the password: it waits no longer than the link waits for its reply and is never kept on
// disk, whatever the settings say (the log says so once).
TEST_P(LogonWhileTheOfficeIsDown, TheLogonRequestExpiresWithTheWaitForItsReply) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const Seen seen = SendUnanswered();
    ASSERT_EQ(seen.reason, MQRC_NONE);
    EXPECT_EQ(seen.persistence, MQPER_NOT_PERSISTENT);
    EXPECT_GT(seen.expiry, 0);
    EXPECT_LE(seen.expiry, 20);
    ::usleep(300000);
    std::vector<std::string> waiting;
    std::thread([&] { waiting = pln::mqtest::Drain("XOV.REQUEST"); }).join();
    EXPECT_TRUE(waiting.empty()) << waiting.size() << " requests still waiting";
  }
  if (GetParam() == Back::kSpool) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(inst.Data() + "mqspool"))
      if (e.is_regular_file()) {
        EXPECT_EQ(ReadFile(e.path()).find("secret"), std::string::npos) << e.path();
      }
  }
  const std::string log = ReadFile(inst.Data() + "log.txt");
  const std::string said = "S001: PutExpiryTime " + Expiry() + " and PersistentInd Y of mi_xov.ini overridden";
  EXPECT_NE(log.find(said), std::string::npos) << log;
  EXPECT_EQ(log.find(said), log.rfind(said)) << "said more than once";
}

// The office answers a logon after the link stopped waiting: that reply, with its token, does not stay on the
// reply queue, and the next logon takes the token of its own reply.
TEST_P(LogonWhileTheOfficeIsDown, AReplyToALogonNoLongerWaitedForIsTakenOffUnread) {
  const Seen first = SendUnanswered();
  ASSERT_EQ(first.reason, MQRC_NONE);
  ::usleep(300000);  // the first request expired, so that the office sees only the second
  // As the office answers a logon: its user and its blank reference echoed.
  PutReplyTo(Reply("S101", {{'B', "", LogonReplyBlock("STALETOK")}}, 'N', 'Y', "advisor1", ""), first.msgId);
  ASSERT_TRUE(ReplyWaits(first.msgId));
  pln::win::ScriptDialog([](HWND dialog) {
    SetDlgItemTextA(dialog, 1000, "secret");
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  std::thread office([&] {
    const Seen second = BrowseRequest(5000);
    EXPECT_EQ(second.reason, MQRC_NONE);
    PutReplyTo(Reply("S101", {{'B', "", LogonReplyBlock("FRESHTOK")}}, 'N', 'Y', "advisor1", ""), second.msgId);
  });
  EXPECT_TRUE(mngr.Send(NewMessage(mngr, "Q001", "REF-9", {"q"}), true)) << xov::ErrorCode();
  office.join();
  EXPECT_TRUE(xov::IsLoggedOn());
  EXPECT_FALSE(ReplyWaits(first.msgId));
  std::vector<std::string> requests;
  std::thread([&] { requests = pln::mqtest::Drain("XOV.REQUEST"); }).join();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().substr(0, 8), "FRESHTOK");
  EXPECT_NE(ReadFile(inst.Data() + "log.txt").find("no longer waited for taken off"), std::string::npos);
}

// A fake screen for the link's waits: it counts its calls, sees whether the logon box is still up and, at its
// third call, cancels as the pump does (answering true) or as the user does (the box's Cancel).
struct FakePump {
  static inline int calls = 0, cancelAt = 0, boxShown = 0;
  static inline bool byTheBox = false;
  static inline std::chrono::steady_clock::time_point cancelled;
  static bool Pump() {
    ++calls;
    if (HWND box = xov::WaitWindow(); box && IsWindowVisible(box)) ++boxShown;
    if (calls != cancelAt) return false;
    cancelled = std::chrono::steady_clock::now();
    if (!byTheBox) return true;
    SendMessageA(xov::WaitWindow(), WM_COMMAND, IDCANCEL, 0);
    return false;
  }
  FakePump(int at, bool box) {
    calls = boxShown = 0;
    cancelAt = at;
    byTheBox = box;
    xov::SetWaitPump(&FakePump::Pump);
  }
  ~FakePump() { xov::SetWaitPump(nullptr); }
};

// The wait for the logon reply goes in slices with the pump between them, the logon box shown; a cancel ends it at
// once with error 60, the request abandoned (its late reply would be taken off unread).
TEST_P(LogonWhileTheOfficeIsDown, ACancelDuringTheLogonWaitEndsItWithSixty) {
  MQBYTE24 lateId{};
  const MQBYTE24* late = nullptr;
  for (bool byTheBox : {false, true}) {
    SCOPED_TRACE(byTheBox ? "the box's Cancel" : "the pump answers cancelled");
    FakePump pump(3, byTheBox);
    pln::win::ScriptDialog([](HWND dialog) {
      SetDlgItemTextA(dialog, 1000, "secret");
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    Seen seen;
    std::thread office([&] { seen = BrowseRequest(5000); });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(mngr.Send(NewMessage(mngr, "Q001", "REF-8", {"q"}), true));
    const auto end = std::chrono::steady_clock::now();
    office.join();
    EXPECT_EQ(xov::ErrorCode(), xov::kLogonCancelled);
    EXPECT_EQ(pump.calls, 3);
    EXPECT_EQ(pump.boxShown, 3);
    EXPECT_LT(end - FakePump::cancelled, std::chrono::milliseconds(100));
    // Three slices of at most 100 ms, far short of the two seconds' wait.
    EXPECT_LT(end - start, std::chrono::milliseconds(1000));
    ASSERT_EQ(seen.reason, MQRC_NONE);
    // The reply to the cancelled logon, come late, is taken off unread by the next logon.
    if (late) {
      EXPECT_FALSE(ReplyWaits(*late));
    }
    EXPECT_FALSE(xov::IsLoggedOn());
    PutReplyTo(Reply("S101", {{'B', "", LogonReplyBlock("LATETOKN")}}, 'N', 'Y', "advisor1", ""), seen.msgId);
    ASSERT_TRUE(ReplyWaits(seen.msgId));
    std::memcpy(lateId, seen.msgId, sizeof lateId);
    late = &lateId;
    ::usleep(300000);  // the request expired
  }
}

// A reply that comes in the middle of the sliced wait is taken as the blocking wait takes it.
TEST_P(LogonWhileTheOfficeIsDown, TheSlicedWaitTakesAReplyThatComesMidWait) {
  FakePump pump(0, false);
  pln::win::ScriptDialog([](HWND dialog) {
    SetDlgItemTextA(dialog, 1000, "secret");
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  std::thread office([&] {
    const Seen seen = BrowseRequest(5000);
    EXPECT_EQ(seen.reason, MQRC_NONE);
    ::usleep(450000);
    PutReplyTo(Reply("S101", {{'B', "", LogonReplyBlock("MIDWAITT")}}, 'N', 'Y', "advisor1", ""), seen.msgId);
  });
  EXPECT_TRUE(mngr.Send(NewMessage(mngr, "Q001", "REF-9", {"q"}), true)) << xov::ErrorCode();
  office.join();
  EXPECT_TRUE(xov::IsLoggedOn());
  EXPECT_GE(pump.calls, 3);
  EXPECT_LT(pump.calls, 20);
  std::vector<std::string> requests;
  std::thread([&] { requests = pln::mqtest::Drain("XOV.REQUEST"); }).join();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().substr(0, 8), "MIDWAITT");
}

}  // namespace

namespace {

// mi_xov.ini's [MQSeries32] reaches the broker back end: plain AMQP to another host is refused when the session
// opens (2063), unless MQPLAINREMOTE says so in its own words (then the host is tried: nothing listens there).
TEST(BrokerSettings, PlainAmqpToAnotherHostIsRefusedUnlessSaidInSoManyWords) {
  struct Case {
    const char* what;
    std::string plain;
    int reason;
  } cases[] = {
      {"not allowed", "", MQRC_SECURITY_ERROR},
      {"allowed in other words", "MQPLAINREMOTE=Y", MQRC_SECURITY_ERROR},
      {"allowed in so many words", "MQPLAINREMOTE=CLEARTEXT-TO-REMOTE-BROKER-ALLOWED", MQRC_Q_MGR_NOT_AVAILABLE},
  };
  for (const Case& k : cases) {
    pln::test::ScopedEnv server("MQSERVER", nullptr), table("MQCHLTAB", nullptr), plain("MQPLAINREMOTE", nullptr),
        data("MQDATA", nullptr), ccsid("MQCCSID", nullptr);
    pln::mqtest::TempFolder folder;
    const std::string password = folder.Path() + "/password";
    std::ofstream(password) << "pw\n";
    ::chmod(password.c_str(), 0600);
    // 0.0.0.0 is no loopback address; port 1 answers nothing.
    Installation inst(Settings({{"MQSETENV=N", "MQSETENV=Y\nMQCCSID=819\nMQDATA=\nMQCHLLIB=\nMQCHLTAB=" + password +
                                                   "\nMQPATH=\nMQSERVER=amqp://advisor1@0.0.0.0:1/\n" + k.plain}}));
    Desk desk{"uitext"};
    EXPECT_FALSE(OpenSessionXOV()) << k.what;
    EXPECT_EQ(xov::ErrorCode(), xov::kConnect) << k.what;
    EXPECT_EQ(xov::Reason(), k.reason) << k.what;
    CloseSessionXOV();
  }
}

}  // namespace

namespace {

// A synchronous reply is matched on its correlation id and on what the office echoes: the user, and the reference
// of the request it answers. One that does not match is refused, kept aside, and the log names the field; an
// asynchronous reply answers any request of the user, so only its user is checked.
TEST_F(Link, AReplyEchoingAnotherUserOrRequestIsRefused) {
  struct Case {
    const char* what;
    const char* replyType;
    std::string user, reference;
    bool received;
    const char* logged;
  } cases[] = {
      {"the user and the reference echoed", "Q109", "advisor1", "REF-11", true, nullptr},
      {"the user as the office cased it", "Q109", "ADVISOR1", "REF-11", true, nullptr},
      {"another user", "Q109", "advisor2", "REF-11", false, "its header's user is not the one of this session"},
      {"another request's reference", "Q109", "advisor1", "REF-12",
       false, "its header's reference is not the one of the request it answers"},
      {"asynchronous, any reference", "Q110", "advisor1", "REF-99", true, nullptr},
      {"asynchronous, another user", "Q110", "advisor2", "REF-11", false, "its header's user"},
  };
  for (const Case& k : cases) {
    ASSERT_TRUE(mngr.Send(NewMessage(mngr, "Q009", "REF-11", {"q"}), true)) << k.what;
    const Seen request = BrowseRequest(1000);
    std::thread([] { pln::mqtest::Drain("XOV.REQUEST"); }).join();
    const std::string reply = Reply(k.replyType, {{'B', "", "answer"}}, 'N', 'Y', k.user, k.reference);
    if (std::strcmp(k.replyType, "Q109") == 0)
      PutReplyTo(reply, request.msgId);
    else
      PutReply(reply);
    const std::string before = ReadFile(inst.Data() + "log.txt");
    const int id = mngr.Receive(k.replyType);
    EXPECT_EQ(id > 0, k.received) << k.what;
    EXPECT_EQ(xov::ErrorCode(), k.received ? 0 : xov::kRefusedReply) << k.what;
    const std::string said = ReadFile(inst.Data() + "log.txt").substr(before.size());
    if (k.logged) {
      EXPECT_NE(said.find(k.logged), std::string::npos) << k.what << ": " << said;
    }
    EXPECT_TRUE(DrainReplies({"advisor1", std::string(reinterpret_cast<const char*>(request.msgId), 24)}).empty())
        << k.what;
    if (id > 0) mngr.Detach(id);
  }
}

}  // namespace

namespace {

// A session open over a broker of the test's own.
class LostBroker : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(queues.Ready());
    ASSERT_TRUE(OpenSessionXOV()) << xov::ErrorCode();
  }
  void TearDown() override { CloseSessionXOV(); }
  Installation inst;
  QueueManager queues{Back::kBroker, inst};
  Desk desk{"uitext"};
  CMessageMngr mngr;
};

// The broker lost under an open session: a put fails, the session still closes, and once the broker is back a new
// session connects anew and puts.
TEST_F(LostBroker, TheSessionClosesAndTheNextOneConnectsAnew) {
  ASSERT_TRUE(mngr.Send(NewMessage(mngr, "Q009", "REF-20", {"before"}), true)) << xov::ErrorCode();
  queues.Broker()->Stop();
  EXPECT_FALSE(mngr.Send(NewMessage(mngr, "Q009", "REF-21", {"lost"}), true));
  EXPECT_TRUE(CloseSessionXOV()) << xov::ErrorCode() << " " << xov::Reason();
  EXPECT_FALSE(xov::IsSessionOpen());
  ASSERT_TRUE(queues.Broker()->Start());
  ASSERT_TRUE(OpenSessionXOV()) << xov::ErrorCode() << " " << xov::Reason();
  EXPECT_TRUE(mngr.Send(NewMessage(mngr, "Q009", "REF-22", {"after"}), true)) << xov::ErrorCode();
  CloseSessionXOV();
  std::vector<std::string> got;
  std::thread([&] { got = pln::mqtest::Drain("XOV.REQUEST"); }).join();
  ASSERT_FALSE(got.empty());
  EXPECT_NE(got.back().find("after"), std::string::npos);
}

// Quotation replies put before the broker restarts, one of them tampered with (cut short), received after it as the
// quotation steps receive them (while one waits, receive it): every sound one is received once and in order, the
// tampered one is refused and kept aside where a look meets it, without ending the loop; nothing is left on the
// queue; and so again with a restart between two receives of an open session.
TEST_F(LostBroker, RepliesPutBeforeARestartAreAllReceivedAfterIt) {
  auto putFive = [](const std::string& round) {
    for (int i = 0; i < 5; ++i) {
      std::string bytes = Reply("Q110", {{'B', "", round + "-" + std::to_string(i)}});
      if (i == 2) bytes.pop_back();
      PutReply(bytes, MQPER_PERSISTENT);
    }
  };
  // What the receives took: the blocks of each reply, "refused" for the one refused.
  auto receiveAll = [&](int most) {
    std::vector<std::string> got;
    for (int n = 0; n < most && mngr.IsWaitingMessage("Q110"); ++n) {
      const int id = mngr.Receive("Q110");
      if (id > 0 && mngr.getMessageIdBufferCount(id) == 1) {
        got.push_back(mngr.getMessageIdBuffer(id, 0)->data);
      } else if (id > 0 || xov::ErrorCode() == xov::kRefusedReply) {
        got.push_back("refused");
      } else {
        got.push_back("error " + std::to_string(xov::ErrorCode()) + " reason " + std::to_string(xov::Reason()));
      }
      if (id > 0) mngr.Detach(id);
    }
    return got;
  };
  putFive("first");
  EXPECT_TRUE(mngr.IsWaitingMessage("Q110"));  // the session's connection in use when the broker goes
  queues.Broker()->Stop();
  ASSERT_TRUE(queues.Broker()->Start());
  EXPECT_EQ(receiveAll(10), (std::vector<std::string>{"first-0", "first-1", "first-3", "first-4"}))
      << ReadFile(inst.Data() + "log.txt");
  putFive("second");
  EXPECT_EQ(receiveAll(2), (std::vector<std::string>{"second-0", "second-1"}));
  queues.Broker()->Stop();
  ASSERT_TRUE(queues.Broker()->Start());
  EXPECT_EQ(receiveAll(10), (std::vector<std::string>{"second-3", "second-4"}))
      << ReadFile(inst.Data() + "log.txt");
  EXPECT_FALSE(mngr.IsWaitingMessage("Q110"));
  CloseSessionXOV();
  EXPECT_TRUE(DrainReplies().empty());
  size_t kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(inst.Data() + "refused")) kept += e.is_regular_file();
  EXPECT_EQ(kept, 2u);
  const std::string log = ReadFile(inst.Data() + "log.txt");
  EXPECT_NE(log.find("Reply Q110 refused"), log.rfind("Reply Q110 refused")) << log;
}

}  // namespace
