// The result records: the cursor's positions over the result sets and fields rendered by their symbol ids.
#include "EngineFixture.h"
#include "ResultRecords.h"

using namespace antest;

namespace {

// Shared base of the cursor and symbol tests: Calculated fills a store and runs the first module
// of the chain on it, and the tests then call that same module's numbered entries through M() and
// H().
class ResultRecords : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine();
  }
  // A calculated case with `solves` solve instances.
  void Calculated(Store& st, INT solves) {
    // The case, contract and person must be in the store before entry 22 runs, because that call
    // calculates from the store it is handed.
    AddCase(st, false, false, solves);
    AddContract(st, 1, 4, 2, 10, 100000.0);
    SERFIO_PutRealNum(st.At(kw::kExtrasSC), kw::kPremiumAmount1, 100000.0);
    AddPerson(st, 1, "Anne", 65, 2);
    ModModule& m = Chain().modules[0];
    ModEntry<22>(m)(m.handle, st.s);
  }
  ModModule& M() { return Chain().modules[0]; }
  MODHANDLE H() { return M().handle; }
};

}  // namespace

TEST_F(ResultRecords, ACursorOverTwoResultSets) {
  Store st;
  Calculated(st, 2);
  ASSERT_EQ(st.Count(kw::kResultSC), 2);
  // The second argument picks the kind of cursor: 3 gives one record per result set, 2 a single
  // record owned by the case, and 1 gives no cursor at all.
  PMCURSOR c = ModEntry<61>(M())(H(), 3);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(ModEntry<63>(M())(H(), c), 2);
  EXPECT_EQ(ModEntry<64>(M())(H(), c), 1);
  EXPECT_EQ(ModEntry<65>(M())(H(), c), 2);
  EXPECT_EQ(ModEntry<73>(M())(H(), c), 0);  // a new cursor stands on no record
  EXPECT_TRUE(ModEntry<71>(M())(H(), c));
  EXPECT_EQ(ModEntry<69>(M())(H(), c, 1), 1);  // from no record, one step reaches record 1
  EXPECT_EQ(ModEntry<73>(M())(H(), c), 1);
  // Entries 74 and 75 give the neighbouring positions without moving, with -1 where there is none:
  // on record 1 of 2 they answer -1 and 2, on record 2 they answer 1 and -1.
  EXPECT_EQ(ModEntry<74>(M())(H(), c), -1);
  EXPECT_EQ(ModEntry<75>(M())(H(), c), 2);
  EXPECT_EQ(ModEntry<69>(M())(H(), c, 1), 1);
  EXPECT_EQ(ModEntry<74>(M())(H(), c), 1);
  EXPECT_EQ(ModEntry<75>(M())(H(), c), -1);
  // Entry 66 has to take the cursor off record 2, the last one; otherwise the single step that
  // follows would run past the end and return 0.
  EXPECT_EQ(ModEntry<66>(M())(H(), c), 1);
  EXPECT_EQ(ModEntry<69>(M())(H(), c, 1), 1);
  EXPECT_EQ(ModEntry<69>(M())(H(), c, 2), 0);  // past the end: on no record
  EXPECT_FALSE(ModEntry<70>(M())(H(), c));
  EXPECT_EQ(ModEntry<73>(M())(H(), c), 0);
  // Record ids count from 1, so 0 and 3 are the nearest ids outside a cursor of two records. A
  // refused id leaves the cursor on no record.
  for (LONG id : {0, 3}) {
    EXPECT_EQ(ModEntry<68>(M())(H(), c, id), 0) << id;
    EXPECT_EQ(ModEntry<73>(M())(H(), c), 0) << id;
  }
  EXPECT_EQ(ModEntry<68>(M())(H(), c, 2), 1);
  // Each record is its own result set: instance 2 of subclass 5 for record 2.
  EXPECT_EQ(static_cast<CANResultCursor*>(c)->records[1].instance, st.At(kw::kResultSC, 2));
  // A record of kind 3 is owned by the solve instance with the same ordinal as its result set.
  EXPECT_EQ(static_cast<CANResultCursor*>(c)->records[1].ownerId, DIDU_OrdinaltoUserId(st.s, kw::kSolveSC, 2));
  EXPECT_EQ(ModEntry<62>(M())(H(), c), 1);
}

