// The inner goal seeks of the method-13 fill-ins: a payment level or a death-benefit level searched inside one
// outer trial with a goal-seek object of its own, whose trials run the engine directly on the handle's trial
// block; and the bracketing goal that evaluates the slot's goal-seek object.
#include "FillIns.h"
#include "GoalSeek.h"
#include "ResultReaders.h"
#include "SolverHandle.h"
#include "SolverText.h"
#include "TrialCallbacks.h"

using pln::solver::kNone;

namespace {

constexpr double kRefused = -1000000.0;  // the goal of a candidate the bracketing must not keep

FillInState* State(void* h) { return static_cast<FillInState*>(static_cast<VAVEVI*>(h)->fillInState); }

double TrialValue(const VAVEVI* h) {
  double x = kNone;
  if (h->progressInstance != nullptr) SERFIO_GetRealNum(h->progressInstance, 260, &x);
  return x;
}

void Send(const VAVEVI* h, WPARAM what, LPCSTR text) {
  SendMessageA(h->progressWindow, VAVEVI_PROGRESS_MESSAGE, what, reinterpret_cast<LPARAM>(text));
}

void FollowLastResult(VAVEVI* h) {
  if (!h->resultMode || h->store == nullptr) return;
  const INT n = SERFPEEK_NumSubClasses(h->store, 5);
  h->resultInstance = n > 0 ? SERFIO_OrdinaltoSCInstance(h->store, 5, n) : nullptr;
}

bool LiveTarget(const TARGET* g) { return g != nullptr && g->tag == TARGET_TAG; }

// One inner search: a payment level (increasing, within [0, limit A]) or a death-benefit level (decreasing,
// within the bracket the engine's candidates give).
double InnerSearch(VAVEVI* h, SolveRecord* record, const SolveRecord* driver, bool benefit) {
  if (record->valueTrial != kNone && driver != nullptr && driver->slot > 3) return record->value;
  TrialBlock* t = h->trialBlock;
  if (t == nullptr) return record->value;
  const double trial = TrialValue(h);
  const double paymentStep = h->parameters[VAVEVI_PARAM_PAYMENT_STEP];
  const double benefitStep = h->parameters[VAVEVI_PARAM_BENEFIT_STEP];
  FillInState state{};
  state.record = record;
  state.benefit = benefit ? 1 : 0;
  state.row = benefit ? &t->object8 : record->solveObject == 1 ? &t->object1 : &t->object0;
  state.base = *state.row;
  state.code = record->code;
  state.writeOption = record->writeOption;
  state.savedSolving = t->solving;
  state.savedGoalMode = t->goalMode;
  PublishedState published(h, state);
  t->solving = 1;
  t->goalMode = 1;
  // A fill-in met before any solve of the trial marked its period measures the goal from the case's start.
  const LONG marker = h->periodMarker;
  if (marker == SOLVER_NO_PERIOD && h->caseBlock != nullptr) h->periodMarker = h->caseBlock->startDate;
  double lower = 0.0, upper = kNone;
  if (benefit) {
    CandidateBracket(h->chain, h, TargetEvaluateAt, 196, 195, 1, 0, &lower, &upper, 0.0, paymentStep, benefitStep);
  } else {
    double limitB = kNone;
    OneDayItems5And7(h, &upper, &limitB);
  }
  TARGET* g = TargetCreate(5, FillInSetInput, FillInRun, FillInResult, nullptr, nullptr, nullptr, FillInTrace, nullptr,
                           h);
  if (g != nullptr) g->FlaggedHighRejected = pln::solver::HelpBoolean(h, 225);
  double start;
  if (record->value == 0.0) {
    double stored = kNone, storedTrial = kNone;
    if (StoredRecordLookup(record, h, &stored, &storedTrial) && stored >= lower && stored <= upper) {
      TargetRepeatStart(g);
      start = stored;
    } else {
      start = upper * 0.5;
    }
  } else {
    TargetSetStepPercent(g, 2.0);
    start = record->valueTrial == 0.0 ? record->value : record->value * trial / record->valueTrial;
  }
  // The search's object and work vector are given back, and the trial put back, on every way out.
  auto finish = [&] {
    TargetDestroy(g);
    if (state.work != nullptr) VecDestroy(state.work);
    *state.row = state.base;
    t->solving = state.savedSolving;
    t->goalMode = state.savedGoalMode;
    h->periodMarker = marker;
  };
  double x;
  try {
    x = TargetSolve(g, benefit ? 0 : 1, upper, lower, start, benefit ? benefitStep : paymentStep, 0.0);
  } catch (...) {
    finish();
    throw;
  }
  finish();
  record->valueTrial = t->goalMode ? trial : 0.0;
  // A stopped or failed search keeps the level it had.
  return x == GS_STOPPED || x == kNone ? record->value : x;
}

}  // namespace

TrialIsolation::TrialIsolation(HVAVEVI h)
    : h_(h), block_(h->trialBlock), trialValue_(TrialValue(h)), periodMarker_(h->periodMarker) {
  h_->trialBlock = nullptr;
}

