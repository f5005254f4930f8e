// Report templates as the report engine takes them: the text compiled as plain macro text and as text with
// embedded macros, the code walked by the dump, compiled again to the same bytes, then run on a text report over
// a small record (jumps are bounded by the abort hook; sounds and boxes go nowhere). A scrambled copy of the text
// must read back as the text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "DKERNEL.h"
#include "DMacroParser.h"
#include "DParser.h"
#include "DRec.h"
#include "DSymTable.h"
#include "DTextReport.h"
#include "MacroDump.h"
#include "ScrambledSource.h"
#include "BasicTypes.h"
#include "win32/msgbox.h"
#include "win32/sound_text.h"
#include "TempFolders.h"

namespace {

int jumps = 0;
// Two hundred jumps run every loop shape of the kept inputs (their coverage is that of two thousand); more only
// turn the same loops again and grow the output, which under AddressSanitizer costs milliseconds a jump.
bool StopAfterManyJumps() { return ++jumps > 200; }

class Silence : public pln::SoundBackend {
 public:
  BOOL Play(const char*, bool) override { return TRUE; }
  BOOL Beep(UINT) override { return TRUE; }
};

std::string folder;
DSymTable* table = nullptr;

void Setup() {
  if (!folder.empty()) return;
  static const pln::test::TempFolder temp("plnmacrofuzz", pln::test::MemoryParent());  // removed at exit
  folder = temp.path();
  std::string text;
  for (const DBasicType& t : kBasicTypes) text += std::string("#define ") + t.name + " " + std::to_string(t.code) + "\n";
  std::ofstream(folder + "/BASIC.TYP") << text;
  // The symbol-table factory reads BASIC.TYP once, from the current folder; the harness then goes back.
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd) || ::chdir(folder.c_str()) != 0) std::abort();
  GetDSymTableFactory().LoadBasicTypes();
  if (::chdir(cwd) != 0) std::abort();
  static Silence silence;
  pln::InstallSounds(&silence);
  DMacroKernel::SetAbortKeyHook(StopAfterManyJumps);
  DMacroKernel::SetRunFolder(folder);
  table = LoadDynamicSymTable();
  table->Use();
  for (auto [name, type] : {std::pair{"age", "DOUBLE"}, {"name", "STRING"}, {"values", "VECTOR"}, {"n", "INTEGER"}}) {
    DParser p(type, static_cast<unsigned>(std::strlen(type)));
    table->AddOne(name, 100 + static_cast<int>(std::strlen(name)), p);
  }
}

// The code compiled from the text; dump walks it with the byte-code dump (the second compile of a text gives the
// same bytes, so one walk of them covers the dump).
std::string Compile(const std::string& text, bool embedded, DDataManager* dm, int& ok, bool dump) {
  DMacroKernel kernel(dm);
  DRec variables(LoadDynamicSymTable(), &kernel, 0);
  DBuffer code(256, 1 << 16);  // large steps: a long template does not copy its code at every 256 bytes
  ok = -1;
  try {
    if (embedded) {
      DEmbeddedMacroParser p(text.data(), static_cast<unsigned>(text.size()), &variables, &kernel);
      ok = p.Compile(&code);
    } else {
      DMacroParser p(text.data(), static_cast<unsigned>(text.size()), &variables, &kernel);
      ok = p.Compile(&code);
    }
  } catch (DParser::DXParser&) {
  }
  if (dump) DumpMacroCode(code, true);
  return std::string(reinterpret_cast<const char*>(code.GetHead() ? code.GetHead() : reinterpret_cast<BYTE*>(const_cast<char*>(""))),
                     code.GetBytesUsed());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Setup();
  pln::HeadlessBoxes().Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  DRec record(table, nullptr, 0);
  for (bool embedded : {false, true}) {
    int ok1 = 0, ok2 = 0;
    const std::string a = Compile(text, embedded, &record, ok1, true);
    const std::string b = Compile(text, embedded, &record, ok2, false);
    if (a != b || ok1 != ok2) std::abort();  // compiling is deterministic
  }
  jumps = 0;
  {
    DTextReport report(text.c_str(), static_cast<unsigned>(std::strlen(text.c_str())), &record);
    const char* out = report.Plug();
    if (!out) std::abort();
  }
  // The scrambled copy reads back as the text.
  const std::string src = folder + "/IN.RPT";
  { std::ofstream(src, std::ios::binary | std::ios::trunc) << text; }
  ::unlink((folder + "/IN.rpz").c_str());
  if (WriteScrambledSource(src.c_str(), nullptr) && !text.empty()) {
    if (text[0] == 1) std::abort();  // an already scrambled text is refused
    DParser back((folder + "/IN.rpz").c_str());
    if (!back.IsEncrypted()) std::abort();
    std::string restored(back.GetPtr(0), text.size());
    // Trailing end-of-file marks are dropped on reading.
    std::string expected = text;
    while (expected.size() > 1 && expected.back() == 26) expected.pop_back();
    if (restored.compare(0, expected.size(), expected) != 0) std::abort();
  }
  pln::HeadlessBoxes().Clear();
  return 0;
}
