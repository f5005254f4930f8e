// The result records: the cursor over the result sets and the rendering of a field by its symbol id from the
// result instances a trial wrote. The symbol-to-keyword map is a table per value type; a range of symbols maps
// each symbol to the keyword at the same place of the keyword range.
#include "ResultRecords.h"

#include <memory>

#include "AnInputKeywords.h"
#include "Didu.h"
#include "PmVec.h"

namespace NAN {

namespace {

enum Where : uint8_t { kCase, kRecord, kContextFlag, kContextDate };

struct SymbolRange {
  INT first, last;
  INT keyword;  // of the first symbol
  Where where;
};

constexpr SymbolRange kBooleans[] = {
    {17, 17, 0, kContextFlag},  {13485, 13485, 243, kCase}, {13495, 13498, 244, kCase},
    {13597, 13597, 358, kCase}, {13789, 13798, 318, kCase}, {14833, 14837, 472, kCase},
};

constexpr SymbolRange kIntegers[] = {
    {13484, 13484, 238, kCase}, {13491, 13494, 239, kCase}, {13503, 13504, 299, kCase}, {13779, 13779, 308, kCase},
    {13780, 13780, 313, kCase}, {13781, 13781, 309, kCase}, {13782, 13782, 314, kCase}, {13783, 13783, 310, kCase},
    {13784, 13784, 315, kCase}, {13785, 13785, 311, kCase}, {13786, 13786, 316, kCase}, {13787, 13787, 312, kCase},
    {13788, 13788, 317, kCase}, {13869, 13869, 301, kCase}, {13926, 13926, 371, kCase}, {14381, 14381, 467, kCase},
    {14838, 14842, 477, kCase}, {14860, 14863, 498, kCase}, {14898, 14898, 519, kCase},
};

constexpr SymbolRange kDates[] = {
    {1, 1, 0, kContextDate},
    {2, 2, 106, kRecord},
    {19, 19, 201, kRecord},
};

constexpr SymbolRange kReals[] = {
    {5, 5, 168, kRecord},       {6, 6, 179, kRecord},       {13, 13, 141, kRecord},     {20, 20, 177, kRecord},
    {21, 21, 202, kRecord},     {22, 22, 273, kRecord},     {13283, 13288, 415, kCase}, {13291, 13291, 364, kCase},
    {13393, 13396, 183, kCase}, {13404, 13408, 203, kCase}, {13414, 13418, 218, kCase}, {13420, 13428, 224, kCase},
    {13444, 13447, 378, kCase}, {13475, 13478, 187, kCase}, {13602, 13602, 302, kCase}, {13811, 13815, 383, kCase},
    {13925, 13925, 329, kCase}, {13927, 13927, 328, kCase}, {13940, 13944, 421, kCase}, {13947, 13962, 426, kCase},
    {14356, 14359, 410, kCase}, {14825, 14826, 468, kCase}, {14831, 14832, 470, kCase}, {14843, 14846, 486, kCase},
    {14854, 14855, 492, kCase}, {14873, 14873, 509, kCase}, {14893, 14893, 515, kCase}, {14897, 14897, 518, kCase},
};

constexpr SymbolRange kStrings[] = {{13419, 13419, 223, kCase}};

constexpr SymbolRange kVectors[] = {
    {3, 3, 234, kRecord},       {4, 4, 239, kRecord},       {8, 8, 102, kRecord},       {9, 9, 204, kRecord},
    {10, 10, 209, kRecord},     {11, 11, 234, kRecord},     {12, 12, 235, kRecord},     {14, 14, 246, kRecord},
    {15, 15, 214, kRecord},     {24, 24, 233, kRecord},     {25, 25, 102, kRecord},     {13397, 13403, 191, kCase},
    {13409, 13413, 208, kCase}, {13429, 13433, 233, kCase}, {13470, 13474, 213, kCase}, {13479, 13483, 198, kCase},
    {13598, 13598, 359, kCase}, {13807, 13810, 374, kCase}, {13817, 13818, 372, kCase}, {13819, 13868, 249, kCase},
    {13900, 13902, 305, kCase}, {14320, 14339, 336, kCase}, {14340, 14354, 393, kCase}, {14361, 14370, 452, kCase},
    {14371, 14380, 442, kCase}, {14382, 14382, 520, kCase}, {14866, 14869, 503, kCase}, {14881, 14881, 512, kCase},
};

template <size_t N> const SymbolRange* Find(const SymbolRange (&table)[N], INT symbol, INT* keyword) {
  for (const SymbolRange& r : table) {
    if (symbol >= r.first && symbol <= r.last) {
      *keyword = r.keyword + (symbol - r.first);
      return &r;
    }
  }
  return nullptr;
}

CANResultCursor* Cursor(PMCURSOR c) { return static_cast<CANResultCursor*>(c); }

bool OnRecord(const CANResultCursor* c) { return c && c->count > 0 && c->position >= 0 && c->position < c->count; }

HSCINSTANCE FirstResultSet(HDIDU store) {
  return store && SERFPEEK_NumSubClasses(store, kw::kResultSC) > 0 ? SERFIO_OrdinaltoSCInstance(store, kw::kResultSC, 1)
                                                                      : nullptr;
}

// The instance a field is read from: the record's, or the case results'.
HSCINSTANCE InstanceOf(const CANCalcContext& cx, const CANResultCursor* c, Where where) {
  if (where == kRecord) return OnRecord(c) ? c->records[c->position].instance : FirstResultSet(cx.store);
  if (!cx.store || SERFPEEK_NumSubClasses(cx.store, kw::kCaseResultSC) < 1) return nullptr;
  return SERFIO_OrdinaltoSCInstance(cx.store, kw::kCaseResultSC, 1);
}

}  // namespace

CANResultCursor* OpenResultCursor(CANCalcContext& cx, LONG kind) {
  if (kind != 2 && kind != 3) return nullptr;
  auto c = std::make_unique<CANResultCursor>();
  c->position = -1;
  HDIDU store = cx.store;
  const INT sets = store ? SERFPEEK_NumSubClasses(store, kw::kResultSC) : 0;
  if (kind == 2) {
    c->count = sets > 0 ? 1 : 0;
  } else {
    // At most the records a cursor holds: the sets past them are not reached.
    c->count = sets < kCursorRecords ? sets : kCursorRecords;
  }
  for (INT i = 0; i < c->count; ++i) {
    CANResultCursor::Record& r = c->records[i];
    r.instance = SERFIO_OrdinaltoSCInstance(store, kw::kResultSC, i + 1);
    const INT owner = kind == 2 ? kw::kCaseSC : kw::kSolveSC;
    r.userId = SERFPEEK_NumSubClasses(store, owner) > i ? DIDU_OrdinaltoUserId(store, owner, i + 1) : 0;
    r.cache = std::make_unique<PmVec>();
  }
  return c.release();
}

// ---- Entry points

INT CALCENG_PMCLOSE(MODHANDLE, PMCURSOR cursor) {
  if (!cursor) return 0;
  delete Cursor(cursor);
  return 1;
}

LONG CALCENG_PMGETRECORDCOUNT(MODHANDLE h, PMCURSOR cursor) {
  if (cursor) return Cursor(cursor)->count;
  const CANCalcContext* cx = static_cast<CANCalcContext*>(h);
  return cx && cx->store ? SERFPEEK_NumSubClasses(cx->store, kw::kResultSC) : 0;
}

LONG CALCENG_PMGETFIRSTRECORDID(MODHANDLE, PMCURSOR cursor) { return cursor && Cursor(cursor)->count > 0 ? 1 : 0; }
LONG CALCENG_PMGETLASTRECORDID(MODHANDLE, PMCURSOR cursor) {
  return cursor && Cursor(cursor)->count > 0 ? Cursor(cursor)->count : 0;
}

INT CALCENG_PMREWIND(MODHANDLE, PMCURSOR cursor) {
  if (!cursor) return 0;
  Cursor(cursor)->position = -1;
  return 1;
}

INT CALCENG_PMGOTO(MODHANDLE, PMCURSOR cursor, LONG id) {
  CANResultCursor* c = Cursor(cursor);
  if (!c || c->count < 1) return 0;
  if (id >= 1 && id <= c->count) {
    c->position = id - 1;
    return 1;
  }
  c->position = -1;
  return 0;
}

INT CALCENG_PMSKIP(MODHANDLE, PMCURSOR cursor, LONG n) {
  CANResultCursor* c = Cursor(cursor);
  if (!c || c->count < 1) return 0;
  const long long next = static_cast<long long>(c->position) + n;
  if (next >= 0 && next < c->count) {
    c->position = static_cast<INT>(next);
    return 1;
  }
  c->position = -1;
  return 0;
}

INT CALCENG_PMVALID(MODHANDLE, PMCURSOR cursor) { return OnRecord(Cursor(cursor)) ? 1 : 0; }
INT CALCENG_PMEOF(MODHANDLE, PMCURSOR cursor) { return OnRecord(Cursor(cursor)) ? 0 : 1; }

LONG CALCENG_PMGETCURRENTRECORD(MODHANDLE, PMCURSOR cursor) {
  const CANResultCursor* c = Cursor(cursor);
  return OnRecord(c) ? c->position + 1 : 0;
}

LONG CALCENG_PMGETPREVRECID(MODHANDLE, PMCURSOR cursor) {
  const CANResultCursor* c = Cursor(cursor);
  if (!c || c->count < 1) return -1;
  return c->position >= 1 ? c->position : -1;
}

LONG CALCENG_PMGETNEXTRECID(MODHANDLE, PMCURSOR cursor) {
  const CANResultCursor* c = Cursor(cursor);
  if (!c || c->count < 1) return -1;
  return c->position + 2 <= c->count ? c->position + 2 : -1;
}

INT CALCENG_PMRENDERBOOLEAN(MODHANDLE h, PMCURSOR cursor, INT symbol) {
  const CANCalcContext& cx = *static_cast<CANCalcContext*>(h);
  INT keyword;
  const SymbolRange* r = Find(kBooleans, symbol, &keyword);
  if (!r) return 0;
  if (r->where == kContextFlag) return cx.resultsPresent ? 1 : 0;
  HSCINSTANCE i = InstanceOf(cx, Cursor(cursor), r->where);
  return i ? SERFIO_GetBoolType(i, keyword) : 0;
}

INT CALCENG_PMRENDERINT(MODHANDLE h, PMCURSOR cursor, INT symbol) {
  const CANCalcContext& cx = *static_cast<CANCalcContext*>(h);
  INT keyword;
  const SymbolRange* r = Find(kIntegers, symbol, &keyword);
  HSCINSTANCE i = r ? InstanceOf(cx, Cursor(cursor), r->where) : nullptr;
  return i ? SERFIO_GetInteger(i, keyword) : 0;
}

LONG CALCENG_PMRENDERDATE(MODHANDLE h, PMCURSOR cursor, INT symbol) {
  const CANCalcContext& cx = *static_cast<CANCalcContext*>(h);
  INT keyword;
  const SymbolRange* r = Find(kDates, symbol, &keyword);
  if (!r) return DIDU_NODATE;
  if (r->where == kContextDate) return cx.header.calculationDate;
  HSCINSTANCE i = InstanceOf(cx, Cursor(cursor), r->where);
  return i ? SERFIO_GetJulian(i, keyword) : DIDU_NODATE;
}

double CALCENG_PMRENDERREAL(MODHANDLE h, PMCURSOR cursor, INT symbol) {
  const CANCalcContext& cx = *static_cast<CANCalcContext*>(h);
  INT keyword;
  const SymbolRange* r = Find(kReals, symbol, &keyword);
  HSCINSTANCE i = r ? InstanceOf(cx, Cursor(cursor), r->where) : nullptr;
  double value = 0.0;
  if (i) SERFIO_GetRealNum(i, keyword, &value);
  return value;
}

LPCSTR CALCENG_PMRENDERSTRING(MODHANDLE h, PMCURSOR cursor, INT symbol) {
  const CANCalcContext& cx = *static_cast<CANCalcContext*>(h);
  INT keyword;
  const SymbolRange* r = Find(kStrings, symbol, &keyword);
  HSCINSTANCE i = r ? InstanceOf(cx, Cursor(cursor), r->where) : nullptr;
  return i ? SERFIO_GetString(i, keyword) : nullptr;
}

HVector CALCENG_PMRENDERVECTOR(MODHANDLE h, PMCURSOR cursor, INT symbol) {
  CANCalcContext& cx = *static_cast<CANCalcContext*>(h);
  INT keyword;
  const SymbolRange* r = Find(kVectors, symbol, &keyword);
  if (!r) return nullptr;
  CANResultCursor* c = Cursor(cursor);
  if (!cx.renderCache) cx.renderCache = std::make_unique<PmVec>();
  PmVec& cache = OnRecord(c) ? *c->records[c->position].cache : *cx.renderCache;
  if (HVector found = cache.GetHandle(symbol)) return found;
  HSCINSTANCE i = InstanceOf(cx, c, r->where);
  HVector v = i ? SERFIO_GetVector(i, keyword) : nullptr;
  cache.AddPmVec(symbol, v, 0);
  return v;
}

PMCURSOR CALCENG_PMOPEN(MODHANDLE h, LONG kind) {
  CANCalcContext* cx = static_cast<CANCalcContext*>(h);
  return cx ? OpenResultCursor(*cx, kind) : nullptr;
}

}  // namespace NAN
