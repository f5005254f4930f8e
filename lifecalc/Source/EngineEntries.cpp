// The life engine's entry points, its start and release, and its export table (the chain binds them by ordinal).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "AppConfig.h"
#include "Dates.h"
#include "Engine.h"
#include "LfInputKeywords.h"
#include "Log.h"
#include "ModExports.h"
#include "PmVec.h"
#include "ProjectionWork.h"
#include "ResultCursor.h"
#include "RateReader.h"
#include "ScrubForwards.h"
#include "plnexport.h"
#include "win32.h"

namespace NLC {

namespace {

// A bare file name: the profile functions look for it in the Windows folder.
constexpr char kMainIni[] = "VOSK.INI";
constexpr int kIniChars = 254;

// The module handle is the state's own address. A null handle stays null through the cast, so
// entry points test the result before using it.
EngineState* State(MODHANDLE h) { return static_cast<EngineState*>(h); }

// A leading separator or a drive colon counts, so "\RATES", "/rates" and "D:RATES" are all taken
// as they stand. The check of path[0] keeps an empty string from being read past its terminator.
bool Absolute(const char* path) { return path[0] == '\\' || path[0] == '/' || (path[0] && path[1] == ':'); }
bool Separator(char c) { return c == '\\' || c == '/'; }

// A folder value of VOSK.INI as a folder with its closing separator; a relative folder is taken in the Windows
// folder, where VOSK.INI lives. Empty when absent or when it does not fit (never cut to another folder's name).
void ReadFolder(const char* section, const char* key, int limit, char* out, size_t size) {
  // Each early return below leaves this empty string, which callers read as "no folder".
  out[0] = '\0';
  char value[kPathChars] = "";
  const DWORD n = GetPrivateProfileStringA(section, key, "", value, sizeof value, kMainIni);
  // A value too long for its buffer comes back cut, with n at 259. That exceeds the limits in use
  // (254 and 63), so a cut value is refused here.
  if (n == 0 || n > static_cast<DWORD>(limit)) return;
  char windows[kPathChars] = "";
  if (!Absolute(value)) {
    const UINT w = GetWindowsDirectoryA(windows, sizeof windows);
    // With too small a buffer the call returns the size it needs, so w at or above the buffer size
    // means the folder was not delivered.
    if (w == 0 || w >= sizeof windows) return;
  }
  // For example, the value "RATES" with the Windows folder "C:\WINDOWS" gives "C:\WINDOWS\RATES\",
  // while "D:\RATES\" is copied unchanged because windows is empty and the separator is already
  // there.
  const int written = std::snprintf(out, size, "%s%s%s%s", windows, windows[0] ? "\\" : "", value,
                                    Separator(value[n - 1]) ? "" : "\\");
  if (written < 0 || static_cast<size_t>(written) >= size) out[0] = '\0';
}

// The order matters: the folders come first, then the help banks opened from them, then the limits
// read from those banks. A missing folder or bank does not stop the start.
void Start(EngineState& s, ModChain* chain, INT productCode, DWORD hostFlags, INT fifth, INT language) {
  // The rates folder of the installation: the product data's folder (without its closing separator) and the
  // rate files' folder.
  ReadFolder("V34.00", "Rates", kIniChars, s.ratesPath, sizeof s.ratesPath);
  ReadFolder("V34.00", "DATAPATH", kIniChars, s.dataPath, sizeof s.dataPath);
  char productFolder[kPathChars];
  std::strcpy(productFolder, s.ratesPath);
  // Only the copy loses its separator. ratesPath keeps it, because JoinPath puts nothing between
  // folder and name.
  if (const size_t n = std::strlen(productFolder); n > 0 && Separator(productFolder[n - 1]))
    productFolder[n - 1] = '\0';
  s.productData = new (std::nothrow) NLF::CLFData(productFolder);

  s.hostFlags = hostFlags;
  s.fifthValue = fifth;
  s.language = language;
  s.chain = chain;
  s.scenario = 0;
  s.vectorCache = new (std::nothrow) PmVec;
  s.productCode = productCode;

  // The engine's own files come from the rates folder: outside the framework the configured RATEPATH, else (or
  // when it is not set) the installation's rates folder.
  std::strcpy(s.rateFolder, s.ratesPath);
  // The whole value is compared, not one bit: host flags with the top bit and any other bit set
  // take the standalone path.
  if (hostFlags != kHosted) {
    char folder[kPathChars];
    // A RATEPATH of 64 characters or more leaves folder empty, so the rates folder copied above
    // stays in force.
    ReadFolder("ZTLOGIN", "RATEPATH", 63, folder, sizeof folder);
    if (folder[0]) std::strcpy(s.rateFolder, folder);
    s.standalone = 1;
    s.diduDump = GetPrivateProfileIntA("SERFLAB", "SERFDUMP", 0, kMainIni) == 1;
    GetPrivateProfileStringA("ITLOGIN", "DUMPPATH", "", s.dumpPath, 64, kMainIni);
  }
  if (!JoinPath(s.rateFolder, "VUDOZARE.KWF", s.keywordFile, sizeof s.keywordFile))
    CLog::PrintHeader(__FILE__, __LINE__), CLog::Printf("lifecalc: no rates folder for its keyword bank");

  // Without a rates folder there is no help bank to open (never a bare name in the current folder): the help
  // front then answers its defaults.
  char path[kPathChars];
  if (JoinPath(s.rateFolder, "WINEPF.KWF", path, sizeof path)) s.scrub = Scrub_Initialize(path);
  // The user bank and the product bank are loaded into the context opened from the first bank, so
  // both wait for s.scrub.
  if (s.scrub && JoinPath(s.rateFolder, "LIFEIPF.KWF", path, sizeof path)) Scrub_LoadUserKWF(s.scrub, path);
  s.lawc = ZT_LAWC_Initialize(0);
  const char* product = nullptr;
  // Codes without a bank here, such as 13, 16 or 26, leave product null, and the product load is
  // skipped.
  switch (productCode) {
    case 5: product = "VOSKKRV1.IPF"; break;
    case 6: case 7: product = "VOSKKRV2.IPF"; break;
    case 8: case 9: case 10: product = "VOSKTERM.IPF"; break;
    case 11: case 12: case 14: case 15: case 17: product = "VOSKCI.IPF"; break;
    default: if (WholeLife(productCode)) product = "VOSKWL.IPF";
  }
  if (s.scrub && product && JoinPath(s.rateFolder, product, path, sizeof path)) Scrub_LoadProduct(s.scrub, path, productCode);
  // These limits are read straight from the engine's own help context. HelpInt and HelpReal would
  // ask the chain instead whenever there is one.
  s.maxFace = Scrub_HelpRealNum(s.scrub, 196);
  s.minFace = Scrub_HelpRealNum(s.scrub, 195);
  s.help202 = Scrub_HelpRealNum(s.scrub, 202);
  s.helpInt168 = Scrub_HelpInteger(s.scrub, 168);
  s.helpInt167 = Scrub_HelpInteger(s.scrub, 167);
  // Only the low byte is kept, so the age is always 0 to 255; a help value of 356 would give 100.
  s.maturityAge = Scrub_HelpInteger(s.scrub, 166) & 0xFF;
}

// The memory is zero-filled and no constructor runs, so pointers start null and counts at 0. It
// must be released with std::free, not delete.
template <class T> T* Block() { return static_cast<T*>(std::calloc(1, sizeof(T))); }

}  // namespace

bool JoinPath(const char* folder, const char* name, char* out, size_t size) {
  out[0] = '\0';
  if (!folder || !folder[0]) return false;
  const int n = std::snprintf(out, size, "%s%s", folder, name);
  // snprintf returns the length the full text needs, which reveals a cut name. Separately, 255
  // characters is the longest path accepted, even in a 260-character buffer.
  if (n < 0 || static_cast<size_t>(n) >= size || n > 255) {
    out[0] = '\0';
    return false;
  }
  return true;
}

bool DataFilePath(const EngineState& s, const char* name, const char* suffix, char* out, size_t size) {
  out[0] = '\0';
  const size_t n = name ? std::strlen(name) : 0;
  // Two dots are refused anywhere in the name, so "a..b" fails as well as "..\a".
  bool plain = n > 0 && n <= 239 && std::strcmp(name, ".") != 0 && std::strstr(name, "..") == nullptr;
  // The unsigned cast keeps accented characters, which may be negative as plain char, from being
  // taken for control characters below 32.
  for (size_t i = 0; plain && i < n; ++i)
    plain = !Separator(name[i]) && name[i] != ':' && static_cast<unsigned char>(name[i]) >= 32;
  if (!plain || !s.dataPath[0]) {
    CLog::PrintHeader(__FILE__, __LINE__);
    CLog::Printf("lifecalc: the file name \"%.64s\" is not a plain name of the data folder; ignored", name ? name : "");
    return false;
  }
  const int w = std::snprintf(out, size, "%s%s%s", s.dataPath, name, suffix);
  if (w < 0 || static_cast<size_t>(w) >= size) {
    out[0] = '\0';
    return false;
  }
  return true;
}

// ---- 3, 4

MODHANDLE CALCENG_INITIALIZE(ModChain* chain, LPCSTR, INT productCode, DWORD hostFlags, INT fifth, INT language) {
  auto* s = Block<EngineState>();
  if (!s) return nullptr;
  s->commissionBlock = Block<CommissionBlock>();
  s->trialBlock = Block<TrialWork>();
  s->exemptBlock = Block<ExemptBlock>();
  s->rateBlock = Block<RateBlock>();
  s->work = NewProjectionWork();
  // All five blocks or no engine: later code uses them without testing each one. std::free accepts
  // the null pointers among them.
  if (!s->commissionBlock || !s->trialBlock || !s->exemptBlock || !s->rateBlock || !s->work) {
    std::free(s->commissionBlock), std::free(s->trialBlock), std::free(s->exemptBlock), std::free(s->rateBlock);
    FreeProjectionWork(s->work);
    std::free(s);
    return nullptr;
  }
  s->rates = EngineRateReader();
  Start(*s, chain, productCode, hostFlags, fifth, language);
  return s;
}

// The three release calls receive the whole state, so they run before its blocks are freed. The
// state itself goes last, since every earlier step reads a pointer from it.
INT CALCENG_DEINITIALIZE(MODHANDLE h) {
  EngineState* s = State(h);
  if (!s) return 0;
  CalculationCleanUp(*s);
  ReleaseRecords(*s);
  CloseRateFiles(*s);
  if (s->scrub) Scrub_Deinitialize(s->scrub);
  ZT_LAWC_Terminate(s->lawc);
  delete s->vectorCache;
  std::free(s->trialBlock), std::free(s->rateBlock), std::free(s->exemptBlock), std::free(s->commissionBlock);
  FreeProjectionWork(s->work);
  delete s->productData;
  // The last message text is given back before the message bank it was fetched from is closed.
  if (s->lastMessage) SERFIO_FreeString(nullptr, s->lastMessage);
  if (s->messages) ZT_ERR_Terminate(s->messages);
  std::free(s);
  return 0;
}

// ---- 22, 24, 25

INT CALCENG_CALCULATEVALUES(MODHANDLE h, HDIDU store) {
  EngineState* s = State(h);
  if (!s || !store) return 0;
  CalculateValues(*s, store);
  // The result is 0 whether or not a calculation ran, so callers learn nothing from it.
  return 0;
}

INT CALCENG_CALCTRIAL(MODHANDLE h, TrialBlock* block) {
  EngineState* s = State(h);
  // A trial works on the store already held in the state; without one it returns 0.
  if (!s || !block || !s->didu) return 0;
  return CalcTrial(*s, *block);
}

INT CALCENG_DESTROYRESULTS(MODHANDLE h, HDIDU) {
  EngineState* s = State(h);
  if (!s) return 0;
  // The store parameter is ignored; results are removed from the store the state holds.
  if (s->resultsBuilt && s->didu)
    while (SERFPEEK_NumSubClasses(s->didu, kw::kResultSC) > 0)
      SERFIO_DisposeSCInstance(SERFIO_OrdinaltoSCInstance(s->didu, kw::kResultSC, 1));
  // The cached vectors are dropped even when no results were built.
  if (s->vectorCache) s->vectorCache->Clear();
  return 0;
}

// ---- 27 to 44

INT CALCENG_CALCAGE(MODHANDLE, LONG date, LONG birthDate) { return CalcAgeLastBirthday(birthDate, date); }

// The returned text belongs to the engine and lasts only until the next call or the engine's
// release. Callers that keep it must copy it.
LPCSTR CALCENG_GETERRORTEXT(MODHANDLE h, INT number) {
  EngineState* s = State(h);
  if (!s) return "";
  // The message bank is opened at the first request. After a failed open the pointer stays null,
  // so the next request tries again.
  if (!s->messages) {
    char path[kPathChars];
    if (!JoinPath(s->rateFolder, "WINERR.KWF", path, sizeof path)) return "";
    s->messages = ZT_ERR_InitializeERRDefFile(path);
    if (!s->messages) return "";
    const bool english = s->language == 0 || s->language == 1 || s->language == 2;
    if (JoinPath(s->rateFolder, english ? "VOSKLIFE.ERR" : "VOSKLIFE.FRR", path, sizeof path))
      ZT_ERR_LoadSupplementalFile(s->messages, path);
  }
  if (s->lastMessage) SERFIO_FreeString(nullptr, s->lastMessage);
  s->lastMessage = ZT_ERR_GetERRMsg(s->messages, number);
  return s->lastMessage ? s->lastMessage : "";
}

HSCRUB HelpContext(void* h) { return State(h)->scrub; }
HDIDU StoreOf(void* h) { return State(h)->didu; }

// A help key the engine answers itself.
INT CALCENG_HELPBOOLEAN(MODHANDLE h, INT key) {
  // Key 224 reports the engine's current solve pass, which changes with the calculation; other
  // keys go on to the help context.
  if (key == 224) return State(h)->solvePass;
  return ScrubForwards<&HelpContext>::HelpBoolean(h, key);
}

// ---- 18, 55 to 57, 59, 61: the result tables (the kit's cursor moves are 62 to 75).
ResultCursor* Cursor(PMCURSOR c) { return static_cast<ResultCursor*>(c); }
// With a null handle each of these returns a neutral value: zero, null, or MOD_NO_DATE for a date,
// where 0 could pass for a real one.
INT PmRenderBoolean(MODHANDLE h, PMCURSOR c, INT f) { return State(h) ? RenderBoolean(*State(h), Cursor(c), f) : 0; }
INT PmRenderInt(MODHANDLE h, PMCURSOR c, INT f) { return State(h) ? RenderInt(*State(h), Cursor(c), f) : 0; }
LONG PmRenderDate(MODHANDLE h, PMCURSOR c, INT f) { return State(h) ? RenderDate(*State(h), Cursor(c), f) : MOD_NO_DATE; }
double PmRenderReal(MODHANDLE h, PMCURSOR c, INT f) { return State(h) ? RenderReal(*State(h), Cursor(c), f) : 0.0; }
HVector PmRenderVector(MODHANDLE h, PMCURSOR c, INT f) { return State(h) ? RenderVector(*State(h), Cursor(c), f) : nullptr; }
PMCURSOR PmOpen(MODHANDLE h, LONG type) { return State(h) ? OpenResultCursor(*State(h), type) : nullptr; }

void AddError(EngineState& s, int number, double a, double b, int years) {
  if (!s.didu) return;
  // With years at 0 the error carries the start date itself; otherwise the date is moved on from
  // it.
  const LONG date = years ? AdjustJulianByModPeriods(s.startDate, years, 1) : s.startDate;
  DIDU_AddToErrorList(s.didu, number, date, a, b);
}

HSCINSTANCE Instance(HDIDU store, int sc, int position) { return pln::InstanceAt(store, sc, position); }

double GetReal(HSCINSTANCE instance, int kw) {
  // A null instance yields 0.0, which callers cannot tell from a stored zero.
  double v = 0.0;
  if (instance) SERFIO_GetRealNum(instance, kw, &v);
  return v;
}

int HelpInt(EngineState& s, int number) {
  // The chain answers when the engine was started with one; the engine's own help context serves
  // only without it.
  return s.chain ? Mod_HelpInteger(s.chain, number) : Scrub_HelpInteger(s.scrub, number);
}
double HelpReal(EngineState& s, int number) {
  return s.chain ? Mod_HelpReal(s.chain, number) : Scrub_HelpRealNum(s.scrub, number);
}

}  // namespace NLC

namespace {

using namespace NLC;

// The engine's ordinals.
const pln::EngineExportTable<&HelpContext, &StoreOf> kExports = {
    {&CALCENG_INITIALIZE, &CALCENG_DEINITIALIZE, &CALCENG_CALCULATEVALUES, &CALCENG_CALCTRIAL, &CALCENG_DESTROYRESULTS,
     &CALCENG_CALCAGE, &CALCENG_GETERRORTEXT, &PmOpen, &PmRenderBoolean, &PmRenderInt, &PmRenderDate, &PmRenderReal,
     &PmRenderVector},
    {pln::Export<29>(&CALCENG_HELPBOOLEAN)},
};

}  // namespace
