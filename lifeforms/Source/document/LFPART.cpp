// Participant lookups and counts; persons, owners and insureds; the waivers and the benefit limits.
#include "ClipBuffer.h"
#include "DSymTable.h"
#include "Dates.h"
#include "LFDOCUM.h"
#include "lfsym.h"
#include "LFWalk.h"

namespace {

// Any nonzero value counts as set. Given a DRecSet, overload resolution takes the version below,
// so in this section flags of a set are read as stored while flags of a single record go through
// PeekInt.
bool Flag(DDataManager* rec, int id) { return rec->PeekInt(id) != 0; }
// A set's field as stored: the same answer whether or not the current record is loaded.
bool Flag(DRecSet* set, int id) { return set->PeekStoredInt(id) != 0; }
// Just kind 1 passes. IsPersonAnOwner for a record tests for "not 2" instead, so a record whose
// kind is 0 can be an owner there and still be left out of the counts built on this test.
bool IsPerson(DRecSet* set) { return set->PeekStoredInt(lfsym::ClientKind) == 1; }
// A participant who is both base and other insured still gives one true, so the counts take that
// person once.
bool IsInsured(DRecSet* set) { return Flag(set, lfsym::BaseInsured) || Flag(set, lfsym::OtherInsured); }

}  // namespace

// Ages are taken at the proposal's EffectiveDate, not at today's date. Moving that date can carry
// a participant across the age limits of riders, plans and benefit caps.
int GLFDocument::AgeAtEffective(long birth) const {
  return CalcAgeNearestBirthday(static_cast<LONG>(birth), PeekJulian(lfsym::EffectiveDate));
}

// ---- Lookups by record id

bool GLFDocument::IsPersonAnOwner(DRec* participant) {
  // A null record gives false, and so does a company (kind 2) even when it is flagged as primary
  // owner.
  return participant && participant->PeekInt(lfsym::ClientKind) != 2 && Flag(participant, lfsym::PrimaryOwner);
}

namespace {

// The set left on the record of that id; false when none has it.
bool FindId(DRecSet* p, long id) {
  bool found = false;
  // The callback returns false on the match, which ends the walk with the set still standing on
  // that record. Callers depend on this: they read their flag from the set right after the call.
  LFWalk(p, [&] { return !(found = p->GetIndex() == id); });
  return found;
}

}  // namespace

// Unlike the overload that takes a record, this one does not look at ClientKind, so a company
// owner gives true. No place is kept: the set is left on the record that was found.
bool GLFDocument::IsPersonAnOwner(long id) {
  DRecSet* p = Indivs();
  return FindId(p, id) && Flag(p, lfsym::PrimaryOwner);
}

bool GLFDocument::IsPersonAnOwnerOther(long id) {
  DRecSet* p = Indivs();
  return FindId(p, id) && Flag(p, lfsym::OtherOwner);
}

bool GLFDocument::IsPersonABaseInsured(long id) {
  DRecSet* p = Indivs();
  return FindId(p, id) && Flag(p, lfsym::BaseInsured);
}

// Gives -1 when no record has the id. The walk runs to the end rather than stopping at the match,
// and LFKeepPlace holds the caller's position meanwhile.
int GLFDocument::GetRiskClass(long id) {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  int found = -1;
  LFWalk(p, [&] {
    if (p->GetIndex() == id) found = p->PeekInt(lfsym::Class);
    return true;
  });
  return found;
}

// The age is worked out from the birth date at each call rather than read from AgeNearestBirthday;
// -1 means the id was not found.
int GLFDocument::GetAge(long id) {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  int found = -1;
  LFWalk(p, [&] {
    if (p->GetIndex() == id) found = AgeAtEffective(p->PeekJulian(lfsym::DateOfBirth));
    return true;
  });
  return found;
}

// With more than one primary owner the last in set order decides, since each match overwrites the
// one before. With none the result is -1, which callers must tell apart from an age.
int GLFDocument::GetOwnerAge() {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  int found = -1;
  LFWalk(p, [&] {
    if (Flag(p, lfsym::PrimaryOwner)) found = AgeAtEffective(p->PeekJulian(lfsym::DateOfBirth));
    return true;
  });
  return found;
}

// ---- Counts

namespace {

// The walk reads records as stored, without loading them, so a test passed here has to use the
// stored readers: Flag on a set, PeekStoredInt or LFStoredDate. The caller's place in the set is
// kept.
template <class Test>
int Count(DRecSet* p, Test test) {
  LFKeepPlace keep(p);
  int n = 0;
  LFWalkStored(p, [&] {
    n += test(p) ? 1 : 0;
    return true;
  });
  return n;
}

}  // namespace

