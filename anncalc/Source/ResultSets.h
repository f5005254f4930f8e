// The result instances of a calculation: subclass 5 (one per result set, with its 28 year vectors) and the case
// results of subclass 259, and the result-vector table that binds their vectors for one trial.
#pragma once

#include "EngineContext.h"

namespace NAN {

// Before every solve: as many subclass-5 instances as solve instances, their year vectors sized to the years
// to the age limit.
void PrepareResultSets(CANCalcContext& cx, HDIDU store);
// At the start of a trial: the current result instance and the case result instance.
void PrepareTrialResults(CANCalcContext& cx, HDIDU store);
// The trial's result-vector table (kBoundVectorCount handles); false when it cannot be allocated.
bool BindResultVectors(CANCalcContext& cx);
void ReleaseResultVectors(CANCalcContext& cx);
// Sets every year vector of a result instance to no vector.
void ClearResultVectors(HSCINSTANCE instance);
// CALCENG_DESTROYRESULTS: the result instances of the last calculation leave the store.
void DestroyResults(CANCalcContext& cx, HDIDU store);

}  // namespace NAN
