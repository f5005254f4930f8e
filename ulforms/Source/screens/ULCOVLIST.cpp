// The small dialogs of the coverage page: the paid-up and multiple-coverage options (the life expectancy the
// two share), and the participant lists of a joint coverage and of the joint critical-illness rider.
#include <algorithm>

#include "ClipBuffer.h"
#include "DDialogContext.h"
#include "DQueryLists.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "GULCoverage.h"
#include "ULDOCUM.h"
#include "owl/win/winuser.h"
#include "ulsym.h"

// ---- paid-up and multiple-coverage options

GULExpLifeDialog::GULExpLifeDialog(GULDocument* document, DDialog* parent, const char* resourceName)
    : GULCoverageDialog(document, parent, resourceName) {}

bool GULExpLifeDialog::BnClicked(DDialogContext& context) { return GULCoverageDialog::BnClicked(context); }

// Keeps the three life expectancy values as they stand on opening, so that CanClose can tell
// whether any of them was changed.
void GULExpLifeDialog::SetupWindow() {
  DDialog::SetupWindow();
  m_iLifeExpByAge = PeekInt(ulsym::PaidUpByAge);
  m_iLifeExpStatistical = PeekInt(ulsym::StatisticalLifeExpectancy);
  m_iLifeExpAge = static_cast<int>(PeekDouble(ulsym::LifeExpectancyAge));
}

// The document's vector is rebuilt before the base class checks the dialog, so this happens even
// when that check then refuses to close.
bool GULExpLifeDialog::CanClose() {
  const std::string name = GetDialogName();
  if (GULDocument* doc = GetULDocument()) doc->MakeTDVector();
  if (!DDialog::CanClose()) return false;
  // All three values must match the snapshot for a silent close. One difference is enough to bring
  // up the message, which only informs: the dialog closes after it either way.
  if (PeekInt(ulsym::PaidUpByAge) == m_iLifeExpByAge &&
      PeekInt(ulsym::StatisticalLifeExpectancy) == m_iLifeExpStatistical &&
      PeekDouble(ulsym::LifeExpectancyAge) == static_cast<double>(m_iLifeExpAge))
    return true;
  std::string text;
  if (name == "UL_DLG_PAIDUPOPTIONS") text = Text(6506);
  else if (name == "UL_DLG_FVA") text = Text(6507);
  ::MessageBoxA(nullptr, text.c_str(), "", MB_OK);
  return true;
}

// ---- participant lists

const char* GULPartListDialogEx::szTEMPLATE = "@Font('Arial',8) ~UL_IS_IFName ~UL_IS_ILName (~UL_II_AgeNB)";

// The dialog keeps the two pointers themselves, so the caller's array and count must outlive it.
// On entry the count holds the room in the array, and saveParticipants replaces it with the number
// of ids written.
GULPartListDialogEx::GULPartListDialogEx(GULDocument* document, DDialog* parent, const char* resourceName, int* ids,
                                         int* count)
    : DDialog(document, parent, resourceName, parent ? parent->GetValidator() : nullptr, nullptr),
      m_Offered(LoadSymTable("ULINDIV"), nullptr),
      m_piIds(ids),
      m_piCount(count),
      m_pValidator(parent ? dynamic_cast<GULValidator*>(parent->GetValidator()) : nullptr) {}

GULDocument* GULPartListDialogEx::Doc() const { return dynamic_cast<GULDocument*>(GetDocument()); }

TWindow* GULPartListDialogEx::MakeControl(DDialogContext& context) {
  if (context.Valid() && context.GetId() == ulsym::Participants_6328) return new DQueryListBox(context);
  return DDialog::MakeControl(context);
}

