// Riders a change made invalid: which ones the participant being edited may no longer hold, switching them off,
// what a product line never allows, and the critical-illness and sum-insured ceilings.
#include <algorithm>
#include <string>

#include "ClipBuffer.h"
#include "DDllLoader.h"
#include "LFDOCUM.h"
#include "LFWalk.h"
#include "Log.h"
#include "lfsym.h"
#include "sharedforms/GSession.h"
#include "win32.h"

namespace {

// Checks and resets the rider fields of an insurance document, reading them by lfsym number; Held
// treats number 0 as a rider without a field. AnyInvalidRidersBenefit fills an array of marks that
// DeleteInvalidRidersBenefit then acts on and clears, so the two run in that order on the same
// array. The passes over all participants move the set with LFWalk while an LFKeepPlace holds its
// position. Some fields, such as BasicSumInsured and JointCI65Chosen, go through the document
// rather than a participant record, so a step taken for one participant can change what is read
// for the next.
bool Held(DDataManager* r, int flag) { return flag != 0 && r->PeekInt(flag) != 0; }

// The critical-illness riders, in the order the invalid-rider check asks them.
constexpr GLFDocument::WhichRider kCIOrder[] = {
    GLFDocument::kCI10Enh,  GLFDocument::kCI10,       GLFDocument::kCI10Other,   GLFDocument::kCIRider13,
    GLFDocument::kCIRider21, GLFDocument::kCI65Enh,   GLFDocument::kCI65,        GLFDocument::kJointCI65Enh,
    GLFDocument::kJointCI65, GLFDocument::kCI75Enh,   GLFDocument::kCI75,        GLFDocument::kCI75Other,
    GLFDocument::kCIRider17, GLFDocument::kCI100Enh,  GLFDocument::kCI100,       GLFDocument::kCI100Other,
    GLFDocument::kCI100AccessEnh, GLFDocument::kCI100Access};

// The critical-illness riders in the order their amounts count against the ceiling.
constexpr int kCeilingOrder[] = {lfsym::Ci10, lfsym::CriticalIllnessRider21, lfsym::Ci65, lfsym::JointCI65,
                                 lfsym::Ci75, lfsym::Ci100, lfsym::CI100AccessRider, lfsym::CI10WithoutASeries,
                                 lfsym::CI75WithoutASeries, lfsym::CI100WithoutASeries, lfsym::CI10Enhanced,
                                 lfsym::CriticalIllnessRider13, lfsym::CI65Enhanced, lfsym::JointCI65Enhanced,
                                 lfsym::CI75Enhanced, lfsym::CriticalIllnessRider17, lfsym::CI100Enhanced,
                                 lfsym::CI100AccessRiderEnhanced};

// Amounts are tested as strictly greater than these, so a total equal to the ceiling still passes.
// The minor ceiling applies below age 18.
constexpr double kCeiling = 2500000.0, kMinorCeiling = 250000.0, kFaceWarning = 5000000.0;

const char kAdultRidersRemoved[] = "Adult Guardona Riders have been removed from this ziruruvition.";
const char kFaceText[] =
    "Sum Insured in excess of $5 million: All quotations in excess of $5 million of sum insured (at issue), on any "
    "life, must be submitted to Head Office for approval of cost of insurance rates and underwriting requirements.";
const char kFaceCaption[] = "SH0016 Message";

// Copies the set's current participant into a record as a whole (its id too), or back.
void CopyInto(DRecSet* set, DRec* record) {
  DBinaryClipBuffer image(1, 1);
  set->PutInClipBuffer(image);
  image.Reset();
  record->GetFromClipBuffer(image);
  record->AssignId(set->GetIndex());
}
// Writes to whichever participant the set stands on, so the set must not move between CopyInto and
// this call. No id is assigned on the way back.
void CopyBack(DRec* record, DRecSet* set) {
  DBinaryClipBuffer image(1, 1);
  record->PutInClipBuffer(image);
  image.Reset();
  set->GetFromClipBuffer(image);
}

// The participant being edited, kept whole and put back when the scope ends.
class KeepEdited {
 public:
  explicit KeepEdited(DRec* record) : m_record(record), m_image(1, 1), m_id(record ? record->GetId() : 0) {
    if (m_record) m_record->PutInClipBuffer(m_image);
  }
  // Undoes whatever was done to the record during the scope, id included. A null record was never
  // saved, so there is nothing to restore.
  ~KeepEdited() {
    if (!m_record) return;
    m_image.Reset();
    m_record->GetFromClipBuffer(m_image);
    m_record->AssignId(m_id);
  }
  // A copy would write the saved image back a second time when it ended, over whatever the record
  // held by then.
  KeepEdited(const KeepEdited&) = delete;
  KeepEdited& operator=(const KeepEdited&) = delete;

