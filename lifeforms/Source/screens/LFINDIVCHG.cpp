// A participant's field changes: roles, the owner's names on the proposal, ages, birth dates and the risk class,
// a client picked, the benefits and riders the participant may no longer hold, the critical-illness cover limits
// of one person, and the ratings a risk class or a plan change clears.
#include <algorithm>

#include "ClipBuffer.h"
#include "DDialogContext.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GLFIndivDialog.h"
#include "allsym.h"
#include "LFOneOf.h"
#include "lfsym.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSession.h"

using namespace lfsym;

namespace {

enum {
  txtIncomplete = 29052, txtMin25 = 35128, txtMax2500 = 35129, txtAttained = 35130, txtNoMinimum = 35131,
  txtMin50 = 35132, txtMax250 = 35133
};

// The first two are ceilings on one person's total critical-illness cover, base plan and riders
// together: the smaller applies under plan 115, the larger under the other plans.
constexpr double kPersonLimit = 2500000.0, kGuardonaLimit = 250000.0;
constexpr int kGuardonaPlan = 115;
// The option value given to a critical-illness rider when it is switched off.
constexpr int kNoReturn = 104;

bool IsCIPlan(int plan) { return OneOf(plan, {111, 112, 114, kGuardonaPlan, 124}); }

// A critical-illness rider of a participant: flag, amount, return-of-premium option, duration, the age its
// cover ends, and whether its duration is also kept under the plan's maturity.
struct CIRider {
  int flag, amount, option, duration, endAge;
  bool capped;
};
// The switching, amount and total rules all run over this table, so a rider added here is covered
// by them without further code. The children's rider is not in it and is handled by name.
constexpr CIRider kCIRiders[] = {
    {Ci10, CI10Amount, CI10ReturnOfPremium, CI10Duration, 75, false},
    {Ci75, CI75Amount, CI75ReturnOfPremium, CI75Duration, 75, true},
    {Ci100, CI100Amount, CI100ReturnOfPremium, CI100Duration, 100, true},
    {CI10WithoutASeries, CI10WithoutASeriesAmount, CI10WithoutASeriesReturnOfPremium, CI10WithoutASeriesDuration, 75, true},
    {CI75WithoutASeries, CI75WithoutASeriesAmount, CI75WithoutASeriesReturnOfPremium, CI75WithoutASeriesDuration, 75, true},
    {CI100WithoutASeries, CI100WithoutASeriesAmount, CI100WithoutASeriesReturnOfPremium, CI100WithoutASeriesDuration, 100, true},
    {CriticalIllnessRider21, CriticalIllnessRider21Amount, CriticalIllnessRider21ReturnOfPremium, CriticalIllnessRider21Duration, 75, true},
    {Ci65, CI65Amount, CI65ReturnOfPremium, CI65Duration, 65, true},
    {CriticalIllnessRider13, CriticalIllnessRider13Amount, CriticalIllnessRider13ReturnOfPremium, CriticalIllnessRider13Duration, 75, true},
    {CI65Enhanced, CI65EnhancedAmount, CI65EnhancedReturnOfPremium, CI65EnhancedDuration, 65, true},
    {JointCI65, JointCI65Amount, JointCI65ReturnOfPremium, JointCI65Duration, 75, true},
    {JointCI65Enhanced, JointCI65EnhancedAmount, JointCI65EnhancedReturnOfPremium, JointCI65EnhancedDuration, 75, true},
    {CI10Enhanced, CI10EnhancedAmount, CI10EnhancedReturnOfPremium, CI10EnhancedDuration, 75, false},
    {CI75Enhanced, CI75EnhancedAmount, CI75EnhancedReturnOfPremium, CI75EnhancedDuration, 75, true},
    {CriticalIllnessRider17, CriticalIllnessRider17Amount, CriticalIllnessRider17ReturnOfPremium, CriticalIllnessRider17Duration, 75, true},
    {CI100Enhanced, CI100EnhancedAmount, CI100EnhancedReturnOfPremium, CI100EnhancedDuration, 100, true},
    {CI100AccessRider, CI100AccessRiderAmount, CI100AccessRiderReturnOfPremium, CI100AccessRiderDuration, 100, true},
    {CI100AccessRiderEnhanced, CI100AccessRiderEnhancedAmount, CI100AccessRiderEnhancedReturnOfPremium, CI100AccessRiderEnhancedDuration, 100, true},
};

// Returns null for an id that is no rider's flag, which is how FieldChanged tells rider fields
// from others. The children's rider gives null too, so callers must test for it separately.
const CIRider* RiderOfFlag(int id) {
  for (const CIRider& r : kCIRiders)
    if (r.flag == id) return &r;
  return nullptr;
}
const CIRider* RiderOfAmount(int id) {
  for (const CIRider& r : kCIRiders)
    if (r.amount == id) return &r;
  return nullptr;
}

// The amounts of the riders that are on, leaving one field out; the children's rider when asked.
double CoverOn(DDataManager* p, int leaveOut, bool children) {
  // leaveOut may be a flag or an amount field, so a rider being changed does not count against its
  // own limit. With riders of 100,000 and 50,000 on, leaving out the first gives 50,000. Passing 0
  // is the way to leave none out.
  double total = 0.0;
  for (const CIRider& r : kCIRiders)
    if (r.flag != leaveOut && r.amount != leaveOut && p->PeekInt(r.flag)) total += p->PeekDouble(r.amount);
  if (children && p->PeekInt(GuardonaCriticalIllnessChildRider)) total += p->PeekDouble(ChildCIAmount);
  return total;
}

}  // namespace

