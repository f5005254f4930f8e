// Interest of a contract: its term and rate choice, interest table numbers, payment times, the discount,
// accumulation and index columns, and the multi-premium rate factor.
#pragma once

#include "EngineContext.h"

namespace NAN {

constexpr INT kNoTableNumber = 32767;
constexpr INT kEndlessTermMonths = 9999999;

// Which case-rate keywords carry the long-term and the term-certain base rates and their first step lengths:
// the long-term rate is the first interest step (keyword 174, its years keyword 178); the term-certain rate is
// the long-term-certain table rate (keyword 510, its first step years keyword 511).
double LongTermBaseRate(const CANCalcContext& cx);
double LongTermStepYears(const CANCalcContext& cx);
double TermCertainBaseRate(const CANCalcContext& cx);
double TermCertainStepYears(const CANCalcContext& cx);

// The rate table of indexation kinds 3 (partial CPI, keyword 303) and 4 (full CPI, keyword 304).
const double* IndexationRateTable(const CANCalcContext& cx);

int MonthsPerPaymentOf(int paymentMode);  // 12, 6, 3, 1; 0 outside modes 1 to 4
int ContractTermMonths(const CANCalcContext& cx);
// The interest table number of a rate in percent over the base rate of table 1 (percent).
INT InterestTableNumber(double percent, double baseRate);
// Days from `from` to `to` less the 29 Februaries between them (added back when negative).
double DaysWithoutLeapDays(LONG from, LONG to);

// r1 and L1 of the contract, its table numbers and the group's rate kind; the other steps from the case rates.
void ChooseContractRate(CANCalcContext& cx, int stageMode);
void PaymentTimes(CANCalcContext& cx, int stageMode, bool variable);
void DiscountByPaymentTime(CANCalcContext& cx, int stageMode);
void DiscountByWholeMonth(CANCalcContext& cx);
void PricingDiscount(CANCalcContext& cx, int stageMode, bool variable);
void NetRatesAndAccumulation(CANCalcContext& cx);
void FirstIncreaseMonth(CANCalcContext& cx, bool variable);
void IndexFactors(CANCalcContext& cx, bool variable);
// The products of the whole steps, set by the rate choice; StepAccumulation reads them.
void SetStepTotals(ContractValuation& v);
// The accumulation (1 + r1)^t1 ... over the interest steps of the contract for t years.
double StepAccumulation(const ContractValuation& v, double t);

// Multi-premium rate factor: the premiums of a contract carried at their table rates to the latest premium date.
struct MultiPremium {
  double total = 0.0;    // the five amounts
  double carried = 0.0;  // the amounts carried to the latest date
  INT latestSlot = 0;    // 0 ... 4
};
MultiPremium CarryPremiums(const ContractExtras& x, double baseRate);
// The factor of all contracts' premiums: total / carried sum rounded to cents (1.0 without second premiums).
void MultiPremiumRateFactor(CANCalcContext& cx, const MultiPremium* contracts, int count);

}  // namespace NAN
