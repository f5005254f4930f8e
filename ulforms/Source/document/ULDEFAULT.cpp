// The defaults of a new universal-life proposal, the fund-allocation rows and a new participant's defaults.
#include <cmath>
#include <cstring>

#include "AppConfig.h"
#include "ClipBuffer.h"
#include "Dates.h"
#include "DSymTable.h"
#include "Log.h"
#include "ULDOCUM.h"
#include "ULIds.h"
#include "ZT1RATE.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"

const DDataManager* GULDocument::PrefHolder(int id) const {
  DDataManager* holder = nullptr;
  if (DeepLookup(id, holder)) return this;
  if (GULRec* rec = GetUL())
    if (rec->GetAgentRec()->Lookup(id)) return rec->GetAgentRec();
  if (m_pSession && m_pSession->GetSessionInfo() && m_pSession->GetSessionInfo()->m_pControlDocument)
    return m_pSession->GetSessionInfo()->m_pControlDocument;
  return this;
}

int GULDocument::PrefInt(int id) const {
  const auto set = m_prefs.find(id);
  return set != m_prefs.end() ? static_cast<int>(set->second) : PrefHolder(id)->PeekInt(id);
}

double GULDocument::PrefDouble(int id) const {
  const auto set = m_prefs.find(id);
  return set != m_prefs.end() ? set->second : PrefHolder(id)->PeekDouble(id);
}

int GULDocument::ControlInt(int id) const {
  if (const auto set = m_prefs.find(id); set != m_prefs.end()) return static_cast<int>(set->second);
  if (m_pSession && m_pSession->GetSessionInfo() && m_pSession->GetSessionInfo()->m_pControlDocument)
    return m_pSession->GetSessionInfo()->m_pControlDocument->PeekInt(id);
  return 0;
}

namespace {

int AppInt(const char* key, int fallback) {
  CAppConfig* config = CAppConfig::GetInstance();
  return config ? config->GetAppInt(key, fallback) : fallback;
}

// One rate read: the value starts cleared each time, and a table that does not read gives 0 (logged with the
// file and table), never the value of an earlier read.
class RateReader {
 public:
  RateReader(const std::string& folder, const char* file) : m_file(file) {
    m_handle = folder.empty() ? nullptr : RATEIO_Initialize(folder.c_str(), file, "", 0);
    if (!m_handle) CLog::Printf("ulforms: rate file %s%s cannot be opened; its values are 0\n", folder.c_str(), file);
  }
  ~RateReader() { RATEIO_Terminate(m_handle); }
  RateReader(const RateReader&) = delete;
  RateReader& operator=(const RateReader&) = delete;

  double Read(const char* table, int first) {
    double value = 0.0;
    Read(table, first, 1, &value);
    return value;
  }
  // count values into out (each cleared first); false, the values 0, when the table does not read.
  bool Read(const char* table, int first, int count, double* out) {
    for (int i = 0; i < count; ++i) out[i] = 0.0;
    if (!m_handle || count < 1) return false;
    if (RATEIO_Read_Table(m_handle, 1, table, first, 1, 1, 1, 1, 1, 1, 1, 1, count, out) == 0) return true;
    for (int i = 0; i < count; ++i) out[i] = 0.0;
    CLog::Printf("ulforms: table %s of %s cannot be read; its value is 0\n", table, m_file.c_str());
    return false;
  }

 private:
  std::string m_file;
  HRATEFILE m_handle = nullptr;
};

}  // namespace

