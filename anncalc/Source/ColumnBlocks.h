// The column blocks of the annuity valuation: per life the mortality and survivorship columns, and the combined
// block with the joint survivors and the payment schedule. Monthly columns are indexed from 1 by payment month
// (1,465 places), yearly columns from 1 by year of age from the premium date (122 places); every column is zero
// after its last filled place. The context owns the three blocks, made once when the engine starts, so a
// valuation allocates nothing.
#pragma once

#include "win32.h"

namespace NAN {

constexpr int kMonthPlaces = 1465;  // monthly places 1 ... 1465
constexpr int kYearPlaces = 122;    // yearly places 1 ... 122

struct LifeColumns {
  INT ageYears;     // at the premium date, by the calendar difference
  INT ageMonths;
  INT age;          // ageYears + the rate-up years
  double rate[kYearPlaces + 2];            // mortality rates by year
  double fractionalRate[kYearPlaces + 2];  // at the fractional age, with the modification applied
  double survivorsByYear[kYearPlaces + 3];
  double survivors[kMonthPlaces + 13];     // by month
  double payable[kMonthPlaces + 13];       // by month, the guarantee counted as certain
  INT paymentMonths;                       // the life's payment-month count
};

struct CombinedColumns {
  INT deferralMonths;  // D: premium date to commencement (negative once payments have started)
  INT guaranteeMonths;  // G
  INT bridgeMonths;     // I
  INT paymentMonths;    // the contract's payment-month count
  INT scheduleMonths;   // the months the payment schedule covers
  double jointSurvivors[kMonthPlaces + 13];
  double jointPayable[kMonthPlaces + 13];
  double survivorProbability[kMonthPlaces + 13];
  double paymentIndicator[kMonthPlaces + 13];
  double annuityCharge[kMonthPlaces + 13];
  // Time and money.
  INT timeMonths;  // M: the months the payment times cover
  INT discountMonths;  // the months of the whole-month discount
  INT netRateYears;    // Y of the net rates
  double paymentTime[kMonthPlaces + 13];        // years from the premium date, main form
  double paymentTime2[kMonthPlaces + 13];       // second form, a variable-portion run only
  double discountByTime[kMonthPlaces + 13];     // at the main form's times
  double discountByMonth[kMonthPlaces + 13];    // at 0, 1/12, 2/12 ...
  double pricingDiscount[kMonthPlaces + 13];
  double netRate[kYearPlaces + 2];
  double accumulationByYear[kYearPlaces + 2];
  double accumulationByMonth[kMonthPlaces + 13];
  double indexFactor[kMonthPlaces + 13];
  double pricingWeight[kMonthPlaces + 13];      // pricing discount x payment indicator x index factor
  double integrationBalance[3][kMonthPlaces + 13];
  // The life cash refund: death weights, cumulative payments and premium growth by month.
  double refundWeight[kMonthPlaces + 13];
  double refundPayments[kMonthPlaces + 13];
  double refundGrowth[kMonthPlaces + 13];
};

// The payment schedule of the contract after its solve, months 1 ... T, and its calendar-year totals.
constexpr int kCalendarYears = 110;  // year 0 is the rest of the purchase year

struct ScheduleColumns {
  INT months;  // T: months from the purchase to the last payment
  double indexed[kMonthPlaces + 13];
  double bridge[kMonthPlaces + 13];
  double integration[3][kMonthPlaces + 13];
  double cash[kMonthPlaces + 13];
  double total[kMonthPlaces + 13];
  double yearTotals[kCalendarYears];
  // Work columns of the tax part: payment times, discount factors and payable survivors of a cycle.
  double time[kMonthPlaces + 13];
  double discount[kMonthPlaces + 13];
  double payable[kMonthPlaces + 13];
};

}  // namespace NAN
