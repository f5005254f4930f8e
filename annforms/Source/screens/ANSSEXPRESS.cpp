// A structured settlement on one screen: the sets of measuring lives edited in place (Add, Edit, Save, Abort,
// Delete; at most five persons in all), each life's incomes and lump sums kept in its record as set images with
// their counts, made, changed and copied through the item pages and deleted here, and the impairments checked
// against the lives' ages before the sheet may close.
#include "ANDOCUM.h"
#include "ClipBuffer.h"
#include "DQueryLists.h"
#include "GANItemPages.h"
#include "GANRateCalc.h"
#include "GANRuleFcts.h"
#include "GANRuleSet.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "sharedforms/GGridDialogs.h"
#include "sharedforms/GSession.h"
#include "win32/msgbox.h"

namespace {
// The page works on three sets and one working life record. Choosing a life copies its row into
// that record, its person fields into the proposal that the controls show, and its two item blobs
// into the income and lump-sum sets; storing goes the other way. Add and Edit make a life pending,
// and Save or Abort ends that state, on which the buttons, the lists and closing depend. The rule
// set's table lock and pushed results follow the same steps. Lists and set rows are matched by
// record id, with -1 for no selection.
enum : int { kLivesTable = 1, kLumpSumTable = 3, kIncomeTable = 4, kOldest = 110, kDeleteKey = 0x2E };
enum : int {
  txtMessage = 1250, txtWarning = 14051, txtSaveOrAbort = 14064, txtPrimeImpairment = 14073,
  txtJointImpairment = 14074, txtDeleteItems = 14167
};
enum : int {
  lstLives = ansym::StructuredSettlementIncomeList, lstIncomes = ansym::LifeIncomeList,
  lstLumpSums = ansym::LifeLumpSumList, btnAdd = ansym::AddLifeButton, btnDelete = ansym::DeleteLifeButton,
  btnEdit = ansym::EditButtonStructuredSettlementIncome, btnSave = ansym::SaveLifeButton,
  btnAbort = ansym::AbortLifeButton, btnNewLumpSum = ansym::NewLumpSumButton,
  btnNewAnnuity = ansym::NewAnnuityButton, btnDuplicate = ansym::DuplicateItemButton,
  btnDeleteItem = ansym::DeleteItemButton, btnEditItem = ansym::EditItemButton
};

// Skip(1) after Rewind lands on the first row, so each successful skip is one record. The set is
// left at its end, and a caller that needs its position must find it again.
long Count(DRecSet& set) {
  long n = 0;
  set.Rewind();
  while (set.Skip(1)) ++n;
  return n;
}

// The blob's image loaded into the set (an empty blob empties it).
void LoadSet(DRec& life, int blob, DRecSet& set) { GANRec::ReadSet(life, blob, set); }
}  // namespace

GSSExpressDialog::GSSExpressDialog(GANView* view) : GANProposalDialog(view, "ANN_SSExpressTab") {
  GANRec* rec = GetANDocument() ? GetANDocument()->GetAN() : nullptr;
  if (rec) {
    m_pLife = rec->GetTmpLife();
    m_pLives = rec->GetLives();
    m_pIncomes = rec->GetPayments();
    m_pLumpSums = rec->GetLumpSums();
  }
  // The page starts out as if no life existed; SetupWindow settles these flags from the set
  // itself.
  m_bNoLives = m_bNewLife = true;
  m_bReadOnly = PeekInt(ansym::ReadOnlyProposal) != 0;
}

DEFINE_RESPONSE_TABLE1(GSSExpressDialog, GANProposalDialog)
  EV_COMMAND(IDCANCEL, CmCancel),
  EV_LBN_SETFOCUS(ansym::LifeLumpSumList, LumpSumListFocused),
  EV_LBN_SETFOCUS(ansym::LifeIncomeList, IncomeListFocused),
  EV_WM_VKEYTOITEM,
END_RESPONSE_TABLE;

// ---- Lists and selections

long GSSExpressDialog::Selected(DQueryListBox* list, long kept) {
  // Before the list has a window, the id kept in the member answers for it, so the selection can
  // be read at any stage of the page.
  if (!list || !list->HWindow) return kept;
  const int at = list->GetSelIndex();
  return at < 0 ? -1 : static_cast<long>(list->GetItemData(at));
}

void GSSExpressDialog::SelectIn(DQueryListBox* list, int field, long& kept, long id) {
  // The id is kept even when there is no list window, which lets Selected return the same answer
  // with or without one.
  kept = id;
  if (!list || !list->HWindow) return;
  // The list's bound value (its row) follows, so that a later transfer to the controls keeps the selection.
  const int row = id < 0 ? -1 : list->FindItemData(static_cast<unsigned long>(id));
  PokeLong(field, row);
  list->SetSelection(row);
}

