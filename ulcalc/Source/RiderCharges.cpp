#include "RiderCharges.h"

#include <algorithm>
#include <cmath>

#include "ANNLOOP.h"
#include "CoverageCharges.h"
#include "PolicyMonths.h"
#include "RiderAmounts.h"
#include "Rounding.h"
#include "UlFunds.h"

namespace ulcalc {

namespace {

inline double At(const double (&a)[kYears], int y) { return y >= 0 && y < kYears ? a[y] : 0.0; }

int DeathYearOf(const UlContext& cx, int person) {
  return person >= 1 && person < kPersons ? cx.InsuredDeathYear[person] : 0;
}

// In force in year y for the person test: every year, or not after the person's death year.
bool PersonCharged(const UlContext& cx, int person, int y, bool everyYear) {
  if (everyYear) return true;
  const int death = DeathYearOf(cx, person);
  return death == 0 || y <= death;
}

bool JointDeathOn(const UlContext& cx) { return cx.JointDeathSettings[0] && cx.JointDeathSettings[1]; }

bool IsPrimaryKind(const UlContext& cx, int person) {
  return person >= 1 && person < kPersons && cx.PersonRole[person] == 101;
}

double AgeLimitedCharge(const UlContext& cx, const AgeLimitedBenefit& b, int limit, int y) {
  if (!b.On || !cx.CoverageInForce[1] || cx.Coverage1Ended || y > limit - b.Age) return 0.0;
  return round2((b.Count - 1) * b.Rate * 0.001 * b.Base);
}

}  // namespace

double RiderCharges(UlContext& cx, int y, bool everyYear) {
  double total = 0.0;
  if (y < 0 || y >= kYears) return 0.0;
  for (int i = 1; i <= cx.TermRiderCount; ++i) {
    const TermRider* r = cx.TermRiders[i];
    if (!r || y > r->LastYear || !PersonCharged(cx, r->Person, y, everyYear)) continue;
    const double A = r->Amount;
    const double flat = (y <= r->TemporaryFlatExtraLastYear ? r->TemporaryFlatExtra : 0.0) +
                        (r->PermanentFlatExtra > 0.0 ? r->PermanentFlatExtra : 0.0);
    const double m = round2(0.001 * flat * A);
    const double rating = r->Rating[y];
    const double v = round2(A * 0.001 * r->Rate[y] * (rating < 0.0 ? 1.0 + std::fabs(rating) : 1.0));
    const double w = round2(A * 0.001 * std::max(0.0, rating));
    total += m + v + w;
    if (r->CountsInPremiumBase) cx.RiderBase[y] += A;
  }
  return total;
}

double BenefitCharges(UlContext& cx, int y, bool everyYear) {
  double total = 0.0;
  if (y < 0 || y >= kYears) return 0.0;
  for (int i = 1; i <= cx.WaiverRiderCount; ++i) {
    const WaiverRider* r = cx.WaiverRiders[i];
    if (!r || y > r->LastYear || !PersonCharged(cx, r->Person, y, everyYear)) continue;
    double charge;
    if (r->SubKind == 0 || r->SubKind == 1) {
      const double f = PremiumBase(cx, y, r->SubKind == 0 ? kWholePolicy : r->Person, false);
      charge = round2(f * r->Rate[y] * 0.01 * r->Units);
    } else if (r->SubKind == 6) {
      charge = round2(r->Rate[y] * 0.01 * r->Amount * r->Units);
    } else {
      charge = round2(r->FixedRate * 0.01 * r->Amount * r->Units);
    }
    total += std::max(0.0, charge);
  }
  for (int i = 1; i <= cx.AdbBenefitCount; ++i) {
    const AdbBenefit* r = cx.AdbBenefits[i];
    if (r && y <= r->LastYear && PersonCharged(cx, r->Person, y, everyYear))
      total += round2(r->Amount * 0.001 * r->Rate * r->Units);
  }
  for (int i = 1; i <= cx.CriticalIllnessBenefitCount; ++i) {
    const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    if (r && y <= r->LastYear && PersonCharged(cx, r->Person, y, everyYear)) total += BenefitCharge(*r, y);
  }
  for (int i = 1; i <= cx.GibBenefitCount; ++i) {
    const GibBenefit* r = cx.GibBenefits[i];
    if (r && y <= r->LastYear && PersonCharged(cx, r->Person, y, everyYear))
      total += round2(r->Amount * 0.001 * r->Rate);
  }
  for (int i = 1; i <= cx.CprCepRiderCount; ++i) {
    const CprCepRider* r = cx.CprCepRiders[i];
    if (r && y <= r->LastYear && PersonCharged(cx, r->Person, y, everyYear))
      total += round2(r->Amount * 0.001 * r->Rate);
  }
  total += AgeLimitedCharge(cx, cx.AgeLimited65, 65, y) + AgeLimitedCharge(cx, cx.AgeLimited70, 70, y);
  return total;
}

double DeceasedAdjustedBase(const UlContext& cx, int y) {
  double base = At(cx.JointBase, y);
  for (int p = 1; p <= cx.InsuredCount && p < kPersons; ++p) {
    const int death = cx.InsuredDeathYear[p];
    if (death != 0 && death < y) base -= cx.PersonBenefitAmount[p][0] + cx.PersonBenefitAmount[p][1];
  }
  return base;
}

double CoverageNetAmountAtRisk(const UlContext& cx, int c, int y) {
  const double G = CoverageShare(cx, c, cx.GrossAccountValue[y]);
  const double db = DeathBenefitByOption(InsuredAmount(cx, c, y), G, cx.NetPremiumsPaid, cx.DeathBenefitOption[y]);
  return std::max(0.0, db - G);
}

double MonthlyChargeBase(UlContext& cx, int y) {
  if (JointDeathOn(cx)) {
    double atRisk = 0.0;
    for (int c : InForce(cx)) atRisk += CoverageNetAmountAtRisk(cx, c, y);
    const int next = std::min(y + 1, kYears - 1);
    const double v = RiderCharges(cx, next, false) + BenefitCharges(cx, next, false) +
                     atRisk * DeceasedAdjustedBase(cx, next) / 1000.0;
    return v == 0.0 ? 1.0 : v;
  }
  double coverage = ChargedFee(cx, y, 0);
  for (int c : InForce(cx))
    coverage += ChargedFee(cx, y, c) + CoverageCoiCharge(cx, c, y, nullptr, nullptr, false);
  return BenefitCharges(cx, y, true) + coverage * 12.0 + RiderCharges(cx, y, true);
}

double DeathBenefitReduction(const DeathReductionTerms& t) {
  double result;
  if (t.exactShare) {
    const double l = t.base * t.fixedFactor;
    result = l - std::max(0.0, t.payout - (t.base - l));
  } else if (t.method == 1) {
    // The proportional share: l of the base, reduced by what the payout took beyond the rest of the base. The
    // share's own scale is c, so the amount is (l - max(0, e)) x c / c.
    if (t.whole == 0.0 || t.share == 0.0) return 0.0;
    const double l = t.base * t.share / t.whole;
    const double e = t.payout - (t.base - l);
    result = l - std::max(0.0, e);
  } else if (t.method == 2) {
    return 0.0;
  } else {
    const int n = std::max(1, t.n);
    const double h = t.base * (1.0 - std::pow(1.0 - t.rate, n));
    const double e = t.payout - (t.base - h);
    result = (h - std::max(0.0, e)) / n;
  }
  return std::max(0.0, round2(result));
}

void ProcessInsuredDeaths(UlContext& cx) {
  const int y = cx.CurrentYear;
  if (!(cx.CoverageCount > 1 || JointDeathOn(cx) || cx.DeathPayoutFactor != 0.0)) return;
  const double base = MonthlyChargeBase(cx, y);
  const int option = cx.DeathBenefitOption[y];
  int secondDeath = 0;
  for (int k = 0; k < 2; ++k) secondDeath = std::max(secondDeath, DeathYearOf(cx, cx.JointPerson[k]));
  double payout = 0.0;
  for (int p = 1; p <= cx.InsuredCount && p < kPersons; ++p) {
    if (cx.InsuredDeathYear[p] != y) continue;
    for (int i = 1; i <= cx.AdbBenefitCount; ++i)
      if (AdbBenefit* r = cx.AdbBenefits[i]; r && r->Person == p && r->LastYear > y) r->LastYear = y - 1;
    for (int i = 1; i <= cx.WaiverRiderCount; ++i)
      if (WaiverRider* r = cx.WaiverRiders[i]; r && r->Person == p && r->LastYear > y) r->LastYear = y - 1;
    for (int i = 1; i <= cx.GibBenefitCount; ++i)
      if (GibBenefit* r = cx.GibBenefits[i]; r && r->Person == p && r->LastYear > y) r->LastYear = y - 1;
    for (int i = 1; i <= cx.TermRiderCount; ++i)
      if (TermRider* r = cx.TermRiders[i]; r && r->Person == p && r->LastYear >= y) r->LastYear = y - 1;
    for (int i = 1; i <= cx.CriticalIllnessBenefitCount; ++i)
      if (CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i]; r && r->Person == p && r->LastYear >= y)
        r->LastYear = y - 1;
    const bool joint = p == cx.JointPerson[0] || p == cx.JointPerson[1];
    if (JointDeathOn(cx) && !cx.DeathPayoutMade && joint && y != secondDeath) {
      const double av = cx.AccountValue[y];
      const double share = av * cx.DeathPayoutFactor;
      payout = std::max(0.0, round2(share - std::max(0.0, base - (av - share))));
      cx.DeathPayoutSlot[0] = payout;
      cx.DeathPayoutMade = 1;
      for (int i = y; i <= 100; ++i)
        cx.JointBase[i] -= cx.PersonBenefitAmount[p][0] + cx.PersonBenefitAmount[p][1];
    }
  }
  if (round2(payout) > 0.0) {
    if (option == 1 || option == 3) {
      const int d = cx.DesignatedCoverage;
      cx.AtRiskReduction = AtRiskChange(InsuredAmount(cx, d, y), cx.GrossAccountValue[y], payout, cx.NetPremiumsPaid,
                                        option);
    }
    WithdrawFromFunds(cx, y, 0, payout);
    cx.NetPremiumsPaid = round2(cx.NetPremiumsPaid - payout);
  }
  double ended = 0.0;
  bool anyEnded = false;
  for (int c = 1; c <= cx.CoverageCount; ++c) {
    if (!cx.CoverageInForce[c] || c == cx.DesignatedCoverage || DeathYearOf(cx, cx.CoveragePerson[c]) != y) continue;
    cx.CoverageInForce[c] = 0;
    if (c == 1) cx.Coverage1Ended = 1;
    anyEnded = true;
    // The coverage pays its death benefit; the funds pay its account-based part.
    const double H = InsuredAmount(cx, c, y);
    const double G = CoverageShare(cx, c, cx.GrossAccountValue[y]);
    const double db = DeathBenefitByOption(H, G, cx.NetPremiumsPaid, option);
    cx.CoverageDeathBenefit[c][y] = db;
    cx.DeathPayoutSlot[c - 1] = db;
    ended += std::max(0.0, db - H);
  }
  if (anyEnded) {
    RebuildInForceList(cx);
    RecomputeSurrenderValue(cx, y);
    ended = round2(ended);
    if (ended > 0.0) {
      WithdrawFromFunds(cx, y, 0, ended);
      cx.NetPremiumsPaid = round2(cx.NetPremiumsPaid - ended);
    }
  }
}

