/*
 * Charges riders and benefits for a whole year and carries out what an insured person's death
 * changes. ProcessInsuredDeaths takes a charge base from MonthlyChargeBase, ends the dead person's
 * riders, pays the joint-death share of the account value and ends the coverages of the dead. It
 * marks ended term riders by setting yearsLeft to the year before; StoreRiderPayouts looks for
 * that mark, so it has to run afterwards in the same year. The remaining store functions write the
 * current year's riders in force and benefit totals, the latter from the Paid totals in
 * cx.Illness.
 */
#include "RiderCharges.h"

#include <algorithm>
#include <cmath>

#include "ANNLOOP.h"
#include "CoverageCharges.h"
#include "PolicyMonths.h"
#include "RiderAmounts.h"
#include "RiderRecords.h"
#include "Rounding.h"

namespace NUL {

namespace {

// In force in year y for the person test: every year, or not after the person's death year.
bool PersonCharged(const UlContext& cx, int person, int y, bool everyYear) {
  if (everyYear) return true;
  const int death = DeathYearOf(cx, person);
  return death == 0 || y <= death;
}

bool JointDeathOn(const UlContext& cx) { return cx.JointDeathSettings[0] && cx.JointDeathSettings[1]; }

// One of the count goes uncharged: a count of 3, a rate of 2 and a base of 50000 give 2 x 2 x 50 =
// 200. Nothing is charged once coverage 1 is out of force.
double AgeLimitedCharge(const UlContext& cx, int limit, int y) {
  const AgeLimitedTerms t = AgeLimited(cx, limit);
  if (!AgeLimitedCharged(t, limit, y) || !cx.CoverageInForce[1] || cx.Coverage1Ended) return 0.0;
  return round2((t.count - 1) * t.rate * 0.001 * t.base);
}

template <class Record>
void EndAfter(Record* r, int y) {
  // Only a record that runs beyond year y is shortened; one that ends in y or earlier keeps its
  // value.
  if (r && LastYearOf(*r) > y) r->yearsLeft = y - 1;
}

}  // namespace

// Besides returning the premium, each call adds the flagged riders' amounts to RiderBase[y]. The
// range test comes first because the rate arrays are indexed directly by y.
double RiderCharges(UlContext& cx, int y, bool everyYear) {
  double total = 0.0;
  if (y < 0 || y >= kYears) return 0.0;
  for (int i = 1; i <= cx.TermCount && i < kTermSlots; ++i) {
    const TermRider* r = cx.TermRiders[i];
    if (!r || y > LastYearOf(*r) || !PersonCharged(cx, r->person, y, everyYear)) continue;
    const double A = r->amount;
    const double flat = (y <= r->temporaryExtraLastYear ? r->temporaryFlatExtra : 0.0) +
                        (r->permanentFlatExtra > 0.0 ? r->permanentFlatExtra : 0.0);
    const double m = round2(0.001 * flat * A);
    const double rating = r->rating[y];
    const double v = round2(A * 0.001 * r->costRates[y] * (rating < 0.0 ? 1.0 + std::fabs(rating) : 1.0));
    const double w = round2(A * 0.001 * std::max(0.0, rating));
    total += m + v + w;
    if (cx.TermInPremiumBase[i]) cx.RiderBase[y] += A;
  }
  return total;
}

double BenefitCharges(UlContext& cx, int y, bool everyYear) {
  double total = 0.0;
  if (y < 0 || y >= kYears) return 0.0;
  for (int i = 1; i <= cx.WaiverCount && i < kWaiverSlots; ++i) {
    const WaiverRider* r = cx.WaiverRiders[i];
    if (!r || y > LastYearOf(*r) || !PersonCharged(cx, r->person, y, everyYear)) continue;
    double charge;
    if (r->subKind == 0 || r->subKind == 1) {
      // Sub-kind 0 is charged on the whole policy's annual base, sub-kind 1 on that of its own
      // person. The base holds no waiver charges, so the order of the waivers does not matter.
      const double f = PremiumBase(cx, y, r->subKind == 0 ? kWholePolicy : r->person, false);
      charge = round2(f * r->rates[y] * 0.01 * r->percentage);
    } else if (r->subKind == 6) {
      charge = round2(r->rates[y] * 0.01 * r->amount * r->percentage);
    } else {
      charge = round2(FixedRateOf(*r) * 0.01 * r->amount * r->percentage);
    }
    total += std::max(0.0, charge);
  }
  for (int i = 1; i <= cx.AdbCount && i < kAdbSlots; ++i) {
    const AdbBenefit* r = cx.AdbBenefits[i];
    if (r && y <= LastYearOf(*r) && PersonCharged(cx, r->person, y, everyYear))
      total += round2(r->amount * 0.001 * r->rate * r->factor);
  }
  for (int i = 1; i <= cx.CriticalIllnessCount && i < kIllnessSlots; ++i) {
    const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    if (r && y <= LastYearOf(*r) && PersonCharged(cx, r->person, y, everyYear)) total += BenefitCharge(*r, y);
  }
  for (int i = 1; i <= cx.GibCount && i < kAdbSlots; ++i) {
    const GibBenefit* r = cx.GibBenefits[i];
    if (r && y <= LastYearOf(*r) && PersonCharged(cx, r->person, y, everyYear))
      total += round2(r->amount * 0.001 * r->rate);
  }
  for (int i = 1; i <= cx.CprCepCount; ++i) {
    const CprCepRider* r = cx.CprCepRiders[i];
    if (r && y <= LastYearOf(*r)) total += round2(r->amount * 0.001 * r->costRate);
  }
  total += AgeLimitedCharge(cx, 65, y) + AgeLimitedCharge(cx, 70, y);
  return total;
}

// The comparison is strict, so a person's two amounts still count in the death year and drop out
// from the following one.
double DeceasedAdjustedBase(const UlContext& cx, int y) {
  double base = At(cx.JointBase, y);
  for (int p = 1; p <= cx.InsuredCount && p < kPersonRows; ++p) {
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
  // With joint death on, the base looks one year ahead, held at the last valid year, and leaves
  // out persons who died before that year. A zero result becomes 1. Otherwise it is the annual
  // cost of year y: monthly fees and cost of insurance times 12, plus the yearly rider and benefit
  // charges.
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

// Takes a part of the base and lowers it by whatever the payout exceeds the rest. With base 1000
// and fixedFactor 0.4 the part is 400 and the rest 600: a payout of 500 leaves 400, one of 700
// leaves 300. The last method compounds a rate over n years and averages: rate 0.1, n 2 and payout
// 850 give (190 - 40) / 2 = 75.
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
  if (!(CoverageTotal(cx) > 1 || JointDeathOn(cx) || cx.DeathPayoutFactor != 0.0)) return;
  // Taken before riders and coverages are ended below, because it is computed from those same
  // records.
  const double base = MonthlyChargeBase(cx, y);
  const int option = cx.DeathBenefitOption[y];
  int secondDeath = 0;
  // The later of the two joint death years. With deaths in years 10 and 15 the share is paid in
  // year 10; when both fall in the same year, none is paid.
  for (int k = 0; k < 2; ++k) secondDeath = std::max(secondDeath, DeathYearOf(cx, cx.JointPerson[k]));
  double payout = 0.0;
  for (int p = 1; p <= cx.InsuredCount && p < kPersonRows; ++p) {
    if (cx.InsuredDeathYear[p] != y) continue;
    for (int i = 1; i <= cx.AdbCount && i < kAdbSlots; ++i)
      if (cx.AdbBenefits[i] && cx.AdbBenefits[i]->person == p) EndAfter(cx.AdbBenefits[i], y);
    for (int i = 1; i <= cx.GibCount && i < kAdbSlots; ++i)
      if (cx.GibBenefits[i] && cx.GibBenefits[i]->person == p) EndAfter(cx.GibBenefits[i], y);
    for (int i = 1; i <= cx.WaiverCount && i < kWaiverSlots; ++i)
      if (WaiverRider* r = cx.WaiverRiders[i]; r && r->person == p && r->years > y) r->years = y - 1;
    // A term rider in its last year is shortened as well, unlike the benefits above, because
    // StoreRiderPayouts recognises a payable rider by yearsLeft == y - 1.
    for (int i = 1; i <= cx.TermCount && i < kTermSlots; ++i)
      if (TermRider* r = cx.TermRiders[i]; r && r->person == p && r->yearsLeft >= y) r->yearsLeft = y - 1;
    for (int i = 1; i <= cx.CriticalIllnessCount && i < kIllnessSlots; ++i)
      if (CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i]; r && r->person == p && r->years >= y)
        r->years = y - 1;
    const bool joint = p == cx.JointPerson[0] || p == cx.JointPerson[1];
    if (JointDeathOn(cx) && !cx.DeathPayoutMade && joint && y != secondDeath) {
      const double av = cx.AccountValue[y];
      const double share = av * cx.DeathPayoutFactor;
      // The payout gives way so that the base stays in the account: with 1000 in the account, a
      // factor of 0.5 and a base of 600, the share of 500 falls by 100 to 400.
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
      // Computed before the withdrawal and before NetPremiumsPaid is lowered, so it works on the
      // values ahead of the payout.
      cx.AtRiskReduction = AtRiskChange(InsuredAmount(cx, d, y), cx.GrossAccountValue[y], payout, cx.NetPremiumsPaid,
                                        option);
    }
    WithdrawFromFunds(cx, y, 0, payout);
    cx.NetPremiumsPaid = round2(cx.NetPremiumsPaid - payout);
  }
  double ended = 0.0;
  bool anyEnded = false;
  for (int c = 1; c <= CoverageTotal(cx); ++c) {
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
    // Only the part above the insured amount comes out of the funds: a death benefit of 120000 on
    // an insured amount of 100000 withdraws 20000.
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
  for (int p = 1; p <= cx.InsuredCount && p < kPersonRows; ++p) {
    if (cx.InsuredDeathYear[p] != y) continue;
    for (int i = 1; i <= cx.TermCount && i < kTermSlots; ++i)
      if (const TermRider* r = cx.TermRiders[i]; r && r->person == p && r->yearsLeft == y - 1) total += r->amount;
  }
  for (int c = 1; c < CoverageTotal(cx); ++c)
    if (DeathYearOf(cx, cx.CoveragePerson[c]) == y) total += InsuredAmount(cx, c, y);
  cx.InsuredDeathPayout[y] = total;
}

void StoreRidersInForce(UlContext& cx) {
  const int y = cx.CurrentYear;
  double total = 0.0, primary = 0.0;
  for (int i = 1; i <= cx.TermCount && i < kTermSlots; ++i) {
    const TermRider* r = cx.TermRiders[i];
    if (!r) continue;
    // A rider cut short by a death still counts in the death year. With years 20 and a death in
    // year 8, yearsLeft is 7, which differs from years, so last is 8 and the rider drops out in
    // year 9.
    const int last = r->yearsLeft + (r->years != r->yearsLeft ? 1 : 0);
    const int death = DeathYearOf(cx, r->person);
    if (y > last || (death != 0 && death < y)) continue;
    total += r->amount;
    if (RoleOf(cx, r->person) == 101 || r->isPrimaryPerson) primary += r->amount;
  }
  for (int i = 1; i <= cx.CprCepCount; ++i)
    if (const CprCepRider* r = cx.CprCepRiders[i]; r && y <= LastYearOf(*r)) total += r->amount;
  cx.RidersInForceTotal[y] = total;
  cx.RidersInForcePrimary[y] = primary;
}

void StoreBenefitTotals(UlContext& cx) {
  const int y = cx.CurrentYear;
  // One record of a role 101 person with a percentage other than 100 is enough to make every such
  // partial record count as primary, whoever holds it.
  bool primaryPartial = false;
  for (int i = 1; i <= cx.CriticalIllnessCount && i < kIllnessSlots; ++i)
    if (const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
        r && RoleOf(cx, r->person) == 101 && r->coveragePercent != 100.0)
      primaryPartial = true;
  double total = 0.0, primary = 0.0;
  for (int i = 1; i <= cx.CriticalIllnessCount && i < kIllnessSlots; ++i) {
    const CriticalIllnessBenefit* r = cx.CriticalIllnessBenefits[i];
    if (!r || (r->options & 0x20) || !(r->options & 0x400) || y > LastYearOf(*r)) continue;
    // What was paid counts up to the benefit's amount: for 50000, a Paid of 12000 gives 12000 and
    // a Paid of 60000 gives 50000. Paid has to be stored for year y beforehand.
    const double v = std::min(cx.Illness[i].Paid[y], r->amount);
    total += v;
    if (RoleOf(cx, r->person) == 101 || (r->coveragePercent != 100.0 && primaryPartial)) primary += v;
  }
  cx.BenefitTotal[y] = total;
  cx.BenefitTotalPrimary[y] = primary;
}

}  // namespace NUL
