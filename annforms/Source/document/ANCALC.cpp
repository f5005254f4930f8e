// The annuity calculation: rate freshness before the engine runs, the choice between the joint and the ordinary
// road, the results into the proposal and the report data; the engine adaptor's making.
#include <cstdint>
#include <string>

#include "ANDOCUM.h"
#include "DRecSet.h"
#include "Dates.h"
#include "Log.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GEngineAdaptor.h"
#include "sharedforms/GRates.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GTool.h"

namespace {

GANDocument::AdaptorFactory gAdaptorFactory = nullptr;

bool IsOpenStatus(int status) { return status == 0 || status == 3 || status == 4; }

constexpr int kSolved[] = {ansym::SolveFor1, ansym::SolveFor1 + 1, ansym::SolveFor1 + 2, ansym::SolveFor1 + 3};

}  // namespace

void GANDocument::SetAdaptorFactory(AdaptorFactory factory) { gAdaptorFactory = factory; }
GANDocument::AdaptorFactory GANDocument::GetAdaptorFactory() { return gAdaptorFactory; }

bool GANDocument::LoadEngine() {
  UnloadEngine();
  SetupQueries();
  m_pEngineAdaptor = gAdaptorFactory ? gAdaptorFactory(this) : nullptr;
  if (!m_pEngineAdaptor) CLog::Printf("annforms: no annuity engine adaptor could be made\n");
  return m_pEngineAdaptor != nullptr;
}

// ---- Rate predicates

bool GANDocument::IsCommonRateNewer() const {
  const int64_t own = GRateTools::FillDateStruct(PeekJulian(ansym::DateRatesProposalWasPriced),
                                                 PeekString(ansym::TextStampRatesProposalWas), 0.0);
  const int64_t common = GRateTools::FillDateStruct(PeekJulian(allsym::DateOfTheCurrentRates),
                                                    PeekString(allsym::StampOfTheCurrentRates), 0.0);
  return common > own;
}

bool GANDocument::ShouldUpdateStructRate() const {
  const int product = PeekInt(allsym::ProductType);
  return !(IsOpenStatus(PeekInt(allsym::Submitted)) && product >= 8 && product <= 11 &&
           PeekJulian(allsym::LastCalculationDate) == GDocument::GetDate(1));
}

bool GANDocument::IsQuotationPendingRejected() const { return IsOpenStatus(PeekInt(allsym::Submitted)); }

bool GANDocument::ShouldUpdateRates() const {
  if (IsHeadOffice() && PeekInt(ansym::ProposalCameCentralDatabase) != 0) return false;
  return IsQuotationPendingRejected();
}

bool GANDocument::IsRateValid() const {
  GSessionInfo* info = m_pSession ? m_pSession->GetSessionInfo() : nullptr;
  GControlDocument* control = info ? info->m_pControlDocument : nullptr;
  return PeekJulian(ansym::DateRatesProposalWasPriced) == PeekJulian(allsym::DateOfTheCurrentRates) &&
         PeekString(ansym::TextStampRatesProposalWas) == PeekString(allsym::StampOfTheCurrentRates) && control &&
         control->IsRateValid() != 0;
}

bool GANDocument::UpdateRates(int productType) {
  PokeJulian(ansym::DateRatesProposalWasPriced, PeekJulian(allsym::DateOfTheCurrentRates));
  PokeString(ansym::TextStampRatesProposalWas, PeekString(allsym::StampOfTheCurrentRates).c_str());
  if (IsOpenStatus(PeekInt(allsym::Submitted))) {
    PokeJulian(ansym::EffectiveDate, GetSystemJulian());
    PokeString(ansym::TimeTextEffectiveDate, GTool::GetSystemTimeString().c_str());
    ResetRates(productType);
    ResetHOFields(productType);
    ResetCurICARates();
    ResetCalcICARates();
    ResetCalcCPIRates();
    ResetCurCPIRates();
    SetRateMacCode();
    if (GANRec* rec = GetAN()) {
      if (productType == 11)
        rec->SaveStructuredSet();
      else if (productType >= 8 && productType <= 10)
        rec->SaveNonStructuredSet();
    }
  }
  return true;
}

// ---- Calculate

void GANDocument::ClearWorkVariables() {
  for (int i = 0; i < 4; ++i) PokeDouble(ansym::JointInput1 + i, -1.0);
  PokeDouble(ansym::JointDivisorInput, -1.0);
  PokeDouble(ansym::JointPremiumInput, -1.0);
  for (int i = 0; i < 4; ++i) PokeInt(ansym::JointIntInput1 + i, -1);
  HVector four = VecCreate(2, 0, 0);
  for (int i = 0; i < 4; ++i) VecLLSetValI(four, i, -1.0);
  PokeVector(ansym::FirstRunValues, four);
  PokeVector(ansym::EffectiveCommissionRates, four);
  PokeVector(ansym::ColumnAnnuityAmounts, four);
  VecDestroy(four);
  m_dIncreasePercentOverride = -1.0;
}

