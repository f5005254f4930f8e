// The payment schedule of a periodic contract after its solve: the indexed payments, bridge payments and
// integration amounts month by month, their calendar-year totals, the stepped discount factors the tax part
// revalues the payments with, and the level taxable amount of a prescribed annuity.
#pragma once

#include "ColumnBlocks.h"
#include "EngineContext.h"

namespace NAN {

// The remaining step lengths after s months.
struct StepRest {
  double d1 = 0.0, d2 = 0.0, d3 = 0.0;
};

// Discount factors of months 1 ... n (less the months past the first year of s) at the payment times t over the
// interest steps r1 ... r4 of lengths L1 ... L3, after s months elapsed.
StepRest SteppedDiscount(const double* r, const double* L, const double* t, int s, int n, double* out);
// The factor of one time over the remaining steps.
double SteppedFactor(const double* r, const StepRest& d, double t);

// The monthly part of the schedule of the current contract with the income A and bridge offset B (months from the
// purchase to the bridge start); its 110 calendar-year totals are added to `caseTotals` when given.
void MonthlySchedule(const CANCalcContext& cx, double A, int B, ScheduleColumns& out, double* caseTotals);
// The annual taxable amount of a prescribed annuity: payments per year x A - C / E (C the adjusted cost, E the
// expected term in years).
double PrescribedTaxable(int paymentsPerYear, double A, double C, double E);

}  // namespace NAN

namespace NAN {

// The tax rows of a prescribed annuity whose every cycle is prescribed (its payments start within a year of the
// purchase): from `firstYear`, the payments and the taxable amount (Q by payments, never below 0) of each
// calendar year up to its end year. Gives the last tax year; false when the contract has accrual cycles.
struct TaxRows {
  INT firstYear = 0;
  INT count = 0;
  double payments[kTaxRows] = {};
  double taxable[kTaxRows] = {};
};
bool PrescribedRows(const CANCalcContext& cx, double A, double Q, TaxRows& rows, INT* lastTaxYear,
                    bool afterAccrual = false);

}  // namespace NAN

namespace NAN {

// The tax rows of a single-payment contract (kinds 5, 6, 9) paying L on its commencement date for a premium:
// the interest accrued in its value each year to the payment. Adds the payment to `caseTotals` (by calendar year
// from the purchase year) when given; gives the contract's number of tax years.
INT SinglePaymentRows(const CANCalcContext& cx, double L, double premium, TaxRows& rows, double* caseTotals);

}  // namespace NAN

namespace NAN {

// The accrual tax rows of a periodic single-life contract (not prescribed): each year the growth of the value of
// its remaining payments (revalued at every anniversary of the purchase) over its adjusted cost. Uses the cash of
// `s` (MonthlySchedule first); Pm the premium, B the bridge offset, rho the death-benefit accumulation rate. Gives
// the last tax year (0 when no year was taxed).
INT AccrualRows(const CANCalcContext& cx, ScheduleColumns& s, double Pm, int B, double rho, TaxRows& rows,
                double* prescribedCost = nullptr);
// The accrual tax rows of a joint contract (kind 8): its income valued as a joint annuity with the reduction on
// the first death, its integration amounts on the prime life alone, and during the deferral the refund on either
// death and the integration refund on the prime life's; as AccrualRows otherwise. A life annuity ends when
// either life has less than one survivor a year ahead.
INT JointAccrualRows(const CANCalcContext& cx, ScheduleColumns& s, double Pm, double A, double rho, TaxRows& rows,
                     double* prescribedCost = nullptr);
// The value of a joint contract from its parts: V1 and V2 valued on each life after the first death, Vj while
// both live, W1 and Wj every month; R the reduction, by reduction kind and form.
double JointContractValue(int reductionKind, int reductionForm, double R, double V1, double V2, double Vj, double W1,
                          double Wj);
// With `prescribedCost` (a prescribed annuity deferred past its purchase year) only the accrual cycles before the
// commencement year are built, and the adjusted cost the prescribed years start from (the cost with the last
// accrual cycle's taxable amount) is given there.

}  // namespace NAN
