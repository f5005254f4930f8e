// A structured settlement's two item pages: one annuity income of the current life (at most 10) and one lump
// sum of it (at most 20), each with its check before Save, its numbered caption and what it tells the document
// when it closes.
#include "ANDOCUM.h"
#include "DQueryLists.h"
#include "GANItemPages.h"
#include "GANRateCalc.h"
#include "GANRuleFcts.h"
#include "GANRuleSet.h"
#include "allsym.h"
#include "ansym.h"

namespace {
// Table ids go to the rule set as ruleTable, action ids to SetUserAction, and kStructured is
// compared with ProductType. The sets overlap: 3 is both kLumpSumTable and kLumpSumAction, and the
// enum is unscoped over int, so the compiler won't notice a swapped pair.
enum : int { kLumpSumTable = 3, kIncomeTable = 4, kIncomeAction = 2, kLumpSumAction = 3, kStructured = 11 };
// The amount kind for which both CheckItem methods skip the minimum amount: with kind 2 an amount
// of 0.0 passes.
enum : int { kNoAmount = 2 };
enum : int { txtBlankDate = 14069, txtReview = 14111, txtAnnuityTooSmall = 14011, txtLumpSumTooSmall = 14024 };

// A date can be blank in two ways, as NoDate or as 0, and both count as missing; testing only one
// would let the other through CheckItem.
bool IsDate(long day) { return day != TJulian::NoDate && day != 0; }

// Selects the Peek and Poke pair used for a field. A new kind needs a case in both ToPage and
// FromDocument, since neither switch has a default and a missing case would copy nothing.
enum class Kind { Int, Double, Date, Text };
// One entry of a copy table. The same id names the field in the working record and in the
// document, which is why a single id is enough for both directions.
struct Field {
  int id;
  Kind kind;
  // ToPage skips such a field while FromDocument still copies it, so its value travels only from
  // the document into the record. A value the record already holds, say an IncreaseGroup of 2, is
  // therefore not put on the page when an income is shown.
  bool fromControlsOnly;
};
// The income's fields the page copies between the working record and its controls, in order.
constexpr Field kIncomeFields[] = {
    {ansym::Frequency, Kind::Int, false},          {ansym::AnnuityType, Kind::Int, false},
    {ansym::GuarKind1, Kind::Int, false},          {ansym::GuarKind2, Kind::Int, false},
    {ansym::GuarKind3, Kind::Int, false},          {ansym::GuarKind4, Kind::Int, false},
    {ansym::IncreaseSubKind, Kind::Int, true},     {ansym::IncreaseGroup, Kind::Int, true},
    {ansym::GroupedIncreaseFlag, Kind::Int, true}, {ansym::NewRed, Kind::Int, false},
    {ansym::AnnuityAmt, Kind::Double, false},      {ansym::ReductionAmt, Kind::Double, false},
    {ansym::AnnuityAmtKind, Kind::Int, false},     {ansym::GuarInUse1, Kind::Int, false},
    {ansym::GuarInUse2, Kind::Int, false},         {ansym::GuarInUse3, Kind::Int, false},
    {ansym::GuarInUse4, Kind::Int, false},         {ansym::ReductionGuarFlag, Kind::Int, true},
    {ansym::GuarAge1, Kind::Int, false},           {ansym::GuarAge2, Kind::Int, false},
    {ansym::GuarAge3, Kind::Int, false},           {ansym::GuarAge4, Kind::Int, false},
    {ansym::GuarPeriodMonths1, Kind::Int, false},  {ansym::GuarPeriodMonths2, Kind::Int, false},
    {ansym::GuarPeriodMonths3, Kind::Int, false},  {ansym::GuarPeriodMonths4, Kind::Int, false},
    {ansym::GuarPeriodYears1, Kind::Int, false},   {ansym::GuarPeriodYears2, Kind::Int, false},
    {ansym::GuarPeriodYears3, Kind::Int, false},   {ansym::GuarPeriodYears4, Kind::Int, false},
    {ansym::AnnuityCommDate, Kind::Date, false},   {ansym::FirstIncreaseDate, Kind::Date, false},
    {ansym::AnnuityTimingText, Kind::Text, false}, {ansym::IncreasingRate, Kind::Double, false},
    {ansym::ReductionPct, Kind::Double, false},    {ansym::Reduction, Kind::Int, false},
    {ansym::AnnuityCharge, Kind::Double, false},   {ansym::LastGuaranteedPaymentDate, Kind::Date, false},
    {ansym::GuaranteeEndAnniversary, Kind::Date, false}, {ansym::NewInc, Kind::Int, false},
    {ansym::IncreasingAmt, Kind::Double, false},   {ansym::IntegrationType, Kind::Int, false},
    {ansym::IntegrationAge, Kind::Int, false},     {ansym::CqppAge, Kind::Int, false},
    {ansym::OasAge, Kind::Int, false},             {ansym::OtherAge, Kind::Int, false},
    {ansym::CqppAmt, Kind::Double, false},         {ansym::OasAmt, Kind::Double, false},
    {ansym::OtherAmt, Kind::Double, false},        {ansym::Guarantee1, Kind::Int, false},
    {ansym::Guarantee2, Kind::Int, false},         {ansym::Guarantee3, Kind::Int, false},
    {ansym::Guarantee4, Kind::Int, false},
};
// An income's refund options: the page's controls show the proposal's fields of the same ids, so they are copied
// from the income when it is shown and back into it when the page changes them.
constexpr Field kRefundFields[] = {{ansym::InstallmentRefund, Kind::Int, false}, {ansym::LifeCashRefund, Kind::Int, false}};
// All three fields travel both ways. A field added to the page must be added here too, or it would
// be neither shown from the working record nor copied back into it.
constexpr Field kLumpSumFields[] = {
    {ansym::LumpSumDate, Kind::Date, false}, {ansym::LumpSumAmtKind, Kind::Int, false},
    {ansym::LumpSumAmt, Kind::Double, false}};

// The array length N is deduced from the argument, so the function takes one of the tables above
// itself and not a pointer to it. Fields are poked in table order.
template <size_t N>
void ToPage(GANProposalDialog& page, DRec& record, const Field (&fields)[N]) {
  for (const Field& f : fields) {
    if (f.fromControlsOnly) continue;
    switch (f.kind) {
      case Kind::Int: page.PokeInt(f.id, record.PeekInt(f.id)); break;
      case Kind::Double: page.PokeDouble(f.id, record.PeekDouble(f.id)); break;
      case Kind::Date: page.PokeJulian(f.id, record.PeekJulian(f.id)); break;
      case Kind::Text: page.PokeString(f.id, record.PeekString(f.id)); break;
    }
  }
}

// The source is the document and not the page's controls. Unlike ToPage it ignores
// fromControlsOnly, so every field of the table reaches the record.
template <size_t N>
void FromDocument(DDataManager& doc, DRec& record, const Field (&fields)[N]) {
  for (const Field& f : fields) {
    switch (f.kind) {
      case Kind::Int: record.PokeInt(f.id, doc.PeekInt(f.id)); break;
      case Kind::Double: record.PokeDouble(f.id, doc.PeekDouble(f.id)); break;
      case Kind::Date: record.PokeJulian(f.id, doc.PeekJulian(f.id)); break;
      // The string returned by PeekString lives until the end of this statement, so the pointer
      // from c_str() holds for the whole call.
      case Kind::Text: record.PokeString(f.id, doc.PeekString(f.id).c_str()); break;
    }
  }
}
}  // namespace

