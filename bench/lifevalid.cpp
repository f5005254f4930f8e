// The life validator on a five-participant proposal: every symbol the availability rules name answered once,
// the list rules of every list with their whole range of codes, and the whole proposal validated.
#include <benchmark/benchmark.h>

#include <vector>

#include "ClipBuffer.h"
#include "GLFValidator.h"
#include "LFBenchProposal.h"

namespace {

using lfbench::Proposal;

// The proposal with its third participant being edited, and the validator over it.
struct Validated {
  Validated() : site(proposal.doc.get()), validator(&site) {
    DRecSet* p = proposal.doc->GetLF()->GetIndivs();
    p->GoTop();
    p->Skip(2);
    DBinaryClipBuffer image(1, 1);
    p->PutInClipBuffer(image);
    image.Reset();
    proposal.doc->GetLF()->GetIndiv()->GetFromClipBuffer(image);
    proposal.doc->PokeLong(lfsym::ParticipantBeingEdited, p->GetIndex());
  }
  Proposal proposal;
  GLFDocumentSite site;
  GLFValidator validator;
};

void BM_AvailabilityOfEverySymbol(benchmark::State& state) {
  Validated v;
  std::vector<DContext> contexts;
  for (int s : lfvalid::AvailabilitySymbols()) contexts.push_back(v.validator.GetContext(s));
  for (auto _ : state) {
    int sum = 0;
    for (DContext& c : contexts) sum += v.validator.AvailabilityTest(c);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["symbols"] = static_cast<double>(contexts.size());
}
BENCHMARK(BM_AvailabilityOfEverySymbol)->Unit(benchmark::kMicrosecond);

void BM_TypecodeOfAWholeList(benchmark::State& state) {
  Validated v;
  DContext c = v.validator.GetContext(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int offered = 0;
    for (int code = 0; code <= 160; ++code) offered += v.validator.IsTypecodeValid(c, code);
    benchmark::DoNotOptimize(offered);
  }
}
BENCHMARK(BM_TypecodeOfAWholeList)
    ->Arg(lfsym::Plan)
    ->Arg(lfsym::CoverageSelectedForRating)
    ->Arg(lfsym::PercentageExtraChoice)
    ->Arg(lfsym::Class)
    ->Unit(benchmark::kMicrosecond);

// The whole proposal validated as the view does before a calculation, every rider family held by the participants.
void BM_ValidateDocument(benchmark::State& state) {
  Validated v;
  DRecSet* p = v.proposal.doc->GetLF()->GetIndivs();
  const int riders[] = {lfsym::Term10, lfsym::Term20, lfsym::AccidentalDeathBenefit, lfsym::Ci10, lfsym::CI75Enhanced,
                        lfsym::MultipleChildrenCriticalIllnessRider, lfsym::WaiverOfPremium, lfsym::ChildRider};
  for (bool more = p->GoTop(); more && p->Valid(); more = p->Skip(1)) {
    for (int r : riders) p->PokeInt(r, 1);
    p->Flush();
  }
  for (auto _ : state) benchmark::DoNotOptimize(v.validator.ValidateDocument());
}
BENCHMARK(BM_ValidateDocument)->Unit(benchmark::kMicrosecond);

}  // namespace
