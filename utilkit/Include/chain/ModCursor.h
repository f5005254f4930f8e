// The engines' result cursor: the records of a calculation's result instances (subclass 5 of its keyword store),
// one current record at a time, each record with a cache of the vectors rendered for it. The cursor entry points
// of an engine (ordinals 62 to 75) are these functions; opening a cursor and rendering a value are the engine's.
#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "Didu.h"
#include "PmVec.h"
#include "plnexport.h"

namespace pln {

constexpr INT kResultClass = 5;  // the result instances, one per result set
constexpr INT kCaseClass = 4;    // the case (or policy) instance
constexpr INT kSolveClass = 7;   // the solve instances, one per result set

struct ResultRecord {
  HSCINSTANCE instance = nullptr;  // null when the store has no result set of the record
  LONG id = 0;                     // what the cursor answers for the record
  LONG ownerId = 0;                // the user id of the record's case (kind 2) or solve instance (kind 3), 0 without one
  std::unique_ptr<PmVec> vectors;  // what was rendered for this record
};

struct ResultCursor {
  int current = -1;  // index of the current record; -1 = none
  std::vector<ResultRecord> records;
  int count() const { return static_cast<int>(records.size()); }
  bool OnRecord() const { return current >= 0 && current < count(); }
};

// How an engine opens its cursors. Kind 2 holds the record of result set 1, kind 3 one record per result instance
// (at most `most`); any other kind opens none.
struct CursorShape {
  bool firstAlways = true;  // kind 2 holds its record even when the store has no result set
  int most = INT_MAX;
  bool ownerIds = false;    // the records carry their owners' user ids (kind 2: the case, kind 3: the solve instances)
  bool idsOfOwners = false; // the cursor answers the owners' user ids as record ids (else 1, 2 ...)
};

// The instance of that ordinal, or null (without the store's box) when the store has none.
inline HSCINSTANCE InstanceAt(HDIDU store, INT subclass, INT ordinal) {
  if (!store || ordinal < 1 || SERFPEEK_NumSubClasses(store, subclass) < ordinal) return nullptr;
  return SERFIO_OrdinaltoSCInstance(store, subclass, ordinal);
}

// A new cursor without a current record, or null for a kind the shape does not open.
PLN_EXPORT ResultCursor* OpenResultCursor(HDIDU store, LONG kind, const CursorShape& shape);
// 1, and the cursor and the vectors its records own are freed; 0 for none.
PLN_EXPORT INT CloseResultCursor(ResultCursor* c);

// The current record's instance; without one, result set 1 of the store.
PLN_EXPORT HSCINSTANCE RecordInstance(const ResultCursor* c, HDIDU store);
// The cache a rendered vector is kept in: the current record's, else the engine's own.
PLN_EXPORT PmVec* RenderCache(ResultCursor* c, PmVec* engine);

// The moves: the record count (without a cursor the store's result instances), the ids of the first, last,
// current, previous and next record (0, 0, 0, -1 and -1 when there is none), rewind (no current record; also the
// unwind), go to an id and skip by n (1 when a record is current after it, else 0 and none is).
PLN_EXPORT LONG CursorRecordCount(HDIDU store, const ResultCursor* c);
PLN_EXPORT LONG CursorFirstId(const ResultCursor* c);
PLN_EXPORT LONG CursorLastId(const ResultCursor* c);
PLN_EXPORT INT CursorRewind(ResultCursor* c);
PLN_EXPORT INT CursorGoto(ResultCursor* c, LONG id);
PLN_EXPORT INT CursorSkip(ResultCursor* c, LONG n);
PLN_EXPORT INT CursorValid(const ResultCursor* c);
PLN_EXPORT LONG CursorCurrentId(const ResultCursor* c);
PLN_EXPORT LONG CursorPrevId(const ResultCursor* c);
PLN_EXPORT LONG CursorNextId(const ResultCursor* c);

}  // namespace pln
