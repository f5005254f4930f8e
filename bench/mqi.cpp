// Round trips of a 20 kB persistent request through the back-office simulator, as the link makes them: MQPUT1 of
// the request, a browse with wait of the reply by correlation id, and the reply's get by its MsgId. On the
// embedded queue manager (a spool of its own) and on a broker of its own (rabbitmq-server on loopback).
#include <benchmark/benchmark.h>

#include <memory>

#include "BrokerProcess.h"
#include "MqiKit.h"

using namespace pln::mqtest;

namespace {

std::string Request() {
  std::string r = std::string(8, ' ') + "11111111" "22222222" "advisor1";
  r += "XOV  advisor1XOV" + std::string(5, '\0') + "1.00Q009REF-1          NNNL20300101 10:00:00" +
       std::string(17, ' ');
  r += "0010020000B000" + std::string(20000, 'q');
  return r;
}

void RoundTrips(benchmark::State& state) {
  const std::string request = Request();
  Conn c;
  MQHOBJ replies = c.Open("XOV.REPLY", MQOO_INPUT_SHARED | MQOO_BROWSE);
  std::vector<char> buffer(0x400000);  // the link's buffer, made once
  MQLONG length = 0, cc = 0, reason = 0;
  for (auto _ : state) {
    MQOD od = MQOD_DEFAULT;
    std::memcpy(od.ObjectName, "XOV.REQUEST", 11);
    MQMD md = MQMD_DEFAULT;
    md.MsgType = MQMT_REQUEST;
    md.Persistence = MQPER_PERSISTENT;
    std::memcpy(md.ReplyToQ, "XOV.REPLY", 9);
    MQPMO pmo{MQPMO_NO_SYNCPOINT};
    MQPUT1(c.Handle(), &od, &md, &pmo, static_cast<MQLONG>(request.size()), const_cast<char*>(request.data()), &c.cc,
           &c.reason);
    MQMD browse = MQMD_DEFAULT;
    std::memcpy(browse.CorrelId, md.MsgId, 24);
    MQGMO wait{MQGMO_BROWSE_FIRST | MQGMO_WAIT, 10000};
    MQGET(c.Handle(), replies, &browse, &wait, static_cast<MQLONG>(buffer.size()), buffer.data(), &length, &cc,
          &reason);
    if (reason != MQRC_NONE) return state.SkipWithError("no reply");
    MQMD take = MQMD_DEFAULT;
    std::memcpy(take.MsgId, browse.MsgId, 24);
    std::memcpy(take.CorrelId, browse.CorrelId, 24);
    MQGMO now{MQGMO_NO_WAIT, 0};
    MQGET(c.Handle(), replies, &take, &now, static_cast<MQLONG>(buffer.size()), buffer.data(), &length, &cc, &reason);
    if (reason != MQRC_NONE) return state.SkipWithError("reply gone");
  }
  state.counters["round trips/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

struct Simulator {
  explicit Simulator(const std::string& folder) {
    pid = Spawn({PLN_BACKOFFICE, "--log", folder + "/backoffice.log"}, "/dev/null", folder + "/backoffice.err");
  }
  ~Simulator() {
    ::kill(pid, SIGTERM);
    Wait(pid);
  }
  pid_t pid;
};

void BM_RoundTripEmbedded(benchmark::State& state) {
  TempFolder folder;
  pln::test::ScopedEnv windows("PLENORA_WINDIR", PLN_BACKOFFICE_FIXTURES "/windows"), server("MQSERVER", nullptr),
      data("MQDATA", folder.Path() + "/mqspool");
  Simulator sim(folder.Path());
  RoundTrips(state);
}
BENCHMARK(BM_RoundTripEmbedded)->UseRealTime()->MinTime(2.0);

void BM_RoundTripBroker(benchmark::State& state) {
  BrokerProcess broker;
  pln::test::ScopedEnv windows("PLENORA_WINDIR", PLN_BACKOFFICE_FIXTURES "/windows"),
      server("MQSERVER", broker.Server()), table("MQCHLTAB", broker.PasswordFile());
  Simulator sim(broker.Folder());
  RoundTrips(state);
}
BENCHMARK(BM_RoundTripBroker)->UseRealTime()->MinTime(2.0);

}  // namespace
