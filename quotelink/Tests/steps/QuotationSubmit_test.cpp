// The submit step over the real data manager and message manager: the Q001 written to a message file holds the
// header and the quotation record a step loaded from the same proposal builds; the dialog's status and result
// lines; a submission without a document shows the box and writes no result line; the logon step's answers.
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "DataMngr.h"
#include "MessageMngr.h"
#include "QLFixture.h"
#include "QuotationSubmit.h"
#include "QuoteModule.h"

namespace {

using qltest::Desktop;
using qltest::QLFolder;

class LoadingStep : public CStep {
 public:
  int getStepCode() override { return 0; }
  bool isStepCode(int) override { return false; }
};

class Submit : public QLFolder {
 protected:
  Submit() {
    std::copy(std::begin(kMacSymbols), std::end(kMacSymbols), tbMacCode);
    desktop_.session = Session();
  }
  ~Submit() override { std::fill(std::begin(tbMacCode), std::end(tbMacCode), 0); }
  GANDocument* Proposal(const char* client) {
    GANDocument* doc = NewProposal(9);
    doc->PokeString(allsym::ClientName, client);
    doc->PokeString(ansym::ReferenceNumber, "123456-ABCDEF");
    Pack();
    return doc;
  }
  static EventMessage Ask(int id, void* data = nullptr) {
    return CVoskModel::sendNotification(EventMessage(nullptr, nullptr, id, 0, data));
  }
  CDataMngr data_;
  CMessageMngr messages_;
  Desktop desktop_;
};

TEST_F(Submit, AQuotationWrittenToAFileHoldsTheProposalsRecords) {
  GANDocument* doc = Proposal("Jeanne Tremblay-Fournier de la Roche-Noire");  // 42 characters
  Ask(410, static_cast<GDocument*>(doc));
  const std::string file = path_ + "/q001.anp";
  CQuotationSubmit step("123456-ABCDEF");
  ASSERT_TRUE(step.submit(true, const_cast<char*>(file.c_str())));
  // What a step loaded from the same proposal builds.
  LoadingStep loaded;
  std::strcpy(loaded.refNum, "123456-ABCDEF");
  ASSERT_TRUE(loaded.loadSegments(&data_) && loaded.loadQuotationFields(&data_));
  const LONGVOID record = loaded.buildQuotationRecord();
  const std::unique_ptr<char[]> own(record.data);
  ASSERT_NE(record.data, nullptr);
  EXPECT_EQ(record.length, 145 + 10 * std::atoi(loaded.macItemCountText) + loaded.aqiLength + loaded.rbgLength +
                               loaded.userLength);
  EXPECT_GT(loaded.aqiLength, 0);
  EXPECT_GT(loaded.userLength, 0);
  Ask(411);

  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  xov::HeaderRecord header{};
  std::vector<xov::FileBlock> blocks;
  std::string why;
  ASSERT_TRUE(xov::ReadMessageFile(bytes.data(), bytes.size(), header, blocks, why)) << why;
  EXPECT_STREQ(header.type, "Q001");
  EXPECT_STREQ(header.applId, CDataMngr::kAppId);
  EXPECT_STREQ(header.appVers, CDataMngr::kAppVersion);
  EXPECT_STREQ(header.refNum, loaded.refNum);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].text, std::string(record.data, record.length));

  // The status line (made before the fields load: only the name), then the result line in its place with the
  // fields loaded: the name cut to 34 and 25, the result text whole (its column as wide as the longest result).
  ASSERT_EQ(desktop_.lines.size(), 2u);
  CQuotationSubmit fresh;
  fresh.fullName = step.fullName;
  EXPECT_EQ(desktop_.lines[0], "525:" + fresh.statusLine());
  EXPECT_EQ(desktop_.lines[0], "525:" + std::string(18, ' ') + "Jeanne Tremblay-Fournier de la Roc" + std::string(33, ' '));
  EXPECT_EQ(desktop_.lines[1], "526:" + step.resultLine(QuoteText(15340)));
  const std::string head = std::string(loaded.refNumExternal) + "   sent successfully   Jeanne Tremblay-Fournier   " +
                           loaded.producerId;
  EXPECT_EQ(desktop_.lines[1].substr(4, head.size()), head);
  EXPECT_TRUE(desktop_.boxes.empty());
}

