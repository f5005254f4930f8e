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

// Replies for several requests put interleaved, the broker restarted between the puts and the gets: a new MQCONN
// of the thread whose connection was lost connects anew (no MQDISC first), and each request's replies are got by
// its own correlation id, as the link gets them (a browse, then the destructive get of its message id), all of
// them, in order.
TEST_F(Broker, InterleavedRepliesGotByCorrelIdAcrossARestart) {
  const std::vector<std::string> requests{"advisor1", "advisor2", "advisor3"};
  MQHCONN before = MQHC_UNUSABLE_HCONN;
  {
    Conn c;
    ASSERT_EQ(c.reason, MQRC_NONE);
    MQHOBJ out = c.Open("REPLIES", MQOO_OUTPUT);
    for (int i = 0; i < 5; ++i)
      for (const std::string& r : requests) {
        MQMD md = MQMD_DEFAULT;
        md.MsgType = MQMT_REPLY;
        md.Persistence = MQPER_PERSISTENT;
        SetCorrel(md, r);
        ASSERT_EQ(c.Put(out, r + "-" + std::to_string(i), md), MQRC_NONE);
      }
    // One left connected across the restart.
    MQLONG cc = 0, reason = 0;
    MQCONN(const_cast<char*>("QM"), &before, &cc, &reason);
    EXPECT_EQ(reason, MQRC_ALREADY_CONNECTED);
    broker.Stop();
    ASSERT_TRUE(broker.Start());
    MQHOBJ probe = MQHO_UNUSABLE_HOBJ;
    MQOD od = MQOD_DEFAULT;
    std::memcpy(od.ObjectName, "REPLIES", 7);
    MQOPEN(before, &od, MQOO_OUTPUT, &probe, &cc, &reason);
    EXPECT_TRUE(reason == MQRC_CONNECTION_BROKEN || reason == MQRC_Q_MGR_STOPPING) << reason;
    MQHCONN after = MQHC_UNUSABLE_HCONN;
    MQCONN(const_cast<char*>("QM"), &after, &cc, &reason);
    EXPECT_EQ(reason, MQRC_NONE);
    EXPECT_NE(after, before);
    MQOPEN(before, &od, MQOO_OUTPUT, &probe, &cc, &reason);
    EXPECT_EQ(reason, MQRC_HCONN_ERROR);  // the lost handle was ended by the new MQCONN
    MQDISC(&after, &cc, &reason);
  }
  Conn c;
  ASSERT_EQ(c.reason, MQRC_NONE);
  MQHOBJ in = c.Open("REPLIES", MQOO_INPUT_SHARED | MQOO_BROWSE);
  for (int i = 0; i < 5; ++i)
    for (auto r = requests.rbegin(); r != requests.rend(); ++r) {
      MQMD md = MQMD_DEFAULT;
      SetCorrel(md, *r);
      std::string text;
      ASSERT_EQ(c.Get(in, md, MQGMO_BROWSE_FIRST | MQGMO_WAIT, text, 65536, 5000), MQRC_NONE) << *r << " " << i;
      EXPECT_EQ(text, *r + "-" + std::to_string(i));
      MQMD take = MQMD_DEFAULT;
      std::memcpy(take.MsgId, md.MsgId, sizeof take.MsgId);
      std::memcpy(take.CorrelId, md.CorrelId, sizeof take.CorrelId);
      EXPECT_EQ(c.Get(in, take, MQGMO_NO_SYNCPOINT, text), MQRC_NONE);
      EXPECT_EQ(text, *r + "-" + std::to_string(i));
    }
  for (const std::string& r : requests) {
    MQMD md = MQMD_DEFAULT;
    SetCorrel(md, r);
    std::string text;
    EXPECT_EQ(c.Get(in, md, MQGMO_NO_WAIT, text), MQRC_NO_MSG_AVAILABLE) << r;
  }
}

