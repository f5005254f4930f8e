// A received USER segment read back into a new annuity document, as an opened quotation is: a segment either reads
// whole (and then builds again into a segment that reads whole) or is refused with the document left as it was.
// The dictionaries are loaded once per process from the installation's run folder, and a new proposal is made
// only when a segment read changed the last one.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ANDOCUM.h"
#include "AppConfig.h"
#include "CANPropMngr.h"
#include "DSymTable.h"
#include "FuzzKit.h"
#include "SegmentUser.h"
#include "allsym.h"

namespace {

namespace fs = std::filesystem;
const std::string kBuild = PLN_FUZZ_BUILD;

void Init() {
  static const bool done = [] {
    // The rates folder gives the annuity product data a new proposal is made from.
    const fs::path& windows = fuzzkit::WindowsFolder();
    std::ofstream(windows / "vosk.ini") << "[V34.00]\nRATES=" << kBuild << "/sample/rates/\nDATAPATH=" << windows.string()
                                         << "/\n";
    CAppConfig::Init("");
    const std::string run = kBuild + "/sample/run/";
    if (chdir(run.c_str()) != 0) fuzzkit::Fail("no sample run folder");
    for (const char* types : {"ALLTCC.TCC", "ANTCC.TCC"}) LoadTypeDataBase(types);
    for (const char* tables : {"ALLCTL.CTL", "ANCTL.CTL"}) LoadSymDataBase(tables);
    return true;
  }();
  (void)done;
}

// The document's own segment.
std::string Segment(GANDocument& doc) {
  CANPropMngr access(&doc);
  CSegmentUser user(&access);
  const char* text = user.buildUserSegment();
  return text ? text : "";
}

std::unique_ptr<GANDocument> NewDocument() {
  auto doc = std::make_unique<GANDocument>(nullptr, nullptr);
  if (!doc->CreateProposalRec(11)) fuzzkit::Fail("no annuity proposal");
  doc->PokeInt(allsym::ProductType, 11);
  return doc;
}

// A new proposal and its segment, made once: a refused segment leaves the document as it was, so the same
// document serves every input until one reads, and is then made again.
struct Fresh {
  std::unique_ptr<GANDocument> doc = NewDocument();
  std::string segment = Segment(*doc);  // what a refused segment leaves
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 17) return 0;
  Init();
  static Fresh* fresh = new Fresh;  // lives to the end of the process
  const std::string text(reinterpret_cast<const char*>(data), size);
  GANDocument& doc = *fresh->doc;
  bool read = false;
  {
    CANPropMngr access(&doc);
    CSegmentUser user(&access);
    read = user.readUserSegment(text.c_str());
  }
  const std::string after = Segment(doc);
  if (!read && after != fresh->segment) std::abort();  // a refused segment changes nothing
  if (read) {
    // What was read builds into a segment that reads whole again.
    {
      GANDocument again(nullptr, nullptr);
      if (!again.CreateProposalRec(11)) fuzzkit::Fail("no annuity proposal");
      CANPropMngr access(&again);
      CSegmentUser user(&access);
      if (!after.empty() && !user.readUserSegment(after.c_str())) std::abort();
    }
    *fresh = Fresh();  // each new proposal has its own reference, so its own segment
  }
  return 0;
}
