// The coverage tab's saving: a rider section stored into the participant being edited, the joint riders copied
// into their members, the base coverage's insureds chosen (the current one on a single life, the list's on a
// joint policy) with the benefits that depend on it re-checked, the joint equivalent age checked, and the list of
// base insureds a joint policy picks.
#include "DRecSet.h"
#include "Dates.h"
#include "GLFCoverage.h"
#include "Log.h"
#include "MessageFormat.h"
#include "lfsym.h"
#include "owl/win/winuser.h"

using namespace lfsym;

namespace {

// Text ids looked up through the document. The strings below are the fallbacks handed over with
// them, so an id and its fallback have to say the same thing.
enum { txtMessage = 1250, txtNoBase = 17093, txtTooMany = 6075, txtJointAge = 17113 };
const char* const kNoBase = "The minimum number of Base Insured has not been entered. Please change the Policy Type "
                            "for Single Life and review participant entries.";
// The single %s receives the text of the current product code in SayProductExceeded; a reworded
// message has to keep that placeholder.
const char* const kTooMany = "Maximum Number of Participant Exceed for a %s Product. Please Review.";
// The hex escapes are the angle quotes of the Windows ANSI code page, which suits the A form of
// the message box. The space after each escape matters: a hex digit following directly would be
// read as part of it.
const char* const kJointAge = "Joint Equivalent Age Maximum Exceeded. Please change the Policy Type for Single Life "
                              "and review participant entries or choose other participants with \xAB Select... \xBB "
                              "button.";
// A joint equivalent age of exactly this value is refused like others above 80, but without the
// message box.
constexpr int kNoJointAgeMessage = 101;

// True for a participant whose life is covered in either role; one who is only the owner gives
// false. It takes the common base type, so it serves both the edited record and the set's current
// row.
bool Insured(DDataManager* p) { return p->PeekInt(BaseInsured) != 0 || p->PeekInt(OtherInsured) != 0; }
bool HasTerm(DDataManager* p) {
  return p->PeekInt(Term20) != 0 || p->PeekInt(Term10) != 0 || p->PeekInt(LevelTermTo65Rider) != 0;
}

}  // namespace

// ---- riders

bool GLFCoverageDialogEx::saveCoverageInfo(int choice) {
  // The id is taken before the saving starts, because the walks below move the set and load other
  // participants into the edited record; Reload gets it at the end. -1 stands for no record.
  const long at = participantRec ? participantRec->GetId() : -1;
  // Nothing is stored during set-up, and the answer is true so that the caller does not take it
  // for a failed save.
  if (settingUp) return true;
  bool result = false;
  switch (choice) {
    case 2: case 4: case 6: result = saveRiderInfo(choice); break;
    case 3:
      // The edited participant is stored first, then the joint critical illness values are spread
      // over the set. Only the first step decides the result.
      result = saveRiderInfo(3);
      saveCIRiderJointInfo();
      refreshList();
      break;
    case 18:
      result = saveBaseCoverageInfo();
      // Asked after the save, since the save may have just chosen another base insured. Below 18
      // the flag is forced on, as the availability rule for GuardonaEnhanced also does.
      if (GLFDocument* doc = Doc(); doc && doc->nBaseInsuredAge() < 18) PokeInt(GuardonaEnhanced, 1);
      break;
    default:
      // Choice 18 has its own case above, so this takes 10 to 17, 19 to 22, and 24. A choice
      // outside these stores nothing and answers false.
      if ((choice >= 10 && choice <= 22) || choice == 24) result = saveBaseCoverageInfo();
      break;
  }
  if (GLFDocument* doc = Doc()) doc->validADBAmt();
  Reload(at);
  return result;
}

// Stores the edited record over the row of the set that has its id. The result is false when the
// section does not validate or no row has that id, yet the joint term riders are copied to the
// members in both cases.
bool GLFCoverageDialogEx::saveRiderInfo(int choice) {
  if (!participantSet || !participantRec) return false;
  const long at = participantRec->GetId();
  bool result = false;
  if (ValidateSection(choice)) {
    // Has to come before the copy below: only what participantRec holds by then reaches the set.
    if (choice == 3) indivmapTo();
    for (bool more = participantSet->Rewind() && participantSet->Skip(1); more; more = participantSet->Skip(1)) {
      if (participantSet->GetIndex() != at) continue;
      participantSet->Rewind();
      participantSet->Goto(at);
      CopyImage(participantRec, participantSet);
      participantSet->Flush();
      result = true;
      break;
    }
  }
  Reload(at);
  saveTermRiderJointInfo();
  return result;
}

