// Inside the goal-seek solver: the fill-ins, the values recomputed before every trial and written onto the
// marked periods of one trial-block vector, and the inner goal seeks of the method-13 fill-ins.
#pragma once

#include "SolveRecord.h"
#include "TrialBlock.h"
#include "Vector.h"
#include "win32.h"

typedef struct VAVEVI* HVAVEVI;  // the solver handle (Vavevi.h)

// What one fill-in computation publishes to its goal functions through the handle's fill-in state. A
// computation that starts inside another hides the other's state until it ends (previous).
struct FillInState {
  FillInState* previous;
  // The payment-limit fill-ins: the span's policy years and the two limits.
  INT years;
  double limitA;
  double limitB;
  // An inner goal seek: the record it fills in, the trial-block row that holds the vector, the vector as the
  // search found it (base) and the copy with the trial level written in (work, between set input and result).
  SolveRecord* record;
  HVector* row;
  HVector base;
  HVector work;
  INT code;
  INT writeOption;
  INT savedSolving;
  INT savedGoalMode;
  // A death-benefit search narrowing its bracket: while its candidate is evaluated, the fill-in takes that
  // candidate instead of searching again.
  INT benefit;
  INT evaluating;
  double candidate;
};

extern "C" {

// ---- Formulas over the trial block
// The largest excess, over the first years policy years, of the payments made so far (scheduled plus lump sum,
// coded and missing amounts counting 0.0) above the larger of limit A and the years so far times limit B;
// -1e32 when years is not above 0.
PLN_EXPORT double PaymentExcessOver(const TrialBlock* block, INT years, double limitA, double limitB);
// Raises the leading elements equal to the first value (codes 0 and 2 only; other codes are passed over) to
// the floor where they lie below it.
PLN_EXPORT void RaiseBenefitFloor(HVector benefit, double floor);

// ---- The fill-ins of a trial
// Recomputes the record for the trial block about to run (result set 1 only), stores it as the record's value
// and, for most kinds of fill-in, writes it onto the marked periods of the record's vector.
PLN_EXPORT void EvaluateFillIn(HVAVEVI h, SolveRecord* record);
// The level at which the one-year measure of the current record reaches the target.
PLN_EXPORT double SolveForLevel(HVAVEVI h, double target);
PLN_EXPORT void LevelBounds(HVAVEVI h, double target, double* lower, double* upper);
// The payment at which the payments stay within the limits; with the flag, at most the first-period amount.
PLN_EXPORT double PaymentLimitFill(HVAVEVI h, INT flag);
PLN_EXPORT void PaymentExcessAt(void* h, double x, double* y);
PLN_EXPORT double PaymentExcess(HVAVEVI h, INT years, double limitA, double limitB);
// The death benefit at which the payments stay within its limits; with the flag, at least the level of the
// first payments.
PLN_EXPORT double BenefitLimitFill(HVAVEVI h, INT flag);
PLN_EXPORT void BenefitExcessAt(void* h, double x, double* y);
// The payments of the first years (integer keyword 288 of the case) accumulated at the case's rate, within the
// engine's death-benefit bounds.
PLN_EXPORT double AccumulatedPayments(HVAVEVI h);
// The death-benefit floor: the level of the subclass-10 amount, raised into the leading benefits.
PLN_EXPORT double BenefitFloorFill(HVAVEVI h);

// ---- Inner goal seeks of the method-13 fill-ins (driver: the record whose slot is being solved)
PLN_EXPORT double FillInSolve(HVAVEVI h, SolveRecord* record, const SolveRecord* driver);
PLN_EXPORT double BenefitFillInSolve(HVAVEVI h, SolveRecord* record, const SolveRecord* driver);
PLN_EXPORT void FillInSetInput(void* h, double x);
PLN_EXPORT INT FillInRun(void* h);
PLN_EXPORT double FillInResult(void* h, INT* kind, INT* tag);
PLN_EXPORT void FillInTrace(void* h, double x, double upper, double lower, INT upperFlag, INT lowerFlag, double y);
// The goal of the slot's goal-seek object at x, adjusted for bracketing by the kind of the trial.
PLN_EXPORT void TargetEvaluateAt(void* h, double x, double* y);
// The goal of the slot at x: through the slot's goal-seek object (forgetting its earlier evaluations first) when
// there is one, else as one plain trial. Its trial replaces the handle's trial block; see TrialIsolation.
PLN_EXPORT double SlotGoal(HVAVEVI h, double x, INT* kind);

}  // extern "C"

// Publishes a fill-in state through the handle for the time of one computation.
class PLN_HIDDEN PublishedState {
 public:
  PublishedState(HVAVEVI h, FillInState& state);
  ~PublishedState();
  PublishedState(const PublishedState&) = delete;
  PublishedState& operator=(const PublishedState&) = delete;

 private:
  HVAVEVI h_;
  FillInState& state_;
};

// Keeps the handle's trial block, trial-value keyword and period marker while a goal evaluation runs on a trial
// block of its own (a fill-in may be evaluating inside the trial that owns the block); the evaluation's block
// is let go when this ends.
class PLN_HIDDEN TrialIsolation {
 public:
  explicit TrialIsolation(HVAVEVI h);
  ~TrialIsolation();
  TrialIsolation(const TrialIsolation&) = delete;
  TrialIsolation& operator=(const TrialIsolation&) = delete;

 private:
  HVAVEVI h_;
  TrialBlock* block_;
  double trialValue_;
  LONG periodMarker_;
};
