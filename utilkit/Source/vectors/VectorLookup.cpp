// Value vectors: the value and code over a day or a period, the date readers and the run finder.
#include <algorithm>
#include <cstdint>

#include "VectorImpl.h"

using namespace pln::vec;

namespace {

// The value at day s on the line through (d1, y1) and (d2, y2); 0.0 when the days are equal.
double OnLine(LONG d1, double y1, LONG d2, double y2, LONG s) {
  if (d1 == d2) return 0.0;
  const double slope = (y2 - y1) / (static_cast<double>(d2) - d1);
  const double intercept = y1 - d1 * slope;
  return s * slope + intercept;
}

// Options 0, 1 and 4 of the rules before and after the elements: 0.0, or no value, with code 0.
bool Blank(int option, double* value) {
  if (option == 1 || option == 4) *value = kNoValue;
  return option == 0 || option == 1 || option == 4;
}

void Retrospection(const Elements& el, LONG s, double* value, INT* code) {
  const TVector* v = el.v;
  if (Blank(v->RetrospectionOpt, value)) return;
  switch (v->RetrospectionOpt) {
    case 2:
      if (EndTimed(v)) {
        *value = v->InitialValue;
        *code = v->InitialCode;
      } else {
        el.ValCode(0, value, code);
      }
      return;
    case 3: {
      double y0;
      INT c0;
      el.ValCode(0, &y0, &c0);
      if (EndTimed(v)) {
        *value = OnLine(v->BaseDate, v->InitialValue, el.Date(0), y0, s);
        *code = v->InitialCode;
      } else {
        *value = el.n == 1 ? y0 : OnLine(el.Date(0), y0, el.Date(1), el.Val(1), s);
        *code = c0;
      }
      return;
    }
    default:
      return;
  }
}

void Prospection(const Elements& el, LONG s, double* value, INT* code) {
  const int last = el.n - 1;
  if (Blank(el.v->ProspectionOpt, value)) return;
  switch (el.v->ProspectionOpt) {
    case 2:
      el.ValCode(last, value, code);
      return;
    case 3: {
      double y;
      el.ValCode(last, &y, code);
      *value = last == 0 ? y : OnLine(el.Date(last - 1), el.Val(last - 1), el.Date(last), y, s);
      return;
    }
    default:
      return;
  }
}

// The requested period is finer than the grid; k is the last element dated on or before s. Where the rule
// asks for an element after the last one, s is the last element's date and that element's value holds.
void Propagation(const Elements& el, int k, LONG s, LONG e, double* value, INT* code) {
  const TVector* v = el.v;
  const bool end = EndTimed(v);
  const int next = k + 1 < el.n ? k + 1 : k;
  switch (v->PropagationOpt) {
    case 0:
    case 1: {
      const LONG d = el.Date(k);
      if (d >= s && d <= e) el.ValCode(k, value, code);
      else if (v->PropagationOpt == 1) *value = kNoValue;
      return;
    }
    case 2:
      el.ValCode(end ? k - 1 : k, value, code);
      return;
    case 3:
      el.ValCode(end ? k : next, value, code);
      return;
    case 4: {
      double yk;
      el.ValCode(k, &yk, code);
      if (end) *value = OnLine(el.Date(k - 1), el.Val(k - 1), el.Date(k), yk, s);
      else *value = next == k ? yk : OnLine(el.Date(k), yk, el.Date(next), el.Val(next), s);
      return;
    }
    default:
      return;
  }
}

void Quantization(const Elements& el, int first, int last, bool any, double* value, INT* code) {
  const int opt = el.v->QuantizationOpt;
  if (!any) {
    if (opt == 2 || opt == 3) el.ValCode(first, value, code);
    return;
  }
  switch (opt) {
    case 0:
    case 1: {
      double sum;
      el.ValCode(first, &sum, code);
      for (int i = first + 1; i <= last; ++i) sum += el.Val(i);
      *value = opt == 0 ? sum : sum / (last - first + 1);
      return;
    }
    case 2:
      el.ValCode(first, value, code);
      return;
    case 3:
      el.ValCode(last, value, code);
      return;
    case 4:
    case 5: {
      int best = first;
      double bestValue = el.Val(first);
      for (int i = first + 1; i <= last; ++i) {
        const double x = el.Val(i);
        if (opt == 4 ? x < bestValue : x > bestValue) {
          best = i;
          bestValue = x;
        }
      }
      el.ValCode(best, value, code);
      return;
    }
    default:
      return;
  }
}

void Aggregate(const Elements& el, LONG s, LONG e, double* value, INT* code) {
  int first = -1, last = -1;
  const bool any = el.InPeriod(s, e, &first, &last);
  Quantization(el, first, last, any, value, code);
}

LONG Shifted(LONG x, LONG by) { return static_cast<LONG>(static_cast<uint32_t>(x) + static_cast<uint32_t>(by)); }

// Period p of mode from base of a vector with elements; given (when not null) holds the days period p and period
// p + 1 start on.
void LookupSpan(const TVector* v, const Elements& el, LONG base, INT mode, INT p, const LONG* given, double* value,
                INT* code) {
  *value = 0.0;
  *code = 0;
  if (el.n <= 0) return;
  // Reading a periodic vector on its own grid: period p holds exactly element p.
  if (v->VectorType == VEC_PERIODIC && base == v->BaseDate && mode == v->Mode && el.rising && p >= 0 && p < el.n) {
    Quantization(el, p, p, true, value, code);
    return;
  }
  LONG s, e;
  if (given) {
    s = given[0];
    e = given[1] - 1;
  } else {
    const pln::ModPeriodDates from(base, mode);
    s = from.At(p);
    e = from.At(Shifted(p, 1)) - 1;
  }
  const LONG f = v->BaseDate;
  if (e < f) return Retrospection(el, s, value, code);
  if (s < f) return Aggregate(el, s, e, value, code);
  if (s > el.Date(el.n - 1)) return Prospection(el, s, value, code);
  if (mode > v->Mode) return Propagation(el, std::max(el.FirstAfter(s) - 1, 0), s, e, value, code);
  Aggregate(el, s, e, value, code);
}

void Lookup(const TVector* v, LONG base, INT mode, INT p, double* value, INT* code) {
  if (v->CountUsed <= 0) {
    *value = v->InitialValue;
    *code = v->InitialCode;
    return;
  }
  LookupSpan(v, Elements(v), base, mode, p, nullptr, value, code);
}

// The date of the first logical element dated after the day; the no-date value when there is none.
LONG NextEvent(const TVector* v, LONG day) {
  const Elements el(v);
  const int i = el.FirstAfter(day);
  return i < el.n ? el.Date(i) : kNoDate;
}

LONG GridDateFrom(const TVector* v, LONG base, INT mode, INT p) {
  if (v->TimingOpt == 0) return AdjustJulianByModPeriods(base, p, mode);
  if (v->TimingOpt == 1) return AdjustJulianByModPeriods(base, Shifted(p, 1), mode) - 1;
  return 0;
}

void EventRange(const Elements& el, LONG day, LONG* end, double* value, INT* code) {
  const TVector* v = el.v;
  LONG runEnd = VEC_OPEN_END;
  double x = 0.0;
  INT c = 0;
  auto nextEvent = [&el](LONG d) {
    const int i = el.FirstAfter(d);
    return i < el.n ? el.Date(i) : kNoDate;
  };
  // Reached only with an element, so with a used slot: Lookup's reading of day d.
  auto valueOn = [&](LONG d) { LookupSpan(v, el, d, 8, 0, nullptr, &x, &c); };
  const LONG first = nextEvent(1);
  // The next element's date after d, less one: the last day of the run that d is in.
  auto lastDayBefore = [&nextEvent](LONG d) {
    const LONG next = nextEvent(d);
    return (next == kNoDate ? VEC_OPEN_END : next) - 1;
  };
  if (first == kNoDate) {
    // No element: one open run.
  } else if (day < first) {
    switch (v->RetrospectionOpt) {
      case 0:
        runEnd = first - 1;
        break;
      case 1:
      case 4:
        runEnd = first - 1;
        x = kNoValue;
        break;
      case 2: {
        valueOn(first);
        const LONG next = nextEvent(first);
        runEnd = next == kNoDate ? VEC_OPEN_END : next - 1;
        break;
      }
      default:
        // The value changes from day to day: the run is the day itself.
        runEnd = day;
        x = kNoValue;
        break;
    }
  } else if (day > (v->VectorType == VEC_PERIODIC ? el.Date(el.n - 1) : VecGetEndDate(const_cast<TVector*>(v)))) {
    if (v->ProspectionOpt == 0 || v->ProspectionOpt == 2) valueOn(day);
    else x = kNoValue;
  } else {
    valueOn(day);
    switch (v->PropagationOpt) {
      case 0:
        runEnd = x == 0.0 ? lastDayBefore(day) : day;
        break;
      case 1:
        runEnd = x == kNoValue ? lastDayBefore(day) : day;
        break;
      case 2:
      case 3:
        runEnd = lastDayBefore(day);
        break;
      default:
        // Interpolated values change from day to day: the run is the day itself.
        runEnd = day;
        break;
    }
  }
  if (end) *end = runEnd;
  if (value) *value = x;
  if (code) *code = c;
}

}  // namespace