// Compares the stored age, not one recalculated from the birth date. A base insured of 65 does not
// count, one of 66 does.
bool GLFDocument::AnyBaseInsuredOver65() {
  return Count(Indivs(), [](DRecSet* r) {
           return IsPerson(r) && Flag(r, lfsym::BaseInsured) && r->PeekStoredInt(lfsym::AgeNearestBirthday) > 65;
         }) > 0;
}

// Companies are left out by the kind test, which HowManyBaseInsureds does not make, so the two can
// differ for the same set.
int GLFDocument::getNbrBaseInsured() {
  return Count(Indivs(), [](DRecSet* r) { return IsPerson(r) && Flag(r, lfsym::BaseInsured); });
}

int GLFDocument::getNbrInsured() {
  return Count(Indivs(), [](DRecSet* r) { return IsPerson(r) && IsInsured(r); });
}

int GLFDocument::getNbrOwnerOther() {
  return Count(Indivs(), [](DRecSet* r) { return Flag(r, lfsym::OtherOwner); });
}

// Shares its boundary with getNbrChildInsured: 18 is an adult, 17 a child. The two counts
// therefore add up to getNbrInsured, and a change to one limit needs the same change in the other.
int GLFDocument::getNbrAdultInsured() {
  return Count(Indivs(), [](DRecSet* r) { return IsPerson(r) && IsInsured(r) && r->PeekStoredInt(lfsym::AgeNearestBirthday) >= 18; });
}

int GLFDocument::getNbrChildInsured() {
  return Count(Indivs(), [](DRecSet* r) { return IsPerson(r) && IsInsured(r) && r->PeekStoredInt(lfsym::AgeNearestBirthday) < 18; });
}

// Coverage kinds 23 and 24 need two base insureds, every other kind one. GetMinNumberOfInsureds
// holds the same rule and has to stay in step.
bool GLFDocument::IsEnoughBaseInsured() {
  const int kind = PeekInt(lfsym::CoverageKind);
  return getNbrBaseInsured() >= (kind == 23 || kind == 24 ? 2 : 1);
}

bool GLFDocument::IsEnoughInsured() {
  const int kind = PeekInt(lfsym::CoverageKind);
  return getNbrInsured() >= (kind == 23 || kind == 24 ? 2 : 1);
}

// True when at least two participants fall in the range, both ends included. Roles are not tested,
// so an owner who is not insured counts too; ages come from the birth dates at the effective date.
bool GLFDocument::verifyInsuredRange(int low, int high) {
  return Count(Indivs(), [&](DRecSet* r) {
           const int age = AgeAtEffective(LFStoredDate(r, lfsym::DateOfBirth));
           return age >= low && age <= high;
         }) >= 2;
}

bool GLFDocument::isTerm() const { return PeekInt(lfsym::ProductType) == 7; }
bool GLFDocument::isWholeLife() const { return PeekInt(lfsym::ProductType) == 17; }
bool GLFDocument::isWholeLifeConversion() const { return PeekInt(lfsym::ProductType) == 6; }

void GLFDocument::ZapIndivsTwo() {
  DRecSet* p = Indivs();
  // The test counts insured persons, but the record removed below is picked by position, whatever
  // its role. With fewer than two insured persons nothing is deleted.
  if (!p || getNbrInsured() < 2) return;
  const long keep = p->GetIndex();
  // Rewind places the set before its first record, so two skips land on the second one. If either
  // skip fails, nothing is deleted.
  p->Rewind();
  if (p->Skip(1) && p->Skip(1)) p->Delete();
  // The kept id may be that of the record just deleted; the check avoids going to a record that no
  // longer exists.
  if (p->ValidRecId(keep)) p->Goto(keep);
}

// ---- Persons, owners and insureds

int GLFDocument::CountPersons(WhichKind kind, bool minors, bool adults) {
  DRecSet* p = Indivs();
  int n = 0;
  LFWalk(p, [&] {
    // The two age switches matter for kOtherInsured alone; the other kinds ignore them. Kinds
    // without a case here, such as kOwner and kCompany, count as 0.
    switch (kind) {
      case kAnyone: ++n; break;
      case kBaseInsured: n += Flag(p, lfsym::BaseInsured); break;
      case kAnyInsured: n += IsInsured(p); break;
      case kOtherOwner: n += Flag(p, lfsym::OtherOwner); break;
      case kOtherInsured:
        if (Flag(p, lfsym::OtherInsured)) {
          const int age = AgeAtEffective(p->PeekJulian(lfsym::DateOfBirth));
          // With both switches off there is no age filter, and with both on everyone passes as
          // well. With minors alone, 17 counts and 18 does not; with adults alone it is the
          // reverse.
          if ((!minors && !adults) || (minors && age < 18) || (adults && age >= 18)) ++n;
        }
        break;
      default: break;
    }
    return true;
  });
  return n;
}