TEST_F(Submit, TheResultLinesDate) {
  CQuotationSubmit step;
  std::strcpy(step.submittedDate, "20141111 10:20:30");
  std::strcpy(step.refNumExternal, "REF");
  std::strcpy(step.producerId, "000001");
  step.fullName = "Name";
  EXPECT_EQ(step.resultLine("sent failed"),
            "REF               sent failed         Name                       000001     2014/11/11 10:20:30   ");
  std::strcpy(step.submittedDate, "2014");
  EXPECT_NE(step.resultLine("x").find("2014/   "), std::string::npos);
}

TEST_F(Submit, WithoutANameNoLineAtAll) {
  Proposal("Client");  // not connected: the data manager has no name to give
  CQuotationSubmit step("123456-ABCDEF");
  EXPECT_FALSE(step.submit(true, const_cast<char*>((path_ + "/none.anp").c_str())));
  EXPECT_TRUE(desktop_.lines.empty());
  EXPECT_FALSE(std::ifstream(path_ + "/none.anp").good());
}

// A name given but no document connected: the status line, the box, no result line and no file.
TEST(SubmitAlone, WithoutADocumentTheStatusLineAndTheBoxButNoResult) {
  class Names : public CVoskModel {
   public:
    Names() { SetNotification(this); }
    EventMessage execNotification(EventMessage* m, int& continueFlag) override {
      EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
      if (m->getMessageId() == 323) {
        reply.setAt(m->getMessageFrom(), this, 1, 6, const_cast<char*>("Client"));
        continueFlag = 0;
      }
      return reply;
    }
  } names;
  Desktop desktop;
  pln::test::TempFolder folder;
  const std::string file = folder.path() + "/none.anp";
  CQuotationSubmit step("123456-ABCDEF");
  EXPECT_FALSE(step.submit(true, const_cast<char*>(file.c_str())));
  ASSERT_EQ(desktop.lines.size(), 1u);
  EXPECT_EQ(desktop.lines[0].substr(0, 4), "525:");
  EXPECT_EQ(desktop.boxes, std::vector<int>{508});
  EXPECT_FALSE(std::ifstream(file).good());
}

TEST_F(Submit, TheReferenceIsCutAndTheStepsKnowTheirCodes) {
  CQuotationSubmit step("1234567-ABCDEFGHIJKLMNOP");
  EXPECT_STREQ(step.getSubmitReference(), "1234567-ABCDEFG");
  EXPECT_TRUE(step.isStepCode(40));
  CStepLogin login;
  EXPECT_TRUE(login.isStepCode(1) && !login.isStepCode(40));
  // No model takes the logon's exchange here: the logon fails, the logoff succeeds.
  EXPECT_FALSE(login.logon(0));
  EXPECT_TRUE(login.logoff(0));
  for (const CRuntimeClass* record : {&CStepLogin::classCStepLogin, &CQuotationSubmit::classCQuotationSubmit}) {
    std::unique_ptr<CGenericObject> made(record->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->getClassName(), record->m_lpszClassName);
  }
}

}  // namespace

namespace {

// The result word in the session's language, from quotelink's own table when the desktop answers no library.
TEST_F(Submit, TheResultLineSpeaksTheSessionsLanguage) {
  for (int language : {0, 1}) {
    info_.m_iLanguage = language;
    desktop_.lines.clear();
    GANDocument* doc = Proposal("Client");
    Ask(410, static_cast<GDocument*>(doc));
    const std::string file = path_ + "/q" + std::to_string(language) + ".anp";
    CQuotationSubmit step("123456-ABCDEF");
    ASSERT_TRUE(step.submit(true, const_cast<char*>(file.c_str())));
    Ask(411);
    ASSERT_EQ(desktop_.lines.size(), 2u);
    const std::string word = QuoteOwnText(15340, language);
    ASSERT_FALSE(word.empty());
    EXPECT_EQ(desktop_.lines[1].substr(4 + 18, word.size() + 1), word + " ") << language;
  }
  EXPECT_NE(QuoteOwnText(15340, 0), QuoteOwnText(15340, 1));
}

}  // namespace
