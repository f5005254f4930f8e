// The spool under load: four producer and four consumer processes over 20,000 messages, each got once.
// Open fault: now and then (about one run in four) a producer's last message is got by no consumer within their
// 20 s waits and is still queued afterwards; not yet found. Until it is, this program is built but not run by
// ctest: run build/bin/mqic32_load_tests by hand.
#include <gtest/gtest.h>

#include "MqiChecks.h"
#include "win32/testsupport.h"

using namespace pln::mqtest;

namespace {

class SpoolLoad : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string spool = folder.Path() + "/mqspool";
  pln::test::ScopedEnv server{"MQSERVER", nullptr};
  pln::test::ScopedEnv data{"MQDATA", spool};
  pln::test::ScopedEnv trace{"MQTRACE", nullptr};
};

TEST_F(SpoolLoad, FourProducersFourConsumers) { CheckManyProducersAndConsumers(folder.Path()); }

}  // namespace
