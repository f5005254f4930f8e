// File names made from names people type (a proposal's name, an export's name).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "plnexport.h"

namespace pln {

// A plain file name from a name: no folder, drive or separator (\ / :), no wildcard or quote (* ? " < > |), no
// control character, no run of dots (so no ".."), no dot or blank at either end, at most maxLength characters
// (at least 1); "Proposal" when nothing is left; Windows' device names (CON, LPT1 …) get a leading "_".
PLN_EXPORT std::string PlainFileName(std::string_view name, std::size_t maxLength = 200);

}  // namespace pln
