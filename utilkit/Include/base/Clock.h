// The system's one clock: every date and time of day the system shows, stores or stamps comes from here.
// PLENORA_TODAY=YYYY-MM-DD[THH:MM:SS] (local time) starts the clock at that instant for a whole process, and it
// runs on from there; with PLENORA_CLOCK=standing as well it stands still there. Tests set it with pln::SetClock.
// Waits and time-outs use a monotonic clock instead, and file times stay the real ones.
#pragma once

#include <ctime>

#include "plnexport.h"

namespace pln {

// Seconds since the epoch by the system's clock.
PLN_EXPORT std::time_t Now();
// The local calendar time of Now(); false when the clock cannot be read.
PLN_EXPORT bool LocalNow(std::tm& out);
// The clock starts at the instant and runs on; with running false it stands still there.
PLN_EXPORT void SetClock(std::time_t instant, bool running = true);
// Back to PLENORA_TODAY, or to the real clock without it.
PLN_EXPORT void ResetClock();
// The instant of a local date and time (00:00:00 when only the date is given) written as
// YYYY-MM-DD[THH:MM:SS]; false for any other text or an invalid date.
PLN_EXPORT bool ParseClockText(const char* text, std::time_t& out);
// A local date and time as an instant (hour, minute, second default to midnight).
PLN_EXPORT std::time_t LocalInstant(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}  // namespace pln
