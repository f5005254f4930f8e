// Small builders shared by the value-vector tests.
#pragma once

#include <memory>
#include <vector>

#include "Dates.h"
#include "Vector.h"

namespace vectest {

using Vec = std::unique_ptr<TVector, void (*)(HVector)>;
inline Vec Own(HVector v) { return Vec(v, &VecDestroy); }

inline LONG J(int d, int m, int y) { return DateToJulian(d, m, y); }

// A periodic vector of the given values on the grid (mode, base); under start timing the initial element is
// slot 0's value, else the given initial value.
inline Vec Periodic(int mode, LONG base, const std::vector<double>& values, int timing = 0, int extraKeys = 0,
                    double initial = VEC_NO_VALUE) {
  const int n = static_cast<int>(values.size());
  const double iv = timing == 0 && n > 0 ? values[0] : initial;
  Vec v = Own(VecLLAlloc(VEC_PERIODIC, mode, n, iv, base, 0, timing, 2, 0, 2, 0, extraKeys, nullptr, 0));
  for (int i = 0; i < n; ++i) VecLLSetValI(v.get(), i, values[i]);
  return v;
}

// A dated vector of (day, value) elements.
inline Vec Dated(int mode, LONG base, const std::vector<std::pair<LONG, double>>& elements, int timing = 0,
                 int extraKeys = 0, double initial = VEC_NO_VALUE) {
  const int n = static_cast<int>(elements.size());
  Vec v = Own(VecLLAlloc(VEC_DATED, mode, n, initial, base, 0, timing, 2, 0, 2, 0, extraKeys, nullptr, 0));
  for (int i = 0; i < n; ++i) {
    VecLLSetDateI(v.get(), i, elements[i].first);
    VecLLSetValI(v.get(), i, elements[i].second);
  }
  return v;
}

inline std::vector<double> Values(HVector v) {
  return std::vector<double>(VecVals(v), VecVals(v) + VecLen(v));
}

inline std::vector<LONG> Dates(HVector v) {
  std::vector<LONG> d;
  for (int i = 0; i < VecLen(v); ++i) d.push_back(VecLLGetDateI(v, i));
  return d;
}

}  // namespace vectest
