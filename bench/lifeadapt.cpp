// The life engine adaptor on the sample installation: the pre-calculation of a five-participant proposal with
// term, child and critical-illness riders, and a term-series proposal pre-calculated, calculated by lifecalc
// and read back.
#include <benchmark/benchmark.h>

#include "GLFEngineAdaptor.h"
#include "LFBenchProposal.h"

namespace {

using lfbench::Proposal;

// The riders of every family on each participant of the benchmark proposal.
void GiveRiders(GLFDocument& doc) {
  DRecSet* p = doc.GetLF()->GetIndivs();
  p->Rewind();
  while (p->Skip(1)) {
    for (int flag :
         {lfsym::Term10, lfsym::Term20, lfsym::LevelTermTo65Rider, lfsym::AccidentalDeathBenefit,
          lfsym::WaiverOfPremium, lfsym::Ci10, lfsym::CI75Enhanced, lfsym::MultipleChildrenCriticalIllnessRider})
      p->PokeInt(flag, 1);
    p->PokeInt(lfsym::Term10Duration, 10);
    p->PokeInt(lfsym::Term20Duration, 20);
    p->PokeInt(lfsym::CI10Duration, 10);
    p->PokeInt(lfsym::CI75EnhancedDuration, 20);
    p->Flush();
  }
}

// The pre-calculation alone, as the calculation runs it first.
class PreCalc : public GLFEngineAdaptor {
 public:
  using GLFEngineAdaptor::GLFEngineAdaptor;
  bool Run() { return DoPreCalcProcessing(); }
};

void BM_DoPreCalcProcessing(benchmark::State& state) {
  Proposal proposal;
  GiveRiders(*proposal.doc);
  PreCalc adaptor(proposal.doc.get(), 17);
  for (auto _ : state) benchmark::DoNotOptimize(adaptor.Run());
}
BENCHMARK(BM_DoPreCalcProcessing)->Unit(benchmark::kMillisecond);

void BM_TermSeriesCalculated(benchmark::State& state) {
  Proposal proposal;
  GLFDocument& doc = *proposal.doc;
  doc.CreateProposalRec(7);
  doc.PokeInt(lfsym::ProductType, 7);
  doc.PokeInt(lfsym::CoverageKind, 21);
  DRecSet* p = doc.GetLF()->GetIndivs();
  p->Append();
  p->PokeInt(lfsym::BaseInsured, 1);
  p->PokeInt(lfsym::PrimaryOwner, 1);
  p->PokeInt(lfsym::ClientKind, 1);
  p->PokeInt(lfsym::Class, 4);
  p->PokeJulian(lfsym::DateOfBirth, TJulian(CalcBirthdayNearestAge(45, GetSystemJulian())));
  p->Flush();
  doc.LoadEngine();
  GEngineAdaptor* adaptor = doc.GetEngineAdaptor();
  for (auto _ : state) benchmark::DoNotOptimize(adaptor && adaptor->Calculate());
}
BENCHMARK(BM_TermSeriesCalculated)->Unit(benchmark::kMillisecond);

}  // namespace
