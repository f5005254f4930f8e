// Inside the goal-seek solver: the remedy solves it adds on its own, the lapse test that decides them, the
// policy-year table of a case, and the payment durations (first unpaid year, applying, testing and searching a
// duration).
#pragma once

#include "Vector.h"
#include "win32.h"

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

}  // extern "C"
