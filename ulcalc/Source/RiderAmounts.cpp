/*
 * Works out, for one policy year, the riders' and benefits' charges, reserves and amounts by
 * walking the record slots of UlContext from 1, skipping empty slots and records past their last
 * year. Waivers of sub-kinds 0 and 1 are charged on a premium base, which PremiumBase joins from
 * the coverages' part and the riders' part. A month loop can run WaiversOfYear once a year and
 * hand the result to AnnualBenefitChargesOf, which otherwise finds the same waivers itself.
 * Critical-illness charges accumulate in cx.Illness, so years have to be stored in ascending
 * order.
 */
#include "RiderAmounts.h"

#include <algorithm>
#include <cmath>

#include "CoverageCharges.h"
#include "RiderRecords.h"
#include "Rounding.h"

namespace NUL {

namespace {

bool IssueValuesKept(const UlContext& cx, int y) { return cx.ResultSet == 1 && y == 1 && !cx.AllowNegativeValues; }

// Flat extra per thousand of amount. The temporary part still counts in its last year: 2.5 through
// year 5 with a permanent 1 gives 3.5 in year 5 and 1 in year 6.
double FlatExtraOf(const TermRider& r, int y) {
  return (y <= r.temporaryExtraLastYear ? r.temporaryFlatExtra : 0.0) +
         (r.permanentFlatExtra > 0.0 ? r.permanentFlatExtra : 0.0);
}

// The annual charge of a term rider, as the premium base counts it.
double TermRiderAnnual(const TermRider& r, int y) {
  // The sign of the rating selects its meaning: a negative one raises the cost rate by that
  // fraction, a positive one is an extra rate per thousand. For an amount of 100000 and a cost
  // rate of 2, a rating of -0.5 gives 1.5 x 200 = 300 and a rating of 1.5 gives 200 + 150 = 350.
  const double rating = At(r.rating, y);
  const double rr = rating < 0.0 ? -rating : 0.0;
  const double extra = rating < 0.0 ? 0.0 : rating;
  const double A = r.amount;
  return (1.0 + rr) * A * 0.001 * At(r.costRates, y) + FlatExtraOf(r, y) * 0.001 * A + A * 0.001 * extra;
}

// Paid is a running total on the entry of the year before: 300 paid so far and parts of 100, 10
// and 5 give 415. Storing a year again replaces its entries and does not count it twice.
void StoreParts(IllnessYears& r, int y, double rated, double flat, double ret) {
  r.Rated[y] = rated;
  r.Flat[y] = flat;
  r.ReturnCharge[y] = ret;
  r.Paid[y] = (y >= 1 ? r.Paid[y - 1] : 0.0) + rated + flat + ret;
}

}  // namespace

// The return part is a rate per thousand on the other two, so it comes last. An amount of 100000
// at 50 percent, cost rate 2, no refund and a credit of 0.5 gives rated 100 and flat 25; with
// option 0x400 and a return rate of 80, ret is 125 x 0.08 = 10.
BenefitChargeParts BenefitChargePartsOf(const CriticalIllnessBenefit& r, int y) {
  BenefitChargeParts parts;
  const double M = r.amount, q = r.coveragePercent;
  parts.rated = round2((At(r.premiumRefund, y) + 1.0) * At(r.costRates, y) * 0.001 * M * q / 100.0);
  // No decoder gives a benefit a fixed rate: its flat part is the yearly rating credit alone.
  parts.flat = M * 0.001 * At(r.ratingCredit, y) * q / 100.0;
  // The return of premium on the one rate array the rate files give.
  if (r.options & 0x400) parts.ret = round2((parts.rated + parts.flat) * 0.001 * At(r.ropRates, y));
  return parts;
}

double BenefitCharge(const CriticalIllnessBenefit& r, int y) {
  const BenefitChargeParts parts = BenefitChargePartsOf(r, y);
  return parts.rated + parts.flat + parts.ret;
}

// Returns the full premium of the term riders, while cx.TermRiderCharges collects only the flat
// extras and what the ratings add. For an amount of 100000, a cost rate of 2 and a rating of -0.5,
// the total gets 300 but TermRiderCharges and TermRiderRatingPart get 100.
double TermRiderPremiumOf(UlContext& cx, int y) {
  cx.TermRiderRatingPart[y] = 0.0;
  cx.TermRiderCharges = 0.0;
  double total = 0.0;
  for (int i = 1; i <= cx.TermCount && i < kTermSlots; ++i) {
    const TermRider* r = cx.TermRiders[i];
    if (!r || y > LastYearOf(*r)) continue;
    const double A = r->amount;
    const double m = round2(FlatExtraOf(*r, y) * 0.001 * A);
    cx.TermRiderCharges = round2(cx.TermRiderCharges + m);
    // RiderBase[y] is added to and not cleared here, so a repeated call for the same year adds the
    // amounts again.
    if (cx.TermInPremiumBase[i]) cx.RiderBase[y] += A;
    const double rating = At(r->rating, y);
    const double rr = rating < 0.0 ? -rating : 0.0;
    const double extra = rating < 0.0 ? 0.0 : rating;
    const double w = round2(A * 0.001 * extra);
    cx.TermRiderCharges = round2(cx.TermRiderCharges + w);
    const double rate = At(r->costRates, y);
    const double p = A * 0.001 * rate * rr;
    cx.TermRiderCharges += p;
    cx.TermRiderRatingPart[y] += p;
    const double v = round2((rr + 1.0) * rate * A * 0.001);
    total += v + w + m;
    if (IssueValuesKept(cx, y)) {
      cx.TermIssuePremium[i] = v;
      cx.TermIssueFlat[i] = m;
    }
  }
  return total;
}

// With annual false the waivers only feed rateSum, and that only in year 1; the other two groups
// are charged either way. Waiver sub-kinds 0 and 1 are passed over because AnnualBenefitChargesOf
// charges them on a premium base.
double RiderBenefitChargesOf(UlContext& cx, int y, bool annual, double& rateSum) {
  rateSum = 0.0;
  cx.BenefitChargeSplit = 0.0;
  cx.RiderBenefitCharges[y] = 0.0;
  cx.WaiverCharges[y] = cx.Kind1Charges[y] = cx.CriticalIllnessCharges[y] = 0.0;
  const double cap = round2(std::min(cx.MonthlyBenefit > 0.0 ? cx.MonthlyBenefit : 18000.0, 18000.0));
  double total = 0.0;
  for (int i = 1; i <= cx.WaiverCount && i < kWaiverSlots; ++i) {
    WaiverRider* r = cx.WaiverRiders[i];
    if (!r || y > LastYearOf(*r) || r->subKind < 2 || r->subKind > 6) continue;
    if (y == 1) rateSum += 0.01 * FixedRateOf(*r) * r->percentage;
    if (!annual) continue;
    double charge;
    if (r->subKind <= 5) {
      // The cap comes first and the floor of 1800 last, so the floor wins: 25000 becomes 18000,
      // 1000 becomes 1800, and with a MonthlyBenefit of 1200 the result is 1800 too.
      const double m = std::min(r->amount, cap);
      const double b = m > 1800.0 ? m : 1800.0;
      // The limited amount is written back to the record, so BenefitCharges, which applies no
      // limits of its own, charges on it afterwards.
      if (!cx.AllowNegativeValues) r->amount = b;
      charge = std::max(0.0, round2(0.01 * FixedRateOf(*r) * b * r->percentage));
      cx.WaiverCharges[y] += charge;
      cx.YearChargeTotal += round2(charge);
    } else {
      if (!cx.AllowNegativeValues) r->amount = std::min(r->amount, 18000.0);
      charge = std::max(0.0, round2(At(r->rates, y) * 0.01 * r->amount * r->percentage));
    }
    if (IssueValuesKept(cx, y)) {
      cx.WaiverIssueCharge[i] = charge;
      cx.WaiverIssueBase[i] = r->amount;
    }
    total += charge;
  }
  for (int i = 1; i <= cx.AdbCount && i < kAdbSlots; ++i) {
    const AdbBenefit* r = cx.AdbBenefits[i];
    if (!r || y > LastYearOf(*r)) continue;
    const double charge = round2(r->amount * 0.001 * r->rate * r->factor);
    cx.Kind1Charges[y] += charge;
    if (IssueValuesKept(cx, y)) cx.AdbIssueCharge[i] = charge;
    total += charge;
  }
  for (int i = 1; i <= cx.CriticalIllnessCount && i < kIllnessSlots; ++i) {
    const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    if (!r || y > LastYearOf(*r)) continue;
    const BenefitChargeParts parts = BenefitChargePartsOf(*r, y);
    const double charge = parts.rated + parts.flat + parts.ret;
    StoreParts(cx.Illness[i], y, parts.rated, parts.flat, parts.ret);
    cx.BenefitChargeSplit += parts.rated;
    cx.CriticalIllnessCharges[y] += charge;
    total += charge;
  }
  return total;
}

namespace {

// The coverages' part of a premium base: their cost of insurance (the month's, or twelve times the year's
// monthly charge) and fees. fees, when given, holds ChargedFee of year y for the policy (0) and each coverage.
double CoveragePartOfBase(UlContext& cx, int y, int person, bool monthly, const double* fees) {
  // The monthly form reads the cost of insurance from YearCoiCharges, which has to be filled for
  // year y beforehand; the annual form computes it anew and multiplies by 12.
  const double H = monthly ? 1.0 : 12.0;
  const auto fee = [&](int c) { return fees ? fees[c] : ChargedFee(cx, y, c); };
  double base = 0.0;
  auto coverageCost = [&](int c) {
    double cost = monthly ? cx.YearCoiCharges[c][y] : 12.0 * CoverageCoiCharge(cx, c, y, nullptr, nullptr, false);
    cost += H * fee(c);
    if (FeeCoverage(cx, c)) cost += H * fee(0);
    return cost;
  };
  if (person == kWholePolicy) {
    for (int c : InForce(cx)) {
      base += monthly ? cx.YearCoiCharges[c][y] : 12.0 * CoverageCoiCharge(cx, c, y, nullptr, nullptr, false);
      base += H * fee(c);
    }
    base += H * fee(0);
  } else {
    // Coverage 1 is matched by role 101 and not by CoveragePerson; the loop below leaves it out so
    // that it is not counted twice.
    if (RoleOf(cx, person) == 101 && cx.CoverageInForce[1]) base += coverageCost(1);
    for (int c : InForce(cx))
      if (c != 1 && cx.CoveragePerson[c] == person) base += coverageCost(c);
  }
  return base;
}

// The riders' and benefits' part of a premium base, a yearly amount.
double RiderPartOfBase(const UlContext& cx, int y, int person) {
  const auto mine = [&](int p) { return person == kWholePolicy || p == person; };
  // Waiver riders are left out of this sum, which keeps a waiver's charge out of its own base.
  double annual = 0.0;
  for (int i = 1; i <= cx.TermCount && i < kTermSlots; ++i) {
    const TermRider* r = cx.TermRiders[i];
    if (r && y <= LastYearOf(*r) && mine(r->person)) annual += TermRiderAnnual(*r, y);
  }
  // Child riders cover no insured person of the policy: they count for the whole policy only.
  for (int i = 1; i <= cx.CprCepCount && person == kWholePolicy; ++i) {
    const CprCepRider* r = cx.CprCepRiders[i];
    if (r && y <= LastYearOf(*r)) annual += r->amount * 0.001 * r->costRate;
  }
  for (int i = 1; i <= cx.AdbCount && i < kAdbSlots; ++i) {
    const AdbBenefit* r = cx.AdbBenefits[i];
    if (r && y <= LastYearOf(*r) && mine(r->person)) annual += r->amount * 0.001 * r->rate * r->factor;
  }
  // Benefits with option 0x100 count for the whole policy and for a person who holds at least one
  // of them. That is known only after a look at all records, so this scan runs before the sum.
  bool personHasJoint = false;
  for (int i = 1; i <= cx.CriticalIllnessCount && i < kIllnessSlots; ++i) {
    const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    if (r && r->person == person && (r->options & 0x100)) personHasJoint = true;
  }
  for (int i = 1; i <= cx.CriticalIllnessCount && i < kIllnessSlots; ++i) {
    const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    if (!r || y > LastYearOf(*r)) continue;
    if (r->options & 0x100) {
      if (person == kWholePolicy || personHasJoint) annual += BenefitCharge(*r, y);
    } else if (mine(r->person)) {
      annual += BenefitCharge(*r, y);
    }
  }
  for (int i = 1; i <= cx.GibCount && i < kAdbSlots; ++i) {
    const GibBenefit* r = cx.GibBenefits[i];
    if (r && y <= LastYearOf(*r) && mine(r->person)) annual += r->amount * 0.001 * r->rate;
  }
  if (person == kWholePolicy) {
    for (int limit : {65, 70}) {
      const AgeLimitedTerms t = AgeLimited(cx, limit);
      if (AgeLimitedCharged(t, limit, y)) annual += (t.count - 1) * t.rate * 0.001 * t.base;
    }
  }
  return annual;
}

int WaiverBasePerson(const WaiverRider& r) { return r.subKind == 0 ? kWholePolicy : r.person; }

}  // namespace

// The riders' part is a yearly amount, hence H / 12: 1200 a year adds 100 to a monthly base and
// 1200 to an annual one.
double PremiumBase(UlContext& cx, int y, int person, bool monthly) {
  const double H = monthly ? 1.0 : 12.0;
  const double base = CoveragePartOfBase(cx, y, person, monthly, nullptr);
  return base + RiderPartOfBase(cx, y, person) * H / 12.0;
}

// Lists the year's charged waivers without gaps. waiverPerson and waiverRate go by list position
// n, but waiverRiderPart goes by the record's slot i, as AnnualBenefitChargesOf reads it. The
// lists have to be refilled when y changes.
void WaiversOfYear(const UlContext& cx, int y, YearCharges& shared) {
  shared.waiverCount = 0;
  for (int i = 1; i <= cx.WaiverCount && i < kWaiverSlots; ++i) {
    const WaiverRider* r = cx.WaiverRiders[i];
    if (!r || y > LastYearOf(*r) || (r->subKind != 0 && r->subKind != 1)) continue;
    const int n = shared.waiverCount++;
    shared.waiverSlot[n] = i;
    shared.waiverPerson[n] = WaiverBasePerson(*r);
    shared.waiverRate[n] = At(r->rates, y) * 0.01;
    shared.waiverRiderPart[i] = RiderPartOfBase(cx, y, shared.waiverPerson[n]);
  }
}

// Both paths charge base x yearly rate in percent x percentage, floored at 0. Only monthly charges
// enter YearChargeTotal, which is rounded at each step; the returned total is not.
double AnnualBenefitChargesOf(UlContext& cx, int y, bool monthly, int month, const YearCharges* shared) {
  double total = 0.0;
  if (shared) {
    // The year's charged waivers, as the walk below finds them.
    const double H = monthly ? 1.0 : 12.0;
    for (int n = 0; n < shared->waiverCount; ++n) {
      const int i = shared->waiverSlot[n];
      const double f = CoveragePartOfBase(cx, y, shared->waiverPerson[n], monthly, shared->fee) +
                       shared->waiverRiderPart[i] * H / 12.0;
      const double charge = std::max(0.0, shared->waiverRate[n] * f * cx.WaiverRiders[i]->percentage);
      if (monthly) cx.YearChargeTotal = round2(cx.YearChargeTotal + charge);
      total += charge;
      if (month == -1 && IssueValuesKept(cx, y)) {
        cx.WaiverIssueCharge[i] = charge;
        cx.WaiverIssueBase[i] = f;
      }
    }
    return total;
  }
  for (int i = 1; i <= cx.WaiverCount && i < kWaiverSlots; ++i) {
    const WaiverRider* r = cx.WaiverRiders[i];
    if (!r || y > LastYearOf(*r) || (r->subKind != 0 && r->subKind != 1)) continue;
    const double f = PremiumBase(cx, y, WaiverBasePerson(*r), monthly);
    const double charge = std::max(0.0, At(r->rates, y) * 0.01 * f * r->percentage);
    if (monthly) cx.YearChargeTotal = round2(cx.YearChargeTotal + charge);
    total += charge;
    if (month == -1 && IssueValuesKept(cx, y)) {
      cx.WaiverIssueCharge[i] = charge;
      cx.WaiverIssueBase[i] = f;
    }
  }
  return total;
}

// Uses the formulas of BenefitChargePartsOf without their rounding and overwrites the year's
// entries, so cx.Illness holds the figures of whichever function stored them last.
void StoreCriticalIllnessCharges(UlContext& cx, int y) {
  for (int i = 1; i <= cx.CriticalIllnessCount && i < kIllnessSlots; ++i) {
    const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    if (!r || y > LastYearOf(*r)) continue;
    const double M = r->amount, q = r->coveragePercent;
    const double rated = (At(r->premiumRefund, y) + 1.0) * At(r->costRates, y) * 0.001 * M * q / 100.0;
    const double flat = M * 0.001 * At(r->ratingCredit, y) * q / 100.0;
    StoreParts(cx.Illness[i], y, rated, flat,
               (r->options & 0x400) ? 0.001 * (rated + flat) * At(r->ropRates, y) : 0.0);
  }
}

// The charges are stored first because Paid[y] is read below. Only benefits with option 0x400 and
// without 0x20 count, each with the larger of its amount and what was paid: 50000 with 60000 paid
// gives 60000.
double CriticalIllnessAmountOf(UlContext& cx, int y) {
  StoreCriticalIllnessCharges(cx, y);
  double total = 0.0;
  for (int i = 1; i <= cx.CriticalIllnessCount && i < kIllnessSlots; ++i) {
    const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    if (!r || (r->options & 0x20) || !(r->options & 0x400) || y > LastYearOf(*r)) continue;
    total += std::max(r->amount, cx.Illness[i].Paid[y]);
  }
  return total;
}

double RiderReserveOf(const UlContext& cx, int y) {
  double total = 0.0;
  for (int i = 1; i <= cx.TermCount && i < kTermSlots; ++i) {
    const TermRider* r = cx.TermRiders[i];
    if (r && y <= LastYearOf(*r)) total += r->amount * 0.001 * At(r->mtarRates, y);
  }
  for (int i = 1; i <= cx.CprCepCount; ++i) {
    const CprCepRider* r = cx.CprCepRiders[i];
    if (r && y <= LastYearOf(*r)) total += r->amount * 0.001 * At(r->mtarRates, y);
  }
  return total;
}

double RiderAmountsInForce(const UlContext& cx, int y) {
  double total = 0.0;
  for (int i = 1; i <= cx.TermCount && i < kTermSlots; ++i) {
    const TermRider* r = cx.TermRiders[i];
    if (r && y <= LastYearOf(*r)) total += r->amount;
  }
  for (int i = 1; i <= cx.CprCepCount; ++i) {
    const CprCepRider* r = cx.CprCepRiders[i];
    if (r && y <= LastYearOf(*r)) total += r->amount;
  }
  return total;
}

// alternate switches only the term riders, from costRates to etpRates. Each product is rounded
// before it is added, so the total can differ from a single rounding of the sum.
double TargetPremiumAmountOf(const UlContext& cx, int y, bool alternate) {
  double total = 0.0;
  if (y >= 0 && y < kRowRates) {
    for (int c : InForce(cx))
      for (const LayerRow* row = cx.CurrentRows[c].head; row; row = row->next)
        if (row->units > 0.0) total += round2(row->units * row->rates[y]);
  }
  for (int i = 1; i <= cx.TermCount && i < kTermSlots; ++i) {
    const TermRider* r = cx.TermRiders[i];
    if (r && y <= LastYearOf(*r))
      total += round2((alternate ? At(r->etpRates, y) : At(r->costRates, y)) * r->amount / 1000.0);
  }
  for (int i = 1; i <= cx.CprCepCount; ++i) {
    const CprCepRider* r = cx.CprCepRiders[i];
    if (r && y <= LastYearOf(*r)) total += round2(r->costRate * r->amount / 1000.0);
  }
  return total;
}

bool FeeCoverage(const UlContext& cx, int c) {
  const int count = CoverageTotal(cx);
  if (count <= 1) return true;
  // The policy fee goes with the first coverage of the largest issue face in whole dollars.
  int best = 1;
  // Faces of 100000.10 and 100000.90 both count as 100000, so the strict comparison below leaves
  // the fee with coverage 1. Coverages are compared whether in force or not.
  double bestFace = Floor(cx.ScheduledFace[1][1]);
  for (int d = 2; d <= count; ++d) {
    const double face = Floor(cx.ScheduledFace[d][1]);
    if (face > bestFace) {
      best = d;
      bestFace = face;
    }
  }
  return c == best;
}

}  // namespace NUL
