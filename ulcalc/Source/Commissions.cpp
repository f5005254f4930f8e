/*
 * Works out the commissions of one policy year into cx.Commission, and separately the IRR vectors
 * from the yearly results. PostYearCommissions drives the first part: it sets the override factor,
 * has RiderCommissionPremiums price the riders and hand each to PostCommission, then adds the
 * coverage amounts and rolls the sum into the cumulative row. Years must be posted upwards from 1,
 * because year 1 clears the coverage rows, year 2 reads what year 1 kept, and each year builds on
 * the cumulative of the year before. CalcTrialIRR drives the second part through ComputeIrrSet and
 * IrrValue.
 */
#include "Commissions.h"

#include <algorithm>
#include <cmath>

#include "LayerPremiums.h"
#include "RiderRecords.h"
#include "Rounding.h"
#include "sharedcore/IRR.h"

namespace NUL {

namespace {

// Rates read by year to maturity keep year 1 at entry 0.
inline double ByYear(const double (&a)[kYears], int y) { return At(a, y - 1); }

// The result indexes the rate tables directly, so ages above 80 share the last entry: 85 reads
// entry 80.
int CommissionAge(int age) { return std::clamp(age, 0, 80); }

// Grosses up year-1 amounts: 95 with a load factor of 0.95 becomes 100. Later years, and a factor
// of zero or less, divide by 1.
double DivisorOf(const UlContext& cx, int y) { return y == 1 && cx.NetLoadFactor > 0.0 ? cx.NetLoadFactor : 1.0; }

// True just in the start year of the newest layer, and never for a coverage with a single layer:
// the first layer is paid by the year-1 rules.
bool NewLayerThisYear(const UlContext& cx, int c, int y) {
  const int n = cx.LayerCount[c];
  return n > 1 && cx.LayerStartYear[c][n] == y;
}

}  // namespace

// The order of the tests decides the table. The policy rate for coverage 1 wins when SingleLife is
// off; then a kind 2 or 3 coverage past its term (T = 10: from year 11) takes the target rate,
// before the juvenile table is considered.
double LayerCommissionRate(const UlContext& cx, int c, int y) {
  const int n = std::max(1, cx.LayerCount[c]);
  const int k = std::clamp(cx.LayerBand[c][n], 0, 3);
  const int age = CommissionAge(cx.LayerIssueAge[c][n]);
  const int kind = cx.CoverageRateKind[c];
  const int T = cx.CoverageTermYears[c];
  if (c == 1 && !cx.SingleLife) return cx.Work->PolicyCommissionRate[k][age];
  if ((kind == 2 || kind == 3) && T != 0 && y > T) return cx.Work->TargetRate[c][k][age];
  if (cx.RatesSwitchAtAdultAge[c] && !PastRateSwitch(cx, c)) return cx.Work->JuvenileCommissionRate[c][k][age];
  return cx.Work->CommissionRate[c][k][age];
}

// The slot must hold a rider, as the pointer is not tested here; RiderCommissionPremiums skips the
// empty ones. The override factor comes from the block, so it has to be set before the first
// posting of the year.
void PostCommission(CommissionKind kind, int slot, UlContext& cx, int y, double premium) {
  CommissionBlock& cb = cx.Commission;
  const double factor = cb.overrideFactor;
  switch (kind) {
    case CommissionKind::TermRider: {
      TermRider* r = cx.TermRiders[slot];
      double& amount = r->work[kRiderCommissionAmount][y];
      r->work[kRiderCommissionPremium][y] = premium;
      amount = roundW(At(r->commissionRates, y) / 100.0 * premium);
      cb.rider[y] += amount;
      if (y == 1) cb.overrideTotal += roundW(factor * amount);
      break;
    }
    case CommissionKind::CriticalIllness: {
      const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[slot];
      IllnessYears& kept = cx.Illness[slot];
      kept.CommissionPremium[y] = premium;
      // Rounded twice: the benefit keeps the round2 amount, the rider total takes roundW of it,
      // and the override is worked from the round2 amount.
      kept.CommissionAmount[y] = round2(At(r->commissionRates, y) / 100.0 * premium);
      cb.rider[y] += roundW(kept.CommissionAmount[y]);
      if (y == 1) cb.overrideTotal += roundW(kept.CommissionAmount[y] * factor);
      break;
    }
    // Writes entry 1 and adds to the override without looking at y, so it relies on being posted
    // in year 1 alone.
    case CommissionKind::CprCep: {
      CprCepRider* r = cx.CprCepRiders[slot];
      r->work[kRiderCommissionPremium][1] = premium;
      const double amount = roundW(r->commissionRate / 100.0 * premium);
      r->work[kRiderCommissionAmount][1] = amount;
      cb.benefit[y] += amount;
      cb.overrideTotal += roundW(factor * amount);
      break;
    }
  }
}

void RiderCommissionPremiums(int y, UlContext& cx) {
  const double divisor = DivisorOf(cx, y);
  for (int i = 1; i <= cx.TermCount && i < kTermSlots; ++i) {
    const TermRider* r = cx.TermRiders[i];
    if (!r || y > LastYearOf(*r)) continue;
    const double rating = At(r->rating, y);
    // A negative rating is a surcharge; zero or positive leaves the cost as it is. Rating -0.5,
    // rate 2 per 1000, amount 100000, divisor 1: 1.5 * 2 / 1000 * 100000 = 300.
    const double premium =
        round2((rating < 0.0 ? 1.0 + std::fabs(rating) : 1.0) * At(r->costRates, y) / 1000.0 * r->amount / divisor);
    PostCommission(CommissionKind::TermRider, i, cx, y, premium);
  }
  if (y == 1) {
    for (int i = 1; i <= cx.CprCepCount; ++i) {
      const CprCepRider* r = cx.CprCepRiders[i];
      if (!r || y > LastYearOf(*r)) continue;
      PostCommission(CommissionKind::CprCep, i, cx, y, round2(r->costRate / 1000.0 * r->amount / divisor));
    }
  }
  for (int i = 1; i <= cx.CriticalIllnessCount && i < kIllnessSlots; ++i) {
    const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    if (!r || y > LastYearOf(*r)) continue;
    // The refund entry is a markup on the rate. Refund 0.2, rate 5, amount 50000, coverage 50
    // percent, divisor 1: 1.2 * 5 * 50000 * 0.001 * 0.5 = 150.
    const double premium = round2((At(r->premiumRefund, y) + 1.0) * At(r->costRates, y) * r->amount * 0.001 *
                                  (r->coveragePercent / 100.0) / divisor);
    PostCommission(CommissionKind::CriticalIllness, i, cx, y, premium);
  }
}

void PostYearCommissions(int y, UlContext& cx, int lapseMonth, double yearCoi) {
  CommissionBlock& cb = cx.Commission;
  cb.overrideFactor = cx.Work->CoiCommissionFactor;
  const double factor = cb.overrideFactor;
  const double side = cx.SideFundUsed;
  const double premium = cx.PlannedPremium[y];
  const double deposit = cx.LumpSumDeposit[y];
  const double maximum = cx.MaximumExemptPremium[y];
  cb.rider[y] = cb.benefit[y] = 0.0;
  // Must come before the riders are posted, since they add their overrides to this sum, which then
  // goes into override_[1].
  if (y == 1) cb.overrideTotal = 0.0;
  RiderCommissionPremiums(y, cx);
  if (y > 1) {
    for (int c = 1; c <= CoverageTotal(cx); ++c) {
      // Zeroed before the test, so a coverage without a new layer adds nothing to the sums below.
      cb.coverageTarget[c][y] = cb.coverageExcess[c][y] = cb.coverageThird[c][y] = 0.0;
      if (!cx.CoverageInForce[c] || !NewLayerThisYear(cx, c, y)) continue;
      const int age = CommissionAge(cx.LayerIssueAge[c][cx.LayerCount[c]]);
      cb.coverageTarget[c][y] = roundW(LayerCommissionRate(cx, c, y) * cb.premium[c + kProjectedCoverages][y] / 100.0);
      cb.coverageExcess[c][y] = roundW(cx.Work->ExcessRate[c][age] * cb.firstYearExcess[y] / 100.0);
    }
    // What is paid is split at maximum - side. With maximum 1000, side 100 and 1200 paid, 300
    // earns the rate here and 900 the rate of uptoMaximum.
    cb.overMaximum[y] = roundW(ByYear(cx.Work->Ex2CommissionRate, y) *
                               std::max(0.0, premium + deposit - (maximum - side)) / 100.0);
    cb.uptoMaximum[y] =
        roundW(std::max(0.0, std::min(maximum - side, premium + deposit)) * ByYear(cx.Work->MpCommissionRate, y) / 100.0);
  } else {
    // Clears the rows for every year, so amounts of an earlier projection cannot reach the sums of
    // this one.
    for (int c = 0; c < kProjectedRows; ++c) {
      std::fill(std::begin(cb.coverageTarget[c]), std::end(cb.coverageTarget[c]), 0.0);
      std::fill(std::begin(cb.coverageExcess[c]), std::end(cb.coverageExcess[c]), 0.0);
      std::fill(std::begin(cb.coverageThird[c]), std::end(cb.coverageThird[c]), 0.0);
    }
    cb.excess[1] = 0.0;
    double solve = 0.0;
    for (double v : cx.PremiumSolveValues) solve += v;
    // The year-1 charges less the side fund, grossed up like the rider premiums. Year 2 reads it
    // again as firstYearCommissionable.
    const double t = (yearCoi + cx.DeductedCharges[1] + cx.RiderBenefitCharges[1] + cx.AnnualBenefitCharges[1] +
                      solve - side) /
                     DivisorOf(cx, 1);
    double T = 0.0, minimum = 0.0;
    int count = 0;
    for (int c : InForce(cx)) {
      T += cb.premium[c + kProjectedCoverages][1];
      minimum += cb.premium[c][1];
      ++count;
    }
    // A is the premium left after minimum and charges, capped at the span from minimum to target;
    // room is what lies beyond target and charges, up to the maximum. Premium 1500, minimum 600, T
    // 1000, t 200, maximum 2000: A = min(400, 700) = 400 and room = 300. With premium 900, A is
    // 100 and room 0.
    const double A = std::max(0.0, std::min(T - minimum, premium - minimum - t));
    const double room = std::max(0.0, std::min(maximum, premium) - T - t);
    double total = 0.0;
    for (int c : InForce(cx)) {
      const double target = cb.premium[c + kProjectedCoverages][1];
      // Splits A and room by target premium; when the targets sum to zero the coverages share
      // equally, which avoids dividing by zero.
      const double share = T > 0.0 ? target / T : 1.0 / count;
      const int k = std::clamp(cx.LayerBand[c][1], 0, 3);
      const int age = CommissionAge(cx.CoverageIssueAge[c]);
      cb.coverageTarget[c][1] = roundW(cx.Work->TargetRate[c][k][age] * target / 100.0);
      cb.coverageExcess[c][1] = roundW(cx.Work->ExcessRate[c][age] * share * A / 100.0);
      cb.coverageThird[c][1] = roundW(LayerCommissionRate(cx, c, 1) * share * room / 100.0);
      total += cb.coverageExcess[c][1] + cb.coverageThird[c][1];
      cb.excess[1] += cb.coverageExcess[c][1];
    }
    cb.target[1] = total;
    // The override is earned on the excess and third amounts, not on coverageTarget; the rider
    // overrides are already rounded.
    cb.override_[1] = roundW(total * factor) + cb.overrideTotal;
    cb.firstYearTrail[1] = roundW(std::max(0.0, premium - T) * cx.Work->Ex1CommissionRate / 100.0);
    cb.firstYearCommissionable = t;
  }
  if (y > 1) {
    double target = 0.0, excess = 0.0;
    for (int c = 1; c <= CoverageTotal(cx); ++c) {
      target += cb.coverageTarget[c][y];
      excess += cb.coverageExcess[c][y];
    }
    cb.target[y] = target;
    cb.excess[y] = excess;
  }
  cb.trailing[y] = roundW((cx.FundValue[y] + cx.LoanAccount[y]) * ByYear(cx.Work->AssCommissionRate, y) / 100.0);
  double layers = 0.0;
  for (int c = 1; c <= CoverageTotal(cx); ++c)
    if (cx.CoverageInForce[c] && NewLayerThisYear(cx, c, y))
      layers += cb.coverageTarget[c][y] + cb.coverageExcess[c][y] + cb.coverageThird[c][y];
  cb.newLayer[y] = roundW(factor * layers);
  cb.secondYear[y] = 0.0;
  if (y == 2 && !cx.Lapsed) {
    // Pays on the amount by which A exceeds the average of both years' premiums. First 1000,
    // commissionable 900, year 2 at 400: C = 700, so the base is 200. With a level premium C is
    // 1000 and nothing is due.
    const double first = std::min(cx.MaximumExemptPremium[1], cx.PlannedPremium[1] + cx.LumpSumDeposit[1]);
    const double A = std::min(first, cb.firstYearCommissionable);
    const double C = round2((first + std::min(cx.MaximumExemptPremium[2] - side, premium + deposit)) * 0.5);
    const int d = std::clamp(cx.DesignatedCoverage, 1, kProjectedCoverages);
    const int k = std::clamp(cx.LayerBand[d][1], 0, 3);
    cb.secondYear[y] =
        roundW(std::max(0.0, A - C) * cx.Work->CommissionRate[d][k][CommissionAge(cx.CoverageIssueAge[d])] / 100.0);
  }
  // The target and excess rows stay out of this sum: they are built from the coverage amounts
  // added below and would count twice.
  double total = cb.rider[y] + cb.benefit[y] + cb.uptoMaximum[y] + cb.overMaximum[y] + cb.trailing[y] +
                 cb.firstYearTrail[y] + cb.override_[y] + cb.newLayer[y] + cb.secondYear[y];
  for (int c = 1; c <= CoverageTotal(cx); ++c)
    total += cb.coverageTarget[c][y] + cb.coverageExcess[c][y] + cb.coverageThird[c][y];
  const double before = y >= 1 ? cb.cumulative[y - 1] : 0.0;
  cb.cumulative[y] = before + total;
  if (cx.Lapsed && lapseMonth > 0 && y <= 2) {
    // Chargeback of the unearned months of the first two years: each amount gives back a / 24 of its year-1
    // amount.
    const double a = (y == 1 ? 25 : 13) - lapseMonth;
    // In year 1 the entry is reduced by a share of itself: 2400 with a lapse in month 3 gives a =
    // 22 and leaves 200. In year 2 the same month gives a = 10, taken from entry 2 while entry 1
    // stays.
    auto back = [&](double (&arr)[kYears]) { arr[y] -= a * arr[1] / 24.0; };
    back(cb.cumulative);
    back(cb.target);
    back(cb.excess);
    back(cb.uptoMaximum);
    back(cb.overMaximum);
    back(cb.firstYearTrail);
    back(cb.newLayer);
    for (int c = 1; c <= CoverageTotal(cx); ++c) {
      back(cb.coverageTarget[c]);
      back(cb.coverageExcess[c]);
      back(cb.coverageThird[c]);
    }
  }
  // Taken after the chargeback, so it can be negative: 2400 in year 1, 300 in year 2 and 1000
  // given back make -700.
  cb.total[y] = cb.cumulative[y] - before;
}

// ---- IRR

double IrrValue(const UlContext& cx, int y, bool withLoans) {
  double v = 0.0;
  for (int c = 0; c <= CoverageTotal(cx); ++c) {
    const int death = c >= 1 ? DeathYearOf(cx, cx.CoveragePerson[c]) : 0;
    // A coverage stops counting from the year its insured dies, except in LastYear, when it counts
    // regardless. Row 0 has no insured and is always included.
    if (death == 0 || death > y || y == cx.LastYear) v += cx.CoverageDeathBenefit[c][y];
  }
  v -= cx.LoanBalance[y];
  if (withLoans) v += cx.LoanProceeds[y];
  for (int k = 0; k < kPayoutSlots; ++k) v += cx.DeathPayoutHistory[k][y];
  v += cx.RidersInForceTotal[y] + cx.BenefitTotal[y] + cx.InsuredDeathPayout[y] + cx.SideFundValue[y];
  return v;
}

void ComputeIrrSet(UlContext& cx, int lastYear, double* out, bool withLoans) {
  // Years from the lapse onward are not solved: a lapse in year 30 gives n = 29. The clamp keeps
  // the index inside values.
  const int n = std::clamp(std::min(cx.LapseYear - 1, lastYear), 0, kYears - 1);
  double values[kYears] = {};
  double withdrawn = 0.0;
  for (int i = 1; i <= n; ++i) {
    // A running total, so money withdrawn early still counts in later years: 100 in years 1 and 2
    // adds 200 to year 2.
    withdrawn += cx.WithdrawalFromSide[i] + cx.WithdrawalNet[i];
    values[i] = IrrValue(cx, i, withLoans) + withdrawn;
  }
  if (cx.IrrAccumulator && n > 0) cx.IrrAccumulator->CalcIRR(n, out, values, 0.0001, 20, 0.1);
  if (cx.LapseYear < lastYear)
    for (int i = std::max(0, cx.LapseYear); i < lastYear && i < kYears; ++i) out[i] = 0.0;
}

// Vector 0 leaves loan proceeds out and vector 1 includes them. Without the loan flag vector 1 is
// a copy, so both can be read either way.
void CalcTrialIRR(UlContext& cx, int lastYear) {
  ComputeIrrSet(cx, lastYear, cx.IrrVector[0], false);
  if (cx.LoansZiruruvited)
    ComputeIrrSet(cx, lastYear, cx.IrrVector[1], true);
  else
    std::copy(cx.IrrVector[0], cx.IrrVector[0] + 120, cx.IrrVector[1]);
}

}  // namespace NUL
