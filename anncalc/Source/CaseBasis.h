// The keys under which the annuity engine looks up the product data for a contract (source of funds, rate sex,
// product class, band), the mortality basis of its lives, the rate adjustments and their joint blend, rate-ups,
// the case rates, and the calendar arithmetic the valuation counts months with.
#pragma once

#include "EngineContext.h"

namespace NAN {

// Basis modes of LoadMortalityBasis.
enum BasisMode { kRegularBasis = 0, kUnisexBasis = 1, kSecondRunBasis = 2, kTaxationBasis = 3 };
constexpr int kUnisexStage = 1;

ESource CaseSource(const CANCalcContext& cx);
ESex RateSex(const CANCalcContext& cx, int stageMode, int life);
EProduct ProductClass(const CANCalcContext& cx);
int ContractBand(CANCalcContext& cx);
int ContractTermYears(const CANCalcContext& cx);
bool TermCertainOrLumpSum(const CANCalcContext& cx);  // kind 3 or 5
bool LumpSumContract(const CANCalcContext& cx);       // kinds 5, 6 and 9

// Fills the survivor and scale arrays of the lives, the reference years, the product annuity charge and the
// ziruruvited return rates (placing every table by the array loading rule).
void LoadMortalityBasis(CANCalcContext& cx, int basisMode);
void LoadModificationVector(CANCalcContext& cx, ESex sex, int age);
void LoadCaseRates(CANCalcContext& cx);

const CRateAdj& RateAdjustmentRow(CANCalcContext& cx, int stageMode, int life);
double LifeRateAdjustment(CANCalcContext& cx, int stageMode);
double IndexedRateAdjustment(CANCalcContext& cx, int stageMode);
double SecondPortionAdjustment(CANCalcContext& cx, int stageMode);
// The blend of a value of life 1 and of life 2 of a joint contract.
double JointBlend(const CANCalcContext& cx, int stageMode, double a, double b);
int RateUpYears(CANCalcContext& cx, int basisMode, int life);

// Places a table's values 1 ... n (n at most 121) at places 1 ... n of a 122-place array, 0.0 elsewhere.
void LoadArray(const std::vector<double>& values, double* places);

// The signed calendar difference a - b in years, months and days, February always 28 days.
void DateDifference(int ay, int am, int ad, int by, int bm, int bd, int* years, int* months, int* days);
int MonthsBetween(LONG from, LONG to);
// The monthly periods from `reference` to the end of a term of `years` and `months` started on `start`, whose
// last payment falls one payment interval (by payment mode) before the term's end.
int MonthsToTermEnd(int paymentMode, LONG start, int years, int months, LONG reference);
// The last payment date of that term: the start's day in the month `months` less one payment interval after
// the start, `years` on; a day the month lacks (or 29 February) is the month's last day.
LONG TermEndDate(int paymentMode, LONG start, int years, int months);

// Deferral months D (premium date to commencement) and the payment-month count of the current contract.
int DeferralMonths(const CANCalcContext& cx);

}  // namespace NAN
