// The result store: after every projected year the trial drivers hand the year to StoreYearResults, which writes
// it into the calculation's keyword store: the result instance of the trial's result set (subclass 5) and, for
// the ziruruvited result set, the summary instance (258/1). A result vector's entry k is policy year k + 1.
#pragma once

#include "Didu.h"
#include "SolveState.h"
#include "StoreInstances.h"
#include "Vector.h"

namespace NUL {

struct UlContext;

void StoreYearResults(UlContext& cx);
void CreateResultInstances(UlContext& cx);
void BindResultVectors(UlContext& cx);
void BindSummaryVectors(UlContext& cx);
// The end of a pass: the result-set table always, the summary table for result set 1.
void ReleaseResultTables(UlContext& cx);
void PostYearCoreValues(UlContext& cx);
void PostYearValues(UlContext& cx);  // the ziruruvited result set's summary values
// Entries 0 ... count - 1 of the two IRR vectors (777 without loans, 831 with them).
void StoreIRRResults(UlContext& cx, int count);

// Entry y - 1 of a result vector; a null handle writes nothing.
inline void PutYear(HVector v, int y, double x) { VecLLSetValI(v, y - 1, x); }
// Entries from ... to - 1 (0-based) set to 0.
void ZeroEntries(HVector v, int from, int to);

}  // namespace NUL