// Switches a benefit off and puts its amount back to a starting value rather than zero. An amount
// id of 0 means the benefit has no amount field.
void GLFIndivDialog::RemoveBenefit(int flag, int amount, double reset) {
  PokeInt(flag, 0);
  if (amount) PokeDouble(amount, reset);
}

// The rules run first and all controls are refreshed last, because a change in one field can alter
// several others.
void GLFIndivDialog::ControlChange(DDialogContext& context) {
  FieldChanged(context.GetId());
  DDialog::ControlChange(context);
  TransferAllToControls();
}

// Applies the rules that follow from one changed field. Rider flags and amounts are not listed as
// cases; the default branch finds them through the rider table. Without a document or a working
// record it does nothing.
void GLFIndivDialog::FieldChanged(int id) {
  GLFDocument* doc = Doc();
  if (!doc || !participantRec) return;
  const GLFDocument::WhichKind kind = doc->GetClientType(participantRec);
  const LONG effective = static_cast<LONG>(PeekJulian(EffectiveDate));
  // kind, effective, age and coverageKind are taken before any case runs. A case that changes the
  // birth date must call Age() again instead of using this value.
  const int age = Age();
  const int coverageKind = PeekInt(CoverageKind);
  auto ownerName = [&] {
    PokeString(ProposalTitle, PeekString(ClientsFirstName) + " " + PeekString(ClientsLastName_16006));
  };
  auto noTermRiders = [&] { return !PeekInt(Term20) && !PeekInt(Term10) && !PeekInt(LevelTermTo65Rider); };
  auto dropAdbGib = [&] {
    RemoveBenefit(AccidentalDeathBenefit, AccidentalDeathAmount, 10000.0);
    RemoveBenefit(GuaranteedInsurabilityBenefit, GuaranteedInsurabilityAmount, 10000.0);
  };
  // Whether the accidental death or guaranteed insurability benefit may stay, by the age limit.
  auto benefitAllowed = [&](int limit) {
    // Owners and companies may never hold the benefit. The base insured may up to and including
    // the limit, so with 65 a person of 65 passes and one of 66 does not. Another insured must
    // also have a term rider or a joint rider.
    switch (kind) {
      case GLFDocument::kCompany:
      case GLFDocument::kOwner:
      case GLFDocument::kOtherOwner: return false;
      case GLFDocument::kBaseInsured: return age <= limit;
      case GLFDocument::kOtherInsured: return age <= limit && (!noTermRiders() || doc->AnyJointRider(participantRec));
      default: return coverageKind == 23;
    }
  };

  switch (id) {
    // ---- roles and kind
    case BaseInsured:
      // The two roles exclude each other, and the one ticked last wins.
      if (PeekInt(BaseInsured) && PeekInt(OtherInsured)) PokeInt(OtherInsured, 0);
      break;
    case OtherInsured:
      if (PeekInt(OtherInsured) && PeekInt(BaseInsured)) PokeInt(BaseInsured, 0);
      break;
    case Person:
      if (PeekInt(Person)) {
        PokeString(CompanyName, "");
        PokeInt(FirstClientsAge, 30);
        // The birth date is worked back from the effective date, so that it agrees with the age of
        // 30 just set.
        PokeJulian(DateOfBirth, TJulian(CalcBirthdayNearestAge(30, effective)));
      }
      break;
    case Company:
      if (PeekInt(Company)) {
        PokeString(ProposalTitle, "");
        // The lowest LONG value marks a missing birth date; the FirstClientsAge case tests for the
        // same value.
        PokeJulian(DateOfBirth, TJulian(static_cast<LONG>(0x80000000)));
        SetSaveClient(false);
      } else {
        PokeString(CompanyName, "");
      }
      break;
    // ---- the owner's names
    case PrimaryOwner:
      // The proposal carries the owner's name: first and last name for a person, the company name
      // otherwise.
      if (PeekInt(PrimaryOwner)) {
        if (PeekInt(Person)) ownerName();
        else PokeString(ProposalTitle, PeekString(CompanyName));
      }
      break;
    case FirstName:
      if (PeekInt(PrimaryOwner)) {
        PokeString(ClientsFirstName, PeekString(FirstName));
        ownerName();
      }
      break;
    case LastName:
      if (PeekInt(PrimaryOwner)) {
        PokeString(ClientsLastName_16006, PeekString(LastName));
        ownerName();
      }
      break;
    case CompanyName: PokeString(ProposalTitle, PeekString(CompanyName)); break;
    // ---- ages and risk class
    case FirstClientsAge: {
      const int wanted = PeekInt(FirstClientsAge);
      const LONG birth = static_cast<LONG>(PeekJulian(DateOfBirth));
      // A birth date that already gives the typed age is kept, so an exact date is not replaced by
      // a calculated one. Only a missing or disagreeing date is recalculated.
      if (birth == static_cast<LONG>(0x80000000) || CalcAgeNearestBirthday(birth, effective) != wanted)
        PokeJulian(DateOfBirth, TJulian(CalcBirthdayNearestAge(wanted, effective)));
      // The class is checked against the rated age: 40 with an adjustment of 3 years is checked as
      // 43.
      ValidateRiskClass(wanted + PeekInt(RatedAgeAdjustmentInYears));
      break;
    }
    case DateOfBirth:
    case ParticipantField50641:
      // The opposite direction of the FirstClientsAge case: here the date leads and the age
      // follows.
      PokeInt(FirstClientsAge, Age());
      ValidateRiskClass(Age() + PeekInt(RatedAgeAdjustmentInYears));
      break;
    case Class:
      if (OneOf(PeekInt(Class), {3, 4, 6}) && PeekInt(ProductLine) == 7) ClearRatings();
      break;
    case ParticipantField18619: ClientPicked(PeekLong(ParticipantField18619)); break;
    // ---- benefits and term riders
    case AccidentalDeathBenefit:
      // Unticking and not being entitled end the same way, with the flag off and the amount back
      // at 10,000.
      if (!PeekInt(AccidentalDeathBenefit) || !benefitAllowed(65))
        RemoveBenefit(AccidentalDeathBenefit, AccidentalDeathAmount, 10000.0);
      break;
    case GuaranteedInsurabilityBenefit:
      // Stricter than the accidental death benefit: the limit is 40, and a base insured with any
      // rated age adjustment is refused at every age.
      if (!PeekInt(GuaranteedInsurabilityBenefit) || !benefitAllowed(40) ||
          (kind == GLFDocument::kBaseInsured && doc->GetRatedAgeAdjBaseInsured(participantRec) != 0))
        RemoveBenefit(GuaranteedInsurabilityBenefit, GuaranteedInsurabilityAmount, 10000.0);
      break;
    case WaiverOfPremium: {
      const bool personOwner = doc->IsPersonAnOwner(participantRec) && PeekInt(ClientKind) != 2;
      if (kind == GLFDocument::kCompany || (PeekInt(ProductLine) == 14 && !personOwner) || doc->IsPersonHasWDD() ||
          age < 18 || age > 50) {
        PokeInt(WaiverOfPremium, 0);
        PokeInt(IBWaiver, 0);
      }
      break;
    }
    case ChildRider:
      // The rider stays only on another insured aged 17 or younger who is not a company. The
      // values set on refusal belong together: 2 units at 1,000 each make the 2,000.
      if (kind == GLFDocument::kCompany || age > 17 || !PeekInt(OtherInsured)) {
        PokeInt(ChildRider, 0);
        PokeInt(ParticipantField16121, 1);
        PokeInt(ParticipantField16122, 0);
        PokeInt(ChildRiderOption, 1);
        PokeInt(ChildRiderOptionKept, 1);
        PokeInt(ChildRiderUnits, 2);
        PokeDouble(ChildRiderAmount, 2000.0);
      }
      break;
    case Term10:
    case Term20: {
      const bool ten = id == Term10;
      if (!PeekInt(id)) PokeDouble(ten ? Term10Amount : Term20Amount, 100000.0);
      // Set whether the rider goes on or off, so the duration runs to age 85: at 45 it is 40. Save
      // applies the same end age again.
      PokeInt(ten ? Term10Duration : Term20Duration, 85 - age);
      // Another insured holds the two benefits on the strength of a term rider, so they go when
      // the last of Term10, Term20 and the level term is switched off.
      if (kind == GLFDocument::kOtherInsured && noTermRiders()) dropAdbGib();
      break;
    }
    case LevelTermTo65Rider:
      // Open to a base or other insured from 18 to 55, both ages included.
      if (kind == GLFDocument::kCompany || age < 18 || age > 55 || (!PeekInt(BaseInsured) && !PeekInt(OtherInsured)))
        RemoveBenefit(LevelTermTo65Rider, LevelTermTo65Amount, 10000.0);
      if (kind == GLFDocument::kOtherInsured && noTermRiders()) dropAdbGib();
      break;
    case IBWaiver: doc->vSetIB_WAIVER(PeekInt(IBWaiver) != 0); break;
    case ChildRiderUnits:
    // One unit is 1,000, so 3 units give 3,000; a unit of the multiple-children rider below is
    // 5,000, so 3 give 15,000.
    case ParticipantField16354: PokeDouble(ChildRiderAmount, PeekInt(ChildRiderUnits) * 1000.0); break;
    case MultipleChildrenUnits:
    case ParticipantField50604: PokeDouble(MultipleChildrenAmount, PeekInt(MultipleChildrenUnits) * 5000.0); break;
    case Joint10YearTermRider:
    case Joint20YearTermRider: {
      const bool ten = id == Joint10YearTermRider;
      if (PeekInt(id)) {
        if (DDialogContext* button = GetContext(ten ? SelectTheJoint10YearTermParticipants : SelectTheJoint20YearTermParticipants)) {
          // Switching the rider on acts as a press of its selection button. BnClicked takes a
          // reference that is not const, so it gets a copy and the button's own context stays as
          // it is. The id is no case there and goes on to DDialog.
          DDialogContext copy = *button;
          BnClicked(copy);
        }
      } else {
        PokeDouble(ten ? Joint10YearTermAmountShown : Joint20YearTermAmountShown, 100000.0);
      }
      // Comes after the participants have been selected, since it needs the older one's age: 60
      // gives a duration of 25.
      PokeInt(ten ? Joint10YearTermDuration : Joint20YearTermDuration,
              85 - PeekInt(ten ? Joint10YearTermOlderAge : Joint20YearTermOlderAge));
      if (kind == GLFDocument::kOtherInsured && noTermRiders()) dropAdbGib();
      if (!PeekInt(id)) DeleteAllInvalidADB_GIB(kind);
      break;
    }
    case BasicSumInsured: CIBaseAmountChanged(); break;
    case Plan: PlanChanged(); break;
    default:
      if (RiderOfFlag(id) || id == GuardonaCriticalIllnessChildRider) CIRiderSwitched(id);
      else if (RiderOfAmount(id) || id == ChildCIAmount) CIAmountChanged(id);
      break;
  }
}

