// The participant choice lists: the insured persons of an age the coverage allows, at most 255, several
// selectable; the plain list hands the chosen ids back, the joint lists write their two members into the
// proposal's participants with the rider's amount, joint age and durations.
#include <algorithm>

#include "ClipBuffer.h"
#include "DDialogContext.h"
#include "DQueryLists.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GLFIndivDialog.h"
#include "MessageFormat.h"
#include "lfsym.h"
#include "owl/win/winuser.h"
#include "sharedforms/CProductValidation.h"

using namespace lfsym;

namespace {

enum { txtMessage = 1250, txtTooFew = 17093, txtTooMany = 6075 };

}  // namespace

DEFINE_RESPONSE_TABLE1(GLFPartListDialogEx, DDialog)
END_RESPONSE_TABLE;

// The names go in as display text (~): a name is shown as typed, never read as a command.
const char* GLFPartListDialogEx::LineTemplate() { return "@Font('Arial',8) ~FirstName ~LastName (~Age)"; }

// `ids` and `count` stay the caller's and may both be null, as the joint lists pass them. When
// given, `*count` comes in as the room in `ids` and goes out as the number of rows selected, so
// both must outlive the dialog.
GLFPartListDialogEx::GLFPartListDialogEx(GLFDocument* document, DDialog* parent, const char* resourceName, int* ids,
                                         int* count)
    : DDialog(document, parent, resourceName, parent ? parent->GetValidator() : nullptr, nullptr),
      m_pLFDocument(document),
      m_Listed(LoadSymTable("LFINDIV"), nullptr),
      m_pIds(ids),
      m_pCount(count) {}

// The window goes first: its list lets go of the listed set while it still lives.
GLFPartListDialogEx::~GLFPartListDialogEx() {
  if (HWindow) Destroy(IDCANCEL);
}

// The choice list must be a DQueryListBox: SetupControl finds it by a dynamic_cast, and without it
// m_pList stays null and saving does nothing.
TWindow* GLFPartListDialogEx::MakeControl(DDialogContext& context) {
  if (context.Valid() && context.GetId() == ParticipantChoiceList) return new DQueryListBox(context);
  return DDialog::MakeControl(context);
}

// Starts from 18 to 80 and narrows by coverage; both ends are inclusive. Policy type 2 with
// product 3 and coverage 13, for instance, gives 18 to 65.
void GLFPartListDialogEx::AgeRange(int& low, int& high) {
  low = 18;
  high = 80;
  const int policy = PeekInt(PolicyType), product = PeekInt(Product), plan = PeekInt(CoverageType);
  if (policy == 2 && product == 6) high = 54;
  if (policy == 2 && product == 3 && plan == 12) high = 70;
  if (policy == 2 && product == 3 && plan == 13) high = 65;
  const int type = PeekInt(ProductType);
  if (type == 17 || type == 6) {
    int least = low, most = high;
    // The current range goes in as the starting limits. A successful lookup replaces the upper age
    // outright, but the lower one never drops under 18: limits of 0 and 70 give 18 to 70.
    if (CProductValidation::getMinMax(7, PeekInt(ProvinceOfResidence), least, most)) {
      low = std::max(least, 18);
      high = most;
    }
  }
}

// Rebuilds m_Listed from the document's participants. It is emptied first, so a second call with
// another range replaces the rows instead of adding to them, and a missing document leaves the
// list empty.
void GLFPartListDialogEx::Fill(int low, int high) {
  m_Listed.Zap();
  DRecSet* set = m_pLFDocument && m_pLFDocument->GetLF() ? m_pLFDocument->GetLF()->GetIndivs() : nullptr;
  if (!set) return;
  // The participant set belongs to the document and others rely on its position, so the current
  // record is remembered here and restored at the end if there was one.
  const long at = set->GetIndex();
  const bool valid = set->Valid();
  set->Rewind();
  while (set->Skip(1) && m_Listed.GetRecordCount() < kMaxRows) {
    const int age = set->PeekInt(AgeNearestBirthday);
    if (set->PeekInt(ClientKind) == 2 || age < low || age > high) continue;
    if (!set->PeekInt(BaseInsured) && !set->PeekInt(OtherInsured)) continue;
    const long id = set->GetIndex();
    DBinaryClipBuffer image(1, 1);
    if (!set->PutInClipBuffer(image)) continue;
    image.Reset();
    m_Listed.Append();
    m_Listed.GetFromClipBuffer(image);
    // The copy takes over the id of its source record. The selection is reported by these ids, and
    // MarkMembers compares them with the ids in the document's set.
    m_Listed.AssignId(id);
    m_Listed.Flush();
  }
  if (valid) set->Goto(at);
}