 private:
  DRec* m_record;
  DBinaryClipBuffer m_image;
  long m_id;
};

}  // namespace

// Looks the text up in the session's resource module and uses the fallback when there is no
// session, no module or no such string. The buffer cuts a resource string at 255 characters; the
// fallback is not cut.
std::string GLFDocument::MessageText(int id, const char* fallback) const {
  GSessionInfo* info = m_pSession ? m_pSession->GetSessionInfo() : nullptr;
  HINSTANCE module = info && info->m_pResourceModule ? info->m_pResourceModule->GetHandle() : nullptr;
  char text[256] = "";
  if (module && LoadStringA(module, static_cast<UINT>(id), text, sizeof text) > 0) return text;
  return fallback ? fallback : "";
}

// The array must have room for kRiderCount entries. It is zeroed before the document is looked at,
// so a document without a record gives false and an empty array. Nothing is switched off here;
// held riders that are no longer available get a 1.
bool GLFDocument::AnyInvalidRidersBenefit(int* flags) {
  if (!flags) return false;
  std::fill(flags, flags + kRiderCount, 0);
  GLFRec* rec = GetLF();
  if (!rec) return false;
  DRec* part = rec->GetIndiv();
  const WhichKind kind = GetClientType(part);
  const long birth = static_cast<LONG>(PeekJulian(lfsym::DateOfBirth));
  const bool owner = part->PeekInt(lfsym::ClientKind) != 2 && part->PeekInt(lfsym::PrimaryOwner) != 0;
  const int rated = GetRatedAgeAdjBaseInsured();
  bool any = false;
  // Riders that are not held are never marked, so a mark also proves that RiderFlag gave a nonzero
  // field number.
  const auto check = [&](WhichRider rider, bool g20, bool g10, bool gLevel) {
    if (!Held(this, RiderFlag(rider))) return;
    if (RiderAvailable(rider, kind, birth, owner, rated, g20, g10, gLevel)) return;
    flags[rider] = 1;
    any = true;
  };
  if (IsPersonHasOWP(PeekLong(lfsym::ParticipantBeingEdited))) check(kWaiverOfPremium, false, false, false);
  for (WhichRider r : {kTerm20, kTerm10, kJointTerm10, kJointTerm20, kLevelTerm65}) check(r, false, false, false);
  // The term riders have to be checked before this, because a term rider marked a moment ago
  // counts as gone although its field is still on. With Term20 held but marked, Term10 not held
  // and the level term held and valid, the three values are true, true, false, and the next two
  // checks depend on them.
  const auto gone = [&](WhichRider r) { return !Held(this, RiderFlag(r)) || flags[r] == 1; };
  const bool g20 = gone(kTerm20), g10 = gone(kTerm10), gLevel = gone(kLevelTerm65);
  check(kGuaranteedInsurability, g20, g10, gLevel);
  check(kAccidentalDeath, g20, g10, gLevel);
  // One field stands behind both child rider entries, so both are marked together.
  if (Held(this, lfsym::ChildRider) && !RiderAvailable(kChildRider, kind, birth, owner, rated, false, false, false)) {
    flags[kChildRider] = flags[kChildRiderEnhanced] = 1;
    any = true;
  }
  for (WhichRider r : kCIOrder) check(r, false, false, false);
  check(kChildCI, false, false, false);
  check(kMultipleChildrenCI, false, false, false);
  return any;
}