// Copies a stored client into the entry. A negative or unknown client leaves the fields alone, but
// the age is still recalculated. FieldChanged has checked the document before this uses it.
void GLFIndivDialog::ClientPicked(long client) {
  DRecSet* clients = Doc()->GetSession() ? Doc()->GetSession()->GetClients() : nullptr;
  if (clients && client >= 0 && clients->Goto(client) && clients->Valid()) {
    const int profile = clients->PeekInt(allsym::Class);
    // A client without a class gets one from the smoker status: 0 or 1 gives class 5, and 2 gives
    // class 7. Any other status leaves the class unchanged.
    if (profile == 0) {
      Say(txtIncomplete, "Client information incomplete, Defaults will be assumed.");
      const int status = clients->PeekInt(allsym::SmokerStatus);
      if (status == 0 || status == 1) PokeInt(Class, 5);
      else if (status == 2) PokeInt(Class, 7);
    } else {
      PokeInt(Class, profile);
    }
    PokeString(FirstName, clients->PeekString(allsym::FirstName_29001));
    PokeString(LastName, clients->PeekString(allsym::LastName_29002));
    PokeInt(Sex, clients->PeekInt(allsym::Sex));
    PokeJulian(DateOfBirth, clients->PeekJulian(allsym::BirthDate));
  }
  // Must follow the birth date, from which the age is taken.
  PokeInt(FirstClientsAge, Age());
  // The person already comes from the client list, so saving them there again is switched off.
  SetSaveClient(false);
}

