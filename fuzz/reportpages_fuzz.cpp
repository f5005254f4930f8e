// Report templates laid out on pages: the text compiled as a text with embedded macros and built on the page
// model over a 96-dpi image DC (lines, word wrap, tabs, paragraphs, cells, banners, columns, turtle), the pages
// listed as text, then built again: the same template gives the same layout. Jumps are bounded by the abort
// hook; sounds and boxes go nowhere.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <unistd.h>

#include "BasicTypes.h"
#include "DKERNEL.h"
#include "DRectReport.h"
#include "DSymTable.h"
#include "ReportOutput.h"
#include "owl/win/wingdi.h"
#include "win32/msgbox.h"
#include "win32/sound_text.h"
#include "TempFolders.h"

namespace {

int jumps = 0;
// Two hundred jumps run every loop shape of the kept inputs (their coverage is that of two thousand); every
// further jump only makes and measures more items of the same loops.
bool StopAfterManyJumps() { return ++jumps > 200; }

class Silence : public pln::SoundBackend {
 public:
  BOOL Play(const char*, bool) override { return TRUE; }
  BOOL Beep(UINT) override { return TRUE; }
};

std::string folder;

void Setup() {
  if (!folder.empty()) return;
  static const pln::test::TempFolder temp("plnpagesfuzz", pln::test::MemoryParent());  // removed at exit
  folder = temp.path();
  std::string text;
  for (const DBasicType& t : kBasicTypes) text += std::string("#define ") + t.name + " " + std::to_string(t.code) + "\n";
  std::ofstream(folder + "/BASIC.TYP") << text;
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd) || ::chdir(folder.c_str()) != 0) std::abort();
  GetDSymTableFactory().LoadBasicTypes();
  if (::chdir(cwd) != 0) std::abort();
  static Silence silence;
  pln::InstallSounds(&silence);
  DMacroKernel::SetAbortKeyHook(StopAfterManyJumps);
  DMacroKernel::SetRunFolder(folder);
}

std::string Layout(DRectReport& report, HDC dc) {
  jumps = 0;
  report.SetupDC(dc, 100.0, 0);
  report.Initialize(dc);
  report.Build(dc, 0);
  report.InitAnnotations();
  return ReportLayoutText(report);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup();
  pln::HeadlessBoxes().Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  HDC dc = CreateCompatibleDC(nullptr);
  {
    DRectReport report(nullptr);
    report.PlugCompile(text.c_str(), static_cast<unsigned>(std::strlen(text.c_str())));
    const std::string first = Layout(report, dc);
    if (first.rfind("page 1 ", 0) != 0) std::abort();  // a build always has its first page
    if (Layout(report, dc) != first) std::abort();
  }
  DeleteDC(dc);
  pln::HeadlessBoxes().Clear();
  return 0;
}
