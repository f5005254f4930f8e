// The solver's result readers, short trials and goal-measure parts.
#include "ResultReaders.h"

#include <algorithm>

#include "SolverText.h"

namespace {

using pln::solver::kNone;

constexpr INT kResults = 5;  // subclass of the engine's result instances

// Instances are numbered from 1, so the count is itself the ordinal of the last one. Callers check
// the handle first, because h is dereferenced here. The result is null when there is no store or
// no subclass-5 instance.
HSCINSTANCE LastResult(const VAVEVI* h) {
  const INT n = h->store ? SERFPEEK_NumSubClasses(h->store, kResults) : 0;
  return n > 0 ? SERFIO_OrdinaltoSCInstance(h->store, kResults, n) : nullptr;
}

HSCINSTANCE From(const VAVEVI* h, ResultSource source) {
  return source == RESULT_INSTANCE ? h->resultInstance : LastResult(h);
}

// A null vector gives -1e32 rather than 0, so the goal measures can tell a value that is not there
// from a real zero.
double ValueAt(HVector v, LONG date) { return v ? VecGetValD(v, date) : kNone; }

// Unlike ValueAt, this turns both a null vector and a no-value answer into 0, because
// AccumulateAtInterest adds the amounts up and a single -1e32 would swamp the balance.
double ValueForPeriod(HVector v, LONG base, INT period) {
  if (!v) return 0.0;
  double value = 0.0;
  VecGetValForPeriod(period, v, base, 1, &value, nullptr);
  return value == kNone ? 0.0 : value;
}

// A one-day trial and the real result the reader takes from it; in keyword-store mode the instance the trial
// made is disposed of.
template <typename Read>
void OneDay(VAVEVI* h, Read read) {
  if (!pln::solver::Valid(h) || !h->trialBlock) return;
  // The count taken before the trial tells whether the trial made an instance. If it made none,
  // the last instance belongs to an earlier calculation and must stay.
  const INT before = h->resultMode ? ResultCount(h) : 0;
  PartialTrial(h, h->trialBlock->fromDate + 1);
  // The read has to come before the disposal below, since a LAST_RESULT reader takes its value
  // from that very instance.
  read();
  if (h->resultMode && ResultCount(h) > before)
    if (HSCINSTANCE made = LastResult(h)) {
      // The handle must not keep a pointer to an instance that is about to be disposed of.
      if (h->resultInstance == made) h->resultInstance = nullptr;
      SERFIO_DisposeSCInstance(made);
    }
}

double OneDayReal(VAVEVI* h, INT item, INT kw) {
  // The value stays -1e32 when OneDay returns early for an invalid handle or no trial block,
  // because the read then never runs.
  double v = kNone;
  OneDay(h, [&] { v = ResultReal(h, item, kw, LAST_RESULT); });
  return v;
}

// Type 1 of the required value of goal measure A: the goal payments accumulated at the case's rate.
double AccumulatedGoal(VAVEVI* h, LONG date, double goal) {
  // Without a case instance both stay 0: the payments are accumulated at rate 0 and the sum is not
  // scaled.
  double rate = 0.0, factor = 0.0;
  if (h->caseInstance) {
    SERFIO_GetRealNum(h->caseInstance, 178, &rate);
    SERFIO_GetRealNum(h->caseInstance, 285, &factor);
  }
  double r = AccumulateAtInterest(h, ResultsFirstDate(h), date + 1, ResultVector(h, 11, 234, RESULT_INSTANCE),
                                  ResultVector(h, 12, 235, RESULT_INSTANCE), ResultVector(h, 24, 233, RESULT_INSTANCE),
                                  0.0, rate);
  // The goal is added before the floor and the factor is applied last. An accumulation of 1000
  // with goal 200 and factor 0.5 gives 600; one of -500 with goal 200 gives 0.
  r = std::max(r + goal, 0.0);
  return factor > 0.0 ? r * factor : r;
}

}  // namespace

