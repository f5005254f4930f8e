// The solver's goal-seek callbacks: set input, run, result and the progress callbacks.
#include "TrialCallbacks.h"

#include <algorithm>

#include "ResultReaders.h"
#include "SolverText.h"
#include "VecList.h"
#include "VectorImpl.h"

namespace {

using pln::solver::kNone;

constexpr double kAbsent = 1e32;  // the value of a goal measure the case does not have

// Progress keywords of the progress instance.
constexpr INT kKwTrialValue = 260, kKwHigh = 261, kKwLow = 262, kKwHighMarker = 263, kKwLowMarker = 264,
              kKwLastResult = 265, kKwDecision = 266, kKwTrialNumber = 267;
constexpr INT kKwStop = 257;  // boolean of the case: the calculation must end

VAVEVI* Handle(void* context) {
  auto* h = static_cast<VAVEVI*>(context);
  return pln::solver::Valid(h) ? h : nullptr;
}

void Send(const VAVEVI* h, WPARAM what, LPCSTR text) {
  SendMessageA(h->progressWindow, VAVEVI_PROGRESS_MESSAGE, what, reinterpret_cast<LPARAM>(text));
}

bool StopAsked(const VAVEVI* h) { return h->caseInstance && SERFIO_GetBoolType(h->caseInstance, kKwStop); }

// The comparison of one goal measure, date by date.
class Measure {
 public:
  Measure(double tolerance, LONG tag) : tolerance_(tolerance), tag_(tag) {}

  void At(LONG date, double achieved, double required) {
    if (achieved == kNone || required == kNone) return;
    if (!seenNonZero_ && achieved == 0.0 && required == 0.0) return;
    seenNonZero_ = true;
    double d = achieved - required;
    d = d > 0.0 ? std::max(d - tolerance_, 0.0) : std::min(d + tolerance_, 0.0);
    // Nothing achieved against a goal to reach: the projection kept nothing there (a policy lapsed before
    // the date), so how far below the goal it ended says nothing of how far the decision is from the answer.
    const bool empty = achieved == 0.0 && required > 0.0;
    if (!any_) {
      kept_ = d;
      keptEmpty_ = empty;
      any_ = true;
      return;
    }
    if (d < kept_) tag_ = date;
    if (kept_ > 0.0 ? (d <= 0.0 || d > kept_) : d < kept_) {
      kept_ = d;
      keptEmpty_ = empty;
    }
  }
  bool Present() const { return any_; }
  double Value() const { return any_ ? kept_ : kAbsent; }
  LONG Tag() const { return tag_; }
  // The value is below the goal where nothing was achieved.
  bool EmptyBelow() const { return any_ && keptEmpty_ && kept_ < 0.0; }

 private:
  double tolerance_;
  LONG tag_;
  bool any_ = false;
  bool seenNonZero_ = false;
  double kept_ = 0.0;
  bool keptEmpty_ = false;
};

// What one goal measure compares: A (keywords 108 and 109) or B (116 and 117).
struct Goal {
  bool a;
  INT vectorKw, typeKw, noGoalCode;
  INT tolerance;  // parameter index
};
constexpr Goal kGoalA = {true, 108, 109, 5, VAVEVI_PARAM_TOLERANCE_A};
constexpr Goal kGoalB = {false, 116, 117, 4, VAVEVI_PARAM_TOLERANCE_B};

class GoalComparison {
 public:
  // first and last: the results' first and last dates.
  GoalComparison(VAVEVI* h, const Goal& goal, LONG first, LONG last)
      : h_(h), goal_(goal), first_(first), last_(last) {
    type_ = h->caseInstance ? SERFIO_GetInteger(h->caseInstance, goal.typeKw) : 0;
    if (goal_.a) achievedVector_ = ResultVector(h, 25, 194, RESULT_INSTANCE);
  }

  // The measure's value (1e32 when the case has no such goal) and the date that decided it; emptyBelow: the
  // value is below the goal at a date where nothing was achieved.
  double Run(LONG* tag, bool* emptyBelow) {
    const YearTable* table = h_->yearTable;
    double value = kAbsent;
    if (table)
      value = FromTable(*table, tag, emptyBelow);
    else if (HVector goal = GoalVector())
      value = FromRuns(goal, tag, emptyBelow);
    return value;
  }

 private:
  HVector GoalVector() const {
    HVector v = nullptr;
    if (h_->caseInstance) SERFUTIL_NilVector(h_->caseInstance, goal_.vectorKw, &v);
    return v;
  }