// Without a cursor the calls return neutral values instead of failing: 0 for closing and moving,
// true for both end checks, -1 for the neighbours.
TEST_F(ResultRecords, NullCursorsAndOtherKinds) {
  Store st;
  Calculated(st, 1);
  EXPECT_EQ(ModEntry<61>(M())(H(), 1), nullptr);
  EXPECT_EQ(ModEntry<62>(M())(H(), nullptr), 0);
  EXPECT_EQ(ModEntry<63>(M())(H(), nullptr), 1);  // the result sets of the store
  EXPECT_EQ(ModEntry<64>(M())(H(), nullptr), 0);
  EXPECT_EQ(ModEntry<66>(M())(H(), nullptr), 0);
  EXPECT_EQ(ModEntry<68>(M())(H(), nullptr, 1), 0);
  EXPECT_EQ(ModEntry<69>(M())(H(), nullptr, 1), 0);
  EXPECT_TRUE(ModEntry<71>(M())(H(), nullptr));
  EXPECT_TRUE(ModEntry<72>(M())(H(), nullptr));
  EXPECT_EQ(ModEntry<74>(M())(H(), nullptr), -1);
  EXPECT_EQ(ModEntry<75>(M())(H(), nullptr), -1);
  PMCURSOR one = ModEntry<61>(M())(H(), 2);
  EXPECT_EQ(ModEntry<63>(M())(H(), one), 1);
  // The single record of kind 2 carries the user id of the case, not of a solve.
  EXPECT_EQ(static_cast<CANResultCursor*>(one)->records[0].ownerId, DIDU_OrdinaltoUserId(st.s, kw::kCaseSC, 1));
  ModEntry<62>(M())(H(), one);
}

TEST_F(ResultRecords, ACursorOverMoreThanFiftyResultSetsStopsAtFifty) {
  Store st;
  Calculated(st, 1);
  // With the calculation's own result set this makes 61, so the cursor's capacity sets the count
  // and not the store.
  for (int i = 0; i < 60; ++i) st.Add(kw::kResultSC);
  PMCURSOR c = ModEntry<61>(M())(H(), 3);
  EXPECT_EQ(ModEntry<63>(M())(H(), c), kCursorRecords);
  // The last id within capacity can be selected; the next one is refused although the store holds
  // a result set for it.
  EXPECT_EQ(ModEntry<68>(M())(H(), c, kCursorRecords), 1);
  EXPECT_EQ(ModEntry<68>(M())(H(), c, kCursorRecords + 1), 0);
  ModEntry<62>(M())(H(), c);
}

TEST_F(ResultRecords, FieldsBySymbol) {
  Store st;
  Calculated(st, 1);
  HSCINSTANCE cases = st.At(kw::kCaseResultSC);
  double solved = 0.0;
  SERFIO_GetRealNum(cases, 183, &solved);
  EXPECT_GT(solved, 0.0);
  EXPECT_DOUBLE_EQ(ModEntry<57>(M())(H(), nullptr, 13393), solved);
  // Written after the calculation, so symbol 5 can return 12.5 only by reading keyword 168 of the
  // result set when it is asked.
  SERFIO_PutRealNum(st.At(kw::kResultSC), 168, 12.5);
  EXPECT_DOUBLE_EQ(ModEntry<57>(M())(H(), nullptr, 5), 12.5);
  EXPECT_EQ(ModEntry<55>(M())(H(), nullptr, 14860), SERFIO_GetInteger(cases, 498));
  EXPECT_EQ(ModEntry<56>(M())(H(), nullptr, 1), CalculationDate());
  EXPECT_EQ(ModEntry<56>(M())(H(), nullptr, 2), CalculationDate());  // keyword 106 of the result set
  EXPECT_TRUE(ModEntry<18>(M())(H(), nullptr, 17));
  // Symbols outside the tables.
  EXPECT_EQ(ModEntry<18>(M())(H(), nullptr, 99999), 0);
  // An unknown symbol yields the empty value of the entry's type: 0, DIDU_NODATE, 0.0 or a null
  // pointer.
  EXPECT_EQ(ModEntry<55>(M())(H(), nullptr, 99999), 0);
  EXPECT_EQ(ModEntry<56>(M())(H(), nullptr, 99999), DIDU_NODATE);
  EXPECT_DOUBLE_EQ(ModEntry<57>(M())(H(), nullptr, 99999), 0.0);
  EXPECT_EQ(ModEntry<58>(M())(H(), nullptr, 99999), nullptr);
  EXPECT_EQ(ModEntry<59>(M())(H(), nullptr, 99999), nullptr);
  // A failed lookup must not leave an entry in the cache either.
  EXPECT_EQ(Cx().renderCache->GetHandle(99999), nullptr);
}