extern "C" {

// The caller passes the item and the keyword of the same result, and resultMode decides which of
// them is used. With resultMode 0 the source has no effect. The other readers below follow the
// same pattern.
double ResultReal(HVAVEVI h, INT item, INT kw, ResultSource source) {
  if (!pln::solver::Valid(h)) return kNone;
  if (!h->resultMode) return pln::solver::RenderReal(h, item);
  HSCINSTANCE i = From(h, source);
  double v = kNone;
  // v keeps -1e32 if there is no instance to read from.
  if (i) SERFIO_GetRealNum(i, kw, &v);
  return v;
}

HVector ResultVector(HVAVEVI h, INT item, INT kw, ResultSource source) {
  if (!pln::solver::Valid(h)) return nullptr;
  if (!h->resultMode) return pln::solver::RenderVector(h, item);
  // The functions here that take a vector from this reader only read it or append it to a list;
  // none of them destroys it.
  HSCINSTANCE i = From(h, source);
  return i ? SERFIO_GetVector(i, kw) : nullptr;
}

LONG ResultDate(HVAVEVI h, INT item, INT kw, ResultSource source) {
  if (!pln::solver::Valid(h)) return DIDU_NODATE;
  if (!h->resultMode) return pln::solver::RenderDate(h, item);
  HSCINSTANCE i = From(h, source);
  return i ? SERFIO_GetJulian(i, kw) : DIDU_NODATE;
}

INT ResultBoolean(HVAVEVI h, INT item, INT kw, ResultSource source) {
  if (!pln::solver::Valid(h)) return 0;
  if (!h->resultMode) {
    const INT b = pln::solver::RenderBoolean(h, item);
    // The rendered boolean has three states, so 2 must be turned into 0 here; otherwise callers
    // that test for nonzero would take it as true.
    return b != 0 && b != 2 ? 1 : 0;
  }
  HSCINSTANCE i = From(h, source);
  return i && SERFIO_GetBoolType(i, kw) ? 1 : 0;
}

LONG ResultsFirstDate(HVAVEVI h) { return ResultDate(h, 1, 105, RESULT_INSTANCE); }
LONG ResultsLastDate(HVAVEVI h) { return ResultDate(h, 2, 106, RESULT_INSTANCE); }

INT ResultCount(HVAVEVI h) {
  if (!pln::solver::Valid(h)) return 0;
  if (h->resultMode) return h->store ? SERFPEEK_NumSubClasses(h->store, kResults) : 0;
  return pln::solver::RecordCount(h);
}

void PartialTrial(HVAVEVI h, LONG end) {
  if (!pln::solver::Valid(h) || !h->trialBlock) return;
  TrialBlock* t = h->trialBlock;
  // The trial works on the handle's own block, so the fields it changes are saved first.
  const LONG runStart = t->runStart, runEnd = t->runEnd, endDate = t->endDate;
  const INT goalMode = t->goalMode;
  t->runStart = t->fromDate;
  t->runEnd = t->endDate = end;
  t->goalMode = 1;
  pln::solver::CalcTrial(h, t);
  // The run span comes back from the case block when there is one and from the saved values only
  // otherwise, while endDate and goalMode always come back from the saved values.
  t->runStart = h->caseBlock ? h->caseBlock->runStart : runStart;
  t->runEnd = h->caseBlock ? h->caseBlock->runEnd : runEnd;
  t->endDate = endDate;
  t->goalMode = goalMode;
}

double OneDayItem6(HVAVEVI h) { return OneDayReal(h, 6, 179); }
double OneDayItem20(HVAVEVI h) { return OneDayReal(h, 20, 177); }

void OneDayItems5And7(HVAVEVI h, double* item5, double* item7) {
  double a = kNone, b = kNone;
  // Both amounts are read inside one trial, so asking for the pair costs one trial where two
  // single calls would cost two. Either pointer may be null.
  OneDay(h, [&] {
    a = ResultReal(h, 5, 168, LAST_RESULT);
    b = ResultReal(h, 7, 169, LAST_RESULT);
  });
  if (item5) *item5 = a;
  if (item7) *item7 = b;
}

double OneDayItem5(HVAVEVI h) {
  double a = kNone;
  OneDayItems5And7(h, &a, nullptr);
  return a;
}

double OneDayItem7(HVAVEVI h) {
  double b = kNone;
  OneDayItems5And7(h, nullptr, &b);
  return b;
}

// Each trial's answer becomes the next trial's input, starting from 0. With answers 100, 104 and
// 104.01 the third is not more than 0.02 above its input 104, so the loop ends and 104.01 is
// returned.
double FirstPeriodAmount(HVAVEVI h) {
  if (!pln::solver::Valid(h) || !h->trialBlock) return kNone;
  HVector v = h->trialBlock->object0;
  const INT used = VecLLGetPhyCountUsed(v);
  const double value = used > 0 ? VecLLGetValI(v, 0) : 0.0;
  const INT code = used > 0 ? VecLLGetCodeI(v, 0) : 0;
  double x = 0.0, read = kNone;
  for (int trial = 0; trial < 15; ++trial) {
    VecLLSetValI(v, 0, x);
    VecLLSetCodeI(v, 0, 0);
    read = OneDayReal(h, 21, 202);
    // An answer that falls or stays level also ends the loop, and so does -1e32, which is then
    // returned as it is.
    const bool rising = read > x + 0.02;
    x = read;
    if (!rising) break;
  }
  if (v) {
    VecLLSetValI(v, 0, value);
    VecLLSetCodeI(v, 0, code);
    // An empty schedule also gets its used count back, so that the element written for the trials
    // does not remain part of it.
    if (used < 1) VecLLSetPhyCountUsed(v, used);
  }
  return read;
}

void AppendGoalVectors(HVAVEVI h, HVecList list) {
  VecListAppend(list, ResultVector(h, 11, 234, RESULT_INSTANCE));
  VecListAppend(list, ResultVector(h, 12, 235, RESULT_INSTANCE));
}

double MeasureAAchieved(HVAVEVI h, INT type, HVector vector, LONG date) {
  if (!pln::solver::Valid(h)) return kNone;
  switch (type) {
    case 1:
      // In keyword-store mode the caller's vector is ignored for this type and keyword 102 is read
      // instead.
      return ValueAt(h->resultMode ? ResultVector(h, 8, 102, RESULT_INSTANCE) : vector, date);
    case 2:
      return ValueAt(vector, date);
    case 3: {
      const double own = ValueAt(vector, date);
      if (own == kNone) return kNone;
      const double paid = ValueAt(ResultVector(h, 9, 204, RESULT_INSTANCE), date);
      // A paid amount with no value counts as nothing paid: own 1000 and paid 300 give 700, own
      // 1000 alone gives 1000.
      return paid == kNone ? own : own - paid;
    }
    default:
      ReportSolverError(4);
      return kNone;
  }
}

double MeasureARequired(HVAVEVI h, INT type, LONG date, double goal) {
  if (!pln::solver::Valid(h)) return kNone;
  // For types 3 and 4 the goal is a multiplier, and 0 means unscaled. With a = 1000 and b = 200,
  // goal 0 gives 1200 and goal 0.9 gives 1080.
  const double factor = goal == 0.0 ? 1.0 : goal;
  switch (type) {
    case 1:
      return AccumulatedGoal(h, date, goal);
    case 2:
      return 0.0;
    case 3: {
      const double a = ValueAt(ResultVector(h, 14, 246, RESULT_INSTANCE), date);
      const double b = ValueAt(ResultVector(h, 4, 239, RESULT_INSTANCE), date);
      return a == kNone || b == kNone ? kNone : (a + b) * factor;
    }
    case 4: {
      const double b = ValueAt(ResultVector(h, 4, 239, RESULT_INSTANCE), date);
      return b == kNone ? kNone : b * factor;
    }
    case 5:
      return kNone;
    default:
      return goal;
  }
}

// The three types read the same vector. They differ only when it is null, where type 1 also
// reports error 4.
double MeasureBAchieved(HVAVEVI h, INT type, LONG date) {
  if (!pln::solver::Valid(h) || type < 1 || type > 3) return kNone;
  HVector v = ResultVector(h, 10, 209, RESULT_INSTANCE);
  if (!v) {
    if (type == 1) ReportSolverError(4);
    return kNone;
  }
  return VecGetValD(v, date);
}

double MeasureBRequired(HVAVEVI h, INT type, LONG date, double goal, INT flag) {
  if (!pln::solver::Valid(h)) return kNone;
  switch (type) {
    case 1:
      // The flag matters for type 1 alone: it chooses between the accumulated payments, as in
      // measure A, and the plain goal.
      return flag ? AccumulatedGoal(h, date, goal) : goal;
    case 2: {
      const double base = ResultReal(h, 13, 141, RESULT_INSTANCE);
      return base == kNone ? kNone : base + goal;
    }
    case 3:
      return 0.0;
    case 4:
    case 5:
      return kNone;
    default:
      return goal;
  }
}

// Elements 0.5, 2 and -3 give kind 3 with 2.5, the sum of the positive ones; -3 and -1 give kind 0
// with -1, the largest. Kind 2 with -1.0 remains for an empty or null vector and when the largest
// element is from 0 up to a negligible positive sum.
void PaymentDeficiency(HVAVEVI h, INT* kind, double* value) {
  INT k = 2;
  double r = -1.0;
  HVector v = pln::solver::Valid(h) ? ResultVector(h, 15, 214, LAST_RESULT) : nullptr;
  const INT n = v ? VecLLGetPhyCountUsed(v) : 0;
  if (n > 0) {
    // The largest starts from the first element, not from 0, so that a vector with only negative
    // elements is recognised.
    double largest = VecLLGetValI(v, 0), positive = 0.0;
    for (INT i = 0; i < n; ++i) {
      const double e = VecLLGetValI(v, i);
      largest = std::max(largest, e);
      if (e > 0.0) positive += e;
    }
    if (positive > 0.005) {
      k = 3;
      r = positive;
    } else if (largest < 0.0) {
      k = 0;
      r = largest;
    }
  }
  if (kind) *kind = k;
  if (value) *value = r;
}

double AccumulateAtInterest(HVAVEVI h, LONG from, LONG to, HVector pay, HVector withdraw, HVector extra,
                            double balance, double rate) {
  if (!pln::solver::Valid(h)) return balance;
  const bool withExtra = h->caseInstance && SERFIO_GetBoolType(h->caseInstance, 287);
  const bool floored = h->caseInstance && SERFIO_GetBoolType(h->caseInstance, 286);
  // The end date only sets the number of yearly steps; the last step is not cut short at it.
  const INT n = pln::solver::PolicyYears(from, to);
  LONG d = from;
  for (INT k = 0; k < n; ++k) {
    const LONG next = pln::solver::AddYears(d, 1);
    double flow = ValueForPeriod(pay, from, k) - ValueForPeriod(withdraw, from, k);
    // The floor comes before the extra amount, so a shortfall does not eat into it: pay 100,
    // withdraw 300 and extra 50 give a flow of 50, not -150.
    if (floored && flow < 0.0) flow = 0.0;
    if (withExtra && extra) flow += ValueForPeriod(extra, from, k);
    balance = SERFUTIL_FutureValue(balance + flow, rate, d, next);
    // The next year starts the day after this one ends, while the period lookups keep counting
    // from the first date by k.
    d = next + 1;
  }
  return balance;
}

}  // extern "C"
