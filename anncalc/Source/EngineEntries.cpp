// The annuity engine's entry points and its export table (the chain binds them by ordinal); the kit's table
// (ModExports.h) adds the help forwards, the cursor moves and the answers of an engine without report bands.
#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>

#include "AnInputKeywords.h"
#include "AppConfig.h"
#include "Dates.h"
#include "Didu.h"
#include "EngineContext.h"
#include "InputRecord.h"
#include "Log.h"
#include "ModChain.h"
#include "ModExports.h"
#include "CaseLoop.h"
#include "ResultRecords.h"
#include "ResultSets.h"
#include "ResultsWriter.h"
#include "Scrub.h"
#include "TrialBlock.h"
#include "Vavevi.h"
#include "plnexport.h"
#include "win32.h"

namespace NAN {

namespace {

constexpr char kMainIni[] = "VOSK.INI";
constexpr char kMainSection[] = "V34.00";
constexpr int kRatesChars = 253;

CANCalcContext* Context(MODHANDLE h) { return static_cast<CANCalcContext*>(h); }

}  // namespace

std::string ConfiguredRatesFolder() {
  char value[kRatesChars + 2] = "";
  GetPrivateProfileStringA(kMainSection, "Rates", "", value, kRatesChars + 1, kMainIni);
  std::string folder = value;
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

namespace {

// The data folder with its closing separator: the configuration's data path, else DATAPATH of the INI file.
void ReadDataFolder(CANCalcContext& cx) {
  cx.dataFolder[0] = '\0';
  std::string folder = CAppConfig().GetAppPath(2);
  if (folder.empty()) {
    char value[kTextBytes] = "";
    const DWORD n = GetPrivateProfileStringA(kMainSection, "DATAPATH", "", value, sizeof value, kMainIni);
    if (n == 0 || n >= sizeof value - 1) return;
    folder = value;
  }
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  if (folder.size() < sizeof cx.dataFolder) std::memcpy(cx.dataFolder, folder.c_str(), folder.size() + 1);
}

// A help file of the engine, opened by its bare name in the rates folder (never the current folder).
std::string HelpFile(const std::string& folder, const char* name) {
  return folder.empty() ? std::string(name) : folder + "\\" + name;
}

// "DIDU=" + a plain file name of the data folder replaces the store's content by that DIDU text file.
void ReadInputOverride(CANCalcContext& cx, HDIDU store) {
  DIDU_ModifyingExistingSubClass(store, kw::kCaseSC, 1);
  char text[kTextBytes] = "";
  LPCSTR field = SERFPEEK_String(store, kw::kInputOverride);
  const bool fits = field && std::strlen(field) < sizeof text;  // a longer text asks for no file
  if (fits) std::strcpy(text, field);
  DIDU_DeActivateSubClass(store, kw::kCaseSC);
  if (std::strncmp(text, "DIDU=", 5) != 0) return;
  char path[2 * kTextBytes];
  if (DataFilePath(cx, text + 5, kTextBytes - 6, path, sizeof path)) DIDU_ReadDIDUFile(store, path);
}

void CaseSetUp(CANCalcContext& cx, HDIDU store) {
  cx.yearsToAgeLimit = kAgeLimit - cx.youngestAge;
  cx.ageLimit = kAgeLimit;
  cx.shortTermLimit = kShortTermYears;
  ReadCaseHeader(cx, store);
  ReadSolveInstance(cx, store);
  ReadCaseRates(cx, store);
  cx.contracts.contractCount = SERFPEEK_NumSubClasses(store, kw::kContractSC);
  BandPresets& p = cx.presets;
  for (int j = 0; j < 7; ++j) {
    p.commissionRates[j] = 0.0;
    p.commissionWidths[j] = 999999999.0;
  }
  for (int j = 0; j < 3; ++j) p.overrideRates[j] = 0.0;
  p.overrideWidths[0] = 999999999.0;
  p.overrideWidths[1] = p.overrideWidths[2] = 0.0;
  p.firstPremiumAmount = 0.0;
  cx.inputRefused = cx.contracts.contractCount > kMaxContracts;
  if (cx.inputRefused) {
    DIDU_AddToErrorList(store, kErrorTooManyContracts, DIDU_NODATE, cx.contracts.contractCount, kMaxContracts);
    return;
  }
  PrepareResultSets(cx, store);
}

void WriteResultDump(CANCalcContext& cx, HDIDU store) {
  if (!cx.options.dumpResults || !cx.options.dumpPath[0]) return;
  char name[kTextBytes + 8];
  std::snprintf(name, sizeof name, "%s.SRX", cx.options.dumpPath);
  char path[2 * kTextBytes];
  if (DataFilePath(cx, name, kDumpPathChars + 4, path, sizeof path)) DIDU_CreateDIDUFile(store, path, 3);
}

}  // namespace

// ---- 3, 4: the engine's life

MODHANDLE CALCENG_INITIALIZE(ModChain* chain, LPCSTR, INT productCode, DWORD flags, INT fifth, INT sixth) {
  auto* cx = new (std::nothrow) CANCalcContext{};
  if (!cx) return nullptr;
  const std::string rates = ConfiguredRatesFolder();
  cx->data = std::make_unique<CANData>(rates);
  cx->moduleFlags = flags;
  cx->fifthValue = fifth;
  cx->sixthValue = sixth;
  cx->chain = chain;
  cx->productCode = productCode;
  cx->resultSetCount = 1;
  cx->ageLimit = kAgeLimit;
  cx->renderCache = std::make_unique<PmVec>();
  cx->val.jointRateOverride = -1.0;
  cx->val.multiPremiumRateFactor = -1.0;
  cx->lifeColumns[0].reset(new (std::nothrow) LifeColumns{});
  cx->lifeColumns[1].reset(new (std::nothrow) LifeColumns{});
  cx->combined.reset(new (std::nothrow) CombinedColumns{});
  cx->schedule.reset(new (std::nothrow) ScheduleColumns{});
  if (!cx->lifeColumns[0] || !cx->lifeColumns[1] || !cx->combined || !cx->schedule) {
    delete cx;
    return nullptr;
  }
  ReadDataFolder(*cx);
  cx->scrub = Scrub_Initialize(HelpFile(rates, "WINEPF.KWF").c_str());
  Scrub_LoadUserKWF(cx->scrub, HelpFile(rates, "VKIAIPF.KWF").c_str());
  Scrub_LoadProduct(cx->scrub, HelpFile(rates, "VOSKIA.IPF").c_str(), productCode);
  return cx;
}

INT CALCENG_DEINITIALIZE(MODHANDLE h) {
  CANCalcContext* cx = Context(h);
  if (!cx) return 0;
  ReleaseResultVectors(*cx);
  Scrub_Deinitialize(cx->scrub);
  delete cx;
  return 0;
}

// ---- 22, 24, 25: calculations and trials

INT CALCENG_CALCULATEVALUES(MODHANDLE h, HDIDU store) {
  CANCalcContext* cx = Context(h);
  if (!cx || !store) return 0;
  ReadInputOverride(*cx, store);
  cx->store = store;
  cx->resultsPresent = 0;
  cx->taxFileBoxShown = 0;
  DIDU_LoadKeywordFile(store, HelpFile(ConfiguredRatesFolder(), "VKIASERF.KWF").c_str(), kw::kProductBankSC);
  CaseSetUp(*cx, store);
  if (!cx->inputRefused && cx->contracts.contractCount >= 1) {
    // The solver is ended on every way out: a trial's exception goes on to the caller of the calculation.
    struct Solver {
      HVAVEVI h;
      ~Solver() {
        if (h) VAVEVI_Terminate(h);
      }
    } solver{VAVEVI_Initialize(cx->chain, store, cx->scrub)};
    VAVEVI_Calculate(solver.h);
  }
  WriteResultDump(*cx, store);
  cx->options.dumpPath[0] = '\0';
  return 0;
}

INT CALCENG_CALCTRIAL(MODHANDLE h, TrialBlock* block) {
  CANCalcContext* cx = Context(h);
  if (!cx || !block || !cx->store) return 0;
  HDIDU store = cx->store;
  cx->firstPass = 1;
  cx->trialBlock = block;
  // Words 9 and 7 of the trial block: the result-set number and the result-pass word.
  cx->resultSetCount = block->resultSet < 1 ? 1 : block->resultSet;
  cx->resultPassWord = block->goalMode;
  PrepareTrialResults(*cx, store);
  if (!BindResultVectors(*cx)) return 0;
  // The trial's result-vector table is given back on every way out, a failure's exception included (it goes
  // on to the caller; the results-present flag keeps its value then).
  struct ReleaseTable {
    CANCalcContext& cx;
    ~ReleaseTable() { ReleaseResultVectors(cx); }
  } release{*cx};
  HSCINSTANCE options =
      SERFPEEK_NumSubClasses(store, kw::kOptionsSC) > 0 ? SERFIO_OrdinaltoSCInstance(store, kw::kOptionsSC, 1) : nullptr;
  for (int j = 0; j < 4; ++j) cx->groupBands[j] = options ? SERFIO_GetInteger(options, kw::kGroupBand1 + j) : 0;
  cx->bandsGiven = cx->groupBands[0] != -1 && options;
  ReadCaseOptions(*cx, store);
  if (ReadInput(*cx, store)) {
    // The run: band 1 for structured and registered cases, the given bands once, else the band search. An
    // exception of a stage is logged by the loop and goes on to the caller of the calculation.
    ResetWorkAreas(*cx);
    RunTrialCase(*cx, store);
    WriteResults(*cx);
  }
  if (cx->resultPassWord == 0) cx->resultsPresent = 1;
  return 0;
}

INT CALCENG_DESTROYRESULTS(MODHANDLE h, HDIDU) {
  CANCalcContext* cx = Context(h);
  if (!cx) return 0;
  DestroyResults(*cx, cx->store);
  return 0;
}

// ---- 27, 28: ages and error texts (29 to 44, help, are forwarded to the help context)

INT CALCENG_CALCAGE(MODHANDLE, LONG date, LONG birthDate) { return CalcAgeLastBirthday(birthDate, date); }
LPCSTR CALCENG_GETERRORTEXT(MODHANDLE, INT) { return ""; }


}  // namespace NAN

namespace {

using namespace NAN;

HSCRUB HelpContext(void* h) { return static_cast<CANCalcContext*>(h)->scrub; }
HDIDU StoreOf(void* h) { return static_cast<CANCalcContext*>(h)->store; }

const pln::EngineExportTable<&HelpContext, &StoreOf> kExports = {
    {&CALCENG_INITIALIZE, &CALCENG_DEINITIALIZE, &CALCENG_CALCULATEVALUES, &CALCENG_CALCTRIAL, &CALCENG_DESTROYRESULTS,
     &CALCENG_CALCAGE, &CALCENG_GETERRORTEXT, &CALCENG_PMOPEN, &CALCENG_PMRENDERBOOLEAN, &CALCENG_PMRENDERINT,
     &CALCENG_PMRENDERDATE, &CALCENG_PMRENDERREAL, &CALCENG_PMRENDERVECTOR},
    {pln::Export<58>(&CALCENG_PMRENDERSTRING)},
};

}  // namespace
