// The fill-ins of a trial: the dispatch by solve object and method, the level searches against a target, the
// payment-limit and benefit-limit fill-ins, the accumulated payments and the death-benefit floor.
#include "FillIns.h"

#include "GoalSeek.h"
#include "OptionYears.h"
#include "Remedies.h"
#include "ResultReaders.h"
#include "SolverHandle.h"
#include "SolverText.h"
#include "SolverTrialBlock.h"

using pln::solver::kNone;

namespace {

double Parameter(const VAVEVI* h, INT code) { return h->parameters[code]; }

// The value of a vector at the trial's start date; 0.0 without a vector.
double StartValue(const TrialBlock* t, HVector v) {
  double value = 0.0;
  INT code = 0;
  if (v != nullptr) VecGetValCodeD(v, t->startDate, &value, &code);
  return value;
}

FillInState* State(void* h) { return static_cast<FillInState*>(static_cast<VAVEVI*>(h)->fillInState); }

// A death-benefit search of this record in progress, if any.
FillInState* SearchOf(const VAVEVI* h, const SolveRecord* record) {
  // Walks outward through all published states, because a limit fill-in started inside the search
  // hides the search's own state.
  for (auto* s = static_cast<FillInState*>(h->fillInState); s != nullptr; s = s->previous)
    if (s->benefit && s->record == record) return s;
  return nullptr;
}

// 1 when the case's date keyword 206 comes after its start: the limit fill-ins then keep to the first payments.
INT LateStart(const VAVEVI* h) {
  const TrialBlock* c = h->caseBlock;
  return c != nullptr && c->date206 > c->startDate ? 1 : 0;
}

// The value of a fill-in of the payment objects (0 and 1); false when nothing is written.
bool PaymentFillIn(VAVEVI* h, SolveRecord* record, const SolveRecord* driver, double* v) {
  switch (record->method) {
    case 0: case 1: case 2: case 3: *v = OneDayItem20(h); return true;
    case 4: case 5: case 6: case 7: *v = OneDayItem6(h); return true;
    case 8: *v = FirstPeriodAmount(h); return true;
    case 9: *v = OneDayItem5(h); return true;
    case 10: *v = OneDayItem7(h); return true;
    case 11: *v = PaymentLimitFill(h, 0); return true;
    case 18: *v = PaymentLimitFill(h, LateStart(h)); return true;
    case 13: *v = FillInSolve(h, record, driver); return true;
    // The duration fill-ins return false so that the caller leaves the marked periods alone; v is
    // still kept as the record's value.
    case 14: DurationFillIn(h, v, 1.0); return false;
    case 15: DurationFillIn(h, v, 0.01); return false;
    default: ReportSolverError(1); return true;
  }
}

// The value of a death-benefit fill-in (object 8); false when nothing is written.
bool BenefitFillIn(VAVEVI* h, SolveRecord* record, const SolveRecord* driver, double* v) {
  const TrialBlock* t = h->trialBlock;
  const INT method = record->method;
  if (method == 19) {
    *v = BenefitFloorFill(h);
    // BenefitFloorFill has already changed the vector element by element. Returning true would
    // overwrite the marked periods with the plain floor.
    return false;
  }
  // These methods size the benefit to the payment at the start date; method 12 below uses the
  // benefit vector's own start value as the target instead.
  if (method >= 0 && method <= 10) {
    *v = SolveForLevel(h, StartValue(t, t->object0));
  } else if (method == 11 || method == 18) {
    *v = BenefitLimitFill(h, method == 18 ? LateStart(h) : 0);
  } else if (method == 12) {
    *v = SolveForLevel(h, StartValue(t, t->object8));
  } else if (method == 13) {
    // Inside its own search the fill-in takes the level being evaluated: the search never starts again.
    if (const FillInState* search = SearchOf(h, record))
      *v = search->evaluating ? search->candidate : record->value;
    else
      *v = BenefitFillInSolve(h, record, driver);
  } else if (method == 17) {
    *v = AccumulatedPayments(h);
  } else {
    ReportSolverError(1);
  }
  return true;
}

// The payment excess with x written onto the record's marked periods (the limits read again when they depend on
// it); the record's vector is as before afterwards.
double ExcessWith(VAVEVI* h, const SolveRecord* r, FillInState* state, double x, bool readLimits) {
  HVector v = ObjectVector(h->trialBlock, r->solveObject);
  // The level is written into the block's own vector because PaymentExcessOver reads the payments
  // from there. The copy holds the former contents until the overlay puts them back.
  HVector keep = VecCopy(v);
  VecReplaceSelectedVals(v, r->code, x, 0, r->writeOption);
  // Must follow the write above, so that limits depending on the benefit are those of level x and
  // not of the former level.
  if (readLimits) OneDayItems5And7(h, &state->limitA, &state->limitB);
  const double excess = PaymentExcessOver(h->trialBlock, state->years, state->limitA, state->limitB);
  VecOverlay(v, keep);
  VecDestroy(keep);
  return excess;
}

}  // namespace

