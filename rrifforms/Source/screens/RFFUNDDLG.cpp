// The funds page: the proposal's funds in a list and one fund at a time in the working fund record, from
// Add or Edit to Save or Abort; the fund rules check the working fund while it is edited.
#include "DEdits.h"
#include "GRFView.h"

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "DDialogContext.h"
#include "DQueryLists.h"
#include "DRecSet.h"
#include "RFDOCUM.h"
#include "allsym.h"
#include "rfsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GGridDialogs.h"
#include "sharedforms/GRuleSet.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"

namespace {

enum : int { txtMessage = 1250, txtSaveOrAbort = 19537 };
// kIdle, kAdding and kChanging are the values of FundsPageEditState; kDailyInterest and
// kIndexLinked are values of TypeOfFund; kFundsTable is the table number handed to the rule set.
enum { kFundsTable = 1, kIdle = 0, kAdding = 1, kChanging = 2, kDailyInterest = 4, kIndexLinked = 9 };
// The template's labels and groups (no field of their own): they follow the fields they name.
enum : int {
  kDetailsGroup = 20104, kAmountLabel = 19105, kShareLabel = 19106, kTypeLabel = 20109, kInitialGroup = 20105,
  kInitialYearsLabel = 20110, kInitialMonthsLabel = 20111, kMaturityLabel = 20112, kInitialRateLabel = 20113,
  kRenewalGroup = 20106, kRenewalYearsLabel = 20142, kRenewalMonthsLabel = 20143, kRenewalDaysLabel = 20144,
  kRenewalRateLabel = 20146, kTermHeading1 = 19499, kTermHeading2 = 19430, kTermHeading3 = 19487, kSegregatedHeading1 = 19431,
  kSegregatedHeading2 = 19498, kSegregatedHeading3 = 19488, kSegregatedGroup = 20108, kSegRateLabel = 19432, kSegForLabel = 19433,
  kSegYearsLabel = 19435, kSegAndLabel = 19436, kSegThereafterLabel = 19434
};

// A record's fields into another through a binary clip buffer.
void CopyRecord(DDataManager& from, DDataManager& to) {
  // One buffer serves both the write and the read, so the Reset has to stand between them. The
  // target's own contents are replaced; its id is handled apart, as Edit does with AssignId.
  DBinaryClipBuffer one(1, 1);
  from.PutInClipBuffer(one);
  one.Reset();
  to.GetFromClipBuffer(one);
}

// The row template for the list's text: each column's move (@goxy) becomes a tab, so that the columns stand at
// the list's tab stops (the first move only places the row's start).
std::string TabbedColumns(const char* text) {
  // The column position may be any text without a comma or a parenthesis, and case is ignored.
  // "@goxy(0.5,@ypos())Type@goxy(2.0,@ypos())Amount" first becomes tab, Type, tab, Amount.
  static const std::regex move(R"(@goxy\([^,()]*, *@ypos\(\)\))", std::regex::icase);
  const std::string tabbed = std::regex_replace(text ? text : "", move, "\t");
  const size_t first = tabbed.find('\t');
  // Only the first tab is dropped, which leaves "Type", tab, "Amount" in the example above. A text
  // without any move comes back unchanged, and a null template gives an empty string.
  return first == std::string::npos ? tabbed : tabbed.substr(0, first) + tabbed.substr(first + 1);
}

// The list's tab stops (dialog units) where the row template places its columns: each move after the first,
// measured from the first, at 64 units to the inch.
std::vector<int> ColumnStops(const char* text) {
  // Here the position has to be a plain number, since it is computed with. A column needs its move
  // written that way to get a stop as well as a tab.
  static const std::regex move(R"(@goxy\( *([0-9.]+) *, *@ypos\(\)\))", std::regex::icase);
  std::vector<int> stops;
  const std::string row = text ? text : "";
  double first = -1.0;
  for (auto it = std::sregex_iterator(row.begin(), row.end(), move); it != std::sregex_iterator(); ++it) {
    const double x = std::strtod((*it)[1].str().c_str(), nullptr);
    // The pattern admits no minus sign, so -1 can stand for "no move seen yet". Moves at 0.5, 2.0
    // and 3.25 give the stops 96 (1.5 * 64) and 176 (2.75 * 64); the added 0.5 rounds to the
    // nearest unit.
    if (first < 0.0) first = x;
    else stops.push_back(static_cast<int>((x - first) * 64.0 + 0.5));
  }
  // With fewer than two moves the result is empty, and SetupControl then leaves the list's tab
  // stops alone.
  return stops;
}

}  // namespace

