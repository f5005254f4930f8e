// The universal-life screens offscreen on the sample installation: a proposal's view made and its comprehensive
// sheet shown on its first page; the report hit areas' answers (CanHit), the dispatch of a click (Hit) and the
// report sections (SetReportSections), a million calls each; the participant page on the five-participant
// proposal (set-up with its list drawn; Add, a typed last name and Save); a 105-row grid opened and shown, its
// Inflate and Interpolate over every row with the repaint, and the custom-rates grid's averages; the premium and
// accounts page over ten account rows (set-up with its grid drawn; a change of the premium amount repainted).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "DApplication.h"
#include "DControls.h"
#include "DDialogContext.h"
#include "DMemRecSet.h"
#include "DRecGrid.h"
#include "GULGrids.h"
#include "GULPartDialog.h"
#include "GULPremium.h"
#include "GULView.h"
#include "ULBenchProposal.h"
#include "allsym.h"
#include "owl/mdi.h"
#include "owl/module.h"
#include "owl/win/winuser.h"
#include "alltc.h"
#include "ulsym.h"
#include "ultc.h"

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
    sample.install.info.m_pMainWindow = main;
    WNDCLASSA wc{};
    wc.lpfnWndProc = RunAction;
    wc.lpszClassName = "PlnBenchActions";
    RegisterClassA(&wc);
    runner = CreateWindowExA(0, "PlnBenchActions", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  }
  ~Screens() {
    if (partView) partView->Destroy();
    DestroyWindow(runner);
    sample.install.info.m_pMainWindow = nullptr;
    app.PumpWaitingMessages();
    main->Destroy();
    GULValidator::SetMessageModule(nullptr);
    module.reset();
    FreeLibrary(ui);
  }
  // A new proposal in its view (the view owns the document; destroying its window deletes it).
  BenchView* MakeView() {
    auto* doc = new GULDocument(nullptr, sample.install.session.get());
    doc->CreateProposalRec();
    doc->PokeInt(ulsym::ProductType, 4);
    auto* view = new BenchView(doc, 0, false, 0);
    view->Attr.W = 800;
    view->Attr.H = 600;
    view->SetModule(module.get());
    if (!view->Create()) std::abort();
    return view;
  }
  // The view over the sample's five-participant proposal (made once; the view owns the document).
  BenchView* PartView() {
    if (partView) return partView;
    partView = new BenchView(sample.doc.release(), 0, false, 0);
    partView->Attr.W = 800;
    partView->Attr.H = 600;
    partView->SetModule(module.get());
    if (!partView->Create()) std::abort();
    return partView;
  }
  // Runs the action once the next modal loop takes its messages (a posted message, as a click would be).
  void WhenShown(std::function<void()> action) {
    PostMessageA(runner, WM_USER, 0, reinterpret_cast<LPARAM>(new std::function<void()>(std::move(action))));
  }
  static LRESULT CALLBACK RunAction(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_USER) return DefWindowProcA(window, message, wParam, lParam);
    std::unique_ptr<std::function<void()>> action(reinterpret_cast<std::function<void()>*>(lParam));
    (*action)();
    return 0;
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
  HWND runner = nullptr;
  BenchView* partView = nullptr;
};

