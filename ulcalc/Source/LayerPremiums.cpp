/*
 * Turns a rate from one of a coverage's tables into a layer's premium amount. The entry points
 * choose the rate row, the position in it, the ST or BT factor and the final rounding, and
 * LayerAmountFrom does the arithmetic they share. The context is read and not changed, so a result
 * depends on CurrentYear and the layer data as they stand at the call.
 */
#include "LayerPremiums.h"

#include <algorithm>

#include "CoverageCharges.h"
#include "Rounding.h"

namespace NUL {

namespace {

enum class Factor { ST, BT };

// A position outside 1 to kYears prices at 0 instead of reading past the row; entry 0 is not used.
double RateAt(const double (&row)[kYears + 1], int p) { return p >= 1 && p <= kYears ? row[p] : 0.0; }

// Steps 1-4 of every member, before its own rounding.
double LayerAmountFrom(const UlContext& cx, int c, int j, int y, double rate, Factor which) {
  // The factor follows the issue age of the coverage's last layer, whichever layer j is priced, so
  // adding a layer also changes the earlier ones. A layer count of 0 reads layer 1.
  const int lastAge = std::clamp(cx.LayerIssueAge[c][std::max(1, cx.LayerCount[c])], 0, 100);
  const double factor = which == Factor::ST ? cx.ST_Factors[lastAge] : cx.BT_Factors[lastAge];
  // Rounding comes before the units: 1.23456 x 0.9 = 1.111104 becomes 1.11110, and 250 units give
  // 277.775, not 277.776.
  const double r = round5(rate * factor);
  double a = r * cx.LayerUnits[c][j];
  if (j == 1) {
    // Fee 0 is charged once for the policy, on layer 1 of the designated coverage. The range test
    // on c protects the index into fees.
    if (c == cx.DesignatedCoverage && c >= 1 && c <= CoverageTotal(cx)) {
      // The policy's fee test walks coverage c's layers too: one walk gives both fees.
      double fees[kProjectedCoverages + 1];
      ChargedFees(cx, y, fees);
      a += 12.0 * fees[0];
      a += 12.0 * fees[c];
    } else {
      if (c == cx.DesignatedCoverage) a += 12.0 * ChargedFee(cx, y, 0);
      a += 12.0 * ChargedFee(cx, y, c);
    }
  }
  return GrossUpForLoad(cx, a);
}

int BandOf(const UlContext& cx, int c, int j) { return std::clamp(cx.LayerBand[c][j], 0, 3); }

}  // namespace

bool PastRateSwitch(const UlContext& cx, int c) {
  // With a switch age of 18 and an issue age of 10, the adult rates hold from year 9 on.
  return cx.RatesSwitchAtAdultAge[c] && cx.CurrentYear >= cx.RateSwitchAge - cx.CoverageIssueAge[c] + 1;
}

double GrossUpForLoad(const UlContext& cx, double x) { return cx.NetLoadFactor > 0.0 ? x / cx.NetLoadFactor : x; }

double LayerSurrenderBase(const UlContext& cx, int c, int y, int p, int j) {
  const double rate = RateAt(cx.LevelRate[c][BandOf(cx, c, j)], p);
  return roundW(LayerAmountFrom(cx, c, j, y, rate, Factor::ST));
}

double LayerCommissionPremium(const UlContext& cx, int c, int p, int y, int j) {
  const int k = BandOf(cx, c, j);
  const int kind = cx.CoverageRateKind[c];
  const int T = cx.CoverageTermYears[c];
  const bool past = PastRateSwitch(cx, c);
  const double* row;
  // A term of 10 leaves CoverageRate from year 10 on; a term of 0 stays on it. The term is tested
  // against y, but the adult switch against CurrentYear.
  if ((kind == 2 || kind == 3) && T != 0 && T <= y)
    row = past ? cx.AdultRate[c][k] : cx.LevelRate[c][k];
  else
    row = kind == 1 && past ? cx.AdultRate[c][k] : cx.CoverageRate[c][k];
  const double rate = p >= 1 && p <= kYears ? row[p] : 0.0;
  return round2(LayerAmountFrom(cx, c, j, y, rate, Factor::ST));
}

double LayerCommissionPremium2(const UlContext& cx, int c, int p, int y, int j) {
  const int k = BandOf(cx, c, j);
  const double rate = RateAt(PastRateSwitch(cx, c) ? cx.AdultRate[c][k] : cx.LevelRate[c][k], p);
  return round2(LayerAmountFrom(cx, c, j, y, rate, Factor::ST));
}

double LayerTargetPremium(const UlContext& cx, int c, int p, int j) {
  const int k = BandOf(cx, c, j);
  const double rate = RateAt(PastRateSwitch(cx, c) ? cx.AdultRate[c][k] : cx.LevelRate[c][k], p);
  return round2(LayerAmountFrom(cx, c, j, cx.CurrentYear, rate, Factor::BT));
}

double TargetPremiumTotal(const UlContext& cx) {
  double total = 0.0;
  for (int c : InForce(cx)) {
    const int n = std::max(1, cx.LayerCount[c]);
    const double rate = RateAt(cx.CoverageRate[c][BandOf(cx, c, n)], cx.LayerStartYear[c][1]);
    total += round2(LayerAmountFrom(cx, c, n, cx.CurrentYear, rate, Factor::BT));
  }
  return total;
}

double LayerCostTargetPremium(const UlContext& cx, int c, int j) {
  const double rate = 12.0 * MonthlyCoiRate(cx, c, cx.CurrentYear, j);
  return round2(LayerAmountFrom(cx, c, j, cx.CurrentYear, rate, Factor::BT));
}

double CoverageTargetSum(const UlContext& cx, int c) {
  double sum = 0.0;
  // Unlike TargetPremiumTotal, a coverage without layers adds nothing here.
  for (int j = 1; j <= cx.LayerCount[c]; ++j) sum += LayerTargetPremium(cx, c, cx.LayerStartYear[c][j], j);
  return sum;
}

}  // namespace NUL
