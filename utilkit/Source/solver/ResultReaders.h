// The solver's reading of the engine's results, its short trials and the parts of its goal measures.
//
// A result is item n of module 0's result record set (result mode 0) or keyword k of a subclass-5 instance
// (keyword-store mode): the handle's result instance or the last subclass-5 instance, as each reader says.
#pragma once

#include "SolverHandle.h"
#include "VecList.h"

// Where a keyword-store result is read.
enum ResultSource { RESULT_INSTANCE, LAST_RESULT };

extern "C" {

// ---- Single results (missing ones: -1e32, null, 0x80000000, 0)
PLN_EXPORT double ResultReal(HVAVEVI h, INT item, INT kw, ResultSource source);
PLN_EXPORT HVector ResultVector(HVAVEVI h, INT item, INT kw, ResultSource source);
PLN_EXPORT LONG ResultDate(HVAVEVI h, INT item, INT kw, ResultSource source);
// True when the rendered boolean is set (neither 0 nor the "not rendered" 2).
PLN_EXPORT INT ResultBoolean(HVAVEVI h, INT item, INT kw, ResultSource source);
// The results' first date (item 1 / keyword 105) and last date (item 2 / keyword 106).
PLN_EXPORT LONG ResultsFirstDate(HVAVEVI h);
PLN_EXPORT LONG ResultsLastDate(HVAVEVI h);
// The number of results: subclass-5 instances, or module 0's count of the result records.
PLN_EXPORT INT ResultCount(HVAVEVI h);

// ---- Short trials
// Runs module 0's trial on the trial block from fromDate to end as a goal trial; the block's span, end and
// goalMode are put back afterwards.
PLN_EXPORT void PartialTrial(HVAVEVI h, LONG end);
// A trial of one day and one result of it; in keyword-store mode the result instance it made is disposed of.
PLN_EXPORT double OneDayItem6(HVAVEVI h);
PLN_EXPORT double OneDayItem20(HVAVEVI h);
PLN_EXPORT void OneDayItems5And7(HVAVEVI h, double* item5, double* item7);
PLN_EXPORT double OneDayItem5(HVAVEVI h);
PLN_EXPORT double OneDayItem7(HVAVEVI h);
// The first period's amount found by fixed point (at most 15 one-day trials); the schedule's first element is
// put back afterwards.
PLN_EXPORT double FirstPeriodAmount(HVAVEVI h);

// ---- Goal-measure parts
// Appends the goal vectors (items 11 and 12) to the list.
PLN_EXPORT void AppendGoalVectors(HVAVEVI h, HVecList list);
PLN_EXPORT double MeasureAAchieved(HVAVEVI h, INT type, HVector vector, LONG date);
PLN_EXPORT double MeasureARequired(HVAVEVI h, INT type, LONG date, double goal);
PLN_EXPORT double MeasureBAchieved(HVAVEVI h, INT type, LONG date);
PLN_EXPORT double MeasureBRequired(HVAVEVI h, INT type, LONG date, double goal, INT flag);
// Kind and value of a payment solve's trial from the deficiency vector (item 15) of the last result.
PLN_EXPORT void PaymentDeficiency(HVAVEVI h, INT* kind, double* value);
// The balance grown at rate percent year by year from from to to, each year's net flow (pay less withdraw,
// floored at 0 by boolean keyword 286 of the case, plus extra by boolean keyword 287) added at its start.
PLN_EXPORT double AccumulateAtInterest(HVAVEVI h, LONG from, LONG to, HVector pay, HVector withdraw, HVector extra,
                                       double balance, double rate);

}  // extern "C"
