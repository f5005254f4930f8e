// The result tables of a calculation: cursors over the result sets (subclass-5 instances) and the renderers that
// turn one symbol id into one value of the current record. Rendering maps a symbol to a keyword; nothing is
// computed here.
#include "Engine.h"
#include "LfInputKeywords.h"
#include "PmVec.h"
#include "RenderTables.h"
#include "ResultCursor.h"

namespace NLC {

namespace {

// Answers one symbol of a result table at a time from the calculation's store. Each renderer turns
// its symbol into a keyword, by a switch or through a run of the tables, picks the instance that
// holds it (the cursor's record or a 258 instance) and reads the value from there. An unknown
// symbol or a missing instance gives 0, kNoDate or null in place of an error. RenderVector alone
// also keeps what it read, in the cache that pln::RenderCache picks.
constexpr int kDetailSC = 258;
constexpr LONG kNoDate = static_cast<LONG>(0x80000000u);

using pln::InstanceAt;

HSCINSTANCE RecordInstance(const EngineState& s, const ResultCursor* c) { return pln::RecordInstance(c, s.didu); }

HSCINSTANCE SourceInstance(const EngineState& s, const ResultCursor* c, RunSource source) {
  switch (source) {
    case kRecord: return RecordInstance(s, c);
    case kSummary: return InstanceAt(s.didu, kDetailSC, 1);
    // The enum value is itself the ordinal: kSummary3 reads instance 3.
    default: return InstanceAt(s.didu, kDetailSC, static_cast<int>(source));
  }
}

}  // namespace

ResultCursor* OpenResultCursor(const EngineState& s, LONG type) {
  return pln::OpenResultCursor(s.didu, type, {.ownerIds = true, .idsOfOwners = true});
}

INT RenderBoolean(const EngineState& s, const ResultCursor* c, INT symbol) {
  switch (symbol) {
    case 18: case 18592: {
      HSCINSTANCE r = RecordInstance(s, c);
      return r ? SERFIO_GetBoolType(r, 207) : 0;
    }
    case 18595: {
      // This takes the instance of the engine's current scenario, so the answer follows s.scenario
      // and not the cursor.
      HSCINSTANCE d = InstanceAt(s.didu, kDetailSC, s.scenario);
      return d ? SERFIO_GetBoolType(d, 364) : 0;
    }
    default: return 0;
  }
}

LONG RenderDate(const EngineState& s, const ResultCursor* c, INT symbol) {
  int kw = 0;
  switch (symbol) {
    case 1: case 18429: kw = 105; break;
    case 2: case 18430: kw = 106; break;
    case 19: case 18591: kw = 201; break;
    case 18593: kw = 155; break;
    default: return kNoDate;
  }
  HSCINSTANCE r = RecordInstance(s, c);
  return r ? SERFIO_GetJulian(r, kw) : kNoDate;
}

INT RenderInt(const EngineState& s, const ResultCursor*, INT symbol) {
  const IntRun* run = FindRun(kIntRuns, kIntRunCount, symbol);
  if (!run) return 0;
  HSCINSTANCE d = InstanceAt(s.didu, kDetailSC, 1);
  return d ? SERFIO_GetInteger(d, run->keyword + (symbol - run->first)) : 0;
}

double RenderReal(const EngineState& s, const ResultCursor* c, INT symbol) {
  const RealRun* run = FindRun(kRealRuns, kRealRunCount, symbol);
  if (!run) return 0.0;
  HSCINSTANCE inst = SourceInstance(s, c, run->source);
  if (!inst) return 0.0;
  const int j = symbol - run->first;
  if (run->block) {
    // With a block of 5, the symbol at j = 7 reads element 2 of the vector at keyword + 1.
    HVector v = SERFIO_GetVector(inst, run->keyword + j / run->block);
    return v ? VecLLGetValI(v, j % run->block) : 0.0;
  }
  double value = 0.0;
  SERFIO_GetRealNum(inst, run->keyword + j, &value);
  return value;
}

HVector RenderVector(EngineState& s, ResultCursor* c, INT symbol) {
  PmVec* cache = pln::RenderCache(c, s.vectorCache);
  if (cache)
    if (HVector kept = cache->GetHandle(symbol)) return kept;
  const VectorRun* run = FindRun(kVectorRuns, kVectorRunCount, symbol);
  if (!run) return nullptr;
  HSCINSTANCE inst = SourceInstance(s, c, run->source);
  HVector v = inst ? SERFIO_GetVector(inst, run->keyword + (symbol - run->first)) : nullptr;
  // Null is not kept, so an absent vector is looked for again at the next call.
  if (cache && v) cache->AddPmVec(symbol, v, 0);
  return v;
}

}  // namespace NLC
