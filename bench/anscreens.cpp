// The annuity screens offscreen on the sample installation: a proposal's view made and its comprehensive sheet
// shown on its first page (within 50 ms); a page's set-up (within 10 ms); a field change with its cascade (within
// 10 ms); the returns grid opened with its 100 rows (within 50 ms) and an average typed with the rows rescaled
// (within 2 ms); the hit areas' answers (CanHit), the dispatch of a click (Hit on a section button) and the page jumps (WhatIsNextPage), a million calls each (within
// 50 ms each).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ANDOCUM.h"
#include "BenchInstallation.h"
#include "DApplication.h"
#include "DControls.h"
#include "GANVariableRates.h"
#include "GANView.h"
#include "allsym.h"
#include "ansym.h"
#include "owl/mdi.h"
#include "owl/module.h"
#include "owl/win/winuser.h"
#include "sharedforms/GRuleSet.h"

namespace {

const bool kOffscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), true);

// A view that builds no report.
class BenchView : public GANView {
 public:
  using GANView::GANView;
  void BuildReport(bool) override {}
};

// A click that asks for no redraw.
class QuietHit : public DHitContext {
 public:
  QuietHit() : DHitContext(nullptr, nullptr) {}
  void UpdateHit(char*, int) override {}
};

// The installation, an application with an MDI frame and the English resource library.
struct Screens {
  Screens() : install({"src/ANTCC.TCC"}, {"src/ANCTL.CTL"}), app("Plenora annuity screens benchmark") {
    RegisterDialogControls();
    ui = LoadLibraryA("uitext.DLL");
    if (!ui) std::abort();
    GRuleFcts::SetMessageModule(ui);
    module = std::make_unique<TModule>("uitext", ui, false);
    client = new TMDIClient;
    main = new TDecoratedMDIFrame("Plenora", 0, *client, false);
    main->Attr.W = 1400;
    main->Attr.H = 900;
    main->SetModule(module.get());
    app.SetMainWindow(main);
    if (!main->Create()) std::abort();
    main->ShowWindow(SW_SHOW);
    install.info.m_pMainWindow = main;
  }
  // A new joint-annuity proposal in its view (the view owns the document).
  BenchView* MakeView() {
    auto* doc = new GANDocument(nullptr, install.session.get());
    doc->CreateProposalRec(9);
    doc->PokeInt(allsym::ProductType, 9);
    auto* view = new BenchView(doc, 0);
    view->SetParent(client);
    view->Attr.W = 800;
    view->Attr.H = 600;
    view->SetModule(module.get());
    if (!view->Create()) std::abort();
    return view;
  }
  bench::Installation install;
  DApplication app;
  HMODULE ui = nullptr;
  std::unique_ptr<TModule> module;
  TMDIClient* client = nullptr;
  TDecoratedMDIFrame* main = nullptr;
};

// Lives to the end of the process, as the desktop's windows do; only its data folder is removed at exit.
Screens& Shared() {
  static Screens* screens = new Screens;
  static struct Folder {
    ~Folder() { std::filesystem::remove_all(screens->install.path); }
  } folder;
  return *screens;
}

