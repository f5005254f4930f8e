// The two list pages: the lump-sum payouts (at most 20, the document's lump-sum count and charge taken over on
// OK) and the multiple premiums (at most 5, their total checked against the product's limits on OK, the page's
// single-premium fields put back on Cancel).
#include "ANDOCUM.h"
#include "ANSetOrder.h"
#include "DQueryLists.h"
#include "Dates.h"
#include "GANListPages.h"
#include "GANRateCalc.h"
#include "GANRuleFcts.h"
#include "GANRuleSet.h"
#include "allsym.h"
#include "ansym.h"
#include "win32/msgbox.h"

namespace {
// These are message numbers, not texts: the texts come from Message, or from Format where a value
// has to be put into the wording.
enum : int {
  txtMessage = 1250, txtTotalTooLarge = 14091, txtSpread = 14092, txtBlankDate = 14069, txtReview = 14111,
  txtBetween = 14008, txtError = 14311, txtWarning = 14312, txtDoReview = 14310
};
// Two kinds of number share this enum. The first two are table numbers, given to the base dialog
// and the rule set, so both must use the same value for a page; kStructured is compared with the
// product type, and kCertain is the lump-sum type a cleared item starts with.
enum : int { kLumpSumTable = 3, kPremiumTable = 2, kStructured = 11, kCertain = 2 };
constexpr double kTotalLimit = 999999999.99;

// Zero counts as blank as well as NoDate, so a date field that holds plain zero is not taken for a
// real day.
bool IsDate(long day) { return day != TJulian::NoDate && day != 0; }

}  // namespace

// ---- Lump sums

GANLumpSumsDialog::GANLumpSumsDialog(GANDocument* document, TWindow* parent, DValidator* validator)
    : GMultiItemDialog(document, parent, "ANN_LumpSumDlg", validator, "ANLUMPSM", kLumpSumTable) {
  // The pushed results are popped in EvDestroy, while the open-table entry is popped in the
  // destructor. Each push here needs its own counterpart, or the rule set is left out of step
  // after the page closes.
  GRuleSet* rules = GetRuleSet();
  if (rules) {
    rules->m_OpenTables.push_back(kLumpSumTable);
    rules->PushResults();
    rules->TableChange(kLumpSumTable);
  }
  if (GANRec* rec = document ? document->GetAN() : nullptr) {
    // m_pSet points at the record's own rows, whereas m_Copy gets a separate copy of them as they
    // stood on opening. The copy travels through a clip buffer, which is reset between being
    // filled and being read.
    m_pSet = rec->GetLumpSums();
    DBlobClipBuffer rows(1, 1);
    m_pSet->PutAllInClipBuffer(rows);
    rows.Reset();
    m_Copy.GetAllFromClipBuffer(rows);
    // The item being edited lives in the record's temporary lump sum, apart from the rows in the
    // set, and starts out with default values.
    m_pRecord = rec->GetTmpLumpSum();
    rec->SetupLumpSumDefaults(*m_pRecord);
  }
}

GANLumpSumsDialog::~GANLumpSumsDialog() {
  // This takes off the last entry without looking at its number, so pages that push onto
  // m_OpenTables must be destroyed in the reverse order of their creation.
  if (GRuleSet* rules = GetRuleSet())
    if (!rules->m_OpenTables.empty()) rules->m_OpenTables.pop_back();
}

std::string GANLumpSumsDialog::RowTemplate() {
  GANDocument* doc = GetANDocument();
  return doc ? doc->GetLumpSumTemplate() : "";
}

int GANLumpSumsDialog::StatusField() const { return ansym::LumpSumInvalidRule; }

void GANLumpSumsDialog::SetupWindow() {
  GANProposalDialog::SetupWindow();
  GANRec* rec = GetANDocument() ? GetANDocument()->GetAN() : nullptr;
  if (!rec || !IsSS() || !HWindow) return;
  // The name is added to the caption only when a first name is present; a last name alone leaves
  // the caption as it was.
  const std::string first = rec->GetTmpLife()->PeekString(ansym::PrimeFirstName);
  if (first.empty()) return;
  char caption[128] = {};
  ::GetWindowTextA(HWindow, caption, sizeof caption);
  const std::string text = std::string(caption) + " - " + first + " " + rec->GetTmpLife()->PeekString(ansym::PrimeLastName);
  ::SetWindowTextA(HWindow, text.c_str());
}

