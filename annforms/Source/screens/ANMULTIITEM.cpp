// The list page base: one record of the proposal's set edited at a time in the fields below the list, the rule
// set locked on the set's table while a record is in edit (its results pushed, and popped on Save or Abort), the
// set sorted by date after each Save, and the whole set put back from the copy on Cancel.
#include "ANDOCUM.h"
#include "ClipBuffer.h"
#include "DQueryLists.h"
#include "ANSetOrder.h"
#include "GANListPages.h"
#include "GANRuleFcts.h"
#include "GANRuleSet.h"
#include "ansym.h"
#include "sharedforms/GGridDialogs.h"
#include "win32/msgbox.h"

namespace {
enum : int { txtMessage = 1250, txtSaveOrAbort = 14064, txtBlankDate = 14069, txtReview = 14111 };
enum : int {
  btnAdd = ansym::AddButtonMultipleItemPages, btnEdit = ansym::EditButtonMultipleItemPages,
  btnDelete = ansym::DeleteButtonMultipleItemPages, btnSave = ansym::SaveButtonMultipleItemPages,
  btnAbort = ansym::AbortButtonMultipleItemPages, lstItems = ansym::ListMultipleItemPages
};
}  // namespace

// m_Copy gets only the record layout of the named table here. CmCancel later writes whatever rows
// it holds over the whole set, so it must hold the opening rows by then.
GMultiItemDialog::GMultiItemDialog(GANDocument* document, TWindow* parent, const char* resourceName,
                                   DValidator* validator, const char* table, int ruleTable)
    : GANProposalDialog(document, parent, resourceName, validator),
      m_Copy(LoadSymTable(table), nullptr),
      m_iRuleTable(ruleTable) {}

GMultiItemDialog::~GMultiItemDialog() = default;

DEFINE_RESPONSE_TABLE1(GMultiItemDialog, GANProposalDialog)
  EV_COMMAND(IDCANCEL, CmCancel),
END_RESPONSE_TABLE;

TWindow* GMultiItemDialog::MakeControl(DDialogContext& context) {
  if (context.GetId() == lstItems) return new GQueryListBox(context, GetRuleSet(), m_iRuleTable, StatusField());
  return GANProposalDialog::MakeControl(context);
}

// Other controls stop after the base set-up. m_pList stays null if the list is of another class,
// and the other methods then fall back on m_lSelected.
void GMultiItemDialog::SetupControl(DDialogContext& context) {
  GANProposalDialog::SetupControl(context);
  if (context.GetId() != lstItems) return;
  m_pList = dynamic_cast<DQueryListBox*>(context.GetControlObject());
  if (!m_pList) return;
  m_pList->SetDataSource(m_pSet);
  m_pList->SetItemHeightFixed(13);
  m_pList->SetTemplate(RowTemplate());
  m_pList->Refill();
}

void GMultiItemDialog::Refill() {
  if (m_pList && m_pList->HWindow) m_pList->Refill();
}

// While the list has a window, its own selection decides; m_lSelected serves only before that or
// after it. The item data of a row is the record's id, not its position, and -1 means no record.
long GMultiItemDialog::SelectedId() const {
  if (m_pList && m_pList->HWindow) {
    const int at = m_pList->GetSelIndex();
    return at < 0 ? -1 : static_cast<long>(m_pList->GetItemData(at));
  }
  return m_lSelected;
}

// A negative id clears the selection. The id is looked up among the rows' item data, since the row
// of a record changes when the set is sorted.
void GMultiItemDialog::Select(long id) {
  m_lSelected = id;
  if (m_pList && m_pList->HWindow) m_pList->SetSelection(id < 0 ? -1 : m_pList->FindItemData(static_cast<unsigned long>(id)));
}

void GMultiItemDialog::Tell(const std::string& text) {
  const std::string caption = Message(txtMessage);
  if (HWindow) EnableWindow(false);
  MessageBoxExA(HWindow, text.c_str(), caption.empty() ? "SH0016 Message" : caption.c_str(), MB_OK, 0);
  if (HWindow) EnableWindow(true);
}

// Returns true when the date was refused, so a caller must stop on true. Both TJulian::NoDate and
// 0 count as blank.
bool GMultiItemDialog::RefuseBlankDate(int date) {
  const long day = PeekJulian(date);
  if (day != TJulian::NoDate && day != 0) return false;
  Tell(Message(txtBlankDate) + "\n" + Message(txtReview));
  if (HWindow) SetFocusToControl(date);
  return true;
}