// Resets every rating row the loop reaches, writes the set back into the participant record and
// then stores the participant. If the ratings cannot be read, nothing is changed.
void GLFIndivDialog::ClearRatings() {
  GLFDocument* doc = Doc();
  if (!doc->ReadRatings(participantRec, ratingSet)) return;
  ratingSet.Rewind();
  while (ratingSet.Skip(1)) {
    for (int f : {PermanentFlatExtra, TemporaryFlatExtra, PercentageRating1, PercentageRating2, RatedAgeAdjustment,
                  TemporaryFlatExtraDuration, PercentageRating2Duration, RatedAgeAdjustmentInYears,
                  PermanentMultiplierExtra, PermanentVariableExtra, PercentageExtraRating})
      ratingSet.PokeInt(f, 0);
    // These fields hold doubles, so they are reset apart from the integer ones above.
    for (int f : {PermanentFlatExtraPer1000, TemporaryFlatExtraPer1000, RatingField16149, PercentageRating2Value})
      ratingSet.PokeDouble(f, 0.0);
    // The choice goes back to 1, not to zero like the other fields.
    ratingSet.PokeInt(PercentageExtraChoice, 1);
    // Each row is flushed before Skip moves on, so its changes are written while it is still the
    // current one.
    ratingSet.Flush();
  }
  // ratingSet is a working copy: the changes reach the participant through WriteRatings and the
  // stored row through StoreParticipant, in that order.
  doc->WriteRatings(participantRec, ratingSet);
  StoreParticipant();
}

