/*
 * Checks how writes, conversions, compression and arithmetic change a vector that can be held in
 * periodic, dated or compressed form. A typical test builds a vector, applies one operation, then
 * reads back the form, the values and, where they matter, the dates, codes and grid. The form
 * follows from the data: a write that fits the grid keeps the vector periodic, and one that does
 * not turns it dated. Tests of refused operations take a copy first and compare with VecEqual
 * afterwards, so a return of 0 is checked together with the state left behind. Modes 1, 2, 3 and 4
 * stand for yearly, half-yearly, quarterly and monthly periods.
 */
#include <gtest/gtest.h>

#include "VectorTestKit.h"

using namespace vectest;

namespace {

// VecCreate is given no date, so the first write supplies the base date and the initial value as
// well as slot 0. The vector already counts as periodic with that single value.
TEST(VectorWrite, FirstValueSetsTheGrid) {
  Vec v = Own(VecCreate(2, 0, 0));
  ASSERT_EQ(VecSetValD(v.get(), J(1, 1, 2000), 100, 0), 1);
  EXPECT_EQ(VecGetBaseDate(v.get()), J(1, 1, 2000));
  EXPECT_EQ(VecGetInitialValue(v.get()), 100);
  EXPECT_EQ(Values(v.get()), (std::vector<double>{100}));
  EXPECT_EQ(VecLLGetPhyCountAvail(v.get()), 30);
  EXPECT_EQ(VecLLGetVectorType(v.get()), VEC_PERIODIC);
}

// The second value tells the payment mode; a date off every grid makes the vector dated.
TEST(VectorWrite, ModeDiscovery) {
  struct Case {
    LONG second;
    int type, mode;
  } cases[] = {{J(1, 1, 2001), VEC_PERIODIC, 1}, {J(1, 7, 2000), VEC_PERIODIC, 2}, {J(1, 4, 2000), VEC_PERIODIC, 3},
               {J(1, 2, 2000), VEC_PERIODIC, 4}, {J(15, 2, 2000), VEC_DATED, 1}};
  // Each case needs a fresh vector, because the first two writes settle the grid. From 1 January
  // 2000, a second date of 1 April is three months on and gives mode 3, while 15 February matches
  // no period length and leaves mode 1 with dated storage.
  for (const Case& c : cases) {
    Vec v = Own(VecCreate(2, 0, 0));
    VecSetValD(v.get(), J(1, 1, 2000), 100, 0);
    ASSERT_EQ(VecSetValD(v.get(), c.second, 110, 0), 1);
    EXPECT_EQ(VecLLGetVectorType(v.get()), c.type) << c.second;
    EXPECT_EQ(VecLLGetMode(v.get()), c.mode) << c.second;
    EXPECT_EQ(Values(v.get()), (std::vector<double>{100, 110}));
    // A dated result is checked by its stored dates. A periodic one is checked by reading period 1
    // in the mode just found, which must land on the second value.
    if (c.type == VEC_DATED) EXPECT_EQ(Dates(v.get()), (std::vector<LONG>{J(1, 1, 2000), c.second}));
    else EXPECT_EQ(VecGetValP(v.get(), J(1, 1, 2000), c.mode, 1), 110);
  }
}

// Under end timing the first written slot is the end of the first period, and it tells the mode.
TEST(VectorWrite, ModeDiscoveryUnderEndTiming) {
  Vec v = Own(VecCreate(2, 0, 0));
  VecSetTimingOpt(v.get(), 1);
  VecSetValD(v.get(), J(1, 1, 2000), 0, 0);
  // The write at 1 January 2000 succeeds in fixing the start but fills no slot, so the length
  // stays 0. The next write at 31 March closes a three-month period and therefore gives mode 3.
  EXPECT_EQ(VecLen(v.get()), 0);
  ASSERT_EQ(VecSetValD(v.get(), J(31, 3, 2000), 5, 0), 1);
  EXPECT_EQ(VecLLGetMode(v.get()), 3);
  ASSERT_EQ(VecSetValD(v.get(), J(30, 6, 2000), 6, 0), 1);
  EXPECT_EQ(VecLLGetVectorType(v.get()), VEC_PERIODIC);
  EXPECT_EQ(Values(v.get()), (std::vector<double>{5, 6}));
  EXPECT_EQ(VecGetEndDate(v.get()), J(30, 6, 2000));
}

// Builds the yearly vector 10, 20, 30 for 2000 to 2002 through ordinary writes, so its mode comes
// from the second write. It is created without a codes array, which CodesNeedACodesArray relies
// on.
Vec Annual2000To2002() {
  Vec v = Own(VecCreate(2, 0, 0));
  for (int y = 0; y < 3; ++y) VecSetValD(v.get(), J(1, 1, 2000 + y), 10 * (y + 1), 0);
  return v;
}

TEST(VectorWrite, WritingOnTheGridKeepsThePeriodicForm) {
  Vec v = Annual2000To2002();
  // 2003 is the period right after the last slot, so this write appends. The two writes after it
  // hit existing slots and replace their values in place.
  ASSERT_EQ(VecSetValD(v.get(), J(1, 1, 2003), 40, 0), 1);
  ASSERT_EQ(VecSetValD(v.get(), J(1, 1, 2001), 25, 0), 1);
  ASSERT_EQ(VecSetValD(v.get(), J(1, 1, 2000), 5, 0), 1);
  EXPECT_EQ(VecLLGetVectorType(v.get()), VEC_PERIODIC);
  EXPECT_EQ(Values(v.get()), (std::vector<double>{5, 25, 30, 40}));
  EXPECT_EQ(VecGetInitialValue(v.get()), 5);  // slot 0 is the initial element
}

// Periodic slots count forward from the base date, so an earlier date has no slot. The vector
// turns dated, and the new first date takes over as base date and its value as initial value.
TEST(VectorWrite, WritingBeforeTheBaseDateMakesItDated) {
  Vec v = Annual2000To2002();
  ASSERT_EQ(VecSetValD(v.get(), J(1, 1, 1999), 5, 0), 1);
  EXPECT_EQ(VecLLGetVectorType(v.get()), VEC_DATED);
  EXPECT_EQ(Dates(v.get()), (std::vector<LONG>{J(1, 1, 1999), J(1, 1, 2000), J(1, 1, 2001), J(1, 1, 2002)}));
  EXPECT_EQ(Values(v.get()), (std::vector<double>{5, 10, 20, 30}));
  EXPECT_EQ(VecGetBaseDate(v.get()), J(1, 1, 1999));
  EXPECT_EQ(VecGetInitialValue(v.get()), 5);
}

TEST(VectorWrite, WritingPastTheNextPeriodMakesItDated) {
  Vec v = Annual2000To2002();
  // The last slot is 2002, so 2004 would leave 2003 without a value. The vector turns dated with
  // four slots instead of filling the gap.
  ASSERT_EQ(VecSetValD(v.get(), J(1, 1, 2004), 50, 0), 1);
  EXPECT_EQ(VecLLGetVectorType(v.get()), VEC_DATED);
  EXPECT_EQ(Dates(v.get()).back(), J(1, 1, 2004));
  EXPECT_EQ(Values(v.get()), (std::vector<double>{10, 20, 30, 50}));
}

TEST(VectorWrite, DatedWritesKeepDatesAscendingAndUnique) {
  Vec v = Own(VecLLAlloc(VEC_DATED, 1, 0, VEC_NO_VALUE, VEC_NO_DATE, 0, 0, 2, 0, 2, 0, 1, nullptr, 0));
  // The dates arrive out of order and 1 June comes twice. March must be inserted before June, and
  // the second June write replaces both value and code, so slot 2 ends with value 4 and code 4.
  const std::tuple<LONG, double, int> writes[] = {{J(1, 1, 2000), 1, 1}, {J(1, 6, 2000), 3, 3},
                                                  {J(1, 3, 2000), 2, 2}, {J(1, 6, 2000), 4, 4},
                                                  {J(1, 9, 2000), 5, 5}};
  for (const auto& [d, x, c] : writes) ASSERT_EQ(VecSetValD(v.get(), d, x, c), 1);
  EXPECT_EQ(Dates(v.get()), (std::vector<LONG>{J(1, 1, 2000), J(1, 3, 2000), J(1, 6, 2000), J(1, 9, 2000)}));
  EXPECT_EQ(Values(v.get()), (std::vector<double>{1, 2, 4, 5}));
  EXPECT_EQ(VecLLGetCodeI(v.get(), 2), 4);
}

TEST(VectorWrite, CodesNeedACodesArray) {
  Vec v = Annual2000To2002();
  Vec before = Own(VecCopy(v.get()));
  // The date is a valid next period, so the nonzero code alone causes the refusal. The same write
  // with code 0 succeeds below.
  EXPECT_EQ(VecSetValD(v.get(), J(1, 1, 2003), 1, 5), 0);
  EXPECT_EQ(VecEqual(v.get(), before.get()), 1);
  EXPECT_EQ(VecSetValD(v.get(), J(1, 1, 2003), 1, 0), 1);
}

// A write that cannot find room fails and leaves the vector as it was.
TEST(VectorWrite, FailedWritesChangeNothing) {
  std::vector<double> many(400, 1.0);
  many[7] = 2;
  Vec periodic = Periodic(1, J(1, 1, 2000), many);
  Vec before = Own(VecCopy(periodic.get()));
  // 2 February 2001 is off the yearly grid, so the write first needs the whole vector in dated
  // form. That step fails, and the periodic form must survive it.
  EXPECT_EQ(VecSetValD(periodic.get(), J(2, 2, 2001), 9, 0), 0);  // 400 dated slots do not fit
  EXPECT_EQ(VecEqual(periodic.get(), before.get()), 1);
  EXPECT_EQ(VecLLGetVectorType(periodic.get()), VEC_PERIODIC);

  Vec dated = Own(VecLLAlloc(VEC_DATED, 1, 327, 0, J(1, 1, 2000), 0, 1, 2, 0, 2, 0, 0, nullptr, 0));
  // Dates sit at even offsets 2, 4, 6 and so on up to 654. Offset 3 therefore falls between two
  // slots and needs an insertion, while offset 4 is slot 1 and can be overwritten in the full
  // vector.
  for (int i = 0; i < 327; ++i) VecLLSetDateI(dated.get(), i, J(1, 1, 2000) + 2 * (i + 1));
  for (int i = 0; i < 327; ++i) VecLLSetValI(dated.get(), i, i);
  Vec full = Own(VecCopy(dated.get()));
  EXPECT_EQ(VecSetValD(dated.get(), J(1, 1, 2000) + 3, 9, 0), 0);
  EXPECT_EQ(VecEqual(dated.get(), full.get()), 1);
  EXPECT_EQ(VecSetValD(dated.get(), J(1, 1, 2000) + 4, 9, 0), 1);  // an existing date needs no room
}

TEST(VectorWrite, CompressedVectorsAreWrittenPeriodic) {
  std::vector<double> values(20, 3.0);
  Vec v = Periodic(1, J(1, 1, 2000), values);
  ASSERT_EQ(VecCompress(v.get()), 1);
  ASSERT_EQ(VecLLGetVectorType(v.get()), VEC_COMPRESSED);
  // 2005 is slot 5 in the middle of a run of equal values. The write expands the run back to
  // twenty periodic slots and changes that one.
  ASSERT_EQ(VecSetValD(v.get(), J(1, 1, 2005), 4, 0), 1);
  EXPECT_EQ(VecLLGetVectorType(v.get()), VEC_PERIODIC);
  values[5] = 4;
  EXPECT_EQ(Values(v.get()), values);
}

TEST(VectorWrite, RangeWriters) {
  Vec v = Own(VecCreate(2, 0, 0));
  // Both ends are included: 1 January to 1 June in monthly steps writes six slots. The arguments
  // after the dates are mode, value and code.
  ASSERT_EQ(VecSetValRangeD(v.get(), J(1, 1, 2000), J(1, 6, 2000), 4, 8, 0), 1);
  EXPECT_EQ(Values(v.get()), std::vector<double>(6, 8));
  EXPECT_EQ(VecLLGetMode(v.get()), 4);
  EXPECT_EQ(VecLLGetVectorType(v.get()), VEC_PERIODIC);
  // A range whose end lies before its start is empty, and that counts as success.
  EXPECT_EQ(VecSetValRangeD(v.get(), 10, 5, 4, 1, 0), 1);
  Vec w = Own(VecCreate(2, 0, 0));
  ASSERT_EQ(VecSetValRangeP(w.get(), J(31, 1, 2000), 4, 3, 2, 0), 1);
  // Three monthly periods from 31 January end on 31 March, so stepping keeps to the month end
  // although February is shorter.
  EXPECT_EQ(VecGetEndDate(w.get()), J(31, 3, 2000));
  EXPECT_EQ(VecSetValRangeP(w.get(), J(31, 1, 2000), 4, 1, 2, 6), 0);  // code refused
  // With a count of 0 nothing is written, so the code that was refused above does no harm and the
  // call succeeds.
  EXPECT_EQ(VecSetValRangeP(w.get(), J(31, 1, 2000), 4, 0, 2, 6), 1);
  // Period numbers start at 0, so period 3 is the slot right after the three written ones. Period
  // 4 then extends the vector once more.
  ASSERT_EQ(VecLLSetValP(w.get(), 4, 3, 9, 0), 1);
  ASSERT_EQ(VecSetValP(w.get(), J(31, 1, 2000), 4, 4, 10, 0), 1);
  EXPECT_EQ(Values(w.get()), (std::vector<double>{2, 2, 2, 9, 10}));
}

TEST(VectorWrite, CompressionOfLongRuns) {
  std::vector<double> values(100, 5.0);
  values[99] = 7;
  Vec v = Periodic(1, J(1, 1, 1950), values);
  Vec periodic = Own(VecCopy(v.get()));
  ASSERT_EQ(VecCompress(v.get()), 1);
  EXPECT_EQ(VecLLGetVectorType(v.get()), VEC_COMPRESSED);
  // Compressed form keeps one slot per run, dated at the start of the run: 5 from 1950 and 7 from
  // 2049. The logical count still reports 100 periods.
  EXPECT_EQ(Values(v.get()), (std::vector<double>{5, 7}));
  EXPECT_EQ(Dates(v.get()), (std::vector<LONG>{J(1, 1, 1950), J(1, 1, 2049)}));
  EXPECT_EQ(VecLLGetLogCount(v.get()), 100);
  // The loop runs to period 100, one past the last slot, so compressed and periodic reads must
  // also agree beyond the end.
  for (int p = 0; p < 101; ++p)
    ASSERT_EQ(VecGetValP(v.get(), J(1, 1, 1950), 1, p), VecGetValP(periodic.get(), J(1, 1, 1950), 1, p)) << p;
  ASSERT_EQ(VecLLConvert(v.get(), VEC_PERIODIC, 1, J(1, 1, 1950)), 1);
  EXPECT_EQ(Values(v.get()), values);
}

TEST(VectorWrite, CompressionThatSavesNothingLeavesTheVector) {
  Vec v = Periodic(1, J(1, 1, 2000), {1, 2, 1, 2});
  Vec before = Own(VecCopy(v.get()));
  // Four runs of one value each leave nothing to merge. The call still returns 1, so success does
  // not tell whether the vector became compressed; the type has to be read.
  EXPECT_EQ(VecCompress(v.get()), 1);
  EXPECT_EQ(VecLLGetVectorType(v.get()), VEC_PERIODIC);
  EXPECT_EQ(VecEqual(v.get(), before.get()), 1);
  Vec dated = Dated(1, 5, {{5, 1}});
  EXPECT_NE(VecCompress(dated.get()), 0);
  EXPECT_EQ(VecLLGetVectorType(dated.get()), VEC_DATED);
  EXPECT_EQ(VecCompress(nullptr), 0);
}

// Conversions that have no defined form fail and leave the vector as it was.
TEST(VectorWrite, ConversionsThatFail) {
  Vec dated = Dated(1, J(1, 1, 2000), {{J(1, 1, 2000), 1}, {J(9, 9, 2000), 2}});
  Vec periodic = Periodic(1, J(1, 1, 2000), {1, 2, 3});
  struct Case {
    HVector v;
    int type, mode;
    LONG base;
  } cases[] = {{dated.get(), VEC_PERIODIC, 1, J(1, 1, 2000)},  {dated.get(), VEC_COMPRESSED, 1, J(1, 1, 2000)},
               {periodic.get(), VEC_DATED, 4, J(1, 1, 2000)},  {periodic.get(), VEC_DATED, 1, J(2, 1, 2000)},
               {periodic.get(), VEC_COMPRESSED, 3, J(1, 1, 2000)}, {periodic.get(), 5, 1, J(1, 1, 2000)}};
  // The cases share two vectors, so a failed conversion that changed one would also disturb later
  // cases. The last case asks for a type number that is not a known form; the periodic ones before
  // it ask for another mode or base date.
  for (const Case& c : cases) {
    Vec before = Own(VecCopy(c.v));
    EXPECT_EQ(VecLLConvert(c.v, c.type, c.mode, c.base), 0) << c.type;
    EXPECT_EQ(VecEqual(c.v, before.get()), 1);
    EXPECT_EQ(VecLLGetMode(c.v), VecLLGetMode(before.get()));
  }
}

TEST(VectorWrite, ConversionsBetweenForms) {
  // Periodic to dated: each slot dated on its grid.
  Vec v = Periodic(3, J(1, 1, 2000), {1, 2, 3});
  ASSERT_EQ(VecLLConvert(v.get(), VEC_DATED, 3, J(1, 1, 2000)), 1);
  EXPECT_EQ(Dates(v.get()), (std::vector<LONG>{J(1, 1, 2000), J(1, 4, 2000), J(1, 7, 2000)}));
  EXPECT_EQ(Values(v.get()), (std::vector<double>{1, 2, 3}));
  // Dated to dated takes the grid only.
  ASSERT_EQ(VecLLConvert(v.get(), VEC_DATED, 4, J(1, 2, 2000)), 1);
  // The new base date is taken over without resampling, so the three values stay as they were.
  EXPECT_EQ(VecGetBaseDate(v.get()), J(1, 2, 2000));
  EXPECT_EQ(Values(v.get()), (std::vector<double>{1, 2, 3}));
  // Periodic to periodic resamples onto the new grid: 24 months summed by year.
  std::vector<double> months(24);
  for (int i = 0; i < 24; ++i) months[i] = i + 1;
  Vec m = Periodic(4, J(1, 1, 2000), months);
  // Option 0 makes the resampling add up the months inside a year, so it has to be set before the
  // conversion. Months 1 to 12 give 78 and months 13 to 24 give 222.
  VecSetQuantizationOpt(m.get(), 0);
  ASSERT_EQ(VecLLConvert(m.get(), VEC_PERIODIC, 1, J(1, 1, 2000)), 1);
  EXPECT_EQ(VecLLGetMode(m.get()), 1);
  EXPECT_EQ(Values(m.get()), (std::vector<double>{78, 222}));
  // An empty vector takes the grid and the type, but never becomes compressed.
  Vec e = Own(VecCreate(2, 1, 0));
  ASSERT_EQ(VecLLConvert(e.get(), VEC_COMPRESSED, 4, J(1, 1, 2000)), 1);
  EXPECT_EQ(VecLLGetVectorType(e.get()), VEC_PERIODIC);
  EXPECT_EQ(VecGetBaseDate(e.get()), J(1, 1, 2000));
  ASSERT_EQ(VecLLConvert(e.get(), VEC_DATED, 4, J(1, 1, 2000)), 1);
  EXPECT_EQ(VecLLGetVectorType(e.get()), VEC_DATED);
  // The code 2 is accepted here because this vector was created with 1 as second argument, unlike
  // the ones elsewhere that refuse codes.
  EXPECT_EQ(VecSetValD(e.get(), J(5, 5, 2000), 1, 2), 1);
  EXPECT_EQ(VecLLGetDateI(e.get(), 0), J(5, 5, 2000));
}

// Asking a compressed vector for dated storage gives dated slots, one per period, with the same readings.
TEST(VectorWrite, CompressedToDatedConverts) {
  std::vector<double> values(40, 2.0);
  for (int i = 30; i < 40; ++i) values[i] = 6;
  Vec v = Periodic(4, J(1, 1, 2000), values);
  ASSERT_EQ(VecCompress(v.get()), 1);
  ASSERT_EQ(VecLLGetVectorType(v.get()), VEC_COMPRESSED);
  Vec compressed = Own(VecCopy(v.get()));
  ASSERT_EQ(VecLLConvert(v.get(), VEC_DATED, 4, J(1, 1, 2000)), 1);
  EXPECT_EQ(VecLLGetVectorType(v.get()), VEC_DATED);
  EXPECT_EQ(Values(v.get()), values);
  // Slot 39 lies 39 months after January 2000, which is three years and three months, so April
  // 2003.
  EXPECT_EQ(VecLLGetDateI(v.get(), 39), J(1, 4, 2003));
  // Reading starts one period before the first slot and goes two past the last, so the behaviour
  // outside the data is compared too.
  for (int p = -1; p < 42; ++p)
    EXPECT_EQ(VecGetValP(v.get(), J(1, 1, 2000), 4, p), VecGetValP(compressed.get(), J(1, 1, 2000), 4, p)) << p;
  // On another grid there is no defined form: it fails.
  Vec before = Own(VecCopy(compressed.get()));
  EXPECT_EQ(VecLLConvert(compressed.get(), VEC_DATED, 1, J(1, 1, 2000)), 0);
  EXPECT_EQ(VecEqual(compressed.get(), before.get()), 1);
}

// A vector that reads no value at its own grid (quantization 6) keeps its values when it turns dated.
TEST(VectorWrite, ConversionOnTheSameGridKeepsEveryValue) {
  Vec v = Own(VecCreate(6, 0, 0));
  for (int y = 0; y < 3; ++y) VecSetValD(v.get(), J(1, 1, 2000 + y), y + 1, 0);
  // 1 July 2002 is off the yearly grid and forces the change to dated. The conversion has to carry
  // the stored slots over directly, since reading them through the quantization would lose 1, 2
  // and 3.
  ASSERT_EQ(VecSetValD(v.get(), J(1, 7, 2002), 9, 0), 1);
  EXPECT_EQ(VecLLGetVectorType(v.get()), VEC_DATED);
  EXPECT_EQ(Values(v.get()), (std::vector<double>{1, 2, 3, 9}));
}

TEST(VectorWrite, ScalarOperations) {
  // Operations 0 to 4 add, subtract, multiply, divide and set. Division by 0 and the unknown
  // operation 5 leave the values alone. The initial value stays 1 throughout, even when slot 0
  // changes.
  struct Case {
    int op;
    double operand;
    std::vector<double> expected;
  } cases[] = {{0, 2, {3, 4}}, {1, 2, {-1, 0}}, {2, 2, {2, 4}}, {3, 2, {0.5, 1}},
               {3, 0, {1, 2}}, {4, 7, {7, 7}},  {5, 2, {1, 2}}};
  for (const Case& c : cases) {
    Vec v = Periodic(1, J(1, 1, 2000), {1, 2});
    VecScalarOp(v.get(), c.operand, c.op);
    EXPECT_EQ(Values(v.get()), c.expected) << "op " << c.op;
    EXPECT_EQ(VecGetInitialValue(v.get()), 1);
  }
}

TEST(VectorWrite, UnaryDivisionStopsAtZero) {
  Vec dst = Periodic(1, J(1, 1, 2000), {10, 20, 30, 40});
  Vec src = Periodic(1, J(1, 1, 2000), {2, 4, 0, 8});
  // Operation 4 is not accepted between two vectors. It runs first so that the quotients below, 10
  // / 2 and 20 / 4, also show that it changed nothing.
  EXPECT_EQ(VecUnaryOp(dst.get(), src.get(), 4), 0);
  EXPECT_EQ(VecUnaryOp(dst.get(), src.get(), 3), 0);
  EXPECT_EQ(VecGetInitialValue(dst.get()), 5);
  // Division goes slot by slot and ends at the zero divisor. The quotients already stored remain,
  // so here a return of 0 does not mean an unchanged vector.
  EXPECT_EQ(Values(dst.get()), (std::vector<double>{5, 5, 30, 40}));
  EXPECT_EQ(VecUnaryOp(dst.get(), nullptr, 0), 0);
}

TEST(VectorWrite, UnaryOperationsDateByDate) {
  Vec dst = Periodic(1, J(1, 1, 2000), {1, 2, 3}, 0, 1);
  Vec src = Periodic(1, J(1, 1, 2000), {10, 20, 30}, 0, 1);
  VecLLSetCodeI(dst.get(), 1, 5);
  VecLLSetCodeI(src.get(), 1, 6);
  VecLLSetCodeI(src.get(), 2, 7);
  ASSERT_EQ(VecUnaryOp(dst.get(), src.get(), 0), 1);
  EXPECT_EQ(Values(dst.get()), (std::vector<double>{11, 22, 33}));
  EXPECT_EQ(VecGetInitialValue(dst.get()), 11);
  // A nonzero code in the destination wins, so slot 1 keeps 5 over 6. Slot 2 had code 0 and takes
  // 7 from the source.
  EXPECT_EQ((std::vector<int>{VecLLGetCodeI(dst.get(), 1), VecLLGetCodeI(dst.get(), 2)}), (std::vector<int>{5, 7}));
  ASSERT_EQ(VecUnaryOp(dst.get(), src.get(), 2), 1);
  EXPECT_EQ(Values(dst.get()), (std::vector<double>{110, 440, 990}));

  // Different grids: the sum over the dates of both.
  Vec a = Periodic(1, J(1, 1, 2000), {1, 2, 3});
  Vec b = Periodic(1, J(1, 1, 2001), {10, 20, 30});
  ASSERT_EQ(VecUnaryOp(a.get(), b.get(), 0), 1);
  EXPECT_EQ(VecLLGetVectorType(a.get()), VEC_PERIODIC);
  // A date found in one vector alone keeps that value: 1 for 2000 and 30 for 2003. The shared
  // years add up to 2 + 10 and 3 + 20.
  EXPECT_EQ(Values(a.get()), (std::vector<double>{1, 12, 23, 30}));
  // A vector combined with itself.
  ASSERT_EQ(VecUnaryOp(a.get(), a.get(), 1), 1);
  EXPECT_EQ(Values(a.get()), (std::vector<double>{0, 0, 0, 0}));
}

TEST(VectorWrite, BinaryOperationMakesANewVector) {
  Vec a = Periodic(1, J(1, 1, 2000), {1, 2});
  Vec b = Periodic(1, J(1, 1, 2000), {3, 4});
  // The result is a separate vector that the caller must release, hence Own. The operands keep
  // their values, and an unsupported operation or a null operand gives a null result.
  Vec c = Own(VecBinaryOp(a.get(), b.get(), 1, 0));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Values(c.get()), (std::vector<double>{-2, -2}));
  EXPECT_EQ(Values(a.get()), (std::vector<double>{1, 2}));
  EXPECT_EQ(VecBinaryOp(a.get(), b.get(), 4, 0), nullptr);
  EXPECT_EQ(VecBinaryOp(a.get(), nullptr, 0, 0), nullptr);
}

