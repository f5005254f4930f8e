// The universal-life engine's entry points and its export table (the chain binds them by ordinal); the kit's
// table (ModExports.h) adds the help forwards, the cursor moves and the answers of an engine without report bands.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "CoverageLayers.h"
#include "Dates.h"
#include "Didu.h"
#include "EngineContext.h"
#include "Log.h"
#include "ModExports.h"
#include "ModChain.h"
#include "RateReader.h"
#include "ReportEntries.h"
#include "ReportVectors.h"
#include "Scrub.h"
#include "ScrubForwards.h"
#include "TaxLayers.h"
#include "TrialBlock.h"
#include "Trials.h"
#include "UlInputKeywords.h"
#include "Vavevi.h"
#include "plnexport.h"
#include "sharedcore/IRR.h"
#include "win32.h"
#include "win32/files.h"

namespace NUL {

namespace {

constexpr char kMainIni[] = "VOSK.INI";
constexpr char kMainSection[] = "V34.00";
constexpr char kRatesKey[] = "Rates";
constexpr int kIniBuffer = 254;

UlContext* Context(MODHANDLE h) { return static_cast<UlContext*>(h); }

bool Absolute(const char* path) {
  return path[0] == '\\' || path[0] == '/' || (path[0] && path[1] == ':');
}

// The rates folder of the main INI file, with its closing backslash; a relative folder is taken in the Windows
// folder, where the INI file itself lives. Empty when it is not configured or does not fit in 254 characters (a
// longer value is not cut to another folder's name).
void ReadRatesFolder(UlContext& cx) {
  cx.RatesFolder[0] = '\0';
  char value[4 * kTextBytes] = "";
  const DWORD n = GetPrivateProfileStringA(kMainSection, kRatesKey, "", value, sizeof value, kMainIni);
  if (n == 0 || n >= kIniBuffer) return;
  char windows[kTextBytes] = "";
  if (!Absolute(value)) {
    const UINT w = GetWindowsDirectoryA(windows, sizeof windows);
    if (w == 0 || w >= sizeof windows) return;
  }
  const bool closed = value[n - 1] == '\\' || value[n - 1] == '/';
  const int written = std::snprintf(cx.RatesFolder, sizeof cx.RatesFolder, "%s%s%s%s", windows,
                                    windows[0] ? "\\" : "", value, closed ? "" : "\\");
  if (written < 0 || written > kIniBuffer) cx.RatesFolder[0] = '\0';
}

// A help file of the engine: in the rates folder (a bare name when there is none).
void HelpFilePath(const UlContext& cx, const char* name, char* out, size_t size) {
  std::snprintf(out, size, "%s%s", cx.RatesFolder, name);
}

void ReadRatesOfStartUp(UlContext& cx) {
  HRATEFILE combined = RateFileOf(cx, kCombinedRates);
  if (!combined) return;
  for (int k = 1; k <= 3; ++k)
    ReadRateCell(cx, kCombinedRates, "BONUS_QUALIFIER_ANNUAL", k, 1, 1, 1, 1, 1, 1, &cx.BonusQualifierAnnual[k]);
}

void FreeRowPool(UlContext& cx) {
  if (!cx.Rows) return;
  for (void* row : cx.Rows->owned) std::free(row);
  delete cx.Rows;
  cx.Rows = nullptr;
}

// The installation's folder the main INI file names under key, as a host path; empty when it names none.
std::string IniFolder(const char* key) {
  char value[4 * kTextBytes] = "";
  const DWORD n = GetPrivateProfileStringA(kMainSection, key, "", value, sizeof value, kMainIni);
  if (n == 0 || n >= kIniBuffer) return {};
  return pln::HostPath(value);
}

// Whether a file an input names may be used: inside the data folder or a folder the host granted; to be read,
// also inside the rates folder or the Windows folder. A file elsewhere (or reached by "..", or by a link leading
// out) is refused and the refusal logged.
bool EngineFileAllowed(const UlContext& cx, const char* path, pln::FolderUse use) {
  const std::string host = pln::HostPath(path);
  const std::string data = IniFolder("DATAPATH");
  bool allowed = pln::PathInside(host, data) || pln::InGrantedFolder(host, use);
  if (!allowed && use == pln::FolderUse::Read)
    allowed = (cx.RatesFolder[0] && pln::PathInside(host, pln::HostPath(cx.RatesFolder))) ||
              pln::PathInside(host, pln::WindowsFolder());
  if (!allowed) {
    CLog::PrintHeader(__FILE__, __LINE__);
    CLog::Printf("ulcalc: the file \"%.300s\" lies outside the engine's folders; not %s\n", path,
                 use == pln::FolderUse::Read ? "read" : "written");
  }
  return allowed;
}

// The input's own file: a product text "DIDU=" + path replaces the store's content by that DIDU text file, when
// the file lies in the engine's folders.
void ReadInputFile(UlContext& cx, HDIDU store) {
  cx.InputFileRefused = 0;
  if (SERFPEEK_NumSubClasses(store, kw::kCaseSC) < 1) return;
  DIDU_ModifyingExistingSubClass(store, kw::kCaseSC, 1);
  char text[kDumpPathChars + 1] = "";
  LPCSTR field = SERFPEEK_String(store, kw::kProductText);
  const bool fits = field && std::strlen(field) <= kDumpPathChars;  // a longer text asks for no file
  if (fits) std::strcpy(text, field);
  DIDU_DeActivateSubClass(store, kw::kCaseSC);
  if (std::strncmp(text, "DIDU=", 5) != 0 || !text[5]) return;
  if (EngineFileAllowed(cx, text + 5, pln::FolderUse::Read))
    DIDU_ReadDIDUFile(store, text + 5);
  else
    cx.InputFileRefused = 1;
}

// An input the engine cannot calculate: the error goes to the store's error list and no result set is left.
void ReportInputError(UlContext& cx, HDIDU store) {
  DIDU_AddToErrorList(store, cx.InputError, cx.PolicyDate, cx.InputErrorA, cx.InputErrorB);
  for (INT n = SERFPEEK_NumSubClasses(store, kw::kResultSC); n > 0; --n)
    SERFIO_DisposeSCInstance(SERFIO_OrdinaltoSCInstance(store, kw::kResultSC, n));
}

}  // namespace

void* AllocBlock(size_t bytes, HGLOBAL* handle) {
  *handle = GlobalAlloc(GHND, bytes);
  if (!*handle) return nullptr;
  void* p = GlobalLock(*handle);
  if (!p) {
    GlobalFree(*handle);
    *handle = nullptr;
  }
  return p;
}

void FreeBlock(HGLOBAL handle) {
  if (!handle) return;
  GlobalUnlock(handle);
  GlobalFree(handle);
}


void WriteDump(const UlContext& cx, HDIDU store, const char* extension, int refusal) {
  if (!cx.DumpPath[0]) return;
  char path[kTextBytes];
  std::snprintf(path, sizeof path, "%.*s%s", kDumpPathChars, cx.DumpPath, extension);
  if (EngineFileAllowed(cx, path, pln::FolderUse::Write))
    DIDU_CreateDIDUFile(store, path, 3);
  else
    DIDU_AddToErrorList(store, kErrorFileRefused, DIDU_NODATE, refusal, 0.0);
}

void BeginCalculation(UlContext& cx, HDIDU store) {
  // The engine's bank first, so that an input file's proposal instances have their subclasses.
  RefreshRateFiles(cx);
  ++cx.CalculationSerial;
  cx.Results.summaryBoundFor = nullptr;
  // The maximum exempt premium of the first year reads the year's bonus rate before the year works it out:
  // a calculation finds it as a new engine holds it, never an earlier calculation's last year's.
  cx.BonusRateOfYear = 0.0;
  DIDU_LoadKeywordFile(store, "DIVARAV.KWF", kw::kProposalSC);
  ReadInputFile(cx, store);
  cx.DiduStore = store;
  HSCINSTANCE proposal =
      SERFPEEK_NumSubClasses(store, kw::kProposalSC) ? SERFIO_OrdinaltoSCInstance(store, kw::kProposalSC, 1) : nullptr;
  cx.HeadOfficeMode = proposal ? SERFIO_GetBoolType(proposal, kw::kHeadOffice) != 0 : 0;
  ReadDiduInput(cx, store);
}

// ---- 3, 4: the engine's life

MODHANDLE CALCENG_INITIALIZE(ModChain* chain, LPCSTR, INT productCode, DWORD, INT, INT initValue) {
  HGLOBAL self = nullptr, work = nullptr;
  auto* cx = static_cast<UlContext*>(AllocBlock(sizeof(UlContext), &self));
  if (!cx) return nullptr;
  cx->selfBlock = self;
  cx->Work = static_cast<UlWorkArea*>(AllocBlock(sizeof(UlWorkArea), &work));
  cx->workBlock = work;
  cx->Rows = new (std::nothrow) RowPool;
  cx->IrrAccumulator = new (std::nothrow) CIRR;
  if (!cx->Work || !cx->Rows || !cx->IrrAccumulator) {
    delete cx->IrrAccumulator;
    delete cx->Rows;
    FreeBlock(work);
    FreeBlock(self);
    return nullptr;
  }
  cx->Rates = EngineRateReader();
  cx->InitValue = initValue;
  cx->Chain = chain;
  cx->ResultSet = 0;
  ReadRatesFolder(*cx);
  OpenRateFiles(*cx);
  char path[2 * kTextBytes];
  HelpFilePath(*cx, "WINEPF.KWF", path, sizeof path);
  cx->ScrubHandle = Scrub_Initialize(path);
  HelpFilePath(*cx, "STDIPF.KWF", path, sizeof path);
  Scrub_LoadUserKWF(cx->ScrubHandle, path);
  HelpFilePath(*cx, "VOSKUL.IPF", path, sizeof path);
  Scrub_LoadProduct(cx->ScrubHandle, path, productCode);
  cx->TaxLayers = ZT_LAWC_Initialize(0);
  cx->ProductCode = productCode;
  ReadRatesOfStartUp(*cx);
  return cx;
}

INT Mod_Deinitialize(MODHANDLE h) {
  UlContext* cx = Context(h);
  if (!cx) return 0;
  FreeCalcInput(*cx);
  FreeReportVectors(*cx);
  CloseRateFiles(*cx);
  FreeRowPool(*cx);
  Scrub_Deinitialize(cx->ScrubHandle);
  ZT_LAWC_Terminate(cx->TaxLayers);
  delete cx->IrrAccumulator;
  const HGLOBAL self = cx->selfBlock;
  FreeBlock(cx->workBlock);
  FreeBlock(self);
  return 0;
}

// ---- 22, 24, 25: calculations and trials

INT Mod_CalculateValues(MODHANDLE h, HDIDU store) {
  UlContext* cx = Context(h);
  if (!cx || !store) return 0;
  BeginCalculation(*cx, store);
  if (cx->InputError) {
    ReportInputError(*cx, store);
  } else {
    cx->Trial.TrialsUnsettled = 0;
    HVAVEVI solver = VAVEVI_Initialize(cx->Chain, store, cx->ScrubHandle);
    VAVEVI_ModParameter(solver, VAVEVI_PARAM_HIGH_SIDE_ONLY, 1.0);
    // The trials ask the solver whether they are searches.
    struct Running {
      UlContext& cx;
      ~Running() { cx.Solver = nullptr; }
    } running{*cx};
    cx->Solver = solver;
    VAVEVI_Calculate(solver);
    cx->Trial.TrialsUnsettled += VAVEVI_UnsettledSolves(solver);
    VAVEVI_Terminate(solver);
    if (cx->Trial.TrialsUnsettled > 0)
      DIDU_AddToErrorList(store, kErrorSolveNotSettled, cx->PolicyDate, cx->Trial.TrialsUnsettled, 0.0);
  }
  FreeCalcInput(*cx);
  if (cx->WriteResultDump) WriteDump(*cx, store, ".SRX", kRefusedResultDump);
  cx->DumpPath[0] = '\0';
  return 0;
}

INT Mod_CalcTrial(MODHANDLE h, TrialBlock* block) {
  UlContext* cx = Context(h);
  if (!cx || !block) return 0;
  CalcTrialGuarded(*cx, *block);
  return 0;
}

INT Mod_DestroyResults(MODHANDLE h, HDIDU) {
  UlContext* cx = Context(h);
  if (!cx) return 0;
  ClearReportVectors(*cx);
  if (cx->Rows) {
    ReturnCurrentLayerRows(*cx);
    ReturnSavedLayerRows(*cx);
  }
  return 0;
}

// ---- 27 to 44: ages and help

INT A_MOD_CalcAge(MODHANDLE, LONG date, LONG birthDate) { return CalcAgeNearestBirthday(birthDate, date); }
LPCSTR Mod_GetErrorText(MODHANDLE, INT) { return ""; }

HSCRUB HelpContext(void* h) { return Context(h)->ScrubHandle; }
HDIDU StoreOf(void* h) { return Context(h)->DiduStore; }
using Help = ScrubForwards<&HelpContext>;

// Two help keys the engine answers itself.
INT A_Mod_HelpBoolean(MODHANDLE h, INT key) {
  if (key == 117) return Context(h)->SolverFlag117;
  return Help::HelpBoolean(h, key);
}
INT A_Mod_DIDUHelpInteger(MODHANDLE h, LPVOID store, INT key) {
  if (key == 1003) return 0;
  return Help::DIDUHelpInteger(h, store, key);
}

}  // namespace NUL

namespace {

using namespace NUL;

const pln::EngineExportTable<&HelpContext, &StoreOf> kExports = {
    {&CALCENG_INITIALIZE, &NUL::Mod_Deinitialize, &NUL::Mod_CalculateValues, &NUL::Mod_CalcTrial, &NUL::Mod_DestroyResults,
     &A_MOD_CalcAge, &NUL::Mod_GetErrorText, &CALCENG_PMOpen, &CALCENG_PMRenderBoolean, &CALCENG_PMRenderInt,
     &CALCENG_PMRenderDate, &CALCENG_PMRenderReal, &CALCENG_PMRenderVector},
    {pln::Export<29>(&A_Mod_HelpBoolean), pln::Export<39>(&A_Mod_DIDUHelpInteger)},
};

}  // namespace
