// A model of the projection's rules for a plain policy, written apart from the engine: one coverage with one
// layer, one investment fund, empty side funds, annual premiums that the premium limit does not reach, an
// optional term rider, an optional withdrawal at a year end. It reads the policy's rates from the context's
// inputs and computes each year's values month by month.
#pragma once

#include <algorithm>
#include <cmath>

#include "EngineContext.h"

namespace projtest {

inline double R2(double x) { return std::floor((x + 0.005 + 0.00000001) * 100.0) / 100.0; }
inline double R5(double x) { return std::floor((x + 0.000005 + 0.00000001) * 100000.0) / 100000.0; }
inline double W(double x) { return std::floor(x + 0.5 + 0.00000001); }

struct ModelRider {
  double amount = 0.0, rate = 0.0, ncpi = 0.0, commission = 0.0;
  int years = 10;
};

struct ModelPolicy {
  int option = 1;
  double face = 100000.0;
  double premium[4] = {0, 2400, 2400, 2400};
  double withdrawal[4] = {0, 0, 0, 0};
  double maximum = 5000.0;  // the year's maximum premium
  ModelRider rider;
};

struct ModelYear {
  double av = 0, sv = 0, acb = 0, commission = 0, face = 0;
  bool lapsed = false;
  int lapseMonth = 0;
};

class RulesModel {
 public:
  // The rates are read from the context after its input is set up (the year-1 reset is not needed).
  RulesModel(const NUL::UlContext& cx, const ModelPolicy& p) : cx_(cx), p_(p), units_(p.face / 1000.0), face_(p.face) {
    band_ = R5(units_) < 100.0 ? 1 : (R5(units_) < 1000.0 ? 2 : 3);
    age_ = cx.CoverageIssueAge[1];
    fees_ = cx.CoverageFee[0] + cx.CoverageFee[1];
    load_ = cx.NetLoadFactor;
    const double factor = cx.ST_Factors[age_];
    base_ = W((R5(cx.LevelRate[1][band_][1] * factor) * units_ + 12.0 * fees_) / load_);
    target_ = R2((R5(cx.LevelRate[1][band_][1] * factor) * units_ + 12.0 * fees_) / load_);
    minimum_ = R2((R5(cx.CoverageRate[1][band_][1] * factor) * units_ + 12.0 * fees_) / load_);
  }

  double Charge(int y) const {
    return y <= cx_.SurrenderChargeYears && y <= 10 ? cx_.SurrenderChargePercent[y] * base_ / 100.0 : 0.0;
  }
  double CoiAnnual(int y) const {
    return cx_.CoverageRateKind[1] == 1 ? cx_.CoverageRate[1][band_][1] : cx_.CoverageRate[1][band_][y];
  }
  double Ncpi(int y) const {
    const int d = y - 1;
    return (d < NUL::kNcpiFactors ? cx_.NcpiFactors[1][d] : cx_.NcpiByAge[1][d]) / 100000.0;
  }