// Gives the joint term rider shown in the dialog to the members who already carry one of the two
// joint term flags; it never adds a member. The 10-year rider wins over the 20-year one. For
// example, with joint10 at 0 and joint20 at 1, a member flagged for 10 years ends with that flag
// at 0, the 20-year flag at 1, and the 20-year amount and duration.
bool GLFCoverageDialogEx::saveTermRiderJointInfo() {
  if (!participantSet) return true;
  const long at = participantSet->GetIndex();
  const int joint10 = PeekInt(Joint10YearTermRider), joint20 = PeekInt(Joint20YearTermRider);
  DRecSet* p = participantSet;
  for (bool more = p->Rewind() && p->Skip(1); more; more = p->Skip(1)) {
    if (p->PeekInt(TakesTheJoint10YearTermRider) != 0 || p->PeekInt(TakesTheJoint20YearTermRider) != 0) {
      // Both flags are dropped before one is set, so a member cannot end with the 10-year and the
      // 20-year rider together.
      p->PokeInt(TakesTheJoint10YearTermRider, 0);
      p->PokeInt(TakesTheJoint20YearTermRider, 0);
      if (joint10 != 0) {
        p->PokeInt(TakesTheJoint10YearTermRider, joint10);
        p->PokeDouble(Joint10YearTermAmount, PeekDouble(Joint10YearTermAmountShown));
        p->PokeInt(Joint10YearTermOfTheParticipant, PeekInt(Joint10YearTermDuration));
      } else {
        // This branch also serves the case of no joint term rider: joint20 is then 0 and the
        // member leaves with both flags off.
        p->PokeInt(TakesTheJoint20YearTermRider, joint20);
        p->PokeDouble(Joint20YearTermAmount, PeekDouble(Joint20YearTermAmountShown));
        p->PokeInt(Joint20YearTermOfTheParticipant, PeekInt(Joint20YearTermDuration));
      }
    }
    p->Flush();
  }
  Reload(at);
  return true;
}

// Spreads the joint critical illness choices over the set. Members already flagged, plain or
// enhanced, receive the dialog's amount and options; the others are cleared, and so is the whole
// set when the rider is not chosen. If section 3 does not validate, no member is touched, and the
// answer is still true.
bool GLFCoverageDialogEx::saveCIRiderJointInfo() {
  GLFDocument* doc = Doc();
  if (!participantSet || !doc) return true;
  const long at = participantSet->GetIndex();
  if (ValidateSection(3)) {
    const bool chosen = PeekInt(JointCI65Chosen) != 0;
    const double amount = PeekDouble(JointCriticalIllnessAmount);
    const int enhanced = PeekInt(JointCIEnhanced), death = PeekInt(JointCIReturnOfPremiumOnDeath),
              surrender = PeekInt(JointCIReturnOfPremiumOnSurrender);
    DRecSet* p = participantSet;
    for (bool more = p->Rewind() && p->Skip(1); more; more = p->Skip(1)) {
      if (chosen && (p->PeekInt(JointCI65) != 0 || p->PeekInt(JointCI65Enhanced) != 0))
        doc->saveCIRiderJointInfo(p, amount, enhanced, death, surrender);
      else
        doc->clearCIRiderJointInfo(p);
    }
  }
  Reload(at);
  return true;
}

// The opposite direction of saveCIRiderJointInfo: the return of premium choices are read back into
// the dialog from the first member who has the joint rider.
void GLFCoverageDialogEx::loadRiderJoint() {
  if (PeekInt(JointCI65Chosen) == 0 || !participantSet || !participantRec) return;
  const long at = participantRec->GetId();
  DRecSet* p = participantSet;
  bool more = p->Rewind() && p->Skip(1);
  // Stops on the first member found, so more is still true afterwards only if there is one, and
  // the set then stands on that member.
  for (; more; more = p->Skip(1))
    if (p->PeekInt(JointCI65) != 0 || p->PeekInt(JointCI65Enhanced) != 0) break;
  const int field = PeekInt(JointCIEnhanced) != 0 ? JointCI65EnhancedReturnOfPremium : JointCI65ReturnOfPremium;
  if (more) {
    indivmapFrom(p, field, JointCIReturnOfPremiumOnSurrender, JointCIReturnOfPremiumOnDeath);
    p->Flush();
  } else {
    // With no member to read from, both choices go to 0 rather than keep what was shown before.
    PokeInt(JointCIReturnOfPremiumOnSurrender, 0);
    PokeInt(JointCIReturnOfPremiumOnDeath, 0);
  }
  Reload(at);
}

