// Coverage premiums and in-force amounts of one schedule year: every coverage's amount in force, its annual
// premium built from components rounded to the cent one by one, the premium loaded for the mode, the modal
// premium and modal extras per premium slot, and the group totals the rest of the trial reads.
#include <algorithm>

#include "Engine.h"
#include "ProjectionWork.h"

namespace NLC {

namespace {

// Either of these two bits brings a return-of-premium charge, but only kDeathReturn also lets
// ReturnOfPremium add to the death benefit. They are tested in flags on child CI records and in
// returnFlags on CI riders and the base plan.
constexpr int kDeathReturn = 1024;
constexpr int kSurrenderReturn = 16384;
constexpr int kJointBit = 0x100;

// Rounds the load by itself and adds it to an amount already in cents, so the result is the
// unloaded premium plus a whole-cent load: 100.00 at a factor of 1.06 gives 100.00 + 6.00.
double Loaded(const EngineState& s, double a) { return a + Cents((s.loadFactor - 1) * a); }

// Year 1 is copied into index 0, so the amount at issue equals that of the first year. Pricing
// multiplies its rates by this value, so it has to be set before the coverage is priced for the
// year.
void InForce(CoverageWork& c, int y, bool inForce, double amount) {
  c.inForce[y] = inForce ? amount : 0;
  if (y == 1) c.inForce[0] = c.inForce[1];
}

// Slot 1 is reused by every year after the first, so each pricing routine clears it before its
// early exits. Without that, a coverage that has ended would keep showing the modal amounts of its
// last paying year.
void ClearSlot(CoverageWork& c, int slot) {
  c.modal[slot] = c.modalExtra[slot] = c.modalTable[slot] = c.modalFlat[slot] = c.modalTemp[slot] = 0;
  c.modalRop[slot] = 0;
}

// Joint CI riders are marked by a flag bit, unlike term riders, which carry a separate jointMark.
bool JointCI(const CIRiderRecord& r) { return (r.flags & kJointBit) != 0; }

// The ADB of an insured or another life: a flat rate with an extra percentage.
void PriceAdb(EngineState& s, ProjectionWork& w, const BenefitRecord& b, CoverageWork& c, int y) {
  const int slot = w.slot;
  ClearSlot(c, slot);
  c.loaded[y] = 0;
  // The premium stops at yearsPremium, while SetAmountsInForce ends the cover at yearsCover, so
  // the two can end in different years. Both limits are exclusive: a value of 11 means premiums in
  // years 1 to 10.
  if (!b.active || y >= b.yearsPremium) return;
  const double m = s.modalFactor, F = s.loadFactor;
  const double base = Cents(c.inForce[y] * b.rate * 0.001);
  // The rating is the extra percentage alone: a base of 100.00 rated 50 gives an extra of 50.00,
  // not 150.00.
  const double extra = Cents(base * b.rating * 0.01);
  const double A = base + extra;
  const double L = Loaded(s, A);
  const double modalExtra = Cents(extra * F * m);
  c.loaded[y] = L;
  c.modalExtra[slot] = modalExtra;
  // The net modal premium is what remains of the rounded modal total after the extra, so the two
  // parts add back to it exactly. With base 100.00, extra 50.00, load factor 1.05 and mode factor
  // 0.1, the loaded premium is 157.50, the modal total 15.75, the extra 5.25 and the net part
  // 10.50.
  c.modal[slot] = Cents(L * m) - modalExtra;
  w.riderModalExtrasByYear[y] += modalExtra;
  w.riderModal[slot] += c.modal[slot];
  w.riderModalExtras[slot] += modalExtra;
  // The waiver base takes the premium before its load, because PriceWaivers loads its own charge.
  if (s.hasWaiver) w.riderWaiverBase[y] += A;
  w.riderLoadedTotal[y] += L;
}

// Same path as PriceAdb, but the rate changes by policy year and there is no rated extra, so the
// whole modal premium is net and nothing goes to the modal extras totals.
void PriceGib(EngineState& s, ProjectionWork& w, const BenefitRecord& b, CoverageWork& c, int y) {
  const int slot = w.slot;
  ClearSlot(c, slot);
  c.loaded[y] = 0;
  if (!b.active || y >= b.yearsPremium) return;
  const double A = Cents(c.inForce[y] * b.rates[y] * 0.001);
  const double L = Loaded(s, A);
  c.loaded[y] = L;
  c.modal[slot] = Cents(L * s.modalFactor);
  w.riderModal[slot] += c.modal[slot];
  if (s.hasWaiver) w.riderWaiverBase[y] += A;
  w.riderLoadedTotal[y] += L;
}

// A term rider of either list (loaded family).
void PriceTermRider(EngineState& s, ProjectionWork& w, const RiderRecord& r, CoverageWork& c, int y) {
  const int slot = w.slot;
  ClearSlot(c, slot);
  c.loaded[y] = c.extras[y] = 0;
  // Premium and cover end together here: the test is on yearsCover, and there is no separate
  // premium period.
  if (y >= r.yearsCover) return;
  const double m = s.modalFactor, F = s.loadFactor;
  // The joint factor is a percentage and scales each component before rounding, so 90 charges nine
  // tenths of the base and of each flat or temporary extra. The table extra gets it only once,
  // through the base.
  const double j = r.jointMark ? r.jointFactor / 100 : 1;
  const double amount = c.inForce[y];
  const double base = Cents(r.premium[y] * 0.001 * amount * j);
  const double flat = Cents(r.flatExtra * amount * 0.001 * j);
  // The table extra is a fraction of the rounded base, while the flat and temporary extras are
  // rates per thousand of the amount in force.
  const double table = Cents(r.tableFactor * base);
  const double temp1 = Cents(r.tempExtras[y] * amount * 0.001 * j);
  const double temp2 = Cents(r.secondTempExtras[y] * amount * 0.001 * j);
  const double X = flat + table + temp1 + temp2;
  c.extras[y] = X;
  // Each extra is loaded, put on the mode and rounded separately, since the components are also
  // kept one by one. Their sum can therefore differ by cents from the loaded and rounded total of
  // all extras.
  const double mFlat = Cents(F * flat * m), mTable = Cents(F * table * m);
  const double mTemp = Cents(F * temp1 * m) + Cents(F * temp2 * m);
  const double L = (base + X) + Cents((F - 1) * (base + X));
  c.loaded[y] = L;
  c.modalFlat[slot] = mFlat, c.modalTable[slot] = mTable, c.modalTemp[slot] = mTemp;
  c.modalExtra[slot] = mFlat + mTable + mTemp;
  c.modal[slot] = Cents(L * m) - c.modalExtra[slot];
  // Only the extras and the waiver base go to the group totals here. PriceBenefits adds the loaded
  // premium and the net modal premium to its own running sums after the call.
  w.benefitModalExtras[slot] += c.modalExtra[slot];
  w.benefitModalExtrasByYear[y] += c.modalExtra[slot];
  w.benefitWaiverBase[y] += base + X;
}

// A CI rider of either list (unloaded family); answers its loaded total and modal total contributions.
void PriceCIRider(EngineState& s, ProjectionWork& w, const CIRiderRecord& r, CoverageWork& c, int y, double& loaded,
                  double& modalTotal) {
  const int slot = w.slot;
  ClearSlot(c, slot);
  c.annual[y] = c.extras[y] = c.perPayment[y] = 0;
  if (y >= r.yearsCover) return;
  const double m = s.modalFactor;
  const int p = s.paymentsPerYear;
  // A joint rider without a positive factor is charged in full rather than at zero.
  const double j = JointCI(r) && r.jointFactor > 0 ? r.jointFactor / 100 : 1;
  const double amount = c.inForce[y];
  const double base = Cents(r.premium[y] * 0.001 * amount * j);
  const double flat = Cents(r.flatExtra * amount * 0.001 * j);
  const double table = Cents(r.tableFactor * base);
  const double temp1 = Cents(r.tempExtras[y] * amount * 0.001 * j);
  const double temp2 = Cents(r.secondTempExtras[y] * amount * 0.001 * j);
  const double X = flat + table + temp1 + temp2;
  const double T = base + X;
  // The return-of-premium charge is a rate per thousand of the rider premium including its extras:
  // a premium of 500.00 at a rate of 200 adds 100.00, for an annual total of 600.00.
  const double rop = (r.returnFlags & (kDeathReturn | kSurrenderReturn)) ? Cents(T * r.rop[y] * 0.001) : 0;
  c.extras[y] = X;
  c.annual[y] = T + rop;
  const double mFlat = Cents(m * flat), mTable = Cents(m * table), mTemp = Cents(m * temp1) + Cents(m * temp2);
  c.modalFlat[slot] = mFlat, c.modalTable[slot] = mTable, c.modalTemp[slot] = mTemp;
  c.modalExtra[slot] = mFlat + mTable + mTemp;
  c.modal[slot] = Cents(T * m) - c.modalExtra[slot];
  c.modalRop[slot] = Cents(rop * m);
  // What is paid per payment, extras and return-of-premium charge included. ReturnOfPremium sums
  // these entries over the years, so they must survive after the modal slot has been overwritten.
  c.perPayment[y] = Cents(T * m) + c.modalRop[slot];
  w.benefitModalExtras[slot] += c.modalExtra[slot];
  w.benefitModalExtrasByYear[y] += c.modalExtra[slot];
  w.benefitModalPremiumsByYear[y] += c.modal[slot];
  // The yearly figure is the rounded payment times the number of payments, not the annual charge,
  // so it matches what is actually collected.
  w.ropAnnualTotal[y] += p * c.modalRop[slot];
  // The return-of-premium charge goes to a waiver base of its own. PriceWaivers adds both bases
  // together, so putting it into benefitWaiverBase as well would count it twice.
  w.ciWaiverBase[y] += rop;
  w.benefitWaiverBase[y] += T;
  // Both references are running sums owned by PriceBenefits, so they are added to, not set. The
  // modal extras stay out of modalTotal because they are already in benefitModalExtras.
  loaded += c.annual[y];
  modalTotal += c.modal[slot] + c.modalRop[slot];
}

// min(amount, payments per year x the per-payment premiums of years 1 to y).
double ReturnOfPremium(const EngineState& s, const CoverageWork& c, double amount, int y) {
  // Every earlier year must have been priced in this run, as the sum starts at year 1. With 12
  // payments of 50.00 a year, year 3 gives 12 x 150.00 = 1,800.00, unless the amount is smaller.
  double sum = 0;
  for (int k = 1; k <= y; ++k) sum += c.perPayment[k];
  return std::min(amount, s.paymentsPerYear * sum);
}

}  // namespace

// Runs first in each year, because the pricing routines read inForce[y]. The sums are added to and
// rely on ResetSchedule having zeroed them, so a second call for the same year would double them.
// Cover limits are exclusive: a coverage with yearsCover 20 is last in force in year 19.
void SetAmountsInForce(EngineState& s, ProjectionWork& w, int y) {
  const bool single = !s.joint;
  for (int i = 0; i < s.baseRiderCount; ++i)
    if (const RiderRecord* r = s.baseRiders[i]) {
      InForce(w.baseRiders[i], y, y < r->yearsCover, r->face);
      w.riderFaceSum[y] += w.baseRiders[i].inForce[y];
      // Only base-list term riders of a single insured pay into the death benefit. Those of the
      // other list count in the face sum alone.
      if (single) w.riderDeathBenefits[y] += w.baseRiders[i].inForce[y];
    }
  for (int i = 0; i < s.otherRiderCount; ++i)
    if (const RiderRecord* r = s.otherRiders[i]) {
      InForce(w.otherRiders[i], y, y < r->yearsCover, r->face);
      w.riderFaceSum[y] += w.otherRiders[i].inForce[y];
    }
  // Child riders are numbered from 1, unlike the other lists, and the same index is used in the
  // work area.
  for (int i = 1; i <= s.childRiderCount && i <= kMaxChildren; ++i) {
    const ChildRiderRecord& c = s.childRiders[i];
    InForce(w.cpr[i], y, y < c.yearsCover, c.face);
    w.riderFaceSum[y] += w.cpr[i].inForce[y];
  }
  for (int i = 0; i < s.baseCICount; ++i)
    if (const CIRiderRecord* r = s.baseCI[i]) {
      InForce(w.baseCI[i], y, y < r->yearsCover, r->face);
      // For other product codes a CI rider adds to the death benefit only through its return of
      // premium, which PriceBenefits works out once the premium is known.
      if (single && CriticalIllness(s.productCode)) w.riderDeathBenefits[y] += w.baseCI[i].inForce[y];
    }
  for (int i = 0; i < s.otherCICount; ++i)
    if (const CIRiderRecord* r = s.otherCI[i]) InForce(w.otherCI[i], y, y < r->yearsCover, r->face);
  for (int i = 0; i < s.childCICount; ++i)
    if (const ChildCIRecord* c = s.childCI[i]) InForce(w.childCI[i], y, y < c->yearsCover, c->face);
  for (int i = 0; i < s.multiChildCICount; ++i)
    if (const ChildCIRecord* c = s.multiChildCI[i]) InForce(w.multiChildCI[i], y, y < c->yearsCover, c->face);
  // The ADB and GIB pairs: each record's own expiry and active flag.
  for (int i = 0; i < kMaxInsureds; ++i) {
    InForce(w.adb[i], y, s.adb[i].active && y < s.adb[i].yearsCover, s.adb[i].face);
    InForce(w.gib[i], y, s.gib[i].active && y < s.gib[i].yearsCover, s.gib[i].face);
  }
  for (int i = 0; i < s.otherAdbCount && i < kMaxOtherLives; ++i)
    InForce(w.otherAdb[i], y, s.otherAdb[i].active && y < s.otherAdb[i].yearsCover, s.otherAdb[i].face);
  for (int i = 0; i < s.otherGibCount && i < kMaxOtherLives; ++i)
    InForce(w.otherGib[i], y, s.otherGib[i].active && y < s.otherGib[i].yearsCover, s.otherGib[i].face);
}

// Starts the rider totals of the year and slot from zero, so it must run before PriceWaivers,
// which adds the waiver charges to the same totals. PriceBenefits keeps separate totals and does
// not touch these.
void PriceRiders(EngineState& s, ProjectionWork& w, int y) {
  const int slot = w.slot;
  w.riderLoadedTotal[y] = w.riderWaiverBase[y] = 0;
  w.riderModal[slot] = w.riderModalExtras[slot] = 0;
  for (int i = 0; i < kMaxInsureds; ++i) PriceAdb(s, w, s.adb[i], w.adb[i], y);
  for (int i = 0; i < kMaxInsureds; ++i) PriceGib(s, w, s.gib[i], w.gib[i], y);
  const double m = s.modalFactor;
  // The survivor benefit on the base, charged on the first-year face x (insureds - 1).
  ClearSlot(w.sibBase, slot);
  w.sibBase.loaded[y] = 0;
  if (const RiderRecord* j = s.jointRider; j && y < j->yearsCover) {
    // The charge is made once per option taken, and once when neither is marked. With 3 insureds,
    // a first-year face of 100,000 and a rate of 0.50, one charge is 2 x 100,000 x 0.001 x 0.50 =
    // 100.00 before load; with both options it is made twice, each time rounded separately.
    const int options = (s.kind4Taken ? 1 : 0) + (s.kind5Taken ? 1 : 0);
    for (int k = 0; k < std::max(options, 1); ++k) {
      const double A = Cents((s.insuredCount - 1) * s.rawFirstFace * 0.001 * j->premium[y]);
      const double L = Loaded(s, A);
      w.sibBase.loaded[y] += L;
      w.sibBase.modal[slot] += Cents(L * m);
      w.riderModal[slot] += Cents(L * m);
      if (s.hasWaiver) w.riderWaiverBase[y] += A;
      w.riderLoadedTotal[y] += L;
    }
  }
  // The linked survivor benefit: only the first term rider that carries one.
  ClearSlot(w.linkedSib, slot);
  w.linkedSib.loaded[y] = 0;
  const RiderRecord* linked = nullptr;
  // The base list is searched before the other list, and the search ignores whether cover is still
  // running. When the benefit found has expired, nothing is charged and no later one takes its
  // place.
  for (int i = 0; !linked && i < s.baseRiderCount; ++i)
    if (s.baseRiders[i] && s.baseRiders[i]->variantMark && s.baseVariants[i]) linked = s.baseVariants[i];
  for (int i = 0; !linked && i < s.otherRiderCount; ++i)
    if (s.otherRiders[i] && s.otherRiders[i]->variantMark && s.otherVariants[i]) linked = s.otherVariants[i];
  if (linked && y < linked->yearsCover) {
    const double A = Cents(linked->face * 0.001 * linked->premium[y]);
    const double L = Loaded(s, A);
    w.linkedSib.loaded[y] = L;
    w.linkedSib.modal[slot] = Cents(L * m);
    w.riderModal[slot] += w.linkedSib.modal[slot];
    if (s.hasWaiver) w.riderWaiverBase[y] += A;
    w.riderLoadedTotal[y] += L;
  }
  for (int i = 0; i < s.otherAdbCount && i < kMaxOtherLives; ++i) PriceAdb(s, w, s.otherAdb[i], w.otherAdb[i], y);
  for (int i = 0; i < s.otherGibCount && i < kMaxOtherLives; ++i) PriceGib(s, w, s.otherGib[i], w.otherGib[i], y);
}

// Prices the coverages outside the rider group into one premium sum and one net modal sum, stored
// at the end. The children's protection and term riders are loaded; the CI riders are not, so the
// sum mixes both kinds and must not be loaded again. Amounts in force must already be set.
void PriceBenefits(EngineState& s, ProjectionWork& w, int y) {
  const int slot = w.slot;
  const double m = s.modalFactor;
  const int p = s.paymentsPerYear;
  const int code = s.productCode;
  w.benefitModalExtras[slot] = 0;
  double loadedTotal = 0, modalTotal = 0;

  // Children's protection riders.
  for (int i = 1; i <= s.childRiderCount && i <= kMaxChildren; ++i) {
    CoverageWork& c = w.cpr[i];
    ClearSlot(c, slot);
    c.loaded[y] = 0;
    if (!(s.cprFlag || s.ceprFlag) || y >= s.childRiders[i].yearsCover) continue;
    // The rate of year 1 is used in every year, so this premium changes only when the amount in
    // force does.
    const double A = Cents(c.inForce[y] * 0.001 * s.childRiders[i].premium[1]);
    const double L = Loaded(s, A);
    c.loaded[y] = L;
    c.modal[slot] = Cents(L * m);
    w.benefitWaiverBase[y] += A;
    loadedTotal += L;
    modalTotal += c.modal[slot];
  }

  // Single-child CI riders.
  for (int i = 0; i < s.childCICount; ++i) {
    const ChildCIRecord* r = s.childCI[i];
    CoverageWork& c = w.childCI[i];
    ClearSlot(c, slot);
    // ReturnOfPremium adds this array up from year 1, so it starts empty even for an entry without
    // a record.
    if (y == 1) std::fill(std::begin(c.perPayment), std::end(c.perPayment), 0.0);
    c.annual[y] = c.rop[y] = 0;
    if (!r || y >= r->yearsCover) continue;
    const double base = Cents(c.inForce[y] * 0.001 * r->premium[y]);
    const double rop = (r->flags & (kDeathReturn | kSurrenderReturn)) ? Cents(base * 0.001 * r->rop[y]) : 0;
    c.rop[y] += rop;
    c.annual[y] += base + rop;
    c.modal[slot] = Cents(base * m);
    c.modalRop[slot] = Cents(m * rop);
    // The two parts are rounded separately and then added, so the premiums returned later agree
    // with the modal amounts shown.
    c.perPayment[y] = c.modal[slot] + c.modalRop[slot];
    w.ciWaiverBase[y] += c.rop[y];
    w.benefitWaiverBase[y] += base;
    w.benefitModalPremiumsByYear[y] += c.modal[slot];
    loadedTotal += base + rop;
    modalTotal += c.modal[slot] + c.modalRop[slot];
    w.ropAnnualTotal[y] += p * c.modalRop[slot];
    // With a critical illness product the full amount in force is payable at death. Otherwise only
    // the premiums paid so far are returned, capped at the face, and only when the death option is
    // set and a premium is charged this year.
    if (CriticalIllness(code)) {
      w.riderDeathBenefits[y] += c.inForce[y];
    } else if (c.annual[y] > 0.01 && (r->flags & kDeathReturn)) {
      w.riderDeathBenefits[y] += ReturnOfPremium(s, c, r->face, y);
    }
  }

  // Multiple-children CI riders: a rate per unit of amount (not per thousand).
  for (int i = 0; i < s.multiChildCICount; ++i) {
    const ChildCIRecord* r = s.multiChildCI[i];
    CoverageWork& c = w.multiChildCI[i];
    ClearSlot(c, slot);
    c.annual[y] = 0;
    if (!r || y >= r->yearsCover) continue;
    // An amount of 10,000 at a rate of 0.005 costs 50.00. There is no return-of-premium part and
    // no entry in the death benefit.
    const double A = Cents(c.inForce[y] * r->multiRate);
    c.annual[y] = A;
    c.modal[slot] = Cents(A * m);
    w.benefitWaiverBase[y] += A;
    w.benefitModalPremiumsByYear[y] += c.modal[slot];
    loadedTotal += A;
    modalTotal += c.modal[slot];
  }

  // Term riders of both lists.
  for (int list = 0; list < 2; ++list) {
    const int count = list ? s.otherRiderCount : s.baseRiderCount;
    for (int i = 0; i < count; ++i) {
      const RiderRecord* r = list ? s.otherRiders[i] : s.baseRiders[i];
      CoverageWork& c = list ? w.otherRiders[i] : w.baseRiders[i];
      // A missing record leaves its work area as ResetSchedule zeroed it.
      if (!r) continue;
      PriceTermRider(s, w, *r, c, y);
      loadedTotal += c.loaded[y];
      modalTotal += c.modal[slot];
    }
  }

  // CI riders of both lists, each followed by its return-of-premium death benefit.
  bool jointSeen = false;
  for (int list = 0; list < 2; ++list) {
    const int count = list ? s.otherCICount : s.baseCICount;
    for (int i = 0; i < count; ++i) {
      const CIRiderRecord* r = list ? s.otherCI[i] : s.baseCI[i];
      CoverageWork& c = list ? w.otherCI[i] : w.baseCI[i];
      if (!r) continue;
      if (y == 1) std::fill(std::begin(c.perPayment), std::end(c.perPayment), 0.0);
      PriceCIRider(s, w, *r, c, y, loadedTotal, modalTotal);
      // SetAmountsInForce has already dealt with CI riders under critical illness products, so a
      // return of premium here would be added on top of the cover itself.
      if (CriticalIllness(code) || !(c.annual[y] > 0.01)) continue;
      // Base-list riders qualify by themselves. One of the other list qualifies only when it is
      // joint and a joint base-list rider with a premium this year came before it, which is why
      // the base list has to be walked first.
      const bool qualifies = list == 0 || (JointCI(*r) && jointSeen);
      if (list == 0 && JointCI(*r)) jointSeen = true;
      if (qualifies && (r->returnFlags & kDeathReturn)) w.riderDeathBenefits[y] += ReturnOfPremium(s, c, r->face, y);
    }
  }

  // Added to rather than set, so ResetSchedule must have cleared it; SchedulePass later adds the
  // base return-of-premium charge to the same total.
  w.benefitPremiumTotal[y] += loadedTotal;
  w.benefitModal[slot] = modalTotal;
}

// Builds the base premium from rate, extras, policy fee and load. It reads riderPremiumTotal[y] to
// decide whether the fee is still due, so riders and benefits must be priced first. It can also
// lengthen s.premiumYears, which SchedulePass therefore sets again for each run.
void PriceBasePlan(EngineState& s, ProjectionWork& w, int y) {
  const int slot = w.slot;
  const RateBlock& rb = *s.rateBlock;
  const double m = s.modalFactor, F = s.loadFactor;
  const int p = s.paymentsPerYear, code = s.productCode;
  double table = 0, flat = 0, temp = 0, temp2 = 0, mTable = 0, mFlat = 0, mTemp = 0, mTemp2 = 0;
  double base = 0, extras = 0;
  if (y < s.premiumYears) {
    // Code 11 keeps one rate for ten years, stored at the first year of each block: years 1 to 10
    // read entry 1, and year 17 reads 1 + 10 x (16 / 10) = 11 by integer division.
    const int rateYear = code == 11 ? 1 + 10 * ((y - 1) / 10) : y;
    // The base and table charges follow the face of the year, while flat and temporary extras stay
    // on the first-year face even if the face changes.
    const double face = s.face[y], first = s.rawFirstFace;
    if (s.joint && (code == 8 || code == 9 || code == 17)) {
      const double f = rb.jointFactor / 100;
      for (int k = 0; k < s.jointLifeCount && k < kMaxInsureds; ++k) {
        const JointLife& life = s.jointLives[k];
        // The first life is rated on basePremium and the others on secondPremium, so the order of
        // jointLives decides which rate each table extra uses.
        const double rate = k == 0 ? rb.basePremium[rateYear] : rb.secondPremium[rateYear];
        const double t = Cents(rate * face * 0.001 * (life.percentRating / 100) * f);
        const double fl = Cents(life.flatExtra * first * 0.001 * f);
        // The temporary extras end at index kRatingYears, so later years keep reading the last
        // entry.
        const double tp = Cents(life.tempExtras[std::min(y, kRatingYears)] * first * 0.001 * f);
        w.insuredModalTable[k][slot] = Cents(F * t * m);
        w.insuredModalFlat[k][slot] = Cents(F * fl * m);
        w.insuredModalTemp[k][slot] = Cents(F * tp * m);
        mTable += w.insuredModalTable[k][slot], mFlat += w.insuredModalFlat[k][slot];
        mTemp += w.insuredModalTemp[k][slot];
        table += t, flat += fl, temp += tp;
      }
      extras = table + flat + temp;
      // Two premiums, each rounded before they are added, so the sum can differ by a cent from
      // rounding once.
      base = Cents(rb.secondPremium[rateYear] * face * 0.001 * f) + Cents(rb.basePremium[rateYear] * face * 0.001 * f);
    } else {
      // Kept unrounded because the single-insured table extra below is taken from it; the base is
      // rounded separately.
      const double b = face * rb.basePremium[rateYear] * 0.001;
      base = Cents(b);
      if (s.joint) {
        // Each insured's flat and temporary extras; the proposal's table factor is not charged here.
        for (int k = 0; k < s.jointLifeCount && k < kMaxInsureds; ++k) {
          const JointLife& life = s.jointLives[k];
          const double fl = Cents(life.flatExtra * first * 0.001);
          const double tp = Cents(life.tempExtras[std::min(y, kRatingYears)] * first * 0.001);
          w.insuredModalFlat[k][slot] = Cents(F * fl * m);
          w.insuredModalTemp[k][slot] = Cents(F * tp * m);
          mFlat += w.insuredModalFlat[k][slot], mTemp += w.insuredModalTemp[k][slot];
          flat += fl, temp += tp;
        }
        extras = flat + temp;
      } else {
        const int ry = std::min(y, kRatingYears);
        // The percentage is the extra alone: 50 on a base of 400.00 adds 200.00.
        table = Cents(s.percentRating / 100 * b);
        flat = Cents(s.flatExtra * first * 0.001);
        temp = Cents(s.tempExtras[ry] * first * 0.001);
        temp2 = Cents(s.secondTempExtras[ry] * first * 0.001);
        extras = table + flat + temp + temp2;
        mTable = Cents(F * table * m), mFlat = Cents(F * flat * m), mTemp = Cents(F * temp * m);
        mTemp2 = Cents(F * temp2 * m);
      }
    }
  }
  w.baseModalTable[slot] = mTable, w.baseModalFlat[slot] = mFlat, w.baseModalTemp[slot] = mTemp;
  w.baseModalTemp2[slot] = mTemp2;
  const double modalExtras = mTable + mFlat + mTemp + mTemp2;
  w.baseModalExtrasYear[y] = p * modalExtras;
  const double A = base + extras;
  // Riders that still cost something keep the policy fee and its load alive after the base premium
  // has ended. The rider total read here does not yet include waivers or the base
  // return-of-premium charge.
  if (base > 0 || w.riderPremiumTotal[y] > 0) {
    w.modeLoad[y] = Cents((F - 1) * (A + s.policyFee));
    w.basePremium[y] = w.modeLoad[y] + A + s.policyFee;
    w.baseExtras[y] = extras;
    w.baseModalNet[slot] = Cents(w.basePremium[y] * m) - modalExtras;
    // Lengthens the premium period by a year while only riders are paying. With premiumYears at
    // 11, a rider premium in year 11 makes it 12. Year 12 still fails the y < premiumYears test,
    // so the base premium does not start again.
    if (y > 1 && s.premiumYears <= y && y < s.yearCount) s.premiumYears = y + 1;
  } else {
    w.modeLoad[y] = w.basePremium[y] = w.baseExtras[y] = 0;
    w.baseModalNet[slot] = 0;
    w.baseModalTable[slot] = w.baseModalFlat[slot] = w.baseModalTemp[slot] = w.baseModalTemp2[slot] = 0;
    w.baseModalExtrasYear[y] = 0;
  }
  w.baseModalReported[slot] = w.baseModalNet[slot];
  w.baseModalNetYear[y] = w.baseModalNet[slot];
}

// Needs the finished base premium of the year. The policy fee is taken out before the per-thousand
// rate applies, but the load stays in: a premium of 1,060.00 with a fee of 60.00 and a rate of 100
// gives 100.00.
void PriceBaseReturnOfPremium(EngineState& s, ProjectionWork& w, int y) {
  const int slot = w.slot;
  const bool option = CriticalIllness(s.productCode) && (s.returnFlags & (kDeathReturn | kSurrenderReturn));
  const double rop = option ? Cents((w.basePremium[y] - s.policyFee) * s.rateBlock->rop[y] * 0.001) : 0;
  w.baseRopPremium[y] = rop;
  w.baseRopModal[slot] = Cents(rop * s.modalFactor);
  w.baseRopAnnual[y] = s.paymentsPerYear * w.baseRopModal[slot];
  w.ropAnnualTotal[y] += w.baseRopAnnual[y];
  w.benefitModalPremiumsByYear[y] += w.baseRopModal[slot];
}

// Comes last in pricing, because the charge is a percentage of what the other routines have put
// into the waiver bases. The waivers add nothing to those bases, so one waiver is not charged on
// another.
void PriceWaivers(EngineState& s, ProjectionWork& w, int y) {
  const int slot = w.slot, code = s.productCode;
  const double m = s.modalFactor, F = s.loadFactor;
  for (int i = 0; i < kMaxWaivers; ++i) {
    const WaiverRecord& r = s.waivers[i];
    CoverageWork& c = w.waivers[i];
    ClearSlot(c, slot);
    c.loaded[y] = 0;
    if (y == 1) std::fill(std::begin(c.covered), std::end(c.covered), 0.0);
    if (!s.hasWaiver || !r.used || (r.form != 3 && r.form != 7)) continue;
    // Taking the mode load off basePremium leaves the base, its extras and the policy fee, in line
    // with the other bases, which hold premiums before load.
    c.covered[y] = w.basePremium[y] - w.modeLoad[y] + w.riderWaiverBase[y] + w.benefitWaiverBase[y] +
                   w.baseRopPremium[y] + w.ciWaiverBase[y];
    int rateYear = y;
    if (r.form == 3) {
      int k = 0;
      switch (code) {
        case 8: case 23: k = 20; break;
        case 22: k = 15; break;
        case 24: k = 25; break;
        case 25: k = 30; break;
        case 9: case 11: case 21: k = 10; break;
        default: break;
      }
      // Renewal blocks read the rate of their first year: code 22 in year 17 gives 1 + 15 x (16 /
      // 15) = 16. A zero k means yearly rates, and the test also avoids dividing by zero.
      if (k) rateYear = 1 + k * ((y - 1) / k);
    }
    // The last year is included for form 7 and excluded for form 3, so with years at 20 the first
    // charges in year 20 and the second stops after year 19.
    const bool inTerm = r.form == 7 ? y <= r.years : y < r.years;
    if (!inTerm) continue;
    // The rate is per hundred of the covered premium, not per thousand: 1.5 on 1,000.00 costs
    // 15.00.
    const double base = Cents(r.rates[rateYear] * c.covered[y] * 0.01);
    const double extra = Cents(base * r.rating * 0.01);
    const double A = base + extra;
    const double L = A + Cents((F - 1) * A);
    const double modalExtra = Cents(extra * F * m);
    c.loaded[y] = L;
    c.modalExtra[slot] = modalExtra;
    c.modal[slot] = Cents(L * m) - modalExtra;
    w.riderModalExtrasByYear[y] += modalExtra;
    w.riderLoadedTotal[y] += L;
    w.riderModal[slot] += c.modal[slot];
    w.riderModalExtras[slot] += modalExtra;
  }
}

// The table values are per thousand of the face of the same year, so a reduced face lowers both
// amounts. It needs no premium, which lets SchedulePass also call it for the final year.
void SetGuaranteedValues(EngineState& s, ProjectionWork& w, int y) {
  const int code = s.productCode;
  if ((code >= 5 && code <= 7) || WholeLife(code)) {
    w.guaranteedCash[y] = Cents(s.rateBlock->cashValue[y] * s.face[y] * 0.001);
    w.reducedPaidUp[y] = Cents(s.rateBlock->reducedPaidUp[y] * s.face[y] * 0.001);
  } else {
    w.guaranteedCash[y] = w.reducedPaidUp[y] = 0;
  }
}

// Adds up rider cover rather than payable benefits, counting shared joint cover once. An amount in
// force above zero is the sign that a rider is active, so SetAmountsInForce must have run for the
// year.
void SumDeathBenefits(EngineState& s, ProjectionWork& w, int y) {
  w.levelFaceCopy[y] = s.levelFace[y];
  bool jointCISeen = false;
  for (int list = 0; list < 2; ++list) {
    const int count = list ? s.otherCICount : s.baseCICount;
    for (int i = 0; i < count; ++i) {
      const CIRiderRecord* r = list ? s.otherCI[i] : s.baseCI[i];
      const CoverageWork& c = list ? w.otherCI[i] : w.baseCI[i];
      if (!r || c.inForce[y] <= 0) continue;
      if (JointCI(*r)) {
        // The flag is kept across both lists, so a joint CI rider of the base list shuts out any
        // joint one of the other list.
        if (jointCISeen) continue;
        jointCISeen = true;
      }
      w.riderCoverTotal[y] += r->face;
      w.ciCoverTotal[y] += r->face;
    }
  }
  // Holds the insureds already counted, with -1 for a free place, so person numbers must not be
  // negative. Joint riders on persons 0, 0 and 1 count the first and the third; a third distinct
  // person is left out.
  int jointPeople[2] = {-1, -1};
  for (int list = 0; list < 2; ++list) {
    const int count = list ? s.otherRiderCount : s.baseRiderCount;
    for (int i = 0; i < count; ++i) {
      const RiderRecord* r = list ? s.otherRiders[i] : s.baseRiders[i];
      const CoverageWork& c = list ? w.otherRiders[i] : w.baseRiders[i];
      if (!r || c.inForce[y] <= 0) continue;
      if (r->jointMark) {
        // Among joint term riders only the first of each insured counts.
        if (jointPeople[0] == r->person || jointPeople[1] == r->person) continue;
        if (jointPeople[0] < 0) jointPeople[0] = r->person;
        else if (jointPeople[1] < 0) jointPeople[1] = r->person;
        else continue;
      }
      w.riderCoverTotal[y] += r->face;
    }
  }
  for (int i = 0; i < s.childCICount; ++i)
    if (s.childCI[i] && w.childCI[i].inForce[y] > 0) w.riderCoverTotal[y] += s.childCI[i]->face;
  for (int i = 1; i <= s.childRiderCount && i <= kMaxChildren; ++i)
    if (w.cpr[i].inForce[y] > 0) w.riderCoverTotal[y] += s.childRiders[i].face;
}

}  // namespace NLC
