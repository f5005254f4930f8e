// The children of the multiple-children critical-illness rider: entered one at a time, kept as an image in the
// participant's blob 6161 and written back after every change.
#include <algorithm>
#include <string>

#include "ClipBuffer.h"
#include "DDialogContext.h"
#include "DEdits.h"
#include "DQueryLists.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GULSubDialogs.h"
#include "GULValidator.h"
#include "ULDOCUM.h"
#include "ulsym.h"

namespace {

// Shared by the age test and its message, so the limit shown is the limit applied.
constexpr int kMaxAge = 17;

// Two values count as an empty date, TJulian::NoDate and 0; both must be tested before any age is
// worked out.
bool IsNoDate(LONG date) { return date == TJulian::NoDate || date == 0; }

// Copies a whole record through a memory image, reset between writing and reading. If the source
// can't be written, the target is left alone. Callers that need a certain id in the target assign
// it after the copy.
void CopyRecord(DDataManager* from, DDataManager* to) {
  DBinaryClipBuffer image(1, 1);
  if (!from->PutInClipBuffer(image)) return;
  image.Reset();
  to->GetFromClipBuffer(image);
}

}  // namespace

const char* GULChildDlg::szTemplate =
    "@Font('Arial',8)  @truncate(~UL_IS_CHILDLASTNAME,0,20)  @GoXY(1.8,@YPos()) @truncate(~UL_IS_CHILDFIRSTNAME,0,15)  "
    "@GoXY(3.7,@YPos()) @DateFormat(UL_II_CHILDDOB,\"\")";

// ---- the validator

int GULChildVal::AvailabilityTest(DContext& context) {
  if (!m_pDialog) return DValidator::AvailabilityTest(context);
  const bool editing = m_pDialog->m_iMode == GULChildDlg::kEditing;
  switch (context.GetId()) {
    case ulsym::DeleteChild: case ulsym::EditChild: return m_pDialog->FindSelected() ? avail::Shown : avail::Greyed;
    case ulsym::AddChild: return editing ? avail::Hidden : avail::Shown;
    case ulsym::SaveChild: return editing ? avail::Shown : avail::Hidden;
    case ulsym::AbortChildEntry: return editing ? avail::Shown : avail::Greyed;
    default: return avail::Shown;
  }
}

int GULChildVal::ValidationTest(DContext& context) {
  if (!m_pDialog) return 0;
  const int mode = m_pDialog->m_iMode;
  // Entry fields are tested only while a child is being added or saved. The buttons therefore set
  // the mode before ValidateAll; in the other modes blank names don't hold up the dialog.
  if (mode != GULChildDlg::kAdding && mode != GULChildDlg::kEditing) return 0;
  switch (context.GetId()) {
    case ulsym::Age_6153: {
      // Ages 0 to 17 pass; 18 gives -4 and -1 gives -3.
      const int age = context.PeekInt();
      if (age > kMaxAge) return -4;
      if (age < 0) return -3;
      return 0;
    }
    case ulsym::FirstName_6150: case ulsym::LastName_6151: return context.PeekString().empty() ? -5 : 0;
    case ulsym::BirthDate_6584: {
      const LONG birth = context.PeekJulian();
      // An empty birth date passes here. A date equal to the effective date passes too; one day
      // later fails.
      if (IsNoDate(birth)) return 0;
      return birth > static_cast<LONG>(PeekJulian(ulsym::EffectiveDate)) ? -4 : 0;
    }
    default: return 0;
  }
}

// The error code is ignored: an age that is too low and one that is too high share one message,
// which states both bounds, 0 and 17.
std::string GULChildVal::GetValidationError(DContext& context, int) {
  GULDocument* doc = m_pDialog ? m_pDialog->m_pDoc : nullptr;
  switch (context.GetId()) {
    case ulsym::BirthDate_6584: return GULValidator::MessageText(doc, 4703);
    case ulsym::Age_6153:
      return GULValidator::Format(GULValidator::MessageText(doc, 6462), {GULValidator::Arg(0), GULValidator::Arg(kMaxAge)});
    case ulsym::FirstName_6150: case ulsym::LastName_6151: return GULValidator::MessageText(doc, 6463);
    default: return DValidator::GetValidationError(context, 0);
  }
}

// ---- the dialog

