// The life engine adaptor's policy input: the interest scenarios, the policy and deposit options and the case
// with its dates, premium mode and face-amount schedule, then the participants (LFADAPTPART.cpp).
#include <cmath>

#include "DDllLoader.h"
#include "Dates.h"
#include "GLFEngineAdaptor.h"
#include "LFDOCUM.h"
#include "LfInputKeywords.h"
#include "Log.h"
#include "allsym.h"
#include "lfsym.h"
#include "sharedforms/GSession.h"

namespace kw = NLC::kw;

namespace {

// Each registered when the library loads: the document makes its adaptor through it.
GEngineAdaptor* MakeAdaptor(GLFDocument* document, int product) {
  return new (std::nothrow) GLFEngineAdaptor(document, product);
}
const bool kRegistered = (GLFDocument::SetAdaptorFactory(&MakeAdaptor), true);

constexpr double kUnknown = -1e32;
// The resource text of the report tool's time-out.
constexpr int kSerfscanTimeout = 4771;


}  // namespace

GLFEngineAdaptor::GLFEngineAdaptor(GLFDocument* document, int engineProduct)
    : GEngineAdaptor("lifecalc.DLL", document, engineProduct, "LFRESLTS", "LFSRSLTS", lfsym::EngineValue17118,
                     lfsym::EngineValue17119, lfsym::EngineValue17120, lfsym::EngineValue17121,
                     lfsym::EngineValue17122) {
  (void)kRegistered;
}

GLFEngineAdaptor::~GLFEngineAdaptor() = default;

std::string GLFEngineAdaptor::SessionText(GSession* session, int id) {
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  HINSTANCE module = info && info->m_pResourceModule ? info->m_pResourceModule->GetHandle() : nullptr;
  char text[256] = "";
  if (!module || LoadStringA(module, static_cast<UINT>(id), text, sizeof text) <= 0) return std::string();
  return text;
}

GLFDocument* GLFEngineAdaptor::Doc() const { return dynamic_cast<GLFDocument*>(GetDocument()); }

HVector GLFEngineAdaptor::Dated(HSCINSTANCE instance, int keyword) {
  HVector v = SERFIO_GetVector(instance, keyword);
  if (v) VecLLSetBaseDate(v, m_policyDate);
  return v;
}

void GLFEngineAdaptor::SetYears(HVector v, int from, int to, double value, int code) {
  if (!v) return;
  for (int i = from; i < to; ++i) VecSetValD(v, AdjustJulianByModPeriods(m_policyDate, i, 1), value, code);
}