int GLFDocument::GetMinNumberOfInsureds() const {
  const int kind = PeekInt(lfsym::CoverageKind);
  return kind == 23 || kind == 24 ? 2 : 1;
}

// Kind 21 allows nine insureds, kinds 23 and 24 thirteen, any other kind one. The limit on base
// insureds is separate and lower for 23 and 24: five.
int GLFDocument::GetMaxNumberOfInsureds() const {
  const int kind = PeekInt(lfsym::CoverageKind);
  return kind == 21 ? 9 : kind == 23 || kind == 24 ? 13 : 1;
}

int GLFDocument::GetMaxNumberOfBaseInsureds() const {
  const int kind = PeekInt(lfsym::CoverageKind);
  return kind == 23 || kind == 24 ? 5 : 1;
}

int GLFDocument::HowManyBaseInsureds() {
  DRecSet* p = Indivs();
  int n = 0;
  LFWalk(p, [&] {
    n += Flag(p, lfsym::BaseInsured);
    return true;
  });
  return n;
}

int GLFDocument::HowManyBaseInsureds(long id) {
  DRecSet* p = Indivs();
  // The participant being edited is counted from the document's own field, and the stored record
  // with that id is skipped below, so an unsaved change counts exactly once. With two stored
  // bases, one of them being edited and its flag now cleared, the result is 0 + 1 = 1.
  int n = PeekInt(lfsym::BaseInsured) != 0 ? 1 : 0;
  LFWalk(p, [&] {
    n += p->GetIndex() != id && Flag(p, lfsym::BaseInsured);
    return true;
  });
  return n;
}

namespace {

// Whether a record (other than the one of that id, when given) holds the flag; the set is left where it stopped.
bool AnyWith(DRecSet* p, int flag, long other = -2) {
  bool found = false;
  // The default -2 for the other id stands for "leave nobody out". The walk ends at the first
  // record that holds the flag.
  LFWalkStored(p, [&] { return !(found = p->GetIndex() != other && Flag(p, flag)); });
  if (found) p->Goto(p->GetIndex());  // the record it stopped on, loaded
  return found;
}

}  // namespace

// Keeps the set's place, unlike the variants with an id below.
bool GLFDocument::BaseInsuredHasBeenEstablished() {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  return AnyWith(p, lfsym::BaseInsured);
}

// This and the two owner checks below keep no place: on true the set stands, loaded, on the record
// that was found, and the caller's earlier position is lost.
bool GLFDocument::BaseInsuredOtherThanUsEstablished(long id) { return AnyWith(Indivs(), lfsym::BaseInsured, id); }
bool GLFDocument::OwnerHasBeenEstablished() { return AnyWith(Indivs(), lfsym::PrimaryOwner); }
bool GLFDocument::OwnerHasBeenEstablished(long id) { return AnyWith(Indivs(), lfsym::PrimaryOwner, id); }

bool GLFDocument::OwnerIsAnInsured() {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  bool owner = false, insured = false;
  LFWalk(p, [&] {
    if (Flag(p, lfsym::PrimaryOwner)) {
      owner = true;
      // Assigned for each primary owner in turn, so with several of them the last one decides
      // whether the owner is an insured.
      insured = IsInsured(p);
    }
    return true;
  });
  return owner && insured;
}

bool GLFDocument::OwnerIsACompany() {
  DRecSet* p = Indivs();
  bool found = false;
  // Owners who are persons do not end the search; it goes on until a primary owner of kind 2 turns
  // up, and the set stays on that record.
  LFWalk(p, [&] { return !(found = Flag(p, lfsym::PrimaryOwner) && p->PeekInt(lfsym::ClientKind) == 2); });
  return found;
}

void GLFDocument::GetBaseInsured(DRecSet* participants, DRec* target) {
  if (!participants || !target) return;
  bool found = false;
  LFWalk(participants, [&] { return !(found = Flag(participants, lfsym::BaseInsured)); });
  // Without a base insured the target keeps its former contents, so a caller cannot tell from the
  // call whether anything was copied.
  if (!found) return;
  DBinaryClipBuffer image(1, 1);
  participants->PutInClipBuffer(image);
  // The image has just been written; Reset takes it back to its start so that the target reads it
  // from the beginning.
  image.Reset();
  target->GetFromClipBuffer(image);
}

