// The universal-life coverage page's checks offscreen on a five-life proposal holding every rider family: the
// layout of every section (HideTestAll), a section change with the base section's validation, and a product
// change that strips the riders of the five participants (their rows put back between runs).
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
  Screens() : app((setenv("QT_QPA_PLATFORM", "offscreen", 1), "bench ulscreens_coveragechecks")) {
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
    proposal.info.m_pMainWindow = main;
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

  ulbench::Proposal proposal;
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

void ProductChange(benchmark::State& state) {
  Screens& s = Shared();
  GULCoverageDialogEx* page = s.Page();
  DRecSet* indivs = s.doc->GetUL()->GetIndivs();
  DBlobClipBuffer kept(1, 1);
  indivs->PutAllInClipBuffer(kept);
  for (auto _ : state) {
    page->PokeInt(6338, 1);
    Change(page, 6338);
    state.PauseTiming();
    kept.Reset();
    indivs->Zap();
    indivs->GetAllFromClipBuffer(kept);
    state.ResumeTiming();
  }
  Screens::Drop(page);
}
BENCHMARK(ProductChange)->Unit(benchmark::kMillisecond);

}  // namespace
