// Rider defaults: the values a switched-off rider goes back to, the groups of riders switched off together,
// and the joint riders kept in step across their member participants.
#include "ClipBuffer.h"
#include "DSymTable.h"
#include "LFDOCUM.h"
#include "lfsym.h"
#include "LFWalk.h"

namespace {

// Each critical-illness rider's flag and the field holding its duration (flag + 3 unless kept apart).
struct CIRider {
  // Only the duration needs a column of its own: the code also reaches a rider's amount at flag +
  // 1 and its return-of-premium code at flag + 2, so those two must stay numbered right after the
  // flag.
  int flag, duration;
};
// A rider listed here is reset by resetCIRider, gets its return-of-premium code cleared by
// deleteCIROP (the two access riders excepted) and is found by CIDurationField. An entry whose
// amount and code don't follow its flag would make those loops write over unrelated fields.
constexpr CIRider kCIRiders[] = {
    {lfsym::CI10Enhanced, lfsym::CI10EnhancedDuration},     {lfsym::CriticalIllnessRider13, lfsym::CriticalIllnessRider13Duration},
    {lfsym::CI65Enhanced, lfsym::CI65EnhancedDuration},     {lfsym::JointCI65Enhanced, lfsym::JointCI65EnhancedDuration},
    {lfsym::CI75Enhanced, lfsym::CI75EnhancedDuration},     {lfsym::CriticalIllnessRider17, lfsym::CriticalIllnessRider17Duration},
    {lfsym::CI100Enhanced, lfsym::CI100EnhancedDuration},   {lfsym::CI100AccessRiderEnhanced, lfsym::CI100AccessRiderEnhancedDuration},
    {lfsym::Ci10, lfsym::CI10Duration},           {lfsym::CriticalIllnessRider21, lfsym::CriticalIllnessRider21Duration},
    {lfsym::Ci65, lfsym::CI65Duration},           {lfsym::JointCI65, lfsym::JointCI65Duration},
    {lfsym::Ci75, lfsym::CI75Duration},           {lfsym::Ci100, lfsym::CI100Duration},
    {lfsym::CI100AccessRider, lfsym::CI100AccessRiderDuration}, {lfsym::CI10WithoutASeries, lfsym::CI10WithoutASeriesDuration},
    {lfsym::CI75WithoutASeries, lfsym::CI75WithoutASeriesDuration}, {lfsym::CI100WithoutASeries, lfsym::CI100WithoutASeriesDuration}};

// The code for no return of premium is 104, not 0, so switching a rider off has to write this
// value rather than clear the field.
constexpr int kRopNone = 104;

// The pair is tested before the single choices, because either single test would also match when
// both are set. Only the value 1 counts as chosen: (1, 1) gives 106, (1, 0) gives 105, (0, 1)
// gives 102 and (0, 0) gives 104.
int RopCode(int onDeath, int onSurrender) {
  if (onDeath == 1 && onSurrender == 1) return 106;
  if (onDeath == 1) return 105;
  if (onSurrender == 1) return 102;
  return kRopNone;
}

}  // namespace

// Answers 0 for a flag that is not in kCIRiders, so the result has to be checked before it is used
// as a field id.
int GLFDocument::CIDurationField(int flag) {
  for (const CIRider& ci : kCIRiders)
    if (ci.flag == flag) return ci.duration;
  return 0;
}

