// The notification bus: broadcast order, the sender skipped, the continue flag, posted messages first, the last
// reply, nested sends, directed sends and registrations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VoskModel.h"

namespace {

// Shared by all models in a test, so a check sees calls across models in order; SetUp clears it,
// and tests that send in a loop clear it again for each round.
std::string trace;  // who was called with which id, in order

// A model that answers the ids it is given: id 1 and its own number as sub-id; takes (clears the flag) or not.
class Model : public CVoskModel {
 public:
  Model(std::string name, std::vector<int> ids, bool takes = true, bool registered = true)
      : CVoskModel(), name_(std::move(name)), ids_(std::move(ids)), takes_(takes) {
    // An unregistered model takes no part in broadcasts and can be reached only by a message that
    // names it as receiver.
    if (registered) SetNotification(this);
  }
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    trace += name_ + ":" + std::to_string(m->getMessageId()) + " ";
    // The default answer has id 0 but already names this model as sender, so a test can tell who
    // was called last even when nobody handled the id.
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
    for (int id : ids_)
      if (id == m->getMessageId()) {
        // Runs after this model's trace entry but before its reply is filled in and the flag
        // cleared, so whatever the hook sends is traced while the outer broadcast is still under
        // way.
        if (onCall) onCall(m);
        // The sub-id is the character code of the name's first letter, so a reply can be matched
        // with 'b' for model "b".
        reply.setAt(m->getMessageFrom(), this, 1, static_cast<int>(name_[0]), nullptr);
        if (takes_) continueFlag = 0;
      }
    return reply;
  }
  std::function<void(EventMessage*)> onCall;

 private:
  std::string name_;
  std::vector<int> ids_;
  bool takes_;
};

// The registration list and the message queue are static and outlive a test. SetUp therefore
// insists that no model is still registered, and TearDown that nothing posted is left undelivered.
// Models are locals of the test body, so their destructors have run before TearDown.
class Bus : public ::testing::Test {
 protected:
  void SetUp() override {
    trace.clear();
    ASSERT_EQ(CVoskModel::vectIntervenant.getCount(), 0);
  }
  void TearDown() override { EXPECT_EQ(CVoskModel::vectNotification.getCount(), 0); }
};

TEST_F(Bus, Broadcasts) {
  // Declaration order is registration order, and so the order of calls. Only b leaves the flag set
  // for an id it handles.
  Model a("a", {10}), b("b", {20}, false), c("c", {20, 30});
  struct Case {
    const char* what;
    CVoskModel* from;
    int id;
    std::string called;
    int replyId;
    CVoskModel* replyFrom;
  };
  // For id 20, a does not know it, b answers but lets it pass, and c answers and stops: three
  // calls, and c's reply replaces b's. For id 10, a clears the flag, so b and c are not called.
  const Case cases[] = {
      {"taken by the first", nullptr, 10, "a:10 ", 1, &a},
      {"passed on by a model that leaves the flag set", nullptr, 20, "a:20 b:20 c:20 ", 1, &c},
      {"handled by none: the last model's reply", nullptr, 99, "a:99 b:99 c:99 ", 0, &c},
      {"the sender skipped, though registered", &c, 99, "a:99 b:99 ", 0, &b},
      {"the sender skipped when it handles the id", &a, 10, "b:10 c:10 ", 0, &c},
  };
  for (const Case& k : cases) {
    trace.clear();
    const EventMessage reply = CVoskModel::sendNotification(EventMessage(nullptr, k.from, k.id, 0, nullptr));
    EXPECT_EQ(trace, k.called) << k.what;
    EXPECT_EQ(reply.getMessageId(), k.replyId) << k.what;
    EXPECT_EQ(reply.getMessageFrom(), k.replyFrom) << k.what;
    // The reply goes back to the sender, which is null for the first three cases.
    EXPECT_EQ(reply.getMessageTo(), k.from) << k.what;
  }
}

TEST_F(Bus, NobodyButTheSenderGivesTheDefault) {
  Model only("o", {1});
  for (CVoskModel* sender : {static_cast<CVoskModel*>(&only)}) {
    // The sole registered model is the sender and is skipped, so no handler fills the reply: both
    // ids stay at -100, and the sub-id 5 of the request is not echoed.
    const EventMessage reply = CVoskModel::sendNotification(EventMessage(nullptr, sender, 1, 5, nullptr));
    EXPECT_EQ(reply.getMessageId(), -100);
    EXPECT_EQ(reply.getMessageSubId(), -100);
    EXPECT_EQ(reply.getMessageFrom(), nullptr);
  }
  EXPECT_EQ(trace, "");
}

