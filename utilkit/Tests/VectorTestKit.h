// Small builders shared by the value-vector tests.
#pragma once

#include <cstdint>
#include <cstring>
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

// A vector image made by hand, byte by byte: the header fields as given (counts included, true or not), then
// the arrays as given, then the extra-key records as zeros.
struct HandImage {
  int type = VEC_COMPRESSED;
  int mode = 1;
  int avail = 0;
  int used = 0;
  int extraKeys = 0;
  int quantization = 2;
  LONG base = 0;
  double initial = VEC_NO_VALUE;
  std::vector<double> values;
  std::vector<LONG> dates;
  std::vector<INT> codes;
  int keyRecords = 0;

  // A compressed vector of (change point, value) pairs, its base at the first.
  static HandImage Compressed(int mode, const std::vector<std::pair<LONG, double>>& points) {
    HandImage h;
    h.mode = mode;
    h.avail = h.used = static_cast<int>(points.size());
    h.base = points.empty() ? 0 : points[0].first;
    for (const auto& [d, x] : points) {
      h.dates.push_back(d);
      h.values.push_back(x);
    }
    return h;
  }

  std::vector<BYTE> Bytes() const {
    std::vector<BYTE> b(VEC_HEADER_BYTES, 0);
    auto i32 = [&](size_t at, int32_t x) {
      if (b.size() < at + 4) b.resize(at + 4);
      for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(static_cast<uint32_t>(x) >> (8 * i));
    };
    auto f64 = [&](size_t at, double x) {
      uint64_t u;
      std::memcpy(&u, &x, 8);
      if (b.size() < at + 8) b.resize(at + 8);
      for (int i = 0; i < 8; ++i) b[at + i] = static_cast<BYTE>(u >> (8 * i));
    };
    i32(4, 1);  // version
    i32(8, type);
    i32(12, mode);
    i32(16, avail);
    i32(20, used);
    f64(36, initial);
    i32(44, base);
    i32(56, quantization);
    i32(64, 2);  // propagation
    i32(90, extraKeys);
    for (double x : values) f64(b.size(), x);
    for (LONG d : dates) i32(b.size(), d);
    for (INT c : codes) i32(b.size(), c);
    b.resize(b.size() + static_cast<size_t>(VEC_EXTRA_KEY_BYTES) * keyRecords, 0);
    return b;
  }
};

}  // namespace vectest
