// Participants, roles and ages of the universal-life document; premium grids, fund rates, rating rows,
// nested-set copies and rider defaults.
#include <algorithm>
#include <initializer_list>

#include "ClipBuffer.h"
#include "Dates.h"
#include "DSymTable.h"
#include "ULDOCUM.h"
#include "ULWalk.h"
#include "Vector.h"
#include "allsym.h"
#include "calchub/calchub.h"
#include "alltc.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

using ulwalk::Scan;

// These forwarders take the handle as void* and cast it back to HEQA, so the call table and its
// users need not know the engine's handle type.
void* DefaultInitialize(const char* path, int multi, int paidUp) { return EQAInitialize(path, multi, paidUp); }
int DefaultInitInsureds(void* h, int n) { return EQAInitInsureds(static_cast<HEQA>(h), n); }
int DefaultAddInsured(void* h, int i, int age, int rated, int sex, int risk) {
  return EQAAddInsured(static_cast<HEQA>(h), i, age, rated, sex, risk);
}
int DefaultCalculate(void* h, int method, int rounding, const void* data) {
  return EQACalculate(static_cast<HEQA>(h), method, rounding, data);
}
void DefaultDeinitialize(void* h) { EQADeinitialize(static_cast<HEQA>(h)); }

const GULEqaCalls kCalchub = {DefaultInitialize, DefaultInitInsureds, DefaultAddInsured, DefaultCalculate,
                              DefaultDeinitialize};
// One pointer for the whole program, not one per document: swapping the table changes the
// joint-age results of every GULDocument.
const GULEqaCalls* g_eqa = &kCalchub;

// A field of the rating row of a coverage; 0 when the participant has no such row.
int RowInt(DMemRecSet& ratings, int coverage, int symbol) {
  if (!ratings.Goto(coverage) || !ratings.Valid()) return 0;
  return ratings.PeekInt(symbol);
}

}  // namespace

// Null puts the built-in table back. The pointer itself is kept, not a copy, so a caller's table
// must live as long as it is installed.
void GULDocument::SetEqaCalls(const GULEqaCalls* calls) { g_eqa = calls ? calls : &kCalchub; }
const GULEqaCalls* GULDocument::GetEqaCalls() { return g_eqa; }

// ---- Roles

bool GULDocument::IsPersonATypeOf(long id, int symbol) {
  bool found = false;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->GetIndex() != id) return false;
    found = p->PeekInt(symbol) != 0;
    return true;
  });
  return found;
}

// Ages are reckoned at the document's effective date, not today, so moving that date can change
// the outcome of the age rules below.
int GULDocument::AgeAtEffective(long birth) const {
  return CalcAgeNearestBirthday(birth, static_cast<LONG>(PeekJulian(ulsym::EffectiveDate)));
}

// The two age flags matter for kOtherInsured alone. When they are equal, even both false, no age
// filter applies. With minors true and adults false, an other insured aged 17 is counted and one
// aged 18 is not. kCompany always yields 0.
int GULDocument::CountPersons(WhichKind kind, bool minors, bool adults) {
  int count = 0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    switch (kind) {
      case kAny: ++count; break;
      case kBaseInsured: count += p->PeekInt(ulsym::BaseInsured) != 0; break;
      case kPrimaryOwner: count += p->PeekInt(ulsym::PrimaryOwner) != 0; break;
      case kOtherOwner: count += p->PeekInt(ulsym::OtherOwner) != 0; break;
      case kCompany: break;
      case kOtherInsured:
        if (p->PeekInt(ulsym::OtherInsured) != 0) {
          if (minors == adults) {
            ++count;
          } else {
            const bool minor = AgeAtEffective(p->PeekJulian(ulsym::BirthDate)) < 18;
            count += minors ? minor : !minor;
          }
        }
        break;
    }
    return false;
  });
  return count;
}

int GULDocument::HowManyBaseInsureds() { return CountPersons(kBaseInsured, false, false); }

int GULDocument::GetNbrMultiLumivest() {
  int count = 0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    count += p->PeekInt(ulsym::MultipleCoverage) != 0;
    return false;
  });
  return count;
}

// Together with the maximum below: product 22 needs exactly 2 base insureds, product 23 takes 2 to
// 5, and other products take 1.
int GULDocument::GetMinNumberOfInsureds() const {
  const int product = PeekInt(ulsym::ProductCode);
  return product == 22 || product == 23 ? 2 : 1;
}

int GULDocument::GetMaxNumberOfInsureds() const {
  const int product = PeekInt(ulsym::ProductCode);
  return product == 22 ? 2 : product == 23 ? 5 : 1;
}

bool GULDocument::OwnerHasBeenEstablished() {
  bool found = false;
  DRecSet* p = Indivs();
  // The assignment is also the lambda's return value, so the walk ends at the first match; the
  // similar one-line scans below work the same way.
  Scan(p, [&] { return found = p->PeekInt(ulsym::PrimaryOwner) != 0; });
  return found;
}

