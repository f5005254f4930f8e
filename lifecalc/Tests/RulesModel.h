// A model of the life projection's rules written apart from the engine: from the rates and the coverage records
// a calculation set up (amounts, years, ratings, rates by year), it builds year by year the premiums of the base
// plan (single life, joint plans and whole life), of the ADB and GIB, of the term and critical-illness riders,
// of the children's protection riders and of the waivers, their mode loading,
// the commissions, the death benefit and the guaranteed cash value, and the deposit account of a trial. The
// engine's own work arrays are never read.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "EngineState.h"

namespace lftest::model {

inline double Cent(double x) { return std::floor((x + 0.005 + 0.00000001) * 100) / 100; }

struct Year {
  double annual = 0;         // annual premium
  double cumulative = 0;     // cumulative premium
  double riderAnnual = 0;    // ADB and GIB
  double benefitAnnual = 0;  // term riders
  double baseCommission = 0, riderCommission = 0, totalCommission = 0;
  double deathBenefit = 0;
  double guaranteedCash = 0;
};

// A loaded family: the annual premium A loaded for the mode, L = A + cents((F - 1) A).
inline double Loaded(double F, double A) { return A + Cent((F - 1) * A); }

inline std::vector<Year> Policy(const NLC::EngineState& s) {
  using NLC::kYears;
  const int N = s.yearCount, p = s.paymentsPerYear, code = s.productCode;
  const double m = s.modalFactor, F = s.loadFactor, fee = s.policyFee, face1 = s.rawFirstFace;
  const NLC::RateBlock& rates = *s.rateBlock;
  int P = s.payYears > 0 ? s.payYears : s.premiumYearsCopy;
  const bool jointPlan = s.joint && (code == 8 || code == 9 || code == 17);
  std::vector<Year> years(std::max(N, 1) + 1);
  double cumulative = 0;
  std::vector<double> ciPaid(NLC::kBaseCIRiders, 0.0);  // per CI rider: the per-payment premiums so far
  for (int y = 1; y < N && y < kYears; ++y) {
    Year& out = years[y];
    // ADB and GIB of the insureds: the rider group.
    double riderLoaded = 0, riderModal = 0, waiverBase = 0;  // the unloaded premiums a waiver covers
    for (int k = 0; k < NLC::kMaxInsureds; ++k) {
      const NLC::BenefitRecord& adb = s.adb[k];
      if (adb.active && y < adb.yearsPremium) {
        const double amount = y < adb.yearsCover ? adb.face : 0;
        const double base = Cent(amount * adb.rate * 0.001);
        const double A = base + Cent(base * adb.rating * 0.01);
        const double L = Loaded(F, A);
        waiverBase += A;
        riderLoaded += L;
        riderModal += Cent(L * m);
      }
      const NLC::BenefitRecord& gib = s.gib[k];
      if (gib.active && y < gib.yearsPremium) {
        const double amount = y < gib.yearsCover ? gib.face : 0;
        const double A = Cent(amount * gib.rates[y] * 0.001);
        const double L = Loaded(F, A);
        waiverBase += A;
        riderLoaded += L;
        riderModal += Cent(L * m);
      }
    }
    // Term riders of the insureds: the benefit group, each extra loaded with its own modal part.
    double benefitLoaded = 0, benefitModal = 0, riderCommission = 0, riderDeath = 0;
    for (int i = 0; i < s.baseRiderCount; ++i) {
      const NLC::RiderRecord* r = s.baseRiders[i];
      if (!r || y >= r->yearsCover) continue;
      const double amount = r->face, j = r->jointMark ? r->jointFactor / 100 : 1;
      const double base = Cent(r->premium[y] * 0.001 * amount * j);
      const double flat = Cent(r->flatExtra * amount * 0.001 * j);
      const double table = Cent(r->tableFactor * base);
      const double temp1 = Cent(r->tempExtras[y] * amount * 0.001 * j);
      const double temp2 = Cent(r->secondTempExtras[y] * amount * 0.001 * j);
      const double X = flat + table + temp1 + temp2;
      const double L = Loaded(F, base + X);
      waiverBase += base + X;
      const double modalTable = Cent(F * table * m);
      const double modal = Cent(L * m) - Cent(F * flat * m) - modalTable - Cent(F * temp1 * m) - Cent(F * temp2 * m);
      benefitLoaded += L;
      benefitModal += Cent(L * m);
      riderCommission += Cent(r->commission[y] / 100 * Cent(p * (modal + modalTable)));
      if (!s.joint) riderDeath += amount;
    }
    // Critical-illness riders of the insureds: unloaded, with their return-of-premium premium.
    for (int i = 0; i < s.baseCICount; ++i) {
      const NLC::CIRiderRecord* r = s.baseCI[i];
      if (!r || y >= r->yearsCover) continue;
      const double amount = r->face, j = (r->flags & 0x100) ? r->jointFactor / 100 : 1;
      const double base = Cent(r->premium[y] * 0.001 * amount * j);
      const double flat = Cent(r->flatExtra * amount * 0.001 * j);
      const double table = Cent(r->tableFactor * base);
      const double temp1 = Cent(r->tempExtras[y] * amount * 0.001 * j);
      const double temp2 = Cent(r->secondTempExtras[y] * amount * 0.001 * j);
      const double T = base + flat + table + temp1 + temp2;
      const double rop = (r->returnFlags & (1024 | 16384)) ? Cent(T * r->rop[y] * 0.001) : 0;
      const double modalTable = Cent(m * table);
      const double modal = Cent(T * m) - Cent(m * flat) - modalTable - Cent(m * temp1) - Cent(m * temp2);
      const double modalRop = Cent(rop * m);
      benefitLoaded += T + rop;
      benefitModal += Cent(T * m) + modalRop;
      riderCommission += Cent(r->ropCommission[y] / 100 * Cent(p * modalRop)) +
                         Cent(r->commission[y] / 100 * Cent(p * (modalTable + modal)));
      const bool ciPlan = code == 11 || code == 12 || code == 14 || code == 15 || code == 17;
      if (!s.joint && ciPlan) riderDeath += amount;
      // The return of premium on death: what was paid for the rider, at most its amount.
      ciPaid[i] += Cent(T * m) + modalRop;
      if (!ciPlan && T + rop > 0.01 && (r->returnFlags & 1024) && !s.joint)
        riderDeath += std::min(amount, p * ciPaid[i]);
    }
    // Children's protection riders: a flat rate per thousand, loaded.
    for (int i = 1; i <= s.childRiderCount && i <= NLC::kMaxChildren; ++i) {
      const NLC::ChildRiderRecord& c = s.childRiders[i];
      if (!(s.cprFlag || s.ceprFlag) || y >= c.yearsCover) continue;
      const double A = Cent(c.face * 0.001 * c.premium[1]);
      const double L = Loaded(F, A);
      waiverBase += A;
      benefitLoaded += L;
      benefitModal += Cent(L * m);
      riderCommission += Cent(c.commission[y] / 100 * Cent(p * Cent(L * m)));
    }
    // The base plan; after P only the fee and its load while riders charge, P moving on.
    double A = 0;
    if (y < P) {
      // Code 11 keeps the rate of the first year of each ten-year band.
      const double rate = rates.basePremium[code == 11 ? 1 + 10 * ((y - 1) / 10) : y];
      if (jointPlan) {
        const double f = rates.jointFactor / 100;
        A = Cent(rates.secondPremium[y] * s.face[y] * 0.001 * f) + Cent(rate * s.face[y] * 0.001 * f);
      } else {
        A = Cent(s.face[y] * rate * 0.001);
      }
    }
    double basePremium = 0, modeLoad = 0;
    if (A > 0 || riderLoaded + benefitLoaded > 0) {
      modeLoad = Cent((F - 1) * (A + fee));
      basePremium = modeLoad + A + fee;
      if (y > 1 && P <= y && y < N) P = y + 1;
    }
    // Waivers of premium (kind 3) and on death and disability (kind 7): a percentage of the covered premium, the
    // rate of kind 3 fixed for bands of years on some product codes.
    for (int i = 0; i < NLC::kMaxWaivers; ++i) {
      const NLC::WaiverRecord& w = s.waivers[i];
      if (!s.hasWaiver || !w.used || (w.form != 3 && w.form != 7)) continue;
      if (w.form == 3 ? y >= w.years : y > w.years) continue;
      int k = 0;
      if (w.form == 3) {
        switch (code) {
          case 8: case 23: k = 20; break;
          case 22: k = 15; break;
          case 24: k = 25; break;
          case 25: k = 30; break;
          case 9: case 11: case 21: k = 10; break;
          default: break;
        }
      }
      const double rate = k ? w.rates[1 + k * ((y - 1) / k)] : w.rates[y];
      const double covered = basePremium - modeLoad + waiverBase;
      const double base = Cent(rate * covered * 0.01);
      const double L = Loaded(F, base + Cent(base * w.rating * 0.01));
      riderLoaded += L;
      riderModal += Cent(L * m);
    }
    const double baseModal = Cent(basePremium * m);
    out.annual = p * (baseModal + riderModal + benefitModal);
    cumulative += out.annual;
    out.cumulative = cumulative;
    out.riderAnnual = p * riderModal;
    out.benefitAnnual = p * benefitModal;
    if (y < P) {
      const double rate = s.commissionBlock->baseCommission[y];
      out.baseCommission = Cent(p * rate / 100 * baseModal) + Cent(p * rate / 100 * riderModal);
    }
    out.riderCommission = riderCommission;
    out.totalCommission = Cent(riderCommission) + Cent(out.baseCommission);
    out.deathBenefit = s.face[y] + riderDeath;
    if ((code >= 5 && code <= 7) || (code >= 18 && code <= 25))
      out.guaranteedCash = Cent(rates.cashValue[y] * s.face[y] * 0.001);
  }
  (void)face1;
  return years;
}

// The deposit account of a trial with level deposits, the premium offset from the offset start year to the
// end of P, no withdrawals and no lapse: what the account holds, what it pays and what it earns.
struct AccountYear {
  double value = 0, drawn = 0, interest = 0, premiumDue = 0;
};

inline std::vector<AccountYear> Account(const NLC::EngineState& s, const std::vector<Year>& policy,
                                        int offsetStart, int offsetEnd) {
  const int N = s.yearCount, p = s.paymentsPerYear;
  std::vector<AccountYear> years(std::max(N, 1) + 1);
  double last = 0;
  for (int y = 1; y < N && y <= s.lastTrialYear; ++y) {
    AccountYear& out = years[y];
    const double net = Cent(s.grossDeposit[y] / p * s.loadComplement) * p;
    out.premiumDue = policy[y].annual;
    if (offsetStart <= y && y < offsetEnd) out.drawn = out.premiumDue, out.premiumDue = 0;
    const double rate = s.trialBlock->interest[y];
    out.value = Cent((net + last - out.drawn) * (1 + rate));
    out.interest = out.value - last - net + out.drawn;
    last = out.value;
  }
  return years;
}

}  // namespace lftest::model
