// The universal-life coverage page offscreen on a five-life proposal holding every rider family: the page's
// set-up (window, controls, participant load, list), one refresh of its coverage list, one save of a rider
// section; its checks: the layout of every section (HideTestAll), a section change with the base section's
// validation, and a product change, to the proposal's own product and to one that strips the riders of the five
// participants (their rows put back between runs).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "DApplication.h"
#include "ClipBuffer.h"
#include "DControls.h"
#include "DDialogContext.h"
#include "GULCoverage.h"
#include "ULBenchProposal.h"
#include "owl/mdi.h"
#include "owl/module.h"
#include "owl/win/winuser.h"

namespace {

struct Screens {
  Screens() : app((setenv("QT_QPA_PLATFORM", "offscreen", 1), "bench ulscreens_coverage")) {
    RegisterDialogControls();
    ui = LoadLibraryA("uitext.DLL");
    if (!ui) std::abort();
    GULValidator::SetMessageModule(ui);
    module = std::make_unique<TModule>("uitext", ui, false);
    client = new TMDIClient;
    main = new TDecoratedMDIFrame("bench", 0, *client, false);
    main->Attr.W = 1000;
    main->Attr.H = 760;
    main->SetModule(module.get());
    app.SetMainWindow(main);
    main->Create();
    proposal.install.info.m_pMainWindow = main;
    doc = proposal.doc.release();  // the view owns its document
    view = new GULView(doc, 0, false, 0);
    view->Attr.W = 800;
    view->Attr.H = 600;
    view->SetModule(module.get());
    view->Create();
  }
  // The page alone on its template, as the sheet makes it.
  GULCoverageDialogEx* Page() {
    auto* page = new GULCoverageDialogEx(view, "UL_DLG_COVERAGE");
    page->SetParent(main);
    page->Create();
    return page;
  }
  static void Drop(GULCoverageDialogEx* page) {
    page->Destroy();
    delete page;
  }

  ulbench::Proposal proposal{ulbench::Proposal::kEntered};
  DApplication app;
  HMODULE ui = nullptr;
  std::unique_ptr<TModule> module;
  TMDIClient* client = nullptr;
  TDecoratedMDIFrame* main = nullptr;
  GULDocument* doc = nullptr;
  GULView* view = nullptr;
};

Screens& Shared() {
  static Screens* screens = new Screens;  // lives to the end of the process, as the desktop's windows do
  return *screens;
}

void SetUp(benchmark::State& state) {
  Screens& s = Shared();
  for (auto _ : state) {
    GULCoverageDialogEx* page = s.Page();
    benchmark::DoNotOptimize(page->GetLines().size());
    state.PauseTiming();
    Screens::Drop(page);
    state.ResumeTiming();
  }
}
BENCHMARK(SetUp)->Unit(benchmark::kMillisecond);

void RefreshList(benchmark::State& state) {
  Screens& s = Shared();
  GULCoverageDialogEx* page = s.Page();
  for (auto _ : state) {
    page->refreshList();
    benchmark::DoNotOptimize(page->GetLines().size());
  }
  state.counters["lines"] = static_cast<double>(page->GetLines().size());
  Screens::Drop(page);
}
BENCHMARK(RefreshList)->Unit(benchmark::kMillisecond);

void SaveRiderInfo(benchmark::State& state) {
  Screens& s = Shared();
  GULCoverageDialogEx* page = s.Page();
  page->sincIndiv(0);
  for (auto _ : state) benchmark::DoNotOptimize(page->saveRiderInfo(6));
  Screens::Drop(page);
}
BENCHMARK(SaveRiderInfo)->Unit(benchmark::kMicrosecond);

// The page's reaction to a change of the symbol, through its control's context.
void Change(GULCoverageDialogEx* page, int symbol) {
  if (DDialogContext* c = page->GetContext(symbol)) {
    DDialogContext copy = *c;
    page->ControlChange(copy);
  }
}

void HideTestAll(benchmark::State& state) {
  Screens& s = Shared();
  GULCoverageDialogEx* page = s.Page();
  const int section = static_cast<int>(state.range(0));
  page->PokeInt(6323, section);
  page->m_iPreviousSection = page->m_iCurrentSection = section;
  for (auto _ : state) page->HideTestAll();
  Screens::Drop(page);
}
BENCHMARK(HideTestAll)->Arg(7)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

void SectionChange(benchmark::State& state) {
  Screens& s = Shared();
  GULCoverageDialogEx* page = s.Page();
  int to = 2;
  for (auto _ : state) {
    page->PokeInt(6323, to);
    Change(page, 6323);
    to = page->m_iCurrentSection == 7 ? 2 : 7;
  }
  Screens::Drop(page);
}
BENCHMARK(SectionChange)->Unit(benchmark::kMillisecond);

// The riders a product change may strip (those of choices 2 and 6), set over the participants.
int RidersSet(DRecSet* indivs) {
  static constexpr int kStrippable[] = {4140, 4141, 6000, 6658, 6004, 6007, 6013, 6017, 6020, 5835, 6651, 5837,
                                        5839, 5841, 6722, 6710, 5770, 5773, 6100, 6106, 4120, 4115, 4123};
  int n = 0;
  for (bool more = indivs->Rewind() && indivs->Skip(1); more; more = indivs->Skip(1))
    for (int flag : kStrippable) n += indivs->PeekInt(flag) != 0;
  return n;
}

// A product change by choice: 1 is the proposal's own product (nothing stripped), 2 (the RCA product) strips
// the term, critical-illness, waiver and children's riders of every participant and clears the other
// coverages, 6 (critical illness) strips the term, child and waiver riders. The participants, the product and
// the desktop's queue are put back between runs; the counters give the riders one change stripped and whether
// the product check took the choice.
void ProductChange(benchmark::State& state) {
  Screens& s = Shared();
  GULCoverageDialogEx* page = s.Page();
  DRecSet* indivs = s.doc->GetUL()->GetIndivs();
  const int choice = static_cast<int>(state.range(0));
  const int type = s.doc->PeekInt(1197), before = s.doc->PeekInt(6338), multiple = s.doc->PeekInt(5035);
  DBlobClipBuffer kept(1, 1);
  indivs->PutAllInClipBuffer(kept);
  const int riders = RidersSet(indivs);
  int stripped = 0, taken = 0;
  for (auto _ : state) {
    page->PokeInt(6338, choice);
    Change(page, 6338);
    state.PauseTiming();
    stripped = riders - RidersSet(indivs);
    taken = s.doc->PeekInt(1197) != type || choice == 1;
    kept.Reset();
    indivs->Zap();
    indivs->GetAllFromClipBuffer(kept);
    s.doc->PokeInt(1197, type);
    s.doc->PokeInt(6338, before);
    s.doc->PokeInt(5035, multiple);
    MSG msg;
    while (PeekMessageA(&msg, s.main->HWindow, 0, 0, PM_REMOVE)) {
    }
    state.ResumeTiming();
  }
  state.counters["riders"] = riders;
  state.counters["stripped"] = stripped;
  state.counters["taken"] = taken;
  Screens::Drop(page);
}
BENCHMARK(ProductChange)->Arg(1)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
