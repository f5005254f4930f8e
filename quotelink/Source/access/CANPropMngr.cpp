// The annuity proposal's record access (see CANPropMngr.h and this folder's README for the kinds and modes).
#include "CANPropMngr.h"

#include "ANDOCUM.h"
#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "GANRec.h"
#include "Log.h"
#include "allsym.h"
#include "ansym.h"
#include "QuoteIds.h"
#include "sharedforms/GSession.h"

namespace {

// The single record's fields into the set's current record, which keeps its id; the set stored.
bool CopyInto(DRec& single, DRecSet& set) {
  const long id = set.GetIndex();
  DBinaryClipBuffer image(1, 1);
  if (!single.PutInClipBuffer(image)) return false;
  image.Reset();
  const bool read = set.GetFromClipBuffer(image);
  set.AssignId(id);
  return set.Flush() && read;
}

void Refused(const char* what, int symbol, int mode, int kind) {
  CLog::PrintHeader(__FILE__, __LINE__);
  CLog::Printf("%s %d refused: mode %d at kind %d names no record\n", what, symbol, mode, kind);
}

}  // namespace

CANPropMngr::CANPropMngr(DDataManager* document) : m_pDocument(document) {
  auto* doc = dynamic_cast<GANDocument*>(document);
  m_pRec = doc ? doc->GetAN() : nullptr;
  if (m_pRec) {
    m_pLives = m_pRec->GetLives();
    m_pPremiums = m_pRec->GetPremiums();
    m_pPayments = m_pRec->GetPayments();
    m_pLumpSums = m_pRec->GetLumpSums();
    m_pResults = m_pRec->GetResults();
    m_pLife = m_pRec->GetTmpLife();
    m_pPremium = m_pRec->GetTmpPrem();
    m_pPayment = m_pRec->GetTmpPaymnt();
    m_pLumpSum = m_pRec->GetTmpLumpSum();
    m_pResult = m_pRec->GetTmpResult();
    // What the sets held in memory gives way to what the proposal record keeps.
    const struct {
      int blob;
      DRecSet* set;
    } reload[] = {{ansym::LivesRows, m_pLives}, {ansym::PremiumRows, m_pPremiums}, {ansym::ResultRows, m_pResults}};
    for (const auto& r : reload) {
      if (!GANRec::ReadSet(*m_pRec, r.blob, *r.set)) {
        CLog::PrintHeader(__FILE__, __LINE__);
        CLog::Printf("the proposal's rows of %d do not read: the set is empty\n", r.blob);
      }
      r.set->Rewind();
    }
  }
  m_iKind = kDocument;
}

CANPropMngr::CANPropMngr(GSession* session) : m_pSession(session) {
  m_pStored = session ? session->GetProposals() : nullptr;
  if (m_pStored) m_pStored->Rewind();
  m_iKind = kStored;
}

int CANPropMngr::select(int kind) {
  if (kind != kCurrent) m_iKind = kind;
  return m_iKind;
}

DRecSet* CANPropMngr::setSlot(int kind) {
  switch (kind) {
    case kPremiums: return m_pPremiums;
    case kLives: return m_pLives;
    case kPayments: return lifeRows(1);
    case kLumpSums: return lifeRows(0);
    case kStored: return m_pStored;
    case kResults: return m_pResults;
    case kUnbound7: return m_pSet7;
    case kUnbound9: return m_pSet9;
    default: return nullptr;
  }
}

DRec* CANPropMngr::recordSlot(int kind) const {
  switch (kind) {
    case kPremiums: return m_pPremium;
    case kLives: return m_pLife;
    case kPayments: return m_pPayment;
    case kLumpSums: return m_pLumpSum;
    case kResults: return m_pResult;
    case kUnbound7: return m_pRec7;
    case kUnbound9: return m_pRec9;
    default: return nullptr;
  }
}

DRecSet* CANPropMngr::getRecordSet(int kind) { return setSlot(select(kind)); }
DRec* CANPropMngr::getRecord(int kind) { return recordSlot(select(kind)); }

bool CANPropMngr::firstRecord(int kind) {
  const int k = select(kind);
  DRecSet* set = setSlot(k);
  if (k == kStored || k == kNone || !set) return false;
  set->Rewind();
  return nextRecord(k);
}

bool CANPropMngr::nextRecord(int kind) {
  const int k = select(kind);
  DRecSet* set = setSlot(k);
  if (!set || !recordSlot(k)) return false;
  if (!set->Skip(1)) return false;
  if (k == kLives) reloadLifeRows();
  return true;
}

void CANPropMngr::reloadLifeRows() { m_bDue[0] = m_bDue[1] = true; }

DRecSet* CANPropMngr::lifeRows(int which) {
  DRecSet*& slot = which == 0 ? m_pLumpSums : m_pPayments;
  if (!m_bDue[which] || !slot || !m_pLives) return slot;
  m_bDue[which] = false;
  const int blob = which == 0 ? ansym::LumpSumRows : ansym::IncomeRows;
  DBlobClipBuffer image(1, 1);
  m_pLives->Request(blob, image);
  const std::string bytes(reinterpret_cast<const char*>(image.DataPtr()), image.GetBytesUsed());
  LifeRows& kept = m_Cache[which][m_pLives->GetIndex()];
  if (!kept.rows || kept.bytes != bytes) {
    if (!kept.rows) kept.rows = std::make_unique<DMemRecSet>(slot->GetSymTable(), nullptr);
    if (!GANRec::ReadSet(*m_pLives, blob, *kept.rows)) {
      CLog::PrintHeader(__FILE__, __LINE__);
      CLog::Printf("the rows of %d of life %ld do not read: the set is empty\n", blob, m_pLives->GetIndex());
    }
    kept.bytes = bytes;
  }
  slot = kept.rows.get();
  slot->Rewind();
  return slot;
}

