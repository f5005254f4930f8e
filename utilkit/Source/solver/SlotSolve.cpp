// The solve of one slot: a goal-seek object over the trial callbacks, with its bracket, start, step and
// direction chosen by the solve object, and the duration marking of a result that ended outside the goal.
#include "SlotSolve.h"

#include <cmath>
#include <initializer_list>

#include "FillIns.h"
#include "GoalSeek.h"
#include "Remedies.h"
#include "ResultReaders.h"
#include "SolverHandle.h"
#include "SolverText.h"
#include "SolverTrialBlock.h"
#include "TrialCallbacks.h"
#include "VecList.h"

using pln::solver::kNone;

namespace {

// Stands in for the value of a trial that ended TARGET_LOW. It lies far below the goal of 0, so
// the candidate walk does not accept that amount.
constexpr double kRefused = -1000000.0;

struct Bracket : SlotBracket {
  Bracket() : SlotBracket{0.0, 0.0, 0.0, 0.0, 1} {}
};

double Parameter(const VAVEVI* h, INT code) { return h->parameters[code]; }

bool Given(double v) { return v != kNone; }

// Duration (method 4) and rate (method 5) solves of a payment: a number of policy years.
Bracket DurationBracket(VAVEVI* h, INT method) {
  const TrialBlock* c = h->caseBlock;
  const INT years = PolicyYearCount(c->startDate, c->endDate);
  Bracket b;
  b.upper = years;
  b.start = 7.0;
  if (Given(h->upperOverride) && h->upperOverride > 0 && h->upperOverride < years) b.upper = h->upperOverride;
  if (Given(h->lowerOverride) && h->lowerOverride < b.upper) b.lower = h->lowerOverride;
  if (Given(h->startOverride)) b.start = h->startOverride;
  if (b.start < b.lower || b.start > b.upper) {
    b.start = (b.lower + b.upper) / 2;
    if (method == 4) b.start = std::floor(b.start);
  }
  // Method 4 moves in whole years, which is why its start is floored above. The step override
  // applies to method 5 only.
  b.step = method == 4 ? 1.0 : Given(h->stepOverride) ? h->stepOverride : 0.00005;
  h->displayDecimals = method == 5 ? 5 : 2;
  return b;
}

// Death benefit and base mix.
Bracket BenefitBracket(VAVEVI* h, const SolveRecord* r) {
  const TrialBlock* c = h->caseBlock;
  Bracket b;
  const INT firstCode = h->solveList != nullptr ? h->solveList->code : 0;
  // The goal counts as increasing only when payments are filled in and the first solve's code is
  // found in object8 right at the start date.
  b.increasing =
      h->paymentFillIn && FirstDateWithCode(c->startDate, c->endDate, firstCode, c->object8) == c->startDate ? 1 : 0;
  CandidateBracket(h->chain, h, TargetEvaluateAt, 196, 195, 1, b.increasing, &b.lower, &b.upper, 0.0,
                   Parameter(h, VAVEVI_PARAM_PAYMENT_STEP), Parameter(h, VAVEVI_PARAM_BENEFIT_STEP));
  b.start = 200000.0;
  if (h->subclass10Amount > 0) {
    if (h->trialBlock != nullptr) TrialBlockFree(h, h->trialBlock);
    // RaiseLowerByAmount runs a trial on the handle's trial block, so it is given a new copy of
    // the case block, and the old block is freed first.
    h->trialBlock = TrialBlockCopy(h->caseBlock, h);
    const double before = b.lower;
    RaiseLowerByAmount(h, h->subclass10Amount, &b.lower, &b.upper);
    // The start follows the lower bound only if the amount really raised it; otherwise 200000
    // stands.
    if (b.lower > before) b.start = b.lower;
  }
  b.step = r->kind == 0 ? 10.0 : Parameter(h, VAVEVI_PARAM_BENEFIT_STEP);
  if (r->solveObject == 12) {
    // For solve object 12 the first element of object9 caps the search: with bounds 25000 and
    // 500000, 300000 becomes both upper bound and start. A value on or outside the bounds leaves
    // the bracket alone and starts at its upper end.
    const double rider = VecLen(c->object9) > 0 ? VecLLGetValI(c->object9, 0) : 0.0;
    if (rider > b.lower && rider < b.upper) {
      b.upper = rider;
      b.start = rider;
    } else {
      b.start = b.upper;
    }
  }
  if (Given(r->startValue))
    b.start = r->startValue;
  else if (pln::solver::HelpBoolean(h, 138) && b.increasing == 0)
    b.start = PremiumBasedStart(h);
  // This also catches the -1e32 that PremiumBasedStart can return, since it lies below the lower
  // bound and is replaced by the middle.
  if (b.start < b.lower || b.start > b.upper) b.start = (b.lower + b.upper) / 2;
  h->displayDecimals = 0;
  return b;
}

// Term rider and term mix.
Bracket TermBracket(VAVEVI* h, const SolveRecord* r) {
  const TrialBlock* c = h->caseBlock;
  Bracket b;
  const INT paymentFillIn = h->paymentFillIn;
  // The candidate trials run with payment fill-in off; the handle's setting is put back right
  // after the walk.
  h->paymentFillIn = 0;
  CandidateBracket(h->chain, h, TermRiderGoal, 198, 197, 2, 0, &b.lower, &b.upper, 0.0,
                   Parameter(h, VAVEVI_PARAM_PAYMENT_STEP), Parameter(h, VAVEVI_PARAM_BENEFIT_STEP));
  h->paymentFillIn = paymentFillIn;
  b.step = Parameter(h, VAVEVI_PARAM_BENEFIT_STEP);
  b.start = 200000.0;
  if (r->solveObject == 13) {
    // A lower bound still equal to the engine's own minimum was not raised by a candidate, so for
    // solve object 13 the search may go down to 0.
    if (b.lower == pln::solver::HelpReal(h, 197)) b.lower = 0.0;
    const double benefit = VecLen(c->object8) > 0 ? VecLLGetValI(c->object8, 0) : 0.0;
    if (benefit > b.lower && benefit < b.upper) b.upper = benefit;
  }
  if (Given(r->startValue)) b.start = r->startValue;
  // A start outside the bracket moves to the nearer end here, not to the middle as in
  // BenefitBracket.
  if (b.start < b.lower) b.start = b.lower;
  if (b.start > b.upper) b.start = b.upper;
  b.increasing = r->solveObject == 13 ? 1 : 0;
  h->displayDecimals = 0;
  return b;
}

// Rate solves: the bracket the engine gives, started in its middle.
Bracket RateBracket(VAVEVI* h, INT lowerKeyword, INT upperKeyword) {
  Bracket b;
  b.lower = pln::solver::HelpReal(h, lowerKeyword);
  b.upper = pln::solver::HelpReal(h, upperKeyword);
  b.start = (b.lower + b.upper) / 2;
  b.step = Parameter(h, VAVEVI_PARAM_RATE_STEP);
  h->displayDecimals = 3;
  return b;
}

// Runs a temporary record as the whole solve list and the current record; the list comes back afterwards.
class TemporaryRecord {
 public:
  explicit TemporaryRecord(VAVEVI* h) : h_(h), list_(h->solveList), current_(h->currentSolve) {
    h_->currentSolve = &record_;
  }
  ~TemporaryRecord() {
    h_->solveList = list_;
    h_->currentSolve = current_;
  }
  TemporaryRecord(const TemporaryRecord&) = delete;
  TemporaryRecord& operator=(const TemporaryRecord&) = delete;
  // The temporary record as a death-benefit level search (method 9 of the death benefit).
  void AsBenefitLevel() {
    record_.method = 9;
    record_.solveObject = 8;
  }
  void AsWholeList() { h_->solveList = &record_; }

