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