void GANLumpSumsDialog::TransferAllToControls() {
  if (m_pRecord) {
    PokeJulian(ansym::LumpSumDate, m_pRecord->PeekJulian(ansym::LumpSumDate));
    PokeInt(ansym::LumpSumAmtKind, m_pRecord->PeekInt(ansym::LumpSumAmtKind));
    PokeDouble(ansym::LumpSumAmt, m_pRecord->PeekDouble(ansym::LumpSumAmt));
    // The dialog and the record use different ids for this value: LumpSumType on the page is
    // LifeContingency in the record. TransferAllFromControls makes the same switch the other way
    // round.
    PokeInt(ansym::LumpSumType, m_pRecord->PeekInt(ansym::LifeContingency));
  }
  DDialog::TransferAllToControls();
}

void GANLumpSumsDialog::TransferAllFromControls() {
  if (m_pRecord) {
    m_pRecord->PokeJulian(ansym::LumpSumDate, PeekJulian(ansym::LumpSumDate));
    m_pRecord->PokeInt(ansym::LumpSumAmtKind, PeekInt(ansym::LumpSumAmtKind));
    m_pRecord->PokeDouble(ansym::LumpSumAmt, PeekDouble(ansym::LumpSumAmt));
    m_pRecord->PokeInt(ansym::LifeContingency, PeekInt(ansym::LumpSumType));
  }
  DDialog::TransferAllFromControls();
}

void GANLumpSumsDialog::ControlChange(DDialogContext& context) {
  if (context.GetId() == ansym::AddButtonMultipleItemPages && HWindow) SetFocusToControl(ansym::LumpSumAmt);
  GMultiItemDialog::ControlChange(context);
}

void GANLumpSumsDialog::EvDestroy() {
  if (GANDocument* doc = GetANDocument()) doc->UpdateSpecialTC();
  // m_bPopped lets the results pushed by the constructor be popped once only, even if this handler
  // runs again.
  if (!m_bPopped)
    if (GRuleSet* rules = GetRuleSet()) rules->PopResults();
  m_bPopped = true;
  GProposalDialog::EvDestroy();
}

void GANLumpSumsDialog::UpdateTotals() {
  GANDocument* doc = GetANDocument();
  if (!doc) return;
  // The document's count stays as it was until OK, so the changes made on this page are added to
  // it. With 4 in the document, 2 added and 1 deleted, the count is 5.
  const int count = doc->GetLumpSumCount() + m_iAdded - m_iDeleted;
  doc->RestoreEditFlags(doc->IsImmediate(), count);
  GANRateCalc* rates = doc->GetRateRoutines();
  // The charge is one flat amount, not multiplied by the count. It is zero when no lump sums
  // remain, when there are no rate routines, or when NoFees is set.
  double charge = count != 0 && rates ? rates->m_dLumpSumCharge : 0.0;
  if (PeekInt(ansym::NoFees) != 0) charge = 0.0;
  PokeDouble(ansym::LumpSumCharge, charge);
}

// Despite the name, 0 means the control can be used and a higher value means it is blocked. Taking
// the maximum lets this page tighten the base answer but never loosen it: a base value of 1 stays
// 1 even in edit mode.
int GANLumpSumsDialog::IsItemControlEnabled(int id) {
  const int base = GMultiItemDialog::IsItemControlEnabled(id);
  switch (id) {
    case ansym::LumpSumDate:
    case ansym::LumpSumAmtKind:
    case ansym::LumpSumAmt:
    case ansym::LumpSumTypeLabel:
    case ansym::LumpSumType:
    case ansym::LumpSumGroup:
    case ansym::LumpSumDateLabel:
    case ansym::LumpSumAmountLabel: return std::max(base, m_bEditMode ? 0 : 1);
    default: return base;
  }
}

