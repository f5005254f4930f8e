// The engine's result tables as read-only record sets. Every record lives in the engine: a set only moves the
// engine's cursor over one kind of result table and has the engine render a field when one is asked for. The
// session opens and closes such sets for one engine adaptor.
#pragma once

#include <vector>

#include "DRec.h"
#include "DRecSet.h"
#include "DSession.h"
#include "ModChain.h"

class IDiduEngineAdaptor;

class PLN_EXPORT IPmRenderRecSet : public DRecSet {
 public:
  // Over the table's symbols; registered with the adaptor; no record (state 4). Takes the cursor over.
  IPmRenderRecSet(DSymTable* table, IDiduEngineAdaptor* adaptor, PMCURSOR cursor, long kind);
  // Closes the cursor.
  ~IPmRenderRecSet() override;

  using DDataManager::Request;
  // The engine renders the field of the symbol's id on the cursor's record, by the symbol's type code; its
  // "not rendered" answers are handed on as values. False for types the engine does not render.
  bool Request(DSym* sym, DDataObject& target) const override;
  // The image of the current record as the engine renders it.
  bool PutInClipBuffer(DDataObject& buffer) override;

  // The table cannot be changed: each answers false.
  bool Clear() override;
  bool LoadDefault() override;
  bool Zap() override;
  bool Append() override;
  bool Insert() override;
  bool Store() override;
  bool Abandon() override;
  bool Flush() override;
  bool Delete() override;
  bool IsNew() override;

  bool ExecuteQuery() override { return true; }
  long CreateNewRecId() override { return 0; }
  // Puts the engine's cursor on the current id; true when the engine got there.
  bool Load() override;
  long GetRecordCount() override;
  long GetFirstRecId() override;
  long GetLastRecId() override;
  // Asked of the engine's cursor (placed on the current record by Load); -1 at the ends.
  long GetNextRecId() override;
  long GetPrevRecId() override;

  long GetKind() const { return kind; }
  PMCURSOR GetCursor() const { return cursor; }
  IDiduEngineAdaptor* GetAdaptor() const { return adaptor; }
  // The engine is about to go: closes the cursor and forgets the engine; the set answers as an empty table
  // from then on.
  void ReleaseEngine();

 private:
  ModChain* Chain() const;

  long kind;
  PMCURSOR cursor;               // owned
  IDiduEngineAdaptor* adaptor;   // not owned
};

class PLN_EXPORT IPmRenderSession : public DSession {
 public:
  // Path "."; the tables record registers with the adaptor.
  explicit IPmRenderSession(IDiduEngineAdaptor* adaptor);
  // Result tables still open are released from the engine (they stay the holders' to delete).
  ~IPmRenderSession() override;

  // Null: result tables are opened with CreateTable.
  DRecSet* OpenTable(const char* table, DDataManager* owner) override;
  // A set over the symbol table of that name and the engine's cursor over that kind, with one use taken for
  // the caller and named by the kind's field of the tables record. Null when no loaded table has the name or
  // the engine knows no such kind. The adaptor argument is not used (the session's own serves).
  DRecSet* CreateTable(const char* table, IDiduEngineAdaptor* unused, long kind);
  // Empties the kind's field, gives up the caller's use and deletes the set; false for a set that is not a
  // result table.
  bool CloseTable(DRecSet* set) override;

  IDiduEngineAdaptor* GetAdaptor() const { return adaptor; }
  // One field per kind opened so far (named by its table, id TableFieldId(kind)): the set last opened for the kind.
  DRec& GetTables() { return tables; }
  // The id of a kind's field: apart from the dictionaries' symbols and the dialogs' control ids (the record is
  // reached by deep lookups through the adaptor, so a field of id 2 would be taken for a dialog's Cancel).
  static int TableFieldId(long kind) { return kTableIdBase + static_cast<int>(kind); }
  static constexpr int kTableIdBase = 0x30000000;

 private:
  friend class IPmRenderRecSet;
  // A set that is going away leaves the open list and the kind's field (when it names the set).
  void Forget(IPmRenderRecSet* set);

  IDiduEngineAdaptor* adaptor;  // not owned
  DRec tables;
  std::vector<IPmRenderRecSet*> open;  // not owned
};