extern "C" {

void VecGetValForPeriod(INT p, HVector v, LONG base, INT mode, double* value, INT* code) {
  double x = 0.0;
  INT c = 0;
  if (v) Lookup(v, base, mode, p, &x, &c);
  if (value) *value = x;
  if (code) *code = c;
}

double VecGetValD(HVector v, LONG day) {
  double x = 0.0;
  INT c;
  if (v) Lookup(v, day, 8, 0, &x, &c);
  return x;
}

double* VecGetValDRR(HVector v, LONG day, double* out) {
  if (!v || !out) return nullptr;
  *out = VecGetValD(v, day);
  return out;
}

INT VecGetCodeD(HVector v, LONG day) {
  double x;
  INT c = 0;
  if (v) Lookup(v, day, 8, 0, &x, &c);
  return c;
}

void VecGetValCodeD(HVector v, LONG day, double* value, INT* code) {
  if (v && value && code) Lookup(v, day, 8, 0, value, code);
}

double VecGetValP(HVector v, LONG base, INT mode, INT p) {
  double x = 0.0;
  INT c;
  if (v) Lookup(v, base, mode, p, &x, &c);
  return x;
}

double* VecGetValPRR(HVector v, LONG base, INT mode, INT p, double* out) {
  if (!v || !out) return nullptr;
  *out = VecGetValP(v, base, mode, p);
  return out;
}

INT VecGetCodeP(HVector v, LONG base, INT mode, INT p) {
  double x;
  INT c = 0;
  if (v) Lookup(v, base, mode, p, &x, &c);
  return c;
}

void VecGetValCodeP(HVector v, LONG base, INT mode, INT p, double* value, INT* code) {
  if (v && value && code) Lookup(v, base, mode, p, value, code);
}

void VecGetValCodeGrid(HVector v, const LONG* starts, INT mode, INT count, double* values, INT* codes) {
  if (!starts || !values || !codes || count <= 0) return;
  if (!v || v->CountUsed <= 0) {
    std::fill(values, values + count, v ? v->InitialValue : 0.0);
    std::fill(codes, codes + count, v ? v->InitialCode : 0);
    return;
  }
  Elements el(v);
  // The periods' lookups read the same grid dates again and again: each is worked out once.
  LONG memo[kMemoDates];
  el.KeepDates(memo);
  for (INT p = 0; p < count; ++p) LookupSpan(v, el, starts[0], mode, p, starts + p, values + p, codes + p);
}

double VecLLGetValP(HVector v, INT mode, INT p) {
  if (!v) return 0.0;
  const LONG base = EndTimed(v) ? AdjustJulianByModPeriods(v->BaseDate, 1, mode) - 1 : v->BaseDate;
  return VecGetValP(v, base, mode, p);
}

double* VecLLGetValPRR(HVector v, INT mode, INT p, double* out) {
  if (!v || !out) return nullptr;
  *out = VecLLGetValP(v, mode, p);
  return out;
}

INT VecLLGetCodeP(HVector v, INT mode, INT p) { return v ? VecGetCodeP(v, v->BaseDate, mode, p) : 0; }

void VecLLGetValCodeP(HVector v, INT mode, INT p, double* value, INT* code) {
  if (v) VecGetValCodeP(v, v->BaseDate, mode, p, value, code);
}

LONG VecGetDateP(HVector v, LONG base, INT mode, INT p) { return v ? GridDateFrom(v, base, mode, p) : 0; }

LONG VecLLGetDateP(HVector v, INT mode, INT p) { return v ? GridDateFrom(v, v->BaseDate, mode, p) : 0; }

LONG VecGetEndDate(HVector v) {
  if (!v) return 0;
  if (v->CountUsed <= 0) return v->VectorType >= VEC_PERIODIC && v->VectorType <= VEC_COMPRESSED ? kNoDate : 0;
  if (v->VectorType == VEC_PERIODIC) return GridDate(v, v->CountUsed - 1);
  if (HasDates(v)) return v->Dates[v->CountUsed - 1];
  return 0;
}

LONG VecGetNextEvent(HVector v, LONG day) { return v ? NextEvent(v, day) : kNoDate; }

void VecGetEventRange(HVector v, LONG day, LONG* end, double* value, INT* code) {
  if (v) EventRange(Elements(v), day, end, value, code);
}

}  // extern "C"

namespace pln::vec {

namespace {
bool g_bandSearch = true;
}  // namespace

void SetBandSearch(bool on) { g_bandSearch = on; }
bool BandSearch() { return g_bandSearch; }

RunReader::RunReader(const TVector* v) : elements_(v) { elements_.KeepDates(memo_); }

void RunReader::Range(LONG day, LONG* end, double* value, INT* code) const {
  EventRange(elements_, day, end, value, code);
}

}  // namespace pln::vec