 private:
  VAVEVI* h_;
  SolveRecord* list_;
  SolveRecord* current_;
  SolveRecord record_{};
};

}  // namespace

extern "C" {

double VectorSum(HVector v) {
  double sum = 0.0;
  for (INT i = 0; i < VecLen(v); ++i) sum += v->Values[i];
  return sum;
}

// The run is cut to one day past fromDate, to give PaymentBracket first results cheaply.
void ShortTrial(HVAVEVI h, double x) {
  TrialSetInput(h, x);
  // The block is fetched after TrialSetInput, so the dates go into the one the handle holds at the
  // time of the run.
  TrialBlock* t = h->trialBlock;
  if (t == nullptr) return;
  t->runStart = t->fromDate;
  t->runEnd = t->fromDate + 1;
  t->endDate = t->runEnd;
  TrialRun(h);
  // The dates are written back only if the handle still holds the same block after the run;
  // otherwise t may no longer be valid.
  if (h->trialBlock == t && h->caseBlock != nullptr) {
    t->runStart = h->caseBlock->runStart;
    t->runEnd = h->caseBlock->runEnd;
    t->endDate = h->caseBlock->endDate;
  }
}

void PaymentBracket(HVAVEVI h, double* lower, double* upper, double* start) {
  const SolveRecord* r = h->currentSolve;
  *upper = 100000000.0;
  *lower = 0.0;
  *start = r->solveObject == 0 ? 1000.0 : 0.0;
  if (pln::solver::HelpBoolean(h, 152) && r->solveObject == 0) {
    ShortTrial(h, *start);
    if (ResultCount(h) > 0) {
      if (!h->deathBenefitFillIn) {
        const double first = ResultReal(h, 5, 168, LAST_RESULT);
        // The tests for a positive value also reject -1e32, so a result that is not there leaves
        // the default in place.
        if (first > 0) *upper = first;
      } else {
        const double most = pln::solver::HelpReal(h, 196);
        // With death benefit fill-in the upper bound is three quarters of the engine's largest
        // benefit: 400000 gives 300000.
        if (most > 0) *upper = most * 0.75;
      }
      if (r->kind == 1) {
        const double total = ResultReal(h, 6, 179, LAST_RESULT);
        if (total > 0) *start = total;
        *start -= Parameter(h, VAVEVI_PARAM_PAYMENT_STEP);
      } else {
        const double final = ResultReal(h, 7, 169, LAST_RESULT);
        if (final > 0) *start = final;
      }
    }
  }
  // The record's own start value comes last and overrides whatever the short trial suggested.
  if (Given(r->startValue)) *start = r->startValue;
}

// The wide default bracket is narrowed from a trial without withdrawals. If the largest value in
// the run is 90000 and the schedule has 3 runs of the counted codes, the upper bound becomes
// 30000.
void WithdrawalBracket(HVAVEVI h, double* lower, double* upper, double* start) {
  *upper = 100000000000.0;
  *lower = 0.0;
  *start = 5000.0;
  // Results at no withdrawal; the goal-seek object keeps the evaluation for its search.
  INT kind = 0;
  if (h->target != nullptr)
    TargetEvaluate(h->target, 0.0, &kind);
  else
    SlotGoal(h, 0.0, &kind);
  HSCINSTANCE ci = h->caseInstance;
  HVector goal = nullptr;
  if (ci != nullptr) SERFUTIL_NilVector(ci, 108, &goal);
  if (goal != nullptr && goal->Codes != nullptr && goal->CountUsed > 0) {
    bool noGoal = true;
    // The scan stops at the first code other than 5. When every code is 5 the default bracket is
    // kept.
    for (INT i = 0; i < goal->CountUsed && noGoal; ++i) noGoal = goal->Codes[i] == 5;
    if (noGoal) return;
  }
  const TrialBlock* t = h->trialBlock;
  if (t == nullptr) return;
  HVector values = nullptr;
  if (h->resultMode) {
    HSCINSTANCE own = h->store != nullptr ? SERFIO_OrdinaltoSCInstance(h->store, 5, h->caseOrdinal) : nullptr;
    if (own != nullptr) SERFUTIL_NilVector(own, 102, &values);
  } else {
    values = pln::solver::RenderVector(h, 8);
  }
  const double most = MaxRunValue(t->runStart, t->runEnd, values);
  static constexpr INT kScheduleKeyword[] = {185, 167, 182, 164};
  const INT object = h->currentSolve->solveObject;
  HVector schedule = nullptr;
  // The table is indexed by solve object less 2, so this function must be called only for solve
  // objects 2 to 5, as ChooseSlotBracket does.
  if (ci != nullptr) SERFUTIL_NilVector(ci, kScheduleKeyword[object - 2], &schedule);
  INT runs = 0;
  for (INT code : {object == 4 ? 7 : 8, 3, 2, 1}) runs += CountRunsWithCode(t->runStart, t->runEnd, schedule, code);
  // At least one run is assumed, which also keeps the division below from dividing by zero.
  if (runs < 1) runs = 1;
  if (schedule != nullptr && most > 0 && most / runs < *upper) *upper = most / runs;
}

void TermRiderGoal(void* handle, double x, double* y) {
  VAVEVI* h = static_cast<VAVEVI*>(handle);
  INT kind = TARGET_EVALUATED;
  const double v = SlotGoal(h, x, &kind);
  *y = kind == TARGET_HIGH ? 0.0 : kind == TARGET_LOW ? kRefused : v;
}

double TempDeathBenefitLevel(HVAVEVI h, double amount) {
  TemporaryRecord temporary(h);
  // The first trial runs with an empty solve list and without a fresh block. Only then is the
  // temporary record put in as the whole list for SolveForLevel.
  h->solveList = nullptr;
  h->freshTrialBlock = 0;
  h->trialFunction(h, 0.0);
  h->freshTrialBlock = 1;
  temporary.AsBenefitLevel();
  temporary.AsWholeList();
  TrialBlock* t = h->trialBlock;
  if (t == nullptr) return kNone;
  HVector benefit = t->object8;
  // SolveForLevel works on a copy of object8, so whatever it writes there is thrown away and the
  // block gets its own vector back.
  t->object8 = VecCopy(benefit);
  const double level = SolveForLevel(h, amount);
  VecDestroy(t->object8);
  t->object8 = benefit;
  return level;
}

// The lower bound can only go up, and never past the upper one: a level of 600000 with an upper
// bound of 500000 makes both 500000. A level of -1e32 changes nothing.
void RaiseLowerByAmount(HVAVEVI h, double amount, double* lower, double* upper) {
  if (!pln::solver::HelpBoolean(h, 156) || !(amount > 0)) return;
  const double level = TempDeathBenefitLevel(h, amount);
  if (level > *lower) {
    *lower = level;
    if (level > *upper) *lower = *upper;
  }
}

double PremiumBasedStart(HVAVEVI h) {
  TemporaryRecord temporary(h);
  TrialSetInput(h, 0.0);
  temporary.AsBenefitLevel();
  const TrialBlock* t = h->trialBlock;
  if (t == nullptr) return kNone;
  // The level is sought for the total of object1 and object0 as TrialSetInput left them with input
  // 0. Unlike TempDeathBenefitLevel, this leaves the handle's solve list in place.
  return SolveForLevel(h, VectorSum(t->object1) + VectorSum(t->object0));
}

// The caller's bracket is written only on success; an unknown solve object reports error 0 and
// returns 0. Display decimals start at 2 and the bracket functions for durations, benefits, term
// amounts and rates set their own.
INT ChooseSlotBracket(HVAVEVI h, SlotBracket* bracket) {
  const SolveRecord* r = h->currentSolve;
  h->displayDecimals = 2;
  Bracket b;
  switch (r->solveObject) {
    case 0: case 1: case 6: case 7:
      if (r->method == 4 || r->method == 5) {
        b = DurationBracket(h, r->method);
      } else {
        PaymentBracket(h, &b.lower, &b.upper, &b.start);
        b.step = Parameter(h, VAVEVI_PARAM_PAYMENT_STEP);
      }
      break;
    case 2: case 3: case 4: case 5:
      WithdrawalBracket(h, &b.lower, &b.upper, &b.start);
      b.step = Parameter(h, VAVEVI_PARAM_WITHDRAWAL_STEP);
      b.increasing = 0;
      break;
    case 8: case 12: b = BenefitBracket(h, r); break;
    case 9: case 13: b = TermBracket(h, r); break;
    case 10: b = RateBracket(h, 192, 187); break;
    case 11: b = RateBracket(h, 190, 186); break;
    default:
      ReportSolverError(0);
      return 0;
  }
  *bracket = b;
  return 1;
}

// A goal seek that ended with no bracket close, narrow or pinned used all its trials: its answer is only its
// last trial's, and the calculation says that a solve failed.
static void CountUnsettled(HVAVEVI h, TARGET* g, double result, double step) {
  if (result != GS_STOPPED && !TargetPinned(g, step) && !TargetClose(g, 0.0) && !TargetNarrow(g, step))
    ++h->unsettledSolves;
}

double SolveSlot(HVAVEVI h, double givenStart) {
  SolveRecord* r = h->currentSolve;
  if (r == nullptr) return 0.0;
  TARGET* g = TargetCreate(h->pointCapacity, TrialSetInput, TrialRun, TrialResult, TrialUnused, TrialBegin,
                           TrialProgress, TrialTrace, TrialFinal, h);
  // The handle must have the goal-seek object before the bracket is chosen, because
  // WithdrawalBracket evaluates through it.
  h->target = g;
  if (g == nullptr) {
    TargetForget(g);  // the goal-seek object's own report of a missing object; the record keeps its value
    return r->value;
  }
  g->HighSideOnly = h->goalSeekFlag;
  g->FlaggedHighRejected = pln::solver::HelpBoolean(h, 225);
  SlotBracket b{};
  if (!ChooseSlotBracket(h, &b)) {
    TargetDestroy(g);
    h->target = nullptr;
    return 0.0;
  }
  // A given start outside the bracket is ignored and the chosen one stays.
  if (Given(givenStart) && b.lower <= givenStart && givenStart <= b.upper) {
    b.start = givenStart;
    TargetRepeatStart(g);
  }
  double result = TargetSolve(g, b.increasing, b.upper, b.lower, b.start, b.step, 0.0);
  CountUnsettled(h, g, result, b.step);
  if (h->durationMarking && r->slot >= 0 && r->slot <= 2) {
    // A result counts as outside when the final kind is not 0, or when it sits exactly on a
    // bracket end with a negative achieved value, such as the upper bound with -3.
    const bool outside = h->finalKind != 0 || ((result == b.lower || result == b.upper) && h->achieved < 0);
    if (outside) {
      // The duration of the scheduled payments is filled in at every later trial.
      SolveRecord* fill = SolveRecordCreate(2, pln::solver::HelpInteger(h, 205) == 2 ? 15 : 14, 0, 0, 0, 8);
      if (fill != nullptr) {
        fill->spare3 = 1;
        SolveListAppend(&h->solveList, fill);
      }
      // Only slot 1 is solved again, after the new record has joined the list. A death benefit
      // solve without payment fill-in keeps its first result. The second search uses increasing 1
      // whatever the bracket said.
      if (r->slot == 1 && (r->solveObject != 8 || h->paymentFillIn))
      {
        result = TargetSolve(g, 1, b.upper, b.lower, b.start, b.step, 0.0);
        CountUnsettled(h, g, result, b.step);
      }
    }
  }
  // The marking applies to one solve only, so it is cleared whether or not it was used.
  h->durationMarking = 0;
  TargetDestroy(g);
  // The pointer is cleared because WithdrawalBracket and other users of the handle test it for
  // null before using it.
  h->target = nullptr;
  return result;
}

}  // extern "C"