// Replaces the rows of the variable extra with an empty table, packed into a buffer as the field
// holds it. If the packing fails, the old rows stay. The caller must position the set first and
// flush it afterwards.
void GLFIndivDialog::EmptyVariableExtra(DRecSet& ratings) {
  DMemRecSet none(LoadSymTable("LFPERMVARIABLERATING"), nullptr);
  DBlobClipBuffer empty(1, 1);
  if (none.PutAllInClipBuffer(empty)) ratings.Poke(PermanentVariableExtraRows, empty);
}

void GLFIndivDialog::PlanChanged() {
  GLFDocument* doc = Doc();
  // Each test relies on the one before: the participant must load before its ratings can be read,
  // and row 101 must exist before it is changed. If any fails, the ratings are left alone.
  if (LoadParticipant(Selected()) && doc->ReadRatings(participantRec, ratingSet) && ratingSet.Goto(101) &&
      ratingSet.Valid()) {
    ratingSet.PokeInt(PermanentVariableExtra, 0);
    EmptyVariableExtra(ratingSet);
    ratingSet.Flush();
    doc->WriteRatings(participantRec, ratingSet);
    // Read back so that ratingSet matches what the record now holds.
    doc->ReadRatings(participantRec, ratingSet);
    StoreParticipant();
  }
  // Runs even when no rating was cleared, because critical-illness durations can depend on the
  // maturity age of the new plan.
  doc->UpdateCIDurations();
  TransferAllToControls();
}

