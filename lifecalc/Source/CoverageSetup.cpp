// The insured lives, the joint equivalent age and the coverage records of a calculation, checked against the
// product's limits; every problem is an entry of the store's error list.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Dates.h"
#include "Engine.h"
#include "LfInputKeywords.h"

namespace NLC {

namespace {

// Uses s.startDate, which SetUpInsureds must have read from the store before any age is taken.
int Age(EngineState& s, HSCINSTANCE person) {
  return CalcAgeNearestBirthday(SERFIO_GetJulian(person, kw::kBirthDate), s.startDate);
}
int SexCode(HSCINSTANCE p) { return SERFIO_GetInteger(p, kw::kSex) == 1 ? 2 : 1; }
int SmokerCode(HSCINSTANCE p) { return SERFIO_GetInteger(p, kw::kSmoker) == 1 ? 2 : 1; }

double YearValue(HVector v, LONG start, int y) { return v ? VecGetValP(v, start, 1, y - 1) : 0.0; }

// A name of the store, at most 255 characters; the store's copy is given back.
void CopyName(char* out, HSCINSTANCE instance, int kw) {
  // The buffer at out must hold 256 characters. A missing instance or name gives an empty text.
  char* name = instance ? SERFIO_GetString(instance, kw) : nullptr;
  std::strncpy(out, name ? name : "", 255);
  out[255] = '\0';
  if (name) SERFIO_FreeString(instance, name);
}

// A kept rating: less 100 in stand-alone mode, above 0 only.
double CoverageRating(EngineState& s, HSCINSTANCE cov) {
  // In stand-alone mode a stored 150 gives 50, and a stored 80 gives 0 because the difference is
  // negative.
  double r = GetReal(cov, kw::kRating);
  if (s.standalone) r -= 100;
  return r > 0 ? r : 0;
}

// Writes kind 0 into the store itself, so the coverage is also passed over by RiderCoverYears and
// by any later CoverageLoop on the same store.
void Disable(HSCINSTANCE cov) { SERFIO_PutInteger(cov, kw::kKind, 0); }

// Every person of the calculation: -1 when not an insured.
int InsuredIndex(const EngineState& s, int person) {
  for (int i = 0; i < s.insuredCount; ++i)
    if (s.insureds[i] == person) return i;
  return -1;
}
int OtherIndex(const EngineState& s, int person) {
  for (int i = 0; i < s.otherAdultCount; ++i)
    if (s.otherAdults[i] == person) return i;
  return -1;
}

// Tells whether a benefit belongs in the tables kept per insured. Without joint lives only the
// base insured qualifies, at index 0, and a second insured is treated as another life. With joint
// lives each insured has its own index.
bool OnInsured(const EngineState& s, int person, int& index) {
  index = InsuredIndex(s, person);
  if (!s.joint) {
    if (person != s.baseInsured) return false;
    index = 0;
  }
  return index >= 0;
}

int PremiumYears(EngineState& s, int age, int cover) {
  int years = s.premiumYears;
  // These products pay until payUpAge: with payUpAge 65, age 40 and 20 years of cover, 25 years
  // are cut to 20. The cover must not be negative, since std::clamp needs ordered bounds.
  if (s.productCode >= 18 && s.productCode <= 20) years = s.payUpAge - age;
  return std::clamp(years, 0, cover);
}

// Sets up one ADB (kind 1) or GIB (kind 12). The holder and age are checked first and a failure
// rejects the benefit; a face amount out of range is only corrected. The record then goes to the
// insured's own place or to the table of other lives, where the cover follows the person's term
// riders.
void Benefit(EngineState& s, HDIDU store, HSCINSTANCE cov, int kind, int person, int coverages) {
  const bool adb = kind == 1;
  const int base = adb ? 1062 : 1070;
  int& rejected = adb ? s.adbRejected : s.gibRejected;
  // After one rejection, later benefits of the same kind are disabled without another error.
  if (rejected) return Disable(cov);
  const int minAge = HelpInt(s, base), maxAge = HelpInt(s, base + 1);
  int expiry = HelpInt(s, base + 2) + 1;
  // The expiry is the first age without cover, held between the minimum age and the end of the
  // policy. A limit of 65 gives 66, so a person aged 40 has 66 - 40 = 26 years if the policy runs
  // that long.
  expiry = std::min(std::max(expiry, minAge), s.issueAge + s.yearCount);
  const PersonData p = LookUpPerson(s, store, kind, person);
  if (SERFIO_GetInteger(cov, kw::kHolderKind) != 11 || !p.valid) {
    AddError(s, adb ? 2127 : 2138);
    rejected = 1;
    return Disable(cov);
  }
  if (p.age < minAge) {
    AddError(s, adb ? 2125 : 2135, p.age, minAge);
    rejected = 1;
    return Disable(cov);
  }
  if (p.age > maxAge) {
    AddError(s, adb ? 2126 : 2136, p.age, maxAge);
    rejected = 1;
    return Disable(cov);
  }
  double face = GetReal(cov, kw::kFace);
  double minAmount, maxAmount;
  if (adb) {
    minAmount = HelpReal(s, 1066);
    maxAmount = HelpReal(s, p.age <= HelpInt(s, 1065) ? 1067 : 1068);
  } else {
    minAmount = HelpReal(s, 1073);
    maxAmount = HelpReal(s, 1074);
  }
  // The error reports the entered amount and the limit that replaces it; the benefit stays in
  // force with the limit.
  if (face < minAmount || face > maxAmount) {
    const double limit = face < minAmount ? minAmount : maxAmount;
    AddError(s, adb ? 2107 : 2137, face, limit);
    face = limit;
  }
  int index = 0;
  BenefitRecord* r = nullptr;
  int cover = 0;
  if (OnInsured(s, person, index)) {
    // The place depends on the insured alone, so a second benefit of this kind on the same insured
    // replaces the first.
    r = adb ? &s.adb[index] : &s.gib[index];
    *r = BenefitRecord{};
    cover = std::clamp(expiry - p.age, 0, s.yearCount);
    r->yearsCover = cover;
    r->yearsPremium = PremiumYears(s, p.age, cover);
  } else {
    int& count = adb ? s.otherAdbCount : s.otherGibCount;
    // A full table disables this coverage but does not set the rejected mark, so later benefits of
    // the kind are still examined.
    if (count >= kMaxOtherLives) {
      AddError(s, kErrorTableFull, kind, kMaxOtherLives);
      return Disable(cov);
    }
    r = adb ? &s.otherAdb[count] : &s.otherGib[count];
    ++count;
    *r = BenefitRecord{};
    // This is -1 when the person is not among the other adults, for example a child.
    r->otherIndex = OtherIndex(s, person);
    // The shortest of three spans applies: the person's longest term rider, the years to the age
    // limit and the policy's years. A person without a term rider gets 0 years.
    cover = std::min({RiderCoverYears(s, store, coverages, person), HelpInt(s, 1064) - p.age + 1, s.yearCount});
    r->yearsCover = r->yearsPremium = std::max(cover, 0);
  }
  r->active = 1;
  r->age = p.age;
  r->sex = p.sex;
  r->smoker = p.smoker;
  r->face = face;
  r->rating = CoverageRating(s, cov);
}

// Sets up one child rider. A failed check disables only this coverage, and the children after it
// are still examined, unlike in Benefit.
void ChildRider(EngineState& s, HDIDU store, HSCINSTANCE cov, int person) {
  if (s.childRiderCount >= kMaxChildren) {
    AddError(s, 2118);
    return Disable(cov);
  }
  const PersonData p = LookUpPerson(s, store, 3, person);
  if (SERFIO_GetInteger(cov, kw::kHolderKind) != 11 || !p.valid) {
    AddError(s, 2124);
    return Disable(cov);
  }
  const int minAge = HelpInt(s, 1057), maxAge = HelpInt(s, 1058);
  const int expiry = std::max(HelpInt(s, 1059) + 1, minAge);
  if (p.age < minAge) {
    AddError(s, 2121, p.age, minAge);
    return Disable(cov);
  }
  if (p.age > maxAge) {
    AddError(s, 2122, p.age, maxAge);
    return Disable(cov);
  }
  double face = GetReal(cov, kw::kFace);
  const double minAmount = HelpReal(s, 1060), maxAmount = HelpReal(s, 1061);
  if (face < minAmount) AddError(s, 2119, face, minAmount), face = minAmount;
  if (face > maxAmount) AddError(s, 2120, face, maxAmount), face = maxAmount;
  // Records start at 1 and entry 0 is not filled; ComputeCommissions walks the table the same way.
  // The count is raised only after every check that can reject the coverage.
  const int index = ++s.childRiderCount;
  ChildRiderRecord& r = s.childRiders[index];
  r = ChildRiderRecord{};
  r.flags = SERFIO_GetInteger(cov, kw::kFlags) & 0xFF;
  r.age = p.age;
  r.smoker = p.smoker;
  r.sex = p.sex;
  r.yearsCover = std::clamp(expiry - p.age, 0, s.yearCount);
  r.coverage = ZT_LAWC_AddCoverage(s.lawc, p.age, 1, 1);
  r.face = face;
  // The first child rider alone decides which of the two flags is set; ComputeCommissions needs
  // one of them to pay commission on the children.
  if (index == 1) (r.flags == 1 ? s.cprFlag : s.ceprFlag) = 1;
}

// Takes the first unused slot and marks it used before the checks. A waiver with a bad holder is
// therefore reported but keeps its slot, with its form and rating filled and no years; only a full
// table disables the coverage.
void Waiver(EngineState& s, HDIDU store, HSCINSTANCE cov, int person) {
  int slot = 0;
  while (slot < kMaxWaivers && s.waivers[slot].used) ++slot;
  if (slot == kMaxWaivers) {
    AddError(s, kErrorTableFull, 20, kMaxWaivers);
    return Disable(cov);
  }
  WaiverRecord& r = s.waivers[slot];
  r = WaiverRecord{};
  r.used = 1;
  s.hasWaiver = 1;
  const PersonData p = LookUpPerson(s, store, 20, person);
  const bool holderOk = SERFIO_GetInteger(cov, kw::kHolderKind) == 11 && p.valid;
  HSCINSTANCE who = Instance(store, kw::kPersonSC, person);
  // The flags must equal 3 exactly for this form; any other value leads to form 7.
  if (SERFIO_GetInteger(cov, kw::kFlags) == 3) {
    r.form = 3;
    if (!holderOk) {
      AddError(s, 2288);
    } else {
      const int minAge = HelpInt(s, 1109), maxAge = HelpInt(s, 1110);
      // An age outside the limits is reported only, and the record is still filled.
      if (p.age < minAge) AddError(s, 2286, p.age, minAge);
      if (p.age > maxAge) AddError(s, 2287, p.age, maxAge);
      r.person = person;
      CopyName(r.name, who, kw::kName);
      r.age = p.age;
      r.sex = p.sex;
      // The limit age itself is covered: a limit of 60 and an age of 45 give 16 years.
      r.years = std::clamp(HelpInt(s, 1053) - p.age + 1, 0, s.yearCount);
    }
  } else {
    r.form = 7;
    if (!holderOk) {
      AddError(s, 2288);
    } else {
      const int h = p.age;
      // With issue age 5, holder age 40 and 65 policy years, both 25 - 5 and 60 - 40 give 20, and
      // the added one makes 21 years. A holder aged 50 cuts this to 60 - 50 + 1 = 11. A negative
      // result becomes 0.
      r.years = std::max(0, std::min(std::min(25, s.yearCount + h) - s.issueAge, 60 - h) + 1);
      // The years index r.faces from 1, so they must stay below kYears.
      r.years = std::min(r.years, kYears - 1);
      // For an issue age above 17 the record keeps its form and years but names no person and has
      // no face amounts.
      if (s.issueAge >= 0 && s.issueAge <= 17) {
        r.person = person;
        CopyName(r.name, who, kw::kName);
        // The age and sex are those of the policy's insured, while the person and name are the
        // holder's; the holder's own data go into the holder fields.
        r.age = s.issueAge;
        r.sex = s.sex;
        r.holderAge = h;
        r.holderSex = p.sex;
        r.holderSmoker = p.smoker;
        const double face = GetReal(cov, kw::kFace);
        for (int y = 1; y <= r.years; ++y) r.faces[y] = face;
      }
    }
  }
  double rating = CoverageRating(s, cov);
  if (rating > 999.9) AddError(s, 2140, rating, 999.9), rating = 999.9;
  r.rating = rating;
}

// Adds one child CI record, kind 29 to the one table and kind 30 to the other. The records are
// allocated one by one, owned by the state and freed by ReleaseRecords or when their slot is
// filled again.
void ChildCI(EngineState& s, HDIDU store, HSCINSTANCE cov, int kind, int person) {
  ChildCIRecord** table = kind == 29 ? s.childCI : s.multiChildCI;
  int& count = kind == 29 ? s.childCICount : s.multiChildCICount;
  if (count >= (kind == 29 ? kMaxChildCI : kMaxMultiChildCI)) {
    AddError(s, kErrorTableFull, kind, count);
    return Disable(cov);
  }
  const PersonData p = LookUpPerson(s, store, kind, person);
  const int minAge = HelpInt(s, kind == 29 ? 1149 : 1154);
  const int expiry = std::max(HelpInt(s, kind == 29 ? 1151 : 1156) + 1, minAge);
  // A reference to the table's slot, so that freeing and allocating below change the table itself.
  ChildCIRecord*& r = table[count];
  std::free(r);  // a record of a former calculation
  r = static_cast<ChildCIRecord*>(std::calloc(1, sizeof(ChildCIRecord)));
  // The count is raised only after the allocation succeeds, so a failure leaves an empty slot
  // beyond the count.
  if (!r) return Disable(cov);
  ++count;
  r->kind = kind;
  r->flags = SERFIO_GetInteger(cov, kw::kFlags);
  r->age = p.age;
  r->yearsCover = std::clamp(expiry - p.age, 0, s.yearCount);
  r->face = GetReal(cov, kw::kFace);
  r->sex = p.sex;
  r->smoker = p.smoker;
  r->isInsured = p.insured;
  r->person = person;
  r->coverage = ZT_LAWC_AddCoverage(s.lawc, p.age, 1, 1);
  if (kind == 30)
    r->yearsToExpiry = CalcModPeriodsBetweenJulians(s.startDate, SERFIO_GetJulian(cov, kw::kExpiryDate), 1) + 1;
}

}  // namespace

// Reads age, sex and smoker code from the store. An unknown person gives a default record. For
// kinds 1 and 12 a person who is neither insured (101) nor other (107) is marked invalid, although
// the remaining fields are filled.
PersonData LookUpPerson(EngineState& s, HDIDU store, int kind, int person) {
  PersonData p;
  HSCINSTANCE who = Instance(store, kw::kPersonSC, person);
  if (!who) return p;
  const int role = SERFIO_GetInteger(who, kw::kRole);
  p.valid = true;
  p.insured = role == 101;
  p.age = Age(s, who);
  p.sex = SexCode(who);
  p.smoker = SmokerCode(who);
  if ((kind == 1 || kind == 12) && role != 101 && role != 107) p.valid = false;
  return p;
}

// Finds the longest term rider of a person by reading the store, not the rider tables, so a
// benefit may come before its riders in the coverage order. Without a matching rider the result is
// 0.
int RiderCoverYears(EngineState& s, HDIDU store, int coverages, int person) {
  int best = 0;
  for (int m = 1; m <= coverages; ++m) {
    HSCINSTANCE cov = Instance(store, kw::kCoverageSC, m);
    if (SERFIO_GetInteger(cov, kw::kKind) != 18 || SERFIO_GetInteger(cov, kw::kPerson) != person) continue;
    const int flags = SERFIO_GetInteger(cov, kw::kFlags);
    if (!(flags & 3)) continue;
    int years;
    // Only flags of exactly 3 count up to an age limit; other values with bit 1 or 2, such as
    // 0x103, count to the coverage's expiry date.
    if (flags == 3) {
      const PersonData p = LookUpPerson(s, store, 18, person);
      years = std::min(HelpInt(s, (flags & 2) ? 1051 : 1050) + 1 - p.age, s.yearCount);
    } else {
      years = CalcModPeriodsBetweenJulians(s.startDate, SERFIO_GetJulian(cov, kw::kExpiryDate), 1) + 1;
    }
    best = std::max(best, years);
  }
  return best;
}

// Fills the lives, issue age and ratings. It must run before AddBaseCoverage and CoverageLoop,
// which use the issue age, the joint mark and the person lists. The product code and age limits
// must be set beforehand. One life is finished in the first branch; joint lives go through the
// equivalent age.
void SetUpInsureds(EngineState& s, HDIDU store) {
  HSCINSTANCE c = Instance(store, kw::kCaseSC, 1);
  HSCINSTANCE policy = Instance(store, kw::kPolicySC, 1);
  s.startDate = SERFIO_GetJulian(c, kw::kStartDate);
  s.specialTerms = policy ? SERFIO_GetBoolType(policy, kw::kSpecialTerms) != 0 : 0;
  // ComputeCommissions uses this value as the factor of the first-year bonus.
  s.commissionBlock->value372 = GetReal(policy, kw::kCommissionValue);
  s.insuredCount = s.otherAdultCount = s.childCount = 0;
  const int people = SERFPEEK_NumSubClasses(store, kw::kPersonSC);
  for (int n = 1; n <= people; ++n) {
    HSCINSTANCE p = Instance(store, kw::kPersonSC, n);
    const int role = SERFIO_GetInteger(p, kw::kRole);
    if (role == 101) {
      // The lists hold person numbers, not data. An insured beyond the capacity is reported and
      // left out.
      if (s.insuredCount < kMaxInsureds) s.insureds[s.insuredCount++] = n;
      else AddError(s, kErrorTableFull, 101, kMaxInsureds);
    } else if (role == 107) {
      const bool child = Age(s, p) < 18;
      int& count = child ? s.childCount : s.otherAdultCount;
      if (count < kMaxInsureds * 4) (child ? s.children : s.otherAdults)[count++] = n;
      else AddError(s, kErrorTableFull, 107, kMaxInsureds * 4);
    }
  }
  if (s.insuredCount == 0) AddError(s, 2101);
  const int jointType = policy ? SERFIO_GetInteger(policy, kw::kJointType) : 0;
  // Several insureds without joint type 2 or 3 are computed on the first insured alone.
  s.joint = s.insuredCount > 1 && (jointType == 2 || jointType == 3);
  s.baseInsured = s.insuredCount ? s.insureds[0] : 0;
  s.hasRating = s.hasSecondRating = 0;
  s.flatExtra = s.percentRating = 0;
  std::fill(std::begin(s.tempExtras), std::end(s.tempExtras), 0.0);
  std::fill(std::begin(s.secondTempExtras), std::end(s.secondTempExtras), 0.0);
  s.jointAge = 0;

  if (!s.joint) {
    HSCINSTANCE base = Instance(store, kw::kPersonSC, s.baseInsured);
    int age = base ? Age(s, base) : 35;
    // A missing insured or an age outside the limits is reported, and the calculation goes on with
    // age 35.
    if (!base || age < s.helpInt168 || age > s.helpInt167) {
      AddError(s, 2102, age, 35);
      age = 35;
    }
    s.issueAge = s.actualAge = s.ratedAge = age;
    s.sex = base ? SexCode(base) : 2;
    s.smoker = base ? SmokerCode(base) : 2;
    s.classCode = base ? SERFIO_GetInteger(base, kw::kClass) : 3;
    s.ageAddition = 0;
    const int a = policy ? SERFIO_GetInteger(policy, kw::kAgeAddition) : 0;
    if (a > 0) {
      // Age 60 with an addition of 5 gives a rated age of 65 and leaves the issue age at 60. With
      // a maximum of 80, age 78 plus 5 is reported and sets both to 80; the actual age stays 78.
      s.ageAddition = a;
      s.ratedAge = s.issueAge + a;
      if (s.ratedAge > s.helpInt167) {
        AddError(s, 2132, s.ratedAge, s.helpInt167);
        s.issueAge = s.ratedAge = s.helpInt167;
      }
    } else if (a < 0) {
      // A negative addition is reported and otherwise ignored.
      AddError(s, 2133, a, 0);
    }
    if (base) {
      double flat = GetReal(base, kw::kFlatExtra);
      // The mark is set from the entered value, before the cap.
      if (flat > 0) s.hasRating = 1;
      if (flat > 999.9) AddError(s, 2129, flat, 999.9), flat = 999.9;
      s.flatExtra = flat;
      HVector temp = SERFIO_GetVector(base, kw::kTempExtras);
      HVector second = SERFIO_GetVector(base, kw::kSecondTempExtras);
      for (int y = 1; y <= kRatingYears; ++y) {
        double v = YearValue(temp, s.startDate, y);
        if (v > 0) s.hasRating = 1;
        if (v > 999.9) AddError(s, 2129, v, 999.9, y), v = 999.9;
        s.tempExtras[y] = v;
        double w = YearValue(second, s.startDate, y);
        if (w > 0) s.hasSecondRating = 1;
        if (w > 999.9) AddError(s, 2140, w, 999.9, y), w = 999.9;
        s.secondTempExtras[y] = w;
      }
      s.percentRating = YearValue(SERFIO_GetVector(base, kw::kPercentRating), s.startDate, 1);
      CopyName(s.baseName, base, kw::kName);
    }
    s.firstToDie = 0;
    s.youngestAge = s.issueAge;
    return;
  }

  // Joint lives.
  s.jointLifeCount = s.insuredCount;
  // Starts above any real age so that the first life replaces it.
  s.youngestAge = 200;
  for (int i = 0; i < s.insuredCount; ++i) {
    HSCINSTANCE p = Instance(store, kw::kPersonSC, s.insureds[i]);
    JointLife& j = s.jointLives[i];
    j = JointLife{};
    j.age = Age(s, p);
    CopyName(j.name, p, kw::kName);
    j.sex = SexCode(p);
    j.smoker = SmokerCode(p);
    j.classCode = SERFIO_GetInteger(p, kw::kClass);
    j.ageAddition = policy ? SERFIO_GetInteger(policy, kw::kAgeAddition + i) : 0;
    j.person = s.insureds[i];
    s.youngestAge = std::min(s.youngestAge, j.age);
  }
  s.firstToDie = jointType == 2;
  // The handle of a former calculation must be released before the pointer is overwritten, or it
  // would leak.
  if (s.eqa) EQADeinitialize(s.eqa);
  s.eqa = EQAInitialize(s.rateFolder, s.firstToDie, 0);
  if (!s.eqa) {
    AddError(s, 2131);
  } else {
    EQAInitInsureds(s.eqa, s.insuredCount);
    // For these products the class code takes the place of the smoker code in the equivalent age.
    const bool byClass = s.productCode == 8 || s.productCode == 9 || WholeLife(s.productCode);
    for (int i = 0; i < s.insuredCount; ++i) {
      const JointLife& j = s.jointLives[i];
      EQAAddInsured(s.eqa, i, j.age, std::max(j.ageAddition, 0), j.sex, byClass ? j.classCode : j.smoker);
    }
  }
  for (int i = 0; i < s.insuredCount; ++i) {
    HSCINSTANCE p = Instance(store, kw::kPersonSC, s.insureds[i]);
    JointLife& j = s.jointLives[i];
    double flat = GetReal(p, kw::kFlatExtra);
    if (flat > 0) s.hasRating = 1;
    if (flat > 999.9) AddError(s, 2129, flat, 999.9), flat = 999.9;
    j.flatExtra = flat;
    HVector temp = SERFIO_GetVector(p, kw::kTempExtras);
    for (int y = 1; y <= kRatingYears; ++y) {
      double v = YearValue(temp, s.startDate, y);
      if (v > 999.9) AddError(s, 2129, v, 999.9, y), v = 999.9;
      if (y == 1 && v > 0) s.hasRating = 1;
      j.tempExtras[y] = v;
    }
    j.percentRating = YearValue(SERFIO_GetVector(p, kw::kPercentRating), s.startDate, 1);
  }
  int kind = 0;
  switch (s.productCode) {
    case 5: kind = EQA_KIND_KRV_FIRST; break;
    case 6: kind = EQA_KIND_KRV_SECOND; break;
    case 8: case 9: kind = EQA_KIND_TERM; break;
    default: if (WholeLife(s.productCode)) kind = EQA_KIND_WHOLE_LIFE;
  }
  int age = s.eqa ? EQACalculate(s.eqa, 1, kind, s.productData) : EQA_NO_AGE;
  // An age outside the limits is reported but kept. Only a missing result is replaced, by the
  // first life's age held within the limits; the inner max keeps the bounds of std::clamp in
  // order.
  if (age == EQA_NO_AGE || age < s.helpInt168 || age > s.helpInt167) {
    AddError(s, 2130, age, kNoValue);
    if (age == EQA_NO_AGE) age = std::clamp(s.jointLives[0].age, s.helpInt168, std::max(s.helpInt168, s.helpInt167));
  }
  s.issueAge = s.ratedAge = s.actualAge = age;
  // For products 8, 9 and 17 the equivalent age survives only in jointAge, as the issue age
  // becomes the older of the first two lives. Lives of 45 and 50 with an equivalent age of 42 give
  // jointAge 42 and issue age 50; whole life keeps 42 in both.
  if (WholeLife(s.productCode) || s.productCode == 8 || s.productCode == 9 || s.productCode == 17) s.jointAge = age;
  if (s.productCode == 8 || s.productCode == 9 || s.productCode == 17)
    s.issueAge = s.ratedAge = s.actualAge = std::max(s.jointLives[0].age, s.jointLives[1].age);
  // The policy as a whole gets fixed codes; each life's own sex and smoker code remain in
  // jointLives.
  s.sex = 2;
  s.smoker = 2;
  s.ageAddition = 0;
  s.classCode = s.jointLives[s.insuredCount - 1].classCode;
}

void AddBaseCoverage(EngineState& s, HDIDU store) {
  s.baseCoverage = ZT_LAWC_AddCoverage(s.lawc, s.issueAge, 1, 1);
  HSCINSTANCE policy = Instance(store, kw::kPolicySC, 1);
  s.ncpiSwitch = policy ? SERFIO_GetBoolType(policy, kw::kNcpiSwitch) != 0 : 0;
  s.value747 = policy ? SERFIO_GetInteger(policy, kw::kJointCIAge) : 0;
  s.value812 = policy ? SERFIO_GetInteger(policy, kw::kRiderPairAge) : 0;
}

// Sends each coverage of the store, in store order, to the function for its kind. These functions
// fill the state's tables and may disable the coverage in the store.
void CoverageLoop(EngineState& s, HDIDU store) {
  // Clearing the waivers also resets their used marks, by which Waiver finds a free slot.
  for (int i = 0; i < kMaxInsureds; ++i) s.adb[i] = BenefitRecord{}, s.gib[i] = BenefitRecord{}, s.waivers[i] = {};
  const int coverages = SERFPEEK_NumSubClasses(store, kw::kCoverageSC);
  for (int m = 1; m <= coverages; ++m) {
    HSCINSTANCE cov = Instance(store, kw::kCoverageSC, m);
    const int kind = SERFIO_GetInteger(cov, kw::kKind);
    const int flags = SERFIO_GetInteger(cov, kw::kFlags);
    const int person = SERFIO_GetInteger(cov, kw::kPerson);
    switch (kind) {
      case 0: break;  // disabled
      case 1: case 12: Benefit(s, store, cov, kind, person, coverages); break;
      case 3: ChildRider(s, store, cov, person); break;
      case 18: SetUpRider(s, cov, flags); break;
      case 20: Waiver(s, store, cov, person); break;
      case 28: SetUpCIRider(s, cov, flags); break;
      case 29: case 30: ChildCI(s, store, cov, kind, person); break;
      // An unknown kind is reported, but its store entry is left as it is.
      default: AddError(s, 2103, kind); break;
    }
  }
  // Pairing comes after the loop because the two riders of a pair may stand anywhere in the store.
  FormJointPairs(s);
}

// Each pointer is set to null after its release, so a second call does nothing and ChildCI cannot
// free the same record again.
void ReleaseRecords(EngineState& s) {
  for (auto*& r : s.childCI) std::free(r), r = nullptr;
  for (auto*& r : s.multiChildCI) std::free(r), r = nullptr;
  s.childCICount = s.multiChildCICount = 0;
  for (auto*& r : s.baseVariants) std::free(r), r = nullptr;
  for (auto*& r : s.otherVariants) std::free(r), r = nullptr;
}

}  // namespace NLC
