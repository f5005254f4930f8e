#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GoalSeek.h"

namespace {

struct Pt {
  double x, y;
};

// A point set filled in the given order; tags are the order of adding (1, 2, ...).
struct Set {
  explicit Set(WORD capacity) : capacity(capacity), s(PointSetCreate(capacity)) {}
  ~Set() { PointSetFree(s); }
  INT Add(double x, double y, INT tag = 0) {
    INT rejected = 0;
    PointSetAdd(s, capacity, x, y, tag, &rejected);
    return rejected;
  }
  void AddAll(const std::vector<Pt>& pts) {
    INT tag = 1;
    for (const Pt& p : pts) Add(p.x, p.y, tag++);
  }
  std::vector<double> Ys() const {
    std::vector<double> v;
    for (int i = 1; i <= s->count; ++i) v.push_back(RealArrayGet(s->results, i));
    return v;
  }
  std::vector<double> Xs() const {
    std::vector<double> v;
    for (int i = 1; i <= s->count; ++i) v.push_back(RealArrayGet(s->decisions, i));
    return v;
  }
  std::vector<INT> Tags() const { return std::vector<INT>(s->tags + 1, s->tags + 1 + s->count); }
  WORD capacity;
  PointSet* s;
};

TEST(RealArray, ElementsBoundsAndOperations) {
  RealArray* a = RealArrayCreate(3);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->tag, REAL_ARRAY_TAG);
  EXPECT_EQ(a->lastIndex, 3);
  EXPECT_EQ(reinterpret_cast<char*>(a->elements), reinterpret_cast<char*>(a) + sizeof(RealArray));  // one block
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(RealArrayGet(a, i), 0.0);
  a->elements[0] = 9.0;
  struct Case {
    INT op, first, last;
    double v;
    std::vector<double> expect;  // elements 1..3 afterwards
  } cases[] = {
      {4, 1, 3, 2.0, {2, 2, 2}},  {0, 2, 3, 1.5, {2, 3.5, 3.5}}, {1, 1, 1, 0.5, {1.5, 3.5, 3.5}},
      {2, 1, 3, 2.0, {3, 7, 7}},  {3, 2, 2, 7.0, {3, 1, 7}},     {3, 1, 3, 0.0, {3, 1, 7}},
      {0, 0, 3, 1.0, {3, 1, 7}},  {0, 2, 4, 1.0, {3, 1, 7}},     {0, 3, 2, 1.0, {3, 1, 7}},
      {5, 1, 3, 1.0, {3, 1, 7}},
  };
  for (const Case& c : cases) {
    RealArrayApply(a, c.op, c.first, c.last, c.v);
    EXPECT_EQ((std::vector<double>{RealArrayGet(a, 1), RealArrayGet(a, 2), RealArrayGet(a, 3)}), c.expect)
        << "op " << c.op << " " << c.first << ".." << c.last;
  }
  EXPECT_EQ(RealArrayGet(a, 0), 9.0);  // index 0 is never touched by the operations
  EXPECT_EQ(RealArrayGet(a, -1), 0.0);
  EXPECT_EQ(RealArrayGet(a, 4), 0.0);
  RealArrayFree(a);
  EXPECT_EQ(RealArrayCreate(-1), nullptr);
  EXPECT_EQ(RealArrayGet(nullptr, 0), 0.0);
}