// Rebuilds the offered set from the document's individuals, emptying it first so that a second
// call replaces the earlier choice instead of adding to it. Without a record set the offer stays
// empty.
void GULPartListDialogEx::Fill(int maxAge) {
  m_Offered.Zap();
  GULDocument* doc = Doc();
  DRecSet* p = doc && doc->GetUL() ? doc->GetUL()->GetIndivs() : nullptr;
  if (!p) return;
  const long at = p->GetIndex();
  for (bool more = p->Rewind() && p->Skip(1); more; more = p->Skip(1)) {
    const int age = p->PeekInt(ulsym::Age);
    // Both age limits are inclusive: with a maxAge of 54, someone aged 54 is offered and someone
    // aged 55 is not.
    if (p->PeekInt(ulsym::IndividualType) == 2 || age < 18 || age > maxAge) continue;
    if (p->PeekInt(ulsym::BaseInsured) == 0 && p->PeekInt(ulsym::OtherInsured) == 0) continue;
    DBlobClipBuffer image(1, 1);
    if (!p->PutInClipBuffer(image)) continue;
    // The buffer has just been written, so it is reset before the same image is read back into the
    // new record.
    image.Reset();
    m_Offered.Append();
    m_Offered.GetFromClipBuffer(image);
    // The copy takes over the index of its source record. Selections can therefore be matched
    // against the document's own individuals later, although the offered set holds fewer records.
    m_Offered.AssignId(p->GetIndex());
    m_Offered.Flush();
  }
  // The record set is shared with the document, so the position it had before the scan is put
  // back. A negative index means there is none to return to, and the set stays rewound.
  p->Rewind();
  if (at >= 0) p->Goto(at);
  if (m_pList) m_pList->Refill();
}

void GULPartListDialogEx::SetupControl(DDialogContext& context) {
  DDialog::SetupControl(context);
  if (context.GetId() != ulsym::Participants_6328) return;
  m_pList = dynamic_cast<DQueryListBox*>(context.GetControlObject());
  Fill(m_pValidator ? m_pValidator->GetMaxIssueAge() : 85);
  if (m_pList) {
    m_pList->SetDataSource(&m_Offered);
    m_pList->SetTemplate(szTEMPLATE);
    m_pList->Refill();
  }
}

// Replaces the whole selection: index -1 clears every item of the multiple-selection list, then
// each id is looked up through its item data. Ids that the list doesn't hold are passed over.
void GULPartListDialogEx::Select(const std::vector<long>& ids) {
  if (!m_pList) return;
  m_pList->SendMessage(LB_SETSEL, FALSE, -1);
  for (long id : ids) {
    const int at = m_pList->FindItemData(static_cast<unsigned long>(id));
    if (at >= 0) m_pList->SendMessage(LB_SETSEL, TRUE, at);
  }
}

void GULPartListDialogEx::SetupWindow() {
  DDialog::SetupWindow();
  std::vector<long> chosen;
  for (bool more = m_Offered.Rewind() && m_Offered.Skip(1); more; more = m_Offered.Skip(1))
    if (m_Offered.PeekInt(ulsym::BaseInsured) != 0) chosen.push_back(m_Offered.GetIndex());
  Select(chosen);
}

std::vector<int> GULPartListDialogEx::SelectedIds() {
  std::vector<int> ids;
  if (!m_pList) return ids;
  int indexes[255];
  // The clamp turns an LB_ERR result (-1) into an empty selection and keeps the count within the
  // array.
  const int n = std::clamp(m_pList->GetSelIndexes(indexes, 255), 0, 255);
  std::sort(indexes, indexes + n);
  for (int i = 0; i < n; ++i) {
    const LRESULT id = m_pList->SendMessage(LB_GETITEMDATA, indexes[i], 0);
    if (id != LB_ERR) ids.push_back(static_cast<int>(id));
  }
  return ids;
}

bool GULPartListDialogEx::saveParticipants() {
  // Null pointers mean that the caller wants no ids back, which counts as success.
  if (!m_piIds || !m_piCount) return true;
  // The incoming count limits the output: with room for 2 and three people selected, the first two
  // ids are stored and the count becomes 2.
  const int capacity = std::clamp(*m_piCount, 0, 255);
  const std::vector<int> selected = SelectedIds();
  int written = 0;
  // In the offered set's order, which is the list's.
  for (bool more = m_Offered.Rewind() && m_Offered.Skip(1); more && written < capacity; more = m_Offered.Skip(1))
    if (std::find(selected.begin(), selected.end(), m_Offered.GetIndex()) != selected.end())
      m_piIds[written++] = static_cast<int>(m_Offered.GetIndex());
  *m_piCount = written;
  return true;
}

