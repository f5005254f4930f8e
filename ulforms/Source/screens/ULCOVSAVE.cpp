// The advanced coverage page: writing the section being edited back into the participants, marking the base
// insureds of a joint or multi-life coverage, deleting coverages and riders, the rating type of each rating
// button.
#include <algorithm>

#include "DControls.h"
#include "DDialogContext.h"
#include "DRecSet.h"
#include "GULCoverage.h"
#include "ULDOCUM.h"
#include "owl/win/winuser.h"
#include "ulsym.h"
#include "allsym.h"

namespace {

// The base insureds a policy type allows (1 single life, 2 multi-life, 3 joint).
int Quota(int policyType) {
  switch (policyType) {
    case 1: return 1;
    case 2: return 5;
    case 3: return 2;
    default: return 0;
  }
}

// The riders and benefits a product choice does not allow.
constexpr int kNotOnRca[] = {ulsym::Rider4140,
                             ulsym::Rider4141,
                             ulsym::Rider6000,
                             ulsym::Rider6658,
                             ulsym::Rider6004,
                             ulsym::Rider6007,
                             ulsym::Rider6013,
                             ulsym::Rider6017,
                             ulsym::Rider6020,
                             ulsym::Rider5835,
                             ulsym::Rider6651,
                             ulsym::Rider5837,
                             ulsym::Rider5839,
                             ulsym::Rider5841,
                             ulsym::SecondJointCriticalIllnessRider,
                             ulsym::JointCriticalIllnessRider,
                             ulsym::WaiverOfOwnCosts,
                             ulsym::EnhancedWaiver,
                             ulsym::MultipleChildrenCIRider,
                             ulsym::GuardonaCIChildRider};
constexpr int kOtherCoverages[] = {ulsym::MultipleCoverage,
                                   ulsym::Rider4140,
                                   ulsym::Rider4141,
                                   ulsym::WaiverOfAllCosts_5769,
                                   ulsym::WaiverOfOwnCosts,
                                   ulsym::EnhancedWaiver,
                                   ulsym::WaiverOnDeathAndDisability,
                                   ulsym::MultipleChildrenCIRider,
                                   ulsym::GuardonaCIChildRider,
                                   ulsym::ChildRider,
                                   ulsym::Rider6000,
                                   ulsym::Rider6658,
                                   ulsym::Rider6004,
                                   ulsym::Rider6007,
                                   ulsym::Rider6013,
                                   ulsym::Rider6017,
                                   ulsym::Rider6020,
                                   ulsym::Rider5835,
                                   ulsym::Rider6651,
                                   ulsym::Rider5837,
                                   ulsym::Rider5839,
                                   ulsym::Rider5841,
                                   ulsym::AccidentalDeathBenefit,
                                   ulsym::GuaranteedInsurability};

}  // namespace

void GULCoverageDialogEx::Say(int text, int caption) {
  MessageBox(Text(text).c_str(), caption ? Text(caption).c_str() : "", MB_OK);
}

bool GULCoverageDialogEx::saveCoverageInfo(int section) {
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
  if (type != 1) {
    const bool marked = setJointBaseInsuredParticipants();
    sincIndiv(r);
    if (!marked) return false;
  }
  if (!ValidateSection(PeekInt(ulsym::CoverageSection))) return false;
  if (type == 1) {
    if (m_pIndiv->PeekInt(ulsym::BaseInsured) != 0 || m_pIndiv->PeekInt(ulsym::OtherInsured) != 0) {
      for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
        if (m_pIndivs->PeekInt(ulsym::BaseInsured) == 0 && m_pIndivs->PeekInt(ulsym::OtherInsured) == 0) continue;
        Load();
        const bool self = m_pIndivs->GetIndex() == r;
        m_pIndiv->PokeInt(ulsym::BaseInsured, self ? 1 : 0);
        m_pIndiv->PokeInt(ulsym::OtherInsured, self ? 0 : 1);
        Store();
      }
    }
    doc->UpdateRiders();
    sincIndiv(r);
    return true;
  }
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
  if (!m_pIndivs || !m_pIndiv) return false;
  const int n = m_iParticipantCount;
  const int type = PolicyType();
  if (n < 2) {
    Say(4725, 1250);
    return false;
  }
  if (n > (type == 2 ? 5 : 2)) {
    Say(6514, 1250);
    return false;
  }
  const int quota = type == 2 ? 5 : type == 3 ? 2 : 0;
  int made = 0;
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
    Load();
    const int id = static_cast<int>(m_pIndivs->GetIndex());
    if (std::find(m_aiParticipants, m_aiParticipants + n, id) != m_aiParticipants + n && made < quota) {
      m_pIndiv->PokeInt(ulsym::BaseInsured, 1);
      m_pIndiv->PokeInt(ulsym::OtherInsured, 0);
      ++made;
    } else if (m_pIndiv->PeekInt(ulsym::BaseInsured) != 0 || m_pIndiv->PeekInt(ulsym::OtherInsured) != 0) {
      m_pIndiv->PokeInt(ulsym::BaseInsured, 0);
      m_pIndiv->PokeInt(ulsym::OtherInsured, 1);
    }
    Store();
  }
  return true;
}

