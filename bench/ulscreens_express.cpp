// The express editor offscreen on the sample installation: set up on its template (controls made, bound and
// shown), and a first life's date of birth changed with the recalculation of its age and duration pairs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "DApplication.h"
#include "DControls.h"
#include "GULProposalDialog.h"
#include "ULBenchProposal.h"
#include "owl/mdi.h"
#include "owl/module.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

struct Screens {
  Screens() : offscreen(setenv("QT_QPA_PLATFORM", "offscreen", 0)), app("Plenora express benchmark") {
    RegisterDialogControls();
    ui = LoadLibraryA("uitext.DLL");
    if (!ui) std::abort();
    GULValidator::SetMessageModule(ui);
    module = std::make_unique<TModule>("uitext", ui, false);
    client = new TMDIClient;
    main = new TDecoratedMDIFrame("Plenora", 0, *client, false);
    main->SetModule(module.get());
    app.SetMainWindow(main);
    main->Create();
    sample.install.info.m_pMainWindow = main;
    doc = sample.doc.release();  // the view owns it from here on
    doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
    doc->PokeInt(ulsym::FormOfTheProposal, 1);
    view = new GULView(doc, 0, false, 0);
    view->SetModule(module.get());
    view->Create();
    doc->CreateReportView(view);
  }
  ulbench::Proposal sample;
  int offscreen;
  DApplication app;
  HMODULE ui = nullptr;
  std::unique_ptr<TModule> module;
  TMDIClient* client = nullptr;
  TDecoratedMDIFrame* main = nullptr;
  GULDocument* doc = nullptr;
  GULView* view = nullptr;
};

// Made once and kept to the end of the process (the windows go with it).
Screens& Shared() {
  static Screens* screens = new Screens;
  return *screens;
}

void BM_ExpressSetUp(benchmark::State& state) {
  Screens& s = Shared();
  for (auto _ : state) {
    GULProposalDialog dlg(s.view, "UL_QQ");
    dlg.Create();
    dlg.ShowWindow(SW_SHOW);
    s.app.PumpWaitingMessages();
    benchmark::DoNotOptimize(dlg.HWindow);
    dlg.Destroy();
  }
}
BENCHMARK(BM_ExpressSetUp)->Unit(benchmark::kMillisecond);

void BM_BirthChangeWithPairs(benchmark::State& state) {
  Screens& s = Shared();
  GULProposalDialog dlg(s.view, "UL_QQ");
  dlg.Create();
  for (int option : {ulsym::AgeButton, ulsym::IncomeStartByAge, ulsym::IncomeEndByAge, ulsym::GoalByAge}) dlg.PokeInt(option, 1);
  const LONG date = static_cast<LONG>(s.doc->PeekJulian(ulsym::EffectiveDate));
  const LONG births[2] = {CalcBirthdayNearestAge(40, date), CalcBirthdayNearestAge(45, date)};
  int i = 0;
  for (auto _ : state) {
    dlg.PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(births[i++ & 1]));
    DDialogContext c = *dlg.GetContext(ulsym::FirstPersonsBirthDate);
    dlg.ControlChange(c);
  }
  benchmark::DoNotOptimize(s.doc->PeekInt(ulsym::PayToDuration));
  dlg.Destroy();
}
BENCHMARK(BM_BirthChangeWithPairs)->Unit(benchmark::kMicrosecond);

}  // namespace