// ---- Shared

GANSSItemDialog::GANSSItemDialog(GANDocument* document, TWindow* parent, const char* resourceName,
                                 DValidator* validator, const char* table, int ruleTable, DQueryListBox* list,
                                 int maximum, int countField, int action)
    : GSingleItemDialog(document, parent, resourceName, validator, table, ruleTable, list),
      m_iMaximum(maximum),
      m_iCountField(countField) {
  // Opens the user action that the destructor ends. The two belong together, so a change to one
  // needs the same change to the other.
  if (GANRuleSet* rules = GetANRuleSet()) rules->SetUserAction(action);
  if (GRuleSet* rules = GetRuleSet()) {
    // Matched by the single PopResults in EvDestroy. The push comes before TableChange, so that
    // whatever the page's table brings about happens after it.
    rules->PushResults();
    rules->TableChange(ruleTable);
  }
}

// Ends the action here rather than in EvDestroy, so it is closed even when the page was built but
// its window was never created.
GANSSItemDialog::~GANSSItemDialog() {
  if (GANRuleSet* rules = GetANRuleSet()) rules->EndCurrentUserAction();
}

// Keeps the window's own title before any number is added to it. UpdateItemCaption builds each
// caption from m_sTitle; if it reread the window text, a second call would give something like
// "Title #1 #2". The buffer holds 127 characters and a longer title is cut there.
void GANSSItemDialog::SetupWindow() {
  if (HWindow) {
    char caption[128] = {};
    ::GetWindowTextA(HWindow, caption, sizeof caption);
    m_sTitle = caption;
  }
  GSingleItemDialog::SetupWindow();
  GANRec* rec = GetANDocument() ? GetANDocument()->GetAN() : nullptr;
  // The count comes from the current life's own count field, IncomeCount or LumpSumCount as the
  // derived class passed it, and must be set before the caption is built from it.
  m_iCount = rec ? rec->GetTmpLife()->PeekInt(m_iCountField) : 0;
  UpdateItemCaption();
}