long GSSExpressDialog::SelectedLife() const { return Selected(m_pLivesList, m_lLife); }
long GSSExpressDialog::SelectedIncome() const { return Selected(m_pIncomeList, m_lIncome); }
long GSSExpressDialog::SelectedLumpSum() const { return Selected(m_pLumpSumList, m_lLumpSum); }
void GSSExpressDialog::SelectLife(long id) { SelectIn(m_pLivesList, lstLives, m_lLife, id); }
void GSSExpressDialog::SelectIncome(long id) { SelectIn(m_pIncomeList, lstIncomes, m_lIncome, id); }
void GSSExpressDialog::SelectLumpSum(long id) { SelectIn(m_pLumpSumList, lstLumpSums, m_lLumpSum, id); }

namespace {
void Refill(DQueryListBox* list) {
  if (list && list->HWindow) list->Refill();
}
long FirstId(DRecSet& set) {
  set.Rewind();
  return set.Skip(1) ? set.GetIndex() : -1;
}
// An appended item is the last row unless sorting moved it, so AfterItemPage uses this to pick the
// row to select. An empty set gives -1.
long LastId(DRecSet& set) {
  long last = -1;
  set.Rewind();
  while (set.Skip(1)) last = set.GetIndex();
  return last;
}
}  // namespace

// The three lists are made here with the rule set, their own table and the rule for invalid rows.
// Other controls are left to the base.
TWindow* GSSExpressDialog::MakeControl(DDialogContext& context) {
  const int id = context.GetId();
  if (id == lstLives) return new GQueryListBox(context, GetRuleSet(), kLivesTable, ansym::LifeInvalidRule);
  if (id == lstIncomes) return new GQueryListBox(context, GetRuleSet(), kIncomeTable, ansym::PaymentInvalidRule);
  if (id == lstLumpSums) return new GQueryListBox(context, GetRuleSet(), kLumpSumTable, ansym::LumpSumInvalidRule);
  return GANProposalDialog::MakeControl(context);
}

void GSSExpressDialog::SetupControl(DDialogContext& context) {
  const int id = context.GetId();
  GANDocument* doc = GetANDocument();
  // The list pointers are caught here, as the controls are set up. Until then the selection
  // helpers see a null list and rely on the kept ids.
  if (auto* list = dynamic_cast<DQueryListBox*>(context.GetControlObject()); list && doc) {
    if (id == lstLives) {
      m_pLivesList = list;
      list->SetItemHeightFixed(25);
      list->SetDataSource(m_pLives);
      list->SetTemplate(doc->GetLifeTemplate());
    } else if (id == lstIncomes) {
      m_pIncomeList = list;
      list->SetDataSource(m_pIncomes);
      list->SetItemHeightFixed(13);
      list->SetTemplate(doc->GetSSIncomeTemplate());
    } else if (id == lstLumpSums) {
      m_pLumpSumList = list;
      list->SetDataSource(m_pLumpSums);
      list->SetItemHeightFixed(13);
      list->SetTemplate(doc->GetSSLumpSumTemplate());
    }
  }
  GANProposalDialog::SetupControl(context);
}

void GSSExpressDialog::SetupWindow() {
  m_bActive = true;
  if (m_pLives && m_pLives->GetRecordCount() == 0) {
    // With no life stored the page opens directly in the entry of a first one, so Save and Abort
    // are usable at once. The item sets are emptied, since no life owns their rows.
    m_bNoLives = m_bNewLife = m_bPending = true;
    if (m_pLumpSums) m_pLumpSums->Zap();
    if (m_pIncomes) m_pIncomes->Zap();
  } else {
    m_bNoLives = m_bNewLife = m_bPending = false;
  }
  // The persons are counted before the controls' first availability pass (Add stops at five).
  CountLives();
  GANProposalDialog::SetupWindow();
  GRuleSet* rules = GetRuleSet();
  if (rules) {
    // The table is locked on the first setup alone. When the window is set up again, the rule set
    // is just told to look at the table anew.
    if (!m_bSetupDone) rules->LockOnTable(kLivesTable);
    else rules->TableChange(kLivesTable);
  }
  GANRec* rec = GetANDocument() ? GetANDocument()->GetAN() : nullptr;
  if (m_bNoLives) {
    // The results are pushed for the pending first life, as AddLife does for later ones; SaveLife
    // or AbortLife pops them.
    if (rules) rules->PushResults();
    if (rec && m_pLife) {
      rec->SetupLifeDefaults(*m_pLife);
      ShowLifePersons();
    }
  } else if (m_pLives) {
    Refill(m_pLivesList);
    SelectLife(FirstId(*m_pLives));
    LoadSelectedLife();
    CountLives();
  }
  ShowLife();
  if (m_bNoLives && rules) rules->ValidateScreen();
  m_bSetupDone = true;
}

void GSSExpressDialog::EvDestroy() {
  // From here on AvailabilityTest falls back to the plain dialog's answer, and the focus handlers
  // stop raising changes while the window goes down.
  m_bActive = false;
  CountLives();
  if (GRuleSet* rules = GetRuleSet()) rules->UnlockTable();
  GProposalDialog::EvDestroy();
}

// ---- Lives

