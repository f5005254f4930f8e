// NCPI mortality tables: female and male, classes 1 and 2, select by issue age (0-89) for 15 policy years and
// ultimate by attained age (0-114).
//
// Basis. The insurer's prescribed rates are not at hand; these are a documented stand-in that keeps the
// prescribed entries we do know (first-year rates at issue ages 0 and 30, ultimate rates at 70, 100 and 114)
// and fills the rest from a Makeham mortality law, in the form of the Standard Ultimate Survival Model
// (Dickson, Hardy and Waters, Actuarial Mathematics for Life Contingent Risks: mu = A + B c^x) with a
// childhood term D e^(-0.8 x):
//   - A (the accident level) is chosen per table: female class 1 0.0003, class 2 0.0002; male class 1 0.0005,
//     class 2 0.0004. B and c are fitted so that the ultimate rates at 70 and 100 are the prescribed ones; D so
//     that the rate at age 0 is the prescribed first-year rate at issue age 0.
//   - q = 1 - exp(-mu), at most 1; the ultimate rate at 114 is 0, as prescribed (the end of the table).
//   - Select rates are the ultimate rate of the attained age times a select factor that wears off linearly over
//     the 15 select years: s(x, t) = s1(x) + (1 - s1(x)) t / 15. s1 is 1 at issue age 0, the ratio that gives
//     the prescribed first-year rate at issue age 30 (female 0.635 and 0.746, male 0.332 and 0.427 for classes
//     1 and 2), and straight between; from 30 on it stays at the age-30 ratio.
//   - Every rate is rounded to 5 decimals, as the prescribed entries are.
// The fit gives, for instance, male class 1 ultimate rates of 0.00244 at 30, 0.01034 at 50 and 0.22703 at 90.
#include "NcpiTables.h"

#include <cmath>
#include <vector>

namespace pln::ncpi {

namespace {

struct Basis {
  double accident;     // A
  double first0;       // prescribed first-year rate at issue age 0
  double first30;      // prescribed first-year rate at issue age 30
  double ultimate70;   // prescribed ultimate rate at 70
  double ultimate100;  // prescribed ultimate rate at 100
};

// Female class 1, female class 2, male class 1, male class 2.
constexpr Basis kBases[4] = {
    {0.0003, 0.00162, 0.00053, 0.02542, 0.36966},
    {0.0002, 0.00162, 0.00033, 0.01816, 0.36966},
    {0.0005, 0.00227, 0.00081, 0.04965, 0.44051},
    {0.0004, 0.00227, 0.00041, 0.02955, 0.44051},
};

double Round5(double q) { return std::round(q * 1e5) / 1e5; }

std::vector<double> Build(const Basis& b) {
  const double mu70 = -std::log(1 - b.ultimate70), mu100 = -std::log(1 - b.ultimate100);
  const double c = std::pow((mu100 - b.accident) / (mu70 - b.accident), 1.0 / 30);
  const double B = (mu70 - b.accident) / std::pow(c, 70);
  const double D = -std::log(1 - b.first0) - b.accident - B;
  auto q = [&](int x) { return std::min(1.0, 1 - std::exp(-(b.accident + B * std::pow(c, x) + D * std::exp(-0.8 * x)))); };
  const double s30 = b.first30 / q(30);

  std::vector<double> t(kEntries, 0.0);
  for (int x = 0; x <= kMaxSelectAge; ++x) {
    const double s1 = x >= 30 ? s30 : 1 + (s30 - 1) * x / 30.0;
    for (int k = 0; k < kSelectYears; ++k)
      t[1 + kSelectYears * x + k] = Round5((s1 + (1 - s1) * k / kSelectYears) * q(x + k));
  }
  for (int x = 0; x < kMaxAge; ++x) t[kUltimateEntry + x] = Round5(q(x));
  t[kUltimateEntry + kMaxAge] = 0.0;
  return t;
}

}  // namespace

const double* Table(bool male, bool class1) {
  static const std::vector<double> tables[4] = {Build(kBases[0]), Build(kBases[1]), Build(kBases[2]),
                                                Build(kBases[3])};
  return tables[(male ? 2 : 0) + (class1 ? 0 : 1)].data();
}

}  // namespace pln::ncpi
