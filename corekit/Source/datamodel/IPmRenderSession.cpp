/*
 * Opens and tracks the record sets over an engine's results. CreateTable enters a set in open and
 * in the field of tables that belongs to its kind; Forget, called from the set's destructor,
 * undoes both. Sets still open when the session ends are cut off from the engine but not deleted.
 */
#include "IPmRenderSession.h"

#include <algorithm>
#include <new>

#include "DHashTable.h"
#include "IDiduEngineAdaptor.h"

IPmRenderSession::IPmRenderSession(IDiduEngineAdaptor* a)
    : DSession("."), adaptor(a), tables(LoadDynamicSymTable(), a, 0) {}

IPmRenderSession::~IPmRenderSession() {
  // Sets still open would otherwise reach an engine that is about to be unloaded.
  std::vector<IPmRenderRecSet*> left;
  left.swap(open);
  for (IPmRenderRecSet* set : left) set->ReleaseEngine();
}

DRecSet* IPmRenderSession::OpenTable(const char*, DDataManager*) { return nullptr; }

DRecSet* IPmRenderSession::CreateTable(const char* table, IDiduEngineAdaptor*, long kind) {
  const char* name = table ? table : "";
  const int id = TableFieldId(kind);
  DSym* field = tables.Lookup(id);
  if (!field) {
    tables.AddField(name, id, "query");
    field = tables.Lookup(id);
  }
  DSymTable* symbols = LoadSymTable(name);
  // The factory answers its empty default table for a name it does not know.
  if (!symbols || !*name || symbols->GetSymTableHash() != Hash(name)) return nullptr;
  PMCURSOR cursor = Mod_PMOpen(adaptor ? adaptor->GetChain() : nullptr, kind);
  if (!cursor) return nullptr;
  IPmRenderRecSet* set = new (std::nothrow) IPmRenderRecSet(symbols, adaptor, cursor, kind);
  if (!set) {
    // No set took over the cursor, so it has to be closed here.
    Mod_PMClose(adaptor ? adaptor->GetChain() : nullptr, cursor);
    return nullptr;
  }
  open.push_back(set);
  if (field) tables.PokeDataManager(field, set);
  set->Use();
  return set;
}

bool IPmRenderSession::CloseTable(DRecSet* set) {
  auto* result = dynamic_cast<IPmRenderRecSet*>(set);
  if (!result) return false;
  if (DSym* field = tables.Lookup(TableFieldId(result->GetKind()))) tables.PokeDataManager(field, nullptr);
  // Logs a use given up that was never taken.
  result->UnUse();
  // The destructor closes the cursor and calls Forget, which takes the set out of open.
  delete result;
  return true;
}

void IPmRenderSession::Forget(IPmRenderRecSet* set) {
  open.erase(std::remove(open.begin(), open.end(), set), open.end());
  DSym* field = tables.Lookup(TableFieldId(set->GetKind()));
  // A later set of the same kind takes over the field, so it is cleared only while it still holds
  // this one.
  if (field && tables.PeekDataManager(field) == set) tables.PokeDataManager(field, nullptr);
}
