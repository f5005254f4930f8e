/*
 * Prices the layers of each coverage: a layer's yearly rate is picked by band, rate kind and term,
 * turned into a monthly rate, and averaged over the coverage's units. CoverageRatesOfYear gathers
 * these figures once for a year, and CoverageCoiChargeOf then applies them to the part of the
 * death benefit that the account value does not cover. Fees are charged only where some layer
 * still has a rate, and surrender charges come from the base stored for each layer's start year.
 * Several helpers add to their reference arguments, so callers start those at zero.
 */
#include "CoverageCharges.h"

#include <algorithm>

#include "Rounding.h"

namespace NUL {

namespace {

// ChargesEndYear is itself still charged: with 20, year 20 has charges and year 21 has none.
bool ChargesEnded(const UlContext& cx, int y) { return cx.ChargesEndOn && y >= cx.ChargesEndYear + 1; }

// The layer's attained position in its coverage's rate rows (1 = the coverage's issue age).
int AttainedPosition(const UlContext& cx, int c, int y, int j) {
  // A layer issued at 45 in year 6 on a coverage whose first layer was issued at 40 stands in year
  // 8 at 45 - 40 + (8 - 6) + 1 = 8.
  return cx.LayerIssueAge[c][j] - cx.LayerIssueAge[c][1] + (y - cx.LayerStartYear[c][j]) + 1;
}

// Positions count from 1; one outside the row yields a zero rate instead of a read past the array.
inline double Row(const double (&row)[kYears + 1], int p) { return p >= 1 && p <= kYears ? row[p] : 0.0; }

}  // namespace

double MonthlyCoiRate(const UlContext& cx, int c, int y, int j) {
  const int k = cx.LayerBand[c][j];
  if (k < 1 || k > 3) return 0.0;  // an emptied layer
  const int s = cx.LayerStartYear[c][j];
  // A layer issued at 45 in year 6 reaches 45 + 61 - 6 = 100 in year 61, so year 60 is its last
  // charged year.
  if (cx.LayerIssueAge[c][j] + y - s >= 100) return 0.0;
  const bool switching = cx.RatesSwitchAtAdultAge[c] != 0;
  // With a switch age of 18 and issue at 10, adult rates begin in year 18 - 10 + 1 = 9, the year
  // the insured is 18.
  const bool adult = switching && y >= cx.RateSwitchAge - cx.CoverageIssueAge[c] + 1;
  const int T = cx.CoverageTermYears[c];
  double rate;
  if (cx.CoverageRateKind[c] == 1) {
    // Rate kind 1 is looked up by the layer's start year, not its age, so the rate stays level for
    // the layer apart from the adult switch.
    rate = adult ? Row(cx.AdultRate[c][k], s) : Row(cx.CoverageRate[c][k], s);
  } else if (y < T || T == 0 || !cx.CoverageTermTo85[c]) {
    rate = Row(cx.CoverageRate[c][k], AttainedPosition(cx, c, y, j));
  } else if (s < T) {
    // The term-end rate is one rate per coverage and band (the level rate at the age the term ends), for
    // every layer that started within the term.
    rate = switching && adult ? cx.TermEndAdultRate[c][k] : cx.TermEndRate[c][k];
  } else {
    // A layer started after the term has its own level rate, found by its start year: with a term
    // of 20, one from year 22 reads position 22.
    rate = switching && adult ? Row(cx.AdultRate[c][k], s) : Row(cx.LevelRate[c][k], s);
  }
  return rate / 12.0;
}

double ChargedFee(const UlContext& cx, int y, int c) {
  double sum = 0.0;
  if (c != 0) {
    for (int j = 1; j <= cx.LayerCount[c]; ++j) sum += MonthlyCoiRate(cx, c, y, j);
  } else {
    for (int d : InForce(cx))
      for (int j = 1; j <= cx.LayerCount[d]; ++j) sum += MonthlyCoiRate(cx, d, y, j);
  }
  // The sum serves only as a test for a charged layer; its size has no effect on the fee.
  return sum == 0.0 ? 0.0 : FeeOf(cx, c);
}

void ChargedFees(const UlContext& cx, int y, double (&fee)[kProjectedCoverages + 1]) {
  const int total = CoverageTotal(cx);
  // The rates of the layers, kept for the policy's sum: it adds them again, coverage by coverage in force.
  double rates[kProjectedCoverages + 1][kLayerRows];
  for (int c = 1; c <= total; ++c) {
    double sum = 0.0;
    for (int j = 1; j <= cx.LayerCount[c]; ++j) {
      const double rate = MonthlyCoiRate(cx, c, y, j);
      // Layers beyond the local table are not kept; the policy's sum below works their rates out
      // again.
      if (j < kLayerRows) rates[c][j] = rate;
      sum += rate;
    }
    fee[c] = sum == 0.0 ? 0.0 : FeeOf(cx, c);
  }
  double sum = 0.0;
  for (int d : InForce(cx))
    for (int j = 1; j <= cx.LayerCount[d]; ++j)
      sum += d <= total && j < kLayerRows ? rates[d][j] : MonthlyCoiRate(cx, d, y, j);
  fee[0] = sum == 0.0 ? 0.0 : FeeOf(cx, 0);
}

// Blends two kinds of cover: the layer's units at the cost of insurance rate, and its dollar
// amount at the YRT rate. With 100 units at 0.20 a month and 50,000 at 0.50, the sum is 20 + 25 =
// 45 over 150 units, or 0.30 per thousand.
double CoverageAverageRate(const UlContext& cx, int c, int y, double& units) {
  double sum = 0.0;
  const int n = cx.LayerCount[c];
  for (int j = 1; j <= n; ++j) {
    const double amount = cx.LayerAmount[c][j][y];
    units += amount * 0.001;
    const int k = cx.LayerBand[c][j];
    if (amount != 0.0 && k >= 1 && k <= 3)
      sum += Row(cx.YrtRate[c][k], AttainedPosition(cx, c, y, j)) / 12.0 * 0.001 * amount;
  }
  for (int j = 1; j <= n; ++j) {
    // Past the coverage's end year the units cost nothing but still count in the divisor.
    if (y <= cx.CoverageEndYear[c]) sum += MonthlyCoiRate(cx, c, y, j) * cx.LayerUnits[c][j];
    units += cx.LayerUnits[c][j];
  }
  // Tested only after the loops, because the caller needs the units even when the rate is zero.
  if (ChargesEnded(cx, y)) return 0.0;
  return units > 0.0 ? sum / units : 0.0;
}

double ReturnOfPremiumRate(const UlContext& cx, int c, int y, double& units) {
  double sum = 0.0;
  for (int j = 1; j <= cx.LayerCount[c]; ++j) {
    const double weight = cx.LayerUnits[c][j] + 0.001 * cx.LayerAmount[c][j][y];
    const int k = cx.LayerBand[c][j];
    if (k >= 1 && k <= 3) sum += Row(cx.YrtFactorRate[c][k], AttainedPosition(cx, c, y, j)) / 12.0 * weight;
    units += weight;
  }
  if (ChargesEnded(cx, y)) return 0.0;
  return units > 0.0 ? sum / units : 0.0;
}

void AverageYrtRate(UlContext& cx, int y) {
  double U = 0.0, A = 0.0, V = 0.0;
  for (int c : InForce(cx)) {
    for (int j = 1; j <= cx.LayerCount[c]; ++j) {
      const double amount = cx.LayerAmount[c][j][y];
      U += cx.LayerUnits[c][j];
      A += amount / 1000.0;
      const int k = cx.LayerBand[c][j];
      if (k >= 1 && k <= 3) V += Row(cx.YrtRate[c][k], AttainedPosition(cx, c, y, j)) * amount;
    }
  }
  // With nothing in force the year's entry keeps its earlier value. The result is a yearly rate
  // per thousand, and the layer units dilute it.
  if (U + A != 0.0) cx.AverageYrtRate[y] = V / (U + A) / 1000.0;
}

namespace {

// The units of coverage c and of every coverage in force.
void ShareUnits(const UlContext& cx, int c, double& u, double& t) {
  for (int j = 1; j <= cx.LayerCount[c]; ++j) u += cx.LayerUnits[c][j];
  for (int d : InForce(cx))
    for (int j = 1; j <= cx.LayerCount[d]; ++j) t += cx.LayerUnits[d][j];
}

double ShareOf(double x, double u, double t) {
  if (x == 0.0) return 0.0;
  // A coverage with 50 of 200 units gets 2,500 of 10,000; when either sum is zero the amount
  // passes through undivided.
  return u == 0.0 || t == 0.0 ? x : x * u / t;
}

}  // namespace

double CoverageShare(const UlContext& cx, int c, double x) {
  if (x == 0.0) return 0.0;
  double u = 0.0, t = 0.0;
  ShareUnits(cx, c, u, t);
  return ShareOf(x, u, t);
}

// Option 4 keeps its two parts separate because CoverageCoiChargeOf charges them at different
// rates.
DeathBenefitSplit DeathBenefitParts(double H, double G, double paid, int option, DeathBenefitSplit parts) {
  switch (option) {
    case 1:
    case 3:
      return {std::max(H, G), 0.0};
    case 2:
      return {H + G, 0.0};
    case 4:
      return {H, std::max(G, paid)};
    default:
      return parts;
  }
}

double DeathBenefitByOption(double H, double G, double paid, int option) {
  switch (option) {
    case 1:
    case 3:
      return std::max(H, G);
    case 2:
      return H + G;
    case 4:
      return H + std::max(G, paid);
    default:
      // Unlike DeathBenefitParts, an unlisted option falls back to the account value here.
      return G;
  }
}

CoverageYearRates CoverageRatesOfYear(const UlContext& cx, int c, int y) {
  CoverageYearRates r;
  r.average = CoverageAverageRate(cx, c, y, r.units);
  if (cx.DeathBenefitOption[y] == 4) {
    double ignored = 0.0;
    r.returnOfPremium = ReturnOfPremiumRate(cx, c, y, ignored);
  }
  ShareUnits(cx, c, r.ownUnits, r.allUnits);
  r.flatExtra = y >= 1 && y <= 105 ? cx.CoverageFlatExtra[c][y] : 0.0;
  r.firstRate = r.flatExtra / 12.0 + r.average;
  r.secondRate = r.flatExtra / 12.0 + r.returnOfPremium;
  return r;
}

double CoverageCoiCharge(UlContext& cx, int c, int y, double* flatOut, double* chargeOut, bool forLoanProgram) {
  return CoverageCoiChargeOf(cx, y, CoverageRatesOfYear(cx, c, y), flatOut, chargeOut, forLoanProgram);
}

double CoverageCoiChargeOf(UlContext& cx, int y, const CoverageYearRates& rates, double* flatOut, double* chargeOut,
                           bool forLoanProgram) {
  const int option = cx.DeathBenefitOption[y];
  const double G = ShareOf(cx.GrossAccountValue[y], rates.ownUnits, rates.allUnits);
  const DeathBenefitSplit d = DeathBenefitParts(rates.units * 1000.0, G, cx.NetPremiumsPaid, option);
  // Net amounts at risk, in thousands. With a face of 100,000, an account share of 30,000 and
  // 40,000 paid, option 1 gives 70 and 0, option 2 gives 100 and 0, and option 4 gives 100 and 10.
  const double N1 = std::max(0.0, (option == 4 ? d.d0 : d.d0 - G) * 0.001);
  const double N2 = std::max(0.0, (option == 4 ? d.d1 - G : d.d1) * 0.001);
  const double f = rates.flatExtra;
  const double charge = N1 * rates.firstRate + N2 * rates.secondRate;
  if (chargeOut) *chargeOut += charge;
  // The flat extra is already inside the charge through both rates; this output only reports it,
  // rounded to cents.
  if (flatOut) *flatOut += round2((N1 + N2) * f / 12.0);
  if (cx.LoanProgram && forLoanProgram) {
    AverageYrtRate(cx, y);
    cx.YrtCostTotal[y] += (N1 + N2) * cx.AverageYrtRate[y] / 12.0;
  }
  return charge;
}

double TotalCoiCharge(UlContext& cx, int y) {
  double total = 0.0;
  // Passing false keeps YrtCostTotal unchanged, so the total can be asked for repeatedly.
  for (int c : InForce(cx)) total += CoverageCoiCharge(cx, c, y, nullptr, nullptr, false);
  return total;
}

double SurrenderCharge(const UlContext& cx, int y) {
  double total = 0.0;
  const double years = cx.SurrenderChargeYears;
  for (int c : InForce(cx)) {
    // A layer past its charge years drops the sum of the layers before it, so the walk starts after the last
    // such layer (found from the newest layer down) and adds the layers after it in their order.
    const int* start = cx.LayerStartYear[c];
    // With 10 charge years, year 12 and layers started in years 1, 2 and 5, the walk stops at the
    // second layer and only the third is charged, at its 8th-year percentage.
    int j = cx.LayerCount[c];
    while (j >= 1 && y - start[j] + 1 <= years) --j;
    double sum = 0.0;
    for (++j; j <= cx.LayerCount[c]; ++j) {
      const int s = start[j];
      const int d = y - s + 1;
      if (d >= 1 && d <= years && d <= 10 && s >= 0 && s < kYears)
        sum += cx.SurrenderChargePercent[d] * cx.SurrenderChargeBase[c][s] / 100.0;
    }
    total += sum;
  }
  return total;
}

ChargeSummaryValues ChargeSummary(const UlContext& cx, int y) {
  ChargeSummaryValues v;
  for (int c : InForce(cx)) {
    const double f = y >= 1 && y <= 105 ? cx.CoverageFlatExtra[c][y] : 0.0;
    for (int j = 1; j <= cx.LayerCount[c]; ++j) {
      const double units = cx.LayerUnits[c][j];
      v.U += units;
      if (y <= cx.CoverageEndYear[c]) v.C += MonthlyCoiRate(cx, c, y, j) * units;
      v.E += f * units / 12.0;
      const int k = cx.LayerBand[c][j];
      if (k >= 1 && k <= 3)
        v.A += 0.001 * Row(cx.YrtRate[c][k], AttainedPosition(cx, c, y, j)) / 12.0 * cx.LayerAmount[c][j][y];
    }
    v.F += 0.001 * cx.CoverageFace[c][y];
    v.D += 0.001 * cx.CoverageFace[c][y] * f / 12.0;
  }
  // D and E, the flat extras on the face and on the units, are left standing when charges end.
  if (ChargesEnded(cx, y)) v.U = v.C = v.F = v.A = 0.0;
  return v;
}

}  // namespace NUL
