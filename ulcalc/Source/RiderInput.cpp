// The rider and benefit records of the engine input: one subclass-2 instance each, decoded by its kind. A record
// that cannot be made (no person, an age outside the kind's issue ages, a person who is not an insured, a full
// list) is dropped: the decoder writes 0 into the instance's kind, which the screens read back as dropped.
#include <algorithm>
#include <cstring>

#include "Dates.h"
#include "DiduRead.h"
#include "EngineContext.h"
#include "ModChain.h"
#include "Scrub.h"
#include "TaxLayers.h"
#include "UlInputKeywords.h"

namespace NUL {

namespace {

// Kinds 3, 18 and 28 are made only when the instance's class field holds this value; kinds 1, 12
// and 20 are taken without the check.
constexpr INT kInsuredClass = 11;

// A kind's limits: issue ages, the age its cover ends at, and its amounts where it has them.
struct Limits {
  // All three are ages. Both issue ages are inclusive, and a cover's years come from the
  // difference between the expiry age and the issue age.
  INT minAge, maxAge, maxExpiry;
};

// Reads three consecutive keys starting at firstKey: lowest issue age, highest issue age, expiry
// age. A firstKey of 1047 therefore also takes 1048 and 1049, so a kind's keys have to stay
// adjacent and in this order. Amount limits follow under their own keys and are read separately by
// the callers.
Limits AgeLimits(const UlContext& cx, HDIDU store, INT firstKey) {
  Limits l{Scrub_DIDUHelpInteger(cx.ScrubHandle, store, firstKey),
           Scrub_DIDUHelpInteger(cx.ScrubHandle, store, firstKey + 1),
           Scrub_DIDUHelpInteger(cx.ScrubHandle, store, firstKey + 2)};
  // An expiry age below the lowest issue age is raised to it, so with 18 and 0 read from the store
  // the cover ends at 18.
  if (l.maxExpiry < l.minAge) l.maxExpiry = l.minAge;
  return l;
}

double AmountLimit(const UlContext& cx, HDIDU store, INT key) { return Mod_DIDUHelpReal(cx.Chain, store, key); }

bool WithinAges(const Limits& l, INT age) { return age >= l.minAge && age <= l.maxAge; }

// A kind of 0 falls into the default branch of ReadRidersAndBenefits, so a later read of the same
// store passes over a dropped instance.
void Drop(HSCINSTANCE rider) { SERFIO_PutInteger(rider, kw::kCoverageKind, 0); }

// Whole periods from the policy date, not from today or the issue age, to the coverage's end date.
// An end on or before the policy date gives 0 and never a negative count.
INT YearsToEnd(const UlContext& cx, HSCINSTANCE rider) {
  return std::max(0, CalcModPeriodsBetweenJulians(DateOf(rider, kw::kCoverageEnd), cx.PolicyDate, 1));
}

// The next free slot of a list (from 1), or 0 when it is full.
template <class T, size_t N> INT NextSlot(T* (&)[N], INT count) { return count + 1 < static_cast<INT>(N) ? count + 1 : 0; }

// All checks come before the allocation, and the count is raised only once the record sits in its
// slot. A dropped instance therefore uses up no slot, and the next good one takes the same number.
void AddAdb(UlContext& cx, HDIDU store, HSCINSTANCE rider, const PersonKeys& p, INT person) {
  const Limits l = AgeLimits(cx, store, 1047);
  const INT slot = NextSlot(cx.AdbBenefits, cx.AdbCount);
  if (!p.valid || !WithinAges(l, p.age) || !slot) return Drop(rider);
  // The upper limit depends on the issue age: key 1051 up to and including 25, key 1052 from 26
  // on.
  const double low = AmountLimit(cx, store, 1050), high = AmountLimit(cx, store, p.age > 25 ? 1052 : 1051);
  AdbBenefit* r = NewRecord<AdbBenefit>();
  if (!r) return Drop(rider);
  r->issueAge = p.age;
  r->person = person;
  // Expiry age 65 and issue age 30 give 35 years. The projection reads yearsLeft, the working copy
  // that a death can shorten, while years keeps the issue value.
  r->years = r->yearsLeft = l.maxExpiry - p.age;
  // std::clamp needs its bounds in order, so an upper limit below the lower one is replaced by the
  // lower. With limits 10,000 and 0 every amount becomes 10,000. Amounts outside the limits are
  // moved to the nearest one; they do not drop the rider.
  r->amount = r->amountInForce = std::clamp(RealOf(rider, kw::kCoverageAmount), low, std::max(low, high));
  // The rating is a percentage of at least 100: 150 gives the factor 1.5, and a missing or smaller
  // rating gives 1.0.
  r->factor = std::max(RealOf(rider, kw::kCoverageRating), 100.0) * 0.01;
  cx.AdbBenefits[slot] = r;
  cx.AdbCount = slot;
}

// Works like AddAdb, with one upper amount for all ages and the smoker key kept on the record.
void AddGib(UlContext& cx, HDIDU store, HSCINSTANCE rider, const PersonKeys& p, INT person) {
  const Limits l = AgeLimits(cx, store, 1041);
  const INT slot = NextSlot(cx.GibBenefits, cx.GibCount);
  if (!p.valid || !WithinAges(l, p.age) || !slot) return Drop(rider);
  const double low = AmountLimit(cx, store, 1044), high = AmountLimit(cx, store, 1045);
  GibBenefit* r = NewRecord<GibBenefit>();
  if (!r) return Drop(rider);
  r->issueAge = p.age;
  r->person = person;
  r->smokerKey = p.smokerKey;
  r->years = r->yearsLeft = l.maxExpiry - p.age;
  r->amount = r->amountInForce = std::clamp(RealOf(rider, kw::kCoverageAmount), low, std::max(low, high));
  cx.GibBenefits[slot] = r;
  cx.GibCount = slot;
}

// The record is built by AddCprCepRider, which also serves callers outside this list, so the
// limits are applied to the amount here before the call.
void AddChildRider(UlContext& cx, HDIDU store, HSCINSTANCE rider, const PersonKeys& p) {
  const Limits l = AgeLimits(cx, store, 1054);
  const INT slot = NextSlot(cx.CprCepRiders, cx.CprCepCount);
  if (!p.valid || !WithinAges(l, p.age) || !slot) return Drop(rider);
  const double low = AmountLimit(cx, store, 1057), high = AmountLimit(cx, store, 1058);
  const double amount = std::clamp(RealOf(rider, kw::kCoverageAmount), low, std::max(low, high));
  AddCprCepRider(IntOf(rider, kw::kCoverageVariant), p.age, amount, p.smokerKey, p.sexKey, l.maxExpiry, cx, slot);
  // AddCprCepRider returns nothing, so the filled slot is the only sign that the record was made.
  // The count must not move before this test.
  if (!cx.CprCepRiders[slot]) return Drop(rider);
  cx.CprCepCount = slot;
}

// Kind 20. Sub-kinds above 6 are not waivers this engine knows: they are left as they are.
void AddWaiver(UlContext& cx, HDIDU store, HSCINSTANCE rider, const PersonKeys& p, INT person) {
  const INT subKind = IntOf(rider, kw::kCoverageVariant);
  // This return comes before any Drop, so negative sub-kinds keep their kind as well.
  if (subKind < 0 || subKind > 6) return;
  // Sub-kinds 0 and 1 share one set of ages, 2 to 5 a second, and 6 has its own. The ages tested
  // are those of the covered person, for sub-kind 6 too.
  const Limits l = AgeLimits(cx, store, subKind <= 1 ? 1030 : subKind <= 5 ? 1033 : 1036);
  const INT slot = NextSlot(cx.WaiverRiders, cx.WaiverCount);
  if (!p.valid || !WithinAges(l, p.age) || !slot) return Drop(rider);
  PersonKeys payor{};
  if (subKind == 6) {
    INT payorPosition = 0;
    // The first person with role 103 becomes the payor. Without one the position stays 0, and the
    // valid flag of the lookup decides whether the rider is dropped.
    for (INT q = 1; q <= cx.InsuredCount && !payorPosition; ++q)
      if (cx.PersonTable && cx.PersonTable->persons[q].role == 103) payorPosition = q;
    payor = LookUpPerson(store, cx, payorPosition, 1, 1);
    if (!payor.valid) return Drop(rider);
  }
  WaiverRider* r = NewRecord<WaiverRider>();
  if (!r) return Drop(rider);
  r->subKind = subKind;
  r->issueAge = p.age;
  r->person = person;
  r->percentage = std::max(RealOf(rider, kw::kCoverageRating), 100.0) * 0.01;
  r->age = p.age;
  r->sexKey = p.sexKey;
  r->smokerKey = p.smokerKey;
  // Sub-kinds 0 and 1 carry no amount of their own; the others take the input amount as it stands,
  // without limits.
  r->amount = subKind <= 1 ? 0.0 : RealOf(rider, kw::kCoverageAmount);
  if (subKind <= 1) {
    r->years = l.maxExpiry - p.age;
    // WaiverCountBase counts sub-kinds 0 and 1, WaiverCountDated counts 4 and 5. Sub-kinds 2, 3
    // and 6 appear in WaiverCount alone.
    ++cx.WaiverCountBase;
  } else if (subKind <= 3) {
    r->years = YearsToEnd(cx, rider);
  } else if (subKind <= 5) {
    r->years = std::max(0, YearsToEnd(cx, rider) - p.age);
    ++cx.WaiverCountDated;
  } else {
    // For sub-kind 6 the age, sex and smoker keys become the payor's, while issueAge and person
    // stay those of the covered person. The cover ends with whichever life reaches its limit
    // first: a person of 10 with expiry age 25 and a payor of 40 with limit 60 give min(15, 20) =
    // 15 years.
    const INT payorMaxAge = Scrub_DIDUHelpInteger(cx.ScrubHandle, store, 1066);
    r->age = payor.age;
    r->sexKey = payor.sexKey;
    r->smokerKey = payor.smokerKey;
    r->years = std::max(0, std::min(l.maxExpiry - p.age, payorMaxAge - payor.age));
  }
  // Keeps the last year within the highest index of an array of kYears entries.
  r->years = std::min(r->years, kYears - 1);
  cx.WaiverRiders[slot] = r;
  cx.WaiverCount = slot;
}

// Kind 28: the option bits choose the issue ages; none of bits 0 to 6 leaves the instance as it is.
INT CriticalIllnessAgeKey(INT options) {
  // The order of the tests is a priority when several bits are set: options 0x42 give 1072,
  // because 0x40 is tested before 0x02. Each result is the first of three keys for AgeLimits.
  if (options & 0x01) return 1069;
  if (options & 0x40) return 1072;
  if (options & 0x02) return 1075;
  if (options & 0x04) return 1078;
  if (options & 0x08) return 1081;
  if (options & 0x10) return 1084;
  if (options & 0x20) return 1087;
  return 0;
}

// Chooses the life whose age, sex and smoker key stand for the pair: the only one, else the older,
// else by smoker key when the sexes match, else the life with sex key 2. leadingFlag is 0 in a
// single case, when the second life is the older, so it does not tell which slot leads in a tie.
void PickLeadingLife(CriticalIllnessPair& pair) {
  auto lead = [&pair](int slot, INT smokerKey) {
    pair.leadingAge = pair.issueAge[slot];
    pair.leadingSexKey = pair.sexKey[slot];
    pair.leadingSmokerKey = smokerKey;
  };
  if (!pair.filled[1]) {
    lead(0, pair.smokerKey[0]);
    pair.leadingFlag = 1;
  } else if (pair.issueAge[0] != pair.issueAge[1]) {
    // Ages 45 and 50 make slot 1 the leading life and set the flag to 0.
    const int older = pair.issueAge[0] > pair.issueAge[1] ? 0 : 1;
    lead(older, pair.smokerKey[older]);
    pair.leadingFlag = older == 0;
  } else if (pair.sexKey[0] == pair.sexKey[1]) {
    pair.leadingFlag = 1;
    // At equal age and sex, the first life leads only if its smoker key is 1; otherwise the second
    // one does.
    if (pair.smokerKey[0] == 1)
      lead(0, 1);
    else
      lead(1, pair.smokerKey[1]);
  } else {
    const int female = pair.sexKey[0] == 2 ? 0 : 1;
    lead(female, pair.smokerKey[female]);
    pair.leadingFlag = 1;
  }
}

void AddCriticalIllness(UlContext& cx, HDIDU store, HSCINSTANCE rider, const PersonKeys& p, INT person) {
  const INT options = IntOf(rider, kw::kCoverageVariant);
  const INT key = CriticalIllnessAgeKey(options);
  if (!key) return;
  const Limits l = AgeLimits(cx, store, key);
  const INT slot = NextSlot(cx.CriticalIllnessBenefits, cx.CriticalIllnessCount);
  if (!p.valid || !WithinAges(l, p.age) || !slot) return Drop(rider);
  CriticalIllnessBenefit* r = NewRecord<CriticalIllnessBenefit>();
  if (!r) return Drop(rider);
  // Both bits, 0x100 and 0x40, are needed; either one alone does not make a joint pair.
  const bool jointPair = (options & 0x140) == 0x140;
  r->options = r->optionsInForce = options;
  r->issueAge = p.age;
  r->person = person;
  r->smokerKey = p.smokerKey;
  r->sexKey = p.sexKey;
  r->amount = RealOf(rider, kw::kCoverageAmount);
  // Cover runs to the expiry age, except that options 0x01 and 0x20 and joint pairs run to the
  // coverage's end date.
  r->years = !(options & 0x21) && !jointPair ? l.maxExpiry - p.age : YearsToEnd(cx, rider);
  r->years = std::clamp(r->years, 0, kYears - 1);
  r->coveragePercent = std::max(RealOf(rider, kw::kCoverageRating), 0.0);
  HVector refund = VectorOf(rider, kw::kCoverageTemporaryExtra), ratings = VectorOf(rider, kw::kCoverageRatings);
  // An absent vector counts as 0 years, so its loop below does not run.
  const INT refundYears = std::min(refund ? VecLLGetPhyCountUsed(refund) : 0, kYears - 1);
  const INT ratingYears = std::min(ratings ? VecLLGetPhyCountUsed(ratings) : 0, kYears - 1);
  for (INT y = 1; y <= refundYears; ++y) r->premiumRefund[y] = YearValue(refund, cx.PolicyDate, y);
  for (INT y = 1; y <= ratingYears; ++y) {
    const double v = YearValue(ratings, cx.PolicyDate, y);
    // A rating vector holds surcharges and credits in one series. A surcharge adds to the refund
    // of that year, so 3 and 1.5 give 4.5, which is why the refund loop must run first. A credit
    // of -2.5 is kept as the positive 2.5.
    if (v > 0) r->premiumRefund[y] += v;
    if (v < 0) r->ratingCredit[y] = -v;
  }
  cx.CriticalIllnessBenefits[slot] = r;
  cx.CriticalIllnessCount = slot;
  if (jointPair) {
    CriticalIllnessPair& pair = cx.CiPair;
    // The first joint record fills slot 0 and any later one slot 1. The leading life is chosen
    // again after each, so a single record already has a valid result.
    const int s = pair.filled[0] ? 1 : 0;
    pair.filled[s] = 1;
    pair.issueAge[s] = p.age;
    pair.sexKey[s] = p.sexKey;
    pair.smokerKey[s] = p.smokerKey;
    PickLeadingLife(pair);
  }
}

}  // namespace

// The caller chooses a valid slot and raises CprCepCount itself. Whatever record the slot held is
// released first.
void AddCprCepRider(INT subKind, INT age, double amount, INT smokerKey, INT sexKey, INT maxExpiryAge, UlContext& cx,
                    INT slot) {
  FreeRecord(cx.CprCepRiders[slot]);
  CprCepRider* r = NewRecord<CprCepRider>();
  if (!r) return;
  r->subKind = subKind;
  r->issueAge = age;
  r->smokerKey = smokerKey;
  r->sexKey = sexKey;
  r->years = std::clamp(maxExpiryAge - age, 0, kYears - 1);
  r->amount = amount;
  // The tax coverage is registered only after the allocation has succeeded, so a failed record
  // adds none.
  r->taxRecord = ZT_LAWC_AddCoverage(cx.TaxLayers, age, 1, 1);
  cx.CprCepRiders[slot] = r;
  // Only the first record of either sort sets a flag, so at most one of the two is 1: sub-kind 1
  // sets FirstCprRider, any other FirstCepRider.
  if (!cx.FirstCprRider && !cx.FirstCepRider) (subKind == 1 ? cx.FirstCprRider : cx.FirstCepRider) = 1;
}

void AddTermRider(HDIDU store, HSCINSTANCE rider, INT subKind, INT primaryPerson, UlContext& cx) {
  if (subKind == 4 || subKind == 5) {
    // A joint benefit to 65 or 70 of a multiple-life policy: no record, a policy benefit of the first one only.
    const Limits l = AgeLimits(cx, store, subKind == 4 ? 1024 : 1027);
    INT& benefit = subKind == 4 ? cx.AgeLimitedBenefit65 : cx.AgeLimitedBenefit70;
    const bool first = !cx.AgeLimitedBenefit65 && !cx.AgeLimitedBenefit70;
    // Needs product code 23, neither benefit granted yet, and coverage 1's issue age within the
    // limits. A second such instance is dropped even if it asks for the other age.
    if (cx.ProductCode != 23 || !first || !WithinAges(l, cx.CoverageIssueAge[1])) return Drop(rider);
    benefit = 1;
    return;
  }
  const INT person = IntOf(rider, kw::kCoveredLife);
  const PersonKeys p = LookUpPerson(store, cx, person, 1, 1);
  const INT slot = NextSlot(cx.TermRiders, cx.TermCount);
  if (subKind != 1 && subKind != 2) return Drop(rider);
  const Limits l = AgeLimits(cx, store, subKind == 1 ? 1016 : 1020);
  if (!p.valid || !WithinAges(l, p.age) || !slot) return Drop(rider);
  TermRider* r = NewRecord<TermRider>();
  if (!r) return Drop(rider);
  r->subKind = subKind;
  r->issueAge = p.age;
  r->smokerKey = p.smokerKey;
  r->sexKey = p.sexKey;
  r->riderClass = IntOf(rider, kw::kCoverageRiskClass);
  r->person = person;
  r->taxRecord = ZT_LAWC_AddCoverage(cx.TaxLayers, p.age, 1, 1);
  r->isPrimaryPerson = person == primaryPerson;
  // The earlier of the end date and the expiry age counts: 20 years to the end date, but issue age
  // 60 and expiry age 75, give 15.
  r->years = r->yearsLeft = std::clamp(std::min(YearsToEnd(cx, rider), l.maxExpiry - p.age), 0, kYears - 1);
  // A term amount has a lower limit only; a smaller input amount is raised to it.
  r->amount = r->amountInForce =
      std::max(RealOf(rider, kw::kCoverageAmount), AmountLimit(cx, store, subKind == 1 ? 1019 : 1023));
  r->permanentFlatExtra = std::max(RealOf(rider, kw::kCoverageRating), 0.0);
  HVector ratings = VectorOf(rider, kw::kCoverageRatings);
  const INT ratingYears = std::min(ratings ? VecLLGetPhyCountUsed(ratings) : 0, kYears - 1);
  for (INT y = 1; y <= ratingYears; ++y) r->rating[y] = YearValue(ratings, cx.PolicyDate, y);
  HVector extra = VectorOf(rider, kw::kCoverageTemporaryExtra);
  const double first = YearValue(extra, cx.PolicyDate, 1);
  if (first > 0) r->temporaryFlatExtra = first;
  // Without several values the extra is taken to last one year. Otherwise the leading positive
  // years are counted, stopping at the first gap: 5, 5, 0, 5 gives 2.
  if (!Several(extra)) {
    r->temporaryExtraLastYear = 1;
  } else {
    const INT count = std::min(VecLLGetPhyCountUsed(extra), kYears - 1);
    INT y = 0;
    while (y < count && YearValue(extra, cx.PolicyDate, y + 1) > 0) ++y;
    r->temporaryExtraLastYear = y;
  }
  cx.TermRiders[slot] = r;
  cx.TermCount = slot;
}

// Needs the persons, policy date, product code, primary person and coverage 1's issue age to be
// set already. Instances are read in ordinal order, which decides the slots, the first age-limited
// benefit and the order of a joint pair.
void ReadRidersAndBenefits(UlContext& cx, HDIDU store) {
  // Slots are numbered from the counts, so these must be 0 before the first instance is read.
  cx.AdbCount = cx.GibCount = cx.CprCepCount = cx.TermCount = cx.WaiverCount = cx.CriticalIllnessCount = 0;
  cx.AgeLimitedBenefit65 = cx.AgeLimitedBenefit70 = 0;
  cx.FirstCprRider = cx.FirstCepRider = 0;
  cx.WaiverCountBase = cx.WaiverCountDated = 0;
  const INT riders = SERFPEEK_NumSubClasses(store, kw::kCoverageSC);
  for (INT n = 1; n <= riders; ++n) {
    HSCINSTANCE rider = SERFIO_OrdinaltoSCInstance(store, kw::kCoverageSC, n);
    const INT kind = IntOf(rider, kw::kCoverageKind);
    const INT person = IntOf(rider, kw::kCoveredLife);
    const bool insured = IntOf(rider, kw::kCoverageClass) == kInsuredClass;
    switch (kind) {
      case 1: AddAdb(cx, store, rider, LookUpPerson(store, cx, person, 1, 1), person); break;
      case 12: AddGib(cx, store, rider, LookUpPerson(store, cx, person, 1, 1), person); break;
      case 3:
        if (!insured) Drop(rider);
        else AddChildRider(cx, store, rider, LookUpPerson(store, cx, person, 1, 1));
        break;
      case 18:
        if (!insured) Drop(rider);
        else AddTermRider(store, rider, IntOf(rider, kw::kCoverageVariant), cx.PrimaryPerson, cx);
        break;
      case 20: AddWaiver(cx, store, rider, LookUpPerson(store, cx, person, 1, 1), person); break;
      case 28:
        if (!insured) Drop(rider);
        else AddCriticalIllness(cx, store, rider, LookUpPerson(store, cx, person, 1, 1), person);
        break;
      default: break;
    }
  }
  // Term riders and critical-illness benefits do not count towards this flag.
  cx.HasBenefits = cx.AgeLimitedBenefit65 || cx.AgeLimitedBenefit70 || cx.WaiverCount || cx.CprCepCount ||
                   cx.GibCount || cx.AdbCount;
}

}  // namespace NUL
