/*
 * Copies the result records of a store into a list when a cursor is opened, then moves a position
 * over that list. The move functions change only current; the readers use the record it points to,
 * or a fallback when it points to none. The number of records is fixed at opening, so results
 * added to the store later do not appear. A cursor from OpenResultCursor must be released through
 * CloseResultCursor.
 */
#include "ModCursor.h"

#include <algorithm>
#include <new>

namespace pln {

ResultCursor* OpenResultCursor(HDIDU store, LONG kind, const CursorShape& shape) {
  if (kind != 2 && kind != 3) return nullptr;
  auto* c = new (std::nothrow) ResultCursor;
  if (!c) return nullptr;
  const INT sets = store ? SERFPEEK_NumSubClasses(store, kResultClass) : 0;
  // Kind 2 gives one record at most, even for an empty store when firstAlways is set. Kind 3 gives
  // one per result up to the limit: 7 results with most at 5 give 5 records.
  const INT n = kind == 2 ? (shape.firstAlways || sets > 0 ? 1 : 0) : std::min<INT>(sets, shape.most);
  const INT owner = kind == 2 ? kCaseClass : kSolveClass;
  c->records.reserve(static_cast<size_t>(std::max<INT>(n, 0)));
  for (INT i = 1; i <= n; ++i) {
    ResultRecord r;
    r.instance = InstanceAt(store, kResultClass, i);
    if (shape.ownerIds && store && SERFPEEK_NumSubClasses(store, owner) >= i)
      r.ownerId = DIDU_OrdinaltoUserId(store, owner, i);
    r.id = shape.idsOfOwners ? r.ownerId : i;
    r.vectors = std::make_unique<PmVec>();
    c->records.push_back(std::move(r));
  }
  return c;
}

INT CloseResultCursor(ResultCursor* c) {
  if (!c) return 0;
  delete c;
  return 1;
}

HSCINSTANCE RecordInstance(const ResultCursor* c, HDIDU store) {
  return c && c->OnRecord() ? c->records[c->current].instance : InstanceAt(store, kResultClass, 1);
}

PmVec* RenderCache(ResultCursor* c, PmVec* engine) {
  return c && c->OnRecord() ? c->records[c->current].vectors.get() : engine;
}

LONG CursorRecordCount(HDIDU store, const ResultCursor* c) {
  if (c) return c->count();
  return store ? SERFPEEK_NumSubClasses(store, kResultClass) : 0;
}
LONG CursorFirstId(const ResultCursor* c) { return c && c->count() ? c->records.front().id : 0; }
LONG CursorLastId(const ResultCursor* c) { return c && c->count() ? c->records.back().id : 0; }

INT CursorRewind(ResultCursor* c) {
  if (!c) return 0;
  c->current = -1;
  return 1;
}

INT CursorGoto(ResultCursor* c, LONG id) {
  if (!c || !c->count()) return 0;
  for (int i = 0; i < c->count(); ++i)
    if (c->records[i].id == id) {
      c->current = i;
      return 1;
    }
  c->current = -1;
  return 0;
}

INT CursorSkip(ResultCursor* c, LONG n) {
  if (!c || !c->count()) return 0;
  // The sum is widened so that a large n cannot overflow. From -1, a skip of 1 lands on the first
  // record.
  const long long to = static_cast<long long>(c->current) + n;
  if (to >= 0 && to < c->count()) {
    c->current = static_cast<int>(to);
    return 1;
  }
  c->current = -1;
  return 0;
}

INT CursorValid(const ResultCursor* c) { return c && c->OnRecord() ? 1 : 0; }
LONG CursorCurrentId(const ResultCursor* c) { return c && c->OnRecord() ? c->records[c->current].id : 0; }
LONG CursorPrevId(const ResultCursor* c) {
  return c && c->current >= 1 && c->current < c->count() ? c->records[c->current - 1].id : -1;
}
// After a rewind current is -1, so this gives the first record's id.
LONG CursorNextId(const ResultCursor* c) {
  return c && c->current <= c->count() - 2 ? c->records[c->current + 1].id : -1;
}

}  // namespace pln
