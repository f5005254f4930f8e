// Insured counts and amount checks of the universal-life document: counts by role and age, the critical-
// illness and face-amount caps, child units and the joint critical-illness rider fields.
#include <cmath>
#include <string>

#include "DSymTable.h"
#include "Log.h"
#include "ULDOCUM.h"
#include "ULIds.h"
#include "ULWalk.h"
#include "win32.h"

using ulwalk::Scan;

namespace {

struct FlagAmount {
  int flag, amount;
};

// Capped critical-illness riders, in the order the cap takes them; the last is the child rider.
constexpr FlagAmount kCapped[] = {{6000, 6001}, {6658, 6659}, {6004, 6005}, {6007, 6008}, {6013, 6014},
                                  {6017, 6018}, {6020, 6021}, {5835, 5836}, {6651, 6647}, {5837, 5838},
                                  {5841, 5842}, {6106, 6107}};

// Riders whose cover gives child units.
constexpr FlagAmount kChildUnits[] = {{6000, 6001}, {6013, 6014}, {5835, 5836}, {6658, 6659},
                                      {6004, 6005}, {6017, 6018}, {6651, 6647}, {5837, 5838},
                                      {5839, 5840}, {6007, 6008}, {6020, 6021}, {5841, 5842}};

constexpr double kCICap = 2500000.0, kCICapMinor = 250000.0, kFaceCap = 5000000.0, kChildUnit = 5000.0;

const char kFaceText[] =
    "All quotations in excess of $5 million of total sum insured (including any sum insured already in force at "
    "Tallmere), on any one life, must be submitted to Head Office for approval.";
const char kFaceCaption[] = "SH0016 Message";

}  // namespace

int GULDocument::getBaseInsuredAge() {
  int age = 0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->PeekInt(ulid::IndivType) == 1 && p->PeekInt(ulid::BaseInsured)) age = p->PeekInt(ulid::Age);
    return false;
  });
  return age;
}

int GULDocument::CountInsured(bool base, int minAge, int maxAge) {
  int count = 0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->PeekInt(ulid::IndivType) != 1) return false;
    if (!p->PeekInt(ulid::BaseInsured) && (base || !p->PeekInt(ulid::OtherInsured))) return false;
    const int age = p->PeekInt(ulid::Age);
    count += age >= minAge && age <= maxAge;
    return false;
  });
  return count;
}

int GULDocument::getNbrInsured() { return CountInsured(false, -100000, 100000); }
int GULDocument::getNbrBaseInsured() { return CountInsured(true, -100000, 100000); }
int GULDocument::getNbrAdultInsured() { return CountInsured(false, 18, 100000); }
int GULDocument::getNbrChildInsured() { return CountInsured(false, -100000, 17); }

int GULDocument::getNbrOwnerOther() {
  int count = 0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    count += p->PeekInt(ulid::OtherOwner) != 0;
    return false;
  });
  return count;
}

bool GULDocument::IsEnoughInsured() { return getNbrInsured() >= GetMinNumberOfInsureds(); }
bool GULDocument::IsEnoughBaseInsured() { return getNbrBaseInsured() >= GetMinNumberOfInsureds(); }

bool GULDocument::verifyInsuredRange(int low, int high) {
  int count = 0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    const int age = AgeAtEffective(p->PeekJulian(ulid::Birth));
    count += age >= low && age <= high;
    return count >= 2;
  });
  return count >= 2;
}

int GULDocument::getCurrentIndivRatedAge() {
  DRecSet* p = Indivs();
  if (!p || !p->Valid()) return 0;
  const long id = p->GetIndex();
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  ReadRatings(p, ratings);
  p->Goto(id);
  return ratings.Goto(101) && ratings.Valid() ? ratings.PeekInt(ulid::RatedAge) : 0;
}

int GULDocument::GetMaxChildUnits(DRec* participant) {
  if (!participant) return 0;
  double cover = 0.0;
  for (const FlagAmount& r : kChildUnits)
    if (participant->PeekInt(r.flag)) cover += participant->PeekDouble(r.amount);
  return static_cast<int>(std::floor(cover * 0.5 / kChildUnit));
}

void GULDocument::ValidateCIMaxAmt() {
  DRecSet* p = Indivs();
  Scan(p, [&] {
    const double cap = p->PeekInt(ulid::Age) < 18 ? kCICapMinor : kCICap;
    double total = 0.0;
    for (const FlagAmount& r : kCapped) {
      if (!p->PeekInt(r.flag)) continue;
      const double amount = p->PeekDouble(r.amount);
      total += amount;
      if (total > cap) {
        p->PokeInt(r.flag, 0);
        total -= amount;
        if (r.flag == 6106) p->PokeInt(6763, 0);
      }
    }
    p->Flush();
    return false;
  });
}

void GULDocument::ValidateMaxFAAmt() {
  bool over = false;
  DRecSet* p = Indivs();
  const bool multi = PeekInt(ulid::MultipleLumivest) != 0;
  Scan(p, [&] {
    double face = p->PeekInt(ulid::BaseInsured) ? PeekDouble(ulid::SumInsured) : 0.0;
    if (multi && p->PeekInt(ulid::MultiCoverage)) face += p->PeekDouble(5045);
    if (p->PeekInt(4140)) face += p->PeekDouble(4181);
    if (p->PeekInt(4141)) face += p->PeekDouble(4182);
    over = over || face > kFaceCap;
    return false;
  });
  if (!over) return;
  std::string text = PeekString(6515), caption = PeekString(1250);
  if (text.empty()) text = kFaceText;
  if (caption.empty()) caption = kFaceCaption;
  MessageBoxExA(nullptr, text.c_str(), caption.c_str(), MB_OK, 0);
}

void GULDocument::saveCIRiderJointInfo(DRecSet* set, double amount, int enhanced, int returnOfPremium) {
  if (!set) return;
  const int plan = returnOfPremium == 1 ? 105 : 104;
  set->PokeInt(6710, enhanced ? 0 : 1);
  set->PokeInt(6722, enhanced ? 1 : 0);
  set->PokeDouble(6711, enhanced ? 0.0 : amount);
  set->PokeDouble(6723, enhanced ? amount : 0.0);
  set->PokeInt(6712, enhanced ? 104 : plan);
  set->PokeInt(6724, enhanced ? plan : 104);
  set->Flush();
}

void GULDocument::clearCIRiderJointInfo(DRecSet* set) {
  if (!set) return;
  set->PokeInt(6710, 0);
  set->PokeDouble(6711, 0.0);
  set->PokeInt(6712, 104);
  set->PokeInt(6722, 0);
  set->PokeDouble(6723, 0.0);
  set->PokeInt(6724, 104);
  set->Flush();
}

void GULDocument::dumpIndivs() {
  DRecSet* p = Indivs();
  Scan(p, [&] {
    // The record id, not the name: the log holds no personal data.
    CLog::PrintHeader("ULDOCUM", 7461);
    CLog::Printf("%ld: (%d %d) (%d %d)\n", p->GetIndex(), p->PeekInt(6710), p->PeekInt(6712), p->PeekInt(6722),
                 p->PeekInt(6724));
    return false;
  });
}
