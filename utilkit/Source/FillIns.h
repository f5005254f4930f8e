// Inside the goal-seek solver: the fill-ins, the values recomputed before every trial and written onto the
// marked periods of one trial-block vector, and the inner goal seeks of the method-13 fill-ins.
#pragma once

#include "TrialBlock.h"
#include "Vector.h"
#include "win32.h"

extern "C" {

// ---- Formulas over the trial block
// The largest excess, over the first years policy years, of the payments made so far (scheduled plus lump sum,
// coded and missing amounts counting 0.0) above the larger of limit A and the years so far times limit B;
// -1e32 when years is not above 0.
PLN_EXPORT double PaymentExcessOver(const TrialBlock* block, INT years, double limitA, double limitB);
// Raises the leading elements equal to the first value (codes 0 and 2 only; other codes are passed over) to
// the floor where they lie below it.
PLN_EXPORT void RaiseBenefitFloor(HVector benefit, double floor);

}  // extern "C"