void GSSExpressDialog::LoadSelectedLife() {
  if (!m_pLives || !m_pLife) return;
  // The lock is released before the working record is replaced and taken again on the new
  // contents. When no life is selected or its row cannot be found, both item sets are emptied, so
  // that another life's items do not stay on show. The item selections are cleared in either case.
  const long id = SelectedLife();
  m_pLives->Rewind();
  if (id >= 0 && m_pLives->Goto(id)) {
    GRuleSet* rules = GetRuleSet();
    if (rules) rules->UnlockTable();
    GANRec::CopyCurrent(*m_pLives, *m_pLife);
    m_pLife->SetId(id);
    ShowLifePersons();
    if (rules) rules->LockOnTable(kLivesTable);
    LoadItemsFromLife();
  } else {
    m_pLumpSums->Zap();
    m_pIncomes->Zap();
  }
  Refill(m_pLumpSumList);
  Refill(m_pIncomeList);
  SelectLumpSum(-1);
  SelectIncome(-1);
  if (HWindow) Invalidate();
}

// The sets are working copies of the life's blobs. What they held before is replaced, so changes
// not yet passed to StoreItemsInLife are lost.
void GSSExpressDialog::LoadItemsFromLife() {
  if (!m_pLife) return;
  LoadSet(*m_pLife, ansym::LumpSumRows, *m_pLumpSums);
  LoadSet(*m_pLife, ansym::IncomeRows, *m_pIncomes);
}

void GSSExpressDialog::StoreItemsInLife() {
  // A life without a row in the set has nowhere to keep its items, so nothing is written for it.
  if (!m_pLives || !m_pLife || !m_pLives->Goto(m_pLife->GetId())) return;
  GANRec::WriteSet(*m_pLife, ansym::LumpSumRows, *m_pLumpSums);
  // The count is stored beside the image, so the number of items can be read without unpacking the
  // blob. It has to be renewed whenever the image is.
  m_pLife->PokeInt(ansym::LumpSumCount, static_cast<int>(Count(*m_pLumpSums)));
  GANRec::WriteSet(*m_pLife, ansym::IncomeRows, *m_pIncomes);
  m_pLife->PokeInt(ansym::IncomeCount, static_cast<int>(Count(*m_pIncomes)));
  if (GANDocument* doc = GetANDocument()) doc->PolicyFeeDefault(nullptr);
  KeepLifePersons();
  // The image goes to the set's current row. The position is set once more because the calls since
  // the first Goto may have moved it.
  m_pLives->Goto(m_pLife->GetId());
  DBinaryClipBuffer image(1, 1);
  m_pLife->PutInClipBuffer(image);
  image.Reset();
  m_pLives->GetFromClipBuffer(image);
  m_pLives->Flush();
}

void GSSExpressDialog::CountLives() {
  m_iPersons = 0;
  if (!m_pLives) return;
  const long keep = m_pLives->GetIndex();
  m_pLives->Rewind();
  while (m_pLives->Skip(1)) m_iPersons += m_pLives->PeekInt(ansym::Joint) != 0 ? 2 : 1;
  // The position is put back, so callers can count in the middle of other work on the set.
  if (keep >= 0) m_pLives->Goto(keep);
}

void GSSExpressDialog::AddLife() {
  GANRec* rec = GetANDocument() ? GetANDocument()->GetAN() : nullptr;
  if (!rec) return;
  // The preference is applied afresh for each added life; AbortLife sets the flag back to 0.
  PokeInt(allsym::SaveClientOnExit, PeekInt(allsym::SaveClientOnExitPreference));
  SelectLife(-1);
  if (GRuleSet* rules = GetRuleSet()) {
    rules->PushResults();
    rules->LockOnTable(kLivesTable);
  }
  m_bPending = m_bNewLife = true;
  // The working record is overwritten with defaults and its persons are shown, but the set gets no
  // row until SaveLife appends one.
  rec->SetupLifeDefaults(*m_pLife);
  ShowLifePersons();
  // The sets still hold the items of the life selected before. They are emptied here, while that
  // life's own blobs stay as they are.
  m_pLumpSums->Zap();
  m_pIncomes->Zap();
  Refill(m_pLumpSumList);
  Refill(m_pIncomeList);
  ShowLife();
  if (GRuleSet* rules = GetRuleSet()) rules->ValidateScreen();
  // The focus goes to the joint box when there is room for two more persons, the same test
  // AvailabilityTest makes; otherwise that box would be unavailable and the name comes first.
  if (HWindow) SetFocusToControl(m_iPersons < 4 ? ansym::Joint : ansym::PrimeLastName);
}

