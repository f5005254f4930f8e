// The digits of the proposals' reference sequences: a number written in base 80 with these characters.
#pragma once

namespace pln {

inline constexpr char kReferenceDigits[] =
    "#$%&()*+/0123456789<>@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]abcdefghijklmnopqrstuvwxyz{|}";
static_assert(sizeof(kReferenceDigits) - 1 == 80, "eighty reference digits");

}  // namespace pln
