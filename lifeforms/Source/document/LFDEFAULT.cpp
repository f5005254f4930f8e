// A new life proposal's defaults: the sample clients of the express screen, the producer's preferred policy
// type, the plan, sum insured and reports of the product line, the settings' interest rates and the two
// head-office rates of the product's rate files; and the small rules of the same kind (the IB waiver, the CAF
// deposit options, the child critical-illness policy).
#include <map>
#include <string>

#include "AppConfig.h"
#include "Dates.h"
#include "LFDOCUM.h"
#include "allsym.h"
#include "lfsym.h"
#include "LFPrefs.h"
#include "Log.h"
#include "ZT1RATE.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"

namespace {

// Null at either step gives null, which PrefDouble and ControlDouble turn into 0.
DDataManager* ControlDocument(GSession* session) {
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  return info ? info->m_pControlDocument : nullptr;
}

// One value of a rate table, read from the rates folder: it starts cleared, and a file or table that does not
// read gives the fallback and a log line naming them.
double ReadRate(const std::string& folder, const char* file, const char* table, int age, double fallback) {
  // A folder path over 254 characters is treated like a missing one: no open is tried, and the
  // null handle leads to the log line and the fallback.
  HRATEFILE handle = folder.empty() || folder.size() > 254 ? nullptr : RATEIO_Initialize(folder.c_str(), file, "", 0);
  if (!handle) {
    CLog::Printf("lifeforms: rate file %s%s cannot be opened; table %s gives %g\n", folder.c_str(), file, table,
                 fallback);
    return fallback;
  }
  double value = 0.0;
  // A result of 0 means the table was read. The handle is closed before the outcome is looked at,
  // so both ways out release it.
  const bool read = RATEIO_Read_Table(handle, RATEIO_OUT_DOUBLE, table, age, 1, 1, 1, 1, 1, 1, 1, 1, 1, &value) == 0;
  RATEIO_Terminate(handle);
  if (read) return value;
  CLog::Printf("lifeforms: table %s of %s cannot be read; it gives %g\n", table, file, fallback);
  return fallback;
}

// Plans without a case, such as 124 and 125, take S20_COMM.
const char* CommissionTable(int plan) {
  switch (plan) {
    case 108: return "PT20COMM";
    case 109: case 111: case 112: case 114: case 115: return "PT10COMM";
    case 110: return "PT65COMM";
    default: return "S20_COMM";
  }
}

struct LineDefaults {
  int line, plan;
  double sumInsured;
  long reports, columns;
};
// The starting values of each product line that has them. For a line without a row,
// CreateProposalRec sets no plan, sum insured, reports or columns.
constexpr LineDefaults kLineDefaults[] = {
    {6, 125, 25000.0, 123, 23}, {7, 109, 100000.0, 146, 25}, {16, 124, 25000.0, 312, 49},
    {14, 110, 200000.0, 253, 28}, {17, 125, 250000.0, 336, 55}};

}  // namespace

// The cast drops the fraction, so a stored 2.9 reads as 2.
int GLFDocument::PrefInt(int id) const { return static_cast<int>(PrefDouble(id)); }

// The first source that has the value wins: one set through SetPreference, then the producer's
// record if it knows the id, then the session's control document. Without a control document the
// answer is 0.
double GLFDocument::PrefDouble(int id) const {
  if (const auto set = m_pPrefs->values.find(id); set != m_pPrefs->values.end()) return set->second;
  if (GLFRec* rec = GetLF())
    if (rec->GetAgentRec()->Lookup(id)) return rec->GetAgentRec()->PeekDouble(id);
  DDataManager* control = ControlDocument(m_pSession);
  return control ? control->PeekDouble(id) : 0.0;
}

int GLFDocument::ControlInt(int id) const { return static_cast<int>(ControlDouble(id)); }

