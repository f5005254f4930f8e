// The defaults of a new universal-life proposal, the fund-allocation rows and a new participant's defaults.
#include <cmath>
#include <cstring>

#include "AppConfig.h"
#include "ClipBuffer.h"
#include "Dates.h"
#include "DSymTable.h"
#include "Log.h"
#include "ULDOCUM.h"
#include "ZT1RATE.h"
#include "allsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "alltc.h"
#include "ulsym.h"
#include "ultc.h"

// Finds who answers for a preference: the document and what is nested in it, then the agent
// record, then the session's control document. A value already present in the document therefore
// hides the producer's. The result is never null, so callers use it directly.
const DDataManager* GULDocument::PrefHolder(int id) const {
  DDataManager* holder = nullptr;
  if (DeepLookup(id, holder)) return this;
  if (GULRec* rec = GetUL())
    if (rec->GetAgentRec()->Lookup(id)) return rec->GetAgentRec();
  if (m_pSession && m_pSession->GetSessionInfo() && m_pSession->GetSessionInfo()->m_pControlDocument)
    return m_pSession->GetSessionInfo()->m_pControlDocument;
  // With no session or control document the document itself answers, although the lookup above did
  // not find the field there.
  return this;
}

// An entry in m_prefs beats every holder. It is converted by dropping the fraction, so 2.9 reads
// as 2; PrefDouble returns the same entry whole.
int GULDocument::PrefInt(int id) const {
  const auto set = m_prefs.find(id);
  return set != m_prefs.end() ? static_cast<int>(set->second) : PrefHolder(id)->PeekInt(id);
}

double GULDocument::PrefDouble(int id) const {
  const auto set = m_prefs.find(id);
  return set != m_prefs.end() ? set->second : PrefHolder(id)->PeekDouble(id);
}

// Skips the document and the agent record, unlike PrefInt: only m_prefs and the control document
// count, and without them the result is 0. CreateProposalRec relies on this for settings that must
// not come from the proposal being filled.
int GULDocument::ControlInt(int id) const {
  if (const auto set = m_prefs.find(id); set != m_prefs.end()) return static_cast<int>(set->second);
  if (m_pSession && m_pSession->GetSessionInfo() && m_pSession->GetSessionInfo()->m_pControlDocument)
    return m_pSession->GetSessionInfo()->m_pControlDocument->PeekInt(id);
  return 0;
}

namespace {

// The fallback serves twice: for a missing configuration object here, and for a missing key inside
// GetAppInt.
int AppInt(const char* key, int fallback) {
  CAppConfig* config = CAppConfig::GetInstance();
  return config ? config->GetAppInt(key, fallback) : fallback;
}

// One rate read: the value starts cleared each time, and a table that does not read gives 0 (logged with the
// file and table), never the value of an earlier read.
class RateReader {
 public:
  // A file that cannot be opened leaves a null handle. That is logged once here, and later reads
  // then give 0 without another message.
  RateReader(const std::string& folder, const char* file) : m_file(file) {
    m_handle = folder.empty() ? nullptr : RATEIO_Initialize(folder.c_str(), file, "", 0);
    if (!m_handle) CLog::Printf("ulforms: rate file %s%s cannot be opened; its values are 0\n", folder.c_str(), file);
  }
  ~RateReader() { RATEIO_Terminate(m_handle); }
  // The reader owns its handle and ends it in the destructor; a copy would end the same handle
  // twice.
  RateReader(const RateReader&) = delete;
  RateReader& operator=(const RateReader&) = delete;

  // A result of 0 can be a real table value or a failed read. Callers that must tell them apart
  // need the other overload, which returns false on failure.
  double Read(const char* table, int first) {
    double value = 0.0;
    Read(table, first, 1, &value);
    return value;
  }
  // count values into out (each cleared first); false, the values 0, when the table does not read.
  bool Read(const char* table, int first, int count, double* out) {
    // Clearing comes before the handle check, so even a reader without a file leaves zeros in out,
    // which must have room for count values.
    for (int i = 0; i < count; ++i) out[i] = 0.0;
    if (!m_handle || count < 1) return false;
    if (RATEIO_Read_Table(m_handle, 1, table, first, 1, 1, 1, 1, 1, 1, 1, 1, count, out) == 0) return true;
    // A read that fails part way may already have written some values, so all are cleared again.
    for (int i = 0; i < count; ++i) out[i] = 0.0;
    CLog::Printf("ulforms: table %s of %s cannot be read; its value is 0\n", table, m_file.c_str());
    return false;
  }

