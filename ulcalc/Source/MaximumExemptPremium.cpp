// The largest premium a year can take without breaking the exempt test: the exempt amount the year can reach
// (a trial of the year's exempt test), the year's projected crediting rate and its monthly annuity factor, and
// the premium that brings the account to that amount at the year end.
#include <algorithm>
#include <cmath>

#include "ANNLOOP.h"
#include "Context.h"
#include "CoverageCharges.h"
#include "CoverageLayers.h"
#include "PremiumStages.h"
#include "RiderAmounts.h"
#include "Rounding.h"

namespace NUL {
namespace {

// The accumulating-fund limit of the 250 percent rule: the exempt test value three years earlier.
void SetAccumulatingLimit(UlContext& cx, int y) {
  cx.AccumulatingLimit[y] = y > 3 ? std::max(0.0, cx.ExemptTestValue[y - 3]) : 0.0;
}

double CapOf(const UlContext& cx, int y) { return y >= 10 ? 2.5 * cx.AccumulatingLimit[y] : 0.0; }

// The exempt-test rate per thousand of a row that starts in year y for coverage c (duration 0).
double NewRowRate(const UlContext& cx, int c, int y) {
  LayerRow row;
  row.issueAge = cx.CoverageIssueAge[c] - 1 + y;
  row.coverage = c;
  FillLayerRates(row, cx, y);
  return y >= 0 && y < kRowRates ? row.rates[y] : 0.0;
}

// The values of year y both runs of the exempt trial read; none of them depends on the run.
struct ExemptYearValues {
  double reserve;    // the riders' reserve
  double surrender;  // the surrender charge
  double target;     // the exempt amount the year reaches
};

ExemptYearValues ExemptValuesOf(const UlContext& cx, int y) {
  ExemptYearValues v;
  v.reserve = RiderReserveOf(cx, y);
  v.surrender = SurrenderCharge(cx, y);
  // The exempt amount the year reaches with the face increases the 8 percent rule allows (as exempt-test rows of
  // the attained age).
  v.target = TargetPremiumAmountOf(cx, y, true);
  if (cx.ProposalFlag115)
    for (int c : InForce(cx)) {
      if (cx.CoverageIssueAge[c] - 1 + y >= 85) continue;
      const double growth = round2(0.08 * InsuredAmount(cx, c, y) - cx.IndexedIncrease);
      if (growth >= 1.0) v.target += round2(growth * 0.001 * NewRowRate(cx, c, y));
    }
  return v;
}

double ExemptTrialRunOf(const UlContext& cx, int y, bool unlimited, bool& over, const ExemptYearValues& v) {
  over = false;
  const double r = v.reserve;
  const double s = v.surrender;
  const double K = CapOf(cx, y);
  const double V = cx.FundValue[y] + (y > 0 ? cx.LoanAccount[y - 1] : 0.0);
  double A, T;
  if (unlimited) {
    A = V + 1e11;
    T = cx.AccumulationConcept ? A + r : A - s + r;
  } else if (!cx.AccumulationConcept) {
    A = std::max(V, K + s - r);
    const double e = std::max(0.0, A - s);
    T = e + r <= K ? e + r : K;
  } else {
    A = std::max(V, K - r);
    T = std::min(K, A + r);
  }
  // Against the 250 percent limit (from year 10): an excess within a cent is taken a cent less.
  if (y >= 10 && T > K) {
    if (T - K > 0.01)
      over = true;
    else
      T -= 0.01;
  }
  // The exempt amount the year reaches, at most the amount the trial requires.
  return round4(std::min(v.target, T));
}

}  // namespace

double ExemptTrialRun(UlContext& cx, int y, bool unlimited, bool& over) {
  return ExemptTrialRunOf(cx, y, unlimited, over, ExemptValuesOf(cx, y));
}

double ProjectedRate(UlContext& cx, int y) {
  const double g = y > 0 ? cx.FundValue[y - 1] + cx.LoanAccount[y - 1] : 0.0;
  double sum = 0.0;
  // Every investment account counts, the last one included.
  for (int k = 2; k < cx.FundSlotCount && k < kFundSlots; ++k) {
    const FundSlot* f = cx.FundSlots[k];
    if (!f) continue;
    const double weight = g < 0.015 ? f->FundAllocation : cx.FundBalance[k] / g;
    sum += weight * f->FundYearRate[std::clamp(y, 0, kYears - 1)];
  }
  if (g >= 0.015 && y > 0) sum += cx.LoanAccount[y - 1] / g * cx.LoanRateB;

  double bonus = cx.BonusRateOfYear;
  const int start = std::max(0, cx.BonusStartOffset);
  if (bonus != 0.0)
    for (int t = 1; t <= 3; ++t)
      if (y >= start + cx.BonusYear[t] && cx.BonusStepPending[t]) {
        bonus += cx.BonusPercent[t];
        cx.BonusStepPending[t] = 0;
      }
  bool e = true;
  for (int c : InForce(cx)) {
    const int kind = cx.CoverageRateKind[c];
    if (kind == 1) {
      e = false;
      break;
    }
    const int limit = cx.BonusAgeLimit[c];
    if (limit == 0 || limit >= y) {
      const int conversion = cx.CoverageTermYears[c];
      if (!((kind == 2 || kind == 3) && (conversion == 0 || conversion > cx.CurrentYear))) e = false;
    }
  }
  bonus = bonus - cx.BonusTierRate3 + (e ? 0.005 : cx.BonusPercent[3]);
  return y == 1 ? bonus + 0.04 : sum + bonus + 0.01;
}

double PremiumFromLimit(const UlContext& cx, int y, double L, double s, double r1, double i, double a, double c,
                        double f, double r0, bool over) {
  const double q = (cx.RiderBenefitCharges[y] + cx.AnnualBenefitCharges[y] + cx.TermRiderPremium[y]) / 12.0 + c + f;
  const double before = y > 0 ? cx.ExemptTestValue[y - 1] : 0.0;
  double w;
  if (cx.AccumulationConcept && cx.ConceptCode != 3) {
    if (y >= 10 && !over) L = std::min(L, 2.5 * cx.AccumulatingLimit[y]);
    w = q * a + (L + s - r1) / (i + 1.0) - (before - r0);
  } else {
    const double u =
        cx.AccumulationConcept || y < 1 ? 0.0 : cx.AccountValue[y - 1] - std::max(0.0, cx.SurrenderValue[y - 1]);
    double Lp = L + s;
    if (y >= 10 && !over) Lp = std::min(Lp, s + 2.5 * cx.AccumulatingLimit[y]);
    w = q * a + (Lp - r1) / (i + 1.0) - (before - r0 + u);
  }
  const double premium = round2(w / cx.NetLoadFactor);
  return premium > 0.0 ? premium : 0.0;
}

double MaximumExemptPremium(UlContext& cx, int y) {
  if (y < 1 || y >= kYears) return 12.0;
  if (y == 1) {
    cx.SolveTargetReached = cx.ExemptInput549 != 0.0 && cx.ExemptInput549 != 2.0;
    cx.BonusStepPending[1] = cx.BonusStepPending[2] = cx.BonusStepPending[3] = 1;
  }
  SetAccumulatingLimit(cx, y);
  bool over1 = false, over2 = false;
  const ExemptYearValues year = ExemptValuesOf(cx, y);
  const double L1 = ExemptTrialRunOf(cx, y, true, over1, year);
  const double L2 = ExemptTrialRunOf(cx, y, false, over2, year);
  const double L = std::max(L1, L2);
  cx.OverLimitRun = over1 && L1 > L2;

  const double s = year.surrender;
  const double r1 = year.reserve;
  const double r0 = RiderReserveOf(cx, y - 1);
  double i = ProjectedRate(cx, y);
  if (cx.Lapsed) i = 0.0;
  const double c = TotalCoiCharge(cx, y);
  double fees[kProjectedCoverages + 1];
  ChargedFees(cx, y, fees);
  double f = fees[0];
  for (int k : InForce(cx)) f += k <= CoverageTotal(cx) ? fees[k] : ChargedFee(cx, y, k);
  const double a = AnnuityFactor(i);
  cx.MaximumExemptPremium[y] = PremiumFromLimit(cx, y, L, s, r1, i, a, c, f, r0, cx.OverLimitRun);
  if (y == 1) cx.FirstYearMaximumPremium = cx.MaximumExemptPremium[1];
  if (cx.MaximumExemptPremium[y] <= 0.000001) cx.OverLimitRun = cx.SolveTargetReached;
  if (cx.TwoPass) ScheduleProgramLoan(cx, y);
  return a;
}

void RerateOldLayers(UlContext& cx) {
  const int y = cx.CurrentYear;
  const int from = y - 3;
  if (from < 1) return;
  for (int c : InForce(cx))
    for (LayerRow* row = cx.CurrentRows[c].head; row; row = row->next) {
      const int start = row->issueAge - cx.CoverageIssueAge[c] + 1;
      if (start >= from) continue;
      // The row's schedule as if it started three years back.
      LayerRow fresh;
      fresh.issueAge = cx.CoverageIssueAge[c] - 1 + from;
      fresh.coverage = c;
      FillLayerRates(fresh, cx, from);
      std::copy(fresh.rates + from, fresh.rates + kRowRates, row->rates + from);
    }
  if (cx.FaceAdjustOn) cx.FaceRaisedAndRerated = 1;
}

}  // namespace NUL
