// A new life proposal's defaults: the sample clients of the express screen, the producer's preferred policy
// type, the plan, sum insured and reports of the product line, the settings' interest rates and the two
// head-office rates of the product's rate files; and the small rules of the same kind (the IB waiver, the CAF
// deposit options, the child critical-illness policy).
#include <map>
#include <string>

#include "AppConfig.h"
#include "Dates.h"
#include "LFDOCUM.h"
#include "LFIds.h"
#include "LFPrefs.h"
#include "Log.h"
#include "ZT1RATE.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"

namespace {

DDataManager* ControlDocument(GSession* session) {
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  return info ? info->m_pControlDocument : nullptr;
}

// One value of a rate table, read from the rates folder: it starts cleared, and a file or table that does not
// read gives the fallback and a log line naming them.
double ReadRate(const std::string& folder, const char* file, const char* table, int age, double fallback) {
  HRATEFILE handle = folder.empty() || folder.size() > 254 ? nullptr : RATEIO_Initialize(folder.c_str(), file, "", 0);
  if (!handle) {
    CLog::Printf("lifeforms: rate file %s%s cannot be opened; table %s gives %g\n", folder.c_str(), file, table,
                 fallback);
    return fallback;
  }
  double value = 0.0;
  const bool read = RATEIO_Read_Table(handle, RATEIO_OUT_DOUBLE, table, age, 1, 1, 1, 1, 1, 1, 1, 1, 1, &value) == 0;
  RATEIO_Terminate(handle);
  if (read) return value;
  CLog::Printf("lifeforms: table %s of %s cannot be read; it gives %g\n", table, file, fallback);
  return fallback;
}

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
constexpr LineDefaults kLineDefaults[] = {
    {6, 125, 25000.0, 123, 23}, {7, 109, 100000.0, 146, 25}, {16, 124, 25000.0, 312, 49},
    {14, 110, 200000.0, 253, 28}, {17, 125, 250000.0, 336, 55}};

}  // namespace

int GLFDocument::PrefInt(int id) const { return static_cast<int>(PrefDouble(id)); }

double GLFDocument::PrefDouble(int id) const {
  if (const auto set = m_pPrefs->values.find(id); set != m_pPrefs->values.end()) return set->second;
  if (GLFRec* rec = GetLF())
    if (rec->GetAgentRec()->Lookup(id)) return rec->GetAgentRec()->PeekDouble(id);
  DDataManager* control = ControlDocument(m_pSession);
  return control ? control->PeekDouble(id) : 0.0;
}

int GLFDocument::ControlInt(int id) const { return static_cast<int>(ControlDouble(id)); }

double GLFDocument::ControlDouble(int id) const {
  if (const auto set = m_pPrefs->values.find(id); set != m_pPrefs->values.end()) return set->second;
  DDataManager* control = ControlDocument(m_pSession);
  return control ? control->PeekDouble(id) : 0.0;
}

void GLFDocument::ReadHeadOfficeRates() {
  CAppConfig* config = CAppConfig::GetInstance();
  const std::string folder = config ? config->GetAppPath(CAppConfig::RATES) : "";
  PokeDouble(lfsym::CoiMultiplier, ReadRate(folder, "COSTVKLF.ERF", "COI_MULTIPLIER", 0, 0.0) * 0.01);
  PokeDouble(lfsym::HeadOfficeFactor, 1.0);
  PokeDouble(lfsym::CommissionRate,
             ReadRate(folder, "COMBVKLF.ERF", CommissionTable(PeekInt(lfsym::Plan)), 1, 0.0) * 0.01);
}

