// Rider defaults: the values a switched-off rider goes back to, the groups of riders switched off together,
// and the joint riders kept in step across their member participants.
#include "ClipBuffer.h"
#include "DSymTable.h"
#include "LFDOCUM.h"
#include "LFIds.h"
#include "LFWalk.h"

namespace {

// Each critical-illness rider's flag and the field holding its duration (flag + 3 unless kept apart).
struct CIRider {
  int flag, duration;
};
constexpr CIRider kCIRiders[] = {
    {lfsym::CI10Enh, lfsym::CI10EnhDuration},     {lfsym::CIRider13, lfsym::CIRider13Duration},
    {lfsym::CI65Enh, lfsym::CI65EnhDuration},     {lfsym::JointCI65Enh, lfsym::JointCI65EnhDuration},
    {lfsym::CI75Enh, lfsym::CI75EnhDuration},     {lfsym::CIRider17, lfsym::CIRider17Duration},
    {lfsym::CI100Enh, lfsym::CI100EnhDuration},   {lfsym::CI100AccessEnh, lfsym::CI100AccessEnhDuration},
    {lfsym::CI10, lfsym::CI10Duration},           {lfsym::CIRider21, lfsym::CIRider21Duration},
    {lfsym::CI65, lfsym::CI65Duration},           {lfsym::JointCI65, lfsym::JointCI65Duration},
    {lfsym::CI75, lfsym::CI75Duration},           {lfsym::CI100, lfsym::CI100Duration},
    {lfsym::CI100Access, lfsym::CI100AccessDuration}, {lfsym::CI10Other, lfsym::CI10OtherDuration},
    {lfsym::CI75Other, lfsym::CI75OtherDuration}, {lfsym::CI100Other, lfsym::CI100OtherDuration}};

constexpr int kRopNone = 104;

int RopCode(int onDeath, int onSurrender) {
  if (onDeath == 1 && onSurrender == 1) return 106;
  if (onDeath == 1) return 105;
  if (onSurrender == 1) return 102;
  return kRopNone;
}

}  // namespace

void GLFDocument::DefaultRiders(DRec* r) {
  if (!r) return;
  r->PokeInt(lfsym::Term10, 0);
  r->PokeDouble(lfsym::Term10Amount, 100000.0);
  r->PokeInt(lfsym::Term10Duration, 0);
  r->PokeInt(lfsym::Term20, 0);
  r->PokeDouble(lfsym::Term20Amount, 100000.0);
  r->PokeInt(lfsym::Term20Duration, 0);
  r->PokeInt(lfsym::LevelTerm65, 0);
  r->PokeDouble(lfsym::LevelTerm65Amount, 10000.0);
  resetCIRider(r);
  r->PokeInt(lfsym::AccidentalDeath, 0);
  r->PokeDouble(lfsym::AccidentalDeathAmount, 10000.0);
  r->PokeInt(lfsym::GuaranteedInsurability, 0);
  r->PokeDouble(lfsym::GuaranteedInsurabilityAmount, 10000.0);
  r->PokeInt(lfsym::WaiverOfPremium, 0);
  r->PokeInt(lfsym::WaiverDeathDisability, 0);
  resetMultiChildCIRider(r);
  r->PokeInt(lfsym::ChildCI, 0);
  r->PokeDouble(lfsym::ChildCIAmount, 50000.0);
  r->PokeInt(lfsym::ChildCIRopDeath, 0);
  r->PokeInt(lfsym::ChildCIRopSurrender, 0);
  r->PokeInt(lfsym::ChildCIRopCode, kRopNone);
  r->PokeInt(lfsym::ChildRider, 0);
  r->PokeInt(lfsym::ChildRiderUnits, 2);
  PokeInt(lfsym::ChildRiderOption, 1);
  r->PokeDouble(lfsym::ChildRiderAmount, 2000.0);
  r->PokeInt(lfsym::ParticipantOption, 1);
}

void GLFDocument::DefaultRiders(DRecSet* set) {
  if (!set) return;
  const long id = set->GetIndex();
  DRec work(LoadSymTable("LFINDIV"), nullptr, 0);
  DBlobClipBuffer image(1, 1);
  set->PutInClipBuffer(image);
  image.Reset();
  work.GetFromClipBuffer(image);
  work.SetId(id);
  DefaultRiders(&work);
  set->Rewind();
  set->Goto(id);
  DBlobClipBuffer back(1, 1);
  work.PutInClipBuffer(back);
  back.Reset();
  set->GetFromClipBuffer(back);
  set->Flush();
  set->Goto(id);
}

void GLFDocument::resetCIRider(DRec* r) {
  for (const CIRider& ci : kCIRiders) {
    r->PokeInt(ci.flag, 0);
    r->PokeDouble(ci.flag + 1, 25000.0);
    r->PokeInt(ci.flag + 2, kRopNone);
    r->PokeInt(ci.duration, 0);
  }
}

void GLFDocument::resetMultiChildCIRider(DRec* r) {
  r->PokeInt(lfsym::MultipleChildrenCI, 0);
  r->PokeInt(lfsym::MultipleChildrenUnits, 1);
  r->PokeDouble(lfsym::MultipleChildrenAmount, 5000.0);
  r->PokeInt(lfsym::MultipleChildrenTerm, 21);
}