void StoreRiderPayouts(UlContext& cx) {
  const int y = cx.CurrentYear;
  double total = cx.DeathPayoutSlot[0];
  for (int p = 1; p <= cx.InsuredCount && p < kPersons; ++p) {
    if (cx.InsuredDeathYear[p] != y) continue;
    for (int i = 1; i <= cx.TermRiderCount; ++i)
      if (const TermRider* r = cx.TermRiders[i]; r && r->Person == p && r->LastYear == y - 1) total += r->Amount;
  }
  for (int c = 1; c < cx.CoverageCount; ++c)
    if (DeathYearOf(cx, cx.CoveragePerson[c]) == y) total += InsuredAmount(cx, c, y);
  cx.InsuredDeathPayout[y] = total;
}

void StoreRidersInForce(UlContext& cx) {
  const int y = cx.CurrentYear;
  double total = 0.0, primary = 0.0;
  for (int i = 1; i <= cx.TermRiderCount; ++i) {
    const TermRider* r = cx.TermRiders[i];
    if (!r) continue;
    const int last = r->LastYear + (r->Years != r->LastYear ? 1 : 0);
    const int death = DeathYearOf(cx, r->Person);
    if (y > last || (death != 0 && death < y)) continue;
    total += r->Amount;
    if (IsPrimaryKind(cx, r->Person) || r->IsPrimaryPerson) primary += r->Amount;
  }
  for (int i = 1; i <= cx.CprCepRiderCount; ++i)
    if (const CprCepRider* r = cx.CprCepRiders[i]; r && y <= r->LastYear) total += r->Amount;
  cx.RidersInForceTotal[y] = total;
  cx.RidersInForcePrimary[y] = primary;
}

void StoreBenefitTotals(UlContext& cx) {
  const int y = cx.CurrentYear;
  bool primaryPartial = false;
  for (int i = 1; i <= cx.CriticalIllnessBenefitCount; ++i)
    if (const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
        r && IsPrimaryKind(cx, r->Person) && r->Percentage != 100.0)
      primaryPartial = true;
  double total = 0.0, primary = 0.0;
  for (int i = 1; i <= cx.CriticalIllnessBenefitCount; ++i) {
    const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    if (!r || (r->Options & 0x20) || !(r->Options & 0x400) || y > r->LastYear) continue;
    const double v = std::min(r->Paid[y], r->Amount);
    total += v;
    if (IsPrimaryKind(cx, r->Person) || (r->Percentage != 100.0 && primaryPartial)) primary += v;
  }
  cx.BenefitTotal[y] = total;
  cx.BenefitTotalPrimary[y] = primary;
}

}  // namespace ulcalc
