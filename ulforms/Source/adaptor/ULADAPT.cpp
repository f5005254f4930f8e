// The universal-life engine adaptor: construction, the pre-calculation flow, the policy keyword groups, the
// retirement grid, the input dump and the serfscan run.
#include "GulcalcAdaptor.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "DRec.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "FileNames.h"
#include "Log.h"
#include "Scrub.h"
#include "ULDOCUM.h"
#include "UlInputKeywords.h"
#include "GULValidator.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"
#include "win32.h"
#include "win32/files.h"
#include "win32/module.h"
#include "ultc.h"

namespace kw = NUL::kw;

namespace {

// The age at which the product of the code matures (help integer 166 of the product file of the rates folder),
// 0 when the file or the value cannot be read. The engine projects no year past it.
int ProductMaturityAge(int productCode) {
  CAppConfig* config = CAppConfig::GetInstance();
  const char* rates = config ? config->GetAppPath(CAppConfig::RATES) : nullptr;
  std::string folder = rates ? rates : "";
  if (folder.empty()) return 0;
  if (folder.back() != '/' && folder.back() != '\\') folder += '/';
  HSCRUB help = Scrub_Initialize((folder + "WINEPF.KWF").c_str());
  if (!help) return 0;
  int age = 0;
  if (Scrub_LoadProduct(help, (folder + "VOSKUL.IPF").c_str(), productCode) != 0) age = Scrub_HelpInteger(help, 166);
  Scrub_Deinitialize(help);
  return age > 0 ? age : 0;
}


// Longest path the adaptor assembles (the engine takes no more).
constexpr size_t kMaxPath = 255;

// Text of a caught exception for the log.
void LogCaught(const char* where, int line, const char* text) {
  CLog::PrintHeader(where, line);
  if (text)
    CLog::Printf("Caught exception (%s)\n", text);
  else
    CLog::Printf("Caught unknown exception\n");
}

}  // namespace

GulcalcAdaptor::GulcalcAdaptor(const char* dllName, GDocument* document, int productCode, const char* resultTable,
                               const char* secondResultTable, int hourSym, int minuteSym, int secondSym,
                               int dateSym, int spareSym)
    : GEngineAdaptor(dllName, document, productCode, resultTable, secondResultTable, hourSym, minuteSym,
                     secondSym, dateSym, spareSym) {}

GulcalcAdaptor::~GulcalcAdaptor() = default;

void GulcalcAdaptor::SetSerfscanWait(unsigned milliseconds) { GEngineAdaptor::SetSerfscanWait(milliseconds); }

GULDocument* GulcalcAdaptor::Doc() const { return dynamic_cast<GULDocument*>(GetDocument()); }

DRecSet* GulcalcAdaptor::Grid(int symbol) const {
  // The set published under the symbol (a screen may publish its own), else the document's working grid.
  GULDocument* doc = Doc();
  if (auto* published = dynamic_cast<DRecSet*>(doc->PeekDataManager(symbol))) return published;
  return doc->GetGrid(symbol);
}

HVector GulcalcAdaptor::Dated(HSCINSTANCE instance, int keyword) {
  HVector v = SERFIO_GetVector(instance, keyword);
  if (v) VecLLSetBaseDate(v, m_effective);
  return v;
}

void GulcalcAdaptor::SetYear(HVector v, int year, double value, int code) {
  if (v) VecSetValD(v, AdjustJulianByModPeriods(m_effective, year, 1), value, code);
}

void GulcalcAdaptor::SetYears(HVector v, int from, int to, double value, int code) {
  for (int i = from; i < to; ++i) SetYear(v, i, value, code);
}

double GulcalcAdaptor::RoundTo3Decimals(double x) {
  const double r = std::floor(std::fabs(x) * 1000.0 + 0.500000001) / 1000.0;
  return x < 0 ? -r : r;
}