GULChildDlg::GULChildDlg(GULDocument* document, TWindow* parent, DRec* participant, DRecSet* participants)
    : ulchild::ValidatorHolder{std::make_unique<GULChildVal>(this)},
      DDialog(document, parent, "UL_ChildMultipleCI", m_pChildVal.get(), nullptr),
      m_pDoc(document),
      m_Child(LoadSymTable("ULMULTIPLECHILD"), document ? document->GetUL() : nullptr, 0),
      m_Children(LoadSymTable("ULMULTIPLECHILD"), nullptr),
      m_pParticipant(participant),
      m_pParticipants(participants) {
  // ValidationTest peeks the effective date through the validator itself, so the document is
  // registered there as a data manager.
  if (m_pDoc) m_pChildVal->RegisterDataManager(m_pDoc);
}

GULChildDlg::~GULChildDlg() {
  // The destructor body runs before the bases are destroyed, so the validator held by
  // ValidatorHolder still exists here.
  if (m_pDoc) m_pChildVal->UnRegisterDataManager(m_pDoc);
}

long GULChildDlg::EffectiveDate() const { return m_pDoc ? static_cast<LONG>(m_pDoc->PeekJulian(ulsym::EffectiveDate)) : 0; }

// Gives the years until the youngest child reaches 21. Ages 3 and 10 give 18 and 11, so the result
// is 18; with no children it is 21. It overwrites m_Child and moves the cursor of m_Children, so
// it must not run in the middle of an entry.
int GULChildDlg::GetMaxYearsTo21(GULChildDlg& dialog) {
  int most = 21;
  bool any = false;
  DMemRecSet& children = dialog.m_Children;
  for (bool more = children.Rewind() && children.Skip(1); more && children.Valid(); more = children.Skip(1)) {
    CopyRecord(&children, &dialog.m_Child);
    const int years = 21 - dialog.m_Child.PeekInt(ulsym::Age_6153);
    // The first child replaces the starting 21. Otherwise max would keep 21 for any child older
    // than 0.
    most = any ? std::max(most, years) : years;
    any = true;
  }
  return most;
}

// A selection of -1 means no child. On success m_Children is left on the selected child, and the
// callers read, copy or delete that current record.
bool GULChildDlg::FindSelected() {
  const long id = PeekLong(ulsym::ChildSelected);
  return id >= 0 && m_Children.Rewind() && m_Children.Goto(id) && m_Children.Valid();
}

// Writes the children in two steps: the whole set goes as one image into the participant's record,
// then that record goes into the participants set. Without the second step, a later reload from
// the set would bring back the old children.
void GULChildDlg::Store() {
  if (!m_pParticipant) return;
  m_Children.Rewind();
  DBlobClipBuffer image(1, 1);
  m_Children.PutAllInClipBuffer(image);
  image.Reset();
  m_pParticipant->Poke(ulsym::Children, image);
  if (!m_pParticipants || !m_pParticipants->Goto(m_pParticipant->GetId())) return;
  CopyRecord(m_pParticipant, m_pParticipants);
  m_pParticipants->Flush();
}

void GULChildDlg::LoadChildren() {
  // Emptied first, so a participant without a stored image starts with an empty list.
  m_Children.Zap();
  DBlobClipBuffer image(1, 1);
  if (m_pParticipant && m_pParticipant->Request(ulsym::Children, image)) {
    image.Reset();
    if (image.GetBytesUsed() != 0) m_Children.GetAllFromClipBuffer(image);
  }
  m_Children.Rewind();
}

void GULChildDlg::Refill() {
  if (m_pChildList) m_pChildList->Refill();
}

void GULChildDlg::React(int id) {
  if (DDialogContext* c = GetContext(id)) {
    DDialogContext copy = *c;
    ControlChange(copy);
  }
}

void GULChildDlg::SetAgeFromBirth() {
  const LONG birth = static_cast<LONG>(PeekJulian(ulsym::BirthDate_6584));
  // An empty birth date gives age 0, not an age counted from a meaningless date.
  PokeInt(ulsym::Age_6153, IsNoDate(birth) ? 0 : CalcAgeNearestBirthday(birth, EffectiveDate()));
}

void GULChildDlg::EditSelected() {
  m_iMode = kEditing;
  if (FindSelected()) {
    // The id is remembered because the list selection can move before Save, which writes to this
    // child and not to the selected one.
    m_lEditedId = m_Children.GetIndex();
    CopyRecord(&m_Children, &m_Child);
    m_Child.AssignId(m_lEditedId);
    TransferAllToControls();
  }
  React(ulsym::ChildSelected);
}

