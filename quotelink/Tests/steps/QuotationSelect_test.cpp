// The select step from a message file: a quotation submitted to a file opens into a new document the desktop
// makes (609) and shows (610), with the fields of the proposal it was made of; a tampered USER segment opens
// nothing, and the document made is given back to the desktop to discard.
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "DataMngr.h"
#include "MessageMngr.h"
#include "QLFixture.h"
#include "QuotationSelect.h"
#include "QuotationSubmit.h"
#include "StepMngr.h"
#include "owl/win/dlgtemplate.h"

namespace {

// The desktop's 609 (a new annuity proposal; the product text kept), 610 (shown) and the discard.
class Opener : public CVoskModel {
 public:
  explicit Opener(GSession* session) : session_(session) { SetNotification(this); }
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
    const int id = m->getMessageId();
    if (id == 609) {
      productText = static_cast<const char*>(m->getData());
      made.push_back(std::make_unique<GANDocument>(nullptr, session_));
      made.back()->CreateProposalRec(9);
      made.back()->PokeInt(ansym::ProductType, 9);
      reply.setAt(m->getMessageFrom(), this, 1, 0, static_cast<GDocument*>(made.back().get()));
      continueFlag = 0;
    } else if (id == 610) {
      shown = static_cast<GDocument*>(m->getData());
      reply.setAt(m->getMessageFrom(), this, 1, 0, nullptr);
      continueFlag = 0;
    } else if (id == CQuotationSelect::kDiscardDocument) {
      discarded = static_cast<GDocument*>(m->getData());
      continueFlag = 0;
    }
    return reply;
  }
  std::vector<std::unique_ptr<GANDocument>> made;
  std::string productText;
  GDocument* shown = nullptr;
  GDocument* discarded = nullptr;

 private:
  GSession* session_;
};

class Select : public qltest::QLFolder {
 protected:
  Select() : opener_(Session()) {
    std::copy(std::begin(kMacSymbols), std::end(kMacSymbols), tbMacCode);
    desktop_.session = Session();
  }
  ~Select() override { std::fill(std::begin(tbMacCode), std::end(tbMacCode), 0); }
  // The proposal submitted to a file; the file's path.
  std::string Submitted() {
    GANDocument* doc = NewProposal(9);
    doc->PokeString(allsym::ClientName, "Client Name");
    doc->PokeString(ansym::ProposalName, "Opened");
    doc->PokeString(ansym::ReferenceNumber, "123456-ABCDEF");
    Pack();
    CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 410, 0, static_cast<GDocument*>(doc)));
    const std::string file = path_ + "/quotation.anp";
    CQuotationSubmit step("123456-ABCDEF");
    EXPECT_TRUE(step.submit(true, const_cast<char*>(file.c_str())));
    CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 411, 0, nullptr));
    return file;
  }
  qltest::Desktop desktop_;
  CMessageMngr messages_;
  CDataMngr data_;
  Opener opener_;
};

TEST_F(Select, AQuotationFileOpensIntoANewDocument) {
  std::string file = Submitted();
  GANDocument* original = doc_.get();
  CQuotationSelect step;
  ASSERT_TRUE(step.receiveReply(true, file.data()));
  ASSERT_EQ(opener_.made.size(), 1u);
  GANDocument* opened = opener_.made[0].get();
  EXPECT_EQ(opener_.shown, opened);
  EXPECT_EQ(opener_.discarded, nullptr);
  EXPECT_FALSE(opener_.productText.empty());
  for (int symbol : {ansym::ProposalName, allsym::ClientName})
    EXPECT_EQ(opened->PeekString(symbol), original->PeekString(symbol)) << symbol;
  EXPECT_EQ(opened->PeekInt(ansym::ProposalCameCentralDatabase), 1);
  EXPECT_FALSE(data_.isConnected());
  EXPECT_STREQ(step.appId, CDataMngr::kAppId);
}

TEST_F(Select, ACutOrTamperedQuotationOpensNothing) {
  const std::string file = Submitted();
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // A USER segment changed on its way: the document made for it is not shown but given back to be discarded.
  struct Doctor {
    const char* name;
    std::string (*change)(std::string);
    bool made;
  };
  const Doctor doctors[] = {
      {"tampered", [](std::string b) { return b.replace(b.find("01196="), 6, "01196#"); }, true},
  };
  for (const Doctor& d : doctors) {
    std::string path = path_ + "/" + d.name + ".anp";
    pln::test::WriteFile(path, d.change(bytes));
    opener_.made.clear();
    opener_.discarded = opener_.shown = nullptr;
    CQuotationSelect step;
    EXPECT_FALSE(step.receiveReply(true, path.data())) << d.name;
    EXPECT_EQ(opener_.shown, nullptr) << d.name;
    ASSERT_EQ(opener_.made.size(), d.made ? 1u : 0u) << d.name;
    EXPECT_EQ(opener_.discarded, d.made ? opener_.made[0].get() : nullptr) << d.name;
  }
}

}  // namespace

namespace {

// Through the step manager, whatever its administrator mode (nothing reads it): the file chosen in the file
// dialog; a cancel is no failure.
TEST_F(Select, TheStepManagerOpensAQuotationFile) {
  const std::string file = Submitted();
  CStepMngr steps;
  char number[] = "";
  EXPECT_FALSE(steps.isAdminMode());
  EXPECT_EQ(CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 41, 1, number)).getMessageId(), 1);  // cancelled
  EXPECT_TRUE(opener_.made.empty());
  pln::win::ScriptFileDialog(file.c_str());
  EXPECT_EQ(CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 43, 1, number)).getMessageId(), 1);
  ASSERT_EQ(opener_.made.size(), 1u);
  EXPECT_EQ(opener_.shown, opener_.made[0].get());
}

}  // namespace

namespace {

// Saved to a file through the step manager, an opened quotation reads back with the select step; a cancel writes
// nothing; a save without a document is refused.
TEST_F(Select, ASavedQuotationFileReadsBack) {
  Submitted();
  CStepMngr steps;
  char number[] = "123456-ABCDEF";
  const std::string file = path_ + "/saved.anp";
  auto save = [&] { return CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 44, 1, number)).getMessageId(); };
  CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 410, 0, static_cast<GDocument*>(doc_.get())));
  EXPECT_EQ(save(), 0);  // cancelled
  EXPECT_FALSE(std::ifstream(file).good());
  pln::win::ScriptFileDialog(file.c_str());
  EXPECT_EQ(save(), 1);
  CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 411, 0, nullptr));
  CQuotationSelect step;
  std::string path = file;
  ASSERT_TRUE(step.receiveReply(true, path.data()));
  ASSERT_EQ(opener_.made.size(), 1u);
  EXPECT_EQ(opener_.made[0]->PeekString(ansym::ProposalName), "Opened");
  // No document connected: the box, nothing written.
  desktop_.boxes.clear();
  pln::win::ScriptFileDialog((path_ + "/none.anp").c_str());
  EXPECT_EQ(save(), 0);
  EXPECT_EQ(desktop_.boxes, std::vector<int>{508});
  EXPECT_FALSE(std::ifstream(path_ + "/none.anp").good());
}

}  // namespace
