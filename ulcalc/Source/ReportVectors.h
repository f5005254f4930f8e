// The vectors the engine renders for reports without a cursor: kept in the engine context until the engine's
// results are destroyed, the owned ones freed then.
#pragma once

#include "PmVec.h"

namespace NUL {

struct UlContext;

// The engine's map of rendered vectors, made on first use.
PmVec* EngineReportVectors(UlContext& cx);
// Mod_DestroyResults: every rendered vector is forgotten, the engine's own ones destroyed.
void ClearReportVectors(UlContext& cx);
// Mod_Deinitialize: the map itself goes.
void FreeReportVectors(UlContext& cx);

}  // namespace NUL
