// The advanced coverage page: writing the section being edited back into the participants once it validates,
// the rating type of each rating button; the marking of base insureds and the deletion of coverages and riders
// are the coverage editor's, over the page's fields.
#include <algorithm>

#include "DControls.h"
#include "DDialogContext.h"
#include "DRecSet.h"
#include "GULCoverage.h"
#include "ULCoverageFields.h"
#include "ULDOCUM.h"
#include "owl/win/winuser.h"
#include "ulsym.h"
#include "allsym.h"

// Saves the open section into the participants' records and takes coverages out again.
// saveCoverageInfo picks the save for the section number; each save validates first and stores
// only if that passes, and a refusal comes back as false. Base insureds and removals go through a
// GULCoverageEditor built for the call over ULCoverageFields, which ties it to this page and the
// document. Since these steps can move the current participant, methods keep CurrentId at the
// start and hand it to sincIndiv when they finish.
void GULCoverageDialogEx::Say(int text, int caption) {
  MessageBox(Text(text).c_str(), caption ? Text(caption).c_str() : "", MB_OK);
}

bool GULCoverageDialogEx::saveCoverageInfo(int section) {
  // While the page is being set up, changes do not come from the user, so nothing is stored and
  // the caller is told all is well. Section 0 and unknown numbers return false.
  if (s_bSetupInProgress) return true;
  const int r = CurrentId();
  bool ok = false;
  switch (section) {
    case 1: ok = saveMultCoverageInfo(); break;
    case 2: case 4: case 5: case 6: ok = saveRiderInfo(section); break;
    // A refused critical-illness section is not saved, and the joint rider is not spread from it.
    case 3: ok = saveRiderInfo(3) && saveCIRiderJointInfo(); break;
    case 7: case 8: ok = saveBaseCoverageInfo(); break;
    default: ok = false; break;
  }
  // A refused section leaves the user's values in the individual record to be corrected.
  if (ok) sincIndiv(r);
  return ok;
}

bool GULCoverageDialogEx::saveBaseCoverageInfo() {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pIndivs || !m_pIndiv) return false;
  const int r = CurrentId();
  const int type = PolicyType();
  // For a joint type the chosen participants are marked before validation, and the joint age
  // further down is also worked out after the marking. The page returns to its participant even if
  // the marking was refused.
  if (type != 1) {
    const bool marked = setJointBaseInsuredParticipants();
    sincIndiv(r);
    if (!marked) return false;
  }
  if (!ValidateSection(PeekInt(ulsym::CoverageSection))) return false;
  if (type == 1) {
    ULCoverageFields fields(*this, *doc);
    // On a single-life policy the current participant is the base insured, so there is no list to
    // read and no joint age to test.
    GULCoverageEditor(fields).MarkSingleBaseInsured(r);
    doc->UpdateRiders();
    sincIndiv(r);
    return true;
  }
  // An equal age of 80 is accepted and 81 is not. Past the limit the base coverage is removed, the
  // list and header are refreshed and the save fails. The value 101 takes the same path but
  // without the message.
  const int age = doc->GetJointEqualAge();
  if (age <= 80) {
    doc->UpdateRiders();
    sincIndiv(r);
    return true;
  }
  deleteBaseCoverage();
  refreshList();
  TestAvailability(65535);
  if (age != 101) Say(4668, 0);
  sincIndiv(r);
  return false;
}

bool GULCoverageDialogEx::setJointBaseInsuredParticipants() {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pIndivs || !m_pIndiv) return false;
  ULCoverageFields fields(*this, *doc);
  // Only the counted slots are passed on, and a negative count is taken as an empty choice. The
  // editor answers with a refusal carrying the message to show, or with none when the marking
  // succeeded.
  const std::vector<int> chosen(m_aiParticipants, m_aiParticipants + std::max(m_iParticipantCount, 0));
  if (const GULCoverageEditor::Refusal refusal = GULCoverageEditor(fields).MarkChosenBaseInsureds(chosen)) {
    Say(refusal.text, refusal.caption);
    return false;
  }
  return true;
}

bool GULCoverageDialogEx::saveMultCoverageInfo() {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pIndivs || !m_pIndiv) return false;
  const int r = CurrentId();
  doc->setRecID(r);
  // The switch age and duration are corrected before validation, so the fields are checked with
  // the values that will be stored.
  recalcMultLumivestMaxDurAge();
  bool ok = false;
  if (ValidateSection(1)) {
    m_pIndivs->Rewind();
    if (m_pIndivs->Goto(r) && m_pIndivs->Valid()) {
      // A participant who is not yet insured in either way becomes an other insured by taking a
      // multiple coverage. It is set before Store.
      if (m_pIndiv->PeekInt(ulsym::BaseInsured) == 0 && m_pIndiv->PeekInt(ulsym::OtherInsured) == 0)
        m_pIndiv->PokeInt(ulsym::OtherInsured, 1);
      Store();
      ok = true;
    }
    // Counted after the store so that the participant just saved is included; the page's box is
    // then ticked if at least one holder remains, and its caption and the header follow.
    recalcMultLumivest();
    PokeInt(ulsym::MultipleLumivest, PeekInt(ulsym::MultipleCoverageHolders) != 0 ? 1 : 0);
    CaptionMultiple();
    TestAvailability(999999);
    sincIndiv(r);
  }
  // Runs after a refusal as well, unlike in the base save.
  doc->UpdateRiders();
  return ok;
}

