// A page's refresh on a five-life universal-life proposal: the availability of every field the rules answer and
// the type-code validity of their list entries, on the sample installation.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "GULValidator.h"
#include "ULBenchProposal.h"
#include "ulsym.h"

namespace {

// The shared five-life proposal in comprehensive mode, its first participant being edited, and the contexts of
// every field and list the rules answer.
struct Proposal {
  Proposal() {
    GULDocument* doc = sample.doc.get();
    doc->PokeInt(ulsym::FormOfTheProposal, 3);
    DRecSet* p = doc->GetUL()->GetIndivs();
    p->GoTop();
    doc->setRecID(static_cast<int>(p->GetIndex()));
    site = std::make_unique<GULDocumentSite>(doc);
    validator = std::make_unique<GULValidator>(site.get());
    for (int s : ulvalid::AvailabilitySymbols()) fields.push_back(validator->GetContext(s));
    for (int s : ulvalid::TypecodeSymbols()) lists.push_back(validator->GetContext(s));
  }
  ~Proposal() { validator.reset(); }
  ulbench::Proposal sample;
  std::unique_ptr<GULDocumentSite> site;
  std::unique_ptr<GULValidator> validator;
  std::vector<DContext> fields, lists;
};

Proposal& Shared() {
  static Proposal proposal;
  return proposal;
}

// Every field of the rules' tables asked once, as a page refresh asks them.
void BM_AvailabilityEveryField(benchmark::State& state) {
  Proposal& p = Shared();
  for (auto _ : state)
    for (DContext& c : p.fields) benchmark::DoNotOptimize(p.validator->AvailabilityTest(c));
  state.counters["fields"] = static_cast<double>(p.fields.size());
}
BENCHMARK(BM_AvailabilityEveryField)->Unit(benchmark::kMicrosecond);

// Every field of the tables with one entry, and every list with entries 0 to 11.
void BM_TypecodeEveryList(benchmark::State& state) {
  Proposal& p = Shared();
  for (auto _ : state) {
    for (DContext& c : p.fields) benchmark::DoNotOptimize(p.validator->IsTypecodeValid(c, 1));
    for (DContext& c : p.lists)
      for (int code = 0; code < 12; ++code) benchmark::DoNotOptimize(p.validator->IsTypecodeValid(c, code));
  }
}
BENCHMARK(BM_TypecodeEveryList)->Unit(benchmark::kMicrosecond);

}  // namespace