// The record with the given id is passed over, so the answer tells whether somebody else already
// holds the role.
bool GULDocument::OwnerOtherThanUsEstablished(long id) {
  bool found = false;
  DRecSet* p = Indivs();
  Scan(p, [&] { return found = p->GetIndex() != id && p->PeekInt(ulsym::PrimaryOwner) != 0; });
  return found;
}

bool GULDocument::BaseInsuredHasBeenEstablished() {
  // With caching enabled, the first answer is repeated until m_bCacheValid is cleared, even if
  // BaseInsured flags change in between.
  if (m_bCacheEnabled && m_bCacheValid) return m_bBaseInsuredCached;
  bool found = false;
  DRecSet* p = Indivs();
  Scan(p, [&] { return found = p->PeekInt(ulsym::BaseInsured) != 0; });
  if (m_bCacheEnabled) {
    m_bBaseInsuredCached = found;
    m_bCacheValid = true;
  }
  return found;
}

bool GULDocument::BaseInsuredOtherThanUsEstablished(long id) {
  bool found = false;
  DRecSet* p = Indivs();
  Scan(p, [&] { return found = p->GetIndex() != id && p->PeekInt(ulsym::BaseInsured) != 0; });
  return found;
}

// The walk does not stop at the owner, so with several primary owners the last one decides.
// Without an owner the answer is false.
bool GULDocument::OwnerIsAnInsured() {
  bool answer = false;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->PeekInt(ulsym::PrimaryOwner) != 0) answer = p->PeekInt(ulsym::BaseInsured) != 0 || p->PeekInt(ulsym::OtherInsured) != 0;
    return false;
  });
  return answer;
}

// Both conditions must hold on the same record; a company that is not the primary owner does not
// count.
bool GULDocument::OwnerIsACompany() {
  bool found = false;
  DRecSet* p = Indivs();
  Scan(p, [&] { return found = p->PeekInt(ulsym::PrimaryOwner) != 0 && p->PeekInt(ulsym::IndividualType) == ultc::ULINDIVTYPES::Company; });
  return found;
}

bool GULDocument::PayorWaiverExists() {
  bool found = false;
  DRecSet* p = Indivs();
  Scan(p, [&] { return found = p->PeekInt(ulsym::OtherInsured) != 0 && p->PeekInt(ulsym::PayorWaiver) != 0; });
  return found;
}

// Without a primary owner the answer is false, however many base insureds there are.
bool GULDocument::SufficientInsuredsEntered() {
  if (!OwnerHasBeenEstablished()) return false;
  return HowManyBaseInsureds() >= GetMinNumberOfInsureds();
}

// True once the maximum is reached, not just when it is passed. For product 22 this turns true at
// the same count, 2, as SufficientInsuredsEntered.
bool GULDocument::MaximumInsuredsEntered() {
  if (!OwnerHasBeenEstablished()) return false;
  return HowManyBaseInsureds() >= GetMaxNumberOfInsureds();
}

// The order of the tests sets the precedence when a record has several roles: a company is
// kCompany whatever its flags, and a base insured who also owns the policy is kBaseInsured. A
// record with no role at all falls back to kOtherInsured.
GULDocument::WhichKind GULDocument::GetClientType(DRec* rec) const {
  if (rec->PeekInt(ulsym::IndividualType) == ultc::ULINDIVTYPES::Company) return kCompany;
  if (rec->PeekInt(ulsym::BaseInsured)) return kBaseInsured;
  if (rec->PeekInt(ulsym::OtherInsured)) return kOtherInsured;
  if (rec->PeekInt(ulsym::PrimaryOwner)) return kPrimaryOwner;
  if (rec->PeekInt(ulsym::OtherOwner)) return kOtherOwner;
  return kOtherInsured;
}

// Product 21 is single and 23 is multi; every other code, 22 among them, is treated as joint.
GULDocument::WhichScenario GULDocument::GetScenarioType() const {
  const int product = PeekInt(ulsym::ProductCode);
  return product == 21 ? kSingleLife : product == 23 ? kMultiLife : kJoint;
}

// Takes the first base insured in the set. The result is 0 when there is none, which cannot be
// told apart from a stored 0.
int GULDocument::GetIntFieldFromBase(int symbol) {
  int value = 0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->PeekInt(ulsym::BaseInsured) == 0) return false;
    value = p->PeekInt(symbol);
    return true;
  });
  return value;
}

long GULDocument::GetJulianFieldFromBase(int symbol) {
  long value = 0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->PeekInt(ulsym::BaseInsured) == 0) return false;
    value = static_cast<LONG>(p->PeekJulian(symbol));
    return true;
  });
  return value;
}

// Gives -1 for an unknown id, so a stored class of 0 remains distinguishable from no such person.
int GULDocument::GetRiskClass(long id) {
  int value = -1;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->GetIndex() == id) value = p->PeekInt(ulsym::RiskClass);
    return false;
  });
  return value;
}

namespace {

// Copies the set's current record through a binary image; Reset has to come between writing the
// buffer and reading it back. If the image cannot be made, the target record is left as it was.
void CopyCurrent(DRecSet* set, DRec* out) {
  DBinaryClipBuffer image(1, 1);
  if (!set->PutInClipBuffer(image)) return;
  image.Reset();
  out->GetFromClipBuffer(image);
}

}  // namespace