// m_bPopped keeps the pop to one for the constructor's one push, even if this handler runs again.
void GANSSItemDialog::EvDestroy() {
  if (!m_bPopped)
    if (GRuleSet* rules = GetRuleSet()) rules->PopResults();
  m_bPopped = true;
  GProposalDialog::EvDestroy();
}

bool GANSSItemDialog::CanAddItem() { return m_pSet && m_pSet->GetRecordCount() < m_iMaximum - 1; }

void GANSSItemDialog::UpdateItemCaption() {
  const int selected = m_pList && m_pList->HWindow ? m_pList->GetSelIndex() : 0;
  // A new item is numbered after those already counted, an existing one by its place in the list.
  // With 3 saved, a new item shows #4, and the third row, index 2, shows #3. A list that has no
  // window yet counts as index 0 and gives #1.
  const int number = (m_bNew ? m_iCount : selected) + 1;
  std::string caption = m_sTitle + " #" + std::to_string(number);
  GANRec* rec = GetANDocument() ? GetANDocument()->GetAN() : nullptr;
  // The life's name is added only for the structured product, and only if at least one of its two
  // parts is filled, so an unnamed life leaves no dangling dash.
  if (rec && PeekInt(allsym::ProductType) == kStructured) {
    const std::string first = rec->GetTmpLife()->PeekString(ansym::PrimeFirstName);
    const std::string last = rec->GetTmpLife()->PeekString(ansym::PrimeLastName);
    if (!first.empty() || !last.empty()) caption += " - " + first + " " + last;
  }
  if (HWindow) ::SetWindowTextA(HWindow, caption.c_str());
}

// ---- Incomes

GANSSIncomeDialog::GANSSIncomeDialog(DQueryListBox* list, GANDocument* document, TWindow* parent,
                                     DValidator* validator)
    : GANSSItemDialog(document, parent, "ANN_SSAnnuityIncomeDlg", validator, "ANPAYMNT", kIncomeTable, list,
                      kMaxItems, ansym::IncomeCount, kIncomeAction) {
  if (GANRec* rec = document ? document->GetAN() : nullptr) {
    m_pSet = rec->GetPayments();
    m_pRecord = rec->GetTmpPaymnt();
  }
  // SetupNewItem works on m_pRecord, so the pointers must be assigned first. m_bSaved is cleared
  // afterwards: filling in defaults is not a save, and UpdateDocumentAfterItems acts on that flag.
  SetupNewItem();
  m_bSaved = false;
}

// The working record is poked into the page first and the base call then passes the values on to
// the controls; in the other order the controls would show the previous item.
void GANSSIncomeDialog::TransferAllToControls() {
  if (m_pRecord) {
    ToPage(*this, *m_pRecord, kIncomeFields);
    // While ControlChange is running, the refund options go from the document to the record
    // instead. If the user has just set LifeCashRefund to 1 and the record still holds 0, ToPage
    // would write the 0 back and undo the change.
    if (m_bChanging && GetDocument()) FromDocument(*GetDocument(), *m_pRecord, kRefundFields);
    else ToPage(*this, *m_pRecord, kRefundFields);
  }
  DDialog::TransferAllToControls();
}

void GANSSIncomeDialog::TransferAllFromControls() {
  if (m_pRecord && GetDocument()) FromDocument(*GetDocument(), *m_pRecord, kIncomeFields);
  DDialog::TransferAllFromControls();
  if (m_pRecord && GetDocument()) FromDocument(*GetDocument(), *m_pRecord, kRefundFields);
}