// The state is linked, not copied, so it must outlive this object, and nested publications must
// end in reverse order. Local variables declared state first, then publication, satisfy both.
PublishedState::PublishedState(HVAVEVI h, FillInState& state) : h_(h), state_(state) {
  state_.previous = static_cast<FillInState*>(h->fillInState);
  h_->fillInState = &state_;
}

PublishedState::~PublishedState() { h_->fillInState = state_.previous; }

extern "C" {

void EvaluateFillIn(HVAVEVI h, SolveRecord* record) {
  if (h == nullptr || record == nullptr || h->trialBlock == nullptr) return;
  // Later result sets keep the value and the vector contents that the first one left.
  if (h->trialBlock->resultSet > 1) return;
  // The goal functions find the object, code and write option through currentSolve, so it must
  // name this record while they run. The former one is put back at the end, which lets fill-ins
  // nest.
  SolveRecord* const driver = h->currentSolve;
  h->currentSolve = record;
  double v = 0.0;
  bool write = true;
  switch (record->solveObject) {
    case 0:
    case 1:
      write = PaymentFillIn(h, record, driver, &v);
      break;
    case 8:
      write = BenefitFillIn(h, record, driver, &v);
      break;
    case 9:
      if (record->method == 12)
        v = SolveForLevel(h, StartValue(h->trialBlock, h->trialBlock->object9));
      else
        ReportSolverError(1);
      break;
    case 14:
      v = OptionSwitchYears(h, record);
      write = false;
      break;
    default:
      ReportSolverError(0);
      write = false;
      break;
  }
  // An inner evaluation may have replaced the trial block of its own trials only; this one is still the
  // handle's.
  if (write)
    VecReplaceSelectedVals(ObjectVector(h->trialBlock, record->solveObject), record->code, v, 0,
                           record->writeOption);
  // Stored only now because an inner search starts from the former value and returns it when it is
  // stopped or fails. Fill-ins that write nothing store their value here as well.
  record->value = v;
  h->currentSolve = driver;
}

void LevelBounds(HVAVEVI h, double target, double* lower, double* upper) {
  // Object 9 has its own pair of candidate codes; any other object, or no current record, uses the
  // death-benefit pair.
  const bool rider = h->currentSolve != nullptr && h->currentSolve->solveObject == 9;
  CandidateBracket(h->chain, h, OneYearMeasure, rider ? 198 : 196, rider ? 197 : 195, rider ? 2 : 1, 1, lower,
                   upper, target, Parameter(h, VAVEVI_PARAM_PAYMENT_STEP), Parameter(h, VAVEVI_PARAM_BENEFIT_STEP));
}

double SolveForLevel(HVAVEVI h, double target) {
  double lower = kNone, upper = kNone;
  // The bracket is built for the same target as the search below, so both must be given the same
  // value.
  LevelBounds(h, target, &lower, &upper);
  double r = kNone;
  RootFind(OneYearMeasure, h, 0, &r, target, lower, upper, Parameter(h, VAVEVI_PARAM_PAYMENT_STEP) - 0.001,
           Parameter(h, VAVEVI_PARAM_BENEFIT_STEP));
  const INT object = h->currentSolve != nullptr ? h->currentSolve->solveObject : -1;
  if (object == 8) {
    // A term rider of code 6 caps the death benefit at its own amount.
    const TrialBlock* t = h->trialBlock;
    if (t != nullptr && t->object9 != nullptr) {
      double a = 0.0;
      INT code = 0;
      VecGetValForPeriod(0, t->object9, t->fromDate, 1, &a, &code);
      if (code == 6 && r > a) {
        // The cap does not go below the engine's value 195. With a level of 80000 and a rider
        // amount of 50000, a value of 25000 returns 50000 and a value of 60000 returns 60000.
        const double help = pln::solver::HelpReal(h, 195);
        return help > a ? help : a;
      }
    }
  } else if (object != 9) {
    ReportSolverError(0);
  }
  return r;
}

double PaymentExcess(HVAVEVI h, INT years, double limitA, double limitB) {
  return PaymentExcessOver(h->trialBlock, years, limitA, limitB);
}

// The goal function of PaymentLimitFill. It relies on that method's published state for the years
// and limits, and on a current record of object 0 or 1, the only vectors counted as payments.
void PaymentExcessAt(void* handle, double x, double* y) {
  VAVEVI* h = static_cast<VAVEVI*>(handle);
  const SolveRecord* r = h->currentSolve;
  FillInState* state = State(h);
  if (r == nullptr || state == nullptr || (r->solveObject != 0 && r->solveObject != 1)) {
    ReportSolverError(0);
    *y = kNone;
    return;
  }
  *y = ExcessWith(h, r, state, x, false);
}

double PaymentLimitFill(HVAVEVI h, INT flag) {
  const TrialBlock* t = h->trialBlock;
  FillInState state{};
  state.years = PolicyYearCount(t->fromDate, t->endDate);
  // Read once, before the search: the limits stay fixed while the payment varies, unlike in the
  // benefit search.
  OneDayItems5And7(h, &state.limitA, &state.limitB);
  PublishedState published(h, state);
  double r = kNone;
  // Seeks the payment whose largest excess just reaches 0.001. For three level payments with limit
  // A 100 and limit B 40, the yearly limits are 100, 100 and 120; a payment of 40 leaves excesses
  // of -60, -20 and 0, so the result lies just above 40.
  RootFind(PaymentExcessAt, h, 0, &r, 0.001, 0.001, state.limitA, 0.0, Parameter(h, VAVEVI_PARAM_PAYMENT_STEP));
  if (!flag) return r;
  const double first = FirstPeriodAmount(h);
  return r < first ? r : FirstPeriodAmount(h);
}

// The goal is the excess with its sign turned, so it measures room: payments 30 over the limit
// give -30, payments 30 under it give 30. The limits are read again for each x, since here the
// level tried is the benefit.
void BenefitExcessAt(void* handle, double x, double* y) {
  VAVEVI* h = static_cast<VAVEVI*>(handle);
  const SolveRecord* r = h->currentSolve;
  FillInState* state = State(h);
  if (r == nullptr || state == nullptr) {
    *y = kNone;
    return;
  }
  *y = -ExcessWith(h, r, state, x, true);
}

double BenefitLimitFill(HVAVEVI h, INT flag) {
  const TrialBlock* t = h->trialBlock;
  FillInState state{};
  state.years = PolicyYearCount(t->fromDate, t->endDate);
  // Only the years are filled in beforehand; each evaluation writes the two limits into the state
  // itself.
  PublishedState published(h, state);
  const double paymentStep = Parameter(h, VAVEVI_PARAM_PAYMENT_STEP);
  const double benefitStep = Parameter(h, VAVEVI_PARAM_BENEFIT_STEP);
  double lower = kNone, upper = kNone;
  CandidateBracket(h->chain, h, BenefitExcessAt, 196, 195, 1, 1, &lower, &upper, 0.01, paymentStep, benefitStep);
  double r = kNone;
  RootFind(BenefitExcessAt, h, 1, &r, 0.0, lower, upper, 0.001, benefitStep);
  if (!flag) return r;
  // The benefit that the first payments carry by themselves.
  SolveRecord* record = h->currentSolve;
  const INT method = record->method;
  // The record stands in as method 8 for the one level search below, while currentSolve still
  // points at it.
  record->method = 8;
  double a = 0.0;
  VecGetValForPeriod(0, t->object0, t->startDate, 8, &a, nullptr);
  double s = a;
  if (t->object1 != nullptr) {
    double b = 0.0;
    INT code = 0;
    VecGetValForPeriod(0, t->object1, t->startDate, 8, &b, &code);
    // A coded second amount is left out: 1000 and a plain 500 give a target of 1500, but with a
    // code on the 500 the target stays 1000.
    if (code == 0) s = a + b;
  }
  const double w = SolveForLevel(h, s);
  // Without this, the next EvaluateFillIn would take the record for a plain level fill-in and no
  // longer apply the limits.
  record->method = method;
  return r < w ? w : r;
}

double AccumulatedPayments(HVAVEVI h) {
  const TrialBlock* t = h->trialBlock;
  const INT years = h->caseInstance != nullptr ? SERFIO_GetInteger(h->caseInstance, 288) : 0;
  const INT n = years > 0 ? years : 0;
  // One slot more than the years, the last staying 0.0, so the vector has an element even when the
  // year count is zero or negative.
  HVector paid = VecLLAlloc(VEC_PERIODIC, 1, n + 1, 0.0, t->startDate, 0, 0, 0, 0, 0, 0, 0, "", 0);
  for (INT i = 0; i <= n; ++i) {
    double value = 0.0;
    if (i < n && t->object0 != nullptr) VecGetValForPeriod(i, t->object0, t->startDate, 1, &value, nullptr);
    VecLLSetValI(paid, i, value == kNone ? 0.0 : value);
  }
  if (t->object1 != nullptr) {
    for (INT i = 0; i < n; ++i) {
      double value = 0.0;
      INT code = 0;
      VecGetValForPeriod(i, t->object1, t->startDate, 1, &value, &code);
      // Negative or coded amounts of the second vector add nothing; the others are added to what
      // the first vector put in the same year.
      if (value > 0.0 && code == 0) VecLLSetValI(paid, i, VecLLGetValI(paid, i) + value);
    }
  }
  double rate = 0.0;
  if (h->caseInstance != nullptr) SERFIO_GetRealNum(h->caseInstance, 178, &rate);
  const LONG end = pln::solver::AddYears(t->startDate, years);
  // The span stops one short of the date reached by adding the years, so that date itself is
  // outside it. The work vector belongs to this method and is released once the sum is known.
  const double r = AccumulateAtInterest(h, t->startDate, end - 1, paid, nullptr, nullptr, 0.0, rate);
  VecDestroy(paid);
  const double low = pln::solver::HelpReal(h, 195);
  // The lower bound is tested first, so a result below it returns at once without the upper bound
  // being read.
  if (r < low) return low;
  const double high = pln::solver::HelpReal(h, 196);
  return r > high ? high : r;
}

double BenefitFloorFill(HVAVEVI h) {
  const double floor = SolveForLevel(h, h->subclass10Amount);
  // Solved first, then applied to the leading run only: a floor of 30000 turns plain benefits of
  // 25000, 25000, 40000 into 30000, 30000, 40000. The third differs from the first and ends the
  // run.
  RaiseBenefitFloor(h->trialBlock->object8, floor);
  return floor;
}

}  // extern "C"