// Changes the record in memory and does not flush it; the overload taking a set does the storing.
// Flags go to 0 while amounts go back to a usable starting figure, so a rider switched on later
// opens with, for example, 100000 for Term10.
void GLFDocument::DefaultRiders(DRec* r) {
  if (!r) return;
  r->PokeInt(lfsym::Term10, 0);
  r->PokeDouble(lfsym::Term10Amount, 100000.0);
  r->PokeInt(lfsym::Term10Duration, 0);
  r->PokeInt(lfsym::Term20, 0);
  r->PokeDouble(lfsym::Term20Amount, 100000.0);
  r->PokeInt(lfsym::Term20Duration, 0);
  r->PokeInt(lfsym::LevelTermTo65Rider, 0);
  r->PokeDouble(lfsym::LevelTermTo65Amount, 10000.0);
  resetCIRider(r);
  r->PokeInt(lfsym::AccidentalDeathBenefit, 0);
  r->PokeDouble(lfsym::AccidentalDeathAmount, 10000.0);
  r->PokeInt(lfsym::GuaranteedInsurabilityBenefit, 0);
  r->PokeDouble(lfsym::GuaranteedInsurabilityAmount, 10000.0);
  r->PokeInt(lfsym::WaiverOfPremium, 0);
  r->PokeInt(lfsym::WaiverOnDeathAndDisability, 0);
  resetMultiChildCIRider(r);
  r->PokeInt(lfsym::GuardonaCriticalIllnessChildRider, 0);
  r->PokeDouble(lfsym::ChildCIAmount, 50000.0);
  r->PokeInt(lfsym::ChildCIReturnOfPremiumOnDeath, 0);
  r->PokeInt(lfsym::ChildCIReturnOfPremiumOnSurrender, 0);
  r->PokeInt(lfsym::ChildCIReturnOfPremiumCode, kRopNone);
  r->PokeInt(lfsym::ChildRider, 0);
  r->PokeInt(lfsym::ChildRiderUnits, 2);
  PokeInt(lfsym::ChildRiderOption, 1);
  r->PokeDouble(lfsym::ChildRiderAmount, 2000.0);
  r->PokeInt(lfsym::ParticipantOption, 1);
}

// Works on the set's current record by way of a scratch record: the whole record is copied out,
// defaulted and copied back, so the fields DefaultRiders does not touch return with the values
// they had.
void GLFDocument::DefaultRiders(DRecSet* set) {
  if (!set) return;
  // Kept before anything moves, since the id is what brings the set back to this record both
  // before the copy back and after the flush.
  const long id = set->GetIndex();
  DRec work(LoadSymTable("LFINDIV"), nullptr, 0);
  DBlobClipBuffer image(1, 1);
  set->PutInClipBuffer(image);
  // Each image is written, reset and only then read; the trip back below keeps the same order.
  image.Reset();
  work.GetFromClipBuffer(image);
  work.SetId(id);
  DefaultRiders(&work);
  // The set is placed on the original record again before the image is read into it, so the
  // defaults land on the participant they were made from.
  set->Rewind();
  set->Goto(id);
  DBlobClipBuffer back(1, 1);
  work.PutInClipBuffer(back);
  back.Reset();
  set->GetFromClipBuffer(back);
  set->Flush();
  // Leaves the caller on the record it came in with, now in its stored state.
  set->Goto(id);
}

// Puts amount, return-of-premium code and duration back along with the flag, unlike deleteCIRider,
// which leaves amounts and durations alone. The record must not be null; DefaultRiders tests that
// before calling.
void GLFDocument::resetCIRider(DRec* r) {
  for (const CIRider& ci : kCIRiders) {
    r->PokeInt(ci.flag, 0);
    r->PokeDouble(ci.flag + 1, 25000.0);
    r->PokeInt(ci.flag + 2, kRopNone);
    // Taken from the table instead of being computed as flag + 3, because some riders keep their
    // duration elsewhere.
    r->PokeInt(ci.duration, 0);
  }
}

// Restores units, amount and term as well as the flag, where deleteChildCIRider only switches the
// rider off.
void GLFDocument::resetMultiChildCIRider(DRec* r) {
  r->PokeInt(lfsym::MultipleChildrenCriticalIllnessRider, 0);
  r->PokeInt(lfsym::MultipleChildrenUnits, 1);
  r->PokeDouble(lfsym::MultipleChildrenAmount, 5000.0);
  r->PokeInt(lfsym::MultipleChildrenTerm, 21);
}