bool GLFDocument::CreateProposalRec(int productType) {
  ClearProposalRec();
  GLFRec* rec = CreateLF(this);
  SetProposalRec(rec);
  // The producer whose preferences the new proposal takes.
  const long producer = static_cast<long>(ControlInt(lfsym::CurrentProducer));
  if (producer >= 0) {
    PokeLong(lfsym::Producer, producer);
    rec->LoadAgent(producer);
  }
  const bool comprehensive = ControlInt(lfsym::NewAdvanced) != 0;
  const bool french = m_pSession && m_pSession->GetLanguage() != 0;
  const LONG today = GetSystemJulian();

  PokeInt(lfsym::Province, PrefInt(lfsym::PrefProvince));
  PokeDouble(lfsym::MarginalTaxRate, PrefDouble(lfsym::PrefMarginalTaxRate));
  const int line = productType == -1 ? ControlInt(lfsym::NewType) : productType;
  PokeInt(lfsym::ProductLine, line);
  savedProductLine = line;
  if (comprehensive) {
    PokeInt(lfsym::ProductChoice, line == 16 ? 6 : 3);
    PokeInt(lfsym::CoverageChoice, line == 16 ? 21 : 12);
  }
  PokeInt(lfsym::AgeEntryForm, 2);
  PokeInt(lfsym::AgeEntry, PrefInt(lfsym::PrefAgeEntry));

  // The effective date first: the sample clients' birth dates are reckoned from it.
  PokeJulian(lfsym::EffectiveDate, TJulian(today));
  PokeText(lfsym::ClientFirstName, french ? "Client" : "Valued");
  PokeText(lfsym::ClientLast, french ? "Eventuel 1" : "Client 1");
  PokeInt(lfsym::Client1Sex, 2);
  PokeInt(lfsym::Client1Class, 5);
  PokeInt(lfsym::Client1Age, 30);
  PokeJulian(lfsym::Client1BirthDate, TJulian(CalcBirthdayNearestAge(30, today)));
  PokeText(lfsym::Client2FirstName, french ? "Client" : "Valued");
  PokeText(lfsym::Client2LastName, french ? "Eventuel 2" : "Client 2");
  PokeInt(lfsym::Client2Sex, 1);
  PokeInt(lfsym::Client2Class, 5);
  PokeInt(lfsym::Client2Age, 30);
  PokeJulian(lfsym::Client2BirthDate, TJulian(CalcBirthdayNearestAge(30, today)));
  PokeInt(lfsym::SecondClient, 1);

  PokeJulian(lfsym::Created, TJulian(today));
  PokeJulian(lfsym::IssueDate, TJulian(today));
  if (PrefInt(lfsym::PrefRemember)) {
    if (PrefInt(lfsym::PrefMultiLife)) {
      PokeInt(lfsym::PolicyTypeChoice, 2);
      PokeInt(lfsym::PolicyType, 23);
    } else if (PrefInt(lfsym::PrefJointLives)) {
      PokeInt(lfsym::PolicyTypeChoice, 3);
      PokeInt(lfsym::PolicyType, 24);
    } else if (PrefInt(lfsym::PrefSingleLife)) {
      PokeInt(lfsym::PolicyTypeChoice, 1);
      PokeInt(lfsym::PolicyType, 21);
    }
  }
  savedCoverageKind = PeekInt(lfsym::PolicyType);
  PokeInt(lfsym::ReportOption1, 0);
  PokeInt(lfsym::ReportOption2, 1);
  PokeInt(lfsym::ReportOption3, 2);
  PokeInt(lfsym::ReportDuration, PrefInt(lfsym::PrefReportDuration));

  CAppConfig* config = CAppConfig::GetInstance();
  PokeInt(lfsym::ReportLanguage, config && config->GetAppInt("Language", 0) == 1 ? 1 : 0);
  PokeInt(lfsym::ClientForm, 3);
  PokeInt(lfsym::PrintChoice, 1);
  PokeText(lfsym::Picture, "W.BMP");
  if (m_pSession) {
    PokeText(lfsym::AppVersion, m_pSession->GetAppVersion());
    PokeText(lfsym::ProductVersion, m_pSession->GetProductVersion());
  }
  PokeInt(lfsym::PremiumFrequency, PrefInt(lfsym::PrefPremiumFrequency));
  PokeInt(lfsym::DepositOption, 1);

  for (const LineDefaults& d : kLineDefaults) {
    if (d.line != line) continue;
    PokeInt(lfsym::Plan, d.plan);
    PokeDouble(lfsym::SumInsured, d.sumInsured);
    PokeLong(lfsym::ChosenReports, d.reports);
    PokeLong(lfsym::ChosenColumns, d.columns);
    if (line == 6) PokeInt(lfsym::PlanSwitch, 0);
  }
  savedPlan = PeekInt(lfsym::Plan);
  vSetIB_WAIVER(false);

  PokeInt(lfsym::RopDeath, 0);
  PokeInt(lfsym::RopSurrender, 0);
  PokeInt(lfsym::GuardonaEnhanced, 0);
  PokeDouble(lfsym::JointCIAmount, 25000.0);
  PokeInt(lfsym::JointCIRopDeath, 0);
  PokeInt(lfsym::JointCIRopSurrender, 0);
  PokeInt(lfsym::JointCIEnhanced, 0);

  PokeDouble(lfsym::DividendRate1, ControlDouble(lfsym::DividendRate1Setting));
  PokeDouble(lfsym::DividendDepositInterest, ControlDouble(lfsym::DividendInterest));
  PokeDouble(lfsym::DividendRate2, ControlDouble(lfsym::DividendRate2Setting));
  PokeDouble(lfsym::JointTerm10Default, 100000.0);
  PokeDouble(lfsym::JointTerm20Default, 100000.0);
  PokeInt(lfsym::DividendOption, 101);
  PokeDouble(lfsym::CafRate1, ControlDouble(lfsym::CafRate1Setting));
  PokeDouble(lfsym::CafInterest, ControlDouble(lfsym::CafInterestSetting));
  PokeDouble(lfsym::CafRate2, ControlDouble(lfsym::CafRate2Setting));
  PokeInt(lfsym::DividendShown, 1);
  PokeDouble(lfsym::HeadOfficeRate1, ControlDouble(lfsym::HeadOfficeRate1Setting));
  PokeDouble(lfsym::HeadOfficeRate2, ControlDouble(lfsym::CafInterestSetting));
  PokeDouble(lfsym::HeadOfficeRate3, ControlDouble(lfsym::HeadOfficeRate3Setting));
  PokeInt(lfsym::CafOption2, 0);

  PokeText(lfsym::ClassLabel, french ? "Catégorie" : "Class");
  PokeInt(lfsym::ParticipantOption, 1);
  ReadHeadOfficeRates();
  return SetupQueries();
}

