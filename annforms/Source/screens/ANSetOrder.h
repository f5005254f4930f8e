// The date order of the record sets the list and single-record pages edit.
#pragma once

#include "DRecSet.h"

namespace an_screens {

// Whether the set's current record's date is not after the next record's; true off a record or on the last.
// The set is left where it was.
inline bool DateInOrder(DRecSet* set, int field) {
  if (!set || !set->Valid()) return true;
  const long here = set->GetIndex();
  const long date = set->PeekJulian(field);
  if (!set->Skip(1)) {
    set->Goto(here);
    return true;
  }
  const long next = set->PeekJulian(field);
  set->Goto(here);
  return date <= next;
}

// A bubble sort by inOrder (asked with the set on a record): only records out of order are exchanged, so
// records of equal dates keep their order. The set is rewound after.
template <class InOrder>
void SortByDate(DRecSet& set, InOrder inOrder) {
  bool exchanged = false;
  set.Rewind();
  for (;;) {
    if (!set.Skip(1)) {
      if (!exchanged) break;
      exchanged = false;
      set.Rewind();
      continue;
    }
    if (inOrder()) continue;
    const long here = set.GetIndex();
    if (!set.Skip(1)) break;
    const long next = set.GetIndex();
    set.Goto(here);
    set.Swap(next);
    exchanged = true;
  }
  set.Rewind();
}

}  // namespace an_screens
