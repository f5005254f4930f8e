// Insured counts and amount checks of the universal-life document: counts by role and age, the critical-
// illness and face-amount caps, child units and the joint critical-illness rider fields.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "DSymTable.h"
#include "Log.h"
#include "ULDOCUM.h"
#include "ULWalk.h"
#include "ulsym.h"
#include "win32.h"
#include "ultc.h"

using ulwalk::Scan;

namespace {

// A rider's on/off field paired with its amount field; an amount counts only while its flag is
// non-zero.
struct FlagAmount {
  int flag, amount;
};

// Capped critical-illness riders, in the order the cap takes them; the last is the child rider.
constexpr FlagAmount kCapped[] = {{ulsym::Rider6000, ulsym::CriticalIllnessAmount6001}, {ulsym::Rider6658, ulsym::CriticalIllnessAmount6659}, {ulsym::Rider6004, ulsym::CriticalIllnessAmount6005}, {ulsym::Rider6007, ulsym::CriticalIllnessAmount6008}, {ulsym::Rider6013, ulsym::CriticalIllnessAmount6014},
                                  {ulsym::Rider6017, ulsym::CriticalIllnessAmount6018}, {ulsym::Rider6020, ulsym::CriticalIllnessAmount6021}, {ulsym::Rider5835, ulsym::CriticalIllnessAmount5836}, {ulsym::Rider6651, ulsym::CriticalIllnessAmount6647}, {ulsym::Rider5837, ulsym::CriticalIllnessAmount5838},
                                  {ulsym::Rider5841, ulsym::CriticalIllnessAmount5842}, {ulsym::GuardonaCIChildRider, ulsym::GuardonaCIChildAmount}};

// Riders whose cover gives child units.
constexpr FlagAmount kChildUnits[] = {{ulsym::Rider6000, ulsym::CriticalIllnessAmount6001}, {ulsym::Rider6013, ulsym::CriticalIllnessAmount6014}, {ulsym::Rider5835, ulsym::CriticalIllnessAmount5836}, {ulsym::Rider6658, ulsym::CriticalIllnessAmount6659},
                                      {ulsym::Rider6004, ulsym::CriticalIllnessAmount6005}, {ulsym::Rider6017, ulsym::CriticalIllnessAmount6018}, {ulsym::Rider6651, ulsym::CriticalIllnessAmount6647}, {ulsym::Rider5837, ulsym::CriticalIllnessAmount5838},
                                      {ulsym::Rider5839, ulsym::CriticalIllnessAmount5840}, {ulsym::Rider6007, ulsym::CriticalIllnessAmount6008}, {ulsym::Rider6020, ulsym::CriticalIllnessAmount6021}, {ulsym::Rider5841, ulsym::CriticalIllnessAmount5842}};

// The critical-illness cap is 250000 below age 18 and 2500000 from 18 on; the face cap applies to
// one person's total.
constexpr double kCICap = 2500000.0, kCICapMinor = 250000.0, kFaceCap = 5000000.0, kChildUnit = 5000.0;

const char kFaceText[] =
    "All quotations in excess of $5 million of total sum insured (including any sum insured already in force at "
    "Tallmere), on any one life, must be submitted to Head Office for approval.";
const char kFaceCaption[] = "SH0016 Message";

}  // namespace

// The scan runs to the end, so with several base insureds the age of the last one is returned.
// Without any, the result is 0.
int GULDocument::getBaseInsuredAge() {
  int age = 0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->PeekInt(ulsym::IndividualType) == ultc::ULINDIVTYPES::Person && p->PeekInt(ulsym::BaseInsured)) age = p->PeekInt(ulsym::Age);
    return false;
  });
  return age;
}

// Counts persons whose stored age lies within both bounds, ends included. With base true only base
// insureds count; with base false other insureds count too. Someone flagged as both is counted
// once.
int GULDocument::CountInsured(bool base, int minAge, int maxAge) {
  int count = 0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->PeekInt(ulsym::IndividualType) != ultc::ULINDIVTYPES::Person) return false;
    if (!p->PeekInt(ulsym::BaseInsured) && (base || !p->PeekInt(ulsym::OtherInsured))) return false;
    const int age = p->PeekInt(ulsym::Age);
    count += age >= minAge && age <= maxAge;
    return false;
  });
  return count;
}