bool GulcalcAdaptor::DoPreCalcProcessing() {
  ClearReportRecord();  // its result table is closed for the new calculation
  if (GULDocument* doc = Doc()) {
    // Nothing is known of the new calculation's solves yet.
    doc->PokeInt(ulsym::SolveNotSettled, 0);
    doc->PokeString(ulsym::SolveStatus, "");
  }
  try {
    return PreCalc();
  } catch (const char* text) {
    LogCaught(__FILE__, __LINE__, text ? text : "");
    throw;
  } catch (const CException& e) {
    LogCaught(__FILE__, __LINE__, e.data[0] ? e.data : e.name);
    throw;
  } catch (const std::exception& e) {
    LogCaught(__FILE__, __LINE__, e.what());
    throw;
  } catch (...) {
    LogCaught(__FILE__, __LINE__, nullptr);
    throw;
  }
}

void GulcalcAdaptor::MarkSolve(GULDocument& doc) {
  // The engine's error list says when one of its solves ended on its bound with its best value.
  bool settled = true;
  DIDU_ErrorListReset(didu);
  LONG date = 0;
  double a = 0.0, b = 0.0;
  while (const INT code = DIDU_ErrorListGetNext(didu, &date, &a, &b))
    if (code == NUL::kErrorSolveNotSettled) settled = false;
  DIDU_ErrorListReset(didu);
  std::string text;
  if (!settled) {
    // The system's message for a solve that failed, in the installation's language.
    text = GULValidator::MessageText(&doc, 1258);
    if (text.empty()) text = "SH0019 Solve For Failure.";
  }
  doc.PokeInt(ulsym::SolveNotSettled, settled ? 0 : 1);
  doc.PokeString(ulsym::SolveStatus, text);
}

bool GulcalcAdaptor::DoPostCalcProcessing() {
  try {
    if (GULDocument* doc = Doc()) {
      doc->PokeInt(ulsym::TermRiderPresent, 0);
      MarkSolve(*doc);
    }
    if (!GEngineAdaptor::DoPostCalcProcessing()) return false;
    if (!ReadBack(GetResultSet())) return false;
    BuildReportRecord();
    return true;
  } catch (const char* text) {
    LogCaught(__FILE__, __LINE__, text ? text : "");
    throw;
  } catch (const CException& e) {
    LogCaught(__FILE__, __LINE__, e.data[0] ? e.data : e.name);
    throw;
  } catch (const std::exception& e) {
    LogCaught(__FILE__, __LINE__, e.what());
    throw;
  } catch (...) {
    LogCaught(__FILE__, __LINE__, nullptr);
    throw;
  }
}

