// The year's minimum and maximum withdrawals and the run's effective CANSIM rate.
#include <cmath>

#include "Rounding.h"
#include "rrifcalc.h"

using rrif::r12;

// What the funds earned this year: the change in value since the year's start plus what was paid
// out. From 100000 down to 98000 with 5000 paid, the gain is 3000. In the calendar year of the
// run's start, the gain made before the run is added.
double Crrifcalc::YearGain() const {
  const CEvent& e = *current;
  return e.valAftPay - yearStartValue + e.annualGross + (isFirstVuvedezaviduYear() ? input.currentGain : 0);
}

// For the starting year of an existing policy this is what remains of its annual minimum, not
// below 0. Otherwise it is called at a year end for the year that follows, hence the age plus one.
double Crrifcalc::CalcMin(double value) {
  if (initializing) {
    if (!input.isExistingPolicy) return 0;
    double rest = input.annualMin - input.annualUsedMin;
    return rest < 0 ? 0 : rest;
  }
  return r12(data.GetPrescribedFactor(current->ageMinMax + 1, input.isQualified) * value);
}

// Gives the maximum for the starting year, or at a year end the one for the next year. minForYear
// must already hold the same year's minimum, because AdjustMax raises the result to it.
double Crrifcalc::CalcMax() {
  const CEvent& e = *current;
  switch (input.plan) {
    case NRRIF::EPlan_RRIF:
    case NRRIF::EPlan_PRRIF: return 9999999;
    case NRRIF::EPlan_LIF:
    case NRRIF::EPlan_LRIF: break;
    default: throw "Crrifcalc::CalcMax() failed, unknown plan";
  }
  if (initializing && isFirstYear() && (input.fundSource == 5 || input.fundSource == 7)) return 0;
  if (initializing && input.isExistingPolicy) {
    double rest = input.annualMax - input.currentPaymentOut;
    return rest < 0 ? 0 : rest;
  }
  // At a year end the event still has the ending year's age, so one is added.
  int maxAge = e.ageAtYearStart + (initializing ? 0 : 1);
  int legislation = input.legislation;
  if (input.plan == NRRIF::EPlan_LIF || legislation == NRRIF::ELeg_ON) {
    switch (planInfo.cansim) {
      case ECAN_RefRate: {
        double f = data.GetMaxFactor(maxAge, effectiveCansimRate) * e.valAftPay;
        if (legislation == NRRIF::ELeg_BC || legislation == NRRIF::ELeg_MB) {
          double gain = YearGain();
          if (gain >= f) f = gain;
        }
        return AdjustMax(f, 1);
      }
      case ECAN_Actual:
      case ECAN_Max: {
        double r = effectiveCansimRate;
        if (!(r > -1)) throw "Crrifcalc::CalcMax() failed, CANSIM rate not above -100 %";
        int n = 90 - maxAge;
        // The years up to 90 are split into at most 15 at the run's rate and the remainder at 6 %.
        // At 65 that gives h = 15 and m = 10, at 80 it gives h = 10 and m = 0, which makes b zero.
        // From 90 on, h stays at 1 and the maximum is the full value.
        int h = n < 1 ? 1 : (n > 15 ? 15 : n);
        int m = n - h > 0 ? n - h : 0;
        // An annuity due of h years at r; at a rate of 0 its limit, h.
        double a = r == 0 ? h : (1 - std::pow(1 + r, -h)) * (1 + r) / r;
        double b = (1 - std::pow(1.06, -m)) * 1.06 / 0.06;
        double maximum = e.valAftPay / (a + b / std::pow(1 + r, 15));
        if (!std::isfinite(maximum)) throw "Crrifcalc::CalcMax() failed, no maximum at this CANSIM rate";
        if (legislation == NRRIF::ELeg_AB || legislation == NRRIF::ELeg_ON) {
          double gain = YearGain();
          if (gain >= maximum) maximum = gain;
        }
        double prorate = 1;
        // The start month counts as a full month: a start in April leaves 9 of 12, a factor of
        // 0.75.
        if (initializing && isFirstYear() && planInfo.prorateFirstMax)
          prorate = (13 - input.vuvedezaviduDate.GetMonth()) / 12.0;
        return AdjustMax(maximum, prorate);
      }
      default: throw "Crrifcalc::CalcMax() failed, incompatible cansim";
    }
  }
  // An LRIF outside Ontario: the largest of the year's gain, the growth over the money put in, 6 % of the value
  // in the first year and the minimum.
  double best = YearGain();
  double growth = input.isExistingPolicy ? e.valAftPay + input.totalTransferOut - input.totalTransferIn
                                         : e.valAftPay - input.totalPremium;
  if (growth > best) best = growth;
  double six = 0;
  if (isFirstYear()) six = 0.06 * e.valAftPay * (initializing ? (13 - input.vuvedezaviduDate.GetMonth()) / 12.0 : 1);
  if (six > best) best = six;
  if (minForYear > best) best = minForYear;
  // Room left unused in the ending year is carried over: a maximum of 6000 with 5000 paid adds
  // 1000.
  if (legislation == NRRIF::ELeg_MB && !initializing) best += e.maximum - e.annualGross;
  return AdjustMax(best, 1);
}

// Rounds before prorating, so the result need not be a multiple of 0.12. The comparison with the
// minimum comes last and keeps the maximum from falling below it.
double Crrifcalc::AdjustMax(double maximum, double prorate) const {
  double m = maximum >= 0.12 ? r12(maximum) : 0.12;
  m *= prorate;
  return m > minForYear ? m : minForYear;
}

double Crrifcalc::CalcCansim() const {
  bool cansimPlan = input.plan == NRRIF::EPlan_LIF ||
                    (input.plan == NRRIF::EPlan_LRIF && input.legislation == NRRIF::ELeg_ON);
  if (!cansimPlan) return 0;
  double c = input.cansimRate;
  switch (planInfo.cansim) {
    case ECAN_Actual: return c;
    case ECAN_Max: return c < 0.06 ? 0.06 : c;
    case ECAN_RefRate: {
      // The CANSIM rate plus one half point, as a semi-annual rate made annual, in half-point steps, at least 6 %.
      double y = (c + 0.005) * 0.5 + 1;
      // With a CANSIM rate of 0.065, y is 1.035 and the annual rate 0.071225, which the next line
      // takes to the nearest half point, 0.07. GetMaxFactor has its columns in the same steps,
      // starting at 6 %.
      double e = y * y - 1;
      e = std::floor((e + 0.0025) / 0.005) * 0.005;
      return e < 0.06 ? 0.06 : e;
    }
    default: return 0;
  }
}