// Lives to the end of the process, as the desktop's windows do (the window layer's own tables are gone by the
// time a static would be destroyed); only its data folder is removed at exit.
Screens& Shared() {
  static Screens* screens = new Screens;
  static struct Folder {
    ~Folder() { std::filesystem::remove_all(screens->sample.install.path); }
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
constexpr int kIds[] = {allsym::FirstName, ulsym::FirstPersonsSex, ulsym::SecondPersonsSex, 4114, ulsym::FirstResultDuration, ulsym::ReducedRate, ulsym::FirstPersonsAge, ulsym::FirstPersonsBirthDate, ulsym::FirstPersonsFirstName, ulsym::EffectiveDate, ulsym::ViewChoice1, ulsym::IncomeFromAge, ulsym::PayToDuration, ulsym::Allocation,
                        4446, ulsym::CostOfInsuranceType, ulsym::PremiumFrequency, ulsym::SumInsuredUnchangedSinceTheLastCheck, ulsym::PremiumResult4771, ulsym::YearlyAmount, ulsym::YearlyRatio, ulsym::CoverageResult4911, ulsym::ViewItem4920, ulsym::ViewItem4923, 5800, 5802, 1000, 4000,
                        ulsym::SecondPersonsAge, ulsym::GoalsScrollBar, 4999, ulsym::Rider6000};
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

// The process's resident memory in kilobytes (VmRSS of /proc/self/status).
double ResidentKilobytes() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atof(line + 6);
  std::fclose(f);
  return kb;
}

// The universal-life sheet opened on a proposal's view and closed, 1,000 times: the resident memory after the
// first 100 cycles and after all 1,000 (what the sheet's windows and dialogs leave behind grows the second).
void BM_SheetOpenCloseMemory(benchmark::State& state) {
  Screens& s = Shared();
  double after100 = 0, after1000 = 0;
  for (auto _ : state) {
    BenchView* view = s.MakeView();
    for (int cycle = 1; cycle <= 1000; ++cycle) {
      QTimer::singleShot(0, [&] {
        GULAdvancedProperty* sheet = view->GetSheet();
        if (sheet && sheet->HWindow) SendMessageA(sheet->HWindow, WM_COMMAND, IDCANCEL, 0);
      });
      view->ExecAdvancedDialog();
      s.app.PumpWaitingMessages();
      if (cycle == 100) after100 = ResidentKilobytes();
    }
    after1000 = ResidentKilobytes();
    view->Destroy();
    delete view;
    s.app.PumpWaitingMessages();
  }
  state.counters["rss_kb_after_100"] = after100;
  state.counters["rss_kb_after_1000"] = after1000;
  state.counters["growth_kb"] = after1000 - after100;
  std::printf("resident memory: %.0f kB after 100 open/close cycles of the sheet, %.0f kB after 1,000 (+%.0f kB)\n",
              after100, after1000, after1000 - after100);
}
BENCHMARK(BM_SheetOpenCloseMemory)->Unit(benchmark::kSecond)->Iterations(1);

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
  static constexpr int kDispatched[] = {ulsym::SecondPersonsSex, ulsym::FirstResultDuration, ulsym::ReducedRate, ulsym::FirstPersonsAge, ulsym::EffectiveDate, ulsym::ViewChoice1, ulsym::PayToDuration, ulsym::Allocation, ulsym::PremiumResult4771, ulsym::CoverageResult4911, ulsym::ViewItem4920, ulsym::ViewItem4923, 1000};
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

// The participant page as the sheet makes it, on the five-participant proposal: its window and controls, the
// participants loaded and the list filled and painted.
GULPartDialogEx* MakePartPage(Screens& s) {
  auto* page = new GULPartDialogEx(s.PartView(), "UL_DLG_PARTICIPANT", false);
  page->SetParent(s.main);
  if (!page->Create()) std::abort();
  page->ShowWindow(SW_SHOW);
  UpdateWindow(GetDlgItem(page->HWindow, ulsym::ParticipantEdited));
  return page;
}
void DropPartPage(GULPartDialogEx* page) {
  page->Destroy();
  delete page;
}
// A button of the page pressed, its context as the page binds it.
void Press(GULPartDialogEx* page, int id) {
  DDialogContext* c = page->GetContext(id);
  if (!c) std::abort();
  DDialogContext copy = *c;
  page->BnClicked(copy);
}

void BM_ParticipantPageSetUp(benchmark::State& state) {
  Screens& s = Shared();
  int lines = 0;
  for (auto _ : state) {
    GULPartDialogEx* page = MakePartPage(s);
    state.PauseTiming();
    lines = static_cast<int>(SendDlgItemMessageA(page->HWindow, ulsym::ParticipantEdited, LB_GETCOUNT, 0, 0));
    DropPartPage(page);
    Screens::DropPosted();
    state.ResumeTiming();
  }
  state.counters["lines"] = lines;
}
BENCHMARK(BM_ParticipantPageSetUp)->Unit(benchmark::kMillisecond);

// Add, the last name typed into its field (text and change notice, as the edit sends them) and Save; the saved
// participant deleted again between runs (not counted).
void BM_ParticipantAddTypeSave(benchmark::State& state) {
  Screens& s = Shared();
  GULPartDialogEx* page = MakePartPage(s);
  DRecSet* indivs = s.partView->GetULDocument()->GetUL()->GetIndivs();
  const long before = indivs->GetRecordCount();
  long saved = 0;
  HWND last = GetDlgItem(page->HWindow, ulsym::LastName);
  for (auto _ : state) {
    Press(page, ulsym::AddParticipant);
    SetWindowTextA(last, "Tremblay");
    SendMessageA(page->HWindow, WM_COMMAND, MAKEWPARAM(ulsym::LastName, EN_CHANGE), reinterpret_cast<LPARAM>(last));
    Press(page, ulsym::SaveParticipant);
    state.PauseTiming();
    saved = indivs->GetRecordCount() - before;
    if (saved > 0 && !page->m_bEditing) {
      indivs->Rewind();
      long id = -1;
      while (indivs->Skip(1)) id = indivs->GetIndex();
      page->PokeLong(ulsym::ParticipantEdited, id);
      Press(page, ulsym::DeleteParticipant);
    } else if (page->m_bEditing) {
      Press(page, ulsym::ParticipantButton4010);
    }
    Screens::DropPosted();
    state.ResumeTiming();
  }
  state.counters["saved"] = static_cast<double>(saved);
  DropPartPage(page);
}
BENCHMARK(BM_ParticipantAddTypeSave)->Unit(benchmark::kMillisecond);

// A new single-life proposal whose insured is aged 0, so its grids hold 105 rows.
BenchView* GridView(Screens& s) {
  static BenchView* view = [&] {
    BenchView* v = s.MakeView();
    GULDocument* doc = v->GetULDocument();
    doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
    doc->PokeInt(ulsym::MaximumDuration, 105);
    DRecSet* p = doc->GetUL()->GetIndivs();
    p->Append();
    p->PokeInt(ulsym::BaseInsured, 1);
    p->PokeInt(ulsym::PrimaryOwner, 1);
    p->PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Person);
    p->PokeJulian(ulsym::BirthDate, TJulian(CalcBirthdayNearestAge(0, static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate)))));
    p->PokeInt(ulsym::Sex, alltc::SEXCODES::Male);
    p->PokeInt(ulsym::RiskClass, ultc::ULRISKCLASSES::NonSmokerClass3);
    p->Flush();
    return v;
  }();
  return view;
}