void GLFDocument::vSetIB_WAIVER(bool on) {
  PokeInt(lfsym::IbWaiver, on ? 1 : 0);
  DRecSet* p = Indivs();
  if (!p) return;
  const bool ownersOnly = PeekInt(lfsym::ProductLine) == 14;
  const long keep = p->GetIndex();
  p->Rewind();
  while (p->Skip(1)) {
    const bool gets = on && (!ownersOnly || p->PeekInt(lfsym::Owner) != 0);
    p->PokeInt(lfsym::WaiverOfPremium, gets ? 1 : 0);
    p->Flush();
  }
  p->Goto(keep);
}

void GLFDocument::DeleteCAFInfo() {
  PokeInt(lfsym::CafChosen, 0);
  PokeInt(lfsym::CafYears, 0);
  PokeDouble(lfsym::CafAmount, 0.0);
  PokeInt(lfsym::DepositOption, PeekInt(lfsym::CafAnnual) != 0 ? 3 : 1);
  PokeInt(lfsym::CafOption7, 1);
  PokeInt(lfsym::CafOption2, 1);
  PokeInt(lfsym::CafOption3, 0);
  for (int id : {lfsym::CafOption8, lfsym::CafOption1, lfsym::CafOption9, lfsym::CafOption4}) PokeInt(id, 1);
  PokeInt(lfsym::CafOption5, 0);
  PokeInt(lfsym::CafOption6, 0);
}

void GLFDocument::ValidateCIChildPolicy() {
  DRecSet* p = Indivs();
  if (!p || PeekInt(lfsym::ProductLine) != 16) return;
  const long keep = p->GetIndex();
  p->Rewind();
  while (p->Skip(1)) {
    if (p->PeekInt(lfsym::BaseInsured) == 0 || AgeAtEffective(p->PeekJulian(lfsym::BirthDate)) >= 18 ||
        PeekInt(lfsym::Plan) == 115)
      continue;
    PokeInt(lfsym::Plan, 115);
    if (PeekDouble(lfsym::SumInsured) < 50000.0) PokeDouble(lfsym::SumInsured, 50000.0);
  }
  p->Goto(keep);
}
