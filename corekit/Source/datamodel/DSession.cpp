/*
 * Opens record sets by table name, in memory or over flat files, and closes them again. OpenTable
 * counts one use, which CloseTable takes back before deleting the set.
 */
#include "DSession.h"

#include "DFlatFileFactory.h"
#include "DFlatfileRecSet.h"
#include "DMemRecSet.h"

DSession::DSession(const char* p) : path(p && *p ? p : ".") {}

DSession::~DSession() = default;

bool DSession::CloseTable(DRecSet* set) {
  if (!set) return false;
  set->UnUse();
  // Deletes the set whatever uses remain, so no one else may still hold it.
  delete set;
  return true;
}

DMemSession::DMemSession() : DSession(".") {}

DRecSet* DMemSession::OpenTable(const char* name, DDataManager* owner) {
  DRecSet* set = new DMemRecSet(LoadSymTable(name), owner);
  set->Use();
  return set;
}

// Takes ownership of f; the sets opened here are handed the same pointer.
DFlatfileSession::DFlatfileSession(const char* directory, DFlatFileFactory* f) : DSession(directory), factory(f) {}

DFlatfileSession::~DFlatfileSession() { delete factory; }

DRecSet* DFlatfileSession::OpenTable(const char* name, DDataManager* owner) {
  DRecSet* set = new DFlatfileRecSet(LoadSymTable(name), owner, factory, path.c_str(), name);
  set->Use();
  return set;
}

bool DFlatfileSession::FileFlush(DRecSet* set) {
  auto* stored = dynamic_cast<DFlatfileRecSet*>(set);
  return stored && stored->FileFlush();
}
