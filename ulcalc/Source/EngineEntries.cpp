// The universal-life engine's entry points and its export table (the chain binds them by ordinal).
//
// The projection and the report records arrive with the engine's next parts: until then a trial sets up the fund
// accounts of its result set and projects nothing, and the report-record entry points (18, 55 to 59, 61 to 75)
// are not exported, so the chain answers them with its own "no answer".
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "CoverageLayers.h"
#include "Dates.h"
#include "Didu.h"
#include "EngineContext.h"
#include "ModChain.h"
#include "RateReader.h"
#include "ReportVectors.h"
#include "Scrub.h"
#include "TaxLayers.h"
#include "TrialBlock.h"
#include "Trials.h"
#include "UlInputKeywords.h"
#include "Vavevi.h"
#include "plnexport.h"
#include "sharedcore/IRR.h"
#include "win32.h"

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
  HRATEFILE combined = cx.RateFiles[kCombinedRates];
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

// The input's own file: a product text "DIDU=" + path replaces the store's content by that DIDU text file.
void ReadInputFile(HDIDU store) {
  if (SERFPEEK_NumSubClasses(store, kw::kCaseSC) < 1) return;
  DIDU_ModifyingExistingSubClass(store, kw::kCaseSC, 1);
  char text[kDumpPathChars + 1] = "";
  LPCSTR field = SERFPEEK_String(store, kw::kProductText);
  const bool fits = field && std::strlen(field) <= kDumpPathChars;  // a longer text asks for no file
  if (fits) std::strcpy(text, field);
  DIDU_DeActivateSubClass(store, kw::kCaseSC);
  if (std::strncmp(text, "DIDU=", 5) == 0 && text[5]) DIDU_ReadDIDUFile(store, text + 5);
}

void WriteResultDump(const UlContext& cx) {
  if (!cx.WriteResultDump || !cx.DumpPath[0]) return;
  char path[kTextBytes];
  std::snprintf(path, sizeof path, "%.*s.SRX", kDumpPathChars, cx.DumpPath);
  DIDU_CreateDIDUFile(cx.DiduStore, path, 3);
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


void BeginCalculation(UlContext& cx, HDIDU store) {
  // The engine's bank first, so that an input file's proposal instances have their subclasses.
  RefreshRateFiles(cx);
  ++cx.CalculationSerial;
  cx.Results.summaryBoundFor = nullptr;
  // The maximum exempt premium of the first year reads the year's bonus rate before the year works it out:
  // a calculation finds it as a new engine holds it, never an earlier calculation's last year's.
  cx.BonusRateOfYear = 0.0;
  DIDU_LoadKeywordFile(store, "DIVARAV.KWF", kw::kProposalSC);
  ReadInputFile(store);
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
    VAVEVI_Terminate(solver);
    if (cx->Trial.TrialsUnsettled > 0)
      DIDU_AddToErrorList(store, kErrorSolveNotSettled, cx->PolicyDate, cx->Trial.TrialsUnsettled, 0.0);
  }
  FreeCalcInput(*cx);
  WriteResultDump(*cx);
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

INT A_Mod_HelpBoolean(MODHANDLE h, INT key) {
  UlContext* cx = Context(h);
  if (key == 117) return cx->SolverFlag117;
  return Scrub_HelpBoolean(cx->ScrubHandle, key);
}
LONG A_Mod_HelpDate(MODHANDLE h, INT key) { return Scrub_HelpDate(Context(h)->ScrubHandle, key); }
INT A_Mod_HelpInteger(MODHANDLE h, INT key) { return Scrub_HelpInteger(Context(h)->ScrubHandle, key); }
double A_Mod_HelpReal(MODHANDLE h, INT key) { return Scrub_HelpRealNum(Context(h)->ScrubHandle, key); }
LPCSTR A_Mod_HelpString(MODHANDLE h, INT key) { return Scrub_HelpString(Context(h)->ScrubHandle, key); }
HVector A_Mod_HelpVector(MODHANDLE h, INT key) { return Scrub_HelpVector(Context(h)->ScrubHandle, key); }
INT A_Mod_EnumInfo(MODHANDLE h, INT key, INT index, INT* first, INT* second, LPSTR text) {
  return Scrub_EnumInfo(Context(h)->ScrubHandle, key, index, first, second, text);
}
INT A_Mod_EnumReals(MODHANDLE h, INT list, INT index, double* value) {
  return Scrub_EnumReals(Context(h)->ScrubHandle, list, index, value);
}
INT A_Mod_DIDUHelpBoolean(MODHANDLE h, LPVOID store, INT key) {
  return Scrub_DIDUHelpBoolean(Context(h)->ScrubHandle, store, key);
}
LONG A_Mod_DIDUHelpDate(MODHANDLE h, LPVOID store, INT key) {
  return Scrub_DIDUHelpDate(Context(h)->ScrubHandle, store, key);
}
INT A_Mod_DIDUHelpInteger(MODHANDLE h, LPVOID store, INT key) {
  if (key == 1003) return 0;
  return Scrub_DIDUHelpInteger(Context(h)->ScrubHandle, store, key);
}
double A_Mod_DIDUHelpReal(MODHANDLE h, LPVOID store, INT key) {
  return Scrub_DIDUHelpRealNum(Context(h)->ScrubHandle, store, key);
}
LPCSTR A_Mod_DIDUHelpString(MODHANDLE h, LPVOID store, INT key) {
  return Scrub_DIDUHelpString(Context(h)->ScrubHandle, store, key);
}
HVector A_Mod_DIDUHelpVector(MODHANDLE h, LPVOID store, INT key) {
  return Scrub_DIDUHelpVector(Context(h)->ScrubHandle, store, key);
}
INT A_Mod_DIDUEnumInfo(MODHANDLE h, LPVOID store, INT key, INT index, INT* first, INT* second, LPSTR text) {
  return Scrub_DIDUEnumInfo(Context(h)->ScrubHandle, store, key, index, first, second, text);
}
INT A_Mod_DIDUEnumReals(MODHANDLE h, LPVOID store, INT list, INT index, double* value) {
  return Scrub_DIDUEnumReals(Context(h)->ScrubHandle, store, list, index, value);
}

// ---- 8 to 11, 45 to 54, 58: no report sections, bands or buttons

INT NoSectionCount(MODHANDLE, INT) { return 0; }                          // 8
INT NoSections(MODHANDLE, LPARAM) { return 0; }                           // 11, 48, 52
LPCSTR NoSectionTitle(MODHANDLE, LPARAM) { return nullptr; }              // 9
INT NoSection(MODHANDLE, LPARAM, LPARAM, LPARAM) { return 0; }            // 10
INT NoSectionBand(MODHANDLE, LPARAM) { return 2; }                        // 45
LPCSTR Mod_ParentName(MODHANDLE) { return nullptr; }                      // 46
INT Mod_ParentLocalCode(MODHANDLE) { return MOD_NO_PARENT_CODE; }         // 47
INT NoButtons(MODHANDLE, LPARAM, INT) { return 0; }                       // 49
LPCSTR NoButtonText(MODHANDLE, LPARAM, LPARAM) { return nullptr; }        // 50
INT NoButtonCommand(MODHANDLE, LPARAM, LPARAM) { return 0; }              // 51
void NoButtonBar(MODHANDLE, LPARAM, LPARAM) {}                            // 53, 54
LPCSTR NoStringField(MODHANDLE, PMCURSOR, INT) { return nullptr; }        // 58

}  // namespace NUL