// When no base insured is found the output record is not touched, so the caller must have
// initialised it. The same goes for the two getters below when they find no match.
void GULDocument::GetBaseInsured(DRecSet* set, DRec* out) {
  Scan(set, [&] {
    if (set->PeekInt(ulsym::BaseInsured) == 0) return false;
    CopyCurrent(set, out);
    return true;
  });
}

void GULDocument::GetFirstEntered(DRecSet* set, DRec* out) {
  Scan(set, [&] {
    CopyCurrent(set, out);
    return true;
  });
}

// The person wanted is not a parameter: m_iRecID must hold the record's index before the call.
void GULDocument::GetInsured(DRecSet* set, DRec* out) {
  Scan(set, [&] {
    if (set->GetIndex() != m_iRecID) return false;
    CopyCurrent(set, out);
    return true;
  });
}

// ---- Ages

void GULDocument::ReadRatings(DRecSet* indivs, DMemRecSet& ratings) {
  DBlobClipBuffer block(1, 1);
  // Emptying the set first keeps the previous participant's rows from being taken for this one's
  // when the block is missing, empty or unreadable.
  ratings.Zap();
  if (!indivs->Request(ulsym::Ratings, block)) return;
  block.Reset();
  if (block.GetBytesUsed() == 0 || !ratings.GetAllFromClipBuffer(block)) return;
  // Each row's id becomes its coverage code, which is what lets callers use Goto(101) or Goto(113)
  // to look up a coverage directly.
  for (bool more = ratings.GoTop(); more && ratings.Valid(); more = ratings.Skip(1))
    ratings.AssignId(ratings.PeekInt(ulsym::CoverageRated));
}

int GULDocument::GetAge(long id) {
  int age = -1;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->GetIndex() != id) return false;
    age = AgeAtEffective(p->PeekJulian(ulsym::BirthDate));
    return true;
  });
  return age;
}

// The check passes -1 as the id to exclude, so it looks through the whole set, and it reads the
// records afresh instead of using the cached answer. It is needed because GetJulianFieldFromBase
// returns 0 for a missing base insured, which would otherwise be used as a birth date.
int GULDocument::GetAgeBaseInsured() {
  // Without a base insured there is no age to give.
  if (!BaseInsuredOtherThanUsEstablished(-1)) return -1;
  return AgeAtEffective(GetJulianFieldFromBase(ulsym::BirthDate));
}

// Starts from a blank record that GetInsured fills for m_iRecID. If no record matches, the age is
// worked out from the blank record's birth date; there is no -1 as in GetAge.
int GULDocument::GetInsuredAge() {
  DRec insured(LoadSymTable("ULINDIV"), nullptr, 0);
  if (Indivs()) GetInsured(Indivs(), &insured);
  return AgeAtEffective(insured.PeekJulian(ulsym::BirthDate));
}

// The last primary owner in the set decides; -1 means there is no owner.
int GULDocument::GetOwnerAge() {
  int age = -1;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->PeekInt(ulsym::PrimaryOwner) != 0) age = AgeAtEffective(p->PeekJulian(ulsym::BirthDate));
    return false;
  });
  return age;
}

// Reads row 101 whatever its RatedAgeAdjustmentChosen flag says. All base insureds are visited, so
// the last one decides, and it brings the result back to 0 if it has no such row.
int GULDocument::GetRatedAgeAdjBaseInsured() {
  int adjustment = 0;
  DRecSet* p = Indivs();
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  Scan(p, [&] {
    if (p->PeekInt(ulsym::BaseInsured) == 0) return false;
    ReadRatings(p, ratings);
    adjustment = RowInt(ratings, 101, ulsym::RatedAgeAdjustment);
    return false;
  });
  return adjustment;
}

// Works on row 113, and only when MultipleLumivest is on in the document. Unlike the base version,
// a participant without that row leaves the adjustment found so far in place.
int GULDocument::GetRatedAgeAdjOtherCoverage() {
  if (PeekInt(ulsym::MultipleLumivest) == 0) return 0;
  int adjustment = 0;
  DRecSet* p = Indivs();
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  Scan(p, [&] {
    if (p->PeekInt(ulsym::MultipleCoverage) == 0) return false;
    ReadRatings(p, ratings);
    if (ratings.Goto(113) && ratings.Valid()) adjustment = ratings.PeekInt(ulsym::RatedAgeAdjustment);
    return false;
  });
  return adjustment;
}

// Stops at the first base insured and adds the adjustment only if it is flagged as chosen: age 45
// with a chosen adjustment of 3 gives 48, and with the flag off it stays 45. Without a base
// insured the result is 0.
int GULDocument::GetRatedUpAgeBaseInsured() {
  int age = 0;
  DRecSet* p = Indivs();
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  Scan(p, [&] {
    if (p->PeekInt(ulsym::BaseInsured) == 0) return false;
    age = AgeAtEffective(p->PeekJulian(ulsym::BirthDate));
    ReadRatings(p, ratings);
    if (RowInt(ratings, 101, ulsym::RatedAgeAdjustmentChosen)) age += RowInt(ratings, 101, ulsym::RatedAgeAdjustment);
    return true;
  });
  return age;
}

