// Inside the value vectors: the block, the budget, the layout of the arrays and the logical elements.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Dates.h"
#include "Vector.h"

namespace pln::vec {

constexpr double kNoValue = VEC_NO_VALUE;
constexpr LONG kNoDate = VEC_NO_DATE;

// Bytes of the array area in memory: the budget's arrays plus the in-memory extra-key records, which are one
// byte longer than their packed form, with room for alignment.
constexpr int kMaxExtraKeys = (VEC_BUDGET - VEC_HEADER_BYTES) / VEC_EXTRA_KEY_BYTES;
constexpr size_t kDataBytes = (VEC_BUDGET - VEC_HEADER_BYTES) + kMaxExtraKeys * 2 + 16;

// One vector's block: the stored-size word lies just before the header, the arrays follow it.
struct alignas(8) Block {
  char pad[6];
  WORD storedSize;
  TVector header;
  alignas(8) unsigned char data[kDataBytes];
};
static_assert(offsetof(Block, header) == offsetof(Block, storedSize) + sizeof(WORD));

inline Block* BlockOf(TVector* v) {
  return reinterpret_cast<Block*>(reinterpret_cast<char*>(v) - offsetof(Block, header));
}
inline const Block* BlockOf(const TVector* v) {
  return reinterpret_cast<const Block*>(reinterpret_cast<const char*>(v) - offsetof(Block, header));
}

inline bool HasDates(int type) { return type == VEC_DATED || type == VEC_COMPRESSED; }
inline bool HasDates(const TVector* v) { return HasDates(v->VectorType); }
inline bool HasCodes(const TVector* v) { return v->ExtraKeyCount > 0; }
inline bool EndTimed(const TVector* v) { return v->TimingOpt == 1; }

// Largest slot count any layout can hold: the budget's bytes after the header at 8 bytes a slot.
constexpr int kMaxSlots = (VEC_BUDGET - VEC_HEADER_BYTES) / 8;

// Bytes a layout takes by the budget rule, counted in 64 bits so that no count read from outside can wrap it.
inline long long NeedBytes(long long slots, long long extraKeys, int type) {
  return VEC_HEADER_BYTES + VEC_EXTRA_KEY_BYTES * extraKeys + 8 * slots + (extraKeys > 0 ? 4 * slots : 0) +
         (HasDates(type) ? 4 * slots : 0);
}
// Counts beyond the budget are refused before any arithmetic on them.
inline bool Fits(int slots, int extraKeys, int type) {
  return slots >= 0 && slots <= kMaxSlots && extraKeys >= 0 && extraKeys <= kMaxExtraKeys &&
         NeedBytes(slots, extraKeys, type) <= VEC_BUDGET;
}
// Bytes of a layout that fits (at most VEC_BUDGET).
inline int Need(int slots, int extraKeys, int type) { return static_cast<int>(NeedBytes(slots, extraKeys, type)); }

// Points the array fields of h into data for its capacity, type and extra-key count; the bytes the arrays take.
size_t LayOut(TVector& h, unsigned char* data);
// Sets the stored-size word for the current layout.
void StoreSize(TVector* v);
// Copies header and arrays of src into the block of dst (dst and src may share no block).
void CopyContent(TVector* dst, const TVector* src);
// A new uninitialised block; null when there is no memory.
TVector* NewBlock();
void FreeBlock(TVector* v);

// The whole content of a vector on the stack: a readable copy, and the means to put the vector back.
struct Snapshot {
  Block block;
  TVector* Vec() { return &block.header; }
  void Take(const TVector* v) { CopyContent(&block.header, v); }
  void Restore(TVector* v) const { CopyContent(v, &block.header); }
};

// Resizes to exactly n slots of the given type (kept values when the type stays); false when it does not fit.
bool Resize(TVector* v, int n, int type);
// Makes room for needed slots by the growth step; false when it does not fit.
bool Grow(TVector* v, int needed);
// Inserts a slot at i in a dated or compressed vector, growing first.
bool InsertSlot(TVector* v, int i, LONG date, double value, INT code);

// Grid date of index i of the vector's own grid (its BaseDate, Mode and timing).
inline LONG GridDate(const TVector* v, int i) {
  if (EndTimed(v)) return AdjustJulianByModPeriods(v->BaseDate, i + 1, v->Mode) - 1;
  return AdjustJulianByModPeriods(v->BaseDate, i, v->Mode);
}

int LogicalCount(const TVector* v);
// Date, value and code of logical element i (-1 is the initial element).
LONG ElementDate(const TVector* v, int i);
void ElementValCode(const TVector* v, int i, double* value, INT* code);

// ElementValCode with element i's grid date given by dateOf(i), asked only of a compressed vector.
template <class DateOf>
void ElementValCodeBy(const TVector* v, int i, DateOf dateOf, double* value, INT* code) {
  int slot = i;
  if (i >= 0 && v->VectorType == VEC_COMPRESSED) {
    // The stored change point with that day number, else the last one before it.
    const LONG d = dateOf(i);
    slot = static_cast<int>(std::upper_bound(v->Dates, v->Dates + v->CountUsed, d) - v->Dates) - 1;
  }
  if (slot < 0) {
    *value = v->InitialValue;
    *code = v->InitialCode;
    return;
  }
  *value = v->Values[slot];
  *code = v->Codes ? v->Codes[slot] : 0;
}

// 1 January 1600 and 1 January 2500: a grid starting between them keeps every date of its first 500 years
// inside the calendar's range, so its dates rise strictly with the index.
constexpr LONG kGridFirst = 584023;
constexpr LONG kGridLast = 912742;

// Mean days per period of each payment mode, for a first guess of an index from a date.
constexpr double kDaysPerPeriod[9] = {0, 365.2425, 365.2425 / 2, 365.2425 / 4, 365.2425 / 12, 365.2425 / 24, 14, 7, 1};

// Grid dates a lookup of many periods keeps (the first ones of the vector).
constexpr int kMemoDates = 512;

// Whether a long grid is searched by its band of calendar dates (below) rather than walked from element 0:
// on, except where a test compares the two.
PLN_EXPORT void SetBandSearch(bool on);
PLN_EXPORT bool BandSearch();

// The logical elements of one vector, read for one lookup (VectorLookup.cpp).
struct Elements {
  const TVector* v;
  int n;
  bool grid;    // periodic or compressed: element dates are the grid dates
  bool rising;  // those grid dates rise strictly with the index, so bounds may be searched
  bool end;     // end-timed: element i ends the grid's period i
  pln::ModPeriodDates periods;  // the grid's dates from its base date (a dated vector has none)

