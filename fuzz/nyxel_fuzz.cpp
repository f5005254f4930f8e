// Any text as a proposal exchange file, read into a new document of each family: refused with a message, or
// read whole; what was read is written again, and that text reads back and writes the same once more. An
// accepted text is also converted into a document of the other family. The dictionaries, the session and the
// documents are made once per process; each document's proposal is dropped when a run ends (a read makes a new
// one).
#include <cstdint>
#include <string>

#include "FuzzKit.h"
#include "FuzzSession.h"
#include "LFDOCUM.h"
#include "ULDOCUM.h"
#include "famswitch/IEProp.h"
#include "famswitch/PNyxel.h"

namespace {

// What every run shares: the sample session and, for each family, the document read, the one its written text
// reads into, and the one the other family's text is converted into.
struct Shared {
  fuzzkit::SampleSession& sample =
      fuzzkit::SampleSessionOnce("plenora-fuzz-nyxel-XXXXXX", {"ALLTCC.TCC", "ULTCC.TCC", "ULFUND.TCC", "LFTCC.TCC"},
                                 {"ALLCTL.CTL", "ULCTL.CTL", "LFCTL.CTL"});
  GSession* session = sample.session.get();
  GULDocument ulFirst{nullptr, session}, ulSecond{nullptr, session}, ulTarget{nullptr, session};
  GLFDocument lfFirst{nullptr, session}, lfSecond{nullptr, session}, lfTarget{nullptr, session};

  void Reset() {
    for (GDocument* d : {static_cast<GDocument*>(&ulFirst), static_cast<GDocument*>(&ulSecond),
                         static_cast<GDocument*>(&ulTarget), static_cast<GDocument*>(&lfFirst),
                         static_cast<GDocument*>(&lfSecond), static_cast<GDocument*>(&lfTarget)})
      d->ClearProposalRec();
  }
};

Shared& Init() {
  static Shared* shared = new Shared;  // kept to the end: the session it uses outlives every static
  return *shared;
}

// Read, write, read, write: the two writes agree.
template <class File, class Document>
bool RoundTrip(Document& first, Document& second, const std::string& text) {
  File in;
  in.SetText(text);
  if (!in.Read(&first)) {
    if (in.Error().empty()) fuzzkit::Fail("a refused exchange text without its message");
    return false;
  }
  File out;
  out.Write(&first);
  File again;
  again.SetText(out.Text());
  if (!again.Read(&second)) fuzzkit::Fail("a written exchange text does not read back");
  File last;
  last.Write(&second);
  if (last.Text() != out.Text()) fuzzkit::Fail("an exchange text read back writes differently");
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 18) return 0;
  Shared& shared = Init();
  GSession* session = shared.session;
  // What a run allocates it frees, whichever way it ends (libFuzzer looks for leaks, at length, after any run
  // that leaves more allocated).
  struct Forget {
    Shared& shared;
    ~Forget() { shared.Reset(); }
  } forget{shared};
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (RoundTrip<famswitch::IEPropUL>(shared.ulFirst, shared.ulSecond, text)) {
    GLFDocument& target = shared.lfTarget;
    if (!target.CreateProposalRec(7)) fuzzkit::Fail("no new life proposal");
    if (!famswitch::PNyxel().ConvertToLife(session, &target, 7, text, error))
      fuzzkit::Fail("a text that reads does not convert to life");
  }
  if (RoundTrip<famswitch::IEPropLF>(shared.lfFirst, shared.lfSecond, text)) {
    GULDocument& target = shared.ulTarget;
    if (!target.CreateProposalRec()) fuzzkit::Fail("no new universal-life proposal");
    if (!famswitch::PNyxel().ConvertToUniversalLife(&target, session, 4, text, error))
      fuzzkit::Fail("a text that reads does not convert to universal life");
  }
  return 0;
}
