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
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "Dates.h"
#include "Didu.h"
#include "Log.h"
#include "ModChain.h"
#include "Vector.h"
#include "win32.h"
#include "win32/msgbox.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: calcrun ENGINE [-p CODE] [-n] [-k SC:POS:KW]... INPUT OUTPUT\n");
  return 2;
}

std::string RatesFolder() {
  char buffer[256] = {};
  GetPrivateProfileStringA("V34.00", "Rates", "", buffer, sizeof buffer, "VOSK.INI");
  std::string folder = buffer;
  for (char& ch : folder)
    if (ch == '\\') ch = '/';
  if (folder.empty()) return folder;
  if (folder[0] != '/') {
    char windows[256] = {};
    GetWindowsDirectoryA(windows, sizeof windows);
    folder = std::string(windows) + "/" + folder;
  }
  if (folder.back() != '/') folder += '/';
  return folder;
}

bool Readable(const std::string& path) {
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
    return true;
  }
  return false;
}

struct Probe {
  int sc, pos, kw;
};

bool ParseProbe(const char* text, Probe& p) {
  char end = 0;
  return std::sscanf(text, "%d:%d:%d%c", &p.sc, &p.pos, &p.kw, &end) == 3 && p.sc > 0 && p.pos > 0 && p.kw > 0;
}

void PrintProbe(HDIDU store, const Probe& p) {
  std::printf("%d:%d:%d", p.sc, p.pos, p.kw);
  if (p.pos > SERFPEEK_NumSubClasses(store, p.sc)) {
    std::printf(" none\n");
    return;
  }
  HSCINSTANCE instance = SERFIO_OrdinaltoSCInstance(store, p.sc, p.pos);
  HVector v = nullptr;
  if (!SERFUTIL_NilVector(instance, p.kw, &v) && v) {
    for (int i = 0, n = VecLLGetPhyCountUsed(v); i < n; ++i) std::printf(" %.6f", VecLLGetValI(v, i));
  } else {
    double value = 0;
    SERFIO_GetRealNum(instance, p.kw, &value);
    std::printf(" %.6f", value);
  }
  std::printf("\n");
}

// The engine's keyword banks: the standard layout, then the engine's own bank.
std::vector<std::string> Banks(const std::string& engine) {
  if (engine == "ulcalc") return {"RAREVED.KWF", "DIVARAV.KWF"};
  if (engine == "lifecalc") return {"RAREVED.KWF", "VUDOZARE.KWF"};
  return {"RAREVED.KWF", "VKIASERF.KWF"};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string engine = argv[1];
  if (engine != "ulcalc" && engine != "lifecalc" && engine != "anncalc") return Usage();
  int product = engine == "ulcalc" ? 21 : 1;
  bool numbered = false;
  std::vector<Probe> probes;
  int arg = 2;
  for (; arg < argc && argv[arg][0] == '-' && argv[arg][1]; ++arg) {
    const std::string option = argv[arg];
    if (option == "-n") {
      numbered = true;
    } else if (option == "-p" && arg + 1 < argc) {
      char* end = nullptr;
      product = static_cast<int>(std::strtol(argv[++arg], &end, 10));
      if (!end || *end) return Usage();
    } else if (option == "-k" && arg + 1 < argc) {
      Probe p{};
      if (!ParseProbe(argv[++arg], p)) return Usage();
      probes.push_back(p);
    } else {
      return Usage();
    }
  }
  if (argc - arg != 2) return Usage();
  const std::string input = argv[arg], output = argv[arg + 1];
  if (!Readable(input)) {
    std::fprintf(stderr, "calcrun: cannot read %s\n", input.c_str());
    return 1;
  }
  const std::string rates = RatesFolder();
  const auto banks = Banks(engine);
  for (const auto& bank : banks)
    if (rates.empty() || !Readable(rates + bank)) {
      std::fprintf(stderr, "calcrun: no %s in the rates folder \"%s\" of VOSK.INI\n", bank.c_str(), rates.c_str());
      return 1;
    }

  int status = 0;
  HDIDU store = DIDU_Initialize(nullptr, GetSystemJulian(), (rates + banks[0]).c_str());
  for (size_t b = 1; b < banks.size(); ++b) DIDU_LoadKeywordFile(store, (rates + banks[b]).c_str(), 256);
  ModChain* chain = nullptr;
  try {
    if (!DIDU_ReadDIDUFile(store, input.c_str()) && SERFPEEK_NumSubClasses(store, 4) < 1) {
      std::fprintf(stderr, "calcrun: %s holds no proposal\n", input.c_str());
      DIDU_Terminate(store);
      return 1;
    }
    chain = Mod_Initialize(0, (engine + ".DLL").c_str(), product, MOD_NO_PARENTS, 0, 0);
    if (!chain) {
      std::fprintf(stderr, "calcrun: the engine %s could not be loaded\n", engine.c_str());
      DIDU_Terminate(store);
      return 1;
    }
    Mod_CalculateValues(chain, store);
  } catch (const std::exception& e) {
    std::printf("exception %s\n", e.what());
    status = 4;
  } catch (const char* text) {
    // The engines throw their failure texts as they stand (a product-data failure, an unsupported rounding).
    std::printf("exception %s\n", text ? text : "unknown");
    status = 4;
  } catch (const CException& e) {
    std::printf("exception %s\n", e.data);
    status = 4;
  } catch (...) {
    std::printf("exception unknown\n");
    status = 4;
  }
  DIDU_CreateDIDUFile(store, output.c_str(), numbered ? 1 : 3);
  std::printf("engine %s, product %d: %d result instances, %d error entries\n", engine.c_str(), product,
              SERFPEEK_NumSubClasses(store, 5), DIDU_ErrorListCount(store));
  for (const Probe& p : probes) PrintProbe(store, p);
  const int errors = DIDU_ErrorListCount(store);  // walks the list
  DIDU_ErrorListReset(store);
  for (int i = 0; i < errors; ++i) {
    LONG date = 0;
    double a = 0, b = 0;
    const INT code = DIDU_ErrorListGetNext(store, &date, &a, &b);
    std::printf("error %d %ld %.6f %.6f\n", code, static_cast<long>(date), a, b);
  }
  const auto& shown = pln::HeadlessBoxes().Shown();
  for (const auto& box : shown) std::printf("box %s | %s\n", box.caption.c_str(), box.text.c_str());
  if (chain) {
    Mod_DestroyResults(chain, store);
    Mod_Deinitialize(chain);
  }
  DIDU_Terminate(store);
  if (!Readable(output)) {
    std::fprintf(stderr, "calcrun: %s was not written\n", output.c_str());
    return 1;
  }
  if (status) return status;
  return shown.empty() ? 0 : 3;
}
