/*
 * Maps the numeric codes of a report to the place each value comes from: a field of the result
 * record, the summary or the input, a fund slot's vector, or a value that has to be made. There is
 * one constant table per kind of value, put in order and checked while compiling, so a clashing
 * code stops the build instead of giving a wrong figure. Callers either walk a whole table through
 * its span or look up one code with a Find function, and nothing here reads the values themselves.
 */
#include "ReportCodes.h"

#include <algorithm>
#include <array>

namespace NUL {
namespace {

// A field number means something only together with its source: code 10 reads field 209 of R,
// while code 4807 reads field 209 of S. Changing the letter in a row therefore points it at a
// different value even though the number stays the same.
constexpr Source R = Source::Record;
constexpr Source S = Source::Summary;
constexpr Source I = Source::Input;
// One field can be offered in both forms under separate codes, as field 234 of R is: Stored for
// codes 3, 11 and 4857, Shown for 4781.
constexpr Form Stored = Form::Stored;
constexpr Form Shown = Form::Shown;

using pln::DisjointCodes;
using pln::SortedCodes;

// Rows are grouped by test, not by code, since SortedCodes takes them in the order written;
// to_array counts them, so a row can be added without changing a size. The fourth column depends
// on the test: a field number for Field and the real tests, a count of 1 to 3 for the AtLeast
// tests, and 0 where neither is needed. The braces hold further fields for AnyRealPositive, padded
// with 0: 4843 names 269 and 270, and 4844 adds 261 and 263.
constexpr auto kBooleans = SortedCodes(std::to_array<BooleanCode>({
    {16, Test::Field, R, 248, {}},
    {17, Test::Field, R, 138, {}},
    {18, Test::Field, R, 207, {}},
    {4834, Test::Field, S, 353, {}},
    {4835, Test::Field, S, 354, {}},
    {4836, Test::Field, S, 355, {}},
    {5536, Test::Field, S, 602, {}},
    {5986, Test::Field, S, 700, {}},
    {5989, Test::Field, S, 681, {}},
    {5997, Test::Field, S, 691, {}},
    {4832, Test::RealPositive, S, 267, {}},
    {4839, Test::RealPositive, S, 268, {}},
    {4843, Test::AnyRealPositive, S, 269, {270, 0, 0}},
    {4844, Test::AnyRealPositive, S, 269, {270, 261, 263}},
    {4833, Test::AllIndexSlots, S, 0, {}},
    {4837, Test::SomeGuaranteed, S, 0, {}},
    {4838, Test::SomeFixed, S, 0, {}},
    {4840, Test::IndexAtLeast, S, 1, {}},
    {4841, Test::IndexAtLeast, S, 2, {}},
    {4842, Test::IndexAtLeast, S, 3, {}},
    {4845, Test::ManagedAtLeast, S, 1, {}},
    {4846, Test::ManagedAtLeast, S, 2, {}},
    {4847, Test::ManagedAtLeast, S, 3, {}},
}));

// Each row is a run of codes, first and last included, with the source and the field the run
// starts at; a single code has first equal to last. Codes 4851 to 4853 start at field 350, and the
// next summary field in use, 353, belongs to boolean code 4834.
constexpr auto kIntegers = SortedCodes(std::to_array<CodeRun>({
    {4851, 4853, S, 350},
    {5333, 5333, I, 596},
    {5511, 5511, I, 597},
}));

// Dates use the same row type as integers and reals, so only the table a code stands in tells
// which type its field has. A row moved to another table would still compile.
constexpr auto kDates = SortedCodes(std::to_array<CodeRun>({
    {1, 1, R, 105},
    {2, 2, R, 106},
    {19, 19, R, 201},
}));

// Starting fields are spaced to leave one field per code of a run: 4985 to 4989 starts at 510, and
// the next run, 5010 to 5014, at 515. Lengthening a run thus needs free fields after it as well as
// free codes. Two codes may share a field, as 13 and 4777 both do with field 141 of the result
// record.
constexpr auto kReals = SortedCodes(std::to_array<CodeRun>({
    // the result record
    {5, 5, R, 168},
    {6, 6, R, 179},
    {13, 13, R, 141},
    {4777, 4777, R, 141},
    {20, 20, R, 177},
    {21, 21, R, 202},
    {22, 22, R, 273},
    // the summary instance
    {4770, 4770, S, 260},
    {4771, 4771, S, 258},
    {4772, 4772, S, 256},
    {4773, 4773, S, 255},
    {4774, 4774, S, 403},
    {4775, 4775, S, 404},
    {4776, 4776, S, 257},
    {4980, 4980, S, 503},
    {4981, 4981, S, 509},
    {4982, 4982, S, 502},
    {4983, 4983, S, 508},
    {4984, 4984, S, 504},
    {4985, 4989, S, 510},
    {4990, 4990, S, 505},
    {4991, 4995, S, 520},
    {5002, 5002, S, 506},
    {5003, 5008, S, 530},
    {5010, 5014, S, 515},
    {5015, 5019, S, 525},
    {5406, 5410, S, 567},
    {5420, 5425, S, 585},
    {5709, 5709, S, 647},
    {5877, 5886, S, 665},
    {5976, 5985, S, 655},
    {6645, 6645, S, 789},
    {6646, 6646, S, 790},
    {6870, 6870, S, 840},
}));

// These runs work differently from the ones above: all ten codes of a row belong to one vector
// field, so 6765 to 6774 all read from 805 and 6775 starts on 806. The row has no source column.
// The vector table has a run at the same place, 5889 to 5891 starting at summary field 805.
constexpr auto kVectorEntries = SortedCodes(std::to_array<VectorEntryCode>({
    {6765, 6774, 805},
    {6775, 6784, 806},
    {6785, 6794, 807},
}));

// The form is part of the row, so a field wanted both ways needs two rows with the same source and
// number. The distance between the two codes of a pair is not fixed: 4778 pairs with 4854, 76
// apart, but 4791 with 4866, 75 apart, and 4805 with 4882, 77 apart. A stored code therefore
// cannot be worked out from the shown one and has to be listed.
constexpr auto kVectors = SortedCodes(std::to_array<VectorCode>({
    // the result record
    {3, 3, R, 234, Stored},
    {11, 11, R, 234, Stored},
    {4857, 4857, R, 234, Stored},
    {4781, 4781, R, 234, Shown},
    {9, 9, R, 204, Stored},
    {14, 14, R, 246, Stored},
    {15, 15, R, 214, Stored},
    {24, 24, R, 233, Stored},
    {10, 10, R, 209, Stored},
    {4914, 4914, R, 209, Stored},
    {4911, 4911, R, 209, Shown},
    {12, 12, R, 235, Stored},
    {4906, 4906, R, 235, Stored},
    {4828, 4828, R, 235, Shown},
    {4779, 4779, R, 244, Shown},
    {4855, 4855, R, 244, Stored},
    {4910, 4910, R, 194, Shown},
    {4913, 4913, R, 194, Stored},
    {4912, 4912, R, 102, Shown},
    {4915, 4915, R, 102, Stored},
    // summary pairs: shown-years form / stored
    {4778, 4778, S, 343, Shown}, {4854, 4854, S, 343, Stored},
    {4782, 4782, S, 358, Shown}, {4858, 4858, S, 358, Stored},
    {4783, 4783, S, 337, Shown}, {4859, 4859, S, 337, Stored},
    {4784, 4784, S, 346, Shown}, {4860, 4860, S, 346, Stored},
    {4786, 4786, S, 210, Shown}, {4861, 4861, S, 210, Stored},
    {4787, 4787, S, 348, Shown}, {4862, 4862, S, 348, Stored},
    {4788, 4788, S, 402, Shown}, {4863, 4863, S, 402, Stored},
    {4789, 4789, S, 211, Shown}, {4864, 4864, S, 211, Stored},
    {4790, 4790, S, 199, Shown}, {4865, 4865, S, 199, Stored},
    {4791, 4791, S, 342, Shown}, {4866, 4866, S, 342, Stored},
    {4792, 4792, S, 341, Shown}, {4867, 4867, S, 341, Stored},
    {4800, 4800, S, 200, Shown}, {4875, 4875, S, 200, Stored},
    {4801, 4801, S, 347, Shown}, {4876, 4876, S, 347, Stored},
    {4802, 4802, S, 349, Shown}, {4877, 4877, S, 349, Stored},
    {4803, 4803, S, 205, Shown}, {4878, 4878, S, 205, Stored},
    {4804, 4804, S, 203, Shown}, {4879, 4879, S, 203, Stored},
    {4805, 4805, S, 202, Shown}, {4882, 4882, S, 202, Stored},
    {4807, 4807, S, 209, Shown}, {4884, 4884, S, 209, Stored},
    {4811, 4811, S, 334, Shown}, {4888, 4888, S, 334, Stored},
    {4815, 4815, S, 204, Shown}, {4892, 4892, S, 204, Stored},
    {4816, 4816, S, 333, Shown}, {4893, 4893, S, 333, Stored},
    {4817, 4817, S, 201, Shown}, {4894, 4894, S, 201, Stored},
    {4818, 4818, S, 400, Shown}, {4895, 4895, S, 400, Stored},
    {4819, 4819, S, 413, Shown}, {4896, 4896, S, 413, Stored},
    {4820, 4820, S, 212, Shown}, {4897, 4897, S, 212, Stored},
    {4821, 4821, S, 401, Shown}, {4898, 4898, S, 401, Stored},
    {4822, 4822, S, 345, Shown}, {4899, 4899, S, 345, Stored},
    {4823, 4823, S, 207, Shown}, {4900, 4900, S, 207, Stored},
    {4824, 4824, S, 208, Shown}, {4901, 4901, S, 208, Stored},
    {4825, 4825, S, 357, Shown}, {4902, 4902, S, 357, Stored},
    {4826, 4826, S, 292, Shown}, {4904, 4904, S, 292, Stored},
    {4827, 4827, S, 206, Shown}, {4905, 4905, S, 206, Stored},
    {4829, 4829, S, 412, Shown}, {4907, 4907, S, 412, Stored},
    {4830, 4830, S, 336, Shown}, {4908, 4908, S, 336, Stored},
    {4831, 4831, S, 344, Shown}, {4909, 4909, S, 344, Stored},
    {4954, 4954, S, 494, Shown}, {4962, 4962, S, 494, Stored},
    {4955, 4955, S, 495, Shown}, {4959, 4959, S, 495, Stored},
    {4956, 4956, S, 496, Shown}, {4960, 4960, S, 496, Stored},
    {4957, 4957, S, 497, Shown}, {4961, 4961, S, 497, Stored},
    {4958, 4958, S, 498, Shown}, {4963, 4963, S, 498, Stored},
    {4974, 4974, S, 500, Shown}, {4975, 4975, S, 500, Stored},
    {5819, 5819, S, 338, Shown}, {5822, 5822, S, 338, Stored},
    {5820, 5820, S, 339, Shown}, {5823, 5823, S, 339, Stored},
    {5821, 5821, S, 340, Shown}, {5824, 5824, S, 340, Stored},
    // summary, single codes
    {4785, 4785, S, 792, Shown},
    {4903, 4903, S, 293, Stored},
    {5009, 5009, S, 536, Shown},
    {5132, 5132, S, 764, Shown},
    {5135, 5135, S, 765, Shown},
    {5330, 5330, S, 566, Shown},
    {5332, 5332, S, 564, Shown},
    {5400, 5404, S, 559, Shown},
    {5405, 5405, S, 565, Shown},
    {5419, 5419, S, 583, Shown},
    {5512, 5513, S, 598, Shown},
    {5530, 5531, S, 600, Shown},
    {5690, 5695, S, 640, Shown},
    {5710, 5710, S, 646, Shown},
    {5713, 5715, S, 648, Shown},
    {5873, 5875, S, 651, Shown},
    {5887, 5887, S, 836, Shown},
    {5888, 5888, S, 835, Shown},
    {5889, 5891, S, 805, Shown},
    {5892, 5892, S, 837, Shown},
    {5893, 5893, S, 838, Shown},
    {5905, 5905, S, 654, Shown},
    {5947, 5947, S, 839, Shown},
    {5972, 5972, S, 679, Shown},
    {5991, 5995, S, 685, Shown},
    {6230, 6230, S, 793, Shown},
    {6241, 6241, S, 794, Shown},
    {6520, 6523, S, 766, Shown},
    {6561, 6562, S, 778, Shown},
    {6563, 6563, S, 777, Shown},
    {6567, 6567, S, 780, Shown},
    {6581, 6581, S, 776, Shown},
    {6740, 6748, S, 795, Shown},
    {6762, 6762, S, 804, Shown},
    {6795, 6800, S, 816, Shown},
    {6900, 6900, S, 822, Shown},
    {6901, 6906, S, 826, Shown},
    // the input record
    {5996, 5996, I, 690, Shown},
    {5998, 5998, I, 692, Shown},
    {6840, 6840, I, 833, Shown},
    {6841, 6841, I, 834, Shown},
}));

// A slot vector is found by kind of slot and its number within that kind, counted from 1, instead
// of by a field number. One Guaranteed, three Index and three Managed slots, each with vectors A
// and B in two forms, give 7 x 2 x 2 = 28 rows. A new slot needs four rows, with codes that lie in
// no run of kVectors.
constexpr auto kSlotVectors = SortedCodes(std::to_array<SlotVectorCode>({
    {4793, SlotKind::Guaranteed, 1, SlotVector::B, Shown}, {4868, SlotKind::Guaranteed, 1, SlotVector::B, Stored},
    {4806, SlotKind::Guaranteed, 1, SlotVector::A, Shown}, {4883, SlotKind::Guaranteed, 1, SlotVector::A, Stored},
    {4799, SlotKind::Index, 1, SlotVector::B, Shown},      {4874, SlotKind::Index, 1, SlotVector::B, Stored},
    {4808, SlotKind::Index, 1, SlotVector::A, Shown},      {4885, SlotKind::Index, 1, SlotVector::A, Stored},
    {4794, SlotKind::Index, 2, SlotVector::B, Shown},      {4869, SlotKind::Index, 2, SlotVector::B, Stored},
    {4809, SlotKind::Index, 2, SlotVector::A, Shown},      {4886, SlotKind::Index, 2, SlotVector::A, Stored},
    {4795, SlotKind::Index, 3, SlotVector::B, Shown},      {4870, SlotKind::Index, 3, SlotVector::B, Stored},
    {4810, SlotKind::Index, 3, SlotVector::A, Shown},      {4887, SlotKind::Index, 3, SlotVector::A, Stored},
    {4796, SlotKind::Managed, 1, SlotVector::B, Shown},    {4871, SlotKind::Managed, 1, SlotVector::B, Stored},
    {4812, SlotKind::Managed, 1, SlotVector::A, Shown},    {4889, SlotKind::Managed, 1, SlotVector::A, Stored},
    {4797, SlotKind::Managed, 2, SlotVector::B, Shown},    {4872, SlotKind::Managed, 2, SlotVector::B, Stored},
    {4813, SlotKind::Managed, 2, SlotVector::A, Shown},    {4890, SlotKind::Managed, 2, SlotVector::A, Stored},
    {4798, SlotKind::Managed, 3, SlotVector::B, Shown},    {4873, SlotKind::Managed, 3, SlotVector::B, Stored},
    {4814, SlotKind::Managed, 3, SlotVector::A, Shown},    {4891, SlotKind::Managed, 3, SlotVector::A, Stored},
}));

// These rows carry neither source nor field, because the value is named by its case and is not
// read from one place. Attained age has a code for each form, 4780 and 4856; the other two exist
// as Stored only.
constexpr auto kMade = SortedCodes(std::to_array<MadeCode>({
    {4, Made::LastTrialAmount, Stored},
    {4780, Made::AttainedAge, Shown},
    {4856, Made::AttainedAge, Stored},
    {4880, Made::FirstYearMaximum, Stored},
}));

// Each table is tested by itself, so that a code cannot match two rows of the table it is looked
// up in.
static_assert(DisjointCodes(kBooleans) && DisjointCodes(kIntegers) && DisjointCodes(kDates) && DisjointCodes(kReals));
static_assert(DisjointCodes(kVectorEntries) && DisjointCodes(kVectors) && DisjointCodes(kSlotVectors) && DisjointCodes(kMade));

// A vector code is one kind of vector only.
constexpr bool VectorCodesDistinct() {
  // Compares every run of kVectors with the codes kept elsewhere, both ends of the run included.
  // Trying all pairs costs nothing at run time, as the function is evaluated in the static_assert
  // below.
  for (const auto& v : kVectors) {
    // Slot codes sit in gaps between the runs: 4793 to 4799 lie between 4792 and 4800. Stretching
    // the run of 4792 by one code would return false here.
    for (const auto& s : kSlotVectors)
      if (s.code >= v.first && s.code <= v.last) return false;
    // Made codes fill single gaps in the same way, such as 4780 between 4779 and 4781.
    for (const auto& m : kMade)
      if (m.code >= v.first && m.code <= v.last) return false;
    // These two codes are separate constants, not rows of a table looped over here, so they have
    // to be tested by name.
    if ((kSurrenderValueCode >= v.first && kSurrenderValueCode <= v.last) || (kCashValueCode >= v.first && kCashValueCode <= v.last))
      return false;
  }
  return true;
}
static_assert(VectorCodesDistinct());

}  // namespace

// The spans view constant tables with static storage, so they copy nothing and stay valid for the
// whole run of the program.
std::span<const BooleanCode> BooleanCodes() { return kBooleans; }
std::span<const CodeRun> IntegerCodes() { return kIntegers; }
std::span<const CodeRun> DateCodes() { return kDates; }
std::span<const CodeRun> RealCodes() { return kReals; }
std::span<const VectorEntryCode> VectorEntryCodes() { return kVectorEntries; }
std::span<const VectorCode> VectorCodes() { return kVectors; }
std::span<const SlotVectorCode> SlotVectorCodes() { return kSlotVectors; }
std::span<const MadeCode> MadeCodes() { return kMade; }

// The row type is spelled out because a template cannot deduce it through the conversion from a
// table to a span.
const BooleanCode* FindBoolean(int32_t code) { return pln::FindCode<BooleanCode>(kBooleans, code); }
// Integers, dates and reals share this lookup, so the caller chooses the table: code 4987 is found
// with RealCodes(), in the run 4985 to 4989, and not with IntegerCodes(). The argument is already
// a span, so the row type can be deduced.
const CodeRun* FindRun(std::span<const CodeRun> runs, int32_t code) { return pln::FindCode(runs, code); }
const VectorEntryCode* FindVectorEntry(int32_t code) { return pln::FindCode<VectorEntryCode>(kVectorEntries, code); }
const VectorCode* FindVector(int32_t code) { return pln::FindCode<VectorCode>(kVectors, code); }
const SlotVectorCode* FindSlotVector(int32_t code) { return pln::FindCode<SlotVectorCode>(kSlotVectors, code); }
const MadeCode* FindMade(int32_t code) { return pln::FindCode<MadeCode>(kMade, code); }

}  // namespace NUL
