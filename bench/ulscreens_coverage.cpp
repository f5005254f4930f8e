// The universal-life coverage page offscreen on a five-life proposal holding every rider family: the page's
// set-up (window, controls, participant load, list), one refresh of its coverage list and one save of a rider
// section.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "DApplication.h"
#include "DControls.h"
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

}  // namespace