// Acts on entries equal to 1, putting amounts and options back to defaults along with the flag.
// The array is cleared at the end, so a second call with it changes nothing. The result is always
// 0.
int GLFDocument::DeleteInvalidRidersBenefit(int* flags) {
  if (!flags) return 0;
  for (int r = 0; r < kRiderCount; ++r) {
    if (flags[r] != 1) continue;
    switch (r) {
      case kTerm20:
        PokeInt(lfsym::Term20, 0);
        PokeDouble(lfsym::Term20Amount, 100000.0);
        break;
      case kTerm10:
        PokeInt(lfsym::Term10, 0);
        PokeDouble(lfsym::Term10Amount, 100000.0);
        break;
      case kJointTerm10:
        PokeInt(lfsym::Joint10YearTermRider, 0);
        PokeDouble(lfsym::Joint10YearTermAmountShown, 100000.0);
        PokeInt(lfsym::TakesTheJoint10YearTermRider, 0);
        PokeDouble(lfsym::Joint10YearTermAmount, 100000.0);
        break;
      case kJointTerm20:
        PokeInt(lfsym::Joint20YearTermRider, 0);
        PokeDouble(lfsym::Joint20YearTermAmountShown, 100000.0);
        PokeInt(lfsym::TakesTheJoint20YearTermRider, 0);
        PokeDouble(lfsym::Joint20YearTermAmount, 100000.0);
        break;
      case kLevelTerm65:
        PokeInt(lfsym::LevelTermTo65Rider, 0);
        PokeDouble(lfsym::LevelTermTo65Amount, 25000.0);
        break;
      case kChildRider: case kChildRiderEnhanced:
        PokeInt(lfsym::ChildRider, 0);
        PokeInt(lfsym::ParticipantField16121, 1);
        PokeInt(lfsym::ParticipantField16122, 0);
        PokeInt(lfsym::ChildRiderOption, 1);
        // Copies the option just written above, so the kept value becomes 1 as well; the order of
        // these two lines matters.
        PokeInt(lfsym::ChildRiderOptionKept, PeekInt(lfsym::ChildRiderOption));
        PokeInt(lfsym::ChildRiderUnits, 2);
        PokeDouble(lfsym::ChildRiderAmount, 2000.0);
        break;
      case kWaiverOfPremium:
        PokeInt(lfsym::WaiverOfPremium, 0);
        PokeInt(lfsym::IBWaiver, 0);
        break;
      case kWaiverDeathDisability:
        PokeInt(lfsym::WaiverOnDeathAndDisability, 0);
        break;
      case kAccidentalDeath:
        PokeInt(lfsym::AccidentalDeathBenefit, 0);
        PokeDouble(lfsym::AccidentalDeathAmount, 10000.0);
        break;
      case kGuaranteedInsurability:
        PokeInt(lfsym::GuaranteedInsurabilityBenefit, 0);
        PokeDouble(lfsym::GuaranteedInsurabilityAmount, 10000.0);
        break;
      case kRider11:
        break;
      case kChildCI:
        PokeInt(lfsym::GuardonaCriticalIllnessChildRider, 0);
        PokeInt(lfsym::ChildCIReturnOfPremiumCode, 104);
        PokeDouble(lfsym::ChildCIAmount, 50000.0);
        break;
      case kMultipleChildrenCI:
        PokeInt(lfsym::MultipleChildrenCriticalIllnessRider, 0);
        PokeInt(lfsym::MultipleChildrenUnits, 1);
        PokeDouble(lfsym::MultipleChildrenAmount, 5000.0);
        break;
      // Any rider without its own case lands here and is treated as critical illness: the amount
      // is the field after the flag and the code the one after that. A new rider with another
      // field layout needs its own case, or its neighbours get overwritten.
      default: {
        if (r == kJointCI65Enh || r == kJointCI65) PokeInt(lfsym::JointCI65Chosen, 0);
        const int flag = RiderFlag(static_cast<WhichRider>(r));
        PokeInt(flag, 0);
        PokeDouble(flag + 1, 25000.0);
        PokeInt(flag + 2, 104);
        PokeInt(CIDurationField(flag), 0);
        break;
      }
    }
  }
  std::fill(flags, flags + kRiderCount, 0);
  return 0;
}

