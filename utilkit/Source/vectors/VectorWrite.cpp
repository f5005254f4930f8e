// Value vectors: writes by date and period, conversions between the storage types, and arithmetic.
#include <algorithm>

#include "VectorImpl.h"

using namespace pln::vec;

namespace {

// Dates and codes are stored only where the vector keeps those arrays, so one call serves every
// storage type. Neither the capacity nor CountUsed is touched: the slot must already exist, and
// the caller raises the count.
void PutSlot(TVector* v, int i, LONG date, double value, INT code) {
  v->Values[i] = value;
  if (v->Dates) v->Dates[i] = date;
  if (v->Codes) v->Codes[i] = code;
}

// Writes into a dated vector: the value is in force from day d.
bool SetDated(TVector* v, LONG d, double value, INT code) {
  // Under start timing the initial element is kept twice, in InitialValue and in slot 0, and the
  // branches below keep both equal. Under end timing it has no slot.
  const bool start = !EndTimed(v);
  if (v->BaseDate == kNoDate) {
    // Under start timing slot 0 holds the initial element, as in a periodic vector.
    const bool first = start && v->CountUsed == 0;
    // Room is made before any field changes, so a failed Grow leaves the vector still without a
    // base date.
    if (first && !Grow(v, 1)) return false;
    v->BaseDate = d;
    v->InitialValue = value;
    v->InitialCode = code;
    if (first) {
      PutSlot(v, 0, d, value, code);
      v->CountUsed = 1;
    }
    return true;
  }
  if (d == v->BaseDate) {
    if (start && !Grow(v, 1)) return false;
    v->InitialValue = value;
    v->InitialCode = code;
    if (start) {
      PutSlot(v, 0, d, value, code);
      v->CountUsed = std::max(v->CountUsed, 1);
    }
    return true;
  }
  if (d < v->BaseDate) {
    // The old initial element becomes an ordinary slot before its fields are overwritten. Under
    // start timing slot 0 was already its copy, so the insert doubles it and slot 0 is then
    // rewritten: dates 100, 130 with a write at 70 become 100, 100, 130 and then 70, 100, 130.
    if (!InsertSlot(v, 0, v->BaseDate, v->InitialValue, v->InitialCode)) return false;
    v->BaseDate = d;
    v->InitialValue = value;
    v->InitialCode = code;
    if (start) PutSlot(v, 0, d, value, code);
    return true;
  }
  // Dates stay ascending and unique: an equal date is overwritten in place, otherwise the scan
  // stops at the first later date and the new slot goes in before it, or at the end when there is
  // none.
  int i = 0;
  for (; i < v->CountUsed; ++i) {
    if (v->Dates[i] == d) {
      v->Values[i] = value;
      if (v->Codes) v->Codes[i] = code;
      return true;
    }
    if (v->Dates[i] > d) break;
  }
  return InsertSlot(v, i, d, value, code);
}

// Converts to dated storage on (mode, base) and writes there; on failure the vector is as it was.
bool SetAsDated(TVector* v, INT mode, LONG base, LONG d, double value, INT code, const Snapshot* before) {
  // A caller that has already changed the vector passes its own earlier snapshot; otherwise the
  // state on entry is the one to return to.
  Snapshot own;
  if (!before) {
    own.Take(v);
    before = &own;
  }
  if (VecLLConvert(v, VEC_DATED, mode, base) && SetDated(v, d, value, code)) return true;
  before->Restore(v);
  return false;
}

// Keeps periodic storage while the dates written follow the grid without gaps, and hands over to
// SetAsDated for a date that does not.
bool SetPeriodic(TVector* v, LONG d, double value, INT code) {
  const bool start = !EndTimed(v);
  if (v->BaseDate == kNoDate) {
    if (start && !Grow(v, 1)) return false;
    v->BaseDate = d;
    v->InitialValue = value;
    v->InitialCode = code;
    if (start) {
      PutSlot(v, 0, 0, value, code);
      v->CountUsed = std::max(v->CountUsed, 1);
    }
    return true;
  }
  const LONG base = v->BaseDate;
  // The grid starts at the base date, so an earlier date has no slot in it.
  if (d < base) return SetAsDated(v, v->Mode, base, d, value, code, nullptr);

  if (v->CountUsed == (start ? 1 : 0)) {
    // The second value (under end timing the first) tells the grid's payment mode.
    for (INT m = 1; m <= 4; ++m) {
      // Under start timing the second value falls on the first day of the next period, under end
      // timing the first value falls on the last day of the first period. For a mode that steps
      // from 1 Jan to 1 Feb these are 1 Feb and 31 Jan. The lowest mode that fits is taken.
      const bool fits = start ? CalcModPeriodsBetweenJulians(base, d, m) == 1 && AdjustJulianByModPeriods(base, 1, m) == d
                              : AdjustJulianByModPeriods(base, 1, m) - 1 == d;
      if (!fits) continue;
      const int slot = start ? 1 : 0;
      if (!Grow(v, slot + 1)) return false;
      v->Mode = m;
      PutSlot(v, slot, 0, value, code);
      v->CountUsed = slot + 1;
      return true;
    }
    // The snapshot comes before Mode is changed, so a failure brings the old mode back too. Mode
    // must be set before the call because Convert turns periodic slots into dated ones only on the
    // vector's own grid.
    Snapshot before;
    before.Take(v);
    v->Mode = 1;
    return SetAsDated(v, 1, base, d, value, code, &before);
  }

  // k counts the whole periods from the base date, which is the slot index under both timings:
  // with monthly steps from 1 Jan, 1 Feb gives 1 under start timing and 31 Jan gives 0 under end
  // timing.
  const LONG k = CalcModPeriodsBetweenJulians(base, d, v->Mode);
  // A periodic vector cannot hold a gap or a date inside a period. With 3 slots used, k = 3
  // appends, k = 4 would skip a slot and goes to dated storage, as does a date that differs from
  // its grid date.
  if (k < 0 || k > v->CountUsed || GridDate(v, k) != d) return SetAsDated(v, v->Mode, base, d, value, code, nullptr);
  if (k == v->CountUsed) {
    if (!Grow(v, k + 1)) return false;
    v->CountUsed = k + 1;
  }
  PutSlot(v, k, 0, value, code);
  if (start && k == 0) {
    // Under start timing slot 0 is the initial element.
    v->InitialValue = value;
    v->InitialCode = code;
  }
  return true;
}

// Fills the used slots of dst from src over dst's grid.
void Resample(TVector* dst, TVector* src) {
  // The caller sets BaseDate, Mode and CountUsed of dst first, as the lookups depend on them, and
  // src must have storage of its own because dst is overwritten on the way.
  for (int i = 0; i < dst->CountUsed; ++i) {
    double value;
    INT code;
    if (dst->Dates) dst->Dates[i] = GridDate(dst, i);
    VecGetValForPeriod(i, src, dst->BaseDate, dst->Mode, &value, &code);
    dst->Values[i] = value;
    if (dst->Codes) dst->Codes[i] = code;
  }
}

// Lays the logical elements of src out as the slots of dst, one per grid period (same grid, same timing).
bool Expand(TVector* dst, TVector* src, int count, int type) {
  if (!Resize(dst, count, type)) return false;
  dst->CountUsed = count;
  for (int i = 0; i < count; ++i) {
    double value;
    INT code;
    ElementValCode(src, i, &value, &code);
    PutSlot(dst, i, GridDate(src, i), value, code);
  }
  return true;
}

// Periodic to compressed on the same grid; stays periodic (success) when compression saves no room.
bool Compress(TVector* v, TVector* src) {
  const bool codes = src->Codes != nullptr;
  const int n = src->CountUsed;
  // Written as a negated equality so that a NaN counts as different from everything, itself
  // included, and is never merged into a run.
  auto differs = [&](int i, double x, INT c) { return !(src->Values[i] == x) || (codes && src->Codes[i] != c); };
  int runs = 1;
  double x = src->InitialValue;
  INT c = src->InitialCode;
  for (int i = 0; i < n; ++i) {
    if (differs(i, x, c)) {
      ++runs;
      x = src->Values[i];
      c = codes ? src->Codes[i] : 0;
    }
  }
  // With 12 values in 3 runs, 12 * 4 = 48 is below 8 * 12 = 96 and the vector is compressed; with
  // 7 runs both sides are 96 and it stays periodic.
  if (12 * (runs + 1) >= 8 * n) return true;
  // Room for runs + 1 slots is enough: at most the first element, one per change of value or code,
  // and the last.
  if (!Resize(v, runs + 1, VEC_COMPRESSED)) return false;
  x = src->InitialValue;
  c = src->InitialCode;
  int stored = 0;
  for (int i = 0; i < n; ++i) {
    // The last element is stored even without a change, so that the end of the series is kept.
    // Values 5 5 5 7 7 7 with initial value 5 are stored as elements 0, 3 and 5.
    if (i == 0 || i == n - 1 || differs(i, x, c)) {
      x = src->Values[i];
      c = codes ? src->Codes[i] : 0;
      PutSlot(v, stored++, GridDate(src, i), x, c);
    }
  }
  v->CountUsed = stored;
  return true;
}

bool Convert(TVector* v, INT type, INT mode, LONG base) {
  if (v->VectorType == type && v->Mode == mode && v->BaseDate == base) return true;
  if (type < VEC_PERIODIC || type > VEC_COMPRESSED) return false;
  if (v->CountUsed <= 0) {
    // An empty vector takes the grid; it never becomes compressed.
    const int newType = type == VEC_COMPRESSED ? v->VectorType : type;
    // The capacity is cut to the largest one that fits the new type, as types can differ in the
    // room a slot needs.
    if (newType != v->VectorType) {
      int capacity = v->CountAvail;
      while (capacity > 0 && !Fits(capacity, v->ExtraKeyCount, newType)) --capacity;
      if (!Resize(v, capacity, newType)) return false;
    }
    v->BaseDate = base;
    v->Mode = mode;
    return true;
  }
  // Dated slots carry their own dates, so a new grid changes only the two header fields.
  if (type == VEC_DATED && v->VectorType == VEC_DATED) {
    v->Mode = mode;
    v->BaseDate = base;
    return true;
  }
  // The cases below resize and overwrite v while they read the old elements, so these come from a
  // copy.
  Snapshot source;
  source.Take(v);
  TVector* src = source.Vec();
  const bool sameGrid = base == src->BaseDate && mode == src->Mode;
  // Target type times three plus source type gives each pair its own case. Only periodic to
  // periodic may change the grid; the others fail when base or mode differs.
  switch (type * 3 + src->VectorType) {
    case VEC_PERIODIC * 3 + VEC_PERIODIC: {
      // The last day of the last element's period.
      const LONG last = EndTimed(src) ? GridDate(src, src->CountUsed - 1)
                                      : AdjustJulianByModPeriods(src->BaseDate, src->CountUsed, src->Mode) - 1;
      // The slot count is the index of the period that holds the last day, plus one. Twelve
      // monthly elements from 1 Jan end on 31 Dec; in quarterly steps that is 3 whole periods, so
      // 4 slots.
      const LONG periods = CalcModPeriodsBetweenJulians(base, last, mode);
      if (periods < 0 || !Grow(v, periods + 1)) return false;
      v->CountUsed = periods + 1;
      v->Mode = mode;
      v->BaseDate = base;
      Resample(v, src);
      return true;
    }
    case VEC_PERIODIC * 3 + VEC_COMPRESSED:
      return sameGrid && Expand(v, src, LogicalCount(src), VEC_PERIODIC);
    case VEC_DATED * 3 + VEC_PERIODIC:
      return sameGrid && Expand(v, src, src->CountUsed, VEC_DATED);
    case VEC_DATED * 3 + VEC_COMPRESSED:
      // Each period of the compressed series becomes a dated slot.
      return sameGrid && Expand(v, src, LogicalCount(src), VEC_DATED);
    case VEC_COMPRESSED * 3 + VEC_PERIODIC:
      return sameGrid && Compress(v, src);
    default:
      return false;
  }
}

// Division is the default case, and both callers turn a zero divisor away before they get here.
double Apply(int op, double x, double y) {
  switch (op) {
    case 0: return x + y;
    case 1: return x - y;
    case 2: return x * y;
    default: return x / y;
  }
}

// Value change k of the selected-values rewrite.
double Change(int k, double x, double operand) {
  // Case 3 gives the percentage itself: 200 with operand 15 becomes 30, not 230. Case 4 keeps the
  // value, so that only the code is replaced.
  switch (k) {
    case 0: return operand;
    case 1: return x + operand;
    case 2: return x * operand;
    case 3: return x * operand / 100;
    default: return x;
  }
}

// Adds src into dst date by date, over the dates of both.
bool AddByDates(TVector* dst, TVector* src) {
  Snapshot copy;
  // Sums are read from this copy, because each write to dst changes what a later lookup in it
  // would find.
  copy.Take(dst);
  TVector* was = copy.Vec();
  const int n1 = LogicalCount(was);
  const int n2 = LogicalCount(src);
  const bool codes = HasCodes(dst);
  int i = 0, j = 0;
  while (i < n1 || j < n2) {
    const LONG di = i < n1 ? ElementDate(was, i) : 0;
    const LONG dj = j < n2 ? ElementDate(src, j) : 0;
    // The earlier of the two next dates is taken, and a date found in both moves both indexes, so
    // it is written once. Elements at 1 and 20 plus one at 10 give writes at 1, 10 and 20.
    const LONG d = i >= n1 ? dj : j >= n2 ? di : std::min(di, dj);
    if (i < n1 && di == d) ++i;
    if (j < n2 && dj == d) ++j;
    double a, b;
    INT ca, cb;
    VecGetValCodeD(was, d, &a, &ca);
    VecGetValCodeD(src, d, &b, &cb);
    // The code of dst wins unless it is 0. Without code storage 0 is passed, since VecSetValD
    // refuses other codes there.
    if (!VecSetValD(dst, d, a + b, codes ? (ca ? ca : cb) : 0)) {
      copy.Restore(dst);
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" {

INT VecSetValD(HVector v, LONG day, double value, INT code) {
  if (!v) return 0;
  // A code that could not be stored is refused rather than dropped. The test waits until the
  // vector has slots.
  if (v->CountAvail > 0 && !HasCodes(v) && code != 0) return 0;
  if (v->VectorType == VEC_COMPRESSED) {
    // Compressed slots cannot be addressed by period, so the vector is expanded first. After a
    // successful write it stays expanded until VecCompress is called; after a failed one it is
    // compressed as before.
    Snapshot before;
    before.Take(v);
    if (!Convert(v, VEC_PERIODIC, v->Mode, v->BaseDate)) return 0;
    if (SetPeriodic(v, day, value, code)) return 1;
    before.Restore(v);
    return 0;
  }
  if (v->VectorType == VEC_DATED) return SetDated(v, day, value, code) ? 1 : 0;
  if (v->VectorType == VEC_PERIODIC) return SetPeriodic(v, day, value, code) ? 1 : 0;
  return 0;
}

INT VecSetValP(HVector v, LONG base, INT mode, INT p, double value, INT code) {
  return VecSetValD(v, AdjustJulianByModPeriods(base, p, mode), value, code);
}

INT VecLLSetValP(HVector v, INT mode, INT p, double value, INT code) {
  return v ? VecSetValD(v, AdjustJulianByModPeriods(v->BaseDate, p, mode), value, code) : 0;
}

// Stops at the first write that fails and keeps the earlier ones. A count of 0 or less writes
// nothing and succeeds.
INT VecSetValRangeP(HVector v, LONG base, INT mode, INT count, double value, INT code) {
  for (INT i = 0; i < count; ++i)
    if (!VecSetValD(v, AdjustJulianByModPeriods(base, i, mode), value, code)) return 0;
  return 1;
}

INT VecSetValRangeD(HVector v, LONG first, LONG last, INT mode, double value, INT code) {
  LONG d = first;
  for (LONG i = 1; d <= last; ++i) {
    if (!VecSetValD(v, d, value, code)) return 0;
    // Each date is counted from first, not from the date before, so a day shortened by a brief
    // month does not carry over to later dates.
    const LONG next = AdjustJulianByModPeriods(first, i, mode);
    if (next <= d) return mode >= 1 && mode <= 8 ? 1 : 0;  // past the calendar's end, or no period at all
    d = next;
  }
  return 1;
}

INT VecLLConvert(HVector v, INT type, INT mode, LONG base) { return v && Convert(v, type, mode, base) ? 1 : 0; }

// A result of 1 does not mean that the vector is now compressed: other storage types are left
// alone, and a periodic one stays periodic when nothing would be saved. VectorType tells.
INT VecCompress(HVector v) {
  if (!v) return 0;
  if (v->VectorType != VEC_PERIODIC) return 1;
  return VecLLConvert(v, VEC_COMPRESSED, v->Mode, v->BaseDate);
}

void VecScalarOp(HVector v, double operand, INT op) {
  if (!v || op < 0 || op > 4 || (op == 3 && operand == 0.0)) return;
  for (int i = 0; i < v->CountUsed; ++i) v->Values[i] = op == 4 ? operand : Apply(op, v->Values[i], operand);
}

INT VecUnaryOp(HVector dst, HVector src, INT op) {
  if (!dst || !src || op < 0 || op > 3) return 0;
  Snapshot alias;
  if (src == dst) {
    // With the same vector on both sides, src must keep the values from before the operation while
    // dst changes.
    alias.Take(src);
    src = alias.Vec();
  }
  if (dst->VectorType == VEC_COMPRESSED && !Convert(dst, VEC_PERIODIC, dst->Mode, dst->BaseDate)) return 0;
  if (op == 0) {
    if (dst->VectorType == VEC_PERIODIC && src->VectorType == VEC_PERIODIC && dst->BaseDate == src->BaseDate &&
        dst->CountUsed == src->CountUsed && dst->TimingOpt == src->TimingOpt) {
      dst->InitialValue += src->InitialValue;
      for (int i = 0; i < dst->CountUsed; ++i) {
        dst->Values[i] += src->Values[i];
        if (dst->Codes && src->Codes && dst->Codes[i] == 0) dst->Codes[i] = src->Codes[i];
      }
      return 1;
    }
    return AddByDates(dst, src) ? 1 : 0;
  }
  // Unlike addition, these operations add no dates: src is only looked up at the dates dst already
  // has, starting with its base date for the initial value.
  const double first = VecGetValD(src, dst->BaseDate);
  if (op == 3 && first == 0.0) return 0;
  dst->InitialValue = Apply(op, dst->InitialValue, first);
  for (int i = 0; i < dst->CountUsed; ++i) {
    const double y = VecGetValD(src, ElementDate(dst, i));
    if (op == 3 && y == 0.0) return 0;
    dst->Values[i] = Apply(op, dst->Values[i], y);
  }
  return 1;
}

HVector VecBinaryOp(HVector a, HVector b, INT op, INT) {
  if (!a || !b) return nullptr;
  // Working on a copy leaves a unchanged even when the operation stops part way. The caller owns
  // the result; the last parameter is ignored.
  HVector c = VecCopy(a);
  if (c && !VecUnaryOp(c, b, op)) {
    VecDestroy(c);
    c = nullptr;
  }
  return c;
}

void VecReplaceSelectedVals(HVector v, INT selectCode, double operand, INT newCode, INT op) {
  if (!v || op < 0) return;
  // With bit 8 set the change applies to every used slot whatever its code: op 10 is change 2, a
  // multiplication.
  if (op & 8) {
    const int k = op - 8;
    if (k > 4) return;
    for (int i = 0; i < v->CountUsed; ++i) {
      v->Values[i] = Change(k, v->Values[i], operand);
      if (v->Codes) v->Codes[i] = newCode;
    }
    return;
  }
  if (op > 4) return;
  for (int i = 0; i < v->CountUsed; ++i) {
    // A vector without codes counts as having code 0 throughout, so selectCode 0 selects all its
    // slots and any other selects none.
    if ((v->Codes ? v->Codes[i] : 0) != selectCode) continue;
    v->Values[i] = Change(op, v->Values[i], operand);
    if (v->Codes) v->Codes[i] = newCode;
  }
}

}  // extern "C"
