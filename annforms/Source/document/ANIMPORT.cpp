// An annuity proposal imported from an exchange file the session exported: a new record of the product type
// filled by the session's proposal reader, its sets checked as a stored proposal's.
#include "ANDOCUM.h"
#include "Log.h"
#include "ansym.h"
#include "sharedforms/GSession.h"

GANRec* GANDocument::ImportAN(DDataManager*, const char* file, int productType) {
  if (!CreateProposalRec(productType)) return nullptr;
  GANRec* rec = GetAN();
  if (!rec || !m_pSession) return nullptr;
  // The session refuses a file it cannot read (its own message).
  if (!m_pSession->ImportProposal(rec, m_pSession->GetProposals(), ansym::LineRecord, file)) return nullptr;
  const std::string why = rec->CheckBlobs();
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