DEFINE_RESPONSE_TABLE1(GRFFundsDialog, GRFProposalDialog)
END_RESPONSE_TABLE;

GRFFundsDialog::GRFFundsDialog(GRFView* view) : GRFProposalDialog(view, "RRIF_PremiumFunds") {
  // Without a document or its record both fund pointers stay null, which is why the handlers test
  // them before use.
  GRFRec* rec = GetRFDocument() ? GetRFDocument()->GetRF() : nullptr;
  m_pFund = rec ? rec->GetFund() : nullptr;
  m_pFunds = rec ? rec->GetFunds() : nullptr;
  // The fund information is brought up to date before the working fields are emptied; SaveFund,
  // Abort and EvDestroy keep the same order.
  if (rec) rec->UpdateFundInfo(this);
  ClearFundFields();
  m_bFirstFund = true;
  m_bEditing = false;
}

GRFFundsDialog::~GRFFundsDialog() = default;

TWindow* GRFFundsDialog::MakeControl(DDialogContext& context) {
  if (context.Valid() && context.GetId() == rfsym::FundsShown) {
    // The list goes back to the caller and the page does not keep it here; SetupControl picks it
    // up into m_pList once the control exists. The template text is put through TabbedColumns
    // because the stops set there only act on tabs.
    auto* list = new GQueryListBox(context, GetRuleSet(), kFundsTable, rfsym::RuleStatusOfTheFund);
    if (m_pFunds) list->SetDataSource(m_pFunds);
    if (GRFDocument* doc = GetRFDocument()) list->SetTemplate(TabbedColumns(doc->GetFundTemplate()));
    return list;
  }
  return GRFProposalDialog::MakeControl(context);
}

void GRFFundsDialog::SetupControl(DDialogContext& context) {
  GRFProposalDialog::SetupControl(context);
  switch (context.GetId()) {
    case rfsym::FundsShown:
      // The cast gives null if the control is not a query list, so m_pList has to be tested
      // wherever it is used.
      m_pList = dynamic_cast<DQueryListBox*>(context.GetControlObject());
      if (m_pList) {
        const std::vector<int> stops = ColumnStops(GetRFDocument() ? GetRFDocument()->GetFundTemplate() : nullptr);
        // LB_SETTABSTOPS takes its positions in dialog units, the unit ColumnStops returns, so the
        // numbers go in unconverted. The list box only expands tabs when it has the
        // LBS_USETABSTOPS style.
        if (HWND box = context.GetControlWindow(); box && !stops.empty()) {
          ::SetWindowLongA(box, GWL_STYLE, ::GetWindowLongA(box, GWL_STYLE) | LBS_USETABSTOPS);
          ::SendMessageA(box, LB_SETTABSTOPS, stops.size(), reinterpret_cast<LPARAM>(stops.data()));
        }
        GSession* session = GetRFDocument() ? GetRFDocument()->GetSession() : nullptr;
        // Each link of the chain may be null; the item height is then 13, as it is when
        // DisplaySetting is zero.
        GControlDocument* control = session && session->GetSessionInfo() ? session->GetSessionInfo()->m_pControlDocument : nullptr;
        m_pList->SetItemHeightFixed(control && control->PeekInt(allsym::DisplaySetting) ? 16 : 13);
        SelectNone();
      }
      break;
    case rfsym::TotalAllocatedToFunds: case rfsym::AmountNotAllocated: context.SetPattern(editwidth::CurrencyAmount(true)); break;
    case rfsym::MaximumNumberOfFunds: context.SetPattern(0x20000); break;  // a count, without decimals
    case rfsym::AverageInitialRate: case rfsym::AverageSubsequentRate: context.SetPattern(0x50003); break;
    case rfsym::FundAmount: context.SetPattern(editwidth::CurrencyAmount(true)); break;
    case rfsym::ShareOfTheAmountInvested: context.SetPattern(0x60003); break;
    case rfsym::GuaranteeTermInYears: context.SetPattern(0x30000); break;
    default: break;
  }
}