// m_bChanging is set just for the base handler, so that a TransferAllToControls made during it
// takes the refund options from the document. The copy at the end brings the record up to date
// even if no transfer took place.
void GANSSIncomeDialog::ControlChange(DDialogContext& context) {
  m_bChanging = true;
  GANSSItemDialog::ControlChange(context);
  m_bChanging = false;
  if (m_pRecord && GetDocument()) FromDocument(*GetDocument(), *m_pRecord, kRefundFields);
}

void GANSSIncomeDialog::SetupNewItem() {
  GANDocument* doc = GetANDocument();
  GANRec* rec = doc ? doc->GetAN() : nullptr;
  if (!rec || !m_pRecord) return;
  // The defaults are written to the working record and draw on the current life. The document's
  // increase and reduction variables are updated only after that, so they follow the new defaults.
  // Without a document, its GANRec or a working record nothing happens.
  rec->SetupAnnuityIncomeDefaults(*m_pRecord, *rec->GetTmpLife());
  doc->UpdateAllIncreasingVariables();
  doc->UpdateGroupedReductionVariables();
}

// Empties the page's fields but does not write to the working record. Guarantees, increases,
// reduction and integration are removed through the document's own methods rather than field by
// field.
void GANSSIncomeDialog::ClearItemControls() {
  for (int id : {ansym::Frequency, ansym::AnnuityType, ansym::AnnuityAmtKind}) PokeInt(id, 0);
  PokeDouble(ansym::AnnuityAmt, 0.0);
  PokeDouble(ansym::AnnuityCharge, 0.0);
  for (int id : {ansym::AnnuityCommDate, ansym::LastGuaranteedPaymentDate, ansym::GuaranteeEndAnniversary})
    PokeJulian(id, TJulian::NoDate);
  // The timing text is not blanked with the rest: it is set back to the text the working record
  // holds.
  if (m_pRecord) PokeString(ansym::AnnuityTimingText, m_pRecord->PeekString(ansym::AnnuityTimingText));
  if (GANDocument* doc = GetANDocument()) {
    doc->DeleteGuarantees();
    doc->DeleteIncreasing();
    doc->DeleteReduction();
    doc->DeleteIntegration();
  }
  if (HWindow) Invalidate();
}

// The policy fee is worked out again only if an income was saved; opening the page and leaving it
// keeps the fee as it was.
void GANSSIncomeDialog::UpdateDocumentAfterItems() {
  if (m_bSaved)
    if (GANDocument* doc = GetANDocument()) doc->PolicyFeeDefault(nullptr);
}

int GANSSIncomeDialog::GetItemAvailability(int id) {
  int own = 0;
  // Outside head office the charge and its label get 2. The larger of this and the base result is
  // returned, so a restriction from either side holds: 0 here with 2 from the base still gives 2.
  if (id == ansym::AnnuityCharge || id == ansym::AnnuityChargeLabel) own = IsHeadOffice() ? 0 : 2;
  return std::max(own, GSingleItemDialog::GetItemAvailability(id));
}

// Stops at the first failure, so the user gets one message at a time, and hands Refuse the field
// concerned. The values are read through the page, not from the working record.
bool GANSSIncomeDialog::CheckItem() {
  GANRuleFcts fcts(GetANDocument());
  if (!IsDate(PeekJulian(ansym::AnnuityCommDate))) {
    Refuse(Message(txtBlankDate) + "\n" + Message(txtReview), ansym::AnnuityCommDate);
    return false;
  }
  // 1.00 is accepted and 0.99 refused. The 1.0 given to Format is the limit quoted in the message,
  // so the two must change together.
  if (PeekDouble(ansym::AnnuityAmt) < 1.0 && PeekInt(ansym::AnnuityAmtKind) != kNoAmount) {
    Refuse(fcts.Format(txtAnnuityTooSmall, {1.0}) + "\n" + Message(txtReview), ansym::AnnuityAmt);
    return false;
  }
  return true;
}

bool GANSSIncomeDialog::SaveItem() {
  // The working record is brought up to date before the check, and a refused check returns before
  // the base class saves anything.
  TransferAllFromControls();
  if (!CheckItem()) return false;
  // m_bNew is noted before the base save, which may change it. The count grows only once the save
  // has succeeded: with 3 incomes, saving a new one makes m_iCount 4, and the next new item is
  // captioned #5.
  const bool added = m_bNew;
  if (!GSingleItemDialog::SaveItem()) return false;
  if (added) ++m_iCount;
  if (HWindow) SetFocusToControl(ansym::AnnuityCommDate);
  return true;
}