TEST(VectorWrite, ReplaceSelectedValues) {
  Vec v = Periodic(1, J(1, 1, 2000), {50, 60, 70}, 0, 1);
  VecLLSetCodeI(v.get(), 0, 3);
  VecLLSetCodeI(v.get(), 2, 3);
  // The arguments are the code to select, the operand, the new code and the operation. The
  // operations are numbered differently from VecScalarOp: 0 sets, 1 adds and 3 divides. Slots 0
  // and 2 carry code 3, so 50 and 70 are divided by 10 and recoded to 4.
  VecReplaceSelectedVals(v.get(), 3, 10, 4, 3);
  EXPECT_EQ(Values(v.get()), (std::vector<double>{5, 60, 7}));
  EXPECT_EQ((std::vector<int>{VecLLGetCodeI(v.get(), 0), VecLLGetCodeI(v.get(), 1), VecLLGetCodeI(v.get(), 2)}),
            (std::vector<int>{4, 0, 4}));
  VecReplaceSelectedVals(v.get(), 0, 1, 9, 8 + 1);  // every slot: add 1, code 9
  EXPECT_EQ(Values(v.get()), (std::vector<double>{6, 61, 8}));
  EXPECT_EQ(VecLLGetCodeI(v.get(), 1), 9);
  // By now each slot has code 9 and would be selected with or without the flag 8. The values stay
  // the same because operation 5 is unknown.
  VecReplaceSelectedVals(v.get(), 9, 1, 1, 8 + 5);
  VecReplaceSelectedVals(v.get(), 9, 1, 1, 5);
  EXPECT_EQ(Values(v.get()), (std::vector<double>{6, 61, 8}));
  Vec plain = Periodic(1, J(1, 1, 2000), {1, 2});
  VecReplaceSelectedVals(plain.get(), 0, 3, 0, 0);  // codes read as 0: every slot selected
  EXPECT_EQ(Values(plain.get()), (std::vector<double>{3, 3}));
}

}  // namespace
