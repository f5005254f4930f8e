// Inside the goal-seek solver: the calculation over the cases of the keyword store.
#pragma once

#include "win32.h"

typedef struct VAVEVI* HVAVEVI;  // the solver handle (Vavevi.h)

extern "C" {

// Installs the fill-in evaluation and the duration writer into the handle's trials.
PLN_EXPORT void InstallSolveParts(HVAVEVI h);
// Every case in turn: its solve list, remedies and year table, the slots 0 to 8, the trial of result set 1 and
// the trials of the further result sets. The handle has been checked.
PLN_EXPORT void SolveCases(HVAVEVI h);
// Frees what the handle built for its case: the solve list, the year table, its own copies of the case
// block's schedules and the case block.
PLN_EXPORT void ReleaseCase(HVAVEVI h);
// Writes the schedules the final trial ran with (the case vectors its trial block owns) into the case's own
// vectors of the keyword store.
PLN_EXPORT void WriteSolvedSchedules(HVAVEVI h);

}  // extern "C"
