// The switch-year search over engine trials, with its value cache, and the one-year measure.
#include <cmath>
#include <vector>

#include "Dates.h"
#include "OptionYears.h"
#include "ResultReaders.h"
#include "SolverHandle.h"
#include "SolverText.h"
#include "SolverTrialBlock.h"

using pln::solver::kNone;

namespace {

// One search: the horizon the values are computed over, the values by number of code-2 years, and the last
// date of the first trial's results.
struct SwitchSearch {
  // Borrowed for the length of the search; the search struct frees nothing behind it.
  VAVEVI* h;
  // Starts as the n of OptionSwitchYears and may be lowered once, after the first trial.
  INT horizon;
  // kNone marks a count that has not been tried yet. Slot 0 is preset to 0.0, so no trial is run
  // for zero code-2 years.
  std::vector<double> values;
  LONG resultsEnd = VEC_NO_DATE;
  // One-shot request: the first trial that runs while it is set stores resultsEnd and clears it.
  bool wantEnd = false;
};

// Runs at most one trial per i: it marks the option vector, calculates, reads the value in the
// last year of the horizon and caches it. An i outside the cache gives 0.0 without a trial.
double OptionYearsValue(void* context, INT i) {
  auto* s = static_cast<SwitchSearch*>(context);
  if (i < 0 || i >= static_cast<INT>(s->values.size())) return 0.0;
  if (s->values[i] != kNone) return s->values[i];
  VAVEVI* h = s->h;
  TrialBlock* t = h->trialBlock;
  SetOptionYears(t->object14, i, s->horizon, t->startDate);
  const INT goalMode = t->goalMode;
  // The goal flag is 1 for this trial only; the block gets its own flag back before anything is
  // read.
  t->goalMode = 1;
  pln::solver::CalcTrial(h, t);
  t->goalMode = goalMode;
  double value = 0.0;
  // Without a result vector the value stays 0.0 and is cached like any other.
  if (HVector v = ResultVector(h, 8, 102, LAST_RESULT))
    VecGetValForPeriod(s->horizon - 1, v, t->startDate, 1, &value, nullptr);
  // The end date has to be read before DestroyResults below, because it comes from the same
  // results.
  if (s->wantEnd) {
    s->resultsEnd = ResultDate(h, 2, 106, LAST_RESULT);
    s->wantEnd = false;
  }
  pln::solver::DestroyResults(h);
  s->values[i] = value;
  return value;
}

}  // namespace