// The custom-rates grid opened as its opener opens it, up to its modal loop taking its first message.
void BM_Grid105OpenedAndShown(benchmark::State& state) {
  Screens& s = Shared();
  GULDocument* doc = GridView(s)->GetULDocument();
  int rows = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    double seconds = 0;
    ULGridRecord opener(doc);
    GCustomRatesGrid dlg(doc, s.main, s.module.get());
    s.WhenShown([&] {
      seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
      if (IsWindowVisible(dlg.HWindow) && dlg.GetRowSet()) rows = static_cast<int>(dlg.GetRowSet()->GetRecordCount());
      SendMessageA(dlg.HWindow, WM_COMMAND, IDCANCEL, 0);
    });
    dlg.Execute();
    state.SetIterationTime(seconds);
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_Grid105OpenedAndShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The premium grid up (modeless) with every one of its 105 rows selected and holding amounts.
struct OpenGrid {
  explicit OpenGrid(Screens& s)
      : doc(GridView(s)->GetULDocument()), opener(doc), dlg(doc, s.main, s.module.get()) {
    if (!dlg.Create()) std::abort();
    dlg.ShowWindow(SW_SHOW);
    s.app.PumpWaitingMessages();
    DRecSet& rows = *dlg.GetRowSet();
    rows.Rewind();
    for (int i = 0; rows.Skip(1); ++i) {
      rows.PokeDouble(ulsym::Amount, i == 0 ? 1000.0 : i == 104 ? 5000.0 : 0.0);
      rows.Flush();
    }
    dlg.GetGrid()->SelectRange(0, static_cast<int>(rows.GetRecordCount()) - 1);
  }
  ~OpenGrid() { dlg.Destroy(); }
  // A grid button pressed, then the grid painted.
  void Press(int id) {
    DContext bound(doc, id);
    DDialogContext context(&dlg, GetDlgItem(dlg.HWindow, id), bound, 0);
    dlg.BnClicked(context);
    UpdateWindow(dlg.GetGrid()->HWindow);
  }
  GULDocument* doc;
  ULGridRecord opener;
  GSelecPremGrid dlg;
};

void BM_Grid105Interpolate(benchmark::State& state) {
  Screens& s = Shared();
  OpenGrid grid(s);
  for (auto _ : state) grid.Press(ulsym::Interpolate);
  state.counters["rows"] = static_cast<double>(grid.dlg.GetRowSet()->GetRecordCount());
}
BENCHMARK(BM_Grid105Interpolate)->Unit(benchmark::kMicrosecond);

// Inflate by 1 % with its rate box answered at once (the box's own opening counted too).
void BM_Grid105Inflate(benchmark::State& state) {
  Screens& s = Shared();
  OpenGrid grid(s);
  for (auto _ : state) {
    s.WhenShown([] {
      HWND box = GetActiveWindow();
      SetDlgItemTextA(box, 105, "1");
      SendMessageA(box, WM_COMMAND, IDOK, 0);
    });
    grid.Press(ulsym::Inflate);
  }
  DRecSet& rows = *grid.dlg.GetRowSet();
  ulgrid::GotoPosition(rows, 1);
  state.counters["row2"] = rows.PeekDouble(ulsym::Amount);
}
BENCHMARK(BM_Grid105Inflate)->Unit(benchmark::kMicrosecond);

// The custom-rates grid's averages over its 105 rows.
void BM_ComputeAverages105(benchmark::State& state) {
  Screens& s = Shared();
  GULDocument* doc = GridView(s)->GetULDocument();
  ULGridRecord opener(doc);
  GCustomRatesGrid dlg(doc, s.main, s.module.get());
  if (!dlg.Create()) std::abort();
  s.app.PumpWaitingMessages();
  DRecSet& rows = *dlg.GetRowSet();
  rows.Rewind();
  for (int i = 0; rows.Skip(1); ++i) {
    rows.PokeDouble(ulsym::RowReturn, 0.01 * (i % 9));
    rows.Flush();
  }
  for (auto _ : state) dlg.ComputeAverages();
  state.counters["rows"] = static_cast<double>(rows.GetRecordCount());
  state.counters["average"] = doc->PeekDouble(ulsym::TotalAverage);
  dlg.Destroy();
}
BENCHMARK(BM_ComputeAverages105)->Unit(benchmark::kMicrosecond);

// ---- the premium and accounts page

// A comprehensive proposal with ten accounts in its fund set and one account row of 10 % on each.
BenchView* PremiumView(Screens& s) {
  static BenchView* view = [&] {
    BenchView* v = s.MakeView();
    GULDocument* doc = v->GetULDocument();
    doc->PokeInt(ulsym::FormOfTheProposal, 3);
    doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
    DRecSet* p = doc->GetUL()->GetIndivs();
    p->Append();
    p->PokeInt(ulsym::BaseInsured, 1);
    p->PokeInt(ulsym::PrimaryOwner, 1);
    p->PokeInt(ulsym::IndividualType, ultc::ULINDIVTYPES::Person);
    p->PokeJulian(ulsym::BirthDate, TJulian(CalcBirthdayNearestAge(45, static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate)))));
    p->Flush();
    DMemRecSet* funds = doc->GetFunds();
    DRecSet* rows = doc->GetGrid(ulsym::FundRows);
    rows->Zap();
    for (int k = 0; k < 10; ++k) {
      funds->Append();
      funds->AssignId(801 + k);
      funds->PokeInt(allsym::FundKind, 1 + k % 3);
      funds->PokeDouble(allsym::RateOfScenario2, 4.5);
      funds->PokeDouble(allsym::LowestRate, 1.25);
      funds->PokeDouble(allsym::HighestRate, 3.75);
      funds->Flush();
      rows->Append();
      rows->PokeInt(ulsym::Value4405, 1 + k % 3);
      rows->PokeInt(ulsym::Fund, 801 + k);
      rows->PokeDouble(ulsym::Allocation, 0.1);
      rows->Flush();
    }
    return v;
  }();
  return view;
}