// A queue of one correlation id that the broker deleted, unused past its expiry (here a policy of the broker's
// shortens it to a second): a get by that id and a reply put to it declare it again, and the reply is got.
TEST_F(Broker, AReplyQueueTheBrokerExpiredIsDeclaredAgain) {
  ASSERT_EQ(broker.Ctl({"set_policy", "--apply-to", "queues", "expire-replies", "^EXPIRED\\.", "{\"expires\":1000}"}),
            0);
  MQMD addressed = MQMD_DEFAULT;
  SetCorrel(addressed, "advisor1");
  std::string queue = "EXPIRED.";
  for (MQBYTE b : addressed.CorrelId) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", b);
    queue += two;
  }
  // Until the broker no longer lists the queue.
  auto expired = [&] {
    for (int i = 0; i < 30; ++i) {
      std::string listed;
      if (broker.Ctl({"list_queues", "--quiet", "name"}, &listed) == 0 && listed.find(queue) == std::string::npos)
        return true;
      ::usleep(300000);
    }
    return false;
  };
  Conn c;
  ASSERT_EQ(c.reason, MQRC_NONE);
  MQHOBJ out = c.Open("EXPIRED", MQOO_OUTPUT), in = c.Open("EXPIRED", MQOO_INPUT_SHARED | MQOO_BROWSE);
  // As the link receives a reply: a browse by its correlation id, then the destructive get of its message id.
  auto received = [&] {
    MQMD md = MQMD_DEFAULT;
    SetCorrel(md, "advisor1");
    std::string text;
    const MQLONG reason = c.Get(in, md, MQGMO_BROWSE_FIRST | MQGMO_WAIT, text, 65536, 5000);
    if (reason != MQRC_NONE) return "reason " + std::to_string(reason);
    MQMD take = MQMD_DEFAULT;
    std::memcpy(take.MsgId, md.MsgId, 24);
    std::memcpy(take.CorrelId, md.CorrelId, 24);
    std::string taken;
    return c.Get(in, take, MQGMO_NO_WAIT, taken) == MQRC_NONE && taken == text ? text : "not taken: " + text;
  };
  auto putReply = [&](const std::string& text) {
    MQMD md = MQMD_DEFAULT;
    md.MsgType = MQMT_REPLY;
    md.Persistence = MQPER_PERSISTENT;
    SetCorrel(md, "advisor1");
    return c.Put(out, text, md);
  };
  ASSERT_EQ(putReply("before"), MQRC_NONE);
  EXPECT_EQ(received(), "before");
  ASSERT_TRUE(expired());
  MQMD md = MQMD_DEFAULT;
  SetCorrel(md, "advisor1");
  std::string text;
  EXPECT_EQ(c.Get(in, md, MQGMO_NO_WAIT, text), MQRC_NO_MSG_AVAILABLE);
  ASSERT_TRUE(expired());
  ASSERT_EQ(putReply("after"), MQRC_NONE);
  EXPECT_EQ(received(), "after");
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

// TLS to the tests' broker with its throw-away authority, on the loopback: the broker's certificate is verified
// against the authority configured (else the system's, which never signed it) and the name connected to; plain
// AMQP to another host is refused unless the setting says so in so many words.
TEST(BrokerTls, TheBrokerIsVerifiedAndPlainAmqpStaysOnTheLoopback) {
  BrokerProcess broker(true);
  ASSERT_TRUE(broker.Started()) << ReadFile(broker.Folder() + "/broker.out");
  TempFolder work;
  pln::test::ScopedEnv table{"MQCHLTAB", broker.PasswordFile()};
  pln::test::ScopedEnv trace{"MQTRACE", work.Path() + "/mqi.log"};
  const std::string tlsByAddress = "amqps://plenora@127.0.0.1:" + std::to_string(broker.TlsPort()) + "/";
  const std::string tlsToPlain = "amqps://plenora@localhost:" + std::to_string(broker.Port()) + "/";
  // 0.0.0.0 reaches this machine's listeners but is no loopback address: it stands for another host.
  const std::string plainElsewhere = "amqp://plenora@0.0.0.0:" + std::to_string(broker.Port()) + "/";
  struct Case {
    const char* what;
    std::string server, ca, plain;
    MQLONG expected;
  } cases[] = {
      {"TLS, the broker's authority configured", broker.TlsServer(), broker.CaFile(), "", MQRC_NONE},
      {"TLS, the system's authorities", broker.TlsServer(), "", "", MQRC_SSL_INITIALIZATION_ERROR},
      {"TLS, another authority", broker.TlsServer(), broker.OtherCaFile(), "", MQRC_SSL_INITIALIZATION_ERROR},
      {"TLS, a name the certificate is not for", tlsByAddress, broker.CaFile(), "", MQRC_SSL_INITIALIZATION_ERROR},
      {"TLS to a plain listener", tlsToPlain, broker.CaFile(), "", MQRC_SSL_INITIALIZATION_ERROR},
      {"plain, on the loopback", broker.Server(), "", "", MQRC_NONE},
      {"plain, to another host", plainElsewhere, "", "", MQRC_SECURITY_ERROR},
      {"plain, to another host, not in so many words", plainElsewhere, "", "yes", MQRC_SECURITY_ERROR},
      {"plain, to another host, allowed in so many words", plainElsewhere, "", "CLEARTEXT-TO-REMOTE-BROKER-ALLOWED",
       MQRC_NONE},
      {"plain, to a remote name", "amqp://plenora@broker.example.com:5672/", "", "", MQRC_SECURITY_ERROR},
  };
  for (const Case& k : cases) {
    pln::test::ScopedEnv s("MQSERVER", k.server), ca("MQSSLCAFILE", k.ca.empty() ? nullptr : k.ca.c_str()),
        plain("MQPLAINREMOTE", k.plain.empty() ? nullptr : k.plain.c_str());
    Conn c;
    EXPECT_EQ(c.reason, k.expected) << k.what;
    if (k.expected != MQRC_NONE) continue;
    // A message through the connection, there and back.
    MQHOBJ q = c.Open("TLS", MQOO_OUTPUT | MQOO_INPUT_SHARED);
    EXPECT_EQ(c.Put(q, std::string("through ") + k.what), MQRC_NONE) << k.what;
    EXPECT_EQ(c.GetText(q), std::string("through ") + k.what);
    c.Close(q);
  }
  const std::string log = ReadFile(work.Path() + "/mqi.log");
  EXPECT_NE(log.find("plain amqp:// to broker.example.com, another host, is refused"), std::string::npos) << log;
  EXPECT_EQ(log.find(broker.Password()), std::string::npos);
}

}  // namespace
