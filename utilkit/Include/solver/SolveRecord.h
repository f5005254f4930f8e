// One finding of the goal-seek solver: a value to solve for (a goal solve) or to recompute at every trial
// (a fill-in), in the periods of one vector that carry one element code. The records of a case form a
// singly linked list in building order.
#pragma once

#include "win32.h"

// The solve objects, the vectors a record concerns.
#define SOLVE_OBJECT_COUNT 15

struct SolveRecord {
  INT kind;          // 0 or 1 a goal solve, 2 a fill-in
  INT method;        // what is computed, or how the trial value enters (0 to 19)
  INT solveObject;   // 0 to 14
  INT code;          // the element code marking the periods concerned
  INT writeOption;   // VecReplaceSelectedVals: 0 set, 1 add, 2 multiply, 3 percentage, 4 code only
  double value;      // the solved trial value, or the last fill-in value; 0.0 when built
  double valueTrial;  // the goal value achieved, or the trial value a fill-in was found at; -1e32 when built
  double startValue;  // -1e32 when built
  double spare1;      // -1e32 when built
  double spare2;      // -1e32 when built
  INT slot;          // solve slot 0 to 8
  INT spare3;        // 0 when built
  INT spare4;        // 0 when built
  SolveRecord* next;  // null at the end
};

// The stored record images of a case: the user-defined BLOB keyword of the name below holds an array of
// images of this size, read field by field (little-endian): kind at 0, method at 4, solve object at 8, code
// at 12, value at 24 and valueTrial at 32 (IEEE doubles); the rest is not read.
#define SOLVE_RECORD_STORE "ZTBRSDP"
#define SOLVE_RECORD_IMAGE_SIZE 80

typedef struct VAVEVI* HVAVEVI;  // the solver handle (Vavevi.h)

extern "C" {

// A new record as the rules make them: value 0.0, the four doubles after it -1e32, spares 0, no next.
// Null when memory runs out.
PLN_EXPORT SolveRecord* SolveRecordCreate(INT kind, INT method, INT solveObject, INT code, INT writeOption,
                                          INT slot);
// Appends the record at the end of the list.
PLN_EXPORT void SolveListAppend(SolveRecord** list, SolveRecord* record);
// Frees the list and its records.
PLN_EXPORT void SolveListFree(SolveRecord* list);

// Clears the handle's 18 vector copy flags, then appends the goal solves that the element codes of the case
// block's vectors (and integer keyword 101 of the case) ask for.
PLN_EXPORT void BuildGoalRules(HVAVEVI handle);
// Appends the fill-ins that the element codes ask for, asking module 0's help where the rules say.
PLN_EXPORT void BuildFillInRules(HVAVEVI handle);
// 1 and the first record of that slot in cursor, else 0 (cursor null).
PLN_EXPORT INT FindRecordBySlot(SolveRecord* list, INT slot, SolveRecord** cursor);
// Every record of that object and code becomes kind 1 in slot 1 with the new method (an unsigned byte), new
// code and start value; 1 when any record matched.
PLN_EXPORT INT ConvertRecords(SolveRecord* list, INT solveObject, INT code, INT newMethod, INT newCode,
                              double startValue);
// The value and valueTrial of the first stored image of the current case matching the record's kind, solve
// object and code: 1 when found, else 0 (also for a missing store or one whose size is not a whole number of
// images).
PLN_EXPORT INT StoredRecordLookup(const SolveRecord* record, HVAVEVI handle, double* value, double* trial);

}  // extern "C"
