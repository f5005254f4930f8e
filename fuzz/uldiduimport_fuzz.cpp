// A DIDU keyword file imported as a new universal-life proposal, as the desktop does with a file named on its
// command line: read into a new proposal of the sample installation (or refused), the proposal written again
// by the engine adaptor's pre-calculation as the engine's input file, and that file imported again. The
// dictionary, the shared tables, the session and the documents are made once per process.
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
#include "FuzzSession.h"
#include "GulcalcAdaptor.h"
#include "ULDOCUM.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"

namespace {

// What every run shares, made once per process: the sample session, the run's input and output files (in
// memory), and the two documents. A document is reset after each run: its engine unloaded and its proposal
// dropped (an import makes a new proposal with empty grids).
struct Shared {
  fuzzkit::SampleSession& sample =
      fuzzkit::SampleSessionOnce("plenora-fuzz-ul-XXXXXX", {"ALLTCC.TCC", "ULTCC.TCC", "ULFUND.TCC"}, {"ALLCTL.CTL", "ULCTL.CTL"});
  const std::string in = sample.folder + "/IN.SRF";
  const std::string out = sample.folder + "/OUT.SRF";
  GULDocument doc{nullptr, sample.session.get()};
  GULDocument again{nullptr, sample.session.get()};
};

Shared& Init() {
  static Shared* shared = new Shared;  // kept to the end: the session it uses outlives every static
  return *shared;
}

void Reset(GULDocument& doc) {
  doc.UnloadEngine();
  doc.ClearProposalRec();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 18) return 0;
  Shared& shared = Init();
  // The documents are reset and the boxes a run shows forgotten when it ends, whichever way it ends: what a run
  // allocates it frees (libFuzzer looks for leaks, at length, after any run that leaves more allocated).
  struct Forget {
    Shared& shared;
    ~Forget() {
      Reset(shared.doc);
      Reset(shared.again);
      pln::HeadlessBoxes().Clear();
    }
  } forget{shared};
  {
    std::ofstream file(shared.in, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  GULDocument& doc = shared.doc;
  GULDocument& again = shared.again;
  if (!doc.ImportFromDIDU(shared.in.c_str())) return 0;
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
  DIDU_CreateDIDUFile(adaptor->GetDidu(), shared.out.c_str(), 3);
  if (!again.ImportFromDIDU(shared.out.c_str())) fuzzkit::Fail("a proposal the adaptor wrote does not import");
  if (again.PeekInt(ulsym::ProductCode) != doc.PeekInt(ulsym::ProductCode))
    fuzzkit::Fail("the product code does not come back");
  if (again.GetUL()->GetIndivs()->GetRecordCount() != doc.GetUL()->GetIndivs()->GetRecordCount())
    fuzzkit::Fail("the participants do not come back");
  return 0;
}