bool GANDocument::IsJointRoad() const {
  const int product = PeekInt(allsym::ProductType);
  const int type = PeekInt(ansym::AnnuityType);
  const int increase = PeekInt(ansym::NewInc);
  return (product == 9 || product == 10) &&
         (type == antc::ANANNUITYTYPES::JointLife || type == antc::ANANNUITYTYPES::TemporaryJointLife) &&
         !(increase >= antc::ANINCREASES::FullCPIImmediate && increase <= antc::ANINCREASES::PartialCPIDeferred);
}

bool GANDocument::Calculate() {
  GANRec* rec = GetAN();
  m_sCalcFailure.clear();
  m_bCalculated = false;
  if (!rec) return false;
  if (PeekInt(ansym::ReadOnlyProposal) != 0) {
    SetupQueries();
    rec->InitialiseResults();
    PokeDataManager(allsym::ResultsOfTheCalculation, rec->GetResults());
    SetUpICALC();
    return true;
  }
  const int product = PeekInt(allsym::ProductType);
  // Once the proposal takes the rates of the day it is modified, whatever follows: closing asks to save it.
  auto updateRates = [this, rec, product] {
    UpdateRates(product);
    SetModifiedFlag(true);
    rec->SetModifiedFlag(true);
  };
  GSessionInfo* info = m_pSession ? m_pSession->GetSessionInfo() : nullptr;
  GControlDocument* control = info ? info->m_pControlDocument : nullptr;
  const bool unattended = PeekInt(allsym::UnattendedMode) != 0;
  const bool forced = unattended && PeekInt(allsym::ForceNewRatesOfBatchPrinting) != 0;
  if ((!unattended || forced) && ShouldUpdateStructRate() && control) {
    const bool fileNewer = control->IsRateNewer() != 0;
    if (IsCommonRateNewer() || fileNewer || forced) {
      bool reloaded = false;
      if (fileNewer) {
        control->LoadGlobalRates(0, m_pSession);
        reloaded = true;
      }
      if (ShouldUpdateRates() || forced) {
        updateRates();
        if (!unattended && !reloaded) control->DisplayRateUpdateMsg(PeekJulian(ansym::DateRatesProposalWasPriced));
      }
    }
    if (!IsRateValid() && PeekInt(ansym::ProposalCameCentralDatabase) == 0) {
      PokeInt(allsym::AnnuityRatesValid, 0);
      if (control->DisplayRateExpiredMsg() != 1) updateRates();
      if (!IsHeadOffice()) return false;
    } else if (PeekInt(allsym::RateFilesValid) == 0) {
      control->DisplayErfFilesExpiredMsg();
    }
  }
  ClearWorkVariables();
  m_bJointResults = false;
  const bool done = IsJointRoad() ? CalculateJoint() : GDocument::Calculate();
  if (!done) return false;
  if (DDataManager* results = PeekDataManager(allsym::ResultsOfTheCalculation))
    GTool::CopyFlatStructure(rec->GetTmpResult(), results, "ANRESLTS", "ANCTL.CTL");
  ApplyJointResults(*rec->GetTmpResult());
  rec->SaveResults();
  m_bCalculated = true;
  return true;
}

std::string GANDocument::GetSolveFailure() const {
  if (!m_bCalculated) return std::string();
  const bool fr = m_pSession && m_pSession->GetLanguage() == 1;
  const int product = PeekInt(allsym::ProductType);
  const int columns = product == 11 || PeekInt(ansym::LumpSumsOnly) == 1 ? 1 : GuaranteeCount() < 1 ? 1 : GuaranteeCount();
  std::string unsolved;
  for (int i = 0; i < columns && i < 4; ++i)
    if (PeekDouble(kSolved[i]) == -1.0) unsolved += (unsolved.empty() ? "" : ", ") + std::to_string(i + 1);
  if (unsolved.empty()) return std::string();
  return fr ? "Aucune solution n'a \351t\351 trouv\351e pour la colonne " + unsolved +
                  " de la cotation: elle n'a pas de montant. Changez la prime, le revenu ou la garantie."
            : "No solution was found for quotation column " + unsolved +
                  ": it shows no amount. Change the premium, the income or the guarantee.";
}

void GANDocument::SetUpICALC() {
  int columns = 0;
  if (PeekInt(allsym::ProductType) == 11) {
    BuildNotesListe();
  } else if (PeekInt(ansym::LumpSumsOnly) != 1) {
    columns = SetUpGuarPeriods();
    for (int i = 0; i < columns; ++i) CreateGuarPer(m_iGuarYears[i], m_iGuarMonths[i], m_iGuarAge[i], m_iGuarKind[i], i);
  }
  PokeInt(ansym::UnableToSubmit, UnableToSubmitAPV() && IsHeadOffice() && columns == 0 ? 1 : 0);
  if (PeekInt(ansym::FinalQuotation) != 0 || PeekInt(ansym::UnableToSubmit) != 0)
    if (GANRec* rec = GetAN()) BuildSchedule(rec->GetResults());
  DoReportVariables();
}