// ---- the base coverage

void GLFCoverageDialogEx::CheckADB(int kind, int age) {
  // The three checks only take a benefit away, never grant one. They change participantRec alone,
  // so the caller has to load the participant first and store it afterwards.
  GLFDocument* doc = Doc();
  const bool amount = PeekDouble(BasicSumInsured) >= 10000;
  // A base insured keeps the benefit up to 65. Another insured also needs a term rider, own or
  // joint: at 60 with Term10 it stays, at 60 without one it goes, at 66 it goes either way. Other
  // kinds of participant lose it.
  const bool keeps = amount && ((kind == GLFDocument::kBaseInsured && age <= 65) ||
                                (kind == GLFDocument::kOtherInsured && age <= 65 &&
                                 (HasTerm(participantRec) || (doc && doc->AnyJointRider(participantRec)))));
  if (!keeps) participantRec->PokeInt(AccidentalDeathBenefit, 0);
}

void GLFCoverageDialogEx::CheckGIB(int kind, int age) {
  GLFDocument* doc = Doc();
  const bool amount = PeekDouble(BasicSumInsured) >= 10000;
  // The same shape as CheckADB with the limit at 40. In addition a base insured must have no rated
  // age adjustment, and without a document that cannot be confirmed, so the benefit is cleared.
  const bool keeps =
      amount && ((kind == GLFDocument::kBaseInsured && age <= 40 && doc && doc->GetRatedAgeAdjBaseInsured() == 0) ||
                 (kind == GLFDocument::kOtherInsured && age <= 40 &&
                  (HasTerm(participantRec) || (doc && doc->AnyJointRider(participantRec)))));
  if (!keeps) participantRec->PokeInt(GuaranteedInsurabilityBenefit, 0);
}

void GLFCoverageDialogEx::CheckWDD(int kind, int age) {
  GLFDocument* doc = Doc();
  const int line = PeekInt(ProductLine);
  const bool keeps = kind != GLFDocument::kCompany && PeekInt(CoverageKind) == 21 &&
                     participantRec->PeekInt(ClientKind) != 2 && participantRec->PeekInt(PrimaryOwner) != 0 &&
                     age >= 18 && age <= 50 &&
                     ((line == 16 && PeekInt(Plan) == 115) || (line == 17 && doc && doc->GetAgeBaseInsured() < 18));
  if (!keeps) participantRec->PokeInt(WaiverOnDeathAndDisability, 0);
}

// Accepts a joint equivalent age up to 80. Above that, the base insured roles just stored are
// taken back before the list is refreshed. Without a document the age counts as 0 and passes.
bool GLFCoverageDialogEx::JointAgeAccepted() {
  GLFDocument* doc = Doc();
  const int age = doc ? doc->GetJointEqualAge() : 0;
  if (age <= 80) return true;
  deleteBaseCoverage();
  refreshList();
  for (int id : CommonGroup()) HideTest(id);
  if (age != kNoJointAgeMessage) SayJointAge();
  return false;
}

void GLFCoverageDialogEx::SayJointAge() { Say(txtJointAge, kJointAge); }

void GLFCoverageDialogEx::SayProductExceeded() {
  std::string text;
  pln::FormatRuleMessage(Text(txtTooMany, kTooMany), {CodeText(GetDocument(), Product, PeekInt(Product), Language())}, text);
  ::MessageBoxExA(HWindow, text.c_str(), Text(txtMessage, "SH0016 Message").c_str(), MB_OK, 0);
}

// Bounds the chosen list on both sides, at least two and at most ParticipantCap, and tells the
// user which bound failed. It looks at the count only, not at who is listed.
bool GLFCoverageDialogEx::JointListAccepted() {
  if (participantCount < 2) {
    Say(txtNoBase, kNoBase, txtMessage, "SH0016 Message");
    return false;
  }
  if (IsMaxParticipantSelected()) {
    SayProductExceeded();
    return false;
  }
  return true;
}