void GULDocument::ReadRateValues() {
  CAppConfig* config = CAppConfig::GetInstance();
  const std::string folder = config ? config->GetAppPath(CAppConfig::RATES) : "";
  const bool rca = ControlInt(ulid::NewType) == 15;
  RateReader cost(folder, "COSTVKUL.ERF");
  RateReader comb(folder, "COMBVKUL.ERF");
  RateReader misc(folder, "MISCVKUL.ERF");
  const double multiplier = cost.Read("CURRENT_COI_MULTIPLIER", 0) * 0.01;
  PokeDouble(5615, multiplier);
  PokeDouble(5613, multiplier);
  PokeDouble(6272, multiplier);
  PokeDouble(5617, 1.0);
  PokeDouble(5619, comb.Read(rca ? "BONUS_RCA_PERCENT_1" : "BONUS_PERCENT_1", 0));
  PokeDouble(5621, comb.Read(rca ? "BONUS_RCA_YEAR_1" : "BONUS_YEAR_1", 0));
  PokeDouble(5624, comb.Read(rca ? "BONUS_RCA_PERCENT_2" : "BONUS_PERCENT_1A", 0));
  PokeDouble(5626, comb.Read(rca ? "BONUS_RCA_YEAR_2" : "BONUS_YEAR_1A", 0));
  PokeDouble(5629, comb.Read(rca ? "BONUS_RCA_PERCENT_3" : "BONUS_PERCENT_2", 0));
  PokeDouble(5631, comb.Read(rca ? "BONUS_RCA_YEAR_3" : "BONUS_YEAR_2", 0));
  PokeDouble(5894, comb.Read("BONUS_QUALIFIER_ANNUAL", 1));
  PokeDouble(5895, comb.Read("BONUS_QUALIFIER_ANNUAL", 2));
  PokeDouble(5896, comb.Read("BONUS_QUALIFIER_ANNUAL", 3));
  PokeDouble(5644, misc.Read("BT_Factors", 0));
  PokeDouble(5646, misc.Read("ST_Factors", 0));
  PokeDouble(5648, 0.0);
  PokeDouble(5650, comb.Read("EX1_COMM", 1));
  PokeDouble(5652, comb.Read("EX2_COMM", 1));
  const double years = cost.Read("SURRENDER_CHARGE_YEARS", 0);
  PokeDouble(5654, years);
  // The ten percentages: never more values than the buffer holds.
  double charges[10] = {};
  const double whole = std::floor(years);
  const int count = whole < 1 ? 0 : whole > 10 ? 10 : static_cast<int>(whole);
  if (whole > 10) CLog::Printf("ulforms: SURRENDER_CHARGE_YEARS of COSTVKUL.ERF is %g; ten years are read\n", years);
  if (count > 0) cost.Read("SURRENDER_CHARGE_PERCENTAGES", 0, count, charges);
  for (int k = 0; k < 10; ++k) PokeDouble(5656 + 2 * k, charges[k]);
  PokeInt(ulid::LivesType, 1);
}

