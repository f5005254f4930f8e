// The map of rendered vectors: the first vector of an id stays, owned ones go with Clear and with the map (the
// sanitizer build's leak check sees an owned vector left behind).
#include <gtest/gtest.h>

#include "PmVec.h"
#include "VectorTestKit.h"

using namespace vectest;

TEST(PmVec, KeepsTheFirstVectorOfAnIdAndDestroysOnlyItsOwn) {
  const LONG base = J(1, 3, 2024);
  Vec rendered = Periodic(1, base, {10, 20, 30});
  Vec other = Periodic(1, base, {1, 2});
  {
    PmVec map;
    EXPECT_EQ(map.GetHandle(8), nullptr);
    map.AddPmVec(8, rendered.get(), 0);
    map.AddPmVec(9, VecCopy(rendered.get()), 1);
    map.AddPmVec(8, other.get(), 1);  // the id is taken: nothing changes, other stays the test's
    map.AddPmVec(10, nullptr, 1);
    struct Row {
      long id;
      bool present;
    } rows[] = {{8, true}, {9, true}, {10, false}, {11, false}};
    for (const Row& r : rows) EXPECT_EQ(map.GetHandle(r.id) != nullptr, r.present) << r.id;
    EXPECT_EQ(map.GetHandle(8), rendered.get());
    EXPECT_EQ(VecLen(map.GetHandle(9)), 3);
    map.Clear();
    for (const Row& r : rows) EXPECT_EQ(map.GetHandle(r.id), nullptr) << r.id;
    map.AddPmVec(8, VecCopy(rendered.get()), 1);  // destroyed with the map
  }
  // The vectors the map did not own are untouched.
  ASSERT_EQ(VecLen(rendered.get()), 3);
  EXPECT_EQ(VecLLGetValI(rendered.get(), 2), 30);
  EXPECT_EQ(VecLen(other.get()), 2);
}
