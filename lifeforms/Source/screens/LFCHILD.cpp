// The children of the multiple-children critical-illness rider: the child's entry fields on a record of their
// own, the list of children kept in the participant's field 50615 and written back after every change, the
// buttons by mode, the checks of a child and the rider's duration.
#include "ClipBuffer.h"
#include "DControls.h"
#include "DDialogContext.h"
#include "DEdits.h"
#include "DQueryLists.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GLFView.h"
#include "LFDOCUM.h"
#include "lfsym.h"

using namespace lfsym;

namespace {

// Message ids that GetValidationError hands to the document's MessageText together with an English
// fallback.
enum { txtAge = 50630, txtBirth = 17066, txtName = 50631 };
// With the highest accepted age of 17, the rider still runs 21 - 17 = 4 years, so an accepted age
// cannot give a duration of zero or less.
constexpr int kMaxChildAge = 17, kRiderYears = 21;

// The fields that InitControl binds to the child record instead of leaving them to the base
// binding. An entry field added for the child has to be listed here too, or it is bound by the
// base.
bool IsChildField(int id) {
  return id == FirstNameOfTheChild || id == LastNameOfTheChild || id == AgeOfTheChild || id == BirthDateOfTheChild;
}

}  // namespace

// The names go into the line as their display text (~), so a name is shown as typed, never read as a command.
const char* GLFChildDlg::LineTemplate() {
  return "@Font('Arial',8)  @truncate(~ChildLastName,0,20)  @GoXY(1.8,@YPos()) "
         "@truncate(~ChildFirstName,0,15)  @GoXY(3.7,@YPos()) @DateFormat(ChildBirthDate,\"\")";
}

DEFINE_RESPONSE_TABLE1(GLFChildDlg, DDialog)
END_RESPONSE_TABLE;

// The single child and the list are built on the same symbol table, which lets Load, Add, Save and
// getChildDuration copy a whole record between them as one clip-buffer image.
GLFChildDlg::GLFChildDlg(DDialog* parent, GLFDocument* document, DRec* participant, DRecSet* participants,
                         const char* resourceName)
    : DDialog(document, parent, resourceName, &m_Val, nullptr),
      m_Child(LoadSymTable("LFMULTIPLECHILD"), nullptr, 0),
      m_Children(LoadSymTable("LFMULTIPLECHILD"), nullptr),
      m_pParticipant(participant),
      m_pParticipants(participants),
      m_pLFDocument(document),
      m_Val(this) {
  // Undone in the destructor by the matching UnRegisterDataManager; both are skipped when there is
  // no document.
  if (document) m_Val.RegisterDataManager(document);
}

// The window goes first: its controls hand their last values to the child record while it still lives.
GLFChildDlg::~GLFChildDlg() {
  if (HWindow) Destroy(IDCANCEL);
  if (m_pLFDocument) m_Val.UnRegisterDataManager(m_pLFDocument);
}

// The base's binding, with the child's own fields looked up in the child record first (the participant holds
// the age of the child too).
bool GLFChildDlg::InitControl(int id, HWND window) {
  if (!IsChildField(id)) return DDialog::InitControl(id, window);
  return BindControl(window, &m_Child, m_Child.GetSymTable() ? m_Child.GetSymTable()->Lookup(id) : nullptr);
}

// SetupControl casts this control to DQueryListBox. With another control type m_pList would stay
// null, and Refill would rewind the records without refreshing the list on screen.
TWindow* GLFChildDlg::MakeControl(DDialogContext& context) {
  if (context.Valid() && context.GetId() == ListOfChildren) return new DQueryListBox(context);
  return DDialog::MakeControl(context);
}

void GLFChildDlg::SetupControl(DDialogContext& context) {
  DDialog::SetupControl(context);
  switch (context.GetId()) {
    case ListOfChildren: {
      m_pList = dynamic_cast<DQueryListBox*>(context.GetControlObject());
      // The children are read and rewound before the list box gets them as its data source, so its
      // first fill sees the stored rows from the top.
      if (m_pParticipant && m_pLFDocument) m_pLFDocument->ReadChildren(m_pParticipant, m_Children);
      m_Children.Rewind();
      if (m_pList) {
        m_pList->SetDataSource(&m_Children);
        m_pList->SetTemplate(LineTemplate());
      }
      TransferAllToControls();
      break;
    }
    case AgeOfTheChild: context.SetPattern(editwidth::kAge); break;
    case SpinnerOfTheChildsAge: context.SetPattern(0x110000); break;
    case BirthDateOfTheChild:
      // The birth date starts at the proposal's effective date, so it is normally set when Add
      // looks at it, and Add then works out the age from the date.
      if (m_pLFDocument) PokeJulian(BirthDateOfTheChild, m_pLFDocument->PeekJulian(EffectiveDate));
      break;
    default: break;
  }
}