  // The vectors whose changes move the comparison date within a goal run.
  HVecList List(bool hasCode1) const {
    HVecList list = VecListCreate();
    if (!list) return nullptr;
    if (hasCode1) AppendGoalVectors(h_, list);
    if (goal_.a) {
      switch (type_) {
        case 1: VecListAppend(list, ResultVector(h_, 8, 102, RESULT_INSTANCE)); break;
        case 2: VecListAppend(list, achievedVector_); break;
        case 3:
          VecListAppend(list, ResultVector(h_, 9, 204, RESULT_INSTANCE));
          VecListAppend(list, achievedVector_);
          break;
        default: ReportSolverError(4); break;
      }
    } else if (type_ >= 1 && type_ <= 3) {
      VecListAppend(list, ResultVector(h_, 10, 209, RESULT_INSTANCE));
    } else {
      ReportSolverError(4);
    }
    return list;
  }

  void Compare(Measure& m, LONG date, INT code, double goal) {
    if (goal_.a)
      m.At(date, MeasureAAchieved(h_, type_, achievedVector_, date), MeasureARequired(h_, code, date, goal));
    else
      m.At(date, MeasureBAchieved(h_, type_, date), MeasureBRequired(h_, code, date, goal, 1));
  }

  // Compares over one goal span from d to end: at its start (or the results' first date) and the day after each
  // change of the listed vectors, within the span and the results.
  void Span(Measure& m, HVecList list, LONG d, LONG end, INT code, double value) {
    if (end <= first_ || code == goal_.noGoalCode) return;
    for (LONG t = std::max(d, first_); t <= end && t <= last_;) {
      Compare(m, t, code, value);
      const LONG change = list ? VecListNextChange(list, t) : VEC_OPEN_END;
      if (change < t || change >= VEC_OPEN_END) break;
      t = change + 1;
    }
  }

  // Goal run by goal run of the goal vector, from the period marker to the results' last date.
  double FromRuns(HVector goal, LONG* tag, bool* emptyBelow) {
    HVecList list = List(VecContainsCode(goal, 1) != 0);
    Measure m(h_->parameters[goal_.tolerance], SOLVER_NO_PERIOD);
    const pln::vec::RunReader runs(goal);  // the goal vector is only read here
    for (LONG d = h_->periodMarker; d <= last_;) {
      LONG end = d;
      double value = 0.0;
      INT code = 0;
      runs.Range(d, &end, &value, &code);
      Span(m, list, d, end, code, value == kNone ? 0.0 : value);
      if (end < d || end >= VEC_OPEN_END) break;
      d = end + 1;
    }
    VecListFree(list);
    *tag = m.Tag();
    *emptyBelow = m.EmptyBelow();
    return m.Value();
  }

  // The policy-year table: its years of the goal take the place of the goal runs, each running from its
  // anniversary to the day before the next.
  double FromTable(const YearTable& table, LONG* tag, bool* emptyBelow) {
    const double* values = goal_.a ? table.goalAValues : table.goalBValues;
    const INT* codes = goal_.a ? table.goalACodes : table.goalBCodes;
    if (!values || !codes || !table.anniversaries || table.years == 0) return kAbsent;
    const INT extent = std::min<INT>(goal_.a ? table.goalAExtent : table.goalBExtent, table.years);
    HVecList list = List((goal_.a ? table.goalAHasCode1 : table.goalBHasCode1) != 0);
    Measure m(h_->parameters[goal_.tolerance], table.anniversaries[table.years - 1]);
    auto following = [&](INT i) { return i + 1 < table.years ? table.anniversaries[i + 1] : LONG{VEC_OPEN_END}; };
    INT i = 0;
    while (i < extent && following(i) < h_->periodMarker) ++i;
    for (; i < extent; ++i) {
      const LONG start = std::max(table.anniversaries[i], h_->periodMarker);
      if (start > last_) break;
      Span(m, list, start, following(i) - 1, codes[i], values[i] == kNone ? 0.0 : values[i]);
    }
    VecListFree(list);
    *tag = m.Tag();
    *emptyBelow = m.EmptyBelow();
    return m.Value();
  }

  VAVEVI* h_;
  const Goal& goal_;
  LONG first_, last_;
  INT type_ = 0;
  HVector achievedVector_ = nullptr;
};

// Whether the projection broke one of the product's rules.
bool Violation(VAVEVI* h) {
  const SolveRecord* r = h->currentSolve;
  if (h->resultMode) {
    if (ResultBoolean(h, 16, 248, RESULT_INSTANCE) || ResultBoolean(h, 16, 154, RESULT_INSTANCE)) return true;
    return r && r->spare3 == 0 && ResultBoolean(h, 17, 138, RESULT_INSTANCE);
  }
  if (ResultBoolean(h, 16, 248, RESULT_INSTANCE)) return true;
  if (!r) return false;
  if (r->spare3 == 0 && ResultBoolean(h, 17, 138, RESULT_INSTANCE)) return true;
  return r->spare4 != 0 && ResultBoolean(h, 23, 0, RESULT_INSTANCE);
}

}  // namespace

