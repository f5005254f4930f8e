// The broker back end against a rabbitmq-server of the test's own.
#include <gtest/gtest.h>

#include "BrokerProcess.h"
#include "MqiChecks.h"

using namespace pln::mqtest;

namespace {

class Broker : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(broker.Started()) << ReadFile(broker.Folder() + "/broker.out"); }
  BrokerProcess broker;
  TempFolder work;
  pln::test::ScopedEnv server{"MQSERVER", broker.Server()};
  pln::test::ScopedEnv table{"MQCHLTAB", broker.PasswordFile()};
  pln::test::ScopedEnv trace{"MQTRACE", work.Path() + "/mqi.log"};
};

TEST_F(Broker, Calls) {
  CheckFields();
  CheckOrder();
  CheckBrowse(true);
  CheckSelect(true);
  CheckExpiry();
  CheckTruncation();
  CheckSyncpoint();
  CheckReasons();
  CheckWaitAcrossProcesses(work.Path());
}

TEST_F(Broker, ProducersConsumersAndKills) {
  CheckManyProducersAndConsumers(work.Path());
  CheckKilledProducer(work.Path());
  CheckKilledConsumer(work.Path(), 500);
}

TEST_F(Broker, RestartKeepsPersistentMessages) {
  Conn c;
  ASSERT_EQ(c.reason, MQRC_NONE);
  MQHOBJ out = c.Open("RESTART", MQOO_OUTPUT);
  MQMD persistent = MQMD_DEFAULT;
  persistent.Persistence = MQPER_PERSISTENT;
  ASSERT_EQ(c.Put(out, "kept", persistent), MQRC_NONE);
  ASSERT_EQ(c.Put(out, "not persistent"), MQRC_NONE);
  broker.Stop();
  // The connection across the stop: broken (2162 when it heard the broker close it), and stays so.
  const MQLONG first = c.Put(out, "lost");
  EXPECT_TRUE(first == MQRC_CONNECTION_BROKEN || first == MQRC_Q_MGR_STOPPING) << first;
  EXPECT_EQ(c.Put(out, "lost"), first);
  ASSERT_TRUE(broker.Start());
  EXPECT_EQ(c.Put(out, "lost"), first);
  MQHCONN h = c.Handle();
  MQLONG cc, reason;
  MQDISC(&h, &cc, &reason);
  EXPECT_EQ(reason, first);
  Conn again;
  ASSERT_EQ(again.reason, MQRC_NONE);
  EXPECT_EQ(Drain("RESTART"), std::vector<std::string>{"kept"});
}

TEST_F(Broker, PasswordOnlyFromAnOwnerOnlyFile) {
  struct Case {
    const char* what;
    std::string server, mode, content;
    MQLONG expected;
  };
  const std::string url = broker.Server();
  const Case cases[] = {
      {"the right password", url, "600", broker.Password(), MQRC_NONE},
      {"a file others may read", url, "644", broker.Password(), MQRC_SECURITY_ERROR},
      {"a wrong password", url, "600", "wrong", MQRC_NOT_AUTHORIZED},
      {"a password in the URL", "amqp://plenora:" + broker.Password() + "@127.0.0.1:1/", "600", broker.Password(),
       MQRC_ENVIRONMENT_ERROR},
      {"no port number", "amqp://plenora@127.0.0.1:x/", "600", broker.Password(), MQRC_ENVIRONMENT_ERROR},
  };
  const std::string file = work.Path() + "/pw";
  for (const Case& k : cases) {
    std::ofstream(file, std::ios::trunc) << k.content << "\n";
    ::chmod(file.c_str(), static_cast<mode_t>(std::stoi(k.mode, nullptr, 8)));
    pln::test::ScopedEnv s("MQSERVER", k.server), t("MQCHLTAB", file);
    Conn c;
    EXPECT_EQ(c.reason, k.expected) << k.what;
  }
  const std::string log = ReadFile(work.Path() + "/mqi.log");
  EXPECT_NE(log.find("refused the logon of plenora"), std::string::npos);
  EXPECT_EQ(log.find(broker.Password()), std::string::npos);
}

}  // namespace
