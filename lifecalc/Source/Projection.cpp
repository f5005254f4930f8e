// The year-by-year projection of a trial. Year 1 lays down the whole premium schedule (every coverage priced, the
// commissions and the guaranteed values of every year); every year then carries the deposit account forward,
// builds the death benefit and cash value, and runs the exempt test and, for the ziruruvited scenario, the tax
// figures.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "Engine.h"
#include "sharedcore/IRR.h"
#include "ProjectionWork.h"

namespace NLC {

namespace {

// One projection for the whole process, not per engine. While it is null, ProjectTrialYear uses
// the built-in Project.
TrialProjection g_projection = nullptr;

// Taking the array by reference keeps its length, so sizeof covers all of it; a plain pointer does
// not compile here.
template <size_t N> void Zero(double (&a)[N]) { std::memset(a, 0, sizeof a); }

// Clears raw bytes, so CoverageWork must stay a plain struct without owning members.
void ResetCoverage(CoverageWork& c) { std::memset(&c, 0, sizeof c); }

// Step 2.1: the values a trial accumulates into start from zero.
void ResetSchedule(EngineState& s, ProjectionWork& w) {
  // The list holds bare pointers and clears a full YearArray through each, so a shorter array
  // added here would be overrun. A yearly total that pricing adds to with += belongs in this list,
  // or a second run would start from the first run's sums.
  for (double* a : {w.totalOutlay, w.reportedOutlay, w.riderPremiumTotal, w.riderLoadedTotal, w.benefitPremiumTotal,
                    w.riderWaiverBase, w.benefitWaiverBase, w.ciWaiverBase, w.riderModalExtrasByYear,
                    w.benefitModalExtrasByYear, w.benefitModalPremiumsByYear, w.ropAnnualTotal,
                    w.baseModalExtrasByYear, w.riderFaceSum, w.riderDeathBenefits, w.riderCoverTotal, w.ciCoverTotal,
                    w.levelFaceCopy, w.guaranteedCash, w.reducedPaidUp, w.basePremium, w.modeLoad, w.baseExtras,
                    w.baseRopPremium, w.baseRopAnnual, w.cumulativePremium, w.riderAnnual, w.benefitAnnual,
                    w.faceDecrease, w.baseModalExtrasYear, w.baseModalNetYear, w.premiumDue, w.netDeposit, w.cafValue,
                    w.interestEarned, w.withdrawal, w.cumWithdrawals, w.gic, w.cafAdvantage, w.cafAccum,
                    w.creditedRate, w.deathBenefit, w.baseDeathBenefit, w.cashValue, w.pvFutureOutlays,
                    w.baseMtar, w.policyMtar, w.policyFund, w.etpFund, w.testDeathBenefit, w.exemptLine,
                    w.reportedFund, w.baseNcpi, w.cumNcpi, w.runningNcpi, w.costPerPayment, w.premiumAdded,
                    w.cumPremiumAdded, w.taxablePortion, w.taxPayable, w.cumTaxable, w.afterTaxWithdrawal,
                    w.annualTax, w.acb, w.surrenderTaxable, w.surrenderTax, w.afterTaxCash, w.dbOverAcb,
                    w.taxDeferred, w.taxDeferredPct, w.baseCommission, w.ropCommRate, w.ropCommission,
                    w.ropPremiumDollars, w.riderCommission, w.bonus, w.totalCommission, w.cumCommission,
                    s.annualPremium, s.trialBlock->drawnFromCAF, s.projectedValue})
    std::memset(a, 0, sizeof(YearArray));
  for (double* a : {w.riderModal, w.riderModalExtras, w.benefitModal, w.benefitModalExtras, w.baseModalTable,
                    w.baseModalFlat, w.baseModalTemp, w.baseModalTemp2, w.baseModalNet, w.baseModalReported,
                    w.baseRopModal})
    a[0] = a[1] = 0;
  std::memset(w.insuredModalTable, 0, sizeof w.insuredModalTable);
  std::memset(w.insuredModalFlat, 0, sizeof w.insuredModalFlat);
  std::memset(w.insuredModalTemp, 0, sizeof w.insuredModalTemp);
  for (auto* list : {w.adb, w.gib})
    for (int i = 0; i < kMaxInsureds; ++i) ResetCoverage(list[i]);
  for (int i = 0; i < kMaxOtherLives; ++i) ResetCoverage(w.otherAdb[i]), ResetCoverage(w.otherGib[i]);
  for (auto& c : w.waivers) ResetCoverage(c);
  ResetCoverage(w.sibBase), ResetCoverage(w.linkedSib);
  for (int i = 1; i <= s.childRiderCount && i <= kMaxChildren; ++i) ResetCoverage(w.cpr[i]);
  for (int i = 0; i < s.childCICount; ++i) ResetCoverage(w.childCI[i]);
  for (int i = 0; i < s.multiChildCICount; ++i) ResetCoverage(w.multiChildCI[i]);
  for (int i = 0; i < s.baseRiderCount; ++i) ResetCoverage(w.baseRiders[i]);
  for (int i = 0; i < s.otherRiderCount; ++i) ResetCoverage(w.otherRiders[i]);
  for (int i = 0; i < s.baseCICount; ++i) ResetCoverage(w.baseCI[i]);
  for (int i = 0; i < s.otherCICount; ++i) ResetCoverage(w.otherCI[i]);
  // These are cleared only in scenario one, because DepositAccount reads ownerOutlay and the
  // shortfall year in the other scenario to repeat what the owner paid. A shortfallYear equal to
  // yearCount means that none has occurred.
  if (s.scenarioOne) {
    Zero(w.ownerOutlay);
    Zero(w.cumAnnualPremium1);
    w.shortfall = 0;
    w.shortfallYear = s.yearCount;
  }
}

// Positive when the face has fallen below its first-year amount: 100,000 down to 80,000 gives
// 20,000. Year 1 also fills index 0, where the term amount is held at zero if the face has risen.
void FaceDecrease(EngineState& s, ProjectionWork& w, int y) {
  s.levelFace[y] = s.rawFirstFace;
  w.faceDecrease[y] = s.rawFirstFace - s.face[y];
  if (y == 1) {
    w.faceDecrease[0] = s.rawFirstFace - s.face[0];
    w.termAmount[0] = std::max(0.0, w.faceDecrease[0]);
  }
}

// Step 2: the schedule of every year, laid down in year 1.
void SchedulePass(EngineState& s, ProjectionWork& w) {
  // yearCount is one past the last premium year that can be priced; year n itself receives only
  // values that need no premium.
  const int n = s.yearCount;
  const int p = s.paymentsPerYear;
  ResetSchedule(s, w);
  ExemptBlock& e = *s.exemptBlock;
  e.exemptFlag = 1;
  e.exemptFailed = 0;
  w.failureYear = n;
  w.policyMtar[0] = 0;
  // Codes 5 to 7: the large-face fee from the face band limit on, else the small-face fee; a waived fee stays
  // waived.
  if (s.productCode >= 5 && s.productCode <= 7) {
    // The fee is taken afresh from the product values, so the special-terms factor does not
    // compound when the schedule is laid down again.
    s.policyFee = s.productReals[2] <= s.rawFirstFace ? s.productReals[0] : s.productReals[1];
    if (s.specialTerms) s.policyFee *= s.feeFactor;
    if (s.feeWaived) s.policyFee = 0;
  }
  // Set again on every run because PriceBasePlan may have lengthened it in the previous one.
  s.premiumYears = s.payYears > 0 ? s.payYears : s.premiumYearsCopy;
  for (int y = 1; y <= n - 1 && y < kYears; ++y) {
    // Slot 0 keeps the modal amounts of year 1, while all later years overwrite slot 1. Anything
    // needed for each year must therefore be copied to a yearly array before the loop moves on.
    w.slot = y == 1 ? 0 : 1;
    const int slot = w.slot;
    FaceDecrease(s, w, y);
    SetAmountsInForce(s, w, y);
    PriceRiders(s, w, y);
    PriceBenefits(s, w, y);
    // A first total, needed by PriceBasePlan to see whether riders still carry a premium. It is
    // set again below once the waivers and the base return-of-premium charge are in.
    w.riderPremiumTotal[y] = w.riderLoadedTotal[y] + w.benefitPremiumTotal[y];
    PriceBasePlan(s, w, y);
    PriceBaseReturnOfPremium(s, w, y);
    PriceWaivers(s, w, y);
    w.benefitPremiumTotal[y] += w.baseRopPremium[y];
    w.riderPremiumTotal[y] = w.benefitPremiumTotal[y] + w.riderLoadedTotal[y];
    w.totalOutlay[y] += w.basePremium[y] + w.riderPremiumTotal[y];
    SetGuaranteedValues(s, w, y);
    ComputeCommissions(s, w, y);
    SumDeathBenefits(s, w, y);
    const double baseModalExtras = w.baseModalTable[slot] + w.baseModalFlat[slot] + w.baseModalTemp[slot] +
                                   w.baseModalTemp2[slot];
    w.baseModalExtrasByYear[y] = baseModalExtras;
    w.riderAnnual[y] = p * (w.riderModal[slot] + w.riderModalExtras[slot]);
    w.benefitAnnual[y] = p * (w.benefitModal[slot] + w.benefitModalExtras[slot] + w.baseRopModal[slot]);
    // The premium as paid: the rounded modal parts times the payments per year. It differs from
    // totalOutlay, which adds up the annual premiums before they are put on the mode.
    s.annualPremium[y] = p * (baseModalExtras + w.baseModalNet[slot] + w.riderModal[slot] + w.riderModalExtras[slot] +
                              w.benefitModal[slot] + w.benefitModalExtras[slot] + w.baseRopModal[slot]);
    w.cumulativePremium[y] = w.cumulativePremium[y - 1] + s.annualPremium[y];
  }
  // The final year has no premium, so the cumulative premium is carried over unchanged.
  if (n >= 1 && n < kYears) {
    FaceDecrease(s, w, n);
    SetGuaranteedValues(s, w, n);
    w.cumulativePremium[n] = w.cumulativePremium[n - 1];
  }
  w.slot = 0;
  if (s.scenarioOne) {
    for (int y = 1; y <= n - 1 && y < kYears; ++y) {
      w.paidUpAmount[y] = w.termAmount[y] = 0;
      w.baseDeathBenefit[y] = 0;
      w.reportedOutlay[y] = w.totalOutlay[y];
    }
  }
  w.firstTotalModal = w.baseModalTable[0] + w.baseModalFlat[0] + w.baseModalTemp[0] + w.baseModalTemp2[0] +
                      w.baseModalNet[0] + w.riderModal[0] + w.riderModalExtras[0] + w.benefitModal[0] +
                      w.benefitModalExtras[0] + w.baseRopModal[0];
  // Starts as the modal premium; DepositAccount adds the first deposit per payment in year 1.
  w.firstTotalOutlay = w.firstTotalModal;
  w.firstReportedModal = w.baseModalNet[0] + w.baseModalTable[0];
}

// The annuity factor of the withdrawal period: 1 + the discounted years after the first.
double AnnuityFactor(const TrialWork& t) {
  // The first payment is not discounted. Three years at 5% give 1 + 0.9524 + 0.9070 = 2.8594, so a
  // balance of 10,000.00 supports 3,497.22 a year.
  double a = 1, product = 1;
  for (int k = t.firstWithdrawalYear + 1; k <= t.lastWithdrawalYear && k < kYears; ++k) {
    product *= 1 / (1 + t.interest[k]);
    a += product;
  }
  return a;
}

// Step 4: the deposit account of year y.
void DepositAccount(EngineState& s, ProjectionWork& w, int y) {
  TrialWork& t = *s.trialBlock;
  const int n = s.yearCount;
  const int P = s.premiumYears;
  const bool one = s.scenarioOne;
  if (y == 1) {
    w.offsetSummaryYear = t.depositKind == 1 ? std::max(P - 1, s.lastDepositYear) : std::min(P - 1, s.lastDepositYear);
    if (t.depositKind == 3 && t.solveType == 3 && s.offsetStartYear > w.offsetEndYear)
      w.offsetSummaryYear = s.lastDepositYear;
    for (int k = std::min(n, kYears - 1); k >= std::max(w.lastPlanningYear, 0); --k) w.pvFutureOutlays[k] = 0;
    if (t.depositKind == 3) {
      bool firstK = true;
      // Works backwards, so each value is the next year's outlay plus the discounted value after
      // it. With a last planning year of 4, outlays of 100.00 in years 3 and 4 and 5% interest,
      // year 3 holds 100.00 and year 2 holds 100.00 + 100.00 / 1.05 = 195.24.
      for (int k = w.lastPlanningYear - 1; k >= 1; --k) {
        const double divisor = firstK ? 1 : 1 + t.interest[k + 1];
        w.pvFutureOutlays[k] = w.totalOutlay[k + 1] + w.pvFutureOutlays[k + 1] / divisor;
        firstK = false;
      }
    }
    w.firstDepositPerPayment = Cents(s.grossDeposit[1] / s.paymentsPerYear);
    w.firstTotalOutlay += w.firstDepositPerPayment;
    if (one) {
      w.lastRateYear = s.offsetStartYear < w.offsetEndYear ? s.offsetStartYear : n;
      if (t.withdrawalsPresent) w.lastRateYear = std::min(w.lastRateYear, t.firstWithdrawalYear + 1);
    }
  }
  const int dp = s.paymentsPerYear;
  // Rounded per payment and then multiplied, so the yearly deposit equals the payments made:
  // 1,000.00 in 12 payments without a load gives 12 x 83.33 = 999.96.
  w.netDeposit[y] = Cents(s.grossDeposit[y] / dp * s.loadComplement) * dp;
  const double lastCaf = w.cafValue[y - 1];
  // Marks the first offset year in which last year's balance cannot cover the premium. The mark
  // stays set, so later years draw nothing and the owner pays the whole premium.
  if (one && !s.freePass && s.offsetStartYear <= y && y < w.offsetEndYear && w.premiumDue[y] > lastCaf) {
    if (!w.shortfall) w.shortfallYear = y;
    w.shortfall = 1;
  }
  double& drawn = t.drawnFromCAF[y];
  drawn = 0;
  if (y >= s.offsetStartYear && y < w.offsetEndYear) {
    if (!w.shortfall || y < w.shortfallYear) {
      drawn = w.premiumDue[y];
      w.premiumDue[y] = 0;
    } else if (y == w.shortfallYear) {
      // With a premium of 1,000.00 and a balance of 400.00, scenario one draws 400.00 and leaves
      // 600.00 to the owner. The other scenario starts from the owner's outlay recorded then and
      // draws the rest.
      if (one) {
        drawn = lastCaf;
        w.premiumDue[y] -= lastCaf;
      } else {
        drawn = w.premiumDue[y] - w.ownerOutlay[y];
        w.premiumDue[y] = w.ownerOutlay[y];
      }
    }
  }
  w.creditedRate[y] = y <= w.lastRateYear ? t.interest[y] : w.rateAfter;
  // Deposits and draws count from the start of the year and earn full interest; a withdrawal
  // leaves at the end. With 1,000.00 brought forward, 200.00 in, 100.00 drawn and 5%, the balance
  // is 1,155.00 before the withdrawal.
  double caf = Cents((w.netDeposit[y] + lastCaf - drawn) * (1 + t.interest[y]));
  caf = Cents(caf - w.withdrawal[y]);
  w.cafValue[y] = caf;
  // Outside scenario one an empty account ends the policy, and the earliest lapse year is kept. In
  // scenario one a negative balance is left standing.
  if (!one && caf < 0) {
    w.cafValue[y] = 0;
    w.deathBenefit[y] = w.cashValue[y] = 0;
    t.cafExhausted = 1;
    if (!s.lapse || y < s.lapseYear) {
      s.lapse = 1;
      s.lapseYear = y;
    }
  }
  // Worked back from the change in the balance, so it has to come before the level withdrawal
  // below is taken off.
  w.interestEarned[y] = w.cafValue[y] - lastCaf - w.netDeposit[y] + w.withdrawal[y] + drawn;
  if (t.planWithdrawals) {
    if (y == t.firstWithdrawalYear) {
      double A = AnnuityFactor(t);
      double W = 0;
      if (t.depositKind == 1) {
        // Rounded down to the cent, so that rounding does not raise the withdrawal above what the
        // balance supports.
        W = std::floor(std::max(0.0, w.cafValue[y] - t.pvFutureDraws) / A * 100) * 0.01;
      } else if (!(w.shortfallYear < P)) {
        // Sizes the withdrawal from the balance at the last deposit year, holding back the larger
        // of the future draws and future outlays. The annuity factor is discounted to that same
        // year. If a shortfall came before premiums ended, the withdrawal stays zero.
        const int m = std::clamp(s.lastDepositYear, 0, kYears - 1);
        const double pv = w.pvFutureOutlays[m];
        const double base = std::max(0.0, t.pvFutureDraws > pv ? t.pvFutureDraws : pv);
        const double amount = std::max(0.0, w.cafValue[m] - base);
        for (int j = m + 1; j <= t.firstWithdrawalYear && j < kYears; ++j) A /= 1 + t.interest[j];
        W = std::floor(amount / A * 100) * 0.01;
      }
      // Fills the whole period in advance. Later years take the amount off with their interest
      // step, but this year's step has already run, so it is deducted here.
      for (int k = t.firstWithdrawalYear; k <= t.lastWithdrawalYear && k < kYears; ++k) w.withdrawal[k] = W;
      w.cafValue[y] -= W;
    }
    w.cumWithdrawals[y] = w.cumWithdrawals[y - 1] + w.withdrawal[y];
  } else {
    w.withdrawal[y] = w.cumWithdrawals[y] = 0;
  }
  // A comparison account with the same deposits, draws and withdrawals, credited after tax: 5% at
  // a tax rate of 40 grows at 3%. It follows the withdrawal step so that both balances are
  // compared after it.
  w.gic[y] = Cents((w.gic[y - 1] + s.grossDeposit[y] - drawn) * (1 + (1 - w.taxRate / 100) * w.gicRate[y]) -
                   w.withdrawal[y]);
  w.cafAdvantage[y] = w.cafValue[y] - w.gic[y];
  if (!s.lapse || y < s.lapseYear) {
    w.cashValue[y] += w.cafValue[y];
    w.deathBenefit[y] += w.cafValue[y];
  }
  w.cafAccum[y] = (1 + w.creditedRate[y]) * (w.cafAccum[y - 1] + w.netDeposit[y]);
  s.projectedValue[y] = w.cafValue[y];
}

// Years must run in order from 1: the first call lays down the schedule, and later ones build on
// the balances and totals of the year before.
void Project(EngineState& s, int y) {
  ProjectionWork& w = *s.work;
  if (y < 1 || y >= kYears) return;
  w.attainedAge[y] = s.issueAge + y;
  if (y == 1) {
    w.taxRate = s.yearTwoValue;
    w.rateAfter = s.trialBlock->solvePercent;
    for (int k = 1; k < kYears; ++k) w.gicRate[k] = s.trialBlock->yearPercents[k];
    SchedulePass(s, w);
  }
  if (w.attainedAge[y] > s.maturityAge) w.totalOutlay[y] = 0;
  if (w.totalOutlay[y] < 0) w.totalOutlay[y] = 0;
  w.premiumDue[y] = s.annualPremium[y];
  w.deathBenefit[y] = w.baseDeathBenefit[y] = s.face[y];
  w.cashValue[y] = w.guaranteedCash[y];
  // Comes after SchedulePass, which may lengthen premiumYears, and before DepositAccount, which
  // needs these limits. The other scenario keeps the values found in the work area.
  if (y == 1 && s.scenarioOne) {
    w.offsetEndYear = s.premiumYears;
    w.lastPlanningYear = s.premiumYears - 1;
    w.offsetSummaryYear = s.premiumYears - 1;
  }
  if (!s.joint && (!s.lapse || y < s.lapseYear)) w.deathBenefit[y] += w.riderDeathBenefits[y];
  if (s.solveRequested) DepositAccount(s, w, y);
  if (s.scenarioOne) {
    // Follows DepositAccount, which has by then reduced premiumDue by what the account pays.
    w.ownerOutlay[y] = s.grossDeposit[y] + w.premiumDue[y];
    w.cumAnnualPremium1[y] = w.cumAnnualPremium1[y - 1] + s.annualPremium[y];
  }
  PolicyAccumulatingFund(s, w, y);
  // A set lapse flag ends the year here whatever the lapse year is, so the exempt test and tax
  // figures are not computed.
  if (s.lapse) return;
  RunExemptTest(s, w, y);
  if (s.scenarioOne && !s.freePass) {
    ComputeNcpi(s, w, y);
    ComputePolicyTax(s, w, y);
  }
}

}  // namespace

// The struct comes from calloc and its irr member from new, so release it only with
// FreeProjectionWork. If just the second allocation fails, the work area is still returned with a
// null irr.
ProjectionWork* NewProjectionWork() {
  void* p = std::calloc(1, sizeof(ProjectionWork));
  if (!p) return nullptr;
  ProjectionWork* w = static_cast<ProjectionWork*>(p);
  w->irr = new (std::nothrow) CIRR;
  return w;
}

// The IRR object is owned by the work area and reused, so its pointer is saved across the
// clearing; otherwise it would leak.
void ResetProjectionWork(ProjectionWork* w) {
  if (!w) return;
  CIRR* irr = w->irr;
  std::memset(static_cast<void*>(w), 0, sizeof *w);
  w->irr = irr;
  if (irr) irr->Reset();
}

void FreeProjectionWork(ProjectionWork* w) {
  if (!w) return;
  delete w->irr;
  std::free(w);
}

// Passing null restores the built-in projection.
void SetTrialProjection(TrialProjection projection) { g_projection = projection; }
bool ModelProjection() { return g_projection != nullptr; }

void ProjectTrialYear(EngineState& s, int year) {
  // The installed projection takes over completely and is called even when there is no work area.
  // The built-in one does nothing without it.
  if (g_projection) return g_projection(s, year);
  if (s.work) Project(s, year);
}

}  // namespace NLC