void GLFPartListDialogEx::SetupControl(DDialogContext& context) {
  DDialog::SetupControl(context);
  if (context.GetId() != ParticipantChoiceList) return;
  int low = 18, high = 80;
  AgeRange(low, high);
  // The joint lists call Fill again with their own ages once this method returns, so this range is
  // final only for the plain list.
  Fill(low, high);
  m_pList = dynamic_cast<DQueryListBox*>(context.GetControlObject());
  if (m_pList) {
    m_Listed.Rewind();
    m_pList->SetDataSource(&m_Listed);
    m_pList->SetTemplate(LineTemplate());
  }
}

// Decides which rows start out selected. It is given the listed copy of a participant, not the
// document's record.
bool GLFPartListDialogEx::Preselected(DRecSet* participant) { return participant->PeekInt(BaseInsured) != 0; }

void GLFPartListDialogEx::SetupWindow() {
  DDialog::SetupWindow();
  if (!m_pList || !m_pList->HWindow) return;
  // The rows are read again because a derived SetupControl may have refilled m_Listed after it was
  // attached to the control.
  if (m_pList->GetDataSource() == &m_Listed) m_pList->Refill();
  const int rows = m_pList->GetCount();
  m_pList->SetSel(-1, false);
  m_Listed.Rewind();
  // Row n of the control is record n of m_Listed, so the two advance in step; sorting the control
  // would break this and SelectedIds alike.
  for (int row = 0; row < rows && m_Listed.Skip(1); ++row)
    if (Preselected(&m_Listed)) m_pList->SetSel(row, true);
}

void GLFPartListDialogEx::SelectRows(const std::vector<int>& rows) {
  if (!m_pList || !m_pList->HWindow) return;
  m_pList->SetSel(-1, false);
  for (int row : rows) m_pList->SetSel(row, true);
}

std::vector<long> GLFPartListDialogEx::SelectedIds() {
  std::vector<long> ids;
  if (!m_pList || !m_pList->HWindow) return ids;
  int rows[kMaxRows];
  // A negative answer from the control counts as no selection.
  const int n = std::clamp(m_pList->GetSelIndexes(rows, kMaxRows), 0, kMaxRows);
  // Ascending rows give ids in the order of the document's participants, which MarkMembers depends
  // on.
  std::sort(rows, rows + n);
  for (int i = 0; i < n; ++i) {
    m_Listed.Rewind();
    // Rewind stands before the first record, so row 0 needs a skip of 1 and row 3 a skip of 4.
    if (!m_Listed.Skip(rows[i] + 1)) continue;
    ids.push_back(m_Listed.GetIndex());
  }
  return ids;
}

// Writes no more ids than there is room for, yet reports the full number selected: with room for 2
// and three rows selected, two ids are written and the count becomes 3.
void GLFPartListDialogEx::saveParticipants() {
  if (!m_pList) return;
  const std::vector<long> ids = SelectedIds();
  const int room = m_pCount ? std::clamp(*m_pCount, 0, kMaxRows) : 0;
  for (int i = 0; m_pIds && i < room && i < static_cast<int>(ids.size()); ++i) m_pIds[i] = static_cast<int>(ids[static_cast<size_t>(i)]);
  if (m_pCount) *m_pCount = static_cast<int>(ids.size());
}

// Saving comes before the base class decides, so the selection is written even if closing is then
// refused.
bool GLFPartListDialogEx::CanClose() {
  saveParticipants();
  return DDialog::CanClose();
}

