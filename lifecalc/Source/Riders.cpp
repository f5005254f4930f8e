// Term riders, the survivor benefit and critical-illness riders: their records, limits and ratings, and the two
// joint pairs formed from them.
#include <algorithm>
#include <cstdlib>

#include "Dates.h"
#include "Engine.h"
#include "LfInputKeywords.h"
#include "win32.h"

namespace NLC {

namespace {

// Turns the rider coverages of the store into records of the engine state, or refuses them.
// SetUpRider and SetUpCIRider check a coverage against limits read with HelpInt and HelpReal; a
// rider that breaks one is listed with AddError, and Disable writes kind 0 back into its coverage.
// An accepted rider takes the next slot of the base or the other table, and a joint one also fills
// one of two PairLife slots. FormJointPairs has to run after the riders are set up, because it
// reads those slots and completes the variant records.
void Disable(HSCINSTANCE cov) { SERFIO_PutInteger(cov, kw::kKind, 0); }

// The + 1 counts the starting year too: an expiry 10 periods away gives 11 years.
int YearsToExpiry(EngineState& s, HSCINSTANCE cov) {
  return CalcModPeriodsBetweenJulians(s.startDate, SERFIO_GetJulian(cov, kw::kExpiryDate), 1) + 1;
}

int InsuredIndex(const EngineState& s, int person) {
  for (int i = 0; i < s.insuredCount; ++i)
    if (s.insureds[i] == person) return i;
  return -1;
}

// On a joint policy each listed insured belongs to the base side, otherwise the base insured
// alone. Both set-up methods choose their table, counter and capacity by this answer.
bool OnBaseOrJoint(const EngineState& s, int person) {
  return s.joint ? InsuredIndex(s, person) >= 0 : person == s.baseInsured;
}

// The slot owns its record: one left there earlier is freed first, so older pointers to it become
// invalid. The new record is all zero bytes, without a constructor call, and fields the caller
// leaves alone read as 0. When memory runs out the slot is null, which callers must test.
template <class T> T* NewRecord(T*& slot) {
  std::free(slot);
  slot = static_cast<T*>(std::calloc(1, sizeof(T)));
  return slot;
}

// Flat extras and temporary extras of a term rider, each above 999.9 capped with its error.
void RiderRatings(EngineState& s, RiderRecord& r, HSCINSTANCE cov) {
  double flat = GetReal(cov, kw::kRating);
  if (s.standalone) flat -= 100;
  r.flatExtra = flat;
  // Dividing by 100.0 keeps the fraction: 150 gives 1.5, where integer division would give 1.
  r.tableFactor = SERFIO_GetInteger(cov, kw::kTableRating) / 100.0;
  HVector temp = SERFIO_GetVector(cov, kw::kTempExtra), second = SERFIO_GetVector(cov, kw::kSecondTempExtra);
  // The arrays count years from 1 and the vector's periods from 0, hence y - 1. A missing vector
  // counts as no extra.
  for (int y = 1; y <= kRatingYears; ++y) {
    double v = temp ? VecGetValP(temp, s.startDate, 1, y - 1) : 0;
    // The error is added before v is replaced, so it shows the entered amount: 1200 is listed
    // against 999.9, then 999.9 is kept.
    if (v > 999.9) AddError(s, 2129, v, 999.9, y), v = 999.9;
    r.tempExtras[y] = v;
    double w = second ? VecGetValP(second, s.startDate, 1, y - 1) : 0;
    if (w > 999.9) AddError(s, 2140, w, 999.9, y), w = 999.9;
    r.secondTempExtras[y] = w;
  }
}

// Critical-illness ratings: each value clamped to 0 to 999; one box for the rider when any was.
void CIRatings(EngineState& s, CIRiderRecord& r, HSCINSTANCE cov) {
  bool clamped = false;
  auto clamp = [&](double v) {
    const double c = std::clamp(v, 0.0, 999.0);
    clamped = clamped || c != v;
    return c;
  };
  r.flatExtra = clamp(GetReal(cov, kw::kRating));
  r.tableFactor = SERFIO_GetInteger(cov, kw::kTableRating) / 100.0;
  HVector temp = SERFIO_GetVector(cov, kw::kTempExtra), second = SERFIO_GetVector(cov, kw::kSecondTempExtra);
  for (int y = 1; y <= kRatingYears; ++y) {
    r.tempExtras[y] = clamp(temp ? VecGetValP(temp, s.startDate, 1, y - 1) : 0);
    r.secondTempExtras[y] = clamp(second ? VecGetValP(second, s.startDate, 1, y - 1) : 0);
  }
  if (clamped) MessageBoxA(nullptr, "Rating", "A problem occured with the rating", MB_OK);
}

}  // namespace

void SetUpRider(EngineState& s, HSCINSTANCE cov, int flags) {
  int kind = flags, variant = 0;
  bool jointRider = false;
  // A joint rider packs its parts into flags: 256 marks it, the low two bits are the kind, and 64
  // or 128 is the variant. So 322 = 256 + 64 + 2 gives kind 2 with variant 64, and 257 gives kind
  // 1 without a variant.
  if (flags == 257 || flags == 258 || flags == 321 || flags == 322 || flags == 385 || flags == 386) {
    kind = flags & 3;
    jointRider = true;
    variant = flags & 192;
  }
  if (kind < 1 || kind > 5) {
    AddError(s, 2103, 18, flags);
    return Disable(cov);
  }
  const int person = SERFIO_GetInteger(cov, kw::kPerson);
  if (kind >= 4) {
    // A reference, so setting it below marks the engine state. That happens after the age checks,
    // so a refused rider leaves its kind free for a later one.
    int& taken = kind == 4 ? s.kind4Taken : s.kind5Taken;
    HSCINSTANCE policy = Instance(s.didu, kw::kPolicySC, 1);
    const bool allowed = s.joint && policy && SERFIO_GetInteger(policy, kw::kJointType) == 2 && !taken;
    if (!allowed) {
      AddError(s, 2234);
      return Disable(cov);
    }
    // The limits lie in groups of three: kind 4 reads 1091 to 1093, kind 5 reads 1094 to 1096, as
    // minimum age, maximum age and expiry age.
    const int minAge = (s.productCode == 8 || s.productCode == 9 || WholeLife(s.productCode)) ? 0
                                                                                                : HelpInt(s, 1079 + 3 * kind);
    const int maxAge = HelpInt(s, 1080 + 3 * kind);
    const int expiry = std::max(HelpInt(s, 1081 + 3 * kind), minAge);
    if (s.issueAge < minAge) {
      AddError(s, 2278 + kind, s.issueAge, minAge);
      return Disable(cov);
    }
    if (s.issueAge > maxAge) {
      AddError(s, 2280 + kind, s.issueAge, maxAge);
      return Disable(cov);
    }
    taken = 1;
    RiderRecord* r = NewRecord(s.jointRider);
    if (!r) return Disable(cov);
    r->kind = kind;
    r->age = s.issueAge;
    r->sex = s.sex;
    r->smoker = s.smoker;
    r->face = s.jointRiderAmount;
    // Both end ages count: expiry 80 with a youngest age of 45 gives 36 years, cut to s.yearCount
    // if that is less.
    r->yearsCover = std::clamp(expiry - s.youngestAge + 1, 0, s.yearCount);
    const int cap = s.productCode == 6 ? s.premiumYears : s.maturityAge - s.issueAge + 1;
    r->yearsPremium = std::min(r->yearsCover, cap);
    return;
  }

  const int minAge = HelpInt(s, 1075 + 4 * kind), maxAge = HelpInt(s, 1076 + 4 * kind);
  const int expiry = HelpInt(s, 1049 + kind);
  const double minAmount = HelpReal(s, 1077 + 4 * kind);
  const PersonData p = LookUpPerson(s, s.didu, 18, person);
  if (SERFIO_GetInteger(cov, kw::kHolderKind) != 11 || !p.valid) {
    AddError(s, 2234 + kind);
    return Disable(cov);
  }
  if (p.age < minAge) {
    // 2238 is the invalid critical-illness rider's: the 20-year rider below its age takes the free 2240.
    AddError(s, kind == 1 ? kErrorKind1BelowAge : 2237 + kind, p.age, minAge);
    return Disable(cov);
  }
  if (p.age > maxAge) {
    AddError(s, 2240 + kind, p.age, maxAge);
    return Disable(cov);
  }
  double face = GetReal(cov, kw::kFace);
  // Unlike an age outside its limits, a low amount does not refuse the rider: 5000 against a
  // minimum of 10000 is listed and raised to 10000.
  if (!s.specialTerms && face < minAmount) {
    AddError(s, 2243 + kind, face, minAmount);
    face = minAmount;
  }
  const bool base = OnBaseOrJoint(s, person);
  RiderRecord** table = base ? s.baseRiders : s.otherRiders;
  RiderRecord** variants = base ? s.baseVariants : s.otherVariants;
  int& count = base ? s.baseRiderCount : s.otherRiderCount;
  if (count >= (base ? kBaseRiders : kOtherRiders)) {
    AddError(s, kErrorTableFull, 18, count);
    return Disable(cov);
  }
  RiderRecord* r = NewRecord(table[count]);
  if (!r) return Disable(cov);
  r->kind = kind;
  r->person = person;
  r->sex = p.sex;
  r->smoker = p.smoker;
  r->age = p.age;
  r->option = SERFIO_GetInteger(cov, kw::kRiderOption);
  r->face = face;
  r->jointMark = jointRider;
  r->variantMark = variant;
  const int byAge = expiry - p.age + 1;
  // Kind 3 ignores the coverage's expiry date and is bounded by the projection length instead. The
  // clamp below turns a negative count, from an expiry already past, into 0.
  r->yearsCover = kind == 3 ? std::min(byAge, s.yearCount) : std::min(YearsToExpiry(s, cov), byAge);
  r->yearsCover = std::clamp(r->yearsCover, 0, kYears - 1);
  r->yearsPremium = r->yearsCover;
  r->coverage = ZT_LAWC_AddCoverage(s.lawc, p.age, 1, 1);
  RiderRatings(s, *r, cov);
  if (jointRider) {
    // The first joint rider fills slot 0 and later ones slot 1, so a third would replace the
    // second while the count stays at 2.
    PairLife& life = s.riderPair[s.riderPairCount == 0 ? 0 : 1];
    life = PairLife{1, r->option, 0, 0, p.age, p.sex, 0, p.smoker};
    s.riderPairCount = std::min(s.riderPairCount + 1, 2);
    if (variant) {
      // The variant takes the same index as its rider; FormJointPairs relies on that to pair them.
      // Its kind field holds the variant bit, 64 or 128, not 1 to 3.
      RiderRecord* v = NewRecord(variants[count]);
      if (v) {
        *v = *r;
        v->kind = variant;
        v->coverage = 0;
        v->yearsCover = std::clamp(expiry - s.youngestAge + 1, 0, kYears - 1);
      }
    }
  }
  // Raised last, so that a return further up leaves the slot to the next rider.
  ++count;
}

void SetUpCIRider(EngineState& s, HSCINSTANCE cov, int flags) {
  // 17408 is 1024 + 16384, the refund bits that ReturnOfPremiumValues tests later; they are kept
  // apart from the benefit bits in f.
  const int returnFlags = flags & 17408;
  const int f = flags & 2891;
  // The benefit's parameter block by the first benefit bit in the order 1, 64, 2, 8.
  int start = 0;
  for (const auto& [bit, b] : {std::pair{1, 1124}, std::pair{64, 1169}, std::pair{2, 1131}, std::pair{8, 1145}})
    if (f & bit) {
      start = b;
      break;
    }
  bool valid = start != 0;
  const int person = SERFIO_GetInteger(cov, kw::kPerson);
  PersonData p;
  int minAge = 0, maxAge = 0, expiry = 0;
  if (valid) {
    // A block is read around its start: for bit 1, 1123 is the expiry age, 1124 and 1125 the age
    // limits, 1126 and 1127 the amount limits.
    minAge = HelpInt(s, start);
    maxAge = HelpInt(s, start + 1);
    expiry = HelpInt(s, start - 1);
    const double minAmount = HelpReal(s, start + 2), maxAmount = HelpReal(s, start + 3);
    if (SERFIO_GetInteger(cov, kw::kHolderKind) != 11) {
      AddError(s, 2322 + f);
      valid = false;
    } else {
      p = LookUpPerson(s, s.didu, 28, person);
      valid = p.valid;
    }
    const double face = GetReal(cov, kw::kFace);
    // Each check needs valid to hold still, so the first failure is the one listed here. An amount
    // outside the limits refuses the rider; nothing is raised to the minimum as in SetUpRider.
    if (valid && !s.specialTerms && face < minAmount) AddError(s, 2326, face, minAmount), valid = false;
    if (valid && !s.specialTerms && face > maxAmount) AddError(s, 2327, face, maxAmount), valid = false;
    if (valid && p.age < minAge) AddError(s, 2324, p.age, minAge), valid = false;
    if (valid && p.age > maxAge) AddError(s, 2325, p.age, maxAge), valid = false;
  }
  if (!valid) {
    AddError(s, 2238, flags);
    Disable(cov);
    MessageBoxA(nullptr, "Trying to process an invalid CI Rider", "Error", MB_OK);
    return;
  }
  const bool base = OnBaseOrJoint(s, person);
  CIRiderRecord** table = base ? s.baseCI : s.otherCI;
  int& count = base ? s.baseCICount : s.otherCICount;
  if (count >= (base ? kBaseCIRiders : kOtherCIRiders)) {
    AddError(s, kErrorTableFull, 28, count);
    return Disable(cov);
  }
  CIRiderRecord* r = NewRecord(table[count]);
  if (!r) return Disable(cov);
  ++count;
  CIRatings(s, *r, cov);
  r->face = GetReal(cov, kw::kFace);
  r->flags = f;
  r->returnFlags = returnFlags;
  r->age = p.age;
  r->sex = p.sex;
  r->smoker = p.smoker;
  r->option1 = SERFIO_GetInteger(cov, kw::kRiderOption);
  r->person = person;
  r->onBase = base;
  r->coverage = ZT_LAWC_AddCoverage(s.lawc, p.age, 1, 1);
  int from = p.age;
  if (f & 256) {
    PairLife& life = s.ciPair[s.ciPairCount == 0 ? 0 : 1];
    life = PairLife{1, r->option1, 0, f, p.age, p.sex, 0, p.smoker};
    s.ciPairCount = std::min(s.ciPairCount + 1, 2);
    // A joint rider's cover is counted from this age, while r->age keeps the insured's own.
    from = s.value747;
  }
  const int byAge = expiry - from + 1;
  int years = (f & (2 | 8 | 64)) ? byAge : std::min(YearsToExpiry(s, cov), byAge);
  r->yearsCover = r->yearsPremium = std::clamp(years, 0, kYears - 1);
}

void FormJointPairs(EngineState& s) {
  // The critical-illness pair: the older life; at equal ages the female (sex code 2) when the sexes differ; at
  // equal ages and sexes the first when its smoker code is 1, else the second.
  auto principal = [](const PairLife& a, const PairLife& b, bool bySmoker) -> const PairLife& {
    if (!b.present) return a;
    if (a.age != b.age) return a.age > b.age ? a : b;
    if (a.sex != b.sex) return a.sex == 2 ? a : b;
    if (!bySmoker) return a;
    return a.smoker == 1 ? a : b;
  };
  if (s.ciPairCount > 0) {
    s.ciPrincipal = principal(s.ciPair[0], s.ciPair[1], true);
    s.ciPrincipal.present = 1;
  }
  if (s.riderPairCount > 0) {
    const bool tie = s.riderPair[1].present && s.riderPair[0].age == s.riderPair[1].age &&
                     s.riderPair[0].sex == s.riderPair[1].sex;
    s.riderPrincipal = principal(s.riderPair[0], s.riderPair[1], false);
    s.riderPrincipal.present = 1;
    // The rider pair does not look at smoker codes: at equal age and sex the first life is taken
    // and marked with 5.
    if (tie) s.riderPrincipal.further = 5;
    s.value812 = s.riderPrincipal.age;
  }
  if (s.eqa) EQADeinitialize(s.eqa);
  s.eqa = EQAInitialize(s.rateFolder, 1, 0);
  s.riderPairAge = 0;
  if (s.eqa && s.riderPair[0].present && s.riderPair[1].present) {
    EQAInitInsureds(s.eqa, 2);
    for (int i = 0; i < 2; ++i)
      EQAAddInsured(s.eqa, i, s.riderPair[i].age, 0, s.riderPair[i].sex, s.riderPair[i].smoker);
    int kind = 0;
    switch (s.productCode) {
      case 5: kind = EQA_KIND_KRV_FIRST; break;
      case 6: kind = EQA_KIND_KRV_SECOND; break;
      case 8: case 9: kind = EQA_KIND_TERM; break;
      default: if (WholeLife(s.productCode)) kind = EQA_KIND_WHOLE_LIFE;
    }
    // A negative return becomes 0, the same value an incomplete pair has.
    s.riderPairAge = std::max(0, EQACalculate(s.eqa, 1, kind, s.productData));
  }
  const int younger = s.riderPair[1].present ? std::min(s.riderPair[0].age, s.riderPair[1].age) : s.riderPair[0].age;
  auto variants = [&](RiderRecord** table, RiderRecord** riders, int count) {
    for (int i = 0; i < count; ++i) {
      RiderRecord* v = table[i];
      if (!v || !riders[i]) continue;
      // With a younger life of 50, variant 64 ends after 16 years (65 - 50 + 1) and the other
      // after 21, or sooner if the rider's own cover is shorter.
      const int end = v->kind == 64 ? 65 : 70;
      v->yearsCover = std::max(0, std::min(riders[i]->yearsCover, end - younger + 1));
      v->yearsPremium = v->yearsCover;
      v->age = s.riderPairAge;
    }
  };
  variants(s.baseVariants, s.baseRiders, s.baseRiderCount);
  variants(s.otherVariants, s.otherRiders, s.otherRiderCount);
}

}  // namespace NLC
