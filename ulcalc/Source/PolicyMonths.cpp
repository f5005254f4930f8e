/*
 * Carries one policy year from its charges to its closing values. ProcessPolicyMonths drives it:
 * it runs the twelve months, takes the year's NCPI out of the cost basis, adds the year's deposits
 * to it, then pays or clears the requested withdrawal and tests for lapse. The steps share the
 * context and each reads balances the one before has left, so their order matters. The cost basis
 * lives either in the tax layers or in PolicyACB, and ACBFromTaxLayers picks the same one for
 * reading and writing. SplitWithdrawal divides a request and moves only the side balances;
 * ApplyWithdrawal books the rest.
 */
#include "PolicyMonths.h"

#include <algorithm>

#include "ANNLOOP.h"
#include "CoverageCharges.h"
#include "CoverageLayers.h"
#include "LayerPremiums.h"
#include "MonthLoop.h"
#include "RiderRecords.h"
#include "Rounding.h"
#include "TaxLayers.h"

namespace NUL {

namespace {

// The NCPI factor of a layer in year y (a rate per 100,000 unless the tax layers hold the rates).
double LayerNcpiFactor(const UlContext& cx, int c, int j, int y) {
  const int issueAge = cx.LayerIssueAge[c][j];
  // d counts years since the layer began: a layer begun in year 3 at age 40 has d = 2 in year 5
  // and is rated at age 42. Years before its start cost nothing.
  const int d = y - cx.LayerStartYear[c][j];
  if (d < 0 || d >= kYears) return 0.0;
  if (cx.ACBFromTaxLayers) return ZT_LAWC_GrabNCPI(cx.TaxLayers, cx.LayerTaxRecord[c][j], issueAge, issueAge + d);
  if (j == 1) return (d < kNcpiFactors ? cx.NcpiFactors[c][d] : At(cx.NcpiByAge[c], d)) / 100000.0;
  return cx.LayerNcpi[c][j][d] / 100000.0;
}

double CurrentACB(const UlContext& cx, int y) {
  return cx.ACBFromTaxLayers ? ZT_LAWC_GrabACB(cx.TaxLayers) : cx.PolicyACB[y];
}

void AddToACB(UlContext& cx, int y, double amount) {
  if (cx.ACBFromTaxLayers)
    ZT_LAWC_ACBAdd(cx.TaxLayers, amount, 0.0, 0.0, 0.0, 0.0);
  else
    cx.PolicyACB[y] += amount;
}

}  // namespace

// ---- Gross-up helpers

double MaxWithdrawal(const UlContext& cx, int y, double chargeBase, double amount) {
  const double total = cx.FundValue[y] + cx.LoanAccount[y];
  if (chargeBase > 0.0 && total != 0.0) {
    // r is the share of the total left after the charge, so amount is divided by the charge's
    // share. With both values 10,000 and a charge of 1,000, r is 0.9 and an amount of 500 gives
    // 5,000. The total caps the result, and r = 1 skips the division by zero.
    const double r = std::min(1.0, (cx.AccountValue[y] - chargeBase) / total);
    if (r < 1.0) return round2(std::min(total, amount / (1.0 - r)));
  }
  return round2(total);
}

double ProportionalPart(double a, double b, double c) {
  if (a == 0.0) return 0.0;
  // This comes to c * b / a: a = 10,000, b = 1,000 and c = 500 give 50. The cap at 1 stops a
  // negative b from giving a negative part when a is positive.
  return round2((1.0 - std::min(1.0, (a - b) / a)) * c);
}

double GrossUpForCharge(const UlContext& cx, int y, double chargeBase, double b, double c, double d, double e) {
  if (b < cx.FundValue[y] - chargeBase + c) {
    const double diff = cx.AccountValue[y] - chargeBase;
    if (diff <= 0.0) return 0.0;
    // With b = 0 the divisor is 1 - d, so e = 900 at d = 0.1 becomes 1,000. A positive b lowers
    // the share of e that bears the charge, and a divisor of zero or less leaves e as it is.
    const double denominator = 1.0 - d * (1.0 - std::max(0.0, b) / (c + diff));
    return denominator > 0.0 ? round2(e / denominator) : round2(e);
  }
  return round2(e);
}

double NetOfCharge(double a, double b, double c, double d, double e) {
  if (e == 0.0) return 0.0;
  // m is the part of e that bears the rate d. For a = 9,000, b = 4,500, c = 0, d = 0.1 and e =
  // 1,000, m is 500 and 950 is left; with b = 0 it is 900.
  const double m = a + c != 0.0 ? std::max(0.0, e * (1.0 - std::max(0.0, b) / (a + c))) : e;
  return round2(e - m * d);
}

double AtRiskChange(double a, double b, double c, double d, int e) {
  const double f = DeathBenefitByOption(a, b, d, e) - b;
  // Takes c off both b and d and compares the death benefit above the value before and after. If
  // the benefit stays at 100,000 while b falls from 20,000 to 15,000, the result is 5,000; a fall
  // counts as 0.
  const double g = round2(b - c);
  const double h = round2(d - c);
  return round2(std::max(0.0, (DeathBenefitByOption(a, g, h, e) - g) - f));
}

// ---- The year's NCPI

void ComputeYearNCPI(UlContext& cx, int y) {
  cx.YearNCPI[y] = 0.0;
  double total = 0.0;
  // A lapsed year adds no NCPI, yet the running total below is still carried forward.
  if (cx.Lapsed) {
    cx.TargetPremiumAmount[y] = 0.0;
  } else {
    const int option = cx.DeathBenefitOption[y];
    for (int c : InForce(cx)) {
      double W = 0.0, V = 0.0;
      for (int j = 1; j <= cx.LayerCount[c]; ++j) {
        const double face = 1000.0 * cx.LayerUnits[c][j] + cx.LayerAmount[c][j][y];
        W += face;
        V += face * LayerNcpiFactor(cx, c, j, y);
      }
      if (c == cx.DesignatedCoverage) {
        const double db = std::max(0.0, DeathBenefitByOption(W, cx.GrossAccountValue[y], cx.NetPremiumsPaid, option));
        const double sv = std::max(0.0, cx.AccountValue[y] - SurrenderCharge(cx, y));
        // V / W is the face-weighted average factor, applied to the death benefit above the
        // surrender value. Faces of 100,000 at 0.001 and 50,000 at 0.004 average 0.002; a benefit
        // of 150,000 over a value of 30,000 costs 240. The other coverages pay on their full face.
        total += (db - sv) * V / std::max(1.0, W);
      } else {
        total += V;
      }
    }
    for (int i = 1; i <= cx.TermCount && i < kTermSlots; ++i) {
      const TermRider* r = cx.TermRiders[i];
      // The reduction is in thousandths: 250 leaves three quarters of the rider amount to be
      // charged.
      if (r && y <= LastYearOf(*r))
        total += (1.0 - r->work[kRiderNcpiReduction][y] * 0.001) * r->amount *
                 RecordNcpiFactor(r->ncpiFactors, r->ncpiByAge, y);
    }
    for (int i = 1; i <= cx.CprCepCount; ++i) {
      const CprCepRider* r = cx.CprCepRiders[i];
      if (r && y <= LastYearOf(*r))
        total += (1.0 - r->work[kRiderNcpiReduction][y] * 0.001) * r->amount *
                 RecordNcpiFactor(r->ncpiFactors, r->ncpiByAge, y);
    }
    if (cx.ACBFromTaxLayers)
      ZT_LAWC_ACBReduce(cx.TaxLayers, 0.0, round2(total), 0.0);
    else
      cx.PolicyACB[y] -= round2(total);
  }
  cx.YearNCPI[y] = round2(total);
  // Builds on the year before, so years must be worked out in ascending order.
  cx.CumulativeNCPI[y] = cx.YearNCPI[y] + (y >= 1 ? cx.CumulativeNCPI[y - 1] : 0.0);
}

// ---- Withdrawals

WithdrawalSplit SplitWithdrawal(UlContext& cx, int y, double request, double acb) {
  WithdrawalSplit s;
  // Slot 0 pays before slot 1. The inner max keeps a negative balance from paying and keeps the
  // clamp's bounds in order.
  const double from0 = std::clamp(request, 0.0, std::max(0.0, cx.FundBalance[0]));
  cx.FundBalance[0] = round2(cx.FundBalance[0] - from0);
  const double from1 = std::clamp(request - from0, 0.0, std::max(0.0, cx.FundBalance[1]));
  cx.FundBalance[1] = round2(cx.FundBalance[1] - from1);
  s.side = round2(from0 + from1);
  double rest = round2(request - s.side);
  if (rest <= 0.0) return s;
  const double av = cx.AccountValue[y];
  // One cent stays behind so that a request for the whole account does not empty it.
  if (rest >= av - 0.00001) rest = std::max(0.0, round2(av - 0.01));
  // The surrender charge goes with the withdrawn share of the account: the gross amount pays the net amount
  // and its share of the charge.
  const double charge = SurrenderCharge(cx, y);
  const double share = av > 0.0 && charge > 0.0 ? std::min(1.0, charge / av) : 0.0;
  // With 100 in slot 0, a request of 1,000, account and fund values of 10,000, no loan and a
  // charge of 1,000, the rest is 900, the share 0.1 and the gross 1,000, of which 100 is charge
  // and 900 net.
  double gross = share > 0.0 ? GrossUpForCharge(cx, y, charge, 0.0, cx.LoanAccount[y], share, rest) : rest;
  const double most = std::max(0.0, round2(av - 0.01));
  if (gross > most) gross = most;
  s.gross = gross;
  s.charge = std::min(gross, ProportionalPart(av, charge, gross));
  s.net = round2(gross - s.charge);
  s.acbPortion = s.net;
  const double value = av - charge;
  // The gain is the net amount's share of value above the cost basis: a basis of 4,500 against a
  // value of 9,000 makes 450 of a net 900 taxable. With no value left, the whole net amount is
  // gain.
  s.gain = value > 0.0 ? std::max(0.0, round2(s.net * (1.0 - std::max(0.0, acb) / value))) : s.net;
  s.gain = std::min(s.gain, s.net);
  s.unpaid = std::max(0.0, round2(request - s.side - s.net));
  return s;
}

void ApplyWithdrawal(UlContext& cx, int y) {
  const double acb = CurrentACB(cx, y);
  const double request = cx.RequestedWithdrawal[y];
  // Taken before the funds are drawn on, because the surrender bases below shrink by the share of
  // this earlier total.
  const double total = cx.FundValue[y] + cx.LoanAccount[y];
  const WithdrawalSplit s = SplitWithdrawal(cx, y, request, acb);
  cx.WithdrawalFromSide[y] += s.side;
  cx.WithdrawalGross[y] = s.gross;
  cx.WithdrawalFromFunds[y] = s.gross;
  cx.WithdrawalACBPortion[y] = s.acbPortion;
  cx.WithdrawalNet[y] = s.net;
  cx.WithdrawalGain[y] = s.gain;
  if (cx.ResultSet == 1 && cx.AllowNegativeValues) cx.UnpaidWithdrawals[y] += s.unpaid;
  if (!cx.LoanProgram) {
    if (cx.ACBFromTaxLayers) {
      ZT_LAWC_ACBAdd(cx.TaxLayers, round2(s.gain), 0.0, 0.0, 0.0, 0.0);
      ZT_LAWC_ACBReduce(cx.TaxLayers, 0.0, round2(s.acbPortion), 0.0);
    } else {
      // The gain goes in and the proceeds come out, so only the untaxed part lowers the basis:
      // 4,500 + 450 - 900 = 4,050.
      cx.PolicyACB[y] = std::max(0.0, cx.PolicyACB[y] + round2(s.gain) - round2(s.acbPortion));
    }
  }
  // The surrender bases shrink with the share of the account withdrawn.
  if (s.gross > 0.0 && total > 0.0)
    for (int c = 1; c <= CoverageTotal(cx); ++c)
      for (int k = 1; k <= y; ++k)
        cx.SurrenderChargeBase[c][k] = round2(cx.SurrenderChargeBase[c][k] - s.gross * cx.SurrenderChargeBase[c][k] / total);
  WithdrawFromFunds(cx, y, 0, s.gross);
  cx.NetPremiumsPaid = round2(cx.NetPremiumsPaid - s.gross);
  const double tax = cx.TaxWithholdingOn ? s.gain * cx.TaxRate[y] * 0.01 : 0.0;
  // X is what the request falls short by after charge, tax and unpaid parts. A request of 1,000
  // met by 100 and 900, with 180 tax, leaves 180; less than 50 cents is ignored as rounding.
  const double X = round2(std::max(0.0, request - (s.side + s.acbPortion - tax)));
  if (X >= 0.50) cx.TaxWithheld += X;
  // From here on the field holds the amount taken, not the amount asked for; next year's test for
  // an earlier withdrawal reads it.
  cx.RequestedWithdrawal[y] = s.side + s.gross;
  if (y > 20 && cx.RequestedWithdrawal[y] > 0.0) MarkLateYear(cx, y);
  const int option = cx.DeathBenefitOption[y];
  if ((option == 1 || option == 3) && s.gross > 0.0 && CoverageTotal(cx) >= 1) {
    // Options 1 and 3: the face of coverage 1 goes down with the gross withdrawal, never below 0.
    const double cut = std::min(s.gross, std::max(0.0, InsuredAmount(cx, 1, y)));
    double fromAmounts = 0.0;
    for (int j = 1; j <= cx.LayerCount[1]; ++j) fromAmounts += std::max(0.0, cx.LayerAmount[1][j][y]);
    fromAmounts = std::min(fromAmounts, cut);
    ApplyFaceChange(cx, y, 1, -cut);
    // Only the cut beyond the positive layer amounts reaches the units, which are in thousands: a
    // cut of 30,000 with 10,000 in amounts takes 20 units.
    const double rest = cut - fromAmounts;
    if (rest > 0.0) {
      ApplySecondSetChange(cx, y, -rest);
      ReduceLayers(cx, 1, rest * 0.001);
    }
    for (int c : InForce(cx)) cx.CoverageTargetPremium[c][y] = CoverageTargetSum(cx, c);
  }
  RecomputeSurrenderValue(cx, y);
}

// ---- The year

void ProcessPolicyMonths(UlContext& cx, int y, int option) {
  // A policy lapsed at the start of the year is charged in none of its months.
  const bool charged = cx.AllowNegativeValues || !cx.Lapsed;
  const YearCharges shared = YearChargesOf(cx, y, charged);
  // Without charged, the shared charges hold the surrender charge only, so the fees must come from
  // ChargedFee.
  double x = charged ? shared.fee[0] : ChargedFee(cx, y, 0);
  for (int c : InForce(cx)) x += charged ? shared.fee[c] : ChargedFee(cx, y, c);
  double coi = 0.0;
  RunPolicyMonths(cx, y, x, coi, shared);
  ComputeYearNCPI(cx, y);
  // A lapsed policy whose program premium is covered repeats last year's totals instead of this
  // year's.
  if (!(cx.Lapsed && cx.LoanProgramPremiumCovered)) {
    cx.YearCoiTotal[y] = round5(coi);
    cx.YearSideAmount[y] = cx.SideFundUsed;
  } else if (y >= 2) {
    cx.YearCoiTotal[y] = cx.YearCoiTotal[y - 1];
    cx.YearSideAmount[y] = cx.YearSideAmount[y - 1];
  }
  for (int c : InForce(cx))
    cx.CoverageDeathBenefit[c][y] = DeathBenefitByOption(
        InsuredAmount(cx, c, y), CoverageShare(cx, c, cx.GrossAccountValue[y]), cx.NetPremiumsPaid, option);
  RecomputeSurrenderValue(cx, y);
  // The year's deposits into the policy (the premiums counted against the limit) join the cost basis.
  AddToACB(cx, y, round2(cx.PremiumsTowardLimit[y]));
  if (cx.LoansZiruruvited) {
    const double loans = std::max(0.0, cx.NetLoan[y] + cx.LoanRepayment[y]) +
                         (cx.LoanFlag815 || y < 2 ? 0.0 : cx.LoanInterestCharged[y - 1]);
    // Lifts a negative basis towards zero, but by no more than the year's loans: at -300 with
    // loans of 1,000 it adds 300, with loans of 200 only 200.
    const double adjustment = std::min(std::max(0.0, -ZT_LAWC_GrabACB(cx.TaxLayers)), loans);
    ZT_LAWC_ACBAdd(cx.TaxLayers, adjustment, 0.0, 0.0, 0.0, 0.0);
    cx.LoanACBAdjustment[y] += adjustment;
    cx.LoanACBRunning[y] = (y >= 1 ? cx.LoanACBRunning[y - 1] : 0.0) + cx.LoanACBAdjustment[y];
  }
  bool withdraw;
  const bool earlier = y >= 2 && cx.RequestedWithdrawal[y - 1] > 0.0;
  const bool positive = cx.RequestedWithdrawal[y] > 0.0;
  if (!cx.LoanProgram) {
    withdraw = cx.WithdrawalsZiruruvited && positive && (cx.AllowNegativeValues || !cx.Lapsed);
  } else {
    // A loan program also withdraws in the year its term ends (end age 85, issue age 45: year 41)
    // and in a year after one with a withdrawal, even with no request.
    const bool when = (cx.TwoPass && positive) || y == cx.LoanTermEndAge - cx.CoverageIssueAge[1] + 1 ||
                      (!cx.TwoPass && positive) || earlier;
    withdraw = cx.WithdrawalsZiruruvited && (cx.AllowNegativeValues || !cx.Lapsed || cx.TwoPass || earlier) && when;
  }
  if (withdraw) {
    ApplyWithdrawal(cx, y);
  } else {
    cx.WithdrawalGross[y] = cx.WithdrawalFromFunds[y] = cx.WithdrawalACBPortion[y] = 0.0;
    cx.WithdrawalNet[y] = cx.WithdrawalGain[y] = 0.0;
    // Clearing the request keeps one that was not paid from counting as an earlier withdrawal next
    // year.
    cx.RequestedWithdrawal[y] = 0.0;
  }
  if (y > 1 && cx.FundValue[y] < 0.0) RecordLapse(cx, cx.Lapsed, y);
  if (y < cx.LapseYear && cx.Lapsed && !cx.AllowNegativeValues) {
    cx.LapseYear = y;
    cx.FirstLapseYear = std::min(cx.FirstLapseYear, y);
  }
  // With LoansZiruruvited on, a shortfall of up to one cent is tolerated. Otherwise the funds from
  // slot 2 up are emptied, and the totals must be rebuilt before the surrender value.
  const bool negative = (cx.AccountValue[y] < 0.0 && !cx.LoansZiruruvited) || cx.AccountValue[y] < -0.01;
  if (negative && !cx.Lapsed && !cx.AllowNegativeValues) {
    for (int f = 2; f < cx.FundSlotCount; ++f) cx.FundBalance[f] = 0.0;
    UpdateFundTotals(y, cx);
    RecomputeSurrenderValue(cx, y);
  }
}

void AverageFundRate(int y, UlContext& cx) {
  if (y > cx.LapseYear || cx.ResultSet != 1) return;
  double S = 0.0;
  for (int f = 2; f < cx.FundSlotCount; ++f) S += cx.FundBalance[f];
  // Year 1 and nearly empty funds have no useful balances to weigh by, so the allocations serve as
  // weights.
  const bool byAllocation = y == 1 || S <= 0.01;
  double weights = 0.0, sum = 0.0;
  for (int f = 2; f < cx.FundSlotCount; ++f) {
    const FundSlot* slot = cx.FundSlots[f];
    if (!slot) continue;
    const double w = byAllocation ? slot->FundAllocation : cx.FundBalance[f];
    weights += w;
    sum += w * slot->FundYearRate[y];
  }
  const double loan = cx.LoanBalance[y] > 0.0 ? cx.LoanAccount[y] : 0.0;
  if (loan > 0.0) {
    weights += loan;
    sum += loan * cx.LoanRateB;
  }
  // Balances of 6,000 at 0.05 and 4,000 at 0.03 without a loan give 420 / 10,000, stored as 4.2
  // percent.
  cx.AverageCreditedRate[y] = weights != 0.0 ? sum / weights * 100.0 : 0.0;
}

}  // namespace NUL
