// The results writer: what a trial leaves in result set 5 and in the case results of subclass 259, and the
// income schedules the accumulation files there.
#pragma once

#include "EngineContext.h"

namespace NAN {

// End of a trial: the current result instance and the case result instance get the loop's values.
void WriteResults(CANCalcContext& cx);
// Vector 249 + 10 (g - 1) + (s - 1) of the case results: the first payments of schedule years 1 ... n, then
// their totals. Groups outside 1 ... 5 or sequences outside 1 ... 10 write nothing.
void WriteIncomeSchedule(CANCalcContext& cx, int g, int s, int n, const double* firstPayments, const double* totals);

}  // namespace NAN