bool CANPropMngr::addRecord(int kind) {
  const int k = select(kind);
  DRecSet* set = setSlot(k);
  DRec* single = recordSlot(k);
  if (!set || !single) return false;
  if (k >= kPremiums && k <= kLumpSums) resetRecord(k);
  if (!set->Append()) return false;
  const long id = set->GetIndex();
  single->AssignId(id);
  CopyInto(*single, *set);
  set->Goto(id);
  if (k == kLives) reloadLifeRows();
  return true;
}

bool CANPropMngr::saveRecord(int kind) {
  const int k = select(kind);
  DRecSet* set = setSlot(k);
  DRec* single = recordSlot(k);
  if (!set || !single || k == kNone || k == kUnbound9) return false;
  CopyInto(*single, *set);
  switch (k) {
    case kPremiums:
    case kLives:
    case kResults:
    case kUnbound7: {
      const int blob = k == kPremiums ? ansym::PremiumRows
                       : k == kLives  ? ansym::LivesRows
                       : k == kResults ? ansym::ResultRows
                                       : qlid::EngineResultRows;
      if (m_pRec) GANRec::WriteSet(*m_pRec, blob, *set);
      break;
    }
    case kPayments:
    case kLumpSums: {
      if (!m_pLives || !m_pLife) break;
      // The rows go into the current life's blob, in the life set and in the life being edited; the life's other
      // fields, written but not saved yet, are kept.
      const int blob = k == kPayments ? ansym::IncomeRows : ansym::LumpSumRows;
      const long id = m_pLives->GetIndex();
      GANRec::WriteSet(*m_pLives, blob, *set);
      m_pLives->Flush();
      GANRec::WriteSet(*m_pLife, blob, *set);
      m_pLives->Goto(id);
      break;
    }
    default:
      break;
  }
  return true;
}

bool CANPropMngr::resetRecord(int kind) {
  const int k = select(kind);
  DRec* single = recordSlot(k);
  if (!m_pRec || !single) return true;
  switch (k) {
    case kPremiums: m_pRec->ResetPremium(single); break;
    case kLives: m_pRec->ResetLife(single); break;
    case kPayments: m_pRec->ResetPayment(single); break;
    case kLumpSums: m_pRec->ResetLumpSum(single); break;
    default: break;
  }
  return true;
}

bool CANPropMngr::findProposal(const std::string& reference) {
  select(kStored);
  if (!m_pStored) return false;
  m_pStored->Rewind();
  while (m_pStored->Skip(1))
    if (m_pStored->PeekString(ansym::ReferenceNumber) == reference) return true;
  return false;
}

FieldRefStruct CANPropMngr::getFieldRef(int symbol) {
  m_Ref = FieldRefStruct{};
  m_Ref.symbol = symbol;
  if (m_iKind == kDocument)
    m_Ref.document = m_pDocument;
  else
    m_Ref.recordSet = setSlot(m_iKind);
  return m_Ref;
}

FieldRefStruct CANPropMngr::target(int symbol, int mode) {
  m_Ref = FieldRefStruct{};
  m_Ref.symbol = symbol;
  const bool toSets = m_iKind == kStored || mode == kStored;
  if (mode == kDocument) {
    m_Ref.document = m_pDocument;
  } else if (mode == kCurrent) {
    if (toSets)
      m_Ref.recordSet = setSlot(m_iKind);
    else if (m_iKind == kDocument)
      m_Ref.document = m_pDocument;
    else
      m_Ref.record = recordSlot(m_iKind);
  } else if (mode >= kPremiums && mode <= kUnbound9) {
    if (toSets)
      m_Ref.recordSet = setSlot(mode);
    else
      m_Ref.record = recordSlot(mode);
  }
  return m_Ref;
}

namespace {
DDataManager* Holder(const FieldRefStruct& ref) {
  return ref.recordSet ? ref.recordSet : ref.record ? ref.record : ref.document;
}
}  // namespace

#define PLN_POKE(Name, Type, Call)                                          \
  FieldRefStruct CANPropMngr::Name(int symbol, int mode, Type value) {    \
    const FieldRefStruct ref = target(symbol, mode);                      \
    if (DDataManager* d = Holder(ref))                                    \
      d->Call(symbol, value);                                             \
    else                                                                  \
      Refused(#Name, symbol, mode, m_iKind);                              \
    return ref;                                                           \
  }
PLN_POKE(pokeInt, int, PokeInt)
PLN_POKE(pokeLong, long, PokeLong)
PLN_POKE(pokeDouble, double, PokeDouble)
PLN_POKE(pokeJulian, TJulian, PokeJulian)
PLN_POKE(pokeString, std::string, PokeString)
PLN_POKE(pokeVector, HVector, PokeVector)
#undef PLN_POKE
