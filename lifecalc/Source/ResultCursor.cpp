// The result tables of a calculation: cursors over the result sets (subclass-5 instances) and the renderers that
// turn one symbol id into one value of the current record. Rendering maps a symbol to a keyword; nothing is
// computed here.
#include <memory>
#include <vector>

#include "Engine.h"
#include "LfInputKeywords.h"
#include "PmVec.h"
#include "RenderTables.h"
#include "ResultCursor.h"

namespace NLC {

namespace {

constexpr int kDetailSC = 258;
constexpr int kPolicyInputSC = 4;
constexpr int kSolveSC = 7;
constexpr LONG kNoDate = static_cast<LONG>(0x80000000u);

HSCINSTANCE Nth(HDIDU store, int sc, int position) {
  if (!store || position < 1 || SERFPEEK_NumSubClasses(store, sc) < position) return nullptr;
  return SERFIO_OrdinaltoSCInstance(store, sc, position);
}

bool HasCurrent(const ResultCursor* c) { return c && c->current >= 0 && c->current < c->count(); }

HSCINSTANCE RecordInstance(const EngineState& s, const ResultCursor* c) {
  if (HasCurrent(c)) return c->records[c->current].instance;
  return Nth(s.didu, kw::kResultSC, 1);
}

HSCINSTANCE SourceInstance(const EngineState& s, const ResultCursor* c, RunSource source) {
  switch (source) {
    case kRecord: return RecordInstance(s, c);
    case kSummary: return Nth(s.didu, kDetailSC, 1);
    default: return Nth(s.didu, kDetailSC, static_cast<int>(source));
  }
}

}  // namespace

ResultCursor* OpenResultCursor(const EngineState& s, LONG type) {
  if (type != 2 && type != 3) return nullptr;
  auto* c = new (std::nothrow) ResultCursor;
  if (!c) return nullptr;
  HDIDU store = s.didu;
  if (type == 2) {
    c->records.push_back({Nth(store, kw::kResultSC, 1),
                          store && SERFPEEK_NumSubClasses(store, kPolicyInputSC) > 0
                              ? DIDU_OrdinaltoUserId(store, kPolicyInputSC, 1)
                              : 0,
                          std::make_unique<PmVec>()});
  } else {
    const int n = store ? SERFPEEK_NumSubClasses(store, kw::kResultSC) : 0;
    c->records.reserve(n);
    for (int i = 1; i <= n; ++i)
      c->records.push_back({SERFIO_OrdinaltoSCInstance(store, kw::kResultSC, i),
                            SERFPEEK_NumSubClasses(store, kSolveSC) >= i ? DIDU_OrdinaltoUserId(store, kSolveSC, i) : 0,
                            std::make_unique<PmVec>()});
  }
  return c;
}

INT CloseResultCursor(ResultCursor* c) {
  if (!c) return 0;
  delete c;
  return 1;
}

INT RenderBoolean(const EngineState& s, const ResultCursor* c, INT symbol) {
  switch (symbol) {
    case 18: case 18592: {
      HSCINSTANCE r = RecordInstance(s, c);
      return r ? SERFIO_GetBoolType(r, 207) : 0;
    }
    case 18595: {
      HSCINSTANCE d = Nth(s.didu, kDetailSC, s.scenario);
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
  HSCINSTANCE d = Nth(s.didu, kDetailSC, 1);
  return d ? SERFIO_GetInteger(d, run->keyword + (symbol - run->first)) : 0;
}

double RenderReal(const EngineState& s, const ResultCursor* c, INT symbol) {
  const RealRun* run = FindRun(kRealRuns, kRealRunCount, symbol);
  if (!run) return 0.0;
  HSCINSTANCE inst = SourceInstance(s, c, run->source);
  if (!inst) return 0.0;
  const int j = symbol - run->first;
  if (run->block) {
    HVector v = SERFIO_GetVector(inst, run->keyword + j / run->block);
    return v ? VecLLGetValI(v, j % run->block) : 0.0;
  }
  double value = 0.0;
  SERFIO_GetRealNum(inst, run->keyword + j, &value);
  return value;
}

HVector RenderVector(EngineState& s, ResultCursor* c, INT symbol) {
  PmVec* cache = HasCurrent(c) ? c->records[c->current].vectors.get() : s.vectorCache;
  if (cache)
    if (HVector kept = cache->GetHandle(symbol)) return kept;
  const VectorRun* run = FindRun(kVectorRuns, kVectorRunCount, symbol);
  if (!run) return nullptr;
  HSCINSTANCE inst = SourceInstance(s, c, run->source);
  HVector v = inst ? SERFIO_GetVector(inst, run->keyword + (symbol - run->first)) : nullptr;
  if (cache && v) cache->AddPmVec(symbol, v, 0);
  return v;
}

LONG CursorRecordCount(const EngineState& s, const ResultCursor* c) {
  if (c) return c->count();
  return s.didu ? SERFPEEK_NumSubClasses(s.didu, kw::kResultSC) : 0;
}
LONG CursorFirstId(const ResultCursor* c) { return c && c->count() ? c->records.front().id : 0; }
LONG CursorLastId(const ResultCursor* c) { return c && c->count() ? c->records.back().id : 0; }
INT CursorRewind(ResultCursor* c) {
  if (!c) return 0;
  c->current = -1;
  return 1;
}
INT CursorGoto(ResultCursor* c, LONG id) {
  if (!c || !c->count()) return 0;
  for (int i = 0; i < c->count(); ++i)
    if (c->records[i].id == id) {
      c->current = i;
      return 1;
    }
  c->current = -1;
  return 0;
}
INT CursorSkip(ResultCursor* c, LONG n) {
  if (!c || !c->count()) return 0;
  const long long next = static_cast<long long>(c->current) + n;
  if (next >= 0 && next < c->count()) {
    c->current = static_cast<int>(next);
    return 1;
  }
  c->current = -1;
  return 0;
}
INT CursorValid(const ResultCursor* c) { return HasCurrent(c) ? 1 : 0; }
LONG CursorCurrentId(const ResultCursor* c) { return HasCurrent(c) ? c->records[c->current].id : 0; }
LONG CursorPrevId(const ResultCursor* c) {
  return c && c->current >= 1 && c->current < c->count() ? c->records[c->current - 1].id : -1;
}
LONG CursorNextId(const ResultCursor* c) {
  return c && c->current <= c->count() - 2 ? c->records[c->current + 1].id : -1;
}

}  // namespace NLC
