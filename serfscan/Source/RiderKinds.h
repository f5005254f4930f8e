// The kinds of rider the rider finders look for, in the dispatcher's order of their keywords.
#pragma once

#include "DiduDesc.h"

namespace serf {

// The test comes third in each entry, with its operands after it. FindT20 and FindT10 share 18 and
// the TermFlags test and are told apart by the first operand alone. As inline constants the kinds
// can be defined in a header that several sources include.
inline constexpr RiderKind kFindT20{"FindT20", 18, RiderKind::TermFlags, 1, 0};
inline constexpr RiderKind kFindT10{"FindT10", 18, RiderKind::TermFlags, 2, 0};
// FindT65, FindSIB65 and FindSIB70 compare the same 18 with 3, 4 and 5, so changing one operand to
// another's value would make two keywords find the same rider.
inline constexpr RiderKind kFindT65{"FindT65", 18, RiderKind::Equals, 3, 0};

// The critical-illness group: mask A by the benefit (10, 65, 75A, 75B, 100), mask B by the group (A, B, C).
inline constexpr RiderKind kFindCI[15] = {
    {"FindCI10_A", 28, RiderKind::Masks, 0x1, 0x200},   {"FindCI65_A", 28, RiderKind::Masks, 0x40, 0x200},
    {"FindCI75A_A", 28, RiderKind::Masks, 0x2, 0x200},  {"FindCI75B_A", 28, RiderKind::Masks, 0x4, 0x200},
    {"FindCI100_A", 28, RiderKind::Masks, 0x88, 0x200}, {"FindCI10_B", 28, RiderKind::Masks, 0x1, 0x8000},
    {"FindCI65_B", 28, RiderKind::Masks, 0x40, 0x8000}, {"FindCI75A_B", 28, RiderKind::Masks, 0x2, 0x8000},
    {"FindCI75B_B", 28, RiderKind::Masks, 0x4, 0x8000}, {"FindCI100_B", 28, RiderKind::Masks, 0x88, 0x8000},
    {"FindCI10_C", 28, RiderKind::Masks, 0x1, 0x800},   {"FindCI65_C", 28, RiderKind::Masks, 0x40, 0x800},
    {"FindCI75A_C", 28, RiderKind::Masks, 0x2, 0x800},  {"FindCI75B_C", 28, RiderKind::Masks, 0x4, 0x800},
    {"FindCI100_C", 28, RiderKind::Masks, 0x88, 0x800},
};

inline constexpr RiderKind kFindCICh{"FindCICh", 29, RiderKind::HasCode, 0, 0};
// The bit 0x10 here and 0x20 of FindULCIMult belong to the same 28 as the FindCI group, whose
// masks use neither of them. FindCICh and FindCIMult go by 29 and 30 instead and need no operand.
inline constexpr RiderKind kFindULCICh{"FindULCICh", 28, RiderKind::BitSet, 0x10, 0};
inline constexpr RiderKind kFindCIMult{"FindCIMult", 30, RiderKind::HasCode, 0, 0};
inline constexpr RiderKind kFindULCIMult{"FindULCIMult", 28, RiderKind::BitSet, 0x20, 0};
inline constexpr RiderKind kFindCP{"FindCP", 3, RiderKind::Equals, 1, 0};
inline constexpr RiderKind kFindCEP{"FindCEP", 3, RiderKind::Equals, 2, 0};
inline constexpr RiderKind kFindADB{"FindADB", 1, RiderKind::NotRead, 0, 0};
inline constexpr RiderKind kFindGIB{"FindGIB", 12, RiderKind::NotRead, 0, 0};
inline constexpr RiderKind kFindSIB65{"FindSIB65", 18, RiderKind::Equals, 4, 0};
inline constexpr RiderKind kFindSIB70{"FindSIB70", 18, RiderKind::Equals, 5, 0};
// The bits 0x40 and 0x80 apply to 18 here; the FindCI masks use the same bits under 28, where they
// tell benefits apart.
inline constexpr RiderKind kFindSIB65r{"FindSIB65r", 18, RiderKind::BitSet, 0x40, 0};
inline constexpr RiderKind kFindSIB70r{"FindSIB70r", 18, RiderKind::BitSet, 0x80, 0};

}  // namespace serf