extern "C" {

// The stored answer is reused or a new search is run over trials. The trial block's end dates may
// be shortened meanwhile and are put back, but the option vector is rewritten on both paths.
double OptionSwitchYears(HVAVEVI h, SolveRecord* record) {
  TrialBlock* t = h->trialBlock;
  // Taken before TrialBlockLoadDates, so the block ends with the two dates it had on entry.
  const LONG savedEnd = t->endDate, savedRunEnd = t->runEnd;
  TrialBlockLoadDates(h->store, t);
  const LONG span = CalcModPeriodsBetweenJulians(t->fromDate, t->endDate, 1);
  const INT full = span > 0 ? static_cast<INT>(span) : 0;
  INT n = full;
  // The horizon ends before the first withdrawal or loan.
  for (INT object : {2, 3, 4, 5}) {
    HVector v = ObjectVector(t, object);
    // Each scan covers only the n left by the one before, so n can only shrink: a first entry at
    // index 7 in one vector and at index 4 in the next leaves n = 4.
    if (h->copyFlags[TrialCopyFlagOfObject(object)] || VecLen(v) > 1) n = LeadingZeroYears(v, n, t->fromDate);
  }
  const double hint = record->value;
  const double payments = YearsFingerprint(t->object0, n, t->fromDate);
  const double benefits = YearsFingerprint(t->object9, n, t->fromDate) + YearsFingerprint(t->object8, n, t->fromDate);
  double answer = hint;
  // The comparison of the sums is exact, so the slightest change of either one starts a new
  // search.
  if (!(hint > 0 && n >= hint && payments == record->spare1 && benefits == record->spare2)) {
    record->spare1 = payments;
    record->spare2 = benefits;
    SwitchSearch s{h, n, std::vector<double>(static_cast<size_t>(n) + 1, kNone)};
    s.values[0] = 0.0;
    pln::solver::DestroyResults(h);
    // The first trial uses the whole part of the hint if it lies in 1 to n, else the middle: with
    // no hint and n = 20, floor(21 * 0.5) gives k = 10.
    INT k = static_cast<INT>(std::floor(hint));
    if (k <= 0 || k > n) k = static_cast<INT>(std::floor((n + 1) * 0.5));
    s.wantEnd = k > 0;
    OptionYearsValue(&s, k);
    // Results that end early shorten the horizon and the trials that follow.
    const LONG ran = s.resultsEnd != VEC_NO_DATE ? CalcModPeriodsBetweenJulians(t->fromDate, s.resultsEnd, 1) : -1;
    // Results that run longer than n, or have no end date (ran = -1), leave the horizon as it is.
    if (ran >= 0 && ran < n) n = static_cast<INT>(ran);
    s.horizon = n;
    // Later trials stop one year past the horizon: n = 12 ends them 13 years after fromDate. The
    // dates are only ever moved earlier.
    const LONG end = pln::solver::AddYears(t->fromDate, n + 1);
    if (end > 0) {
      if (end < t->endDate) t->endDate = end;
      if (end < t->runEnd) t->runEnd = end;
    }
    answer = SwitchYearSearch(hint, k, n, full, OptionYearsValue, &s);
  }
  t->endDate = savedEnd;
  t->runEnd = savedRunEnd;
  // The marking covers the full span rather than the shortened n, so no year keeps a code left by
  // the last trial.
  SetOptionYears(t->object14, static_cast<INT>(std::floor(answer)), full, t->startDate);
  return answer;
}

double FirstYearValue(HVAVEVI h) {
  PartialTrial(h, pln::solver::AddYears(h->trialBlock->fromDate, 1));
  if (!h->resultMode) return pln::solver::RenderReal(h, 22);
  const INT n = h->store != nullptr ? SERFPEEK_NumSubClasses(h->store, 5) : 0;
  // Ordinals count from 1, so the count is also the ordinal of the last instance.
  HSCINSTANCE last = n > 0 ? SERFIO_OrdinaltoSCInstance(h->store, 5, n) : nullptr;
  double value = kNone;
  if (last != nullptr) {
    SERFIO_GetRealNum(last, 273, &value);
    SERFIO_DisposeSCInstance(last);
    // The handle must not keep a pointer to the instance that was just disposed.
    if (h->resultInstance == last) h->resultInstance = nullptr;
  }
  return value;
}

// The trial runs with x in place of the vector's start element. *result is left untouched when
// there is no current record or trial block, and for a method the switch does not list.
void OneYearMeasure(void* handle, double x, double* result) {
  VAVEVI* h = static_cast<VAVEVI*>(handle);
  const SolveRecord* r = h->currentSolve;
  TrialBlock* t = h->trialBlock;
  if (r == nullptr || t == nullptr) return;
  HVector v = ObjectVector(t, r->solveObject);
  double saved = 0.0;
  INT savedCode = 0;
  if (v != nullptr) {
    VecGetValForPeriod(0, v, t->startDate, 8, &saved, &savedCode);
    // Code 2 is kept with the trial value; any other code becomes 0 so that x counts as a plain
    // amount.
    VecSetValD(v, t->startDate, x, savedCode == 2 ? 2 : 0);
  }
  switch (r->method) {
    case 0: case 1: case 2: case 3: *result = OneDayItem20(h); break;
    case 4: case 5: case 6: case 7: *result = OneDayItem6(h); break;
    case 8: *result = FirstPeriodAmount(h); break;
    case 9: case 19: *result = OneDayItem5(h); break;
    case 10: *result = OneDayItem7(h); break;
    case 12: {
      // The first payment marked for the trial when it is a plain amount.
      HVector pay = t->object0;
      double value = 0.0;
      INT code = -1;
      if (pay != nullptr) VecGetValCodeD(pay, t->startDate, &value, &code);
      // The initial -1 keeps mark false when there is no payment vector.
      const bool mark = code == 0;
      if (mark) VecSetValD(pay, t->startDate, 0.0, 11);
      *result = FirstYearValue(h);
      // This undo comes before the one for v. Should both be the same vector, x is put back here
      // and the original element after it.
      if (mark) VecSetValD(pay, t->startDate, value, 0);
      break;
    }
    default: ReportSolverError(1); break;
  }
  if (v != nullptr) VecSetValD(v, t->startDate, saved, savedCode);
}

}  // extern "C"
