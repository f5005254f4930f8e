// Cursors over a calculation's result sets and the renderers of the result tables. A cursor copies the instance
// handles and record ids at open; every record keeps a cache of the vectors rendered for it. A cursor holds as
// many records as the store has result instances.
#pragma once

#include <memory>
#include <vector>

#include "EngineState.h"
#include "PmVec.h"

namespace NLC {

struct ResultRecord {
  HSCINSTANCE instance;
  LONG id;
  std::unique_ptr<PmVec> vectors;
};

struct ResultCursor {
  int current = -1;  // index of the current record; -1 for none
  std::vector<ResultRecord> records;
  int count() const { return static_cast<int>(records.size()); }
};

// Type 2: one record (the first result set); type 3: one per result set; any other type: no cursor.
ResultCursor* OpenResultCursor(const EngineState& s, LONG type);
INT CloseResultCursor(ResultCursor* c);
LONG CursorRecordCount(const EngineState& s, const ResultCursor* c);
LONG CursorFirstId(const ResultCursor* c);
LONG CursorLastId(const ResultCursor* c);
INT CursorRewind(ResultCursor* c);
INT CursorGoto(ResultCursor* c, LONG id);
INT CursorSkip(ResultCursor* c, LONG n);
INT CursorValid(const ResultCursor* c);
LONG CursorCurrentId(const ResultCursor* c);
LONG CursorPrevId(const ResultCursor* c);
LONG CursorNextId(const ResultCursor* c);

INT RenderBoolean(const EngineState& s, const ResultCursor* c, INT symbol);
INT RenderInt(const EngineState& s, const ResultCursor* c, INT symbol);
LONG RenderDate(const EngineState& s, const ResultCursor* c, INT symbol);
double RenderReal(const EngineState& s, const ResultCursor* c, INT symbol);
// The cached vector of the symbol (the current record's cache, else the engine's policy cache), read once.
HVector RenderVector(EngineState& s, ResultCursor* c, INT symbol);

}  // namespace NLC
