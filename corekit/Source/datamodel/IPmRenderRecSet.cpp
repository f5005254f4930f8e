/*
 * A read-only record set over an engine cursor: values are rendered on request from the record the
 * cursor stands on, and the editing methods refuse. Load moves the cursor to recordId, so it has
 * to come before Request. The set owns its cursor and needs the adaptor's chain to close it, which
 * is why the session calls ReleaseEngine on open sets before the engine goes.
 */
#include "IDiduEngineAdaptor.h"
#include "EngineValues.h"
#include "IPmRenderSession.h"
#include "TJulian.h"

IPmRenderRecSet::IPmRenderRecSet(DSymTable* table, IDiduEngineAdaptor* a, PMCURSOR c, long k)
    : DRecSet(table, a), kind(k), cursor(c), adaptor(a) {}

// The cursor is closed while the adaptor can still give its chain. After ReleaseEngine both
// pointers are null and neither step is done again.
IPmRenderRecSet::~IPmRenderRecSet() {
  if (cursor) Mod_PMClose(Chain(), cursor);
  cursor = nullptr;
  if (adaptor && adaptor->GetPmSession()) adaptor->GetPmSession()->Forget(this);
}

ModChain* IPmRenderRecSet::Chain() const { return adaptor ? adaptor->GetChain() : nullptr; }

void IPmRenderRecSet::ReleaseEngine() {
  if (cursor) Mod_PMClose(Chain(), cursor);
  cursor = nullptr;
  // Cleared after the close, since Chain() gets the chain from it. The destructor then no longer
  // calls Forget on a session that may be gone.
  adaptor = nullptr;
  recordId = -1;
  state = StateNone;
}

// The symbol's code picks the render call and its id names the engine field. A code that is
// neither listed nor known to IsEngineCodeType fails.
bool IPmRenderRecSet::Request(DSym* sym, DDataObject& target) const {
  if (!sym) return false;
  ModChain* chain = Chain();
  const int field = sym->GetId();
  const int type = sym->GetCode();
  switch (type) {
    case kTcVector:
      return target.PutVector(Mod_PMRenderVector(chain, cursor, field));
    case kTcCheckBox:
      return target.Put(static_cast<int>(Mod_PMRenderBoolean(chain, cursor, field)));
    case kTcString:
    case kTcPicture:
      return target.Put(Mod_PMRenderString(chain, cursor, field));
    case kTcInteger:
      return target.Put(static_cast<int>(Mod_PMRenderInt(chain, cursor, field)));
    case kTcDate: {
      // The day number; a date target takes it as a date.
      const LONG day = Mod_PMRenderDate(chain, cursor, field);
      return target.Put(static_cast<long>(day)) || target.Put(TJulian(day));
    }
    case kTcDouble:
    case kTcCurrency:
    case kTcPercent:
      return target.Put(Mod_PMRenderReal(chain, cursor, field));
    case kTcLong:
      return target.Put(static_cast<long>(Mod_PMRenderInt(chain, cursor, field)));
    default:
      if (pln::IsEngineCodeType(type)) return pln::PutEngineCode(sym, Mod_PMRenderInt(chain, cursor, field), target);
      return false;
  }
}

bool IPmRenderRecSet::PutInClipBuffer(DDataObject& buffer) {
  // The fields hold nothing of the engine's record until they are rendered into.
  for (int i = 0; i < GetFieldCount(); ++i) {
    DSym* sym = table ? table->GetAt(i) : nullptr;
    if (sym) Request(sym, *fields[static_cast<size_t>(i)]);
  }
  return DRecSet::PutInClipBuffer(buffer);
}

bool IPmRenderRecSet::Clear() { return false; }
bool IPmRenderRecSet::LoadDefault() { return false; }
bool IPmRenderRecSet::Zap() { return false; }
bool IPmRenderRecSet::Append() { return false; }
bool IPmRenderRecSet::Insert() { return false; }
bool IPmRenderRecSet::Store() { return false; }
bool IPmRenderRecSet::Abandon() { return false; }
bool IPmRenderRecSet::Flush() { return false; }
bool IPmRenderRecSet::Delete() { return false; }
bool IPmRenderRecSet::IsNew() { return false; }

bool IPmRenderRecSet::Load() {
  if (!ValidRecId(recordId)) return false;
  if (Mod_PMGoto(Chain(), cursor, recordId) != 0) state = StateValid;
  return state == StateValid;
}

long IPmRenderRecSet::GetRecordCount() { return Mod_PMGetRecordCount(Chain(), cursor); }
long IPmRenderRecSet::GetFirstRecId() { return Mod_PMGetFirstRecordID(Chain(), cursor); }
long IPmRenderRecSet::GetLastRecId() { return Mod_PMGetLastRecordID(Chain(), cursor); }

// The engine is not given an id here, so its answer depends on where the cursor stands and not on
// recordId. At the top the first id is the next one; after the last record the invalid id is
// answered.
long IPmRenderRecSet::GetNextRecId() {
  if (Tof()) return GetFirstRecId();
  if (!Eof() && recordId != GetLastRecId() && ValidRecId(recordId)) return Mod_PMGetNextRecID(Chain(), cursor);
  return GetInvalidRecId();
}

long IPmRenderRecSet::GetPrevRecId() {
  if (Eof()) return GetLastRecId();
  if (!Tof() && recordId != GetFirstRecId() && ValidRecId(recordId)) return Mod_PMGetPrevRecID(Chain(), cursor);
  return GetInvalidRecId();
}