void GSSExpressDialog::EditLife() {
  const long id = SelectedLife();
  m_pLives->Rewind();
  if (id >= 0 && m_pLives->Goto(id)) {
    GANRec::CopyCurrent(*m_pLives, *m_pLife);
    m_pLife->SetId(id);
    ShowLifePersons();
    if (GRuleSet* rules = GetRuleSet()) {
      rules->PushResults();
      rules->LockOnTable(kLivesTable);
    }
    LoadItemsFromLife();
    TransferAllToControls();
    // A read-only proposal loads the life but does not become pending, so its fields stay closed
    // and Save is not offered.
    m_bPending = !m_bReadOnly;
    m_bNewLife = false;
    // The edited life is taken out of the count, which then covers the others alone. With five
    // persons, editing a joint life leaves 3, so the joint box may be cleared and set again.
    // CountLives restores the full number after Save or Abort.
    m_iPersons -= m_pLife->PeekInt(ansym::Joint) != 0 ? 2 : 1;
    if (GRuleSet* rules = GetRuleSet()) rules->ValidateScreen();
  }
  if (HWindow) SetFocusToControl(ansym::PrimeLastName);
}

// The data moves in order from the controls to the proposal, from there to the working life, and
// then to the set. Joint data is dropped before the image is taken, so a life changed to single
// does not store a second person.
void GSSExpressDialog::SaveLife() {
  GRuleSet* rules = GetRuleSet();
  m_bPending = false;
  TransferAllFromControls();
  KeepLifePersons();
  DropJointPerson();
  if (!m_bNewLife) {
    m_pLives->Goto(m_pLife->GetId());
  } else {
    // A new life gets its row and its id here. The lock is then renewed with that row in the
    // table.
    m_pLives->Append();
    m_pLife->AssignId(m_pLives->GetIndex());
    if (rules) {
      rules->UnlockTable();
      rules->LockOnTable(kLivesTable);
    }
  }
  DBinaryClipBuffer image(1, 1);
  m_pLife->PutInClipBuffer(image);
  image.Reset();
  m_pLives->GetFromClipBuffer(image);
  m_pLives->Flush();
  m_pLife->AssignId(m_pLives->GetIndex());
  CountLives();
  if (rules) {
    // The results pushed by AddLife, EditLife or the first setup are popped once the life is
    // stored, and the rule set is told that the table changed.
    rules->PopResults();
    rules->TableChange(kLivesTable);
    rules->UnlockTable();
  }
  Refill(m_pLivesList);
  SelectLife(m_pLife->GetId());
  // The stored life is read back like any other selected one, which also takes the table lock
  // again and fills the item sets.
  LoadSelectedLife();
  // The new-life flag is cleared after the list was refilled and selected; while it is set,
  // ControlChange does not load a life for a change in that list.
  m_bNewLife = m_bNoLives = false;
  if (GANDocument* doc = GetANDocument()) doc->SaveClientInformation();
  TransferAllToControls();
  if (rules) rules->ValidateScreen();
  if (HWindow) SetFocusToControl(btnAdd);
}

void GSSExpressDialog::AbortLife() {
  m_bPending = m_bNewLife = false;
  GRuleSet* rules = GetRuleSet();
  if (rules) rules->UnlockTable();
  // EditLife had taken the life's persons out of the total, so the count is made again from the
  // stored rows.
  CountLives();
  if (rules) rules->PopResults();
  // If the working record's id is in the set, that life is selected and reloading it discards the
  // edits. Otherwise the selection stays as it is, and with none LoadSelectedLife empties the
  // items.
  if (m_pLives->RecordExists(m_pLife->GetId())) SelectLife(m_pLife->GetId());
  LoadSelectedLife();
  PokeInt(allsym::SaveClientOnExit, 0);
  // With no lives left to show, the fields return to the defaults and the page is idle, unlike the
  // pending state in which it opens.
  if (m_pLives->GetRecordCount() == 0)
    if (GANRec* rec = GetANDocument() ? GetANDocument()->GetAN() : nullptr) {
      rec->SetupLifeDefaults(*m_pLife);
      ShowLifePersons();
    }
  ShowLife();
  if (HWindow) SetFocusToControl(lstLives);
}

void GSSExpressDialog::Tell(int message, const std::string& text) {
  // The caption comes from the message table, with a fixed text when that entry is empty. The page
  // is disabled while the box is open and enabled again afterwards.
  const std::string caption = Message(message);
  if (HWindow) EnableWindow(false);
  MessageBoxExA(HWindow, text.c_str(), caption.empty() ? "SH0016 Message" : caption.c_str(), MB_OK, 0);
  if (HWindow) EnableWindow(true);
}

bool GSSExpressDialog::ConfirmDeleteLife() {
  // The question is asked just for a life that has incomes or lump sums, as these are stored
  // inside its record and go with it.
  if (m_pIncomes->GetRecordCount() == 0 && m_pLumpSums->GetRecordCount() == 0) return true;
  const std::string caption = Message(txtWarning);
  if (HWindow) EnableWindow(false);
  const int answer = MessageBoxExA(HWindow, Message(txtDeleteItems).c_str(), caption.empty() ? "Warning" : caption.c_str(),
                                   MB_YESNO | MB_ICONSTOP, 0);
  if (HWindow) EnableWindow(true);
  return answer != IDNO;
}