// The wide bounds let any real age through, so this is the sum of the adult and child counts
// below, which meet at 17 and 18 without overlap.
int GULDocument::getNbrInsured() { return CountInsured(false, -100000, 100000); }
int GULDocument::getNbrBaseInsured() { return CountInsured(true, -100000, 100000); }
int GULDocument::getNbrAdultInsured() { return CountInsured(false, 18, 100000); }
int GULDocument::getNbrChildInsured() { return CountInsured(false, -100000, 17); }

int GULDocument::getNbrOwnerOther() {
  int count = 0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    // Adds 1 for any non-zero flag, whatever its value, and does not look at the individual's
    // type.
    count += p->PeekInt(ulsym::OtherOwner) != 0;
    return false;
  });
  return count;
}

bool GULDocument::IsEnoughInsured() { return getNbrInsured() >= GetMinNumberOfInsureds(); }
bool GULDocument::IsEnoughBaseInsured() { return getNbrBaseInsured() >= GetMinNumberOfInsureds(); }

// True once two individuals fall within the range. Age is worked out from the birth date, not read
// from the stored field, and neither type nor insured flags are checked. Returning true from the
// lambda ends the scan early.
bool GULDocument::verifyInsuredRange(int low, int high) {
  int count = 0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    const int age = AgeAtEffective(p->PeekJulian(ulsym::BirthDate));
    count += age >= low && age <= high;
    return count >= 2;
  });
  return count >= 2;
}

int GULDocument::getCurrentIndivRatedAge() {
  DRecSet* p = Indivs();
  if (!p || !p->Valid()) return 0;
  // The row's index is kept so that the set can be put back on the same row once the ratings are
  // read.
  const long id = p->GetIndex();
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  ReadRatings(p, ratings);
  p->Goto(id);
  // A participant without rating record 101 has an adjustment of 0.
  return ratings.Goto(101) && ratings.Valid() ? ratings.PeekInt(ulsym::RatedAgeAdjustment) : 0;
}

// One unit for each full 5000 of half the parent's active cover: 50000 gives 25000 and so 5 units,
// while 25000 gives 12500 and 2 units. A null participant has none.
int GULDocument::GetMaxChildUnits(DRec* participant) {
  if (!participant) return 0;
  double cover = 0.0;
  for (const FlagAmount& r : kChildUnits)
    if (participant->PeekInt(r.flag)) cover += participant->PeekDouble(r.amount);
  // Amounts come from the stored proposal: the count stays within an int whatever they hold.
  const double units = std::floor(cover * 0.5 / kChildUnit);
  // NaN is tested first, because clamping does not remove it and converting it to int is
  // undefined.
  return std::isnan(units) ? 0 : static_cast<int>(std::clamp(units, double(INT_MIN), double(INT_MAX)));
}

// Riders are accepted in table order, and one that would push the total over the cap is switched
// off. For a minor with 200000, 100000 and 50000, the second makes 300000 and is dropped; the
// third then fits at exactly 250000. Reordering kCapped changes which riders survive.
void GULDocument::ValidateCIMaxAmt() {
  DRecSet* p = Indivs();
  Scan(p, [&] {
    const double cap = p->PeekInt(ulsym::Age) < 18 ? kCICapMinor : kCICap;
    double total = 0.0;
    for (const FlagAmount& r : kCapped) {
      if (!p->PeekInt(r.flag)) continue;
      const double amount = p->PeekDouble(r.amount);
      total += amount;
      if (total > cap) {
        p->PokeInt(r.flag, 0);
        total -= amount;
        // The child rider's return of premium cannot stay on without the rider itself.
        if (r.flag == ulsym::GuardonaCIChildRider) p->PokeInt(ulsym::ItsReturnOfPremiumOnDeath, 0);
      }
    }
    p->Flush();
    return false;
  });
}

