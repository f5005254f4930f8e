// The solves the solver adds on its own (payment, death-benefit and duration remedies), the lapse test that
// decides them, the policy-year table, and the duration operations over the solver's trial block.
#include "Remedies.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "Dates.h"
#include "GoalSeek.h"
#include "ResultReaders.h"
#include "SolverHandle.h"
#include "SolverText.h"
#include "SolverTrialBlock.h"
#include "TrialCallbacks.h"

using pln::solver::kNone;

namespace {

// One goal of the year table: its values and codes by policy year, where it asks something.
void TableGoal(HSCINSTANCE instance, INT kw, INT noGoal, const YearTable& t, LONG first, double** values,
               INT** codes, WORD* extent, INT* hasCode1) {
  *extent = t.years;
  // Without a vector, or when no year asks anything, both output arrays stay null while the extent
  // holds the year count. Test the pointers before using the extent.
  HVector v = nullptr;
  SERFUTIL_NilVector(instance, kw, &v);
  if (v == nullptr || t.years == 0) return;
  auto* vals = new double[t.years];
  auto* cods = new INT[t.years];
  INT last = -1;
  // The anniversaries (one past the last year as well) are the grid of the policy years from first.
  if (t.anniversaries[0] == first) {
    VecGetValCodeGrid(v, t.anniversaries, 1, t.years, vals, cods);
  } else {
    for (INT i = 0; i < t.years; ++i) {
      vals[i] = 0.0;
      cods[i] = 0;
      VecGetValForPeriod(i, v, first, 1, &vals[i], &cods[i]);
    }
  }
  // Trailing years without a goal are cut off: if the last asking year is index 11 of 30, the
  // extent becomes 12, though the arrays keep their full size.
  for (INT i = 0; i < t.years; ++i) {
    if (cods[i] != noGoal) last = i;
    if (cods[i] == 1) *hasCode1 = 1;
  }
  if (last < 0) {
    delete[] vals;
    delete[] cods;
    return;
  }
  *values = vals;
  *codes = cods;
  *extent = static_cast<WORD>(last + 1);
}

bool HasSlot(const SolveRecord* list, std::initializer_list<INT> slots) {
  for (const SolveRecord* r = list; r != nullptr; r = r->next)
    for (INT s : slots)
      if (r->slot == s) return true;
  return false;
}

// Records added later come first in the list. A record that could not be created is skipped.
void PutAtHead(VAVEVI* h, SolveRecord* r) {
  if (r == nullptr) return;
  r->next = h->solveList;
  h->solveList = r;
}

// A remedy record: kind 1, slot 1 unless said otherwise, marked as the solver's own (spare3).
SolveRecord* RemedyRecord(INT method, INT object, INT code, INT writeOption, INT slot, double start) {
  SolveRecord* r = SolveRecordCreate(1, method, object, code, writeOption, slot);
  if (r != nullptr) {
    r->startValue = start;
    r->spare3 = 1;
  }
  return r;
}

// The case block's schedule of object 0 or 8 replaced by a copy the handle owns.
HVector OwnedCopy(VAVEVI* h, INT object) {
  // The references let one body serve both schedules, each with its own ownership flag.
  TrialBlock* c = h->caseBlock;
  HVector& row = object == 8 ? c->object8 : c->object0;
  INT& owns = object == 8 ? h->ownsDeathBenefit : h->ownsPayment;
  HVector copy = VecCopy(row);
  // The old vector is destroyed only after it was copied, and only if the handle owned it. When
  // the copy fails the row becomes null and is marked as not owned.
  if (owns && row != nullptr) VecDestroy(row);
  row = copy;
  owns = copy != nullptr ? 1 : 0;
  return copy;
}

double ValueAtStart(HVector v, LONG date) { return v != nullptr ? VecGetValD(v, date) : kNone; }

// The code of the schedule's first day.
INT StartCode(HVector v, LONG start) {
  INT code = 0;
  if (v != nullptr) VecGetValForPeriod(0, v, start, 8, nullptr, &code);
  return code;
}

// Adapts ResolveElementCode to the untyped callback of DurationWriting.
void ResolveForDuration(void* h, double value, INT code, double factor, double* amount, INT* newCode) {
  ResolveElementCode(static_cast<VAVEVI*>(h), value, code, factor, amount, newCode);
}

// The result vector's value in policy year i: slot by slot for a yearly plain vector that holds every year.
double YearValue(HVector v, INT i, INT years, LONG start) {
  if (v->VectorType == VEC_PERIODIC && v->Mode == 1 && v->CountUsed >= years) return VecLLGetValI(v, i);
  double value = 0.0;
  VecGetValForPeriod(i, v, start, 1, &value, nullptr);
  return value;
}

// Turns fill-in codes of the payment schedule into solves. AddRemedySolves calls it right after
// LapseTest has run its trial.
void PaymentRemedy(VAVEVI* h) {
  HVector schedule = OwnedCopy(h, 0);
  const TrialBlock* c = h->caseBlock;
  // The start value for each record made here is read once, from the last results, before the
  // schedule is changed.
  const double start = ValueAtStart(ResultVector(h, 3, 245, LAST_RESULT), c->startDate);
  const INT convert = pln::solver::HelpInteger(h, 176);
  struct Remedy {
    INT elementCode, method, code, writeOption;
  };
  // Each row turns one element code into a method and a new element code. None of the new codes
  // (16, 9, 7, 8) is itself looked for, so a converted element is not picked up by a later row.
  static constexpr Remedy kRemedies[] = {{11, 1, 16, 0}, {6, 0, 9, 1}, {4, 2, 7, 2}, {5, 3, 8, 3}};
  for (const Remedy& m : kRemedies) {
    if (!VecContainsCode(schedule, m.elementCode)) continue;
    // With 0 a new record is put at the head of the list; otherwise the existing records are
    // converted, and an error is reported if that fails.
    if (convert == 0)
      PutAtHead(h, RemedyRecord(m.method, 0, m.code, m.writeOption, 1, start));
    else if (!ConvertRecords(h->solveList, 0, m.elementCode, m.method, m.code, start))
      ReportSolverError(10);
    // The elements lose their amount and carry the code that the solve was created with.
    VecReplaceSelectedVals(schedule, m.elementCode, 0.0, m.code, 0);
    h->copyFlags[TRIAL_FLAG_SCHEDULED_PAYMENT] = 1;
    h->paymentFillIn = 0;
  }
}

// The same exchange as in PaymentRemedy for the single code 8, which becomes 12. When the schedule
// has no such code, the owned copy remains but nothing else changes.
void BenefitRemedy(VAVEVI* h) {
  HVector benefit = OwnedCopy(h, 8);
  const TrialBlock* c = h->caseBlock;
  const double start = ValueAtStart(ResultVector(h, 4, 239, LAST_RESULT), c->startDate);
  const INT convert = pln::solver::HelpInteger(h, 180);
  if (!VecContainsCode(benefit, 8)) return;
  if (convert == 0)
    PutAtHead(h, RemedyRecord(1, 8, 12, 0, 1, start));
  else if (!ConvertRecords(h->solveList, 8, 8, 1, 12, start))
    ReportSolverError(10);
  VecReplaceSelectedVals(benefit, 8, 0.0, 12, 0);
  h->copyFlags[TRIAL_FLAG_DEATH_BENEFIT] = 1;
  h->deathBenefitFillIn = 0;
}

}  // namespace

