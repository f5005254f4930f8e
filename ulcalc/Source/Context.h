// The engine context as the projection sees it, and the walk over the coverages in force.
#pragma once

#include <algorithm>

#include "EngineContext.h"

namespace NUL {

static_assert(kYearCount == kYears && kFundSlotCount == kFundSlots, "the projection's arrays follow the context");

// The coverages the projection carries: 1 ... min(CoverageCount, 6).
inline int CoverageTotal(const UlContext& cx) { return std::clamp(cx.CoverageCount, 0, kProjectedCoverages); }

// The coverages in force, in list order: for (int c : InForce(cx)) ...
class InForce {
 public:
  explicit InForce(const UlContext& cx) : cx_(cx), end_(CoverageTotal(cx)) {}
  class Iter {
   public:
    Iter(const UlContext& cx, int c, int end) : cx_(cx), c_(c), end_(end) {}
    int operator*() const { return c_; }
    Iter& operator++() {
      c_ = cx_.InForceNext[c_];
      return *this;
    }
    bool operator!=(const Iter&) const { return c_ >= 1 && c_ <= end_; }

   private:
    const UlContext& cx_;
    int c_;
    int end_;
  };
  Iter begin() const { return Iter(cx_, cx_.InForceNext[0], end_); }
  Iter end() const { return Iter(cx_, 0, end_); }

 private:
  const UlContext& cx_;
  int end_;
};

// Every coverage in force again, in coverage order, the list ended past the last coverage.
void RebuildInForceList(UlContext& cx);

// The monthly fee of a coverage (0: the policy) as the rate file gives it; the file has fees for 0 ... 5.
inline double FeeOf(const UlContext& cx, int c) { return c >= 0 && c < 6 ? cx.CoverageFee[c] : 0.0; }

}  // namespace NUL
