// A DIDU keyword file imported as a new life proposal, as the desktop does with a file named on its command line:
// read into a new proposal of the sample installation (or refused whole), stored, read back, and its participants
// and their ratings compared. The dictionary, the shared tables and the session are made once per process.
#include <cstdint>
#include <fstream>
#include <string>

#include "DMemRecSet.h"
#include "DSymTable.h"
#include "FuzzKit.h"
#include "FuzzSession.h"
#include "LFDOCUM.h"
#include "lfsym.h"
#include "sharedforms/GSession.h"
#include "win32/msgbox.h"

namespace {

using Shared = fuzzkit::SampleSession;

Shared& Init() {
  return fuzzkit::SampleSessionOnce("plenora-fuzz-lfdidu-XXXXXX", {"ALLTCC.TCC", "LFTCC.TCC"}, {"ALLCTL.CTL", "LFCTL.CTL"});
}

// The number of ratings of each participant, in order.
std::string RatingCounts(GLFDocument& doc) {
  std::string out;
  DRecSet* p = doc.GetLF()->GetIndivs();
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  for (bool more = p->GoTop(); more && p->Valid(); more = p->Skip(1)) {
    if (!doc.ReadRatings(p, ratings)) fuzzkit::Fail("the ratings of an imported participant do not read");
    out += std::to_string(ratings.GetRecordCount()) + ",";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 18) return 0;
  Shared& shared = Init();
  struct Forget {
    ~Forget() { pln::HeadlessBoxes().Clear(); }
  } forget;
  // The name announces a term proposal; the plan and line come from the file.
  const std::string in = shared.folder + "/FUZZ_TERM.SRF";
  {
    std::ofstream file(in, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  long id = -1;
  std::string counts;
  long people = 0;
  {
    GLFDocument doc(nullptr, shared.session.get());
    if (!doc.ImportFromDIDU(in.c_str())) {
      if (doc.GetLF()) fuzzkit::Fail("a refused file left a proposal");
      return 0;
    }
    if (doc.ImportFailure().size()) fuzzkit::Fail("an imported file says why it was refused");
    counts = RatingCounts(doc);
    people = doc.GetLF()->GetIndivs()->GetRecordCount();
    if (!doc.Save()) fuzzkit::Fail("an imported proposal does not store");
    id = doc.GetLF()->GetId();
  }
  {
    GLFDocument again(nullptr, shared.session.get());
    if (!again.LoadProposalRec(id)) fuzzkit::Fail("an imported proposal does not read back");
    if (again.GetLF()->GetIndivs()->GetRecordCount() != people) fuzzkit::Fail("the participants do not come back");
    if (RatingCounts(again) != counts) fuzzkit::Fail("the ratings do not come back");
  }
  shared.session->DeleteProposal(id);
  return 0;
}