void GLFDocument::deleteTermRider(DRec* r) {
  for (int id : {lfsym::Term10, lfsym::Term20, lfsym::JointTerm10Member, lfsym::JointTerm20Member}) r->PokeInt(id, 0);
  for (int id : {lfsym::JointTerm10, lfsym::JointTerm20, lfsym::JointTerm10Sib, lfsym::JointTerm20Sib}) PokeInt(id, 0);
}

void GLFDocument::deleteLevel65Rider(DRec* r) { r->PokeInt(lfsym::LevelTerm65, 0); }

void GLFDocument::deleteCIRider(DRec* r) {
  for (int id : {lfsym::CI10, lfsym::CIRider21, lfsym::CI65, lfsym::CI75, lfsym::CI100, lfsym::CI10Other,
                 lfsym::CI75Other, lfsym::CI100Other, lfsym::CI10Enh, lfsym::CIRider13, lfsym::CI65Enh,
                 lfsym::CI75Enh, lfsym::CIRider17, lfsym::CI100Enh})
    r->PokeInt(id, 0);
  PokeInt(lfsym::JointCIChoice, 0);
  r->PokeInt(lfsym::JointCI65Enh, 0);
  r->PokeInt(lfsym::JointCI65, 0);
  deleteCIROP(r);
}

void GLFDocument::deleteChildCIRider(DRec* r) {
  r->PokeInt(lfsym::MultipleChildrenCI, 0);
  r->PokeInt(lfsym::ChildCI, 0);
  r->PokeInt(lfsym::ChildCIRopCode, kRopNone);
}

void GLFDocument::deleteCIROP(DRec* r) {
  for (const CIRider& ci : kCIRiders)
    if (ci.flag != lfsym::CI100Access && ci.flag != lfsym::CI100AccessEnh) r->PokeInt(ci.flag + 2, kRopNone);
  PokeInt(lfsym::JointCIRopDeath, 0);
  PokeInt(lfsym::JointCIRopSurrender, 0);
}

void GLFDocument::deleteCI100NGRider(DRec* r) {
  r->PokeInt(lfsym::CI100AccessEnh, 0);
  r->PokeInt(lfsym::CI100AccessEnhRop, kRopNone);
  r->PokeInt(lfsym::CI100Access, 0);
  r->PokeInt(lfsym::CI100AccessRop, kRopNone);
}

void GLFDocument::saveCIRiderJointInfo(DRecSet* set, double amount, int enhanced, int ropDeath, int ropSurrender) {
  if (!set) return;
  const int code = RopCode(ropDeath, ropSurrender);
  const bool enh = enhanced != 0;
  set->PokeInt(lfsym::JointCI65Enh, enh ? 1 : 0);
  set->PokeInt(lfsym::JointCI65, enh ? 0 : 1);
  set->PokeDouble(lfsym::JointCI65EnhAmount, enh ? amount : 0.0);
  set->PokeDouble(lfsym::JointCI65Amount, enh ? 0.0 : amount);
  set->PokeInt(enh ? lfsym::JointCI65EnhRop : lfsym::JointCI65Rop, code);
  set->Flush();
}

void GLFDocument::clearCIRiderJointInfo(DRecSet* set) {
  if (!set) return;
  set->PokeInt(lfsym::JointCI65, 0);
  set->PokeDouble(lfsym::JointCI65Amount, 0.0);
  set->PokeInt(lfsym::JointCI65Rop, kRopNone);
  set->PokeInt(lfsym::JointCI65Enh, 0);
  set->PokeDouble(lfsym::JointCI65EnhAmount, 0.0);
  set->PokeInt(lfsym::JointCI65EnhRop, kRopNone);
  set->Flush();
}

void GLFDocument::saveTermRiderJointInfo(DRecSet* set, double amount, int buttonId) {
  if (!set) return;
  constexpr int kJointTerm10Button = 52374;
  if (buttonId == kJointTerm10Button) {
    set->PokeInt(lfsym::JointTerm10Member, PeekInt(lfsym::JointTerm10));
    set->PokeInt(lfsym::JointTerm20Member, 0);
    set->PokeDouble(lfsym::JointTerm10Amount, amount);
  } else {
    set->PokeInt(lfsym::JointTerm20Member, PeekInt(lfsym::JointTerm20));
    set->PokeInt(lfsym::JointTerm10Member, 0);
    set->PokeDouble(lfsym::JointTerm20Amount, amount);
  }
  set->Flush();
}

void GLFDocument::saveTermRiderJointInfo() {
  DRecSet* p = Indivs();
  LFKeepPlace keep(p);
  const int term10 = PeekInt(lfsym::JointTerm10), term20 = PeekInt(lfsym::JointTerm20);
  const double amount10 = PeekDouble(lfsym::JointTerm10Amount), amount20 = PeekDouble(lfsym::JointTerm20Amount);
  LFWalk(p, [&] {
    if (p->PeekInt(lfsym::JointTerm10Member) != 0) {
      p->PokeInt(lfsym::JointTerm10Member, term10);
      p->PokeInt(lfsym::JointTerm20Member, 0);
      p->PokeDouble(lfsym::JointTerm10Amount, amount10);
    } else if (p->PeekInt(lfsym::JointTerm20Member) != 0) {
      p->PokeInt(lfsym::JointTerm20Member, term20);
      p->PokeInt(lfsym::JointTerm10Member, 0);
      p->PokeDouble(lfsym::JointTerm20Amount, amount20);
    } else {
      p->PokeInt(lfsym::JointTerm10Member, 0);
      p->PokeInt(lfsym::JointTerm20Member, 0);
    }
    p->Flush();
    return true;
  });
}
