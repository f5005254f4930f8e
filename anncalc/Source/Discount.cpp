// Interest of a contract, payment times and the discount, accumulation and index columns.
#include "Discount.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "CaseBasis.h"
#include "Columns.h"
#include "Dates.h"
#include "InputRecord.h"

namespace NAN {

namespace {

// Chooses a contract's interest steps and turns them into payment times, discount factors,
// accumulations and index factors by month. ChooseContractRate settles r and L in cx.val and
// closes with SetStepTotals, whose totals StepAccumulation needs for times beyond the first step.
// PaymentTimes then sets the month count, the times and the year-end fraction that
// DiscountByPaymentTime and PricingDiscount read. IndexFactors needs that month count too, and the
// month stored by FirstIncreaseMonth. The last two functions handle contracts bought with several
// premiums, by carrying the payments to one date and comparing the sums.
constexpr int kLastMonth = kMonthPlaces;

template <size_t N>
void Clear(double (&column)[N]) {
  std::memset(column, 0, sizeof column);
}

bool CertainPeriod(const CANCalcContext& cx) { return cx.extras.termYears != 0 || cx.extras.termMonths != 0; }

// Powers with a whole exponent are repeated products.
double WholePower(double base, int n) {
  double p = 1.0;
  for (int i = 0; i < n; ++i) p *= base;
  return p;
}

// The youngest life's age (the longer remaining table) of the contract.
int YoungestAge(const CANCalcContext& cx) {
  int age = cx.lifeColumns[0]->age;
  if (cx.contract.kind == 8) age = std::min(age, cx.lifeColumns[1]->age);
  return age;
}

// (1 + rate) over the steps for the time [from, to), the steps starting at 0, L1, L1 + L2, L1 + L2 + L3.
double StepsOver(const double* rates, const double* L, double from, double to) {
  if (to <= from) return 1.0;
  double product = 1.0, start = 0.0;
  for (int i = 0; i < 4; ++i) {
    // The fourth step has no end. With steps of 5 years, the time from 3 to 7 gives (1 + r0)^2 *
    // (1 + r1)^2; steps outside the interval add no factor.
    const double end = i < 3 ? start + L[i] : INFINITY;
    const double lo = std::max(from, start), hi = std::min(to, end);
    if (hi > lo) product *= std::pow(1.0 + rates[i], hi - lo);
    start = end;
    if (start >= to) break;
  }
  return product;
}

}  // namespace

double LongTermBaseRate(const CANCalcContext& cx) { return cx.rates.interestRates[0]; }
// The step length is cut to whole years because SetStepTotals multiplies whole years only.
double LongTermStepYears(const CANCalcContext& cx) { return std::trunc(cx.rates.interestYears[0]); }
double TermCertainBaseRate(const CANCalcContext& cx) { return cx.rates.ltcTableRate; }
double TermCertainStepYears(const CANCalcContext& cx) { return std::trunc(cx.rates.ltcFirstYears); }

const double* IndexationRateTable(const CANCalcContext& cx) {
  return cx.extras.indexationKind == 4 ? cx.rates.fullCpi : cx.rates.partialCpi;
}

int MonthsPerPaymentOf(int paymentMode) {
  switch (paymentMode) {
    case 1: return 12;
    case 2: return 6;
    case 3: return 3;
    case 4: return 1;
    default: return 0;
  }
}

// The order of the tests decides the term: a kind 3 contract uses its guarantee even if a certain
// term is also given, and the lump sum test is reached only without one. Whatever remains gets the
// endless term, which keeps the later comparisons free of a special case.
int ContractTermMonths(const CANCalcContext& cx) {
  const CurrentContract& c = cx.contract;
  if (c.kind == 3)
    return MonthsToTermEnd(c.paymentMode, c.commencement, c.guaranteeYears, c.guaranteeMonths, c.premiumDate);
  if (CertainPeriod(cx))
    return MonthsToTermEnd(c.paymentMode, c.commencement, cx.extras.termYears, cx.extras.termMonths, c.premiumDate);
  if (LumpSumContract(cx))
    return static_cast<int>(CalcModPeriodsBetweenJulians(c.premiumDate, c.commencement, 4));
  return kEndlessTermMonths;
}

INT InterestTableNumber(double percent, double baseRate) {
  // Table 1 stands at the base rate and each table adds 0.025 percentage points: 5.25 over a base
  // of 5.0 gives 0.25 * 40 + 1 = 11. A rate of 5.26 falls between tables at 11.4 and gets
  // kNoTableNumber.
  const double x = (percent - baseRate) * 40.0 + 1.0;
  const double ax = std::fabs(x);
  const double fraction = ax - std::floor(ax);
  if (fraction >= 1e-7 && fraction <= 0.9999999) return kNoTableNumber;
  // The small addition keeps a value such as 10.99999999 from being floored to 10.
  return static_cast<INT>(std::floor(x + 1e-7));
}

// Leap days are removed so that division by 365 gives whole years: 366 days holding one leap day
// count as 365. The sign follows the direction, and leap days shrink the span either way.
double DaysWithoutLeapDays(LONG from, LONG to) {
  double d = static_cast<double>(to) - static_cast<double>(from);
  if (d > 0) d -= NumLeapDaysBetweenJulians(from, to);
  else if (d < 0) d += NumLeapDaysBetweenJulians(to, from);
  return d;
}

void ChooseContractRate(CANCalcContext& cx, int stageMode) {
  ContractValuation& v = cx.val;
  const CaseRateSet& k = cx.caseRates;
  for (int i = 0; i < 4; ++i) v.r[i] = k.r[i];
  for (int i = 0; i < 3; ++i) v.L[i] = k.L[i];
  const int kind = cx.contract.kind;
  const bool termCertain = TermCertainOrLumpSum(cx);
  const ESource source = CaseSource(cx);
  v.termMonths = ContractTermMonths(cx);
  // Terms below one year count as year 1, since the year is also the key of the rate lookups.
  v.termYears = std::max(v.termMonths / 12, 1);
  // With a limit of 10 years, 131 months are still short term and 132 are not.
  v.shortTerm = v.termMonths < (cx.shortTermLimit + 1) * 12;
  const double tcAdjustment = termCertain ? cx.data->GetRateAdjTC(source, v.termYears) : 0.0;
  const double base = k.interestBaseRate;
  // Group 0 is treated as group 1, so the rate kind has a valid place even before a group is
  // assigned.
  int group = static_cast<int>(cx.contracts.group[std::clamp(cx.currentContractNumber, 0, kMaxContracts)]);
  group = std::clamp(group == 0 ? 1 : group, 1, kMaxGroups);
  INT& rateKind = v.rateKind[group];
  if (v.shortTerm) {
    const int year = std::clamp(v.termYears, 1, kShortTermYears);
    const double shortRate = cx.rates.shortTermRates[year];
    // Short-term rates are stored in percent, the adjustments as fractions, hence the division by
    // 100. baseRate keeps the rate without adjustments.
    v.r[0] = LifeRateAdjustment(cx, stageMode) + shortRate / 100.0 + tcAdjustment;
    v.baseRate = shortRate / 100.0;
    v.tableNumber = InterestTableNumber(100.0 * v.r[0], base);
    v.shortTermTableNumber = InterestTableNumber(shortRate, base);
    rateKind = rateKind == 2 ? 3 : 1;
  } else if (termCertain) {
    v.baseRate = TermCertainBaseRate(cx);
    v.r[0] = v.baseRate + tcAdjustment;
    v.tableNumber = v.longTermTableNumber = InterestTableNumber(100.0 * v.r[0], base);
    rateKind = rateKind == 1 ? 3 : 2;
  } else {
    v.baseRate = LongTermBaseRate(cx);
    v.r[0] = v.baseRate + (source == SST ? 0.0 : LifeRateAdjustment(cx, stageMode));
    v.tableNumber = v.longTermTableNumber = InterestTableNumber(100.0 * v.r[0], base);
    rateKind = rateKind == 2 ? 3 : 1;
  }
  v.L[0] = termCertain ? TermCertainStepYears(cx) : LongTermStepYears(cx);
  // -1.0 means no override. It is applied after the table numbers are set, so these still describe
  // the rate chosen above.
  if (kind == 8 && !cx.options.structured && v.jointRateOverride != -1.0) v.r[0] = v.jointRateOverride;
  // This must follow the last change to r and L, because the totals are derived from both.
  SetStepTotals(v);
}

void SetStepTotals(ContractValuation& v) {
  double total = 1.0;
  for (int i = 0; i < 3; ++i) {
    total *= WholePower(1.0 + v.r[i], static_cast<int>(v.L[i]));
    // Each total is the growth up to the end of its step: 10 years at 5% and 10 at 4% give 1.6289
    // and 2.4112.
    v.stepTotals[i] = total;
  }
}

void PaymentTimes(CANCalcContext& cx, int stageMode, bool variable) {
  const CurrentContract& c = cx.contract;
  CombinedColumns& k = *cx.combined;
  ContractValuation& v = cx.val;
  const bool bridgeBase = cx.options.bridge && stageMode != kLumpSumStage && c.kind != 3;
  const LONG base = bridgeBase ? cx.options.bridgeStart : c.commencement;
  const double d = DaysWithoutLeapDays(c.premiumDate, base);
  v.firstPaymentDays = d;
  int M;
  if (c.kind == 3) {
    M = k.paymentMonths;
  } else {
    // The months cover the rest of the table, two more years and the deferral in started years: 45
    // years left and D = 30 give (45 + 2 + 3) * 12 = 600.
    M = ((cx.caseRates.tableLength - YoungestAge(cx)) + 2 + (std::abs(k.deferralMonths) + 12) / 12) * 12;
  }
  M = std::clamp(M, 2, kLastMonth);
  k.timeMonths = M;
  Clear(k.paymentTime);
  // With d = 73 days month 1 lies at 0.2 years and month 7 at 0.7. Payments before the premium
  // date count as time 0 and are not discounted.
  for (int m = 1; m <= M; ++m) k.paymentTime[m] = std::max((m - 1) / 12.0 + d / 365.0, 0.0);
  Clear(k.paymentTime2);
  if (variable) {
    // Place 2 lies at d / 365 in both cases. Place 1 is a month earlier, or at 0 when the first
    // payment is at most 30 days away.
    if (d <= 30) {
      k.paymentTime2[1] = 0.0;
      k.paymentTime2[2] = d / 365.0;
    } else {
      k.paymentTime2[1] = d / 365.0 - 1.0 / 12.0;
      k.paymentTime2[2] = k.paymentTime2[1] + 1.0 / 12.0;
    }
    for (int m = 3; m <= M; ++m) k.paymentTime2[m] = k.paymentTime2[m - 1] + 1.0 / 12.0;
  }

  // Year-end fraction: to 1 January of the indexation year.
  int year;
  // With start 6 only a December premium leaves a positive fraction, such as 31 / 365 from 1
  // December; in other months 1 January already lies behind and the fraction becomes 0.
  if (cx.extras.indexationStart == 6) {
    year = c.premiumYear + (c.premiumMonth == 12 ? 1 : 0);
  } else {
    year = c.commencementYear +
           (c.commencementMonth == 12 && c.premiumMonth == 12 && c.premiumYear == c.commencementYear ? 1 : 0);
  }
  const double fraction = DaysWithoutLeapDays(c.premiumDate, DateToJulian(1, 1, year)) / 365.0;
  v.yearEndFraction = fraction > 0.0 ? fraction : 0.0;
}

double StepAccumulation(const ContractValuation& v, double t) {
  if (t <= 0.0) return 1.0;
  const double e1 = v.L[0], e2 = e1 + v.L[1], e3 = e2 + v.L[2];
  if (t <= e1) return std::pow(1.0 + v.r[0], t);
  // Time 12 with a first step of 10 years gives the first total times two years at the second
  // rate.
  if (t <= e2) return v.stepTotals[0] * std::pow(1.0 + v.r[1], t - e1);
  if (t <= e3) return v.stepTotals[1] * std::pow(1.0 + v.r[2], t - e2);
  return v.stepTotals[2] * std::pow(1.0 + v.r[3], t - e3);
}

void DiscountByPaymentTime(CANCalcContext& cx, int stageMode) {
  CombinedColumns& k = *cx.combined;
  Clear(k.discountByTime);
  // A lump sum is a single payment, so only month 1 is discounted.
  const int last = stageMode == kLumpSumStage ? 1 : k.timeMonths;
  for (int m = 1; m <= last; ++m) k.discountByTime[m] = 1.0 / StepAccumulation(cx.val, k.paymentTime[m]);
}

void DiscountByWholeMonth(CANCalcContext& cx) {
  CombinedColumns& k = *cx.combined;
  Clear(k.discountByMonth);
  const int last = std::clamp((cx.caseRates.tableLength - YoungestAge(cx) + 2) * 12, 0, kLastMonth);
  k.discountMonths = last;
  for (int m = 1; m <= last; ++m) k.discountByMonth[m] = 1.0 / StepAccumulation(cx.val, (m - 1) / 12.0);
}

void PricingDiscount(CANCalcContext& cx, int stageMode, bool variable) {
  CombinedColumns& k = *cx.combined;
  ContractValuation& v = cx.val;
  for (int i = 0; i < 4; ++i) v.plainRates[i] = v.pricingRates[i] = v.r[i];
  const int indexation = cx.extras.indexationKind;
  if (indexation == 3 || indexation == 4) {
    int year;
    if (!CertainPeriod(cx) && cx.contract.kind != 3) {
      year = 11;
    } else {
      const int months = CertainPeriod(cx) ? cx.extras.termYears * 12 + cx.extras.termMonths
                                           : cx.contract.guaranteeYears * 12 + cx.contract.guaranteeMonths;
      year = std::max(months / 12, 1);
      // Place 11 serves terms above 10 years and life contracts: 126 months use place 10, 132
      // months place 11.
      if (year > 10) year = 11;
    }
    const double rate = IndexationRateTable(cx)[year] + IndexedRateAdjustment(cx, stageMode);
    for (double& p : v.pricingRates) p = rate;
  }
  // The variable portion comes second on purpose, as its rate replaces an indexed one set above.
  if (variable) {
    const double rate = SecondPortionAdjustment(cx, stageMode) + cx.extras.assumedInterest;
    for (int i = 0; i < 4; ++i) v.plainRates[i] = v.pricingRates[i] = rate;
  }
  const double* times = variable ? k.paymentTime2 : k.paymentTime;
  const double yf = v.yearEndFraction;
  std::memset(k.pricingDiscount, 0, sizeof k.pricingDiscount);
  for (int m = 1; m <= k.timeMonths; ++m) {
    const double t = times[m];
    // The time is split at the year-end fraction, plain rates before it and pricing rates after.
    // For t = 2, a fraction of 0.5, 5% plain and 3% pricing, the discount is 1 / (1.05^0.5 *
    // 1.03^1.5) = 0.9336.
    const double plain = StepsOver(v.plainRates, v.L, 0.0, std::min(t, yf));
    const double pricing = StepsOver(v.pricingRates, v.L, std::min(t, yf), t);
    k.pricingDiscount[m] = 1.0 / (plain * pricing);
  }
}

void NetRatesAndAccumulation(CANCalcContext& cx) {
  CombinedColumns& k = *cx.combined;
  const ContractValuation& v = cx.val;
  int Y = cx.contract.kind == 3 ? v.termYears : cx.caseRates.tableLength - YoungestAge(cx) + 2;
  Y = std::clamp(Y, 1, kYearPlaces);
  k.netRateYears = Y;
  Clear(k.netRate);
  Clear(k.accumulationByYear);
  const double e1 = v.L[0], e2 = e1 + v.L[1], e3 = e2 + v.L[2];
  for (int y = 1; y <= Y; ++y) {
    const double step = y <= e1 ? v.r[0] : y <= e2 ? v.r[1] : y <= e3 ? v.r[2] : v.r[3];
    // Inflation above the step's rate gives a net rate of 0, so the accumulation never falls.
    k.netRate[y] = std::max(step - cx.caseRates.inflationFactor, 0.0);
  }
  k.accumulationByYear[1] = 1.0;
  for (int y = 2; y <= Y; ++y) k.accumulationByYear[y] = k.accumulationByYear[y - 1] * (1.0 + k.netRate[y - 1]);
  Clear(k.accumulationByMonth);
  // The months of a year share one value: 1 to 12 take year 1, 13 starts year 2. Months after year
  // Y repeat its value.
  for (int m = 1; m <= kLastMonth + 12; ++m) k.accumulationByMonth[m] = k.accumulationByYear[std::min((m - 1) / 12 + 1, Y)];
}

void FirstIncreaseMonth(CANCalcContext& cx, bool variable) {
  const CurrentContract& c = cx.contract;
  const ContractExtras& x = cx.extras;
  const int D = cx.combined->deferralMonths;
  int S;
  switch (x.indexationStart) {
    case 2: S = D > 0 ? 13 : 13 + std::abs(D); break;
    // This finds the first January payment: commencement in October gives 14 - 10 = 4. For
    // payments already running, the full years elapsed are added.
    case 3: S = 12 * (std::max(-D, 0) / 12) + 14 - c.commencementMonth; break;
    case 4:
      // Commencement on 1 March and an increase on 1 June of the next year give 12 - 3 + 6 + 1 =
      // 16. An increase day later than the payment day moves it to the next month.
      S = (x.firstIncreaseYear - c.commencementYear) * 12 - c.commencementMonth + x.firstIncreaseMonth + 1 +
          (x.firstIncreaseDay > c.commencementDay ? 1 : 0);
      break;
    default: S = x.indexationKind == 3 || x.indexationKind == 4 ? 14 - c.commencementMonth : 0;
  }
  cx.val.firstIncreaseMonth = variable ? 0 : S;
}

void IndexFactors(CANCalcContext& cx, bool variable) {
  CombinedColumns& k = *cx.combined;
  const ContractExtras& x = cx.extras;
  const int S = cx.val.firstIncreaseMonth;
  const int last = std::min(k.timeMonths, kLastMonth) + 12;
  Clear(k.indexFactor);
  double compound = 1.0;  // (1 + rate)^n, one product more at each increase
  int n = 0;
  for (int m = 0; m <= last; ++m) {
    double factor = 1.0;
    if (!variable && x.indexationKind == 2 && m >= S) {
      const int increases = (m - S) / 12 + 1;
      // The product grows along with the months, so they must be visited in ascending order. With
      // S = 13 and 2%, month 25 has two increases: 1.0404 compound, 1.04 simple.
      for (; n < increases; ++n) compound *= 1.0 + x.increaseRate;
      factor = x.compoundIndexation ? compound : 1.0 + increases * x.increaseRate;
    }
    k.indexFactor[m] = factor;
  }
}

MultiPremium CarryPremiums(const ContractExtras& x, double baseRate) {
  MultiPremium p;
  LONG latest = 0;
  bool any = false;
  // Slot 0 does not help to choose the latest date, though its amount is counted below. Of equal
  // dates the lowest slot wins.
  for (int j = 1; j < kPremiumSlots; ++j)
    if (x.premiumAmounts[j] > 0.0 && (!any || x.premiumDates[j] > latest)) {
      latest = x.premiumDates[j];
      p.latestSlot = j;
      any = true;
    }
  for (int j = 0; j < kPremiumSlots; ++j) {
    const double amount = x.premiumAmounts[j];
    p.total += amount;
    if (any && amount > 0.0 && x.premiumDates[j] < latest) {
      // This reverses InterestTableNumber: table 11 over a base of 5.0 is 5.25%, so 10,000 paid a
      // year before the latest date is carried as 10,525.
      const double rate = ((x.premiumTables[j] - 1.0) / 40.0 + baseRate) * 0.01;
      p.carried += amount * std::pow(1.0 + rate, DaysWithoutLeapDays(x.premiumDates[j], latest) / 365.0);
    } else {
      p.carried += amount;
    }
  }
  return p;
}

void MultiPremiumRateFactor(CANCalcContext& cx, const MultiPremium* contracts, int count) {
  ContractValuation& v = cx.val;
  // -1.0 marks the factor as not yet calculated; once set, later calls leave it alone.
  if (v.multiPremiumRateFactor != -1.0 || cx.bandsGiven) return;
  v.multiPremiumRateFactor = 1.0;
  v.multiPremiumTotal = 0.0;
  double total = 0.0, carried = 0.0;
  for (int i = 0; i < count; ++i) total += contracts[i].total, carried += contracts[i].carried;
  const double rounded = RoundAmount(carried, 2);
  if (count > 0 && rounded > 0.0) {
    // Two premiums of 10,000 with a carried sum of 20,525 give 20,000 / 20,525 = 0.9744. Without a
    // positive carried sum the factor stays 1.0.
    v.multiPremiumRateFactor = total / rounded;
    v.multiPremiumTotal = total;
  }
}

}  // namespace NAN
