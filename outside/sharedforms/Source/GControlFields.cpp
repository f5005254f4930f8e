/*
 * Presents chosen fields of the session's control document as a data manager of its own. The
 * symbol table comes from a cache shared by the process, and both Request and Poke pass the
 * symbol's id on to the control document, so no value is held here. Without a session, its info or
 * a control document, both answer false.
 */
#include "sharedforms/GControlFields.h"

#include <map>
#include <mutex>
#include <vector>

#include "DSymTable.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"

namespace {

// One table per list of ids, kept for the process.
DSymTable* TableOf(std::initializer_list<int> ids) {
  static std::mutex guard;
  static std::map<std::vector<int>, DSymTable*> tables;
  std::lock_guard<std::mutex> lock(guard);
  std::vector<int> key(ids);
  // The reference puts the new table straight into the map. The order of ids is part of the key:
  // {1, 2} and {2, 1} get separate tables.
  DSymTable*& table = tables[key];
  if (!table) {
    DSymTable* shared = LoadSymTable("SHCONFIG");
    table = new DSymTable("");
    int position = 0;
    for (int id : key) {
      // An id that SHCONFIG lacks still gets a symbol, without a name and with code 16, so
      // positions keep matching the list.
      DSym* sym = shared ? shared->Lookup(id) : nullptr;
      table->Add(new DSym(sym ? UnHash(sym->GetHash()) : "", id, position++, sym ? sym->GetCode() : 16));
    }
    table->Use();
  }
  return table;
}

}  // namespace

GControlFields::GControlFields(GSession* session, std::initializer_list<int> ids, DDataManager* owner)
    : DDataManager(TableOf(ids), owner), m_session(session) {}

DDataManager* GControlFields::Control() const {
  GSessionInfo* info = m_session ? m_session->GetSessionInfo() : nullptr;
  return info ? info->m_pControlDocument : nullptr;
}

bool GControlFields::Request(DSym* sym, DDataObject& target) const {
  DDataManager* control = Control();
  return sym && control && control->Request(sym->GetId(), target);
}

bool GControlFields::Poke(DSym* sym, DDataObject& source) {
  DDataManager* control = Control();
  return sym && control && control->Poke(sym->GetId(), source);
}