  explicit Elements(const TVector* vec)
      : v(vec),
        n(LogicalCount(vec)),
        grid(vec->VectorType != VEC_DATED),
        end(EndTimed(vec)),
        periods(grid ? vec->BaseDate : kNoDate, vec->Mode) {
    const int mode = vec->Mode;
    rising = grid && mode >= 1 && mode <= 8 && vec->BaseDate >= kGridFirst && vec->BaseDate <= kGridLast &&
             n < 500 * PeriodsPerMode(mode);
    if (grid && !rising && n > kMemoDates && mode >= 1 && mode <= 8 && BandSearch()) FindBand();
  }
  // Grid dates already worked out, for lookups that read many periods of one vector: memo[i] for i < memoCount,
  // kUnset until it is asked for.
  static constexpr LONG kUnset = INT32_MIN;
  LONG* memo = nullptr;
  int memoCount = 0;
  // Keeps the grid dates the lookups that follow work out in `into` (kMemoDates entries).
  void KeepDates(LONG* into) {
    if (!grid) return;
    memoCount = std::min(n, kMemoDates);
    memo = into;
    std::fill(memo, memo + memoCount, kUnset);
  }

  // ElementDate(v, i), the grid's dates from the base date split once.
  LONG Date(int i) const {
    if (i < 0) return v->BaseDate;
    if (!grid) return v->Dates[i];
    if (i < memoCount) {
      LONG& d = memo[i];
      if (d == kUnset) d = GridDateOf(i);
      return d;
    }
    return GridDateOf(i);
  }
  LONG GridDateOf(int i) const { return end ? periods.At(i + 1) - 1 : periods.At(i); }
  // ElementValCode(v, i, ...).
  void ValCode(int i, double* value, INT* code) const {
    ElementValCodeBy(v, i, [this](int k) { return Date(k); }, value, code);
  }
  double Val(int i) const {
    double x;
    INT c;
    ValCode(i, &x, &c);
    return x;
  }

  int Guess(LONG day) const {
    const double periods = (static_cast<double>(day) - v->BaseDate) / kDaysPerPeriod[v->Mode];
    if (periods <= 0) return 0;
    return periods >= n ? n : static_cast<int>(periods);
  }
  // The first element dated on or after the day (n when none), by dates that rise.
  int FirstOnOrAfter(LONG day) const {
    int g = Guess(day);
    while (g > 0 && Date(g - 1) >= day) --g;
    while (g < n && Date(g) < day) ++g;
    return g;
  }
  // A grid too long to rise throughout (a compressed vector whose change points lie centuries apart): a grid
  // date is a real date only while it lies in the calendar's years, and such dates rise strictly with the
  // index; before and after them every grid date is `outside` (0, or -1 when end-timed). The real ones are
  // elements [bandFrom, bandTo). Searches over the band then give what the walk from element 0 gives.
  bool banded = false;
  int bandFrom = 0, bandTo = 0;
  LONG outside = 0;