double GLFDocument::PersonSumInsured(long id) {
  DRecSet* p = Indivs();
  // An unknown id or a participant who is not insured gives 0, which RiderMaxAmount takes as "no
  // sum insured" and not as a limit of nothing.
  if (!FindId(p, id) || !IsInsured(p)) return 0.0;
  double sum = 0.0;
  // The three term riders come from the document's own fields, while the joint riders further down
  // come from the participant's record. A base insured with a basic sum of 500000, a Term20 of
  // 250000 and a joint 10-year amount of 100000 gives 850000.
  if (PeekInt(lfsym::Term20) != 0) sum += PeekDouble(lfsym::Term20Amount);
  if (PeekInt(lfsym::Term10) != 0) sum += PeekDouble(lfsym::Term10Amount);
  if (PeekInt(lfsym::LevelTermTo65Rider) != 0) sum += PeekDouble(lfsym::LevelTermTo65Amount);
  if (Flag(p, lfsym::BaseInsured)) sum += PeekDouble(lfsym::BasicSumInsured);
  if (Flag(p, lfsym::TakesTheJoint10YearTermRider)) sum += p->PeekDouble(lfsym::Joint10YearTermAmount);
  if (Flag(p, lfsym::TakesTheJoint20YearTermRider)) sum += p->PeekDouble(lfsym::Joint20YearTermAmount);
  return sum;
}

// ---- Waivers

bool GLFDocument::IsPersonHasOWP(long id) {
  DRecSet* p = Indivs();
  return FindId(p, id) && Flag(p, lfsym::WaiverOfPremium);
}

bool GLFDocument::SomebodyElseHasOWP(long id) { return AnyWith(Indivs(), lfsym::WaiverOfPremium, id); }

bool GLFDocument::IsPersonHasWP() {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  return AnyWith(p, lfsym::WaiverOfPremium);
}

bool GLFDocument::isMaxNumberOfWP() {
  // Five holders still give false; the sixth makes it true.
  return Count(Indivs(), [](DRecSet* r) { return Flag(r, lfsym::WaiverOfPremium); }) > 5;
}

bool GLFDocument::IsPersonHasWDD() {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  return AnyWith(p, lfsym::WaiverOnDeathAndDisability);
}

bool GLFDocument::IsValidPersonHasWDD() {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  bool held = false, payor = false, minor = false;
  // Read once before the walk, as these are the document's own fields and do not change from
  // record to record.
  const int editedBase = PeekInt(lfsym::BaseInsured), editedOwner = PeekInt(lfsym::PrimaryOwner);
  LFWalk(p, [&] {
    const bool base = Flag(p, lfsym::BaseInsured), owner = Flag(p, lfsym::PrimaryOwner);
    const bool edited = p->PeekInt(lfsym::BaseInsured) == editedBase && p->PeekInt(lfsym::PrimaryOwner) == editedOwner;
    const int age = AgeAtEffective(edited ? PeekJulian(lfsym::DateOfBirth) : p->PeekJulian(lfsym::DateOfBirth));
    const bool wdd = Flag(p, lfsym::WaiverOnDeathAndDisability);
    held = held || wdd;
    // The payor is an owner from 18 to 50 who holds the waiver and is not a base insured; the
    // minor is a base insured under 18 who is not the owner. One record cannot be both, so two
    // participants are needed.
    if (wdd && owner && !base && age >= 18 && age <= 50) payor = true;
    if (base && !owner && age < 18) minor = true;
    return true;
  });
  // True means the waiver is held while the pair of payor and minor is incomplete. An owner of 40
  // with the waiver and a base insured of 10 give false; with an owner of 51 instead the result is
  // true.
  return held && !(payor && minor);
}

void GLFDocument::DeleteAllWDD() {
  // The flag lives in the document's own fields as well as in each participant's record, so it is
  // cleared in both places.
  PokeInt(lfsym::WaiverOnDeathAndDisability, 0);
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  LFWalk(p, [&] {
    if (Flag(p, lfsym::WaiverOnDeathAndDisability)) {
      p->PokeInt(lfsym::WaiverOnDeathAndDisability, 0);
      // Written out before the walk moves to the next record; records without the waiver are not
      // touched.
      p->Flush();
    }
    return true;
  });
}

// ---- Benefit limits

