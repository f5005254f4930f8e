// Internal rate of return of a policy's payments, year by year.
#pragma once

#include <vector>

#include "plnexport.h"

class PLN_EXPORT CIRR {
 public:
  static constexpr int kMaxYears = 200;

  // Forgets every payment.
  void Reset();
  // The payment of policy year (1 to kMaxYears) and month (1 to 12), made at the start of that month. A second
  // payment for the same year and month replaces the first, so a trial run again over the same calculator
  // leaves only its own payments. Other years and months are ignored.
  void AddContrib(double amount, int year, int month);

  // For each policy year y from 1 to count: rates[y] = the yearly rate r at which the payments of years 1 to
  // y, each growing by (1 + r)^(months to the end of year y / 12), reach values[y], the value at the end of
  // year y. Both arrays are indexed by policy year and hold at least count + 1 entries; entry 0 is neither
  // read nor written. Rates lie in [-1, 1e6] (-1: the value is nil).
  //
  // Method: Newton's iteration from guess (from the year before's rate once a year is solved), at most
  // maxIterations steps, done when a step moves the rate by less than tolerance and a root lies within
  // tolerance of it; when it fails (leaves the range, stalls or runs out of steps) the rate is bracketed
  // on a fixed scale of rates and bisected down to tolerance. A year with no payment, or whose value no rate
  // reaches (a negative value), gets 0. Answers the number of years solved (count when all were).
  int CalcIRR(int count, double* rates, const double* values, double tolerance, int maxIterations,
              double guess) const;

 private:
  std::vector<double> months_;  // payment of month m of year y at 12 * (y - 1) + m - 1
};
