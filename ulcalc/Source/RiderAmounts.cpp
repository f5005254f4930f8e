#include "RiderAmounts.h"

#include <algorithm>
#include <cmath>

#include "CoverageCharges.h"
#include "Rounding.h"

namespace ulcalc {

namespace {

inline double At(const double (&a)[kYears], int y) { return y >= 0 && y < kYears ? a[y] : 0.0; }

bool IssueValuesKept(const UlContext& cx, int y) { return cx.ResultSet == 1 && y == 1 && !cx.AllowNegativeValues; }

// The annual charge of a term rider, as the premium base counts it.
double TermRiderAnnual(const TermRider& r, int y) {
  const double rating = At(r.Rating, y);
  const double rr = rating < 0.0 ? -rating : 0.0;
  const double extra = rating < 0.0 ? 0.0 : rating;
  const double flat = (y <= r.TemporaryFlatExtraLastYear ? r.TemporaryFlatExtra : 0.0) +
                      (r.PermanentFlatExtra > 0.0 ? r.PermanentFlatExtra : 0.0);
  const double A = r.Amount;
  return (1.0 + rr) * A * 0.001 * At(r.Rate, y) + flat * 0.001 * A + A * 0.001 * extra;
}

void StoreParts(CriticalIllnessBenefit& r, int y, double rated, double flat, double ret) {
  r.Rated[y] = rated;
  r.Flat[y] = flat;
  r.ReturnCharge[y] = ret;
  r.Paid[y] = (y >= 1 ? r.Paid[y - 1] : 0.0) + rated + flat + ret;
}

bool AgeLimitedCharged(const AgeLimitedBenefit& b, int limit, int y) { return b.On && y <= limit - b.Age; }

}  // namespace

BenefitChargeParts BenefitChargePartsOf(const CriticalIllnessBenefit& r, int y) {
  BenefitChargeParts parts;
  const double M = r.Amount, q = r.Percentage;
  parts.rated = round2((At(r.Refund, y) + 1.0) * At(r.Rate, y) * 0.001 * M * q / 100.0);
  // No decoder gives a benefit a fixed rate: its flat part is the yearly credit alone.
  parts.flat = M * 0.001 * At(r.Credit, y) * q / 100.0;
  // The return of premium on the one rate array the rate files give.
  if (r.Options & 0x400) parts.ret = round2((parts.rated + parts.flat) * 0.001 * At(r.ReturnRate, y));
  return parts;
}

double BenefitCharge(const CriticalIllnessBenefit& r, int y) {
  const BenefitChargeParts parts = BenefitChargePartsOf(r, y);
  return parts.rated + parts.flat + parts.ret;
}

double TermRiderPremiumOf(UlContext& cx, int y) {
  cx.TermRiderRatingPart[y] = 0.0;
  cx.TermRiderCharges = 0.0;
  double total = 0.0;
  for (int i = 1; i <= cx.TermRiderCount; ++i) {
    TermRider* r = cx.TermRiders[i];
    if (!r || y > r->LastYear) continue;
    const double A = r->Amount;
    const double flat = (y <= r->TemporaryFlatExtraLastYear ? r->TemporaryFlatExtra : 0.0) +
                        (r->PermanentFlatExtra > 0.0 ? r->PermanentFlatExtra : 0.0);
    const double m = round2(flat * 0.001 * A);
    cx.TermRiderCharges = round2(cx.TermRiderCharges + m);
    if (r->CountsInPremiumBase) cx.RiderBase[y] += A;
    const double rating = At(r->Rating, y);
    const double rr = rating < 0.0 ? -rating : 0.0;
    const double extra = rating < 0.0 ? 0.0 : rating;
    const double w = round2(A * 0.001 * extra);
    cx.TermRiderCharges = round2(cx.TermRiderCharges + w);
    const double rate = At(r->Rate, y);
    const double p = A * 0.001 * rate * rr;
    cx.TermRiderCharges += p;
    cx.TermRiderRatingPart[y] += p;
    const double v = round2((rr + 1.0) * rate * A * 0.001);
    total += v + w + m;
    if (IssueValuesKept(cx, y)) {
      r->IssuePremium = v;
      r->IssueFlat = m;
    }
  }
  return total;
}

double RiderBenefitChargesOf(UlContext& cx, int y, bool annual, double& rateSum) {
  rateSum = 0.0;
  cx.BenefitChargeSplit = 0.0;
  cx.RiderBenefitCharges[y] = 0.0;
  cx.WaiverCharges[y] = cx.Kind1Charges[y] = cx.CriticalIllnessCharges[y] = 0.0;
  const double cap = round2(std::min(cx.MonthlyBenefit > 0.0 ? cx.MonthlyBenefit : 18000.0, 18000.0));
  double total = 0.0;
  for (int i = 1; i <= cx.WaiverRiderCount; ++i) {
    WaiverRider* r = cx.WaiverRiders[i];
    if (!r || y > r->LastYear || r->SubKind < 2 || r->SubKind > 6) continue;
    if (y == 1) rateSum += 0.01 * r->FixedRate * r->Units;
    if (!annual) continue;
    double charge;
    if (r->SubKind <= 5) {
      const double m = std::min(r->Amount, cap);
      const double b = m > 1800.0 ? m : 1800.0;
      if (!cx.AllowNegativeValues) r->Amount = b;
      charge = std::max(0.0, round2(0.01 * r->FixedRate * b * r->Units));
      cx.WaiverCharges[y] += charge;
      cx.YearChargeTotal += round2(charge);
      if (IssueValuesKept(cx, y)) {
        r->IssueCharge = charge;
        r->IssueBase = b;
      }
    } else {
      if (!cx.AllowNegativeValues) r->Amount = std::min(r->Amount, 18000.0);
      charge = std::max(0.0, round2(At(r->Rate, y) * 0.01 * r->Amount * r->Units));
      if (IssueValuesKept(cx, y)) {
        r->IssueCharge = charge;
        r->IssueBase = r->Amount;
      }
    }
    total += charge;
  }
  for (int i = 1; i <= cx.AdbBenefitCount; ++i) {
    AdbBenefit* r = cx.AdbBenefits[i];
    if (!r || y > r->LastYear) continue;
    const double charge = round2(r->Amount * 0.001 * r->Rate * r->Units);
    cx.Kind1Charges[y] += charge;
    if (IssueValuesKept(cx, y)) r->IssueCharge = charge;
    total += charge;
  }
  for (int i = 1; i <= cx.CriticalIllnessBenefitCount; ++i) {
    CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    if (!r || y > r->LastYear) continue;
    const BenefitChargeParts parts = BenefitChargePartsOf(*r, y);
    const double charge = parts.rated + parts.flat + parts.ret;
    StoreParts(*r, y, parts.rated, parts.flat, parts.ret);
    cx.BenefitChargeSplit += parts.rated;
    cx.CriticalIllnessCharges[y] += charge;
    total += charge;
  }
  return total;
}

double PremiumBase(UlContext& cx, int y, int person, bool monthly) {
  const double H = monthly ? 1.0 : 12.0;
  double base = 0.0;
  auto coverageCost = [&](int c) {
    double cost = monthly ? cx.YearCoiCharges[c][y] : 12.0 * CoverageCoiCharge(cx, c, y, nullptr, nullptr, false);
    cost += H * ChargedFee(cx, y, c);
    if (FeeCoverage(cx, c)) cost += H * ChargedFee(cx, y, 0);
    return cost;
  };
  if (person == kWholePolicy) {
    for (int c : InForce(cx)) {
      base += monthly ? cx.YearCoiCharges[c][y] : 12.0 * CoverageCoiCharge(cx, c, y, nullptr, nullptr, false);
      base += H * ChargedFee(cx, y, c);
    }
    base += H * ChargedFee(cx, y, 0);
  } else {
    if (person >= 1 && person < kPersons && cx.PersonRole[person] == 101 && cx.CoverageInForce[1])
      base += coverageCost(1);
    for (int c : InForce(cx))
      if (c != 1 && cx.CoveragePerson[c] == person) base += coverageCost(c);
  }
  const auto mine = [&](int p) { return person == kWholePolicy || p == person; };
  double annual = 0.0;
  for (int i = 1; i <= cx.TermRiderCount; ++i) {
    const TermRider* r = cx.TermRiders[i];
    if (r && y <= r->LastYear && mine(r->Person)) annual += TermRiderAnnual(*r, y);
  }
  for (int i = 1; i <= cx.CprCepRiderCount; ++i) {
    const CprCepRider* r = cx.CprCepRiders[i];
    if (r && y <= r->LastYear && mine(r->Person)) annual += r->Amount * 0.001 * r->Rate;
  }
  for (int i = 1; i <= cx.AdbBenefitCount; ++i) {
    const AdbBenefit* r = cx.AdbBenefits[i];
    if (r && y <= r->LastYear && mine(r->Person)) annual += r->Amount * 0.001 * r->Rate * r->Units;
  }
  bool personHasJoint = false;
  for (int i = 1; i <= cx.CriticalIllnessBenefitCount; ++i) {
    const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    if (r && r->Person == person && (r->Options & 0x100)) personHasJoint = true;
  }
  for (int i = 1; i <= cx.CriticalIllnessBenefitCount; ++i) {
    const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    if (!r || y > r->LastYear) continue;
    if (r->Options & 0x100) {
      if (person == kWholePolicy || personHasJoint) annual += BenefitCharge(*r, y);
    } else if (mine(r->Person)) {
      annual += BenefitCharge(*r, y);
    }
  }
  for (int i = 1; i <= cx.GibBenefitCount; ++i) {
    const GibBenefit* r = cx.GibBenefits[i];
    if (r && y <= r->LastYear && mine(r->Person)) annual += r->Amount * 0.001 * r->Rate;
  }
  if (person == kWholePolicy) {
    if (AgeLimitedCharged(cx.AgeLimited65, 65, y))
      annual += (cx.AgeLimited65.Count - 1) * cx.AgeLimited65.Rate * 0.001 * cx.AgeLimited65.Base;
    if (AgeLimitedCharged(cx.AgeLimited70, 70, y))
      annual += (cx.AgeLimited70.Count - 1) * cx.AgeLimited70.Rate * 0.001 * cx.AgeLimited70.Base;
  }
  return base + annual * H / 12.0;
}

double AnnualBenefitChargesOf(UlContext& cx, int y, bool monthly, int month) {
  double total = 0.0;
  for (int i = 1; i <= cx.WaiverRiderCount; ++i) {
    WaiverRider* r = cx.WaiverRiders[i];
    if (!r || y > r->LastYear || (r->SubKind != 0 && r->SubKind != 1)) continue;
    const double f = PremiumBase(cx, y, r->SubKind == 0 ? kWholePolicy : r->Person, monthly);
    const double charge = std::max(0.0, At(r->Rate, y) * 0.01 * f * r->Units);
    if (monthly) cx.YearChargeTotal = round2(cx.YearChargeTotal + charge);
    total += charge;
    if (month == -1 && IssueValuesKept(cx, y)) {
      r->IssueCharge = charge;
      r->IssueBase = f;
    }
  }
  return total;
}

void StoreCriticalIllnessCharges(UlContext& cx, int y) {
  for (int i = 1; i <= cx.CriticalIllnessBenefitCount; ++i) {
    CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    if (!r || y > r->LastYear) continue;
    const double M = r->Amount, q = r->Percentage;
    const double rated = (At(r->Refund, y) + 1.0) * At(r->Rate, y) * 0.001 * M * q / 100.0;
    const double flat = M * 0.001 * At(r->Credit, y) * q / 100.0;
    StoreParts(*r, y, rated, flat, (r->Options & 0x400) ? 0.001 * (rated + flat) * At(r->ReturnRate, y) : 0.0);
  }
}

double CriticalIllnessAmountOf(UlContext& cx, int y) {
  StoreCriticalIllnessCharges(cx, y);
  double total = 0.0;
  for (int i = 1; i <= cx.CriticalIllnessBenefitCount; ++i) {
    const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    if (!r || (r->Options & 0x20) || !(r->Options & 0x400) || y > r->LastYear) continue;
    total += std::max(r->Amount, r->Paid[y]);
  }
  return total;
}

double RiderReserveOf(const UlContext& cx, int y) {
  double total = 0.0;
  for (int i = 1; i <= cx.TermRiderCount; ++i) {
    const TermRider* r = cx.TermRiders[i];
    if (r && y <= r->LastYear) total += r->Amount * 0.001 * At(r->ReserveRate, y);
  }
  for (int i = 1; i <= cx.CprCepRiderCount; ++i) {
    const CprCepRider* r = cx.CprCepRiders[i];
    if (r && y <= r->LastYear) total += r->Amount * 0.001 * At(r->Reserve, y);
  }
  return total;
}

double RiderAmountsInForce(const UlContext& cx, int y) {
  double total = 0.0;
  for (int i = 1; i <= cx.TermRiderCount; ++i) {
    const TermRider* r = cx.TermRiders[i];
    if (r && y <= r->LastYear) total += r->Amount;
  }
  for (int i = 1; i <= cx.CprCepRiderCount; ++i) {
    const CprCepRider* r = cx.CprCepRiders[i];
    if (r && y <= r->LastYear) total += r->Amount;
  }
  return total;
}

double TargetPremiumAmountOf(const UlContext& cx, int y, bool alternate) {
  double total = 0.0;
  if (y >= 0 && y < kRowRates) {
    for (int c : InForce(cx))
      for (const LayerRow* row = cx.CurrentRows[c].head; row; row = row->next)
        if (row->units > 0.0) total += round2(row->units * row->rates[y]);
  }
  for (int i = 1; i <= cx.TermRiderCount; ++i) {
    const TermRider* r = cx.TermRiders[i];
    if (r && y <= r->LastYear) total += round2((alternate ? At(r->EtpRate, y) : At(r->Rate, y)) * r->Amount / 1000.0);
  }
  for (int i = 1; i <= cx.CprCepRiderCount; ++i) {
    const CprCepRider* r = cx.CprCepRiders[i];
    if (r && y <= r->LastYear) total += round2(r->Rate * r->Amount / 1000.0);
  }
  return total;
}

bool FeeCoverage(const UlContext& cx, int c) {
  if (cx.CoverageCount <= 1) return true;
  // The policy fee goes with the first coverage of the largest issue face in whole dollars.
  int best = 1;
  double bestFace = std::floor(cx.ScheduledFace[1][1]);
  for (int d = 2; d <= cx.CoverageCount; ++d) {
    const double face = std::floor(cx.ScheduledFace[d][1]);
    if (face > bestFace) {
      best = d;
      bestFace = face;
    }
  }
  return c == best;
}

}  // namespace ulcalc
