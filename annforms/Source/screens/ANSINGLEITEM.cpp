// The single-record page base: one record of a set open at a time (new, loaded, or a copy that is appended),
// the rule set locked on the record's table and its results pushed while the record is open, the set sorted by
// date after each save and the caller's list refilled on the stored row. The page never puts the set back:
// what Save stored stays, and the caller asks WasSaved.
#include "ANDOCUM.h"
#include "ANSetOrder.h"
#include "ClipBuffer.h"
#include "DQueryLists.h"
#include "GANItemPages.h"
#include "GANRuleSet.h"
#include "ansym.h"
#include "win32/msgbox.h"

namespace {
// A caller either loads a row first or leaves the record new, then runs the page. SetupWindow
// locks the table and pushes the rule results, and SaveItem or AbortItem pops and unlocks them
// again, so each opened item ends through one of the two. The set and the record exchange data as
// binary images, and the record's id ties it to its row. The flags for new and copied items decide
// whether a save appends or rewrites.
enum : int {
  btnNext = ansym::NextButtonSingleItemPages, btnSave = ansym::SaveButtonSingleItemPages,
  btnAbort = ansym::AbortButtonSingleItemPages
};
enum : int { txtInvalidInput = 14119 };

// The set's current record copied into the record through a binary image.
void CopyInto(DRecSet& set, DRec& record) { GANRec::CopyCurrent(set, record); }
}  // namespace

GSingleItemDialog::GSingleItemDialog(GANDocument* document, TWindow* parent, const char* resourceName,
                                     DValidator* validator, const char*, int ruleTable, DQueryListBox* list)
    : GANProposalDialog(document, parent, resourceName, validator), m_pList(list), m_iRuleTable(ruleTable) {}

DEFINE_RESPONSE_TABLE1(GSingleItemDialog, GANProposalDialog)
  EV_COMMAND(IDCANCEL, AbortItem),
END_RESPONSE_TABLE;

void GSingleItemDialog::SetupWindow() {
  // The premium date is noted before anything on the page can change it, so that the old value
  // remains available.
  PokeJulian(ansym::PremiumDateBeforeTheChange, PeekJulian(ansym::PremiumDate));
  TransferAllToControls();
  GProposalDialog::SetupWindow();
  GRuleSet* rules = GetRuleSet();
  if (rules) {
    rules->LockOnTable(m_iRuleTable);
    rules->PushResults();
  }
  // A copy also counts as new, but it must keep the values LoadItemCopy brought in, so the
  // defaults are left out for it.
  if (m_bNew && !m_bCopy) SetupNewItem();
  TransferAllToControls();
  if (rules) rules->ValidateScreen();
}

// This must run before the page is executed, since SetupWindow reads the flag set here. A negative
// or missing row returns false and leaves the record as it was.
bool GSingleItemDialog::LoadItem(long row) {
  if (!m_pSet || !m_pRecord) return false;
  m_pSet->Rewind();
  if (row < 0 || !m_pSet->Goto(row)) return false;
  CopyInto(*m_pSet, *m_pRecord);
  m_pRecord->SetId(m_pSet->GetIndex());
  m_bNew = false;
  return true;
}

bool GSingleItemDialog::LoadItemCopy(long row) {
  if (!m_pSet || !m_pRecord) return false;
  m_pSet->Rewind();
  if (row < 0 || !m_pSet->Goto(row)) return false;
  m_bCopy = true;
  CopyInto(*m_pSet, *m_pRecord);
  // The record holds the source row's id just until SaveItem appends the copy and assigns the new
  // row's id.
  m_pRecord->SetId(m_pSet->GetIndex());
  m_bNew = true;
  return true;
}

bool GSingleItemDialog::SaveItem() {
  if (!m_pSet || !m_pRecord) return false;
  GRuleSet* rules = GetRuleSet();
  // The screen is validated while the results pushed for this item are still in place; they are
  // popped further down.
  if (rules) rules->ValidateScreen();
  m_bSaved = true;
  if (!m_bNew) {
    // The set may have moved since the record was loaded, and the image below is written to the
    // set's current row, so the stored row is found again first.
    m_pSet->Goto(m_pRecord->GetId());
  } else {
    ++m_iAppended;
    m_pSet->Append();
    m_pRecord->AssignId(m_pSet->GetIndex());
    if (rules) {
      // The lock is renewed after the append, when the new row is already part of the table.
      rules->UnlockTable();
      rules->LockOnTable(m_iRuleTable);
    }
  }
  DBinaryClipBuffer image(1, 1);
  m_pRecord->PutInClipBuffer(image);
  image.Reset();
  m_pSet->GetFromClipBuffer(image);
  m_pSet->Flush();
  m_pRecord->AssignId(m_pSet->GetIndex());
  // The stored record is no longer new: a second Save rewrites it.
  m_bNew = false;
  m_bCopy = false;
  SortItems();
  if (rules) {
    rules->PopResults();
    rules->TableChange(m_iRuleTable);
    rules->UnlockTable();
  }
  if (m_pList && m_pList->HWindow) m_pList->Refill();
  SelectCurrentItem();
  return true;
}