int GULDocument::OldestInsuredAgeRated() {
  int oldest = 0;
  DRecSet* p = Indivs();
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  Scan(p, [&] {
    const bool base = p->PeekInt(ulsym::BaseInsured) != 0;
    if (!base && p->PeekInt(ulsym::OtherInsured) == 0) return false;
    ReadRatings(p, ratings);
    // Someone who is both base and other insured is rated by row 101. A base insured of 50 with no
    // adjustment and an other insured of 47 with 5 give 50 and 52, so the answer is 52.
    const int age = AgeAtEffective(p->PeekJulian(ulsym::BirthDate)) + RowInt(ratings, base ? 101 : 113, ulsym::RatedAgeAdjustment);
    oldest = std::max(oldest, age);
    return false;
  });
  return oldest;
}

// The engine calls must keep this order: initialise, announce the number of lives, add them,
// calculate, release the handle. HowManyBaseInsureds applies the same flag test as the scan, so
// the indexes run from 0 to one below the announced number.
int GULDocument::GetJointEqualAge() {
  void* h = g_eqa->Initialize("", GetScenarioType() == kMultiLife ? 1 : 0, PeekInt(ulsym::PaidUpOnFirstDeath));
  g_eqa->InitInsureds(h, HowManyBaseInsureds());
  int index = 0;
  DRecSet* p = Indivs();
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  Scan(p, [&] {
    if (p->PeekInt(ulsym::BaseInsured) == 0) return false;
    ReadRatings(p, ratings);
    // An adjustment that is present but not chosen is passed as 0.
    const int adjustment = RowInt(ratings, 101, ulsym::RatedAgeAdjustmentChosen) ? RowInt(ratings, 101, ulsym::RatedAgeAdjustment) : 0;
    // The engine gets the risk class lowered by 2, so classes 3 to 7, the range UpdatePartAge lets
    // adults keep, become 1 to 5.
    g_eqa->AddInsured(h, index++, AgeAtEffective(p->PeekJulian(ulsym::BirthDate)), adjustment, p->PeekInt(ulsym::Sex),
                      p->PeekInt(ulsym::RiskClass) - 2);
    return false;
  });
  const int answer = g_eqa->Calculate(h, 1, 1, nullptr);
  g_eqa->Deinitialize(h);
  return answer;
}

// Works from the two persons' fields in the document itself, not from the participant set, so it
// needs no participants to have been entered.
int GULDocument::GetJointExpressEqualAge() {
  void* h = g_eqa->Initialize("", GetScenarioType() == kMultiLife ? 1 : 0, PeekInt(ulsym::PaidUpOnFirstDeath));
  g_eqa->InitInsureds(h, 2);
  const LONG birth1 = static_cast<LONG>(PeekJulian(ulsym::FirstPersonsBirthDate));
  const LONG birth2 = static_cast<LONG>(PeekJulian(ulsym::SecondPersonsBirthDate));
  // The lives are added with the ages that were tested (the first person's entered age when it is entered
  // by age), so that the answer never rests on an age outside the limits.
  const int first = PeekInt(ulsym::AgeEntry) == 2 ? PeekInt(ulsym::FirstPersonsAge) : AgeAtEffective(birth1);
  const int second = PeekInt(ulsym::SecondPersonsAge);
  // 99 is the answer when either age lies outside 18 to 80, for example 45 and 81. That test comes
  // first, so it wins over the 0 given for a missing birth date.
  int answer = 99;
  if (first >= 18 && first <= 80 && second >= 18 && second <= 80) {
    g_eqa->AddInsured(h, 0, first, 0, PeekInt(ulsym::FirstPersonsSex), static_cast<int>(PeekDouble(ulsym::FirstPersonsRiskClass)) - 2);
    g_eqa->AddInsured(h, 1, second, 0, PeekInt(ulsym::SecondPersonsSex), static_cast<int>(PeekDouble(ulsym::SecondPersonsRiskClass)) - 2);
    // Both birth dates must be present for a calculation, even though the lives were added by age;
    // a date counts as missing if it is NoDate or 0.
    const auto set = [](LONG date) { return date != TJulian::NoDate && date != 0; };
    answer = set(birth1) && set(birth2) ? g_eqa->Calculate(h, 1, 1, nullptr) : 0;
  }
  g_eqa->Deinitialize(h);
  return answer;
}

// Here the stored age is the source and the birth date of every participant is overwritten from
// it; UpdatePartAge goes the other way.
void GULDocument::UpdatePartDOB() {
  DRecSet* p = Indivs();
  const LONG effective = static_cast<LONG>(PeekJulian(ulsym::EffectiveDate));
  Scan(p, [&] {
    p->PokeJulian(ulsym::BirthDate, TJulian(CalcBirthdayNearestAge(p->PeekInt(ulsym::Age), effective)));
    p->Flush();
    return false;
  });
}

