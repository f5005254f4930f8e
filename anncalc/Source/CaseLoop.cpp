// The annuity case loop: the bands, the column passes and the contract runs of one trial.
#include "CaseLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "AnInputKeywords.h"
#include "Accumulation.h"
#include "CaseBasis.h"
#include "Columns.h"
#include "Discount.h"
#include "ExpectedTerm.h"
#include "InputRecord.h"
#include "PaymentSchedule.h"
#include "Log.h"
#include "Solve.h"
#include "StageRun.h"

namespace NAN {

namespace {

// Runs the valuation of an annuity case: RunTrialCase chooses the premium bands, RunCase reads the
// input and works through the columns, and RunColumn runs the contracts that belong to a column.
// State passes between these steps through the calculation context, above all its loop state, the
// accumulators and the remaining band widths, so contracts must run in their listed order. A
// contract's fees are cleared after use and put back from saved copies when a later column starts.
// Where the bands are not given, a first pass on estimated bands may be followed by one more on
// corrected bands. An amount of -1.0 marks a solve without a result and is compared exactly.
constexpr double kNoSolution = -1.0;
constexpr const char* kSource = "ANNLOOP";
constexpr LONG kGuardLine = 5567;

// Works on the bare kind, so NumberContracts can sort contracts without loading them. The list of
// kinds has to stay equal to the one in LumpSumContract.
bool LumpSumKind(int kind) { return kind == 5 || kind == 6 || kind == 9; }

// Positions count from 1 and follow the run order; the value returned is the contract's own
// number, which indexes the per-contract arrays.
INT ContractAt(const CANCalcContext& cx, int position) {
  return static_cast<INT>(cx.contracts.order[position]);
}

// The clamp keeps the group usable as an index into the group results, which run up to kMaxGroups;
// an unset group 0 becomes group 1.
INT GroupOf(const CANCalcContext& cx, INT k) {
  const INT g = static_cast<INT>(cx.contracts.group[k]);
  return g < 1 ? 1 : std::min(g, kMaxGroups);
}

bool InPremiumList(const CaseContracts& c, INT k) {
  for (int i = 0; i < c.premiumListCount; ++i)
    if (c.premiumList[i] == k) return true;
  return false;
}

// The band of a solved amount; an amount without a solution keeps the band it had, and an amount at the cap
// is in the top band (the band table ends a unit below the cap).
int BandOf(CANCalcContext& cx, double amount, int band) {
  if (amount < 0.0) return band;
  if (amount >= kPremiumCap) return 3;
  return cx.data->GetBand(amount);
}

// Called at position 1 after the rates are loaded and the bands rebased, so the copies hold the
// full charges before a contract has used them up.
void SaveCharges(CANCalcContext& cx) {
  LoopState& s = cx.loop;
  const CaseRateSet& k = cx.caseRates;
  s.savedPremiumFee = k.premiumFee;
  s.savedSpecialCharge = k.specialCharge;
  s.savedPreVesting = k.preVestingCharge;
  s.savedVesting = k.vestingCharge;
  s.savedAnnuityCharge = k.annuityCharge;
  for (int j = 0; j < 3; ++j) s.savedIntegration[j] = cx.options.integrationAmounts[j];
  s.savedBridge = cx.options.bridgeAmount;
  std::memcpy(s.savedBandRates, cx.val.f, sizeof s.savedBandRates);
  std::memcpy(s.savedBandWidths, cx.val.W, sizeof s.savedBandWidths);
  s.chargesSaved = 1;
}

// Puts back just the fees and charges. The band widths stay as consumed, which a restore in the
// middle of a column relies on.
void RestoreFees(CANCalcContext& cx) {
  const LoopState& s = cx.loop;
  CaseRateSet& k = cx.caseRates;
  k.premiumFee = s.savedPremiumFee;
  k.specialCharge = s.savedSpecialCharge;
  k.preVestingCharge = s.savedPreVesting;
  k.vestingCharge = s.savedVesting;
  k.annuityCharge = s.savedAnnuityCharge;
}

// Undoes what a whole column used up, so that the next column starts from the same charges,
// amounts and bands.
void RestoreCharges(CANCalcContext& cx) {
  const LoopState& s = cx.loop;
  RestoreFees(cx);
  for (int j = 0; j < 3; ++j) cx.options.integrationAmounts[j] = s.savedIntegration[j];
  cx.options.bridgeAmount = s.savedBridge;
  std::memcpy(cx.val.f, s.savedBandRates, sizeof s.savedBandRates);
  for (int j = 0; j < 7; ++j) cx.val.W[j] = std::max(s.savedBandWidths[j], 0.0);
  // The second copy of the widths must match the restored ones, so it is taken after negative
  // widths have been raised to zero.
  std::memcpy(cx.val.savedW, cx.val.W, sizeof cx.val.W);
}

// The multi-premium rate factor of the case: every contract's premiums carried to its latest premium date.
void ComputeMultiPremiumFactor(CANCalcContext& cx, HDIDU store) {
  // -1.0 means not yet computed. ResetWorkAreas sets it again, so a second pass over the case
  // computes the factor anew.
  if (cx.val.multiPremiumRateFactor != -1.0) return;
  const CaseContracts& c = cx.contracts;
  MultiPremium carried[kContractRows];
  const INT keep = cx.currentContractNumber;
  for (INT k = 1; k <= c.contractCount; ++k) {
    cx.currentContractNumber = k;
    LoadContract(cx, store, k);
    ReadContractExtras(cx, store, k);
    carried[k - 1] = CarryPremiums(cx.extras, cx.extras.baseTableRate);
  }
  // Just the contract number is put back; the loaded contract is still the last one of the loop,
  // so callers have to load the contract they need.
  cx.currentContractNumber = keep;
  MultiPremiumRateFactor(cx, carried, c.contractCount);
}

// Whether every contract of column p has a certain period past the short-term limit.
bool LongTermColumn(const CANCalcContext& cx, int p) {
  const CaseContracts& c = cx.contracts;
  for (int pos = 1; pos <= c.contractCount; ++pos) {
    const INT k = ContractAt(cx, pos);
    // A contract that belongs to another column does not count; contracts outside the premium list
    // count for every column.
    if (InPremiumList(c, k) && c.premiumList[p - 1] != k) continue;
    // The guarantee years stand in when no term years are set. A period equal to the limit makes
    // the column fail, as does a case without contracts.
    const INT certain = c.termYears[k] > 0 ? c.termYears[k] : c.guaranteeYears[k];
    if (certain <= cx.shortTermLimit) return false;
  }
  return c.contractCount > 0;
}

double PartsTotal(const double* parts) { return parts[0] + parts[1] + parts[2] + parts[3]; }

// Runs the current contract's stage in a stage mode, keeping the solved amount it adds.
void Solve(CANCalcContext& cx, int stageMode, bool variable) {
  RunStage(cx, stageMode, cx.loop.longTermRate != 0, cx.contract.kind == 8, variable);
}

// A fixed income amount on a premium-given contract: the guaranteed income is bought first, the rest of the
// premium goes to the variable portion. False when the premium does not buy the fixed income.
bool FixedIncome(CANCalcContext& cx) {
  CurrentContract& c = cx.contract;
  ContractExtras& x = cx.extras;
  ContractValuation& v = cx.val;
  const double given = c.premium;
  const double unisexIncome = x.incomeUnisexPortion;
  c.premiumGiven = 0;
  c.income = x.fixedIncome;
  x.variablePortion = 0.0;
  double first = 0.0, second = 0.0;
  if (unisexIncome < x.fixedIncome) {
    Solve(cx, kContractStage, false);
    first = v.premium;
    if (first != kNoSolution && !(first < given)) ConsumeBandWidths(cx, first);
  }
  if (unisexIncome > 0.0) {
    Solve(cx, kUnisexPartStage, false);
    second = v.premium;
  }
  // The given premium must exceed the cost, since an equal amount would leave nothing for the
  // variable portion.
  if (first == kNoSolution || second == kNoSolution || given <= first + second) {
    c.premium = kNoSolution;
    cx.loop.groupResult[1] = kNoSolution;
    x.variablePortion = 0.01;
    c.premiumGiven = 1;
    return false;
  }
  // Starts the contract's main run from the saved charges, whatever the trial solves left in
  // place.
  RestoreFees(cx);
  const double sum = first + second;
  c.premium = given;
  // Splits the premium in the ratio of the two costs. With 100000 given and costs of 30000 and
  // 10000, the unisex part is 100000 * 0.25 = 25000 and the variable portion (100000 - 40000) /
  // 100000 = 0.6.
  c.unisexPremium = sum > 0.0 ? given * std::min(second / sum, 1.0) : 0.0;
  x.variablePortion = (given - sum) / given;
  cx.contracts.amountMarkerKind = 2;
  c.premiumGiven = 1;
  return true;
}

// A case keeps tax columns when it is not structured, holds non-registered funds and no contract is indexed by
// a CPI table.
bool KeepsTaxColumns(const CANCalcContext& cx) {
  if (cx.options.structured || cx.header.registeredFunds) return false;
  return cx.extras.indexationKind != 3 && cx.extras.indexationKind != 4;
}

// Adds a contract's tax rows to the column's rows, by calendar year.
void AddTaxRows(CANCalcContext& cx, const TaxRows& rows) {
  LoopState& s = cx.loop;
  // The contract's first taxable amounts, for its filings.
  s.contractTaxCount = std::min(rows.count, 4);
  for (int i = 0; i < s.contractTaxCount; ++i) s.contractTaxRows[i] = rows.taxable[i];
  // The first contract with tax rows fixes the calendar year of row 0 for the column, which
  // RunColumn clears at its start.
  if (!s.firstTaxYear) s.firstTaxYear = rows.firstYear;
  for (int i = 0; i < rows.count; ++i) {
    // Shifts the rows to the column's years: with a first tax year of 2020, a contract starting in
    // 2022 adds its first row at index 2. Years before row 0 or past the last row are left out.
    const int at = rows.firstYear - s.firstTaxYear + i;
    if (at < 0 || at >= kTaxRows) continue;
    s.taxable[at] += rows.taxable[i];
    if (rows.taxable[i] > 0.0) s.positiveTaxable[at] += rows.taxable[i];
  }
}

// The payment schedule of the solved contract, its calendar-year totals added to the case's, and the level
// taxable amount of a prescribed annuity on its expected term.
void BuildSchedule(CANCalcContext& cx) {
  const CurrentContract& c = cx.contract;
  const ContractValuation& v = cx.val;
  // A prescribed contract has its expected term computed here unless a tax rate is set; in that
  // case the term already in the valuation is used.
  if (cx.header.prescribed && !(cx.options.taxRate > 0.0)) ComputeExpectedTerm(cx);
  const double A = RoundAmount(c.premiumGiven ? v.income : c.income, 2);
  // The bridge is placed by whole months from the premium date, and 0 stands for no bridge.
  const int B = cx.combined->bridgeMonths > 0 ? MonthsBetween(c.premiumDate, cx.options.bridgeStart) : 0;
  MonthlySchedule(cx, A, B, *cx.schedule, cx.loop.yearTotals);
  ++cx.loop.schedules;
  if (cx.header.prescribed) {
    // A factor of zero or below means there is no multi-premium share to apply, so the premium is
    // taken whole.
    const double factor = v.multiPremiumRateFactor > 0.0 ? v.multiPremiumRateFactor : 1.0;
    const double Pm = RoundAmount((c.premiumGiven ? c.premium : v.premium) * factor, 2);
    // The reportable gain lowers the cost that is recovered free of tax; for a child inheritance
    // the cost is zero.
    const double C = cx.extras.childInheritance ? 0.0 : Pm - cx.options.reportableGain;
    const double Q = PrescribedTaxable(c.paymentsPerYear, A, C, v.expectedTerm);
    cx.loop.prescribedTaxable = Q;
    TaxRows rows;
    INT last = 0;
    // A true result means the prescribed rows cover the contract from its purchase, and the work
    // ends here. Otherwise the accrual path below takes over.
    if (PrescribedRows(cx, A, Q, rows, &last)) {
      AddTaxRows(cx, rows);
      cx.taxYearCount = std::max<INT>(cx.taxYearCount, last - c.premiumYear + 1);
      return;
    }
    {
      // Deferred past its purchase year: accrual years to the commencement year, then the prescribed years on
      // the cost the accrual leaves.
      const double rho = cx.extras.lifeCashRefund ? cx.rates.lifeCashRefundRate : cx.rates.deathBenefitRate;
      double cost = C;
      if (c.kind == 8) JointAccrualRows(cx, *cx.schedule, Pm, A, rho, rows, &cost);
      else AccrualRows(cx, *cx.schedule, Pm, B, rho, rows, &cost);
      // The level taxable amount is worked out again because the accrual years changed the cost
      // passed to them.
      const double Qd = PrescribedTaxable(c.paymentsPerYear, A, cost, v.expectedTerm);
      cx.loop.prescribedTaxable = Qd;
      TaxRows later;
      PrescribedRows(cx, A, Qd, later, &last, true);
      // The prescribed years follow directly after the accrual rows, so the joined rows keep the
      // accrual's first year and stop at the array's end.
      for (int i = 0; i < later.count && rows.count < kTaxRows; ++i, ++rows.count) {
        rows.payments[rows.count] = later.payments[i];
        rows.taxable[rows.count] = later.taxable[i];
      }
      AddTaxRows(cx, rows);
      cx.taxYearCount = std::max<INT>(cx.taxYearCount, last - c.premiumYear + 1);
      return;
    }
  }
  if (!cx.header.prescribed) {
    const double factor = v.multiPremiumRateFactor > 0.0 ? v.multiPremiumRateFactor : 1.0;
    const double Pm = RoundAmount((c.premiumGiven ? c.premium : v.premium) * factor, 2);
    const double rho = cx.extras.lifeCashRefund ? cx.rates.lifeCashRefundRate : cx.rates.deathBenefitRate;
    TaxRows rows;
    const INT last = c.kind == 8 ? JointAccrualRows(cx, *cx.schedule, Pm, A, rho, rows)
                                 : AccrualRows(cx, *cx.schedule, Pm, B, rho, rows);
    AddTaxRows(cx, rows);
    if (last) {
      // A premium paid on 1 January makes its purchase year count. With a last year of 2035, a
      // premium of 1 January 2020 gives 16 years and one of 15 June 2020 gives 15.
      const INT years = last - c.premiumYear + (c.premiumMonth == 1 && c.premiumDay == 1 ? 1 : 0);
      cx.taxYearCount = std::max(cx.taxYearCount, years);
    }
    return;
  }
}

// One contract at position `position` of column p.
void RunContract(CANCalcContext& cx, HDIDU store, int position, int p) {
  LoopState& s = cx.loop;
  const CaseContracts& cc = cx.contracts;
  const bool structured = cx.options.structured != 0;
  const INT k = ContractAt(cx, position);
  const INT group = GroupOf(cx, k);
  // Compares with the group of the contract run before, which is why previousGroup is set at the
  // very end.
  const bool groupChanged = position > 1 && group != s.previousGroup;
  s.group = group;
  cx.currentContractNumber = k;
  if (structured && (position == 1 || groupChanged)) s.longTermRate = LongTermColumn(cx, p);

  LoadContract(cx, store, k);
  ReadLives(cx, store, k);
  ReadContractExtras(cx, store, k);
  CurrentContract& c = cx.contract;
  const bool lumpSum = LumpSumKind(c.kind);

  // The case's rates are loaded once per column run that includes position 1, and after ReadLives,
  // because the mortality basis depends on the sexes of the lives.
  if (position == 1) {
    if (structured) s.carriedAmount = cc.noPremiumContract ? c.premium : cx.options.casePremium;
    LoadCaseRates(cx);
  }
  if (s.carriedAmount > 0.0) {
    if (structured) {
      // The last contract of a structured settlement is bought with what the others left: from a
      // case premium of 100000, contracts costing 40000 and 25000 leave it 35000.
      if (position == cc.contractCount && !cc.noPremiumContract) {
        c.premiumGiven = 1;
        c.premium = s.carriedAmount;
      }
    } else if (c.kind == 1 || c.kind == 3 || c.kind == 8) {
      c.premium = s.carriedAmount;
    }
  }
  // The bands must be rebased before they are saved, or a later restore would bring back bands
  // that do not fit the case.
  if (position == 1) {
    RebaseBands(cx);
    SaveBandWidths(cx);
    SaveCharges(cx);
  } else if (structured && groupChanged && s.feeCarrier[k]) {
    // A new group that carries a fee starts again from the full charges, and its largest deferral
    // is tracked afresh.
    RestoreFees(cx);
    s.largestDeferral = -32768;
  }
  // Fees: a column past the premium list carries none; a structured settlement's contract its own.
  if (structured) {
    cx.caseRates.premiumFee = s.contractFee[k];
    cx.caseRates.specialCharge = s.contractSpecialCharge[k];
  } else if (p > std::max<int>(1, cc.premiumListCount)) {
    cx.caseRates.premiumFee = 0.0;
    cx.caseRates.specialCharge = 0.0;
  }
  // Filing slots: a new group starts at slot 1; a joint contract takes two.
  if (groupChanged || position == 1) s.slotFiled = 0;
  if (!lumpSum) {
    // The step depends on the contract before, so s.joint is updated after the slot is set. A
    // joint contract in slot 1 puts the next one in slot 3.
    s.slot = s.slotFiled ? s.slot + (s.joint ? 2 : 1) : 1;
    s.slotFiled = 1;
    s.joint = c.kind == 8;
  }
  s.lumpSlot = s.lumpNumber[k];
  s.contractTaxCount = 0;
  for (double& premium : s.summary.partPremiums) premium = 0.0;

  // The solves add to these running totals, so the values on entry are kept and the contract's own
  // amount is found as the difference at the end.
  const double parts[2][4] = {{cx.val.premiumAccumulator[0], cx.val.premiumAccumulator[1],
                               cx.val.premiumAccumulator[2], cx.val.premiumAccumulator[3]},
                              {cx.val.incomeAccumulator[0], cx.val.incomeAccumulator[1], cx.val.incomeAccumulator[2],
                               cx.val.incomeAccumulator[3]}};
  double solved = kNoSolution;
  if (!lumpSum) {
    bool solvable = true;
    if (cx.extras.fixedIncome > 0.0 && c.premiumGiven) solvable = FixedIncome(cx);
    if (solvable) {
      const bool incomeGiven = !c.premiumGiven;
      // The ordinary part is solved unless the contract is wholly variable or wholly unisex; with
      // amount marker 1 the unisex test is skipped.
      const bool solve = cx.extras.variablePortion != 1.0 &&
                         ((cc.amountMarkerKind != 1 && (c.premium > c.unisexPremium || !(c.premium > 0.0))) ||
                          (incomeGiven && c.income > cx.extras.incomeUnisexPortion) || cc.amountMarkerKind == 1);
      if (solve) Solve(cx, kContractStage, false);
      // Tax rows are built when the contract has no variable portion, and before FileSolve, so
      // that the contract's first taxable amounts are ready for filing.
      if (KeepsTaxColumns(cx) && c.premium != 0.0 && !cx.val.searchStop && cx.extras.variablePortion == 0.0)
        BuildSchedule(cx);
      if (solve) FileSolve(cx, 0, false);
      // The first solve has borne the fees and charges. Clearing them keeps the unisex and
      // variable runs below, and later contracts of the column, from bearing them again.
      if (!structured) {
        cx.caseRates.premiumFee = 0.0;
        cx.caseRates.specialCharge = 0.0;
        cx.caseRates.annuityCharge = 0.0;
        cx.caseRates.preVestingCharge = 0.0;
        cx.caseRates.vestingCharge = 0.0;
      }
      // The unisex part and the variable portion.
      if ((c.premiumGiven && c.unisexPremium > 0.0) || (incomeGiven && cx.extras.incomeUnisexPortion > 0.0)) {
        Solve(cx, kUnisexPartStage, false);
        FileSolve(cx, 1, false);
      }
      // The yearly schedule of an increasing income.
      if (cx.extras.indexationKind == 2 && cx.options.headOffice) {
        const double* incomes = cx.val.incomeAccumulator;
        // By default the schedule starts from the fixed share of the given income. A premium-given
        // contract uses what its solves just added to the first two income totals, so this has to
        // run before the variable solves.
        double amount = (1.0 - cx.extras.variablePortion) * c.income;
        if (structured && k == cc.firstPremiumContract) amount = cx.val.income;
        else if (c.premiumGiven) amount = incomes[0] + incomes[1] - parts[1][0] - parts[1][1];
        BuildIncomeSchedule(cx, group, s.slot, amount);
      }
      if (cx.extras.variablePortion > 0.0) {
        Solve(cx, kContractStage, true);
        FileSolve(cx, 0, true);
        // The unisex part's variable portion.
        if (cx.extras.incomeUnisexPortion > 0.1 || c.unisexPremium > 0.1) {
          Solve(cx, kUnisexPartStage, true);
          FileSolve(cx, 1, true);
        }
        // The totals are filed after both variable runs, so they include the unisex one.
        FileVariableTotals(cx);
        BuildVariableIllustration(cx);
      }
      const double* now = c.premiumGiven ? cx.val.incomeAccumulator : cx.val.premiumAccumulator;
      const double* before = c.premiumGiven ? parts[1] : parts[0];
      // A missing solution counts as a failure just when the ordinary part was run; otherwise the
      // valuation may still hold the amount of an earlier contract.
      const bool failed = (c.premiumGiven ? cx.val.income : cx.val.premium) == kNoSolution && solve;
      // If the four premium totals came to 50000 on entry and come to 80000 now, this contract
      // cost 30000.
      solved = failed ? kNoSolution : RoundAmount(PartsTotal(now) - PartsTotal(before), 2);
    } else {
      solved = kNoSolution;
    }
    // The next contract continues in the bands where this one stopped. With an income given, a
    // failed solve uses up no width, since -1.0 is raised to zero.
    ConsumeBandWidths(cx, c.premiumGiven ? c.premium : std::max(solved, 0.0));
  } else {
    Solve(cx, kLumpSumStage, false);
    solved = c.premiumGiven ? cx.val.income : cx.val.premium;
    if (KeepsTaxColumns(cx) && c.lumpSumAmount != 0.0) {
      const double factor = cx.val.multiPremiumRateFactor;
      double premium = RoundAmount(c.premiumGiven ? c.premium : cx.val.premium, 2);
      // A positive factor is limited to 1, so it can lower the premium but not raise it: 0.4 turns
      // 25000 into 10000, and 1.2 leaves 25000.
      if (factor != 0.0 && factor > 0.0) premium = RoundAmount(premium * std::min(factor, 1.0), 2);
      TaxRows rows;
      const INT years = SinglePaymentRows(cx, c.lumpSumAmount, premium, rows, s.yearTotals);
      AddTaxRows(cx, rows);
      cx.taxYearCount = std::max(cx.taxYearCount, years);
    }
    FileLumpSum(cx);
    if (!structured) {
      cx.caseRates.premiumFee = 0.0;
      cx.caseRates.specialCharge = 0.0;
    }
    ConsumeBandWidths(cx, c.premiumGiven ? c.premium : std::max(solved, 0.0));
  }
  // Integration and bridge amounts are cleared once a contract has run. SaveCharges kept copies,
  // which RestoreCharges puts back for a later column of a case that is not structured.
  for (double& amount : cx.options.integrationAmounts) amount = 0.0;
  cx.options.bridgeAmount = 0.0;
  // A structured settlement's charges stay with the contracts that carry its fees.
  if (structured && !s.feeCarrier[k]) {
    cx.caseRates.annuityCharge = 0.0;
    cx.caseRates.productAnnuityCharge = 0.0;
    cx.caseRates.premiumFee = 0.0;
  }

  // The carried amount and the per-group values.
  s.carriedAmount -= lumpSum ? c.lumpSumAmount : (c.premiumGiven ? c.premium : std::max(solved, 0.0));
  // The cap applies to solved premiums; a solved income passes through unchanged.
  if (solved != kNoSolution && !c.premiumGiven) solved = std::min(solved, kPremiumCap);
  s.contractResult = solved;
  s.groupResult[group] = solved;
  // A contract without a solution still sets its group's result to -1.0, which the band search
  // tests, but files no report.
  if (solved != kNoSolution) FileGroupReport(cx);
  const int deferral = DeferralMonths(cx);
  if (deferral > s.largestDeferral) s.largestDeferral = deferral;
  if (deferral > 0) ++s.deferredContracts;
  s.previousGroup = group;
}

// A structured settlement's fees: the first fee to the contract that carries the case's first premium date, the
// second to fifth fees to the contracts that carry the next distinct dates, the special charge to the first of
// them, nothing to the others.
void DistributeFees(CANCalcContext& cx, HDIDU store) {
  // Contracts are visited in run order, and the first one met with a new premium date carries that
  // date's fee. With dates in January, March and January again, the first gets fee 0 and the
  // special charge, the second gets fee 1 and the third gets nothing.
  LoopState& s = cx.loop;
  const CaseContracts& cc = cx.contracts;
  for (INT k = 0; k < kContractRows; ++k) s.contractFee[k] = s.contractSpecialCharge[k] = 0.0, s.feeCarrier[k] = 0;
  LONG dates[kPremiumSlots];
  int count = 0;
  const INT keep = cx.currentContractNumber;
  // The search ends once kPremiumSlots distinct dates are found, which keeps both the date list
  // and the fee index in range.
  for (int pos = 1; pos <= cc.contractCount && count < kPremiumSlots; ++pos) {
    const INT k = ContractAt(cx, pos);
    if (k < 1 || k > kMaxContracts) continue;
    cx.currentContractNumber = k;
    LoadContract(cx, store, k);
    const LONG date = cx.contract.premiumDate;
    if (std::find(dates, dates + count, date) != dates + count) continue;
    dates[count] = date;
    s.contractFee[k] = cx.rates.policyFees[count];
    if (count == 0) s.contractSpecialCharge[k] = cx.rates.specialCharge;
    s.feeCarrier[k] = 1;
    ++count;
  }
  cx.currentContractNumber = keep;
}

// The running numbers of the contracts within their groups.
void NumberContracts(CANCalcContext& cx) {
  LoopState& s = cx.loop;
  INT lumps = 0, plain = 0, previous = 0;
  for (int pos = 1; pos <= cx.contracts.contractCount; ++pos) {
    const INT k = ContractAt(cx, pos);
    const INT g = GroupOf(cx, k);
    if (g != previous) lumps = plain = 0;
    previous = g;
    if (LumpSumKind(static_cast<int>(cx.contracts.kind[k]))) s.lumpNumber[k] = ++lumps;
    else s.plainNumber[k] = ++plain;
  }
}

// Runs one column: its own premium contract together with the contracts that are in no premium
// list, then settles the column's result and purchase amount.
void RunColumn(CANCalcContext& cx, HDIDU store, int p) {
  LoopState& s = cx.loop;
  const CaseContracts& cc = cx.contracts;
  const bool structured = cx.options.structured != 0;
  cx.currentColumn = p;
  s.columnOf = p;
  s.deferredContracts = 0;
  s.slotFiled = 0;
  // The totals must start at zero because the purchase amount at the end of the column is their
  // sum.
  std::memset(cx.val.premiumAccumulator, 0, sizeof cx.val.premiumAccumulator);
  std::memset(cx.val.incomeAccumulator, 0, sizeof cx.val.incomeAccumulator);
  cx.val.columnCarriedPremium = 0.0;
  if (!structured) s.longTermRate = LongTermColumn(cx, p);
  if (p > 1) {
    if (cx.bandsGiven) {
      LoadCaseRates(cx);
      const double rate = cx.options.commissionRates[p - 1];
      for (double& r : cx.presets.commissionRates) r = rate;
      RebaseBands(cx);
      SaveBandWidths(cx);
    }
    // Brings back the fees and amounts that the column before cleared, which matters most when
    // position 1 belongs to another column and RunContract does not reload them.
    if (!structured && s.chargesSaved) RestoreCharges(cx);
    s.carriedAmount = 0.0;
  }
  std::memset(s.taxable, 0, sizeof s.taxable);
  std::memset(s.positiveTaxable, 0, sizeof s.positiveTaxable);
  s.firstTaxYear = 0;
  const INT own = cc.premiumListCount > 0 ? cc.premiumList[p - 1] : 0;
  double result = kNoSolution;
  bool ran = false;
  // A structured settlement whose premium is solved costs what its contracts cost together.
  const bool settlementSolve = structured && cc.noPremiumContract;
  double settlement = 0.0;
  bool settled = true;
  for (int pos = 1; pos <= cc.contractCount; ++pos) {
    const INT k = ContractAt(cx, pos);
    // With contracts 1 to 5 and a premium list of 2 and 4, column 1 runs 1, 2, 3 and 5, and column
    // 2 runs 1, 3, 4 and 5.
    if (k != own && InPremiumList(cc, k)) continue;
    s.position = pos;
    RunContract(cx, store, pos, p);
    // The column shows the result of its own contract. Contracts before it set a provisional value
    // and those after it change nothing; without a premium list the last contract's result stands.
    if (k == own || !ran) result = s.contractResult;
    if (k == own) ran = true;
    // With nothing but lump sums, the result of group 1 replaces the contract's.
    if (cc.lumpSumsOnly) result = s.groupResult[1];
    if (s.contractResult == kNoSolution) settled = false;
    else settlement += s.contractResult;
  }
  // One contract without a solution leaves the whole settlement without one, since the sum of the
  // others would understate its cost.
  if (settlementSolve) result = settled ? RoundAmount(settlement, 2) : kNoSolution;
  if (result != kNoSolution) result = std::min(result, kPremiumCap);
  s.columnResult[p] = result;
  s.columnRate[p] = cx.val.r[0];

  // A column without tax rows still gets a first year, that of the last contract run.
  if (!s.firstTaxYear) s.firstTaxYear = cx.contract.premiumYear;
  FileColumnEnd(cx, p);

  if (!structured) {
    // The column's purchase amount, its multi-premium share rounded so that the parts add up to the total.
    double amount = PartsTotal(cx.val.premiumAccumulator);
    if (cc.amountMarkerKind == 1 && s.deferredContracts > 0 && result != kNoSolution)
      amount = result - cx.carriedPremium;
    else if (own && cx.contract.premiumGiven && !(amount > 0.0))
      amount = cx.contract.premium;
    const double factor = cx.val.multiPremiumRateFactor > 0.0 ? cx.val.multiPremiumRateFactor : 1.0;
    amount = RoundAmount(std::min(amount * factor, kPremiumCap), 2);
    const int columns = std::max<int>(1, cc.premiumListCount);
    // The last column absorbs the rounding. With a total of 100.00 and three shares of 33.33 the
    // sum is 99.99, so the last becomes 33.34. A gap of 1.00 or more is not rounding and is left
    // alone.
    if (cx.options.jointPremium > 0.0 && p == columns) {
      const double total = RoundAmount(cx.options.jointPremium, 2);
      const double sum = s.purchaseRounded + amount;
      if (std::fabs(sum - total) < 1.0) amount = RoundAmount(amount - (sum - total), 2);
    }
    // Runs on across the columns; RunCase sets it back to zero, so the check above sees the
    // amounts of the current pass.
    s.purchaseRounded += amount;
    s.purchaseAmount[p] = amount;
  }
}

void LogCaught(const char* text) {
  CLog::PrintHeader(kSource, kGuardLine);
  if (text) CLog::Printf("Caught exception (%s)\n", text);
  else CLog::Printf("Caught unknown exception\n");
}

}  // namespace

// An income of 300 paid at three-month intervals gives 1200 a year. The income is returned
// unchanged when the mode has no positive interval.
double AnnualIncome(double income, int paymentMode) {
  const int months = MonthsPerPaymentOf(paymentMode);
  return months > 0 ? income * 12.0 / months : income;
}

// Prepares the context for another pass over the same case. The group bands are left alone, while
// the loop state is wiped, so results needed from the last pass must be copied out before the
// call.
void ResetWorkAreas(CANCalcContext& cx) {
  cx.renderCache = std::make_unique<PmVec>();
  // The blocks are plain columns: cleared in place, never copied through the stack.
  static_assert(std::is_trivially_copyable_v<LifeColumns> && std::is_trivially_copyable_v<CombinedColumns>);
  for (auto& life : cx.lifeColumns)
    if (life) std::memset(life.get(), 0, sizeof *life);
  if (cx.combined) std::memset(cx.combined.get(), 0, sizeof *cx.combined);
  // The pass counter is carried over the wipe, so it still counts the passes of the whole trial.
  const INT passes = cx.loop.passes;
  cx.loop = LoopState{};
  cx.loop.passes = passes;
  cx.firstPass = 1;
  cx.contract.firstPremium = 0.0;
  cx.val.columnCarriedPremium = 0.0;
  cx.val.taxCheck = 0.0;
  cx.val.multiPremiumRateFactor = -1.0;
}

// One full pass over the case with the bands now in groupBands. It clears the results before
// reading the input, so when ReadInput fails the pass ends with zero results and no column run.
void RunCase(CANCalcContext& cx, HDIDU store) {
  LoopState& s = cx.loop;
  ++s.passes;
  // A start far below a usual deferral lets the first contract set the largest value, even when
  // its own is negative.
  s.largestDeferral = -32768;
  s.purchaseRounded = 0.0;
  s.chargesSaved = 0;
  s.carriedAmount = 0.0;
  for (int g = 0; g <= kMaxGroups; ++g) s.groupResult[g] = 0.0;
  std::memset(s.yearTotals, 0, sizeof s.yearTotals);
  std::memset(s.columnTaxable, 0, sizeof s.columnTaxable);
  std::memset(s.columnPositiveTaxable, 0, sizeof s.columnPositiveTaxable);
  s.shiftedPasses = 0;
  cx.taxYearCount = 0;
  s.prescribedTaxable = 0.0;
  s.schedules = 0;
  for (int p = 0; p < kMaxGroups; ++p) s.columnResult[p] = s.columnRate[p] = s.purchaseAmount[p] = 0.0;
  ClearFilings(s);
  std::memset(cx.val.premiumTable, 0, sizeof cx.val.premiumTable);
  std::memset(cx.val.primeShare, 0, sizeof cx.val.primeShare);
  std::memset(cx.val.jointShare, 0, sizeof cx.val.jointShare);

  ReadCaseOptions(cx, store);
  ReadJointInputs(cx, store);
  if (!ReadInput(cx, store)) return;
  ComputeMultiPremiumFactor(cx, store);
  NumberContracts(cx);
  // Fees are shared out after the input is read, because the contract order, the premium dates and
  // the fee amounts are all needed.
  if (cx.options.structured) DistributeFees(cx, store);
  const int columns = std::max<int>(1, cx.contracts.premiumListCount);
  // Column results are indexed from 1 in arrays cleared up to kMaxGroups - 1, so further premium
  // columns are not run.
  s.passColumns = std::min(columns, kMaxGroups - 1);
  for (int p = 1; p <= s.passColumns; ++p) RunColumn(cx, store, p);
}

// Estimates the bands, runs the case, and runs it again when the results fall in other bands. The
// second pass is final: its results are not checked against the bands. The contract lists must
// already be in the context, as they are used before the first RunCase.
void RunCaseWithBandSearch(CANCalcContext& cx, HDIDU store) {
  CANData& data = *cx.data;
  const CaseContracts& cc = cx.contracts;
  int bands[4];
  if (cc.amountMarkerKind == 1) {
    double amount = 0.0;
    if (cc.lumpSumsOnly) {
      for (INT k = 1; k <= cc.contractCount; ++k) {
        LoadContract(cx, store, k);
        amount = std::max(amount, cx.contract.premium);
      }
    } else {
      const INT place = std::max<INT>(1, cc.firstPremiumContract);
      const INT k = cc.premiumListCount >= place ? cc.premiumList[place - 1]
                    : cc.premiumListCount > 0   ? cc.premiumList[0]
                                                : 1;
      LoadContract(cx, store, k);
      amount = AnnualIncome(cx.contract.income, cx.contract.paymentMode);
    }
    // The starting band comes from the largest lump-sum premium or from a yearly income, and is
    // given to every group alike.
    const int band = data.GetBand(amount);
    for (INT& b : cx.groupBands) b = band;
    RunCase(cx, store);
    bool moved = false;
    for (int g = 0; g < 4; ++g) {
      // This branch moves groups up to band 3 and in no other direction. Results are indexed from
      // 1 and bands from 0, hence the shift by one.
      if (g < cc.groupCount && BandOf(cx, cx.loop.groupResult[g + 1], cx.groupBands[g]) == 3 &&
          cx.groupBands[g] != 3) {
        bands[g] = 3;
        moved = true;
      } else {
        bands[g] = cx.groupBands[g];
      }
    }
    if (!moved) return;
  } else {
    double total = 0.0;
    if (SERFPEEK_NumSubClasses(store, kw::kExtrasSC) > 0) {
      HSCINSTANCE x = SERFIO_OrdinaltoSCInstance(store, kw::kExtrasSC, 1);
      for (int j = 0; j < kPremiumSlots; ++j) {
        double amount = 0.0;
        SERFIO_GetRealNum(x, kw::kPremiumAmount1 + j, &amount);
        total += amount;
      }
    }
    // Starts in band 2 or 3 by the total of the premiums, so that the checks after the pass need
    // to test just for a move from 2 down to 1.
    const int start = data.GetBand(total) == 3 ? 3 : 2;
    for (INT& b : cx.groupBands) b = start;
    RunCase(cx, store);
    // One group without a solution ends the search, and the results of the first pass stand.
    for (int g = 1; g <= 4; ++g)
      if (cx.loop.groupResult[g] == kNoSolution) return;
    for (int g = 0; g < 4; ++g) bands[g] = cx.groupBands[g];
    bool moved = false;
    if (cc.lumpSumsOnly) {
      double amount = cx.loop.groupResult[1];
      for (INT k = 1; k <= cc.contractCount; ++k) {
        LoadContract(cx, store, k);
        // The largest of the solved amount and the contract premiums decides, so a single large
        // lump sum is enough to hold band 2.
        amount = std::max(amount, cx.contract.premium);
      }
      if (bands[0] == 2 && data.GetBand(amount) == 1) bands[0] = 1, moved = true;
    } else if (cc.amountMarkerKind == 3) {
      const INT k = std::max<INT>(1, cc.firstPremiumContract);
      // The input is read again because the pass changes the contract data in the context, and the
      // payment mode is needed to turn the income into a yearly amount.
      ReadInput(cx, store);
      LoadContract(cx, store, k);
      const double annual = AnnualIncome(cx.loop.groupResult[1], cx.contract.paymentMode);
      if (bands[0] == 2 && BandOf(cx, annual, 2) == 1) bands[0] = 1, moved = true;
    } else {
      // Only groups that hold contracts move: an empty group's zero result is no amount.
      for (int g = 0; g < std::min<int>(4, cc.groupCount); ++g) {
        if (bands[g] != 2) continue;
        const INT k = cc.premiumListCount > 0 ? cc.premiumList[0] : 1;
        const int mode = cc.paymentMode[k];
        // The band is tested on the yearly income, so a monthly 500 is looked up as 6000.
        if (BandOf(cx, AnnualIncome(cx.loop.groupResult[g + 1], mode), 2) == 1) bands[g] = 1, moved = true;
      }
    }
    if (!moved) return;
  }
  // The new bands are in a local array by now, because this call wipes the group results they were
  // derived from.
  ResetWorkAreas(cx);
  for (int g = 0; g < 4; ++g) cx.groupBands[g] = bands[g];
  RunCase(cx, store);
}

// Chooses how the bands are found: fixed at 1 for structured or registered cases, taken as given,
// or searched for. Band 1 agrees with ContractBand, which returns 1 for sources other than NRG.
void RunTrialCase(CANCalcContext& cx, HDIDU store) {
  try {
    cx.loop.passes = 0;
    if (cx.options.structured || cx.header.registeredFunds) {
      for (INT& b : cx.groupBands) b = 1;
      RunCase(cx, store);
    } else if (cx.bandsGiven) {
      RunCase(cx, store);
    } else {
      RunCaseWithBandSearch(cx, store);
    }
  } catch (const char* text) {
    LogCaught(text);
    // The bare throw passes the same exception on, so the caller still has to handle it; this
    // level just adds a log entry.
    throw;
  } catch (const CException& e) {
    LogCaught(e.data);
    throw;
  } catch (...) {
    LogCaught(nullptr);
    throw;
  }
}

}  // namespace NAN