bool GulcalcAdaptor::PreCalc() {
  GULDocument* doc = Doc();
  if (!doc || !doc->GetUL() || !didu) return false;
  // 1. Trial mode.
  const int option = doc->PeekInt(ulsym::PremiumOption);
  m_trial = 0;
  if (option == 9)
    m_trial = 1;
  else if (doc->PeekInt(ulsym::FirstGoal) == 7 && doc->PeekInt(ulsym::NumberOfGoals) == 1 && option == 0 && doc->PeekInt(ulsym::SumInsuredOption) == ultc::ULSUMOPTIONS::SolveFor)
    m_trial = 2;
  else if (option == 11)
    m_trial = 99;

  // 2. Durations. Without a life that governs the ziruruvition there is nothing the engine could calculate.
  int shortest = 0, longest = 0;
  doc->LEDurCalc(shortest, longest);
  const bool durations = doc->MakeTDVector();
  const int product = doc->PeekInt(ulsym::ProductCode);
  if (!durations || doc->HowManyBaseInsureds() == 0) {
    CLog::Printf("The proposal has no insured life to calculate; the engine does not run\n");
    MessageBoxExA(nullptr, "The proposal has no insured life to calculate.", "ERROR", MB_OK, 0);
    return false;
  }
  m_years = doc->GetTDVector()[doc->GetTDGoverning()];
  // The ziruruvition runs to its last age, the engine's projection to the product's maturity: the years asked
  // for end at the earlier, so that the goals, premium periods and incomes set at the last year are years the
  // engine projects (a maturity goal past its projection would never be tested, and a solve would stop short).
  const int maturity = ProductMaturityAge(product), governing = doc->PeekInt(ulsym::GoverningAge);
  if (maturity > governing && maturity - governing < m_years) m_years = maturity - governing;
  m_effective = doc->PeekJulian(ulsym::EffectiveDate);

  // 3-5. An empty store on the engine's bank.
  GEngineAdaptor::DoPreCalcProcessing();
  DIDU_LoadKeywordFile(didu, "DIVARAV.KWF", 0);
  // The store keeps its policy record from one calculation to the next: it starts again as the bank makes it,
  // so that no value written for another proposal (a joint proposal's charges end, a year's base) is left in it.
  if (SERFPEEK_NumSubClasses(didu, kw::kProposalSC) > 0 && m_calculations++ > 0)
    SERFIO_DisposeSCInstance(SERFIO_OrdinaltoSCInstance(didu, kw::kProposalSC, 1));
  HSCINSTANCE policy =
      SERFPEEK_NumSubClasses(didu, kw::kProposalSC) > 0 ? SERFIO_OrdinaltoSCInstance(didu, kw::kProposalSC, 1) : nullptr;
  if (!policy) policy = SERFIO_NewSCInstance(didu, kw::kProposalSC);
  // The bank's first funds and summary instances are there for the first calculation only (each calculation
  // empties the store): asked for only when they exist, so that a later calculation raises no store message.
  HSCINSTANCE funds =
      SERFPEEK_NumSubClasses(didu, kw::kFundsSC) > 0 ? SERFIO_OrdinaltoSCInstance(didu, kw::kFundsSC, 1) : nullptr;
  if (!funds) funds = SERFIO_NewSCInstance(didu, kw::kFundsSC);
  if (SERFPEEK_NumSubClasses(didu, kw::kSummarySC) < 1) SERFIO_NewSCInstance(didu, kw::kSummarySC);

  // 6-7.
  SERFIO_PutInteger(policy, kw::kTrialMode, m_trial);
  SERFIO_PutInteger(policy, kw::kBisectionYear, m_trial == 2 ? doc->PeekInt(ulsym::FirstGoalYear) : 0);
  HSCINSTANCE plan = SERFIO_NewSCInstance(didu, kw::kCaseSC);
  DIDU_UserIDSet(plan, doc->GetUL()->GetId());
  SERFIO_PutJulian(plan, kw::kPolicyDate, m_effective);
  SERFIO_PutJulian(plan, kw::kCaseIssueDate, m_effective);
  // The product's name as the reports print it ("Lumivest, Joint lives"); the engine reads a text of this
  // keyword only when it names an input file ("DIDU=").
  const std::string choice = doc->PeekString(ulsym::ProductChoice), lives = doc->PeekString(ulsym::ProductCode);
  SERFIO_PutString(plan, kw::kProductText, (choice.empty() || lives.empty() ? choice + lives : choice + ", " + lives).c_str());

  // 8-12.
  doc->PokeInt(ulsym::SingleLifeProduct, product == 21 ? 1 : 0);
  WriteLoanProgramToDidu(policy);
  SERFIO_PutInteger(policy, kw::kLivesKind, product == 21 ? 0 : product == 22 ? 2 : product == 23 ? 1 : -1);
  GSession* session = doc->GetSession();
  const bool headOffice = session && session->IsHeadOffice();
  SERFIO_PutBoolType(policy, kw::kHeadOffice, headOffice ? 1 : 0);
  if (session && session->IsHOPreview()) SERFIO_PutBoolType(policy, kw::kHeadOffice, 1);
  for (int flag : {ulsym::CalculationFlag6600, ulsym::CalculationFlag6601, ulsym::CalculationFlag6602, ulsym::LargeAmount}) doc->PokeInt(flag, 0);

  // 13-15.
  const double p = WritePremiumModeToDidu(plan);
  WriteCoveragesToDidu(plan, policy, m_effective, p);
  SERFIO_PutInteger(policy, kw::kProjectionYears, m_years);
  const long end = AdjustJulianByModPeriods(m_effective, m_years, 1);
  SERFIO_PutJulian(plan, kw::kMaturityDate, end);
  SERFIO_PutJulian(plan, kw::kCaseEndDate, end);

  // 16-24.
  WriteScheduleStart(plan, policy, m_trial);
  WriteGroup1(policy);
  WriteScheduleRest(plan, policy, p);
  WriteScenario1(funds);
  WriteGroup2(policy);
  WriteCustomRates(policy);
  WriteScenarios23();
  WriteGroup3(policy, p);
  WriteRetirementGrid(policy);

  // 25.
  if (doc->PeekInt(ulsym::KeepTheEngineInputFile) != 0) return WriteDumpAndSerfscan(policy);
  SERFIO_PutBoolType(policy, kw::kResultDump, 0);
  SERFIO_PutString(policy, kw::kDumpPath, "");
  return true;
}