// Recomputes each age from the birth date, then withdraws roles and resets risk classes that the
// new age does not allow. Roles are only taken away here, never given back, so returning the
// effective date to its old value does not restore them.
void GULDocument::UpdatePartAge() {
  DRecSet* p = Indivs();
  const int product = PeekInt(ulsym::ProductCode);
  const int ownerMinimum = PeekInt(ulsym::Province) == alltc::PROVINCES::Quebec ? 18 : 16;
  DMemRecSet children(LoadSymTable("ULMULTIPLECHILD"), nullptr);
  DMemRecSet kept(LoadSymTable("ULMULTIPLECHILD"), nullptr);
  Scan(p, [&] {
    const int age = AgeAtEffective(p->PeekJulian(ulsym::BirthDate));
    p->PokeInt(ulsym::Age, age);
    // 80 is still insurable; from 81 both insured roles are dropped, while ownership is left
    // alone.
    if (age > 80) {
      p->PokeInt(ulsym::BaseInsured, 0);
      p->PokeInt(ulsym::OtherInsured, 0);
    }
    if (product != 21 && PeekInt(ulsym::BaseInsured) != 0 && age < 18) p->PokeInt(ulsym::BaseInsured, 0);
    // The minimum is 18 in Quebec and 16 elsewhere, so a 17-year-old owner keeps the role outside
    // Quebec and loses it there.
    if (age < ownerMinimum) {
      p->PokeInt(ulsym::PrimaryOwner, 0);
      p->PokeInt(ulsym::OtherOwner, 0);
    }
    const int risk = p->PeekInt(ulsym::RiskClass);
    // Under 18 the class is forced to Child. From 18 on, a class within 3 to 7 is kept along with
    // the NonSmokerAtAge18 answer, and anything else becomes NonSmokerClass3.
    if (age < 18) {
      p->PokeInt(ulsym::RiskClass, ultc::ULRISKCLASSES::Child);
      p->PokeInt(ulsym::NonSmokerAtAge18, 0);
      p->Flush();
    } else if (risk < 3 || risk > 7) {
      p->PokeInt(ulsym::RiskClass, ultc::ULRISKCLASSES::NonSmokerClass3);
      p->PokeInt(ulsym::NonSmokerAtAge18, 0);
      p->Flush();
    }
    // Children of the rider stay while 17 or younger; the rider runs until the youngest is 21.
    DBlobClipBuffer block(1, 1);
    // Both sets are reused for every participant, so they must be emptied here or one person's
    // children would be carried over to the next.
    children.Zap();
    kept.Zap();
    p->Request(ulsym::Children, block);
    block.Reset();
    if (block.GetBytesUsed() != 0) children.GetAllFromClipBuffer(block);
    int duration = 0;
    for (bool more = children.GoTop(); more && children.Valid(); more = children.Skip(1)) {
      const int childAge = AgeAtEffective(children.PeekJulian(ulsym::BirthDate_6584));
      // A child skipped here never reaches the kept set, and so disappears from the participant
      // when that set is written back.
      if (childAge > 17) continue;
      DBinaryClipBuffer image(1, 1);
      children.PutInClipBuffer(image);
      image.Reset();
      // The new row has to exist before the image is read into it; the age is poked afterwards so
      // that the image does not overwrite it.
      kept.Append();
      kept.GetFromClipBuffer(image);
      kept.PokeInt(ulsym::Age_6153, childAge);
      kept.Flush();
      // The youngest child gives the longest term: ages 5 and 12 give 16 and 9, so the duration is
      // 16.
      duration = std::max(duration, 21 - childAge);
    }
    // With no child left the duration is 21, the same value DefaultRiders sets.
    p->PokeInt(ulsym::ChildrensRiderDuration, kept.GetRecordCount() ? duration : 21);
    // Written even when the kept set is empty, so that children who are too old are removed from
    // the stored block. CopyToEx does not flush its source, which is fine here because each kept
    // row was flushed when added.
    CopyToEx(&kept, p, ulsym::Children);
    p->Flush();
    return false;
  });
}

// ---- Premium grids and fund rates

double GULDocument::GetAmountFromPremiumGrid() {
  DMemRecSet* grid = GetGrid(ulsym::SelectedPremiums);
  if (!grid->GoTop() || !grid->Valid()) return 0.0;
  return grid->PeekDouble(ulsym::Amount);
}

// True for an empty grid as well as for a top row of type 0, so it does not prove that a row
// exists.
bool GULDocument::PremGridTypeCodeSpecified() {
  DMemRecSet* grid = GetGrid(ulsym::SelectedPremiums);
  if (!grid->GoTop() || !grid->Valid()) return true;
  return grid->PeekDouble(ulsym::PremiumType) == 0.0;
}

bool GULDocument::PremiumAmountSpecified() {
  const int option = PeekInt(ulsym::PremiumOption);
  if (option == 0) return true;
  // The amount test is what rejects an empty grid: PremGridTypeCodeSpecified says true for it, but
  // the amount comes back as 0.0.
  return option == 5 && PremGridTypeCodeSpecified() && GetAmountFromPremiumGrid() > 0.0;
}

