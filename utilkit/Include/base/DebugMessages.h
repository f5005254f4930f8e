// What the Debug boxes said: a reader asks what one call of its own reported (DebugMessageCount before it).
#pragma once

#include <string>
#include <vector>

#include "plnexport.h"

namespace pln {
// The texts of the Debug boxes shown after the count DebugMessageCount gave (the latest 64 at most).
PLN_EXPORT std::vector<std::string> DebugMessagesSince(unsigned long count);
}  // namespace pln