bool GulcalcAdaptor::WriteDumpAndSerfscan(HSCINSTANCE policy) {
  char buffer[kMaxPath] = {};
  GetPrivateProfileStringA("V34.00", "DATAPATH", "", buffer, 254, "VOSK.INI");
  std::string dataPath = buffer;
  if (!dataPath.empty() && dataPath.back() != '\\' && dataPath.back() != '/') dataPath += '\\';
  const std::string input = dataPath + "LUMIVEST.SRF";
  const std::string dump = dataPath + "Custom.dmp";
  if (input.size() > kMaxPath || dump.size() + 4 > kMaxPath) {
    // A cut path would write elsewhere: no file, no dump asked of the engine.
    CLog::Printf("The data path %s is too long for the calculation's files; no input file is written\n",
                 dataPath.c_str());
    MessageBoxExA(nullptr, "The data path is too long for the calculation's files.", "ERROR", MB_OK, 0);
    SERFIO_PutBoolType(policy, kw::kResultDump, 0);
    SERFIO_PutString(policy, kw::kDumpPath, "");
    return true;
  }
  DIDU_CreateDIDUFile(didu, input.c_str(), 3);
  SERFIO_PutBoolType(policy, kw::kResultDump, 1);
  SERFIO_PutString(policy, kw::kDumpPath, dump.c_str());
  GSession* session = Doc()->GetSession();
  if (session && session->IsHeadOffice()) RunSerfscan(dataPath);
  return true;
}

std::string GulcalcAdaptor::OutputName(const std::string& proposalName) { return SerfscanOutputName(proposalName); }

void GulcalcAdaptor::RunSerfscan(const std::string& dataPath) {
  GEngineAdaptor::RunSerfscan(Doc()->PeekString(ulsym::ProposalName), dataPath, "LUMIVEST.SRF", "ULDICT.Ini");
}

// ---- Policy keyword groups

void GulcalcAdaptor::WriteGroup1(HSCINSTANCE policy) {
  GULDocument* doc = Doc();
  SERFIO_PutBoolType(policy, kw::kProposalFlag115, doc->PeekInt(ulsym::AutomaticIncreases) != 0);
  SERFIO_PutInteger(policy, kw::kExemptInput, doc->PeekInt(ulsym::ShelterOptionStored));
  SERFIO_PutRealNum(policy, kw::kAdjustFace + 1, doc->PeekInt(ulsym::DecreaseLimitChoice) == 0 ? doc->PeekDouble(ulsym::DecreaseLimit) : 0.0);
  SERFIO_PutInteger(policy, kw::kAdjustFace, doc->PeekInt(ulsym::DecreaseLimitChoice));
  SERFIO_PutInteger(policy, kw::kAdjustFace + 2, doc->PeekInt(ulsym::DecreaseValue));
  SERFIO_PutBoolType(policy, kw::kDeathPayout, doc->PeekInt(ulsym::FundPaymentAtFirstDeath) != 0);
  SERFIO_PutRealNum(policy, kw::kDeathPayoutFactor, doc->PeekDouble(ulsym::Value5103));
  SERFIO_PutInteger(policy, kw::kDeathOption555, doc->PeekInt(ulsym::LifeExpectancyMethod));
  SERFIO_PutInteger(policy, kw::kDeathOption556, doc->PeekInt(ulsym::LifeExpectancyAge));
  SERFIO_PutInteger(policy, kw::kDeathReductionMethod, doc->PeekInt(ulsym::AccountValueAssignment));
  SERFIO_PutRealNum(policy, kw::kDeathReductionRate, doc->PeekDouble(ulsym::Value5096));
  SERFIO_PutInteger(policy, kw::kDeductionAccount, doc->PeekInt(ulsym::Value5946) != 998 ? 1 : 0);
}

