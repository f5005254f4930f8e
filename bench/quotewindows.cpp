// The quotation dialogs offscreen: each dialog's set-up (made from its template, its texts loaded by id from the
// resource library, its list set up) and taken away again, and one tick of the communication box (its next
// picture drawn). Budgets: a set-up within 50 ms, a tick within 2 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "SplashDlg.h"
#include "VoskModel.h"
#include "WinMngr.h"
#include "owl/applicat.h"
#include "owl/framewin.h"
#include "win32.h"

namespace {

struct Offscreen {
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

// The desktop's answers the dialogs ask for: the resource library (600), the parent window (611) and a
// quotation number for the save dialog (351).
class Desktop : public CVoskModel {
 public:
  Desktop() { SetNotification(this); }
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
    const int id = m->getMessageId();
    void* data = id == 600 ? static_cast<void*>(resources) : id == 611 ? static_cast<void*>(parent)
               : id == 351 ? const_cast<char*>("000000001") : nullptr;
    if (data) {
      reply.setAt(m->getMessageFrom(), this, 1, 0, data);
      continueFlag = 0;
    }
    return reply;
  }
  HINSTANCE resources = nullptr;
  TWindow* parent = nullptr;
};

struct Bench {
  Bench() : app("quotation windows bench") {
    desktop.resources = LoadLibraryA("uitext.DLL");
    frame = new TFrameWindow(nullptr, "Plenora");
    app.SetMainWindow(frame);
    frame->Create();
    desktop.parent = frame;
  }
  TApplication app;
  Desktop desktop;
  TFrameWindow* frame = nullptr;
  CWinMngr windows;
};

// Made at the first benchmark and taken away at the end of main, while the window layer it stands on is whole
// (a static of its own would be destroyed after the layer's).
std::unique_ptr<Bench>& Held() {
  static std::unique_ptr<Bench> bench;
  return bench;
}

Bench& Shared() {
  if (!Held()) Held() = std::make_unique<Bench>();
  return *Held();
}

void BM_DialogSetUp(benchmark::State& state) {
  Bench& b = Shared();
  const int id = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CQuoteDialogs* dialog = b.windows.CreateDlgWindow(id);
    dialog->SetWindowManager(&b.windows);
    if (!dialog->Create()) state.SkipWithError("the dialog cannot be made");
    benchmark::DoNotOptimize(dialog->HWindow);
    b.windows.CleanUpWindows();
  }
}
BENCHMARK(BM_DialogSetUp)->Arg(15301)->Arg(15316)->Arg(15337)->Arg(15338)->Arg(15311)->Arg(15420)
    ->Unit(benchmark::kMillisecond);

void BM_SplashTick(benchmark::State& state) {
  Bench& b = Shared();
  auto* box = static_cast<CSplashDlg*>(b.windows.CreateDlgWindow(15420));
  box->SetWindowManager(&b.windows);
  box->Create();
  SetCurrentSplash(box);
  for (auto _ : state) {
    MyTimerProc(box->HWindow, WM_TIMER, CWinMngr::kSplashTimer, 0);
    if (box->LastDrawn() == 0) state.SkipWithError("no picture drawn");
  }
  b.windows.CleanUpWindows();
}
BENCHMARK(BM_SplashTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Held().reset();
  return 0;
}
