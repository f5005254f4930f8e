// One trial of the projection for the goal-seek solver: the trial's schedules from the solver's trial block and
// the input, then the years by the proposal's trial mode: a plain run, the two-pass run of the investment-loan
// programme, or the bisection for the largest first-year face.
#pragma once

#include "TrialBlock.h"
#include "SolveState.h"

namespace NUL {

struct UlContext;

// Trial modes (input field 787).
constexpr int kTrialPlain = 0;
constexpr int kTrialTwoPass = 1;
constexpr int kTrialBisection = 2;
constexpr int kTrialPlainTo100 = 99;

// The bound on the passes of one two-pass trial (each solve year settles or is settled by AdvanceSolve's own
// bound, so this only guards against a solve state that never advances).
constexpr int kTwoPassPassLimit = 120 * 64;


void CalcTrial(UlContext& cx, const TrialBlock& block);
// The trial of the engine's entry point: a failure inside the projection (already logged by the year's own guard)
// ends the trial with what it has stored, and the solver goes on.
void CalcTrialGuarded(UlContext& cx, const TrialBlock& block);
void AllocTrialVectors(UlContext& cx, HDIDU store, const TrialBlock& block);
void RunTrialPlain(UlContext& cx);
void RunTrialTwoPass(UlContext& cx);
void RunTrialBisection(UlContext& cx);

}  // namespace NUL
