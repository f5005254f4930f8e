/*
 * Turns a report symbol code into one value of the calculation store. A scalar render function
 * looks its code up in the code tables, fetches the instance named there and reads the field,
 * giving 0 or no date when the code or the instance is missing. RenderVector first asks the cache,
 * then finds or builds the vector, passes it through ShownYears when the code's form asks for
 * that, and leaves the result with the cache. Callers of RenderVector therefore never own what
 * they get, whereas callers of ShownYears do.
 */
#include "ReportCursor.h"

#include <algorithm>

#include "ReportCodes.h"
#include "StoreInstances.h"

namespace NUL {
namespace {

constexpr INT kResultClass = 5;
constexpr INT kSummaryClass = 258;
constexpr INT kInputClass = 256;
constexpr INT kMadeYears = 120;
constexpr int kFundSlotCount = 10;
constexpr int kTestedSlots = 4;  // the slot tests look at slots 0 ... 3


// The instances a code may read: the current record's (result set 1 without one), the summary, the input.
struct Instances {
  HSCINSTANCE record = nullptr;
  HSCINSTANCE summary = nullptr;
  HSCINSTANCE input = nullptr;
  HSCINSTANCE of(Source s) const {
    return s == Source::Record ? record : s == Source::Summary ? summary : input;
  }
};

HSCINSTANCE RecordInstance(const RenderSource& src, const ReportCursor* c) { return pln::RecordInstance(c, src.store); }

// Only the instances the code's source needs are fetched, so that a store without a summary or an input
// record still renders the record fields (a read on a missing instance would complain).
HSCINSTANCE SourceInstance(const RenderSource& src, const ReportCursor* c, Source s) {
  switch (s) {
    case Source::Record:
      return RecordInstance(src, c);
    case Source::Summary:
      return ExistingInstance(src.store, kSummaryClass, 1);
    case Source::Input:
      return ExistingInstance(src.store, kInputClass, 1);
  }
  return nullptr;
}

double Real(HSCINSTANCE inst, INT field) {
  double x = 0.0;
  if (inst) SERFIO_GetRealNum(inst, field, &x);
  return x;
}
INT Int(HSCINSTANCE inst, INT field) { return inst ? SERFIO_GetInteger(inst, field) : 0; }

// Kinds of the fund slots of the summary instance (0 = not used).
struct SlotKinds {
  int kind[kFundSlotCount] = {};
  // A null summary leaves each kind 0, so its slots count as unused. Slot 0 has its kind in field
  // 213, slot 3 in 222 and slot 9 in 240.
  explicit SlotKinds(HSCINSTANCE summary, int slots = kFundSlotCount) {
    for (int i = 0; i < slots; ++i) kind[i] = Int(summary, 213 + 3 * i);
  }
};

bool IsKind(int kind, SlotKind k) {
  switch (k) {
    case SlotKind::Guaranteed:
      return kind == 1;
    case SlotKind::Index:
      return kind >= 9;
    case SlotKind::Managed:
      return kind >= 2 && kind <= 8;
  }
  return false;
}

// Counts the used slots by kind, then answers from the counts. Kinds 1, 9, 0 and 4 give used 3,
// index 1, guaranteed 1, fixed 2 and managed 1, so SomeFixed holds, IndexAtLeast with n = 2 does
// not, and AllIndexSlots fails because 1 is not 3.
INT SlotTest(HSCINSTANCE summary, Test test, int n) {
  const SlotKinds s(summary, kTestedSlots);
  int used = 0, index = 0, guaranteed = 0, fixed = 0, managed = 0;
  for (int i = 0; i < kTestedSlots; ++i) {
    const int k = s.kind[i];
    if (k <= 0) continue;
    ++used;
    index += k >= 9;
    guaranteed += k == 1;
    fixed += k <= 8;
    managed += IsKind(k, SlotKind::Managed);
  }
  switch (test) {
    case Test::AllIndexSlots:
      return index == used;
    case Test::SomeGuaranteed:
      return guaranteed > 0;
    case Test::SomeFixed:
      return fixed > 0;
    case Test::IndexAtLeast:
      return index >= n;
    case Test::ManagedAtLeast:
      return managed >= n;
    default:
      return 0;
  }
}

// A new year vector of 120 entries dated at date.
HVector YearVector(LONG date) {
  return VecLLAlloc(VEC_PERIODIC, 1, kMadeYears, 0.0, date, 0, 0, 2, 0, 2, 0, 0, "", 0);
}

HVector MakeVector(const RenderSource& src, const ReportCursor* c, Made made) {
  HVector v = nullptr;
  switch (made) {
    case Made::LastTrialAmount: {
      const double x = Real(ExistingInstance(src.store, kResultClass, src.lastResultSet), 141);
      if ((v = YearVector(src.policyDate)))
        for (INT i = 0; i < kMadeYears; ++i) VecLLSetValI(v, i, x);
      break;
    }
    case Made::AttainedAge: {
      // With 40 in field 350, entry 0 becomes 41 and entry 119 becomes 160.
      const INT age = Int(ExistingInstance(src.store, kSummaryClass, 1), 350);
      if ((v = YearVector(src.policyDate)))
        for (INT i = 0; i < kMadeYears; ++i) VecLLSetValI(v, i, age + i + 1);
      break;
    }
    case Made::FirstYearMaximum: {
      // Value and base date both come from the same record; without one the vector holds zeros and
      // has no date.
      const HSCINSTANCE record = RecordInstance(src, c);
      const double x = Real(record, 179);
      if ((v = YearVector(record ? SERFIO_GetJulian(record, 105) : VEC_NO_DATE)))
        for (INT i = 0; i < kMadeYears; ++i) VecLLSetValI(v, i, x);
      break;
    }
  }
  return v;
}

// The field of the which-th used slot of the kind, 0 when there is none.
INT SlotField(HSCINSTANCE summary, const SlotVectorCode& s) {
  // Slots are counted in slot order. With kinds 9, 1 and 10 in slots 0 to 2, the second Index slot
  // is slot 2, so vector A is field 220 and vector B is 221.
  const SlotKinds kinds(summary);
  int seen = 0;
  for (int i = 0; i < kFundSlotCount; ++i) {
    if (kinds.kind[i] <= 0 || !IsKind(kinds.kind[i], s.kind)) continue;
    if (++seen == s.which) return (s.vector == SlotVector::A ? 214 : 215) + 3 * i;
  }
  return 0;
}

}  // namespace

// ---- Cursor

ReportCursor* OpenCursor(HDIDU store, LONG kind) { return pln::OpenResultCursor(store, kind, pln::CursorShape{}); }

// ---- Render

INT RenderBoolean(const RenderSource& src, const ReportCursor* c, INT code) {
  const BooleanCode* b = FindBoolean(code);
  if (!b) return 0;
  const HSCINSTANCE inst = SourceInstance(src, c, b->source);
  // A missing instance answers false to every test, even AllIndexSlots, which a summary with no
  // used slot would answer with true.
  if (!inst) return 0;
  switch (b->test) {
    case Test::Field:
      return SERFIO_GetBoolType(inst, b->field) ? 1 : 0;
    case Test::RealPositive:
      return Real(inst, b->field) > 0.0;
    case Test::AnyRealPositive: {
      if (Real(inst, b->field) > 0.0) return 1;
      for (INT f : b->more)
        if (f && Real(inst, f) > 0.0) return 1;
      return 0;
    }
    default:
      return SlotTest(inst, b->test, b->field);
  }
}

INT RenderInt(const RenderSource& src, const ReportCursor* c, INT code) {
  const CodeRun* r = FindRun(IntegerCodes(), code);
  // The distance from the run's first code is also the distance from its first field: in a run of
  // codes 40 to 44 starting at field 300, code 42 reads field 302.
  return r ? Int(SourceInstance(src, c, r->source), r->field + (code - r->first)) : 0;
}

LONG RenderDate(const RenderSource& src, const ReportCursor* c, INT code) {
  const CodeRun* r = FindRun(DateCodes(), code);
  if (!r) return VEC_NO_DATE;
  const HSCINSTANCE inst = SourceInstance(src, c, r->source);
  return inst ? SERFIO_GetJulian(inst, r->field + (code - r->first)) : VEC_NO_DATE;
}

double RenderReal(const RenderSource& src, const ReportCursor* c, INT code) {
  if (const CodeRun* r = FindRun(RealCodes(), code))
    return Real(SourceInstance(src, c, r->source), r->field + (code - r->first));
  if (const VectorEntryCode* e = FindVectorEntry(code)) {
    const HSCINSTANCE summary = ExistingInstance(src.store, kSummaryClass, 1);
    return summary ? VecLLGetValI(SERFIO_GetVector(summary, e->field), code - e->first) : 0.0;
  }
  return 0.0;
}

HVector ShownYears(const RenderSource& src, HVector v) {
  if (!v) return nullptr;
  const HSCINSTANCE summary = ExistingInstance(src.store, kSummaryClass, 1);
  const HSCINSTANCE input = ExistingInstance(src.store, kInputClass, 1);
  const int n = Int(summary, 359);
  const int k = std::clamp<int>(Int(input, 372), 0, std::max(src.yearsProjected, 0));
  const int m = std::clamp<int>(Int(input, 361), 0, 3);
  // The form is in use when the k leading years do not already cover the n shown years, or when
  // extra years are asked for.
  if (!(k < n || m > 0)) return nullptr;
  double extra[3] = {};
  for (int j = 0; j < m; ++j) extra[j] = VecLLGetValI(v, Int(input, 362 + j) - 1);
  HVector w = VecCopy(v);
  if (!w) return nullptr;
  // The first k years stay as copied, and the marked years after them are packed together. With k
  // = 2, n = 4 and marks on years 5 and 10, entries 2 and 3 take the values of years 5 and 10, and
  // the first extra year goes to entry 4. Reads come from v because w is being overwritten.
  int pos = k + 1;
  for (int y = k + 1; y <= 120 && pos <= n && src.yearMarked; ++y)
    if (src.yearMarked[y]) VecLLSetValI(w, pos++ - 1, VecLLGetValI(v, y - 1));
  for (int j = 0; j < m; ++j) VecLLSetValI(w, std::max(n, 0) + j, extra[j]);
  return w;
}

HVector RenderVector(const RenderSource& src, ReportCursor* c, INT code) {
  PmVec* cache = pln::RenderCache(c, src.engineVectors);
  // A kept vector is returned as it is; a code that gave null was not kept and is looked up again.
  if (cache)
    if (HVector kept = cache->GetHandle(code)) return kept;

  HVector v = nullptr;
  bool owned = false;
  Form form = Form::Stored;
  if (const VectorCode* d = FindVector(code)) {
    const HSCINSTANCE inst = SourceInstance(src, c, d->source);
    if (inst) v = SERFIO_GetVector(inst, d->field + (code - d->first));
    form = d->form;
  } else if (const SlotVectorCode* s = FindSlotVector(code)) {
    const HSCINSTANCE summary = ExistingInstance(src.store, kSummaryClass, 1);
    const INT field = summary ? SlotField(summary, *s) : 0;
    if (field) v = SERFIO_GetVector(summary, field);
    form = s->form;
  } else if (const MadeCode* m = FindMade(code)) {
    v = MakeVector(src, c, m->made);
    owned = v != nullptr;
    form = m->form;
  } else if (code == kSurrenderValueCode || code == kCashValueCode) {
    if (src.allowNegative) {
      const HSCINSTANCE input = ExistingInstance(src.store, kInputClass, 1);
      const HSCINSTANCE summary = ExistingInstance(src.store, kSummaryClass, 1);
      const bool flag397 = input && SERFIO_GetBoolType(input, 397);
      if (summary) v = SERFIO_GetVector(summary, flag397 ? 407 : 408);
    } else if (const HSCINSTANCE record = RecordInstance(src, c)) {
      v = SERFIO_GetVector(record, code == kSurrenderValueCode ? 102 : 194);
    }
  }
  if (!v) return nullptr;

  if (form == Form::Shown) {
    if (HVector w = ShownYears(src, v)) {
      // The copy has taken the values, so a made vector has to be destroyed here or it would leak;
      // a store vector stays with the store.
      if (owned) VecDestroy(v);
      v = w;
      owned = true;
    }
  }
  if (cache) {
    // The last argument tells the cache whether the vector is its own to destroy: 1 for made and
    // copied vectors, 0 for the store's.
    cache->AddPmVec(code, v, owned ? 1 : 0);
  } else if (owned) {
    // No cache to keep it: nothing could free the vector later. Without a cache the engine has no results.
    VecDestroy(v);
    return nullptr;
  }
  return v;
}

}  // namespace NUL