bool GULDocument::CreateProposalRec() {
  m_iSecondPersLMDirectectlyModfied = 0;
  ClearProposalRec();
  GULRec* rec = CreateUL(this);
  SetProposalRec(rec);
  // A new proposal starts with empty grids: none keeps the rows of the proposal the document held before.
  for (int grid : {ulid::PremiumGrid, ulid::AddDepositGrid, ulid::IncomeGrid, ulid::RetirementRows,
                   ulid::CustomRateGrid, ulid::SumInsuredGrid, ulid::LoanGrid, ulid::MultiSumInsuredGrid})
    GetGrid(grid)->Zap();
  // The producer whose preferences the new proposal takes.
  const long producer = static_cast<long>(ControlInt(ulid::CurrentProducer));
  PokeLong(ulid::Producer, producer);
  rec->LoadAgent(producer);

  const bool french = m_pSession && m_pSession->GetLanguage() != 0;
  const int advanced = ControlInt(ulid::NewAdvanced);
  const int newType = ControlInt(ulid::NewType);
  const LONG today = GetSystemJulian();
  PokeInt(6271, 1);
  PokeInt(6338, 1);
  PokeInt(6323, 7);
  PokeString(4312, french ? "Client" : "Valued");
  PokeString(4313, french ? "Eventuel 1" : "Client 1");
  if (PeekInt(ulid::ProductCode) != 21) {
    PokeString(4314, french ? "Client" : "Valued");
    PokeString(4315, advanced ? (french ? "Eventuel 1" : "Client 1") : (french ? "Eventuel 2" : "Client 2"));
  }
  PokeJulian(ulid::Created, TJulian(today));
  if (PrefInt(ulid::PrefRemember)) {
    if (PrefInt(ulid::PrefMulti)) {
      PokeInt(ulid::ProductCode, 23);
      m_iLivesKind = 2;
    } else if (PrefInt(ulid::PrefJoint)) {
      PokeInt(ulid::ProductCode, 22);
      m_iLivesKind = 3;
    } else if (PrefInt(ulid::PrefSingle)) {
      PokeInt(ulid::ProductCode, 21);
      m_iLivesKind = 1;
    }
  }
  // No remembered choice: the first product of the family, single life.
  const int chosen = PeekInt(ulid::ProductCode);
  if (chosen != 21 && chosen != 22 && chosen != 23) {
    PokeInt(ulid::ProductCode, 21);
    m_iLivesKind = 1;
  }
  PokeInt(ulid::Program, 3);
  PokeInt(ulid::ReportDuration, PrefInt(ulid::PrefReportYears));
  PokeInt(ulid::FirstReportYear, 1);
  PokeInt(ulid::ReportLanguage, AppInt("Language", 0) == 1 ? 1 : 0);
  PokeInt(36109, advanced == 1 ? 1 : 3);
  PokeInt(36111, 1);
  PokeJulian(ulid::EffectiveDate, TJulian(today));
  PokeLong(ulid::ChosenColumns, newType == 15 ? 41 : 15);
  PokeString(ulid::Picture, "UL.BMP");
  std::string version = m_pSession ? m_pSession->GetAppVersion() : "";
  PokeString(ulid::AppVersion, version);
  version = m_pSession ? m_pSession->GetProductVersion() : "";
  PokeString(ulid::ProductVersion, version);
  if (ControlInt(ulid::NewReports) == 0) {
    if (newType == 4) PokeLong(ulid::ChosenReports, 1);
    if (newType == 12) PokeLong(ulid::ChosenReports, 168);
    if (newType == 15) PokeLong(ulid::ChosenReports, 284);
  }
  PokeJulian(ulid::EffectiveDate, TJulian(today));
  PokeInt(4449, PrefInt(ulid::PrefDeathBenefit));
  SetFunds();
  PokeInt(4463, PrefInt(ulid::PrefGoal));
  const int cost = PrefInt(ulid::PrefCostType);
  PokeInt(ulid::CostType, cost == 1 ? 1 : cost == 0 ? 0 : 3);
  PokeInt(5037, 0);
  PokeDouble(5045, 100000.0);
  const int type = PeekInt(ulid::CostType);
  PokeInt(5046, type == 1 ? 1 : type == 0 ? 0 : 3);
  PokeInt(5040, type == 0 ? 1 : 0);
  PokeInt(5049, type != 0 && type != 1 ? 1 : 0);
  PokeInt(5039, type == 1 ? 1 : 0);
  if (PeekInt(4477) == 1) {
    PokeInt(5042, 1);
    PokeInt(5043, 0);
  } else {
    PokeInt(5043, 1);
    PokeInt(5042, 0);
  }
  PokeInt(5089, PeekInt(4392));
  PokeInt(5044, PeekInt(4393));
  if (PeekInt(ulid::ProductCode) == 21)
    PokeInt(5044, 84);
  else if (SufficientInsuredsEntered())
    PokeInt(5044, 84 - GetJointEqualAge());
  PokeInt(4504, 2);
  PokeInt(4945, 100);
  PokeInt(4944, 0);
  PokeInt(4362, 0);
  PokeInt(4393, 0);
  PokeInt(4361, 0);
  PokeInt(4472, PrefInt(ulid::PrefFrequency));
  PokeInt(5946, 998);
  PokeDouble(4435, PrefDouble(ulid::PrefTaxRate));
  PokeInt(4372, PrefInt(1001));
  for (int s : {4455, 4456, 4457, 4458}) PokeInt(s, 2);
  for (int s : {4373, 4374, 4375}) PokeInt(s, 100);
  PokeInt(4359, 0);
  PokeInt(4194, 2);
  PokeInt(5118, PrefInt(ulid::PrefAgeEntry));
  PokeInt(4020, 2);
  PokeInt(4021, 1);
  PokeInt(4308, 30);
  const TJulian birth(CalcBirthdayNearestAge(30, static_cast<LONG>(PeekJulian(ulid::EffectiveDate))));
  PokeJulian(4310, birth);
  PokeInt(4309, 30);
  PokeJulian(4311, birth);
  PokeDouble(4072, 5);
  PokeDouble(4071, 5);
  PokeInt(4476, 0);
  PokeDouble(4438, newType == 12 ? 50000.0 : 100000.0);
  PokeInt(4385, 5);
  PokeInt(4384, 100);
  PokeInt(4357, 0);
  PokeInt(4473, 2);
  PokeInt(5988, 0);
  PokeInt(5987, 0);
  PokeInt(6868, 1);
  PokeInt(6250, 2);
  PokeDouble(4436, 0.0);
  PokeInt(4474, 2);
  PokeDouble(4396, 0.0);
  PokeInt(4467, 0);
  PokeDouble(4431, 0.0);
  PokeInt(6542, 65);
  PokeInt(6550, 85);
  PokeDouble(6549, 0.0);
  PokeInt(4335, 1);
  if (PrefInt(ulid::PrefShelter) != 0) {
    PokeInt(4356, PrefInt(1900));
    PokeInt(5098, PrefInt(1901));
    PokeInt(5055, PrefInt(1905));
    PokeInt(5052, PrefInt(1907));
    PokeInt(5095, PrefInt(1911));
    PokeDouble(5097, PrefDouble(1912));
  } else if (PeekInt(ulid::Program) != 4 && PeekInt(ulid::Program) != 5) {
    PokeInt(5098, 1);
    PokeInt(5055, 2);
    PokeInt(5052, 2);
    PokeInt(5095, 2);
    PokeDouble(5097, 50000.0);
  }
  PokeDouble(6309, PrefDouble(ulid::PrefTaxRate));
  PokeInt(6308, PrefInt(ulid::PrefProvince));
  PokeInt(5130, 1);
  static const char* const kShelter[3][2] = {{"Increase Only", "Majoration seulement"},
                                             {"Increase and Decrease", "Majoration et r\xe9" "duction"},
                                             {"Decrease Only", "R\xe9" "duction seulement"}};
  const int option = PeekInt(ulid::ShelterOption);
  PokeString(4952, option >= 0 && option <= 2 ? kShelter[option][french ? 1 : 0] : "");
  PokeInt(5052, 2);
  PokeInt(5053, 0);
  PokeInt(5054, 1);
  PokeJulian(4394, TJulian(today));
  PokeInt(4931, 1);
  PokeJulian(4932, TJulian(AdjustJulianByModPeriods(today, 1, 1)));
  PokeDouble(4432, 0.05);
  PokeInt(4388, 1);
  PokeInt(4450, 1);
  PokeInt(4386, 100);
  PokeInt(4391, 0);
  const double rate = PrefDouble(ulid::PrefTransitRate), highest = PrefDouble(ulid::PrefTransitRateMax);
  PokeDouble(4433, std::min(rate, highest));
  PokeDouble(4441, std::min(rate, highest));
  PokeDouble(4395, rate);
  for (int s : {4463, 4464, 4465, 4466}) PokeInt(s, PrefInt(ulid::PrefGoal));
  PokeDouble(4168, PrefDouble(ulid::PrefTaxRate));
  PokeInt(4343, PrefInt(ulid::PrefProvince));
  PokeInt(4449, PrefInt(ulid::PrefDeathBenefit));
  PokeInt(4390, 100);
  PokeInt(4471, 1);
  PokeInt(4389, 100);
  PokeInt(4103, 0);
  PokeInt(4035, 1);
  PokeInt(4363, 0);
  PokeInt(4392, 84);
  PokeInt(4393, 84);
  for (int s : {4380, 4382, 4381, 4383}) PokeInt(s, 100);
  for (int s : {4376, 4377, 4378, 4379}) PokeInt(s, 10);
  for (int s : {4368, 4369, 4370, 4371, 4373, 4374, 4375}) PokeInt(s, 100);
  PokeInt(4468, 2);
  PokeInt(4469, 2);
  PokeInt(4477, 1);
  PokeInt(4363, 0);
  PokeInt(4358, 0);
  PokeDouble(4397, 1.0);
  PokeInt(4486, 0);
  PokeInt(4487, 20);
  PokeDouble(4491, 30000.0);
  PokeDouble(4490, 10000.0);
  PokeDouble(4494, 110000.0);
  PokeDouble(4488, 10000.0);
  PokeDouble(4489, 20000.0);
  PokeDouble(4495, 5000.0);
  PokeDouble(4493, 0.04);
  PokeDouble(4498, 60000.0);
  PokeDouble(4492, 0.75);
  ComputeNeeds();
  m_iVarPremSolveForCount = 0;
  PokeDouble(5103, 0.5);
  PokeInt(5105, m_ciMAX_VUVEDEZAVIDU);
  PokeInt(5104, m_ciMAX_VUVEDEZAVIDU);
  PokeDouble(5096, 0.5);
  if (PeekInt(ulid::ProductCode) == 21) PokeInt(5102, 0);
  PokeInt(5111, 0);
  PokeDouble(6217, 100.0);
  ReadRateValues();
  PokeDouble(6704, 25000.0);
  PokeInt(6708, 0);
  PokeInt(6706, 0);
  // The proposal carries its product type whoever makes it: the universal-life type chosen for new proposals,
  // else the plain universal-life product.
  PokeInt(ulid::ProductType, newType == 4 || newType == 12 || newType == 15 ? newType : 4);
  return SetupQueries();
}