extern "C" {

// The table owns its arrays. Goals that ask nothing have null arrays, which delete[] accepts.
void FreeYearTable(YearTable* table) {
  if (table == nullptr) return;
  delete[] table->goalAValues;
  delete[] table->goalACodes;
  delete[] table->goalBValues;
  delete[] table->goalBCodes;
  delete[] table->anniversaries;
  delete table;
}

void BuildYearTable(HVAVEVI h) {
  FreeYearTable(h->yearTable);
  // Cleared before the early return, so a case that needs no table is not left with a pointer to
  // the freed one.
  h->yearTable = nullptr;
  if (h->solveList == nullptr || h->caseInstance == nullptr || !pln::solver::HelpBoolean(h, 101)) return;
  HSCINSTANCE ci = h->caseInstance;
  const LONG first = SERFIO_GetJulian(ci, 180);
  auto* t = new YearTable{};
  // The count is limited to what a WORD can hold; with 0 years the table still has one
  // anniversary.
  t->years = static_cast<WORD>(std::clamp(PolicyYearCount(first, SERFIO_GetJulian(ci, 181)), 0, 65535));
  // Entry years is the day after the last year: the grid reads of the goals end there.
  t->anniversaries = new LONG[t->years + 1];
  const pln::ModPeriodDates anniversaries(first, 1);  // AddYears(first, i) for every i
  for (INT i = 0; i <= t->years; ++i) t->anniversaries[i] = anniversaries.At(i);
  // The codes that mean "no goal" differ: 5 for goal A and 4 for goal B.
  TableGoal(ci, 108, 5, *t, first, &t->goalAValues, &t->goalACodes, &t->goalAExtent, &t->goalAHasCode1);
  TableGoal(ci, 116, 4, *t, first, &t->goalBValues, &t->goalBCodes, &t->goalBExtent, &t->goalBHasCode1);
  h->yearTable = t;
}

// Overwrites both goal vectors in the case instance, runs one trial with input 0.0 and puts the
// vectors back. Without a case instance it returns 0.0, which the callers here take as no lapse.
double LapseTest(HVAVEVI h) {
  HSCINSTANCE ci = h->caseInstance;
  if (ci == nullptr) return 0.0;
  const INT goalTrial = h->goalTrial;
  // The flag covers only setting the input and running the trial; it is restored before the result
  // is read.
  h->goalTrial = 1;
  const LONG first = SERFIO_GetJulian(ci, 180);
  const INT years = PolicyYearCount(first, SERFIO_GetJulian(ci, 181));
  auto setEveryYear = [&](HVector v, INT code) {
    for (INT i = 0; i < years; ++i) VecSetValD(v, pln::solver::AddYears(first, i), 0.0, code);
  };
  // Goal A asks for a value of zero in every year; goal B asks nothing.
  HVector goalA = nullptr;
  SERFUTIL_NilVector(ci, 108, &goalA);
  const bool madeA = goalA == nullptr;
  if (madeA) {
    goalA = SERFUTIL_AllocDefaultVector(ci, 108, years);
    setEveryYear(goalA, 5);
  }
  // Both copies must be taken before setEveryYear overwrites the vectors, as they are the only
  // record of the old goals.
  HVector keepA = VecCopy(goalA);
  setEveryYear(goalA, 0);
  HVector goalB = nullptr;
  SERFUTIL_NilVector(ci, 116, &goalB);
  HVector keepB = VecCopy(goalB);
  if (goalB != nullptr) setEveryYear(goalB, 4);
  TrialSetInput(h, 0.0);
  TrialRun(h);
  // Saved after the run and put back at the end, so neither reading the result nor restoring the
  // goals can leave a different marker.
  const LONG marker = h->periodMarker;
  h->goalTrial = goalTrial;
  INT kind = TARGET_EVALUATED, tag = 0;
  double test = TrialResult(h, &kind, &tag);
  // A result classed as low counts as a lapse whatever number came with it.
  if (kind == TARGET_LOW) test = -1.0;
  // A case that had no goal A has none again (a default vector without codes could not say "no goal").
  if (madeA)
    SERFIO_PutVector(ci, 108, nullptr);
  else if (keepA != nullptr)
    VecOverlay(goalA, keepA);
  VecDestroy(keepA);
  // The old values are laid over the existing vector, so the instance keeps its vector object; the
  // copy is only a temporary.
  if (keepB != nullptr) VecOverlay(goalB, keepB);
  VecDestroy(keepB);
  h->periodMarker = marker;
  return test;
}

// Option 1 allows the payment remedy, 2 the benefit remedy and 3 both. The codes on the first day
// are checked first, so the trial in LapseTest runs only when a remedy could apply.
void AddRemedySolves(HVAVEVI h) {
  const TrialBlock* c = h->caseBlock;
  if (c == nullptr) return;
  const INT option = pln::solver::HelpInteger(h, 183);
  const INT paymentCode = StartCode(c->object0, c->startDate);
  const bool payment = (option == 1 || option == 3) &&
                       (paymentCode == 11 || paymentCode == 5 || paymentCode == 6 || paymentCode == 4);
  const bool benefit = (option == 2 || option == 3) && StartCode(c->object8, c->startDate) == 8;
  if (!payment && !benefit) return;
  if (LapseTest(h) >= 0) return;
  // When both qualify, only the death benefit is changed.
  if (benefit)
    BenefitRemedy(h);
  else
    PaymentRemedy(h);
}

void AddDurationRemedy(HVAVEVI h) {
  const SolveRecord* list = h->solveList;
  // A list that already has a duration solve gets no second one.
  if (HasSlot(list, {5})) return;
  // A lump-sum solve (slot 4) takes no duration; the copy flags stay as the rules set them, since a fill-in of
  // the schedule writes into the trial's copy.
  if (HasSlot(list, {4})) {
    h->durationMarking = 0;
    return;
  }
  const INT option = pln::solver::HelpInteger(h, 205);
  // Other solves are present, so no record is added; the schedule is only flagged for copying and,
  // with option 1, marked for a duration.
  if (HasSlot(list, {0, 1, 2})) {
    h->copyFlags[TRIAL_FLAG_SCHEDULED_PAYMENT] = 1;
    if (option == 1) h->durationMarking = 1;
    return;
  }
  HVector schedule = OwnedCopy(h, 0);
  h->copyFlags[TRIAL_FLAG_SCHEDULED_PAYMENT] = 1;
  if (LapseTest(h) >= 0) return;
  const TrialBlock* c = h->caseBlock;
  const INT unpaid = FirstUnpaidYear(schedule, c->startDate, c->endDate);
  // No solve is needed if every year after the first is paid or only the last one is empty: over
  // 20 years, an empty index 19 gives unpaid = 20.
  if (unpaid <= 0 || unpaid >= PolicyYearCount(c->startDate, c->endDate)) return;
  // Method 4 also remains after error 11 for an option that is neither 1 nor 2.
  INT method = 4;
  if (option == 2)
    method = 5;
  else if (option != 1)
    ReportSolverError(11);
  SolveRecord* r = RemedyRecord(method, 0, -1, 0, 5, kNone);
  // The first unpaid year becomes the record's value, from which DurationFillIn starts when this
  // record is the current one.
  if (r != nullptr) r->value = unpaid;
  PutAtHead(h, r);
}

// Code 5 with value 50, an engine item of 200 and factor 0.25 gives 50 / 100 * 200 = 100, then 25
// with code 0. Codes 10, 11, 12 and 21 ignore the value.
void ResolveElementCode(HVAVEVI h, double value, INT code, double factor, double* amount, INT* newCode) {
  double a = value;
  INT c = 0;
  switch (code) {
    case 4: a = OneDayItem20(h) * value; break;
    case 5: a = value / 100 * OneDayItem20(h); break;
    case 6: a = OneDayItem20(h) + value; break;
    case 10: a = OneDayItem6(h); break;
    case 11: a = OneDayItem20(h); break;
    case 12: a = OneDayItem7(h); break;
    case 21: a = FirstPeriodAmount(h); break;
    // Codes not listed are only scaled, and they stay in place.
    default: c = code; break;
  }
  *amount = a * factor;
  *newCode = c;
}

void ApplyDuration(HVAVEVI h, double x, LONG start, LONG end, HVector schedule) {
  // Without a current solve the method is -1, so a fraction is written; only method 4 suppresses
  // it.
  const DurationWriting writing{h->currentSolve != nullptr ? h->currentSolve->method : -1,
                                h->trialBlock != nullptr ? h->trialBlock->goalMode : 0,
                                h->parameters[VAVEVI_PARAM_PAYMENT_STEP], ResolveForDuration, h};
  ApplyDurationWith(&writing, x, start, end, schedule);
}

// Writes duration x into the trial block's schedule, calculates, and lets a lapse flag or a
// negative yearly value turn the answer to -1.0. The schedule is put back afterwards.
void DurationTest(void* handle, double x, double* y) {
  VAVEVI* h = static_cast<VAVEVI*>(handle);
  TrialBlock* t = h->trialBlock;
  *y = 1.0;
  if (t == nullptr) return;
  HVector keep = VecCopy(t->object0);
  ApplyDuration(h, x, t->startDate, t->endDate, t->object0);
  pln::solver::CalcTrial(h, t);
  if (ResultBoolean(h, 16, 248, LAST_RESULT) || (h->resultMode && ResultBoolean(h, 16, 154, LAST_RESULT))) {
    *y = -1.0;
  } else if (HVector values = ResultVector(h, 8, 102, LAST_RESULT)) {
    const INT years = PolicyYearCount(t->startDate, t->endDate);
    // The check starts one year before the payments stop, since earlier years are not tested: x =
    // 7.25 starts at index 6, x = 0 at index 0.
    for (INT i = std::max(static_cast<INT>(std::floor(x)) - 1, 0); i < years; ++i) {
      if (YearValue(values, i, years, t->startDate) < 0) {
        *y = -1.0;
        break;
      }
    }
  }
  // The search's own trials leave no results behind.
  pln::solver::DestroyResults(h);
  // Restores the contents of the same vector, so pointers to it stay valid.
  if (keep != nullptr) VecOverlay(t->object0, keep);
  VecDestroy(keep);
}

// Tests the record's current duration first and then searches only the side where the shortest one
// can lie. The trials undo their changes, so the result is written to the schedule at the end.
void DurationFillIn(HVAVEVI h, double* result, double step) {
  TrialBlock* t = h->trialBlock;
  if (t == nullptr || h->currentSolve == nullptr) return;
  const INT goalMode = t->goalMode;
  // The goal flag stays 1 through the final write as well, so in slot mode the fractional payment
  // is not rounded.
  t->goalMode = 1;
  // One less than FirstUnpaidYear, so -1 when it finds no unpaid year.
  const double lower = FirstUnpaidYear(t->object0, t->startDate, t->endDate) - 1;
  const double upper = PolicyYearCount(t->startDate, t->endDate);
  const double current = h->currentSolve->value;
  *result = current;
  auto search = [&](double from, double to) {
    // An empty range is skipped and *result keeps the value set before the call.
    if (to > from) RootFind(DurationTest, h, 1, result, 0.0, from, to, 0.0, step);
  };
  if (current > lower && current <= upper) {
    double y = 0.0;
    DurationTest(h, current, &y);
    if (y > 0) {
      double shorter = 0.0;
      DurationTest(h, current - step, &shorter);
      // If one step less already fails, the current duration is the shortest within a step and
      // stays.
      if (shorter > 0) {
        *result = current - step;
        search(lower, current - step);
      }
    } else {
      search(current, upper);
    }
  } else {
    *result = std::floor((lower + upper) / 2);
    // With no usable start the middle of the range serves as the guess: 4 and 20 give 12.
    search(lower, upper);
  }
  ApplyDuration(h, *result, t->startDate, t->endDate, t->object0);
  t->goalMode = goalMode;
}

}  // extern "C"