// Leaves its result in m_iVarPremSolveForCount. Rows that the grid does not have count as type 0:
// with 4 rows of nonzero type and rows = 10, asking for type 0 gives 6.
void GULDocument::CountVariablePremiumsType(int type, int rows) {
  m_iVarPremSolveForCount = 0;
  DMemRecSet* grid = GetGrid(ulsym::SelectedPremiums);
  grid->Rewind();
  for (int i = 0; i < rows; ++i) {
    const bool on = grid->Skip(1) && grid->Valid();
    const int code = on ? grid->PeekInt(ulsym::PremiumType) : 0;
    if (code == type) ++m_iVarPremSolveForCount;
  }
}

namespace {

// Rewind places the cursor before the first row, so the first Skip lands on it. Each row is
// flushed before moving on.
void ResetType(DMemRecSet* grid, int symbol) {
  grid->Rewind();
  while (grid->Skip(1)) {
    grid->PokeInt(symbol, 0);
    grid->Flush();
  }
}

}  // namespace

// The three reset methods share one counter, so resetting any of the grids also discards the count
// taken for another.
void GULDocument::ResetPremiumsType() {
  m_iVarPremSolveForCount = 0;
  ResetType(GetGrid(ulsym::SelectedPremiums), ulsym::PremiumType);
}

void GULDocument::ResetAddDepositType() {
  m_iVarPremSolveForCount = 0;
  ResetType(GetGrid(ulsym::AdditionalDeposits_4479), ulsym::Type);
}

void GULDocument::ResetIncomeType() {
  m_iVarPremSolveForCount = 0;
  ResetType(GetGrid(ulsym::AnnualIncomes), ulsym::Type);
}

// Takes the lower of the two percentages and turns it into a fraction: 6.5 and 5.0 give 0.05. Both
// outputs receive the same value, either pointer may be null, and an unknown fund gives 0.0.
void GULDocument::GetDefaultRate(int fund, double* first, double* second) {
  double rate = 0.0;
  if (m_Funds.Goto(fund) && m_Funds.Valid())
    rate = std::min(m_Funds.PeekDouble(allsym::RateOfScenario2), m_Funds.PeekDouble(allsym::HighestRate)) / 100.0;
  if (first) *first = rate;
  if (second) *second = rate;
}

// ---- Rating rows and nested sets

void GULDocument::AssignID(DRecSet* ratings, int id) {
  ratings->Append();
  ratings->AssignId(id);
  ratings->PokeInt(ulsym::CoverageRated, id);
  for (int symbol : {ulsym::PermanentFlatExtraChosen, ulsym::SecondPermanentValueChosen, ulsym::TemporaryFlatExtraChosen, ulsym::RatingFlag4510, ulsym::VariableExtraChosen, ulsym::RatedAgeAdjustmentChosen, ulsym::MultiplierChosen}) ratings->PokeInt(symbol, 0);
  ratings->PokeDouble(ulsym::Multiplier, 0.0);
  ratings->PokeInt(ulsym::PercentageExtraChosen, 0);
  ratings->PokeInt(ulsym::PercentageExtraChoice, 1);
  ratings->PokeInt(ulsym::PercentageAgeAdjustment, 0);
  ratings->PokeInt(ulsym::PercentageExtraValue, 0);
  ratings->Flush();
}

// Flushes the source first so that pending edits to its current row are part of the copy; callers
// of CopyToEx must have done that themselves.
void GULDocument::CopyTo(DRecSet* source, DRecSet* target, int symbol) {
  source->Flush();
  CopyToEx(source, target, symbol);
}

// Stores the whole source set as one block in a field of the target's current record, replacing
// what was there. The target must already stand on the right record, and the source's cursor is
// moved.
void GULDocument::CopyToEx(DRecSet* source, DRecSet* target, int symbol) {
  DBlobClipBuffer block(1, 1);
  target->Flush();
  source->Rewind();
  source->PutAllInClipBuffer(block);
  block.Reset();
  target->Poke(symbol, block);
  target->Flush();
}

// A value of 0 clears the flag but leaves any earlier amount in the row, so the flag decides
// whether the amount counts. The row is not flushed here; that is left to the caller.
void GULDocument::SetPermRating(HSCINSTANCE instance, DRecSet* ratings, int keyword) {
  double x = 0.0;
  SERFIO_GetRealNum(instance, keyword, &x);
  if (x == 0.0) {
    ratings->PokeInt(ulsym::PermanentFlatExtraChosen, 0);
  } else {
    ratings->PokeInt(ulsym::PermanentFlatExtraChosen, 1);
    ratings->PokeDouble(ulsym::PermanentFlatExtra, x);
  }
}

void GULDocument::SetMultRating(HSCINSTANCE instance, DRecSet* ratings, int keyword) {
  double x = 0.0;
  SERFIO_GetRealNum(instance, keyword, &x);
  // The input is a percentage and is stored as a factor: 150 becomes 1.5. Exactly 100 means no
  // extra and switches the multiplier off.
  if (x > 100.0) {
    ratings->PokeInt(ulsym::MultiplierChosen, 1);
    ratings->PokeDouble(ulsym::Multiplier, x / 100.0);
  } else {
    ratings->PokeInt(ulsym::MultiplierChosen, 0);
  }
}