TWindow* GULChildDlg::MakeControl(DDialogContext& context) {
  if (context.Valid() && context.GetId() == ulsym::ChildSelected) {
    auto* list = new DQueryListBox(context);
    list->SetDataSource(&m_Children);
    list->SetTemplate(szTemplate);
    return list;
  }
  return DDialog::MakeControl(context);
}

void GULChildDlg::SetupControl(DDialogContext& context) {
  DDialog::SetupControl(context);
  switch (context.GetId()) {
    case ulsym::ChildAge: context.SetPattern(0x110000); break;
    case ulsym::Age_6153: context.SetPattern(editwidth::kAge); break;
    case ulsym::ChildSelected: {
      // The children are loaded before the list is filled, and the selection starts at -1 so that
      // no child counts as chosen.
      LoadChildren();
      m_pChildList = dynamic_cast<DQueryListBox*>(context.GetControlObject());
      if (m_pChildList) {
        m_pChildList->SetDataSource(&m_Children);
        m_pChildList->SetTemplate(szTemplate);
      }
      PokeLong(ulsym::ChildSelected, -1);
      TransferAllToControls();
      break;
    }
    // The date starts at the effective date, not empty, so Add takes the age from the date unless
    // the user clears it.
    case ulsym::BirthDate_6584: PokeJulian(ulsym::BirthDate_6584, TJulian(EffectiveDate())); break;
    default: break;
  }
}

void GULChildDlg::ControlChange(DDialogContext& context) {
  DDialog::ControlChange(context);
  if (context.GetId() != ulsym::ChildSelected) return;
  // The controls are refreshed from the data after the base has handled the new selection, and the
  // base then runs once more on the refreshed state.
  TransferAllToControls();
  DDialog::ControlChange(context);
}

bool GULChildDlg::BnClicked(DDialogContext& context) {
  switch (context.GetId()) {
    case ulsym::AddChild: {
      const LONG birth = static_cast<LONG>(PeekJulian(ulsym::BirthDate_6584));
      // The birth date wins over the age. Only when the date is empty is it worked out from the
      // age entered; otherwise the age is overwritten.
      if (IsNoDate(birth)) PokeJulian(ulsym::BirthDate_6584, TJulian(CalcBirthdayNearestAge(PeekInt(ulsym::Age_6153), EffectiveDate())));
      else PokeInt(ulsym::Age_6153, CalcAgeNearestBirthday(birth, EffectiveDate()));
      m_iMode = kAdding;
      TransferAllFromControls();
      if (ValidateAll()) {
        m_Children.Append();
        // The new record's id is taken before the copy and assigned again after it, so the child
        // keeps its own id whatever the copied image holds.
        const long id = m_Children.GetIndex();
        CopyRecord(&m_Child, &m_Children);
        m_Children.AssignId(id);
        m_Children.Flush();
        Store();
        Refill();
      }
      m_iMode = kIdle;
      return true;
    }
    case ulsym::EditChild:
      SetAgeFromBirth();
      EditSelected();
      return true;
    case ulsym::SaveChild:
      SetAgeFromBirth();
      TransferAllFromControls();
      if (ValidateAll()) {
        // Into the child that Edit loaded, whatever the list selects now.
        if (m_lEditedId >= 0 && m_Children.Rewind() && m_Children.Goto(m_lEditedId) && m_Children.Valid()) {
          CopyRecord(&m_Child, &m_Children);
          m_Children.AssignId(m_lEditedId);
          m_Children.Flush();
        }
        m_lEditedId = -1;
        TransferAllToControls();
        Store();
        Refill();
      }
      m_iMode = kIdle;
      return true;
    case ulsym::AbortChildEntry:
      // The mode and the edited id are cleared before the two buttons react, so they see the idle
      // state. m_Children isn't written, so the stored child stays as it was.
      m_iMode = kIdle;
      m_lEditedId = -1;
      React(ulsym::SaveChild);
      React(ulsym::AddChild);
      return true;
    case ulsym::DeleteChild:
      m_iMode = kDeleting;
      if (FindSelected()) {
        // Deleting the child that is being edited also drops it as the target of Save.
        if (m_Children.GetIndex() == m_lEditedId) m_lEditedId = -1;
        m_Children.Delete();
        Refill();
      }
      TransferAllToControls();
      Store();
      m_iMode = kIdle;
      return true;
    default: return false;
  }
}

void GULChildDlg::DoubleClick(DDialogContext& context) {
  if (context.GetId() == ulsym::ChildSelected) EditSelected();
}
