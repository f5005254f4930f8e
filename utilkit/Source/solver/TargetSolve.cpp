// The goal-seek iteration: trial after trial until a bracket is close, narrow or pinned at a limit, each trial
// proposed by a fixed sequence of strategies with bisection as the fallback.
//
// A solve works in coordinates in which the result rises with the decision value: for a falling relation every
// decision value is negated (sign -1) and multiplied by the sign again whenever it leaves the object. A solve
// allocates nothing: each trial is fed to the brackets as a record on the stack.
#include <cmath>

#include "TargetImpl.h"

namespace pln::goalseek {
namespace {

// A bracket decision in the caller's coordinates; none stays none.
double Out(double v, double sign) { return Has(v) ? v * sign : kNone; }

// A point equal to a bracket counts as outside, since that decision has already been tried. With
// brackets 40 and 60, 60 is outside and 59.9 is not.
bool Outside(const TARGET* t, double x) {
  return (Has(t->highDecision) && x >= t->highDecision) || (Has(t->lowDecision) && x <= t->lowDecision);
}

// Root of the line through the last two trials. For (10, -4) and (20, 6), m is 1, b is -14 and the
// root is 14. Equal results or equal decisions give a non-finite root, which becomes kNone.
double Secant(const TARGET* t) {
  if (!Has(t->previousDecision) || !Evaluated(t->previousKind) || !Evaluated(t->lastKind)) return kNone;
  const double x0 = t->previousDecision, y0 = t->previousResult;
  const double x1 = t->lastDecision, y1 = t->lastResult;
  const double m = (y1 - y0) / (x1 - x0);
  const double b = ((y0 + y1) - m * (x0 + x1)) / 2.0;
  const double r = -b / m;
  return std::isfinite(r) ? r : kNone;
}

// Steps a fraction of the interval away from the side whose result is a marker; a is the high
// reference, b the low. With expansion 1 the divisor is 8, so a marker low at 0 and a high at 80
// give 10. Two measured sides give kNone.
double Expand(TARGET* t, double a, double b) {
  const double f = std::ldexp(1.0, t->expansion + 2);
  double r;
  if (t->lowResult == kNone) r = b + (a - b) / f;
  else if (t->highResult == kNone) r = a - (a - b) / f;
  else return kNone;
  if (t->expansion < 255) ++t->expansion;
  return r;
}

// Rounds to the grid, then keeps the trial a full step inside each bracket, or within the limit
// where a side has none. With step 1 and brackets 40 and 60 the range is 41 to 59. The upper bound
// is applied last and wins if the two cross.
double RoundClamp(const TARGET* t, double x, double step) {
  double r = RoundToStep(x, step);
  const double lower = Has(t->lowDecision) ? t->lowDecision + step : t->minimum;
  const double upper = Has(t->highDecision) ? t->highDecision - step : t->maximum;
  // Written as a negated comparison so that a NaN also ends at the lower bound.
  if (!(r >= lower)) r = lower;
  if (r > upper) r = upper;
  return r;
}

// Returns an unrounded trial in the object's coordinates; RoundClamp does the rest. Besides
// choosing, it changes state that later calls read: bisected and expansion.
double Propose(INT iteration, TARGET* t, double start, double sign) {
  const bool hasHigh = Has(t->highDecision);
  const bool hasLow = Has(t->lowDecision);
  const double highRef = hasHigh ? t->highDecision : t->maximum;
  const double lowRef = hasLow ? t->lowDecision : t->minimum;
  auto bisection = [&] {
    // Remembered for the rest of the solve: the stagnation rule below moves on to a limit once a
    // bisection has been tried.
    t->bisected = 1;
    return (highRef + lowRef) / 2.0;
  };
  const bool lastEvaluated = t->lastClass == 0;

  if (iteration == 1 && Has(start)) {
    if (start >= t->minimum && start <= t->maximum) return start;
    return bisection();
  }
  if (iteration == 2) {
    // The repeated start is still subject to RoundClamp: if 100 became the high bracket, a step of
    // 1 turns it into 99.
    if (t->RepeatStart) return start;
    if (!lastEvaluated) return bisection();
    const double p = t->stepPercent / 100.0;
    // A start of 0 cannot be scaled by a percentage, so a value derived from a limit stands in for
    // it.
    const double d = start != 0.0 ? start : hasHigh ? t->minimum * 10.0 : t->maximum * 0.001;
    // Moves away from the known side. At 50 percent a start of 100 becomes 50 below a high bracket
    // and 150 otherwise; a negative start of -100 above a low bracket becomes -50.
    if (hasHigh && d > 0) return d * (1.0 - p);
    if (!hasLow) return d * (1.0 + p);
    return d >= 0 ? d * (1.0 + p) : d * (1.0 - p);
  }

  // General rules.
  double c = kNone;
  bool bisect = false;
  bool bothEvaluated = false;
  bool expanded = false;
  const PointSet* points = t->points;

  // After ten trials, or when the last one taught nothing, a side without a bracket is tested at
  // its limit instead of being estimated.
  const bool probing = iteration > 10 || (t->noNews && (lastEvaluated || iteration > 3));
  if (probing) {
    if (!hasHigh) c = t->maximum;
    else if (!hasLow) c = t->minimum;
    else if (t->noNews) bisect = true;
  } else if (iteration == 3) {
    // The power law is fitted in the caller's coordinates, so the decisions are multiplied by the
    // sign going in and the estimate coming out; kNone is checked first so that it is never
    // negated.
    const double r = EstimatePowerLaw(t->lastDecision * sign, t->lastResult, t->previousDecision * sign,
                                      t->previousResult, 2.6);
    c = r != kNone ? r * sign : Secant(t);
  }

  if (c == kNone && !bisect && Has(t->previousDecision)) {
    if (t->highResult != kNone && t->lowResult != kNone) {
      // Two equal results give no slope. With a bracket on one side only, the first answer is a
      // bisection and the next the limit on the open side.
      if (t->previousResult == t->lastResult) {  // stagnation
        if (hasHigh && t->highResult == t->lastResult && !hasLow) {
          if (t->bisected) c = t->minimum;
          else bisect = true;
        } else if (hasLow && t->lowResult == t->lastResult && !hasHigh) {
          if (t->bisected) c = t->maximum;
          else bisect = true;
        } else {
          bisect = true;
        }
      }
    } else if (!hasHigh && t->lastKind == TARGET_LOW) {
      c = t->maximum;
    } else if (!hasLow && t->lastKind == TARGET_HIGH) {
      c = t->minimum;
    } else if (lastEvaluated && Evaluated(t->previousKind)) {
      bothEvaluated = true;
    } else {
      bisect = true;
    }
    // An estimate found here replaces even a limit chosen just above; if both estimates fall
    // outside the brackets, bisection takes over.
    if (!bisect && points->kink) {
      const double above = EstimateAbove(points);
      if (!Outside(t, above)) {
        c = above;
      } else {
        const double below = EstimateBelow(points);
        if (!Outside(t, below)) c = below;
        else bisect = true;
      }
    }
  }

  // Starting at the trial number rotates the first strategy from trial to trial. Trial 8 begins
  // with the spline, then goes through quadratic, spline, Lagrange and secant while each estimate
  // is missing or outside the brackets.
  for (INT m = iteration; c == kNone && !bisect; ++m) {
    switch (m % 6) {
      case 0: {
        double s = Secant(t);
        if (bothEvaluated && Outside(t, s)) {
          s = Expand(t, highRef, lowRef);
          if (s != kNone) {
            // Expand has already counted once, so successive expansions starting from 1 use
            // divisors 8, 32 and 128.
            if (t->expansion < 255) ++t->expansion;
            expanded = true;
          }
        }
        c = s;
        break;
      }
      case 1:
        // This slot proposes nothing; it ends the loop when the strategies keep returning kNone,
        // which the bracket test below need not catch.
        if (m > iteration + 6) bisect = true;
        break;
      case 2:
      case 4:
        c = EstimateSpline(points);
        if (c == kNone) c = EstimateLagrange(points, 1, points->count);
        break;
      case 3:
        c = EstimateQuadratic(points);
        if (Outside(t, c)) c = EstimateSpline(points);
        break;
      case 5:
        c = EstimateLagrange(points, 1, points->count);
        break;
    }
    if (!bisect && Outside(t, c)) {
      if (m < iteration + 6) c = kNone;
      else bisect = true;
    }
  }

  // Any general trial not made by expansion restarts the divisor, so it grows only over
  // consecutive expansions.
  if (!expanded) t->expansion = 1;
  return bisect ? bisection() : c;
}

// The bracket point that met a stop test before any trial ran.
void StoppedPoint(const TARGET* t, bool close, bool pinned, double step, double tolerance, double* x, double* y,
                  INT* kind) {
  bool high;
  if (close) {
    // Repeats the high-side test of Close to learn which side passed; the two must stay in step.
    high = Has(t->highDecision) && t->lastClass != 1 && t->highResult != kNone &&
           std::fabs(t->highResult) <= tolerance;
  } else if (pinned) {
    high = !(Has(t->lowDecision) && t->lowDecision > t->maximum - 1.1 * step);
  } else {
    FinalPoint(t, x, y, kind);
    return;
  }
  *x = high ? t->highDecision : t->lowDecision;
  *y = high ? t->highResult : t->lowResult;
  *kind = high ? t->highKind : t->lowKind;
}

}  // namespace
}  // namespace pln::goalseek