TEST_F(Bus, DirectedSendCallsTheReceiverOnly) {
  Model a("a", {1}), b("b", {1}), loose("l", {1}, true, false);
  for (Model* to : {&b, &loose}) {
    trace.clear();
    const EventMessage reply = CVoskModel::sendNotification(EventMessage(to, &a, 1, 0, nullptr));
    EXPECT_EQ(reply.getMessageFrom(), to);
    EXPECT_EQ(reply.getMessageId(), 1);
    EXPECT_EQ(trace, std::string(to == &b ? "b" : "l") + ":1 ");
  }
}

TEST_F(Bus, PostedMessagesGoFirstAndTheLastReplyCounts) {
  Model a("a", {1, 2}), b("b", {3});
  EXPECT_TRUE(CVoskModel::postNotification(EventMessage(nullptr, nullptr, 1, 0, nullptr)));
  EXPECT_TRUE(CVoskModel::postNotification(EventMessage(nullptr, nullptr, 2, 0, nullptr)));
  EXPECT_EQ(trace, "");  // posting calls no handler
  EXPECT_EQ(CVoskModel::vectNotification.getCount(), 2);
  // The send first delivers 1 and 2, each stopped by a, then its own 3, which a passes on to b.
  // The replies to 1 and 2 are dropped; the caller gets b's.
  const EventMessage reply = CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 3, 0, nullptr));
  EXPECT_EQ(trace, "a:1 a:2 a:3 b:3 ");
  EXPECT_EQ(reply.getMessageFrom(), &b);
  EXPECT_EQ(reply.getMessageSubId(), 'b');
}

TEST_F(Bus, NestedSendsDrainTheQueueToo) {
  Model outer("o", {1}), inner("i", {2});
  // Called only for id 1, the one id outer handles. The nested send first delivers the posted 2 to
  // inner, then broadcasts its own 2, skipping outer as sender; hence "i:2" twice before
  // "nested=1".
  outer.onCall = [&](EventMessage*) {
    CVoskModel::postNotification(EventMessage(&inner, &outer, 2, 0, nullptr));
    const EventMessage nested = CVoskModel::sendNotification(EventMessage(nullptr, &outer, 2, 0, nullptr));
    trace += "nested=" + std::to_string(nested.getMessageId()) + " ";
  };
  const EventMessage reply = CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 1, 0, nullptr));
  EXPECT_EQ(trace, "o:1 i:2 i:2 nested=1 ");
  EXPECT_EQ(reply.getMessageFrom(), &outer);
}

TEST_F(Bus, RegistrationsAndTheDestructor) {
  // Leaves the flag set, as otherwise the first call would end the broadcast and the second
  // registration would not show.
  Model twice("t", {1}, false);
  twice.SetNotification(&twice);
  {
    // Registered and destroyed before the send: the missing "g:1" shows that the destructor took
    // it off the list.
    Model gone("g", {1}, false);
  }
  CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 1, 0, nullptr));
  EXPECT_EQ(trace, "t:1 t:1 ");
  EXPECT_EQ(CVoskModel::vectIntervenant.getCount(), 2);
  CVoskModel::vectIntervenant.Detach(&twice);  // the destructor removes the other registration
}

TEST_F(Bus, BaseHandlerAndMessageValues) {
  class Plain : public CVoskModel {
   public:
    Plain() : CVoskModel(this) {}
  } plain;
  int flag = 1;
  // The address of flag serves merely as a distinct non-null sender to compare with, and again as
  // the data pointer.
  EventMessage request(nullptr, reinterpret_cast<CVoskModel*>(&flag), 7, 8, &flag);
  // The base handler clears the flag even though it answers id 0, so a model that doesn't override
  // it ends a broadcast.
  const EventMessage reply = plain.execNotification(&request, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(reply.getMessageTo(), request.getMessageFrom());
  EXPECT_EQ(reply.getMessageFrom(), &plain);
  EXPECT_EQ(reply.getMessageId(), 0);
  EventMessage copy;
  copy = request;
  EXPECT_EQ(copy.getMessageId(), 7);
  EXPECT_EQ(copy.getMessageSubId(), 8);
  EXPECT_EQ(copy.getData(), &flag);
  EXPECT_FALSE(plain.execWinProc(_WMStruct{}));
  EXPECT_FALSE(plain.setHwnd(nullptr, 0));
}

}  // namespace
