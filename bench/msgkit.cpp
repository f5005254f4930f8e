// The notification bus: a send to a registered model, directed and as a broadcast past two models that do not
// take it.
#include <benchmark/benchmark.h>

#include "VoskModel.h"

namespace {

class Answering : public CVoskModel {
 public:
  explicit Answering(int id) : CVoskModel(this), id_(id) {}
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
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
  Answering first(32), second(300), manager(75);
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 75, n++, nullptr)));
}
BENCHMARK(BM_SendBroadcast);

}  // namespace
