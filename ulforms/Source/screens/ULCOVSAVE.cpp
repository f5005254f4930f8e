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

namespace {

enum { symBase = 4124, symInsured = 4125, symOwner = 4126, symSection = 6323, symMultiple = 5035 };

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
constexpr int kNotOnRca[] = {4140, 4141, 6000, 6658, 6004, 6007, 6013, 6017, 6020, 5835,
                             6651, 5837, 5839, 5841, 6722, 6710, 5770, 5773, 6100, 6106};
constexpr int kOtherCoverages[] = {5050, 4140, 4141, 5769, 5770, 5773, 5776, 6100, 6106, 4120, 6000, 6658,
                                   6004, 6007, 6013, 6017, 6020, 5835, 6651, 5837, 5839, 5841, 4115, 4123};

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
  if (!ValidateSection(PeekInt(symSection))) return false;
  if (type == 1) {
    if (m_pIndiv->PeekInt(symBase) != 0 || m_pIndiv->PeekInt(symInsured) != 0) {
      for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
        if (m_pIndivs->PeekInt(symBase) == 0 && m_pIndivs->PeekInt(symInsured) == 0) continue;
        Load();
        const bool self = m_pIndivs->GetIndex() == r;
        m_pIndiv->PokeInt(symBase, self ? 1 : 0);
        m_pIndiv->PokeInt(symInsured, self ? 0 : 1);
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
      m_pIndiv->PokeInt(symBase, 1);
      m_pIndiv->PokeInt(symInsured, 0);
      ++made;
    } else if (m_pIndiv->PeekInt(symBase) != 0 || m_pIndiv->PeekInt(symInsured) != 0) {
      m_pIndiv->PokeInt(symBase, 0);
      m_pIndiv->PokeInt(symInsured, 1);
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
      if (m_pIndiv->PeekInt(symBase) == 0 && m_pIndiv->PeekInt(symInsured) == 0) m_pIndiv->PokeInt(symInsured, 1);
      Store();
      ok = true;
    }
    recalcMultLumivest();
    PokeInt(symMultiple, PeekInt(5111) != 0 ? 1 : 0);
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
  const bool joint = PeekInt(6700) != 0;
  const double amount = PeekDouble(6704);
  const int enhanced = PeekInt(6706), rop = PeekInt(6708);
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
    if (joint && (m_pIndivs->PeekInt(6710) != 0 || m_pIndivs->PeekInt(6722) != 0))
      doc->saveCIRiderJointInfo(m_pIndivs, amount, enhanced, rop);
    else
      doc->clearCIRiderJointInfo(m_pIndivs);
  }
  sincIndiv(s);
  return true;
}

int GULCoverageDialogEx::getSubsType(int control) {
  switch (control) {
    case 6326: case 6358: {
      const int section = PeekInt(symSection);
      if (section == 7 || section == 8) return 101;
      return section == 1 ? 113 : control;
    }
    case 6450: return 102;
    case 6451: return 103;
    case 6371: return 129;
    case 6372: return 128;
    case 6373: return PeekInt(4040) != 0 ? 106 : PeekInt(4039) != 0 ? 111 : control;
    case 6431: return 107;
    case 6430: return 108;
    case 6440: return 114;
    case 6441: return 115;
    case 6442: return 116;
    case 6443: return 117;
    case 6409: return 118;
    case 6410: return 119;
    case 6411: return 120;
    case 6412: return 121;
    case 6403: return 122;
    case 6404: return 123;
    case 6405: return 124;
    case 6406: return 125;
    case 6407: return 126;
    case 6408: return 127;
    case 6665: return 130;
    case 6664: return 131;
    case 6702: return PeekInt(6706) == 1 ? 148 : 149;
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
    } else if ((section == 7 || section == 8) && symbol == 4360) {
      PokeInt(6322, 0);
      PokeInt(4360, 0);
      PokeInt(4475, PeekInt(6322));
    }
  }
  sincIndiv(r);
  TransferAllToControls();
}