void GulcalcAdaptor::WriteGroup2(HSCINSTANCE policy) {
  GULDocument* doc = Doc();
  const int type = doc->PeekInt(ulsym::CostOfInsuranceType);
  SERFIO_PutInteger(policy, kw::kCoiRateKind, type);
  const bool switched = (type == 0 || type == 3) && doc->PeekInt(ulsym::SwitchToLevel) != 0;
  if (switched) SERFIO_PutInteger(policy, kw::kCoiTermYears, doc->PeekInt(ulsym::SwitchDuration));
  if (type == 0) doc->PokeInt(ulsym::CalculationFlag6602, 1);
  if (type == 1 || switched) doc->PokeInt(ulsym::CalculationFlag6600, 1);
  if (type == 3) doc->PokeInt(ulsym::CalculationFlag6601, 1);
}

void GulcalcAdaptor::WriteGroup3(HSCINSTANCE policy, double p) {
  GULDocument* doc = Doc();
  HVector years = VecCreate(2, 0, 0);
  VecLLSetBaseDate(years, m_effective);
  for (int i = 0; i < m_years; ++i) SetYear(years, i, i + 1, 0);
  doc->PokeVector(ulsym::RetirementVector, years);
  VecDestroy(years);

  switch (doc->PeekInt(ulsym::Value4474)) {
    case 0:
      SERFIO_PutInteger(policy, kw::kPremiumLimitRule, 3);
      SERFIO_PutRealNum(policy, kw::kPremiumLimitAmount, doc->PeekDouble(ulsym::Amount4396) * p);
      break;
    case 2: SERFIO_PutInteger(policy, kw::kPremiumLimitRule, 1); break;
    case 3: SERFIO_PutInteger(policy, kw::kPremiumLimitRule, 2); break;
    default: break;
  }
  SERFIO_PutRealNum(policy, kw::kPremiumLimitPercent, std::trunc(doc->PeekDouble(ulsym::Factor4397) * 100.0));
  SERFIO_PutRealNum(policy, kw::kCommissionAmountA, doc->PeekDouble(ulsym::EngineValue1740));
  SERFIO_PutRealNum(policy, kw::kCommissionAmountB, doc->PeekDouble(ulsym::EngineValue1741));
  SERFIO_PutInteger(policy, kw::kMarkedYears, doc->PeekInt(ulsym::ReportDuration));
  int given = 0;
  for (int k = 0; k < 3; ++k) {
    const int value = doc->PeekInt(ulsym::SummaryYear1 + k);
    if (value > 0) {
      SERFIO_PutInteger(policy, kw::kReportValues + k, value);
      ++given;
    }
  }
  SERFIO_PutInteger(policy, kw::kReportValueCount, given);
  const int type = doc->PeekInt(ulsym::ProductType);
  SERFIO_PutBoolType(policy, kw::kReducedMinimum, type == 12);
  if (type == 12) SERFIO_PutInteger(policy, kw::kReducedMinimumValue, doc->PeekInt(ulsym::Value4931));
  SERFIO_PutBoolType(policy, kw::kLoanProgram, type == 15);
  SERFIO_PutInteger(policy, kw::kConcept, doc->PeekInt(ulsym::PremiumOption));
  SERFIO_PutInteger(policy, kw::kLoanStartYear, doc->PeekInt(ulsym::IncomeFromDuration));
  SERFIO_PutInteger(policy, kw::kLoanEndYear, doc->PeekInt(ulsym::IncomeToDuration));
  SERFIO_PutBoolType(policy, kw::kProgramPremiumCovered, doc->PeekInt(ulsym::SharedOwnership) != 0);
  SERFIO_PutInteger(policy, kw::kPremiumOffsetRule, doc->PeekInt(ulsym::Strategy));
  SERFIO_PutRealNum(policy, kw::kRateMultiplierA, doc->PeekDouble(ulsym::COIMultiplier1));
  SERFIO_PutRealNum(policy, kw::kRateMultiplierB, doc->PeekDouble(ulsym::COIMultiplier2));
  SERFIO_PutRealNum(policy, kw::kRateMultiplierC, doc->PeekDouble(ulsym::COIMultiplier3));
  const int overrides[7] = {ulsym::Multiplier5617, ulsym::BonusPercent1, ulsym::BonusYear1, ulsym::BonusPercent2, ulsym::BonusYear2, ulsym::BonusPercent3, ulsym::BonusYear3};
  for (int k = 0; k < 7; ++k) SERFIO_PutRealNum(policy, kw::kAdminMultiplier + k, doc->PeekDouble(overrides[k]));
  for (int k = 0; k < 3; ++k) SERFIO_PutRealNum(policy, kw::kBonusQualifier + k, doc->PeekDouble(ulsym::BonusQualifier1 + k));
  SERFIO_PutBoolType(policy, kw::kBtOverrideOn, doc->PeekInt(ulsym::HeadOfficeBonus) != 0);
  SERFIO_PutBoolType(policy, kw::kStOverrideOn, doc->PeekInt(ulsym::HeadOfficeSurrender) != 0);
  SERFIO_PutRealNum(policy, kw::kBtFactor, doc->PeekDouble(ulsym::BTFactor));
  SERFIO_PutRealNum(policy, kw::kStFactor, doc->PeekDouble(ulsym::STFactor));
  SERFIO_PutBoolType(policy, kw::kCommissionOverrideOn, doc->PeekInt(ulsym::FirstYearCommission) != 0);
  for (int k = 0; k < 14; ++k) SERFIO_PutRealNum(policy, kw::kCommissionOverride + k, doc->PeekDouble(ulsym::Value5648 + 2 * k));
  SERFIO_PutBoolType(policy, kw::kRcaCommission, doc->PeekInt(ulsym::RCALeveraged) != 0);
  SERFIO_PutInteger(policy, kw::kLoanRepaymentAge, static_cast<int>(std::trunc(doc->PeekDouble(ulsym::RetirementAge))));
  SERFIO_PutInteger(policy, kw::kLoanTermEndAge, static_cast<int>(std::trunc(doc->PeekDouble(ulsym::RetirementEnd))));
  SERFIO_PutRealNum(policy, kw::kLoanRate, doc->PeekInt(ulsym::PremiumOption) == 9 ? doc->PeekDouble(ulsym::RetirementAmount) : 0.0);

  GSession* session = doc->GetSession();
  if (session && session->IsHeadOffice()) doc->PokeInt(ulsym::LargeAmount, 0);
  const double a = doc->PeekDouble(ulsym::BonusYear1), b = doc->PeekDouble(ulsym::BonusYear2);
  doc->PokeInt(ulsym::FirstWithdrawalBelow100, a < 100 && a != 0 ? 1 : 0);
  doc->PokeInt(ulsym::WithdrawalsTogetherBelow100, a + b < 100 && a != 0 && b != 0 ? 1 : 0);
}

