// Real arrays and the point set of the goal-seek object.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "GoalSeek.h"

namespace {

// The header rounded up so that the elements that follow it are aligned.
constexpr size_t kHeaderBytes = (sizeof(RealArray) + alignof(double) - 1) / alignof(double) * alignof(double);

// The tag is set as the last step of RealArrayCreate and cleared before the block is freed; the
// array functions do nothing without it.
bool ValidArray(const RealArray* a) { return a != nullptr && a->tag == REAL_ARRAY_TAG; }

// Slope of points a and b, when the decision difference is not negligible against the result difference.
bool Slope(const double* X, const double* Y, int a, int b, double* s) {
  const double dy = Y[a] - Y[b];
  const double dx = X[a] - X[b];
  // This also catches dx = 0, since dy + 0 equals dy, so the division never has a zero divisor.
  if (IsNegligible(dy, dx)) return false;
  *s = dy / dx;
  return true;
}

// Moves the points first..last one place down (towards position 1).
void ShiftDown(PointSet* s, int first, int last) {
  double* X = s->decisions->elements;
  double* Y = s->results->elements;
  // Goes upwards, so each point is read before its place is overwritten.
  for (int i = first; i <= last; ++i) {
    X[i - 1] = X[i];
    Y[i - 1] = Y[i];
    s->tags[i - 1] = s->tags[i];
  }
}

}  // namespace

