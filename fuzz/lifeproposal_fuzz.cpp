// A stored life proposal whose blocks are the input: the first four bytes (little-endian) give the length of
// the participants' block, the rest is the coverages' block. The proposal is stored with those blocks as they
// are, read back (or refused whole), its participants walked by the document's rules, stored again and read
// again. The dictionary, the shared tables, the session and the documents are made once per process.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "ClipBuffer.h"
#include "DFlatFileFactory.h"
#include "DSymTable.h"
#include "FuzzKit.h"
#include "FuzzSession.h"
#include "LFDOCUM.h"
#include "lfsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"

namespace {

// What every run shares: the sample session; the document whose new proposal of the term line takes the run's
// blocks and the one that reads it back (their proposals are dropped when a run ends). What was read back and
// stored again is read once more by a new document, as a window that opens the proposal reads it.
struct Shared {
  fuzzkit::SampleSession& sample =
      fuzzkit::SampleSessionOnce("plenora-fuzz-lf-XXXXXX", {"ALLTCC.TCC", "LFTCC.TCC"}, {"ALLCTL.CTL", "LFCTL.CTL"});
  GSession* session = sample.session.get();
  GLFDocument maker{nullptr, session};
  GLFDocument doc{nullptr, session};
};

Shared& Init() {
  static Shared* shared = new Shared;  // kept to the end: the session it uses outlives every static
  return *shared;
}

// The rules that walk the participants, each on every participant.
void Walk(GLFDocument& doc) {
  DRecSet* p = doc.GetLF()->GetIndivs();
  doc.UpdatePartAge();
  doc.getNbrInsured();
  doc.getNbrAdultInsured();
  doc.GetOwnerAge();
  doc.GetJointEqualAge();
  doc.InsAgeForCalcEngine();
  doc.AnyRatedAge();
  doc.validADBAmt();
  doc.saveTermRiderJointInfo();
  p->Rewind();
  while (p->Skip(1)) {
    const long id = p->GetIndex();
    const GLFDocument::WhichKind kind = doc.GetClientType(p);
    const long birth = static_cast<long>(p->PeekJulian(lfsym::DateOfBirth));
    for (int r = 0; r < GLFDocument::kRiderCount; ++r)
      doc.RiderAvailable(static_cast<GLFDocument::WhichRider>(r), kind, birth, false, 0, false, false, false);
    doc.GetMaxChildUnits(p);
    doc.PersonSumInsured(id);
    if (!p->Goto(id)) break;
  }
  doc.SetupCIChildren();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 18) return 0;
  Shared& shared = Init();
  size_t split = size;
  if (size >= 4) {
    const uint32_t n = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    split = n <= size - 4 ? 4 + n : size;
  }
  std::vector<char> participants(data + (size >= 4 ? 4 : 0), data + split);
  std::vector<char> coverages(data + split, data + size);
  GSession* session = shared.session;
  // The documents are reset and the stored proposal deleted when the run ends, whichever way it ends: what a run
  // allocates it frees (libFuzzer looks for leaks, at length, after any run that leaves more allocated).
  long id = -1;
  struct Forget {
    Shared& shared;
    const long& id;
    ~Forget() {
      shared.maker.ClearProposalRec();
      shared.doc.ClearProposalRec();
      if (id >= 0) shared.session->DeleteProposal(id);
    }
  } forget{shared, id};
  {
    if (!shared.maker.CreateProposalRec(7)) fuzzkit::Fail("no new proposal");
    GLFRec* rec = shared.maker.GetLF();
    DBlobClipBuffer people(participants.data(), static_cast<long>(participants.size()));
    DBlobClipBuffer lines(coverages.data(), static_cast<long>(coverages.size()));
    rec->GetLineRec()->Poke(lfsym::Participants, people);
    rec->GetLineRec()->Poke(lfsym::Coverages, lines);
    if (!session->WriteProposal(rec, session->GetProposals(), lfsym::LineRecord)) return 0;
    id = rec->GetId();
  }
  GLFDocument& doc = shared.doc;
  if (doc.LoadProposalRec(id)) {
    Walk(doc);
    if (!doc.Save()) fuzzkit::Fail("a proposal read back does not store");
    GLFDocument again(nullptr, session);
    if (!again.LoadProposalRec(id)) fuzzkit::Fail("a stored proposal does not read back");
    if (again.GetLF()->GetIndivs()->GetRecordCount() != doc.GetLF()->GetIndivs()->GetRecordCount())
      fuzzkit::Fail("the participants do not come back");
  }
  return 0;
}