bool GLFEngineAdaptor::DoPreCalcProcessing() {
  ClearReportRecord();  // its result table is closed for the new calculation
  GLFDocument* doc = Doc();
  if (!doc || !doc->GetLF() || !didu) return false;
  doc->SetSolveFailure(std::string());  // nothing is known of the new calculation's solves yet
  m_policyDate = doc->PeekJulian(lfsym::EffectiveDate);
  const int plan = doc->PeekInt(lfsym::Plan);
  if (GLFDocument::EngineProduct(plan) < 0 || m_policyDate == TJulian::NoDate) {
    CLog::Printf("lifeforms: plan %d or the policy date cannot be calculated; the engine does not run\n", plan);
    MessageBoxExA(nullptr, "The proposal's plan or effective date cannot be calculated.", "ERROR", MB_OK, 0);
    return false;
  }
  // 1. An empty store on the engine's bank.
  GEngineAdaptor::DoPreCalcProcessing();
  DIDU_LoadKeywordFile(didu, "VUDOZARE.KWF", 0);
  // 2. The flags the participants raise start cleared (the rider presence flags are all written again at the end
  // of the participants).
  doc->PokeInt(lfsym::AmountAbove2000000, 0);
  // 3. Interest scenarios: 1, and with the deposit account the solver's scenarios 2 to 4.
  m_deposit = doc->PeekInt(lfsym::CAFDepositChosen) != 0;
  if (m_deposit) {
    const int option = doc->PeekInt(lfsym::DepositOption);
    if (option < 1 || option > 5) {
      CLog::Printf("lifeforms: deposit option %d is not one the engine knows; the engine does not run\n", option);
      MessageBoxExA(nullptr, "The proposal's CAF deposit option cannot be calculated.", "ERROR", MB_OK, 0);
      return false;
    }
  }
  doc->PokeInt(lfsym::InterestScenario1, 1);
  doc->PokeInt(lfsym::InterestScenario2, 2);
  doc->PokeInt(lfsym::InterestScenario3, 3);
  doc->PokeInt(lfsym::InterestScenario4, 4);
  m_years = doc->PlanMaturityAge() - doc->InsAgeForCalcEngine();
  if (m_years < 1) m_years = 1;
  HSCINSTANCE scenarios[4] = {};
  static const int kScenarioCodes[4] = {0, 5, 6, 4};
  for (int s = 0; s < (m_deposit ? 4 : 1); ++s) {
    scenarios[s] = SERFIO_NewSCInstance(didu, kw::kSolveSC);
    DIDU_UserIDSet(scenarios[s], s + 1);
    SetYears(Dated(scenarios[s], kw::kScenarioCodes), 0, m_years, 0.0, kScenarioCodes[s]);
  }
  // 4. Policy options and the case.
  // The policy instance that the shared pre-processing keeps is made again: a keyword written for one calculation
  // only (an insured's rated age, an owner's tax residence) never stays for the next.
  while (SERFPEEK_NumSubClasses(didu, kw::kPolicySC) > 0)
    SERFIO_DisposeSCInstance(SERFIO_OrdinaltoSCInstance(didu, kw::kPolicySC, 1));
  HSCINSTANCE policy = SERFIO_NewSCInstance(didu, kw::kPolicySC);
  HSCINSTANCE deposit = SERFPEEK_NumSubClasses(didu, kw::kDepositSC) > 0
                            ? SERFIO_OrdinaltoSCInstance(didu, kw::kDepositSC, 1)
                            : SERFIO_NewSCInstance(didu, kw::kDepositSC);
  HSCINSTANCE plan4 = SERFIO_NewSCInstance(didu, kw::kCaseSC);
  // The proposal's id; a proposal not stored yet (id -1) gets 0, an id the result cursor can stand on.
  const long proposalId = doc->GetLF()->GetId();
  DIDU_UserIDSet(plan4, proposalId >= 0 ? proposalId : 0);
  WritePolicy(policy, deposit, plan4);
  // 5 and 6. The deposit account and its interest.
  m_payingYears = 1;
  if (m_deposit) WriteDeposit(deposit, plan4, scenarios);
  // 7. Face amount.
  if (!WriteFace(plan4)) {
    MessageBoxExA(nullptr, "The proposal's enhanced-coverage factor cannot be read.", "ERROR", MB_OK, 0);
    return false;
  }
  // 8. Participants, coverages and riders.
  WriteParticipants(policy, plan4);
  if (!m_refusal.empty()) {
    CLog::Printf("lifeforms: %s The engine does not run\n", m_refusal.c_str());
    MessageBoxExA(nullptr, m_refusal.c_str(), "ERROR", MB_OK, 0);
    return false;
  }
  // 9. Closing keywords.
  const long maturity = AdjustJulianByModPeriods(m_policyDate, m_years, 1);
  SERFIO_PutJulian(plan4, kw::kMaturityDate, maturity);
  SERFIO_PutJulian(plan4, kw::kRunEnd, maturity);
  GSession* session = doc->GetSession();
  if (session && session->IsHeadOffice()) doc->PokeInt(lfsym::AmountAbove2000000, 0);
  SERFIO_PutRealNum(policy, kw::kPremiumFactor, doc->PeekDouble(lfsym::CostOfInsuranceMultiplier) * 100.0);
  SERFIO_PutRealNum(policy, kw::kFeeFactor, doc->PeekDouble(lfsym::HeadOfficeFactor) * 100.0);
  SERFIO_PutBoolType(policy, kw::kCommissionOverride, doc->PeekDouble(lfsym::ProposalField18607) != 0.0);
  SERFIO_PutRealNum(policy, kw::kCommissionRate, doc->PeekDouble(lfsym::FirstYearCommissionRate) * 100.0);
  SERFIO_PutBoolType(policy, kw::kWaiveFee, doc->PeekInt(lfsym::SecondClientShown) != 1);
  // 10. The input dump, and for head office its report.
  if (doc->PeekInt(lfsym::WriteTheEngineInput) != 0 && WriteDump("LIFE.SRF") && session && session->IsHeadOffice())
    RunSerfscan(doc->PeekString(lfsym::ProposalName), DataFolder(), "LIFE.SRF", "LifeDICT.Ini",
                SessionText(session, kSerfscanTimeout));
  return true;
}