// The view made and its sheet up on its first page (the time to the sheet's modal loop taking its first event),
// then the sheet cancelled and the view destroyed (not counted).
void BM_ViewAndSheetShown(benchmark::State& state) {
  Screens& s = Shared();
  int shown = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    BenchView* view = s.MakeView();
    double seconds = 0;
    QTimer::singleShot(0, [&] {
      GANAdvancedProperty* sheet = view->GetSheet();
      if (sheet && sheet->HWindow && IsWindowVisible(sheet->HWindow) && sheet->GetEntryCount() > 0) ++shown;
      seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
      if (sheet && sheet->HWindow) SendMessageA(sheet->HWindow, WM_COMMAND, IDCANCEL, 0);
    });
    view->ExecAdvancedDialog();
    state.SetIterationTime(seconds);
    view->Destroy();
    s.app.PumpWaitingMessages();
  }
  state.counters["shown"] = shown;
}
BENCHMARK(BM_ViewAndSheetShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A page made and set up over its template (its controls made, set up and filled), then destroyed (not counted).
void BM_PageSetUp(benchmark::State& state) {
  Screens& s = Shared();
  static BenchView* view = s.MakeView();
  for (auto _ : state) {
    auto page = std::make_unique<GANProposalDialog>(view, "ANN_Tab1");
    page->SetParent(s.main);
    if (!page->Create()) std::abort();
    state.PauseTiming();
    page->Destroy();
    page.reset();
    s.app.PumpWaitingMessages();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PageSetUp)->Unit(benchmark::kMillisecond)->Iterations(10);

// A field change with its whole cascade on a shown page: the annuity type moved between single life and term
// certain, each change running its deletions, defaults, rates and the rule set's checks (within 10 ms).
void BM_FieldChangeCascade(benchmark::State& state) {
  Screens& s = Shared();
  static BenchView* view = s.MakeView();
  auto page = std::make_unique<GANProposalDialog>(view, "ANN_Tab1");
  page->SetParent(s.main);
  if (!page->Create()) std::abort();
  DContext field(page->GetDocument(), ansym::AnnuityType);
  DDialogContext context(page.get(), nullptr, field, 0);
  int type = 1;
  for (auto _ : state) {
    type = type == 1 ? 3 : 1;
    page->PokeInt(ansym::AnnuityType, type);
    page->ControlChange(context);
  }
  page->Destroy();
}
BENCHMARK(BM_FieldChangeCascade)->Unit(benchmark::kMillisecond)->Iterations(20);

// The returns grid of a proposal that never had its returns set: built, its 100 rows filled from the fund mix and
// their bands computed (within 50 ms).
void BM_ReturnsGridOpened(benchmark::State& state) {
  Screens& s = Shared();
  static BenchView* view = s.MakeView();
  GANDocument* doc = view->GetANDocument();
  doc->PokeDouble(ansym::AllocCdnEquity, 1.0);
  for (auto _ : state) {
    state.PauseTiming();
    doc->PokeInt(ansym::GridInitialised, 0);
    doc->GetAN()->GetVariableRates()->Zap();
    state.ResumeTiming();
    GANVariableRatesDialog grid(doc, s.main);
    grid.SetParent(s.main);
    if (!grid.Create()) std::abort();
    state.PauseTiming();
    grid.Destroy();
    s.app.PumpWaitingMessages();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReturnsGridOpened)->Unit(benchmark::kMillisecond)->Iterations(10);

// An average typed into the open grid: the first years refilled from the fund mix and rescaled to it, with the
// correction pass (within 2 ms).
void BM_ReturnsAverageTyped(benchmark::State& state) {
  Screens& s = Shared();
  static BenchView* view = s.MakeView();
  GANDocument* doc = view->GetANDocument();
  doc->PokeDouble(ansym::AllocCdnEquity, 1.0);
  GANVariableRatesDialog grid(doc, s.main);
  grid.SetParent(s.main);
  if (!grid.Create()) std::abort();
  DContext field(doc, ansym::AverageReturn);
  DDialogContext context(&grid, nullptr, field, 0);
  double average = 0.04;
  for (auto _ : state) {
    average = average == 0.04 ? 0.06 : 0.04;
    grid.PokeDouble(ansym::AverageReturn, average);
    grid.ControlChange(context);
  }
  grid.Destroy();
}
BENCHMARK(BM_ReturnsAverageTyped)->Unit(benchmark::kMillisecond)->Iterations(50);

// The ids of the hit table with others around them (answered no).
constexpr int kIds[] = {ansym::ProducerFirstNameProposal, ansym::ProducerLastNameProposal, allsym::FirstName,
                        allsym::LastName, allsym::MiddleName, ansym::WholeReportSectionButton,
                        ansym::SectionButton14303, ansym::SectionButton14306, ansym::VariableReturnsHitArea,
                        ansym::PremiumAmt, ansym::AnnuityAmt, ansym::PrimeBirthDate};
constexpr int kIdCount = static_cast<int>(std::size(kIds));

void BM_CanHitMillion(benchmark::State& state) {
  static BenchView* view = Shared().MakeView();
  for (auto _ : state) {
    int yes = 0;
    for (int i = 0; i < 1000000; ++i) yes += view->CanHitItem(kIds[i % kIdCount]) ? 1 : 0;
    benchmark::DoNotOptimize(yes);
  }
}
BENCHMARK(BM_CanHitMillion)->Unit(benchmark::kMillisecond);

void BM_HitMillion(benchmark::State& state) {
  static BenchView* view = Shared().MakeView();
  QuietHit hit;
  for (auto _ : state) {
    for (int i = 0; i < 1000000; ++i)
      view->HitItem(GANView::SectionButtons()[static_cast<size_t>(i % 7)], &hit);
  }
}
BENCHMARK(BM_HitMillion)->Unit(benchmark::kMillisecond);

void BM_WhatIsNextPageMillion(benchmark::State& state) {
  static BenchView* view = Shared().MakeView();
  const char* const reports[] = {"rep70.rpt", "REP71.FRC", "171.RPT"};
  const int pages[] = {2, 23, 30, 31, 36, 5};
  for (auto _ : state) {
    int sum = 0;
    for (int i = 0; i < 1000000; ++i) sum += view->WhatIsNextPage(reports[i % 3], pages[i % 6]);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_WhatIsNextPageMillion)->Unit(benchmark::kMillisecond);

}  // namespace