namespace {

using namespace NUL;


const pln::OrdinalRegistrar kExports[] = {
    {3, "CALCENG_INITIALIZE", ModExport<3>(&CALCENG_INITIALIZE)},
    {4, "Mod_Deinitialize", ModExport<4>(&NUL::Mod_Deinitialize)},
    {8, "Mod_NumSections", ModExport<8>(&NoSectionCount)},
    {9, "Mod_LoBandSectionTitle", ModExport<9>(&NoSectionTitle)},
    {10, "Mod_LoBandSection", ModExport<10>(&NoSection)},
    {11, "Mod_HiBandSection", ModExport<11>(&NoSections)},
    {22, "Mod_CalculateValues", ModExport<22>(&NUL::Mod_CalculateValues)},
    {24, "Mod_CalcTrial", ModExport<24>(&NUL::Mod_CalcTrial)},
    {25, "Mod_DestroyResults", ModExport<25>(&NUL::Mod_DestroyResults)},
    {27, "A_MOD_CalcAge", ModExport<27>(&A_MOD_CalcAge)},
    {28, "Mod_GetErrorText", ModExport<28>(&NUL::Mod_GetErrorText)},
    {29, "A_Mod_HelpBoolean", ModExport<29>(&A_Mod_HelpBoolean)},
    {30, "A_Mod_HelpDate", ModExport<30>(&A_Mod_HelpDate)},
    {31, "A_Mod_HelpInteger", ModExport<31>(&A_Mod_HelpInteger)},
    {32, "A_Mod_HelpReal", ModExport<32>(&A_Mod_HelpReal)},
    {33, "A_Mod_HelpString", ModExport<33>(&A_Mod_HelpString)},
    {34, "A_Mod_HelpVector", ModExport<34>(&A_Mod_HelpVector)},
    {35, "A_Mod_EnumInfo", ModExport<35>(&A_Mod_EnumInfo)},
    {36, "A_Mod_EnumReals", ModExport<36>(&A_Mod_EnumReals)},
    {37, "A_Mod_DIDUHelpBoolean", ModExport<37>(&A_Mod_DIDUHelpBoolean)},
    {38, "A_Mod_DIDUHelpDate", ModExport<38>(&A_Mod_DIDUHelpDate)},
    {39, "A_Mod_DIDUHelpInteger", ModExport<39>(&A_Mod_DIDUHelpInteger)},
    {40, "A_Mod_DIDUHelpReal", ModExport<40>(&A_Mod_DIDUHelpReal)},
    {41, "A_Mod_DIDUHelpString", ModExport<41>(&A_Mod_DIDUHelpString)},
    {42, "A_Mod_DIDUHelpVector", ModExport<42>(&A_Mod_DIDUHelpVector)},
    {43, "A_Mod_DIDUEnumInfo", ModExport<43>(&A_Mod_DIDUEnumInfo)},
    {44, "A_Mod_DIDUEnumReals", ModExport<44>(&A_Mod_DIDUEnumReals)},
    {45, "Mod_GetSectionBand", ModExport<45>(&NoSectionBand)},
    {46, "Mod_ParentName", ModExport<46>(&NUL::Mod_ParentName)},
    {47, "Mod_ParentLocalCode", ModExport<47>(&NUL::Mod_ParentLocalCode)},
    {48, "Mod_IndexDocOverride", ModExport<48>(&NoSections)},
    {49, "Mod_LoBandNumButtons", ModExport<49>(&NoButtons)},
    {50, "Mod_LoBandButtonText", ModExport<50>(&NoButtonText)},
    {51, "Mod_LoBandButtonCommand", ModExport<51>(&NoButtonCommand)},
    {52, "Mod_LoBandButtonPressed", ModExport<52>(&NoSections)},
    {53, "Mod_HiBandBuildBBar", ModExport<53>(&NoButtonBar)},
    {54, "Mod_HiBandClearBBar", ModExport<54>(&NoButtonBar)},
    {58, "CALCENG_PMRenderString", ModExport<58>(&NoStringField)},
};

}  // namespace