// Gives -1 when the list has no context; IsChild refuses negative ids, so callers need no separate
// test for an empty selection.
long GLFChildDlg::Selected() {
  DDialogContext* list = GetContext(ListOfChildren);
  return list ? list->PeekLong() : -1;
}

bool GLFChildDlg::IsChild(long id) { return id >= 0 && m_Children.RecordExists(id); }

// Works in two steps: the children go into the participant record, then that record's image
// replaces the row with the same index in the participant set. Without a set, or when the row is
// not found, only the participant record is updated.
void GLFChildDlg::saveChildren() {
  if (!m_pParticipant || !m_pLFDocument) return;
  m_pLFDocument->WriteChildren(m_pParticipant, m_Children);
  if (!m_pParticipants || !m_pParticipants->Goto(m_pParticipant->GetIndex())) return;
  DBinaryClipBuffer image(1, 1);
  m_pParticipant->PutInClipBuffer(image);
  image.Reset();
  m_pParticipants->GetFromClipBuffer(image);
  m_pParticipants->Flush();
}

void GLFChildDlg::Refill() {
  m_Children.Rewind();
  if (m_pList) m_pList->Refill();
}

// Copies the chosen row into the child record. The row's id is assigned as well because Save later
// uses m_Child.GetIndex() to find the row to overwrite.
void GLFChildDlg::Load(long id) {
  if (!IsChild(id) || !m_Children.Goto(id)) return;
  DBinaryClipBuffer image(1, 1);
  m_Children.PutInClipBuffer(image);
  image.Reset();
  m_Child.GetFromClipBuffer(image);
  m_Child.AssignId(id);
}

void GLFChildDlg::ControlChangeOn(int id) {
  if (DDialogContext* c = GetContext(id)) ControlChange(*c);
}

// Fills in whichever of age and birth date is missing, validates, and appends the child as a new
// row. A refused child leaves the list and the participant unchanged.
void GLFChildDlg::Add() {
  const LONG effective = m_pLFDocument ? static_cast<LONG>(m_pLFDocument->PeekJulian(EffectiveDate)) : 0;
  TransferAllFromControls();
  const LONG birth = static_cast<LONG>(m_Child.PeekJulian(BirthDateOfTheChild));
  // Both 0x80000000 and 0 count as no birth date. Then the date is derived from the age; otherwise
  // the date wins and replaces any age that was typed.
  if (birth == static_cast<LONG>(0x80000000) || birth == 0)
    PokeJulian(BirthDateOfTheChild, TJulian(CalcBirthdayNearestAge(m_Child.PeekInt(AgeOfTheChild), effective)));
  else
    PokeInt(AgeOfTheChild, CalcAgeNearestBirthday(birth, effective));
  // Must be set before ValidateAll, because ValidationTest passes every field unless the mode is
  // adding or editing.
  m_iMode = kAdding;
  TransferAllFromControls();
  if (ValidateAll()) {
    DBinaryClipBuffer image(1, 1);
    m_Child.PutInClipBuffer(image);
    image.Reset();
    m_Children.Append();
    // The new row's id is noted before the image is loaded over the row and assigned again
    // afterwards, so the row does not depend on the id of the entry record.
    const long id = m_Children.GetIndex();
    m_Children.GetFromClipBuffer(image);
    m_Children.AssignId(id);
    m_Children.Flush();
    saveChildren();
    Refill();
  }
  m_iMode = kIdle;
}

// The mode changes first, so that availability tests run by the later calls already see an edit in
// progress.
void GLFChildDlg::Edit() {
  m_iMode = kEditing;
  Load(Selected());
  TransferAllToControls();
  ControlChangeOn(ListOfChildren);
}

// The age is recomputed from the birth date here, with no path from age to date as in Add.
// ValidateAll relies on the editing mode set by Edit, which is why the mode returns to idle only
// at the end, after success or refusal alike.
void GLFChildDlg::Save() {
  const LONG effective = m_pLFDocument ? static_cast<LONG>(m_pLFDocument->PeekJulian(EffectiveDate)) : 0;
  TransferAllFromControls();
  PokeInt(AgeOfTheChild, CalcAgeNearestBirthday(static_cast<LONG>(m_Child.PeekJulian(BirthDateOfTheChild)), effective));
  TransferAllFromControls();
  if (ValidateAll()) {
    const long id = m_Child.GetIndex();
    // The row is overwritten in place under its old id, so an edited child keeps its identity in
    // the list.
    if (IsChild(id) && m_Children.Goto(id)) {
      DBinaryClipBuffer image(1, 1);
      m_Child.PutInClipBuffer(image);
      image.Reset();
      m_Children.GetFromClipBuffer(image);
      m_Children.AssignId(id);
      m_Children.Flush();
    }
    TransferAllToControls();
    saveChildren();
    Refill();
  }
  m_iMode = kIdle;
}

void GLFChildDlg::Delete() {
  m_iMode = kDeleting;
  const long id = Selected();
  if (IsChild(id) && m_Children.Goto(id)) m_Children.Delete();
  Refill();
  TransferAllToControls();
  saveChildren();
  m_iMode = kIdle;
}

