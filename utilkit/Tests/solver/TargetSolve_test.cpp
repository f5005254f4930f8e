#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "GoalSeek.h"
#include "TargetProbe.h"

namespace {

struct SolveCase {
  const char* name;
  std::function<double(double)> f;
  INT increasing;
  double start;
  INT repeatStart;
  INT highSideOnly;
  double first, second;  // the first two trials
  double answer;
};

// Solves over [0, 5000] with step 1 and tolerance 0; the roots lie off the grid.
TEST(TargetSolve, FirstTrialsAndAnswer) {
  const SolveCase cases[] = {
      {"rising, first high", [](double x) { return x - 700.4; }, 1, 1000, 0, 0, 1000, 500, 700},
      {"rising, first low", [](double x) { return x - 1200.4; }, 1, 1000, 0, 0, 1000, 1500, 1200},
      {"rising, high side only", [](double x) { return x - 700.4; }, 1, 1000, 0, 1, 1000, 500, 701},
      // the bisection is high: the move to 3000 is held one step below it
      {"rising, start outside", [](double x) { return x - 700.4; }, 1, 6000, 0, 0, 2500, 2499, 700},
      {"rising, repeated start", [](double x) { return x - 700.4; }, 1, 1000, 1, 0, 1000, 999, 700},
      {"falling, first low", [](double x) { return 700.4 - x; }, 0, 1000, 0, 0, 1000, 500, 700},
      {"falling, first high", [](double x) { return 1200.4 - x; }, 0, 1000, 0, 0, 1000, 1500, 1200},
  };
  for (const SolveCase& c : cases) {
    TargetProbe probe;
    probe.f = c.f;
    TARGET* t = probe.Create();
    t->HighSideOnly = c.highSideOnly;
    if (c.repeatStart) TargetRepeatStart(t);
    const double answer = TargetSolve(t, c.increasing, 5000, 0, c.start, 1.0, 0.0);
    ASSERT_GE(probe.trials.size(), 2u) << c.name;
    EXPECT_EQ(probe.trials[0], c.first) << c.name;
    EXPECT_EQ(probe.trials[1], c.second) << c.name;
    EXPECT_EQ(answer, c.answer) << c.name;
    for (double x : probe.trials) {
      EXPECT_EQ(x, std::round(x)) << c.name << ": off the grid";
      EXPECT_TRUE(x >= 0 && x <= 5000) << c.name << ": " << x;
    }
    EXPECT_LE(probe.trials.size(), 20u) << c.name;
    EXPECT_EQ(probe.begins, 1);
    EXPECT_EQ(probe.traces, int(probe.trials.size()));
    EXPECT_EQ(probe.finals, 1);
    EXPECT_EQ(probe.finalX, answer);
    EXPECT_EQ(probe.finalIterations, INT(probe.trials.size()) + 1);
    EXPECT_EQ(probe.inputs.back(), answer);  // the answer is applied last
    EXPECT_EQ(probe.inputs.size(), probe.trials.size() + 1);
    TargetDestroy(t);
  }
}

TEST(TargetSolve, StopsWhenTheRunAsks) {
  TargetProbe probe;
  probe.f = [](double x) { return x - 700.4; };
  probe.stopOnRun = 3;
  TARGET* t = probe.Create();
  EXPECT_EQ(TargetSolve(t, 1, 5000, 0, 1000, 1.0, 0.0), GS_STOPPED);
  EXPECT_EQ(probe.inputs.size(), 3u);  // no input after the stop
  EXPECT_EQ(probe.finals, 0);
  EXPECT_EQ(probe.traces, 2);
  TargetDestroy(t);
}

// Results of +-1 never come close and a step of 0 (or below) never narrows nor pins: the solve ends after 49
// trials with the last one, and never divides by its step.
TEST(TargetSolve, EndsAfter49Trials) {
  for (double step : {0.0, -1.0}) {
    TargetProbe probe;
    probe.f = [](double x) { return x < 1234.5678 ? -1.0 : 1.0; };
    TARGET* t = probe.Create();
    const double answer = TargetSolve(t, 1, 5000, 0, 1000, step, 0.0);
    EXPECT_EQ(probe.trials.size(), 49u) << step;
    EXPECT_EQ(probe.finalIterations, 50) << step;
    EXPECT_EQ(answer, probe.trials.back()) << step;
    EXPECT_TRUE(std::isfinite(answer));
    EXPECT_NEAR(answer, 1234.5678, 1e-6) << step;
    TargetDestroy(t);
  }
}

// Stored evaluations already close enough: no trial runs, and the close point is the answer.
TEST(TargetSolve, StoredEvaluationsCanEndTheSolveAtOnce) {
  TargetProbe probe;
  probe.f = [](double x) { return x - 799.8; };
  TARGET* t = probe.Create();
  INT kind = 0;
  TargetEvaluate(t, 800, &kind);
  probe.inputs.clear();
  EXPECT_EQ(TargetSolve(t, 1, 5000, 0, 1000, 1.0, 0.5), 800);
  EXPECT_TRUE(probe.trials.empty());
  EXPECT_EQ(probe.inputs, (std::vector<double>{800}));
  EXPECT_EQ(probe.finalIterations, 1);
  // The evaluations stay for the next solve; a tighter tolerance makes it search from them.
  EXPECT_EQ(TargetSolve(t, 1, 5000, 0, 1000, 1.0, 0.0), 800);
  EXPECT_FALSE(probe.trials.empty());
  ASSERT_NE(t->evaluations, nullptr);
  EXPECT_EQ(t->evaluations->next, nullptr);
  TargetDestroy(t);
}

// A falling solve hands its callbacks only values within its limits and answers within them.
TEST(TargetSolve, FallingSolveStaysWithinItsLimits) {
  const std::function<double(double)> fs[] = {
      [](double x) { return 50.3 - x; },   // root inside
      [](double x) { return 500 - x; },    // above the limits: always high
      [](double x) { return -x; },         // below the limits: always low
      [](double x) { return x < 37 ? 1e6 : -1e6; },
  };
  for (const auto& f : fs) {
    TargetProbe probe;
    probe.f = f;
    TARGET* t = probe.Create();
    const double answer = TargetSolve(t, 0, 100, 10, 30, 1.0, 0.0);
    EXPECT_TRUE(answer >= 10 && answer <= 100) << answer;
    for (double x : probe.inputs) EXPECT_TRUE(x >= 10 && x <= 100) << x;
    TargetDestroy(t);
  }
}

// Stored evaluations at 700 and 701 bracket the root 700.4 within 1.5 steps: the final choice between them
// decides, and a flagged low answer, or a low one when only the high side counts, moves one step up.
TEST(TargetSolve, FinalChoiceFromANarrowBracket) {
  struct Case {
    INT highKind, lowKind, flaggedHighRejected, highSideOnly;
    double answer;
  } cases[] = {
      {TARGET_EVALUATED, TARGET_EVALUATED, 0, 0, 700},       // the nearer point
      {TARGET_EVALUATED, TARGET_FLAGGED_LOW, 0, 0, 701},     // an evaluated high point beats a flagged low one
      {TARGET_FLAGGED_HIGH, TARGET_FLAGGED_LOW, 1, 0, 701},  // flagged high rejected: the low point, moved up
      {TARGET_FLAGGED_HIGH, TARGET_EVALUATED, 1, 0, 700},
      {TARGET_FLAGGED_HIGH, TARGET_EVALUATED, 1, 1, 701},
  };
  for (const Case& c : cases) {
    TargetProbe probe;
    probe.f = [](double x) { return x - 700.4; };
    probe.kindOf = [&](double x) { return x > 700.4 ? c.highKind : c.lowKind; };
    TARGET* t = probe.Create();
    t->FlaggedHighRejected = c.flaggedHighRejected;
    t->HighSideOnly = c.highSideOnly;
    INT kind = 0;
    TargetEvaluate(t, 700, &kind);
    TargetEvaluate(t, 701, &kind);
    EXPECT_EQ(TargetSolve(t, 1, 5000, 0, 1000, 1.0, 0.0), c.answer)
        << c.highKind << "/" << c.lowKind << " " << c.flaggedHighRejected << c.highSideOnly;
    EXPECT_TRUE(probe.trials.empty());
    TargetDestroy(t);
  }
}

}  // namespace
