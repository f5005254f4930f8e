// A DIDU keyword file imported as a new universal-life proposal, as the desktop does with a file named on its
// command line: read into a new proposal of the sample installation (or refused), the proposal written again
// by the engine adaptor's pre-calculation as the engine's input file, and that file imported again. The
// dictionary, the shared tables and the session are made once per process.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "AppConfig.h"
#include "DFlatFileFactory.h"
#include "DSymTable.h"
#include "FuzzKit.h"
#include "GulcalcAdaptor.h"
#include "ULDOCUM.h"
#include "ULIds.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"

namespace {

const std::string kBuild = PLN_FUZZ_BUILD;

// What every run shares, made once per process: the dictionary (from the installation's run folder), a data
// folder in memory with copies of the sample's shared tables, the configuration naming it, and one session over
// it. A run makes its own document in that session; the documents neither save nor change the tables.
struct Shared {
  std::string folder;  // of the run's input and output files
  std::string data;
  std::unique_ptr<GControlDocument> control;
  GSessionInfo info;
  std::unique_ptr<GSession> session;
};

Shared& Init() {
  static Shared* shared = [] {
    auto* s = new Shared;
    fuzzkit::WindowsFolder();
    const std::string run = kBuild + "/sample/run/";
    if (chdir(run.c_str()) != 0) fuzzkit::Fail("no sample run folder");
    for (const char* types : {"ALLTCC.TCC", "ULTCC.TCC", "ULFUND.TCC"}) LoadTypeDataBase(types);
    for (const char* tables : {"ALLCTL.CTL", "ULCTL.CTL"}) LoadSymDataBase(tables);
    static const pln::test::TempFolder folder("plenora-fuzz-ul-", pln::test::MemoryParent());  // removed at exit
    s->folder = folder.path();
    s->data = s->folder + "/data/";
    fuzzkit::fs::create_directories(s->data);
    for (const char* table : {"SHAGENT.db", "SHCLGRP.db", "SHCLIENT.db", "SHCOLSET.db", "SHCOLUMN.db", "SHREPORT.db",
                              "SHCONFIG.PS3"}) {
      std::error_code ec;
      fuzzkit::fs::copy_file(kBuild + "/sample/data/" + table, s->data + table, ec);
    }
    std::ofstream(fuzzkit::WindowsFolder() / "vosk.ini")
        << "[V34.00]\nRUNPATH=" << kBuild << "/sample/run/\nRATES=" << kBuild << "/sample/rates/\nDATAPATH="
        << s->data << "\nLanguage=0\n";
    CAppConfig::Init("");
    s->control = std::make_unique<GControlDocument>(s->data.c_str(), nullptr, nullptr,
                                                    (kBuild + "/sample/rates/").c_str());
    s->info.m_pControlDocument = s->control.get();
    s->session = std::make_unique<GSession>(s->data.c_str(), &s->info, new DFlatFileFactory2);
    return s;
  }();
  return *shared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 18) return 0;
  Shared& shared = Init();
  // The boxes a run shows are forgotten when it ends, whichever way it ends.
  struct Forget {
    ~Forget() { pln::HeadlessBoxes().Clear(); }
  } forget;
  const std::string in = shared.folder + "/IN.SRF";
  {
    std::ofstream file(in, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    GULDocument doc(nullptr, shared.session.get());
    if (!doc.ImportFromDIDU(in.c_str())) return 0;
    // The imported proposal as the engine's input, then read again.
    if (!doc.LoadEngine()) return 0;
    auto* adaptor = dynamic_cast<GulcalcAdaptor*>(doc.GetEngineAdaptor());
    bool written = false;
    try {
      written = adaptor && adaptor->DoPreCalcProcessing();
    } catch (...) {
      written = false;
    }
    if (!written) return 0;
    const std::string out = shared.folder + "/OUT.SRF";
    DIDU_CreateDIDUFile(adaptor->GetDidu(), out.c_str(), 3);
    GULDocument again(nullptr, shared.session.get());
    if (!again.ImportFromDIDU(out.c_str())) fuzzkit::Fail("a proposal the adaptor wrote does not import");
    if (again.PeekInt(ulid::ProductCode) != doc.PeekInt(ulid::ProductCode))
      fuzzkit::Fail("the product code does not come back");
    if (again.GetUL()->GetIndivs()->GetRecordCount() != doc.GetUL()->GetIndivs()->GetRecordCount())
      fuzzkit::Fail("the participants do not come back");
  }
  return 0;
}
