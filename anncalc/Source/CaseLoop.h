// The annuity case loop: one trial's run of the whole case in the calculation context. It fixes the amount band
// of each result group, runs every quotation column (each contract of the premium list with the contracts shared
// by all columns), solves each contract for its income or its premium and keeps the solved amounts per group and
// column for the results writer.
#pragma once

#include "EngineContext.h"

namespace NAN {

constexpr double kPremiumCap = 1000000000.0;

// Clears the render cache, the column blocks and the result areas before the case runs again.
void ResetWorkAreas(CANCalcContext& cx);
// One pass of the case with the bands set.
void RunCase(CANCalcContext& cx, HDIDU store);
// The bands searched: a first pass on the banded amount, a second one when a solved amount moves a group.
void RunCaseWithBandSearch(CANCalcContext& cx, HDIDU store);
// What the trial runs: band 1 for structured and registered cases, the given bands once, else the search.
// Every exception of the stages is logged under the loop's header and thrown on.
void RunTrialCase(CANCalcContext& cx, HDIDU store);

// The annual income of a periodic payment of a payment mode (1 annual ... 4 monthly).
double AnnualIncome(double income, int paymentMode);

}  // namespace NAN