bool GULPartListDialogEx::CanClose() {
  saveParticipants();
  return DDialog::CanClose();
}

GULCIJointPartListDialogEx::GULCIJointPartListDialogEx(GULDocument* document, DDialog* parent,
                                                       const char* resourceName)
    : GULPartListDialogEx(document, parent, resourceName, nullptr, nullptr) {}

void GULCIJointPartListDialogEx::SetupControl(DDialogContext& context) {
  GULPartListDialogEx::SetupControl(context);
  // The base class has already filled the list up to the validator's age limit. This second call
  // empties it and offers only ages 18 to 54.
  if (context.GetId() == ulsym::Participants_6328) Fill(54);
}

void GULCIJointPartListDialogEx::SetupWindow() {
  // Calls DDialog directly, bypassing the parent class, whose preselection goes by base insured.
  // Here the rider flag decides, and which flag is read depends on the enhanced setting.
  DDialog::SetupWindow();
  const int flag =
      PeekInt(ulsym::JointCIEnhanced) != 0 ? ulsym::SecondJointCriticalIllnessRider : ulsym::JointCriticalIllnessRider;
  std::vector<long> chosen;
  for (bool more = m_Offered.Rewind() && m_Offered.Skip(1); more; more = m_Offered.Skip(1))
    if (m_Offered.PeekInt(flag) != 0) chosen.push_back(m_Offered.GetIndex());
  Select(chosen);
}

// Accepts exactly two participants. Any other number shows a message, sets Guardona65 to 0 and
// returns before an individual's record is touched.
bool GULCIJointPartListDialogEx::saveParticipants() {
  GULDocument* doc = Doc();
  DRecSet* p = doc && doc->GetUL() ? doc->GetUL()->GetIndivs() : nullptr;
  if (!p) return false;
  const std::vector<int> ids = SelectedIds();
  auto text = [doc](int id) { return GULValidator::MessageText(doc, id); };
  if (ids.size() < 2) {
    ::MessageBoxA(HWindow, text(4725).c_str(), text(1250).c_str(), MB_OK);
    doc->PokeInt(ulsym::Guardona65, 0);
    return false;
  }
  if (ids.size() > 2) {
    const std::string section = PeekString(ulsym::CoverageSection);
    const std::string message = GULValidator::Format(text(6510), {section.c_str()});
    ::MessageBoxA(HWindow, message.c_str(), text(1250).c_str(), MB_OK);
    doc->PokeInt(ulsym::Guardona65, 0);
    return false;
  }
  const long at = p->GetIndex();
  const double amount = doc->PeekDouble(ulsym::JointCIAmount);
  const int enhanced = doc->PeekInt(ulsym::JointCIEnhanced), rop = doc->PeekInt(ulsym::ReturnOfPremiumOnDeath);
  size_t next = 0;
  int older = 0;
  for (bool more = p->Rewind() && p->Skip(1); more; more = p->Skip(1)) {
    // Walks the records and the selected ids side by side, so the ids must come in record order.
    // With ids 3 and 7, record 3 moves the cursor on to 7, and records matching neither have their
    // joint rider data cleared.
    if (next < ids.size() && p->GetIndex() == ids[next]) {
      ++next;
      older = std::max(older, p->PeekInt(ulsym::Age));
      doc->saveCIRiderJointInfo(p, amount, enhanced, rop);
    } else {
      doc->clearCIRiderJointInfo(p);
    }
    doc->PokeInt(ulsym::Guardona65YearsToAge65, older);
    p->Flush();
  }
  p->Rewind();
  if (at >= 0) p->Goto(at);
  return true;
}
