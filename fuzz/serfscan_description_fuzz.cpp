// serfscan's report description on any bytes: the first part is taken as the description INI, the rest as the
// dump; the report is generated into the process's folder, read back, and the line formatter and argument splitter
// are driven with the same text.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DiduDesc.h"
#include "win32.h"
#include "win32/profile.h"
#include "TempFolders.h"

namespace {

// One folder for the process, in memory where the system has it (removed at exit); the description and the
// report are written again at each run.
const std::string& Folder() {
  static const pln::test::TempFolder folder("serfscan_description_fuzz_", pln::test::MemoryParent());  // removed at exit
  return folder.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The description changes only between runs, each of which ends by making the profile functions forget it:
  // its copy is trusted at once, not compared with the file's bytes at every read.
  static const bool settled = (pln::SetProfileSettleTime(0), true);
  (void)settled;
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t cut = text.find("\n--\n");
  std::string ini = cut == std::string::npos ? text : text.substr(0, cut);
  std::string dump = cut == std::string::npos
                         ? "BEGIN PLAN 1\nA = 5\nD = 01/01/2020\nV = [ ANNUAL, STEP ] \\\n( 01/01/2020 - 31/12/2024 ) 0 \\\n"
                           "( 01/01/2025 ) 150\nEND PLAN\n"
                         : text.substr(cut + 4);
  serf::Run() = serf::RunState{};
  serf::Run().caseText = "fuzz";
  serf::SetDateForm(serf::DateForm{});
  const std::string& folder = Folder();
  std::string descPath = folder + "/desc.ini", reportPath = folder + "/report.txt";
  { std::ofstream(descPath, std::ios::binary | std::ios::trunc) << ini; }
  auto d = serf::ReadDumpText(dump);
  if (!d->Generate(reportPath.c_str(), descPath.c_str())) std::abort();
  std::ifstream in(reportPath, std::ios::binary);
  std::stringstream report;
  report << in.rdbuf();
  // Each line of the input as a definition, a format and a formula.
  std::istringstream lines(ini);
  std::string line;
  while (std::getline(lines, line)) {
    (void)serf::FormatLine(line, {"a", "b", "c"});
    d->SplitArguments(line);
    std::string out;
    d->EvaluateCondition(line, out);
    d->EvalENUM(line, out);
    d->EvalFINDAGE(line, out);
    d->EvalAPPLY(line, out);
    // Every evaluator of one output text, and the finders, on the same text.
    using Evaluator = bool (serf::CDiduDesc::*)(std::string, std::string&);
    static constexpr Evaluator kEvaluators[] = {
        &serf::CDiduDesc::EvalROPONCITYPE,   &serf::CDiduDesc::EvalFINDTYPE,      &serf::CDiduDesc::EvalFINDJOINTINDIV,
        &serf::CDiduDesc::EvalFINDTEMP1,     &serf::CDiduDesc::EvalFINDEXTRADUR,  &serf::CDiduDesc::EvalFINDPERM,
        &serf::CDiduDesc::EvalGetPersonValue, &serf::CDiduDesc::EvalFINDOPTION,   &serf::CDiduDesc::EvalFINDCAFDP,
        &serf::CDiduDesc::EvalFINDCOIOPT,    &serf::CDiduDesc::EvalAnalyseVector, &serf::CDiduDesc::EvalFINDSP,
        &serf::CDiduDesc::EvalFINDINDEX,     &serf::CDiduDesc::EvalFINDSIDECR,    &serf::CDiduDesc::EvalFINDFVASSIGN,
        &serf::CDiduDesc::EvalFindPersUL,    &serf::CDiduDesc::FindIntVector,
    };
    for (Evaluator e : kEvaluators) ((*d).*e)(line, out);
    std::string o2, o3, section, key;
    d->EvalFINDMULTIPLIER(line, out, o2, o3);
    d->EvalFINDCLASS(descPath.c_str(), line, out);
    d->EvalFINDRISK(descPath.c_str(), line, out);
    d->ParseTranslationForm(line, section, key);
    int slot = 0, found = 0;
    d->FindWPRider(line, slot, found);
    d->FindClientPerson(line, slot, found);
    d->FindChildPerson(line, slot, found);
    d->FindMultiCoverage(line, slot, found);
    d->ClearVariables();
    std::string rounded = line;
    serf::RoundText(rounded, int(line.size() % 14) - 2);
  }
  // The description removed and asked for once more: the profile functions drop their copy of it within the run,
  // so that a run leaves the heap as it found it (libFuzzer's leak check runs after any run that does not).
  std::remove(descPath.c_str());
  char none[2];
  GetPrivateProfileStringA("ETAT", "LINE1", "", none, sizeof none, descPath.c_str());
  return 0;
}
