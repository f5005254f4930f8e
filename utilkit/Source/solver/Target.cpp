// The goal-seek object: its life cycle, evaluations kept between solves, the brackets, the stop tests and
// the final choice between the brackets.
#include <cmath>
#include <cstdlib>

#include "Log.h"
#include "TargetImpl.h"

namespace pln::goalseek {

bool Valid(const TARGET* t) {
  if (t != nullptr && t->tag == TARGET_TAG) return true;
  Debug("Error : TARGET : Handle Invalid");
  return false;
}

// Brackets only tighten: highDecision is the smallest decision seen on the high side, lowDecision
// the largest on the low side. After highs at 80 and 60, a high at 70 changes nothing. noNews and
// kink are cleared once per call and lastClass follows the latest record, so the order of the
// chain matters.
void AddRecords(TARGET* t, const EvalRecord* first, double sign) {
  t->noNews = 0;
  t->points->kink = 0;
  for (const EvalRecord* r = first; r != nullptr; r = r->next) {
    const double x = r->x * sign;
    const double y = r->y;
    bool high = false;
    bool low = false;
    switch (r->kind) {
      case TARGET_EVALUATED:
      case TARGET_FLAGGED_HIGH:
      case TARGET_FLAGGED_LOW:
        PointSetAdd(t->points, t->pointCapacity, x, y, r->tag, &t->noNews);
        if (y >= 0) {
          high = true;
          // Compared with the result the bracket held before the update below; after it, a new
          // bracket would match itself.
          if (y == t->highResult) t->noNews = 1;
        }
        // A result of exactly 0 passes both tests, so one record can set both brackets.
        if (y <= 0) {
          low = true;
          if (y == t->lowResult) t->noNews = 1;
        }
        t->lastClass = 0;
        break;
      case TARGET_HIGH:
        high = true;
        t->lastClass = 1;
        t->noNews = t->previousKind == TARGET_HIGH;
        break;
      case TARGET_LOW:
        low = true;
        t->lastClass = 2;
        t->noNews = t->previousKind == TARGET_LOW;
        break;
      default:
        break;
    }
    if (high && (!Has(t->highDecision) || x < t->highDecision)) {
      t->highDecision = x;
      // A marker carries no usable measure. Storing kNone makes Close skip this side and tells
      // Expand which side is a marker.
      t->highResult = r->kind == TARGET_HIGH ? kNone : y;
      t->highKind = static_cast<BYTE>(r->kind);
    }
    if (low && (!Has(t->lowDecision) || x > t->lowDecision)) {
      t->lowDecision = x;
      t->lowResult = r->kind == TARGET_LOW ? kNone : y;
      t->lowKind = static_cast<BYTE>(r->kind);
    }
  }
}

// With maximum 100 and step 1, a low bracket above 98.9 is pinned, so a low at 99 ends the search.
bool Pinned(const TARGET* t, double step) {
  return (Has(t->lowDecision) && t->lowDecision > t->maximum - 1.1 * step) ||
         (Has(t->highDecision) && t->highDecision < t->minimum + 1.1 * step);
}

// A side is left out while the last record was its own marker (lastClass 1 for high, 2 for low) or
// its bracket has no measured result. HighSideOnly rules out stopping from below.
bool Close(const TARGET* t, double tolerance) {
  if (Has(t->highDecision) && t->lastClass != 1 && t->highResult != kNone && std::fabs(t->highResult) <= tolerance)
    return true;
  return Has(t->lowDecision) && t->lastClass != 2 && !t->HighSideOnly && t->lowResult != kNone &&
         std::fabs(t->lowResult) <= tolerance;
}

// On a grid of 1, brackets at 41 and 42 are narrow, while 41 and 43 still leave 42 to try. With
// step 0 only crossed brackets count as narrow.
bool Narrow(const TARGET* t, double step) {
  return Has(t->highDecision) && Has(t->lowDecision) && t->highDecision - t->lowDecision < 1.5 * step;
}

void FinalPoint(const TARGET* t, double* x, double* y, INT* kind) {
  bool high;
  switch (t->highKind) {
    case TARGET_EVALUATED:
      // Two evaluated brackets compete on distance from 0: low -5 against high 3 picks high, and a
      // tie picks low.
      if (t->lowKind != TARGET_EVALUATED || t->HighSideOnly) high = true;
      else high = -t->lowResult > t->highResult;
      break;
    case TARGET_HIGH:
    case TARGET_FLAGGED_HIGH:
      // A marked or flagged high wins only against a low that is itself marked or flagged, and not
      // at all under FlaggedHighRejected.
      if (t->FlaggedHighRejected) high = false;
      else high = t->lowKind == TARGET_LOW || t->lowKind == TARGET_FLAGGED_LOW;
      break;
    default:
      high = true;
      break;
  }
  if (high) {
    *x = t->highDecision;
    *y = t->highResult;
    *kind = t->highKind;
  } else {
    *x = t->lowDecision;
    *y = t->lowResult;
    *kind = t->lowKind;
  }
}

}  // namespace pln::goalseek

