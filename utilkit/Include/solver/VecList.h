// Vector lists and date-run routines of the goal-seek solver.
//
// A vector list holds vectors it does not own, in the order they were appended, and answers the next date at
// which any of them changes. The date-run routines walk a vector run by run (VecGetEventRange) between two
// dates; every walk moves forward, so it ends whatever the vector answers.
#pragma once

#include "Vector.h"
#include "win32.h"

// The tag of a live vector list (the solver handle carries the same value); 0 once the list is freed.
#define VECLIST_TAG 0xAED0FBCDu

struct VecListNode {
  HVector vector;  // not owned
  VecListNode* next;
};

struct VECLIST {
  VecListNode* first;  // null for an empty list
  DWORD tag;
  VecListNode* last;   // the node appends hang after
};
typedef VECLIST* HVecList;

extern "C" {

// ---- Vector lists. A list whose tag is wrong is reported in the "Debug Message" box and left alone.
// An empty list; null when memory runs out.
PLN_EXPORT HVecList VecListCreate();
PLN_EXPORT void VecListAppend(HVecList list, HVector vector);
// Frees the nodes and the list; the vectors stay alive.
PLN_EXPORT void VecListFree(HVecList list);
// The earliest end of the runs holding the date over the listed vectors; VEC_OPEN_END when none answers one.
PLN_EXPORT LONG VecListNextChange(HVecList list, LONG date);

// ---- Date runs over [from, to]. A null vector has no runs.
// The first day of the first run carrying the code; a day after to when none does; from when from > to.
PLN_EXPORT LONG FirstDateWithCode(LONG from, LONG to, INT code, HVector vector);
// The runs carrying the code (at most 65535 are counted).
PLN_EXPORT WORD CountRunsWithCode(LONG from, LONG to, HVector vector, INT code);
// The largest run value (the first run's on ties); 0.0 when from > to.
PLN_EXPORT double MaxRunValue(LONG from, LONG to, HVector vector);
// The end of the last run before to that does not carry the code; from when every run carries it.
PLN_EXPORT LONG LastDateWithoutCode(LONG from, LONG to, INT code, HVector vector);
// Records in earliest the first day of a run carrying the code (when earliest is VEC_OPEN_END or later than
// that day), then writes value onto every element carrying the code by the write option (0 set, 1 add,
// 2 multiply, 3 percentage, 4 none); those elements get code 0.
PLN_EXPORT void ApplyAtCode(LONG from, LONG to, INT code, LONG* earliest, HVector vector, INT writeOption,
                            double value);

}  // extern "C"
