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
#include "FuzzSession.h"
#include "GulcalcAdaptor.h"
#include "ULDOCUM.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"

namespace {

// What every run shares: the sample session, made once per process. A run makes its own documents in it.
using Shared = fuzzkit::SampleSession;

Shared& Init() {
  return fuzzkit::SampleSessionOnce("plenora-fuzz-ul-XXXXXX", {"ALLTCC.TCC", "ULTCC.TCC", "ULFUND.TCC"}, {"ALLCTL.CTL", "ULCTL.CTL"});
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
    if (again.PeekInt(ulsym::ProductCode) != doc.PeekInt(ulsym::ProductCode))
      fuzzkit::Fail("the product code does not come back");
    if (again.GetUL()->GetIndivs()->GetRecordCount() != doc.GetUL()->GetIndivs()->GetRecordCount())
      fuzzkit::Fail("the participants do not come back");
  }
  return 0;
}
