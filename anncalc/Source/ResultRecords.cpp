// The result records: the cursor over the result sets and the rendering of a field by its symbol id from the
// result instances a trial wrote. The symbol-to-keyword map is a table per value type; a range of symbols maps
// each symbol to the keyword at the same place of the keyword range.
#include "ResultRecords.h"

#include <memory>
#include <span>

#include "AnInputKeywords.h"
#include "CodeTables.h"
#include "Didu.h"
#include "PmVec.h"

namespace NAN {

namespace {

// Says where a field's value lives: in the case result instance, in the instance behind the
// cursor's record, or in the engine context itself. The two context places carry keyword 0, which
// is never looked up in the store.
enum Where : uint8_t { kCase, kRecord, kContextFlag, kContextDate };

// Both ends are inclusive, and the keyword moves in step with the symbol: in {13495, 13498, 244}
// symbol 13497 is two past the first and reads keyword 246.
struct SymbolRange {
  INT first, last;
  INT keyword;  // of the first symbol
  Where where;
};

// 13789 to 13798 cover keywords 318 to 327, two flags for each of five groups: WriteGroupFilings
// files the first flag at 317 + g and the second at 322 + g, so 13794 reads group 1's second flag
// at 323.
constexpr SymbolRange kBooleans[] = {
    {17, 17, 0, kContextFlag},  {13485, 13485, 243, kCase}, {13495, 13498, 244, kCase},
    {13597, 13597, 358, kCase}, {13789, 13798, 318, kCase}, {14833, 14837, 472, kCase},
};

// Symbols 13779 to 13788 alternate between a group's two report tables (308, 313, 309, 314, ...)
// while the keywords run table by table, so each one needs a row of its own.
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

// 13925 and 13927 run against their keywords (329 and 328), and 13926 between them is an integer,
// so these rows can't be joined into a range.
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

// Symbols must be unique within a table but keywords may repeat: 3 and 11 both read 234, 8 and 25
// both read 102. The 50 income schedule vectors run ten to a group, so 13830 gives 249 + 11 = 260,
// group 2's second slot, as WriteIncomeSchedule files it.
constexpr SymbolRange kVectors[] = {
    {3, 3, 234, kRecord},       {4, 4, 239, kRecord},       {8, 8, 102, kRecord},       {9, 9, 204, kRecord},
    {10, 10, 209, kRecord},     {11, 11, 234, kRecord},     {12, 12, 235, kRecord},     {14, 14, 246, kRecord},
    {15, 15, 214, kRecord},     {24, 24, 233, kRecord},     {25, 25, 102, kRecord},     {13397, 13403, 191, kCase},
    {13409, 13413, 208, kCase}, {13429, 13433, 233, kCase}, {13470, 13474, 213, kCase}, {13479, 13483, 198, kCase},
    {13598, 13598, 359, kCase}, {13807, 13810, 374, kCase}, {13817, 13818, 372, kCase}, {13819, 13868, 249, kCase},
    {13900, 13902, 305, kCase}, {14320, 14339, 336, kCase}, {14340, 14354, 393, kCase}, {14361, 14370, 452, kCase},
    {14371, 14380, 442, kCase}, {14382, 14382, 520, kCase}, {14866, 14869, 503, kCase}, {14881, 14881, 512, kCase},
};

// Overlapping ranges would give one symbol two keywords, so an overlap within a table stops the
// build. Symbols are not compared across tables.
static_assert(pln::DisjointCodes(kBooleans) && pln::DisjointCodes(kIntegers) && pln::DisjointCodes(kDates) &&
              pln::DisjointCodes(kReals) && pln::DisjointCodes(kStrings) && pln::DisjointCodes(kVectors));

// Writes *keyword only when a range holds the symbol; on a null result it stays unset, so callers
// must test the pointer before they use it.
template <size_t N> const SymbolRange* Find(const SymbolRange (&table)[N], INT symbol, INT* keyword) {
  const SymbolRange* r = pln::FindCode(std::span<const SymbolRange>(table), symbol);
  if (r) *keyword = r->keyword + (symbol - r->first);
  return r;
}

// An unchecked cast: the handle must come from OpenResultCursor.
CANResultCursor* Cursor(PMCURSOR c) { return static_cast<CANResultCursor*>(c); }

// The instance a field is read from: the record's, or the case results'.
HSCINSTANCE InstanceOf(const CANCalcContext& cx, const CANResultCursor* c, Where where) {
  // Only record fields depend on the cursor. Case fields come from the first case result instance
  // and so read the same on every record.
  if (where == kRecord) return pln::RecordInstance(c, cx.store);
  return pln::InstanceAt(cx.store, kw::kCaseResultSC, 1);
}

}  // namespace

CANResultCursor* OpenResultCursor(CANCalcContext& cx, LONG kind) {
  return pln::OpenResultCursor(cx.store, kind, {.firstAlways = false, .most = kCursorRecords, .ownerIds = true});
}

// ---- Entry points

INT CALCENG_PMRENDERBOOLEAN(MODHANDLE h, PMCURSOR cursor, INT symbol) {
  const CANCalcContext& cx = *static_cast<CANCalcContext*>(h);
  INT keyword;
  const SymbolRange* r = Find(kBooleans, symbol, &keyword);
  if (!r) return 0;
  // Must be answered before InstanceOf, which would treat any place other than kRecord as the case
  // results and read keyword 0 there.
  if (r->where == kContextFlag) return cx.resultsPresent ? 1 : 0;
  HSCINSTANCE i = InstanceOf(cx, Cursor(cursor), r->where);
  // An unknown symbol, a missing instance and a stored false all give 0, so the caller can't tell
  // them apart.
  return i ? SERFIO_GetBoolType(i, keyword) : 0;
}

INT CALCENG_PMRENDERINT(MODHANDLE h, PMCURSOR cursor, INT symbol) {
  const CANCalcContext& cx = *static_cast<CANCalcContext*>(h);
  INT keyword;
  const SymbolRange* r = Find(kIntegers, symbol, &keyword);
  // An unknown symbol leaves the instance null as well, so the unset keyword is never read below.
  HSCINSTANCE i = r ? InstanceOf(cx, Cursor(cursor), r->where) : nullptr;
  return i ? SERFIO_GetInteger(i, keyword) : 0;
}

LONG CALCENG_PMRENDERDATE(MODHANDLE h, PMCURSOR cursor, INT symbol) {
  const CANCalcContext& cx = *static_cast<CANCalcContext*>(h);
  INT keyword;
  const SymbolRange* r = Find(kDates, symbol, &keyword);
  if (!r) return DIDU_NODATE;
  // The calculation date comes from the context, so it is given even when the store holds no
  // result instance.
  if (r->where == kContextDate) return cx.header.calculationDate;
  HSCINSTANCE i = InstanceOf(cx, Cursor(cursor), r->where);
  return i ? SERFIO_GetJulian(i, keyword) : DIDU_NODATE;
}

double CALCENG_PMRENDERREAL(MODHANDLE h, PMCURSOR cursor, INT symbol) {
  const CANCalcContext& cx = *static_cast<CANCalcContext*>(h);
  INT keyword;
  const SymbolRange* r = Find(kReals, symbol, &keyword);
  HSCINSTANCE i = r ? InstanceOf(cx, Cursor(cursor), r->where) : nullptr;
  // Stays 0 for an unknown symbol or a missing instance, since the return value of the read is not
  // looked at.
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
  // The context's cache is made on the first vector rendered; DestroyResults empties it but keeps
  // the object.
  if (!cx.renderCache) cx.renderCache = std::make_unique<PmVec>();
  PmVec& cache = *pln::RenderCache(c, cx.renderCache.get());
  // Keyed by symbol, not keyword, so symbols 8 and 25 are cached separately. A cached null counts
  // as not found and is looked up again.
  if (HVector found = cache.GetHandle(symbol)) return found;
  HSCINSTANCE i = InstanceOf(cx, c, r->where);
  HVector v = i ? SERFIO_GetVector(i, keyword) : nullptr;
  // The handle is cached, not the elements. New values written into the same vector show through,
  // but replacing the vector in the store would leave this entry on the old one; WriteResults
  // fills the first-increase vector in place for that reason.
  cache.AddPmVec(symbol, v, 0);
  return v;
}

PMCURSOR CALCENG_PMOPEN(MODHANDLE h, LONG kind) {
  CANCalcContext* cx = static_cast<CANCalcContext*>(h);
  return cx ? OpenResultCursor(*cx, kind) : nullptr;
}

}  // namespace NAN
