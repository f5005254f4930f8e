// The life document on the sample installation: a new proposal with its defaults, a stored five-participant
// proposal read back with its ratings and children, and every rider's availability for five participants.
#include <benchmark/benchmark.h>

#include "LFBenchProposal.h"

namespace {

using lfbench::Proposal;

void BM_CreateProposalRec(benchmark::State& state) {
  Proposal proposal;
  for (auto _ : state) benchmark::DoNotOptimize(proposal.doc->CreateProposalRec(7));
}
BENCHMARK(BM_CreateProposalRec)->Unit(benchmark::kMillisecond);

void BM_LoadLF(benchmark::State& state) {
  Proposal proposal;
  for (auto _ : state) delete proposal.doc->LoadLF(proposal.id, nullptr);
}
BENCHMARK(BM_LoadLF)->Unit(benchmark::kMicrosecond);

void BM_RiderAvailable(benchmark::State& state) {
  Proposal proposal;
  GLFDocument* doc = proposal.doc.get();
  DRecSet* p = doc->GetLF()->GetIndivs();
  struct Person {
    GLFDocument::WhichKind kind;
    long birth;
    bool owner;
  };
  Person people[5];
  int n = 0;
  p->Rewind();
  while (p->Skip(1) && n < 5)
    people[n++] = {doc->GetClientType(p), static_cast<long>(p->PeekJulian(lfsym::DateOfBirth)), doc->IsPersonAnOwner(p)};
  for (auto _ : state) {
    int available = 0;
    for (const Person& person : people)
      for (int r = 0; r < GLFDocument::kRiderCount; ++r)
        available += doc->RiderAvailable(static_cast<GLFDocument::WhichRider>(r), person.kind, person.birth,
                                         person.owner, 0, false, false, false);
    benchmark::DoNotOptimize(available);
  }
}
BENCHMARK(BM_RiderAvailable)->Unit(benchmark::kMicrosecond);

}  // namespace