bool GULCoverageDialogEx::saveMultCoverageInfo() {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pIndivs || !m_pIndiv) return false;
  const int r = CurrentId();
  doc->setRecID(r);
  recalcMultLumivestMaxDurAge();
  bool ok = false;
  if (ValidateSection(1)) {
    m_pIndivs->Rewind();
    if (m_pIndivs->Goto(r) && m_pIndivs->Valid()) {
      if (m_pIndiv->PeekInt(ulsym::BaseInsured) == 0 && m_pIndiv->PeekInt(ulsym::OtherInsured) == 0)
        m_pIndiv->PokeInt(ulsym::OtherInsured, 1);
      Store();
      ok = true;
    }
    recalcMultLumivest();
    PokeInt(ulsym::MultipleLumivest, PeekInt(ulsym::MultipleCoverageHolders) != 0 ? 1 : 0);
    CaptionMultiple();
    TestAvailability(999999);
    sincIndiv(r);
  }
  doc->UpdateRiders();
  return ok;
}

bool GULCoverageDialogEx::saveRiderInfo(int section) {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pIndivs || !m_pIndiv) return false;
  const int r = CurrentId();
  bool ok = false;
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
  const bool joint = PeekInt(ulsym::Guardona65) != 0;
  const double amount = PeekDouble(ulsym::JointCIAmount);
  const int enhanced = PeekInt(ulsym::JointCIEnhanced), rop = PeekInt(ulsym::ReturnOfPremiumOnDeath);
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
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
  switch (control) {
    case ulsym::Rating: case ulsym::RatingOfTheMultipleLumivest: {
      const int section = PeekInt(ulsym::CoverageSection);
      if (section == 7 || section == 8) return 101;
      return section == 1 ? 113 : control;
    }
    case ulsym::RatingOfBenefit6450: return 102;
    case ulsym::RatingOfBenefit6451: return 103;
    case ulsym::RatingOfChildRider6371: return 129;
    case ulsym::RatingOfChildRider6372: return 128;
    case ulsym::RatingOfChildRider6373:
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
  if (!m_pIndivs || !m_pIndiv) return;
  const bool joint = symbol == ulsym::JointCriticalIllnessRider || symbol == ulsym::SecondJointCriticalIllnessRider;
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
    bool match;
    if (joint) {
      PokeInt(ulsym::Guardona65, 0);
      match = m_pIndivs->PeekInt(symbol) != 0;
    } else {
      match = m_pIndivs->GetIndex() == participant;
    }
    if (!match) continue;
    Load();
    m_pIndiv->PokeInt(symbol, 0);
    Store();
  }
  if (GULDocument* doc = GetULDocument()) doc->UpdateRiders();
}

void GULCoverageDialogEx::deleteBaseCoverage() {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pIndivs || !m_pIndiv) return;
  const int r = CurrentId();
  PokeDouble(ulsym::SumInsured, 100000.0);
  PokeInt(ulsym::CoverageIndexFactor, 5);
  PokeInt(ulsym::IndexDuration, 100);
  PokeInt(ulsym::WaiverOfAllCosts, 0);
  PokeInt(ulsym::MaximumDuration, 100);
  if (PeekInt(allsym::ShelterElevraOn) != 0) {
    PokeInt(ulsym::AutomaticIncreases, PeekInt(allsym::ShelterElevraOn));
    PokeInt(ulsym::ShelterOptionStored, PeekInt(allsym::ShelterElevraIncreaseOption));
    PokeInt(ulsym::DecreaseLimitChoice, PeekInt(allsym::ShelterElevraDecreaseLimit));
    PokeInt(ulsym::EarliestDecreaseBasis, PeekInt(allsym::EarliestDecreaseBasis));
    PokeInt(ulsym::DecreaseValue, PeekInt(allsym::DecreaseValue));
    PokeDouble(ulsym::DecreaseLimit, PeekDouble(allsym::DecreaseAmount));
  } else {
    PokeInt(ulsym::ShelterOptionStored, 1);
    PokeInt(ulsym::DecreaseLimitChoice, 2);
    PokeInt(ulsym::EarliestDecreaseBasis, 2);
    PokeInt(ulsym::DecreaseValue, 2);
    PokeDouble(ulsym::DecreaseLimit, 50000.0);
  }
  if (PeekInt(ulsym::ProductCode) == 21) {
    if (DDialogContext* c = GetContext(ulsym::DecreaseValue)) {
      DDialogContext copy = *c;
      GULCoverageDialog::ControlChange(copy);
    } else {
      // The base page's rule for the no-decrease duration, without its control.
      const int v = PeekInt(ulsym::DecreaseValue);
      PokeInt(ulsym::DecreaseSetting5056, v == 100 ? 100 : std::min(100, doc->getBaseInsuredAge() + v));
    }
  }
  PokeInt(ulsym::FundPaymentAtFirstDeath, 0);
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
    if (PeekInt(ulsym::MultiLifeCoverageOption) == 1) {
      PokeInt(ulsym::SurvivorsInsuranceBenefitOption, 0);
      PokeInt(ulsym::MultiLifeCoverageOption, 0);
    }
    if (m_pIndivs->PeekInt(ulsym::BaseInsured) == 0) continue;
    Load();
    m_pIndiv->PokeInt(ulsym::BaseInsured, 0);
    m_pIndiv->PokeInt(ulsym::OtherInsured, 1);
    Store();
  }
  doc->UpdateRiders();
  sincIndiv(r);
}