void GSSExpressDialog::DeleteLife() {
  if (!ConfirmDeleteLife()) return;
  // The id is taken before the row is deleted, because the rule set needs it afterwards to find
  // the results.
  const long id = SelectedLife();
  m_pLives->Rewind();
  if (id < 0 || !m_pLives->Goto(id)) return;
  m_pLives->Delete();
  CountLives();
  // The rule set drops the results it keeps under the deleted life's id.
  if (GRuleSet* rules = GetRuleSet()) rules->RecordDelete(kLivesTable, static_cast<int>(id));
  SelectLife(-1);
  Refill(m_pLivesList);
  // The person fields belong to the proposal and would still show the deleted life, so they are
  // cleared before another one is loaded.
  ClearLifeFields();
  if (m_pLives->GetRecordCount() > 0) {
    // The first remaining life takes the place of the deleted one, together with its items. When
    // none remains, the item lists are emptied instead.
    SelectLife(FirstId(*m_pLives));
    LoadSelectedLife();
    ShowLife();
    if (HWindow) SetFocusToControl(btnDelete);
  } else {
    m_pLumpSums->Zap();
    m_pIncomes->Zap();
    Refill(m_pLumpSumList);
    Refill(m_pIncomeList);
    if (HWindow) SetFocusToControl(btnAdd);
  }
}

void GSSExpressDialog::ClearLifeFields() {
  for (int f : {ansym::Joint, ansym::PrimeAgeYears, ansym::PrimeAgeMonths, ansym::JointAgeYears, ansym::JointAgeMonths,
                ansym::PrimeImpairment, ansym::JointImpairment})
    PokeInt(f, 0);
  for (int f : {ansym::PrimeBirthDate, ansym::JointBirthDate, ansym::PrimeRatedBirthDate, ansym::JointRatedBirthDate})
    PokeJulian(f, TJulian::NoDate);
  for (int f : {ansym::PrimeLastName, ansym::JointLastName, ansym::PrimeFirstName, ansym::JointFirstName}) PokeString(f, "");
  ShowLife();
  if (HWindow) Invalidate();
}

void GSSExpressDialog::ShowLife() {
  TransferAllToControls();
  if (!HWindow) return;
  // A birth date of zero or NoDate means that no date is given, and any text the transfer left in
  // the box is wiped so that it reads as empty.
  for (int id : {ansym::PrimeBirthDate, ansym::JointBirthDate}) {
    const long day = PeekJulian(id);
    if (day != 0 && day != TJulian::NoDate) continue;
    if (HWND field = GetDlgItem(id); field && ::GetWindowTextLengthA(field) > 0) ::SetWindowTextA(field, "");
  }
}

void GSSExpressDialog::DropJointPerson() {
  // A life that is still joint keeps its second person; the fields are cleared for single lives
  // alone.
  if (!m_pLife || m_pLife->PeekInt(ansym::Joint) != 0) return;
  for (int id : {ansym::JointBirthDate, ansym::JointRatedBirthDate}) m_pLife->PokeJulian(id, TJulian::NoDate);
  for (int id : {ansym::JointAgeYears, ansym::JointAgeMonths, ansym::JointImpairment}) m_pLife->PokeInt(id, 0);
  for (int id : {ansym::JointLastName, ansym::JointFirstName}) m_pLife->PokeString(id, "");
  // The page's joint fields are the proposal's: they follow the life.
  ShowLifePersons();
}

// This copies the person fields from the life to the proposal, whose fields the controls show.
// KeepLifePersons copies the other way and has to run before the life is stored, or typed changes
// would be missing.
void GSSExpressDialog::ShowLifePersons() {
  GANRec* rec = GetANDocument() ? GetANDocument()->GetAN() : nullptr;
  if (rec && m_pLife) GANRec::CopyLifePersonFields(*m_pLife, *rec, false);
}

void GSSExpressDialog::KeepLifePersons() {
  GANRec* rec = GetANDocument() ? GetANDocument()->GetAN() : nullptr;
  if (rec && m_pLife) GANRec::CopyLifePersonFields(*rec, *m_pLife, false);
}

// ---- Incomes and lump sums

bool GSSExpressDialog::AfterItemPage(GSingleItemDialog& page, bool lumpSum) {
  // The item page was the rule set's page while it ran. This page takes over again before the rule
  // set is told of changes, whether or not something was saved.
  if (GRuleSet* rules = GetRuleSet()) rules->SetPage(this);
  if (!page.WasSaved()) {
    if (GRuleSet* rules = GetRuleSet()) rules->TableChange(kLivesTable);
    return false;
  }
  // The item page changed just the working sets. They are packed into the life's row and then
  // unpacked again, so the lists show what was stored.
  StoreItemsInLife();
  LoadItemsFromLife();
  if (GANDocument* doc = GetANDocument()) {
    doc->ExistenceOfImmediate();
    doc->Vest_PreVestDefaults();
  }
  if (GRuleSet* rules = GetRuleSet()) rules->TableChange(kLivesTable);
  Refill(m_pIncomeList);
  Refill(m_pLumpSumList);
  TransferAllToControls();
  // The last row of the edited kind is selected, the other list's selection cleared.
  if (lumpSum) {
    SelectIncome(-1);
    SelectLumpSum(LastId(*m_pLumpSums));
    if (HWindow) SetFocusToControl(lstLumpSums);
  } else {
    SelectLumpSum(-1);
    SelectIncome(LastId(*m_pIncomes));
    if (HWindow) SetFocusToControl(lstIncomes);
  }
  return true;
}