void GULCoverageDialogEx::deleteOtherCoverage(int participant, int symbol) {
  if (!m_pIndivs || !m_pIndiv) return;
  const bool joint = symbol == 6710 || symbol == 6722;
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
    bool match;
    if (joint) {
      PokeInt(6700, 0);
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
  PokeDouble(4438, 100000.0);
  PokeInt(4385, 5);
  PokeInt(4384, 100);
  PokeInt(4357, 0);
  PokeInt(5309, 100);
  if (PeekInt(1900) != 0) {
    PokeInt(4356, PeekInt(1900));
    PokeInt(5098, PeekInt(1901));
    PokeInt(5055, PeekInt(1905));
    PokeInt(5052, PeekInt(1907));
    PokeInt(5095, PeekInt(1911));
    PokeDouble(5097, PeekDouble(1912));
  } else {
    PokeInt(5098, 1);
    PokeInt(5055, 2);
    PokeInt(5052, 2);
    PokeInt(5095, 2);
    PokeDouble(5097, 50000.0);
  }
  if (PeekInt(4470) == 21) {
    if (DDialogContext* c = GetContext(5095)) {
      DDialogContext copy = *c;
      GULCoverageDialog::ControlChange(copy);
    } else {
      // The base page's rule for the no-decrease duration, without its control.
      const int v = PeekInt(5095);
      PokeInt(5056, v == 100 ? 100 : std::min(100, doc->getBaseInsuredAge() + v));
    }
  }
  PokeInt(5102, 0);
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
    if (PeekInt(4360) == 1) {
      PokeInt(6322, 0);
      PokeInt(4360, 0);
    }
    if (m_pIndivs->PeekInt(symBase) == 0) continue;
    Load();
    m_pIndiv->PokeInt(symBase, 0);
    m_pIndiv->PokeInt(symInsured, 1);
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
    if (m_pIndivs->PeekInt(symBase) == 0 && m_pIndivs->PeekInt(symInsured) == 0) continue;
    Load();
    if (const int q = Quota(type)) quota = q;
    if (made < quota) {
      const int age = m_pIndiv->PeekInt(4146);
      if (type == 1 || (age >= 18 && age <= 80)) {
        m_pIndiv->PokeInt(symBase, 1);
        m_pIndiv->PokeInt(symInsured, 0);
        m_aiParticipants[made] = static_cast<int>(m_pIndivs->GetIndex());
        m_iParticipantCount = ++made;
      }
    } else {
      m_pIndiv->PokeInt(symBase, 0);
      m_pIndiv->PokeInt(symInsured, 1);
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
  if (productChoice == 2 || productChoice == 4) PokeInt(6700, 0);
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
    Load();
    const bool base = m_pIndiv->PeekInt(symBase) != 0;
    const bool multiple = m_pIndiv->PeekInt(5050) == 1;
    switch (productChoice) {
      case 2: clearRca(); break;
      case 3: case 5: case 7:
        clear({5770, 5773});
        if (!base && multiple && m_pIndiv->PeekInt(4140) == 0 && m_pIndiv->PeekInt(4141) == 0) clear({4115, 4123});
        break;
      case 4:
        clearRca();
        if (!base && multiple) clear({4115, 4123});
        break;
      case 6: clear({4140, 4141, 5770, 5773, 4120, 4115, 4123}); break;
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
  PokeInt(4944, 0);
  PokeDouble(6309, 0.5);
  PokeInt(symMultiple, 0);
  if (DCheckBox* box = CheckBoxOf(symMultiple)) ::SetWindowTextA(box->HWindow, Text(6509).c_str());
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
    Load();
    for (int id : kOtherCoverages) m_pIndiv->PokeInt(id, 0);
    if (m_pIndiv->PeekInt(symOwner) != 0) m_pIndiv->PokeDouble(4168, PeekDouble(6309));
    Store();
  }
  sincIndiv(r);
}