using namespace pln::goalseek;

extern "C" {

// Note that maximum comes before minimum. Evaluations kept by TargetEvaluate can settle the solve
// before any trial runs. A nonzero return from the run callback gives GS_STOPPED at once, without
// the finish callback or a final setInput.
double TargetSolve(TARGET* object, INT increasing, double maximum, double minimum, double start, double step,
                   double tolerance) {
  if (!Valid(object)) return kNone;
  TARGET* t = object;
  const TargetCallbacks& cb = t->callbacks;
  void* ctx = t->context;
  const double sign = increasing ? 1.0 : -1.0;
  if (!(step > 0)) step = 0.0;  // no grid
  if (!(tolerance > 0)) tolerance = 0.0;
  if (increasing) {
    t->minimum = minimum;
    t->maximum = maximum;
  } else {
    // Negating swaps the limits: 10 to 90 becomes -90 to -10.
    t->minimum = -maximum;
    t->maximum = -minimum;
    if (Has(start)) start = -start;
  }
  // Brackets and points from an earlier solve may have been built under the other sign, so they
  // are dropped and rebuilt from the kept evaluations.
  t->highDecision = t->lowDecision = t->lastDecision = t->previousDecision = kNone;
  t->highKind = t->lowKind = 0;
  t->lastClass = 0;
  t->bisected = 0;
  t->points->count = 0;

  AddRecords(t, t->evaluations, sign);
  if (cb.begin) cb.begin(ctx);

  bool pinned = Pinned(t, step);
  bool close = Close(t, tolerance);
  bool narrow = Narrow(t, step);
  INT counter = 1;
  double x = kNone, y = kNone;
  INT kind = TARGET_EVALUATED;
  bool highFlag = false;
  // The counter starts at 1, so at most 49 trials run.
  while (!pinned && !close && !narrow && counter < 50) {
    x = RoundClamp(t, Propose(counter, t, start, sign), step);
    cb.setInput(ctx, x * sign);
    if (cb.progress) cb.progress(ctx, counter, x * sign);
    if (cb.run(ctx) != 0) return GS_STOPPED;
    kind = TARGET_EVALUATED;
    INT tag = 0;
    y = cb.getResult(ctx, &kind, &tag);
    const EvalRecord trial{x, y, kind, tag, nullptr};
    // The trial is already in the object's coordinates, hence the sign 1.0.
    AddRecords(t, &trial, 1.0);
    if (cb.trace)
      cb.trace(ctx, x * sign, Out(t->highDecision, sign), Out(t->lowDecision, sign), t->lastClass == 1,
               t->lastClass == 2, y);
    pinned = Pinned(t, step);
    close = Close(t, tolerance);
    narrow = Narrow(t, step);
    // The last trial has to move to previous before it is overwritten; Secant needs the two as a
    // pair.
    t->previousResult = t->lastResult;
    t->previousDecision = t->lastDecision;
    t->previousKind = t->lastKind;
    t->lastDecision = x;
    t->lastKind = static_cast<BYTE>(kind);
    t->lastResult = y;
    // Updated only when this trial is the high bracket; otherwise the flag still describes the
    // earlier one.
    if (t->highDecision == x) highFlag = kind == TARGET_HIGH || kind == TARGET_FLAGGED_HIGH;
    ++counter;
  }

  // With no trial run, x and y are still kNone and must come from a bracket. Otherwise the last
  // trial stands, unless narrowness alone ended the loop.
  if (counter == 1) StoppedPoint(t, close, pinned, step, tolerance, &x, &y, &kind);
  else if (narrow && !close && !pinned) FinalPoint(t, &x, &y, &kind);

  double answer = x * sign;
  if (!close) {
    // A marked or flagged low is short of the goal, so the answer moves one step to the high side.
    // In a falling relation with step 1, 40 becomes 39.
    if ((kind == TARGET_LOW || kind == TARGET_FLAGGED_LOW) && !(highFlag && t->FlaggedHighRejected))
      answer += sign * step;
    else if (t->HighSideOnly && Has(t->lowDecision) && answer == t->lowDecision * sign && !highFlag)
      answer += sign * step;
  }
  // The added step can pass a limit, so the answer is clamped to the caller's own limits.
  if (answer < minimum) answer = minimum;
  if (answer > maximum) answer = maximum;
  // The counter is one more than the trials run, and y and kind belong to the chosen trial, not to
  // an answer moved by a step.
  if (cb.finish) cb.finish(ctx, answer, counter, y, kind);
  // Leaves the answer in place as the input; no run follows here.
  cb.setInput(ctx, answer);
  return answer;
}

// start and the returned trial are in the object's coordinates, so a caller with a falling
// relation negates both. A sign of 0 counts as rising.
double TargetProposeTrial(INT iteration, TARGET* object, double start, INT sign) {
  if (!Valid(object)) return kNone;
  return Propose(iteration, object, start, sign < 0 ? -1.0 : 1.0);
}

double TargetSecant(TARGET* object) { return Valid(object) ? Secant(object) : kNone; }

double TargetExpand(TARGET* object, double highReference, double lowReference) {
  return Valid(object) ? Expand(object, highReference, lowReference) : kNone;
}

// Unlike the stop tests, this answers false for an invalid handle.
BOOL TargetOutside(TARGET* object, double x) { return Valid(object) && Outside(object, x); }

double TargetRoundClamp(TARGET* object, double x, double step) {
  if (!Valid(object)) return kNone;
  return RoundClamp(object, x, step > 0 ? step : 0.0);
}

}  // extern "C"