// The most base insureds a joint policy may have. Products 3 and 6 take two whatever the policy
// type; 5 and 7 take two with type 3 and five otherwise; the rest take five.
int GLFCoverageDialogEx::ParticipantCap() {
  const int type = PeekInt(PolicyType), product = PeekInt(Product);
  if (product == 3 || product == 6) return 2;
  if (product == 5 || product == 7) return type == 3 ? 2 : 5;
  return 5;
}

// Settles who is base insured and drops the benefits that no longer fit. Each participant passes
// through participantRec: loaded from the set, changed, stored back. The edited participant is
// therefore overwritten on the way, and Reload is called for it at the end.
bool GLFCoverageDialogEx::saveBaseCoverageInfo() {
  GLFDocument* doc = Doc();
  if (!doc || !participantSet || !participantRec) return false;
  const long at = participantRec->GetId();
  bool result = false;
  const LONG effective = static_cast<LONG>(PeekJulian(EffectiveDate));
  // Reads the birth date from participantRec, so it gives the right age only after load has
  // brought in the participant in question.
  auto ageOf = [&] { return CalcAgeNearestBirthday(static_cast<LONG>(participantRec->PeekJulian(DateOfBirth)), effective); };
  // Visits the set row by row and stores participantRec when the callback answers true.
  // StoreParticipant moves the set, so the walk goes back to its own row before the next Skip.
  auto walk = [&](auto&& each) {
    for (bool more = participantSet->Rewind() && participantSet->Skip(1); more; more = participantSet->Skip(1)) {
      const long id = participantSet->GetIndex();
      if (each(id)) {
        StoreParticipant();
        participantSet->Goto(id);
      }
    }
  };
  auto load = [&](long id) {
    CopyImage(participantSet, participantRec);
    // StoreParticipant finds its row by this id. Without it, the loaded values would be stored
    // over the row of the participant loaded before.
    participantRec->AssignId(id);
  };
  auto role = [&](bool base) {
    participantRec->PokeInt(BaseInsured, base ? 1 : 0);
    participantRec->PokeInt(OtherInsured, base ? 0 : 1);
  };
  if (!ValidateSection(PeekInt(CoverageType))) {
  } else if (PeekInt(PolicyType) == 1) {
    // On a single life a participant who is not insured cannot become the base insured; the roles
    // then stay as they are and the save still succeeds.
    if (Insured(participantRec)) {
      // The edited participant becomes the base insured and the other insureds step down. With 1
      // as base, 2 as other insured, 3 as owner only, and 2 being edited: 1 becomes other insured,
      // 2 base, and 3 is not touched.
      walk([&](long id) {
        if (!Insured(participantSet)) return false;
        load(id);
        role(id == at);
        return true;
      });
      // A second walk is needed because the checks ask the document about the base insured, which
      // is settled only once the first walk has ended. It includes participants who are not
      // insured, since CheckWDD concerns the owner.
      walk([&](long id) {
        load(id);
        const int kind = doc->GetClientType(participantRec), age = ageOf();
        if (Insured(participantRec)) {
          CheckADB(kind, age);
          CheckGIB(kind, age);
        }
        CheckWDD(kind, age);
        return true;
      });
    }
    result = true;
  } else if (JointListAccepted()) {
    const int cap = ParticipantCap();
    int count = 0;
    walk([&](long id) {
      if (!Insured(participantSet)) return false;
      load(id);
      // Among the insureds, those on the list become base, in the order of the set and no more
      // than cap; the rest become other insureds. A listed id that is not insured was already
      // passed over.
      const bool base = IsFoundInParticipantList(id) && count < cap;
      if (base) ++count;
      role(base);
      const int kind = doc->GetClientType(participantRec), age = ageOf();
      CheckADB(kind, age);
      CheckGIB(kind, age);
      return true;
    });
    // Asked once the new roles are in the set; a refusal turns them back through
    // deleteBaseCoverage.
    result = JointAgeAccepted();
  }
  Reload(at);
  return result;
}