// Leaves the producer's record out of the search, so CreateProposalRec can ask for the current
// producer before an agent is loaded.
double GLFDocument::ControlDouble(int id) const {
  if (const auto set = m_pPrefs->values.find(id); set != m_pPrefs->values.end()) return set->second;
  DDataManager* control = ControlDocument(m_pSession);
  return control ? control->PeekDouble(id) : 0.0;
}

// The commission table is chosen by the plan, so Plan has to be set before this runs.
void GLFDocument::ReadHeadOfficeRates() {
  CAppConfig* config = CAppConfig::GetInstance();
  const std::string folder = config ? config->GetAppPath(CAppConfig::RATES) : "";
  // The table holds hundredths: a value of 45 is stored as 0.45. A file or table that does not
  // read leaves 0.
  PokeDouble(lfsym::CostOfInsuranceMultiplier, ReadRate(folder, "COSTVKLF.ERF", "COI_MULTIPLIER", 0, 0.0) * 0.01);
  PokeDouble(lfsym::HeadOfficeFactor, 1.0);
  PokeDouble(lfsym::FirstYearCommissionRate,
             ReadRate(folder, "COMBVKLF.ERF", CommissionTable(PeekInt(lfsym::Plan)), 1, 0.0) * 0.01);
}

// Several steps depend on earlier ones: the producer comes before the preferences, the product
// line before its defaults, and the plan before the head-office rates. A productType of -1 takes
// the line from the control document.
bool GLFDocument::CreateProposalRec(int productType) {
  ClearProposalRec();
  GLFRec* rec = CreateLF(this);
  SetProposalRec(rec);
  // The producer whose preferences the new proposal takes.
  const long producer = static_cast<long>(ControlInt(allsym::CurrentProducer));
  // This has to precede the PrefInt and PrefDouble calls below, which look in the agent record
  // first. A negative number loads no producer, and the preferences then come from the other
  // sources.
  if (producer >= 0) {
    PokeLong(lfsym::Producer, producer);
    rec->LoadAgent(producer);
  }
  const bool newProposal = ControlInt(allsym::NewProposal) != 0;
  const bool french = m_pSession && m_pSession->GetLanguage() != 0;
  const LONG today = GetSystemJulian();

  PokeInt(lfsym::Province, PrefInt(allsym::DefaultProvince));
  PokeDouble(lfsym::MarginalTaxRate, PrefDouble(allsym::MarginalTaxRate));
  const int line = productType == -1 ? ControlInt(allsym::ProductTypeOfANewProposal) : productType;
  PokeInt(lfsym::ProductLine, line);
  // This saved field and the two set further down hold the choices the proposal starts with, as
  // RememberChoices does for a loaded one.
  savedProductLine = line;
  if (newProposal) {
    PokeInt(lfsym::Product, line == 16 ? 6 : 3);
    PokeInt(lfsym::CoverageType, line == 16 ? 21 : 12);
  }
  PokeInt(lfsym::AgeEntryForm, 2);
  PokeInt(lfsym::HowAgesAreEntered, PrefInt(allsym::HowAgesAreEntered));

  // The effective date first: the sample clients' birth dates are reckoned from it.
  PokeJulian(lfsym::EffectiveDate, TJulian(today));
  PokeText(lfsym::ClientsFirstName, french ? "Client" : "Valued");
  PokeText(lfsym::ClientsLastName_16006, french ? "Eventuel 1" : "Client 1");
  PokeInt(lfsym::FirstClientsSex, 2);
  PokeInt(lfsym::FirstClientsClass, 5);
  PokeInt(lfsym::FirstClientsAge, 30);
  PokeJulian(lfsym::FirstClientsBirthDate, TJulian(CalcBirthdayNearestAge(30, today)));
  PokeText(lfsym::SecondClientsFirstName, french ? "Client" : "Valued");
  PokeText(lfsym::SecondClientsLastName, french ? "Eventuel 2" : "Client 2");
  PokeInt(lfsym::SecondClientsSex, 1);
  PokeInt(lfsym::SecondClientsClass, 5);
  PokeInt(lfsym::SecondClientsAge, 30);
  PokeJulian(lfsym::SecondClientsBirthDate, TJulian(CalcBirthdayNearestAge(30, today)));
  PokeInt(lfsym::SecondClientShown, 1);

  PokeJulian(lfsym::CreatedOn, TJulian(today));
  PokeJulian(lfsym::DateOfTheProposal, TJulian(today));
  // The remembered choices are tried in the order multi-life, joint, single, and the first one set
  // wins. Policy type and coverage kind are written as a pair (2 with 23, 3 with 24, 1 with 21)
  // because the age methods read both. With no choice remembered neither is written.
  if (PrefInt(allsym::LivesChoiceRemembered)) {
    if (PrefInt(allsym::MultiLifeRemembered)) {
      PokeInt(lfsym::PolicyType, 2);
      PokeInt(lfsym::CoverageKind, 23);
    } else if (PrefInt(allsym::JointLivesRemembered)) {
      PokeInt(lfsym::PolicyType, 3);
      PokeInt(lfsym::CoverageKind, 24);
    } else if (PrefInt(allsym::SingleLifeRemembered)) {
      PokeInt(lfsym::PolicyType, 1);
      PokeInt(lfsym::CoverageKind, 21);
    }
  }
  savedCoverageKind = PeekInt(lfsym::CoverageKind);
  PokeInt(lfsym::ReportOption1, 0);
  PokeInt(lfsym::ReportOption2, 1);
  PokeInt(lfsym::ReportOption3, 2);
  PokeInt(lfsym::ReportDuration, PrefInt(allsym::ReportDuration));

  CAppConfig* config = CAppConfig::GetInstance();
  // The report language follows the configuration, while the sample names above follow the
  // session's language; the two can differ.
  PokeInt(lfsym::ReportLanguage, config && config->GetAppInt("Language", 0) == 1 ? 1 : 0);
  PokeInt(lfsym::ClientForm, 3);
  PokeInt(lfsym::PrintChoice, 1);
  PokeText(lfsym::Picture, "W.BMP");
  if (m_pSession) {
    PokeText(lfsym::ApplicationVersion, m_pSession->GetAppVersion());
    PokeText(lfsym::ProductVersion, m_pSession->GetProductVersion());
  }
  PokeInt(lfsym::PremiumFrequency, PrefInt(allsym::PremiumFrequency));
  PokeInt(lfsym::DepositOption, 1);

  for (const LineDefaults& d : kLineDefaults) {
    if (d.line != line) continue;
    PokeInt(lfsym::Plan, d.plan);
    PokeDouble(lfsym::BasicSumInsured, d.sumInsured);
    PokeLong(lfsym::ChosenReports, d.reports);
    PokeLong(lfsym::ChosenColumns, d.columns);
    if (line == 6) PokeInt(lfsym::Plan108Chosen, 0);
  }
  savedPlan = PeekInt(lfsym::Plan);
  vSetIB_WAIVER(false);

  PokeInt(lfsym::ReturnOfPremiumOnDeath, 0);
  PokeInt(lfsym::ReturnOfPremiumOnSurrender, 0);
  PokeInt(lfsym::GuardonaEnhanced, 0);
  PokeDouble(lfsym::JointCriticalIllnessAmount, 25000.0);
  PokeInt(lfsym::JointCIReturnOfPremiumOnDeath, 0);
  PokeInt(lfsym::JointCIReturnOfPremiumOnSurrender, 0);
  PokeInt(lfsym::JointCIEnhanced, 0);

  // The interest rates go through ControlDouble, so a producer's own preferences do not change
  // them; a value given to SetPreference still does.
  PokeDouble(lfsym::DividendRate1, ControlDouble(allsym::CurrentInterestRate_1372));
  PokeDouble(lfsym::InterestOnDividendsOnDeposit, ControlDouble(allsym::CurrentInterestRate));
  PokeDouble(lfsym::DividendRate2, ControlDouble(allsym::CurrentInterestRate_1370));
  PokeDouble(lfsym::Joint10YearTermAmountShown, 100000.0);
  PokeDouble(lfsym::Joint20YearTermAmountShown, 100000.0);
  PokeInt(lfsym::DividendOption, 101);
  PokeDouble(lfsym::CAFDepositRate1, ControlDouble(allsym::CurrentInterestRate_1378));
  PokeDouble(lfsym::InterestOnTheCAFDeposit, ControlDouble(allsym::CurrentInterestRate_1375));
  PokeDouble(lfsym::CAFDepositRate2, ControlDouble(allsym::CurrentInterestRate_1376));
  PokeInt(lfsym::DividendsShown, 1);
  PokeDouble(lfsym::HeadOfficeRate1, ControlDouble(allsym::HeadOfficeRate1384));
  PokeDouble(lfsym::HeadOfficeRate2, ControlDouble(allsym::CurrentInterestRate_1375));
  PokeDouble(lfsym::HeadOfficeRate3, ControlDouble(allsym::HeadOfficeRate1382));
  PokeInt(lfsym::CAFDepositOption2, 0);

  PokeText(lfsym::ClassLabel, french ? "Catégorie" : "Class");
  PokeInt(lfsym::ParticipantOption, 1);
  ReadHeadOfficeRates();
  // The queries come last and their result is the method's result: false means that the proposal's
  // lists were not set up, though the record has already been made.
  return SetupQueries();
}