void GulcalcAdaptor::WriteRetirementGrid(HSCINSTANCE policy) {
  GULDocument* doc = Doc();
  const int age = doc->PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife ? doc->GetRatedUpAgeBaseInsured() : doc->GetJointEqualAge();
  int d = static_cast<int>(std::trunc(doc->PeekDouble(ulsym::RetirementAge))) - age;
  if (d < 0) d = 0;
  DRecSet* grid = Grid(ulsym::RetirementRows);
  HVector v = Dated(policy, kw::kLoanAmounts);
  if (!grid) {
    SetYears(v, 0, m_years, 0.0, 0);
    return;
  }
  // A grid shorter than the years left to the repayment age grows by rows of 0.0; a longer one keeps its stored
  // rows (an age entered by mistake loses nothing) and the engine gets only the first d of them.
  int rows = 0;
  grid->Rewind();
  while (grid->Skip(1)) ++rows;
  for (int i = rows; i < d; ++i) {
    grid->Append();
    grid->PokeInt(ulsym::Year_6544, i + 1);
    grid->PokeDouble(ulsym::Amount_6545, 0.0);
    grid->Flush();
  }
  int year = 0;
  grid->Rewind();
  for (; year < m_years && year < d && grid->Skip(1); ++year) SetYear(v, year, grid->PeekDouble(ulsym::Amount_6545), 0);
  SetYears(v, year, m_years, 0.0, 0);
}

// ---- The document's engine

bool GULDocument::LoadEngine() {
  UnloadEngine();
  SetupQueries();
  m_pEngineAdaptor = new (std::nothrow) GulcalcAdaptor("ulcalc.DLL", this, PeekInt(ulsym::ProductCode), "ULRESLTS",
                                                       "ULSRSLTS", ulsym::Calculation4253, ulsym::Calculation4254, ulsym::Calculation4255, ulsym::CalculationDate, ulsym::Calculation4281);
  return m_pEngineAdaptor != nullptr;
}