extern "C" {

RealArray* RealArrayCreate(INT n) {
  if (n < 0 || n > (1 << 24)) return nullptr;
  // One block holds the header and n + 1 elements, so index n is valid and a single free releases
  // both. calloc leaves the elements at 0.0.
  const size_t bytes = kHeaderBytes + (static_cast<size_t>(n) + 1) * sizeof(double);
  void* block = std::calloc(1, bytes);
  if (block == nullptr) return nullptr;
  auto* a = static_cast<RealArray*>(block);
  a->reserved = 0;
  a->lastIndex = n;
  a->elements = reinterpret_cast<double*>(static_cast<char*>(block) + kHeaderBytes);
  a->tag = REAL_ARRAY_TAG;
  return a;
}

void RealArrayFree(RealArray* array) {
  if (!ValidArray(array)) return;
  array->tag = 0;
  std::free(array);
}

double RealArrayGet(const RealArray* array, INT i) {
  // An index out of range cannot be told from a stored 0.0.
  if (!ValidArray(array) || i < 0 || i > array->lastIndex) return 0.0;
  return array->elements[i];
}

void RealArrayApply(RealArray* array, INT op, INT first, INT last, double v) {
  // Positions count from 1 here: element 0 can be read through RealArrayGet but is not changed. A
  // range that does not fit entirely is ignored rather than cut.
  if (!ValidArray(array) || first < 1 || first > last || last > array->lastIndex) return;
  if (op == 3 && v == 0.0) return;
  double* e = array->elements;
  for (INT i = first; i <= last; ++i) {
    switch (op) {
      case 0: e[i] += v; break;
      case 1: e[i] -= v; break;
      case 2: e[i] *= v; break;
      case 3: e[i] /= v; break;
      case 4: e[i] = v; break;
      default: return;
    }
  }
}

BOOL IsNegligible(double a, double b) {
  // True when b is too small to change a in double precision: 1e16 and 1 give true, 3 and 0.5 give
  // false. The order of the arguments matters.
  return a + b == a;
}

PointSet* PointSetCreate(WORD capacity) {
  // One place more than the capped capacity. A capacity of 10 gives a last index of 11, and
  // PointSetAdd later takes that 1 off again to find its limit.
  const INT room = (capacity > TARGET_MAX_POINTS ? TARGET_MAX_POINTS : capacity) + 1;
  auto* s = static_cast<PointSet*>(std::calloc(1, sizeof(PointSet)));
  if (s == nullptr) return nullptr;
  s->decisions = RealArrayCreate(room);
  s->results = RealArrayCreate(room);
  s->tags = static_cast<INT*>(std::calloc(static_cast<size_t>(room) + 1, sizeof(INT)));
  // The set came zeroed from calloc, so PointSetFree can release one that is only partly built.
  if (s->decisions == nullptr || s->results == nullptr || s->tags == nullptr) {
    PointSetFree(s);
    return nullptr;
  }
  return s;
}

void PointSetFree(PointSet* set) {
  if (set == nullptr) return;
  RealArrayFree(set->decisions);
  RealArrayFree(set->results);
  std::free(set->tags);
  std::free(set);
}

// Keeps the points in positions 1 to count, ordered by rising result, with decisions that do not
// fall along the same order. A point that breaks this is refused.
void PointSetAdd(PointSet* set, WORD capacity, double x, double y, INT tag, INT* rejected) {
  if (set == nullptr || !ValidArray(set->decisions) || !ValidArray(set->results)) return;
  // Never more points than the arrays hold.
  const int room = set->decisions->lastIndex - 1;
  int C = capacity > room ? room : capacity;
  if (C < 1) C = 1;
  double* X = set->decisions->elements;
  double* Y = set->results->elements;
  INT* T = set->tags;
  int count = set->count;
  if (count > C) count = C;
  int pos;
  if (count == 0) {
    pos = 1;
    X[1] = x;
    Y[1] = y;
    T[1] = tag;
    count = 1;
  } else {
    // p ends at the first point whose result is not below y, or at count + 1 when all are below.
    int p = count + 1;
    while (p > 1 && Y[p - 1] >= y) --p;
    // With points (1, -5) and (2, 3), adding (3, 1) gives p = 2, but the decision 2 there is below
    // 3, so the set stays unchanged.
    if ((p <= count && X[p] < x) || (p > 1 && X[p - 1] > x)) {
      if (rejected) *rejected = 1;
      return;
    }
    // An equal result replaces the old decision and tag instead of adding a point. It is reported
    // as rejected, yet bracket and kink are still updated.
    if (p <= count && Y[p] == y) {
      X[p] = x;
      T[p] = tag;
      if (rejected) *rejected = 1;
      pos = p;
    } else {
      if (count == C) {
        // A full set gives up the end farther from the sign change. Results -9, -2, 4 drop the
        // first, since -2 is negative and 4 < 9; otherwise the last point goes.
        const bool dropFirst = (count >= 2 && Y[2] < 0 && Y[count] < -Y[1]) || (count >= 2 && Y[count - 1] < 0);
        if (dropFirst) {
          ShiftDown(set, 2, count);
          if (p > 1) --p;
        }
        --count;
        // A new top point whose neighbour was just dropped would leave a gap; it takes the freed
        // place instead.
        if (p > count + 1) p = count + 1;
      }
      // Goes downwards from the top so that no point is overwritten before it is moved.
      for (int i = count; i >= p; --i) {
        X[i + 1] = X[i];
        Y[i + 1] = Y[i];
        T[i + 1] = T[i];
      }
      X[p] = x;
      Y[p] = y;
      T[p] = tag;
      ++count;
      pos = p;
    }
  }
  set->count = static_cast<WORD>(count);
  // The upper end of the interval seen from the new point: itself when y is not negative, else the
  // next position, which is count + 1 if the new point is the last.
  set->bracket = static_cast<BYTE>(y >= 0 ? pos : pos + 1);
  set->kink = PointSetKink(set);
}

BOOL PointSetKink(const PointSet* set) {
  if (set == nullptr) return FALSE;
  const int count = set->count;
  const int k = set->bracket;
  // The three slopes use points k - 2 to k + 1, which must all exist.
  if (count < 4 || k < 3 || k > count - 1) return FALSE;
  const double* X = set->decisions->elements;
  const double* Y = set->results->elements;
  double s1, s2, s3;
  if (!Slope(X, Y, k - 2, k - 1, &s1) || !Slope(X, Y, k - 1, k, &s2) || !Slope(X, Y, k, k + 1, &s3)) return FALSE;
  const double top = std::fmax(s1, std::fmax(s2, s3));
  // Slopes 1, 5, 1 change by 4 + 4 = 8, more than the steepest 5, so this is a kink; slopes 2, 3,
  // 4 change by 2, less than 4, so it is not.
  return std::fabs(s2 - s1) + std::fabs(s3 - s2) > top;
}

}  // extern "C"