double GLFDocument::CoverOf(DRec* r, bool withBase) {
  // The split is the reverse of PersonSumInsured: term rider amounts come from the record passed
  // in, while the basic sum and the joint amounts come from the document.
  double cover = 0.0;
  if (Flag(r, lfsym::Term20)) cover += r->PeekDouble(lfsym::Term20Amount);
  if (Flag(r, lfsym::Term10)) cover += r->PeekDouble(lfsym::Term10Amount);
  if (Flag(r, lfsym::LevelTermTo65Rider)) cover += r->PeekDouble(lfsym::LevelTermTo65Amount);
  if (withBase) cover += PeekDouble(lfsym::BasicSumInsured);
  if (Flag(r, lfsym::TakesTheJoint10YearTermRider)) cover += PeekDouble(lfsym::Joint10YearTermAmount);
  if (Flag(r, lfsym::TakesTheJoint20YearTermRider)) cover += PeekDouble(lfsym::Joint20YearTermAmount);
  return cover;
}

bool GLFDocument::LowerBenefits(DRec* work, double cover) {
  const int age = AgeAtEffective(work->PeekJulian(lfsym::DateOfBirth));
  // The accidental death cap is 100000 up to and including age 25 and 300000 from 26 on.
  const double adbCap = age <= 25 ? 100000.0 : 300000.0;
  const double adbLimit = cover < adbCap ? cover : adbCap;
  // At age 30 a cover of 40000 allows 40000 of accidental death and 80000 of guaranteed
  // insurability; a cover of 60000 allows 60000 and 100000. With no cover both limits are 0.
  const double gibLimit = 2.0 * cover < 100000.0 ? 2.0 * cover : 100000.0;
  bool lowered = false;
  // Amounts are only ever brought down to the limit, not raised to it, so a second call with the
  // same cover changes nothing and returns false.
  if (work->PeekDouble(lfsym::AccidentalDeathAmount) > adbLimit) {
    work->PokeDouble(lfsym::AccidentalDeathAmount, adbLimit);
    lowered = true;
  }
  if (work->PeekDouble(lfsym::GuaranteedInsurabilityAmount) > gibLimit) {
    work->PokeDouble(lfsym::GuaranteedInsurabilityAmount, gibLimit);
    lowered = true;
  }
  return lowered;
}

namespace {

// The participant's benefits through a work record, stored back when lowered.
template <class Lower>
bool LowerThroughWork(DRecSet* p, Lower lower) {
  // The callback changes a copy of the current record, so when it reports no change the set is
  // neither modified nor flushed.
  DRec work(LoadSymTable("LFINDIV"), nullptr, 0);
  DBinaryClipBuffer image(1, 1);
  p->PutInClipBuffer(image);
  image.Reset();
  work.GetFromClipBuffer(image);
  if (!lower(&work)) return false;
  // The way back uses a fresh buffer, since the first one holds the image from before the change.
  DBinaryClipBuffer back(1, 1);
  work.PutInClipBuffer(back);
  back.Reset();
  p->GetFromClipBuffer(back);
  p->Flush();
  return true;
}

}  // namespace

bool GLFDocument::InvalidADBAmt() {
  DRecSet* p = Indivs();
  // Taken before the walk starts, because the count walks the same set and would move it in
  // mid-loop.
  const int bases = HowManyBaseInsureds();
  bool lowered = false;
  int seen = 0;
  LFWalk(p, [&] {
    if (!Flag(p, lfsym::BaseInsured)) return true;
    ++seen;
    // The compound assignment does not short-circuit, so each further holder is still checked
    // after one has been lowered.
    if (Flag(p, lfsym::AccidentalDeathBenefit) || Flag(p, lfsym::GuaranteedInsurabilityBenefit))
      lowered |= LowerThroughWork(p, [&](DRec* w) { return LowerBenefits(w, CoverOf(w, true)); });
    // Ends the walk once the last base insured has been handled.
    return seen < bases;
  });
  return lowered;
}

// Covers every participant, where InvalidADBAmt covers base insureds, and adds the basic sum for
// base insureds alone. Despite the name it corrects the records: true means at least one amount
// was lowered.
bool GLFDocument::validADBAmt() {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  bool lowered = false;
  LFWalk(p, [&] {
    if (Flag(p, lfsym::AccidentalDeathBenefit) || Flag(p, lfsym::GuaranteedInsurabilityBenefit)) {
      const bool base = Flag(p, lfsym::BaseInsured);
      lowered |= LowerThroughWork(p, [&](DRec* w) { return LowerBenefits(w, CoverOf(w, base)); });
    }
    return true;
  });
  return lowered;
}
