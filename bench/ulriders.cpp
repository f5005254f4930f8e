// The rider upkeep and the duration vector of a universal-life proposal with five lives and every rider
// family, on the sample installation.
#include <benchmark/benchmark.h>

#include "ULBenchProposal.h"

namespace {

using ulbench::Proposal;

void BM_UpdateRiders(benchmark::State& state) {
  Proposal proposal;
  for (auto _ : state) proposal.doc->UpdateRiders();
}
BENCHMARK(BM_UpdateRiders);

void BM_MakeTDVector(benchmark::State& state) {
  Proposal proposal;
  int shortest = 0, longest = 0;
  proposal.doc->LEDurCalc(shortest, longest);
  for (auto _ : state) benchmark::DoNotOptimize(proposal.doc->MakeTDVector());
}
BENCHMARK(BM_MakeTDVector);

}  // namespace