bool GLFCoverageDialogEx::convertBaseCoverageInfo() {
  if (closing) return true;
  if (!participantSet || !participantRec) return false;
  const long at = participantRec->GetId();
  bool result = false;
  // Flushes rows without changing a field: the insured ones on a single life, the whole set on a
  // joint policy.
  auto touchAll = [&](bool insuredOnly) {
    for (bool more = participantSet->Rewind() && participantSet->Skip(1); more; more = participantSet->Skip(1)) {
      if (insuredOnly && !Insured(participantSet)) continue;
      participantSet->Flush();
    }
  };
  if (!ValidateSection(0)) {
  } else if (PeekInt(PolicyType) == 1) {
    touchAll(true);
    result = true;
  } else if (JointListAccepted()) {
    touchAll(false);
    result = JointAgeAccepted();
  }
  Reload(at);
  return result;
}

// Turns each base insured into an other insured, so nobody drops out of the coverage. On a single
// life, those after the first also go through deleteADBGIBCoverage.
void GLFCoverageDialogEx::deleteBaseCoverage() {
  GLFDocument* doc = Doc();
  if (!participantSet || !participantRec) return;
  const long at = participantRec->GetId();
  const bool single = PeekInt(PolicyType) == 1;
  bool first = true;
  for (bool more = participantSet->Rewind() && participantSet->Skip(1); more; more = participantSet->Skip(1)) {
    if (participantSet->PeekInt(BaseInsured) == 0) continue;
    const long id = participantSet->GetIndex();
    CopyImage(participantSet, participantRec);
    participantRec->AssignId(id);
    participantRec->PokeInt(BaseInsured, 0);
    participantRec->PokeInt(OtherInsured, 1);
    if (single && !first && doc) doc->deleteADBGIBCoverage(participantRec);
    first = false;
    StoreParticipant();
    participantSet->Goto(id);
  }
  Reload(at);
}

// ---- the participant list

void GLFCoverageDialogEx::ClearParticipantList() {
  // The count is set to the full capacity, not to zero, because RefillParticipantList reads it as
  // the room it may fill. Clearing first is what lets a refill list more than before.
  for (int& id : participantIds) id = -1;
  participantCount = kMaxParticipants;
}

// Lists the base insureds found in the set. participantCount is both the limit going in and the
// number listed coming out, so a repeated call without clearing can only keep or shrink the list.
void GLFCoverageDialogEx::RefillParticipantList() {
  if (!participantSet) return;
  const long at = participantRec ? participantRec->GetId() : -1;
  const int room = participantCount < 0 ? 0 : (participantCount > kMaxParticipants ? kMaxParticipants : participantCount);
  int listed = 0;
  bool more = participantSet->Rewind() && participantSet->Skip(1);
  for (; more && listed < room; more = participantSet->Skip(1))
    if (participantSet->PeekInt(BaseInsured) != 0) participantIds[listed++] = static_cast<int>(participantSet->GetIndex());
  // The first loop has already skipped past the last listed row, so this one goes on with rows not
  // yet looked at. One log entry is enough, hence the break.
  if (listed == kMaxParticipants) {
    for (; more; more = participantSet->Skip(1))
      if (participantSet->PeekInt(BaseInsured) != 0) {
        CLog::PrintHeader("LFCOVSAVE", 1);
        CLog::Printf("more base insureds than the participant list holds (%d): the others are not listed\n",
                     kMaxParticipants);
        break;
      }
  }
  participantCount = listed;
  Reload(at);
}

// Replaces the list with the chosen ids. Too many for the array are refused before the old list is
// touched. The product's own limit is not applied here but in JointListAccepted, when the coverage
// is saved.
bool GLFCoverageDialogEx::SetParticipantList(const std::vector<long>& ids) {
  if (ids.size() > static_cast<size_t>(kMaxParticipants)) {
    SayProductExceeded();
    return false;
  }
  ClearParticipantList();
  int n = 0;
  for (long id : ids) participantIds[n++] = static_cast<int>(id);
  participantCount = n;
  return true;
}

// Only the first participantCount slots count, held to the array size; slots beyond them may be -1
// or stale.
bool GLFCoverageDialogEx::IsFoundInParticipantList(long id) const {
  const int n = participantCount > kMaxParticipants ? kMaxParticipants : participantCount;
  for (int i = 0; i < n; ++i)
    if (participantIds[i] == id) return true;
  return false;
}

bool GLFCoverageDialogEx::IsMaxParticipantSelected() { return participantCount > ParticipantCap(); }
