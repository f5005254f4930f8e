// Inside the goal-seek solver: the remedy solves it adds on its own, the lapse test that decides them, the
// policy-year table of a case, and the payment durations (first unpaid year, applying, testing and searching a
// duration).
#pragma once

#include "Vector.h"
#include "win32.h"

typedef struct VAVEVI* HVAVEVI;  // the solver handle (Vavevi.h)
struct YearTable;                // SolverHandle.h

// How a duration's fractional year is written: the current solve's method (4 writes no fraction), the trial's
// goal flag and the rounding unit, and the resolution of an element code into a plain amount times a factor
// (the code it leaves: 0 for a resolved code, else the code itself).
struct DurationWriting {
  INT method;
  INT goalMode;
  double unit;
  void (*resolve)(void* context, double value, INT code, double factor, double* amount, INT* newCode);
  void* context;
};

extern "C" {

// Whole years from the first date to the second, plus 1 when days remain; 0 when a date is missing.
PLN_EXPORT INT PolicyYearCount(LONG from, LONG to);
// The first policy year after year 0 whose value and code are both 0, plus 1; 0 when every year pays or there
// is no schedule.
PLN_EXPORT INT FirstUnpaidYear(HVector schedule, LONG start, LONG end);
// Keeps the schedule's first x years (x clamped to [0, 65536] and to the policy years), pays the fraction of
// the year after them and clears every later year up to the policy-year count.
PLN_EXPORT void ApplyDurationWith(const DurationWriting* writing, double x, LONG start, LONG end, HVector schedule);

// ---- Over the solver handle
// The policy-year table of the case (only for a case with solves whose engine asks for one), or none.
PLN_EXPORT void BuildYearTable(HVAVEVI h);
PLN_EXPORT void FreeYearTable(YearTable* table);
// One goal trial at zero goals: below 0 when the policy lapses. The case's goal vectors are put back.
PLN_EXPORT double LapseTest(HVAVEVI h);
// Payment or death-benefit remedy: when the schedule's fill-in codes let the policy lapse, they become solves.
PLN_EXPORT void AddRemedySolves(HVAVEVI h);
// Scheduled-payment duration remedy: a lapsing schedule gets a solve of how many years it must pay.
PLN_EXPORT void AddDurationRemedy(HVAVEVI h);
// An element's amount after a one-day trial for the codes that name an engine result, times the factor; the
// code becomes 0 for those and stays for the others.
PLN_EXPORT void ResolveElementCode(HVAVEVI h, double value, INT code, double factor, double* amount, INT* newCode);
// ApplyDurationWith under the current solve's method, the trial's goal flag and the rounding unit parameter 2.
PLN_EXPORT void ApplyDuration(HVAVEVI h, double x, LONG start, LONG end, HVector schedule);
// Goal function of the duration search: 1.0 when duration x keeps the policy in force, else -1.0.
PLN_EXPORT void DurationTest(void* h, double x, double* y);
// The shortest duration near the current record's value that keeps the policy in force, written onto the trial
// block's schedule.
PLN_EXPORT void DurationFillIn(HVAVEVI h, double* result, double step);

}  // extern "C"