bool GSSExpressDialog::NewLumpSum() {
  GANSSLumpSumsDialog page(m_pLumpSumList, GetANDocument(), this, GetValidator());
  ExecuteItemPage(page);
  return AfterItemPage(page, true);
}

bool GSSExpressDialog::NewAnnuity() {
  GANSSIncomeDialog page(m_pIncomeList, GetANDocument(), this, GetValidator());
  ExecuteItemPage(page);
  return AfterItemPage(page, false);
}

// Editing and copying differ in the load call alone. A selected lump sum is taken before an
// income, and the result is false when neither is selected, the row cannot be loaded or the page
// was left without a save.
bool GSSExpressDialog::OpenItem(bool copy) {
  const long lump = SelectedLumpSum(), income = SelectedIncome();
  auto run = [&](GSingleItemDialog& page, long row, bool lumpSum) {
    // The row is loaded before the page runs, because its setup depends on whether the item is
    // new, copied or stored.
    if (!(copy ? page.LoadItemCopy(row) : page.LoadItem(row))) return false;
    ExecuteItemPage(page);
    return AfterItemPage(page, lumpSum);
  };
  if (m_pLumpSums->GetRecordCount() > 0 && lump >= 0) {
    GANSSLumpSumsDialog page(m_pLumpSumList, GetANDocument(), this, GetValidator());
    return run(page, lump, true);
  }
  if (m_pIncomes->GetRecordCount() > 0 && income >= 0) {
    GANSSIncomeDialog page(m_pIncomeList, GetANDocument(), this, GetValidator());
    return run(page, income, false);
  }
  return false;
}

bool GSSExpressDialog::EditItem() { return OpenItem(false); }

bool GSSExpressDialog::DuplicateItem() { return OpenItem(true); }

bool GSSExpressDialog::DeleteItem() {
  const long lump = SelectedLumpSum(), income = SelectedIncome();
  // As in OpenItem, a selected lump sum takes precedence over an income. A selection counts when
  // its set has rows.
  const bool lumpSum = m_pLumpSums->GetRecordCount() > 0 && lump >= 0;
  if (!lumpSum && !(m_pIncomes->GetRecordCount() > 0 && income >= 0)) return false;
  DRecSet* set = lumpSum ? m_pLumpSums : m_pIncomes;
  DQueryListBox* list = lumpSum ? m_pLumpSumList : m_pIncomeList;
  const long id = lumpSum ? lump : income;
  set->Rewind();
  if (!set->Goto(id)) return false;
  set->Delete();
  // The rule set drops the results of the deleted record, by its id.
  if (GRuleSet* rules = GetRuleSet()) rules->RecordDelete(lumpSum ? kLumpSumTable : kIncomeTable, static_cast<int>(id));
  Refill(list);
  // The deleted id is no longer valid, so the selection moves to the first remaining row, or to
  // none when the set is empty.
  const long first = FirstId(*set);
  if (lumpSum) SelectLumpSum(first);
  else SelectIncome(first);
  // The deletion has so far touched the working set alone; this writes the shorter list and its
  // count into the life.
  StoreItemsInLife();
  GANDocument* doc = GetANDocument();
  if (doc && lumpSum) {
    const int count = doc->GetLumpSumCount() - 1;
    doc->RestoreEditFlags(doc->IsImmediate(), count);
    GANRateCalc* rates = doc->GetRateRoutines();
    PokeDouble(ansym::LumpSumCharge, count > 0 && rates ? rates->m_dLumpSumCharge : 0.0);
  } else if (doc) {
    doc->PolicyFeeDefault(nullptr);
  }
  if (HWindow) SetFocusToControl(lumpSum ? lstLumpSums : lstIncomes);
  return true;
}

// ---- Buttons, changes and keys

bool GSSExpressDialog::BnClicked(DDialogContext& context) {
  switch (context.GetId()) {
    case btnAdd: AddLife(); return true;
    case btnDelete: DeleteLife(); return true;
    case btnEdit: EditLife(); return true;
    case btnSave: SaveLife(); return true;
    case btnAbort: AbortLife(); return true;
    case btnNewLumpSum: return NewLumpSum();
    case btnNewAnnuity: return NewAnnuity();
    case btnDuplicate: return DuplicateItem();
    case btnDeleteItem: return DeleteItem();
    case btnEditItem: return EditItem();
    default: return GANProposalDialog::BnClicked(context);
  }
}