void GULDocument::ComputeNeeds() {
  double capital = 0.0;
  for (int s : {4491, 4490, 4494, 4488, 4489, 4495}) capital += PeekDouble(s);
  PokeDouble(4497, capital);
  const int years = PeekInt(ulid::NeedsYears);
  const double growth = PeekDouble(4493);
  double yearly = PeekDouble(4498), income = yearly;
  for (int year = 2; year <= years; ++year) {
    yearly *= 1.0 + growth;
    income += yearly;
  }
  PokeDouble(4496, capital + PeekDouble(4492) * income);
}

void GULDocument::SetFunds() {
  int fund = PrefInt(ulid::PrefAccount);
  m_pFundRows = PeekDataManager(ulid::FundRows);
  auto* rows = dynamic_cast<DRecSet*>(m_pFundRows);
  if (!rows) return;
  rows->Zap();
  for (int i = 0; i < 10; ++i) {
    rows->Append();
    rows->PokeInt(ulid::Fund, fund);
    rows->PokeInt(ulid::FundShown, fund);
    rows->PokeInt(4405, 999);
    if (i == 0) {
      double first = 0.0, second = 0.0;
      GetDefaultRate(rows->PeekInt(ulid::Fund), &first, &second);
      rows->PokeDouble(ulid::Allocation, 1.0);
      rows->PokeDouble(ulid::Rate1, first);
      rows->PokeDouble(ulid::Rate2, second);
    } else {
      rows->PokeDouble(ulid::Allocation, 0.0);
      rows->PokeDouble(ulid::Rate1, 0.0);
      rows->PokeDouble(ulid::Rate2, 0.0);
    }
    rows->PokeInt(4364, 100);
    rows->Flush();
    fund = 999;
  }
}

