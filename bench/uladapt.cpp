// The universal-life engine adaptor's pre-calculation of a five-life proposal with every rider family, on the
// sample installation.
#include <benchmark/benchmark.h>

#include "GulcalcAdaptor.h"
#include "ULBenchProposal.h"

namespace {

void BM_DoPreCalcProcessing(benchmark::State& state) {
  ulbench::Proposal proposal;
  proposal.doc->LoadEngine();
  GEngineAdaptor* adaptor = proposal.doc->GetEngineAdaptor();
  for (auto _ : state) benchmark::DoNotOptimize(adaptor->DoPreCalcProcessing());
}
BENCHMARK(BM_DoPreCalcProcessing)->Unit(benchmark::kMillisecond);

}  // namespace