void GSSExpressDialog::ControlChange(DDialogContext& context) {
  const int id = context.GetId();
  GANDocument* doc = GetANDocument();
  // While a new life is being entered, a change in the lives list must not load a stored life over
  // the working record.
  if (id == lstLives && !m_bNewLife) {
    LoadSelectedLife();
    ShowLife();
  }
  if ((id == btnDelete || id == btnSave || id == btnAbort) && doc) doc->UpdateLowPremiumFee();
  GANProposalDialog::ControlChange(context);
  if (id == ansym::LumpSumsOnly && doc) {
    // This box can be used while no life is being edited, so no Save would follow. The selected
    // life is therefore stored at once and read back, and the document's defaults are worked out
    // again from the result.
    StoreItemsInLife();
    LoadSelectedLife();
    doc->ExistenceOfImmediate();
    doc->Vest_PreVestDefaults();
    TransferAllToControls();
    if (HWindow) SetFocusToControl(lstLumpSums);
  }
}

void GSSExpressDialog::DoubleClick(DDialogContext& context) {
  switch (context.GetId()) {
    case lstLives: EditLife(); break;
    case lstIncomes:
      // OpenItem prefers a selected lump sum, so that selection is cleared first; otherwise a
      // double click on an income could open a lump sum.
      SelectLumpSum(-1);
      EditItem();
      break;
    case lstLumpSums:
      SelectIncome(-1);
      EditItem();
      break;
    default: GANProposalDialog::DoubleClick(context);
  }
}

void GSSExpressDialog::LumpSumListFocused() {
  // At most one of the two lists should hold a selection, as the item buttons serve both. An empty
  // list that gets the focus leaves the other's selection alone.
  if (m_pLumpSums && m_pLumpSums->GetRecordCount() > 0) SelectIncome(-1);
  // The item buttons follow the selection: the change is the lump-sum list's for either list.
  if (DDialogContext* c = m_bActive && HWindow ? GetContext(lstLumpSums) : nullptr) ControlChange(*c);
}

void GSSExpressDialog::IncomeListFocused() {
  if (m_pIncomes && m_pIncomes->GetRecordCount() > 0) SelectLumpSum(-1);
  // The change is raised just while the page is active, since focus messages can also arrive
  // during setup and teardown.
  if (DDialogContext* c = m_bActive && HWindow ? GetContext(lstLumpSums) : nullptr) ControlChange(*c);
}

int GSSExpressDialog::EvVKeyToItem(unsigned key, HWND list, unsigned) {
  // The answer -1 tells Windows to carry out the list box's own handling of the key, which keeps
  // arrows and letters working. Delete returns it too, after the row is gone.
  if (key != kDeleteKey) return -1;
  const int id = list ? ::GetDlgCtrlID(list) : 0;
  // A key press does not go through the button, so the button's change is raised by hand. For a
  // deleted life, ControlChange then updates the low premium fee as it does after a click.
  auto changed = [this](int button) {
    if (DDialogContext* c = HWindow ? GetContext(button) : nullptr) ControlChange(*c);
  };
  if (id == lstIncomes || id == lstLumpSums) {
    DeleteItem();
    changed(btnDeleteItem);
  } else if (id == lstLives) {
    DeleteLife();
    changed(btnDelete);
  }
  return -1;
}

// ---- Closing

void GSSExpressDialog::CmOk() {
  // While a life is pending, OK does nothing, so the sheet cannot be accepted with half-entered
  // data.
  if (!m_bPending) GProposalDialog::CmOk();
}

void GSSExpressDialog::CmCancel() {
  // The first Cancel gives up the pending life and leaves the page open; the next one, with
  // nothing pending, closes it.
  if (m_bPending) {
    AbortLife();
    if (GANDocument* doc = GetANDocument()) doc->UpdateLowPremiumFee();
    return;
  }
  DDialog::CmCancel();
}

bool GSSExpressDialog::CanClose() {
  if (m_bPending) {
    // A refused text of the life is told first: it is what the person must mend before Save.
    if (!EditsStand()) return false;
    Tell(txtMessage, Message(txtSaveOrAbort));
    return false;
  }
  // The base's own checks come first, and the impairments are looked at when those have passed.
  return GANProposalDialog::CanClose() && CheckAllImpairments();
}

bool GSSExpressDialog::CheckAllImpairments() {
  if (!m_pLives) return true;
  const long keep = m_pLives->GetIndex();
  bool passes = true;
  m_pLives->Rewind();
  while (passes && m_pLives->Skip(1)) passes = CheckImpairment(*m_pLives, true) && CheckImpairment(*m_pLives, false);
  // The set returns to its earlier row, since the walk is just a check and must not change which
  // life is current.
  if (keep >= 0) m_pLives->Goto(keep);
  return passes;
}

bool GSSExpressDialog::CheckImpairment(DRecSet& lives, bool prime) {
  const int years = lives.PeekInt(prime ? ansym::PrimeAgeYears : ansym::JointAgeYears);
  const int months = lives.PeekInt(prime ? ansym::PrimeAgeMonths : ansym::JointAgeMonths);
  const int impairment = lives.PeekInt(prime ? ansym::PrimeImpairment : ansym::JointImpairment);
  // An age of zero years and zero months counts as not given, and without an impairment there is
  // nothing to limit. An absent joint person, whose fields are cleared, passes here too.
  if ((years == 0 && months == 0) || impairment == 0) return true;
  // A started year counts in full. At 70 years and 3 months the age is 71, so an impairment of 40
  // makes 111 and is refused, and the message names 110 - 71 = 39 as the highest allowed.
  const int age = years + (months > 0 ? 1 : 0);
  if (age + impairment <= kOldest) return true;
  GANRuleFcts fcts(GetANDocument());
  Tell(txtMessage, fcts.Format(prime ? txtPrimeImpairment : txtJointImpairment, {kOldest - age}));
  return false;
}