bool GMultiItemDialog::CanChangeItem() { return m_pSet && m_pSet->GetRecordCount() > 0 && SelectedId() >= 0; }

// Despite the name, 0 means usable and 1 means not. While a record is in edit, Save and Abort give
// 0 while Add, Edit, Delete and the list give 1, so the selection cannot move off the record being
// edited.
int GMultiItemDialog::IsItemControlEnabled(int id) {
  switch (id) {
    case btnAdd: return !m_bEditMode && CanAddItem() ? 0 : 1;
    case btnEdit:
    case btnDelete: return !m_bEditMode && CanChangeItem() ? 0 : 1;
    case btnSave:
    case btnAbort: return m_bEditMode ? 0 : 1;
    case lstItems: return m_bEditMode ? 1 : 0;
    default: break;
  }
  auto* validator = dynamic_cast<GANValidator*>(GetValidator());
  return validator ? validator->AvailabilityCheck(id) : 0;
}

int GMultiItemDialog::AvailabilityTest(DDialogContext& context) {
  auto* validator = dynamic_cast<GANValidator*>(GetValidator());
  const int id = context.GetId();
  const int readOnly = validator ? validator->ReadOnlyMinAvailability(id) : 0;
  // The higher value is the stricter one: a read-only level of 1 against an edit state of 0 gives
  // 1, so neither source can loosen the other.
  return std::max(readOnly, IsItemControlEnabled(id));
}

bool GMultiItemDialog::AddItem() {
  GRuleSet* rules = GetRuleSet();
  Select(-1);
  m_bEditMode = true;
  if (rules) {
    // From here the rules work on the pushed state until SaveItem or AbortItem pops the results
    // and unlocks the table, so both ways out must keep these calls paired.
    rules->LockOnTable(m_iRuleTable);
    rules->PushResults();
  }
  m_bNewItem = true;
  SetupNewItem();
  TransferAllToControls();
  if (rules) rules->ValidateScreen();
  return true;
}

bool GMultiItemDialog::EditItem() {
  if (!m_pSet) return false;
  const long id = SelectedId();
  m_pSet->Rewind();
  if (id < 0 || !m_pSet->Goto(id)) return false;
  // The fields work on m_pRecord, a copy. The set's own record stays as it was until SaveItem, and
  // the id assigned below is how SaveItem finds it again.
  GANRec::CopyCurrent(*m_pSet, *m_pRecord);
  m_pRecord->AssignId(id);
  GRuleSet* rules = GetRuleSet();
  if (rules) {
    rules->PushResults();
    rules->LockOnTable(m_iRuleTable);
  }
  TransferAllToControls();
  // In a read-only proposal the record is shown but edit mode stays off, so Save and Abort remain
  // unavailable.
  m_bEditMode = PeekInt(ansym::ReadOnlyProposal) == 0;
  m_bNewItem = false;
  if (rules) rules->ValidateScreen();
  return true;
}

// Returns true even when there is nothing to delete. The rule set is told the id after the record
// has left the set, and the selection is cleared so that m_lSelected does not keep a deleted id.
bool GMultiItemDialog::DeleteItem() {
  if (!m_pSet) return true;
  const long id = SelectedId();
  m_pSet->Rewind();
  if (id < 0 || !m_pSet->Goto(id)) return true;
  m_pSet->Delete();
  if (GRuleSet* rules = GetRuleSet()) rules->RecordDelete(m_iRuleTable, static_cast<int>(id));
  Select(-1);
  Refill();
  TransferAllToControls();
  return true;
}

