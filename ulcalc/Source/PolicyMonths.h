// The months of a policy year as the year loop sees them: the month loop, the year's NCPI against the cost
// basis, deposits into the cost basis, the requested withdrawal and the lapse test; the withdrawal arithmetic
// and the average credited rate.
#pragma once

#include "Context.h"

namespace NUL {

struct WithdrawalSplit {
  double side = 0.0;        // paid from fund slots 0 and 1
  double gross = 0.0;       // taken from the investment funds
  double charge = 0.0;      // surrender charge on the gross amount
  double net = 0.0;         // paid out of the investment funds (gross - charge)
  double acbPortion = 0.0;  // proceeds that reduce the cost basis
  double gain = 0.0;        // taxable part of the proceeds
  double unpaid = 0.0;      // the part of the request the funds could not pay
};

void ProcessPolicyMonths(UlContext& cx, int y, int option);
void ComputeYearNCPI(UlContext& cx, int y);
void ApplyWithdrawal(UlContext& cx, int y);
// Pays the request from the side accounts (changing their balances) and divides the rest; acb is the cost basis.
WithdrawalSplit SplitWithdrawal(UlContext& cx, int y, double request, double acb);
void AverageFundRate(int y, UlContext& cx);

// Gross-up helpers, each to the cent.
double MaxWithdrawal(const UlContext& cx, int y, double chargeBase, double amount);
double ProportionalPart(double a, double b, double c);
double GrossUpForCharge(const UlContext& cx, int y, double chargeBase, double b, double c, double d, double e);
double NetOfCharge(double a, double b, double c, double d, double e);
double AtRiskChange(double a, double b, double c, double d, int e);

}  // namespace NUL
