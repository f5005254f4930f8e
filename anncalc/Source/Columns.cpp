// The mortality and survivorship columns of a contract and its payment schedule.
#include "Columns.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CaseBasis.h"
#include "Dates.h"

namespace NAN {

namespace {

int MonthsPerPayment(int mode) {
  switch (mode) {
    case 1: return 12;
    case 2: return 6;
    case 3: return 3;
    case 4: return 1;
    default: return 0;  // no payment months
  }
}

template <size_t N>
void Clear(double (&column)[N]) {
  std::memset(column, 0, sizeof column);
}

}  // namespace

void ContractAges(CANCalcContext& cx, int basisMode) {
  const CurrentContract& c = cx.contract;
  const int lives = cx.contract.kind == 8 ? 2 : 1;
  for (int i = 0; i < lives; ++i) {
    const Life& l = cx.lives[i];
    LifeColumns& col = *cx.lifeColumns[i];
    // A rated life is aged from its rated birth date. Rate-up years go into age only: 64 years 3
    // months with 2 rate-up years gives age 66 and ageMonths 3, and the months later drive the
    // interpolation between rates.
    const bool rated = l.ratingKind == 1 || l.ratingKind == 2;
    int years, months, days;
    DateDifference(c.premiumYear, c.premiumMonth, c.premiumDay, rated ? l.ratedYear : l.birthYear,
                   rated ? l.ratedMonth : l.birthMonth, rated ? l.ratedDay : l.birthDay, &years, &months, &days);
    col.ageYears = years;
    col.ageMonths = months;
    col.age = years + RateUpYears(cx, basisMode, i);
  }
}

void ContractMonths(CANCalcContext& cx) {
  CombinedColumns& k = *cx.combined;
  k.deferralMonths = DeferralMonths(cx);
  k.guaranteeMonths = cx.contract.guaranteeYears * 12 + cx.contract.guaranteeMonths;
  k.bridgeMonths = cx.options.bridge ? MonthsBetween(cx.options.bridgeStart, cx.contract.commencement) : 0;
}

void BuildLifeColumns(CANCalcContext& cx, int life, int stageMode) {
  LifeColumns& col = *cx.lifeColumns[life];
  const LifeBasis& b = cx.basis[life];
  const int n = cx.caseRates.tableLength;
  const int a = std::clamp(col.age, 0, n + 1);
  // With n = 110 and age 65 this is 46 places. An age above n gives 0 places, and the survivors
  // then become zero from the first place on.
  const int years = std::max(n - a + 1, 0);  // year places filled: ages a ... n

  // Mortality rates by year, improved from the table's base year.
  Clear(col.rate);
  const int E = std::max(cx.contract.premiumYear - b.referenceYear, 0);
  for (int x = a; x <= n; ++x) {
    const int k = x - a;
    double q;
    // A rate of 1.0 closes the table at its last age; testing for zero survivors first also avoids
    // a division by zero.
    if (b.baseSurvivors[x] == 0.0 || x + 1 > n) {
      q = 1.0;
    } else {
      double s2 = 1.0;
      for (int i = 0; i < k; ++i) s2 *= 1.0 - b.scale2[x];
      // Survivors falling from 1000 to 990 give a base rate of 0.01. Scale 1 improves it over the
      // E years up to the premium year, scale 2 over the k years since age a.
      q = (1.0 - b.baseSurvivors[x + 1] / b.baseSurvivors[x]) * std::pow(1.0 - b.scale1[x], E) * s2;
    }
    col.rate[k + 1] = q;
  }

  // Rates at the fractional age, then the modification.
  Clear(col.fractionalRate);
  const double f = col.ageMonths / 12.0;
  // At 3 months past the birthday the rate is 0.75 of this year's plus 0.25 of the next year's. A
  // rate of 1.0 stays whole, so the table still ends there.
  for (int k = 1; k <= years; ++k)
    col.fractionalRate[k] = col.rate[k] == 1.0 ? 1.0 : (1.0 - f) * col.rate[k] + f * col.rate[k + 1];
  // This call fills the modification vector in caseRates for the sex and age given, so it must
  // come before the count is read.
  LoadModificationVector(cx, RateSex(cx, stageMode, life), col.age);
  const int count = std::min<int>(cx.caseRates.modificationCount, kYearPlaces - 1);
  for (int k = 1; k <= count && k <= years; ++k)
    if (col.fractionalRate[k] != 1.0)
      col.fractionalRate[k] = std::min(col.fractionalRate[k] * cx.caseRates.modification[k], 1.0);

  // Survivors by year and by month.
  Clear(col.survivorsByYear);
  col.survivorsByYear[1] = 1000000.0;
  for (int k = 2; k <= years; ++k) col.survivorsByYear[k] = col.survivorsByYear[k - 1] * (1.0 - col.fractionalRate[k - 1]);
  col.survivorsByYear[years + 1] = 0.0;
  Clear(col.survivors);
  for (int y = 1; y <= years; ++y) {
    const double ly = col.survivorsByYear[y], next = col.survivorsByYear[y + 1];
    // Survivors fall in a straight line within the year: month 1 holds the year's opening number,
    // month 7 lies halfway to the next.
    for (int m = 1; m <= 12; ++m) {
      const int i = (y - 1) * 12 + m;
      if (i > kMonthPlaces) break;
      col.survivors[i] = ly - ((m - 1) / 12.0) * (ly - next);
    }
  }
  // A lump sum run stops here and leaves the payable column as it was.
  if (stageMode == kLumpSumStage) return;

  // Payable survivors: the guarantee is certain.
  const CombinedColumns& k = *cx.combined;
  const int D = k.deferralMonths, G = k.guaranteeMonths;
  const int bridge = cx.contract.kind == 1 ? k.bridgeMonths : 0;
  const int last = std::min((years + 1) * 12, kMonthPlaces);
  Clear(col.payable);
  for (int m = 1; m <= last; ++m) col.payable[m] = col.survivors[m];
  if (cx.options.structured) {
    // With guaranteeDG the survivors are mirrored upward: 1,000,000 at the start and 990,000 now
    // give 1,010,000.
    for (int m = 1; m <= std::min(D + G, last); ++m)
      col.payable[m] = cx.extras.guaranteeDG ? 2 * col.survivors[1] - col.survivors[m] : col.survivors[1];
  } else if (G > 0 && (cx.contract.kind != 8 || D + G >= 0)) {
    // The survivors stay frozen from the first payment month to the end of the guarantee. With D =
    // 24, G = 120 and no bridge, months 26 to 144 repeat month 25.
    const int from = std::max(D - bridge, 1) + 1;
    const int frozenAt = std::max(D - bridge, 0) + 1;
    if (frozenAt <= kMonthPlaces)
      for (int m = from; m <= std::min(D + G, last); ++m) col.payable[m] = col.survivors[frozenAt];
  }
}

void PaymentMonthCounts(CANCalcContext& cx) {
  CombinedColumns& k = *cx.combined;
  const int n = cx.caseRates.tableLength;
  const bool joint = cx.contract.kind == 8;
  const bool certain = cx.extras.termYears != 0 || cx.extras.termMonths != 0;
  const int C = cx.extras.termYears * 12 + cx.extras.termMonths;
  for (int i = 0; i < (joint ? 2 : 1); ++i) {
    LifeColumns& col = *cx.lifeColumns[i];
    // With table length 110, age 65 and D = 0 this gives 45 * 12 + 25 = 565 months. A term certain
    // can only shorten it.
    col.paymentMonths = cx.contract.kind == 3 ? k.guaranteeMonths : (n - col.age) * 12 + 25 - k.deferralMonths;
    if (certain) col.paymentMonths = std::min(col.paymentMonths, C);
  }
  k.paymentMonths = joint ? std::min(cx.lifeColumns[0]->paymentMonths, cx.lifeColumns[1]->paymentMonths)
                          : cx.lifeColumns[0]->paymentMonths;
  cx.contracts.paymentMonthCount[0] = k.paymentMonths;
  cx.contracts.paymentMonthCount[1] = cx.lifeColumns[0]->paymentMonths;
  cx.contracts.paymentMonthCount[2] = joint ? cx.lifeColumns[1]->paymentMonths : 0;
}

void PaymentSchedule(CANCalcContext& cx) {
  CombinedColumns& k = *cx.combined;
  const bool joint = cx.contract.kind == 8;
  // The schedule of a joint contract runs to the longer of the two counts, although
  // k.paymentMonths holds the shorter.
  int months = joint ? std::max(cx.lifeColumns[0]->paymentMonths, cx.lifeColumns[1]->paymentMonths) : k.paymentMonths;
  if (cx.contract.kind == 1) months += k.bridgeMonths;
  months = std::clamp(months, 0, kMonthPlaces);
  k.scheduleMonths = months;
  Clear(k.paymentIndicator);
  Clear(k.annuityCharge);
  const int step = MonthsPerPayment(cx.contract.paymentMode);
  if (!step) return;
  for (int m = 1; m <= months; ++m) {
    // Payments fall at the start of each period, so a quarterly mode marks months 1, 4, 7 and 10.
    if ((m - 1) % step) continue;
    k.paymentIndicator[m] = 1.0;
    k.annuityCharge[m] = cx.caseRates.annuityCharge;
  }
}

void JointColumns(CANCalcContext& cx) {
  CombinedColumns& k = *cx.combined;
  const LifeColumns& l1 = *cx.lifeColumns[0];
  const LifeColumns& l2 = *cx.lifeColumns[1];
  const int n = cx.caseRates.tableLength;
  const int older = std::max(l1.age, l2.age);
  const int last = std::clamp((n - older) * 12 + 25, 0, kMonthPlaces);
  Clear(k.jointSurvivors);
  // The product is on the scale of 10^12, not 10^6, so it is only comparable with single-life
  // columns as a ratio to its own starting place.
  for (int m = 1; m <= last; ++m) k.jointSurvivors[m] = l1.survivors[m] * l2.survivors[m];
  const int D = k.deferralMonths, G = k.guaranteeMonths;
  const int end = std::clamp(D + k.paymentMonths, 0, kMonthPlaces);
  Clear(k.jointPayable);
  for (int m = 1; m <= end; ++m) k.jointPayable[m] = k.jointSurvivors[m];
  if (!cx.options.structured) {
    const int frozenAt = std::max(D, 0) + 1;
    if (frozenAt <= kMonthPlaces)
      for (int m = std::max(D, 1) + 1; m <= std::min(D + G, end); ++m) k.jointPayable[m] = k.jointSurvivors[frozenAt];
  } else {
    for (int m = 1; m <= std::min(D + G, end); ++m) k.jointPayable[m] = k.jointSurvivors[1];
  }
}

void SurvivorProbabilities(CANCalcContext& cx) {
  CombinedColumns& k = *cx.combined;
  const double* l1 = cx.lifeColumns[0]->survivors;
  const double* l2 = cx.lifeColumns[1]->survivors;
  const double* l12 = k.jointSurvivors;
  const int D = k.deferralMonths, G = k.guaranteeMonths;
  const double R = cx.extras.reductionOnDeath;
  const int reductionKind = cx.extras.reductionKind;
  // The survivor probability after the guarantee, relative to month `base` (1, or the commencement).
  auto after = [&](int m, int base) {
    auto ratio = [&](const double* l) { return l[base] != 0.0 ? l[m] / l[base] : 0.0; };
    if (R == 1.0) return reductionKind == 2 ? ratio(l1) : ratio(l12);
    // Either life is enough here: 0.9 + 0.8 - 0.72 = 0.98. With R at 1.0 the payments instead
    // depend on the first life (reductionKind 2) or on both lives.
    return ratio(l1) + ratio(l2) - ratio(l12);
  };
  const int longest = std::max(cx.lifeColumns[0]->paymentMonths, cx.lifeColumns[1]->paymentMonths);
  const int last = std::clamp(D < 0 ? longest : D + longest, 0, kMonthPlaces);
  Clear(k.survivorProbability);
  double* p = k.survivorProbability;
  if (D < 0) {
    // Payments have begun, so only the rest of the guarantee is certain: G = 120 and D = -24 leave
    // 96 months.
    const int certain = std::max(G + D, 0);
    for (int m = 1; m <= last; ++m) p[m] = m <= certain ? 1.0 : after(m, 1);
  } else if (!cx.options.structured) {
    auto ratio = [](const double* l, int m) { return l[1] != 0.0 ? l[m] / l[1] : 0.0; };
    const int c = std::min(D + 1, kMonthPlaces);
    const double both = ratio(l12, c);
    for (int m = 1; m <= last; ++m) {
      // Before commencement one living annuitant is enough. From commencement the probability that
      // both reached it is held through the guarantee, then multiplied by survival counted from
      // month c.
      if (m <= D) p[m] = ratio(l1, m) + ratio(l2, m) - ratio(l12, m);
      else if (m <= D + G) p[m] = both;
      else p[m] = both * after(m, c);
    }
  } else {
    for (int m = 1; m <= last; ++m) p[m] = after(m, 1);
    if (G > 0)
      for (int m = 1; m <= std::min(D + G, last); ++m) p[m] = 1.0;
  }
}

}  // namespace NAN
