// The annuity engine's entry points and its export table (the chain binds them by ordinal).
//
// The case loop, the results writer and the result records arrive with the engine's later parts: until then a
// trial prepares its result instances, binds their vectors and reads the whole input, and the render and cursor
// entry points (18, 55 to 59, 61 to 75) are not exported, so the chain answers them with its own "no answer".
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
#include "CaseLoop.h"
#include "ResultRecords.h"
#include "ResultSets.h"
#include "ResultsWriter.h"
#include "Scrub.h"
#include "ScrubForwards.h"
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


// ---- 8 to 11, 45 to 54: no report sections, bands or buttons

INT CALCENG_NUMSECTIONS(MODHANDLE, INT) { return 0; }                          // 8
LPCSTR CALCENG_LOBANDSECTIONTITLE(MODHANDLE, LPARAM) { return nullptr; }      // 9
INT CALCENG_LOBANDSECTION(MODHANDLE, LPARAM, LPARAM, LPARAM) { return 0; }    // 10
INT CALCENG_HIBANDSECTION(MODHANDLE, LPARAM) { return 0; }                    // 11, 48, 52
INT CALCENG_GETSECTIONBAND(MODHANDLE, LPARAM) { return 2; }                   // 45
LPCSTR CALCENG_PARENTNAME(MODHANDLE) { return nullptr; }                      // 46
INT CALCENG_PARENTLOCALCODE(MODHANDLE) { return MOD_NO_PARENT_CODE; }         // 47
INT CALCENG_LOBANDNUMBUTTONS(MODHANDLE, LPARAM, INT) { return 0; }            // 49
LPCSTR CALCENG_LOBANDBUTTONTEXT(MODHANDLE, LPARAM, LPARAM) { return nullptr; }  // 50
INT CALCENG_LOBANDBUTTONCOMMAND(MODHANDLE, LPARAM, LPARAM) { return 0; }      // 51
void CALCENG_HIBANDBUILDBBAR(MODHANDLE, LPARAM, LPARAM) {}                    // 53, 54

}  // namespace NAN

