// Commission bands and the solves of a contract.
#include "Solve.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CaseBasis.h"
#include "Columns.h"
#include "Discount.h"
#include "ExpectedTerm.h"
#include "InputRecord.h"
#include "StageRun.h"

namespace NAN {

namespace {

constexpr int kBands = 7;
// Stands in income or premium fields where no amount could be solved. Code that tests for it
// compares exactly, so it must stay unrounded and must not be added to an accumulator.
constexpr double kNoSolution = -1.0;

// A zero denominator gives 0, so a survivor column that starts at zero yields no probability
// instead of an infinite one.
double Ratio(double num, double den) { return den != 0.0 ? num / den : 0.0; }

double RateFactor(const CANCalcContext& cx) {
  // A factor of zero or less counts as 1 and leaves the premium as it is.
  const double m = cx.val.multiPremiumRateFactor;
  return m > 0.0 ? m : 1.0;
}

bool Finite(double x) { return std::isfinite(x); }

int CurrentGuarantee(const CANCalcContext& cx) { return cx.contract.guaranteeYears * 12 + cx.contract.guaranteeMonths; }

// Inverse of CurrentGuarantee: 156 months are stored as 13 years and 0 months.
void SetGuarantee(CANCalcContext& cx, int months) {
  cx.contract.guaranteeYears = months / 12;
  cx.contract.guaranteeMonths = months % 12;
}

// The integration amounts' sum, with the bridge for a contract of kind 1.
double IntegrationSum(const CANCalcContext& cx, bool withBridge) {
  const ContractValuation& v = cx.val;
  double L = v.integration[0] + v.integration[1] + v.integration[2];
  // The income and premium solves charge the bridge; the joint weight and the premium split ask
  // for the sum without it.
  if (withBridge && cx.contract.kind == 1) L += v.B;
  return L;
}

// S and Z of a joint contract: the integration amounts lost with a death before the commencement.
void JointIntegrationWeight(CANCalcContext& cx, bool joint) {
  ContractValuation& v = cx.val;
  // PremiumSolve adds Z for single contracts too, so both must be zero whenever the return below
  // is taken.
  v.S = v.Z = 0.0;
  const int D = cx.combined->deferralMonths;
  const double L = IntegrationSum(cx, false);
  if (!joint || cx.options.structured || D <= 0 || L <= 0.0) return;
  const double* l1 = cx.lifeColumns[0]->survivors;
  double S = 0.0;
  // Each deferral month adds the share of the prime life's survivors lost in that month, times the
  // death benefit growth to the middle of it.
  for (int k = 1; k <= D; ++k)
    S += Ratio(At(l1, k) - At(l1, k + 1), l1[1]) * DeathBenefitGrowth(cx, k, cx.caseRates.deathBenefitRate);
  v.S = S;
  // Z covers its own loss as well, Z = (L + Z) S. With L = 1000 and S = 0.2 it is 250, which is
  // 20% of 1250.
  v.Z = S != 1.0 ? L * S / (1.0 - S) : 0.0;
}

void ReportValues(CANCalcContext& cx, bool joint, double P, double income) {
  ContractValuation& v = cx.val;
  const double m = RateFactor(cx);
  v.grossedUpPremium = P * m;
  v.deathBenefitPremium = 0.0;
  // The death benefit is a share delta of the grossed-up premium itself, hence the division. If
  // the bracket comes to 900 and delta is 0.1, the premium is 1000 and the death benefit part 100.
  // A delta of 1 would divide by zero and keeps the plain values set above.
  if (joint && !cx.options.structured && v.delta != 1.0) {
    v.grossedUpPremium = (v.a * income + v.A_add + v.epsilon_j * P * m) / (1.0 - v.delta);
    v.deathBenefitPremium = v.delta * v.grossedUpPremium;
  }
}

}  // namespace

// ---- Commission bands

void RebaseBands(CANCalcContext& cx) {
  const BandPresets& p = cx.presets;
  ContractValuation& v = cx.val;
  // The extra place gives the shift below room to move the last band up by one.
  double rate[kBands + 1], width[kBands + 1];
  for (int i = 0; i < kBands; ++i) rate[i] = p.commissionRates[i], width[i] = p.commissionWidths[i];
  // Cumulative upper limits of the override bands: widths 50, 50 and 100 give 50, 100 and 200.
  const double T[3] = {p.overrideWidths[0], p.overrideWidths[0] + p.overrideWidths[1],
                       p.overrideWidths[0] + p.overrideWidths[1] + p.overrideWidths[2]};
  // Each limit that falls strictly inside a commission band cuts it in two, so that every band
  // then has one override rate. Widths 100 and 200 with a limit of 50 become 50, 50 and 200. A
  // limit on a band's edge cuts nothing.
  for (double t : T) {
    double start = 0.0;
    for (int i = 0; i < kBands; ++i) {
      const double end = start + width[i];
      if (width[i] != 0.0 && start < t && t < end) {
        // Runs from the top down, because moving upwards would overwrite a band before it was
        // copied. Both halves keep the old commission rate.
        for (int j = kBands; j > i + 1; --j) rate[j] = rate[j - 1], width[j] = width[j - 1];
        rate[i + 1] = rate[i];
        width[i] = t - start;
        width[i + 1] = end - t;
        break;
      }
      start = end;
    }
  }
  double end = 0.0;
  for (int i = 0; i < kBands; ++i) {
    end += width[i];
    // A band takes the override of the range in which its upper end lies; the cuts above make that
    // true for the whole band. Leading bands of zero width get no override.
    if (end > 0.0 && end <= T[0]) rate[i] += p.overrideRates[0];
    else if (end > T[0] && end <= T[1]) rate[i] += p.overrideRates[1];
    else if (end > T[1]) rate[i] += p.overrideRates[2];
    // f is the part of the premium left after commission: a rate of 0.05 gives 0.95.
    v.f[i] = 1.0 - rate[i];
    v.W[i] = width[i];
  }
}

void SaveBandWidths(CANCalcContext& cx) { std::memcpy(cx.val.savedW, cx.val.W, sizeof cx.val.W); }

void RestoreBandWidths(CANCalcContext& cx) {
  // Puts back the widths last saved, undoing any consumption since. Negative saved widths become
  // 0.
  for (int i = 0; i < kBands; ++i) cx.val.W[i] = std::max(cx.val.savedW[i], 0.0);
}

// Uses up the bands from the lowest, so that a later premium starts where this one ended. Widths
// 100 and 200 with a premium of 150 become 0 and 150. A negative premium uses nothing.
void ConsumeBandWidths(CANCalcContext& cx, double premium) {
  double rest = std::max(premium, 0.0);
  for (double& w : cx.val.W) {
    const double used = std::min(rest, std::max(w, 0.0));
    w = std::max(w - used, 0.0);
    rest -= used;
  }
}

// Sums each band's factor, less the margin, over the part of the premium inside the band. With
// factors 0.95 and 0.97, a first width of 100, a second of at least 50 and no margin, a premium of
// 150 nets 95 + 48.5 = 143.5.
double NetPremium(const ContractValuation& v, double premium, double margin) {
  double net = 0.0, below = 0.0;
  for (int i = 0; i < kBands - 1; ++i) {
    net += (v.f[i] - margin) * std::min(std::max(premium - below, 0.0), v.W[i]);
    below += v.W[i];
  }
  // The last band has no upper limit: its width is not read, and the whole remainder goes through
  // its factor.
  return net + (v.f[kBands - 1] - margin) * std::max(premium - below, 0.0);
}

// Inverts NetPremium less deduction x premium. It tries the lowest band and moves up while the
// premium found lies above the bands tried so far.
double BandInversion(const ContractValuation& v, double required, double deduction, double margin) {
  double f[kBands];
  for (int i = 0; i < kBands; ++i) {
    f[i] = v.f[i] - margin;
    // One factor that is not positive ends the solve, even for a band the premium would not reach.
    if (!(f[i] > 0.0)) return kNoSolution;
  }
  if (!(f[0] - deduction > 0.0)) return kNoSolution;
  double P = required / (f[0] - deduction);
  double top = v.W[0];
  for (int k = 1; k < kBands && P > top; ++k) {
    if (!(f[k] - deduction > 0.0)) return kNoSolution;
    double sum = 0.0;
    // Corrects for the lower bands, whose premium earned f[j] and not f[k]. With factors 0.95 and
    // 0.97, a first width of 100 and 143.5 required, the first try is 151.05, above 100; the
    // second is (143.5 + 2) / 0.97 = 150.
    for (int j = 0; j < k; ++j) sum += (f[k] - f[j]) * v.W[j];
    P = (required + sum) / (f[k] - deduction);
    top += v.W[k];
  }
  return Finite(P) ? P : kNoSolution;
}

// ---- The life cash refund

void BuildRefundColumns(CANCalcContext& cx) {
  CombinedColumns& k = *cx.combined;
  const double* l = cx.lifeColumns[0]->survivors;
  const int D = k.deferralMonths, I = k.bridgeMonths, K = std::min(k.paymentMonths, kMonthPlaces);
  const double b = cx.rates.lifeCashRefundRate;
  double paid = 0.0;
  // Cleared in full, so months past K hold nothing from an earlier, longer run.
  std::memset(k.refundWeight, 0, sizeof k.refundWeight);
  std::memset(k.refundPayments, 0, sizeof k.refundPayments);
  std::memset(k.refundGrowth, 0, sizeof k.refundGrowth);
  for (int m = 1; m <= K; ++m) {
    // Probability that the prime life dies in payment month m, discounted. The survivor index
    // starts after the deferral, the discount index after the bridge.
    k.refundWeight[m] = Ratio((At(l, D + m) - At(l, D + m + 1)) * At(k.pricingDiscount, I + m), l[1]);
    // Running total of payments for an income of 1, so that LifeCashRefundValue can scale it by
    // any trial income without rebuilding the columns.
    paid += At(k.paymentIndicator, I + m) * At(k.indexFactor, m);
    k.refundPayments[m] = paid;
    k.refundGrowth[m] = m < D ? 1.0 : std::pow(1.0 + b, (m - 0.5) / 12.0);
  }
}

// Expects the columns of BuildRefundColumns. A death refunds what the payments have not yet
// returned: with a premium of 1000, growth 1 and an income of 10, it leaves 400 after 60 level
// payments and nothing after 100.
double LifeCashRefundValue(const CANCalcContext& cx, double partPremium, double income) {
  const CombinedColumns& k = *cx.combined;
  const int K = std::min(k.paymentMonths, kMonthPlaces);
  double X = 0.0;
  for (int m = 1; m <= K; ++m)
    X += std::max(partPremium * k.refundGrowth[m] - income * k.refundPayments[m], 0.0) * k.refundWeight[m];
  return X;
}

// ---- Solves

int SolvePart(int stageMode, bool variable) { return (variable ? 2 : 0) + (stageMode == kUnisexPartStage ? 1 : 0); }

// Charges are taken from the net premium and the rest is divided by the annuity factor. A life
// cash refund depends on the income it reduces, so that case is solved by repetition.
void IncomeSolve(CANCalcContext& cx, int stageMode, bool joint, bool variable) {
  ContractValuation& v = cx.val;
  const CurrentContract& c = cx.contract;
  const double Pg = stageMode == kUnisexPartStage ? c.unisexPremium : c.premium - c.unisexPremium;
  const double guaranteed = RoundAmount((1.0 - cx.extras.variablePortion) * Pg, 2);
  // Taken as the remainder, so the two rounded portions add up to Pg.
  const double P = variable ? Pg - guaranteed : guaranteed;
  const double margin = cx.caseRates.expenseMargin;
  const double L = IntegrationSum(cx, true);
  const double F = v.K + v.A_add;
  JointIntegrationWeight(cx, joint);
  const double N = NetPremium(v, P, margin);
  auto income = [&](double X) {
    if (!joint) return (N - v.delta * P - v.epsilon * P - F - L - X) / v.a;
    // The life cash refund's value X is charged as in the premium solve, so that each solve is the other's inverse.
    return (1.0 - v.delta) *
           (N - v.epsilon * P - L - F - v.Z - X - v.delta / (1.0 - v.delta) * (v.epsilon_j * P + v.A_add)) / v.a;
  };
  v.X = 0.0;
  double u = income(0.0);
  if (cx.extras.lifeCashRefund && Finite(u)) {
    BuildRefundColumns(cx);
    // Starts from the income without a refund. Each pass values the refund at the last income and
    // solves again, until the income moves by no more than the tolerance or the passes run out.
    for (int i = 0; i < kRefundIterations; ++i) {
      v.X = LifeCashRefundValue(cx, P, u);
      const double next = income(v.X);
      const bool done = std::fabs(next - u) <= kRefundTolerance;
      u = next;
      if (done || !Finite(u)) break;
    }
    // Must follow the loop: income() reads delta, and would charge X twice if it were already in
    // there. ValueContract sets delta anew before the next solve.
    if (P != 0.0) v.delta += v.X / P;
  }
  v.partPremium = P;
  v.netPremium = NetPremium(v, P);
  // N already has the margin taken off, so it is removed here as well and only commission remains.
  // For 1000 at a factor of 0.95 and a margin of 0.01, 1000 - 940 - 10 = 50.
  v.commission = P - N - margin * P;
  if (!(v.a > 0.0) || !Finite(u) || (joint && v.delta == 1.0)) {
    // Leaves the accumulators untouched, so a failed solve does not enter the totals.
    v.income = kNoSolution;
    return;
  }
  v.income = RoundAmount(u, 2);
  v.incomeAccumulator[SolvePart(stageMode, variable)] += v.income;
  ReportValues(cx, joint, P, v.income);
}

void PremiumSolve(CANCalcContext& cx, int stageMode, bool joint, bool variable) {
  ContractValuation& v = cx.val;
  const CurrentContract& c = cx.contract;
  const double given = stageMode == kUnisexPartStage ? cx.extras.incomeUnisexPortion
                                                     : c.income - cx.extras.incomeUnisexPortion;
  const double margin = cx.caseRates.expenseMargin;
  const double L = IntegrationSum(cx, true);
  JointIntegrationWeight(cx, joint);
  const double share = joint && v.delta != 1.0 ? v.delta / (1.0 - v.delta) : 0.0;
  // Everything proportional to the premium goes into the deduction of BandInversion; fixed amounts
  // go into required().
  const double e = joint ? v.epsilon_j * share + v.epsilon : v.epsilon + v.delta;
  const bool refund = cx.extras.lifeCashRefund != 0;
  if (refund) BuildRefundColumns(cx);
  auto solve = [&](double income) {
    auto required = [&](double X) {
      double R = v.K + v.A_add + L + v.Z + income * v.a + X;
      // Raises the charges and the income value by 1 / (1 - delta) in all, matching the factor (1
      // - delta) in IncomeSolve.
      if (joint) R += (v.A_add + income * v.a) * share;
      return R;
    };
    v.X = 0.0;
    double P = BandInversion(v, required(0.0), e, margin);
    if (refund && P != kNoSolution) {
      for (int i = 0; i < kRefundIterations; ++i) {
        v.X = LifeCashRefundValue(cx, P, income);
        const double next = BandInversion(v, required(v.X), e, margin);
        const bool done = next == kNoSolution || std::fabs(next - P) <= kRefundTolerance;
        P = next;
        if (done) break;
      }
    }
    return P;
  };
  double P;
  v.taxCheck = 0.0;
  const double rho = cx.options.taxRate;
  const int perPayment = MonthsPerPaymentOf(c.paymentMode);
  const double u = perPayment ? 12.0 / perPayment : 0.0;
  if (cx.options.net && rho < 1.0 && u > 0.0) {
    ComputeExpectedTerm(cx);
    const double Q = v.expectedTerm;
    const double gain = cx.options.reportableGain;
    // The given income is after tax. Without a positive expected term all of it is taxed: 1000 at
    // a rate of 0.25 needs 1333.33. Otherwise the second term adjusts for the reportable gain
    // spread over the expected payments.
    const double grossed = Q > 0.0 ? given / (1.0 - rho) + rho * gain / ((1.0 - rho) * u * Q) : given / (1.0 - rho);
    P = solve(grossed);
    v.taxCheck = Q > 0.0 ? given + (given * u - (P - gain) / Q) * rho / ((1.0 - rho) * u) : given;
    // Below the given income the tax would be negative, so the solve is repeated without tax. An
    // income of 100 a month, a term of 10, no gain, a premium of 15000 and a rate of 0.2 give 100
    // - 6.25 = 93.75.
    if (v.taxCheck < given) P = solve(given);
  } else {
    P = solve(given);
  }
  if (P == kNoSolution || !Finite(P)) {
    v.premium = v.partPremium = kNoSolution;
    return;
  }
  v.premium = v.partPremium = RoundAmount(P, 2);
  v.netPremium = NetPremium(v, v.premium);
  v.commission = v.premium - NetPremium(v, v.premium, margin) - margin * v.premium;
  v.premiumAccumulator[SolvePart(stageMode, variable)] += v.premium;
  // RunStage puts this total back before each guarantee trial, together with the accumulators.
  v.columnCarriedPremium += v.premium;
  v.income = RoundAmount(given, 2);
  ReportValues(cx, joint, v.premium, given);
}

// Both directions use net premium = K + a_2 x income, plus delta x premium. Nothing is added to
// the accumulators here.
void LumpSumSolve(CANCalcContext& cx) {
  ContractValuation& v = cx.val;
  const CurrentContract& c = cx.contract;
  const double margin = cx.caseRates.expenseMargin;
  if (c.premiumGiven) {
    const double P = c.premium;
    v.premium = v.partPremium = P;
    v.income = v.a_2 > 0.0 ? RoundAmount((NetPremium(v, P, margin) - v.delta * P - v.K) / v.a_2, 2) : kNoSolution;
  } else {
    const double P = BandInversion(v, v.K + v.a_2 * c.income, v.delta, margin);
    v.income = c.income;
    v.premium = v.partPremium = P == kNoSolution ? kNoSolution : RoundAmount(P, 2);
  }
  if (v.premium != kNoSolution) {
    v.netPremium = NetPremium(v, v.premium);
    v.commission = v.premium - NetPremium(v, v.premium, margin) - margin * v.premium;
  }
}

void SolveContract(CANCalcContext& cx, int stageMode, bool joint, bool variable) {
  ContractValuation& v = cx.val;
  if (stageMode != kLumpSumStage && !variable && cx.extras.variablePortion == 1.0) {
    // All of the premium is in the variable portion: there is no guaranteed income to solve.
    v.income = v.partPremium = v.X = 0.0;
    return;
  }
  if (stageMode == kLumpSumStage) LumpSumSolve(cx);
  else if (cx.contract.premiumGiven) IncomeSolve(cx, stageMode, joint, variable);
  else PremiumSolve(cx, stageMode, joint, variable);
}

void PremiumSplit(CANCalcContext& cx, bool joint, bool variable) {
  ContractValuation& v = cx.val;
  CurrentContract& c = cx.contract;
  const int number = std::clamp(cx.currentContractNumber, 0, kMaxContracts);
  const bool refund = cx.extras.installmentRefund || cx.extras.lifeCashRefund;
  const int s = cx.options.structured ? number : 1;
  const int G = CurrentGuarantee(cx);
  double& own = c.guaranteeMonthsBy[number];
  // A refund contract whose months are still 0 takes the current guarantee, so that the comparison
  // below can match.
  if (own != -1.0 && own == 0.0 && refund) own = G;
  const double g = c.guaranteeMonthsBy[s];
  const bool split = g != -1.0 && G == g && (cx.options.structured || number == 1);
  // Set after g has been read: this call may still split, while a later one for the same contract
  // finds -1 and does not.
  if (refund) own = -1.0;
  if (!split || v.income == kNoSolution) return;

  const double u = v.income, r = cx.extras.reductionOnDeath;
  double X1 = 0.0, X2 = 0.0;
  const bool plainForm = cx.extras.reductionForm == 1 || c.guaranteeYears == 0;
  if (!joint) {
    // In the branches below X1 + X2 breaks the income's value into the part that continues and the
    // part lost on a death, following the terms of JointAnnuityFactor.
    X1 = u * v.a;
  } else if (r == 0.0) {
    X1 = u * (v.a1 + v.a2 - v.a12);
  } else if (cx.extras.reductionKind == 1) {
    X1 = u * (1 - r) * (v.a1 + v.a2 - v.a12);
    X2 = plainForm ? u * r * v.a12 : u * r * v.a_r2;
  } else if (cx.extras.reductionKind == 2) {
    X1 = u * (1 - r) * (v.a1 + v.a2 - v.a12);
    X2 = plainForm ? u * r * v.a1 : u * r * v.a_r1;
  }
  // Charges, commission and any bridge: whatever the premium holds beyond the annuity and
  // integration values.
  const double Rm = v.partPremium - IntegrationSum(cx, false) - X1 - X2;
  const double m = cx.extras.premiumAmounts[0] > 0.0 ? RateFactor(cx) : 1.0;
  const int column = std::clamp(cx.currentColumn, 1, 5);
  // At most 9, because the second share goes into slot + 1 of an 11-place row.
  const int slot = std::clamp(v.splitSlot, 1, 9);
  double(&table)[6][11] = v.premiumTable[variable ? 1 : 0];
  double first = 0.0, second = 0.0;
  if (!joint) {
    first = RoundAmount((X1 + Rm) * m, 2);
  } else if (X1 != 0.0 && X2 != 0.0 && X1 + X2 != 0.0) {
    // Shares the rest in proportion: X1 = 600, X2 = 200 and Rm = 40 give 630 and 210 before the
    // rate factor.
    const double w = X1 / (X1 + X2);
    first = RoundAmount((X1 + Rm * w) * m, 2);
    second = RoundAmount((X2 + Rm * (1 - w)) * m, 2);
  } else {
    first = RoundAmount((std::max(X1, X2) + Rm) * m, 2);
  }
  // The table adds up over calls, while the shares below keep the last split.
  table[column][slot] += first;
  table[column][slot + 1] += second;
  v.primeShare[variable ? 1 : 0][column][slot] = first;
  v.jointShare[variable ? 1 : 0][column][slot] = joint ? second : 0.0;
}

// Looks for the guarantee at which the payments made within it return the premium, so V = 0. It
// reads the columns and income of the trial just solved.
bool NextGuarantee(CANCalcContext& cx) {
  ContractValuation& v = cx.val;
  const CombinedColumns& k = *cx.combined;
  const int G = CurrentGuarantee(cx);
  double paid = 0.0;
  for (int m = 1; m <= std::min(G, kMonthPlaces); ++m) paid += k.paymentIndicator[m] * k.indexFactor[m];
  const double premium = cx.contract.premiumGiven ? v.partPremium : v.premium;
  const double V = premium - v.income * paid;
  if (!v.searchHasTrial) {
    v.searchHasTrial = 1;
    v.searchG1 = G;
    v.searchV1 = V;
    v.searchStep = 1;
    // A secant needs two points, so the second trial is a fixed one and no root is estimated yet.
    SetGuarantee(cx, 156);
    return true;
  }
  const double G1 = v.searchG1, V1 = v.searchV1, G2 = G, V2 = V;
  // Equal values give a flat line with no root, and the division below would be by zero.
  if (V2 == V1) {
    v.searchStop = 1;
    return false;
  }
  int p = MonthsPerPaymentOf(cx.contract.paymentMode);
  if (p == 0) p = 1;
  // Root of the line through both trials, moved up to a whole payment period. V = 300 at 120
  // months and -60 at 156 gives 150, which becomes 151 for monthly, 153 for quarterly and 156 for
  // yearly payments.
  const double trial = p * std::trunc((G1 - (G1 - G2) * V1 / (V1 - V2)) / p + 1);
  // The trial just solved already has this guarantee, so its income stands and no further run is
  // needed.
  if (trial == G) return false;
  v.searchG1 = G2;
  v.searchV1 = V2;
  ++v.searchStep;
  // Converting a double that does not fit an int is undefined, so the size is tested before the
  // cast.
  const int next = Finite(trial) && std::fabs(trial) < 1e6 ? static_cast<int>(trial) : -1;
  if (!Finite(trial) || trial > cx.extras.guaranteeBounds[1] || trial < cx.extras.guaranteeBounds[0] ||
      v.searchStep > 10) {
    // Out of range: no guarantee, and one more run so the income is that of the guarantee reported.
    SetGuarantee(cx, 0);
    v.searchStop = 1;
    return true;
  }
  SetGuarantee(cx, next);
  return true;
}

}  // namespace NAN
