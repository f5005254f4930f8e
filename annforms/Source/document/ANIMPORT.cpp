// An annuity proposal imported from an exchange file the session exported: a new record of the product type
// filled by the session's proposal reader, its sets checked as a stored proposal's, then priced and flagged as a
// loaded proposal is.
#include "ANDOCUM.h"
#include "allsym.h"
#include "Log.h"
#include "ansym.h"
#include "sharedforms/GSession.h"

GANRec* GANDocument::ImportAN(DDataManager*, const char* file, int productType) {
  if (!CreateProposalRec(productType)) return nullptr;
  GANRec* rec = GetAN();
  if (!rec || !m_pSession) return nullptr;
  // The session refuses a file it cannot read (its own message).
  if (!m_pSession->ImportProposal(rec, m_pSession->GetProposals(), ansym::LineRecord, file)) return nullptr;
  std::string why = rec->CheckBlobs();
  if (why.empty() && !rec->TakeKeptVariableRates()) why = "its returns grid does not read whole";
  if (!why.empty()) {
    CLog::Printf("annforms: the imported proposal %s is refused: %s\n", file ? file : "", why.c_str());
    return nullptr;
  }
  // Neither the central database's origin (which lets expired rates through) nor the calculation's debug dumps
  // come with a file: an imported proposal starts without them, as a new or copied one does.
  rec->PokeInt(ansym::ProposalCameCentralDatabase, 0);
  rec->PokeInt(ansym::DebugDumpsOfTheCalculation, 0);
  rec->UpdatePropAgent();
  return rec;
}

bool GANDocument::ImportProposalRec(const char* file, int productType) {
  GANRec* rec = ImportAN(this, file, productType);
  if (!rec) return false;
  PokeInt(allsym::ProductType, productType);
  GANRateCalc* rates = rec->GetRateRoutines();
  rates->m_iContractTableNumber = PeekInt(ansym::StoredContractTableNumber);
  rates->LoadRates(productType, 0, this);
  InitialiseSet(productType);
  const auto open = [this] {
    const int status = PeekInt(allsym::Submitted);
    return status == 0 || status == 3 || status == 4;
  };
  if (open()) {
    GetVersion(productType);
    PokeInt(allsym::Submitted, PeekInt(ansym::PremiumDateLate) ? 4 : 0);
  }
  // Read-only: a proposal the back office holds, for anyone but head office; otherwise the setting of the day.
  const bool headOffice = IsHeadOffice();
  PokeInt(ansym::ReadOnlyProposal, !headOffice && !open() ? 1 : PeekInt(allsym::OpenProposalsReadOnly));
  ResetCurICARates();
  ResetCurCPIRates();
  ExistenceOfImmediate();
  ExistenceOfLumpSums();
  UpdateRates(productType);
  const int finalQuotation = PeekInt(ansym::FinalQuotation);
  PokeInt(ansym::FinalQuotationShown, finalQuotation);
  PokeInt(ansym::FinalQuotationAtLoad, finalQuotation);
  PokeInt(ansym::UnableToSubmit, headOffice && UnableToSubmitAPV() ? 1 : 0);
  PokeDouble(ansym::OriginalValue, 0.0);
  rates->LoadNewPolicyFees(productType, this);
  SaveSet(productType);
  return SetupQueries();
}