// Touches two places: the participant's own riders and joint participation on r, then the joint
// riders and their survivor options on the document. Calling it for one participant therefore also
// switches the joint riders off at document level. Amounts and durations stay as they were.
void GLFDocument::deleteTermRider(DRec* r) {
  for (int id : {lfsym::Term10, lfsym::Term20, lfsym::TakesTheJoint10YearTermRider, lfsym::TakesTheJoint20YearTermRider}) r->PokeInt(id, 0);
  for (int id : {lfsym::Joint10YearTermRider, lfsym::Joint20YearTermRider, lfsym::Joint10YearTermSurvivorOption, lfsym::Joint20YearTermSurvivorOption}) PokeInt(id, 0);
}

void GLFDocument::deleteLevel65Rider(DRec* r) { r->PokeInt(lfsym::LevelTermTo65Rider, 0); }

// Switches off the critical-illness riders except the two access riders, which deleteCI100NGRider
// handles. The joint rider is cleared twice over: the choice on the document and both versions on
// the participant.
void GLFDocument::deleteCIRider(DRec* r) {
  for (int id : {lfsym::Ci10, lfsym::CriticalIllnessRider21, lfsym::Ci65, lfsym::Ci75, lfsym::Ci100, lfsym::CI10WithoutASeries,
                 lfsym::CI75WithoutASeries, lfsym::CI100WithoutASeries, lfsym::CI10Enhanced, lfsym::CriticalIllnessRider13, lfsym::CI65Enhanced,
                 lfsym::CI75Enhanced, lfsym::CriticalIllnessRider17, lfsym::CI100Enhanced})
    r->PokeInt(id, 0);
  PokeInt(lfsym::JointCI65Chosen, 0);
  r->PokeInt(lfsym::JointCI65Enhanced, 0);
  r->PokeInt(lfsym::JointCI65, 0);
  deleteCIROP(r);
}

void GLFDocument::deleteChildCIRider(DRec* r) {
  r->PokeInt(lfsym::MultipleChildrenCriticalIllnessRider, 0);
  r->PokeInt(lfsym::GuardonaCriticalIllnessChildRider, 0);
  r->PokeInt(lfsym::ChildCIReturnOfPremiumCode, kRopNone);
}

// The access riders are passed over so that their codes survive when the other critical-illness
// riders are removed. The joint return-of-premium choices live on the document and are cleared
// there.
void GLFDocument::deleteCIROP(DRec* r) {
  for (const CIRider& ci : kCIRiders)
    if (ci.flag != lfsym::CI100AccessRider && ci.flag != lfsym::CI100AccessRiderEnhanced) r->PokeInt(ci.flag + 2, kRopNone);
  PokeInt(lfsym::JointCIReturnOfPremiumOnDeath, 0);
  PokeInt(lfsym::JointCIReturnOfPremiumOnSurrender, 0);
}

void GLFDocument::deleteCI100NGRider(DRec* r) {
  r->PokeInt(lfsym::CI100AccessRiderEnhanced, 0);
  r->PokeInt(lfsym::CI100AccessRiderEnhancedReturnOfPremium, kRopNone);
  r->PokeInt(lfsym::CI100AccessRider, 0);
  r->PokeInt(lfsym::CI100AccessRiderReturnOfPremium, kRopNone);
}

// Writes to the record the set stands on and keeps the two versions of the joint rider exclusive:
// one flag is 1 with the amount, the other 0 with 0.0. With amount 50000, enhanced 1, ropDeath 1
// and ropSurrender 0, the enhanced version gets flag 1, 50000 and code 105.
void GLFDocument::saveCIRiderJointInfo(DRecSet* set, double amount, int enhanced, int ropDeath, int ropSurrender) {
  if (!set) return;
  const int code = RopCode(ropDeath, ropSurrender);
  const bool enh = enhanced != 0;
  set->PokeInt(lfsym::JointCI65Enhanced, enh ? 1 : 0);
  set->PokeInt(lfsym::JointCI65, enh ? 0 : 1);
  set->PokeDouble(lfsym::JointCI65EnhancedAmount, enh ? amount : 0.0);
  set->PokeDouble(lfsym::JointCI65Amount, enh ? 0.0 : amount);
  set->PokeInt(enh ? lfsym::JointCI65EnhancedReturnOfPremium : lfsym::JointCI65ReturnOfPremium, code);
  set->Flush();
}