// SaveItem has popped the results and released the table, so NewItem can lock and push afresh for
// the next record. A failed save leaves the current record on the page.
bool GSingleItemDialog::SaveAndNewItem() {
  if (!SaveItem()) return false;
  if (m_pList && m_pList->HWindow) m_pList->Refill();
  NewItem();
  return true;
}

void GSingleItemDialog::NewItem() {
  if (GRuleSet* rules = GetRuleSet()) {
    rules->LockOnTable(m_iRuleTable);
    rules->PushResults();
  }
  SetupNewItem();
  TransferAllToControls();
  m_bNew = true;
  UpdateItemCaption();
}

void GSingleItemDialog::AbortItem() {
  // This is the counterpart of the lock and push made on opening. Nothing is written to the set
  // here, so the edits of the open record are dropped.
  if (GRuleSet* rules = GetRuleSet()) {
    rules->ValidateScreen();
    rules->PopResults();
    rules->TableChange(m_iRuleTable);
    rules->UnlockTable();
  }
  UpdateDocumentAfterItems();
  DDialog::CmCancel();
}

bool GSingleItemDialog::AbortClicked() {
  AbortItem();
  return true;
}

void GSingleItemDialog::SelectCurrentItem() {
  if (!m_pList || !m_pList->HWindow || !m_pRecord) return;
  const int row = m_pList->FindItemData(static_cast<unsigned long>(m_pRecord->GetId()));
  // A record without a row in the list leaves the present selection alone.
  if (row < 0) return;
  m_pList->SetSelection(row);
}

void GSingleItemDialog::SortItems() {
  if (m_pSet) an_screens::SortByDate(*m_pSet, [this] { return IsInDateOrder(); });
}

bool GSingleItemDialog::DateInOrder(int field) { return an_screens::DateInOrder(m_pSet, field); }

int GSingleItemDialog::GetItemAvailability(int id) {
  // The Next button serves a run of new items, so it is withheld while a stored one is edited or
  // when no further item may be added. The larger of the two values wins, so neither source can
  // loosen the other's restriction.
  const int own = id == btnNext && (!CanAddItem() || !m_bNew) ? 1 : 0;
  auto* validator = dynamic_cast<GANValidator*>(GetValidator());
  return std::max(own, validator ? validator->AvailabilityCheck(id) : 0);
}

int GSingleItemDialog::AvailabilityTest(DDialogContext& context) {
  auto* validator = dynamic_cast<GANValidator*>(GetValidator());
  const int id = context.GetId();
  const int value = std::max(validator ? validator->ReadOnlyMinAvailability(id) : 0, GetItemAvailability(id));
  return std::max(value, SolvedAmountAvailability(id));
}

bool GSingleItemDialog::BnClicked(DDialogContext& context) {
  switch (context.GetId()) {
    case btnNext: return SaveAndNewItem();
    case btnSave:
      if (SaveItem() && HWindow) CloseWindow(IDCANCEL);
      return true;
    case btnAbort:
      AbortClicked();
      return GANProposalDialog::BnClicked(context);
    default: return GANProposalDialog::BnClicked(context);
  }
}

bool GSingleItemDialog::CanClose() {
  if (!GANProposalDialog::CanClose()) return false;
  UpdateDocumentAfterItems();
  return true;
}

void GSingleItemDialog::Refuse(const std::string& text, int focus) {
  const std::string caption = Message(txtInvalidInput);
  if (HWindow) EnableWindow(false);
  MessageBoxExA(HWindow, text.c_str(), caption.empty() ? "Invalid Input" : caption.c_str(), MB_OK, 0);
  if (HWindow) {
    // The window has to be enabled again first, because a disabled window cannot hold the keyboard
    // focus.
    EnableWindow(true);
    SetFocusToControl(focus);
  }
}
