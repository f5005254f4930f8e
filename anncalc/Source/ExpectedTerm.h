// The expected term of a prescribed annuity on the taxation mortality: the expectation of life at a fractional
// age, for one life or two, with the guarantee counted as certain and the certain period as a cap.
#pragma once

#include "EngineContext.h"

namespace NAN {

struct Expectation {
  double e = 0.0;   // years
  int x = 0;        // whole age
  double f = 0.0;   // fraction of a year
  double lf = 0.0;  // survivors at x + f
  double ly = 0.0;  // survivors at the calendar age
  double L0 = 0.0;  // survivors at the end of the term, at ages x and x + 1
  double L1 = 0.0;
};

// The expectation of a survivor column placed by age (122 places) from a start in `startYear` for a life born in
// `birthYear`
// (the calendar-year age), shifted by S months, over a term of C months (whole life when C is below 1).
Expectation LifeExpectation(const CANCalcContext& cx, const double* l, int startYear, int birthYear, double S, double C);
// Sets the expected term of the current contract in the context; the regular basis is left as it was.
void ComputeExpectedTerm(CANCalcContext& cx);

}  // namespace NAN
