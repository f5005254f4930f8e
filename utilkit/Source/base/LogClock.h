// The clock of the log headers; tests put a fixed one in. Not part of utilkit's interface.
#pragma once

#include <ctime>

#include "plnexport.h"

namespace pln {
typedef time_t (*LogClock)();
// Null restores the system clock.
PLN_EXPORT void SetLogClock(LogClock clock);
}  // namespace pln