// Only warns; no amount is changed. However many people are over the cap, one message appears
// after the scan.
void GULDocument::ValidateMaxFAAmt() {
  bool over = false;
  DRecSet* p = Indivs();
  const bool multi = PeekInt(ulsym::MultipleLumivest) != 0;
  Scan(p, [&] {
    // The document's sum insured counts in full for each base insured, not as a share. With
    // 4900000 there and a rider of 100000 the face is exactly 5000000, which is still allowed.
    double face = p->PeekInt(ulsym::BaseInsured) ? PeekDouble(ulsym::SumInsured) : 0.0;
    if (multi && p->PeekInt(ulsym::MultipleCoverage)) face += p->PeekDouble(ulsym::CostOfInsuranceAmount);
    if (p->PeekInt(ulsym::Rider4140)) face += p->PeekDouble(ulsym::Indi4181);
    if (p->PeekInt(ulsym::Rider4141)) face += p->PeekDouble(ulsym::Indi4182);
    over = over || face > kFaceCap;
    return false;
  });
  if (!over) return;
  // Texts found under these numbers win; the built-in English ones are the fallback.
  std::string text = PeekString(6515), caption = PeekString(1250);
  if (text.empty()) text = kFaceText;
  if (caption.empty()) caption = kFaceCaption;
  MessageBoxExA(nullptr, text.c_str(), caption.c_str(), MB_OK, 0);
}

// Fills one of the two rider groups and resets the other to 0, 0.0 and 104, so both are never on
// together. With 25000, enhanced 1 and return of premium 1, the second group gets 1, 25000 and
// 105.
void GULDocument::saveCIRiderJointInfo(DRecSet* set, double amount, int enhanced, int returnOfPremium) {
  if (!set) return;
  const int plan = returnOfPremium == 1 ? 105 : 104;
  set->PokeInt(ulsym::JointCriticalIllnessRider, enhanced ? 0 : 1);
  set->PokeInt(ulsym::SecondJointCriticalIllnessRider, enhanced ? 1 : 0);
  set->PokeDouble(ulsym::JointCriticalIllnessAmount, enhanced ? 0.0 : amount);
  set->PokeDouble(ulsym::SecondJointCriticalIllnessAmount, enhanced ? amount : 0.0);
  set->PokeInt(ulsym::JointCriticalIllnessPlan, enhanced ? 104 : plan);
  set->PokeInt(ulsym::SecondJointCriticalIllnessPlan, enhanced ? plan : 104);
  set->Flush();
}

// Leaves both groups in the same idle state that saveCIRiderJointInfo gives the group it does not
// use.
void GULDocument::clearCIRiderJointInfo(DRecSet* set) {
  if (!set) return;
  set->PokeInt(ulsym::JointCriticalIllnessRider, 0);
  set->PokeDouble(ulsym::JointCriticalIllnessAmount, 0.0);
  set->PokeInt(ulsym::JointCriticalIllnessPlan, 104);
  set->PokeInt(ulsym::SecondJointCriticalIllnessRider, 0);
  set->PokeDouble(ulsym::SecondJointCriticalIllnessAmount, 0.0);
  set->PokeInt(ulsym::SecondJointCriticalIllnessPlan, 104);
  set->Flush();
}

void GULDocument::dumpIndivs() {
  DRecSet* p = Indivs();
  Scan(p, [&] {
    // The record id, not the name: the log holds no personal data.
    CLog::PrintHeader("ULDOCUM", 7461);
    CLog::Printf("%ld: (%d %d) (%d %d)\n", p->GetIndex(), p->PeekInt(ulsym::JointCriticalIllnessRider), p->PeekInt(ulsym::JointCriticalIllnessPlan), p->PeekInt(ulsym::SecondJointCriticalIllnessRider),
                 p->PeekInt(ulsym::SecondJointCriticalIllnessPlan));
    return false;
  });
}