void GLFEngineAdaptor::WritePolicy(HSCINSTANCE policy, HSCINSTANCE deposit, HSCINSTANCE plan) {
  GLFDocument* doc = Doc();
  GSession* session = doc->GetSession();
  // Head-office terms come from the session only.
  SERFIO_PutBoolType(policy, kw::kSpecialTerms, session && session->IsHeadOffice() ? 1 : 0);
  SERFIO_PutRealNum(policy, kw::kCommissionValue, 0.0);
  SERFIO_PutJulian(plan, kw::kStartDate, m_policyDate);
  SERFIO_PutJulian(plan, kw::kRunStart, m_policyDate);
  SERFIO_PutInteger(plan, kw::kBasisSource, 2);
  const int kind = doc->PeekInt(lfsym::CoverageKind);
  SERFIO_PutInteger(policy, kw::kJointType, kind == 21 ? 1 : kind == 24 ? 3 : 2);
  SERFIO_PutRealNum(policy, kw::kBaseFace, doc->PeekDouble(lfsym::BasicSumInsured));
  // Lives entered by age have birth dates the system derived: the documents print their ages, not those dates.
  SERFIO_PutInteger(policy, kw::kAgesOnly, doc->PeekInt(lfsym::AgesEnteredByDateOfBirth) == 0 ? 1 : 0);
  // The years the ziruruvition lists: its duration, the step of its table and the summary years of the reports tab.
  SERFIO_PutInteger(policy, kw::kReportYears, doc->PeekInt(lfsym::ReportDuration));
  SERFIO_PutInteger(policy, kw::kReportStep, doc->PeekInt(lfsym::PrintChoice));
  const int summary[] = {lfsym::SummaryYear1, lfsym::SummaryYear2, lfsym::SummaryYear3};
  for (int i = 0; i < 3; ++i) SERFIO_PutInteger(policy, kw::kSummaryYear + i, doc->PeekInt(summary[i]));
  SetYears(Dated(plan, kw::kSecondSchedule), 0, m_years, 0.0, 10);
  const int depositKind = doc->PeekInt(lfsym::CAFDepositEveryYear) == 0 ? 1
                          : doc->PeekInt(lfsym::ProposalField16265) == 1 ? 2 : 3;
  SERFIO_PutInteger(policy, kw::kDepositKind, depositKind);
  SERFIO_PutInteger(policy, kw::kDepositPercent,
                    depositKind != 3 ? 0
                    : doc->PeekInt(lfsym::ReportOption3) == 2 ? doc->PeekInt(lfsym::ProposalField16269)
                                                                : 100 - doc->PeekInt(lfsym::DepositPercentage));
  SERFIO_PutBoolType(deposit, kw::kSolveRequested, m_deposit ? 1 : 0);
  SERFIO_PutRealNum(deposit, kw::kSolvePercent, 0.0);
}