// The selection is held as a record id in the FundsShown field, with -1 for none. It is not a row
// number of the list box.
long GRFFundsDialog::SelectedId() { return PeekLong(rfsym::FundsShown); }

// The field and the list box hold the selection separately, so both are cleared; LB_SETCURSEL with
// -1 removes the highlight. Before the list has its window only the field is set.
void GRFFundsDialog::SelectNone() {
  PokeLong(rfsym::FundsShown, -1);
  if (m_pList && m_pList->HWindow) ::SendMessageA(m_pList->HWindow, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

// Id 0 is a valid fund, so the test is for zero or more and not for a non-zero id.
bool GRFFundsDialog::IsFundSelected() { return m_pFunds && m_pFunds->GetRecordCount() > 0 && SelectedId() >= 0; }

// ---- availability

int GRFFundsDialog::FundAvailability(int id) {
  // The result is a level of restriction: 0 leaves the control usable, 1 shows it disabled and 2
  // hides it. Fields that do not belong to the product get 2, while fields that merely wait for
  // Add or Edit get 1.
  const int product = PeekInt(rfsym::Product);
  const bool term = GRFDocument::IsATermFund(product), segregated = GRFDocument::IsASegregatedFund(product);
  const bool editing = m_bEditing;
  const bool dia = PeekInt(rfsym::TypeOfFund) == kDailyInterest;
  const int whileEditing = editing ? 0 : 1;
  switch (id) {
    case rfsym::FundsShown: return editing ? 1 : 0;
    case rfsym::AddAFund: {
      if (editing) return 1;
      // With a maximum of 10, the tenth fund turns Add off. It is also off once the funds add up
      // to the amount invested, and this includes 0 against 0: nothing can be added until an
      // amount is invested.
      const long count = m_pFunds ? m_pFunds->GetRecordCount() : 0;
      const bool full = count >= static_cast<long>(PeekDouble(rfsym::MaximumNumberOfFunds)) ||
                        PeekDouble(rfsym::AmountInvested) == PeekDouble(rfsym::TotalAllocatedToFunds);
      return full ? 1 : 0;
    }
    case rfsym::EditAFund: case rfsym::DeleteAFund: return editing ? 1 : IsFundSelected() ? 0 : 1;
    case rfsym::SaveTheFund: case rfsym::AbortTheFund: return editing ? 0 : 1;
    case rfsym::TypeOfFund: case kDetailsGroup: case kTypeLabel: return whileEditing;
    // Only one of amount and share is typed in: mode 1 opens the amount, mode 2 the share.
    // ControlChange works out the other one, so the closed box still shows a matching value.
    case rfsym::FundAmount: case kAmountLabel: return editing && PeekInt(rfsym::AllocationMode) == 1 ? 0 : 1;
    case rfsym::ShareOfTheAmountInvested: case kShareLabel: return editing && PeekInt(rfsym::AllocationMode) == 2 ? 0 : 1;
    // The template gives the initial term as years, months or a maturity date (the kind follows the one
    // filled in) and the renewal term as years or months; days are not offered on it.
    case rfsym::InitialRate: case rfsym::SubsequentRate: case rfsym::RangeOfTheInitialRate:
    case rfsym::RangeOfTheRenewalRate: case rfsym::MaturityOfTheInitialTerm: case rfsym::InitialTermInYears:
    case rfsym::InitialTermInMonths: case kInitialGroup: case kRenewalGroup: case kInitialRateLabel:
    case kRenewalRateLabel: case kInitialYearsLabel: case kInitialMonthsLabel: case kMaturityLabel:
      // Labels and group boxes share the case of their fields, so that no caption is left standing
      // beside a hidden box.
      return term ? whileEditing : 2;
    case rfsym::RenewalTermInYears: case rfsym::RenewalTermInMonths: case kRenewalYearsLabel: case kRenewalMonthsLabel:
      // A daily interest fund keeps its renewal term boxes on view but closed, even during an
      // edit.
      return term ? (editing && !dia ? 0 : 1) : 2;
    case rfsym::InitialTermInDays: case rfsym::RenewalTermInDays: case rfsym::TermGivenAsAMaturityDate:
    case kRenewalDaysLabel:
      return 2;
    // The headings follow the product alone and look the same whether or not a fund is being
    // edited.
    case kTermHeading1: case kTermHeading2: case kTermHeading3: return term ? 0 : 2;
    case kSegregatedHeading1: case kSegregatedHeading2: case kSegregatedHeading3: return segregated ? 0 : 2;
    case rfsym::SegregatedFundInitialRate: case rfsym::SegregatedFundSubsequentRate: case rfsym::GuaranteeTermInYears:
    case rfsym::RangeOfTheSegregatedInitialRate: case rfsym::RangeOfTheSegregatedRenewalRate: case kSegregatedGroup:
    case kSegRateLabel: case kSegForLabel: case kSegYearsLabel: case kSegAndLabel: case kSegThereafterLabel:
      return segregated ? whileEditing : 2;
    case rfsym::AverageInitialRate: case rfsym::AverageSubsequentRate: return PeekInt(rfsym::RatesAveraged) ? 0 : 2;
    // An id without a case is left usable and visible at all times, so a new label or field of one
    // product needs its own entry above.
    default: return 0;
  }
}

// The stricter answer wins: if the fund rules say 0 and the page says 2, the control is hidden.
int GRFFundsDialog::OwnAvailability(int id) { return std::max(FundAvailability(id), PageAvailability(id)); }

// The validator's read-only minimum can only raise the restriction, never loosen what the base
// class decided. Without a view there is no validator and the base answer stands.
int GRFFundsDialog::AvailabilityTest(DDialogContext& context) {
  const int own = GRFProposalDialog::AvailabilityTest(context);
  GRFValidator* validator = m_pRFView ? &m_pRFView->GetRFValidator() : nullptr;
  return std::max(own, validator ? validator->ReadOnlyMinAvailability(context) : 0);
}

// ---- the fund being edited

void GRFFundsDialog::ClearFundFields() {
  // The working fund is wiped without a trace here, so SaveFund has to copy it into the fund set
  // before calling this.
  PokeDouble(rfsym::FundAmountWhenTheEditStarted, 0.0);
  PokeInt(rfsym::FundsPageEditState, kIdle);
  PokeInt(rfsym::AllocationMode, 1);
  for (int id : {rfsym::FundAmount, rfsym::ShareOfTheAmountInvested, rfsym::InitialRate, rfsym::SubsequentRate,
                 rfsym::ReferenceInitialRate, rfsym::ReferenceSubsequentRate, rfsym::LowestSubsequentRate,
                 rfsym::HighestSubsequentRate, rfsym::LowestInitialRate, rfsym::HighestInitialRate,
                 rfsym::SegregatedFundInitialRate, rfsym::SegregatedFundSubsequentRate})
    PokeDouble(id, 0.0);
  for (int id : {rfsym::TypeOfFund, rfsym::InitialTermInYears, rfsym::InitialTermInMonths, rfsym::InitialTermInDays,
                 rfsym::RenewalTermInYears, rfsym::RenewalTermInMonths, rfsym::RenewalTermInDays, rfsym::GuaranteeTermInYears})
    PokeInt(id, 0);
  // Both kinds go back to 1, a term in years, with zero years in it.
  PokeInt(rfsym::InitialTermKind, 1);
  PokeInt(rfsym::RenewalTermKind, 1);
  // A default TJulian stands for "no date"; ControlChange compares against the same value to see
  // whether one was entered.
  PokeJulian(rfsym::MaturityOfTheInitialTerm, TJulian());
}

void GRFFundsDialog::SetInitialTermDefaults() {
  struct Term {
    int years, months, days;
  };
  // The row number is the term's kind: 1 gives 5 years, 2 gives 60 months, 3 gives 30 days, and 4,
  // the maturity date, starts with no length. Row 0 catches any kind out of range, so a kind of 7
  // yields zeros and not a read past the table.
  static const Term terms[] = {{0, 0, 0}, {5, 0, 0}, {0, 60, 0}, {0, 0, 30}, {0, 0, 0}};
  const int kind = PeekInt(rfsym::InitialTermKind);
  const Term& t = terms[kind >= 1 && kind <= 4 ? kind : 0];
  PokeInt(rfsym::InitialTermInYears, t.years);
  PokeInt(rfsym::InitialTermInMonths, t.months);
  PokeInt(rfsym::InitialTermInDays, t.days);
  // The date is cleared for every kind, including 4, where it is left for the user to fill in.
  PokeJulian(rfsym::MaturityOfTheInitialTerm, TJulian());
  TransferAllToControls();
}

void GRFFundsDialog::SetSubsequentTermDefaults() {
  const int kind = PeekInt(rfsym::RenewalTermKind);
  // At most one of the three fields is non-zero: kind 2 gives 0 years, 60 months and 0 days. Any
  // kind outside 1 to 3 clears them all.
  PokeInt(rfsym::RenewalTermInYears, kind == 1 ? 5 : 0);
  PokeInt(rfsym::RenewalTermInMonths, kind == 2 ? 60 : 0);
  PokeInt(rfsym::RenewalTermInDays, kind == 3 ? 30 : 0);
  TransferAllToControls();
}

void GRFFundsDialog::SetNewFundDefaults() {
  GRFDocument* doc = GetRFDocument();
  GRFRec* rec = doc ? doc->GetRF() : nullptr;
  if (!rec) return;
  rec->SetupFundDefaults(this, m_pFund);
  PokeInt(rfsym::TypeOfFund, GRFDocument::NewFundType(PeekInt(rfsym::Product)));
  // The kinds are set before the two calls below because those read them; a new fund therefore
  // starts with 5 years for both its initial and its renewal term.
  PokeInt(rfsym::InitialTermKind, 1);
  PokeInt(rfsym::RenewalTermKind, 1);
  SetInitialTermDefaults();
  SetSubsequentTermDefaults();
  doc->InitializeRates(this, nullptr);
  ShowRateRanges();
}

void GRFFundsDialog::LoadFundTermControls() {
  // A fund of another product than a term one keeps its years in the guarantee term.
  if (PeekInt(rfsym::InitialTermKind) == 1 && !GRFDocument::IsATermFund(PeekInt(rfsym::Product)))
    PokeInt(rfsym::InitialTermInYears, PeekInt(rfsym::GuaranteeTermInYears));
  TransferAllToControls();
}

// The limits are derived from the reference rates, so these must be in the fields first: Add gets
// them ready through the new fund's defaults, Edit by copying the record. The ranges are shown
// last, from the finished limits.
void GRFFundsDialog::RateLimits() {
  GRFDocument* doc = GetRFDocument();
  if (!doc) return;
  PokeDouble(rfsym::LowestSubsequentRate, doc->GetMinRate(PeekDouble(rfsym::ReferenceSubsequentRate)));
  PokeDouble(rfsym::HighestSubsequentRate, doc->GetMaxRate(PeekDouble(rfsym::ReferenceSubsequentRate)));
  PokeDouble(rfsym::LowestInitialRate, doc->GetMinRate(PeekDouble(rfsym::ReferenceInitialRate)));
  PokeDouble(rfsym::HighestInitialRate, doc->GetMaxRate(PeekDouble(rfsym::ReferenceInitialRate)));
  ShowRateRanges();
}

void GRFFundsDialog::Add() {
  if (!m_pFunds) return;
  SetFocusToControl(PeekInt(rfsym::AllocationMode) == 2 ? rfsym::ShareOfTheAmountInvested : rfsym::FundAmount);
  // Counted before anything is appended, so zero records means that the fund being added is the
  // first.
  m_bFirstFund = m_pFunds->GetRecordCount() == 0;
  SelectNone();
  // Adding creates no record yet. The fund lives in the working record until SaveFund appends it,
  // so Abort has nothing to remove from the set.
  m_bEditing = m_bAdding = true;
  SetNewFundDefaults();
  PokeInt(rfsym::FundsPageEditState, kAdding);
  if (GRuleSet* rules = GetRuleSet()) {
    // The page's rule results are set aside while the fund has its own; the PopResults in SaveFund
    // and Abort is the counterpart.
    rules->PushResults();
    rules->LockOnTable(kFundsTable);
    rules->ValidateScreen();
  }
  // Taken after the defaults and the first validation, so it holds the amount the user actually
  // starts from.
  PokeDouble(rfsym::FundAmountWhenTheEditStarted, PeekDouble(rfsym::FundAmount));
  RateLimits();
  TransferAllToControls();
}

void GRFFundsDialog::Edit() {
  GRFDocument* doc = GetRFDocument();
  if (!doc || !m_pFunds || !m_pFund) return;
  SetFocusToControl(PeekInt(rfsym::AllocationMode) == 2 ? rfsym::ShareOfTheAmountInvested : rfsym::FundAmount);
  const long id = SelectedId();
  m_bFirstFund = id == 0;
  // A double click can arrive here with nothing selected. The method leaves before the working
  // fund or the rule set is touched if there is no selection or the record cannot be found.
  if (id < 0 || !m_pFunds->Rewind() || !m_pFunds->Goto(id)) return;
  CopyRecord(*m_pFunds, *m_pFund);
  // The working fund carries the id of the record it was copied from; SaveFund uses it to find
  // that record again.
  m_pFund->AssignId(id);
  LoadFundTermControls();
  PokeInt(rfsym::FundsPageEditState, kChanging);
  PokeDouble(rfsym::FundAmountWhenTheEditStarted, PeekDouble(rfsym::FundAmount));
  RateLimits();
  // This replaces the highest initial rate RateLimits has just set, so it has to follow that call.
  // An index-linked fund gets 0.15, any other fund the highest renewal rate.
  PokeDouble(rfsym::HighestInitialRate,
             PeekInt(rfsym::TypeOfFund) == kIndexLinked ? 0.15 : PeekDouble(rfsym::HighestSubsequentRate));
  const double total = PeekDouble(rfsym::AmountInvested);
  // The share is a fraction, not a percentage: 25000 out of 100000 gives 0.25. With nothing
  // invested the division is skipped and the share stays as loaded.
  if (PeekInt(rfsym::AllocationMode) == 1 && total > 0)
    PokeDouble(rfsym::ShareOfTheAmountInvested, PeekDouble(rfsym::FundAmount) / total);
  if (GRuleSet* rules = GetRuleSet()) {
    rules->PushResults();
    rules->LockOnTable(kFundsTable);
  }
  // A locked proposal's fund is shown, not edited.
  m_bEditing = PeekInt(rfsym::ProposalLocked) == 0;
  m_bAdding = false;
  if (PeekInt(rfsym::TypeOfFund) == kDailyInterest) PokeInt(rfsym::AllocationFlag20009, 0);
  if (GRuleSet* rules = GetRuleSet()) rules->ValidateScreen();
  TransferAllToControls();
}

void GRFFundsDialog::Delete() {
  GRFDocument* doc = GetRFDocument();
  const long id = SelectedId();
  // The set is moved to the selected record first, because Delete acts on the current one. If any
  // step fails, nothing is deleted.
  if (doc && m_pFunds && id >= 0 && m_pFunds->Rewind() && m_pFunds->Goto(id)) {
    m_pFunds->Delete();
    doc->GetRF()->UpdateFundInfo(this);
    // The fund's own rule results go with it: the rule set names a record by its id.
    if (GRuleSet* rules = GetRuleSet()) rules->RecordDelete(kFundsTable, static_cast<int>(id));
    // The deleted id must not remain selected, or Edit and Delete would stay open for a fund that
    // is gone.
    SelectNone();
    if (m_pList) m_pList->Refill();
    TransferAllToControls();
  }
  PokeInt(rfsym::FundsPageEditState, kIdle);
}

void GRFFundsDialog::SaveFund() {
  GRFDocument* doc = GetRFDocument();
  if (!doc || !m_pFunds || !m_pFund) return;
  GRuleSet* rules = GetRuleSet();
  if (m_bAdding) {
    PokeInt(rfsym::FundsPageEditState, kAdding);
    // The record is created only now, and the working fund takes over its id. From here on adding
    // and changing are the same: the set stands on the record to be written.
    m_pFunds->GoBottom();
    m_pFunds->Append();
    m_pFund->AssignId(m_pFunds->GetId());
    // The lock from Add was taken before the fund had its id, so it is released and taken again
    // once the id is assigned.
    if (rules) {
      rules->UnlockTable();
      rules->LockOnTable(kFundsTable);
    }
  } else {
    PokeInt(rfsym::FundsPageEditState, kChanging);
    m_pFunds->Rewind();
    m_pFunds->Goto(m_pFund->GetId());
  }
  // The opposite direction to Edit: the working fund overwrites the current record of the set,
  // which the branch above has positioned. The flush comes before UpdateFundInfo, so that the
  // update finds the saved fund.
  CopyRecord(*m_pFund, *m_pFunds);
  m_pFunds->Flush();
  doc->GetRF()->UpdateFundInfo(this);
  ClearFundFields();
  PokeInt(rfsym::FundsPageEditState, kIdle);
  m_bEditing = false;
  // The set-aside results come back and the lock is lifted before the rule set is told that the
  // funds table changed.
  if (rules) {
    rules->PopResults();
    rules->UnlockTable();
    rules->TableChange(kFundsTable);
  }
  // The list is refilled to show the saved fund, and the selection is dropped after that, so the
  // page ends idle with no fund chosen.
  if (m_pList) m_pList->Refill();
  SelectNone();
  TransferAllToControls();
}

void GRFFundsDialog::Abort() {
  GRFDocument* doc = GetRFDocument();
  PokeInt(rfsym::FundsPageEditState, kIdle);
  m_bEditing = false;
  // Nothing has been written to the fund set during the edit, so dropping the working copy is
  // enough to undo it, for an added fund and a changed one alike.
  if (doc) doc->GetRF()->UpdateFundInfo(this);
  ClearFundFields();
  SelectNone();
  if (GRuleSet* rules = GetRuleSet()) {
    rules->PopResults();
    rules->UnlockTable();
    rules->TableChange(kFundsTable);
  }
  TransferAllToControls();
}

// The five fund buttons are fully handled here and do not reach the base class; the others do.
bool GRFFundsDialog::BnClicked(DDialogContext& context) {
  switch (context.GetId()) {
    case rfsym::AddAFund: Add(); return true;
    case rfsym::EditAFund: Edit(); return true;
    case rfsym::DeleteAFund: Delete(); return true;
    case rfsym::SaveTheFund: SaveFund(); return true;
    case rfsym::AbortTheFund: Abort(); return true;
    default: return GRFProposalDialog::BnClicked(context);
  }
}

void GRFFundsDialog::DoubleClick(DDialogContext& context) {
  if (context.GetId() == rfsym::FundsShown) Edit();
}

void GRFFundsDialog::ControlChange(DDialogContext& context) {
  GRuleSet* rules = GetRuleSet();
  auto termRules = [rules] {
    if (rules)
      rules->EvaluateForFields(rfsym::FundAmount, rfsym::ShareOfTheAmountInvested, rfsym::InitialTermInYears,
                               rfsym::InitialTermInMonths, rfsym::InitialTermInDays, rfsym::TermGivenAsAMaturityDate,
                               rfsym::RenewalTermInYears, rfsym::RenewalTermInMonths, rfsym::RenewalTermInDays, 0);
  };
  // The change is handled in three passes: rates and rules, then the kind of the term, then amount
  // against share. The base class comes last and so sees the settled values.
  const int id = context.GetId();
  const double total = PeekDouble(rfsym::AmountInvested);
  switch (id) {
    case rfsym::TypeOfFund:
      if (GRFDocument* doc = GetRFDocument()) doc->InitializeRates(this, nullptr);
      // A daily interest fund falls back to a term in years, whatever kind was set before.
      if (PeekInt(rfsym::TypeOfFund) == kDailyInterest) PokeInt(rfsym::InitialTermKind, 1);
      if (rules) rules->ValidateScreen();
      break;
    case rfsym::InitialTermInYears: case rfsym::InitialTermInMonths: case rfsym::InitialTermInDays:
    case rfsym::RenewalTermInYears: case rfsym::RenewalTermInMonths: case rfsym::RenewalTermInDays:
    case rfsym::GuaranteeTermInYears:
      if (rules) rules->ValidateScreen();
      break;
    case rfsym::MaturityOfTheInitialTerm:
      if (rules) rules->ValidateScreen();
      // Only a real date makes the term a dated one and clears years and months. Emptying the date
      // box leaves the kind as it was.
      if (static_cast<LONG>(PeekJulian(rfsym::MaturityOfTheInitialTerm)) != static_cast<LONG>(TJulian())) {
        PokeInt(rfsym::InitialTermKind, 4);
        PokeInt(rfsym::InitialTermInYears, 0);
        PokeInt(rfsym::InitialTermInMonths, 0);
      }
      break;
    default: break;
  }
  // The term's kind follows the field filled in; the other fields of the term are cleared.
  struct Kind {
    int field, kindField, kind, other;
  };
  // Each row pairs a field with its kind and the field it excludes. Entering 18 initial months
  // matches the second row: the kind becomes 2, the years become 0 and the maturity date is
  // emptied.
  static const Kind kinds[] = {
      {rfsym::InitialTermInYears, rfsym::InitialTermKind, 1, rfsym::InitialTermInMonths},
      {rfsym::InitialTermInMonths, rfsym::InitialTermKind, 2, rfsym::InitialTermInYears},
      {rfsym::RenewalTermInYears, rfsym::RenewalTermKind, 1, rfsym::RenewalTermInMonths},
      {rfsym::RenewalTermInMonths, rfsym::RenewalTermKind, 2, rfsym::RenewalTermInYears}};
  for (const Kind& k : kinds) {
    // A zero is passed over, so that emptying one box neither switches the kind nor wipes the
    // value in the other.
    if (id != k.field || PeekInt(id) == 0) continue;
    PokeInt(k.kindField, k.kind);
    PokeInt(k.other, 0);
    // Only the initial term can be given as a date, so a change to the renewal term must leave the
    // date alone.
    if (k.kindField == rfsym::InitialTermKind) PokeJulian(rfsym::MaturityOfTheInitialTerm, TJulian());
    // The rules run after the excluded fields are cleared; earlier they would see two terms at
    // once.
    termRules();
  }
  switch (id) {
    case rfsym::FundAmount:
      // The mode decides which of the two values leads, so the derived one never writes back to
      // the one typed.
      if (PeekInt(rfsym::AllocationMode) == 1 && total > 0)
        PokeDouble(rfsym::ShareOfTheAmountInvested, PeekDouble(rfsym::FundAmount) / total);
      break;
    case rfsym::ShareOfTheAmountInvested:
      // A share of 0.25 in 80000 gives an amount of 20000. The amount is only written when it
      // differs.
      if (PeekInt(rfsym::AllocationMode) == 2 && total * PeekDouble(rfsym::ShareOfTheAmountInvested) != PeekDouble(rfsym::FundAmount))
        PokeDouble(rfsym::FundAmount, total * PeekDouble(rfsym::ShareOfTheAmountInvested));
      break;
    default: break;
  }
  GRFProposalDialog::ControlChange(context);
}

void GRFFundsDialog::ShowMessage(const std::string& text, const std::string& caption) {
  ::EnableWindow(HWindow, FALSE);
  ::MessageBoxA(HWindow, text.c_str(), caption.c_str(), MB_OK);
  ::EnableWindow(HWindow, TRUE);
}

bool GRFFundsDialog::CanClose() {
  // An open edit blocks closing, so a half-entered fund is neither saved nor dropped without the
  // user's choice.
  if (m_bEditing) {
    ShowMessage(Text(txtSaveOrAbort, "Press SAVE or ABORT first."), Text(txtMessage, "SH0016 Message"));
    return false;
  }
  return GRFProposalDialog::CanClose();
}

void GRFFundsDialog::EvDestroy() {
  // If the window goes while a fund is still being edited, the edit is dropped without saving and
  // the table lock is released. The base class is called afterwards, when the page no longer
  // counts as editing.
  if (m_bEditing) {
    m_bEditing = false;
    if (GRFDocument* doc = GetRFDocument()) doc->GetRF()->UpdateFundInfo(this);
    ClearFundFields();
    if (GRuleSet* rules = GetRuleSet()) rules->UnlockTable();
  }
  GRFProposalDialog::EvDestroy();
}
