// The universal-life screens offscreen on the sample installation: a proposal's view made and its comprehensive
// sheet shown on its first page; the report hit areas' answers (CanHit), the dispatch of a click (Hit) and the
// report sections (SetReportSections), a million calls each.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "DApplication.h"
#include "DControls.h"
#include "GULView.h"
#include "ULBenchProposal.h"
#include "owl/mdi.h"
#include "owl/module.h"
#include "owl/win/winuser.h"

namespace {

const bool kOffscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), true);

// A view that neither calculates nor builds its report.
class BenchView : public GULView {
 public:
  using GULView::GULView;
  void CMCalculateForce() override {}
  void BuildReport(bool) override {}
};

// The installation, an application with an MDI frame and the English resource library.
struct Screens {
  Screens() : app("Plenora universal-life screens benchmark") {
    RegisterDialogControls();
    ui = LoadLibraryA("uitext.DLL");
    if (!ui) std::abort();
    GULValidator::SetMessageModule(ui);
    module = std::make_unique<TModule>("uitext", ui, false);
    client = new TMDIClient;
    main = new TDecoratedMDIFrame("Plenora", 0, *client, false);
    main->Attr.W = 1000;
    main->Attr.H = 760;
    main->SetModule(module.get());
    app.SetMainWindow(main);
    if (!main->Create()) std::abort();
    main->ShowWindow(SW_SHOW);
    sample.info.m_pMainWindow = main;
  }
  ~Screens() {
    sample.info.m_pMainWindow = nullptr;
    app.PumpWaitingMessages();
    main->Destroy();
    GULValidator::SetMessageModule(nullptr);
    module.reset();
    FreeLibrary(ui);
  }
  // A new proposal in its view (the view owns the document; destroying its window deletes it).
  BenchView* MakeView() {
    auto* doc = new GULDocument(nullptr, sample.session.get());
    doc->CreateProposalRec();
    doc->PokeInt(1197, 4);
    auto* view = new BenchView(doc, 0, false, 0);
    view->Attr.W = 800;
    view->Attr.H = 600;
    view->SetModule(module.get());
    if (!view->Create()) std::abort();
    return view;
  }
  // Takes what the screens posted without running it.
  static void DropPosted() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  ulbench::Proposal sample;
  DApplication app;
  HMODULE ui = nullptr;
  std::unique_ptr<TModule> module;
  TMDIClient* client = nullptr;
  TDecoratedMDIFrame* main = nullptr;
};

// Lives to the end of the process, as the desktop's windows do (the window layer's own tables are gone by the
// time a static would be destroyed); only its data folder is removed at exit.
Screens& Shared() {
  static Screens* screens = new Screens;
  static struct Folder {
    ~Folder() { std::filesystem::remove_all(screens->sample.path); }
  } folder;
  return *screens;
}

// A click that asks for no redraw.
class QuietHit : public DHitContext {
 public:
  QuietHit() : DHitContext(nullptr, nullptr) {}
  void UpdateHit(char*, int) override {}
};

// The ids of the hit table with others around them (answered no).
constexpr int kIds[] = {1029, 4020, 4021, 4114, 4256, 4266, 4308, 4310, 4312, 4341, 4347, 4380, 4390, 4399,
                        4446, 4448, 4472, 4485, 4771, 4781, 4828, 4911, 4920, 4923, 5800, 5802, 1000, 4000,
                        4309, 4500, 4999, 6000};
constexpr int kIdCount = static_cast<int>(std::size(kIds));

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
      GULAdvancedProperty* sheet = view->GetSheet();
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

// A million CanHit answers.
void BM_CanHitMillion(benchmark::State& state) {
  Screens& s = Shared();
  BenchView* view = s.MakeView();
  for (auto _ : state)
    for (int i = 0; i < 1000000; ++i) benchmark::DoNotOptimize(view->CanHitItem(kIds[i % kIdCount]));
  view->Destroy();
}
BENCHMARK(BM_CanHitMillion)->Unit(benchmark::kMillisecond);

// A million clicks dispatched (posted commands, redraws, the needs switch and the base's items by the table;
// the posted commands are taken away unrun between batches).
void BM_HitDispatchMillion(benchmark::State& state) {
  Screens& s = Shared();
  BenchView* view = s.MakeView();
  QuietHit hit;
  static constexpr int kDispatched[] = {4021, 4256, 4266, 4308, 4341, 4347, 4390, 4399, 4771, 4911, 4920, 4923, 1000};
  for (auto _ : state) {
    for (int batch = 0; batch < 100; ++batch) {
      for (int i = 0; i < 10000; ++i) view->GuardedHit(kDispatched[i % std::size(kDispatched)], hit);
      state.PauseTiming();
      Screens::DropPosted();
      state.ResumeTiming();
    }
  }
  view->Destroy();
}
BENCHMARK(BM_HitDispatchMillion)->Unit(benchmark::kMillisecond);

// A million SetReportSections over the reports of the section table and others.
void BM_SetReportSectionsMillion(benchmark::State& state) {
  Screens& s = Shared();
  BenchView* view = s.MakeView();
  static constexpr int kReports[] = {1, 5, 12, 20, 28, 33, 41, 57, 101, 236, 999};
  for (auto _ : state)
    for (int i = 0; i < 1000000; ++i) view->SetReportSections(kReports[i % std::size(kReports)], 0);
  view->Destroy();
}
BENCHMARK(BM_SetReportSectionsMillion)->Unit(benchmark::kMillisecond);

}  // namespace
