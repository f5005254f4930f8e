#include "sharedcore/IRR.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Where the rate is looked for when Newton's iteration fails: the scale is searched from the bottom for the
// first change of sign, which is then bisected.
const double kScale[] = {-1.0, -0.5, 0.0, 0.5, 1.0, 2.0, 5.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6};
constexpr int kMaxHalvings = 200;

// The payments of the months of a span (those before `first` and from `paid` on are nil) grown to the end of its
// last month at the yearly rate r, less the value: the function whose root is the span's rate.
struct Span {
  const double* pay;
  int first;
  int paid;
  int months;
  double value;
};

// One month's growth at the yearly rate r.
double growth(double r) { return r <= -1.0 ? 0.0 : std::pow(1.0 + r, 1.0 / 12.0); }

// Where Horner's sums start: the months before the first payment leave them at +0 (+0 + +-0 and +0 * v are +0 for
// every v >= 0), so they are skipped unless v is NaN.
int startOf(const Span& s, double v) { return v == v ? s.first : 0; }

// The shortfall at r, and its derivative in r in d. Each month's arithmetic is that of the plain Horner's
// step; the loops are only split at `paid` and unrolled.
double shortfall(const Span& s, double r, double& d) {
  const double v = growth(r);
  const double* pay = s.pay;
  double acc = 0.0, dacc = 0.0;  // Horner's sums for the value and d/dv
  int m = startOf(s, v);
  for (; m + 4 <= s.paid; m += 4) {
    double sum = acc + pay[m];
    dacc = dacc * v + sum;
    acc = sum * v;
    sum = acc + pay[m + 1];
    dacc = dacc * v + sum;
    acc = sum * v;
    sum = acc + pay[m + 2];
    dacc = dacc * v + sum;
    acc = sum * v;
    sum = acc + pay[m + 3];
    dacc = dacc * v + sum;
    acc = sum * v;
  }
  for (; m < s.paid; ++m) {
    const double sum = acc + pay[m];
    dacc = dacc * v + sum;
    acc = sum * v;
  }
  for (; m < s.months; ++m) {
    dacc = dacc * v + acc;
    acc = acc * v;
  }
  d = r <= -1.0 ? 0.0 : dacc * v / (12.0 * (1.0 + r));
  return acc - s.value;
}

// The shortfall at r alone.
double shortfall(const Span& s, double r) {
  const double v = growth(r);
  const double* pay = s.pay;
  double acc = 0.0;
  int m = startOf(s, v);
  for (; m + 4 <= s.paid; m += 4) {
    acc = (acc + pay[m]) * v;
    acc = (acc + pay[m + 1]) * v;
    acc = (acc + pay[m + 2]) * v;
    acc = (acc + pay[m + 3]) * v;
  }
  for (; m < s.paid; ++m) acc = (acc + pay[m]) * v;
  for (; m < s.months; ++m) acc = acc * v;
  return acc - s.value;
}

// The shortfalls at two rates, walked side by side: two independent chains, each with its own arithmetic.
void shortfalls(const Span& s, double r1, double r2, double& f1, double& f2) {
  const double v1 = growth(r1), v2 = growth(r2);
  const double* pay = s.pay;
  double a1 = 0.0, a2 = 0.0;
  int m = std::min(startOf(s, v1), startOf(s, v2));
  for (; m + 2 <= s.paid; m += 2) {
    const double p0 = pay[m], p1 = pay[m + 1];
    a1 = (a1 + p0) * v1;
    a2 = (a2 + p0) * v2;
    a1 = (a1 + p1) * v1;
    a2 = (a2 + p1) * v2;
  }
  for (; m < s.paid; ++m) {
    a1 = (a1 + pay[m]) * v1;
    a2 = (a2 + pay[m]) * v2;
  }
  for (; m < s.months; ++m) {
    a1 = a1 * v1;
    a2 = a2 * v2;
  }
  f1 = a1 - s.value;
  f2 = a2 - s.value;
}

int signOf(double f) { return f > 0 ? 1 : (f < 0 ? -1 : 0); }

bool newton(const Span& s, double guess, double tol, int steps, double& rate) {
  double r = guess;
  for (int i = 0; i < steps; ++i) {
    double d = 0.0;
    double f = shortfall(s, r, d);
    if (!std::isfinite(f) || !std::isfinite(d) || d == 0.0) return false;
    double next = r - f / d;
    if (!std::isfinite(next) || next > kScale[std::size(kScale) - 1]) return false;
    if (next <= -1.0) next = (r - 1.0) / 2.0;  // halfway to -1: stay where the rate means something
    if (std::fabs(next - r) < tol) {
      // Small steps also creep toward -1 when no rate fits: take the rate only when a root lies within tol.
      double below = 0.0, above = 0.0;
      shortfalls(s, std::max(-1.0, next - tol), next + tol, below, above);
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
  double flo = shortfall(s, lo);
  for (size_t i = 1; i < std::size(kScale); ++i) {
    if (signOf(flo) == 0) {
      rate = lo;
      return true;
    }
    double hi = kScale[i];
    double fhi = shortfall(s, hi);  // an overflow to infinity keeps its sign
    if (std::isnan(fhi)) return false;
    if (signOf(fhi) != signOf(flo)) {
      for (int k = 0; k < kMaxHalvings && hi - lo >= tol; ++k) {
        double mid = (lo + hi) / 2.0;
        double fmid = shortfall(s, mid);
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
  int first = 0;  // the first month paid
  double start = guess;
  for (int y = 1; y <= count; ++y) {
    int months = static_cast<int>(std::min<size_t>(static_cast<size_t>(y) * 12, months_.size()));
    for (int m = y == 1 ? 0 : (y - 1) * 12; !paid && m < months; ++m)
      if (months_[static_cast<size_t>(m)] != 0) {
        paid = true;
        first = m;
      }
    double rate = 0.0;
    if (paid && std::isfinite(values[y])) {
      Span span{months_.data(), first, months, y * 12, values[y]};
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
