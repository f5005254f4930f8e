/*
 * Runs a series of register and unregister steps on one list and checks result, count and
 * membership after every step. Ids behave as a set: repeating a step is refused and changes
 * nothing, and negative ids are allowed.
 */
#include "DRecordList.h"

#include <gtest/gtest.h>

TEST(DRecordList, RegistersEachIdOnce) {
  struct Step {
    char op;  // + register, - unregister
    long id;
    bool result;
    long count;
  };
  const Step steps[] = {{'+', 5, true, 1},  {'+', 2, true, 2},   {'+', 5, false, 2}, {'+', 9, true, 3},
                        {'-', 7, false, 3}, {'-', 5, true, 2},   {'-', 5, false, 2}, {'+', -3, true, 3},
                        {'-', 2, true, 2},  {'-', -3, true, 1}};
  DRecordList list;
  EXPECT_EQ(list.NumberOfNewRecId(), 0);
  for (const Step& s : steps) {
    EXPECT_EQ(s.op == '+' ? list.RegisterNewRecId(s.id) : list.UnRegisterNewRecId(s.id), s.result) << s.op << s.id;
    EXPECT_EQ(list.NumberOfNewRecId(), s.count) << s.op << s.id;
    // This holds for refused steps too: a second +5 leaves 5 registered, and -7 leaves 7 absent.
    EXPECT_EQ(list.IsNew(s.id), s.op == '+') << s.op << s.id;
  }
  EXPECT_TRUE(list.IsNew(9));
  EXPECT_FALSE(list.IsNew(2));
  // Only 9 is left here; the copy must keep it when the list is cleared.
  DRecordList copy = list;
  list.ClearNewRecordList();
  EXPECT_EQ(list.NumberOfNewRecId(), 0);
  EXPECT_FALSE(list.IsNew(9));
  EXPECT_TRUE(copy.IsNew(9));
  EXPECT_EQ(copy.NumberOfNewRecId(), 1);
}