bool GMultiItemDialog::SaveItem() {
  if (!m_pSet) return false;
  GRuleSet* rules = GetRuleSet();
  m_bEditMode = false;
  TransferAllFromControls();
  if (m_bNewItem) {
    m_pSet->Append();
    m_pRecord->AssignId(m_pSet->GetIndex());
    // AddItem took the lock before the record was in the set, so the lock is released and taken
    // again once the record is appended and has its id.
    if (rules) {
      rules->UnlockTable();
      rules->LockOnTable(m_iRuleTable);
    }
  } else {
    m_pSet->Goto(m_pRecord->GetId());
  }
  // The record travels as an image: written to the buffer, the buffer reset to be read from its
  // start, then loaded over the set's current record. The Append or Goto above chose that record,
  // and Flush stores it.
  DBinaryClipBuffer image(1, 1);
  m_pRecord->PutInClipBuffer(image);
  image.Reset();
  m_pSet->GetFromClipBuffer(image);
  m_pSet->Flush();
  m_pRecord->AssignId(m_pSet->GetIndex());
  // The id is kept before sorting and clearing the fields, so the saved record can be selected by
  // id wherever its row ends up.
  const long saved = m_pRecord->GetId();
  SortItems();
  if (rules) {
    // The results from before the edit come back first; only then is the table reported as
    // changed, so that the change acts on them and not on results about to be dropped.
    rules->PopResults();
    rules->TableChange(m_iRuleTable);
    rules->UnlockTable();
  }
  Refill();
  ClearItemControls();
  m_lSelected = saved;
  SelectCurrentItem();
  m_bNewItem = false;
  return true;
}

// The set needs no undoing, because SaveItem is where a new record is appended or an edited one is
// written back. Only the flags, the fields and the rule state are put back.
bool GMultiItemDialog::AbortItem() {
  m_bEditMode = false;
  m_bNewItem = false;
  ClearItemControls();
  if (GRuleSet* rules = GetRuleSet()) {
    rules->UnlockTable();
    rules->PopResults();
  }
  return true;
}

void GMultiItemDialog::SelectCurrentItem() {
  const long id = m_pRecord ? m_pRecord->GetId() : -1;
  if (!m_pList || !m_pList->HWindow) {
    m_lSelected = id;
    return;
  }
  const int row = m_pList->FindItemData(static_cast<unsigned long>(id));
  // A record with no row leaves both the list's selection and m_lSelected as they were.
  if (row < 0) return;
  m_pList->SetSelection(row);
  m_lSelected = id;
  // Setting the selection from code does not by itself read the list, so its value is transferred
  // as well.
  TransferFromControl(lstItems);
}

void GMultiItemDialog::SortItems() {
  if (m_pSet) an_screens::SortByDate(*m_pSet, [this] { return IsInDateOrder(); });
}

// An open edit refuses at once, before any control is checked. With no window there are no
// controls to ask, and the page passes.
bool GMultiItemDialog::ValidateAll() {
  if (m_bEditMode) {
    Tell(Message(txtSaveOrAbort));
    return false;
  }
  if (!HWindow) return true;
  // The handles are gathered before validation starts, so that messages or focus changes during a
  // check cannot disturb the walk over the children.
  std::vector<HWND> windows;
  ForEach([&](TWindow& child) {
    if (child.HWindow && ::IsWindow(child.HWindow)) windows.push_back(child.HWindow);
  });
  for (HWND w : windows) {
    DDialogContext* context = GetContext(w);
    // Controls that are unavailable are skipped: the user could not correct a value there.
    if (!context || AvailabilityTest(*context) != 0) continue;
    if (GetValidator() && !GetValidator()->Validate(*context, this)) {
      SetFocusToControl(w);
      return false;
    }
  }
  return true;
}

void GMultiItemDialog::ControlChange(DDialogContext& context) {
  const int id = context.GetId();
  // Save and Abort become unavailable once the edit ends, so the focus leaves them before the
  // click is handled.
  if ((id == btnSave || id == btnAbort) && HWindow) SetFocusToControl(btnAdd);
  GANProposalDialog::ControlChange(context);
}

bool GMultiItemDialog::BnClicked(DDialogContext& context) {
  switch (context.GetId()) {
    case btnAdd: return AddItem();
    case btnEdit: return EditItem();
    case btnDelete: return DeleteItem();
    case btnSave: return SaveItem();
    case btnAbort: return AbortItem();
    default: return GANProposalDialog::BnClicked(context);
  }
}

bool GMultiItemDialog::CanClose() {
  if (!GANProposalDialog::CanClose()) return false;
  UpdateTotals();
  return true;
}

void GMultiItemDialog::CmCancel() {
  // An open edit is aborted first, which releases the table lock and pops the rule results before
  // the rows under them are replaced.
  if (m_bEditMode) AbortItem();
  if (m_pSet) {
    DBlobClipBuffer rows(1, 1);
    m_Copy.PutAllInClipBuffer(rows);
    rows.Reset();
    m_pSet->GetAllFromClipBuffer(rows);
  }
  DDialog::CmCancel();
}
