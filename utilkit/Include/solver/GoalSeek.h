// The goal-seek solver's numerical core: real arrays, the point set and its root estimators, the goal-seek
// object TARGET with its trial callbacks, and the two root finders over a goal function (RootFind and the
// candidate-list bracketing).
//
// -1e32 marks a missing real throughout: an estimate that gives none returns it.
#pragma once

#include "win32.h"

#define GS_NO_VALUE (-1e32)
// What TargetSolve answers when the run callback stopped the solve.
#define GS_STOPPED (-1e31)

#define REAL_ARRAY_TAG 235
#define TARGET_TAG 0xFACBDCFAu
#define TARGET_MIN_POINTS 3
#define TARGET_MAX_POINTS 100

// A small tagged array of reals in one block: the elements (indices 0 to lastIndex, all 0.0 when made) lie in
// the same block right after the header.
struct RealArray {
  INT reserved;
  INT lastIndex;
  double* elements;
  BYTE tag;  // REAL_ARRAY_TAG while the block is a real array
};

// The trials a goal-seek object has seen, at positions 1 to count in strictly ascending result order; the
// decision values never decrease with the position.
struct PointSet {
  WORD count;
  RealArray* decisions;  // X
  RealArray* results;    // Y
  INT* tags;             // carried with each point, never read by the estimators
  BYTE bracket;          // k: position of the latest stored point when its result is >= 0, else the one after
  INT kink;
};

// Result kinds of a trial.
#define TARGET_EVALUATED 0
#define TARGET_HIGH 1           // counts as above the goal, result not used
#define TARGET_LOW 2            // counts as below the goal, result not used
#define TARGET_FLAGGED_HIGH 3   // evaluated, flagged high by the owner
#define TARGET_FLAGGED_LOW 4    // evaluated, flagged low by the owner

// The trial callbacks; each receives the object's context first. Slots 0 to 2 are required, 4 to 7 may be null.
typedef void (*TargetSetInputFn)(void* context, double x);
typedef INT (*TargetRunFn)(void* context);  // non-zero: the solve must stop
typedef double (*TargetGetResultFn)(void* context, INT* kind, INT* tag);
typedef void (*TargetReservedFn)(void* context);  // never called by the object
typedef void (*TargetBeginFn)(void* context);
typedef void (*TargetProgressFn)(void* context, INT iteration, double x);
typedef void (*TargetTraceFn)(void* context, double x, double high, double low, INT highIsMarker, INT lowIsMarker,
                              double y);
typedef void (*TargetFinalFn)(void* context, double x, INT iterations, double y, INT kind);

struct TargetCallbacks {
  TargetSetInputFn setInput;
  TargetRunFn run;
  TargetGetResultFn getResult;
  TargetReservedFn reserved;
  TargetBeginFn begin;
  TargetProgressFn progress;
  TargetTraceFn trace;
  TargetFinalFn finish;
};

// One evaluation kept between solves (TargetEvaluate).
struct EvalRecord {
  double x;
  double y;
  INT kind;
  INT tag;
  EvalRecord* next;
};

// The goal-seek object. Decisions of -1e32 mean "none". The three options are set by the owner directly.
struct TARGET {
  TargetCallbacks callbacks;
  void* context;
  WORD pointCapacity;       // 3 to 100
  EvalRecord* evaluations;  // kept between solves
  DWORD tag;                // TARGET_TAG while valid
  double highDecision;      // smallest decision known to be high
  double lowDecision;       // largest decision known to be low
  double lastDecision;
  double previousDecision;
  double highResult;  // -1e32 when the high point is a high marker
  double lowResult;   // -1e32 when the low point is a low marker
  double previousResult;
  double lastResult;
  INT noNews;
  BYTE lowKind;
  BYTE highKind;
  INT lastClass;  // 0 evaluated, 1 high marker, 2 low marker
  BYTE previousKind;
  BYTE lastKind;
  INT bisected;
  PointSet* points;
  double minimum;  // limits in working coordinates
  double maximum;
  BYTE expansion;      // exponent of the expanding step
  double stepPercent;  // of the second-trial move; 50.0 when made
  INT FlaggedHighRejected;
  INT RepeatStart;
  INT HighSideOnly;
};

// A goal function: stores at goal the goal value for value; may run engine trials.
typedef void (*GoalFunction)(void* handle, double value, double* goal);

// The engine-module chain (its own header defines it).
struct ModChain;

// How the candidate-list bracketing reaches module 0 of the engine chain and the solver handle. Missing
// hooks answer as a missing chain or entry point would: no help real, no candidate, no fill-in flag.
struct CandidateHooks {
  double (*helpReal)(ModChain* chain, WORD keyword);                      // Mod_HelpReal of module 0
  INT (*enumReals)(ModChain* chain, INT list, INT index, double* value);  // Mod_EnumReals of module 0
  INT* (*paymentFillIn)(void* handle);  // the handle's payment fill-in flag, or null
};

