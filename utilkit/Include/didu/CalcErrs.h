// Calculation error lists: the errors and warnings a calculation raises, in order, read back with a cursor;
// snapshots let a caller rewind the list after a rejected trial.
#pragma once

#include "win32.h"

typedef struct CalcErrList* HCALCERRS;
typedef struct CalcErrSnapshot* HCALCSNAP;

#define CALCERRS_TAG 0xFEDCABCDu

extern "C" {
// A new empty list (no entries, no cursor, no snapshots); null when memory is short.
PLN_EXPORT HCALCERRS CALCERRS_Create();
// Appends an entry; 1, or 0 when memory is short or the list is not valid. The cursor is not touched.
PLN_EXPORT INT CALCERRS_Add(HCALCERRS list, WORD code, WORD period, double a, double b);
// 1 and the entry at the cursor, which moves on; 0 with all outs 0 when nothing is left to read.
PLN_EXPORT INT CALCERRS_GetNext(HCALCERRS list, WORD* code, WORD* period, double* a, double* b);
// The cursor names the first entry.
PLN_EXPORT void CALCERRS_Reset(HCALCERRS list);
// Number of entries (the cursor is not touched).
PLN_EXPORT UINT CALCERRS_Count(HCALCERRS list);
// A full copy of the entries and the cursor, appended to the list's snapshots; null when memory is short.
PLN_EXPORT HCALCSNAP CALCERRS_Snapshot(HCALCERRS list);
// Restores entries and cursor from one of the list's snapshots, which stays usable.
PLN_EXPORT void CALCERRS_Rewind(HCALCERRS list, HCALCSNAP snapshot);
PLN_EXPORT void CALCERRS_DestroySnapshot(HCALCERRS list, HCALCSNAP snapshot);
// Frees the entries, every snapshot and the list.
PLN_EXPORT void CALCERRS_Destroy(HCALCERRS list);
}