TEST_F(ResultRecords, AVectorRenderedTwiceIsCachedOnce) {
  Store st;
  Calculated(st, 2);
  // With no cursor the vector comes from the case results and its handle is cached in the context
  // under the symbol id. It is the store's own handle, not a copy.
  HVector first = ModEntry<59>(M())(H(), nullptr, 13819);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, SERFIO_GetVector(st.At(kw::kCaseResultSC), 249));
  EXPECT_EQ(ModEntry<59>(M())(H(), nullptr, 13819), first);
  EXPECT_EQ(Cx().renderCache->GetHandle(13819), first);
  // A cursor's record keeps its own: record 2's vector 102 is result set 2's.
  PMCURSOR c = ModEntry<61>(M())(H(), 3);
  // Symbol 8 is resolved against the record the cursor stands on, so record 2 has to be selected
  // first.
  ModEntry<68>(M())(H(), c, 2);
  HVector v = ModEntry<59>(M())(H(), c, 8);
  EXPECT_EQ(v, SERFIO_GetVector(st.At(kw::kResultSC, 2), 102));
  EXPECT_EQ(ModEntry<59>(M())(H(), c, 8), v);
  EXPECT_EQ(static_cast<CANResultCursor*>(c)->records[1].vectors->GetHandle(8), v);
  // Vectors rendered through a cursor stay out of the context's cache, where records sharing a
  // symbol id would collide.
  EXPECT_EQ(Cx().renderCache->GetHandle(8), nullptr);
  ModEntry<62>(M())(H(), c);
}

TEST_F(ResultRecords, TheFirstIncreaseMonthKeepsTheVectorACursorRendered) {
  // A cursor open over a calculation that is run again: the vector it rendered for the first increase month
  // is still the store's, and shows the new month.
  Store st;
  Calculated(st, 1);
  PMCURSOR c = ModEntry<61>(M())(H(), 2);
  // Rendered before the second run so that the cursor already holds the handle; without an
  // increase its first element is 0.
  HVector before = ModEntry<59>(M())(H(), c, 13429);
  ASSERT_NE(before, nullptr);
  EXPECT_DOUBLE_EQ(VecLLGetValI(before, 0), 0.0);
  HSCINSTANCE x = st.At(kw::kExtrasSC);
  SERFIO_PutInteger(x, kw::kIndexationKind, 2);
  SERFIO_PutInteger(x, kw::kIndexationStart, 2);
  SERFIO_PutRealNum(x, kw::kIncreaseRate, 2.0);
  ModEntry<22>(M())(H(), st.s);
  // The second run must write into the existing vector. A replacement would leave the open cursor
  // with a handle the store no longer uses.
  EXPECT_EQ(SERFIO_GetVector(st.At(kw::kCaseResultSC), 233), before);
  EXPECT_EQ(ModEntry<59>(M())(H(), c, 13429), before);
  EXPECT_DOUBLE_EQ(VecLLGetValI(before, 0), 13.0);
  double month = 0.0;
  // The same keyword read as a real number agrees with element 0 of the vector: 12 level months,
  // then the increase in month 13.
  SERFIO_GetRealNum(st.At(kw::kCaseResultSC), 233, &month);
  EXPECT_DOUBLE_EQ(month, 13.0);
  ModEntry<62>(M())(H(), c);
}
