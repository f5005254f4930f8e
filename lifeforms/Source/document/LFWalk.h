// Walking the participant set: from the first record, and back to the record it stood on where a rule says so.
#pragma once

#include "DRecSet.h"
#include "TJulian.h"
#include "Values.h"

// Puts the set back on the record it stood on when the walk began (a set that stood on none is left alone).
class LFKeepPlace {
 public:
  explicit LFKeepPlace(DRecSet* set) : m_set(set), m_id(set ? set->GetIndex() : -1), m_valid(set && set->Valid()) {}
  ~LFKeepPlace() {
    if (m_set && m_valid) m_set->Goto(m_id);
  }
  LFKeepPlace(const LFKeepPlace&) = delete;
  LFKeepPlace& operator=(const LFKeepPlace&) = delete;

 private:
  DRecSet* m_set;
  long m_id;
  bool m_valid;
};

// Calls visit on each record from the first until it answers false; a null set is empty.
template <class Visit>
void LFWalk(DRecSet* set, Visit visit) {
  if (!set) return;
  set->Rewind();
  while (set->Skip(1))
    if (!visit()) return;
}

// The same walk for questions that only read: each record's fields are read where they are stored
// (LFStoredInt, LFStoredDate), not loaded whole. The set is to be put back by the caller (LFKeepPlace).
template <class Visit>
void LFWalkStored(DRecSet* set, Visit visit) {
  if (!set) return;
  set->Rewind();
  while (set->SkipStored())
    if (!visit()) return;
}

inline int LFStoredInt(DRecSet* set, int id) { return set->PeekStoredInt(id); }

inline LONG LFStoredDate(DRecSet* set, int id) {
  DJulian value;
  DDataManager* holder = nullptr;
  if (DSym* sym = set->DeepLookup(id, holder)) {
    if (holder == set)
      set->RequestStored(sym, value);
    else
      holder->Request(sym, value);
  }
  return TJulian(value);
}