void GULDocument::SetTempRating(HSCINSTANCE instance, DRecSet* ratings, int keyword, long start) {
  HVector v = SERFIO_GetVector(instance, keyword);
  // Without a vector the row is left entirely as it was, including an earlier
  // TemporaryFlatExtraChosen.
  if (!v) return;
  const double x0 = VecGetValP(v, start, 1, 0);
  if (!(x0 > 0.0)) {
    ratings->PokeInt(ulsym::TemporaryFlatExtraChosen, 0);
    return;
  }
  ratings->PokeInt(ulsym::TemporaryFlatExtraChosen, 1);
  ratings->PokeDouble(ulsym::TemporaryFlatExtra, x0);
  int duration = 1;
  // A single value lasts one year. Otherwise the duration is the unbroken run of positive values
  // from the start, at most 100: 2.5, 2.5, 2.5, 0, 2.5 gives 3.
  if (VecLLGetPhyCountUsed(v) > 1) {
    duration = 0;
    while (duration < 100 && VecGetValP(v, start, 1, duration) > 0.0) ++duration;
  }
  ratings->PokeInt(ulsym::TemporaryDuration, duration);
}

namespace {

// Builds the year-by-year extras as a nested set, stores it in the rating row and returns how many
// of the years have a nonzero extra.
int VariableRows(GULDocument* doc, HSCINSTANCE instance, DRecSet* ratings, int keyword, long start, int firstAge,
                 int lastAge, bool firstThree, int step) {
  HVector v = SERFIO_GetVector(instance, keyword);
  DMemRecSet years(LoadSymTable("ULTRMRATING"), nullptr);
  int count = 0;
  const int n = lastAge - firstAge;
  for (int i = 0; i <= n; ++i) {
    // In first-three mode offsets 0 to 2 are kept and the step is ignored. Otherwise every step-th
    // offset is kept: ages 40 to 52 with step 5 give offsets 0, 5 and 10, stored as ages 41, 46
    // and 51. A step of 0 or less yields no rows.
    if (firstThree ? i > 2 : (step <= 0 || i % step != 0)) continue;
    years.Append();
    years.PokeInt(ulsym::AgeOfTheYear, firstAge + i + 1);
    years.PokeInt(ulsym::YearIndex, i);
    const double x = v ? VecGetValP(v, start, 1, i) : 0.0;
    years.PokeDouble(ulsym::ExtraOfTheYear, x);
    years.Flush();
    // The flag is only raised here, never cleared, so it relies on the row having started with 0,
    // as AssignID sets it. Zero extras still get a row.
    if (x != 0.0) {
      ++count;
      ratings->PokeInt(ulsym::VariableExtraChosen, 1);
    }
  }
  // Replaces any earlier years even when the new set is empty, and flushes the rating row as part
  // of the copy.
  doc->CopyTo(&years, ratings, ulsym::VariableExtraByYear);
  return count;
}

}  // namespace

int GULDocument::SetVariableRating(HSCINSTANCE instance, DRecSet* ratings, int keyword, long start, int firstAge,
                                   int lastAge, int step) {
  return VariableRows(this, instance, ratings, keyword, start, firstAge, lastAge, false, step);
}

int GULDocument::SetVariableRatingCI75B(HSCINSTANCE instance, DRecSet* ratings, int keyword, long start,
                                        int firstAge, int lastAge) {
  return VariableRows(this, instance, ratings, keyword, start, firstAge, lastAge, true, 1);
}

// Numbers 1 to 5 read the integers under keywords 192 to 196; any other number just switches the
// adjustment off.
void GULDocument::SetBaseCovRatedAgeRating(HSCINSTANCE instance, DRecSet* ratings, int number) {
  if (number < 1 || number > 5) {
    ratings->PokeInt(ulsym::RatedAgeAdjustmentChosen, 0);
    return;
  }
  const int r = SERFIO_GetInteger(instance, 191 + number);
  if (r == 0) {
    ratings->PokeInt(ulsym::RatedAgeAdjustmentChosen, 0);
  } else {
    ratings->PokeInt(ulsym::RatedAgeAdjustmentChosen, 1);
    ratings->PokeInt(ulsym::RatedAgeAdjustment, r);
  }
}

// Returns the adjustment read, so the caller can tell whether one was found without looking at the
// row.
int GULDocument::SetMultiCovRatedAgeRating(HSCINSTANCE instance, DRecSet* ratings, int keyword) {
  const int r = SERFIO_GetInteger(instance, keyword);
  if (r == 0) {
    ratings->PokeInt(ulsym::RatedAgeAdjustmentChosen, 0);
  } else {
    ratings->PokeInt(ulsym::RatedAgeAdjustmentChosen, 1);
    ratings->PokeInt(ulsym::RatedAgeAdjustment, r);
  }
  return r;
}