// Clears both versions, so the caller need not know which one the participant had.
void GLFDocument::clearCIRiderJointInfo(DRecSet* set) {
  if (!set) return;
  set->PokeInt(lfsym::JointCI65, 0);
  set->PokeDouble(lfsym::JointCI65Amount, 0.0);
  set->PokeInt(lfsym::JointCI65ReturnOfPremium, kRopNone);
  set->PokeInt(lfsym::JointCI65Enhanced, 0);
  set->PokeDouble(lfsym::JointCI65EnhancedAmount, 0.0);
  set->PokeInt(lfsym::JointCI65EnhancedReturnOfPremium, kRopNone);
  set->Flush();
}

// A button other than the 10-year one is taken as the 20-year one. The participant's flag is
// copied from the document's joint rider, so it becomes 0 if that rider is off, and the other term
// is always cleared: a participant takes one joint term at most.
void GLFDocument::saveTermRiderJointInfo(DRecSet* set, double amount, int buttonId) {
  if (!set) return;
  if (buttonId == lfsym::SelectTheJoint10YearTermParticipants) {
    set->PokeInt(lfsym::TakesTheJoint10YearTermRider, PeekInt(lfsym::Joint10YearTermRider));
    set->PokeInt(lfsym::TakesTheJoint20YearTermRider, 0);
    set->PokeDouble(lfsym::Joint10YearTermAmount, amount);
  } else {
    set->PokeInt(lfsym::TakesTheJoint20YearTermRider, PeekInt(lfsym::Joint20YearTermRider));
    set->PokeInt(lfsym::TakesTheJoint10YearTermRider, 0);
    set->PokeDouble(lfsym::Joint20YearTermAmount, amount);
  }
  set->Flush();
}

// Brings the participants back in line after the document's joint term riders change. Who takes
// part is read from each participant's own flags; whether the rider is still on, and for how much,
// comes from the document.
void GLFDocument::saveTermRiderJointInfo() {
  DRecSet* p = Indivs();
  // The walk moves the set, and the destructor puts it back on its record when the method returns.
  LFKeepPlace keep(p);
  const int term10 = PeekInt(lfsym::Joint10YearTermRider), term20 = PeekInt(lfsym::Joint20YearTermRider);
  const double amount10 = PeekDouble(lfsym::Joint10YearTermAmount), amount20 = PeekDouble(lfsym::Joint20YearTermAmount);
  LFWalk(p, [&] {
    // The 10-year flag is tested first, so a participant holding both keeps the 10-year rider. If
    // the document's rider has been switched off, term10 is 0 and the participant drops out of it
    // here.
    if (p->PeekInt(lfsym::TakesTheJoint10YearTermRider) != 0) {
      p->PokeInt(lfsym::TakesTheJoint10YearTermRider, term10);
      p->PokeInt(lfsym::TakesTheJoint20YearTermRider, 0);
      p->PokeDouble(lfsym::Joint10YearTermAmount, amount10);
    } else if (p->PeekInt(lfsym::TakesTheJoint20YearTermRider) != 0) {
      p->PokeInt(lfsym::TakesTheJoint20YearTermRider, term20);
      p->PokeInt(lfsym::TakesTheJoint10YearTermRider, 0);
      p->PokeDouble(lfsym::Joint20YearTermAmount, amount20);
    } else {
      p->PokeInt(lfsym::TakesTheJoint10YearTermRider, 0);
      p->PokeInt(lfsym::TakesTheJoint20YearTermRider, 0);
    }
    // Each record is flushed before the walk skips to the next one; returning true keeps the walk
    // going to the end.
    p->Flush();
    return true;
  });
}
