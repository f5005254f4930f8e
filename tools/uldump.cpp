// uldump: calculates a universal-life proposal in the engine's input form through the engine-module chain and
// writes the calculation's whole keyword store (the input and every result) as a DIDU text file.
//
//   uldump [-p PRODUCT] INPUT.SRF OUTPUT.SRX
//
// PLENORA_WINDIR names the installation's Windows folder, whose VOSK.INI gives the rates folder (the keyword
// banks RAREVED.KWF and DIVARAV.KWF, the product file and the rate files). The engine is the plug-in ulcalc,
// loaded from this program's own folder. PRODUCT is the product's local code (21 when not given). The input is
// handed to the engine as a case whose product text is "DIDU=" and the input's path, as the universal-life
// screens do for a saved engine input. A short summary of result set 1 goes to the standard output.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AppConfig.h"
#include "Dates.h"
#include "Didu.h"
#include "ModChain.h"
#include "Vector.h"
#include "win32.h"
#include "win32/msgbox.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: uldump [-p PRODUCT] INPUT.SRF OUTPUT.SRX\n");
  return 2;
}

// The rates folder of VOSK.INI, ending with a separator.
std::string RatesFolder() {
  char buffer[256] = {};
  GetPrivateProfileStringA("V34.00", "Rates", "", buffer, sizeof buffer, "VOSK.INI");
  std::string folder = buffer;
  for (char& ch : folder)
    if (ch == '\\') ch = '/';
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool Readable(const std::string& path) {
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
    return true;
  }
  return false;
}

// Every box the store or the engine showed, on the error output.
int ReportBoxes() {
  const auto& shown = pln::HeadlessBoxes().Shown();
  for (const auto& b : shown) std::fprintf(stderr, "uldump: %s: %s\n", b.caption.c_str(), b.text.c_str());
  return static_cast<int>(shown.size());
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
  int product = 21;
  int arg = 1;
  if (arg + 1 < argc && std::strcmp(argv[arg], "-p") == 0) {
    product = std::atoi(argv[arg + 1]);
    arg += 2;
  }
  if (argc - arg != 2) return Usage();
  const std::string input = argv[arg], output = argv[arg + 1];
  if (!Readable(input)) {
    std::fprintf(stderr, "uldump: cannot read %s\n", input.c_str());
    return 1;
  }
  const std::string rates = RatesFolder();
  if (rates.empty() || !Readable(rates + "RAREVED.KWF")) {
    std::fprintf(stderr, "uldump: no keyword banks in the rates folder \"%s\" of VOSK.INI\n", rates.c_str());
    return 1;
  }

  HDIDU store = DIDU_Initialize(nullptr, GetSystemJulian(), (rates + "RAREVED.KWF").c_str());
  DIDU_LoadKeywordFile(store, (rates + "DIVARAV.KWF").c_str(), 256);
  if (SERFPEEK_NumSubClasses(store, 4) < 1) SERFIO_NewSCInstance(store, 4);
  SERFIO_PutString(SERFIO_OrdinaltoSCInstance(store, 4, 1), 250, ("DIDU=" + input).c_str());

  ModChain* chain = Mod_Initialize(0, "ulcalc.DLL", product, MOD_NO_PARENTS, 0, 0);
  if (!chain) {
    ReportBoxes();
    std::fprintf(stderr, "uldump: the engine ulcalc could not be loaded\n");
    DIDU_Terminate(store);
    return 1;
  }
  Mod_CalculateValues(chain, store);
  DIDU_CreateDIDUFile(store, output.c_str(), 3);
  Summarize(store);
  Mod_DestroyResults(chain, store);
  Mod_Deinitialize(chain);
  DIDU_Terminate(store);
  if (!Readable(output)) {
    std::fprintf(stderr, "uldump: %s was not written\n", output.c_str());
    return 1;
  }
  return ReportBoxes() == 0 ? 0 : 3;
}