// Tests the two benefits separately and resets each that fails, whether or not it was held. The
// sum insured comes from the document, the birth date and kind from the participant.
void GLFDocument::deleteADBGIBCoverage(DRec* participant) {
  if (!participant) return;
  DRecSet* set = Indivs();
  LFKeepPlace back(set);
  const WhichKind kind = GetClientType(participant);
  const long birth = static_cast<LONG>(participant->PeekJulian(lfsym::DateOfBirth));
  // Exactly 10000 is enough; at 9999 both benefits are reset without asking RiderAvailable.
  const bool base = PeekDouble(lfsym::BasicSumInsured) >= 10000.0;
  if (!(base && RiderAvailable(kAccidentalDeath, kind, birth, false, 0, false, false, false))) {
    participant->PokeInt(lfsym::AccidentalDeathBenefit, 0);
    participant->PokeDouble(lfsym::AccidentalDeathAmount, 10000.0);
  }
  const int rated = GetRatedAgeAdjBaseInsured(participant);
  if (!(base && RiderAvailable(kGuaranteedInsurability, kind, birth, false, rated, false, false, false))) {
    participant->PokeInt(lfsym::GuaranteedInsurabilityBenefit, 0);
    participant->PokeDouble(lfsym::GuaranteedInsurabilityAmount, 10000.0);
  }
}

bool GLFDocument::IsAnyCIAdultRiderInThisIndiv(DRec* participant) const {
  if (!participant) return false;
  // Depends on the enum order: a rider counts here if its value lies between these two, both
  // included.
  for (int r = kCI10Enh; r <= kCI100Other; ++r)
    if (Held(participant, RiderFlag(static_cast<WhichRider>(r)))) return true;
  return false;
}

bool GLFDocument::IsAnyCIAdultRider() {
  DRecSet* set = Indivs();
  LFKeepPlace back(set);
  bool any = false;
  LFWalk(set, [&] {
    // The result is assigned, not accumulated, so the walk has to stop at the first hit or a later
    // participant would overwrite it.
    any = IsAnyCIAdultRiderInThisIndiv(set);
    return !any;
  });
  return any;
}

// Applies to plan 115 and an other insured aged 18 or more; anyone else is left untouched and
// gives false.
bool GLFDocument::deleteCIRidersOnChildPolicy(DRec* participant) {
  if (!participant || PeekInt(lfsym::Plan) != 115 || participant->PeekInt(lfsym::OtherInsured) == 0 ||
      participant->PeekInt(lfsym::AgeNearestBirthday) < 18)
    return false;
  // Has to be read before the resets below, which clear the riders it asks about. It tells the
  // caller whether there was anything to remove.
  const bool removed =
      IsAnyCIAdultRiderInThisIndiv(participant) || Held(participant, lfsym::MultipleChildrenCriticalIllnessRider);
  resetCIRider(participant);
  PokeInt(lfsym::JointCI65Chosen, 0);
  resetMultiChildCIRider(participant);
  return removed;
}

// Loads each participant into the edited record, applies the product line's rules there and writes
// the result back to the set. KeepEdited then returns the record to its state before the walk.
void GLFDocument::DeleteAnyInvalideRiderBenefits() {
  GLFRec* rec = GetLF();
  if (!rec) return;
  DRecSet* set = rec->GetIndivs();
  DRec* edited = rec->GetIndiv();
  KeepEdited keep(edited);
  bool removed = false;
  {
    LFKeepPlace back(set);
    LFWalk(set, [&] {
      CopyInto(set, edited);
      switch (PeekInt(lfsym::ProductLine)) {
        case 7:
          if (PeekInt(lfsym::CoverageKind) == 21) PokeInt(lfsym::SurvivorsInsuranceBenefit, 0);
          PokeInt(lfsym::ReturnOfPremiumOnDeath, 0);
          PokeInt(lfsym::ReturnOfPremiumOnSurrender, 0);
          edited->PokeInt(lfsym::LevelTermTo65Rider, 0);
          deleteADBGIBCoverage(edited);
          break;
        case 14:
          PokeInt(lfsym::SurvivorsInsuranceBenefit, 0);
          PokeInt(lfsym::ReturnOfPremiumOnDeath, 0);
          PokeInt(lfsym::ReturnOfPremiumOnSurrender, 0);
          deleteTermRider(edited);
          deleteCIRider(edited);
          edited->PokeInt(lfsym::MultipleChildrenCriticalIllnessRider, 0);
          edited->PokeInt(lfsym::GuardonaCriticalIllnessChildRider, 0);
          edited->PokeInt(lfsym::ChildCIReturnOfPremiumCode, 104);
          deleteADBGIBCoverage(edited);
          break;
        case 16:
          PokeInt(lfsym::SurvivorsInsuranceBenefit, 0);
          deleteTermRider(edited);
          for (int flag : {lfsym::LevelTermTo65Rider, lfsym::ChildRider, lfsym::AccidentalDeathBenefit,
                           lfsym::GuaranteedInsurabilityBenefit})
            edited->PokeInt(flag, 0);
          deleteADBGIBCoverage(edited);
          // The call stands first so that it runs for every participant; with removed on the left,
          // the first true would skip the rest.
          removed = deleteCIRidersOnChildPolicy(edited) || removed;
          break;
        default:
          break;
      }
      CopyBack(edited, set);
      set->Flush();
      return true;
    });
  }
  // Shown once after the walk, however many participants lost riders.
  if (removed) MessageBoxA(nullptr, MessageText(6076, kAdultRidersRemoved).c_str(), "", MB_OK);
}