bool GANLumpSumsDialog::DeleteItem() {
  // The row count is compared before and after because only a row that really left the set may
  // raise m_iDeleted; otherwise the count in UpdateTotals would be too low.
  const long before = m_pSet ? m_pSet->GetRecordCount() : 0;
  if (GMultiItemDialog::DeleteItem() && m_pSet && m_pSet->GetRecordCount() < before) ++m_iDeleted;
  // No change handling follows the Delete button.
  return false;
}

bool GANLumpSumsDialog::SaveItem() {
  if (RefuseBlankDate(ansym::LumpSumDate)) return false;
  // The flag is read before the base saves, so the test afterwards does not depend on what saving
  // does to it. Changing an existing row must not raise m_iAdded.
  const bool added = m_bNewItem;
  if (GMultiItemDialog::SaveItem() && added) ++m_iAdded;
  return true;
}

bool GANLumpSumsDialog::CanAddItem() { return m_pSet && m_pSet->GetRecordCount() < kMaxItems; }

bool GANLumpSumsDialog::IsInDateOrder() { return an_screens::DateInOrder(m_pSet, ansym::LumpSumDate); }

void GANLumpSumsDialog::SetupNewItem() {
  if (GANRec* rec = GetANDocument() ? GetANDocument()->GetAN() : nullptr) rec->SetupLumpSumDefaults(*m_pRecord);
}

void GANLumpSumsDialog::ClearItemControls() {
  PokeJulian(ansym::LumpSumDate, TJulian::NoDate);
  PokeInt(ansym::LumpSumAmtKind, 0);
  PokeDouble(ansym::LumpSumAmt, 0.0);
  PokeInt(ansym::LumpSumType, kCertain);
  if (HWindow) Invalidate();
}

// ---- Multiple premiums

GANMultPremDialog::GANMultPremDialog(GANDocument* document, TWindow* parent, const char* resourceName,
                                     DValidator* validator)
    : GMultiItemDialog(document, parent, resourceName, validator, "ANPREM", kPremiumTable),
      m_lKeptDate(document ? static_cast<long>(document->PeekJulian(ansym::PremiumDate)) : TJulian::NoDate),
      m_dKeptAmount(document ? document->PeekDouble(ansym::PremiumAmt) : 0.0),
      m_dKeptUnisex(document ? document->PeekDouble(ansym::UnisexPortionAmt) : 0.0) {
  // Results held for the premium table are dropped before the table is announced as changed, so
  // the rules start afresh for this page. CmCancel drops them again.
  if (GRuleSet* rules = GetRuleSet()) {
    rules->DelResults(kPremiumTable);
    rules->TableChange(kPremiumTable);
  }
  if (GANRec* rec = document ? document->GetAN() : nullptr) {
    m_pSet = rec->GetPremiums();
    DBlobClipBuffer rows(1, 1);
    m_pSet->PutAllInClipBuffer(rows);
    rows.Reset();
    m_Copy.GetAllFromClipBuffer(rows);
    m_pRecord = rec->GetTmpPrem();
    rec->SetupPremiumDefaults(m_pRecord);
  }
}

std::string GANMultPremDialog::RowTemplate() {
  GANDocument* doc = GetANDocument();
  if (!doc) return "";
  return IsSS() ? doc->GetSSPremiumTemplate() : doc->GetPremiumTemplate();
}

int GANMultPremDialog::StatusField() const { return ansym::PremiumInvalidRule; }

void GANMultPremDialog::TransferAllToControls() {
  if (m_pRecord) {
    PokeJulian(ansym::PremiumDate, m_pRecord->PeekJulian(ansym::PremiumDate));
    PokeDouble(ansym::PremiumAmt, m_pRecord->PeekDouble(ansym::PremiumAmt));
    PokeDouble(ansym::UnisexPortionAmt, m_pRecord->PeekDouble(ansym::UnisexPortionAmt));
    PokeInt(ansym::PremiumTableNumber, m_pRecord->PeekInt(ansym::PremiumTableNumber));
  }
  DDialog::TransferAllToControls();
}

void GANMultPremDialog::TransferAllFromControls() {
  if (m_pRecord) {
    m_pRecord->PokeJulian(ansym::PremiumDate, PeekJulian(ansym::PremiumDate));
    m_pRecord->PokeDouble(ansym::PremiumAmt, PeekDouble(ansym::PremiumAmt));
    m_pRecord->PokeDouble(ansym::UnisexPortionAmt, PeekDouble(ansym::UnisexPortionAmt));
    m_pRecord->PokeInt(ansym::PremiumTableNumber, PeekInt(ansym::PremiumTableNumber));
  }
  DDialog::TransferAllFromControls();
}