// Keeps the base amount between the plan's minimum and what the person's riders leave under the
// ceiling. Plans that are not critical-illness plans are not limited here.
void GLFIndivDialog::CIBaseAmountChanged() {
  const int plan = PeekInt(Plan);
  if (!IsCIPlan(plan)) return;
  const double amount = PeekDouble(BasicSumInsured);
  // Raising the amount to the minimum ends the check, so the ceiling is tested only for amounts
  // that reached the minimum themselves.
  if (amount < 25000.0 && plan != kGuardonaPlan) {
    Say(txtMin25, "The minimum amount of coverage is $25,000.");
    PokeDouble(BasicSumInsured, 25000.0);
    return;
  }
  if (amount < 50000.0 && plan == kGuardonaPlan) {
    Say(txtMin50, "The minimum amount of coverage is $50,000.");
    PokeDouble(BasicSumInsured, 50000.0);
    return;
  }
  DRec base(LoadSymTable("LFINDIV"), nullptr, 0);
  // The riders counted are those of the base insured found through participantSet, who need not be
  // the participant in the entry.
  Doc()->GetBaseInsured(participantSet, &base);
  const double others = CoverOn(&base, 0, true);
  // With 600,000 in riders, a base amount of 2,000,000 is cut to 1,900,000. Under plan 115,
  // 100,000 in riders cuts 200,000 to 150,000.
  if (plan != kGuardonaPlan && amount > kPersonLimit - others) {
    Say(txtMax2500, "The total Guardona Coverage cannot exceed $2,500,000 per person.");
    PokeDouble(BasicSumInsured, kPersonLimit - others);
  } else if (plan == kGuardonaPlan && amount > kGuardonaLimit - others) {
    Say(txtMax250, "The total Guardona Coverage cannot exceed $250,000 per person.");
    PokeDouble(BasicSumInsured, kGuardonaLimit - others);
  }
}

