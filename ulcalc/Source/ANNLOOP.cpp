#include "ANNLOOP.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "CoverageCharges.h"
#include "CoverageLayers.h"
#include "LayerPremiums.h"
#include "Log.h"
#include "PolicyMonths.h"
#include "RiderAmounts.h"
#include "RiderCharges.h"
#include "Rounding.h"
#include "sharedcore/IRR.h"
#include "TaxLayers.h"

namespace NUL {

namespace {

constexpr const char* kSource = "ANNLOOP";
constexpr LONG kGuardLine = 5171;

template <class T, size_t N>
void Zero(T (&a)[N]) {
  std::fill(std::begin(a), std::end(a), T{});
}

template <class T, size_t N, size_t M>
void Zero(T (&a)[N][M]) {
  for (auto& row : a) Zero(row);
}

// Rows 0 ... rows - 1 of a year array, or of each array of a block of them.
template <class T, size_t N>
void ZeroRows(T (&a)[N], int rows) {
  std::fill(a, a + std::min<size_t>(N, rows), T{});
}

template <class T, size_t N, size_t M>
void ZeroRows(T (&a)[N][M], int rows) {
  for (auto& row : a) ZeroRows(row, rows);
}

// The rows to clear of values whose rows from `written` on are zero; every row when that is not known (0).
int RowsToClear(int written) { return written > 0 && written <= kYears ? written : kYears; }

// The year values every trial starts again (amounts the year loop adds to, and every value it reports).
void ZeroYearValues(UlContext& cx) {
  // Only the year loop writes these values, at most up to the last year of its calculation: rows from
  // YearRowsWritten on are still zero from the clear before.
  const int rows = RowsToClear(cx.YearRowsWritten);
  const auto Zero = [rows](auto& a) { ZeroRows(a, rows); };
  Zero(cx.LoanAccount);
  Zero(cx.LoanBalance);
  Zero(cx.FundValue);
  Zero(cx.AccountValue);
  Zero(cx.SurrenderValue);
  Zero(cx.PolicyACB);
  Zero(cx.TaxableGain);
  Zero(cx.OpeningAvailable);
  Zero(cx.ExemptValue);
  Zero(cx.AvailableForPremium);
  Zero(cx.FaceLimitExceeded);
  Zero(cx.SideFundValue);
  Zero(cx.OutstandingPremium);
  Zero(cx.AfterTaxSurrenderValue);
  Zero(cx.AfterTaxDeathBenefit);
  Zero(cx.RequestedPremium);
  Zero(cx.SecondSetAmount);
  Zero(cx.DeathPayoutHistory);
  Zero(cx.TermRiderPremium);
  Zero(cx.TermRiderRatingPart);
  Zero(cx.CriticalIllnessAmount);
  Zero(cx.RiderBenefitCharges);
  Zero(cx.AnnualBenefitCharges);
  Zero(cx.WaiverCharges);
  Zero(cx.Kind1Charges);
  Zero(cx.CriticalIllnessCharges);
  Zero(cx.RiderDeathBenefit);
  Zero(cx.TargetPremiumAmount);
  Zero(cx.RiderBase);
  Zero(cx.WithdrawalGross);
  Zero(cx.WithdrawalFromFunds);
  Zero(cx.WithdrawalACBPortion);
  Zero(cx.WithdrawalNet);
  Zero(cx.WithdrawalGain);
  Zero(cx.WithdrawalFromSide);
  Zero(cx.YearNCPI);
  Zero(cx.CumulativeNCPI);
  Zero(cx.AverageCreditedRate);
  Zero(cx.YearCoiTotal);
  Zero(cx.YearSideAmount);
  Zero(cx.PremiumLimitOfYear);
  Zero(cx.PremiumsTowardLimit);
  Zero(cx.PremiumsPaid);
  Zero(cx.MonthlyFeeTotal);
  Zero(cx.MonthlyRiderTotal);
  Zero(cx.DeductedCharges);
  Zero(cx.FlatExtraCharged);
  Zero(cx.InsuredDeathPayout);
  Zero(cx.RidersInForceTotal);
  Zero(cx.RidersInForcePrimary);
  Zero(cx.BenefitTotal);
  Zero(cx.BenefitTotalPrimary);
  Zero(cx.MaximumExemptPremium);
  Zero(cx.AverageYrtRate);
  Zero(cx.YrtCostTotal);
  Zero(cx.LoanProceeds);
  Zero(cx.LoanInterestAmount);
  Zero(cx.LoanAccountInterest);
  Zero(cx.LoanInterestCharged);
  Zero(cx.NetLoan);
  Zero(cx.LoanRepayment);
  Zero(cx.CumulativeLoan);
  Zero(cx.CumulativePremiums);
  Zero(cx.LoanToPremiumRatio);
  Zero(cx.LoanInterestTax);
  Zero(cx.InterestPaidInCash);
  Zero(cx.CollateralInterestInCash);
  Zero(cx.NetOutlay);
  Zero(cx.LoanACBAdjustment);
  Zero(cx.LoanACBRunning);
  Zero(cx.ProgramTaxDeduction);
  Zero(cx.BonusTargetSum);
  Zero(cx.BonusChargeSum);
  // Commissions are computed and read only by a trial of result set 1 without negative values; another trial
  // only writes the block, so it is cleared where it is read (46 KB a trial). It, and the investment funds'
  // history, keep their own count of rows written since their own clear.
  const int cleared = std::min(kYears, std::max(cx.LastYear, 1) + 1);
  if (cx.ResultSet == 1 && !cx.AllowNegativeValues) {
    CommissionBlock& cb = cx.Commission;
    const int r = RowsToClear(cx.CommissionRowsWritten);
    for (auto* a : {&cb.firstYearExcess, &cb.rider, &cb.benefit, &cb.target, &cb.excess, &cb.uptoMaximum,
                    &cb.overMaximum, &cb.override_, &cb.trailing, &cb.firstYearTrail, &cb.newLayer, &cb.secondYear,
                    &cb.total, &cb.cumulative})
      ZeroRows(*a, r);
    ZeroRows(cb.premium, r);
    ZeroRows(cb.coverageTarget, r);
    ZeroRows(cb.coverageExcess, r);
    ZeroRows(cb.coverageThird, r);
    cb.firstYearCommissionable = cb.overrideTotal = cb.overrideFactor = 0.0;
    cx.CommissionRowsWritten = cleared;
  }
  for (int f = 0; f < 2; ++f) Zero(cx.FundHistory[f]);
  if (cx.ResultSet == 1) {
    const int r = RowsToClear(cx.FundHistoryRowsWritten);
    for (int f = 2; f < kFundSlots; ++f) ZeroRows(cx.FundHistory[f], r);
    cx.FundHistoryRowsWritten = cleared;
  }
  cx.YearRowsWritten = cleared;
}

// Coverage c's issue layer and its first row.
void OpenIssueLayer(UlContext& cx, int c) {
  const double face = cx.ScheduledFace[c][1];
  const int A = cx.CoverageIssueAge[c];
  Zero(cx.CoverageDeathBenefit[c]);
  Zero(cx.SurrenderChargeBase[c]);
  Zero(cx.CoverageTargetPremium[c]);
  Zero(cx.CoverageFaceAddition[c]);
  // Layer 1 only: a later layer's amounts are cleared when it opens, before any step reads them.
  Zero(cx.LayerAmount[c][0]);
  Zero(cx.LayerAmount[c][1]);
  cx.LayerCount[c] = 1;
  cx.CoverageFaceLimit[c] = std::min(4.0 * face, kNoLimitFace);
  cx.LayerUnits[c][1] = face * 0.001;
  cx.LayerStartYear[c][1] = 1;
  cx.CoverageEndYear[c] = cx.MaturityAge - A;
  cx.LayerIssueAge[c][1] = A;
  cx.LayerYearsLeft[c][1] = cx.MaturityAge - A;
  cx.LayerTaxRecord[c][1] = cx.CoverageTaxRecord[c];
  // The face of year 1 is the issue face (entry 0 is the face at issue).
  cx.CoverageFace[c][0] = face;
  cx.CoverageFace[c][1] = face;
  cx.LayerBand[c][1] = LayerBandOf(cx.LayerUnits[c][1]);
  const int T = cx.CoverageTermYears[c];
  cx.CoverageTermTo85[c] = T >= 1 && T - 1 + A <= 84;
  const int charged = std::min(cx.LastYear + 1, kYears);
  std::fill(cx.YearCoiCharges[c], cx.YearCoiCharges[c] + std::max(0, charged), 0.0);
  if (!cx.Rows) return;
  ReturnRows(*cx.Rows, cx.CurrentRows[c]);
  cx.CurrentRow[c] = nullptr;
  if (LayerRow* row = TakeLayerRow(*cx.Rows)) {
    row->units = cx.LayerUnits[c][1];
    row->issueAge = A;
    row->layer = 1;
    row->coverage = c;
    FillLayerRates(*row, cx, 1);
    AppendRow(cx.CurrentRows[c], row);
    cx.CurrentRow[c] = row;
  }
}

double CoveragesDeathBenefit(const UlContext& cx, int y) {
  double total = 0.0;
  for (int c : InForce(cx)) total += cx.CoverageDeathBenefit[c][y];
  return total;
}

void CarryIfZero(double (&a)[kYears], int y) {
  if (a[y] == 0.0) a[y] = a[y - 1];
}

}  // namespace

void RebuildInForceList(UlContext& cx) {
  const int count = CoverageTotal(cx);
  int at = 0;
  for (int c = 1; c <= count; ++c) {
    if (!cx.CoverageInForce[c]) continue;
    cx.InForceNext[at] = c;
    at = c;
  }
  cx.InForceNext[at] = count + 1;
}

void MarkLateYear(UlContext& cx, int y) {
  if (y <= 20 || cx.AllowNegativeValues || cx.ResultSet != 1 || y >= kYears || cx.YearMarked[y]) return;
  cx.YearMarked[y] = 1;
  ++cx.MarkedYearCount;
  cx.LastMarkedLateYear = std::max(cx.LastMarkedLateYear, y);
}

void RecomputeSurrenderValue(UlContext& cx, int y) { SetSurrenderValue(cx, y, SurrenderCharge(cx, y)); }


void RecordLapse(UlContext& cx, int& flag, int y) {
  flag = 1;
  if (cx.ResultSet == 1) {
    cx.ProgramLapseYear = std::min(cx.ProgramLapseYear, y);
    cx.LapseYear = y;
    // With negative values allowed nothing is floored: the accounts keep their values.
    if (!cx.AllowNegativeValues) {
      for (int f = 2; f < cx.FundSlotCount; ++f) cx.FundBalance[f] = 0.0;
      UpdateFundTotals(y, cx);
    }
    RecomputeSurrenderValue(cx, y);
  }
  MarkLateYear(cx, y);
}

double NetValueAvailable(const UlContext& cx, int y) {
  return std::max(0.0, cx.FundValue[y] + cx.LoanAccount[y] - SurrenderCharge(cx, y));
}

double AvailableValue(const UlContext& cx, int y) {
  return cx.AvailableIgnoresSurrenderCharge ? cx.FundValue[y] + cx.LoanAccount[y] : NetValueAvailable(cx, y);
}

void CarryLayerAmounts(UlContext& cx, int toYear, int fromYear, int c) {
  cx.CoverageFace[c][toYear] = cx.CoverageFace[c][fromYear];
  for (int j = 1; j <= cx.LayerCount[c]; ++j) cx.LayerAmount[c][j][toYear] = cx.LayerAmount[c][j][fromYear];
}

void ResetProjection(UlContext& cx) {
  // The layers an earlier trial or pass opened are its own: without this the list grows with every trial and
  // each lookup by id walks it.
  ZT_LAWC_DeleteCoveragesAfter(cx.TaxLayers, cx.TaxInputRecords);
  ZeroYearValues(cx);
  if (cx.IrrAccumulator) cx.IrrAccumulator->Reset();
  cx.IndexedIncrease = 0.0;
  cx.SideValue = 0.0;
  cx.MonthCarry[0] = cx.MonthCarry[1] = 0.0;
  cx.NetPremiumsPaid = 0.0;
  // The exempt test's withdrawals of this trial only: their totals start again with it.
  cx.ExemptTaxable = 0.0;
  cx.ExemptGross = 0.0;
  cx.ProgramBudget = 0.0;
  cx.ProgramCarry = 0.0;
  cx.ProgramSinglePremium = 0.0;
  cx.FundTotalRaw[1] = cx.GrossAccountValue[1] = 0.0;
  // Every slot of the fund array, and no further.
  Zero(cx.FundBalance);
  Zero(cx.DeathPayoutSlot);
  cx.DeathPayoutMade = 0;
  cx.AtRiskReduction = 0.0;
  cx.TaxWithheld = 0.0;
  cx.NetDeathBenefitYear1 = 0.0;
  cx.SurrenderTax = 0.0;
  cx.TotalDeathBenefit = 0.0;
  cx.Coverage1Ended = 0;
  Zero(cx.BonusTierForGood);
  Zero(cx.BonusTierDue);
  Zero(cx.BonusTierAmount);
  cx.YearBonus = 0.0;
  ZT_LAWC_FlushACB(cx.TaxLayers);
  // Every coverage is in force again at the start of a trial.
  const int count = CoverageTotal(cx);
  Zero(cx.CoverageInForce);
  for (int c = 1; c <= count; ++c) cx.CoverageInForce[c] = 1;
  RebuildInForceList(cx);
  // The insured of each coverage: coverage 1's is the primary person, the others' the person table's.
  Zero(cx.CoveragePerson);
  cx.CoveragePerson[1] = cx.PrimaryPerson;
  if (cx.PersonTable)
    for (int p = 1; p <= cx.InsuredCount && p < kMaxPersons; ++p) {
      const int c = cx.PersonTable->persons[p].coverage;
      if (c >= 2 && c <= count) cx.CoveragePerson[c] = p;
    }
  for (int c = 1; c <= count; ++c) OpenIssueLayer(cx, c);
  Zero(cx.PremiumSolveBlocks);
}

void StartPolicyYear(UlContext& cx, int y) {
  cx.RiderBase[y] = 0.0;
  cx.SideValue = 0.0;
  cx.SurrenderTax = 0.0;
  cx.TaxableGain[y] = 0.0;
  if (y == 1) {
    ResetProjection(cx);
    return;
  }
  cx.StartUnits[0] = 0.0;
  if (!cx.ACBFromTaxLayers) cx.PolicyACB[y] = cx.PolicyACB[y - 1];
  cx.UnpaidWithdrawals[y] = cx.UnpaidWithdrawals[y - 1];
  cx.FundValue[y] = round2(cx.FundValue[y - 1]);
  cx.GrossAccountValue[y] = round2(cx.GrossAccountValue[y - 1]);
  cx.AccountValue[y] = round2(cx.AccountValue[y - 1]);
  cx.FundTotalRaw[y] = cx.FundTotalRaw[y - 1];
  for (int c : InForce(cx)) {
    cx.CoverageFaceAddition[c][y] = cx.CoverageFaceAddition[c][std::max(1, y - 1)];
    CarryLayerAmounts(cx, y, y - 1, c);
    cx.StartUnits[c] = cx.CurrentRow[c] ? cx.CurrentRow[c]->units : 0.0;
  }
  if (cx.PremiumFloorEnds && y == cx.PremiumFloorEndYear + 1) cx.NetPremiumsPaid = 0.0;
}

namespace {

// The year values the year may write: its own row and, for changes carried forward, every row to the last year.
void NoteYearRows(UlContext& cx, int y) {
  const int rows = std::min(kYears, std::max({y, cx.LastYear, 1}) + 1);
  // A count of 0 is left: it is not known which rows are written, and the next clear clears every row.
  for (INT* written : {&cx.YearRowsWritten, &cx.CommissionRowsWritten, &cx.FundHistoryRowsWritten})
    if (*written > 0) *written = std::max(*written, rows);
}

void PolicyYear(UlContext& cx, int y) {
  const LaterStages& stages = cx.Stages;
  // 1-3
  StartPolicyYear(cx, y);
  NoteYearRows(cx, y);
  cx.TermRiderPremium[y] = TermRiderPremiumOf(cx, y);
  cx.CriticalIllnessAmount[y] = CriticalIllnessAmountOf(cx, y);
  cx.RiderReserve = RiderReserveOf(cx, y);
  cx.OpeningAvailable[y] = AvailableValue(cx, y);
  // 4: the surrender base and target amount of each coverage
  if (y == 1) {
    for (int c : InForce(cx)) {
      const int n = cx.LayerCount[c];
      cx.SurrenderChargeBase[c][n] = LayerSurrenderBase(cx, c, 1, cx.LayerStartYear[c][1], n);
      cx.CoverageTargetPremium[c][n] = LayerTargetPremium(cx, c, cx.LayerStartYear[c][1], n);
    }
    cx.FirstYearFlags[0] = cx.FirstYearFlags[1] = cx.FirstYearFlags[2] = 1;
  } else {
    for (int c : InForce(cx))
      if (cx.RatesSwitchAtAdultAge[c] && y == cx.RateSwitchAge - cx.CoverageIssueAge[c] + 1)
        cx.CoverageTargetPremium[c][y] = CoverageTargetSum(cx, c);
  }
  // 5
  if (cx.LoanProgram && stages.LoanProgramYearStart) stages.LoanProgramYearStart(cx, y);
  // 6
  if (y == 1) {
    if (cx.LoanProgram && cx.LoanProgramPremiumCovered && stages.LoanProgramPremium) stages.LoanProgramPremium(cx);
    if (stages.SetUpFirstYearPremium) stages.SetUpFirstYearPremium(cx);
    if (!cx.AllowNegativeValues && cx.ConceptCode == 11 && cx.PlannedPremium[1] > cx.PlannedPremium[0]) {
      const int last = std::min(100 - cx.CoverageIssueAge[1], kYears - 1);
      for (int i = 0; i <= last; ++i) cx.PlannedPremium[i] = cx.PlannedPremium[1];
    }
  } else {
    ScheduledFaceChanges(cx, y);
    IndexedFaceIncrease(cx, y);
    DeathBenefitOptionChange(cx, y);
    if (cx.LoanProgram && cx.LoanProgramPremiumCovered && stages.LoanProgramPremium) stages.LoanProgramPremium(cx);
    if (cx.ConceptCode == 8 && stages.ConceptEightPremium) stages.ConceptEightPremium(cx);
  }
  // 7: the commission premiums
  CommissionBlock& cb = cx.Commission;
  if (y == 1) {
    for (int c : InForce(cx)) {
      const int n = cx.LayerCount[c];
      cb.premium[c][n] = LayerCommissionPremium(cx, c, cx.LayerStartYear[c][1], 1, n);
      cb.premium[c + kProjectedCoverages][n] = LayerCommissionPremium2(cx, c, cx.LayerStartYear[c][1], 1, n);
    }
    cb.firstYearExcess[1] = FirstYearExcessAmount(cx);
  } else {
    for (int c : InForce(cx)) {
      CarryIfZero(cx.SurrenderChargeBase[c], y);
      CarryIfZero(cx.CoverageTargetPremium[c], y);
      CarryIfZero(cb.premium[c], y);
      CarryIfZero(cb.premium[c + kProjectedCoverages], y);
    }
    CarryIfZero(cb.firstYearExcess, y);
  }
  // 8-10
  cx.PremiumSolveValues[0] = cx.PremiumSolveValues[1] = cx.PremiumSolveValues[2] = 0.0;
  double rateSum = 0.0;
  cx.RiderBenefitCharges[y] = RiderBenefitChargesOf(cx, y, true, rateSum);
  const int option = cx.DeathBenefitOption[y];
  for (int c : InForce(cx))
    cx.CoverageDeathBenefit[c][y] = DeathBenefitByOption(
        InsuredAmount(cx, c, y), CoverageShare(cx, c, cx.GrossAccountValue[y]), cx.NetPremiumsPaid, option);
  if (y == 1)
    cx.NetDeathBenefitYear1 = CoveragesDeathBenefit(cx, 1) - cx.LoanBalance[1];
  else
    RecomputeSurrenderValue(cx, y);
  // 11-16
  if (y > 1) {
    cx.AnnualBenefitCharges[y] = AnnualBenefitChargesOf(cx, y, false, -1);
    if (stages.MaximumExemptPremium) stages.MaximumExemptPremium(cx, y);
    if (!cx.TwoPass && stages.ResolvePremiumCodes) stages.ResolvePremiumCodes(cx, y);
    if (cx.AllowNegativeValues && cx.AccountValue[y] < 0.0) cx.PlannedPremium[y] = cx.LumpSumDeposit[y] = 0.0;
  }
  if (cx.LoanProgram && cx.LoanProgramPremiumCovered && (cx.ConceptCode == 3 || cx.ConceptCode == 6)) {
    cx.PlannedPremium[y] = std::max(0.0, cx.PlannedPremium[y] - cx.ProgramPremium[y]);
    cx.ProgramSinglePremium = std::max(0.0, cx.ProgramSinglePremium - cx.ProgramPremium[y]);
  }
  if (stages.PremiumLimit) stages.PremiumLimit(cx, y);
  if (cx.PlannedPremium[y] + cx.LumpSumDeposit[y] != cx.RequestedPremium[y]) MarkLateYear(cx, y);
  // 17: the months, then the insured deaths of the year
  const bool lapsedBefore = cx.Lapsed != 0;
  if (!(cx.LoanProgram && !cx.TwoPass && cx.Lapsed)) {
    ProcessPolicyMonths(cx, y, option);
  } else {
    cx.ProgramCarry = 0.0;
    cx.MonthCarry[1] = 0.0;
  }
  const bool lapsedThisYear = !lapsedBefore && cx.Lapsed;
  ProcessInsuredDeaths(cx);
  // 18-19
  cx.RiderReserve = RiderReserveOf(cx, y);
  cx.ExemptValue[y] = AvailableValue(cx, y) + cx.RiderReserve;
  cx.AvailableForPremium[y] = NetValueAvailable(cx, y) + cx.RiderReserve;
  cx.RiderDeathBenefit[y] = RiderAmountsInForce(cx, y);
  cx.TargetPremiumAmount[y] = TargetPremiumAmountOf(cx, y, true);
  if (!cx.Lapsed && stages.ApplyExemptTest) stages.ApplyExemptTest(cx);
  cx.TargetPremiumAmount[y] = TargetPremiumAmountOf(cx, y, true);
  // 20
  if (cx.LoanProgram) {
    const int t = cx.CurrentYear;
    const double payment = !cx.Lapsed || lapsedThisYear ? cx.PlannedPremium[t] + cx.LumpSumDeposit[t] : 0.0;
    if (stages.LoanProgramYearEnd) stages.LoanProgramYearEnd(cx, payment);
  }
  // 21-23
  for (int c : InForce(cx)) {
    const double H = InsuredAmount(cx, c, y);
    cx.CoverageDeathBenefit[c][y] =
        c == cx.DesignatedCoverage ? DeathBenefitByOption(H, cx.GrossAccountValue[y], cx.NetPremiumsPaid, option) : H;
  }
  if (cx.ACBFromTaxLayers) cx.PolicyACB[y] = ZT_LAWC_GrabACB(cx.TaxLayers);
  cx.SurrenderTax = cx.TaxRate[y] / 100.0 * std::max(0.0, std::max(0.0, cx.SurrenderValue[y]) - std::max(0.0, cx.PolicyACB[y]));
  cx.SideFundValue[y] = cx.FundBalance[0] + cx.FundBalance[1];
  if (cx.AllowNegativeValues) cx.OutstandingPremium[y] += cx.ProgramCarry;
  // 24-26
  const int t = cx.CurrentYear;
  if (cx.OptionChangeOn && t == cx.OptionChangeYear) MarkLateYear(cx, t);
  if (!cx.AllowNegativeValues && cx.ResultSet == 1 && t >= 0 && t < kYears && !cx.YearMarked[t] && !cx.Lapsed) {
    cx.YearMarked[t] = 1;
    ++cx.MarkedYearCount;
  }
  if (cx.LoanProgram) {
    if (!cx.AllowNegativeValues && cx.ResultSet == 1) cx.ProjectionEndYear = t;
  } else if (!cx.AllowNegativeValues && cx.ResultSet == 1 && (t == cx.LastYear || cx.Lapsed)) {
    cx.ProjectionEndYear = std::min(cx.ProjectionEndYear, t);
  }
  // 27-30
  const double coverages = CoveragesDeathBenefit(cx, y);
  cx.TotalDeathBenefit = cx.RiderDeathBenefit[y] + coverages;
  double exceeded = 0.0;
  for (int c : InForce(cx))
    if (cx.CoverageFaceLimit[c] < InsuredAmount(cx, c, y)) exceeded = 1.0;
  cx.FaceLimitExceeded[y] = exceeded;
  AverageFundRate(y, cx);
  for (int f = 0; f < cx.FundSlotCount && f < kFundSlots; ++f) cx.FundHistory[f][y] = cx.FundBalance[f];
  // 31-33
  if (cx.LoansZiruruvited && y < cx.LapseYear) {
    cx.LoanProceeds[y] -= round2(cx.LoanInterestAmount[y] * 0.01 * cx.TaxRate[y]);
    cx.AfterTaxSurrenderValue[y] = (cx.SurrenderValue[y] - cx.SurrenderTax) + cx.SideFundValue[y] + cx.LoanProceeds[y];
    cx.AfterTaxDeathBenefit[y] = (coverages - cx.LoanBalance[y]) + cx.RiderDeathBenefit[y] +
                                 cx.CriticalIllnessAmount[y] + cx.LoanProceeds[y];
  }
  for (int k = 0; k < kPayoutSlots; ++k) cx.DeathPayoutHistory[k][y] = cx.DeathPayoutSlot[k];
  StoreRiderPayouts(cx);
  StoreRidersInForce(cx);
  StoreBenefitTotals(cx);
}

}  // namespace

void CalcPolicyYear(UlContext& cx, int y) {
  try {
    if (y < 1 || y >= kYears) return;
    // The year's bonus rate is worked out within the year; the first year's maximum exempt premium reads it
    // before that, and a projection's first year has no bonus of the last year of another projection.
    if (y == 1) cx.BonusRateOfYear = 0.0;
    PolicyYear(cx, y);
  } catch (const char* message) {
    CLog::PrintHeader(kSource, kGuardLine);
    CLog::Printf("Caught exception (%s)\n", message);
    throw;
  } catch (const CException& e) {
    CLog::PrintHeader(kSource, kGuardLine);
    CLog::Printf("Caught exception (%s)\n", e.data);
    throw;
  } catch (...) {
    CLog::PrintHeader(kSource, kGuardLine);
    CLog::Printf("Caught unknown exception\n");
    throw;
  }
}

}  // namespace NUL