void GULCoverageDialogEx::setDefaultBaseInsured() {
  GULDocument* doc = GetULDocument();
  if (!doc || !m_pIndivs || !m_pIndiv) return;
  const int r = CurrentId();
  ClearParticipantList();
  int made = 0, quota = 0;
  const int type = PolicyType();
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
    if (m_pIndivs->PeekInt(ulsym::BaseInsured) == 0 && m_pIndivs->PeekInt(ulsym::OtherInsured) == 0) continue;
    Load();
    if (const int q = Quota(type)) quota = q;
    if (made < quota) {
      const int age = m_pIndiv->PeekInt(ulsym::Age);
      if (type == 1 || (age >= 18 && age <= 80)) {
        m_pIndiv->PokeInt(ulsym::BaseInsured, 1);
        m_pIndiv->PokeInt(ulsym::OtherInsured, 0);
        m_aiParticipants[made] = static_cast<int>(m_pIndivs->GetIndex());
        m_iParticipantCount = ++made;
      }
    } else {
      m_pIndiv->PokeInt(ulsym::BaseInsured, 0);
      m_pIndiv->PokeInt(ulsym::OtherInsured, 1);
    }
    Store();
  }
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
  auto clear = [this](std::initializer_list<int> ids) {
    for (int id : ids) m_pIndiv->PokeInt(id, 0);
  };
  auto clearRca = [this] {
    for (int id : kNotOnRca) m_pIndiv->PokeInt(id, 0);
  };
  if (productChoice == 2 || productChoice == 4) PokeInt(ulsym::Guardona65, 0);
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
    Load();
    const bool base = m_pIndiv->PeekInt(ulsym::BaseInsured) != 0;
    const bool multiple = m_pIndiv->PeekInt(ulsym::MultipleCoverage) == 1;
    switch (productChoice) {
      case 2: clearRca(); break;
      case 3: case 5: case 7:
        clear({ulsym::WaiverOfOwnCosts, ulsym::EnhancedWaiver});
        if (!base && multiple && m_pIndiv->PeekInt(ulsym::Rider4140) == 0 && m_pIndiv->PeekInt(ulsym::Rider4141) == 0)
          clear({ulsym::AccidentalDeathBenefit, ulsym::GuaranteedInsurability});
        break;
      case 4:
        clearRca();
        if (!base && multiple) clear({ulsym::AccidentalDeathBenefit, ulsym::GuaranteedInsurability});
        break;
      case 6:
        clear({ulsym::Rider4140, ulsym::Rider4141, ulsym::WaiverOfOwnCosts, ulsym::EnhancedWaiver, ulsym::ChildRider,
               ulsym::AccidentalDeathBenefit, ulsym::GuaranteedInsurability});
        break;
      default: break;
    }
    Store();
  }
  doc->UpdateRiders();
  sincIndiv(r);
}

void GULCoverageDialogEx::deleteAllOtherCoverage() {
  if (!m_pIndivs || !m_pIndiv) return;
  const int r = CurrentId();
  PokeInt(ulsym::PaidUpOnFirstDeath, 0);
  PokeDouble(ulsym::TaxRateShown, 0.5);
  PokeInt(ulsym::MultipleLumivest, 0);
  if (DCheckBox* box = CheckBoxOf(ulsym::MultipleLumivest)) ::SetWindowTextA(box->HWindow, Text(6509).c_str());
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
    Load();
    for (int id : kOtherCoverages) m_pIndiv->PokeInt(id, 0);
    if (m_pIndiv->PeekInt(ulsym::PrimaryOwner) != 0)
      m_pIndiv->PokeDouble(ulsym::MarginalTaxRate_4168, PeekDouble(ulsym::TaxRateShown));
    Store();
  }
  sincIndiv(r);
}