void GLFDocument::vSetIB_WAIVER(bool on) {
  PokeInt(lfsym::IBWaiver, on ? 1 : 0);
  DRecSet* p = Indivs();
  if (!p) return;
  const bool ownersOnly = PeekInt(lfsym::ProductLine) == 14;
  // The walk moves the set's current row, so the index is noted here and gone back to at the end.
  const long keep = p->GetIndex();
  p->Rewind();
  while (p->Skip(1)) {
    const bool gets = on && (!ownersOnly || p->PeekInt(lfsym::PrimaryOwner) != 0);
    p->PokeInt(lfsym::WaiverOfPremium, gets ? 1 : 0);
    p->Flush();
  }
  p->Goto(keep);
}

// Puts the deposit fields back to their starting values. The deposit option depends on
// CAFDepositEveryYear, which is left as it is: non-zero gives 3, zero gives 1.
void GLFDocument::DeleteCAFInfo() {
  PokeInt(lfsym::CAFDepositChosen, 0);
  PokeInt(lfsym::CAFDepositYears, 0);
  PokeDouble(lfsym::CAFDepositAmount, 0.0);
  PokeInt(lfsym::DepositOption, PeekInt(lfsym::CAFDepositEveryYear) != 0 ? 3 : 1);
  PokeInt(lfsym::CAFDepositOption7, 1);
  PokeInt(lfsym::CAFDepositOption2, 1);
  PokeInt(lfsym::CAFDepositOption3, 0);
  for (int id : {lfsym::CAFDepositOption8, lfsym::CAFDepositOption1, lfsym::CAFDepositOption9, lfsym::CAFDepositOption4}) PokeInt(id, 1);
  PokeInt(lfsym::CAFDepositOption5, 0);
  PokeInt(lfsym::CAFDepositOption6, 0);
}

void GLFDocument::ValidateCIChildPolicy() {
  DRecSet* p = Indivs();
  if (!p || PeekInt(lfsym::ProductLine) != 16) return;
  const long keep = p->GetIndex();
  p->Rewind();
  while (p->Skip(1)) {
    if (p->PeekInt(lfsym::BaseInsured) == 0 || AgeAtEffective(p->PeekJulian(lfsym::DateOfBirth)) >= 18 ||
        PeekInt(lfsym::Plan) == 115)
      continue;
    PokeInt(lfsym::Plan, 115);
    // The sum insured is only ever raised here: 25000 becomes 50000, while 80000 stays.
    if (PeekDouble(lfsym::BasicSumInsured) < 50000.0) PokeDouble(lfsym::BasicSumInsured, 50000.0);
  }
  p->Goto(keep);
}
