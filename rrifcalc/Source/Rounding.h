// The engine's roundings of amounts.
#pragma once

#include <cmath>

namespace rrif {

// Down to the cent.
inline double centsDown(double v) { return std::floor((v + 1e-8) / 0.01) * 0.01; }
// To the nearest cent.
inline double centsRound(double v) { return std::floor((v + 0.005 + 1e-8) / 0.01) * 0.01; }
// To the nearest multiple of 0.12 (twelve equal monthly cents).
inline double r12(double v) { return std::floor((v + 0.06 + 1e-8) / 0.12) * 0.12; }
// Down to a step (the CSV export's rate and fund values).
inline double downTo(double v, double step) { return std::floor((v + 1e-8) / step) * step; }

}  // namespace rrif
