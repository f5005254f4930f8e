// Cursors over a calculation's result sets and the renderers of the result tables. A cursor copies the instance
// handles and record ids at open; every record keeps a cache of the vectors rendered for it. A cursor holds as
// many records as the store has result instances.
#pragma once

#include "EngineState.h"
#include "ModCursor.h"

namespace NLC {

// The kit's cursor; its records answer the user ids of their case (type 2) or solve instances (type 3).
using ResultCursor = pln::ResultCursor;

// Type 2: one record (the first result set); type 3: one per result set; any other type: no cursor.
ResultCursor* OpenResultCursor(const EngineState& s, LONG type);
// The moves are the kit's (found by the cursor's type).
using pln::CloseResultCursor;
inline LONG CursorRecordCount(const EngineState& s, const ResultCursor* c) { return pln::CursorRecordCount(s.didu, c); }

INT RenderBoolean(const EngineState& s, const ResultCursor* c, INT symbol);
INT RenderInt(const EngineState& s, const ResultCursor* c, INT symbol);
LONG RenderDate(const EngineState& s, const ResultCursor* c, INT symbol);
double RenderReal(const EngineState& s, const ResultCursor* c, INT symbol);
// The cached vector of the symbol (the current record's cache, else the engine's policy cache), read once.
HVector RenderVector(EngineState& s, ResultCursor* c, INT symbol);

}  // namespace NLC
