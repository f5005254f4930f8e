// The keyword maps of a trial's two result records: the vectors the trial summary (subclass 5) and the detailed
// report record (subclass 258) bind in year 1, in the order the writer fills them, and the keywords of the
// first-year critical-illness categories.
#pragma once

#include <cstddef>

namespace NLC {

// Subclass 5: the first 18 written every year, then 236 (the cash value with the return-of-premium surrender
// values) and 210 (bound, not written).
inline constexpr int kSummaryVectors[] = {102, 194, 209, 214, 234, 235, 239, 245, 246, 123,
                                          124, 244, 216, 173, 233, 204, 232, 200, 236, 210};
inline constexpr size_t kSummaryVectorCount = sizeof kSummaryVectors / sizeof *kSummaryVectors;

// Subclass 258: the vectors written every year, the placeholders kept at 0, and the base return-of-premium
// commission figures (rate, commission, premium in whole dollars) of the premium-paying years.
inline constexpr int kDetailVectors[] = {
    154, 155, 156, 347, 157, 158, 159, 112, 160, 162, 163, 166, 170, 353, 167, 168, 485, 486, 171,
    174, 177, 178, 180, 181, 183, 185, 348, 367, 368, 369, 370, 371, 435, 739, 740, 741, 742, 743,
    744, 745, 746, 436, 437,
    161, 165, 169, 172, 173, 175, 176, 179, 182,
    851, 852, 853};
inline constexpr size_t kDetailVectorCount = sizeof kDetailVectors / sizeof *kDetailVectors;
inline constexpr size_t kDetailYearCount = 43;
inline constexpr size_t kDetailZeroCount = 9;
static_assert(kDetailYearCount + kDetailZeroCount + 3 == kDetailVectorCount);

struct CategoryKeywords {
  int rate, premiums, ropRates, ropCommissions, ropPremiums;
};
// Categories 1 to 10 of the first-year critical-illness figures.
inline constexpr CategoryKeywords kCategoryKeywords[10] = {
    {725, 726, 818, 829, 840}, {711, 712, 819, 830, 841}, {729, 730, 820, 831, 842}, {715, 716, 821, 832, 843},
    {782, 783, 826, 837, 848}, {780, 781, 827, 838, 849}, {731, 732, 822, 833, 844}, {717, 718, 823, 834, 845},
    {735, 736, 824, 835, 846}, {721, 722, 825, 836, 847}};

}  // namespace NLC
