#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "GoalSeek.h"

namespace {

constexpr double kNone = GS_NO_VALUE;

// A solver handle stand-in: the goal function, every value it was asked at, and the payment fill-in flag.
struct Handle {
  explicit Handle(std::function<double(double)> goal) : g(std::move(goal)) {}
  std::function<double(double)> g;
  std::vector<double> asked;
  std::vector<INT> flagWhenAsked;
  INT paymentFillIn = 7;
};

void Goal(void* h, double value, double* out) {
  auto* handle = static_cast<Handle*>(h);
  handle->asked.push_back(value);
  handle->flagWhenAsked.push_back(handle->paymentFillIn);
  *out = handle->g(value);
}

double Find(Handle& h, double target, double lower, double upper, double step, INT adjust = 0, double tol = 0.0) {
  double result = 0;
  RootFind(Goal, &h, adjust, &result, target, lower, upper, tol, step);
  return result;
}

TEST(RootFind, LinearGoalOnTheGridAtOnce) {
  Handle h{[](double x) { return x / 2; }};
  EXPECT_EQ(Find(h, 100, 0, 1000, 1), 200);
  EXPECT_EQ(h.asked, (std::vector<double>{0, 1000, 200}));
}

TEST(RootFind, EndsDecideWithoutASearch) {
  Handle above{[](double x) { return x / 2 + 200; }};
  EXPECT_EQ(Find(above, 100, 0, 1000, 1), 0);
  EXPECT_EQ(above.asked.size(), 1u);
  Handle below{[](double x) { return x / 2 - 600; }};
  EXPECT_EQ(Find(below, 100, 0, 1000, 1), 1000);
  EXPECT_EQ(below.asked.size(), 2u);
  Handle atLower{[](double x) { return x / 2 + 99.9995; }};  // within the tolerance 0.001 at the lower end
  EXPECT_EQ(Find(atLower, 100, 0, 1000, 1), 0);
  EXPECT_EQ(atLower.asked.size(), 2u);
}

// A candidate that lands on a bracket end is moved one step inside.
TEST(RootFind, CandidateOnABracketEndMovesInside) {
  Handle h{[](double x) { return x >= 0.5 ? x : -0.5; }};
  EXPECT_EQ(Find(h, 0, 0, 10, 1), 1);
  EXPECT_EQ(h.asked, (std::vector<double>{0, 10, 1}));
}

// A curved goal: the search converges on the grid of its step, 0.01 for a step of 0 or below.
TEST(RootFind, CurvedGoalOnTheGridOfItsStep) {
  struct Case {
    double step, grid;
  } cases[] = {{1.0, 1.0}, {0.0, 0.01}, {-5.0, 0.01}, {0.25, 0.25}};
  for (const Case& c : cases) {
    Handle h{[](double x) { return x * x / 1000; }};  // reaches 10 at 100
    const double r = Find(h, 10, 0, 1000, c.step);
    EXPECT_NEAR(r, 100, c.grid) << c.step;
    EXPECT_NEAR(std::remainder(r, c.grid), 0.0, 1e-9) << c.step;
    EXPECT_LE(h.asked.size(), 53u);
    for (double x : h.asked) EXPECT_TRUE(x >= 0 && x <= 1000) << x;
  }
}

TEST(RootFind, AdjustRaisesASmallTarget) {
  // With the adjust flag the target 0 becomes the tolerance 0.001: y = x - 5 reaches it at 5.001 -> 5.00 + grid.
  Handle h{[](double x) { return x - 5; }};
  const double r = Find(h, 0, 0, 10, 0.001, 1);
  EXPECT_NEAR(r, 5.001, 1e-9);
}

// The candidate list of the engine, through the hooks the engine chain installs.
std::map<WORD, double> gHelp;
std::vector<double> gList;
INT gListAsked = 0;
double HelpReal(ModChain*, WORD keyword) { return gHelp.count(keyword) ? gHelp[keyword] : kNone; }
INT EnumReals(ModChain*, INT list, INT index, double* value) {
  gListAsked = list;
  if (index < 1 || index > INT(gList.size())) return 0;
  *value = gList[index - 1];
  return 1;
}
INT* FillIn(void* h) { return &static_cast<Handle*>(h)->paymentFillIn; }

class CandidateBracketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const CandidateHooks hooks{HelpReal, EnumReals, FillIn};
    SetCandidateHooks(&hooks);
    gHelp = {{196, 1e6}, {195, 0}};
  }
  void TearDown() override { SetCandidateHooks(nullptr); }
  ModChain* chain = reinterpret_cast<ModChain*>(&gHelp);  // any non-null chain
};

TEST_F(CandidateBracketTest, NarrowsByTheListedValues) {
  struct Case {
    const char* name;
    INT increasing;
    std::function<double(double)> g;
    std::vector<double> list;
    double lower, upper;
    std::vector<double> asked;
    std::vector<INT> flags;
  } cases[] = {
      {"falling", 0, [](double c) { return 250000 - c; }, {500000, 300000, 200000, 100000}, 200000, 300000,
       {500000, 300000, 200000}, {0, 0, 0}},
      {"rising", 1, [](double c) { return c - 250000; }, {500000, 300000, 200000}, 200000, 300000,
       {500000, 499999, 300000, 299999, 200000}, {1, 7, 1, 7, 1}},
      // one step below the candidate is good enough: both bounds meet there, until a value below them ends
      // the scan and restores the help upper bound
      {"rising, met one step below", 1, [](double c) { return c - 299999.5; }, {300000, 200000}, 300000, 1e6,
       {300000, 299999}, {1, 7}},
      {"first value outside", 0, [](double c) { return c; }, {2e6, 5}, 0, 1e6, {}, {}},
      {"empty list", 1, [](double c) { return c; }, {}, 0, 1e6, {}, {}},
  };
  for (const auto& c : cases) {
    gList = c.list;
    Handle h{c.g};
    double lower = -1, upper = -1;
    CandidateBracket(chain, &h, Goal, 196, 195, 2, c.increasing, &lower, &upper, 0.0, 0.01, 1.0);
    EXPECT_EQ(lower, c.lower) << c.name;
    EXPECT_EQ(upper, c.upper) << c.name;
    EXPECT_EQ(h.asked, c.asked) << c.name;
    EXPECT_EQ(h.flagWhenAsked, c.flags) << c.name;
    EXPECT_EQ(h.paymentFillIn, 7) << c.name;  // restored
    EXPECT_EQ(gListAsked, 2) << c.name;
  }
}

TEST_F(CandidateBracketTest, WithoutAChainTheBoundsAreMissing) {
  Handle h{[](double c) { return c; }};
  double lower = 0, upper = 0;
  CandidateBracket(nullptr, &h, Goal, 196, 195, 1, 0, &lower, &upper, 0.0, 0.01, 1.0);
  EXPECT_EQ(lower, kNone);
  EXPECT_EQ(upper, kNone);
  EXPECT_TRUE(h.asked.empty());
}

}  // namespace