// ---- Availability

bool GSSExpressDialog::IsLifeSelected() { return m_pLives && m_pLives->GetRecordCount() > 0 && SelectedLife() >= 0; }

int GSSExpressDialog::GetListAvailability(int id) {
  // The item lists and the lump-sums-only box belong to a stored life, so they are withheld while
  // none is selected or one is being edited.
  if (id == ansym::LumpSumsOnly || id == lstIncomes || id == lstLumpSums) return IsLifeSelected() && !m_bPending ? 0 : 1;
  auto* validator = dynamic_cast<GANValidator*>(GetValidator());
  return validator ? validator->AvailabilityCheck(id) : 0;
}

int GSSExpressDialog::AvailabilityTest(DDialogContext& context) {
  // Outside the time between setup and destruction the sets and selections are not consulted.
  if (!m_bActive) return DDialog::AvailabilityTest(context);
  const int id = context.GetId();
  const bool idle = !m_bPending, open = !m_bReadOnly, life = IsLifeSelected();
  const bool joint = PeekInt(ansym::Joint) != 0;
  const bool lumpRow = m_pLumpSums->GetRecordCount() > 0 && SelectedLumpSum() >= 0;
  const bool incomeRow = m_pIncomes->GetRecordCount() > 0 && SelectedIncome() >= 0;
  // Here 0 leaves a control usable and 1 withholds it; the value 2, used below, hides it.
  auto on = [](bool b) { return b ? 0 : 1; };
  const bool newLumpSum = m_pLumpSums->GetRecordCount() < GANSSLumpSumsDialog::kMaxItems && life && idle && open;
  // A life marked for lump sums only takes no annuity, in addition to the conditions that apply to
  // a new lump sum.
  const bool newAnnuity = m_pIncomes->GetRecordCount() < GANSSIncomeDialog::kMaxItems && life && idle && open &&
                          m_pLife->PeekInt(ansym::LumpSumsOnly) == 0;
  int value = 0;
  switch (id) {
    case ansym::PremiumDate:
    case ansym::PremiumAmtType:
    case ansym::MultiplePremiums: value = on(open); break;
    // A premium solved for has no amount of the person's: its box (which holds 0) is hidden beside "Solve For".
    case ansym::PremiumAmt: value = IsPremiumSolvedFor() ? 2 : 0; break;
    case ansym::PrimeLastName:
    case ansym::PrimeFirstName:
    case ansym::PrimeSex:
    case ansym::PrimeBirthDate:
    case ansym::PrimeImpairment:
    case ansym::PrimeEditWatch: value = on(!idle); break;
    case ansym::JointLastName:
    case ansym::JointFirstName:
    case ansym::JointSex:
    case ansym::JointBirthDate:
    case ansym::JointImpairment:
    case ansym::JointEditWatch:
    case ansym::JointFemale:
    // The joint fields are hidden for a single life; for a joint one they open during editing,
    // like the prime fields.
    case ansym::JointMButton: value = joint ? on(!idle) : 2; break;
    // The list is closed during editing, so the selected row cannot move away from the life in the
    // working record.
    case lstLives: value = on(idle); break;
    case btnAdd: value = on(idle && m_iPersons < kMaxPersons && open); break;
    case btnDelete:
    case btnEdit: value = on(idle && life && open); break;
    case btnSave:
    case btnAbort: value = on(!idle); break;
    case ansym::LumpSumsOnly: value = on(idle && open); break;
    // The edited life is not in the count, so four others leave room for one person and the box is
    // withheld. A life already stored as joint keeps it, so that its second person can be removed.
    case ansym::Joint: value = on(!idle && (m_iPersons < 4 || m_pLife->PeekInt(ansym::Joint) != 0)); break;
    case btnNewLumpSum: value = on(newLumpSum); break;
    case btnNewAnnuity: value = on(newAnnuity); break;
    // A copy adds a row, so it obeys the same limits as a new item of the selected kind. Without a
    // selected row there is nothing to copy.
    case btnDuplicate: value = lumpRow ? on(newLumpSum) : incomeRow ? on(newAnnuity) : 1; break;
    case btnDeleteItem: value = on((lumpRow || incomeRow) && idle && open); break;
    // Unlike deletion, opening an item does not depend on the read-only state, so its details can
    // still be viewed.
    case btnEditItem: value = on((lumpRow || incomeRow) && idle); break;
    default: break;
  }
  // The stricter of the two answers counts, so a control allowed here can still be withheld by the
  // validator, but not the reverse.
  return std::max(value, GetListAvailability(id));
}
