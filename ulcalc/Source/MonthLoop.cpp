/*
 * Projects one policy year month by month. RunPolicyMonths takes in the premium, runs the loan
 * step in month 1, withdraws the charges, checks for lapse and credits interest, then closes the
 * year with commissions and the bonus. The state lives in UlContext, mostly in arrays indexed by
 * year, while YearChargesOf prepares beforehand the values that stay the same through the twelve
 * months. FundBalance slots 0 and 1 are side funds that feed the premium; the slots from 2 up
 * carry the policy's own interest and are cleared on a lapse.
 */
#include "MonthLoop.h"

#include <algorithm>
#include <cmath>

#include "ANNLOOP.h"
#include "Commissions.h"
#include "CoverageCharges.h"
#include "RiderAmounts.h"
#include "RiderCharges.h"
#include "Rounding.h"
#include "sharedcore/IRR.h"
#include "TaxLayers.h"

namespace NUL {

namespace {

// An empty slot or a year outside 1 to kYears - 1 earns a rate of 0.
double SlotMonthRate(const UlContext& cx, int f, int y) {
  const FundSlot* slot = cx.FundSlots[f];
  return slot && y >= 1 && y < kYears ? slot->FundMonthRate[y] : 0.0;
}

double SlotYearRate(const UlContext& cx, int f, int y) {
  const FundSlot* slot = cx.FundSlots[f];
  return slot && y >= 1 && y < kYears ? slot->FundYearRate[y] : 0.0;
}

bool BelowLapseLine(const UlContext& cx, int y) {
  // An account at -0.005 is below the line without LoansZiruruvited, but within the one-cent
  // tolerance with it.
  return (cx.AccountValue[y] < 0.0 && !cx.LoansZiruruvited) || cx.AccountValue[y] < -0.01;
}

}  // namespace

double ModalPremium(const UlContext& cx, int y) {
  const int count = std::max(1, cx.PremiumModeCount);
  const double modal = cx.PlannedPremium[y] / count;
  // For 500 a year in 12 payments, concept code 6 gives 41.66 and the others 41.67.
  return cx.ConceptCode == 6 ? truncate2(modal) : round2(modal);
}

// Fills the room left under the year's premium limit from slot 1, then slot 0, then the new
// premium w; what is left of w goes to slot 0 for later payment months. With room 1000, 300 in
// slot 1, 200 in slot 0, w = 700 and a load factor of 0.95: E = 300, G = 200, J = 500 and rest =
// 200, so the deposit is 300 + 700 x 0.95 = 965 and 1000 counts toward the limit.
MonthPremium MonthlyPremium(UlContext& cx, int y, int m, double modal) {
  MonthPremium out;
  const int count = std::max(1, cx.PremiumModeCount);
  double w = 0.0;
  if (m == 1) {
    w = cx.LumpSumDeposit[y];
    if (cx.ResultSet == 1) cx.SideFundsAtStart = cx.FundBalance[0] + cx.FundBalance[1];
    // These yearly totals are reset ahead of the early return, so they start from 0 even when
    // month 1 takes no payment.
    cx.ExcessToSideFund = cx.SideFundUsed = cx.LoadCharged = 0.0;
  }
  if (!cx.PaymentMonth[m] || (cx.Lapsed && !cx.AllowNegativeValues)) return out;
  if (cx.LoanProgram && cx.LoanProgramPremiumCovered)
    w = round2(cx.ProgramPremium[y] / count) + modal;
  else if (cx.ConceptCode == 8)
    w += cx.PlannedPremium[y] / count;
  else
    w += modal;
  const double room = std::max(0.0, round2(cx.PremiumLimitOfYear[y]) - cx.PremiumsTowardLimit[y]);
  const double E = std::min(std::max(0.0, cx.FundBalance[1]), room);
  cx.FundBalance[1] = round2(cx.FundBalance[1] - E);
  const double G = std::min(std::max(0.0, cx.FundBalance[0]), room - E);
  cx.FundBalance[0] = round2(cx.FundBalance[0] - G);
  const double H = E + G;
  const double J = room > H ? std::min(w, room - H) : 0.0;
  // Money from slot 1 enters without the premium load; money from slot 0 and the new premium bear
  // it.
  out.deposit = E + (G + J) * cx.NetLoadFactor;
  out.counted = H + J;
  cx.PremiumsTowardLimit[y] += out.counted;
  if (cx.ResultSet == 1 && !cx.AllowNegativeValues) cx.LoadCharged += (G + J) * (1.0 - cx.NetLoadFactor);
  const double rest = round2(std::max(0.0, w - J));
  cx.FundBalance[0] = round2(cx.FundBalance[0] + rest);
  if (y == 1 && m == 1) {
    if (cx.ResultSet == 1) cx.FirstModalRoom = std::min(room, modal);
    if (!cx.AllowNegativeValues) cx.FirstModalShortfall = std::max(0.0, modal - room);
  }
  cx.SideFundUsed += H;
  if (cx.ResultSet == 1) {
    cx.ExcessToSideFund += rest;
    if (m == 1) {
      cx.Month1FromSlot0 = G;
      cx.Month1FromSlot1 = E;
    }
  }
  // The rate of return is computed by the closing trial only.
  if (cx.IrrAccumulator && !cx.Trial.SearchTrial) cx.IrrAccumulator->AddContrib(w, y, m);
  // Counts what was paid in, including the part parked in slot 0. Money drawn from the side funds
  // is left out here, while PremiumsTowardLimit counts it on its way into the policy.
  cx.PremiumsPaid[y] += w;
  return out;
}

// With charged false, the fees, coverage rates and waivers are not filled in, so such a result
// suits only a year whose months take no charges. The surrender charge and fund rates are set in
// both cases.
YearCharges YearChargesOf(const UlContext& cx, int y, bool charged) {
  YearCharges shared;
  shared.surrenderCharge = SurrenderCharge(cx, y);
  for (int f = 0; f < cx.FundSlotCount && f < kFundSlots; ++f) shared.fundMonthRate[f] = SlotMonthRate(cx, f, y);
  if (!charged) return shared;
  ChargedFees(cx, y, shared.fee);
  for (int c : InForce(cx)) shared.coverage[c] = CoverageRatesOfYear(cx, c, y);
  WaiversOfYear(cx, y, shared);
  return shared;
}

double ChargeCoverages(UlContext& cx, int y, const YearCharges& shared, double& flatOut, double& coiOut) {
  double month = 0.0;
  for (int c : InForce(cx)) {
    const double charge = CoverageCoiChargeOf(cx, y, shared.coverage[c], &flatOut, &coiOut, true);
    // Overwritten each month, so after the year it holds the charge of the last month charged, not
    // a sum.
    cx.YearCoiCharges[c][y] = charge;
    month += charge;
  }
  return month;
}

void MonthEndCheck(UlContext& cx, int m, double modal, int y) { MonthEndCheck(cx, m, modal, y, SurrenderCharge(cx, y)); }

// Sets the surrender value, then decides whether the policy lapses in month m. The caller passes
// the year's surrender charge so that it is not worked out again every month.
void MonthEndCheck(UlContext& cx, int m, double modal, int y, double surrenderCharge) {
  SetSurrenderValue(cx, y, surrenderCharge);
  // Year 1 can lapse here only when a loan stands against a surrender value of 0 or less;
  // otherwise a negative account is lifted to 0 below.
  if (y > 1 || (cx.SurrenderValue[y] <= 0.0 && cx.LoanBalance[y] > 0.0)) {
    bool lapse = false, recompute = true;
    if (cx.LoanProgram) {
      // A spent budget ends the projection, unless the programme's premium is covered; then the
      // budget is held at 0 and the years go on.
      if (round2(cx.ProgramBudget) <= 0.0) {
        cx.KeepProjecting = 0;
        if (cx.LoanProgramPremiumCovered) {
          cx.ProgramBudget = 0.0;
          cx.KeepProjecting = 1;
        }
      }
      if (cx.AccountValue[y] < 0.0) {
        lapse = true;
        recompute = false;
      }
    } else {
      lapse = cx.AccountValue[y] < 0.0 || (cx.SurrenderValue[y] <= 0.0 && cx.LoanBalance[y] > 0.0);
    }
    if (lapse && !cx.Lapsed) {
      cx.Lapsed = 1;
      const int count = std::max(1, cx.PremiumModeCount);
      const double monthsPerPayment = 12.0 / count;
      // The year's planned premium is cut to the payments due up to the lapse: with 4 payments a
      // year and a lapse in month 5, ceil(5 / 3) = 2 payments remain.
      cx.PlannedPremium[y] = round2(modal * std::ceil(m / monthsPerPayment));
      if (!cx.AllowNegativeValues) {
        cx.AccountValue[y] = 0.0;
        // Starts at slot 2, so the side funds keep their balances after a lapse.
        for (int f = 2; f < cx.FundSlotCount; ++f) cx.FundBalance[f] = 0.0;
        if (recompute) UpdateFundTotals(y, cx);
      }
    }
    // LapseYear only moves down, so the earliest lapse found stands.
    if (y < cx.LapseYear && cx.Lapsed) {
      cx.LapseYear = y;
      if (!cx.AllowNegativeValues) cx.FirstLapseYear = std::min(cx.FirstLapseYear, y);
    }
  } else if (cx.AccountValue[1] < 0.0) {
    cx.AccountValue[1] = 0.0;
  }
}

void CreditMonthlyInterest(UlContext& cx, int y, double& interestOut, const double* monthRates) {
  if (!cx.AllowNegativeValues && cx.Lapsed) return;
  double side = 0.0;
  for (int f = 0; f < 2 && f < cx.FundSlotCount; ++f) {
    double interest;
    if (cx.LoanProgram) {
      // The yearly rate is taxed first and then turned into a monthly one by the twelfth root: 6
      // percent taxed at 50 percent gives 1.03^(1/12) - 1 = 0.0024663, or 24.66 on 10000.
      const double factor = std::pow(1.0 + (1.0 - cx.TaxRate[y] / 100.0) * SlotYearRate(cx, f, y), 1.0 / 12.0);
      interest = floorCent((factor - 1.0) * cx.FundBalance[f]);
      if (cx.TwoPass && cx.LoanProgramPremiumCovered && y > cx.LoanEndYear) interest = 0.0;
    } else {
      const double rate = monthRates ? monthRates[f] : SlotMonthRate(cx, f, y);
      // The finite test keeps the shortcut equal to the full calculation, since 0 times an
      // infinite or NaN rate is NaN, not 0.
      if (cx.FundBalance[f] == 0.0 && std::isfinite(rate)) {
        // An empty account earns nothing: the roundings below would give +0 for its interest and balance.
        cx.FundBalance[f] = 0.0;
        continue;
      }
      interest = round2(rate * cx.FundBalance[f]);
    }
    cx.FundBalance[f] = round2(cx.FundBalance[f] + interest);
    side += interest;
  }
  double funds = 0.0;
  for (int f = 2; f < cx.FundSlotCount; ++f) {
    const double interest = round2((monthRates ? monthRates[f] : SlotMonthRate(cx, f, y)) * cx.FundBalance[f]);
    cx.FundBalance[f] = round2(cx.FundBalance[f] + interest);
    funds += interest;
  }
  // The caller receives the interest of the slots from 2 up; side-fund interest is kept apart in
  // SideFundInterest.
  interestOut += funds;
  if (cx.ResultSet == 1) {
    cx.SideFundInterest += side;
    cx.FundInterest += funds;
  }
  if (cx.LoansZiruruvited && !cx.Lapsed) {
    // Each loan amount grows at its own monthly rate, so the collateral in LoanAccount can fall
    // behind LoanBalance; PolicyLoanStep closes that gap the next year. The rounded interest is
    // added to both balance and total, which keeps them in step.
    const double proceeds = round2(cx.LoanRateCMonthly * cx.LoanProceeds[y]);
    cx.LoanProceeds[y] += proceeds;
    cx.LoanInterestAmount[y] += proceeds;
    const double collateral = round2(cx.LoanRateBMonthly * cx.LoanAccount[y]);
    cx.LoanAccount[y] += collateral;
    cx.LoanAccountInterest[y] += collateral;
    const double debt = round2(cx.LoanRateAMonthly * cx.LoanBalance[y]);
    cx.LoanBalance[y] += debt;
    cx.LoanInterestCharged[y] += debt;
  }
  UpdateFundTotals(y, cx);
}

namespace {

// Running sums over the years after the bonus start offset: the coverages' target amounts in whole twelfths,
// and the year's charges.
void AccumulateBonusSums(UlContext& cx, int y) {
  const int s = std::max(0, cx.BonusStartOffset);
  double Q = 0.0, S = 0.0;
  if (y > s) {
    // A target of 1000 counts as 83 x 12 = 996.
    for (int c : InForce(cx)) Q += Floor(cx.CoverageTargetPremium[c][y] / 12.0) * 12.0;
    S = cx.DeductedCharges[y] + cx.TermRiderPremium[y] + cx.RiderBenefitCharges[y] + cx.AnnualBenefitCharges[y] +
        cx.FlatExtraCharged[y];
    // With an offset of 2, year 3 starts the sums afresh and year 4 is the first to add the year
    // before.
    if (y - 1 > s) {
      Q += cx.BonusTargetSum[y - 1];
      S += cx.BonusChargeSum[y - 1];
    }
  }
  cx.BonusTargetSum[y] = Q;
  cx.BonusChargeSum[y] = S;
}

}  // namespace

// Works out the three bonus tiers on the year-end account value. AccumulateBonusSums must have run
// for year y, because the qualifier compares the net premiums with its sums.
double YearBonusAmount(UlContext& cx, int y) {
  for (int t = 1; t <= 3; ++t) {
    cx.BonusTierAmount[t] = 0.0;
    cx.BonusTierDue[t] = 0;
  }
  // ProjectedRate reads both rates, so a year that pays no bonus must leave them at 0.
  cx.BonusTierRate3 = 0.0;
  cx.BonusRateOfYear = 0.0;
  const int s = std::max(0, cx.BonusStartOffset);
  const int B = s > 0 ? s + 10 : 10;
  const double Q = cx.BonusTargetSum[y], S = cx.BonusChargeSum[y];
  // h turns false for a coverage of kind 1, or for one within its bonus age limit that is not of
  // kind 2 or 3 with its term still open. The BonusPercent rates then count only under the loan
  // programme.
  bool h = true;
  for (int c : InForce(cx)) {
    const int kind = cx.CoverageRateKind[c];
    if (kind == 1) {
      h = false;
      break;
    }
    const int limit = cx.BonusAgeLimit[c];
    if (limit == 0 || limit >= y) {
      const int conversion = cx.CoverageTermYears[c];
      if (!((kind == 2 || kind == 3) && (conversion == 0 || conversion > cx.CurrentYear))) h = false;
    }
  }
  double result = 0.0;
  for (int t = 1; t <= 3; ++t) {
    const bool reached = y >= s + cx.BonusYear[t];
    // Tier 1 has no premium test. The others need the net premiums to cover charges plus a share
    // of the targets, with a tolerance of half a cent per year, 0.05 in year 10.
    bool due;
    if (t == 1)
      due = true;
    else
      due = 0.005 * y + cx.NetPremiumsPaid >= S + Q * cx.BonusQualifierAnnual[t] && reached;
    cx.BonusTierDue[t] = due;
    // From year B on, a tier that is due once is paid in later years too, even if its premium test
    // then fails.
    if (due && y >= B) cx.BonusTierForGood[t] = 1;
    if (cx.BonusTierForGood[t] || (due && reached)) {
      // The tier percents are percentages of the account value. Under the investment-loan program they are
      // those of its own tables, paid whatever the kind.
      const double percent = cx.LoanProgram ? 0.0 : cx.BonusPercent[t] / 100.0;
      const double program = cx.LoanProgram ? cx.BonusPercent[t] / 100.0 : 0.0;
      const double rate = (h ? percent : 0.0) + program;
      cx.BonusTierAmount[t] = rate * cx.AccountValue[y];
      if (t == 3) cx.BonusTierRate3 = rate;
      cx.BonusRateOfYear += rate;
      result += cx.BonusTierAmount[t];
    }
  }
  if (y > s + cx.BonusYear[1] && result == 0.0 && y >= s + cx.BonusForfeitCount) cx.BonusForfeited = 1;
  return result;
}

// Closes the charges of the year and pays the bonus. DeductedCharges and FlatExtraCharged must be
// set before AccumulateBonusSums reads them, and the sums must be ready before YearBonusAmount.
void PolicyYearEnd(UlContext& cx, double f, int y) {
  if (cx.AllowNegativeValues || !cx.Lapsed) {
    cx.DeductedCharges[y] = round2(f + cx.DeductedCharges[y]);
    cx.FlatExtraCharged[y] = f;
    AccumulateBonusSums(cx, y);
    if (!cx.BonusOff) {
      cx.YearBonus = round2(YearBonusAmount(cx, y));
      // The deposit follows the last month's interest, so the bonus earns nothing within the year
      // it is paid.
      DepositToFunds(cx, y, cx.YearBonus);
    }
  } else {
    cx.DeductedCharges[y] = round2(f);
    cx.FlatExtraCharged[y] = f;
    // A lapsed year gets no bonus, but its sums are still stored because the next year builds on
    // them.
    AccumulateBonusSums(cx, y);
  }
}

double NewLoanAmount(const UlContext& cx, double base, int y) {
  const double debt = cx.LoanBalance[y];
  // The existing debt is added back, so the limits below apply to the value before loans and the
  // debt is subtracted afterwards.
  const double v = cx.FundValue[y] + cx.LoanBalance[y] - SurrenderCharge(cx, y);
  const double request = cx.LoanRequest[y];
  switch (cx.LoanCode[y]) {
    // Code 1 takes the request as an amount and caps it at 90 percent of v less the debt.
    case 1:
      return std::min(round2(std::max(0.0, 0.9 * v - debt)), request);
    case 2:
      // Here the request is a fraction of v that the total debt should reach, so the existing debt
      // reduces the new loan.
      return round2(std::max(0.0, round2(v * request) - debt));
    case 3: {
      if (v <= 0.0) return 0.0;
      // The share is cut down to a whole percent and held to 90. With v = 10000, base = 2000 and a
      // debt of 1000: 8000 / 10200 = 0.784 becomes 0.78, the target is 7800 and the new loan 6800.
      const double g = Floor(((v - base) / (v * 1.02) + kNudge) * 100.0) / 100.0;
      const double t = g > 0.9 ? 0.9 * v : g * v;
      return round2(std::max(0.0, t - debt));
    }
    default:
      return 0.0;
  }
}

// Opens the loan year: carries the balances forward, settles last year's interest, tops up the
// collateral, takes a scheduled repayment and then grants the new loan. The order matters, because
// the new loan is measured against the debt left after the repayment.
void PolicyLoanStep(UlContext& cx, double base, int y) {
  const bool inCash = cx.LoanFlag815 != 0;
  const int prev = y - 1;
  cx.LoanAccount[y] = prev >= 0 ? cx.LoanAccount[prev] : 0.0;
  cx.LoanBalance[y] = prev >= 0 ? cx.LoanBalance[prev] : 0.0;
  if (inCash && prev >= 1) {
    // With interest settled in cash, last year's collateral interest moves to the funds and last
    // year's loan interest leaves the debt instead of compounding.
    cx.LoanAccount[y] -= cx.LoanAccountInterest[prev];
    DepositToFunds(cx, y, cx.LoanAccountInterest[prev]);
    cx.LoanBalance[y] -= cx.LoanInterestCharged[prev];
  }
  // Collateral must at least match the debt. If the funds cannot supply the difference, the policy
  // is marked lapsed, but the rest of the step still runs.
  if (cx.LoanAccount[y] < cx.LoanBalance[y]) {
    const double difference = round2(cx.LoanBalance[y] - cx.LoanAccount[y]);
    if (cx.FundValue[y] >= difference) {
      WithdrawFromFunds(cx, y, 0, difference);
      cx.LoanAccount[y] = cx.LoanBalance[y];
    } else {
      cx.Lapsed = 1;
    }
  }
  for (int k = 0; k < 4; ++k) {
    // The first entry for this year is used and the rest are skipped; its flag repays the whole
    // debt, whatever the amount says.
    if (cx.LoanTier[k].integer != y) continue;
    const double r = cx.LoanTier[k].flag ? cx.LoanBalance[y] : std::min(cx.LoanBalance[y], cx.LoanTier[k].amount);
    cx.LoanRepayment[y] = r;
    cx.LoanBalance[y] = round2(cx.LoanBalance[y] - r);
    cx.LoanAccount[y] = round2(cx.LoanAccount[y] - r);
    DepositToFunds(cx, y, r);
    cx.NetPremiumsPaid = round2(cx.NetPremiumsPaid + r);
    ZT_LAWC_ACBReduce(cx.TaxLayers, 0.0, -r, 0.0);
    // A repayment restores at most the cost-basis adjustments made so far.
    cx.LoanACBAdjustment[y] = -std::min(r, prev >= 0 ? std::max(0.0, cx.LoanACBRunning[prev]) : 0.0);
    break;
  }
  const double loan = NewLoanAmount(cx, base, y);
  if (loan > 0.0) WithdrawFromFunds(cx, y, 0, loan);
  cx.LoanAccount[y] = round2(cx.LoanAccount[y] + loan);
  cx.LoanBalance[y] = round2(cx.LoanBalance[y] + loan);
  cx.NetLoan[y] = loan - cx.LoanRepayment[y];
  // Interest left unpaid counts as further borrowing, so it lowers the net premiums and goes into
  // the tax layers along with the new loan.
  const double unpaid = !inCash && prev >= 1 ? cx.LoanInterestCharged[prev] : 0.0;
  cx.NetPremiumsPaid = round2(cx.NetPremiumsPaid - (loan + unpaid));
  ZT_LAWC_ACBReduce(cx.TaxLayers, 0.0, loan + unpaid, 0.0);
  UpdateFundTotals(y, cx);
  RecomputeSurrenderValue(cx, y);
}

// Needs NetLoan from PolicyLoanStep and this year's CumulativePremiums, both set before it is
// called.
void LoanYearTotals(UlContext& cx, int y) {
  const bool inCash = cx.LoanFlag815 != 0;
  const int prev = y - 1;
  const double charged = prev >= 1 ? cx.LoanInterestCharged[prev] : 0.0;
  cx.InterestPaidInCash[y] = inCash ? charged : 0.0;
  cx.CollateralInterestInCash[y] = inCash && prev >= 1 ? cx.LoanAccountInterest[prev] : 0.0;
  cx.LoanProceeds[y] = std::max(0.0, (prev >= 0 ? cx.LoanProceeds[prev] : 0.0) + cx.NetLoan[y]);
  cx.LoanInterestTax[y] = round2(charged * 0.01 * cx.TaxRate[y]);
  // Interest paid in cash does not add to the cumulative loan; unpaid interest does.
  const double cumulative = (prev >= 0 ? cx.CumulativeLoan[prev] : 0.0) + cx.NetLoan[y] + (inCash ? 0.0 : charged);
  cx.CumulativeLoan[y] = cumulative < 0.0 ? 0.0 : cumulative;
  cx.LoanToPremiumRatio[y] = cx.CumulativePremiums[y] != 0.0 ? cx.CumulativeLoan[y] / cx.CumulativePremiums[y] : 0.0;
}

// Runs the twelve months of year y. The shared values must have been built for the same year, with
// charged set if a month may take charges.
void RunPolicyMonths(UlContext& cx, int y, double x, double& coiOut, const YearCharges& shared) {
  coiOut = 0.0;
  cx.YearChargeTotal = 0.0;
  cx.FundInterest = cx.SideFundInterest = 0.0;
  cx.LapseMonth = 0;
  const bool lapsedAtStart = cx.Lapsed != 0;
  double flat = 0.0;
  const double modal = ModalPremium(cx, y);
  const double split = cx.TermRiderRatingPart[y];
  // The riders' monthly parts: their year amounts change only after the months.
  const double termMonth = round2((cx.TermRiderPremium[y] - split) / 12.0);
  // The rating part moves from the term rider's fee to the rider total. With a term premium of
  // 1200, a rating part of 300 and benefits of 60, the totals grow by 75 and 30 a month, and the
  // withdrawal takes 105.
  const double riderMonth = round2((split + cx.RiderBenefitCharges[y]) / 12.0);
  const double ridersMonth = (cx.TermRiderPremium[y] + cx.RiderBenefitCharges[y]) / 12.0;
  for (int m = 1; m <= 12; ++m) {
    const bool wasLapsed = cx.Lapsed != 0;
    const bool loanMonth = cx.LoansZiruruvited && m == 1 && y <= cx.LapseYear;
    // Taken before the month's premium is deposited, for use by the code 3 loan.
    const double base = loanMonth ? MonthlyChargeBase(cx, y) : 0.0;
    const MonthPremium premium = MonthlyPremium(cx, y, m, modal);
    cx.NetPremiumsPaid = round2(cx.NetPremiumsPaid + premium.counted);
    DepositToFunds(cx, y, premium.deposit);
    if (cx.LoansZiruruvited) {
      cx.CumulativePremiums[y] = (y >= 1 ? cx.CumulativePremiums[y - 1] : 0.0) + cx.PremiumsTowardLimit[y];
      // In month 1 this runs before the loan step sets NetLoan and InterestPaidInCash, so the
      // later months' recalculation brings the new loan into the outlay.
      cx.NetOutlay[y] = cx.PremiumsTowardLimit[y] - cx.NetLoan[y] + cx.InterestPaidInCash[y];
      if (loanMonth) {
        PolicyLoanStep(cx, base, y);
        LoanYearTotals(cx, y);
      }
    }
    if (cx.AllowNegativeValues || !cx.Lapsed) {
      cx.MonthlyFeeTotal[y] += termMonth;
      cx.MonthlyRiderTotal[y] += riderMonth;
      if (!cx.AllowNegativeValues) cx.DeductedCharges[y] += x;
      const double coi = ChargeCoverages(cx, y, shared, flat, coiOut);
      const double b = AnnualBenefitChargesOf(cx, y, true, m, &shared);
      cx.MonthlyFeeTotal[y] += floorCent(b);
      WithdrawFromFunds(cx, y, 0, x + ridersMonth + b + coi);
    }
    MonthEndCheck(cx, m, modal, y, shared.surrenderCharge);
    // A lapse can come from the loan step, the month-end check or the test after interest, so the
    // month is recorded at two points. A policy that had already lapsed at the start of the year
    // keeps month 0.
    if (!lapsedAtStart && !wasLapsed && cx.Lapsed && !cx.LapseMonth) cx.LapseMonth = m;
    double interest = 0.0;
    CreditMonthlyInterest(cx, y, interest, shared.fundMonthRate);
    // Year 1 does not lapse here: its negative account value was set to 0 by the month-end check.
    if (y > 1 && BelowLapseLine(cx, y)) cx.Lapsed = 1;
    if (!lapsedAtStart && !wasLapsed && cx.Lapsed && !cx.LapseMonth) cx.LapseMonth = m;
  }
  // Commissions are posted before the bonus is paid and before the rider amounts are cut back for
  // a lapse.
  if (cx.ResultSet == 1 && !cx.AllowNegativeValues) PostYearCommissions(y, cx, cx.LapseMonth, coiOut);
  PolicyYearEnd(cx, flat, y);
  if (const int L = cx.LapseMonth) {
    // Takes back the months after the lapse: 1200 with a lapse in month 5 loses 100 x 7 and leaves
    // 500.
    cx.TermRiderPremium[y] -= round2(cx.TermRiderPremium[y] / 12.0) * (12 - L);
    cx.RiderBenefitCharges[y] -= round2(cx.RiderBenefitCharges[y] / 12.0) * (12 - L);
  }
  cx.YearChargeTotal = cx.MonthlyFeeTotal[y];
  // The fees are cleared after the months have run, so the end year itself is still charged.
  if (cx.ChargesEndOn && y >= cx.ChargesEndYear) cx.CoverageFee[0] = cx.CoverageFee[1] = 0.0;
}

}  // namespace NUL