// Changes only the record in memory; saving is up to the caller. Amounts are filled in even where
// the matching rider flag is 0, so a rider switched on later starts with an amount.
void GULDocument::DefaultRiders(DRec* r) {
  for (int s : {ulsym::Rider4140, ulsym::Rider4128, ulsym::Rider4130, ulsym::Rider4129, ulsym::Rider4131, ulsym::Rider5950, ulsym::Rider4141, ulsym::Rider4132, ulsym::Rider4134, ulsym::Rider4133, ulsym::Rider4135, ulsym::Rider5959, ulsym::Rider6000, ulsym::Rider6658, ulsym::Rider6004, ulsym::Rider6007, ulsym::Rider6028,
                ulsym::Rider6031, ulsym::Rider6026, ulsym::Rider6013, ulsym::Rider6017, ulsym::Rider6020, ulsym::Rider6052, ulsym::Rider6055, ulsym::Rider6050, ulsym::Rider5835, ulsym::Rider6651, ulsym::Rider5837, ulsym::Rider5839, ulsym::Rider5841, ulsym::Rider5908, ulsym::Rider5911, ulsym::Rider5906})
    r->PokeInt(s, 0);
  for (int s : {ulsym::Rider5853, ulsym::Rider6653, ulsym::Rider5854, ulsym::Rider5855, ulsym::Rider5856, ulsym::Rider6002, ulsym::Rider6660, ulsym::Rider6006, ulsym::Rider6009, ulsym::Rider6015, ulsym::Rider6019, ulsym::Rider6022}) r->PokeInt(s, 104);
  for (int s : {ulsym::AccidentalDeathBenefit, ulsym::GuaranteedInsurability, ulsym::ChildRider, ulsym::WaiverOfAllCosts_5769, ulsym::WaiverOfOwnCosts, ulsym::EnhancedWaiver}) r->PokeInt(s, 0);
  r->PokeInt(ulsym::ChildRiderUnits, 2);
  r->PokeDouble(ulsym::ChildRiderAmount, 2000.0);
  r->PokeDouble(ulsym::AccidentalDeathAmount, 10000.0);
  r->PokeDouble(ulsym::GuaranteedInsurabilityAmount, 10000.0);
  r->PokeDouble(ulsym::Indi4182, 100000.0);
  r->PokeDouble(ulsym::Indi4181, 100000.0);
  r->PokeInt(ulsym::Rider4198, 1);
  r->PokeInt(ulsym::Rider4190, 1);
  for (int s : {ulsym::CriticalIllnessAmount5836, ulsym::CriticalIllnessAmount6647, ulsym::CriticalIllnessAmount5838, ulsym::CriticalIllnessAmount5840, ulsym::CriticalIllnessAmount5842, ulsym::CriticalIllnessAmount6001, ulsym::CriticalIllnessAmount6659, ulsym::CriticalIllnessAmount6005, ulsym::CriticalIllnessAmount6008, ulsym::CriticalIllnessAmount6014, ulsym::CriticalIllnessAmount6018, ulsym::CriticalIllnessAmount6021}) r->PokeDouble(s, 25000.0);
  r->PokeInt(ulsym::EnhancedWaiverAgeBand, 2);
  r->PokeDouble(ulsym::WaiverAmount1, 0.0);
  r->PokeDouble(ulsym::WaiverAmount2, 0.0);
  r->PokeInt(ulsym::Rider6096, 0);
  r->PokeInt(ulsym::MultipleChildrenCIRider, 0);
  r->PokeInt(ulsym::Rider6103, 1);
  r->PokeDouble(ulsym::Amount6104, 5000.0);
  r->PokeInt(ulsym::ChildrensRiderDuration, 21);
  r->PokeInt(ulsym::GuardonaCIChildRider, 0);
  r->PokeDouble(ulsym::GuardonaCIChildAmount, 50000.0);
  r->PokeInt(ulsym::ItsReturnOfPremiumOnDeath, 0);
  r->PokeInt(ulsym::RiderOption, 1);
}

// Applies the defaults to a detached copy of the current record and writes the copy back, so
// fields that the defaults do not mention keep their values.
void GULDocument::DefaultRiders(DRecSet* set) {
  DRec copy(LoadSymTable("ULINDIV"), nullptr, 0);
  const long id = set->GetIndex();
  DBlobClipBuffer buffer(1, 1);
  set->PutInClipBuffer(buffer);
  buffer.Reset();
  copy.GetFromClipBuffer(buffer);
  // The id is noted before the copy and set on it explicitly, so the copy carries the same id as
  // the record it will replace.
  copy.SetId(id);
  DefaultRiders(&copy);
  // The set must stand on the original record again before the image is read back, or another
  // participant would be overwritten.
  set->Rewind();
  set->Goto(id);
  DBlobClipBuffer back(1, 1);
  copy.PutInClipBuffer(back);
  back.Reset();
  set->GetFromClipBuffer(back);
  set->Flush();
  // Leaves the cursor on the record the caller was on.
  set->Rewind();
  set->Goto(id);
}
