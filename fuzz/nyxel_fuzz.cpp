// Any text as a proposal exchange file, read into a new document of each family: refused with a message, or
// read whole; what was read is written again, and that text reads back and writes the same once more. An
// accepted text is also converted into a document of the other family. The dictionaries and the session are
// made once per process.
#include <cstdint>
#include <string>

#include "FuzzKit.h"
#include "FuzzSession.h"
#include "LFDOCUM.h"
#include "ULDOCUM.h"
#include "famswitch/IEProp.h"
#include "famswitch/PNyxel.h"

namespace {

fuzzkit::SampleSession& Init() {
  return fuzzkit::SampleSessionOnce("plenora-fuzz-nyxel-XXXXXX",
                                    {"ALLTCC.TCC", "ULTCC.TCC", "ULFUND.TCC", "LFTCC.TCC"},
                                    {"ALLCTL.CTL", "ULCTL.CTL", "LFCTL.CTL"});
}

// Read, write, read, write: the two writes agree.
template <class File, class Document>
bool RoundTrip(GSession* session, const std::string& text) {
  Document first(nullptr, session);
  File in;
  in.SetText(text);
  if (!in.Read(&first)) {
    if (in.Error().empty()) fuzzkit::Fail("a refused exchange text without its message");
    return false;
  }
  File out;
  out.Write(&first);
  Document second(nullptr, session);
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
  fuzzkit::SampleSession& shared = Init();
  GSession* session = shared.session.get();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (RoundTrip<famswitch::IEPropUL, GULDocument>(session, text)) {
    GLFDocument target(nullptr, session);
    if (!target.CreateProposalRec(7)) fuzzkit::Fail("no new life proposal");
    if (!famswitch::PNyxel().ConvertToLife(session, &target, 7, text, error))
      fuzzkit::Fail("a text that reads does not convert to life");
  }
  if (RoundTrip<famswitch::IEPropLF, GLFDocument>(session, text)) {
    GULDocument target(nullptr, session);
    if (!target.CreateProposalRec()) fuzzkit::Fail("no new universal-life proposal");
    if (!famswitch::PNyxel().ConvertToUniversalLife(&target, session, 4, text, error))
      fuzzkit::Fail("a text that reads does not convert to universal life");
  }
  return 0;
}