bool GULCoverageDialogEx::saveRiderInfo(int section) {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pIndivs || !m_pIndiv) return false;
  const int r = CurrentId();
  bool ok = false;
  // Shared by the rider sections, with the number deciding which fields are validated. The result
  // is true only if the fields pass and the participant's record can be reached again.
  if (ValidateSection(section)) {
    m_pIndivs->Rewind();
    if (m_pIndivs->Goto(r) && m_pIndivs->Valid()) {
      Store();
      ok = true;
    }
    sincIndiv(r);
  }
  doc->UpdateRiders();
  return ok;
}

bool GULCoverageDialogEx::saveCIRiderJointInfo() {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pIndivs) return true;
  const int s = static_cast<int>(m_pIndivs->GetIndex());
  // The joint values are read once before the walk moves the cursor, so every participant in the
  // rider receives the same amount and options.
  const bool joint = PeekInt(ulsym::Guardona65) != 0;
  const double amount = PeekDouble(ulsym::JointCIAmount);
  const int enhanced = PeekInt(ulsym::JointCIEnhanced), rop = PeekInt(ulsym::ReturnOfPremiumOnDeath);
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
    // Being outside the joint rider, or the joint box being off, clears the participant's joint
    // data. Switching the box off therefore clears it for everyone, not just for the current
    // participant.
    if (joint && (m_pIndivs->PeekInt(ulsym::JointCriticalIllnessRider) != 0 ||
                  m_pIndivs->PeekInt(ulsym::SecondJointCriticalIllnessRider) != 0))
      doc->saveCIRiderJointInfo(m_pIndivs, amount, enhanced, rop);
    else
      doc->clearCIRiderJointInfo(m_pIndivs);
  }
  sincIndiv(s);
  return true;
}

int GULCoverageDialogEx::getSubsType(int control) {
  // Turns a rating button into the type number of its rating. A button without a type gives back
  // its own symbol. The numbers do not follow the order of the symbols: 6430 is 108 but 6431 is
  // 107, so they cannot be computed from one another.
  switch (control) {
    case ulsym::Rating: case ulsym::RatingOfTheMultipleLumivest: {
      // The same button serves several coverages, so the open section decides: 101 for sections 7
      // and 8, 113 for section 1.
      const int section = PeekInt(ulsym::CoverageSection);
      if (section == 7 || section == 8) return 101;
      return section == 1 ? 113 : control;
    }
    case ulsym::RatingOfBenefit6450: return 102;
    case ulsym::RatingOfBenefit6451: return 103;
    case ulsym::RatingOfChildRider6371: return 129;
    case ulsym::RatingOfChildRider6372: return 128;
    case ulsym::RatingOfChildRider6373:
      // One button for two child riders: the first box ticked decides, and ChildrensProtection
      // wins if both are.
      return PeekInt(ulsym::ChildrensProtection) != 0           ? 106
             : PeekInt(ulsym::ChildrensEnhancedProtection) != 0 ? 111
                                                                : control;
    case ulsym::RatingOfTermRider6431: return 107;
    case ulsym::RatingOfTermRider6430: return 108;
    case ulsym::RatingOfBenefit6440: return 114;
    case ulsym::RatingOfBenefit6441: return 115;
    case ulsym::RatingOfBenefit6442: return 116;
    case ulsym::RatingOfBenefit6443: return 117;
    case ulsym::RatingOfCriticalIllnessRider6409: return 118;
    case ulsym::RatingOfCriticalIllnessRider6410: return 119;
    case ulsym::RatingOfCriticalIllnessRider6411: return 120;
    case ulsym::RatingOfCriticalIllnessRider6412: return 121;
    case ulsym::RatingOfCriticalIllnessRider6403: return 122;
    case ulsym::RatingOfCriticalIllnessRider6404: return 123;
    case ulsym::RatingOfCriticalIllnessRider6405: return 124;
    case ulsym::RatingOfCriticalIllnessRider6406: return 125;
    case ulsym::RatingOfCriticalIllnessRider6407: return 126;
    case ulsym::RatingOfCriticalIllnessRider6408: return 127;
    case ulsym::RatingOfCriticalIllnessRider6665: return 130;
    case ulsym::RatingOfCriticalIllnessRider6664: return 131;
    case ulsym::RatingOfGuardona65: return PeekInt(ulsym::JointCIEnhanced) == 1 ? 148 : 149;
    default: return control;
  }
}