 private:
  std::string m_file;
  HRATEFILE m_handle = nullptr;
};

}  // namespace

// Copies the rate tables' values into the open proposal, so the record must be in place before the
// call. A missing file or table gives zeros and a log line but never stops the proposal. The three
// files are closed when the readers go out of scope.
void GULDocument::ReadRateValues() {
  CAppConfig* config = CAppConfig::GetInstance();
  const std::string folder = config ? config->GetAppPath(CAppConfig::RATES) : "";
  // Product type 15 takes its bonus tables under the RCA names; the other tables are shared by all
  // types.
  const bool rca = ControlInt(allsym::ProductTypeOfANewProposal) == 15;
  RateReader cost(folder, "COSTVKUL.ERF");
  RateReader comb(folder, "COMBVKUL.ERF");
  RateReader misc(folder, "MISCVKUL.ERF");
  // The table holds a percentage: 110 becomes a multiplier of 1.1. A table that cannot be read
  // makes all three multipliers 0.
  const double multiplier = cost.Read("CURRENT_COI_MULTIPLIER", 0) * 0.01;
  PokeDouble(ulsym::COIMultiplier1, multiplier);
  PokeDouble(ulsym::COIMultiplier2, multiplier);
  PokeDouble(ulsym::COIMultiplier3, multiplier);
  PokeDouble(ulsym::Multiplier5617, 1.0);
  // The two families number their tables differently. The ordinary names 1, 1A and 2 feed slots 1,
  // 2 and 3, while the RCA names run 1, 2, 3, so the suffix does not always match the slot.
  PokeDouble(ulsym::BonusPercent1, comb.Read(rca ? "BONUS_RCA_PERCENT_1" : "BONUS_PERCENT_1", 0));
  PokeDouble(ulsym::BonusYear1, comb.Read(rca ? "BONUS_RCA_YEAR_1" : "BONUS_YEAR_1", 0));
  PokeDouble(ulsym::BonusPercent2, comb.Read(rca ? "BONUS_RCA_PERCENT_2" : "BONUS_PERCENT_1A", 0));
  PokeDouble(ulsym::BonusYear2, comb.Read(rca ? "BONUS_RCA_YEAR_2" : "BONUS_YEAR_1A", 0));
  PokeDouble(ulsym::BonusPercent3, comb.Read(rca ? "BONUS_RCA_PERCENT_3" : "BONUS_PERCENT_2", 0));
  PokeDouble(ulsym::BonusYear3, comb.Read(rca ? "BONUS_RCA_YEAR_3" : "BONUS_YEAR_2", 0));
  // The three qualifiers come from one table, picked by the index 1 to 3, and do not depend on the
  // product type.
  PokeDouble(ulsym::BonusQualifier1, comb.Read("BONUS_QUALIFIER_ANNUAL", 1));
  PokeDouble(ulsym::BonusQualifier2, comb.Read("BONUS_QUALIFIER_ANNUAL", 2));
  PokeDouble(ulsym::BonusQualifier3, comb.Read("BONUS_QUALIFIER_ANNUAL", 3));
  PokeDouble(ulsym::BTFactor, misc.Read("BT_Factors", 0));
  PokeDouble(ulsym::STFactor, misc.Read("ST_Factors", 0));
  PokeDouble(ulsym::Value5648, 0.0);
  PokeDouble(ulsym::Commission1, comb.Read("EX1_COMM", 1));
  PokeDouble(ulsym::Commission2, comb.Read("EX2_COMM", 1));
  const double years = cost.Read("SURRENDER_CHARGE_YEARS", 0);
  PokeDouble(ulsym::SurrenderChargeYears, years);
  // The ten percentages: never more values than the buffer holds.
  double charges[10] = {};
  const double whole = std::floor(years);
  // The limits are applied to the double before the cast, so a huge value cannot overflow the int.
  // With 7.5 years, seven percentages are read and the last three stay 0; with 12, ten are read
  // while SurrenderChargeYears keeps 12.
  const int count = whole < 1 ? 0 : whole > 10 ? 10 : static_cast<int>(whole);
  if (whole > 10) CLog::Printf("ulforms: SURRENDER_CHARGE_YEARS of COSTVKUL.ERF is %g; ten years are read\n", years);
  if (count > 0) cost.Read("SURRENDER_CHARGE_PERCENTAGES", 0, count, charges);
  // The charge fields lie two symbols apart, so k = 3 writes to SurrenderCharge1 + 6. All ten are
  // written, which also resets those beyond the count.
  for (int k = 0; k < 10; ++k) PokeDouble(ulsym::SurrenderCharge1 + 2 * k, charges[k]);
  PokeInt(ulsym::LivesType, ultc::ULLIVES::SingleLife);
}

