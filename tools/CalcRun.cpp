/*
 * Runs one proposal through a calculation engine: it finds the rates folder and keyword banks,
 * fills a keyword store, calculates through the module chain, writes the store out and prints a
 * summary. Files are checked before the store exists, so those early exits have nothing to
 * release. Once calculation has started, an exception becomes a status instead of an exit, and the
 * dump, summary and release still follow. The chain's results are destroyed while the store is
 * still open.
 */
#include "CalcRun.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "Dates.h"
#include "Log.h"
#include "ModChain.h"
#include "Vector.h"
#include "win32.h"
#include "win32/files.h"
#include "win32/msgbox.h"

namespace calcrun {

namespace {

// Turns the Rates entry into a folder with forward slashes and a closing slash; one not starting
// with a slash is taken below the Windows folder, so RATES\A becomes <Windows folder>/RATES/A/.
std::string RatesFolder() {
  char buffer[256] = {};
  GetPrivateProfileStringA("V34.00", "Rates", "", buffer, sizeof buffer, "VOSK.INI");
  std::string folder = buffer;
  for (char& ch : folder)
    if (ch == '\\') ch = '/';
  // An unset entry returns here, because the first and last character are read below; Calculate
  // then refuses the empty folder.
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

void PrintProbe(HDIDU store, const Probe& p) {
  std::printf("%d:%d:%d", p.sc, p.pos, p.kw);
  // Positions count from 1, so one above the instance count prints "none" and is not looked up.
  if (p.pos > SERFPEEK_NumSubClasses(store, p.sc)) {
    std::printf(" none\n");
    return;
  }
  HSCINSTANCE instance = SERFIO_OrdinaltoSCInstance(store, p.sc, p.pos);
  HVector v = nullptr;
  // A keyword with a vector prints each used element; otherwise its single number is printed,
  // starting from 0.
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

void Summarize(const Run& run, HDIDU store) {
  std::printf("engine %s, product %d: %d result instances, %d error entries\n", run.engine.c_str(), run.product,
              SERFPEEK_NumSubClasses(store, 5), DIDU_ErrorListCount(store));
  for (const Probe& p : run.probes) PrintProbe(store, p);
  const int errors = DIDU_ErrorListCount(store);  // walks the list
  // Counting walks the list, so it must be reset before the entries are fetched one by one.
  DIDU_ErrorListReset(store);
  for (int i = 0; i < errors; ++i) {
    LONG date = 0;
    double a = 0, b = 0;
    const INT code = DIDU_ErrorListGetNext(store, &date, &a, &b);
    std::printf("error %d %ld %.6f %.6f\n", code, static_cast<long>(date), a, b);
  }
}

}  // namespace

bool ParseProbe(const char* text, Probe& p) {
  char end = 0;
  // The extra %c catches trailing text: "5:1:108" converts three items and passes, "5:1:108x"
  // converts four and is refused. A refused text may still have changed p.
  return std::sscanf(text, "%d:%d:%d%c", &p.sc, &p.pos, &p.kw, &end) == 3 && p.sc > 0 && p.pos > 0 && p.kw > 0;
}

int Calculate(const Run& run) {
  const char* name = run.program.c_str();
  if (!Readable(run.input)) {
    std::fprintf(stderr, "%s: cannot read %s\n", name, run.input.c_str());
    return 1;
  }
  const std::string rates = RatesFolder();
  const auto banks = Banks(run.engine);
  for (const auto& bank : banks)
    if (rates.empty() || !Readable(rates + bank)) {
      std::fprintf(stderr, "%s: no %s in the rates folder \"%s\" of VOSK.INI\n", name, bank.c_str(), rates.c_str());
      return 1;
    }

  // The engine may read the input named here and write its dumps beside the output.
  pln::GrantFolderOf(run.input, pln::FolderUse::Read);
  pln::GrantFolderOf(run.output, pln::FolderUse::Write);
  int status = 0;
  HDIDU store = DIDU_Initialize(nullptr, GetSystemJulian(), (rates + banks[0]).c_str());
  // The first bank came with DIDU_Initialize, so loading continues from the second.
  for (size_t b = 1; b < banks.size(); ++b) DIDU_LoadKeywordFile(store, (rates + banks[b]).c_str(), 256);
  // Declared outside the try so that a chain whose calculation throws is still released below.
  ModChain* chain = nullptr;
  try {
    if (run.inputByProductText) {
      // The product text needs a subclass 4 instance to sit in, so one is made if the store has
      // none.
      if (SERFPEEK_NumSubClasses(store, 4) < 1) SERFIO_NewSCInstance(store, 4);
      SERFIO_PutString(SERFIO_OrdinaltoSCInstance(store, 4, 1), 250, ("DIDU=" + run.input).c_str());
    } else if (!DIDU_ReadDIDUFile(store, run.input.c_str()) && SERFPEEK_NumSubClasses(store, 4) < 1) {
      std::fprintf(stderr, "%s: %s holds no proposal\n", name, run.input.c_str());
      DIDU_Terminate(store);
      return 1;
    }
    chain = Mod_Initialize(0, (run.engine + ".DLL").c_str(), run.product, MOD_NO_PARENTS, 0, 0);
    if (!chain) {
      std::fprintf(stderr, "%s: the engine %s could not be loaded\n", name, run.engine.c_str());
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
  // Also reached after an exception, so the output then shows the store as the failure left it.
  // Dump and summary both read the store and therefore come before its release.
  DIDU_CreateDIDUFile(store, run.output.c_str(), run.numbered ? 1 : 3);
  const auto& shown = pln::HeadlessBoxes().Shown();
  if (run.summary) {
    run.summary(store);
    for (const auto& box : shown) std::fprintf(stderr, "%s: %s: %s\n", name, box.caption.c_str(), box.text.c_str());
  } else {
    Summarize(run, store);
    for (const auto& box : shown) std::printf("box %s | %s\n", box.caption.c_str(), box.text.c_str());
  }
  if (chain) {
    Mod_DestroyResults(chain, store);
    Mod_Deinitialize(chain);
  }
  DIDU_Terminate(store);
  if (!Readable(run.output)) {
    std::fprintf(stderr, "%s: %s was not written\n", name, run.output.c_str());
    return 1;
  }
  // A missing output (1) outranks an exception (4), which outranks a shown box (3): a run that
  // threw and also showed a box returns 4.
  if (status) return status;
  return shown.empty() ? 0 : 3;
}

}  // namespace calcrun