// Nothing is written back: the list row still holds the values from before the edit. The two
// buttons are run through ControlChange because their availability depends on the mode.
void GLFChildDlg::Abort() {
  m_iMode = kIdle;
  ControlChangeOn(SaveTheChild);
  ControlChangeOn(AddAChild);
}

bool GLFChildDlg::BnClicked(DDialogContext& context) {
  switch (context.GetId()) {
    case AddAChild: Add(); return true;
    case EditTheChild: Edit(); return true;
    case SaveTheChild: Save(); return true;
    case DeleteTheChild: Delete(); return true;
    case AbortTheEdit: Abort(); return true;
    default: return false;
  }
}

void GLFChildDlg::DoubleClick(DDialogContext& context) {
  if (context.GetId() == ListOfChildren) Edit();
  else DDialog::DoubleClick(context);
}

void GLFChildDlg::ControlChange(DDialogContext& context) {
  DDialog::ControlChange(context);
  if (context.GetId() != ListOfChildren) return;
  TransferAllToControls();
  DDialog::ControlChange(context);
}

// The youngest child decides: ages 4 and 10 give 17 and 11 years, so the answer is 17. An empty
// list gives the full 21. The stored ages are used, not recomputed from birth dates, and the loop
// overwrites m_Child and moves the position in m_Children.
int GLFChildDlg::getChildDuration() {
  int longest = 0;
  for (bool more = m_Children.GoTop(); more && m_Children.Valid(); more = m_Children.Skip(1)) {
    DBinaryClipBuffer image(1, 1);
    m_Children.PutInClipBuffer(image);
    image.Reset();
    m_Child.GetFromClipBuffer(image);
    longest = std::max(longest, kRiderYears - m_Child.PeekInt(AgeOfTheChild));
  }
  return longest == 0 ? kRiderYears : longest;
}

// ---- the rules

int GLFChildVal::AvailabilityTest(DContext& context) {
  const int id = context.GetSym() ? context.GetSym()->GetId() : 0;
  const bool editing = m_pDialog->GetMode() == GLFChildDlg::kEditing;
  // An answer of 0 leaves a control usable, 1 grays it and 2 hides it. Add and Save take turns by
  // mode, while Abort, Delete and Edit stay visible and are only grayed.
  switch (id) {
    case AddAChild: return editing ? 2 : 0;
    case SaveTheChild: return editing ? 0 : 2;
    case AbortTheEdit: return editing ? 0 : 1;
    case DeleteTheChild: case EditTheChild: return m_pDialog->IsChild(m_pDialog->Selected()) ? 0 : 1;
    default: return DValidator::AvailabilityTest(context);
  }
}

int GLFChildVal::ValidationTest(DContext& context) {
  const int mode = m_pDialog->GetMode();
  // Outside adding and editing the entry fields may hold leftovers or blanks, so they are not
  // judged.
  if (mode != GLFChildDlg::kAdding && mode != GLFChildDlg::kEditing) return 0;
  const int id = context.GetSym() ? context.GetSym()->GetId() : 0;
  switch (id) {
    case AgeOfTheChild: {
      const int age = context.PeekInt();
      // Ages 0 and 17 both pass; 18 gives -4 and -1 gives -3.
      return age > kMaxChildAge ? -4 : age < 0 ? -3 : 0;
    }
    case BirthDateOfTheChild: {
      const long birth = static_cast<LONG>(context.PeekJulian());
      const long effective = static_cast<LONG>(PeekJulian(EffectiveDate));
      // A missing date passes, and so does a birth on the effective date itself; only a later one
      // is refused.
      return birth != static_cast<LONG>(0x80000000) && birth != 0 && birth > effective ? -4 : 0;
    }
    case FirstNameOfTheChild: case LastNameOfTheChild: return context.PeekString().empty() ? -5 : 0;
    default: return DValidator::ValidationTest(context);
  }
}

// The error code is not used: a child too old and a negative age get the same text, with the
// bounds 0 and 17 filled in from the constant the test applies.
std::string GLFChildVal::GetValidationError(DContext& context, int) {
  const int id = context.GetSym() ? context.GetSym()->GetId() : 0;
  GLFDocument* doc = m_pDialog->Doc();
  auto text = [&](int message, const char* fallback) {
    const std::string t = doc ? doc->MessageText(message, fallback) : std::string(fallback);
    return t;
  };
  switch (id) {
    case AgeOfTheChild:
      return GLFValidator::Format(text(txtAge, "Child age must be between %2d and %2d inclusive. Please review."),
                                  {0, kMaxChildAge});
    case BirthDateOfTheChild:
      return text(txtBirth, "Participant Birth Date cannot be later than the Vuvedezavidu Effective Date. Please review.");
    case FirstNameOfTheChild: case LastNameOfTheChild:
      return text(txtName, "Child First or Last Name cannot be blank. Please review.");
    default: return {};
  }
}
