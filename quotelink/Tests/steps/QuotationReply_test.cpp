// The reply step over the real data manager and message manager, its Q101 read from a message file: a good reply
// updates the stored proposal of its reference and gives its dialog line; a short one or one without a code is
// kept in the refused folder, reported and not counted; the step manager's receive operations.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DataMngr.h"
#include "MessageMngr.h"
#include "QLFixture.h"
#include "QuotationReply.h"
#include "StepMngr.h"
#include "win32/testsupport.h"

namespace {

// The desktop, and the window manager's answer to 501 and its reply lines (522).
class Replies : public CVoskModel {
 public:
  Replies() { SetNotification(this); }
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
    if (m->getMessageId() == 501) {
      reply.setAt(m->getMessageFrom(), this, 1, 0, nullptr);
      continueFlag = 0;
    } else if (m->getMessageId() == 522 && m->getData()) {
      lines.push_back(static_cast<const char*>(m->getData()));
    }
    return reply;
  }
  std::vector<std::string> lines;
};

class Reply : public qltest::QLFolder {
 protected:
  Reply() { desktop_.session = Session(); }
  int Stored(const std::string& reference, int symbol) {
    CANPropMngr access(Session());
    return access.findProposal(reference) ? peekRefInt(access.getFieldRef(symbol)) : -1;
  }
  std::string StoredText(const std::string& reference, int symbol) {
    CANPropMngr access(Session());
    return access.findProposal(reference) ? peekRefString(access.getFieldRef(symbol)) : "none";
  }
  // A Q101 message file of the reference with the one block.
  std::string ReplyFile(const std::string& name, const std::string& reference, const std::string& block) {
    xov::HeaderRecord header{};
    std::snprintf(header.applId, sizeof header.applId, "%s", CDataMngr::kAppId);
    std::snprintf(header.appVers, sizeof header.appVers, "%s", CDataMngr::kAppVersion);
    std::snprintf(header.type, sizeof header.type, "Q101");
    std::snprintf(header.refNum, sizeof header.refNum, "%s", reference.c_str());
    const std::string file = path_ + "/" + name;
    EXPECT_TRUE(xov::WriteMessageFile(file.c_str(), header, {{'B', block, static_cast<unsigned>(block.size())}}));
    return file;
  }
  // A reply block: quotation number, line of business, product, submitted date, producer, two dates, code, text.
  static std::string Block(const std::string& quotation, const std::string& code, const std::string& text) {
    auto field = [](std::string s, size_t width) { return s.substr(0, width).append(width - std::min(width, s.size()), ' '); };
    return field(quotation, 15) + "IPAN" + field("20260310093015000", 17) + field("A12345", 6) +
           field("20260311100000000", 17) + field("20260311100000000", 17) + field(code, 6) + field(text, 60);
  }
  size_t RefusedCount() const {
    const std::filesystem::path folder = path_ + "/data/refused";
    if (!std::filesystem::exists(folder)) return 0;
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
  }

  qltest::Desktop desktop_;
  Replies window_;
  CDataMngr data_;
  CMessageMngr messages_;
};

TEST_F(Reply, AGoodReplyUpdatesItsStoredProposalAndGivesItsLine) {
  const std::string reference = StoredSubmitted("Jeanne Tremblay");
  std::string file = ReplyFile("q101.anp", reference, Block("987654321-01", "001", "Quotation accepted"));
  CQuotationSubmitedReply step;
  ASSERT_TRUE(step.receiveReply(true, file.data()));
  EXPECT_EQ(Stored(reference, allsym::Submitted), 2);
  EXPECT_EQ(StoredText(reference, ansym::BackOfficeQuotationReference), "987654321-01");
  EXPECT_EQ(step.fullName, "Jeanne Tremblay");
  ASSERT_EQ(window_.lines.size(), 1u);
  char want[150];
  std::snprintf(want, sizeof want, "%-9.9s %-15.15s   %-15.15s %-5.5s %-20.20s %-30.30s", "0310",
                reference.c_str(), "987654321-01   ", "001  ", "Quotation accepted", "Jeanne Tremblay");
  EXPECT_EQ(window_.lines[0], want);
  EXPECT_EQ(RefusedCount(), 0u);
  // A refusal by the back office is a reply taken: its code and text show in the line.
  const std::string other = StoredSubmitted("Paul Roy");
  file = ReplyFile("q101b.anp", other, Block("", "005", "Refused: MAC"));
  CQuotationSubmitedReply refused;
  ASSERT_TRUE(refused.receiveReply(true, file.data()));
  EXPECT_EQ(Stored(other, allsym::Submitted), 3);
  ASSERT_EQ(window_.lines.size(), 2u);
  EXPECT_NE(window_.lines[1].find("005   Refused: MAC"), std::string::npos) << window_.lines[1];
}

TEST_F(Reply, AReplyThatCannotBeTakenIsKeptAsideAndNotCounted) {
  const std::string reference = StoredSubmitted("Jeanne Tremblay");
  const std::string good = Block("987654321-01", "001", "Quotation accepted");
  const struct {
    const char* name;
    std::string block;
    bool taken;
    int status;
  } cases[] = {{"short", good.substr(0, 118), false, 1},
               {"blank code", good.substr(0, 76) + "      " + good.substr(82), true, 3},
               {"shortest", good.substr(0, 119), true, 2}};
  size_t kept = 0;
  for (const auto& c : cases) {
    std::string file = ReplyFile(std::string(c.name) + ".anp", reference, c.block);
    window_.lines.clear();
    CQuotationSubmitedReply step;
    EXPECT_EQ(step.receiveReply(true, file.data()), c.taken) << c.name;
    EXPECT_EQ(window_.lines.size(), c.taken ? 1u : 0u) << c.name;
    EXPECT_EQ(Stored(reference, allsym::Submitted), c.status) << c.name;
    kept += c.taken ? 0 : 1;
    EXPECT_EQ(RefusedCount(), kept) << c.name << " " << step.keptAs();
    if (!c.taken) {
      EXPECT_EQ(pln::test::ReadFile(step.keptAs()), c.block) << c.name;
    }
  }
  EXPECT_NE(Log().find("refused and kept"), std::string::npos);
}

TEST_F(Reply, TheStepManagerReceivesOnlyWhenAReplyWaits) {
  // No reply waits on the test's empty spool.
  const pln::test::ScopedEnv spool("MQDATA", path_ + "/data/mqspool");
  CStepMngr manager;
  EXPECT_FALSE(manager.receiveQuotationReply());
  EXPECT_FALSE(manager.receiveQuotationReplies());
  EXPECT_EQ(CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 40, 0, nullptr)).getMessageId(), 0);
}

// A refused reply holds the client's quotation: its folder and file are the user's own whatever the umask.
TEST_F(Reply, ARefusedReplyIsKeptInTheUsersOwnFolder) {
  namespace fs = std::filesystem;
  const std::string reference = StoredSubmitted("Jeanne Tremblay");
  std::string file = ReplyFile("short.anp", reference, Block("987654321-01", "001", "Quotation accepted").substr(0, 118));
  const mode_t saved = ::umask(0);
  CQuotationSubmitedReply step;
  const bool taken = step.receiveReply(true, file.data());
  ::umask(saved);
  EXPECT_FALSE(taken);
  ASSERT_FALSE(step.keptAs().empty());
  EXPECT_EQ(fs::status(path_ + "/data/refused").permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(step.keptAs()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
