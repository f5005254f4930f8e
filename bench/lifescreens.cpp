// The life screens offscreen on the sample installation: the view made with its report shown, the express
// dialog set up on its template, the participant tab set up over five participants and its Add, typing and
// Save, the coverage tab over five participants holding every rider family (its set-up, its list rebuilt, a
// rider section saved), the rating dialog set up, and the hit areas and report sections, which are lookups.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "DApplication.h"
#include "DControls.h"
#include "GLFCoverage.h"
#include "GLFIndivDialog.h"
#include "GLFRatingDialog.h"
#include "GLFView.h"
#include "LFBenchProposal.h"
#include "lfsym.h"
#include "owl/mdi.h"
#include "owl/module.h"

namespace {

struct Screens {
  Screens() : offscreen(setenv("QT_QPA_PLATFORM", "offscreen", 0)), app("Plenora life screens benchmark") {
    RegisterDialogControls();
    ui = LoadLibraryA("uitext.DLL");
    if (!ui) std::abort();
    GLFValidator::SetMessageModule(ui);
    module = std::make_unique<TModule>("uitext", ui, false);
    client = new TMDIClient;
    main = new TDecoratedMDIFrame("Plenora", 0, *client, false);
    main->SetModule(module.get());
    app.SetMainWindow(main);
    main->Create();
    sample.install.info.m_pMainWindow = main;
    doc = sample.doc.release();  // the view owns it from here on
    doc->PokeInt(lfsym::ProductLine, 16);
    doc->Use();  // held here too: the views made and closed by the benchmark leave it
    view = MakeView();
  }
  GLFView* MakeView() {
    auto* v = new GLFView(doc, 0, false, 0);
    v->SetModule(module.get());
    v->Create();
    doc->CreateReportView(v);
    return v;
  }
  lfbench::Proposal sample;
  int offscreen;
  DApplication app;
  HMODULE ui = nullptr;
  std::unique_ptr<TModule> module;
  TMDIClient* client = nullptr;
  TDecoratedMDIFrame* main = nullptr;
  GLFDocument* doc = nullptr;
  GLFView* view = nullptr;
};

// Made once and kept to the end of the process (the windows go with it).
Screens& Shared() {
  static Screens* screens = new Screens;
  return *screens;
}

// A second view of the document made and its report built (sections, columns, the template), then closed.
void BM_ViewWithReport(benchmark::State& state) {
  Screens& s = Shared();
  s.doc->PokeLong(lfsym::ChosenReports, 312);
  for (auto _ : state) {
    GLFView* v = s.MakeView();
    v->BuildReport(true);
    s.app.PumpWaitingMessages();
    benchmark::DoNotOptimize(v->GetReportWindow());
    v->Destroy();
    s.app.PumpWaitingMessages();
  }
}
BENCHMARK(BM_ViewWithReport)->Unit(benchmark::kMillisecond);

void BM_ExpressSetUp(benchmark::State& state) {
  Screens& s = Shared();
  for (auto _ : state) {
    GLFExpressDialogEx dlg(s.view, "LF_QQ");
    dlg.Create();
    benchmark::DoNotOptimize(dlg.HWindow);
    dlg.Destroy();
  }
}
BENCHMARK(BM_ExpressSetUp)->Unit(benchmark::kMillisecond);

// The participant set brought to five participants (the sample's own first).
void FiveParticipants(Screens& s) {
  DRecSet* set = s.doc->GetLF()->GetIndivs();
  while (set->GetRecordCount() < 5) {
    set->Append();
    set->PokeInt(lfsym::OtherInsured, 1);
    set->PokeString(lfsym::LastName, "Roy");
    set->PokeInt(lfsym::AgeNearestBirthday, 40);
    set->Flush();
  }
}

// A tab made over the main frame, shown and drawn, and closed, each round.
template <class Tab, class... Args>
void TimeSetUp(benchmark::State& state, Screens& s, Args... args) {
  for (auto _ : state) {
    Tab tab(s.view, args...);
    tab.SetParent(s.main);
    tab.Create();
    tab.ShowWindow(SW_SHOW);
    ::UpdateWindow(tab.HWindow);
    benchmark::DoNotOptimize(tab.HWindow);
    tab.Destroy();
  }
}

// The participant tab made over five participants, its list drawn.
void BM_ParticipantTabSetUp(benchmark::State& state) {
  Screens& s = Shared();
  FiveParticipants(s);
  TimeSetUp<GLFPartDialogEx>(state, s, "LF_TAB_PARTICIPANT", false);
}
BENCHMARK(BM_ParticipantTabSetUp)->Unit(benchmark::kMillisecond);

// Add, a typed last name and Save on the tab; the saved participant is deleted again outside the timing.
void BM_ParticipantAddTypeSave(benchmark::State& state) {
  Screens& s = Shared();
  FiveParticipants(s);
  GLFPartDialogEx tab(s.view, "LF_TAB_PARTICIPANT", false);
  tab.SetParent(s.main);
  tab.Create();
  DRecSet* set = s.doc->GetLF()->GetIndivs();
  for (auto _ : state) {
    tab.Press(lfsym::AddParticipant);
    ::SetDlgItemTextA(tab.HWindow, lfsym::LastName, "Tremblay");
    tab.Press(lfsym::SaveParticipant);
    state.PauseTiming();
    if (set->GetRecordCount() > 5 && set->GoBottom()) set->Delete();
    state.ResumeTiming();
  }
  tab.Destroy();
}
BENCHMARK(BM_ParticipantAddTypeSave)->Unit(benchmark::kMillisecond);

// Five participants with a rider of every family: term, critical illness (both series, joint), child, benefits.
void FiveWithRiders(Screens& s) {
  FiveParticipants(s);
  DRecSet* set = s.doc->GetLF()->GetIndivs();
  const int flags[] = {lfsym::Term10, lfsym::Term20, lfsym::Ci10, lfsym::CI75Enhanced, lfsym::JointCI65,
                       lfsym::ChildRider, lfsym::AccidentalDeathBenefit, lfsym::WaiverOfPremium};
  for (bool more = set->Rewind() && set->Skip(1); more; more = set->Skip(1)) {
    for (int flag : flags) set->PokeInt(flag, 1);
    set->PokeDouble(lfsym::Term10Amount, 100000);
    set->PokeDouble(lfsym::CI10Amount, 50000);
    set->Flush();
  }
  s.doc->PokeInt(lfsym::JointCI65Chosen, 1);
}

void BM_CoverageTabSetUp(benchmark::State& state) {
  Screens& s = Shared();
  FiveWithRiders(s);
  TimeSetUp<GLFCoverageDialogEx>(state, s, "LF_TAB_COVERAGE");
}
BENCHMARK(BM_CoverageTabSetUp)->Unit(benchmark::kMillisecond);

void BM_CoverageListRebuilt(benchmark::State& state) {
  Screens& s = Shared();
  FiveWithRiders(s);
  GLFCoverageDialogEx tab(s.view, "LF_TAB_COVERAGE");
  tab.SetParent(s.main);
  tab.Create();
  for (auto _ : state) {
    tab.refreshList();
    benchmark::DoNotOptimize(tab.CoverageList());
  }
  tab.Destroy();
}
BENCHMARK(BM_CoverageListRebuilt)->Unit(benchmark::kMillisecond);

void BM_CoverageRiderSaved(benchmark::State& state) {
  Screens& s = Shared();
  FiveWithRiders(s);
  GLFCoverageDialogEx tab(s.view, "LF_TAB_COVERAGE");
  tab.SetParent(s.main);
  tab.Create();
  s.doc->PokeInt(lfsym::CoverageType, 6);
  for (auto _ : state) benchmark::DoNotOptimize(tab.saveOtherBenefitInfo());
  tab.Destroy();
}
BENCHMARK(BM_CoverageRiderSaved)->Unit(benchmark::kMillisecond);

// The rating dialog on the single-life template over the coverage tab, opened for a rider (so straight in edit
// of the tab's participant); the limit is 10 ms.
void BM_RatingDialogSetUp(benchmark::State& state) {
  Screens& s = Shared();
  FiveWithRiders(s);
  GLFCoverageDialogEx tab(s.view, "LF_TAB_COVERAGE");
  tab.SetParent(s.main);
  tab.Create();
  for (auto _ : state) {
    GLFRatingDialog dialog(s.doc, &tab, "LF_DLG_RATING", 108);
    dialog.SetParent(s.main);
    dialog.Create();
    benchmark::DoNotOptimize(dialog.IsEditing());
    state.PauseTiming();
    dialog.Destroy();
    state.ResumeTiming();
  }
  tab.Destroy();
}
BENCHMARK(BM_RatingDialogSetUp)->Unit(benchmark::kMillisecond);

// A million answers of each lookup.
void BM_CanHitMillion(benchmark::State& state) {
  Screens& s = Shared();
  const int items[] = {lfsym::PremiumCalculated, lfsym::BasicSumInsuredCalculated, lfsym::ReportItem18159, lfsym::Plan};
  for (auto _ : state) {
    int live = 0;
    for (int i = 0; i < 1000000; ++i) live += s.view->CanHitItem(items[i & 3]);
    benchmark::DoNotOptimize(live);
  }
}
BENCHMARK(BM_CanHitMillion)->Unit(benchmark::kMillisecond);

void BM_HitDispatchMillion(benchmark::State& state) {
  const int items[] = {lfsym::PremiumCalculated, lfsym::BasicSumInsuredCalculated, lfsym::ReportItem18159, lfsym::Plan};
  for (auto _ : state) {
    int sum = 0;
    for (int i = 0; i < 1000000; ++i) sum += GLFView::HitCommand(items[i & 3]);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_HitDispatchMillion)->Unit(benchmark::kMillisecond);

void BM_SetReportSectionsMillion(benchmark::State& state) {
  Screens& s = Shared();
  for (auto _ : state) {
    for (int i = 0; i < 1000000; ++i) s.view->SetReportSections(96 + (i % 257), 0);
    benchmark::DoNotOptimize(s.doc->PeekInt(lfsym::ReportSection18402));
  }
}
BENCHMARK(BM_SetReportSectionsMillion)->Unit(benchmark::kMillisecond);

}  // namespace
