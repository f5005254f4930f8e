/*
 * Checks how stored results are read for a report: a cursor walks the result instances of a store,
 * and the render calls turn a numeric code into a value from the current record, the summary or
 * the input. The cursor tests build stores of their own, put known values into fields by number
 * and ask for codes. A cursor is declared after its store, so it closes while the store still
 * exists. Vectors that are made rather than stored are kept by the cursor's record or by a cache
 * the render source points to.
 */
#include "ReportCursor.h"

#include <gtest/gtest.h>

#include <memory>

#include "ReportCodes.h"
#include "ResultStoreKit.h"

namespace {

using namespace NUL;

struct CursorCloser {
  void operator()(ReportCursor* c) const { CloseCursor(c); }
};
using Cursor = std::unique_ptr<ReportCursor, CursorCloser>;

// A kind that opens nothing gives null: the solver kind and 4 do so even with three result sets in
// the store.
TEST(ReportCursor, OpensByKind) {
  kit::ResultStore s(3);
  EXPECT_EQ(OpenCursor(s.store, kCursorSolver), nullptr);
  EXPECT_EQ(OpenCursor(s.store, 4), nullptr);
  Cursor first(OpenCursor(s.store, kCursorFirst));
  ASSERT_TRUE(first);
  EXPECT_EQ(CursorRecordCount(s.store, first.get()), 1);
  // The records point to the store's own instances: index 0 is result set 1, index 2 is set 3.
  EXPECT_EQ(first->records[0].instance, s.result(1));
  Cursor all(OpenCursor(s.store, kCursorAll));
  ASSERT_TRUE(all);
  EXPECT_EQ(CursorRecordCount(s.store, all.get()), 3);
  EXPECT_EQ(all->records[2].instance, s.result(3));
  EXPECT_EQ(CursorCurrentId(all.get()), 0);
  // Without a cursor the count is the store's.
  EXPECT_EQ(CursorRecordCount(s.store, nullptr), 3);
}

// Ids count from 1; 0 means no current record and -1 no neighbour on that side. Each move starts
// from where the last one ended, so the order of these lines matters.
TEST(ReportCursor, NavigatesThreeResultSets) {
  kit::ResultStore s(3);
  Cursor c(OpenCursor(s.store, kCursorAll));
  ReportCursor* k = c.get();
  EXPECT_EQ(CursorFirstId(k), 1);
  EXPECT_EQ(CursorLastId(k), 3);
  // Rewinding succeeds but stops before the first record: the next id is 1, yet the cursor is not
  // valid until the skip lands on it.
  EXPECT_EQ(CursorRewind(k), 1);
  EXPECT_EQ(CursorNextId(k), 1);
  EXPECT_EQ(CursorPrevId(k), -1);
  EXPECT_EQ(CursorValid(k), 0);
  EXPECT_EQ(CursorSkip(k, 1), 1);
  EXPECT_EQ(CursorCurrentId(k), 1);
  EXPECT_EQ(CursorGoto(k, 2), 1);
  EXPECT_EQ(CursorNextId(k), 3);
  EXPECT_EQ(CursorPrevId(k), 1);
  EXPECT_EQ(CursorGoto(k, 3), 1);
  EXPECT_EQ(CursorNextId(k), -1);
  EXPECT_EQ(CursorPrevId(k), 2);
  // From record 3 a skip of 2 runs past the end: it fails and the old position is lost, so the
  // current id is 0, not 3.
  EXPECT_EQ(CursorSkip(k, 2), 0);
  EXPECT_EQ(CursorValid(k), 0);
  EXPECT_EQ(CursorCurrentId(k), 0);
  EXPECT_EQ(CursorGoto(k, 4), 0);
  EXPECT_EQ(CursorValid(k), 0);
  EXPECT_EQ(CursorGoto(k, 1), 1);
  EXPECT_EQ(CursorSkip(k, -1), 0);
  EXPECT_EQ(CursorValid(k), 0);
}

// A null cursor is accepted by the calls below. An empty store still opens a cursor that is not
// null, so emptiness shows in its ids and not in the pointer.
TEST(ReportCursor, NullCursorAndEmptyStore) {
  kit::ResultStore s(0);
  EXPECT_EQ(CursorRewind(nullptr), 0);
  EXPECT_EQ(CursorGoto(nullptr, 1), 0);
  EXPECT_EQ(CursorSkip(nullptr, 1), 0);
  EXPECT_EQ(CursorValid(nullptr), 0);
  EXPECT_EQ(CursorCurrentId(nullptr), 0);
  EXPECT_EQ(CursorPrevId(nullptr), -1);
  EXPECT_EQ(CursorNextId(nullptr), -1);
  EXPECT_EQ(CursorFirstId(nullptr), 0);
  EXPECT_EQ(CloseCursor(nullptr), 0);
  Cursor c(OpenCursor(s.store, kCursorAll));
  ASSERT_TRUE(c);
  EXPECT_EQ(CursorFirstId(c.get()), 0);
  EXPECT_EQ(CursorLastId(c.get()), 0);
  EXPECT_EQ(CursorGoto(c.get(), 1), 0);
  EXPECT_EQ(CursorSkip(c.get(), 1), 0);
  EXPECT_EQ(c->current, -1);
  // Rendering with no result instance answers "none" without a box.
  RenderSource src{s.store};
  EXPECT_EQ(RenderReal(src, c.get(), 20), 0.0);
  EXPECT_EQ(RenderDate(src, c.get(), 1), VEC_NO_DATE);
  EXPECT_EQ(RenderVector(src, c.get(), 3), nullptr);
  // The kit's constructor clears the recorded boxes, so a box listed here was raised by this test.
  for (auto& b : pln::HeadlessBoxes().Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// Set i holds 100 * i in field 177, which code 20 reads, so a value names its record: 6000 is
// record 60 and 5100 is record 51.
TEST(ReportCursor, HoldsMoreThanFiftyResults) {
  kit::ResultStore s(60);
  for (int i = 1; i <= 60; ++i) SERFIO_PutRealNum(s.result(i), 177, 100.0 * i);
  Cursor c(OpenCursor(s.store, kCursorAll));
  ASSERT_EQ(CursorLastId(c.get()), 60);
  RenderSource src{s.store};
  ASSERT_EQ(CursorGoto(c.get(), 60), 1);
  EXPECT_EQ(RenderReal(src, c.get(), 20), 6000.0);
  ASSERT_EQ(CursorGoto(c.get(), 51), 1);
  EXPECT_EQ(RenderReal(src, c.get(), 20), 5100.0);
  EXPECT_EQ(CursorNextId(c.get()), 52);
}

// The cursor stands on record 2 while set 1 is left unwritten, so a record field taken from the
// wrong set would not give the expected number or date.
TEST(ReportCursor, RendersScalarsByCode) {
  kit::ResultStore s(2);
  HSCINSTANCE r2 = s.result(2), sum = s.summary(), in = s.input();
  const LONG d105 = DateToJulian(1, 3, 2024), d106 = DateToJulian(1, 3, 2074), d201 = DateToJulian(5, 5, 2030);
  // Brace initialization refuses to narrow a LONG known only at run time to double, so the table
  // needs double copies of the dates.
  const double e105 = d105, e106 = d106, e201 = d201;
  SERFIO_PutJulian(r2, 105, d105);
  SERFIO_PutJulian(r2, 106, d106);
  SERFIO_PutJulian(r2, 201, d201);
  SERFIO_PutBoolType(r2, 138, 1);
  SERFIO_PutRealNum(r2, 168, 5.5);
  SERFIO_PutRealNum(r2, 179, 6.5);
  SERFIO_PutRealNum(r2, 141, 13.5);
  SERFIO_PutRealNum(r2, 273, 22.5);
  SERFIO_PutBoolType(sum, 354, 1);
  SERFIO_PutBoolType(sum, 700, 1);
  SERFIO_PutInteger(sum, 351, 17);
  SERFIO_PutInteger(in, 597, 42);
  SERFIO_PutRealNum(sum, 514, 4989.0);
  SERFIO_PutRealNum(sum, 515, 5010.0);
  SERFIO_PutRealNum(sum, 571, 5410.0);
  SERFIO_PutRealNum(sum, 840, 6870.0);
  SERFIO_PutRealNum(sum, 268, 0.01);
  SERFIO_PutRealNum(sum, 263, 2.0);
  // Scalar codes read single entries of this vector, counted from 6775: 6779 gives entry 4, which
  // holds 5, and 6784 gives entry 9, which holds 10.
  kit::ResultStore::Fill(SERFIO_GetVector(sum, 806), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  Cursor c(OpenCursor(s.store, kCursorAll));
  CursorGoto(c.get(), 2);
  RenderSource src{s.store};

  struct Case {
    char kind;
    INT code;
    double expected;
  };
  const Case cases[] = {
      {'b', 17, 1},        {'b', 16, 0},          {'b', 4835, 1},        {'b', 5986, 1},       {'b', 5989, 0},
      {'b', 4839, 1},      {'b', 4832, 0},        {'b', 4843, 0},        {'b', 4844, 1},       {'b', 9999, 0},
      {'i', 4852, 17},     {'i', 5511, 42},       {'i', 4851, 0},        {'i', 5334, 0},       {'d', 1, e105},
      {'d', 2, e106},      {'d', 19, e201},       {'d', 3, VEC_NO_DATE}, {'r', 5, 5.5},        {'r', 6, 6.5},
      {'r', 13, 13.5},     {'r', 4777, 13.5},     {'r', 22, 22.5},       {'r', 4989, 4989.0},  {'r', 5010, 5010.0},
      {'r', 5410, 5410.0}, {'r', 6870, 6870.0},   {'r', 6775, 1},        {'r', 6784, 10},      {'r', 6779, 5},
      {'r', 4999, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.code);
    switch (k.kind) {
      case 'b':
        EXPECT_EQ(RenderBoolean(src, c.get(), k.code), INT(k.expected));
        break;
      case 'i':
        EXPECT_EQ(RenderInt(src, c.get(), k.code), INT(k.expected));
        break;
      case 'd':
        EXPECT_EQ(RenderDate(src, c.get(), k.code), LONG(k.expected));
        break;
      default:
        EXPECT_DOUBLE_EQ(RenderReal(src, c.get(), k.code), k.expected);
    }
  }
  // Without a current record the record fields are those of result set 1.
  EXPECT_EQ(RenderReal(src, nullptr, 6), 0.0);
  // Set 2 holds 6.5 in this field, so 1.25 can only come from set 1; the rewound cursor below has
  // no current record either.
  SERFIO_PutRealNum(s.result(1), 179, 1.25);
  EXPECT_EQ(RenderReal(src, nullptr, 6), 1.25);
  CursorRewind(c.get());
  EXPECT_EQ(RenderReal(src, c.get(), 6), 1.25);
}

// Fund slots 0 ... 9 of the summary by kind.
void Slots(kit::ResultStore& s, std::initializer_list<int> kinds) {
  int i = 0;
  // A slot takes three fields: its kind at 213 + 3 * i, then vectors A and B in the next two. Slot
  // 3's kind is field 222.
  for (int k : kinds) SERFIO_PutInteger(s.summary(), 213 + 3 * i++, k);
}

TEST(ReportCursor, FundSlotBooleans) {
  struct Case {
    std::initializer_list<int> kinds;
    INT code;
    INT expected;
  };
  // Kinds 9 and 12 count as index slots and 1 does not, so {9, 12} passes 4833 and {9, 1} fails
  // it. {2, 8, 9} has two slots of kinds 2 to 8, enough for 4846 but not for 4847.
  const Case cases[] = {
      {{}, 4833, 1},                 // no slot used: all used slots are index slots
      {{9, 12}, 4833, 1},    {{9, 1}, 4833, 0},   {{0, 5}, 4837, 0},       {{0, 1}, 4837, 1},
      {{5}, 4838, 1},        {{9, 10}, 4838, 0},  {{9, 10}, 4841, 1},      {{9, 10}, 4842, 0},
      {{9, 9, 9, 0, 9}, 4842, 1}, {{2, 8, 9}, 4846, 1}, {{2, 8, 9}, 4847, 0}, {{0, 0, 0, 0, 3}, 4845, 0},
  };
  for (const Case& k : cases) {
    kit::ResultStore s(1);
    // Slots does nothing for an empty list, so the summary is made here for the first case.
    s.summary();
    Slots(s, k.kinds);
    RenderSource src{s.store};
    EXPECT_EQ(RenderBoolean(src, nullptr, k.code), k.expected) << k.code;
  }
}

// The codes count only slots of the wanted kind: here kinds 2 to 8 are in slots 0 and 3, the index
// kinds in 1 and 4, and kind 1 in slot 2.
TEST(ReportCursor, FundSlotVectors) {
  kit::ResultStore s(1);
  Slots(s, {3, 9, 1, 7, 11});
  RenderSource src{s.store};
  PmVec cache;
  src.engineVectors = &cache;
  HSCINSTANCE sum = s.summary();
  EXPECT_EQ(RenderVector(src, nullptr, 4871), SERFIO_GetVector(sum, 215));      // first of kinds 2-8: slot 0, B
  EXPECT_EQ(RenderVector(src, nullptr, 4890), SERFIO_GetVector(sum, 214 + 9));  // second of 2-8: slot 3, A
  EXPECT_EQ(RenderVector(src, nullptr, 4869), SERFIO_GetVector(sum, 215 + 12)); // second index slot: slot 4
  EXPECT_EQ(RenderVector(src, nullptr, 4883), SERFIO_GetVector(sum, 214 + 6));  // the kind-1 slot, A
  EXPECT_EQ(RenderVector(src, nullptr, 4873), nullptr);                        // no third of kinds 2-8
  EXPECT_EQ(cache.GetHandle(4873), nullptr);
}

// The shown form keeps years 1 to 10 in place and packs the later shown years behind them: marked
// years 15 and 20 go to entries 10 and 11, and year 30, from field 362, to entry 12. Entries from
// 13 on keep the stored values.
TEST(ReportCursor, ShownYearsForm) {
  kit::ResultStore s(1);
  HSCINSTANCE sum = s.summary(), in = s.input();
  SERFIO_PutInteger(sum, 359, 12);
  SERFIO_PutInteger(in, 372, 10);
  SERFIO_PutInteger(in, 361, 1);
  SERFIO_PutInteger(in, 362, 30);
  int marked[121] = {};
  for (int y = 1; y <= 10; ++y) marked[y] = 1;
  marked[15] = marked[20] = 1;
  std::vector<double> years;
  for (int y = 1; y <= 40; ++y) years.push_back(1000 + y);
  HVector v = SERFIO_GetVector(sum, 343);
  kit::ResultStore::Fill(v, years);

  RenderSource src{s.store};
  src.yearMarked = marked;
  src.yearsProjected = 40;
  PmVec cache;
  src.engineVectors = &cache;
  HVector shown = RenderVector(src, nullptr, 4778);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown, v);
  std::vector<double> expected(years);
  expected[10] = 1015;
  expected[11] = 1020;
  expected[12] = 1030;
  EXPECT_EQ(kit::ResultStore::Values(shown, 40), expected);
  // The stored vector is left as it was, and the pair's second code gives it.
  EXPECT_EQ(kit::ResultStore::Values(v, 40), years);
  EXPECT_EQ(RenderVector(src, nullptr, 4854), v);
  // Asked again, the code gives the same vector.
  EXPECT_EQ(RenderVector(src, nullptr, 4778), shown);
  // A code that never takes the form.
  EXPECT_EQ(RenderVector(src, nullptr, 4903), SERFIO_GetVector(sum, 293));
}

// The form is made when field 359 exceeds the leading years, which are field 372 limited to the
// years projected. With 40 projected that is 10 against 10 and the answer is null; with 8 it is 10
// against 8 and a vector is made.
TEST(ReportCursor, ShownYearsFormOnlyWhenNeeded) {
  kit::ResultStore s(1);
  SERFIO_PutInteger(s.summary(), 359, 10);
  SERFIO_PutInteger(s.input(), 372, 10);
  RenderSource src{s.store};
  src.yearsProjected = 40;
  HVector v = SERFIO_GetVector(s.summary(), 343);
  EXPECT_EQ(ShownYears(src, v), nullptr);
  // The leading years count only as far as the years projected.
  src.yearsProjected = 8;
  HVector w = ShownYears(src, v);
  EXPECT_NE(w, nullptr);
  // Called directly, ShownYears leaves its vector to the caller to destroy.
  VecDestroy(w);
}

// These codes fill 120 entries from a scalar. Code 4 takes field 141 of the last result set, 2,
// although the cursor stands on record 1; code 4880 takes field 179 of set 1.
TEST(ReportCursor, MadeVectors) {
  kit::ResultStore s(2);
  const LONG policy = DateToJulian(1, 6, 2024), d105 = DateToJulian(2, 6, 2024);
  SERFIO_PutRealNum(s.result(2), 141, 250000.0);
  SERFIO_PutRealNum(s.result(1), 179, 1234.5);
  SERFIO_PutJulian(s.result(1), 105, d105);
  SERFIO_PutInteger(s.summary(), 350, 40);
  RenderSource src{s.store};
  src.policyDate = policy;
  src.lastResultSet = 2;
  Cursor c(OpenCursor(s.store, kCursorFirst));
  ASSERT_EQ(CursorGoto(c.get(), 1), 1);

  HVector amount = RenderVector(src, c.get(), 4);
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(VecLLGetPhyCountUsed(amount), 120);
  EXPECT_EQ(VecGetBaseDate(amount), policy);
  EXPECT_EQ(VecLLGetValI(amount, 0), 250000.0);
  EXPECT_EQ(VecLLGetValI(amount, 119), 250000.0);
  HVector ages = RenderVector(src, c.get(), 4856);
  ASSERT_NE(ages, nullptr);
  // Field 350 is 40 and entry i holds 40 + 1 + i, so entry 119 holds 160.
  EXPECT_EQ(VecLLGetValI(ages, 0), 41.0);
  EXPECT_EQ(VecLLGetValI(ages, 119), 160.0);
  HVector maximum = RenderVector(src, c.get(), 4880);
  ASSERT_NE(maximum, nullptr);
  EXPECT_EQ(VecGetBaseDate(maximum), d105);
  EXPECT_EQ(VecLLGetValI(maximum, 60), 1234.5);
  // Made once per record; the cursor's close frees them (the sanitizer build checks).
  EXPECT_EQ(RenderVector(src, c.get(), 4), amount);
}

// Allowing negative values moves code 8 from the result's field 102 to the summary's 408. Code 25
// moves from 194 to 407, asked here with input field 397 set as well.
TEST(ReportCursor, AtSurrenderValuesOfNegativeRuns) {
  kit::ResultStore s(1);
  HSCINSTANCE r = s.result(1), sum = s.summary(), in = s.input();
  RenderSource src{s.store};
  EXPECT_EQ(RenderVector(src, nullptr, 8), SERFIO_GetVector(r, 102));
  EXPECT_EQ(RenderVector(src, nullptr, 25), SERFIO_GetVector(r, 194));
  src.allowNegative = true;
  EXPECT_EQ(RenderVector(src, nullptr, 8), SERFIO_GetVector(sum, 408));
  SERFIO_PutBoolType(in, 397, 1);
  EXPECT_EQ(RenderVector(src, nullptr, 25), SERFIO_GetVector(sum, 407));
}

// A run maps consecutive codes to consecutive fields, as field + (code - first): the run from 5976
// starts at field 655, so 5983 gives 655 + 7 = 662. A code outside the runs gives null, so test
// the pointer before reading a field from it.
TEST(ReportCodes, TablesFindTheirCodes) {
  EXPECT_EQ(FindRun(RealCodes(), 4987)->field + (4987 - FindRun(RealCodes(), 4987)->first), 512);
  EXPECT_EQ(FindRun(RealCodes(), 5983)->field + (5983 - 5976), 662);
  EXPECT_EQ(FindRun(RealCodes(), 4996), nullptr);
  EXPECT_EQ(FindVector(6748)->field + (6748 - 6740), 803);
  EXPECT_EQ(FindVector(6800)->field + (6800 - 6795), 821);
  EXPECT_EQ(FindVector(6900)->field, 822);
  EXPECT_EQ(FindVector(4903)->form, Form::Stored);
  EXPECT_EQ(FindVector(4904)->form, Form::Stored);
  EXPECT_EQ(FindVector(4826)->form, Form::Shown);
  EXPECT_EQ(FindVector(5996)->source, Source::Input);
  EXPECT_EQ(FindVector(7), nullptr);
  EXPECT_EQ(FindSlotVector(4891)->which, 3);
  EXPECT_EQ(FindMade(4780)->form, Form::Shown);
}

}  // namespace
