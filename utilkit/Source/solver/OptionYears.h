// Inside the goal-seek solver: the switch-year search of the death-benefit option (code 2 for the first
// years, code 1 for the rest) and the one-year measure of the fill-in level searches.
#pragma once

#include "SolveRecord.h"
#include "Vector.h"
#include "win32.h"

typedef struct VAVEVI* HVAVEVI;  // the solver handle (Vavevi.h)

// The projected value after a horizon with i code-2 years (the search's value of i).
typedef double (*SwitchYearValue)(void* context, INT i);

extern "C" {

// Codes 2 for yearly periods 1 to i and 1 for periods i + 1 to p from the base date. A yearly plain vector with
// room for p periods changes only its codes (none without a code array); any other gets value 0.0 with the
// code at each anniversary.
PLN_EXPORT void SetOptionYears(HVector vector, INT i, INT p, LONG base);
// The first yearly period below n whose value or code is not 0; n when none or for no vector.
PLN_EXPORT INT LeadingZeroYears(HVector vector, INT n, LONG base);
// The sum over the first n yearly periods of code plus value (a missing value counts 0.0); 0.0 for no vector.
PLN_EXPORT double YearsFingerprint(HVector vector, INT n, LONG base);
// The number of code-2 years at which the value stops rising, over horizon n within the full horizon: the hint
// g (with its whole part k) is kept when it is still the peak; otherwise a bisection from [1, min(n + 1, full)].
PLN_EXPORT double SwitchYearSearch(double hint, INT k, INT n, INT full, SwitchYearValue value, void* context);

// ---- Over engine trials
// The switch year of the death-benefit option for the trial block: the record's value when the fingerprints of
// the payments and benefits (spare1, spare2) are unchanged and it fits the horizon, else a new search; the
// trial block's option vector is left marked with the answer.
PLN_EXPORT double OptionSwitchYears(HVAVEVI h, SolveRecord* record);
// The value after one year of a partial trial (keyword 273 / item 22).
PLN_EXPORT double FirstYearValue(HVAVEVI h);
// The goal function of the level searches: x applied at the start of the current record's vector, one short
// trial, the result the record's method reads; the vector's start element is put back.
PLN_EXPORT void OneYearMeasure(void* h, double x, double* result);

}  // extern "C"