  const ModelYear& Run(int y) {
    ModelYear& out = years_[y];
    const double monthRate = cx_.FundSlots[2]->FundMonthRate[y];
    const bool riderOn = p_.rider.amount > 0.0 && y <= p_.rider.years;
    const double rider = riderOn ? R2(p_.rider.rate * p_.rider.amount * 0.001) : 0.0;
    const double premium = p_.premium[y];
    const double coiRate = CoiAnnual(y) / 12.0;
    double coiYear = 0.0;
    for (int m = 1; m <= 12; ++m) {
      const bool wasLapsed = lapsed_;
      if (m == 1 && !lapsed_ && premium > 0.0) fund_ = R2(fund_ + premium * load_);
      if (!lapsed_) {
        const double H = units_ * 1000.0;
        const double G = R2(fund_);
        const double atRisk = p_.option == 1 ? std::max(0.0, (std::max(H, G) - G) * 0.001) : H * 0.001;
        const double coi = atRisk * coiRate;
        coiYear += coi;
        fund_ = R2(fund_ - (fees_ + rider / 12.0 + coi));
      }
      if (y > 1 && R2(fund_) < 0.0 && !lapsed_) {
        lapsed_ = true;
        fund_ = 0.0;
      }
      if (!lapsed_) fund_ = R2(fund_ + R2(monthRate * fund_));
      if (y > 1 && R2(fund_) < 0.0) lapsed_ = true;
      if (lapsed_ && !wasLapsed) out.lapseMonth = m;
    }
    const double av = lapsed_ ? 0.0 : R2(fund_);
    const double sv = std::max(0.0, av - Charge(y));
    if (!lapsed_) {
      // The year's NCPI off the cost basis (the designated coverage: its benefit less the surrender value).
      const double H = units_ * 1000.0;
      const double db = p_.option == 1 ? std::max(H, av) : H + av;
      double ncpi = (db - sv) * Ncpi(y);
      if (riderOn) ncpi += p_.rider.amount * p_.rider.ncpi / 100000.0;
      acb_ -= R2(ncpi);
      acb_ += R2(premium);  // the year's deposits
    }
    out.commission = Commission(y, av, premium, coiYear, riderOn);
    out.lapsed = lapsed_;
    const double request = p_.withdrawal[y];
    if (request > 0.0 && !lapsed_) {
      // The gross amount pays the request and its share of the surrender charge.
      const double charge = Charge(y);
      const double share = charge / av;
      const double gross = R2(request / (1.0 - share));
      const double taken = R2((1.0 - (av - charge) / av) * gross);
      const double net = R2(gross - taken);
      const double gain = std::max(0.0, R2(net * (1.0 - std::max(0.0, acb_) / (av - charge))));
      acb_ = std::max(0.0, acb_ + R2(gain) - R2(net));
      base_ = R2(base_ - gross * base_ / av);  // one fund: the fund value is the account value
      fund_ = R2(fund_ - gross);
      face_ = R2(face_ - gross);  // option 1: the face goes down with the withdrawal
      units_ = R5(units_ - gross * 0.001);
    }
    out.av = lapsed_ ? 0.0 : R2(fund_);
    out.sv = std::max(0.0, out.av - Charge(y));
    out.acb = acb_;
    out.face = face_;
    return out;
  }

 private:
  double Commission(int y, double av, double premium, double coiYear, bool riderOn) {
    const NUL::UlWorkArea& w = *cx_.Work;
    const int age = std::clamp(age_, 0, 80);
    double total = W(av * w.AssCommissionRate[y - 1] / 100.0);
    if (riderOn) {
      const double riderPremium = R2(p_.rider.rate / 1000.0 * p_.rider.amount / (y == 1 ? load_ : 1.0));
      const double riderCommission = W(p_.rider.commission / 100.0 * riderPremium);
      total += riderCommission;
      if (y == 1) total += W(w.CoiCommissionFactor * riderCommission);
    }
    if (y == 1) {
      t1_ = (coiYear + 12.0 * fees_) / load_;
      const double excess = std::max(0.0, std::min(target_ - minimum_, premium - minimum_ - t1_));
      const double room = std::max(0.0, std::min(p_.maximum, premium) - target_ - t1_);
      const double excessCommission = W(w.ExcessRate[1][age] * excess / 100.0);
      const double third = W(w.CommissionRate[1][band_][age] * room / 100.0);
      total += W(w.TargetRate[1][band_][age] * target_ / 100.0) + excessCommission + third +
               W((excessCommission + third) * w.CoiCommissionFactor) +
               W(std::max(0.0, premium - target_) * w.Ex1CommissionRate / 100.0);
    } else {
      total += W(std::min(p_.maximum, premium) * w.MpCommissionRate[y - 1] / 100.0) +
               W(w.Ex2CommissionRate[y - 1] * std::max(0.0, premium - p_.maximum) / 100.0);
    }
    return total;
  }

  const NUL::UlContext& cx_;
  ModelPolicy p_;
  double units_, face_, base_ = 0, target_ = 0, minimum_ = 0, fees_ = 0, load_ = 1;
  int band_ = 1, age_ = 0;
  double fund_ = 0, acb_ = 0, t1_ = 0;
  bool lapsed_ = false;
  ModelYear years_[4];
};

}  // namespace projtest
