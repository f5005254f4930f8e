/*
 * Keeps a list of coded entries, each with a period and two values, in the order they were added,
 * and lets a caller walk it with one cursor held in the list. A snapshot is a deep copy of the
 * entries and the cursor, owned by the list; rewinding replaces the live entries with a fresh
 * copy, so one snapshot can be used again. A new list has no cursor, so a walk has to begin with a
 * reset. Each exported call that takes a list checks its tag first and does nothing, or returns
 * zero or null, when the check fails.
 */
#include "CalcErrs.h"

#include <new>

#include "Log.h"

struct CalcErrEntry {
  WORD code;
  WORD period;
  double a;
  double b;
  CalcErrEntry* next;
};

struct CalcErrSnapshot {
  CalcErrEntry* entries;
  CalcErrEntry* cursor;
  CalcErrSnapshot* next;
};

struct CalcErrList {
  CalcErrEntry* first;
  CalcErrEntry* cursor;
  CalcErrSnapshot* snapshots;
  uint32_t tag;
  CalcErrEntry* last;  // end of the entries, so that appending is not a walk
};

namespace {

bool Valid(const CalcErrList* list) { return list && list->tag == CALCERRS_TAG; }

void FreeEntries(CalcErrEntry* e) {
  while (e) {
    CalcErrEntry* next = e->next;
    delete e;
    e = next;
  }
}

// Copies the chain from first; *copyOfMark names the copy of mark (null when mark is not among them). A
// memory shortage ends the copy where it is.
CalcErrEntry* CopyEntries(const CalcErrEntry* first, const CalcErrEntry* mark, CalcErrEntry** copyOfMark,
                          CalcErrEntry** lastCopy) {
  CalcErrEntry* head = nullptr;
  CalcErrEntry* tail = nullptr;
  *copyOfMark = nullptr;
  for (const CalcErrEntry* e = first; e; e = e->next) {
    auto* c = new (std::nothrow) CalcErrEntry{e->code, e->period, e->a, e->b, nullptr};
    if (!c) break;
    (tail ? tail->next : head) = c;
    tail = c;
    if (e == mark) *copyOfMark = c;
  }
  // A rewound list needs the end of its new chain for the next append; a snapshot passes null,
  // since it is not appended to.
  if (lastCopy) *lastCopy = tail;
  return head;
}

// Returns the address of the link that points to s, so the first snapshot and a later one are
// unlinked in the same way; null when s does not belong to this list.
CalcErrSnapshot** FindSnapshot(CalcErrList* list, const CalcErrSnapshot* s) {
  for (CalcErrSnapshot** p = &list->snapshots; *p; p = &(*p)->next)
    if (*p == s) return p;
  return nullptr;
}

}  // namespace

extern "C" {

HCALCERRS CALCERRS_Create() {
  auto* list = new (std::nothrow) CalcErrList{nullptr, nullptr, nullptr, CALCERRS_TAG, nullptr};
  return list;
}

INT CALCERRS_Add(HCALCERRS list, WORD code, WORD period, double a, double b) {
  if (!Valid(list)) return 0;
  auto* e = new (std::nothrow) CalcErrEntry{code, period, a, b, nullptr};
  if (!e) return 0;
  (list->last ? list->last->next : list->first) = e;
  list->last = e;
  return 1;
}

INT CALCERRS_GetNext(HCALCERRS list, WORD* code, WORD* period, double* a, double* b) {
  CalcErrEntry* e = Valid(list) ? list->cursor : nullptr;
  // Past the last entry the cursor is null and stays so, even when entries are added, until a
  // reset or rewind sets it.
  if (e) list->cursor = e->next;
  if (code) *code = e ? e->code : 0;
  if (period) *period = e ? e->period : 0;
  if (a) *a = e ? e->a : 0.0;
  if (b) *b = e ? e->b : 0.0;
  return e ? 1 : 0;
}

void CALCERRS_Reset(HCALCERRS list) {
  if (Valid(list)) list->cursor = list->first;
}

UINT CALCERRS_Count(HCALCERRS list) {
  UINT n = 0;
  if (Valid(list))
    for (const CalcErrEntry* e = list->first; e; e = e->next) ++n;
  return n;
}

HCALCSNAP CALCERRS_Snapshot(HCALCERRS list) {
  if (!Valid(list)) return nullptr;
  auto* s = new (std::nothrow) CalcErrSnapshot{nullptr, nullptr, nullptr};
  if (!s) return nullptr;
  s->entries = CopyEntries(list->first, list->cursor, &s->cursor, nullptr);
  CalcErrSnapshot** end = &list->snapshots;
  while (*end) end = &(*end)->next;
  *end = s;
  return s;
}

void CALCERRS_Rewind(HCALCERRS list, HCALCSNAP snapshot) {
  if (!Valid(list)) return;
  if (!snapshot || !FindSnapshot(list, snapshot)) {
    Debug("CALCERRS_Rewind - snapshot not exposed!");
    return;
  }
  FreeEntries(list->first);
  // Cursor and end are both set from the new copy, since the old entries they pointed to are gone.
  list->first = CopyEntries(snapshot->entries, snapshot->cursor, &list->cursor, &list->last);
}

void CALCERRS_DestroySnapshot(HCALCERRS list, HCALCSNAP snapshot) {
  if (!Valid(list)) return;
  CalcErrSnapshot** link = snapshot ? FindSnapshot(list, snapshot) : nullptr;
  if (!link) {
    Debug("CALCERRS_DestroySnapshot - snapshot not exposed!");
    return;
  }
  *link = snapshot->next;
  FreeEntries(snapshot->entries);
  delete snapshot;
}

void CALCERRS_Destroy(HCALCERRS list) {
  if (!Valid(list)) return;
  FreeEntries(list->first);
  for (CalcErrSnapshot* s = list->snapshots; s;) {
    CalcErrSnapshot* next = s->next;
    FreeEntries(s->entries);
    delete s;
    s = next;
  }
  list->tag = 0;
  delete list;
}

}  // extern "C"