extern "C" {

// ---- Real arrays
PLN_EXPORT RealArray* RealArrayCreate(INT n);  // null when n < 0 or no memory
PLN_EXPORT void RealArrayFree(RealArray* array);
PLN_EXPORT double RealArrayGet(const RealArray* array, INT i);  // 0.0 outside 0..n
// op 0 add, 1 subtract, 2 multiply, 3 divide (not by 0.0), 4 set; only when 1 <= first <= last <= n.
PLN_EXPORT void RealArrayApply(RealArray* array, INT op, INT first, INT last, double v);
// True when a + b equals a: b is too small to change a.
PLN_EXPORT BOOL IsNegligible(double a, double b);

// ---- Point set (room for at most TARGET_MAX_POINTS points)
PLN_EXPORT PointSet* PointSetCreate(WORD capacity);
PLN_EXPORT void PointSetFree(PointSet* set);
// Sets *rejected to 1 when the point was refused or only replaced one with the same result.
PLN_EXPORT void PointSetAdd(PointSet* set, WORD capacity, double x, double y, INT tag, INT* rejected);
PLN_EXPORT BOOL PointSetKink(const PointSet* set);

// ---- Root estimators: x at y = 0, or -1e32
PLN_EXPORT double EstimateLagrange(const PointSet* set, INT first, INT last);
PLN_EXPORT double EstimateBelow(const PointSet* set);
PLN_EXPORT double EstimateAbove(const PointSet* set);
PLN_EXPORT double EstimateSpline(const PointSet* set);
PLN_EXPORT double EstimateQuadratic(const PointSet* set);
PLN_EXPORT double EstimatePowerLaw(double x1, double y1, double x0, double y0, double e);
// The multiple of step nearest to x (a thousandth of a step below a half-step rounds up); x itself when the
// step is not above 0.
PLN_EXPORT double RoundToStep(double x, double step);

// ---- Goal-seek object
PLN_EXPORT TARGET* TargetCreate(WORD count, TargetSetInputFn setInput, TargetRunFn run, TargetGetResultFn getResult,
                                TargetReservedFn reserved, TargetBeginFn begin, TargetProgressFn progress,
                                TargetTraceFn trace, TargetFinalFn finish, void* context);
PLN_EXPORT void TargetSetStepPercent(TARGET* object, double v);
PLN_EXPORT void TargetRepeatStart(TARGET* object);
PLN_EXPORT double TargetEvaluate(TARGET* object, double x, INT* kind);
PLN_EXPORT void TargetForget(TARGET* object);
PLN_EXPORT void TargetDestroy(TARGET* object);
PLN_EXPORT void TargetAddRecords(TARGET* object, const EvalRecord* first);
// Stop tests; an invalid object answers TRUE.
PLN_EXPORT BOOL TargetPinned(TARGET* object, double step);
PLN_EXPORT BOOL TargetClose(TARGET* object, double tolerance);
PLN_EXPORT BOOL TargetNarrow(TARGET* object, double step);
PLN_EXPORT void TargetFinalPoint(TARGET* object, double* x, double* y, INT* kind);

// ---- Goal-seek iteration
// The decision value found in the caller's coordinates, -1e31 when the run callback stopped the solve, -1e32
// for an invalid object. A step not above 0 means no grid.
PLN_EXPORT double TargetSolve(TARGET* object, INT increasing, double maximum, double minimum, double start,
                              double step, double tolerance);
PLN_EXPORT double TargetProposeTrial(INT iteration, TARGET* object, double start, INT sign);
PLN_EXPORT double TargetSecant(TARGET* object);
PLN_EXPORT double TargetExpand(TARGET* object, double highReference, double lowReference);
PLN_EXPORT BOOL TargetOutside(TARGET* object, double x);
PLN_EXPORT double TargetRoundClamp(TARGET* object, double x, double step);

// ---- Root finder and candidate-list bracketing
// Regula falsi with periodic secant steps on the grid of step (0.01 when the step is not above 0).
PLN_EXPORT void RootFind(GoalFunction goal, void* handle, INT adjust, double* result, double target, double lower,
                         double upper, double tolerance, double step);
PLN_EXPORT void CandidateBracket(ModChain* chain, void* handle, GoalFunction goal, WORD upperKeyword,
                                 WORD lowerKeyword, INT list, INT increasing, double* lower, double* upper,
                                 double goalValue, double tolerance, double step);
// Installs the hooks (copied); null removes them.
PLN_EXPORT void SetCandidateHooks(const CandidateHooks* hooks);

}  // extern "C"