// Adds the amount in the entry field to all stored rows, then takes off the stored amount of the
// row being edited so that it is not counted twice. With rows of 1000, 2000 and 3000, and the
// second being changed to 2500, the total is 2500 + 6000 - 2000 = 6500. A new item has no stored
// row, so nothing is taken off. Outside edit mode the entry field still counts, which is why
// ClearItemControls setting it to zero matters.
double GANMultPremDialog::PremiumTotal() {
  double total = PeekDouble(ansym::PremiumAmt);
  if (!m_pSet) return total;
  // The scan moves the set's current row, so the position is kept and put back afterwards; a
  // negative index means there is none to restore.
  const long keep = m_pSet->GetIndex();
  m_pSet->Rewind();
  while (m_pSet->Skip(1)) total += m_pSet->PeekDouble(ansym::PremiumAmt);
  if (m_bEditMode && !m_bNewItem && m_pRecord && m_pSet->Goto(m_pRecord->GetId()))
    total -= m_pSet->PeekDouble(ansym::PremiumAmt);
  if (keep >= 0) m_pSet->Goto(keep);
  return total;
}

void GANMultPremDialog::StoreTotal() {
  if (GANRec* rec = GetANDocument() ? GetANDocument()->GetAN() : nullptr) rec->SetTmpPremiumSum(PremiumTotal());
}

void GANMultPremDialog::ControlChange(DDialogContext& context) {
  const int id = context.GetId();
  if (id == ansym::AddButtonMultipleItemPages && HWindow) SetFocusToControl(ansym::PremiumAmt);
  // The total is stored before the base handles the change, so anything it triggers already finds
  // the new sum in the record.
  if (id == ansym::PremiumAmt) StoreTotal();
  GMultiItemDialog::ControlChange(context);
}

void GANMultPremDialog::CmCancel() {
  if (GRuleSet* rules = GetRuleSet()) rules->DelResults(kPremiumTable);
  GMultiItemDialog::CmCancel();
  // The item fields share their ids with the single-premium fields, so working on rows overwrites
  // those. The values put back here were read from the document in the constructor's initializers,
  // before its body ran. TableChange comes last so that the rules see the restored values.
  PokeJulian(ansym::PremiumDate, m_lKeptDate);
  PokeDouble(ansym::PremiumAmt, m_dKeptAmount);
  PokeDouble(ansym::UnisexPortionAmt, m_dKeptUnisex);
  if (GRuleSet* rules = GetRuleSet()) rules->TableChange(kPremiumTable);
}

int GANMultPremDialog::IsItemControlEnabled(int id) {
  const int source = PeekInt(ansym::Source);
  // The unisex portion applies only to product type 8 with one of the listed sources; sources 6
  // and 8, for example, do not qualify.
  const bool unisex = PeekInt(allsym::ProductType) == 8 &&
                      (source == 2 || source == 3 || source == 4 || source == 5 || source == 7 || source == 9);
  switch (id) {
    case ansym::PremiumDate:
    case ansym::PremiumTableNumber:
    case ansym::PremiumAmt:
    case ansym::PremiumDateLabel:
    case ansym::PremiumAmountLabel:
    case ansym::PremiumGroup:
    case ansym::PremiumTableNumberLabel: return m_bEditMode ? 0 : 1;
    case ansym::UnisexPortionAmt: return m_bEditMode && unisex ? 0 : 1;
    // The heading ignores edit mode, so it stays active whenever the unisex portion applies, while
    // the amount itself also needs an item open for editing.
    case ansym::UnisexPortionHeading: return unisex ? 0 : 1;
    default: return GMultiItemDialog::IsItemControlEnabled(id);
  }
}

bool GANMultPremDialog::DeleteItem() {
  const bool result = GMultiItemDialog::DeleteItem();
  // The total is stored again before the rules are told of the change, so they do not work with a
  // sum that still includes the deleted row.
  StoreTotal();
  if (GRuleSet* rules = GetRuleSet()) rules->TableChange(kPremiumTable);
  Refill();
  return result;
}

