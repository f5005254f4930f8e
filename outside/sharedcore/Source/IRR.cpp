#include "sharedcore/IRR.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Where the rate is looked for when Newton's iteration fails: the scale is searched from the bottom for the
// first change of sign, which is then bisected.
const double kScale[] = {-1.0, -0.5, 0.0, 0.5, 1.0, 2.0, 5.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6};
constexpr int kMaxHalvings = 200;

// The payments of the months of a span (those from `paid` on are nil) grown to the end of its last month at the
// yearly rate r, less the value: the function whose root is the span's rate. dOut (when given) receives its
// derivative in r.
struct Span {
  const double* pay;
  int paid;
  int months;
  double value;
};

double shortfall(const Span& s, double r, double* dOut) {
  double v = r <= -1.0 ? 0.0 : std::pow(1.0 + r, 1.0 / 12.0);  // one month's growth
  double acc = 0.0, dacc = 0.0;                                  // Horner's sums for the value and d/dv
  for (int m = 0; m < s.months; ++m) {
    double sum = m < s.paid ? acc + s.pay[m] : acc;
    dacc = dacc * v + sum;
    acc = sum * v;
  }
  if (dOut) *dOut = r <= -1.0 ? 0.0 : dacc * v / (12.0 * (1.0 + r));
  return acc - s.value;
}

int signOf(double f) { return f > 0 ? 1 : (f < 0 ? -1 : 0); }

bool newton(const Span& s, double guess, double tol, int steps, double& rate) {
  double r = guess;
  for (int i = 0; i < steps; ++i) {
    double d = 0.0;
    double f = shortfall(s, r, &d);
    if (!std::isfinite(f) || !std::isfinite(d) || d == 0.0) return false;
    double next = r - f / d;
    if (!std::isfinite(next) || next > kScale[std::size(kScale) - 1]) return false;
    if (next <= -1.0) next = (r - 1.0) / 2.0;  // halfway to -1: stay where the rate means something
    if (std::fabs(next - r) < tol) {
      // Small steps also creep toward -1 when no rate fits: take the rate only when a root lies within tol.
      double below = shortfall(s, std::max(-1.0, next - tol), nullptr);
      double above = shortfall(s, next + tol, nullptr);
      if (signOf(below) * signOf(above) > 0) return false;
      rate = next;
      return true;
    }
    r = next;
  }
  return false;
}

bool bisect(const Span& s, double tol, double& rate) {
  double lo = kScale[0];
  double flo = shortfall(s, lo, nullptr);
  for (size_t i = 1; i < std::size(kScale); ++i) {
    if (signOf(flo) == 0) {
      rate = lo;
      return true;
    }
    double hi = kScale[i];
    double fhi = shortfall(s, hi, nullptr);  // an overflow to infinity keeps its sign
    if (std::isnan(fhi)) return false;
    if (signOf(fhi) != signOf(flo)) {
      for (int k = 0; k < kMaxHalvings && hi - lo >= tol; ++k) {
        double mid = (lo + hi) / 2.0;
        double fmid = shortfall(s, mid, nullptr);
        if (std::isnan(fmid)) return false;
        if (signOf(fmid) == signOf(flo)) lo = mid;
        else hi = mid;
      }
      rate = (lo + hi) / 2.0;
      return true;
    }
    lo = hi;
    flo = fhi;
  }
  if (signOf(flo) == 0) {
    rate = lo;
    return true;
  }
  return false;
}

}  // namespace

void CIRR::Reset() { months_.clear(); }

void CIRR::AddContrib(double amount, int year, int month) {
  if (year < 1 || year > kMaxYears || month < 1 || month > 12) return;
  size_t at = static_cast<size_t>(year - 1) * 12 + static_cast<size_t>(month - 1);
  if (months_.size() <= at) months_.resize(at + 1, 0.0);
  months_[at] = amount;
}

int CIRR::CalcIRR(int count, double* rates, const double* values, double tolerance, int maxIterations,
                  double guess) const {
  if (count <= 0 || !rates || !values) return 0;
  if (!(tolerance > 0)) tolerance = 1e-4;
  if (!(guess > -1.0 && guess < kScale[std::size(kScale) - 1])) guess = 0.0;
  int solved = 0;
  bool paid = false;
  double start = guess;
  for (int y = 1; y <= count; ++y) {
    int months = static_cast<int>(std::min<size_t>(static_cast<size_t>(y) * 12, months_.size()));
    for (int m = y == 1 ? 0 : (y - 1) * 12; !paid && m < months; ++m) paid = months_[static_cast<size_t>(m)] != 0;
    double rate = 0.0;
    if (paid && std::isfinite(values[y])) {
      Span span{months_.data(), months, y * 12, values[y]};
      double found = 0.0;
      if (newton(span, start, tolerance, maxIterations, found) || bisect(span, tolerance, found)) {
        rate = found;
        ++solved;
        if (rate > -1.0 && rate < kScale[std::size(kScale) - 1]) start = rate;  // years next to each other are alike
      }
    }
    rates[y] = rate;
  }
  return solved;
}