extern "C" {

void TrialSetInput(void* context, double x) {
  VAVEVI* h = Handle(context);
  if (!h) return;
  if (h->progressInstance) SERFIO_PutRealNum(h->progressInstance, kKwTrialValue, x);
  if (h->freshTrialBlock) h->trialBlock = TrialBlockRecopy(h->trialBlock, h->caseBlock, h);
  TrialBlock* t = h->trialBlock;
  const TrialBlock* c = h->caseBlock;
  if (t) {
    t->goalMode = h->goalTrial;
    if (h->goalTrial && (!h->currentSolve || h->currentSolve->kind != 0))
      TrialBlockTrimEndKept(h->store, t, &h->trialEnd);
    else
      TrialBlockLoadDates(h->store, t);
    if (!h->goalTrial) {
      if (h->caseInstance) t->dayBeforeStart = SERFIO_GetJulian(h->caseInstance, 153);
      if (c) t->endDate = c->runEnd;
    }
  }
  h->periodMarker = SOLVER_NO_PERIOD;
  for (SolveRecord* r = h->solveList; r; r = r->next) {
    switch (r->kind) {
      case 0:
      case 1:
        if (h->currentSolve && r->slot == h->currentSolve->slot)
          TrialApply(h->caseBlock, r, t, h, &h->periodMarker, 1, x);
        else
          TrialApply(h->caseBlock, r, t, h, &h->periodMarker, 0, r->value);
        break;
      case 2:
        if (h->evaluateFillIn) h->evaluateFillIn(h, r);
        break;
      default:
        ReportSolverError(1);
        break;
    }
  }
  if (h->periodMarker == SOLVER_NO_PERIOD && c) h->periodMarker = c->startDate;
  if (h->progressWindow) Send(h, VAVEVI_PROGRESS_TRIAL_VALUE, FormatTrialValue(h->displayDecimals, x));
}

void TrialApply(TrialBlock* caseBlock, SolveRecord* record, TrialBlock* trialBlock, HVAVEVI h, LONG* periodMarker,
                INT mark, double value) {
  if (!record || !trialBlock) return;
  const INT object = record->solveObject;
  if (object < 0 || object > 13) {
    ReportSolverError(0);
    return;
  }
  HVector v = object == 12 ? trialBlock->object8
              : object == 13 ? trialBlock->object9
                             : *TrialBlockObjectRow(trialBlock, object);
  const TrialBlock* span = caseBlock ? caseBlock : trialBlock;
  LONG date = SOLVER_NO_PERIOD;
  if (object == 0 && (record->method == 4 || record->method == 5)) {
    if (!(value >= 0.0)) return;
    if (h && h->durationWriter) h->durationWriter(h, value, span->startDate, span->endDate, v);
    date = span->startDate;
  } else {
    ApplyAtCode(span->startDate, span->endDate, record->code, &date, v, record->writeOption, value);
  }
  if (mark == 1 && periodMarker) *periodMarker = date;
}

void TrialDiscardResults(HVAVEVI h) {
  if (!pln::solver::Valid(h) || !h->store) return;
  if (ResultCount(h) >= h->caseOrdinal) pln::solver::DestroyResults(h);
}

INT TrialRun(void* context) {
  VAVEVI* h = Handle(context);
  if (!h) return 1;
  if (h->firstResultSet) TrialDiscardResults(h);
  if (StopAsked(h))
    h->stop = 1;
  else if (h->trialBlock)
    pln::solver::CalcTrial(h, h->trialBlock);
  if (h->resultMode && h->store) {
    const INT n = SERFPEEK_NumSubClasses(h->store, 5);
    h->resultInstance = n > 0 ? SERFIO_OrdinaltoSCInstance(h->store, 5, n) : nullptr;
  }
  if (StopAsked(h)) {
    h->stop = 1;
    return 1;
  }
  return h->stop;
}

double TrialResult(void* context, INT* kind, INT* tag) {
  INT k = TARGET_EVALUATED;
  LONG t = SOLVER_NO_PERIOD;
  double result = 0.0;
  VAVEVI* h = Handle(context);
  if (!h) {
    if (kind) *kind = k;
    return result;
  }
  const TrialBlock* block = h->trialBlock;
  if (h->currentSolve && h->currentSolve->kind == 0) {
    PaymentDeficiency(h, &k, &result);
    t = block ? block->endDate : t;
  } else {
    const bool violation = Violation(h);
    double v = 0.0;
    if (h->slotFlag && block) {
      HVector deficiency = nullptr;
      if (h->resultMode) {
        if (h->resultInstance) SERFUTIL_NilVector(h->resultInstance, 214, &deficiency);
      } else {
        deficiency = ResultVector(h, 15, 214, RESULT_INSTANCE);
      }
      if (deficiency) v = MaxRunValue(block->fromDate, block->endDate, deficiency);
    }
    if (v <= 0.0 && violation) {
      k = TARGET_LOW;
      result = -1.0;
    } else {
      LONG tagA = SOLVER_NO_PERIOD, tagB = SOLVER_NO_PERIOD;
      // The comparisons only read the results: their dates are read once for both.
      const LONG first = ResultsFirstDate(h), last = ResultsLastDate(h);
      bool emptyA = false, emptyB = false;
      const double a = GoalComparison(h, kGoalA, first, last).Run(&tagA, &emptyA);
      const double b = GoalComparison(h, kGoalB, first, last).Run(&tagB, &emptyB);
      bool empty = false;
      if (a == kAbsent && b == kAbsent) {
        result = 0.0;
      } else if (a <= b) {
        result = a;
        t = tagA;
        empty = emptyA;
      } else {
        result = b;
        t = tagB;
        empty = emptyB;
      }
      if (h->slot1 && result < 0.0 && h->caseBlock) {
        const bool high = h->resultMode ? ResultBoolean(h, 18, 207, RESULT_INSTANCE) != 0
                                        : ResultBoolean(h, 18, 0, RESULT_INSTANCE) != 0;
        if (high && h->caseBlock->date206 > ResultDate(h, 19, 201, RESULT_INSTANCE)) k = TARGET_HIGH;
      }
      if (k == TARGET_EVALUATED) {
        if (v > 0.0) {
          k = TARGET_FLAGGED_HIGH;
          result = std::max(result, 0.0);
        } else if (ResultHasNegative(h)) {
          k = result < 0.0 ? TARGET_FLAGGED_LOW : TARGET_LOW;
        } else if (empty) {
          // Every such trial falls short by the same amount whatever its decision: it only bounds the answer.
          k = TARGET_LOW;
        }
      }
    }
  }
  if (h->progressWindow) {
    ShowResultClass(h->progressWindow, k == TARGET_LOW, k == TARGET_HIGH,
                    k == TARGET_FLAGGED_HIGH || k == TARGET_FLAGGED_LOW);
    Send(h, VAVEVI_PROGRESS_GOAL_VALUE, FormatTrialValue(2, result));
  }
  if (kind) *kind = k;
  if (tag) *tag = t;
  return result;
}

INT ResultHasNegative(HVAVEVI h) {
  HVector v = ResultVector(h, 8, 102, RESULT_INSTANCE);
  if (!v || v->CountUsed <= 0) return 0;
  return std::any_of(v->Values, v->Values + v->CountUsed, [](double x) { return x < 0.0; }) ? 1 : 0;
}

void TrialUnused(void* context) { Handle(context); }

void TrialBegin(void* context) { Handle(context); }

void TrialProgress(void* context, INT trial, double) {
  VAVEVI* h = Handle(context);
  if (h && h->progressInstance) SERFIO_PutInteger(h->progressInstance, kKwTrialNumber, trial);
}

void TrialTrace(void* context, double, double high, double low, INT highIsMarker, INT lowIsMarker, double y) {
  VAVEVI* h = Handle(context);
  if (!h) return;
  if (HSCINSTANCE p = h->progressInstance) {
    SERFIO_PutBoolType(p, kKwHighMarker, highIsMarker);
    SERFIO_PutBoolType(p, kKwLowMarker, lowIsMarker);
    SERFIO_PutRealNum(p, kKwHigh, high);
    SERFIO_PutRealNum(p, kKwLow, low);
    SERFIO_PutRealNum(p, kKwLastResult, y);
  }
  if (h->progressWindow) {
    Send(h, VAVEVI_PROGRESS_LOWER_BOUND, FormatTrialValue(h->displayDecimals, low));
    Send(h, VAVEVI_PROGRESS_UPPER_BOUND, FormatTrialValue(h->displayDecimals, high));
  }
}

void TrialFinal(void* context, double x, INT, double y, INT kind) {
  VAVEVI* h = Handle(context);
  if (!h) return;
  if (h->progressInstance) SERFIO_PutRealNum(h->progressInstance, kKwDecision, x);
  h->achieved = y;
  h->finalKind = kind;
}

}  // extern "C"
