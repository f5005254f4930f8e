/*
 * Runs one trial of a policy projection: its schedules are loaded into the context, one of the
 * drivers projects the policy year by year, and the rows and tables of each pass are given back.
 * CalcTrialGuarded wraps CalcTrial, which calls AllocTrialVectors before choosing the driver,
 * because the drivers depend on the last year and the schedules it sets. All of them work on the
 * one UlContext, so a driver that runs several passes must reset the year, lapse and accumulator
 * fields in between. Result set 1 reads its premiums, deposits and withdrawals from the trial
 * block and does the solving or searching; later sets take those three from stored vectors.
 */
#include "Trials.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Context.h"
#include "Dates.h"
#include "PremiumStages.h"
#include "Log.h"
#include "sharedcore/IRR.h"
#include "ModChain.h"
#include "ANNLOOP.h"
#include "Commissions.h"
#include "CoverageLayers.h"
#include "ResultStore.h"
#include "Vavevi.h"

namespace NUL {
namespace {

// Class numbers under which ExistingInstance looks up records in the store.
constexpr INT kCaseClass = 4;
constexpr INT kResultClass = 5;
constexpr INT kSummaryClass = 258;
constexpr INT kProposalClass = 256;


// The year loop of the drivers; the bisection's loop does not go on after a lapse for KeepProjecting.
void RunYears(UlContext& cx, bool bisection) {
  do {
    CalcPolicyYear(cx, cx.CurrentYear);
    StoreYearResults(cx);
    ++cx.CurrentYear;
  } while (cx.CurrentYear <= cx.LastYear &&
           ((!bisection && cx.KeepProjecting) || cx.AllowNegativeValues || !cx.Lapsed));
}

void EndPass(UlContext& cx) {
  ReturnCurrentLayerRows(cx);
  ReturnSavedLayerRows(cx);
  ReleaseResultTables(cx);
}

void StoreIrr(UlContext& cx) {
  // The rate of return is read from the store only: a search trial's would be overwritten by the closing one.
  if (cx.Trial.Solving || cx.Trial.SearchTrial) return;
  CalcTrialIRR(cx, cx.CurrentYear);
  StoreIRRResults(cx, cx.CurrentYear);
}

// The days policy years 1 ... last + 1 start on from start (AdjustJulianByModPeriods(start, y - 1, 1)), kept from
// one trial to the next: every trial of a calculation reads its schedules on the same years.
const LONG* YearStarts(TrialState& t, LONG start, int last) {
  static_assert(sizeof(TrialState::YearStarts) / sizeof(LONG) == kYears + 1);
  // The days are computed again only for another start or a longer span: after a trial of 40 years
  // has filled 41 entries, one of 30 years from the same start reuses them. The extra entry is the
  // day the last year ends.
  if (t.YearStartsFrom != start || t.YearStartsCount < last + 1) {
    const int count = std::min(std::max(last + 1, t.YearStartsFrom == start ? t.YearStartsCount : 0), kYears + 1);
    for (int p = 0; p < count; ++p) t.YearStarts[p] = AdjustJulianByModPeriods(start, p, 1);
    t.YearStartsFrom = start;
    t.YearStartsCount = count;
  }
  return t.YearStarts;
}

// Puts the saved rates back so that a plain trial does not start from rates an earlier one
// changed. Riders count from 1, and empty slots are skipped.
void RestoreTermRiderRates(UlContext& cx) {
  for (int i = 1; i <= cx.TermCount; ++i)
    if (TermRider* r = cx.TermRiders[i]) std::memcpy(r->etpRates, r->savedEtp, sizeof r->savedEtp);
}

}  // namespace

void ReportUnsettled(UlContext& cx, const char* what, double value) {
  ++cx.Trial.TrialsUnsettled;
  CLog::PrintHeader("Trials", __LINE__);
  CLog::Printf("%s did not settle; the best value found (%.2f) is kept\n", what, value);
}

// An exception stops here and is logged instead of reaching the caller. It can come from the
// set-up as well as from a pass, so EndPass has to cope with a trial that has no rows yet.
void CalcTrialGuarded(UlContext& cx, const TrialBlock& block) {
  try {
    CalcTrial(cx, block);
  } catch (...) {
    // The pass's rows and handle tables are given back as its end would.
    EndPass(cx);
    CLog::PrintHeader("Trials", __LINE__);
    CLog::Printf("The trial of result set %d ended in year %d\n", cx.ResultSet, cx.CurrentYear);
  }
}

void CalcTrial(UlContext& cx, const TrialBlock& block) {
  InstallPremiumStages(cx);
  cx.CurrentYear = 1;
  cx.Trial.Solving = block.solving != 0;
  cx.Trial.SearchTrial = cx.Solver && VAVEVI_SearchTrial(cx.Solver) ? 1 : 0;
  AllocTrialVectors(cx, cx.DiduStore, block);
  cx.Lapsed = 0;
  cx.IrrAccumulator->Reset();
  cx.BonusForfeited = 0;
  // A lapse year one past the last year stands for no lapse. It can be set only now, as
  // AllocTrialVectors determines LastYear.
  cx.LapseYear = cx.ProgramLapseYear = cx.LastYear + 1;
  cx.KeepProjecting = cx.LoanProgram ? 1 : 0;

  double fees[std::size(cx.CoverageFee)];
  // Entries 0 to CoverageCount are saved, as far as the array reaches, and put back after the
  // driver, so changes the passes make to the fees do not carry into the next trial.
  const int fee_count = std::clamp<int>(cx.CoverageCount + 1, 0, std::size(cx.CoverageFee));
  std::copy(cx.CoverageFee, cx.CoverageFee + fee_count, fees);
  switch (cx.TrialMode) {
    case kTrialPlain:
      RunTrialPlain(cx);
      break;
    case kTrialPlainTo100:
      // Premiums stop in the policy year that begins at age 100: with an issue age of 35 that is
      // year 66, when 65 years have passed.
      if (!cx.AllowNegativeValues)
        for (int y = std::max(101 - cx.CoverageIssueAge[1], 0); y < kYears; ++y) cx.PlannedPremium[y] = 0.0;
      RunTrialPlain(cx);
      break;
    case kTrialTwoPass:
      RunTrialTwoPass(cx);
      break;
    case kTrialBisection:
      RunTrialBisection(cx);
      break;
    default:
      break;  // no projection
  }
  std::copy(fees, fees + fee_count, cx.CoverageFee);
  cx.Trial.PolicyEndDate = AdjustJulianByModPeriods(cx.PolicyDate, cx.LastYear, 1);
}

void RunTrialPlain(UlContext& cx) {
  RestoreTermRiderRates(cx);
  cx.SolveYear = 100;
  cx.SolveConverged = 0;
  cx.SolveDone = 1;
  RunYears(cx, false);
  if (!cx.LoanProgram && !cx.AllowNegativeValues && cx.ResultSet == 1) StoreIrr(cx);
  EndPass(cx);
}

// Repeats the projection until the payment solve reports done or the pass limit is reached. The
// solve is started only for result set 1 with TwoPass on; otherwise SolveDone is already 1 when
// the first pass begins.
void RunTrialTwoPass(UlContext& cx) {
  if (cx.ResultSet == 1 && cx.TwoPass) {
    cx.HighPayment = 1e17;
    cx.SolveYear = 1;
    cx.SolveDone = 0;
    cx.WithdrawalsZiruruvited = 1;
    cx.SolveRestart = 1;
    cx.SolveConverged = 0;
    BeginPaymentSolve(cx);
  } else {
    cx.SolveYear = 100;
    cx.SolveDone = 1;
    cx.SolveConverged = 0;
  }
  int passes = 0;
  do {
    RunYears(cx, false);
    if (cx.TwoPass) {
      cx.LapseYear = 100;
      // AdvanceSolve runs while CurrentYear, Lapsed and the accumulator still show how the pass
      // ended and before EndPass releases its tables; the resets after it prepare the next pass.
      AdvanceSolve(cx);
      cx.IrrAccumulator->Reset();
      cx.CurrentYear = 1;
      cx.Lapsed = 0;
      cx.KeepProjecting = 1;
    }
    EndPass(cx);
  } while (!cx.SolveDone && ++passes < kTwoPassPassLimit);
  if (!cx.SolveDone) {
    cx.SolveDone = 1;
    ReportUnsettled(cx, "The loan-program payment solve", cx.NextPayment);
  }
}

// Each pass projects one level face, and BisectionStep turns the fund at the end of the test year
// into the face for the next. The planned premiums and withdrawals are saved first and restored
// before every pass, so all faces are tested on the same schedules.
void RunTrialBisection(UlContext& cx) {
  double premium[kYears], withdrawal[kYears];
  std::copy(cx.PlannedPremium, cx.PlannedPremium + kYears, premium);
  std::copy(cx.RequestedWithdrawal, cx.RequestedWithdrawal + kYears, withdrawal);

  Bisection& b = cx.Trial.Search;
  b = Bisection{};
  if (cx.ResultSet == 1) cx.Trial.BisectionLowSaved = cx.RequestedFace[1][1];
  b.low = cx.Trial.BisectionLowSaved;
  // Only result set 1 searches; the further result sets and the solver's intermediate trials run one pass with
  // the face that result set 1 found.
  bool searching = cx.ResultSet == 1;
  bool done = false;
  while (!done) {
    std::copy(premium, premium + kYears, cx.PlannedPremium);
    cx.IrrAccumulator->Reset();
    cx.LapseYear = cx.ProgramLapseYear = cx.LastYear + 1;
    cx.CurrentYear = 1;
    cx.LastMarkedLateYear = 1;
    cx.ProjectionEndYear = 100;
    cx.Lapsed = 0;
    cx.KeepProjecting = 1;
    // The amount under test, level: the face of year 1 and no change in the later years.
    cx.ScheduledFace[1][1] = cx.RequestedFace[1][1];
    std::fill(cx.ScheduledFace[1] + 2, cx.ScheduledFace[1] + 101, 0.0);
    std::copy(withdrawal, withdrawal + kYears, cx.RequestedWithdrawal);
    RunYears(cx, true);
    cx.ProgramLapseYear = cx.LapseYear;

    if (cx.ResultSet == 1) {
      // Without a lapse in a 40-year trial, LapseYear and CurrentYear both end at 41, so the last
      // marked year and the marked count are 40.
      cx.ProjectionEndYear = cx.LapseYear;
      cx.LastMarkedLateYear = cx.LapseYear - 1;
      cx.MarkedYearCount = std::min(cx.LapseYear, cx.CurrentYear - 1);
    }
    // Once the search is over, the pass just run was the closing one with the final face.
    done = !searching;
    if (searching) {
      if (cx.BisectionYear == 0) {
        cx.BisectionYear = 1;
        if (HSCINSTANCE p = ExistingInstance(cx.DiduStore, kProposalClass, 1)) SERFIO_PutInteger(p, 788, 1);
      }
      // The clamp only keeps the index inside the fund history; BisectionYear itself stays as it
      // was.
      const int k = std::clamp(cx.BisectionYear, 1, kYears - 1);
      const double tested = cx.RequestedFace[1][1];
      const double next = BisectionStep(b, cx.FundHistory[0][k]);
      cx.RequestedFace[1][1] = next;
      // On finishing, next is the largest face known to pass. If the last pass tested exactly that
      // face, its results stand; if it tested a larger one that failed, another pass runs with
      // next so that the stored results belong to it.
      if (b.finished) {
        searching = false;
        if (!b.settled) ReportUnsettled(cx, "The largest-face search", next);
        // The last pass tested another face: the results are those of the face found.
        done = next == tested;
      }
    }
    if (done && cx.ResultSet == 1 && !cx.AllowNegativeValues) StoreIrr(cx);
    EndPass(cx);
  }
}

// Fills the context for one trial from the block and the store. The steps depend on their order:
// LastYear from step 3 bounds the schedules read later, and the minimums and flags in the context
// must be set before the call.
void AllocTrialVectors(UlContext& cx, HDIDU store, const TrialBlock& block) {
  const HSCINSTANCE policy = ExistingInstance(store, kCaseClass, 1);
  const LONG start = block.startDate;
  // 1. the death-benefit vector's first code
  cx.Trial.Code10 = policy && VecGetCodeP(SERFIO_GetVector(policy, 113), start, 1, 0) == 10;
  // 2.
  cx.AllowNegativeValues = block.goalMode;
  cx.ResultSet = block.resultSet;
  // 3. years
  const int maturity = cx.MaturityAge - cx.CoverageIssueAge[cx.DesignatedCoverage];
  // The shorter of the block's span and the years to maturity counts, but at least one year. A
  // 70-year block with maturity at 100 and issue at 45 gives 55. The next line keeps LastYear a
  // valid index into the yearly arrays.
  cx.LastYear = std::max(std::min(CalcModPeriodsBetweenJulians(block.endDate, start, 1), maturity), 1);
  cx.LastYear = std::min(cx.LastYear, kYears - 1);
  if (cx.ResultSet == 1) cx.ProjectionEndYear = 100;
  const int last = cx.LastYear;
  // 4. work arrays of the trial
  std::fill(cx.UnpaidWithdrawals, cx.UnpaidWithdrawals + last + 1, 0.0);
  std::fill(cx.ExemptExcessTotal, cx.ExemptExcessTotal + last + 1, 0.0);
  std::fill(cx.ExemptWithdrawals, cx.ExemptWithdrawals + last + 1, 0.0);
  // 5.
  (cx.Trial.SetUpFundAccounts ? cx.Trial.SetUpFundAccounts : &SetUpFundAccounts)(cx);
  // 6.
  cx.Trial.LumpSumsPresent = 0;
  cx.WithdrawalsZiruruvited = 0;
  cx.WithdrawalRuleSet = block.kw103 != 2;
  // 7. payment months
  static constexpr int kMonths[5][12] = {{1}, {1}, {1, 7}, {1, 4, 7, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
  static constexpr int kCounts[5] = {1, 1, 2, 4, 12};
  // A mode outside 1 to 4 is treated as 1, a single payment in month 1. Mode 3 marks months 1, 4,
  // 7 and 10; the count stops the loop before the zeros that pad the shorter rows.
  const int mode = cx.PremiumMode >= 1 && cx.PremiumMode <= 4 ? cx.PremiumMode : 1;
  std::fill(cx.PaymentMonth, cx.PaymentMonth + 13, 0);
  cx.PremiumModeCount = kCounts[mode];
  for (int i = 0; i < kCounts[mode]; ++i) cx.PaymentMonth[kMonths[mode][i]] = 1;

  // 8. sources: the trial block for result set 1, the ziruruvited values for the others
  HVector premium = block.object0, deposit = block.object1, withdrawal = block.object2;
  const bool first = cx.ResultSet == 1;
  if (!first) {
    const HSCINSTANCE r1 = ExistingInstance(store, kResultClass, 1);
    const HSCINSTANCE sum = ExistingInstance(store, kSummaryClass, 1);
    premium = r1 ? SERFIO_GetVector(r1, 245) : nullptr;
    deposit = r1 ? SERFIO_GetVector(r1, 244) : nullptr;
    withdrawal = sum ? SERFIO_GetVector(sum, 336) : nullptr;
  }
  auto ValueCode = [start](HVector v, int y, double* value, INT* code) {
    *value = 0.0;
    *code = 0;
    if (v) VecGetValCodeP(v, start, 1, y - 1, value, code);
  };
  // A schedule's years 1 ... last at once: values[y - 1], codes[y - 1].
  const LONG* starts = YearStarts(cx.Trial, start, last);
  double values[kYears];
  INT codes[kYears];
  // Every call overwrites values and codes, so a schedule must be used up before the next is read.
  // Each schedule has its own memo number; sharing one would make two schedules displace each
  // other.
  auto Years = [&](HVector v, int schedule) {
    ReadScheduleYears(cx.Trial.Schedules[schedule], v, starts, last, values, codes);
  };

  // 9. planned premiums and their codes
  Years(premium, 0);
  // Later result sets pass code 0, so a stored premium, including a negative premium code, goes
  // through unchanged.
  for (int y = 1; y <= last; ++y) cx.PlannedPremium[y] = PlannedPremiumOf(values[y - 1], first ? codes[y - 1] : 0);
  cx.PlannedPremium[0] = cx.PlannedPremium[1];

  // 10. lump sums
  Years(deposit, 1);
  for (int y = 1; y <= last; ++y) {
    double x = values[y - 1];
    const INT code = codes[y - 1];
    x = code != 0 ? 0.0 : x;
    // A deposit below the minimum is dropped, not raised: with a minimum of 500, 300 becomes 0.
    if (x > 0.0 && x < cx.MinimumLumpSum) x = 0.0;
    if (x > 0.0) cx.Trial.LumpSumsPresent = 1;
    cx.LumpSumDeposit[y] = x;
  }

  // 11. withdrawals
  std::fill(cx.RequestedWithdrawal, cx.RequestedWithdrawal + kYears, 0.0);
  std::fill(cx.ProgramWithdrawal, cx.ProgramWithdrawal + kYears, 0.0);
  // The first year with an uncoded amount above 1 supplies the total and the starting year of the
  // spread, and the search ends there. Years the spread does not reach keep the zeros filled in
  // above.
  if (cx.ScheduledWithdrawalOn) {
    cx.WithdrawalsZiruruvited = 1;
    for (int y = 1; y <= last; ++y) {
      double x;
      INT code;
      ValueCode(withdrawal, y, &x, &code);
      if (code == 0 && x > 1.0) {
        SpreadScheduledWithdrawal(x, cx.ScheduledWithdrawalAmount, cx.ScheduledWithdrawalRate, y, last,
                                  cx.RequestedWithdrawal);
        break;
      }
    }
  } else {
    Years(withdrawal, 2);
    for (int y = 1; y <= last; ++y) {
      double x = values[y - 1];
      const INT code = codes[y - 1];
      x = code != 0 ? 0.0 : x;
      // ProgramWithdrawal keeps the full amount while the request is halved after the loan start
      // year. With a start in year 10 and 1000 a year, year 10 requests 1000 and year 11 requests
      // 500.
      if (cx.LoanProgram) {
        cx.ProgramWithdrawal[y] = x;
        if (y > cx.LoanStartYear) x *= 0.5;
      }
      if (x > 0.0) cx.WithdrawalsZiruruvited = 1;
      cx.RequestedWithdrawal[y] = x;
    }
  }

  // 12. tax rates
  const HVector tax = block.vector197;
  const bool taxByYear = VecLLGetPhyCountUsed(tax) > 1;
  if (taxByYear) {
    Years(tax, 3);
    std::copy(values, values + last, cx.TaxRate + 1);
  } else {
    cx.TaxRate[1] = tax ? VecGetValP(tax, start, 1, 0) : 0.0;
    std::fill(cx.TaxRate + 2, cx.TaxRate + last + 1, cx.TaxRate[1]);
  }

  // 13. death-benefit option, the same in every year
  INT code = block.object14 ? VecGetCodeP(block.object14, start, 1, 0) : 0;
  // For rate kind 1 only codes 2 and 51 are kept, so codes 1 and 50 also end up as option 2. A
  // missing vector reads as code 0, which gives option 2 as well.
  if (cx.CoverageRateKind[1] == 1 && code != 2 && code != 51) code = 2;
  const int option = code == 1 ? 1 : code == 50 ? 3 : code == 51 ? 4 : 2;
  std::fill(cx.DeathBenefitOption, cx.DeathBenefitOption + kYears, option);
  const HSCINSTANCE proposal = ExistingInstance(store, kProposalClass, 1);
  if (option == 3) {
    double rate = 0.0;
    if (proposal) SERFIO_GetRealNum(proposal, 113, &rate);
    // Without a proposal record the rate starts at 0 and the year at 0, and the clamps lift them
    // to the lowest allowed values. The lower limit must not exceed the upper one, as std::clamp
    // requires.
    cx.IndexingRate = std::clamp(rate, Mod_HelpReal(cx.Chain, 1001), Mod_HelpReal(cx.Chain, 1002));
    cx.IndexingEndYear = std::clamp(proposal ? SERFIO_GetInteger(proposal, 114) : 0, 1, last);
  } else {
    cx.IndexingRate = 0.0;
    cx.IndexingEndYear = 0;
  }
  if (option == 3 || option == 4) cx.ReducedMinimumOn = 0;

  // 14. coverage 1's face (result set 1; the others keep what it found)
  if (first) {
    const HVector face = block.object8;
    const bool byYear = VecLLGetPhyCountUsed(face) > 1;
    double previous = 0.0, x = 0.0;
    INT c = 0;
    if (byYear) Years(face, 4);
    std::fill(cx.RequestedFace[1], cx.RequestedFace[1] + kYears, 0.0);
    for (int y = 1; y <= last; ++y) {
      if (byYear) {
        x = values[y - 1];
        c = codes[y - 1];
      } else if (y == 1) {
        ValueCode(face, y, &x, &c);
      }
      if (c != 0) {
        cx.RequestedFace[1][y] = y == 1 ? cx.MinimumFace : 0.0;
        previous = x;
        continue;
      }
      // The added 2 raises the first year's face, 100000 to 100002, but cancels out in the change
      // between two uncoded years.
      const double value = x + (cx.Trial.Code10 && !cx.AllowNegativeValues ? 2.0 : 0.0);
      if (y == 1) {
        double f = value;
        if (!cx.HeadOfficeMode) f = std::min(std::max(f, cx.MinimumFace), cx.MaximumFace);
        cx.RequestedFace[1][1] = f;
      } else {
        double d = value - previous;
        // Changes smaller than their own minimum are ignored: with a minimum increase of 25000, a
        // rise of 10000 is stored as 0.
        if ((d > 0.0 && d < cx.MinimumFaceIncrease) || (d < 0.0 && -d < cx.MinimumFaceDecrease)) d = 0.0;
        cx.RequestedFace[1][y] = d;
      }
      previous = value;
    }
  }
  // 15.
  std::copy(cx.RequestedFace[1], cx.RequestedFace[1] + kYears, cx.ScheduledFace[1]);
}

}  // namespace NUL