// Replaces the document's proposal with a new one and fills in its defaults. Several steps read
// back fields written earlier in the method, so lines cannot be moved freely: the record comes
// first, then the agent, then the preferences and the values derived from them.
bool GULDocument::CreateProposalRec() {
  m_iSecondPersLMDirectectlyModfied = 0;
  ClearProposalRec();
  GULRec* rec = CreateUL(this);
  // From here on the document's pokes and grids are meant for the new record, so it must be
  // attached before the first default is written.
  SetProposalRec(rec);
  // A new proposal starts with empty grids: none keeps the rows of the proposal the document held before.
  for (int grid : {ulsym::SelectedPremiums, ulsym::AdditionalDeposits_4479, ulsym::AnnualIncomes, ulsym::RetirementRows,
                   ulsym::CustomRateRows, ulsym::SumInsuredAdjustments_4482, ulsym::VariableLoanRows, ulsym::MultipleCoverageSumInsuredAdjustments})
    GetGrid(grid)->Zap();
  // The producer whose preferences the new proposal takes.
  const long producer = static_cast<long>(ControlInt(allsym::CurrentProducer));
  PokeLong(ulsym::Producer, producer);
  // Has to precede the first PrefInt call, because PrefHolder looks for the producer's preferences
  // in the agent record loaded here.
  rec->LoadAgent(producer);

  const bool french = m_pSession && m_pSession->GetLanguage() != 0;
  const int newProposal = ControlInt(allsym::NewProposal);
  // The chosen product type steers several later defaults: the report columns and list, the sum
  // insured and the product type itself.
  const int newType = ControlInt(allsym::ProductTypeOfANewProposal);
  const LONG today = GetSystemJulian();
  PokeInt(ulsym::NewProposal, 1);
  PokeInt(ulsym::ProductChoice, ultc::ULPRODUCTCHOICES::Lumivest);
  PokeInt(ulsym::CoverageSection, ultc::ULSECTIONS::BaseCoverage);
  PokeString(ulsym::FirstPersonsFirstName, french ? "Client" : "Valued");
  PokeString(ulsym::FirstPersonsLastName, french ? "Eventuel 1" : "Client 1");
  if (PeekInt(ulsym::ProductCode) != ultc::ULPRODUCTS::SingleLife) {
    PokeString(ulsym::SecondPersonsFirstName, french ? "Client" : "Valued");
    PokeString(ulsym::SecondPersonsLastName, newProposal ? (french ? "Eventuel 1" : "Client 1") : (french ? "Eventuel 2" : "Client 2"));
  }
  PokeJulian(ulsym::CreatedOn, TJulian(today));
  if (PrefInt(allsym::LivesChoiceRemembered)) {
    // Should more than one choice be remembered, multi-life wins over joint lives, and joint lives
    // over single life. The product code and m_iLivesKind are set as a pair and must stay in step.
    if (PrefInt(allsym::MultiLifeRemembered)) {
      PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::MultiLife);
      m_iLivesKind = 2;
    } else if (PrefInt(allsym::JointLivesRemembered)) {
      PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
      m_iLivesKind = 3;
    } else if (PrefInt(allsym::SingleLifeRemembered)) {
      PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
      m_iLivesKind = 1;
    }
  }
  // No remembered choice: the first product of the family, single life.
  const int chosen = PeekInt(ulsym::ProductCode);
  if (chosen != 21 && chosen != 22 && chosen != 23) {
    PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
    m_iLivesKind = 1;
  }
  PokeInt(ulsym::Program, ultc::ULPROGRAMS::Regular);
  PokeInt(ulsym::ReportDuration, PrefInt(allsym::ReportDuration));
  PokeInt(ulsym::FirstReportYear, 1);
  PokeInt(ulsym::ReportLanguage, AppInt("Language", 0) == 1 ? 1 : 0);
  PokeInt(ulsym::ClientVuvedezavidu, newProposal == 1 ? 1 : 3);
  PokeInt(ulsym::PrintChoice, ultc::ULPRINTCOPIES::Print1);
  PokeJulian(ulsym::EffectiveDate, TJulian(today));
  PokeLong(ulsym::ChosenColumns, newType == 15 ? 41 : 15);
  PokeString(ulsym::Picture, "UL.BMP");
  std::string version = m_pSession ? m_pSession->GetAppVersion() : "";
  PokeString(ulsym::ApplicationVersion, version);
  version = m_pSession ? m_pSession->GetProductVersion() : "";
  PokeString(ulsym::ProductVersion, version);
  // Default reports are given only when the control document does not take them from the
  // preferences. Types other than 4, 12 and 15 get no list here.
  if (ControlInt(allsym::ReportsFromThePreferences) == 0) {
    if (newType == 4) PokeLong(ulsym::ChosenReports, 1);
    if (newType == 12) PokeLong(ulsym::ChosenReports, 168);
    if (newType == 15) PokeLong(ulsym::ChosenReports, 284);
  }
  PokeJulian(ulsym::EffectiveDate, TJulian(today));
  PokeInt(ulsym::DeathBenefitOption, PrefInt(allsym::DeathBenefitOption));
  // Needs the agent's preferences, since the first row uses the default account.
  SetFunds();
  PokeInt(ulsym::FirstGoal, PrefInt(allsym::Goal));
  const int cost = PrefInt(allsym::CostOfInsuranceType);
  // Values 0 and 1 are kept and anything else becomes 3, so a preference of 2 is stored as 3.
  PokeInt(ulsym::CostOfInsuranceType, cost == 1 ? 1 : cost == 0 ? 0 : 3);
  PokeInt(ulsym::CostOfInsuranceChoice, 0);
  PokeDouble(ulsym::CostOfInsuranceAmount, 100000.0);
  const int type = PeekInt(ulsym::CostOfInsuranceType);
  PokeInt(ulsym::CostOfInsuranceValue, type == 1 ? 1 : type == 0 ? 0 : 3);
  // Exactly one of the three buttons is 1: type 0 gives yearly renewable, type 1 level, and any
  // other type renewable to 85.
  PokeInt(ulsym::YearlyRenewableCost, type == 0 ? 1 : 0);
  PokeInt(ulsym::RenewableTo85Cost, type != 0 && type != 1 ? 1 : 0);
  PokeInt(ulsym::LevelCost, type == 1 ? 1 : 0);
  if (PeekInt(ulsym::SwitchByAge) == ultc::ULAGEORDURATION::Age) {
    PokeInt(ulsym::SwitchAgeButton, 1);
    PokeInt(ulsym::SwitchDurationButton, 0);
  } else {
    PokeInt(ulsym::SwitchDurationButton, 1);
    PokeInt(ulsym::SwitchAgeButton, 0);
  }
  PokeInt(ulsym::SwitchAgeShown, PeekInt(ulsym::SwitchAge));
  PokeInt(ulsym::SwitchDurationShown, PeekInt(ulsym::SwitchDuration));
  // Single life shows 84. For the other products the joint equal age is taken off, so an equal age
  // of 34 shows 50; until enough insureds are entered, the duration copied just above stays.
  if (PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife)
    PokeInt(ulsym::SwitchDurationShown, 84);
  else if (SufficientInsuredsEntered())
    PokeInt(ulsym::SwitchDurationShown, 84 - GetJointEqualAge());
  PokeInt(ulsym::WizardPremiumAnswer, 2);
  PokeInt(ulsym::Percentage4945, 100);
  PokeInt(ulsym::PaidUpOnFirstDeath, 0);
  PokeInt(ulsym::SwitchToLevel, 0);
  PokeInt(ulsym::SwitchDuration, 0);
  PokeInt(ulsym::SumInsuredAdjustments, 0);
  PokeInt(ulsym::PremiumFrequency, PrefInt(allsym::PremiumFrequency));
  PokeInt(ulsym::Value5946, 998);
  PokeDouble(ulsym::MarginalTaxRate, PrefDouble(allsym::MarginalTaxRate));
  PokeInt(ulsym::GoalDuration, PrefInt(allsym::GoalDuration));
  for (int s : {ulsym::FirstGoalOption, ulsym::SecondGoalOption, ulsym::ThirdGoalOption, ulsym::FourthGoalOption}) PokeInt(s, 2);
  for (int s : {ulsym::GoalValue2, ulsym::GoalValue3, ulsym::GoalValue4}) PokeInt(s, 100);
  PokeInt(ulsym::IncomeIndexChosen, 0);
  PokeInt(ulsym::Sex, alltc::SEXCODES::Female);
  PokeInt(ulsym::AgeEntry, PrefInt(allsym::HowAgesAreEntered));
  PokeInt(ulsym::FirstPersonsSex, alltc::SEXCODES::Female);
  PokeInt(ulsym::SecondPersonsSex, alltc::SEXCODES::Male);
  PokeInt(ulsym::FirstPersonsAge, 30);
  // Worked back from age 30 at the effective date, which therefore has to be set before this line.
  // Both persons get the same birth date.
  const TJulian birth(CalcBirthdayNearestAge(30, static_cast<LONG>(PeekJulian(ulsym::EffectiveDate))));
  PokeJulian(ulsym::FirstPersonsBirthDate, birth);
  PokeInt(ulsym::SecondPersonsAge, 30);
  PokeJulian(ulsym::SecondPersonsBirthDate, birth);
  PokeDouble(ulsym::FirstPersonsRiskClass, 5);
  PokeDouble(ulsym::SecondPersonsRiskClass, 5);
  PokeInt(ulsym::SumInsuredOption, ultc::ULSUMOPTIONS::Specified);
  PokeDouble(ulsym::SumInsured, newType == 12 ? 50000.0 : 100000.0);
  PokeInt(ulsym::CoverageIndexFactor, 5);
  PokeInt(ulsym::IndexDuration, 100);
  PokeInt(ulsym::WaiverOfAllCosts, 0);
  PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::TargetPremium);
  // These four fields hold the same state that Manage250Rule gives when neither transfer nor
  // redate is asked for; change them together.
  PokeInt(ulsym::TransferExcessOut, 0);
  PokeInt(ulsym::RedateContract, 0);
  PokeInt(ulsym::OptimalOption, 1);
  PokeInt(ulsym::Strategy, 2);
  PokeDouble(ulsym::PremiumAmount, 0.0);
  PokeInt(ulsym::Value4474, 2);
  PokeDouble(ulsym::Amount4396, 0.0);
  PokeInt(ulsym::IncomeOption, ultc::ULINCOMEOPTIONS::SpecifiedAmount);
  PokeDouble(ulsym::Amount4431, 0.0);
  PokeInt(ulsym::RetirementAge, 65);
  PokeInt(ulsym::RetirementEnd, 85);
  PokeDouble(ulsym::RetirementAmount, 0.0);
  PokeInt(ulsym::RidersReviewed, 1);
  // Like the regular program's defaults, the shelter fields come as a group, from the preferences
  // or from fixed values. This has to run before the option text below is chosen from
  // ShelterOptionStored.
  if (PrefInt(allsym::ShelterElevraOn) != 0) {
    PokeInt(ulsym::AutomaticIncreases, PrefInt(allsym::ShelterElevraOn));
    PokeInt(ulsym::ShelterOptionStored, PrefInt(allsym::ShelterElevraIncreaseOption));
    PokeInt(ulsym::DecreaseLimitChoice, PrefInt(allsym::ShelterElevraDecreaseLimit));
    PokeInt(ulsym::EarliestDecreaseBasis, PrefInt(allsym::EarliestDecreaseBasis));
    PokeInt(ulsym::DecreaseValue, PrefInt(allsym::DecreaseValue));
    PokeDouble(ulsym::DecreaseLimit, PrefDouble(allsym::DecreaseAmount));
  } else if (PeekInt(ulsym::Program) != ultc::ULPROGRAMS::InvestmentLoanSingleDeposit && PeekInt(ulsym::Program) != ultc::ULPROGRAMS::InvestmentLoanQuickDeposit) {
    PokeInt(ulsym::ShelterOptionStored, ultc::ULSHELTER::IncreaseAndDecrease);
    PokeInt(ulsym::DecreaseLimitChoice, 2);
    PokeInt(ulsym::EarliestDecreaseBasis, 2);
    PokeInt(ulsym::DecreaseValue, 2);
    PokeDouble(ulsym::DecreaseLimit, 50000.0);
  }
  PokeDouble(ulsym::TaxRateShown, PrefDouble(allsym::MarginalTaxRate));
  PokeInt(ulsym::ProvinceShown, PrefInt(allsym::DefaultProvince));
  PokeInt(ulsym::RiderOption, 1);
  // The first index is the stored option and the second the language, 1 for French. A literal is
  // split after \xe9 where a "d" follows, because the compiler would otherwise take that letter as
  // another hex digit of the escape.
  static const char* const kShelter[3][2] = {{"Increase Only", "Majoration seulement"},
                                             {"Increase and Decrease", "Majoration et r\xe9" "duction"},
                                             {"Decrease Only", "R\xe9" "duction seulement"}};
  const int option = PeekInt(ulsym::ShelterOptionStored);
  // A stored option outside 0 to 2 gives an empty text, not a read past the table.
  PokeString(ulsym::ShelterOptionText, option >= 0 && option <= 2 ? kShelter[option][french ? 1 : 0] : "");
  PokeInt(ulsym::EarliestDecreaseBasis, 2);
  PokeInt(ulsym::EarliestDecreaseAge, 0);
  PokeInt(ulsym::EarliestDecreaseDuration, 1);
  PokeJulian(ulsym::Date4394, TJulian(today));
  PokeInt(ulsym::Value4931, 1);
  PokeJulian(ulsym::Date4932, TJulian(AdjustJulianByModPeriods(today, 1, 1)));
  PokeDouble(ulsym::Rate4432, 0.05);
  PokeInt(ulsym::NumberOfGoals, 1);
  PokeInt(ulsym::Value4450, 1);
  PokeInt(ulsym::Value4386, 100);
  PokeInt(ulsym::Value4391, 0);
  const double rate = PrefDouble(allsym::TransitAccountRateOfTheDay), highest = PrefDouble(allsym::HighestTransitAccountRate);
  // Both rates used are limited to the highest allowed, while the one shown is not: a rate of 0.06
  // with a limit of 0.05 gives 0.05 twice and shows 0.06.
  PokeDouble(ulsym::TransitAccountInitialRate, std::min(rate, highest));
  PokeDouble(ulsym::TransitAccountSubsequentRate, std::min(rate, highest));
  PokeDouble(ulsym::TransitAccountRateShown, rate);
  for (int s : {ulsym::FirstGoal, ulsym::SecondGoal, ulsym::ThirdGoal, ulsym::FourthGoal}) PokeInt(s, PrefInt(allsym::Goal));
  PokeDouble(ulsym::MarginalTaxRate_4168, PrefDouble(allsym::MarginalTaxRate));
  PokeInt(ulsym::Province, PrefInt(allsym::DefaultProvince));
  PokeInt(ulsym::DeathBenefitOption, PrefInt(allsym::DeathBenefitOption));
  PokeInt(ulsym::PayToDuration, 100);
  PokeInt(ulsym::PayingOption, 1);
  PokeInt(ulsym::PayToAge, 100);
  PokeInt(ulsym::DurationButton, 0);
  PokeInt(ulsym::AgeButton, 1);
  PokeInt(ulsym::SolveForThePremium, 0);
  PokeInt(ulsym::SwitchAge, 84);
  PokeInt(ulsym::SwitchDuration, 84);
  for (int s : {ulsym::IncomeFromAge, ulsym::IncomeToAge, ulsym::IncomeFromDuration, ulsym::IncomeToDuration}) PokeInt(s, 100);
  for (int s : {ulsym::FirstGoalYear, ulsym::SecondGoalYear, ulsym::ThirdGoalYear, ulsym::FourthGoalYear}) PokeInt(s, 10);
  for (int s : {ulsym::FirstGoalAge, ulsym::SecondGoalAge, ulsym::ThirdGoalAge, ulsym::FourthGoalAge, ulsym::GoalValue2, ulsym::GoalValue3, ulsym::GoalValue4}) PokeInt(s, 100);
  PokeInt(ulsym::Value4468, 2);
  PokeInt(ulsym::Value4469, 2);
  PokeInt(ulsym::SwitchByAge, ultc::ULAGEORDURATION::Age);
  PokeInt(ulsym::SolveForThePremium, 0);
  PokeInt(ulsym::SolveForTheIncome, 0);
  PokeDouble(ulsym::Factor4397, 1.0);
  PokeInt(ulsym::NeedsAnalysis, 0);
  PokeInt(ulsym::NeedsYears, 20);
  PokeDouble(ulsym::Needs4491, 30000.0);
  PokeDouble(ulsym::Needs4490, 10000.0);
  PokeDouble(ulsym::Needs4494, 110000.0);
  PokeDouble(ulsym::Needs4488, 10000.0);
  PokeDouble(ulsym::Needs4489, 20000.0);
  PokeDouble(ulsym::Needs4495, 5000.0);
  PokeDouble(ulsym::GrowthRate, 0.04);
  PokeDouble(ulsym::YearlyIncome, 60000.0);
  PokeDouble(ulsym::IncomeShare, 0.75);
  // Runs after the needs fields above, which are its input. With these defaults the capital is
  // 185000, and the total including 75% of twenty years of growing income is about 1525014.
  ComputeNeeds();
  m_iVarPremSolveForCount = 0;
  PokeDouble(ulsym::Value5103, 0.5);
  PokeInt(ulsym::LifeExpectancyDuration, m_ciMAX_VUVEDEZAVIDU);
  PokeInt(ulsym::LifeExpectancyAge, m_ciMAX_VUVEDEZAVIDU);
  PokeDouble(ulsym::Value5096, 0.5);
  if (PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife) PokeInt(ulsym::FundPaymentAtFirstDeath, 0);
  PokeInt(ulsym::MultipleCoverageHolders, 0);
  PokeDouble(ulsym::Value6217, 100.0);
  // Unreadable rates do not fail the creation, since this returns nothing; the values are then 0.
  ReadRateValues();
  PokeDouble(ulsym::JointCIAmount, 25000.0);
  PokeInt(ulsym::ReturnOfPremiumOnDeath, 0);
  PokeInt(ulsym::JointCIEnhanced, 0);
  // The proposal carries its product type whoever makes it: the universal-life type chosen for new proposals,
  // else the plain universal-life product.
  PokeInt(ulsym::ProductType, newType == 4 || newType == 12 || newType == 15 ? newType : 4);
  // The method's only source of failure is this last call, by which time the new proposal is
  // already attached and filled.
  return SetupQueries();
}