// Goes through the riders in kCeilingOrder and switches off each one that would pass the ceiling,
// so earlier riders have first claim on the room. For an adult with a base of 2,000,000, Ci10 at
// 300,000 stays (2,300,000), Ci65 at 250,000 goes (2,550,000), and Ci75 at 200,000 stays, reaching
// exactly 2,500,000.
void GLFDocument::ValidateCIMaxAmt() {
  DRecSet* set = Indivs();
  LFKeepPlace back(set);
  LFWalk(set, [&] {
    const double ceiling = set->PeekInt(lfsym::AgeNearestBirthday) < 18 ? kMinorCeiling : kCeiling;
    double base = 0.0;
    if (Held(set, lfsym::BaseInsured) && PeekInt(lfsym::ProductLine) == 16) {
      if (PeekDouble(lfsym::BasicSumInsured) > ceiling) PokeDouble(lfsym::BasicSumInsured, ceiling);
      base = PeekDouble(lfsym::BasicSumInsured);
    }
    double total = 0.0;
    for (int flag : kCeilingOrder) {
      if (!Held(set, flag)) continue;
      const double amount = set->PeekDouble(flag + 1);
      total += amount;
      if (total + base <= ceiling) continue;
      set->PokeInt(flag, 0);
      // Gives the room back, so a smaller rider later in the order can still fit.
      total -= amount;
      set->PokeDouble(flag + 1, 25000.0);
      if (flag == lfsym::Ci65 || flag == lfsym::JointCI65 || flag == lfsym::JointCI65Enhanced)
        PokeInt(lfsym::JointCI65Chosen, 0);
    }
    // Tested last, against what the base and the surviving riders leave over.
    if (Held(set, lfsym::GuardonaCriticalIllnessChildRider) &&
        set->PeekDouble(lfsym::ChildCIAmount) + total + base > ceiling) {
      set->PokeInt(lfsym::GuardonaCriticalIllnessChildRider, 0);
      set->PokeInt(lfsym::ChildCIReturnOfPremiumCode, 104);
      set->PokeDouble(lfsym::ChildCIAmount, 50000.0);
    }
    set->Flush();
    return true;
  });
}

// Warns and changes no amount. The sum is taken per participant, not across the policy: a base of
// 4,000,000 with Term10 at 1,000,000 is exactly 5,000,000 and stays quiet, while a further 100,000
// of Term20 brings the message.
void GLFDocument::ValidateMaxFAAmt() {
  const int type = PeekInt(lfsym::ProductType);
  if (PeekInt(lfsym::ProductLine) != 7 && type != 17 && type != 6) return;
  DRecSet* set = Indivs();
  bool above = false;
  {
    LFKeepPlace back(set);
    LFWalk(set, [&] {
      double sum = Held(set, lfsym::BaseInsured) ? PeekDouble(lfsym::BasicSumInsured) : 0.0;
      if (Held(set, lfsym::Term10)) sum += set->PeekDouble(lfsym::Term10Amount);
      if (Held(set, lfsym::Term20)) sum += set->PeekDouble(lfsym::Term20Amount);
      above = above || sum > kFaceWarning;
      return true;
    });
  }
  // Without a session the user counts as outside head office and sees the message.
  if (above && !(m_pSession && m_pSession->IsHeadOffice()))
    MessageBoxA(nullptr, MessageText(6077, kFaceText).c_str(), MessageText(1250, kFaceCaption).c_str(), MB_OK);
}
