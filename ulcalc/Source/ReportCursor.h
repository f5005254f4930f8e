// The report-record cursor: the records of a calculation's results (its subclass-5 instances) and the render
// functions that give one value of the current record for a report symbol code. Nothing is computed here: the
// values are read from the keyword store where the result store left them, and some vectors are rearranged to
// the years a report shows.
#pragma once

#include "Didu.h"
#include "PmVec.h"
#include "ModCursor.h"
#include "Vector.h"

namespace NUL {

// Kinds of cursor a caller may open.
constexpr LONG kCursorSolver = 1;   // the solver's: no cursor
constexpr LONG kCursorFirst = 2;    // one record, result set 1
constexpr LONG kCursorAll = 3;      // one record per result instance

// The kit's cursor over the result instances: kind 2 always holds one record (result set 1, perhaps none yet),
// records are numbered from 1.
using ReportCursor = pln::ResultCursor;

// What rendering reads of the engine besides the store.
struct RenderSource {
  HDIDU store = nullptr;            // the last calculation's store
  PmVec* engineVectors = nullptr;   // the cache used without a cursor or a current record
  LONG policyDate = VEC_NO_DATE;
  bool allowNegative = false;       // the last trial ran with negative values allowed
  const int* yearMarked = nullptr;  // year marks 0 ... 120
  int yearsProjected = 0;           // limit of the leading-year count
  int lastResultSet = 0;            // result set of the trial that ran last
};

// Null for kind 1 and for kinds the engine does not know; otherwise a cursor without a current record. A
// kind-3 cursor holds every result instance of the store.
ReportCursor* OpenCursor(HDIDU store, LONG kind);
inline INT CloseCursor(ReportCursor* cursor) { return pln::CloseResultCursor(cursor); }
using pln::CursorCurrentId;
using pln::CursorFirstId;
using pln::CursorGoto;
using pln::CursorLastId;
using pln::CursorNextId;
using pln::CursorPrevId;
using pln::CursorRecordCount;
using pln::CursorRewind;
using pln::CursorSkip;
using pln::CursorValid;

INT RenderBoolean(const RenderSource& src, const ReportCursor* cursor, INT code);
INT RenderInt(const RenderSource& src, const ReportCursor* cursor, INT code);
LONG RenderDate(const RenderSource& src, const ReportCursor* cursor, INT code);
double RenderReal(const RenderSource& src, const ReportCursor* cursor, INT code);
// The vector is the store's, or one the cache owns (made vectors and shown-years forms); the cache keeps it
// until the cursor is closed or, without a cursor, until the engine's results are destroyed.
HVector RenderVector(const RenderSource& src, ReportCursor* cursor, INT code);

// The shown-years form of v as a new vector (the caller owns it), or null when the form is not in use.
HVector ShownYears(const RenderSource& src, HVector v);

}  // namespace NUL
