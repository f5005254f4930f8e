// The step manager: its answers to msgkit's questions, the list of steps waiting for a submit, submit-all's session
// messages, a submit by reference to a file (cancelled: nothing connected; chosen: the Q001 written).
#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

#include "DataMngr.h"
#include "MessageMngr.h"
#include "QLFixture.h"
#include "QuoteModule.h"
#include "StepMngr.h"
#include "owl/win/dlgtemplate.h"

namespace {

using Watcher = qltest::Desktop;

EventMessage Ask(int id, int sub = 0, void* data = nullptr) {
  return CVoskModel::sendNotification(EventMessage(nullptr, nullptr, id, sub, data));
}

TEST(StepMngr, ItAnswersMsgkitsQuestions) {
  CStepMngr manager;
  Watcher watcher;
  const std::pair<int, intptr_t> numbers[] = {{550, 15367}, {551, 15390}, {552, 15400}, {553, 15600}};
  for (auto [id, want] : numbers) {
    const EventMessage r = Ask(id);
    EXPECT_EQ(r.getMessageId(), 1) << id;
    EXPECT_EQ(reinterpret_cast<intptr_t>(r.getData()), want) << id;
  }
  EXPECT_EQ(Ask(601).getData(), getQuoteHinstance());
  EXPECT_EQ(Ask(32).getData(), manager.getLastError());
  EXPECT_TRUE(watcher.seen.empty());
  // Ids it does not take go on to the next model.
  for (int id : {505, 506, 600, 42}) {
    EXPECT_EQ(Ask(id).getMessageId(), 0);
    EXPECT_TRUE(watcher.saw(id)) << id;
  }
  const std::unique_ptr<CGenericObject> made(CStepMngr::classCStepMngr.CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->getClassName(), "CStepMngr");
}

TEST(StepMngr, TheListOfWaitingSteps) {
  CStepMngr manager;
  Watcher watcher;
  EXPECT_EQ(Ask(33).getMessageId(), 0);  // no reference
  for (const char* ref : {"111-A", "222-B", "333-C"}) EXPECT_EQ(Ask(33, 0, const_cast<char*>(ref)).getMessageId(), 1);
  EXPECT_FALSE(manager.logOn());  // no model takes the logon's exchange; the logon step is kept
  EXPECT_EQ(manager.stepCount(), 4);
  EXPECT_TRUE(manager.isExist("cquotationsubmit"));
  EXPECT_STREQ(manager.getExistingObject("CQuotationSubmit", 1)->getSubmitReference(), "222-B");
  EXPECT_EQ(manager.getExistingObject("CQuotationSubmit", 3), nullptr);
  EXPECT_EQ(manager.getData(4), nullptr);
  // Out of range: false, nothing touched.
  EXPECT_EQ(Ask(35, 9).getMessageId(), 0);
  EXPECT_EQ(Ask(38, 9).getMessageId(), 0);
  // A kill answers success, also the one that empties the list of its kind.
  EXPECT_EQ(Ask(38, 0).getMessageId(), 1);
  EXPECT_STREQ(manager.getData(0)->getSubmitReference(), "222-B");
  EXPECT_EQ(manager.stepCount(), 3);
  EXPECT_EQ(Ask(48).getMessageId(), 1);  // the logoff succeeds and drops the logon step
  EXPECT_FALSE(manager.isExist("CStepLogin"));
  EXPECT_EQ(Ask(48).getMessageId(), 0);  // no logon step left
  EXPECT_EQ(Ask(37).getMessageId(), 1);
  EXPECT_EQ(manager.stepCount(), 0);
  EXPECT_FALSE(manager.setOnAdminMode());
  EXPECT_TRUE(manager.setOffAdminMode());
}

TEST(StepMngr, SubmitAllOpensAndClosesTheSessionAndKeepsItsSteps) {
  CStepMngr manager;
  Watcher watcher;
  EXPECT_EQ(Ask(34).getMessageId(), 1);  // none registered
  EXPECT_EQ(watcher.seen, (std::vector<int>{81, 90}));  // 34 itself stops at the manager
  manager.registerProposalToSubmit("111-A");
  watcher.seen.clear();
  EXPECT_EQ(Ask(34).getMessageId(), 0);  // the step finds no client name here
  EXPECT_TRUE(watcher.saw(81) && watcher.saw(356) && watcher.saw(323) && watcher.saw(90));
  EXPECT_EQ(manager.stepCount(), 1);
}

class StepMngrFile : public qltest::QLFolder {
 protected:
  StepMngrFile() {
    std::copy(std::begin(kMacSymbols), std::end(kMacSymbols), tbMacCode);
    watcher_.session = Session();
  }
  ~StepMngrFile() override { std::fill(std::begin(tbMacCode), std::end(tbMacCode), 0); }
  Watcher watcher_;  // first on the bus: it sees every broadcast
  CStepMngr steps_;
  CMessageMngr messages_;
  CDataMngr data_;
};

TEST_F(StepMngrFile, ASubmitByReferenceToAFile) {
  GANDocument* doc = NewProposal(9);
  doc->PokeString(allsym::ClientName, "Client");
  doc->PokeString(ansym::ReferenceNumber, "123456-ABCDEF");
  Pack();
  char reference[] = "123456-ABCDEF";
  SubmitRequest request{reference, static_cast<GDocument*>(doc)};
  // Cancelled: the document is not connected, nothing is written.
  EXPECT_EQ(Ask(36, 1, &request).getMessageId(), 0);
  EXPECT_FALSE(watcher_.saw(410));
  const std::string file = path_ + "/sent";
  pln::win::ScriptFileDialog(file.c_str());
  EXPECT_EQ(Ask(36, 1, &request).getMessageId(), 1);
  EXPECT_TRUE(watcher_.saw(410) && watcher_.saw(411));
  EXPECT_FALSE(data_.isConnected());
  std::ifstream written(file + ".ANP", std::ios::binary);
  ASSERT_TRUE(written.good());
  const std::string bytes((std::istreambuf_iterator<char>(written)), {});
  EXPECT_NE(bytes.find("Q001"), std::string::npos);
  EXPECT_EQ(steps_.stepCount(), 0);
}

}  // namespace