// Every order of adding gives the points in result order; the bracket index follows the last point added.
TEST(PointSet, KeepsResultOrderAndBracketIndex) {
  std::vector<Pt> pts{{1.0, -3.0}, {2.0, -1.0}, {3.0, 2.0}};
  std::vector<int> order{0, 1, 2};
  do {
    Set s(10);
    for (int i : order) EXPECT_EQ(s.Add(pts[i].x, pts[i].y), 0);
    EXPECT_EQ(s.Ys(), (std::vector<double>{-3, -1, 2}));
    EXPECT_EQ(s.Xs(), (std::vector<double>{1, 2, 3}));
    const int last = order.back();  // positions 1, 2, 3; k is the position, or the one after for y < 0
    EXPECT_EQ(s.s->bracket, last == 0 ? 2 : 3) << "last added " << last;
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(PointSet, RefusesNonMonotonePointsAndReplacesEqualResults) {
  struct Case {
    Pt add;
    INT rejected;
    std::vector<double> xs, ys;
    std::vector<INT> tags;
  } cases[] = {
      // a smaller decision than a point with a smaller result, a larger one than a point with a larger result
      {{0.5, 0.0}, 1, {1, 2, 3}, {-3, -1, 2}, {1, 2, 3}},
      {{3.5, 1.0}, 1, {1, 2, 3}, {-3, -1, 2}, {1, 2, 3}},
      {{1.5, -1.0}, 1, {1, 1.5, 3}, {-3, -1, 2}, {1, 99, 3}},  // the same result: replaces decision and tag
      {{2.5, 0.5}, 0, {1, 2, 2.5, 3}, {-3, -1, 0.5, 2}, {1, 2, 99, 3}},
  };
  for (const Case& c : cases) {
    Set s(10);
    s.AddAll({{1.0, -3.0}, {2.0, -1.0}, {3.0, 2.0}});
    EXPECT_EQ(s.Add(c.add.x, c.add.y, 99), c.rejected) << c.add.x;
    EXPECT_EQ(s.Xs(), c.xs) << c.add.x;
    EXPECT_EQ(s.Ys(), c.ys) << c.add.x;
    EXPECT_EQ(s.Tags(), c.tags) << c.add.x;
  }
}

// A full set drops its lowest point when the low side is crowded, otherwise its highest; tags move along.
TEST(PointSet, EvictsAtCapacity) {
  struct Case {
    std::vector<double> ys;
    double add;
    std::vector<double> expect;
  } cases[] = {
      {{-5, -2, -1}, 0.5, {-2, -1, 0.5}},  // Y[count-1] < 0
      {{-1, 2, 4}, 1, {-1, 1, 2}},
      {{-10, -1, 2}, 1.5, {-1, 1.5, 2}},  // Y[2] < 0 and Y[count] < -Y[1]
      {{-1, 0.5, 3}, 1, {-1, 0.5, 1}},
      {{1, 2, 3}, -1, {-1, 1, 2}},
  };
  for (const Case& c : cases) {
    Set s(3);
    INT tag = 1;
    for (double y : c.ys) s.Add(y, y, tag++);
    EXPECT_EQ(s.Add(c.add, c.add, 9), 0);
    EXPECT_EQ(s.Ys(), c.expect) << c.add;
    EXPECT_EQ(s.Xs(), c.expect) << c.add;
    for (size_t i = 0; i < c.expect.size(); ++i) {
      const double y = c.expect[i];
      const auto at = std::find(c.ys.begin(), c.ys.end(), y);
      EXPECT_EQ(s.Tags()[i], at == c.ys.end() ? 9 : INT(at - c.ys.begin()) + 1) << c.add;
    }
  }
}

TEST(PointSet, KinkTest) {
  struct Case {
    const char* name;
    std::vector<Pt> pts;  // in the order added
    bool kink;
  } cases[] = {
      // slopes 10, 1, 10 around k = 3
      {"kink", {{0, -20}, {2, -9}, {3, 1}, {1, -10}}, true},
      {"line", {{0, -20}, {2, 0}, {3, 10}, {1, -10}}, false},
      // the same kinked points with the last one high gives k = 4 = count
      {"k at the top", {{0, -20}, {2, -9}, {1, -10}, {3, 1}}, false},
      {"three points", {{0, -20}, {2, -9}, {1, -10}}, false},
      // a vertical step has no slope
      {"no slope", {{0, -20}, {1, -9}, {3, 1}, {1, -10}}, false},
  };
  for (const auto& c : cases) {
    Set s(10);
    s.AddAll(c.pts);
    EXPECT_EQ(s.s->kink != 0, c.kink) << c.name;
    EXPECT_EQ(PointSetKink(s.s) != 0, c.kink) << c.name;
  }
}

}  // namespace
