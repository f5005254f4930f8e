// The pointer lists and the run-time classes.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "GenericObject.h"
#include "PtrList.h"

namespace {

// The lists hold the addresses of these; the one-digit values make a walk readable as a string.
int a = 1, b = 2, c = 3;

// The list's data from head to tail through positions, and back from the tail.
std::string Walk(const CPtrList& list) {
  std::string out;
  void* position = list.getHeadPosition();
  // getNext moves position on and returns the data of the node reached. The loop must test
  // position, not data, because a stored null is a valid item and would otherwise end the walk
  // early.
  for (void* data = list.getAt(position); position; data = list.getNext(position))
    out += data ? std::to_string(*static_cast<int*>(data)) : "-";
  out += "|";
  // The backward walk checks the links the forward one doesn't use: after a sound detach of the
  // middle of 1, 2, 3 the result is "13|31".
  position = list.getTailPosition();
  for (void* data = list.getAt(position); position; data = list.getPrev(position))
    out += data ? std::to_string(*static_cast<int*>(data)) : "-";
  return out;
}

TEST(PtrList, AddAndDetach) {
  struct Case {
    const char* what;
    std::vector<int*> adds;
    std::vector<int*> detaches;
    std::string walk;
    int count;
  };
  // In the case stored twice, a, b, a loses its first a and leaves b, a: "21|12". Detaching an
  // item that isn't held still returns the current count, 2.
  const Case cases[] = {
      {"appended in order", {&a, &b, &c}, {}, "123|321", 3},
      {"the head detached", {&a, &b, &c}, {&a}, "23|32", 2},
      {"the middle detached", {&a, &b, &c}, {&b}, "13|31", 2},
      {"the tail detached", {&a, &b, &c}, {&c}, "12|21", 2},
      {"one not held: unchanged", {&a, &b}, {&c}, "12|21", 2},
      {"the only node", {&a}, {&a}, "|", 0},
      {"twice stored: the nearer the head first", {&a, &b, &a}, {&a}, "21|12", 2},
      {"null stored", {&a, nullptr}, {}, "1-|-1", 2},
  };
  for (const Case& k : cases) {
    CPtrList list;
    for (int* p : k.adds) list.Add(p);
    // Stands for the cases without a detach; otherwise the last Detach's return value, the number
    // of nodes left, replaces it.
    int count = list.getCount();
    for (int* p : k.detaches) count = list.Detach(p);
    EXPECT_EQ(Walk(list), k.walk) << k.what;
    EXPECT_EQ(count, k.count) << k.what;
    EXPECT_EQ(list.IsEmpty(), k.count == 0) << k.what;
  }
  CPtrList list;
  list.Add(&a);
  list.Detach(&a);
  EXPECT_EQ(list.getHeadPosition(), nullptr);
  EXPECT_EQ(list.getTailPosition(), nullptr);
  EXPECT_EQ(list.Add(&b), 1);  // a new list after the last was detached
  EXPECT_EQ(Walk(list), "2|2");
}

TEST(PtrList, Lookups) {
  CPtrList list;
  EXPECT_EQ(list.getHeadAt(), nullptr);
  EXPECT_EQ(list.getTailAt(), nullptr);
  // On an empty list the callback is not called, so its false cannot come through and the answer
  // is true.
  EXPECT_TRUE(list.EnumRemove([](void*) { return false; }));
  list.Add(&a);
  list.Add(&b);
  list.Add(&c);
  // Indexes start at 0; one below the range or equal to the count gives null. Since null can also
  // be stored, a null answer alone doesn't prove the index was out of range.
  EXPECT_EQ(list.getAt(-1), nullptr);
  EXPECT_EQ(list.getAt(0), &a);
  EXPECT_EQ(list.getAt(2), &c);
  EXPECT_EQ(list.getAt(3), nullptr);
  EXPECT_EQ(list.getHeadAt(), &a);
  EXPECT_EQ(list.getTailAt(), &c);
  EXPECT_TRUE(list.isExist(&b));
  EXPECT_FALSE(list.isExist(nullptr));
  // Static, so that the lambda below can reach it without a capture; cleared because it would keep
  // its text if the test ran again in the same process.
  static std::string seen;
  seen.clear();
  // Returning false at 2 stops the walk, so 3 is not visited, and that false becomes the result.
  EXPECT_FALSE(list.EnumRemove([](void* d) {
    seen += std::to_string(*static_cast<int*>(d));
    return *static_cast<int*>(d) != 2;
  }));
  EXPECT_EQ(seen, "12");
  EXPECT_EQ(list.getCount(), 3);  // removes nothing
  EXPECT_TRUE(list.EnumRemove([](void*) { return true; }));
}

TEST(PtrList, CopyIsAView) {
  CPtrList list;
  list.Add(&a);
  // The copy takes over the same nodes rather than duplicating them, so it can be used only as
  // long as those nodes exist.
  CPtrList view(list);
  EXPECT_EQ(view.getHeadPosition(), list.getHeadPosition());
  EXPECT_EQ(Walk(view), "1|1");
  view = CPtrList();  // forgets the shared nodes without freeing them (an empty view is cleared)
  EXPECT_EQ(Walk(list), "1|1");
}

struct Counted {
  static int alive;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};
int Counted::alive = 0;

TEST(VectorList, DeletesItsItemsOnlyWhenItOwnsThem) {
  for (bool owns : {false, true}) {
    Counted* items[2] = {new Counted, new Counted};
    {
      // The inner block ends the list's life before the counts are checked. With owns set, its
      // destructor deletes items[0] and one object is left; without, both are left and the test
      // deletes items[0] itself.
      CVectorList<Counted> list;
      list.ownsItems = owns;
      list.Add(items[0]);
      list.Add(items[1]);
      list.Detach(items[1]);  // detached: never the list's to delete
      EXPECT_EQ(Counted::alive, 2);
    }
    EXPECT_EQ(Counted::alive, owns ? 1 : 2) << owns;
    if (!owns) delete items[0];
    delete items[1];
    EXPECT_EQ(Counted::alive, 0);
  }
}

class CSample : public CGenericObject {
  PLN_DECLARE_RUNTIMECLASS(CSample);
  // Makes the class larger than its base, so a size taken from the wrong class would show.
  double payload[4] = {0, 0, 0, 0};
};
PLN_IMPLEMENT_RUNTIMECLASS(CSample);

TEST(RuntimeClass, RecordsNamesSizesAndCreation) {
  EXPECT_STREQ(CGenericObject::classCGenericObject.m_lpszClassName, "CGenericObject");
  EXPECT_EQ(CGenericObject::classCGenericObject.m_nObjectSize, static_cast<int>(sizeof(void*)));
  // The root class has a record but cannot be created through it, although it can be constructed
  // directly, as below.
  EXPECT_EQ(CGenericObject::classCGenericObject.CreateObject(), nullptr);
  CGenericObject* made = CSample::classCSample.CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRuntimeClass(), &CSample::classCSample);
  EXPECT_STREQ(made->getClassName(), "CSample");
  // The size reported is one pointer more than sizeof: a 40-byte object with 8-byte pointers gives
  // 48.
  EXPECT_EQ(made->getClassSize(), static_cast<int>(sizeof(CSample) + sizeof(void*)));
  // The caller owns what CreateObject returns.
  delete made;
  CGenericObject root;
  // A plain root object gives no runtime class, yet still answers with its name and size.
  EXPECT_EQ(root.GetRuntimeClass(), nullptr);
  EXPECT_STREQ(root.getClassName(), "CGenericObject");
  EXPECT_EQ(root.getClassSize(), static_cast<int>(sizeof(void*)));
}

}  // namespace
