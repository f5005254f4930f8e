// A DIDU keyword file imported as a new life proposal, as the desktop does with a file named on its command line:
// read into a new proposal of the sample installation (or refused whole), stored, read back, and its participants
// and their ratings compared. The dictionary, the shared tables, the session and the documents are made once
// per process.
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

// What every run shares, made once per process: the sample session, the run's input file (in memory; the name
// announces a term proposal, the plan and line come from the file), the ratings set and the two documents. A
// document is reset after each run: its proposal is dropped (an import or an open makes a new one).
struct Shared {
  fuzzkit::SampleSession& sample =
      fuzzkit::SampleSessionOnce("plenora-fuzz-lfdidu-XXXXXX", {"ALLTCC.TCC", "LFTCC.TCC"}, {"ALLCTL.CTL", "LFCTL.CTL"});
  const std::string in = sample.folder + "/FUZZ_TERM.SRF";
  DMemRecSet ratings{LoadSymTable("LFSUBSTD"), nullptr};
  GLFDocument doc{nullptr, sample.session.get()};
  GLFDocument again{nullptr, sample.session.get()};
};

Shared& Init() {
  static Shared* shared = new Shared;  // kept to the end: the session it uses outlives every static
  return *shared;
}

// The number of ratings of each participant, in order.
std::string RatingCounts(GLFDocument& doc, DMemRecSet& ratings) {
  std::string out;
  DRecSet* p = doc.GetLF()->GetIndivs();
  for (bool more = p->GoTop(); more && p->Valid(); more = p->Skip(1)) {
    ratings.Zap();
    if (!doc.ReadRatings(p, ratings)) fuzzkit::Fail("the ratings of an imported participant do not read");
    out += std::to_string(ratings.GetRecordCount()) + ",";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 18) return 0;
  Shared& shared = Init();
  // The documents are reset and the boxes forgotten when the run ends, whichever way it ends: what a run
  // allocates it frees (libFuzzer looks for leaks, at length, after any run that leaves more allocated).
  struct Forget {
    Shared& shared;
    ~Forget() {
      shared.doc.ClearProposalRec();
      shared.again.ClearProposalRec();
      shared.ratings.Zap();
      pln::HeadlessBoxes().Clear();
    }
  } forget{shared};
  {
    std::ofstream file(shared.in, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  GLFDocument& doc = shared.doc;
  GLFDocument& again = shared.again;
  if (!doc.ImportFromDIDU(shared.in.c_str())) {
    if (doc.GetLF()) fuzzkit::Fail("a refused file left a proposal");
    return 0;
  }
  if (doc.ImportFailure().size()) fuzzkit::Fail("an imported file says why it was refused");
  const std::string counts = RatingCounts(doc, shared.ratings);
  const long people = doc.GetLF()->GetIndivs()->GetRecordCount();
  if (!doc.Save()) fuzzkit::Fail("an imported proposal does not store");
  const long id = doc.GetLF()->GetId();
  if (!again.LoadProposalRec(id)) fuzzkit::Fail("an imported proposal does not read back");
  if (again.GetLF()->GetIndivs()->GetRecordCount() != people) fuzzkit::Fail("the participants do not come back");
  if (RatingCounts(again, shared.ratings) != counts) fuzzkit::Fail("the ratings do not come back");
  shared.sample.session->DeleteProposal(id);
  return 0;
}
