// The pieces of a trial's set-up and of its drivers that are plain arithmetic: the planned premium a vector code
// stands for, the spread of a scheduled withdrawal, the steps of the largest-face bisection and the annuity
// factor of the maximum exempt premium.
#pragma once

#include <cstdint>

#include "Vector.h"

namespace NUL {

// A schedule's periods as one grid read (VecGetValCodeGrid) gave them, kept with an exact copy of all the read
// depends on: the grid's start days, the vector's layout, grid and options, its initial value and code, and the
// bits of its used slots' values, dates and codes. A zeroed memo holds nothing.
struct ScheduleMemo {
  static constexpr int kSlots = 256;    // a vector with more used slots is read every time
  static constexpr int kPeriods = 121;  // and so is a read of more periods
  // The vector's layout, grid and options, and its initial value's bits and code.
  struct Shape {
    INT type, mode, timing, quantization, retrospection, propagation, prospection, initialCode, used;
    LONG base;
    uint64_t initial;
    bool dates, codes;  // the vector has those arrays
    bool operator==(const Shape&) const = default;
  };
  bool valid;
  Shape shape;
  double slotValues[kSlots];
  LONG slotDates[kSlots];
  INT slotCodes[kSlots];
  int count;
  LONG starts[kPeriods + 1];
  double values[kPeriods];
  INT periodCodes[kPeriods];
};

// VecGetValCodeGrid(v, starts, 1, count, values, codes), answered from the memo when the vector and the grid are
// exactly those of its last read; a read it cannot keep is made every time.
void ReadScheduleYears(ScheduleMemo& memo, HVector v, const LONG* starts, int count, double* values, INT* codes);

// Planned-premium codes that the premium stages resolve.
constexpr double kPremiumMinimum = -1;
constexpr double kPremiumModalTarget = -2;
constexpr double kPremiumMaximumExempt = -12;
constexpr double kPremiumBlend = -13;
constexpr double kPremiumMinimumLessSide = -14;

// The planned premium of a year from the premium vector's value and code: codes 0 and 16 keep the value; 1, 2,
// 22 and 23 name a premium code; any other code stands for the minimum premium.
double PlannedPremiumOf(double value, int code);

// Spreads the withdrawal x into yearly payments of p growing by ratePercent, from year first on, into
// out[first ...], never past lastYear (out has 121 entries). Nothing is spread when p is not positive.
void SpreadScheduledWithdrawal(double x, double p, double ratePercent, int first, int lastYear, double* out);

// The search for the largest first-year face whose fund stays positive at the end of the test year.
constexpr double kBisectionHigh = 999999999.0;
constexpr int kBisectionStepLimit = 64;  // the interval halves each step: 1e9 is within 1 after 30
struct Bisection {
  double low = 0.0;   // the largest face known to keep the fund positive (at first the face asked for)
  double high = kBisectionHigh;
  double guess = 0.0;  // the face of the pass just tested; 0 on the first pass
  bool finished = false;
  bool settled = true;  // false when the step limit ended the search
  int steps = 0;
};

// One test after a pass whose fund at the end of the test year is v. A fund that is not positive means the face
// under test is too large. Answers the face of the next pass; once the search has finished that is the final
// face, the largest one known to pass.
double BisectionStep(Bisection& b, double v);

// Monthly annuity factor of a year's projected crediting rate i: 12 at i = 0, else
// (1 - 1 / (1 + i)) / (1 - (1 + i)^(-1/12)).
double AnnuityFactor(double i);

}  // namespace NUL