using namespace pln::goalseek;

extern "C" {

TARGET* TargetCreate(WORD count, TargetSetInputFn setInput, TargetRunFn run, TargetGetResultFn getResult,
                     TargetReservedFn reserved, TargetBeginFn begin, TargetProgressFn progress, TargetTraceFn trace,
                     TargetFinalFn finish, void* context) {
  // These three callbacks are called without a null check later; begin, progress, trace and finish
  // may be null.
  if (setInput == nullptr || run == nullptr || getResult == nullptr) return nullptr;
  auto* t = static_cast<TARGET*>(std::calloc(1, sizeof(TARGET)));
  if (t == nullptr) return nullptr;
  t->callbacks = {setInput, run, getResult, reserved, begin, progress, trace, finish};
  t->context = context;
  t->pointCapacity = count < TARGET_MIN_POINTS ? TARGET_MIN_POINTS : count > TARGET_MAX_POINTS ? TARGET_MAX_POINTS : count;
  t->points = PointSetCreate(t->pointCapacity);
  if (t->points == nullptr) {
    std::free(t);
    return nullptr;
  }
  // The zeros from calloc would read as a real decision of 0, so the empty state has to be written
  // out.
  t->highDecision = t->lowDecision = t->lastDecision = t->previousDecision = kNone;
  t->stepPercent = 50.0;
  t->tag = TARGET_TAG;
  return t;
}

void TargetSetStepPercent(TARGET* object, double v) {
  if (!Valid(object)) return;
  // A value outside the open range 0 to 100 is ignored and the earlier percentage stays.
  if (v > 0.0 && v < 100.0) object->stepPercent = v;
}

void TargetRepeatStart(TARGET* object) {
  if (Valid(object)) object->RepeatStart = 1;
}

// Runs one trial outside a solve and keeps it, in the caller's coordinates, for TargetSolve to
// feed into the brackets later. If the record cannot be allocated, the result is still returned
// but not kept.
double TargetEvaluate(TARGET* object, double x, INT* kind) {
  if (!Valid(object)) return kNone;
  INT k = TARGET_EVALUATED;
  INT tag = 0;
  object->callbacks.setInput(object->context, x);
  object->callbacks.run(object->context);
  const double y = object->callbacks.getResult(object->context, &k, &tag);
  if (kind != nullptr) *kind = k;
  auto* r = static_cast<EvalRecord*>(std::calloc(1, sizeof(EvalRecord)));
  if (r != nullptr) {
    *r = {x, y, k, tag, nullptr};
    // Appending at the end keeps the order of evaluation, on which lastClass depends in
    // AddRecords.
    EvalRecord** end = &object->evaluations;
    while (*end != nullptr) end = &(*end)->next;
    *end = r;
  }
  return y;
}

void TargetForget(TARGET* object) {
  if (!Valid(object)) return;
  EvalRecord* r = object->evaluations;
  while (r != nullptr) {
    EvalRecord* next = r->next;
    std::free(r);
    r = next;
  }
  object->evaluations = nullptr;
}

void TargetDestroy(TARGET* object) {
  if (!Valid(object)) return;
  // Must run while the tag is still set: TargetForget checks the handle itself and would otherwise
  // leave the chain allocated.
  TargetForget(object);
  PointSetFree(object->points);
  object->points = nullptr;
  object->tag = 0;
  std::free(object);
}

void TargetAddRecords(TARGET* object, const EvalRecord* first) {
  if (Valid(object)) AddRecords(object, first, 1.0);
}

// The three stop tests answer true for an invalid handle, so a loop waiting on them ends.
BOOL TargetPinned(TARGET* object, double step) { return !Valid(object) || Pinned(object, step); }
BOOL TargetClose(TARGET* object, double tolerance) { return !Valid(object) || Close(object, tolerance); }
BOOL TargetNarrow(TARGET* object, double step) { return !Valid(object) || Narrow(object, step); }

// Each output pointer may be null; an invalid handle gives kNone for both numbers.
void TargetFinalPoint(TARGET* object, double* x, double* y, INT* kind) {
  double fx = kNone, fy = kNone;
  INT fk = TARGET_EVALUATED;
  if (Valid(object)) FinalPoint(object, &fx, &fy, &fk);
  if (x) *x = fx;
  if (y) *y = fy;
  if (kind) *kind = fk;
}

}  // extern "C"
