// The life engine adaptor's policy input: the interest scenarios, the policy and deposit options and the case
// with its dates, premium mode and face-amount schedule, then the participants (LFADAPTPART.cpp).
#include <cmath>

#include "Dates.h"
#include "GLFEngineAdaptor.h"
#include "LFDOCUM.h"
#include "LfInputKeywords.h"
#include "Log.h"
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

}  // namespace

GLFEngineAdaptor::GLFEngineAdaptor(GLFDocument* document, int engineProduct)
    : GEngineAdaptor("lifecalc.DLL", document, engineProduct, "LFRESLTS", "LFSRSLTS", lfsym::EngineValue17118,
                     lfsym::EngineValue17119, lfsym::EngineValue17120, lfsym::EngineValue17121,
                     lfsym::EngineValue17122) {
  (void)kRegistered;
}

GLFEngineAdaptor::~GLFEngineAdaptor() = default;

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
  GLFDocument* doc = Doc();
  if (!doc || !doc->GetLF() || !didu) return false;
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
  // 3. Interest scenario 1 (the deposit scenarios 2 to 4 come with the deposit account).
  m_deposit = doc->PeekInt(lfsym::CAFDepositChosen) != 0;
  if (m_deposit) {
    CLog::Printf("lifeforms: the CAF deposit account is not written into the engine input; it is calculated without\n");
    m_deposit = false;
  }
  HSCINSTANCE scenario = SERFIO_NewSCInstance(didu, kw::kSolveSC);
  DIDU_UserIDSet(scenario, 1);
  doc->PokeInt(lfsym::InterestScenario1, 1);
  doc->PokeInt(lfsym::InterestScenario2, 2);
  doc->PokeInt(lfsym::InterestScenario3, 3);
  doc->PokeInt(lfsym::InterestScenario4, 4);
  m_years = doc->PlanMaturityAge() - doc->InsAgeForCalcEngine();
  if (m_years < 1) m_years = 1;
  SetYears(Dated(scenario, 122), 0, m_years, 0.0, 0);
  // 4. Policy options and the case.
  HSCINSTANCE policy = SERFPEEK_NumSubClasses(didu, kw::kPolicySC) > 0
                           ? SERFIO_OrdinaltoSCInstance(didu, kw::kPolicySC, 1)
                           : SERFIO_NewSCInstance(didu, kw::kPolicySC);
  HSCINSTANCE deposit = SERFPEEK_NumSubClasses(didu, kw::kDepositSC) > 0
                            ? SERFIO_OrdinaltoSCInstance(didu, kw::kDepositSC, 1)
                            : SERFIO_NewSCInstance(didu, kw::kDepositSC);
  HSCINSTANCE plan4 = SERFIO_NewSCInstance(didu, kw::kCaseSC);
  // The proposal's id; a proposal not stored yet (id -1) gets 0, an id the result cursor can stand on.
  const long proposalId = doc->GetLF()->GetId();
  DIDU_UserIDSet(plan4, proposalId >= 0 ? proposalId : 0);
  WritePolicy(policy, deposit, plan4);
  // 7. Face amount.
  WriteFace(plan4);
  // 8. Participants, coverages and riders.
  WriteParticipants(policy, plan4);
  // 9. Closing keywords.
  const long maturity = AdjustJulianByModPeriods(m_policyDate, m_years, 1);
  SERFIO_PutJulian(plan4, 181, maturity);
  SERFIO_PutJulian(plan4, 133, maturity);
  GSession* session = doc->GetSession();
  if (session && session->IsHeadOffice()) doc->PokeInt(lfsym::AmountAbove2000000, 0);
  SERFIO_PutRealNum(policy, kw::kPremiumFactor, doc->PeekDouble(lfsym::CostOfInsuranceMultiplier) * 100.0);
  SERFIO_PutRealNum(policy, kw::kFeeFactor, doc->PeekDouble(lfsym::HeadOfficeFactor) * 100.0);
  SERFIO_PutBoolType(policy, kw::kCommissionOverride, doc->PeekDouble(lfsym::ProposalField18607) != 0.0);
  SERFIO_PutRealNum(policy, kw::kCommissionRate, doc->PeekDouble(lfsym::FirstYearCommissionRate) * 100.0);
  SERFIO_PutBoolType(policy, kw::kWaiveFee, doc->PeekInt(lfsym::SecondClientShown) != 1);
  // 10. The input dump, and for head office its report.
  if (doc->PeekInt(lfsym::WriteTheEngineInput) != 0 && WriteDump("LIFE.SRF") && session && session->IsHeadOffice())
    RunSerfscan(doc->PeekString(lfsym::ProposalName), DataFolder(), "LIFE.SRF", "LifeDICT.Ini");
  return true;
}

void GLFEngineAdaptor::WritePolicy(HSCINSTANCE policy, HSCINSTANCE deposit, HSCINSTANCE plan) {
  GLFDocument* doc = Doc();
  GSession* session = doc->GetSession();
  // Head-office terms come from the session only.
  SERFIO_PutBoolType(policy, kw::kSpecialTerms, session && session->IsHeadOffice() ? 1 : 0);
  SERFIO_PutRealNum(policy, kw::kCommissionValue, 0.0);
  SERFIO_PutJulian(plan, kw::kStartDate, m_policyDate);
  SERFIO_PutJulian(plan, 132, m_policyDate);
  SERFIO_PutInteger(plan, kw::kBasisSource, 2);
  const int kind = doc->PeekInt(lfsym::CoverageKind);
  SERFIO_PutInteger(policy, kw::kJointType, kind == 21 ? 1 : kind == 24 ? 3 : 2);
  SERFIO_PutRealNum(policy, kw::kBaseFace, doc->PeekDouble(lfsym::BasicSumInsured));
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

void GLFEngineAdaptor::WriteFace(HSCINSTANCE plan) {
  GLFDocument* doc = Doc();
  SetYears(Dated(plan, 113), 0, m_years, doc->PeekDouble(lfsym::BasicSumInsured), 0);
}
