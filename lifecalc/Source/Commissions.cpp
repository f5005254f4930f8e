// The producer's commissions of one schedule year: the base plan, every rider and benefit, the return-of-premium
// premiums, the first-year bonus, and the first-year figures the commission report lists per rider.
#include "Engine.h"
#include "ProjectionWork.h"

namespace NLC {

namespace {

constexpr int kTermBit1 = 1, kTermBit2 = 2, kTermBit8 = 8, kTermBit40 = 0x40, kJointBit = 0x100;
constexpr int kVariantA = 0x200, kVariantB = 0x800;

// Adds one line to a first-year report list. The list's single rate field is overwritten on each
// call, so it ends up as the rate of the last line stored.
void Append(ProjectionWork::FirstYearList& list, double premium, double rate, double ropRate = 0,
            double ropCommission = 0, double ropPremium = 0) {
  constexpr int capacity = kBaseCIRiders + kOtherCIRiders;
  // A full list drops further lines without an error; the totals of the year are summed elsewhere
  // and stay complete.
  if (list.count >= capacity) return;
  const int k = list.count++;
  list.premium[k] = premium;
  list.rates[k] = rate;
  list.ropRate[k] = ropRate;
  list.ropCommission[k] = ropCommission;
  list.ropPremium[k] = ropPremium;
  list.rate = rate;
}

}  // namespace

// Call it for y from 1 upwards in order: the cumulative figure builds on year y - 1, and year 1
// clears the report lists. Premiums come from the modal amounts at w.slot times p payments a year,
// and rates are percentages.
void ComputeCommissions(EngineState& s, ProjectionWork& w, int y) {
  const int slot = w.slot, p = s.paymentsPerYear;
  const double bonusFactor = s.commissionBlock->value372;
  const double* baseRate = s.commissionBlock->baseCommission;
  const bool first = y == 1;
  w.cumCommission[y] = w.cumCommission[y - 1];
  w.bonus[y] = 0;
  if (first) {
    // Only counts and rates are cleared; older lines stay in the arrays, so readers must stop at
    // count.
    for (auto& l : w.termKind) l.count = 0, l.rate = 0;
    for (auto& l : w.ciCategory) l.count = 0, l.rate = 0;
    w.firstCpr.count = w.firstChildCI.count = w.firstMultiChild.count = 0;
    w.firstCpr.rate = w.firstChildCI.rate = w.firstMultiChild.rate = 0;
    w.firstYearPremium = 0;
  }

  // The base plan, within the premium-paying period only.
  if (y < s.premiumYears) {
    // The plan part and the rider part go through Cents separately before they are added; merging
    // them could change the result. With p = 12, a rate of 50 and modal amounts of 10 in all, one
    // part is 12 * 50 / 100 * 10 = 60.
    double c = Cents(p * baseRate[y] / 100 * (w.baseModalTable[slot] + w.baseModalNet[slot])) +
               Cents(p * baseRate[y] / 100 * (w.riderModal[slot] + w.riderModalExtras[slot]));
    w.ropCommRate[y] = s.rateBlock->ropCommission[y];
    w.ropPremiumDollars[y] = Dollars(p * w.baseRopModal[slot]);
    w.ropCommission[y] = Cents(p * w.ropCommRate[y] / 100 * w.baseRopModal[slot]);
    c += w.ropCommission[y];
    w.baseCommission[y] = c;
    if (first) {
      // The return-of-premium premium is left out here; it is kept in ropPremiumDollars.
      w.firstYearPremium = Dollars(p * (w.baseModalTable[slot] + w.baseModalNet[slot] + w.riderModal[slot] +
                                        w.riderModalExtras[slot]));
      // This assigns and does not add, so the base plan must come before the riders, whose bonuses
      // are added to it.
      w.bonus[1] = Cents(c * bonusFactor);
    }
  } else {
    w.baseCommission[y] = 0;
  }

  double riders = 0;
  auto bonus = [&](double c) {
    if (first) w.bonus[1] += Cents(c * bonusFactor);
  };
  if (s.cprFlag || s.ceprFlag)
    for (int i = 1; i <= s.childRiderCount && i <= kMaxChildren; ++i) {
      CoverageWork& c = w.cpr[i];
      // Cleared before the in-force test, so that a rider no longer in force shows no amount for
      // the year.
      c.commission[y] = 0;
      if (c.inForce[y] <= 0) continue;
      const double rate = s.childRiders[i].commission[y];
      c.commission[y] = Cents(rate / 100 * Cents(p * c.modal[slot]));
      riders += c.commission[y];
      bonus(c.commission[y]);
      if (first) Append(w.firstCpr, Dollars(p * c.modal[slot]), rate);
    }
  for (int i = 0; i < s.childCICount; ++i) {
    const ChildCIRecord* r = s.childCI[i];
    CoverageWork& c = w.childCI[i];
    c.commission[y] = c.ropCommission[y] = 0;
    if (!r || c.inForce[y] <= 0) continue;
    c.commission[y] = Cents(r->commission[y] / 100 * Cents(p * c.modal[slot]));
    // Here the modal premium goes through Cents before the payments multiply it, while the CI
    // riders below pass the yearly premium through it; the two orders can differ by cents.
    c.ropCommission[y] = Cents(p * r->ropCommission[y] / 100 * Cents(c.modalRop[slot]));
    riders += c.commission[y] + c.ropCommission[y];
    bonus(c.commission[y]);
    bonus(c.ropCommission[y]);
    if (first)
      Append(w.firstChildCI, Dollars(p * c.modal[slot]), r->commission[1], r->ropCommission[1],
             Dollars(p * r->ropCommission[1] / 100 * Cents(c.modalRop[slot])), Dollars(p * c.modalRop[slot]));
  }
  for (int i = 0; i < s.multiChildCICount; ++i) {
    const ChildCIRecord* r = s.multiChildCI[i];
    CoverageWork& c = w.multiChildCI[i];
    c.commission[y] = 0;
    if (!r || c.inForce[y] <= 0) continue;
    c.commission[y] = Cents(r->commission[y] / 100 * Cents(p * c.modal[slot]));
    riders += c.commission[y];
    bonus(c.commission[y]);
    if (first) Append(w.firstMultiChild, Dollars(p * c.modal[slot]), r->commission[1]);
  }
  for (int list = 0; list < 2; ++list) {
    const int count = list ? s.otherRiderCount : s.baseRiderCount;
    for (int i = 0; i < count; ++i) {
      const RiderRecord* r = list ? s.otherRiders[i] : s.baseRiders[i];
      CoverageWork& c = list ? w.otherRiders[i] : w.baseRiders[i];
      c.commission[y] = 0;
      if (!r || c.inForce[y] <= 0) continue;
      const double C = Cents(p * (c.modal[slot] + c.modalTable[slot]));
      c.commission[y] = Cents(r->commission[y] / 100 * C);
      riders += c.commission[y];
      bonus(c.commission[y]);
      // Rider kinds 1 and 2 have lists of their own, and every other kind shares the third.
      if (first) Append(w.termKind[r->kind == 1 ? 0 : r->kind == 2 ? 1 : 2], C, r->commission[1]);
    }
  }
  for (int list = 0; list < 2; ++list) {
    const int count = list ? s.otherCICount : s.baseCICount;
    for (int i = 0; i < count; ++i) {
      const CIRiderRecord* r = list ? s.otherCI[i] : s.baseCI[i];
      CoverageWork& c = list ? w.otherCI[i] : w.baseCI[i];
      c.commission[y] = c.ropCommission[y] = 0;
      if (!r || c.inForce[y] <= 0) continue;
      c.ropCommission[y] = Cents(r->ropCommission[y] / 100 * Cents(p * c.modalRop[slot]));
      c.commission[y] = Cents(r->commission[y] / 100 * Cents(p * (c.modalTable[slot] + c.modal[slot])));
      riders += c.commission[y] + c.ropCommission[y];
      bonus(c.commission[y]);
      bonus(c.ropCommission[y]);
      if (!first) continue;
      // A rider with both variant bits is listed under two categories, but its commission enters
      // the totals once.
      int categories[2];
      const int n = CICategories(r->flags, categories);
      for (int v = 0; v < n; ++v) {
        const int category = categories[v];
        const double ropRate = r->ropCommission[1];
        // Category 0 applies the rate to the unrounded yearly premium, the others to the amount
        // after Cents.
        const double ropComm = category == 0 ? Dollars(ropRate / 100 * p * c.modalRop[slot])
                                             : Dollars(ropRate / 100 * Cents(p * c.modalRop[slot]));
        Append(w.ciCategory[category], Dollars((1 + r->tableFactor) * p * c.modal[slot]), r->commission[1], ropRate,
               ropComm, Dollars(p * c.modalRop[slot]));
      }
    }
  }
  w.riderCommission[y] = riders;
  w.totalCommission[y] = Cents(riders) + Cents(w.baseCommission[y]) + Cents(w.bonus[y]);
  w.cumCommission[y] += Cents(w.totalCommission[y]);
}

// Returns how many categories it wrote, 0 to 2. Flags 0xB40 hold bit 0x40, the joint bit and both
// variants, which gives pair 4 and so categories 4 and 5. Without a term bit or without a variant
// bit the result is 0.
int CICategories(int f, int categories[2]) {
  // A pair of categories per term bit, the variant bits choosing the first or the second of it.
  int pair = -1;
  // The first matching term bit wins, so the order of these tests matters when several are set.
  if (f & kTermBit1) pair = 0;
  else if (f & kTermBit40) pair = (f & kJointBit) ? 4 : 2;
  else if (f & kTermBit2) pair = 6;
  else if (f & kTermBit8) pair = 8;
  int n = 0;
  if (pair < 0) return 0;
  if (f & kVariantA) categories[n++] = pair;
  if (f & kVariantB) categories[n++] = pair + 1;
  return n;
}

}  // namespace NLC