// Answers exactly two ids, or none after telling the user why and switching the rider off. Callers
// take an empty answer as a sign to leave the participants untouched.
std::vector<long> GLFPartListDialogEx::TwoMembers() {
  std::vector<long> ids = SelectedIds();
  if (ids.size() == 2) return ids;
  std::string text;
  if (ids.size() < 2) {
    text = m_pLFDocument->MessageText(txtTooFew, "The minimum number of Base Insured has not been entered. Please "
                                                 "change the Policy Type for Single Life and review participant "
                                                 "entries.");
  } else {
    pln::FormatRuleMessage(m_pLFDocument->MessageText(txtTooMany, "Maximum Number of Participant Exceed for a %s "
                                                                  "Product. Please Review."),
                           {PeekString(CoverageType)}, text);
  }
  const std::string caption = m_pLFDocument->MessageText(txtMessage, "SH0016 Message");
  ::MessageBoxExA(HWindow, text.c_str(), caption.c_str(), MB_OK, 0);
  SwitchRiderOff();
  return {};
}

// Walks all participants once, handing each to `member` or `other`, and returns the highest age
// among the members. The ids must be in the set's order, since only the next expected one is
// compared: with members 4 and 9, records 2, 4, 7, 9 go other, member, other, member. The set's
// position is lost, so callers save and restore it.
int GLFPartListDialogEx::MarkMembers(const std::vector<long>& members, const std::function<void(DRecSet*)>& member,
                                     const std::function<void(DRecSet*)>& other,
                                     const std::function<void(int)>& highestSoFar) {
  DRecSet* set = m_pLFDocument->GetLF()->GetIndivs();
  int highest = 0;
  size_t next = 0;
  set->Rewind();
  while (set->Skip(1)) {
    if (next < members.size() && set->GetIndex() == members[next]) {
      ++next;
      highest = std::max(highest, set->PeekInt(AgeNearestBirthday));
      member(set);
    } else {
      other(set);
    }
    // Runs for every record with the maximum up to that point: a member of 40 followed by one of
    // 52 reports 40, then 52, so the last call leaves the final age.
    highestSoFar(highest);
    set->Flush();
  }
  return highest;
}

// ---- the joint critical-illness rider

GLFCIJointPartListDialogEx::GLFCIJointPartListDialogEx(GLFDocument* document, DDialog* parent,
                                                       const char* resourceName)
    : GLFPartListDialogEx(document, parent, resourceName, nullptr, nullptr) {}

// The base class has filled the list by its general range; this second Fill replaces it with ages
// 18 to 54.
void GLFCIJointPartListDialogEx::SetupControl(DDialogContext& context) {
  GLFPartListDialogEx::SetupControl(context);
  if (context.GetId() == ParticipantChoiceList) Fill(18, 54);
}

bool GLFCIJointPartListDialogEx::Preselected(DRecSet* participant) {
  // The dialog's enhanced choice decides which of the two flags marks a participant as already in
  // the rider.
  return participant->PeekInt(PeekInt(JointCIEnhanced) == 0 ? JointCI65 : JointCI65Enhanced) != 0;
}

void GLFCIJointPartListDialogEx::SwitchRiderOff() { PokeInt(JointCI65Chosen, 0); }

void GLFCIJointPartListDialogEx::saveParticipants() {
  if (!m_pList || !m_pLFDocument) return;
  const std::vector<long> members = TwoMembers();
  if (members.empty()) return;
  DRecSet* set = m_pLFDocument->GetLF()->GetIndivs();
  const long at = set->GetIndex();
  const bool valid = set->Valid();
  const int highest = MarkMembers(
      members,
      [&](DRecSet* p) {
        m_pLFDocument->saveCIRiderJointInfo(p, PeekDouble(JointCriticalIllnessAmount), PeekInt(JointCIEnhanced),
                                            PeekInt(JointCIReturnOfPremiumOnDeath),
                                            PeekInt(JointCIReturnOfPremiumOnSurrender));
      },
      [](DRecSet* p) {
        p->PokeInt(JointCI65, 0);
        p->PokeInt(JointCI65Enhanced, 0);
      },
      [&](int age) { m_pLFDocument->PokeInt(JointCriticalIllnessAge, age); });
  // The durations need a second pass, because the older member's age is known only after the
  // first. Members of 41 and 50 both get 65 - 50 = 15, in both duration fields.
  set->Rewind();
  while (set->Skip(1)) {
    if (!set->PeekInt(JointCI65Enhanced) && !set->PeekInt(JointCI65)) continue;
    set->PokeInt(JointCI65EnhancedDuration, 65 - highest);
    set->PokeInt(JointCI65Duration, 65 - highest);
    set->Flush();
  }
  if (valid) set->Goto(at);
}

// ---- the joint term riders