TrialIsolation::~TrialIsolation() {
  if (h_->trialBlock != nullptr && h_->trialBlock != block_) TrialBlockFree(h_, h_->trialBlock);
  h_->trialBlock = block_;
  if (h_->progressInstance != nullptr) SERFIO_PutRealNum(h_->progressInstance, 260, trialValue_);
  h_->periodMarker = periodMarker_;
}

extern "C" {

double FillInSolve(HVAVEVI h, SolveRecord* record, const SolveRecord* driver) {
  return InnerSearch(h, record, driver, false);
}

double BenefitFillInSolve(HVAVEVI h, SolveRecord* record, const SolveRecord* driver) {
  return InnerSearch(h, record, driver, true);
}

void FillInSetInput(void* handle, double x) {
  VAVEVI* h = static_cast<VAVEVI*>(handle);
  FillInState* s = State(h);
  if (s == nullptr) return;
  if (s->work != nullptr) VecDestroy(s->work);
  s->work = VecCopy(s->base);
  VecReplaceSelectedVals(s->work, s->code, x, 0, s->writeOption);
  if (h->progressWindow) Send(h, VAVEVI_PROGRESS_TRIAL_VALUE, FormatTrialValue(h->displayDecimals, x));
}

INT FillInRun(void* handle) {
  VAVEVI* h = static_cast<VAVEVI*>(handle);
  FillInState* s = State(h);
  if (s != nullptr && h->trialBlock != nullptr) {
    *s->row = s->work;
    pln::solver::CalcTrial(h, h->trialBlock);
    *s->row = s->base;
    FollowLastResult(h);
  }
  if (h->caseInstance != nullptr && SERFIO_GetBoolType(h->caseInstance, 257)) h->stop = 1;
  return h->stop;
}

double FillInResult(void* handle, INT* kind, INT*) {
  VAVEVI* h = static_cast<VAVEVI*>(handle);
  // The goal measure of the trial, without the outer trial's progress texts.
  const HWND window = h->progressWindow;
  h->progressWindow = nullptr;
  INT k = TARGET_EVALUATED, tag = 0;
  const double y = TrialResult(h, &k, &tag);
  h->progressWindow = window;
  pln::solver::DestroyResults(h);
  FollowLastResult(h);
  if (FillInState* s = State(h)) {
    if (s->work != nullptr) VecDestroy(s->work);
    s->work = nullptr;
  }
  if (window) {
    ShowResultClass(window, k == TARGET_LOW, k == TARGET_HIGH, k == TARGET_FLAGGED_HIGH || k == TARGET_FLAGGED_LOW);
    Send(h, VAVEVI_PROGRESS_GOAL_VALUE, FormatTrialValue(2, y));
  }
  if (kind != nullptr) *kind = k;
  return y;
}

void FillInTrace(void* handle, double, double upper, double lower, INT, INT, double) {
  VAVEVI* h = static_cast<VAVEVI*>(handle);
  if (!h->progressWindow) return;
  Send(h, VAVEVI_PROGRESS_LOWER_BOUND, FormatTrialValue(h->displayDecimals, lower));
  Send(h, VAVEVI_PROGRESS_UPPER_BOUND, FormatTrialValue(h->displayDecimals, upper));
}

double SlotGoal(HVAVEVI h, double x, INT* kind) {
  TARGET* g = h->target;
  if (LiveTarget(g)) {
    TargetForget(g);
    return TargetEvaluate(g, x, kind);
  }
  // No slot is being solved: the trial a goal-seek object would run.
  TrialSetInput(h, x);
  TrialRun(h);
  INT tag = 0;
  return TrialResult(h, kind, &tag);
}

void TargetEvaluateAt(void* handle, double x, double* y) {
  VAVEVI* h = static_cast<VAVEVI*>(handle);
  FillInState* search = State(h);
  if (search != nullptr && !search->benefit) search = nullptr;
  if (search != nullptr) {
    search->evaluating = 1;
    search->candidate = x;
  }
  TrialIsolation isolation(h);
  INT kind = TARGET_EVALUATED;
  double v = SlotGoal(h, x, &kind);
  if (h->paymentFillIn) {
    if (kind == TARGET_EVALUATED && v < 0)
      v = 0.0;
    else if (kind == TARGET_HIGH)
      v = kRefused;
    else if (kind == TARGET_LOW)
      v = 0.0;
  } else if (kind == TARGET_EVALUATED) {
    if (v > 0) {
      // A plain first payment that the engine had to raise refuses the candidate.
      v = 0.0;
      const TrialBlock* t = h->trialBlock;
      double paid = 0.0;
      INT code = -1;
      if (t != nullptr && t->object0 != nullptr) VecGetValCodeP(t->object0, t->fromDate, 1, 0, &paid, &code);
      if (code == 0) {
        HVector premiums = ResultVector(h, 3, 245, LAST_RESULT);
        if (premiums != nullptr && VecGetValP(premiums, t->fromDate, 1, 0) - paid >= 0.01) {
          if (LiveTarget(h->target)) TargetForget(h->target);
          v = kRefused;
        }
      }
    }
  } else if (kind == TARGET_HIGH) {
    v = 0.0;
  } else if (kind == TARGET_LOW) {
    v = kRefused;
  }
  if (search != nullptr) search->evaluating = 0;
  *y = v;
}

}  // extern "C"
