// calcrun: calculates a proposal in an engine's input form through the engine-module chain and writes the
// calculation's whole keyword store (the input and every result) as a DIDU text file.
//
//   calcrun ENGINE [-p CODE] [-n] [-k SC:POS:KW]... INPUT OUTPUT
//
// ENGINE is ulcalc, lifecalc or anncalc, loaded from this program's own folder; CODE its product code (21 for
// ulcalc, 1 for the others when not given). PLENORA_WINDIR names the installation's Windows folder, whose VOSK.INI
// gives the rates folder holding the engine's keyword banks. The store opens on them and reads INPUT (named or
// numbered form) with the store's own reader. After the calculation OUTPUT gets the store (numbered form with
// -n); a summary goes to the standard output, then for each -k one line "SC:POS:KW v1 v2 ..." (the instance at
// position POS of subclass SC: a vector's stored values in order, any other keyword read as a real, "%.6f";
// "none" when there is no such instance), one line "error CODE DAY A B" per entry of the store's error list and
// one line "box CAPTION | TEXT" per message box shown.
//
// Exit status: 0; 3 when a box was shown; 4 when an exception reached it ("exception TEXT"); 1 when something
// could not be loaded; 2 for a bad command line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CalcRun.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: calcrun ENGINE [-p CODE] [-n] [-k SC:POS:KW]... INPUT OUTPUT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  calcrun::Run run;
  run.program = "calcrun";
  run.engine = argv[1];
  if (run.engine != "ulcalc" && run.engine != "lifecalc" && run.engine != "anncalc") return Usage();
  run.product = run.engine == "ulcalc" ? 21 : 1;
  int arg = 2;
  for (; arg < argc && argv[arg][0] == '-' && argv[arg][1]; ++arg) {
    const std::string option = argv[arg];
    if (option == "-n") {
      run.numbered = true;
    } else if (option == "-p" && arg + 1 < argc) {
      char* end = nullptr;
      run.product = static_cast<int>(std::strtol(argv[++arg], &end, 10));
      if (!end || *end) return Usage();
    } else if (option == "-k" && arg + 1 < argc) {
      calcrun::Probe p{};
      if (!calcrun::ParseProbe(argv[++arg], p)) return Usage();
      run.probes.push_back(p);
    } else {
      return Usage();
    }
  }
  if (argc - arg != 2) return Usage();
  run.input = argv[arg];
  run.output = argv[arg + 1];
  return calcrun::Calculate(run);
}
