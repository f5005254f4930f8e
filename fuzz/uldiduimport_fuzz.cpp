// A DIDU keyword file imported as a new universal-life proposal, as the desktop does with a file named on its
// command line: read into a new proposal of the sample installation (or refused), the proposal written again
// by the engine adaptor's pre-calculation as the engine's input file, and that file imported again.
#include <unistd.h>

#include <cstdint>
#include <fstream>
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

// The dictionary, once per process (from the installation's run folder).
void Init() {
  static const bool done = [] {
    fuzzkit::WindowsFolder();
    const std::string run = kBuild + "/sample/run/";
    if (chdir(run.c_str()) != 0) fuzzkit::Fail("no sample run folder");
    for (const char* types : {"ALLTCC.TCC", "ULTCC.TCC", "ULFUND.TCC"}) LoadTypeDataBase(types);
    for (const char* tables : {"ALLCTL.CTL", "ULCTL.CTL"}) LoadSymDataBase(tables);
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 18) return 0;
  Init();
  fuzzkit::RunFolder dir;
  fuzzkit::fs::create_directories(dir.path() / "data");
  for (const char* table : {"SHAGENT.db", "SHCLGRP.db", "SHCLIENT.db", "SHCOLSET.db", "SHCOLUMN.db", "SHREPORT.db",
                            "SHCONFIG.PS3"}) {
    std::error_code ec;
    fuzzkit::fs::copy_file(kBuild + "/sample/data/" + table, dir / ("data/" + std::string(table)), ec);
  }
  std::ofstream(fuzzkit::WindowsFolder() / "vosk.ini")
      << "[V34.00]\nRUNPATH=" << kBuild << "/sample/run/\nRATES=" << kBuild << "/sample/rates/\nDATAPATH="
      << (dir / "data/") << "\nLanguage=0\n";
  CAppConfig::Init("");
  const std::string in = dir.Write("IN.SRF", data, size);
  {
    GControlDocument control((dir / "data/").c_str(), nullptr, nullptr, (kBuild + "/sample/rates/").c_str());
    GSessionInfo info;
    info.m_pControlDocument = &control;
    GSession session((dir / "data/").c_str(), &info, new DFlatFileFactory2);
    GULDocument doc(nullptr, &session);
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
    const std::string out = dir / "OUT.SRF";
    DIDU_CreateDIDUFile(adaptor->GetDidu(), out.c_str(), 3);
    GULDocument again(nullptr, &session);
    if (!again.ImportFromDIDU(out.c_str())) fuzzkit::Fail("a proposal the adaptor wrote does not import");
    if (again.PeekInt(ulid::ProductCode) != doc.PeekInt(ulid::ProductCode))
      fuzzkit::Fail("the product code does not come back");
    if (again.GetUL()->GetIndivs()->GetRecordCount() != doc.GetUL()->GetIndivs()->GetRecordCount())
      fuzzkit::Fail("the participants do not come back");
  }
  return 0;
}
