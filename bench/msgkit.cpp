// The notification bus: a send to a registered model, directed and as a broadcast past two models that do not
// take it.
#include <benchmark/benchmark.h>

#include "VoskModel.h"

namespace {

// Times the notification bus within the process, then whole message round trips to a simulator in
// a second process. In the bus benchmarks each model compares the message's id with its own, and
// the one that matches fills in the reply and clears the continue flag. The round trip needs its
// folders, settings and environment ready before the simulator is spawned, and the simulator is
// stopped only after the session is closed.
class Answering : public CVoskModel {
 public:
  explicit Answering(int id) : CVoskModel(this), id_(id) {}
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
    // On another id the flag is left as it came and the reply keeps its zeros. On a match the
    // reply carries 1 and the next sub-id, so a message with sub-id 4 is answered with 5.
    if (m->getMessageId() == id_) {
      reply.setAt(m->getMessageFrom(), this, 1, m->getMessageSubId() + 1, nullptr);
      continueFlag = 0;
    }
    return reply;
  }

 private:
  int id_;
};

void BM_SendDirected(benchmark::State& state) {
  Answering model(75);
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(CVoskModel::sendNotification(EventMessage(&model, nullptr, 75, n++, nullptr)));
}
BENCHMARK(BM_SendDirected);

void BM_SendBroadcast(benchmark::State& state) {
  // Only the third model has the id being sent; the null destination below makes the send a
  // broadcast.
  Answering first(32), second(300), manager(75);
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 75, n++, nullptr)));
}
BENCHMARK(BM_SendBroadcast);

}  // namespace

// A message of two blocks of 15 kB each sent through the message manager and its reply received, over the
// embedded queue manager, with the back-office simulator answering; the session open throughout.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "AppConfig.h"
#include "MessageMngr.h"
#include "TempFolders.h"

extern char** environ;

namespace {

void BM_RoundTrip(benchmark::State& state) {
  pln::test::TempFolder folder("plnbench-");
  const std::string root = folder.path();
  std::filesystem::create_directories(root + "/windows");
  std::filesystem::create_directories(root + "/data");
  std::filesystem::copy_file(PLN_MSGKIT_FIXTURES "/windows/mi_xov.ini", root + "/windows/mi_xov.ini");
  std::ofstream(root + "/windows/vosk.ini") << "[V34.00]\nDATAPATH=" << root << "/data/\n";
  // Creates an empty script, so that the path given to the simulator exists.
  std::ofstream(root + "/script") << "";
  ::setenv("PLENORA_WINDIR", (root + "/windows").c_str(), 1);
  ::setenv("MQDATA", (root + "/mqspool").c_str(), 1);
  ::setenv("S_USER", "advisor1", 1);
  ::unsetenv("MQSERVER");
  CAppConfig::Init("");
  std::string program = PLN_BACKOFFICE, script = "--script", scriptFile = root + "/script", log = "--log",
              logFile = root + "/backoffice.log";
  char* argv[] = {program.data(), script.data(), scriptFile.data(), log.data(), logFile.data(), nullptr};
  pid_t simulator = -1;
  // The child inherits this process's environment, so the variables above must be set first for
  // both sides to use the same queue folder.
  posix_spawn(&simulator, argv[0], nullptr, nullptr, argv, environ);
  {
    // The manager lives in an inner block, so it is destroyed while the simulator is still
    // running.
    CMessageMngr mngr;
    showOffXovError();
    OpenSessionXOV();
    const std::string block(15 * 1024, 'q');
    for (auto _ : state) {
      const int id = mngr.Create("Q009", true);
      // The zeroed record ends each text with a null: the fields start at 0, 9 and 14, and "1.00"
      // fills 9 to 12, leaving 13 as its end.
      char record[40] = {0};
      std::strcpy(record, "PLENORA");
      std::strcpy(record + 9, "1.00");
      std::strcpy(record + 14, "REF-B");
      LONGVOID header{40, record};
      mngr.RegisterHeader(id, &header);
      for (int i = 0; i < 2; ++i) mngr.RegisterBuffer(id, new CMessageBuffer(id, block.data(), static_cast<int>(block.size())));
      if (!mngr.Send(id, true)) state.SkipWithError("not sent");
      const int reply = mngr.Receive("Q109");
      if (reply < 0) state.SkipWithError("no reply");
      // Request and reply are separate messages with their own ids, so both are detached each
      // round, within the timing.
      mngr.Detach(id);
      mngr.Detach(reply);
    }
    CloseSessionXOV();
  }
  ::kill(simulator, SIGTERM);
  ::waitpid(simulator, nullptr, 0);
}
BENCHMARK(BM_RoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
