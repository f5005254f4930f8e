// uldump: calculates a universal-life proposal in the engine's input form through the engine-module chain and
// writes the calculation's whole keyword store (the input and every result) as a DIDU text file.
//
//   uldump [-p PRODUCT] INPUT.SRF OUTPUT.SRX
//
// PLENORA_WINDIR names the installation's Windows folder, whose VOSK.INI gives the rates folder (the keyword
// banks RAREVED.KWF and DIVARAV.KWF, the product file and the rate files). The engine is the plug-in ulcalc,
// loaded from this program's own folder. PRODUCT is the product's local code (21 when not given). The input is
// handed to the engine as a case whose product text is "DIDU=" and the input's path, as the universal-life
// screens do for a saved engine input. A short summary of result set 1 goes to the standard output, the boxes
// shown to the error output. It is calcrun's calculation (CalcRun.h) with the universal-life engine.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CalcRun.h"
#include "Didu.h"
#include "Vector.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: uldump [-p PRODUCT] INPUT.SRF OUTPUT.SRX\n");
  return 2;
}

void Summarize(HDIDU store) {
  if (SERFPEEK_NumSubClasses(store, 5) < 1) {
    std::printf("no results\n");
    return;
  }
  HSCINSTANCE r = SERFIO_OrdinaltoSCInstance(store, 5, 1);
  HVector account = SERFIO_GetVector(r, 102), cash = SERFIO_GetVector(r, 194), death = SERFIO_GetVector(r, 209);
  HVector paid = SERFIO_GetVector(r, 234);
  const int years = VecLLGetPhyCountUsed(account);
  std::printf("result sets: %d, years: %d\n", SERFPEEK_NumSubClasses(store, 5), years);
  std::printf("first-year premium: %.2f\n", VecLLGetValI(paid, 0));
  std::printf("%6s %14s %14s %14s %14s\n", "year", "premiums", "account", "cash value", "death benefit");
  for (int i = 0; i < years; ++i)
    if (i < 10 || (i + 1) % 10 == 0 || i + 1 == years)
      std::printf("%6d %14.2f %14.2f %14.2f %14.2f\n", i + 1, VecLLGetValI(paid, i), VecLLGetValI(account, i),
                  VecLLGetValI(cash, i), VecLLGetValI(death, i));
}

}  // namespace

int main(int argc, char** argv) {
  calcrun::Run run;
  run.program = "uldump";
  run.engine = "ulcalc";
  run.product = 21;
  run.inputByProductText = true;
  run.summary = &Summarize;
  int arg = 1;
  if (arg + 1 < argc && std::strcmp(argv[arg], "-p") == 0) {
    char* end = nullptr;
    run.product = static_cast<int>(std::strtol(argv[arg + 1], &end, 10));
    if (!end || *end) return Usage();
    arg += 2;
  }
  if (argc - arg != 2) return Usage();
  run.input = argv[arg];
  run.output = argv[arg + 1];
  return calcrun::Calculate(run);
}