void GLFEngineAdaptor::WriteDeposit(HSCINSTANCE deposit, HSCINSTANCE plan, HSCINSTANCE scenarios[4]) {
  GLFDocument* doc = Doc();
  const int n = m_years;
  double r1 = doc->PeekDouble(lfsym::ProposalField16174), r2 = doc->PeekDouble(lfsym::ProposalField16176);
  const double reference = doc->ControlValue(allsym::CurrentInterestRate_1375);
  doc->PokeDouble(lfsym::CAFDepositRatesAboveTheReferenceRate, r1 > reference || r2 > reference ? 1.0 : 0.0);
  const bool level = doc->PeekInt(lfsym::ProposalField16173) == 1;
  SERFIO_PutInteger(deposit, kw::kTargetKind, level ? 1 : 3);
  const int v = doc->PeekInt(lfsym::DepositOption);
  SERFIO_PutInteger(plan, kw::kPremiumOption, v == 4 ? 2 : 1);
  // The paying years: the deposit years as entered (years, or the age they end at), or the whole term.
  int paying = 1;
  if (v == 1 || v == 2 || v == 5)
    paying = doc->PeekInt(lfsym::CAFDepositOption2) == 2 ? doc->PeekInt(lfsym::CAFDepositYears)
                                                         : doc->PeekInt(lfsym::CAFDepositYears) - doc->InsAgeForCalcEngine();
  else if (v == 3 || v == 4)
    paying = n;
  if (paying < 0) paying = 0;
  if (paying > n) paying = n;
  m_payingYears = paying;
  static const int kCodes[6][2] = {{0, 0}, {0, 0}, {5, 0}, {4, 4}, {0, 0}, {6, 0}};
  const double premium = v == 1 || v == 4 ? doc->PeekDouble(lfsym::CAFDepositAmount) : kUnknown;
  HVector premiums = Dated(plan, kw::kPremiumSchedule);
  SetYears(premiums, 0, paying, premium, kCodes[v][0]);
  SetYears(premiums, paying, n, 0.0, kCodes[v][1]);
  if (!(v == 1 && level)) {
    HVector paid = Dated(plan, kw::kSecondSchedule);
    SetYears(paid, 0, paying, kUnknown, 10);
    SetYears(paid, paying, n, 0.0, 0);
  }
  // The premium is found by the solver's goal in the last year (options 3 to 5); a fixed premium sets the solver
  // no goal at all, rather than leaving the bank's default marks to be read as one.
  HVector found = Dated(plan, kw::kMarkedSchedule);
  if (v >= 3) {
    SetYears(found, 0, n - 1, kUnknown, 5);
    SetYears(found, n - 1, n, 0.0, 0);
  } else {
    SetYears(found, 0, n, 0.0, 5);
  }
  SERFIO_PutInteger(plan, kw::kGoalAType, 1);
  SetYears(Dated(plan, kw::kGoalB), 0, n, 0.0, 4);
  SERFIO_PutInteger(plan, kw::kGoalBType, 1);
  if (doc->PeekInt(lfsym::CAFDepositOption3) != 0) {
    const int maturity = doc->PlanMaturityAge();
    const int start = doc->PeekInt(lfsym::CAFDepositOption1) == 2 ? doc->PeekInt(lfsym::CAFDepositOption5)
                                                                   : maturity - doc->PeekInt(lfsym::CAFDepositOption5);
    const int end = doc->PeekInt(lfsym::CAFDepositOption4) == 2 ? doc->PeekInt(lfsym::CAFDepositOption6)
                                                                 : maturity - doc->PeekInt(lfsym::CAFDepositOption6);
    HVector marked = Dated(plan, kw::kRunMarks);
    for (int i = 0; marked && i <= n; ++i)
      VecSetValD(marked, AdjustJulianByModPeriods(m_policyDate, i, 1), 0.0, i >= start - 1 && i <= end - 1 ? 9 : 0);
  }
  // 6. The interest rates, held inside the day's limits (the minimum first).
  const double lowest = doc->ControlValue(allsym::CurrentInterestRate_1378);
  const double highest = doc->ControlValue(allsym::CurrentInterestRate_1376);
  const auto limit = [&](double& r, int id) {
    const double was = r;
    if (r < lowest) r = lowest;
    if (r > highest) r = highest;
    if (r != was) doc->PokeDouble(id, r);
  };
  limit(r1, lfsym::ProposalField16174);
  limit(r2, lfsym::ProposalField16176);
  if (doc->PeekInt(lfsym::DividendsShown) == 1) {
    doc->PokeDouble(lfsym::ProposalField17142, r1);
    doc->PokeInt(lfsym::ProposalField17143, doc->PeekInt(lfsym::ProposalField16175));
    doc->PokeDouble(lfsym::ProposalField17144, r2);
  }
  const int switchYear = doc->PeekInt(lfsym::ProposalField16175) == 100 ? n : doc->PeekInt(lfsym::ProposalField16175);
  HVector first = Dated(scenarios[0], kw::kSolveTarget);
  SetYears(first, 0, switchYear, r1 * 100.0, 0);
  SetYears(first, switchYear, n - 1, r2 * 100.0, 0);
  const struct {
    int id, code;
  } solver[3] = {{allsym::CAFDepositScenarioRate1386, 6},
                 {allsym::CurrentInterestRate_1375, 7},
                 {allsym::CurrentInterestRate_1374, 4}};
  for (int s = 0; s < 3; ++s)
    SetYears(Dated(scenarios[s + 1], kw::kSolveTarget), 0, paying, doc->ControlValue(solver[s].id) * 100.0, solver[s].code);
  const int second = doc->PeekInt(lfsym::ProposalField17143) == 100 ? n : doc->PeekInt(lfsym::ProposalField17143);
  HVector credited = Dated(deposit, kw::kYearPercents);
  SetYears(credited, 0, second, doc->PeekDouble(lfsym::ProposalField17142) * 100.0, 0);
  SetYears(credited, second, n, doc->PeekDouble(lfsym::ProposalField17144) * 100.0, 0);
}