namespace {

using namespace NAN;

HSCRUB HelpContext(void* h) { return static_cast<CANCalcContext*>(h)->scrub; }
using Help = ScrubForwards<&HelpContext>;


const pln::OrdinalRegistrar kExports[] = {
    {3, "CALCENG_INITIALIZE", ModExport<3>(&CALCENG_INITIALIZE)},
    {4, "CALCENG_DEINITIALIZE", ModExport<4>(&CALCENG_DEINITIALIZE)},
    {8, "CALCENG_NUMSECTIONS", ModExport<8>(&CALCENG_NUMSECTIONS)},
    {9, "CALCENG_LOBANDSECTIONTITLE", ModExport<9>(&CALCENG_LOBANDSECTIONTITLE)},
    {10, "CALCENG_LOBANDSECTION", ModExport<10>(&CALCENG_LOBANDSECTION)},
    {11, "CALCENG_HIBANDSECTION", ModExport<11>(&CALCENG_HIBANDSECTION)},
    {22, "CALCENG_CALCULATEVALUES", ModExport<22>(&CALCENG_CALCULATEVALUES)},
    {24, "CALCENG_CALCTRIAL", ModExport<24>(&CALCENG_CALCTRIAL)},
    {25, "CALCENG_DESTROYRESULTS", ModExport<25>(&CALCENG_DESTROYRESULTS)},
    {27, "CALCENG_CALCAGE", ModExport<27>(&CALCENG_CALCAGE)},
    {28, "CALCENG_GETERRORTEXT", ModExport<28>(&CALCENG_GETERRORTEXT)},
    {29, "CALCENG_HELPBOOLEAN", ModExport<29>(&Help::HelpBoolean)},
    {30, "CALCENG_HELPDATE", ModExport<30>(&Help::HelpDate)},
    {31, "CALCENG_HELPINTEGER", ModExport<31>(&Help::HelpInteger)},
    {32, "CALCENG_HELPREAL", ModExport<32>(&Help::HelpReal)},
    {33, "CALCENG_HELPSTRING", ModExport<33>(&Help::HelpString)},
    {34, "CALCENG_HELPVECTOR", ModExport<34>(&Help::HelpVector)},
    {35, "CALCENG_ENUMINFO", ModExport<35>(&Help::EnumInfo)},
    {36, "CALCENG_ENUMREALS", ModExport<36>(&Help::EnumReals)},
    {37, "CALCENG_SERFHELPBOOLEAN", ModExport<37>(&Help::DIDUHelpBoolean)},
    {38, "CALCENG_SERFHELPDATE", ModExport<38>(&Help::DIDUHelpDate)},
    {39, "CALCENG_SERFHELPINTEGER", ModExport<39>(&Help::DIDUHelpInteger)},
    {40, "CALCENG_SERFHELPREAL", ModExport<40>(&Help::DIDUHelpReal)},
    {41, "CALCENG_SERFHELPSTRING", ModExport<41>(&Help::DIDUHelpString)},
    {42, "CALCENG_SERFHELPVECTOR", ModExport<42>(&Help::DIDUHelpVector)},
    {43, "CALCENG_SERFENUMINFO", ModExport<43>(&Help::DIDUEnumInfo)},
    {44, "CALCENG_SERFENUMREALS", ModExport<44>(&Help::DIDUEnumReals)},
    {45, "CALCENG_GETSECTIONBAND", ModExport<45>(&CALCENG_GETSECTIONBAND)},
    {46, "CALCENG_PARENTNAME", ModExport<46>(&CALCENG_PARENTNAME)},
    {47, "CALCENG_PARENTLOCALCODE", ModExport<47>(&CALCENG_PARENTLOCALCODE)},
    {48, "CALCENG_INDEXDOCOVERRIDE", ModExport<48>(&CALCENG_HIBANDSECTION)},
    {49, "CALCENG_LOBANDNUMBUTTONS", ModExport<49>(&CALCENG_LOBANDNUMBUTTONS)},
    {50, "CALCENG_LOBANDBUTTONTEXT", ModExport<50>(&CALCENG_LOBANDBUTTONTEXT)},
    {51, "CALCENG_LOBANDBUTTONCOMMAND", ModExport<51>(&CALCENG_LOBANDBUTTONCOMMAND)},
    {52, "CALCENG_LOBANDBUTTONPRESSED", ModExport<52>(&CALCENG_HIBANDSECTION)},
    {53, "CALCENG_HIBANDBUILDBBAR", ModExport<53>(&CALCENG_HIBANDBUILDBBAR)},
    {54, "CALCENG_HIBANDCLEARBBAR", ModExport<54>(&CALCENG_HIBANDBUILDBBAR)},
    {18, "CALCENG_PMRENDERBOOLEAN", ModExport<18>(&CALCENG_PMRENDERBOOLEAN)},
    {55, "CALCENG_PMRENDERINT", ModExport<55>(&CALCENG_PMRENDERINT)},
    {56, "CALCENG_PMRENDERDATE", ModExport<56>(&CALCENG_PMRENDERDATE)},
    {57, "CALCENG_PMRENDERREAL", ModExport<57>(&CALCENG_PMRENDERREAL)},
    {58, "CALCENG_PMRENDERSTRING", ModExport<58>(&CALCENG_PMRENDERSTRING)},
    {59, "CALCENG_PMRENDERVECTOR", ModExport<59>(&CALCENG_PMRENDERVECTOR)},
    {61, "CALCENG_PMOPEN", ModExport<61>(&CALCENG_PMOPEN)},
    {62, "CALCENG_PMCLOSE", ModExport<62>(&CALCENG_PMCLOSE)},
    {63, "CALCENG_PMGETRECORDCOUNT", ModExport<63>(&CALCENG_PMGETRECORDCOUNT)},
    {64, "CALCENG_PMGETFIRSTRECORDID", ModExport<64>(&CALCENG_PMGETFIRSTRECORDID)},
    {65, "CALCENG_PMGETLASTRECORDID", ModExport<65>(&CALCENG_PMGETLASTRECORDID)},
    {66, "CALCENG_PMREWIND", ModExport<66>(&CALCENG_PMREWIND)},
    {67, "CALCENG_PMUNWIND", ModExport<67>(&CALCENG_PMREWIND)},
    {68, "CALCENG_PMGOTO", ModExport<68>(&CALCENG_PMGOTO)},
    {69, "CALCENG_PMSKIP", ModExport<69>(&CALCENG_PMSKIP)},
    {70, "CALCENG_PMVALID", ModExport<70>(&CALCENG_PMVALID)},
    {71, "CALCENG_PMEOF", ModExport<71>(&CALCENG_PMEOF)},
    {72, "CALCENG_PMBOF", ModExport<72>(&CALCENG_PMEOF)},
    {73, "CALCENG_PMGETCURRENTRECORD", ModExport<73>(&CALCENG_PMGETCURRENTRECORD)},
    {74, "CALCENG_PMGETPREVRECID", ModExport<74>(&CALCENG_PMGETPREVRECID)},
    {75, "CALCENG_PMGETNEXTRECID", ModExport<75>(&CALCENG_PMGETNEXTRECID)},
};

}  // namespace
