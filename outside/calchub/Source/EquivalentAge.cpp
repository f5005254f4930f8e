// The joint equivalent age.
//
// Mortality basis: the Standard Ultimate Survival Model of Dickson, Hardy and Waters (Actuarial Mathematics for
// Life Contingent Risks), a Makeham law mu(x) = A + B c^x with A = 0.00022, B = 2.7e-6, c = 1.124, taken as the
// male table; q(x) = 1 - exp(-integral of mu over the year) = 1 - exp(-(A + B c^x (c - 1) / ln c)). Our loads on
// it: the female table is the male table four years younger; risk classes scale q by 0.70, 0.85, 1.00 (the
// non-smoker classes 1 to 3) and 1.60, 2.00 (the smoker classes 4 and 5); rated years are added to the age; q is
// at most 1 and is 1 at age 120, the end of the table.
//
// Values at 4 % a year: the whole-life assurance A of a status is the sum over t of v^(t+1) times the chance that
// the status fails in year t + 1; the complete expectation of life is the sum of the yearly survival chances plus
// a half year. A first-death status survives while every life does, a last-survivor status while any one does.
// The equivalent age z is where the reference life (female, class 3) has the same value: A rises with age (the
// expectation falls), so z is found between two whole ages and interpolated.
#include "calchub/calchub.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr double kA = 0.00022, kB = 2.7e-6, kC = 1.124;
constexpr double kV = 1.0 / 1.04;
constexpr int kFemaleSetBack = 4;
constexpr double kClassLoad[5] = {0.70, 0.85, 1.00, 1.60, 2.00};
constexpr int kReferenceSex = 2, kReferenceClass = 3;
constexpr int kYears = EQA_MAX_AGE + 1;  // survival is followed for at most this many years

struct Insured {
  bool present = false;
  int age = 0;  // with the rated years
  int sex = 1;
  int riskClass = 3;
};

double MaleQ(int age) {
  if (age >= EQA_MAX_AGE) return 1.0;
  const double x = std::max(age, 0);
  const double integral = kA + kB * std::pow(kC, x) * (kC - 1.0) / std::log(kC);
  return 1.0 - std::exp(-integral);
}

double Q(int age, int sex, int riskClass) {
  if (age >= EQA_MAX_AGE) return 1.0;
  const double q = MaleQ(sex == 2 ? std::max(age - kFemaleSetBack, 0) : age);
  return std::min(1.0, q * kClassLoad[riskClass - 1]);
}

// Survival chances of one life: p[t] = chance to live t more years, t = 0 ... kYears.
void Survival(const Insured& life, double* p) {
  p[0] = 1.0;
  for (int t = 0; t < kYears; ++t) p[t + 1] = p[t] * (1.0 - Q(life.age + t, life.sex, life.riskClass));
}

double Value(const double* status, int method) {
  double v = 0.0;
  if (method == EQA_METHOD_ASSURANCE) {
    double discount = kV;
    for (int t = 0; t < kYears; ++t, discount *= kV) v += discount * (status[t] - status[t + 1]);
  } else {
    for (int t = 1; t <= kYears; ++t) v += status[t];
    v += 0.5;
  }
  return v;
}

double ReferenceValue(int age, int method) {
  double p[kYears + 1];
  Survival(Insured{true, age, kReferenceSex, kReferenceClass}, p);
  return Value(p, method);
}

}  // namespace

struct tagEqaCalculator {
  bool lastToDie = false;
  bool paidUpOnFirstDeath = false;
  int count = 0;
  Insured insureds[EQA_MAX_INSUREDS];
};

extern "C" {

HEQA EQAInitialize(const char*, int lastToDie, int paidUpOnFirstDeath) {
  HEQA h = new (std::nothrow) tagEqaCalculator;
  if (!h) return nullptr;
  h->lastToDie = lastToDie != 0;
  h->paidUpOnFirstDeath = paidUpOnFirstDeath != 0;
  return h;
}

int EQAInitInsureds(HEQA h, int count) {
  if (!h || count < 1 || count > EQA_MAX_INSUREDS) return 0;
  h->count = count;
  for (Insured& i : h->insureds) i = Insured{};
  return 1;
}

int EQAAddInsured(HEQA h, int index, int age, int ratedYears, int sex, int riskClass) {
  if (!h || index < 0 || index >= h->count) return 0;
  Insured& life = h->insureds[index];
  life = Insured{};
  if (age < 0 || age > EQA_MAX_AGE || ratedYears < 0 || ratedYears > EQA_MAX_AGE || (sex != 1 && sex != 2) ||
      riskClass < 1 || riskClass > 5)
    return 0;
  life = Insured{true, std::min(age + ratedYears, EQA_MAX_AGE), sex, riskClass};
  return 1;
}

int EQACalculate(HEQA h, int method, int rounding, const void*) {
  if (!h || h->count < 1) return EQA_NO_AGE;
  if (method != EQA_METHOD_ASSURANCE && method != EQA_METHOD_EXPECTATION) return EQA_NO_AGE;
  // The life engine's product kinds round to the nearer age, as rounding 1 does.
  if (rounding >= EQA_KIND_KRV_FIRST && rounding <= EQA_KIND_WHOLE_LIFE) rounding = EQA_ROUND_NEAREST;
  if (rounding != EQA_ROUND_DOWN && rounding != EQA_ROUND_NEAREST) return EQA_NO_AGE;
  for (int i = 0; i < h->count; ++i)
    if (!h->insureds[i].present) return EQA_NO_AGE;

  // The status: all alive (first death) or not all dead (last survivor).
  double status[kYears + 1], life[kYears + 1], dead[kYears + 1];
  std::fill(status, status + kYears + 1, 1.0);
  std::fill(dead, dead + kYears + 1, 1.0);
  for (int i = 0; i < h->count; ++i) {
    Survival(h->insureds[i], life);
    for (int t = 0; t <= kYears; ++t) {
      status[t] *= life[t];
      dead[t] *= 1.0 - life[t];
    }
  }
  if (h->lastToDie)
    for (int t = 0; t <= kYears; ++t) status[t] = 1.0 - dead[t];
  const double target = Value(status, method);

  // Reference values rise with age for the assurance and fall for the expectation: compare in rising form.
  const double sign = method == EQA_METHOD_ASSURANCE ? 1.0 : -1.0;
  double below = sign * ReferenceValue(0, method);
  if (sign * target <= below) return 0;
  for (int z = 0; z < EQA_MAX_AGE; ++z) {
    const double above = sign * ReferenceValue(z + 1, method);
    if (sign * target < above) {
      const double fraction = (sign * target - below) / (above - below);
      return rounding == EQA_ROUND_NEAREST && fraction >= 0.5 ? z + 1 : z;
    }
    below = above;
  }
  return EQA_MAX_AGE;
}

void EQADeinitialize(HEQA h) { delete h; }

}  // extern "C"
