// The checks whose answers the link relies on alike, run on each back end: the embedded queue manager over a spool
// of the test's own, and a rabbitmq-server of the test's own.
#include <gtest/gtest.h>

#include <memory>

#include "BrokerProcess.h"
#include "MqiChecks.h"

using namespace pln::mqtest;

namespace {

enum class Back { kSpool, kBroker };

class Select : public ::testing::TestWithParam<Back> {
 protected:
  void SetUp() override {
    if (broker) {
      ASSERT_TRUE(broker->Started()) << ReadFile(broker->Folder() + "/broker.out");
    }
  }
  std::unique_ptr<BrokerProcess> broker{GetParam() == Back::kBroker ? std::make_unique<BrokerProcess>() : nullptr};
  TempFolder folder;
  pln::test::ScopedEnv server{"MQSERVER", broker ? broker->Server().c_str() : nullptr};
  pln::test::ScopedEnv table{"MQCHLTAB", broker ? broker->PasswordFile().c_str() : nullptr};
  pln::test::ScopedEnv data{"MQDATA", folder.Path() + "/mqspool"};
  pln::test::ScopedEnv trace{"MQTRACE", folder.Path() + "/mqi.log"};
};

INSTANTIATE_TEST_SUITE_P(Backends, Select, ::testing::Values(Back::kSpool, Back::kBroker),
                         [](const ::testing::TestParamInfo<Back>& info) {
                           return std::string(info.param == Back::kSpool ? "Spool" : "Broker");
                         });

TEST_P(Select, AReplyPutWithACorrelIdIsReachedOnlyByIt) { CheckSelect(); }

}  // namespace