// Adds the six capital needs to a share of the income summed over the years. Needs fields must be
// written first, and the method run again after any of them changes.
void GULDocument::ComputeNeeds() {
  double capital = 0.0;
  for (int s : {ulsym::Needs4491, ulsym::Needs4490, ulsym::Needs4494, ulsym::Needs4488, ulsym::Needs4489, ulsym::Needs4495}) capital += PeekDouble(s);
  PokeDouble(ulsym::CapitalNeeds, capital);
  const int years = PeekInt(ulsym::NeedsYears);
  const double growth = PeekDouble(ulsym::GrowthRate);
  double yearly = PeekDouble(ulsym::YearlyIncome), income = yearly;
  // The first year is already in income, so the loop starts at 2. For three years of 60000 at 4%
  // the sum is 60000 + 62400 + 64896 = 187296. A count of 0 or 1 still gives one year's income.
  for (int year = 2; year <= years; ++year) {
    yearly *= 1.0 + growth;
    income += yearly;
  }
  // The share applies to the income alone; the capital needs count in full.
  PokeDouble(ulsym::NeedsTotal, capital + PeekDouble(ulsym::IncomeShare) * income);
}

// Rebuilds the fund grid as ten rows, with the whole allocation on the default account in the
// first, so the allocations add up to 1.
void GULDocument::SetFunds() {
  int fund = PrefInt(allsym::DefaultAccount);
  m_pFundRows = PeekDataManager(ulsym::FundRows);
  auto* rows = dynamic_cast<DRecSet*>(m_pFundRows);
  // When the field does not hold a record set no rows are made, though m_pFundRows already points
  // at what was found.
  if (!rows) return;
  // The old rows go first; otherwise a second call would leave twenty.
  rows->Zap();
  for (int i = 0; i < 10; ++i) {
    rows->Append();
    rows->PokeInt(ulsym::Fund, fund);
    rows->PokeInt(ulsym::FundShown, fund);
    rows->PokeInt(ulsym::Value4405, 999);
    if (i == 0) {
      // Both rates start at 0, so that is what is stored if GetDefaultRate leaves them untouched.
      double first = 0.0, second = 0.0;
      GetDefaultRate(rows->PeekInt(ulsym::Fund), &first, &second);
      rows->PokeDouble(ulsym::Allocation, 1.0);
      rows->PokeDouble(ulsym::FirstRate, first);
      rows->PokeDouble(ulsym::SecondRate, second);
    } else {
      rows->PokeDouble(ulsym::Allocation, 0.0);
      rows->PokeDouble(ulsym::FirstRate, 0.0);
      rows->PokeDouble(ulsym::SecondRate, 0.0);
    }
    rows->PokeInt(ulsym::Value4364, 100);
    rows->Flush();
    // Only the first row carries the default account; the nine after it are written with fund 999.
    fund = 999;
  }
}

