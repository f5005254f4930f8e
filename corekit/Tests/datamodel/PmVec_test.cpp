// The map of rendered vectors: the first vector of an id stays, owned ones go with Clear.
#include <gtest/gtest.h>

#include <memory>

#include "DRecSet.h"
#include "EngineAdaptorKit.h"
#include "PmVec.h"

using namespace adaptorkit;

namespace {

class PmVecTest : public AdaptorTest {};

}  // namespace

// Over a result vector the engine renders (and owns) and a copy that the map owns.
TEST_F(PmVecTest, KeepsTheFirstVectorOfAnIdAndDestroysOnlyItsOwn) {
  const Case c{3, 1000};
  CaseAdaptor adaptor(vectors);
  adaptor.cases = {c};
  ASSERT_TRUE(adaptor.Calculate());
  DRecSet* results = adaptor.OpenPmTable("TERESULTS", TE_TABLE_RESULTS);
  ASSERT_NE(results, nullptr);
  ASSERT_TRUE(results->Goto(1));
  HVector rendered = results->PeekVector(8);
  ASSERT_NE(rendered, nullptr);

  HVector other = VecCopy(rendered);
  {
    PmVec map;
    EXPECT_EQ(map.GetHandle(8), nullptr);
    map.AddPmVec(8, rendered, 0);
    map.AddPmVec(9, VecCopy(rendered), 1);
    map.AddPmVec(8, other, 1);  // the id is taken: nothing changes, other stays the test's
    map.AddPmVec(10, nullptr, 1);
    struct Row {
      long id;
      bool present;
    } rows[] = {{8, true}, {9, true}, {10, false}, {11, false}};
    for (const Row& r : rows) EXPECT_EQ(map.GetHandle(r.id) != nullptr, r.present) << r.id;
    EXPECT_EQ(map.GetHandle(8), rendered);
    EXPECT_EQ(VecLen(map.GetHandle(9)), c.years);
    map.Clear();
    for (const Row& r : rows) EXPECT_EQ(map.GetHandle(r.id), nullptr) << r.id;
    map.AddPmVec(8, VecCopy(rendered), 1);  // destroyed with the map
  }
  // The engine's vector and the refused one are untouched.
  const std::vector<double> expected = Projected(c, 4);
  ASSERT_EQ(VecLen(rendered), c.years);
  for (int i = 0; i < c.years; ++i) EXPECT_NEAR(VecVals(rendered)[i], expected[static_cast<size_t>(i)], 1e-9);
  EXPECT_EQ(VecLen(other), c.years);
  VecDestroy(other);
  EXPECT_TRUE(adaptor.ClosePmTable(results));
}
