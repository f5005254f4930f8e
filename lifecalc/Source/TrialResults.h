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

// The year-1 vectors of the critical-illness riders by category (1 to 10) and list (the insureds', the other
// participants'): the first of six keywords k, k + 1, k + 2, k + 3, k + 4 and k + 7 (first-year modal premium
// with table extra, expiry year - 1, modal flat extra, modal temporary extra, table factor, modal
// return-of-premium premium).
inline constexpr int kCIRiderDetailKeywords[10][2] = {{487, 599}, {543, 655}, {503, 615}, {559, 671}, {748, 764},
                                                     {756, 772}, {511, 623}, {567, 679}, {527, 639}, {583, 695}};
inline constexpr int kCIRiderDetailOffsets[6] = {0, 1, 2, 3, 4, 7};

// The year-1 values of term riders, by rider kind (1 to 3): the insureds' scalars (the first keyword of each group
// of five, by insured position), the joint riders' vectors and the other participants' vectors (by position - 1);
// each group in the order premium with table extra, expiry year - 1, modal flat extra, modal temporary extra,
// table factor, second temporary extra (0 where a kind has fewer).
struct TermRiderKeywords {
  int insured[6];
  int joint[6];
  int other[6];
};
inline constexpr TermRiderKeywords kTermRiderKeywords[3] = {
    {{222, 227, 232, 237, 242, 247}, {784, 785, 786, 787, 788, 789}, {866, 867, 868, 869, 870, 0}},
    {{252, 257, 262, 267, 272, 277}, {796, 797, 798, 799, 800, 801}, {872, 873, 874, 875, 876, 0}},
    {{282, 287, 292, 297, 0, 0}, {0, 0, 0, 0, 0, 0}, {878, 879, 880, 881, 0, 0}}};

}  // namespace NLC
