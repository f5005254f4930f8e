// The retirement-income-fund screens offscreen on the sample installation: the view made and its sheet on its
// first page, a page's set-up, and the view's lookups (hit areas, a hit's dispatch, page jumps, report sections)
// a million calls at a time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "DApplication.h"
#include "DControls.h"
#include "DReportWindow.h"
#include "GRFView.h"
#include "RFBenchInstallation.h"
#include "RFDOCUM.h"
#include "owl/mdi.h"
#include "owl/module.h"
#include "rfsym.h"
#include "sharedforms/GRuleSet.h"

namespace {

constexpr int kCalls = 1000000;

struct Screens {
  Screens() : offscreen(setenv("QT_QPA_PLATFORM", "offscreen", 0)), app("Plenora income fund screens benchmark") {
    RegisterDialogControls();
    ui = LoadLibraryA("uitext.DLL");
    if (!ui) std::abort();
    GRuleFcts::SetMessageModule(ui);
    module = std::make_unique<TModule>("uitext", ui, false);
    client = new TMDIClient;
    main = new TDecoratedMDIFrame("Plenora", 0, *client, false);
    main->SetModule(module.get());
    app.SetMainWindow(main);
    main->Create();
    install.info.m_pMainWindow = main;
    view = MakeView();
  }
  // A term RRIF of 100,000 in its view (the view owns the document).
  GRFView* MakeView() {
    auto* doc = new GRFDocument(nullptr, install.session.get());
    if (!doc->CreateProposalRec()) std::abort();
    doc->PokeInt(rfsym::Product, 1);
    doc->PokeDouble(rfsym::AmountInvested, 100000.0);
    auto* made = new GRFView(doc, 0);
    made->SetModule(module.get());
    made->Create();
    doc->CreateReportView(made);
    return made;
  }
  rfbench::Installation install;
  int offscreen;
  DApplication app;
  HMODULE ui = nullptr;
  std::unique_ptr<TModule> module;
  TMDIClient* client = nullptr;
  TDecoratedMDIFrame* main = nullptr;
  GRFView* view = nullptr;
};

// Made once and kept to the end of the process (the windows go with it).
Screens& Shared() {
  static Screens* screens = new Screens;
  return *screens;
}

// The sheet of the view's own making, its four pages added, shown on its first page.
class FirstPageView : public GRFView {
 public:
  using GRFView::GRFView;

 protected:
  int ExecuteSheet(TDialog& sheet) override {
    sheet.Create();
    sheet.ShowWindow(SW_SHOW);
    Shared().app.PumpWaitingMessages();
    benchmark::DoNotOptimize(sheet.HWindow);
    sheet.Destroy();
    return IDCANCEL;
  }
};

void BM_ViewAndSheetOnItsFirstPage(benchmark::State& state) {
  Screens& s = Shared();
  for (auto _ : state) {
    auto* doc = new GRFDocument(nullptr, s.install.session.get());
    doc->CreateProposalRec();
    doc->PokeInt(rfsym::Product, 1);
    auto* view = new FirstPageView(doc, 0);
    view->SetModule(s.module.get());
    view->Create();
    doc->CreateReportView(view);
    doc->PokeInt(rfsym::ProposalMode, 3);
    benchmark::DoNotOptimize(view->ExecAdvancedDialog());
    view->Destroy();
    s.app.PumpWaitingMessages();
  }
}
BENCHMARK(BM_ViewAndSheetOnItsFirstPage)->Unit(benchmark::kMillisecond);

// A page made as a window of its own over the frame, set up (controls made, bound, filled) and destroyed.
template <class Make>
void SetUpPages(benchmark::State& state, Make make) {
  Screens& s = Shared();
  for (auto _ : state) {
    std::unique_ptr<TDialog> page(make(s.view));
    page->SetParent(s.main);
    page->Create();
    benchmark::DoNotOptimize(page->HWindow);
    page->Destroy();
  }
}
void BM_ClientPageSetUp(benchmark::State& state) {
  SetUpPages(state, [](GRFView* v) { return new GRFProposalDialog(v, "RRIF_ClientInformation"); });
}
void BM_ProposalPageSetUp(benchmark::State& state) {
  SetUpPages(state, [](GRFView* v) { return new GRFProposalDialog(v, "RRIF_Proposal"); });
}
void BM_FundsPageSetUp(benchmark::State& state) {
  SetUpPages(state, [](GRFView* v) { return new GRFFundsDialog(v); });
}
void BM_IncomePageSetUp(benchmark::State& state) {
  SetUpPages(state, [](GRFView* v) { return new GRFIncomeDetailsDialog(v); });
}
void BM_ExpressPageSetUp(benchmark::State& state) {
  SetUpPages(state, [](GRFView* v) { return new GRFExpressProposalDialog(v); });
}
BENCHMARK(BM_ClientPageSetUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProposalPageSetUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FundsPageSetUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncomePageSetUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpressPageSetUp)->Unit(benchmark::kMillisecond);

void BM_CanHitMillion(benchmark::State& state) {
  GRFView* view = Shared().view;
  const int ids[] = {rfsym::AllSections, rfsym::SectionButton20137, rfsym::ClientDesignedWithdrawalShare,
                     rfsym::AmountInvested};
  for (auto _ : state)
    for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(view->CanHitItem(ids[i & 3]));
}
BENCHMARK(BM_CanHitMillion)->Unit(benchmark::kMillisecond);

// A hit context that redraws nothing: only the view's dispatch and the radio group's pokes are timed.
struct QuietHit : DHitContext {
  explicit QuietHit(DReportWindow* window) : DHitContext(window, nullptr) {}
  void UpdateHit(char*, int) override {}
};

void BM_HitDispatchMillion(benchmark::State& state) {
  GRFView* view = Shared().view;
  QuietHit hit(view->GetReportWindow());
  const int ids[] = {rfsym::AllSections, rfsym::SectionButton20137, rfsym::AmountInvested, rfsym::SectionButton20128};
  for (auto _ : state)
    for (int i = 0; i < kCalls; ++i) view->HitItem(ids[i & 3], hit);
}
BENCHMARK(BM_HitDispatchMillion)->Unit(benchmark::kMillisecond);

void BM_WhatIsNextPageMillion(benchmark::State& state) {
  GRFView* view = Shared().view;
  view->ChooseSection(rfsym::SectionButton20136);
  const char* reports[] = {"REP112.RPT", "rep111.frc", "/run/reports/REP111.RPT", "rep70.rpt"};
  for (auto _ : state)
    for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(view->WhatIsNextPage(reports[i & 3], 2 + (i & 31)));
}
BENCHMARK(BM_WhatIsNextPageMillion)->Unit(benchmark::kMillisecond);

void BM_SetReportSectionsMillion(benchmark::State& state) {
  GRFView* view = Shared().view;
  for (auto _ : state)
    for (int i = 0; i < kCalls; ++i) view->SetReportSections(187 + (i % 6), 0);
}
BENCHMARK(BM_SetReportSectionsMillion)->Unit(benchmark::kMillisecond);

}  // namespace
