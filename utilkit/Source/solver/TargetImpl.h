// Inside the goal-seek object: the unchecked forms its operations share.
#pragma once

#include "GoalSeek.h"

namespace pln::goalseek {

constexpr double kNone = GS_NO_VALUE;

inline bool Has(double decision) { return decision != kNone; }
inline bool Evaluated(int kind) { return kind == TARGET_EVALUATED || kind == TARGET_FLAGGED_HIGH || kind == TARGET_FLAGGED_LOW; }

// True for a live object; otherwise shows the invalid-handle box.
PLN_HIDDEN bool Valid(const TARGET* t);
// Feeds the chain into the point set and the brackets, decision values multiplied by sign.
PLN_HIDDEN void AddRecords(TARGET* t, const EvalRecord* first, double sign);
PLN_HIDDEN bool Pinned(const TARGET* t, double step);
PLN_HIDDEN bool Close(const TARGET* t, double tolerance);
PLN_HIDDEN bool Narrow(const TARGET* t, double step);
PLN_HIDDEN void FinalPoint(const TARGET* t, double* x, double* y, INT* kind);

}  // namespace pln::goalseek