GLFTermJointPartListDialogEx::GLFTermJointPartListDialogEx(GLFDocument* document, DDialog* parent,
                                                           const char* resourceName, int rider)
    : GLFPartListDialogEx(document, parent, resourceName, nullptr, nullptr), m_iRider(rider) {}

void GLFTermJointPartListDialogEx::SetupControl(DDialogContext& context) {
  GLFPartListDialogEx::SetupControl(context);
  // Any rider other than the ten-year one gets the upper age of 65.
  if (context.GetId() == ParticipantChoiceList) Fill(18, m_iRider == SelectTheJoint10YearTermParticipants ? 70 : 65);
}

bool GLFTermJointPartListDialogEx::Preselected(DRecSet* participant) {
  return participant->PeekInt(m_iRider == SelectTheJoint10YearTermParticipants ? TakesTheJoint10YearTermRider
                                                                               : TakesTheJoint20YearTermRider) != 0;
}

// Both riders are cleared, whichever of them this list was opened for.
void GLFTermJointPartListDialogEx::SwitchRiderOff() {
  PokeInt(Joint10YearTermRider, 0);
  PokeInt(Joint20YearTermRider, 0);
}

void GLFTermJointPartListDialogEx::saveParticipants() {
  if (!m_pList || !m_pLFDocument) return;
  const std::vector<long> members = TwoMembers();
  if (members.empty()) return;
  const bool ten = m_iRider == SelectTheJoint10YearTermParticipants;
  // An unrecognized rider id reads the twenty-year amount but leaves the older ages in the
  // document unchanged.
  const bool known = ten || m_iRider == SelectTheJoint20YearTermParticipants;
  DRecSet* set = m_pLFDocument->GetLF()->GetIndivs();
  const long at = set->GetIndex();
  const bool valid = set->Valid();
  const double amount = PeekDouble(ten ? Joint10YearTermAmountShown : Joint20YearTermAmountShown);
  const int highest = MarkMembers(
      members, [&](DRecSet* p) { m_pLFDocument->saveTermRiderJointInfo(p, amount, m_iRider); },
      [](DRecSet* p) {
        p->PokeInt(TakesTheJoint10YearTermRider, 0);
        p->PokeInt(TakesTheJoint20YearTermRider, 0);
      },
      [&](int age) {
        if (!known) return;
        // Both older ages are written whichever rider is being saved, since the loop below reads
        // the one belonging to each term a participant takes.
        m_pLFDocument->PokeInt(Joint10YearTermOlderAge, age);
        m_pLFDocument->PokeInt(Joint20YearTermOlderAge, age);
      });
  // Each member's own birth date gives its age here, not the participant the page has in hand.
  const LONG effective = static_cast<LONG>(m_pLFDocument->PeekJulian(EffectiveDate));
  // These are field ids, not values: `member`, `duration` are read from the participant,
  // `jointAge` and `riderDuration` from the document.
  struct Term {
    int member, duration, jointAge, riderDuration;
  };
  const Term terms[] = {
      {TakesTheJoint10YearTermRider, Joint10YearTermOfTheParticipant, Joint10YearTermOlderAge, Joint10YearTermDuration},
      {TakesTheJoint20YearTermRider, Joint20YearTermOfTheParticipant, Joint20YearTermOlderAge, Joint20YearTermDuration}};
  set->Rewind();
  while (set->Skip(1)) {
    for (const Term& t : terms) {
      if (!set->PeekInt(t.member)) continue;
      int d = set->PeekInt(t.duration);
      // A stored duration of 0 or 100 is replaced by the years left until the older member is 85:
      // 35 when that member is 50.
      if (d == 0 || d == 100) d = 85 - highest;
      const int own = CalcAgeNearestBirthday(static_cast<LONG>(set->PeekJulian(DateOfBirth)), effective);
      const int age = std::max(m_pLFDocument->PeekInt(t.jointAge), own);
      // The term may not run past age 85. At age 50 a duration of 40 exceeds the 35 years left, so
      // 35 goes into the document's rider duration and the participant's field is not written; a
      // duration of 20 fits and is stored with the participant.
      if (85 - age < d) m_pLFDocument->PokeInt(t.riderDuration, 85 - age);
      else set->PokeInt(t.duration, d);
    }
    set->Flush();
  }
  if (valid) set->Goto(at);
}
