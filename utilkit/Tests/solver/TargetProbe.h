// A synthetic owner for goal-seek objects: a result function of the applied value, with every callback recorded.
#pragma once

#include <functional>
#include <vector>

#include "GoalSeek.h"

struct TargetProbe {
  std::function<double(double)> f = [](double x) { return x; };
  std::function<INT(double)> kindOf = [](double) { return INT(TARGET_EVALUATED); };
  int stopOnRun = 0;  // the run that answers "stop" (1-based), 0 for none

  double x = 0.0;
  int runs = 0;
  std::vector<double> inputs;  // every set input
  std::vector<double> trials;  // the values of the progress callback, one per trial
  int begins = 0;
  int traces = 0;
  int finals = 0;
  double finalX = 0.0, finalY = 0.0;
  INT finalIterations = 0, finalKind = -1;

  static TargetProbe* Of(void* c) { return static_cast<TargetProbe*>(c); }
  static void SetInput(void* c, double x) {
    Of(c)->x = x;
    Of(c)->inputs.push_back(x);
  }
  static INT Run(void* c) { return ++Of(c)->runs == Of(c)->stopOnRun ? 1 : 0; }
  static double Result(void* c, INT* kind, INT* tag) {
    *kind = Of(c)->kindOf(Of(c)->x);
    *tag = Of(c)->runs;
    return Of(c)->f(Of(c)->x);
  }
  static void Begin(void* c) { ++Of(c)->begins; }
  static void Progress(void* c, INT, double x) { Of(c)->trials.push_back(x); }
  static void Trace(void* c, double, double, double, INT, INT, double) { ++Of(c)->traces; }
  static void Final(void* c, double x, INT iterations, double y, INT kind) {
    ++Of(c)->finals;
    Of(c)->finalX = x;
    Of(c)->finalIterations = iterations;
    Of(c)->finalY = y;
    Of(c)->finalKind = kind;
  }

  TARGET* Create(WORD count = 10) {
    return TargetCreate(count, SetInput, Run, Result, nullptr, Begin, Progress, Trace, Final, this);
  }
};
