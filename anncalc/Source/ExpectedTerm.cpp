// The expected term of a prescribed annuity.
#include "ExpectedTerm.h"

#include <algorithm>
#include <cmath>

#include "CaseBasis.h"
#include "Dates.h"

namespace NAN {

namespace {

// A survivor place by age; 0 outside the table.
double Survivors(const double* l, int age) { return age >= 0 && age < kTablePlaces ? l[age] : 0.0; }

// A denominator of zero or less gives 0, so an age past the end of the survivor table adds nothing
// instead of causing a division by zero.
double Ratio(double num, double den) { return den > 0.0 ? num / den : 0.0; }

int BirthYear(const Life& l) { return l.ratingKind == 1 || l.ratingKind == 2 ? l.ratedYear : l.birthYear; }

bool CertainPeriod(const CANCalcContext& cx) { return cx.extras.termYears != 0 || cx.extras.termMonths != 0; }

}  // namespace

// Works in months, then interpolates between whole ages. A start in 2020, birth year 1950 and S =
// 126 give y = 70, m = 966, x = 80 and f = 0.5. The S months count as certain and come back as S /
// 12 at the end.
Expectation LifeExpectation(const CANCalcContext& cx, const double* l, int startYear, int birthYear, double S,
                            double C) {
  Expectation r;
  const int N = std::min<int>(cx.caseRates.tableLength, kTablePlaces - 1);
  const int y = startYear - birthYear;
  const int m = static_cast<int>(std::trunc(y * 12 + S));
  const int x = m / 12;
  r.x = x;
  r.f = m / 12.0 - x;
  double e0 = 0.0, e1 = 0.0;
  if (C >= 1) {
    // The term left after the shift splits into n whole years and a fraction g: C = 180 and S =
    // 126 leave 4.5 years, so n = 4 and g = 0.5. When C equals S, as for kind 3 without a term,
    // both are 0 and the result is just S / 12.
    const int n = static_cast<int>(std::trunc((C - S) / 12));
    const double g = (C - S) / 12 - n;
    r.L0 = (1 - g) * Survivors(l, x + n) + g * Survivors(l, x + n + 1);
    r.L1 = (1 - g) * Survivors(l, x + n + 1) + g * Survivors(l, x + n + 2);
    double s0 = g * r.L0, s1 = g * r.L1;
    for (int t = 1; t <= n; ++t) s0 += Survivors(l, x + t), s1 += Survivors(l, x + 1 + t);
    e0 = Ratio(s0, Survivors(l, x));
    e1 = Ratio(s1, Survivors(l, x + 1));
  } else {
    double s0 = 0.0, s1 = 0.0;
    for (int a = x + 1; a <= N; ++a) s0 += Survivors(l, a);
    for (int a = x + 2; a <= N; ++a) s1 += Survivors(l, a);
    e0 = Ratio(s0, Survivors(l, x));
    e1 = Ratio(s1, Survivors(l, x + 1));
  }
  // The sums count whole years survived; the half year stands for the part lived in the year of
  // death. Kind 3 gets none.
  if (cx.contract.kind != 3) e0 += 0.5, e1 += 0.5;
  r.lf = (1 - r.f) * Survivors(l, x) + r.f * Survivors(l, x + 1);
  r.ly = Survivors(l, y);
  // The ratio is the chance of living from the calendar age y to x + f, so the expectation after
  // the shift counts only if the shift is survived.
  r.e = ((1 - r.f) * e0 + r.f * e1) * Ratio(r.lf, r.ly) + S / 12;
  return r;
}

void ComputeExpectedTerm(CANCalcContext& cx) {
  ContractValuation& v = cx.val;
  const CurrentContract& c = cx.contract;
  const ContractExtras& x = cx.extras;
  const int number = cx.currentContractNumber;
  // Any joint input other than -1 is taken as the finished answer. This exit comes before the
  // mortality basis is replaced, so nothing has to be restored.
  if (!cx.options.structured && cx.header.prescribed && c.kind == 8 && number >= 1 && number <= 4 &&
      cx.options.jointInputs[number - 1] != -1.0) {
    v.expectedTerm = cx.options.jointInputs[number - 1];
    return;
  }
  const bool certain = CertainPeriod(cx);
  const double G = c.guaranteeYears * 12 + c.guaranteeMonths;
  double C = 0.0;
  if (certain) C = x.termYears * 12 + x.termMonths;
  else if (c.kind == 3) C = G;
  const LONG start = cx.options.bridgeAmount > 0.0 ? cx.options.bridgeStart : c.commencement;
  const int startYear = GetYearFromJulian(start);

  // The taxation basis in place of the regular one, for this computation only.
  const LifeBasis saved[2] = {cx.basis[0], cx.basis[1]};
  // These values and both bases are put back at the end; a return added in between would leave the
  // taxation basis in force.
  const INT savedLength = cx.caseRates.tableLength;
  const double savedCharge = cx.caseRates.annuityCharge;
  LoadMortalityBasis(cx, kTaxationBasis);
  const double* l1 = cx.basis[0].baseSurvivors;
  const double* l2 = cx.basis[1].baseSurvivors;
  const int N = std::min<int>(cx.caseRates.tableLength, kTablePlaces - 1);
  double E;
  if (c.kind != 8) {
    E = LifeExpectation(cx, l1, startYear, BirthYear(cx.lives[0]), G, C).e;
  } else {
    const Expectation p1 = LifeExpectation(cx, l1, startYear, BirthYear(cx.lives[0]), G, C);
    const Expectation p2 = LifeExpectation(cx, l2, startYear, BirthYear(cx.lives[1]), G, C);
    // The joint expectation of both lives from the ages of p1 and p2, over the term C - shift.
    auto joint = [&](const Expectation& a, const Expectation& b, double shift) {
      double s0, s1;
      if (!certain) {
        // The joint sum stops when the older life reaches the end of the table: N = 115 with ages
        // 80 and 75 gives 35 years. The sum from one year later has one term less.
        const int T = std::min(N - a.x, N - b.x);
        s0 = s1 = 0.0;
        for (int t = 1; t <= T; ++t) s0 += Survivors(l1, a.x + t) * Survivors(l2, b.x + t);
        for (int t = 1; t <= T - 1; ++t) s1 += Survivors(l1, a.x + 1 + t) * Survivors(l2, b.x + 1 + t);
      } else {
        const int n = static_cast<int>(std::trunc((C - shift) / 12));
        const double g = (C - shift) / 12 - n;
        s0 = g * a.L0 * b.L0;
        s1 = g * a.L1 * b.L1;
        for (int t = 1; t <= n; ++t) {
          s0 += Survivors(l1, a.x + t) * Survivors(l2, b.x + t);
          s1 += Survivors(l1, a.x + 1 + t) * Survivors(l2, b.x + 1 + t);
        }
      }
      const double J0 = Ratio(s0, Survivors(l1, a.x) * Survivors(l2, b.x)) + 0.5;
      const double J1 = Ratio(s1, Survivors(l1, a.x + 1) * Survivors(l2, b.x + 1)) + 0.5;
      const double h = (a.f + b.f) / 2;
      return ((1 - h) * J0 + h * J1) * Ratio(a.lf * b.lf, a.ly * b.ly);
    };
    const double Ej = joint(p1, p2, G) + G / 12;
    const double R = x.reductionOnDeath;
    if (x.reductionForm == 2) {
      const Expectation q1 = LifeExpectation(cx, l1, startYear, BirthYear(cx.lives[0]), 0.0, C);
      const Expectation q2 = LifeExpectation(cx, l2, startYear, BirthYear(cx.lives[1]), 0.0, C);
      // The sum of the single expectations less the joint one is the last survivor's: 15 + 18 - 11
      // = 22. In this form the share R is measured without the guarantee shift.
      if (x.reductionKind == 2) E = R * q1.e + (1 - R) * (p1.e + p2.e - Ej);
      else E = R * joint(q1, q2, 0.0) + (1 - R) * (p1.e + p2.e - Ej);
    } else if (x.reductionKind == 2) {
      // Full income lasts for the first life, then 1 - R for the second. With R = 0.4 and
      // expectations 15, 18 and 11 this is 15 + 0.6 * (18 - 11) = 19.2.
      E = p1.e + (1 - R) * p2.e - (1 - R) * Ej;
    } else {
      // Either death reduces the income. With the same figures it is 11 full years plus 0.6 of the
      // 11 that follow, 17.6.
      E = (1 - R) * (p1.e + p2.e) - (1 - 2 * R) * Ej;
    }
  }
  if (certain) {
    const int count = c.kind == 8 ? std::max(cx.contracts.paymentMonthCount[1], cx.contracts.paymentMonthCount[2])
                                  : cx.contracts.paymentMonthCount[0];
    E = std::min(E, count / 12.0);
  }
  v.expectedTerm = std::isfinite(E) ? E : 0.0;
  // The survivor pointers l1 and l2 point into these bases, so the restore has to follow the last
  // expectation.
  cx.basis[0] = saved[0];
  cx.basis[1] = saved[1];
  cx.caseRates.tableLength = savedLength;
  cx.caseRates.annuityCharge = savedCharge;
}

}  // namespace NAN
