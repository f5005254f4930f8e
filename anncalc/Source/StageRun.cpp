// The stage run of a contract: columns, present values and the solve.
#include "StageRun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "CaseBasis.h"
#include "Columns.h"
#include "Discount.h"
#include "InputRecord.h"
#include "Solve.h"

namespace NAN {

namespace {

bool KindOne(const CANCalcContext& cx) { return cx.contract.kind == 1; }

double Ratio(double num, double den) { return den != 0.0 ? num / den : 0.0; }

// Rounds towards minus infinity, where plain division rounds towards zero: -1 by 12 gives -1, not
// 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// payable(m) / survivors(1) of the prime life; a month before the first counts as the first.
double PayableRatio(const CANCalcContext& cx, int m) {
  const LifeColumns& l = *cx.lifeColumns[0];
  return Ratio(At(l.payable, std::max(m, 1)), l.survivors[1]);
}

}  // namespace

// Months from the commencement to the month after the prime life reaches each integration age.
// Born in June 1960 with age 65 and a commencement in March 2024, this is 12 - 3 + 6 + 1 = 16. An
// age already passed gives 0, as does an amount below 0.1.
void IntegrationMonths(CANCalcContext& cx) {
  const Life& l = cx.lives[0];
  const CurrentContract& c = cx.contract;
  for (int j = 0; j < 3; ++j) {
    int m = 0;
    if (cx.options.integrationAmounts[j] >= 0.1)
      m = std::max((l.birthYear + cx.options.integrationAges[j] - c.commencementYear) * 12 - c.commencementMonth +
                       l.birthMonth + 1,
                   0);
    cx.val.integrationMonths[j] = m;
  }
}

// Weight of a payment of 1 in month m before survival, as read by JointAnnuityFactor. The
// discount, indicator and index columns must be filled first. Clearing the whole column leaves
// months after timeMonths at zero.
void PricingWeights(CANCalcContext& cx) {
  CombinedColumns& k = *cx.combined;
  std::memset(k.pricingWeight, 0, sizeof k.pricingWeight);
  for (int m = 1; m <= k.timeMonths; ++m) k.pricingWeight[m] = k.pricingDiscount[m] * k.paymentIndicator[m] * k.indexFactor[m];
}

// Present value of an income of 1 on the prime life. It forms its own weights instead of using
// pricingWeight, since the indicator and discount are shifted by the bridge while the index factor
// is not.
double SingleLifeAnnuityFactor(CANCalcContext& cx) {
  const CombinedColumns& k = *cx.combined;
  const int D = k.deferralMonths, K = k.paymentMonths;
  const int bridge = KindOne(cx) ? k.bridgeMonths : 0;
  double a = 0.0;
  for (int m = 1; m <= K; ++m) {
    const double w = At(k.indexFactor, m) * At(k.paymentIndicator, bridge + m) * At(k.pricingDiscount, bridge + m);
    if (w == 0.0) continue;
    // With a negative deferral the first -D payments are certain, and survival counts from there:
    // for D = -3, months 1 to 3 have probability 1 and month 4 uses payable month 1.
    const double survival = D >= 0 ? PayableRatio(cx, D + m) : m <= -D ? 1.0 : PayableRatio(cx, m + D);
    a += w * survival;
  }
  return a;
}

// Values the income on each life and on both together, then combines the three by the reduction
// rules. PremiumSplit reuses the parts stored here.
double JointAnnuityFactor(CANCalcContext& cx) {
  const CombinedColumns& k = *cx.combined;
  ContractValuation& v = cx.val;
  const double* l1 = cx.lifeColumns[0]->survivors;
  const double* l2 = cx.lifeColumns[1]->survivors;
  const double* l12 = k.jointSurvivors;
  const int D = k.deferralMonths, G = k.guaranteeMonths, K = k.paymentMonths;
  const int K1 = cx.lifeColumns[0]->paymentMonths, K2 = cx.lifeColumns[1]->paymentMonths;
  const bool structured = cx.options.structured != 0;
  const int form = cx.extras.reductionForm;
  // Probability that both lives reach the commencement. In a deferred contract that is not
  // structured, payments depend on it, even guaranteed ones. If 900 of 1000 pairs survive, J is
  // 0.9.
  const double J = D >= 0 && !structured ? Ratio(At(l12, D + 1), l12[1]) : 1.0;
  // One life's factor with the guarantee (certain) or without it.
  auto single = [&](const double* l, int count, bool guaranteed) {
    double sum = 0.0;
    const int certain = guaranteed ? G : 0;
    for (int m = 1; m <= count; ++m) {
      const double w = At(k.pricingWeight, m);
      if (w == 0.0) continue;
      double p;
      if (D < 0) p = m <= std::max(-D, certain) ? 1.0 : Ratio(At(l, m + D), l[1]);
      else if (!structured) p = m <= certain ? J : J * Ratio(At(l, D + m), At(l, D + 1));
      else p = m <= certain ? 1.0 : Ratio(At(l, D + m), l[1]);
      sum += w * p;
    }
    return sum;
  };
  auto both = [&](bool guaranteed) {
    double sum = 0.0;
    const int certain = guaranteed ? G : 0;
    for (int m = 1; m <= K; ++m) {
      const double w = At(k.pricingWeight, m);
      if (w == 0.0) continue;
      double p;
      if (D < 0) p = m <= std::max(-D, certain) ? 1.0 : Ratio(At(l12, m + D), l12[1]);
      else if (m <= certain) p = structured ? 1.0 : J;
      else p = Ratio(At(l12, D + m), l12[1]);
      sum += w * p;
    }
    return sum;
  };
  v.a1 = single(l1, K1, true);
  v.a2 = single(l2, K2, true);
  v.a12 = both(true);
  // Without the guarantee, for the forms in which the part lost on a death is not guaranteed
  // either. Form 1 does not use these two.
  v.a_r1 = form != 1 ? single(l1, K1, false) : 0.0;
  v.a_r2 = form != 1 ? both(false) : 0.0;
  const double r = cx.extras.reductionOnDeath;
  if (cx.extras.reductionKind != 2) {
    // Full income while both live and 1 - r after either death. With r = 0.4, a1 = 12, a2 = 14 and
    // a12 = 10 this is 15.6 - 2 = 13.6. The next line splits off the r part, to value it without
    // the guarantee.
    if (form == 1) return (1 - r) * (v.a1 + v.a2) - (1 - 2 * r) * v.a12;
    return r * v.a_r2 + (1 - r) * (v.a1 + v.a2 - v.a12);
  }
  // Only the first life's death reduces the income here: a1 is paid in full, and 1 - r applies
  // while the second life is alone. The same numbers give 2.4 + 12 = 14.4.
  if (form == 1) return (1 - r) * (v.a2 - v.a12) + v.a1;
  return r * v.a_r1 + (1 - r) * (v.a2 + v.a1 - v.a12);
}

// Growth at b against discount at the net rates up to the middle of month k. Source MTV has no net
// growth.
double DeathBenefitGrowth(const CANCalcContext& cx, int k, double b) {
  if (CaseSource(cx) == MTV) return 1.0;
  const ContractValuation& v = cx.val;
  const double t = (k - 0.5) / 12.0;
  const double L1 = v.L[0], L2 = v.L[1], L3 = v.L[2];
  // Divides t among the rate periods of L1, L2 and L3 years, with the remainder at the fourth
  // rate. For k = 19, L1 = 1 and L2 = 2, t is 1.54: one year at r[0] and 0.54 at r[1].
  const double t1 = std::min(t, L1), t2 = std::min(std::max(t - L1, 0.0), L2),
               t3 = std::min(std::max(t - L1 - L2, 0.0), L3), t4 = std::max(t - L1 - L2 - L3, 0.0);
  return std::pow((1 + b) / (1 + v.r[0]), t1) * std::pow((1 + b) / (1 + v.r[1]), t2) *
         std::pow((1 + b) / (1 + v.r[2]), t3) * std::pow((1 + b) / (1 + v.r[3]), t4);
}

// Share of the premium paid out for deaths before the commencement, which the solves use as delta.
// It must be a fraction and not an amount, because the premium may still be unknown.
double DeferralDeathBenefit(CANCalcContext& cx, bool joint, bool variable) {
  const CombinedColumns& k = *cx.combined;
  const int D = k.deferralMonths, I = k.bridgeMonths;
  const bool structured = cx.options.structured != 0;
  const bool cashRefund = cx.extras.lifeCashRefund != 0;
  if (D < 0 || (structured && (joint || !cashRefund))) return 0.0;
  const double g = cx.rates.rate388;
  if (joint) {
    auto q = [&](int life) {
      const double* l = cx.lifeColumns[life]->survivors;
      return Ratio(l[1] - At(l, 1 + D), l[1]);
    };
    const double q1 = q(0), q2 = q(1);
    // Probability that at least one of two independent lives dies in the deferral: 0.1 and 0.2
    // give 0.28.
    return (q1 + q2 - q1 * q2) * (variable ? std::pow(1 + g, D / 12.0) : 1.0);
  }
  const double* l = cx.lifeColumns[0]->survivors;
  if (variable) return Ratio((l[1] - At(l, std::max(1 + D - I, 1))) * std::pow(1 + g, D / 12.0), l[1]);
  // With a life cash refund, the refund's rate replaces the death benefit rate during the deferral
  // too.
  const double b = cashRefund ? cx.rates.lifeCashRefundRate : cx.caseRates.deathBenefitRate;
  double sum = 0.0;
  for (int m = 1; m <= D - I; ++m) sum += (At(l, m) - At(l, m + 1)) * DeathBenefitGrowth(cx, m, b);
  return Ratio(sum, l[1]);
}

// Value of a monthly commission of ct per unit of premium, which the solves charge as a share of
// the premium. ValueContract calls it for variable runs; otherwise both factors stay 0.
void TrailerFactors(CANCalcContext& cx, bool joint) {
  const CombinedColumns& k = *cx.combined;
  ContractValuation& v = cx.val;
  const double ct = (cx.rates.headOfficeCommission + cx.rates.headOfficeOverride) / 12.0;
  const int D = k.deferralMonths;
  v.epsilon = v.epsilon_j = 0.0;
  if (!joint) {
    double sum = 0.0;
    for (int m = 1; m <= k.paymentMonths + D; ++m) sum += PayableRatio(cx, m) * At(k.discountByMonth, m);
    v.epsilon = ct * sum;
    return;
  }
  const int longest = std::max(cx.lifeColumns[0]->paymentMonths, cx.lifeColumns[1]->paymentMonths);
  double e = 0.0, ej = 0.0;
  for (int m = 1; m <= longest + D; ++m) e += At(k.discountByMonth, m) * At(k.survivorProbability, m);
  // Covers the months after the deferral alone. The solves weight this part by delta / (1 -
  // delta), so it is kept apart from epsilon.
  for (int m = 1; m <= longest; ++m) ej += At(k.discountByMonth, D + m) * At(k.survivorProbability, D + m);
  v.epsilon = ct * e;
  v.epsilon_j = ct * ej;
}

// Present value of each integration amount up to its integration month, plus a charge balance
// carried in the same months. IntegrationMonths must have run.
void IntegrationValues(CANCalcContext& cx) {
  CombinedColumns& k = *cx.combined;
  ContractValuation& v = cx.val;
  const int D = k.deferralMonths, I = k.bridgeMonths;
  const double pac = cx.caseRates.productAnnuityCharge;
  // Removes the balances of an earlier run, as skipped amounts do not write theirs.
  for (auto& balance : k.integrationBalance) std::memset(balance, 0, sizeof balance);
  for (int j = 0; j < 3; ++j) {
    v.integration[j] = 0.0;
    const double amount = cx.options.integrationAmounts[j];
    if (amount < 0.1) continue;
    const int mj = std::min(v.integrationMonths[j], kMonthPlaces);
    double S = 0.0, E = 0.0;
    for (int m = 1; m <= mj; ++m) {
      const double charge = k.annuityCharge[m];
      const double b1 = std::max(pac - charge, 0.0);
      const double b2 = std::max(pac - charge - b1, 0.0);
      const double b3 = std::max(pac - charge - b1 - b2, 0.0);
      const double balance = j == 0 ? b1 : j == 1 ? b2 : b3;
      k.integrationBalance[j][m] = balance;
      double survival, discount, acc;
      // With a deferral, survival counts from the first month while the discount starts after the
      // bridge. Without one, the first -D months are certain.
      if (D >= 0) {
        survival = PayableRatio(cx, D + m);
        discount = At(k.discountByTime, I + m);
        acc = At(k.accumulationByMonth, D + m);
      } else {
        survival = m <= -D ? 1.0 : PayableRatio(cx, m + D);
        discount = At(k.discountByTime, m);
        acc = At(k.accumulationByMonth, m);
      }
      S += survival * discount;
      E += acc * balance * discount * survival;
    }
    v.integration[j] = RoundAmount(amount * S + E, 2);
  }
}

double BridgeValue(CANCalcContext& cx) {
  const CombinedColumns& k = *cx.combined;
  ContractValuation& v = cx.val;
  if (!cx.options.bridge) return 0.0;
  const int D = k.deferralMonths, I = k.bridgeMonths;
  double sum = 0.0;
  for (int m = 1; m <= I; ++m)
    sum += At(k.paymentIndicator, m) * cx.options.bridgeAmount * At(k.discountByTime, m) * PayableRatio(cx, D - I + m);
  const double B = RoundAmount(sum, 2);
  // Keeps the first value: guarantee trials call this again and must not replace it.
  if (!v.bridgeValued) {
    v.firstBridgeValue = B;
    v.bridgeValued = 1;
  }
  return B;
}

void ChargeValues(CANCalcContext& cx, bool joint) {
  const CombinedColumns& k = *cx.combined;
  ContractValuation& v = cx.val;
  const CaseRateSet& c = cx.caseRates;
  const int D = k.deferralMonths, I = k.bridgeMonths;
  // A joint contract is charged while the survivor probability lasts, a single one while the prime
  // life is payable.
  auto survival = [&](int m) { return joint ? At(k.survivorProbability, m) : PayableRatio(cx, m); };
  v.V_pre = v.V_ves = 0.0;
  // The vesting charges apply only when the first payment lies more than one unit of payment time
  // ahead; otherwise both stay 0.
  if (k.paymentTime[1] > 1.0) {
    // Whole years with a charge before vesting. A joint deferral of 24 months counts one, since
    // its last month is left out; a single one without a bridge counts two.
    const int Y = joint ? FloorDiv(D - 1, 12) : KindOne(cx) ? FloorDiv(D - I, 12) : FloorDiv(D, 12);
    for (int y = 1; y <= Y; ++y)
      v.V_pre += At(k.accumulationByMonth, 12 * y + 1) * c.preVestingCharge / StepAccumulation(v, y) *
                 survival(12 * y + 1);
    if (joint) {
      const double* l1 = cx.lifeColumns[0]->survivors;
      const double* l2 = cx.lifeColumns[1]->survivors;
      const double* l12 = k.jointSurvivors;
      // Probability that at least one life reaches the commencement: the two single probabilities
      // less the joint one, which both of them contain.
      const double p = Ratio(At(l1, D + 1), l1[1]) + Ratio(At(l2, D + 1), l2[1]) - Ratio(At(l12, D + 1), l12[1]);
      v.V_ves = At(k.accumulationByMonth, D + 1) * c.vestingCharge * k.discountByTime[1] * p;
    } else {
      v.V_ves = At(k.accumulationByMonth, D - I + 1) * c.vestingCharge * k.discountByTime[1] * PayableRatio(cx, D - I + 1);
    }
  }
  // K holds the fixed charges. The annuity charges stay apart in A_add, because the joint solves
  // raise them by delta and K is not raised.
  v.K = c.specialCharge + c.premiumFee + v.V_ves + v.V_pre;

  // The annuity charges of the payment months.
  double A = 0.0;
  // The bridge moves survival and accumulation back for kind 1 alone; for other kinds month m is
  // counted from the commencement.
  const int bridge = KindOne(cx) ? I : 0;
  if (joint) {
    const int longest = std::max(cx.lifeColumns[0]->paymentMonths, cx.lifeColumns[1]->paymentMonths);
    for (int m = 1; m <= longest; ++m) {
      const double charge = At(k.annuityCharge, m);
      if (charge == 0.0) continue;
      if (D >= 0) A += charge * At(k.accumulationByMonth, D + m) * At(k.discountByTime, m) * At(k.survivorProbability, D + m);
      else
        A += charge * At(k.accumulationByMonth, m) * At(k.discountByTime, m) *
             (m <= -D ? 1.0 : At(k.survivorProbability, m + D));
    }
  } else if (D >= 0) {
    for (int m = 1; m <= k.paymentMonths + I; ++m) {
      const double charge = At(k.annuityCharge, m);
      if (charge == 0.0) continue;
      A += charge * At(k.accumulationByMonth, D - bridge + m) * At(k.discountByTime, m) * PayableRatio(cx, D - bridge + m);
    }
  } else {
    for (int m = 1; m <= k.paymentMonths; ++m) {
      const double charge = At(k.annuityCharge, m);
      if (charge == 0.0) continue;
      A += charge * At(k.accumulationByMonth, m) * At(k.discountByTime, m) * (m <= -D ? 1.0 : PayableRatio(cx, m + D));
    }
  }
  // Also stored when it is zero, so no earlier amount stays behind.
  v.A_add = A;
}

double LumpSumChargeValue(CANCalcContext& cx) {
  const CombinedColumns& k = *cx.combined;
  const ContractValuation& v = cx.val;
  const int D = k.deferralMonths;
  const double* l = cx.lifeColumns[0]->survivors;
  double value = cx.caseRates.lumpSumCharge * StepAccumulation(v, std::max(D / 12, 0)) * k.discountByTime[1];
  // For kind 6 the charge falls due only if the prime life survives to the payment. A deferral
  // below one month uses the first month, giving a ratio of 1.
  if (cx.contract.kind == 6) value *= Ratio(At(l, std::max(D, 1)), l[1]);
  return value;
}

// Builds what SolveContract reads: the annuity factor or a_2, the charges, delta and the
// integration values. The order of calls matters, as later steps read the columns of earlier ones.
void ValueContract(CANCalcContext& cx, int stageMode, bool joint, bool variable) {
  ContractValuation& v = cx.val;
  CombinedColumns& k = *cx.combined;
  const bool lumpSum = stageMode == kLumpSumStage;
  // Sets the first trial of the guarantee search. Both flags are tested so that later passes keep
  // the guarantee chosen by NextGuarantee.
  if (cx.extras.installmentRefund && !v.searchHasTrial && !v.searchStop) {
    cx.contract.guaranteeYears = kInstallmentTrialMonths / 12;
    cx.contract.guaranteeMonths = kInstallmentTrialMonths % 12;
  }
  IntegrationMonths(cx);
  ContractMonths(cx);
  ContractAges(cx, stageMode == kUnisexPartStage ? kUnisexBasis : kRegularBasis);
  if (!lumpSum) PaymentMonthCounts(cx);
  for (int life = 0; life < (joint ? 2 : 1); ++life) BuildLifeColumns(cx, life, stageMode);

  ChooseContractRate(cx, stageMode);
  PaymentTimes(cx, stageMode, variable);
  DiscountByPaymentTime(cx, stageMode);

  const double F1 = cx.caseRates.premiumFee, F2 = cx.caseRates.specialCharge;
  v.A_add = v.V_pre = v.V_ves = 0.0;
  // A lump sum has no payment months, so it skips the payment schedule and uses its own charge in
  // K.
  if (lumpSum) {
    v.lumpSumChargeValue = LumpSumChargeValue(cx);
    v.K = F2 + F1 + v.lumpSumChargeValue;
  } else {
    NetRatesAndAccumulation(cx);
    DiscountByWholeMonth(cx);
    if (joint) {
      JointColumns(cx);
      SurvivorProbabilities(cx);
    }
    PaymentSchedule(cx);
    // Reads the accumulation, discount and survivor columns, so it comes after they are built.
    ChargeValues(cx, joint);
  }

  // Assigned anew on each pass, which also removes the refund share that IncomeSolve added to it.
  v.delta = lumpSum ? 0.0 : DeferralDeathBenefit(cx, joint, variable);
  v.epsilon = v.epsilon_j = 0.0;
  if (variable && !lumpSum) TrailerFactors(cx, joint);

  v.a = v.B = 0.0;
  for (double& L : v.integration) L = 0.0;
  if (!lumpSum) {
    PricingDiscount(cx, stageMode, variable);
    FirstIncreaseMonth(cx, variable);
    IndexFactors(cx, variable);
    // Multiplies the discount and index columns, so it must follow both and come before the joint
    // factor.
    PricingWeights(cx);
    v.a = joint ? JointAnnuityFactor(cx) : SingleLifeAnnuityFactor(cx);
    IntegrationValues(cx);
    v.B = BridgeValue(cx);
  } else {
    const double* l = cx.lifeColumns[0]->survivors;
    const int D = k.deferralMonths;
    double a2 = k.discountByTime[1];
    if (cx.contract.lifeContingentLumpSum) a2 *= Ratio(At(l, std::max(D, 1)), l[1]);
    // Kind 9 adds the probability of a death before the payment: if 0.9 survive, the factor is 2 -
    // 0.9 = 1.1.
    if (cx.contract.kind == 9) a2 *= Ratio(2 * l[1] - At(l, std::max(D, 1)), l[1]);
    v.a_2 = a2;
  }
}

// Values and solves the contract once, or repeatedly while the installment refund guarantee is
// searched, and then splits the premium with the guarantee that was kept.
void RunStage(CANCalcContext& cx, int stageMode, bool groupFlag, bool joint, bool variable) {
  (void)groupFlag;
  ContractValuation& v = cx.val;
  // Cleared for each stage, or ValueContract would take an earlier search for its own and skip the
  // first trial.
  v.searchStop = 0;
  v.searchHasTrial = 0;
  v.searchStep = 0;
  const bool search = cx.extras.installmentRefund && stageMode != kLumpSumStage;
  // While the guarantee is searched each trial replaces the last one in the accumulators.
  double premiums[4], incomes[4];
  std::memcpy(premiums, v.premiumAccumulator, sizeof premiums);
  std::memcpy(incomes, v.incomeAccumulator, sizeof incomes);
  const double carried = v.columnCarriedPremium;
  for (;;) {
    if (search) {
      // The solve adds to these totals, so without this step every rejected trial would stay in
      // them.
      std::memcpy(v.premiumAccumulator, premiums, sizeof premiums);
      std::memcpy(v.incomeAccumulator, incomes, sizeof incomes);
      v.columnCarriedPremium = carried;
    }
    ValueContract(cx, stageMode, joint, variable);
    SolveContract(cx, stageMode, joint, variable);
    // Tested after the solve: when NextGuarantee gives up it sets the flag but asks for one more
    // pass, and that pass ends here with a guarantee of 0.
    if (!search || v.searchStop) break;
    if (!NextGuarantee(cx)) break;
  }
  // Placed after the loop so the report tables, which add up, take the final trial and not each
  // one.
  if (stageMode != kLumpSumStage) PremiumSplit(cx, joint, variable);
}

}  // namespace NAN