  // The first index in [lo, hi) of the band whose date passes the test `after` (false, then true along the
  // band); hi when none.
  template <class After>
  int SearchBand(int lo, int hi, After after) const {
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (after(Date(mid))) hi = mid;
      else lo = mid + 1;
    }
    return lo;
  }
  void FindBand() {
    outside = end ? -1 : 0;
    // Where an out-of-calendar date lies, told by the index: a grid takes far more than the 1,400 calendar
    // years to pass from before 1600 to after 3000, so an index whose mean date falls in 2300 or later is past
    // the band, and one before it is ahead of the band.
    const double perPeriod = kDaysPerPeriod[v->Mode];
    const double middle = 839981.0;  // 1 January 2300
    auto pastMiddle = [&](int i) { return v->BaseDate + (static_cast<double>(i) + (end ? 1 : 0)) * perPeriod >= middle; };
    auto real = [&](int i) { return GridDateOf(i) > 0; };
    // First index that is in the band or past it; then the first past it.
    int lo = 0, hi = n;
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (real(mid) || pastMiddle(mid)) hi = mid;
      else lo = mid + 1;
    }
    bandFrom = lo;
    hi = n;
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (!real(mid)) hi = mid;
      else lo = mid + 1;
    }
    bandTo = lo;
    banded = true;
  }

  // The first element dated after the day (n when none): the walk from element 0 stops there.
  int FirstAfter(LONG day) const {
    if (banded) {
      if (n <= 0) return n;
      if (outside > day) return 0;  // every date is at least `outside`
      const int i = SearchBand(bandFrom, bandTo, [day](LONG d) { return d > day; });
      return i < bandTo ? i : n;
    }
    if (rising) {
      int g = Guess(day);
      while (g > 0 && Date(g - 1) > day) --g;
      while (g < n && Date(g) <= day) ++g;
      return g;
    }
    int i = 0;
    while (i < n && Date(i) <= day) ++i;
    return i;
  }
  // Walks the elements from 0, skipping those dated before s and stopping at the first dated after e: the
  // elements within [s, e] run from first to last; with none, first is the element before the stop.
  bool InPeriod(LONG s, LONG e, int* first, int* last) const {
    if (rising && s <= e) {
      const int lo = FirstOnOrAfter(s);
      const int hi = lo < n && Date(lo) <= e ? FirstAfter(e) : lo;
      if (lo < hi) {
        *first = lo;
        *last = hi - 1;
        return true;
      }
      *first = hi - 1;
      *last = hi;
      return false;
    }
    if (banded) return InPeriodByBand(s, e, first, last);
    int i = 0;
    bool any = false;
    for (; i < n; ++i) {
      const LONG d = Date(i);
      if (d < s) continue;
      if (d > e) break;
      if (!any) *first = i;
      *last = i;
      any = true;
    }
    if (!any) {
      *first = i - 1;
      *last = i;
    }
    return any;
  }
  // InPeriod's walk over a banded grid: it stops at the first element dated after e, and the elements before
  // that stop dated on or after s are the ones within the period.
  bool InPeriodByBand(LONG s, LONG e, int* first, int* last) const {
    const int stop = FirstAfter(e);
    const bool outsideIn = outside >= s;  // `outside` <= e whenever an element lies before the stop
    const int headEnd = std::min(bandFrom, stop), bandEnd = std::min(bandTo, stop);
    const int inBand = bandFrom < bandEnd ? SearchBand(bandFrom, bandEnd, [s](LONG d) { return d >= s; }) : bandEnd;
    int lo = -1, hi = -1;
    if (outsideIn && headEnd > 0) lo = 0;
    else if (inBand < bandEnd) lo = inBand;
    else if (outsideIn && stop > bandTo) lo = bandTo;
    if (outsideIn && stop > bandTo) hi = stop - 1;
    else if (inBand < bandEnd) hi = bandEnd - 1;
    else if (outsideIn && headEnd > 0) hi = headEnd - 1;
    if (lo < 0) {
      *first = stop - 1;
      *last = stop;
      return false;
    }
    *first = lo;
    *last = hi;
    return true;
  }
};

// The runs of one vector read one after another, each as VecGetEventRange reads it, with the vector's
// elements and grid dates read once for them all; the vector must not change while it is read.
class PLN_EXPORT RunReader {
 public:
  explicit RunReader(const TVector* v);
  RunReader(const RunReader&) = delete;
  RunReader& operator=(const RunReader&) = delete;
  void Range(LONG day, LONG* end, double* value, INT* code) const;

 private:
  Elements elements_;
  LONG memo_[kMemoDates];
};

}  // namespace pln::vec