// The page as the sheet makes it: its window and controls, the grid's rows, its scroll bar and the totals,
// shown with the grid painted.
GULPremFundDialogEx* MakePremiumPage(Screens& s) {
  auto* page = new GULPremFundDialogEx(PremiumView(s), "UL_DLG_PREMIUM");
  page->SetModule(s.module.get());
  page->SetParent(s.main);
  if (!page->Create()) std::abort();
  page->ShowWindow(SW_SHOW);
  if (page->GetGrid()) UpdateWindow(page->GetGrid()->HWindow);
  return page;
}

void BM_PremiumPageSetUp(benchmark::State& state) {
  Screens& s = Shared();
  int rows = 0;
  for (auto _ : state) {
    GULPremFundDialogEx* page = MakePremiumPage(s);
    state.PauseTiming();
    rows = page->GetFundRows() ? static_cast<int>(page->GetFundRows()->GetRecordCount()) : 0;
    page->Destroy();
    delete page;
    Screens::DropPosted();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_PremiumPageSetUp)->Unit(benchmark::kMillisecond);

// A new premium amount as the page takes it (its change reaction over the ten rows and the total), then the
// grid and the total repainted.
void BM_PremiumAmountChangeTenRows(benchmark::State& state) {
  Screens& s = Shared();
  GULPremFundDialogEx* page = MakePremiumPage(s);
  GULDocument* doc = page->GetULDocument();
  DDialogContext* bound = page->GetContext(ulsym::PremiumAmount);
  if (!bound || !page->GetGrid()) std::abort();
  double amount = 10000;
  for (auto _ : state) {
    amount = amount == 10000 ? 12500 : 10000;
    DDialogContext context = *bound;
    context.PokeDouble(amount);
    page->ControlChange(context);
    page->GetGrid()->Repaint();
    UpdateWindow(page->GetGrid()->HWindow);
    UpdateWindow(GetDlgItem(page->HWindow, ulsym::TotalAmountAllocated));
  }
  state.counters["total"] = doc->PeekDouble(ulsym::TotalAmountAllocated);
  page->Destroy();
  delete page;
  Screens::DropPosted();
}
BENCHMARK(BM_PremiumAmountChangeTenRows)->Unit(benchmark::kMicrosecond);

}  // namespace
