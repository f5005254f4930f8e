// The engine context as the projection sees it, and the walk over the coverages in force.
#pragma once

#include "ContextDraft.h"

namespace ulcalc {

// The coverages in force, in list order: for (int c : InForce(cx)) ...
class InForce {
 public:
  explicit InForce(const UlContext& cx) : cx_(cx) {}
  class Iter {
   public:
    Iter(const UlContext& cx, int c) : cx_(cx), c_(c) {}
    int operator*() const { return c_; }
    Iter& operator++() {
      c_ = cx_.InForceNext[c_];
      return *this;
    }
    bool operator!=(const Iter&) const { return c_ >= 1 && c_ <= cx_.CoverageCount; }

   private:
    const UlContext& cx_;
    int c_;
  };
  Iter begin() const { return Iter(cx_, cx_.InForceNext[0]); }
  Iter end() const { return Iter(cx_, 0); }

 private:
  const UlContext& cx_;
};

// Every coverage in force again, in coverage order, the list ended past CoverageCount.
void RebuildInForceList(UlContext& cx);

}  // namespace ulcalc
