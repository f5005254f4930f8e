// The result records: a cursor over the result sets of the last calculation, and the fields of a record by their
// symbol ids (the render entry points of the engine).
#pragma once

#include <memory>

#include "EngineContext.h"
#include "ModChain.h"

class PmVec;

namespace NAN {

constexpr int kCursorRecords = 50;

struct CANResultCursor {
  INT count = 0;
  INT position = -1;  // -1: on no record
  struct Record {
    HSCINSTANCE instance = nullptr;
    INT userId = 0;
    std::unique_ptr<PmVec> cache;  // the vectors rendered for this record
  } records[kCursorRecords];
};

// Kind 2: one record on result set 1; kind 3: one record per result set (at most kCursorRecords); else none.
CANResultCursor* OpenResultCursor(CANCalcContext& cx, LONG kind);

PMCURSOR CALCENG_PMOPEN(MODHANDLE h, LONG kind);
INT CALCENG_PMCLOSE(MODHANDLE h, PMCURSOR cursor);
LONG CALCENG_PMGETRECORDCOUNT(MODHANDLE h, PMCURSOR cursor);
LONG CALCENG_PMGETFIRSTRECORDID(MODHANDLE h, PMCURSOR cursor);
LONG CALCENG_PMGETLASTRECORDID(MODHANDLE h, PMCURSOR cursor);
INT CALCENG_PMREWIND(MODHANDLE h, PMCURSOR cursor);  // also the unwind
INT CALCENG_PMGOTO(MODHANDLE h, PMCURSOR cursor, LONG id);
INT CALCENG_PMSKIP(MODHANDLE h, PMCURSOR cursor, LONG n);
INT CALCENG_PMVALID(MODHANDLE h, PMCURSOR cursor);
INT CALCENG_PMEOF(MODHANDLE h, PMCURSOR cursor);  // also the beginning-of-file test
LONG CALCENG_PMGETCURRENTRECORD(MODHANDLE h, PMCURSOR cursor);
LONG CALCENG_PMGETPREVRECID(MODHANDLE h, PMCURSOR cursor);
LONG CALCENG_PMGETNEXTRECID(MODHANDLE h, PMCURSOR cursor);
INT CALCENG_PMRENDERBOOLEAN(MODHANDLE h, PMCURSOR cursor, INT symbol);
INT CALCENG_PMRENDERINT(MODHANDLE h, PMCURSOR cursor, INT symbol);
LONG CALCENG_PMRENDERDATE(MODHANDLE h, PMCURSOR cursor, INT symbol);
double CALCENG_PMRENDERREAL(MODHANDLE h, PMCURSOR cursor, INT symbol);
LPCSTR CALCENG_PMRENDERSTRING(MODHANDLE h, PMCURSOR cursor, INT symbol);
HVector CALCENG_PMRENDERVECTOR(MODHANDLE h, PMCURSOR cursor, INT symbol);

}  // namespace NAN