bool GANMultPremDialog::SaveItem() {
  if (RefuseBlankDate(ansym::PremiumDate)) return false;
  const bool result = GMultiItemDialog::SaveItem();
  Refill();
  return result;
}

bool GANMultPremDialog::AbortItem() {
  const bool result = GMultiItemDialog::AbortItem();
  // Typing an amount has already changed the stored total through ControlChange, so it must be
  // worked out again once the item is abandoned.
  StoreTotal();
  return result;
}

bool GANMultPremDialog::CanAddItem() { return m_pSet && m_pSet->GetRecordCount() < kMaxItems; }

bool GANMultPremDialog::IsInDateOrder() { return an_screens::DateInOrder(m_pSet, ansym::PremiumDate); }

void GANMultPremDialog::SetupNewItem() {
  if (GANRec* rec = GetANDocument() ? GetANDocument()->GetAN() : nullptr) rec->SetupPremiumDefaults(m_pRecord);
}

void GANMultPremDialog::ClearItemControls() {
  PokeJulian(ansym::PremiumDate, TJulian::NoDate);
  PokeDouble(ansym::PremiumAmt, 0.0);
  PokeDouble(ansym::UnisexPortionAmt, 0.0);
  PokeInt(ansym::PremiumTableNumber, 0);
  if (HWindow) Invalidate();
}

// Returns an empty text when the totals are acceptable. The caller's warning flag becomes true
// only for a head office total outside the product's range; the other problems cannot be
// overridden.
std::string GANMultPremDialog::TotalsProblem(bool& warning) {
  warning = false;
  GANDocument* doc = GetANDocument();
  if (!doc) return std::string();
  GANRuleFcts fcts(doc);
  const double total = PremiumTotal();
  std::string text;
  if (total > kTotalLimit) text += fcts.Format(txtTotalTooLarge, {kTotalLimit});
  if (IsHeadOffice() && m_pSet && m_pSet->GetRecordCount() > 1) {
    const long keep = m_pSet->GetIndex();
    // The first and last rows stand for the earliest and latest premium, which holds only while
    // the set is in date order. A last date exactly on the adjusted limit still passes.
    m_pSet->GoTop();
    const long first = m_pSet->PeekJulian(ansym::PremiumDate);
    m_pSet->GoBottom();
    const long last = m_pSet->PeekJulian(ansym::PremiumDate);
    if (keep >= 0) m_pSet->Goto(keep);
    if (!IsDate(first) || !IsDate(last)) text += Message(txtBlankDate);
    else if (last > AdjustJulianByModPeriods(first, 1, 1)) text += fcts.Format(txtSpread, {1});
  }
  // Returning here keeps the range message from being added to these errors.
  if (!text.empty()) return text + "\n" + Message(txtReview);
  const int product = PeekInt(allsym::ProductType);
  const double minimum = fcts.GetMinimumPremium(product);
  const double maximum = product == kStructured ? 3000000.00 : 2000000.00;
  // Both ends are allowed: where the maximum is 2000000.00, that exact total passes and one cent
  // more does not.
  if (total >= minimum && total <= maximum) return std::string();
  warning = IsHeadOffice();
  text = Message(warning ? txtWarning : txtError) + fcts.Format(txtBetween, {minimum, maximum}) + "\n";
  return text + Message(warning ? txtDoReview : txtReview);
}

bool GANMultPremDialog::ValidateAll() {
  if (!GMultiItemDialog::ValidateAll()) return false;
  bool warning = false;
  const std::string text = TotalsProblem(warning);
  if (text.empty()) return true;
  const std::string caption = Message(txtMessage);
  if (HWindow) EnableWindow(false);
  const int answer = MessageBoxExA(HWindow, text.c_str(), caption.empty() ? "SH0016 Message" : caption.c_str(),
                                   warning ? MB_YESNO : MB_OK, 0);
  if (HWindow) EnableWindow(true);
  // Yes means going back to review, so only No to a warning lets OK proceed. An error box offers
  // just OK and always keeps the page open.
  return warning && answer == IDNO;
}
