// The engine's roundings. Each adds a hundred-millionth before the floor, so a half rounds up (towards plus
// infinity, for negative amounts too) even when the double lies just below it.
#pragma once

#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace NUL {

constexpr double kNudge = 0.00000001;

// floor() by truncation, without a library call. The truncation is exact for every double below 2^63 in size
// (the larger ones, infinities and NaN go to floor()); a zero comes back as +0.
inline double Floor(double v) {
#if defined(__SSE2__)
  // The conversion instruction answers the "integer indefinite" value for what does not fit.
  const long long i = _mm_cvttsd_si64(_mm_set_sd(v));
  if (i == std::numeric_limits<long long>::min()) return std::floor(v);
#else
  if (!(v > -4.0e15 && v < 4.0e15)) return std::floor(v);
  const long long i = static_cast<long long>(v);
#endif
  const double t = static_cast<double>(i);
  return t > v ? t - 1.0 : t;
}

// To the cent.
inline double round2(double x) { return Floor((x + 0.005 + kNudge) * 100.0) / 100.0; }
// The cent rounding some steps write as floor((x + 0.00500001) x 100) / 100.
inline double floorCent(double x) { return Floor((x + 0.00500001) * 100.0) / 100.0; }
// Down to the cent (the modal premium of concept 6).
inline double truncate2(double x) { return Floor((x + kNudge) * 100.0) / 100.0; }
// Rates, to five decimals.
inline double round5(double x) { return Floor((x + 0.000005 + kNudge) * 100000.0) / 100000.0; }
// Exempt-test comparisons, to four decimals.
inline double round4(double x) { return Floor((x + 0.00005 + kNudge) * 10000.0) / 10000.0; }
// Commissions and surrender bases, to the whole dollar.
inline double roundW(double x) { return Floor(x + 0.5 + kNudge); }

// Size band of a layer from its face in thousands: below 100 -> 1, below 1,000 -> 2, else 3.
inline int LayerBandOf(double units) {
  const double u = round5(units);
  return u < 100.0 ? 1 : (u < 1000.0 ? 2 : 3);
}

}  // namespace NUL
