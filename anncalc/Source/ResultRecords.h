// The result records: a cursor over the result sets of the last calculation, and the fields of a record by their
// symbol ids (the render entry points of the engine).
#pragma once

#include "EngineContext.h"
#include "ModChain.h"
#include "ModCursor.h"

namespace NAN {

constexpr int kCursorRecords = 50;

// The kit's cursor: kind 2 holds result set 1 when there is one, kind 3 at most kCursorRecords result sets; the
// records are numbered from 1 and keep their case's or solve instance's user id.
using CANResultCursor = pln::ResultCursor;

// Kind 2: one record on result set 1; kind 3: one record per result set (at most kCursorRecords); else none.
CANResultCursor* OpenResultCursor(CANCalcContext& cx, LONG kind);

PMCURSOR CALCENG_PMOPEN(MODHANDLE h, LONG kind);
INT CALCENG_PMRENDERBOOLEAN(MODHANDLE h, PMCURSOR cursor, INT symbol);
INT CALCENG_PMRENDERINT(MODHANDLE h, PMCURSOR cursor, INT symbol);
LONG CALCENG_PMRENDERDATE(MODHANDLE h, PMCURSOR cursor, INT symbol);
double CALCENG_PMRENDERREAL(MODHANDLE h, PMCURSOR cursor, INT symbol);
LPCSTR CALCENG_PMRENDERSTRING(MODHANDLE h, PMCURSOR cursor, INT symbol);
HVector CALCENG_PMRENDERVECTOR(MODHANDLE h, PMCURSOR cursor, INT symbol);

}  // namespace NAN
