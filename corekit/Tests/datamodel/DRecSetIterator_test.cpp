/*
 * Checks a view that filters and sorts the records of an in-memory source set and then walks them
 * in its own order. The tests fill the source, give the view an optional filter and order, run
 * ExecuteQuery and compare the ids met on the way. A position in the view stands for a source id,
 * so moving the view also moves the source to that record. Attempts to change data through the
 * view are refused, and the source's usage count shows how long the view holds it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DMemRecSet.h"
#include "DRecSetIterator.h"
#include "RecordFixtures.h"

namespace {

class Iterator : public RecordTest {
 protected:
  // Records {flag, key}: their ids are 0, 1, 2 ...
  Iterator() : source(Table("F 1 INTEGER\nK 2 DOUBLE\nS 3 STRING"), nullptr) {}
  // Ids follow from the order of the rows because the source starts empty; field 3 is never set.
  void Fill(const std::vector<std::pair<int, double>>& rows) {
    for (const auto& [flag, key] : rows) {
      source.Append();
      source.PokeInt(1, flag);
      source.PokeDouble(2, key);
      source.Flush();
    }
  }
  // Rewind goes before the first record, so the first Skip(1) lands on it. The walk ends with the
  // set at its end, which the Eof check after the call relies on.
  static std::vector<long> Ids(DRecSet& s) {
    std::vector<long> ids;
    s.Rewind();
    while (s.Skip(1)) ids.push_back(s.GetIndex());
    return ids;
  }
  DMemRecSet source;
};

}  // namespace

TEST_F(Iterator, WhereAndOrderChooseAndSortTheRecords) {
  Fill({{1, 3.0}, {0, 1.0}, {1, 2.0}, {1, 3.0}, {1, -1.0}});
  struct Case {
    int where;  // 0: no filter
    int order;  // 0: source order
    std::vector<long> ids;
  };
  const Case cases[] = {
      {0, 0, {0, 1, 2, 3, 4}},
      {1, 0, {0, 2, 3, 4}},
      {0, 2, {4, 1, 2, 0, 3}},  // equal keys keep the source's order
      {1, 2, {4, 2, 0, 3}},
  };
  // For where 1 and order 2, the flag drops id 1; the keys 3, 2, 3, -1 of ids 0, 2, 3, 4 then sort
  // to 4, 2, 0, 3.
  for (const Case& c : cases) {
    DRecSetIterator view(&source, nullptr);
    if (c.where) {
      ASSERT_TRUE(view.SetWhere(c.where, 1.0));
    }
    if (c.order) {
      ASSERT_TRUE(view.SetOrder(c.order));
    }
    ASSERT_TRUE(view.ExecuteQuery());
    EXPECT_TRUE(view.Tof());
    EXPECT_EQ(view.GetRecordCount(), static_cast<long>(c.ids.size()));
    EXPECT_EQ(Ids(view), c.ids);
    EXPECT_TRUE(view.Eof());
  }
}

// The view reads the source's current record by id, and changes nothing.
TEST_F(Iterator, ReadsThroughTheSourceAndIsReadOnly) {
  Fill({{1, 5.0}, {1, 4.0}});
  DRecSetIterator view(&source, nullptr);
  EXPECT_EQ(source.GetUsageCount(), 1);
  ASSERT_TRUE(view.SetOrder(2));
  EXPECT_FALSE(view.SetWhere(99, 1.0));  // no such field: no filter
  ASSERT_TRUE(view.ExecuteQuery());
  ASSERT_TRUE(view.Skip(1));
  // Key 4.0 belongs to id 1 and sorts before 5.0 of id 0, so the first step gives index 1: a
  // source id, not a place in the view.
  EXPECT_EQ(view.GetIndex(), 1);
  EXPECT_EQ(source.GetIndex(), 1);
  EXPECT_EQ(view.PeekDouble(2), 4.0);
  ASSERT_TRUE(view.Skip(1));
  EXPECT_EQ(view.PeekDouble(2), 5.0);
  ASSERT_TRUE(view.Skip(-1));
  EXPECT_EQ(view.GetIndex(), 1);
  EXPECT_FALSE(view.Append());
  EXPECT_FALSE(view.Delete());
  EXPECT_FALSE(view.Flush());
  EXPECT_FALSE(view.Zap());
  EXPECT_EQ(view.CreateNewRecId(), -1);
  EXPECT_FALSE(view.ValidRecId(7));
  EXPECT_EQ(source.GetRecordCount(), 2);
}

TEST_F(Iterator, SourceIsGivenBackWhenTheViewGoes) {
  {
    DRecSetIterator view(&source, nullptr);
    EXPECT_EQ(source.GetUsageCount(), 1);
  }
  EXPECT_EQ(source.GetUsageCount(), 0);
}
