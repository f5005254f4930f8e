// Inside the goal-seek solver: the solve of one slot, with the bracket, start, step and direction chosen by the
// solve object of the slot's record.
#pragma once

#include "Vector.h"
#include "win32.h"

typedef struct VAVEVI* HVAVEVI;  // the solver handle (Vavevi.h)

// What a slot's goal seek searches within: the bracket, the first trial value, the grid of the search and
// whether the goal rises with the value.
struct SlotBracket {
  double lower;
  double upper;
  double start;
  double step;
  INT increasing;
};

extern "C" {

// The bracket of the current record by its solve object (display decimals set to match); 0 after reporting an
// unknown solve object.
PLN_EXPORT INT ChooseSlotBracket(HVAVEVI h, SlotBracket* bracket);
// Solves the current record's slot from the given start (used when it lies within the bracket; -1e32 for
// none) and answers the solved value.
PLN_EXPORT double SolveSlot(HVAVEVI h, double givenStart);
// The sum of the vector's values; 0.0 for none.
PLN_EXPORT double VectorSum(HVector v);
// A trial of one day at x; the trial block's span is the case block's again afterwards.
PLN_EXPORT void ShortTrial(HVAVEVI h, double x);
// The brackets by solve object.
PLN_EXPORT void PaymentBracket(HVAVEVI h, double* lower, double* upper, double* start);
PLN_EXPORT void WithdrawalBracket(HVAVEVI h, double* lower, double* upper, double* start);
// Goal of the term-rider bracketing: the slot's goal at x, a trial counting high as met and low as refused.
PLN_EXPORT void TermRiderGoal(void* h, double x, double* y);
// The death-benefit level that the amount buys, on the case's own benefit schedule.
PLN_EXPORT double TempDeathBenefitLevel(HVAVEVI h, double amount);
// Raises the lower bound to the level the amount buys (when the engine asks for it), within the upper bound.
PLN_EXPORT void RaiseLowerByAmount(HVAVEVI h, double amount, double* lower, double* upper);
// The death-benefit level that the payments of the trial block buy.
PLN_EXPORT double PremiumBasedStart(HVAVEVI h);

}  // extern "C"