// Decides whether a rider may go on, resets its fields when it is off, and then sets its duration.
// flag must be a flag from the rider table or the children's rider, as FieldChanged ensures;
// otherwise rider would be null where it is used.
void GLFIndivDialog::CIRiderSwitched(int flag) {
  const bool children = flag == GuardonaCriticalIllnessChildRider;
  const CIRider* rider = RiderOfFlag(flag);
  const int plan = PeekInt(Plan);
  // Checked at every rider change, not just the children's own, so its premium options never stay
  // set while it is off.
  if (!PeekInt(GuardonaCriticalIllnessChildRider)) {
    PokeInt(ChildCIReturnOfPremiumOnDeath, 0);
    PokeInt(ChildCIReturnOfPremiumOnSurrender, 0);
    PokeInt(ChildCIReturnOfPremiumCode, kNoReturn);
  }
  if (PeekInt(flag)) {
    // The rider itself is left out, so the total is what the person holds without it. For the base
    // insured the plan's own amount counts as well, if it is a critical-illness plan.
    double others = CoverOn(participantRec, flag, false);
    if (PeekInt(BaseInsured) && IsCIPlan(plan)) others += PeekDouble(BasicSumInsured);
    // Plan 115's ceiling reached counts as attained, not only a total of exactly the ceiling.
    const bool attained = plan == kGuardonaPlan ? others >= kGuardonaLimit : others > kPersonLimit;
    // A total of exactly 2,500,000 passes this test but leaves no room, so the next one refuses
    // it. There 2,480,000 is refused too, as the 20,000 left is below 25,000; under plan 115,
    // 210,000 leaves 40,000, below its 50,000.
    if (attained) {
      Say(txtAttained, "The maximum amount of Guardona coverage has already been attained.");
      PokeInt(flag, 0);
    } else if ((plan != kGuardonaPlan && kPersonLimit - others < 25000.0) ||
               (plan == kGuardonaPlan && kGuardonaLimit - others < 50000.0)) {
      Say(txtNoMinimum, "Cannot allocate the minimum sum insured.");
      PokeInt(flag, 0);
    }
  }
  // The flag is read again because the checks above may have just cleared it. A refused rider is
  // therefore reset exactly like one the user switched off.
  if (!PeekInt(flag)) {
    if (children) {
      PokeDouble(ChildCIAmount, 50000.0);
      PokeInt(ChildCIReturnOfPremiumCode, kNoReturn);
    } else {
      PokeDouble(rider->amount, 25000.0);
      PokeInt(rider->option, kNoReturn);
    }
  }
  // The children's rider has no entry in the table, so no duration is set for it here.
  if (rider) {
    // A rider ending at 75 gives a participant of 40 a duration of 35. If it is capped, the plan
    // matures at 80 and the base insured is 50, the 30 years left on the plan win.
    int years = rider->endAge - Age();
    if (rider->capped && Doc()) years = std::min(years, Doc()->PlanMaturityAge() - Doc()->nBaseInsuredAge());
    PokeInt(rider->duration, years);
  }
  // Comes last, when flags, amounts and durations have their final values.
  ValidateMultipleCI();
}

// Cuts a typed amount to the room left under the person's ceiling, or switches the rider off when
// there is none. rider is null for the children's amount, so it is tested before use.
void GLFIndivDialog::CIAmountChanged(int amount) {
  const CIRider* rider = RiderOfAmount(amount);
  const int plan = PeekInt(Plan);
  // The old share of this rider must not count, so it is left out by its amount field. The base
  // insured's own plan amount is added as in CIRiderSwitched.
  double others = CoverOn(participantRec, amount, false);
  if (PeekInt(BaseInsured) && IsCIPlan(plan)) others += PeekDouble(BasicSumInsured);
  const double value = PeekDouble(amount);
  if (plan != kGuardonaPlan && value > kPersonLimit - others) {
    Say(txtMax2500, "The total Guardona Coverage cannot exceed $2,500,000 per person.");
    // With 2,400,000 held elsewhere, a typed 200,000 becomes 100,000. With the whole 2,500,000
    // held elsewhere the room is 0, and a rider from the table goes off with its amount back at
    // 25,000.
    if (kPersonLimit - others > 0) {
      PokeDouble(amount, kPersonLimit - others);
    } else {
      PokeDouble(amount, 25000.0);
      if (rider) PokeInt(rider->flag, 0);
    }
  } else if (plan == kGuardonaPlan && value > kGuardonaLimit - others) {
    Say(txtMax250, "The total Guardona Coverage cannot exceed $250,000 per person.");
    if (kGuardonaLimit - others > 0) {
      // With 180,000 held elsewhere under plan 115, a typed 100,000 becomes 70,000.
      PokeDouble(amount, kGuardonaLimit - others);
    } else if (rider) {
      // No room left: the rider typed over the ceiling goes off as a switched-off rider does.
      PokeDouble(amount, 25000.0);
      PokeInt(rider->flag, 0);
      PokeInt(rider->option, kNoReturn);
    } else {
      // The children's rider goes back to 50,000, the same starting amount CIRiderSwitched gives
      // it.
      PokeDouble(amount, 50000.0);
      PokeInt(GuardonaCriticalIllnessChildRider, 0);
    }
  }
}
