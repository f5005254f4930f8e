/*
 * Exercises the vector library through its C-style handle functions: slot storage and growth,
 * options, copying and comparison, extra keys, the byte image, the database form and the exported
 * ordinals. Tests build a vector with VecCreate, VecLLAlloc or the Periodic and Dated helpers and
 * hold it in an owning Vec, passing the raw handle from get() to the calls. A recurring theme is
 * the size budget: header, slots and extra keys share one block, so slot width and key count
 * decide how many slots fit. The image tests pin the byte layout by offset, write it out and read
 * it back, then check that damaged or oversized input yields a null vector.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VectorTestKit.h"

using namespace vectest;

namespace {

// The most slots that fit the budget, by layout; one more fails, whether allocated or resized to.
TEST(Vector, BudgetLimitsBySlotLayout) {
  // The header takes 158 bytes and each extra key 59. A slot takes 8 bytes for its value, 4 more
  // for a date in the dated and compressed types, and 4 more for a code once there is an extra
  // key. So 491 plain periodic slots need 158 + 8 * 491 = 4086 bytes, while one key allows 158 +
  // 59 + 12 * 322 = 4081; one slot more would take 4094 and 4093.
  struct Case {
    int type, extraKeys, slots;
  } cases[] = {{VEC_PERIODIC, 0, 491}, {VEC_PERIODIC, 1, 322}, {VEC_DATED, 1, 241}, {VEC_COMPRESSED, 1, 241},
               {VEC_DATED, 0, 327}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", keys " << c.extraKeys);
    auto alloc = [&](int n) { return Own(VecLLAlloc(c.type, 1, n, 0, 0, 0, 0, 0, 0, 0, 0, c.extraKeys, "", 0)); };
    Vec full = alloc(c.slots);
    ASSERT_NE(full, nullptr);
    EXPECT_LE(VecSize(full.get()), VEC_BUDGET);
    EXPECT_EQ(alloc(c.slots + 1), nullptr);
    // The same limit must hold when an empty vector is resized. The refused resize leaves the
    // earlier count in place, which the last check reads back.
    Vec v = alloc(0);
    EXPECT_EQ(VecLLSetPhyCountAvail(v.get(), c.slots), 1);
    EXPECT_EQ(VecLLSetPhyCountAvail(v.get(), c.slots + 1), 0);
    EXPECT_EQ(VecLLGetPhyCountAvail(v.get()), c.slots);
  }
  // A relayout that would pass the budget changes nothing.
  Vec v = Own(VecLLAlloc(VEC_PERIODIC, 1, 491, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", 0));
  // One extra key would also bring in a code for each slot: 158 + 59 + 12 * 491 = 6109 bytes, far
  // over the budget, so the call returns 0 and the count stays 0.
  EXPECT_EQ(VecSetExtraKeyCount(v.get(), 1), 0);
  EXPECT_EQ(VecGetExtraKeyCount(v.get()), 0);
}

// Written slot by slot from empty, growth steps of 30 reach 480; the next step (510) does not fit.
TEST(Vector, SlotBySlotGrowthStopsAt480) {
  Vec v = Own(VecCreate(2, 0, 0));
  // The write comes before the bound in the loop condition, so i ends as the first slot that was
  // refused; 1000 only stops a loop that would otherwise never end.
  int i = 0;
  while (VecLLSetValI(v.get(), i, i) && i < 1000) ++i;
  EXPECT_EQ(i, 480);
  EXPECT_EQ(VecLLGetPhyCountAvail(v.get()), 480);
  EXPECT_EQ(VecLen(v.get()), 480);
  // Automatic growth gives up at 480, but an explicit resize can still claim the last 11 slots.
  // After it slot 490 can be written, while slot 491 would need a 492nd slot.
  EXPECT_EQ(VecLLSetPhyCountAvail(v.get(), 491), 1);
  EXPECT_EQ(VecLLSetValI(v.get(), 490, 1.5), 1);
  EXPECT_EQ(VecLLSetValI(v.get(), 491, 1.5), 0);
  EXPECT_EQ(VecLLGetValI(v.get(), 479), 479.0);
}

// Writing past the end makes room for the larger of 30 more slots and the slots needed. Slot 35 of
// an empty vector needs 36, which beats 30; slot 36 then needs 37, and the step wins with 36 + 30
// = 66.
TEST(Vector, GrowthTakesTheLargerOfStepAndNeed) {
  Vec v = Own(VecCreate(2, 0, 0));
  ASSERT_EQ(VecLLSetValI(v.get(), 35, 7), 1);
  EXPECT_EQ(VecLLGetPhyCountAvail(v.get()), 36);
  EXPECT_EQ(VecLen(v.get()), 36);
  // Slots skipped by a far write count as used and read as VEC_NO_VALUE, not zero.
  EXPECT_EQ(VecLLGetValI(v.get(), 34), VEC_NO_VALUE);
  ASSERT_EQ(VecLLSetValI(v.get(), 36, 8), 1);
  EXPECT_EQ(VecLLGetPhyCountAvail(v.get()), 66);
  // A negative index is refused.
  EXPECT_EQ(VecLLSetValI(v.get(), -1, 8), 0);
}

// VecCreate derives the propagation option from the quantization given to it, and the pairs list
// both. Quantization 9 is stored as given and gets propagation 2, although VecSetQuantizationOpt
// accepts nothing above 6.
TEST(Vector, CreateDefaultsAndPropagationFromQuantization) {
  const int cases[][2] = {{0, 0}, {1, 2}, {2, 2}, {3, 3}, {4, 2}, {5, 2}, {6, 4}, {9, 2}};
  for (const auto& c : cases) {
    Vec v = Own(VecCreate(c[0], 0, 0));
    EXPECT_EQ(VecGetQuantizationOpt(v.get()), c[0]);
    EXPECT_EQ(VecGetPropagationOpt(v.get()), c[1]) << "quantization " << c[0];
  }
  Vec v = Own(VecCreate(2, 1, 0));
  EXPECT_EQ(VecLLGetVectorType(v.get()), VEC_PERIODIC);
  EXPECT_EQ(VecLLGetMode(v.get()), 1);
  EXPECT_EQ(VecLLGetPhyCountAvail(v.get()), 0);
  EXPECT_EQ(VecGetInitialValue(v.get()), VEC_NO_VALUE);
  EXPECT_EQ(VecGetBaseDate(v.get()), VEC_NO_DATE);
  EXPECT_EQ(VecGetVersion(v.get()), 1);
  EXPECT_EQ(VecGetId(v.get()), 0);
  EXPECT_EQ(VecGetExtraKeyCount(v.get()), 1);
  // With no slots, the size is just the header and the single extra key record, as codes take
  // space per slot.
  EXPECT_EQ(VecSize(v.get()), VEC_HEADER_BYTES + VEC_EXTRA_KEY_BYTES);
  const TVectorFormat* f = VecGetFormatting(v.get());
  EXPECT_EQ((std::vector<int>{f->Type, f->Country, f->Language, f->Style, f->Width, f->Decimals}),
            (std::vector<int>{0, 1, 1, 2, 10, 0}));
  EXPECT_STREQ(VecGetHeading(v.get()), "");
}

// The heading field is 60 bytes with its terminator, so longer text is cut to 59 characters. Both
// ways in, the setter and the allocation argument, must cut alike.
TEST(Vector, HeadingsKeep59Characters) {
  const std::string longText(80, 'h');
  Vec v = Own(VecCreate(2, 0, 0));
  VecSetHeading(v.get(), longText.c_str());
  EXPECT_EQ(std::string(VecGetHeading(v.get())), longText.substr(0, 59));
  Vec w = Own(VecLLAlloc(0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, longText.c_str(), 0));
  EXPECT_EQ(std::string(VecGetHeading(w.get())), longText.substr(0, 59));
}

// Each option accepts 0 up to its own high value. A value outside that range is dropped, not
// clamped, so the last good setting remains.
TEST(Vector, OptionSettersIgnoreValuesOutOfRange) {
  struct Option {
    void (*set)(HVector, INT);
    INT (*get)(HVector);
    int high;
  } options[] = {{VecSetTimingOpt, VecGetTimingOpt, 1},
                 {VecSetQuantizationOpt, VecGetQuantizationOpt, 6},
                 {VecSetRetrospectionOpt, VecGetRetrospectionOpt, 4},
                 {VecSetPropagationOpt, VecGetPropagationOpt, 4},
                 {VecSetProspectionOpt, VecGetProspectionOpt, 4}};
  Vec v = Own(VecCreate(0, 0, 0));
  for (const Option& o : options) {
    // Starting from the top value shows that the bound is inclusive, and gives the two refused
    // calls below something to leave untouched.
    o.set(v.get(), o.high);
    EXPECT_EQ(o.get(v.get()), o.high);
    o.set(v.get(), o.high + 1);
    o.set(v.get(), -1);
    EXPECT_EQ(o.get(v.get()), o.high);
  }
  VecSetFormatting(v.get(), 1, 2, 3, 4, 5, 6);
  // A first argument of 2 is out of range and makes the whole call a no-op: the country and
  // decimals of the call before it survive.
  VecSetFormatting(v.get(), 2, 9, 9, 9, 9, 9);
  EXPECT_EQ(VecGetFormatting(v.get())->Country, 2);
  EXPECT_EQ(VecGetFormatting(v.get())->Decimals, 6);
}

// Null handles are part of the contract: numbers come back as 0, pointers as null, and an output
// argument is left as it was. Setters and VecDestroy simply return.
TEST(Vector, NullHandlesGiveNeutralResults) {
  double x = 5;
  EXPECT_EQ(VecGetId(nullptr), 0);
  EXPECT_EQ(VecGetInitialValue(nullptr), 0.0);
  EXPECT_EQ(VecGetInitialValueRR(nullptr, &x), nullptr);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(VecGetHeading(nullptr), nullptr);
  EXPECT_EQ(VecLLSetBaseDate(nullptr, 1), nullptr);
  EXPECT_EQ(VecCopy(nullptr), nullptr);
  EXPECT_EQ(VecOverlay(nullptr, nullptr), 0);
  EXPECT_EQ(VecCopyInto(nullptr, nullptr), 0);
  EXPECT_EQ(VecEqual(nullptr, nullptr), 1);  // the same handle
  VecSetId(nullptr, 3);
  VecDestroy(nullptr);
}

// Available slots and used slots are separate counts. Shrinking the available count below the used
// one cuts the used count too, whereas growing it leaves the used count alone.
TEST(Vector, ResizeCutsOrFills) {
  Vec v = Dated(1, J(1, 1, 2000), {{J(1, 1, 2000), 1}, {J(1, 2, 2000), 2}, {J(1, 3, 2000), 3}}, 0, 1);
  VecLLSetCodeI(v.get(), 1, 9);
  ASSERT_EQ(VecLLSetPhyCountAvail(v.get(), 2), 1);
  EXPECT_EQ(VecLen(v.get()), 2);
  EXPECT_EQ(Values(v.get()), (std::vector<double>{1, 2}));
  EXPECT_EQ(VecLLGetCodeI(v.get(), 1), 9);
  ASSERT_EQ(VecLLSetPhyCountAvail(v.get(), 5), 1);
  EXPECT_EQ(VecLen(v.get()), 2);
  // Raising the used count is what exposes the new slots. They read as VEC_NO_VALUE, date 0 and
  // code 0, so the value cut earlier, 3, must not reappear in slot 2.
  ASSERT_EQ(VecLLSetPhyCountUsed(v.get(), 5), 1);
  EXPECT_EQ(Values(v.get()), (std::vector<double>{1, 2, VEC_NO_VALUE, VEC_NO_VALUE, VEC_NO_VALUE}));
  EXPECT_EQ(Dates(v.get()), (std::vector<LONG>{J(1, 1, 2000), J(1, 2, 2000), 0, 0, 0}));
  EXPECT_EQ(VecLLGetCodeI(v.get(), 4), 0);
  EXPECT_EQ(VecLLGetDateI(v.get(), 5), 0);
}

// Readers are bounded by the used count, not the available one. With 2 slots used out of 5, slot 2
// has memory behind it but still reads as 0.0, and the variant with an output argument returns
// null.
TEST(Vector, SlotReadersOutsideTheUsedSlots) {
  Vec v = Periodic(1, J(1, 1, 2000), {1, 2});
  VecLLSetPhyCountAvail(v.get(), 5);
  double x = 9;
  INT code = 9;
  EXPECT_EQ(VecLLGetValI(v.get(), 2), 0.0);
  EXPECT_EQ(VecLLGetValI(v.get(), -1), 0.0);
  EXPECT_EQ(VecLLGetValIRR(v.get(), 2, &x), nullptr);
  EXPECT_EQ(*VecLLGetValIRR(v.get(), 1, &x), 2);
  VecLLGetValCodeI(v.get(), 0, &x, &code);  // no codes array: nothing written
  EXPECT_EQ(code, 9);
  // A periodic vector without extra keys has neither a dates nor a codes array, so both writes
  // report 0 and the date reads as 0.
  EXPECT_EQ(VecLLSetDateI(v.get(), 0, 5), 0);
  EXPECT_EQ(VecLLSetCodeI(v.get(), 0, 5), 0);
  EXPECT_EQ(VecLLGetDateI(v.get(), 0), 0);
  // One extra key is enough to give the vector a codes array, so here the paired reader fills both
  // outputs.
  Vec coded = Periodic(1, J(1, 1, 2000), {1, 2}, 0, 1);
  VecLLSetCodeI(coded.get(), 1, 4);
  VecLLGetValCodeI(coded.get(), 1, &x, &code);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(code, 4);
}

// The target changes type and grows to the source's 40 available slots while its handle stays
// valid. Id and heading are left out of the transfer, and VecEqual ignores both, which is why the
// two vectors still compare equal.
TEST(Vector, OverlayTakesContentButKeepsIdAndHeading) {
  Vec src = Dated(4, J(1, 1, 2000), {{J(1, 1, 2000), 1}, {J(3, 3, 2000), 2}});
  VecLLSetPhyCountAvail(src.get(), 40);
  VecSetHeading(src.get(), "source");
  VecSetId(src.get(), 1);
  Vec dst = Periodic(1, J(1, 1, 1990), {7, 8, 9, 10});
  VecSetHeading(dst.get(), "destination");
  VecSetId(dst.get(), 2);
  ASSERT_EQ(VecOverlay(dst.get(), src.get()), 1);
  EXPECT_EQ(VecLLGetVectorType(dst.get()), VEC_DATED);
  EXPECT_EQ(VecLLGetPhyCountAvail(dst.get()), 40);
  EXPECT_EQ(VecSize(dst.get()), VecGetImageSize(dst.get()));
  EXPECT_EQ(Dates(dst.get()), Dates(src.get()));
  EXPECT_EQ(Values(dst.get()), Values(src.get()));
  EXPECT_EQ(VecGetId(dst.get()), 2);
  EXPECT_STREQ(VecGetHeading(dst.get()), "destination");
  EXPECT_EQ(VecEqual(dst.get(), src.get()), 1);
}

// A copy into an existing vector is the copy VecCopy makes, id and heading included, in the target's own block.
TEST(Vector, CopyIntoTakesEverythingInItsOwnBlock) {
  Vec src = Dated(4, J(1, 1, 2000), {{J(1, 1, 2000), 1}, {J(3, 3, 2000), 2}}, 0, 1);
  VecLLSetCodeI(src.get(), 1, 16);
  VecSetHeading(src.get(), "source");
  VecSetId(src.get(), 1);
  Vec dst = Periodic(1, J(1, 1, 1990), {7, 8, 9, 10, 11, 12});
  VecSetHeading(dst.get(), "destination");
  // The raw handle is kept across the copy, so the checks below fail if the target's block is
  // replaced by another one.
  HVector block = dst.get();
  ASSERT_EQ(VecCopyInto(block, src.get()), 1);
  Vec fresh = Own(VecCopy(src.get()));
  EXPECT_EQ(VecEqual(block, fresh.get()), 1);
  EXPECT_EQ(VecGetImageSize(block), VecGetImageSize(fresh.get()));
  EXPECT_EQ(VecGetId(block), 1);
  EXPECT_STREQ(VecGetHeading(block), "source");
  EXPECT_EQ(Dates(block), Dates(src.get()));
  EXPECT_EQ(VecLLGetCodeI(block, 1), 16);
  // Changing the target afterwards must not reach the source. The 99 also serves as a marker: the
  // refused copy from null has to leave it there.
  VecLLSetValI(block, 0, 99);
  EXPECT_EQ(Values(src.get()), (std::vector<double>{1, 2}));
  EXPECT_EQ(VecCopyInto(block, nullptr), 0);
  EXPECT_EQ(VecLLGetValI(block, 0), 99);
}

// A fill is the slot-by-slot writes: values (and codes where kept) from the first slot to the last, growing.
TEST(Vector, FillWritesEverySlotOfTheRange) {
  Vec coded = Periodic(1, J(1, 1, 2000), {1, 2}, 0, 1);
  Vec slotBySlot = Own(VecCopy(coded.get()));
  // The range is half open: first slot 1, end 5, so slots 1 to 4 are written and the vector grows
  // from 2 used slots to 5. Slot 0 keeps its value 1 and code 0.
  ASSERT_EQ(VecLLFillI(coded.get(), 1, 5, 7.5, 3), 1);
  for (int i = 1; i < 5; ++i) {
    VecLLSetValI(slotBySlot.get(), i, 7.5);
    VecLLSetCodeI(slotBySlot.get(), i, 3);
  }
  EXPECT_EQ(VecEqual(coded.get(), slotBySlot.get()), 1);
  EXPECT_EQ(Values(coded.get()), (std::vector<double>{1, 7.5, 7.5, 7.5, 7.5}));
  EXPECT_EQ(VecLLGetCodeI(coded.get(), 4), 3);
  EXPECT_EQ(VecLLGetCodeI(coded.get(), 0), 0);
  Vec plain = Periodic(1, J(1, 1, 2000), {1});
  // Without a codes array the code 9 is dropped and the call still succeeds. VEC_NO_VALUE is
  // written like an ordinary value.
  ASSERT_EQ(VecLLFillI(plain.get(), 0, 3, VEC_NO_VALUE, 9), 1);
  EXPECT_EQ(Values(plain.get()), (std::vector<double>{VEC_NO_VALUE, VEC_NO_VALUE, VEC_NO_VALUE}));
  EXPECT_EQ(VecLLFillI(plain.get(), -1, 2, 0.0, 0), 0) << "no slot before the first";
  EXPECT_EQ(VecLLFillI(plain.get(), 0, 100000, 1.0, 0), 0) << "past the budget";
  EXPECT_EQ(VecLLFillI(nullptr, 0, 1, 0.0, 0), 0);
}

// Both directions of sharing are ruled out: a write to the source does not show in the copy, and
// the value arrays have different addresses.
TEST(Vector, CopyIsIndependent) {
  Vec a = Periodic(1, J(1, 1, 2000), {1, 2, 3});
  Vec b = Own(VecCopy(a.get()));
  VecLLSetValI(a.get(), 0, 99);
  EXPECT_EQ(Values(b.get()), (std::vector<double>{1, 2, 3}));
  EXPECT_NE(VecVals(a.get()), VecVals(b.get()));
  EXPECT_EQ(VecLLGetPhyCountAvail(b.get()), 3);
}

// Equality covers values, dates and options such as timing, but not id or heading. Each change is
// undone before the next kind is tried, so that a result can be put down to one difference.
TEST(Vector, EqualityComparesContentAndSomeModes) {
  Vec a = Periodic(1, J(1, 1, 2000), {1, 2, 3, 4, 5, 6});
  Vec b = Own(VecCopy(a.get()));
  EXPECT_EQ(VecEqual(a.get(), b.get()), 1);
  VecLLSetValI(b.get(), 4, 5.5);
  EXPECT_EQ(VecEqual(a.get(), b.get()), 0);
  VecLLSetValI(b.get(), 4, 5);
  // The mode is written straight into the struct. Modes 1 and 4 compare as equal, while 1 and 2 do
  // not.
  b->Mode = 4;
  EXPECT_EQ(VecEqual(a.get(), b.get()), 1);
  b->Mode = 2;
  EXPECT_EQ(VecEqual(a.get(), b.get()), 0);
  b->Mode = 1;
  VecSetId(b.get(), 8);
  VecSetHeading(b.get(), "other");
  EXPECT_EQ(VecEqual(a.get(), b.get()), 1);
  VecSetTimingOpt(b.get(), 1);
  EXPECT_EQ(VecEqual(a.get(), b.get()), 0);
  Vec c = Dated(1, 5, {{5, 1}, {9, 2}});
  Vec d = Own(VecCopy(c.get()));
  VecLLSetDateI(d.get(), 1, 10);
  EXPECT_EQ(VecEqual(c.get(), d.get()), 0);
}

// A vector with slots but no codes array behaves as if each slot had code 0. An empty vector has
// no slot to match, so it does not contain even code 0.
TEST(Vector, ContainsCode) {
  Vec empty = Own(VecCreate(2, 0, 0));
  EXPECT_EQ(VecContainsCode(empty.get(), 0), 0);
  Vec plain = Periodic(1, J(1, 1, 2000), {1});
  EXPECT_EQ(VecContainsCode(plain.get(), 0), 1);
  EXPECT_EQ(VecContainsCode(plain.get(), 3), 0);
  Vec coded = Periodic(1, J(1, 1, 2000), {1, 2}, 0, 1);
  VecLLSetCodeI(coded.get(), 1, 4);
  EXPECT_EQ(VecContainsCode(coded.get(), 4), 1);
  EXPECT_EQ(VecContainsCode(coded.get(), 5), 0);
}

// The tests for constant content look at values and codes separately: mixed has codes 6, 6, 0 at
// first and becomes constant only when the third is set, while its values 3, 3, 4 stay mixed.
TEST(Vector, ContentTests) {
  Vec same = Periodic(1, J(1, 1, 2000), {3, 3, 3});
  Vec mixed = Periodic(1, J(1, 1, 2000), {3, 3, 4}, 0, 1);
  VecLLSetCodeI(mixed.get(), 0, 6);
  VecLLSetCodeI(mixed.get(), 1, 6);
  EXPECT_EQ(VecValsConstant(same.get()), 1);
  EXPECT_EQ(VecValsConstant(mixed.get()), 0);
  EXPECT_EQ(VecLLValsEqual(same.get(), 3), 1);
  EXPECT_EQ(VecLLValsEqual(same.get(), 4), 0);
  EXPECT_EQ(VecLLValsConstant(same.get()), 1);  // all equal to the initial value
  // Starting from -1 makes it visible that a vector without codes reports the constant code 0
  // through the pointer.
  INT code = -1;
  EXPECT_EQ(VecCodesConstant(same.get(), &code), 1);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(VecCodesConstant(mixed.get(), &code), 0);
  VecLLSetCodeI(mixed.get(), 2, 6);
  EXPECT_EQ(VecCodesConstant(mixed.get(), &code), 1);
  EXPECT_EQ(code, 6);
}

// Keys are addressed by index below the count fixed at creation; writing index 2 of 2 is ignored
// and reading it gives null. The text field keeps 49 characters. Text lookup ignores case but
// needs the whole string, so "Premiums" does not find "Premium".
TEST(Vector, ExtraKeys) {
  Vec v = Own(VecCreate(2, 2, 0));
  VecSetExtraKey(v.get(), 0, 'A', "Premium", 1, 10);
  VecSetExtraKey(v.get(), 1, 'B', std::string(70, 'x').c_str(), 2, 20);
  VecSetExtraKey(v.get(), 2, 'C', "ignored", 3, 30);
  EXPECT_EQ(VecGetExtraKey(v.get(), 2), nullptr);
  EXPECT_EQ(std::strlen(VecGetExtraKey(v.get(), 1)->String), 49u);
  EXPECT_EQ(VecFindExtraKeyByKey(v.get(), 'B'), VecGetExtraKey(v.get(), 1));
  EXPECT_EQ(VecFindExtraKeyByCode(v.get(), 10), VecGetExtraKey(v.get(), 0));
  EXPECT_EQ(VecFindExtraKeyByString(v.get(), "pREMIUM"), VecGetExtraKey(v.get(), 0));
  EXPECT_EQ(VecFindExtraKeyByString(v.get(), "Premiums"), nullptr);
  EXPECT_EQ(VecGetExtraKey(v.get(), 0)->CodeType, 1);
}

// Fewer extra keys keep the first records and every code; none removes the codes array.
TEST(Vector, ExtraKeyCountRelaysTheVector) {
  Vec v = Periodic(4, J(1, 1, 2000), {1, 2, 3}, 0, 2);
  VecSetExtraKey(v.get(), 0, 'A', "first", 0, 1);
  VecSetExtraKey(v.get(), 1, 'B', "second", 0, 2);
  for (int i = 0; i < 3; ++i) VecLLSetCodeI(v.get(), i, i + 1);
  VecSetId(v.get(), 5);
  VecSetHeading(v.get(), "kept");
  // The relayout must keep the handle valid: the same one is used through both count changes
  // without being fetched again.
  HVector handle = v.get();
  ASSERT_EQ(VecSetExtraKeyCount(handle, 1), 1);
  EXPECT_EQ(VecGetExtraKeyCount(handle), 1);
  EXPECT_EQ(VecGetExtraKey(handle, 0)->Key, 'A');
  EXPECT_EQ(VecFindExtraKeyByKey(handle, 'B'), nullptr);
  EXPECT_EQ((std::vector<int>{VecLLGetCodeI(handle, 0), VecLLGetCodeI(handle, 1), VecLLGetCodeI(handle, 2)}),
            (std::vector<int>{1, 2, 3}));
  // One key left: 158 + 59 + 36 = 253 bytes, since each of the three slots still carries an 8-byte
  // value and a 4-byte code.
  EXPECT_EQ(VecSize(handle), 158 + 59 + 12 * 3);
  ASSERT_EQ(VecSetExtraKeyCount(handle, 0), 1);
  // With the codes array gone, the 3 stored in slot 2 is lost and codes read as 0 again.
  EXPECT_EQ(VecLLGetCodeI(handle, 2), 0);
  EXPECT_EQ(VecContainsCode(handle, 0), 1);
  EXPECT_EQ(Values(handle), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(VecGetId(handle), 5);
  EXPECT_STREQ(VecGetHeading(handle), "kept");
  EXPECT_EQ(VecLLGetMode(handle), 4);
  // Without keys the slots shrink to 8 bytes: 158 + 24 = 182.
  EXPECT_EQ(VecSize(handle), 158 + 8 * 3);
}

int32_t I32(const std::vector<BYTE>& b, int at) {
  // Reads low byte first. The top byte is widened to unsigned before the shift, because a byte of
  // 0x80 or more shifted by 24 would not fit a signed int.
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}
int U16(const std::vector<BYTE>& b, int at) { return b[at] | b[at + 1] << 8; }
// Builds the 64 bits low byte first, then copies them into a double, so neither the alignment of
// the offset nor the byte order of the machine matters.
double F64(const std::vector<BYTE>& b, int at) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(b[at + i]) << (8 * i);
  double x;
  std::memcpy(&x, &u, 8);
  return x;
}

// Asks for the size first, then writes into a buffer of just that size and expects the same count
// back. EXPECT is used because the ASSERT macros cannot be used in a function that returns a
// value.
std::vector<BYTE> Image(HVector v) {
  std::vector<BYTE> b(VecGetImageSize(v));
  EXPECT_EQ(VecWriteImage(v, b.data(), static_cast<INT>(b.size())), static_cast<INT>(b.size()));
  return b;
}

// Forty values written into a fresh vector take two growth steps: 60 slots, all of them in the image.
TEST(Vector, ImageOfSixtySlotsFieldByField) {
  Vec v = Own(VecCreate(2, 0, 0));
  for (int i = 0; i < 40; ++i) VecLLSetValI(v.get(), i, 100 + i);
  // Four different bytes make the byte order of the id visible: the image must start with 4, 3, 2,
  // 1.
  VecSetId(v.get(), 0x01020304);
  VecSetInitialValue(v.get(), 2.5);
  VecLLSetBaseDate(v.get(), J(1, 1, 2000));
  VecSetInitialCode(v.get(), -3);
  VecSetTimingOpt(v.get(), 1);
  VecSetRetrospectionOpt(v.get(), 3);
  VecSetProspectionOpt(v.get(), 4);
  VecSetFormatting(v.get(), 1, 2, 3, 0x0405, 12, 7);
  VecSetHeading(v.get(), "Premium");
  ASSERT_EQ(VecLLGetPhyCountAvail(v.get()), 60);
  // 158 + 8 * 60 = 638: the 20 slots that are available but unused are counted and written too.
  ASSERT_EQ(VecGetImageSize(v.get()), 638);
  EXPECT_EQ(VecSize(v.get()), 638);
  const std::vector<BYTE> b = Image(v.get());
  EXPECT_EQ((std::vector<int>{b[0], b[1], b[2], b[3]}), (std::vector<int>{4, 3, 2, 1}));
  // Each pair is a byte offset and the 32-bit value expected there. Offsets 16 and 20 hold the
  // available and used counts, 60 and 40, and offset 24 holds 158, which is also where the values
  // start.
  const std::pair<int, int32_t> ints[] = {{4, 1},  {8, 0},  {12, 1}, {16, 60}, {20, 40}, {44, J(1, 1, 2000)},
                                          {48, -3}, {52, 1}, {56, 2}, {60, 3},  {64, 2},  {68, 4},
                                          {72, 1},  {76, 2}, {80, 3}, {90, 0},  {24, 158}};
  for (const auto& [at, value] : ints) EXPECT_EQ(I32(b, at), value) << "offset " << at;
  EXPECT_EQ(F64(b, 36), 2.5);
  EXPECT_EQ((std::vector<int>{U16(b, 84), U16(b, 86), U16(b, 88)}), (std::vector<int>{0x0405, 12, 7}));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[98])), "Premium");
  // The heading starts at offset 98, so its terminator for a full 59 characters is byte 157, the
  // last one of the header.
  EXPECT_EQ(b[98 + 59], 0);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(F64(b, 158 + 8 * i), i < 40 ? 100.0 + i : VEC_NO_VALUE);

  // Reading back has to restore what VecEqual does not look at as well, hence the separate checks
  // of id and heading and the byte-for-byte comparison at the end.
  Vec back = Own(VecReadImage(b.data(), static_cast<INT>(b.size())));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(VecEqual(back.get(), v.get()), 1);
  EXPECT_EQ(VecGetId(back.get()), 0x01020304);
  EXPECT_STREQ(VecGetHeading(back.get()), "Premium");
  EXPECT_EQ(VecLLGetPhyCountAvail(back.get()), 60);
  EXPECT_EQ(VecGetImageSize(back.get()), 638);
  EXPECT_EQ(Image(back.get()), b);
}

// The parts follow each other sized by the 3 available slots, not the 2 used: values at 158, dates
// at 182, codes at 194 and key records at 206. In all that is 158 + 48 + 118 = 324 bytes.
TEST(Vector, ImageWithDatesCodesAndExtraKeys) {
  Vec v = Dated(1, J(1, 1, 2000), {{J(1, 1, 2000), 1}, {J(5, 6, 2001), 2}}, 0, 2);
  VecLLSetPhyCountAvail(v.get(), 3);
  VecLLSetCodeI(v.get(), 1, 77);
  VecSetExtraKey(v.get(), 1, 'Q', "Quarterly", 5, 77);
  const std::vector<BYTE> b = Image(v.get());
  ASSERT_EQ(b.size(), 158u + 3 * 16 + 2 * 59);
  EXPECT_EQ(I32(b, 158 + 24 + 4), J(5, 6, 2001));  // dates follow the 3 values
  EXPECT_EQ(I32(b, 158 + 36 + 4), 77);              // codes follow the dates
  // The second key record starts at 206 + 59 = 265. Inside a record come the key byte, 50 bytes of
  // text, the code at 51 and the code type at 55.
  const int key1 = 158 + 48 + 59;
  EXPECT_EQ(b[key1], 'Q');
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[key1 + 1])), "Quarterly");
  EXPECT_EQ(I32(b, key1 + 51), 77);
  EXPECT_EQ(I32(b, key1 + 55), 5);
  Vec back = Own(VecReadImage(b.data(), static_cast<INT>(b.size())));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(VecEqual(back.get(), v.get()), 1);
  EXPECT_EQ(VecLLGetCodeI(back.get(), 1), 77);
  EXPECT_EQ(VecFindExtraKeyByString(back.get(), "quarterly"), VecGetExtraKey(back.get(), 1));
  EXPECT_EQ(Image(back.get()), b);
}

TEST(Vector, CorruptImagesAreRefused) {
  Vec v = Periodic(1, J(1, 1, 2000), {1, 2, 3}, 0, 1);
  const std::vector<BYTE> good = Image(v.get());
  // Returns a copy of the good image with one 32-bit field replaced, low byte first, so each bad
  // image differs in a single field.
  auto with = [&](int at, int32_t value) {
    std::vector<BYTE> b = good;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(static_cast<uint32_t>(value) >> (8 * i));
    return b;
  };
  // In order: used count above the available one, used count negative, 500 slots in an image built
  // for three, a negative key count, and a type that needs dates the image has no room for.
  const std::vector<BYTE> bad[] = {with(20, 4), with(20, -1), with(16, 500), with(90, -2), with(8, 1)};
  for (const auto& b : bad) EXPECT_EQ(VecReadImage(b.data(), static_cast<INT>(b.size())), nullptr);
  // Length matters as well: one byte missing at the end is refused, and so is a buffer of 100
  // bytes, shorter than the header itself.
  EXPECT_EQ(VecReadImage(good.data(), static_cast<INT>(good.size()) - 1), nullptr);
  EXPECT_EQ(VecReadImage(good.data(), 100), nullptr);
  // The untouched image is accepted, so the refusals above come from the patched fields and the
  // shortened lengths.
  Vec ok = Own(VecReadImage(good.data(), static_cast<INT>(good.size())));
  EXPECT_NE(ok, nullptr);
}

// Slot counts whose byte size wraps in 32 bits would pass a size summed in int and copy far past the block:
// they are refused before anything is allocated or copied, by the image reader and by the database form.
TEST(Vector, CountsThatWrapTheSizeAreRefused) {
  struct Case {
    const char* name;
    int type, slots, extraKeys;
  } cases[] = {{"periodic", VEC_PERIODIC, 0x20000000, 0},   // 8 x slots wraps to 0
               {"dated", VEC_DATED, 0x15555556, 0},         // 12 x slots wraps to 8
               {"coded", VEC_PERIODIC, 0x15555556, 1},      // 12 x slots + one key
               {"dated coded", VEC_DATED, 0x10000000, 1},   // 16 x slots wraps to 0
               {"negative keys", VEC_PERIODIC, 1, -1},
               {"keys past the budget", VEC_PERIODIC, 0, 0x04000000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandImage h;
    h.type = c.type;
    h.avail = c.slots;
    h.extraKeys = c.extraKeys;
    // Just three values are supplied however large the declared count is; the header alone makes
    // the huge claim.
    h.values = {1, 2, 3};
    // Key records are built only for small counts, so the test does not try to create the
    // 0x04000000 records that the last case declares.
    h.keyRecords = c.extraKeys > 0 && c.extraKeys < 4 ? c.extraKeys : 0;
    std::vector<BYTE> b = h.Bytes();
    // Padding to the full budget keeps the buffer from being refused merely for being short: a
    // wrapped size of 158 + 0 or 158 + 8 would fit in it.
    b.resize(VEC_BUDGET, 0);
    EXPECT_EQ(VecReadImage(b.data(), static_cast<INT>(b.size())), nullptr);
    TVecDBRecord record{};
    // The database form puts a two-byte length, low byte first, in front of the image. Both bytes
    // are computed before the insert, so they hold the size without the prefix.
    b.insert(b.begin(), {static_cast<BYTE>(b.size() & 0xff), static_cast<BYTE>(b.size() >> 8)});
    std::memcpy(record.Data, b.data(), std::min(sizeof record.Data, b.size()));
    record.Block = record.Data;
    EXPECT_EQ(VecDBVectorToVec(&record), nullptr);
  }
  // The largest count that fits is still read.
  HandImage most;
  // 491 plain periodic slots take 4086 bytes, so the size check must not be tightened below this.
  most.type = VEC_PERIODIC;
  most.avail = most.used = 491;
  most.values.assign(491, 7.0);
  const std::vector<BYTE> b = most.Bytes();
  Vec v = Own(VecReadImage(b.data(), static_cast<INT>(b.size())));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(VecLLGetValI(v.get(), 490), 7.0);
}

// A compressed image holds change points that rise inside the calendar, on a known mode; a vector type or
// mode outside the known ones is refused whatever its kind (day 3652059 is 31 December 9999, the last).
TEST(Vector, ImagesWithOddChangePointsOrModesAreRefused) {
  const LONG a = J(1, 1, 2000), b = J(1, 1, 2001);
  // Turns a hand-built image into bytes and reads it; the returned Vec is null when the reader
  // refuses.
  auto read = [](const HandImage& h) {
    const std::vector<BYTE> bytes = h.Bytes();
    return Own(VecReadImage(bytes.data(), static_cast<INT>(bytes.size())));
  };
  EXPECT_NE(read(HandImage::Compressed(1, {{a, 1}, {b, 2}})), nullptr);
  EXPECT_NE(read(HandImage::Compressed(8, {{J(1, 1, 1600), 1}, {3652059, 2}})), nullptr);
  // In order: falling dates, the same date twice, day 0, a negative day, one day past the last,
  // and modes 0 and 9 on either side of the accepted 1 and 8.
  const HandImage bad[] = {HandImage::Compressed(1, {{b, 1}, {a, 2}}),
                           HandImage::Compressed(1, {{a, 1}, {a, 2}}),
                           HandImage::Compressed(1, {{0, 1}, {b, 2}}),
                           HandImage::Compressed(1, {{-5, 1}, {b, 2}}),
                           HandImage::Compressed(1, {{a, 1}, {3652060, 2}}),
                           HandImage::Compressed(0, {{a, 1}, {b, 2}}),
                           HandImage::Compressed(9, {{a, 1}, {b, 2}})};
  for (const HandImage& h : bad) EXPECT_EQ(read(h), nullptr) << "mode " << h.mode << ", " << h.dates[0];
  HandImage type = HandImage::Compressed(1, {{a, 1}});
  type.type = 3;
  EXPECT_EQ(read(type), nullptr);
  // As a periodic image it has no dates array, so the dates are cleared to keep the bytes
  // consistent. It is accepted first, which leaves the mode of -1 as the sole cause of the refusal
  // that follows.
  type.type = VEC_PERIODIC;
  type.dates.clear();
  EXPECT_NE(read(type), nullptr);
  type.mode = -1;
  EXPECT_EQ(read(type), nullptr);
}

// The conversion fills the record around a key that the caller has set and must find unchanged.
// The round trip keeps the values but not the extra key or the codes: the vector read back has no
// keys, and slot 2 reads code 0 instead of 3.
TEST(Vector, DatabaseFormRoundTrip) {
  Vec v = Periodic(1, J(1, 1, 2000), {4, 5, 6}, 0, 1);
  VecSetId(v.get(), 9);
  VecSetHeading(v.get(), "Fund");
  VecLLSetCodeI(v.get(), 2, 3);
  auto record = std::make_unique<TVecDBRecord>();
  record->Key = 1234;
  ASSERT_EQ(VecVecToDBVector(v.get(), record.get()), 1);
  EXPECT_EQ(record->Key, 1234);
  EXPECT_EQ(record->InitialValue, 4);
  EXPECT_EQ(record->BaseDate, J(1, 1, 2000));
  // Three slots in mode 1 run a year apart from 1 January 2000, so the last one falls on 1 January
  // 2002.
  EXPECT_EQ(record->EndDate, J(1, 1, 2002));
  // The two additional bytes are the length prefix in front of the block.
  EXPECT_EQ(record->BlockLength, VecSize(v.get()) + 2);
  EXPECT_EQ((std::vector<int>{record->Mode, record->Id, record->Country, record->Language}),
            (std::vector<int>{1, 9, 1, 1}));
  EXPECT_STREQ(record->Heading, "Fund");
  Vec back = Own(VecDBVectorToVec(record.get()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(VecGetExtraKeyCount(back.get()), 0);
  EXPECT_EQ(Values(back.get()), (std::vector<double>{4, 5, 6}));
  EXPECT_EQ(VecLLGetCodeI(back.get(), 2), 0);
  EXPECT_EQ(VecDBVectorToVec(nullptr), nullptr);
}

// Other libraries bind the vector functions by these ordinals.
TEST(Vector, ExportOrdinals) {
  HMODULE m = LoadLibraryA("utilkit.DLL");
  ASSERT_NE(m, nullptr);
  // Changing a listed number breaks callers that link by ordinal, even though lookup by name still
  // works. Numbers absent from the list, such as 187 to 201 and 213, are not checked here.
  const std::pair<int, const char*> ordinals[] = {
      {110, "VecGetNextEvent"}, {111, "VecCompress"}, {112, "VecBinaryOp"}, {113, "VecUnaryOp"},
      {114, "VecScalarOp"}, {115, "VecReplaceSelectedVals"}, {116, "VecOverlay"}, {117, "VecCopy"},
      {118, "VecEqual"}, {119, "VecSetValRangeD"}, {120, "VecSetValRangeP"}, {121, "VecGetDateP"},
      {122, "VecGetCodeP"}, {123, "VecGetValP"}, {124, "VecSetValP"}, {125, "VecGetCodeD"}, {126, "VecAddValD"},
      {127, "VecGetValD"}, {128, "VecSetValD"}, {129, "VecGetExtraKeyCount"}, {130, "VecFindExtraKeyByString"},
      {131, "VecFindExtraKeyByCode"}, {132, "VecFindExtraKeyByKey"}, {133, "VecGetExtraKey"},
      {134, "VecSetExtraKey"}, {135, "VecGetFormatting"}, {136, "VecSetFormatting"}, {137, "VecGetHeading"},
      {138, "VecSetHeading"}, {139, "VecGetId"}, {140, "VecSetId"}, {141, "VecGetProspectionOpt"},
      {142, "VecSetProspectionOpt"}, {143, "VecGetPropagationOpt"}, {144, "VecSetPropagationOpt"},
      {145, "VecGetRetrospectionOpt"}, {146, "VecSetRetrospectionOpt"}, {147, "VecGetTimingOpt"},
      {148, "VecSetTimingOpt"}, {149, "VecGetEndDate"}, {150, "VecGetBaseDate"}, {151, "VecGetInitialCode"},
      {152, "VecSetInitialCode"}, {153, "VecGetInitialValue"}, {154, "VecSetInitialValue"},
      {155, "VecGetQuantizationOpt"}, {156, "VecSetQuantizationOpt"}, {157, "VecGetVersion"},
      {158, "VecDestroy"}, {159, "VecCreate"}, {160, "VecLLSetPhyCountAvail"}, {161, "VecLLGetPhyCountAvail"},
      {162, "VecLLSetPhyCountUsed"}, {163, "VecLLGetPhyCountUsed"}, {164, "VecLLGetLogCount"},
      {165, "VecLLValsConstant"}, {166, "VecLLValsEqual"}, {167, "VecLLConvert"}, {168, "VecLLGetDateP"},
      {169, "VecLLSetValP"}, {170, "VecLLGetCodeI"}, {171, "VecLLSetCodeI"}, {172, "VecLLGetDateI"},
      {173, "VecLLSetDateI"}, {174, "VecLLGetValI"}, {175, "VecLLSetValI"}, {176, "VecLLGetCodeP"},
      {177, "VecLLGetValP"}, {178, "VecLLSetBaseDate"}, {179, "VecLLGetMode"}, {180, "VecLLGetVectorType"},
      {181, "VecLLAlloc"}, {182, "VecContainsCode"}, {183, "VecValsConstant"}, {184, "VecVecToDBVector"},
      {185, "VecGetEventRange"}, {186, "VecDBVectorToVec"}, {202, "VecGetValCodeP"}, {203, "VecGetValCodeD"},
      {204, "VecLLGetValCodeI"}, {205, "VecLLGetValCodeP"}, {206, "VecGetStartDateControl"},
      {207, "VecSetStartDateControl"}, {208, "VecGetEndDateControl"}, {209, "VecSetEndDateControl"},
      {210, "VecSetCodesOnlyFlag"}, {211, "VecGetCodesOnlyFlag"}, {212, "VecSetExtraKeyCount"},
      {214, "VecCodesConstant"}, {215, "VecGetInitialValueRR"}, {216, "VecGetValDRR"}, {217, "VecGetValPRR"},
      {218, "VecLLGetValPRR"}, {219, "VecLLGetValIRR"}, {230, "VecSize"}, {237, "VecLen"}, {238, "VecVals"}};
  for (const auto& [ordinal, name] : ordinals) {
    FARPROC byName = GetProcAddress(m, name);
    // Checked on its own first, since a name and an ordinal that are both missing would give two
    // nulls and compare as equal.
    EXPECT_NE(byName, nullptr) << name;
    // MAKEINTRESOURCEA passes the number in place of the name pointer, which makes GetProcAddress
    // look up by ordinal. Equal addresses prove that both lead to the same function.
    EXPECT_EQ(GetProcAddress(m, MAKEINTRESOURCEA(ordinal)), byName) << name << " at " << ordinal;
  }
  FreeLibrary(m);
}

}  // namespace