bool GLFEngineAdaptor::WriteFace(HSCINSTANCE plan) {
  GLFDocument* doc = Doc();
  const int plan16250 = doc->PeekInt(lfsym::Plan);
  const int option = doc->PeekInt(lfsym::PlanOption);
  const double face = doc->PeekDouble(lfsym::BasicSumInsured);
  HVector faces = Dated(plan, kw::kFaceSchedule);
  if (plan16250 != 103 && plan16250 != 104 && option != 107) {
    SetYears(faces, 0, m_years, face, 0);
    return true;
  }
  const double asked = doc->PeekDouble(lfsym::PremiumAsked);
  const bool pending = asked > 1.0;
  if ((asked < 1.0 && doc->PeekInt(lfsym::PremiumRequest) == 0) || (plan16250 == 101 && option == 107)) {
    double amount = 0.0;
    if (!EnhancedFace(plan16250, face, amount)) return false;
    SetYears(faces, 0, m_years, amount, 0);
    return true;
  }
  if (doc->PeekInt(lfsym::SumInsuredAsked) == 1) {
    SetYears(faces, 0, m_years, pending ? asked : doc->PeekDouble(lfsym::Request2), 0);
    return true;
  }
  const double premium = pending ? asked : doc->PeekDouble(lfsym::Request1);
  SetYears(faces, 0, m_years, kUnknown, 7);
  HVector premiums = Dated(plan, kw::kSecondSchedule);
  const bool spread = m_deposit && doc->PeekInt(lfsym::DepositOption) == 5 && doc->PeekInt(lfsym::ProposalField16173) != 1;
  SetYears(premiums, 0, spread ? m_payingYears : 1, premium, 0);
  if (spread) SetYears(premiums, m_payingYears, m_years, 0.0, 0);
  return true;
}

bool GLFEngineAdaptor::EnhancedFace(int plan, double face, double& amount) {
  GLFDocument* doc = Doc();
  const char* table = plan == 101 ? "CRITE_ENH" : plan == 103 ? "OMNIF_ENH" : plan == 104 ? "INDEX_ENH" : nullptr;
  if (!table) {
    CLog::Printf("lifeforms: plan %d has no enhanced-coverage table; the engine does not run\n", plan);
    return false;
  }
  // The sex and class of the single life's first base insured; else the defaults.
  int sex = 2, cls = 1;
  if (doc->PeekInt(lfsym::CoverageKind) == 21) {
    DRecSet* p = doc->GetLF()->GetIndivs();
    p->Rewind();
    while (p->Skip(1))
      if (p->PeekInt(lfsym::BaseInsured) != 0) {
        sex = p->PeekInt(lfsym::Sex);
        cls = p->PeekInt(lfsym::Class);
        break;
      }
  }
  double rate = 0.0;
  if (!doc->ReadRateTable("FUNDVKLF.ERF", table, doc->InsAgeForCalcEngine(), sex, cls == 1 ? 2 : 1, 1, rate))
    return false;
  amount = std::floor(face / (1.0 + rate * 0.001) * 100.0 + 0.50001) / 100.0;
  if (amount < 0.0) amount = 0.0;
  return true;
}