void GULCoverageDialogEx::deleteCoverage() {
  const int r = CurrentId();
  int section = 0, participant = -1, symbol = 0;
  // Acts on the row selected in the coverage list. Rows of sections 1 to 6 and 23 are removed from
  // their participant, followed by a recount of the multiple coverages. In sections 7 and 8 only
  // the multi-life option can be taken off; another base row is left alone. The controls are
  // refilled in every case.
  if (m_pCoverageList && getItemData(&section, &participant, &symbol)) {
    if ((section >= 1 && section <= 6) || section == 23) {
      deleteOtherCoverage(participant, symbol);
      recalcMultLumivest();
    } else if ((section == 7 || section == 8) && symbol == ulsym::MultiLifeCoverageOption) {
      PokeInt(ulsym::SurvivorsInsuranceBenefitOption, 0);
      PokeInt(ulsym::MultiLifeCoverageOption, 0);
      PokeInt(ulsym::MultiLifeCoverageChoice, PeekInt(ulsym::SurvivorsInsuranceBenefitOption));
    }
  }
  sincIndiv(r);
  TransferAllToControls();
}

void GULCoverageDialogEx::deleteOtherCoverage(int participant, int symbol) {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pIndivs || !m_pIndiv) return;
  // Leaves the current participant wherever the editor ends; deleteCoverage puts it back.
  ULCoverageFields fields(*this, *doc);
  GULCoverageEditor(fields).RemoveCoverage(participant, symbol);
}

void GULCoverageDialogEx::deleteBaseCoverage() {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pIndivs || !m_pIndiv) return;
  const int r = CurrentId();
  ULCoverageFields fields(*this, *doc);
  GULCoverageEditor editor(fields);
  // The defaults and the rule below come before the unmarking, so getBaseInsuredAge is asked while
  // the base insureds are still marked.
  editor.BaseCoverageDefaults();
  // Product 21 derives one more field from the default just set. If the control is on the page,
  // its usual change handling does it.
  if (PeekInt(ulsym::ProductCode) == 21) {
    if (DDialogContext* c = GetContext(ulsym::DecreaseValue)) {
      DDialogContext copy = *c;
      GULCoverageDialog::ControlChange(copy);
    } else {
      // The base page's rule for the no-decrease duration, without its control.
      const int v = PeekInt(ulsym::DecreaseValue);
      // Age 45 with a value of 20 gives 65, and age 90 with 20 stops at 100. A value of 100 stays
      // 100 whatever the age.
      PokeInt(ulsym::DecreaseSetting5056, v == 100 ? 100 : std::min(100, doc->getBaseInsuredAge() + v));
    }
  }
  editor.UnmarkBaseInsureds();
  sincIndiv(r);
}

void GULCoverageDialogEx::setDefaultBaseInsured() {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pIndivs || !m_pIndiv) return;
  const int r = CurrentId();
  // The list is emptied first, then filled with the ids the editor marked; the first of them
  // replaces the 255 that clearing leaves in the count.
  ClearParticipantList();
  const int type = PolicyType();
  ULCoverageFields fields(*this, *doc);
  int made = 0;
  for (int id : GULCoverageEditor(fields).MarkDefaultBaseInsureds()) {
    m_aiParticipants[made] = id;
    m_iParticipantCount = ++made;
  }
  // The defaults face the same joint age limit as a save: over 80, the base coverage just set up
  // is removed again.
  if (type == 2 || type == 3) {
    const int age = doc->GetJointEqualAge();
    if (age > 80) {
      deleteBaseCoverage();
      refreshList();
      TestAvailability(65535);
      if (age != 101) Say(4668, 0);
    }
  }
  sincIndiv(r);
}

void GULCoverageDialogEx::deleteRiderAndBenefit(int productChoice) {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pIndivs || !m_pIndiv) return;
  const int r = CurrentId();
  ULCoverageFields fields(*this, *doc);
  GULCoverageEditor(fields).RemoveRidersOfChoice(productChoice);
  sincIndiv(r);
}

void GULCoverageDialogEx::deleteAllOtherCoverage() {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pIndivs || !m_pIndiv) return;
  const int r = CurrentId();
  ULCoverageFields fields(*this, *doc);
  GULCoverageEditor(fields).RemoveOtherCoverages();
  // The box's caption returns to its plain text, as there are no multiple coverages left for it to
  // describe.
  if (DCheckBox* box = CheckBoxOf(ulsym::MultipleLumivest)) ::SetWindowTextA(box->HWindow, Text(6509).c_str());
  sincIndiv(r);
}
