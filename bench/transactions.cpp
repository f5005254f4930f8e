// An annuity transaction request of another program, offscreen on the sample installation: read from its XML
// text, applied to a proposal, checked by the rules and calculated with its report built, without its PDF
// (within 20 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "ANDOCUM.h"
#include "BenchInstallation.h"
#include "Clock.h"
#include "DApplication.h"
#include "DControls.h"
#include "GANView.h"
#include "VuvedezaviduRun.h"
#include "VuvedezaviduTx.h"
#include "allsym.h"
#include "owl/mdi.h"
#include "owl/module.h"
#include "sharedforms/GRuleSet.h"

namespace {

// Times one XML request per pass against a single document and view, made before the loop and
// reused. Desk supplies the application, frame window, message module and request text. Each pass
// parses the text, loads it into a data object, writes that into the document, and calculates only
// if CheckRequest accepts the result. The platform variable is set during static initialization,
// ahead of the application object in Desk, and a value already in the environment is kept.
const bool kOffscreen = (setenv("QT_QPA_PLATFORM", "offscreen", 0), true);

struct Desk {
  Desk() : install({"src/ANTCC.TCC"}, {"src/ANCTL.CTL"}), app("Plenora transactions benchmark") {
    // The sample request pays its premium on this day.
    pln::SetClock(pln::LocalInstant(2026, 3, 16, 10), false);
    RegisterDialogControls();
    ui = LoadLibraryA("uitext.DLL");
    if (!ui) std::abort();
    GRuleFcts::SetMessageModule(ui);
    // The module wraps the library handle loaded above, and the frame is given it before Create,
    // so the window is made with its resources at hand.
    module = std::make_unique<TModule>("uitext", ui, false);
    client = new TMDIClient;
    main = new TDecoratedMDIFrame("Plenora", 0, *client, false);
    main->SetModule(module.get());
    app.SetMainWindow(main);
    if (!main->Create()) std::abort();
    install.info.m_pMainWindow = main;
    std::ifstream in(PLN_SAMPLE_SOURCE "/src/transactions/RUNTWO.xml");
    std::stringstream text;
    text << in.rdbuf();
    request = text.str();
  }
  bench::Installation install;
  DApplication app;
  HMODULE ui = nullptr;
  std::unique_ptr<TModule> module;
  TMDIClient* client = nullptr;
  TDecoratedMDIFrame* main = nullptr;
  std::string request;
};

void BM_RequestAppliedCheckedCalculated(benchmark::State& state) {
  // Held by a pointer that is not deleted, so the application and its windows last until the
  // process ends.
  static Desk* desk = new Desk;
  auto* doc = new GANDocument(nullptr, desk->install.session.get());
  doc->CreateProposalRec(8);
  doc->PokeInt(allsym::ProductType, 8);
  auto* view = new GANView(doc, 1);
  view->SetParent(desk->client);
  view->SetModule(desk->module.get());
  if (!view->Create()) std::abort();
  doc->CreateReportView(view);
  view->m_bCalcPrompt = false;
  view->m_bBuilding = true;
  int calculated = 0;
  for (auto _ : state) {
    // A new DOM document per pass keeps the parsing within the measured time.
    IXMLDOMDocument2Ptr xml;
    xml.CreateInstance("Msxml2.DOMDocument.3.0");
    VARIANT_BOOL loaded = VARIANT_FALSE;
    xml->loadXML(desk->request.c_str(), &loaded);
    CVuvedezaviduData data;
    data.load(*xml);
    ApplyClientData(*doc, data);
    // Only the first request of the text is applied, so the list must not be empty: front() on an
    // empty container is undefined.
    ApplyRequest(*doc, data, *data.requests.front());
    CVuvedezaviduResponse response;
    if (CheckRequest(response, *view)) {
      view->CMCalculateForce();
      calculated += view->IsCalculated() ? 1 : 0;
    }
  }
  // A pass that was refused or left uncalculated adds nothing, so 19 out of 20 is reported as an
  // error instead of a flattering time.
  if (calculated != static_cast<int>(state.iterations())) state.SkipWithError("the request was not calculated");
  doc->SetModifiedFlag(false);
  view->Destroy();
  desk->app.PumpWaitingMessages();
}
// The fixed count of 20 spares the library its trial runs to choose one.
BENCHMARK(BM_RequestAppliedCheckedCalculated)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