// Fills a participant record, which must not be null. The cost-of-insurance type is read from the
// document, so the proposal's own defaults have to be in place first.
void GULDocument::IndivDefault(DRec* r) {
  r->PokeInt(ulsym::ChildRiderUnits, 2);
  r->PokeDouble(ulsym::ChildRiderAmount, 2000.0);
  r->PokeDouble(ulsym::AccidentalDeathAmount, 10000.0);
  r->PokeDouble(ulsym::GuaranteedInsurabilityAmount, 10000.0);
  r->PokeDouble(ulsym::WaiverAmount1, 0.0);
  r->PokeDouble(ulsym::WaiverAmount2, 0.0);
  r->PokeInt(ulsym::EnhancedWaiverAgeBand, 2);
  r->PokeDouble(ulsym::Indi4182, 100000.0);
  r->PokeDouble(ulsym::Indi4181, 100000.0);
  r->PokeInt(ulsym::Ci5904, 0);
  // These amounts are only presets: ValidateCIMaxAmt and GetMaxChildUnits ignore an amount while
  // its rider flag is 0.
  for (int s : {ulsym::CriticalIllnessAmount5836, ulsym::CriticalIllnessAmount6647, ulsym::CriticalIllnessAmount5838, ulsym::CriticalIllnessAmount5840, ulsym::CriticalIllnessAmount5842}) r->PokeDouble(s, 25000.0);
  r->PokeInt(ulsym::Ci6003, 0);
  for (int s : {ulsym::CriticalIllnessAmount6001, ulsym::CriticalIllnessAmount6659, ulsym::CriticalIllnessAmount6005, ulsym::CriticalIllnessAmount6008}) r->PokeDouble(s, 25000.0);
  r->PokeInt(ulsym::Ci6016, 0);
  for (int s : {ulsym::CriticalIllnessAmount6014, ulsym::CriticalIllnessAmount6018, ulsym::CriticalIllnessAmount6021}) r->PokeDouble(s, 25000.0);
  r->PokeInt(ulsym::CostOfInsuranceChoice, 0);
  r->PokeDouble(ulsym::CostOfInsuranceAmount, 100000.0);
  r->PokeInt(ulsym::MultipleChildrenCIRider, 0);
  r->PokeInt(ulsym::Rider6103, 1);
  r->PokeDouble(ulsym::Amount6104, 5000.0);
  r->PokeInt(ulsym::ChildrensRiderDuration, 21);
  r->PokeInt(ulsym::GuardonaCIChildRider, 0);
  r->PokeDouble(ulsym::GuardonaCIChildAmount, 50000.0);
  r->PokeInt(ulsym::ItsReturnOfPremiumOnDeath, 0);
  const int type = PeekInt(ulsym::CostOfInsuranceType);
  // Same mapping as in CreateProposalRec, so a participant starts with the proposal's type and
  // with one button on. A change to one copy has to be made in the other.
  r->PokeInt(ulsym::CostOfInsuranceValue, type == 1 ? 1 : type == 0 ? 0 : 3);
  r->PokeInt(ulsym::YearlyRenewableCost, type == 0 ? 1 : 0);
  r->PokeInt(ulsym::RenewableTo85Cost, type != 0 && type != 1 ? 1 : 0);
  r->PokeInt(ulsym::LevelCost, type == 1 ? 1 : 0);
  DBlobClipBuffer none(1, 1);
  // Storing an empty blob removes any children the record held before.
  r->Poke(ulsym::Children, none);
  r->PokeInt(ulsym::Rider4198, 1);
  r->PokeInt(ulsym::Rider4190, 1);
  // This one goes to the document and not to r: the field belongs to the proposal, where
  // CreateProposalRec sets it too.
  PokeInt(ulsym::RidersReviewed, 1);
  for (int s : {ulsym::Rider5853, ulsym::Rider6653, ulsym::Rider5854, ulsym::Rider5855, ulsym::Rider5856, ulsym::Rider6002, ulsym::Rider6660, ulsym::Rider6006, ulsym::Rider6009, ulsym::Rider6015, ulsym::Rider6019, ulsym::Rider6022}) r->PokeInt(s, 104);
}