void GULDocument::IndivDefault(DRec* r) {
  r->PokeInt(4149, 2);
  r->PokeDouble(4202, 2000.0);
  r->PokeDouble(4160, 10000.0);
  r->PokeDouble(4167, 10000.0);
  r->PokeDouble(5774, 0.0);
  r->PokeDouble(5777, 0.0);
  r->PokeInt(5775, 2);
  r->PokeDouble(4182, 100000.0);
  r->PokeDouble(4181, 100000.0);
  r->PokeInt(5904, 0);
  for (int s : {5836, 6647, 5838, 5840, 5842}) r->PokeDouble(s, 25000.0);
  r->PokeInt(6003, 0);
  for (int s : {6001, 6659, 6005, 6008}) r->PokeDouble(s, 25000.0);
  r->PokeInt(6016, 0);
  for (int s : {6014, 6018, 6021}) r->PokeDouble(s, 25000.0);
  r->PokeInt(5037, 0);
  r->PokeDouble(5045, 100000.0);
  r->PokeInt(6100, 0);
  r->PokeInt(6103, 1);
  r->PokeDouble(6104, 5000.0);
  r->PokeInt(6112, 21);
  r->PokeInt(6106, 0);
  r->PokeDouble(6107, 50000.0);
  r->PokeInt(6763, 0);
  const int type = PeekInt(ulid::CostType);
  r->PokeInt(5046, type == 1 ? 1 : type == 0 ? 0 : 3);
  r->PokeInt(5040, type == 0 ? 1 : 0);
  r->PokeInt(5049, type != 0 && type != 1 ? 1 : 0);
  r->PokeInt(5039, type == 1 ? 1 : 0);
  DBlobClipBuffer none(1, 1);
  r->Poke(ulid::Children, none);
  r->PokeInt(4198, 1);
  r->PokeInt(4190, 1);
  PokeInt(4335, 1);
  for (int s : {5853, 6653, 5854, 5855, 5856, 6002, 6660, 6006, 6009, 6015, 6019, 6022}) r->PokeInt(s, 104);
}
