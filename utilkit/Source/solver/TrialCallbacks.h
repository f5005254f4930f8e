// The goal-seek callbacks of the solver: each takes the solver handle as the goal-seek object's context. A trial
// is set input, run and result, with progress before the run and trace after the result.
#pragma once

#include "SolverHandle.h"

extern "C" {

// Applies trial value x: a fresh trial block (when the handle asks for one), its dates, every solve record of
// the list (goal solves of the current slot take x, the others their own value; fill-ins are recomputed).
PLN_EXPORT void TrialSetInput(void* handle, double x);
// Writes value onto the trial-block vector of the record's solve object; with mark 1 the period marker
// receives the earliest date written.
PLN_EXPORT void TrialApply(TrialBlock* caseBlock, SolveRecord* record, TrialBlock* trialBlock, HVAVEVI handle,
                           LONG* periodMarker, INT mark, double value);
// One projection by module 0; non-zero when the calculation must stop (keyword 257 of the case).
PLN_EXPORT INT TrialRun(void* handle);
// Destroys the results already produced for the case.
PLN_EXPORT void TrialDiscardResults(HVAVEVI handle);
// Compares the projection with the case's goals: below 0 short of them, above 0 beyond them; kind as the
// goal-seek object knows them, tag the date that decided.
PLN_EXPORT double TrialResult(void* handle, INT* kind, INT* tag);
// The achieved-value vector (item 8) holds a negative value.
PLN_EXPORT INT ResultHasNegative(HVAVEVI handle);
PLN_EXPORT void TrialUnused(void* handle);
PLN_EXPORT void TrialBegin(void* handle);
PLN_EXPORT void TrialProgress(void* handle, INT trial, double x);
PLN_EXPORT void TrialTrace(void* handle, double x, double high, double low, INT highIsMarker, INT lowIsMarker,
                           double y);
PLN_EXPORT void TrialFinal(void* handle, double x, INT trials, double y, INT kind);

}  // extern "C"