bool GANSSIncomeDialog::IsInDateOrder() { return DateInOrder(ansym::AnnuityCommDate); }

// ---- Lump sums

GANSSLumpSumsDialog::GANSSLumpSumsDialog(DQueryListBox* list, GANDocument* document, TWindow* parent,
                                         DValidator* validator)
    : GANSSItemDialog(document, parent, "ANN_SSLumpSumDlg", validator, "ANLUMPSM", kLumpSumTable, list, kMaxItems,
                      ansym::LumpSumCount, kLumpSumAction) {
  if (GANRec* rec = document ? document->GetAN() : nullptr) {
    m_pSet = rec->GetLumpSums();
    m_pRecord = rec->GetTmpLumpSum();
  }
  SetupNewItem();
  m_bSaved = false;
}

DEFINE_RESPONSE_TABLE1(GANSSLumpSumsDialog, GANSSItemDialog)
  EV_COMMAND(IDCANCEL, AbortItem),
END_RESPONSE_TABLE;

void GANSSLumpSumsDialog::TransferAllToControls() {
  if (m_pRecord) ToPage(*this, *m_pRecord, kLumpSumFields);
  DDialog::TransferAllToControls();
}

void GANSSLumpSumsDialog::TransferAllFromControls() {
  if (m_pRecord && GetDocument()) FromDocument(*GetDocument(), *m_pRecord, kLumpSumFields);
  DDialog::TransferAllFromControls();
}

void GANSSLumpSumsDialog::SetupNewItem() {
  GANRec* rec = GetANDocument() ? GetANDocument()->GetAN() : nullptr;
  if (rec && m_pRecord) rec->SetupLumpSumDefaults(*m_pRecord);
}

void GANSSLumpSumsDialog::ClearItemControls() {
  PokeJulian(ansym::LumpSumDate, TJulian::NoDate);
  PokeInt(ansym::LumpSumAmtKind, 0);
  PokeDouble(ansym::LumpSumAmt, 0.0);
  if (HWindow) Invalidate();
}

void GANSSLumpSumsDialog::UpdateDocumentAfterItems() {
  GANDocument* doc = GetANDocument();
  if (!doc) return;
  // The appended records are counted once, whichever way the page closes.
  const int count = doc->GetLumpSumCount() + m_iAppended;
  m_iAppended = 0;
  doc->RestoreEditFlags(doc->IsImmediate(), count);
  GANRateCalc* rates = doc->GetRateRoutines();
  // The charge is shown only when there is at least one lump sum and the rate routines exist;
  // otherwise it is set to 0.0.
  PokeDouble(ansym::LumpSumCharge, count != 0 && rates ? rates->m_dLumpSumCharge : 0.0);
}

// Reached from Cancel through the response table. The commission rates go back to their defaults
// before the base class ends the edit.
void GANSSLumpSumsDialog::AbortItem() {
  if (GANDocument* doc = GetANDocument()) doc->CommissionRatesDefault();
  GSingleItemDialog::AbortItem();
}

bool GANSSLumpSumsDialog::CheckItem() {
  GANRuleFcts fcts(GetANDocument());
  if (!IsDate(PeekJulian(ansym::LumpSumDate))) {
    Refuse(Message(txtBlankDate) + "\n" + Message(txtReview), ansym::LumpSumDate);
    return false;
  }
  // Unlike an income, which needs at least 1.00, a lump sum only has to be above zero: 0.01 passes
  // and 0.0 is refused. Written as a negated comparison, the test also refuses a value that is not
  // a number.
  if (!(PeekDouble(ansym::LumpSumAmt) > 0.0) && PeekInt(ansym::LumpSumAmtKind) != kNoAmount) {
    Refuse(fcts.Format(txtLumpSumTooSmall, {0.0}) + "\n" + Message(txtReview), ansym::LumpSumAmt);
    return false;
  }
  return true;
}

bool GANSSLumpSumsDialog::SaveItem() {
  TransferAllFromControls();
  if (!CheckItem()) return false;
  if (m_bNew) ++m_iCount;
  GSingleItemDialog::SaveItem();
  if (HWindow) SetFocusToControl(ansym::LumpSumDate);
  return true;
}

// SaveItem refuses a blank LumpSumDate, so each lump sum saved through this page has a real date
// to compare.
bool GANSSLumpSumsDialog::IsInDateOrder() { return DateInOrder(ansym::LumpSumDate); }
