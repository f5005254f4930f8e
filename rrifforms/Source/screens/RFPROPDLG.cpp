// The page base of the retirement-income-fund screens (the client and proposal pages are built on it as they
// are) and the comprehensive sheet.
#include "DEdits.h"
#include "GRFView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "DDialogContext.h"
#include "DFlatfileRecSet.h"
#include "DLocale.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "RFDOCUM.h"
#include "allsym.h"
#include "rfsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GRates.h"
#include "sharedforms/GRuleSet.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"
#include "sharedforms/GValidator.h"

namespace {

// Message ids of the resource library's texts.
enum : int {
  // Ids under which Text and the sheet's GRuleFcts look up their messages. Most lookups carry an
  // English fallback for an empty answer, so a missing text still leaves a readable box.
  txtMessage = 1250,
  txtFundsDeleted = 19645,
  txtConfirm = 19646,
  txtWarning = 19643,
  txtRateRange = 20148,
  txtReview = 19536,
  txtMinimumDeposit = 19607,
  txtDoReview = 19649,
  txtTooMuch = 19511,
  txtNotAllocated = 19520,
  txtClientExists = 29044,
  txtMustBeEntered = 19519,
  txtInvestmentAmount = 19699,
  txtMillion = 19606,
};
// CheckProposal uses half of this as its tolerance, so rounding noise in a sum of fund amounts is
// not reported as money left over.
constexpr double kCent = 0.01;
// The longest name the client table takes.
constexpr size_t kMaxNameLength = 40;
// kFundsTable is the table number given to the rule set's DelResults and TableChange. kMaxFunds is
// what ApplyTotalInvestment stores in MaximumNumberOfFunds.
enum { kFundsTable = 1, kMaxFunds = 7 };
// The labels of the template (no field of their own): they follow the field they name.
enum : int {
  kJurisdictionLabel = 20093, kCansimLabel = 20094, kPolicyNumberLabel = 19483, kIssueDateLabel = 19500,
  kMinimumLabel = 19465, kMaximumLabel = 19466, kTransfersInLabel = 19468, kTransfersOutLabel = 19471,
  kIncomeLabel = 19472, kPaymentsLabel = 19493, kMinimumPaidLabel = 19497, kExcludingNote = 19490
};

bool In(int v, std::initializer_list<int> set) {
  for (int x : set)
    if (x == v) return true;
  return false;
}

}  // namespace

// The table has no entries of its own, so window messages are answered by GProposalDialog's table.
DEFINE_RESPONSE_TABLE1(GRFProposalDialog, GProposalDialog)
END_RESPONSE_TABLE;

// Built on a view, the page can ask m_pRFView whether it stands in the express form, which decides
// how the invested amount and the income defaults are handled.
GRFProposalDialog::GRFProposalDialog(GRFView* view, const char* resourceName)
    : GProposalDialog(view, resourceName, 0), m_pRFView(view), m_Clients(LoadSymTable("SHCLIENT"), nullptr) {}

// Built straight on a document there is no view. m_pRFView stays null, so the tests for the
// express form fail and the page works with the fund records instead.
GRFProposalDialog::GRFProposalDialog(GRFDocument* document, TWindow* parent, DValidator* validator)
    : GProposalDialog(document, parent, "RRIF_ClientDesign", validator, parent ? parent->GetModule() : nullptr),
      m_pRFView(nullptr),
      m_Clients(LoadSymTable("SHCLIENT"), nullptr) {}

GRFProposalDialog::~GRFProposalDialog() = default;

// Null when the document is absent or of another kind, which is why the methods below test the
// result before they use it.
GRFDocument* GRFProposalDialog::GetRFDocument() const { return dynamic_cast<GRFDocument*>(GetDocument()); }
DDataManager* GRFProposalDialog::GetDialogData() { return GetDocument(); }

// An empty answer from the message library counts as missing and gives way to the fallback, which
// must therefore not be null.
std::string GRFProposalDialog::Text(int id, const char* fallback) const {
  std::string text = GRuleFcts(GetDocument()).GetMessageText(id);
  return text.empty() ? fallback : text;
}

int GRFProposalDialog::CalcAge(long birth, long at) { return GRFDocument::CalcAge(birth, at); }

// The template gets the first chance to make the control; the base class makes one only when the
// template returns null.
TWindow* GRFProposalDialog::MakeControl(DDialogContext& context) {
  if (TWindow* made = MakeTemplateControl(context)) return made;
  return GProposalDialog::MakeControl(context);
}

// The base setup runs first, so the patterns set here are applied on top of whatever it chose.
void GRFProposalDialog::SetupControl(DDialogContext& context) {
  GProposalDialog::SetupControl(context);
  switch (context.GetId()) {
    case rfsym::LowestSubsequentRate: case rfsym::HighestSubsequentRate: case rfsym::LowestInitialRate:
    case rfsym::HighestInitialRate: case rfsym::InitialRate: case rfsym::SubsequentRate:
    case rfsym::SegregatedFundSubsequentRate: case rfsym::SegregatedFundInitialRate: case rfsym::CANSIMRate:
      context.SetPattern(0x50003);
      break;
    case rfsym::AmountInvested: case rfsym::MinimumOfTheYear: case rfsym::MaximumOfTheYear:
    case rfsym::TransfersInSinceTheIssueDate: case rfsym::TransfersOutSinceTheIssueDate:
    case rfsym::InvestmentIncomeOfTheYear: case rfsym::PaymentsOutOfTheYear: case rfsym::MinimumUsedThisYear:
      context.SetPattern(editwidth::CurrencyAmount(true));
      break;
    case rfsym::InitialTermInYears: case rfsym::RenewalTermInYears: context.SetPattern(0x20000); break;
    case rfsym::InitialTermInMonths: case rfsym::RenewalTermInMonths: case rfsym::ClientDesignedWithdrawalShare:
    case rfsym::ClientsTaxRate:
      context.SetPattern(0x30000);
      break;
    case rfsym::OwnersLastName: case rfsym::OwnersFirstName:
      // EM_LIMITTEXT bounds only what the user types, not text the program puts in the edit. The
      // limit of 25 also keeps typed names well under the kMaxNameLength that RegisterClient
      // checks.
      if (HWND edit = context.GetControlWindow()) ::SendMessageA(edit, EM_LIMITTEXT, 25, 0);
      break;
    case rfsym::OwnersBirthDate:
      // The age is derived and not entered: it is recomputed here and again in ControlChange
      // whenever one of its two dates changes.
      PokeInt(rfsym::OwnersAge, CalcAge(PeekJulian(rfsym::OwnersBirthDate), PeekJulian(rfsym::ZiruruvitionDate)));
      break;
    case rfsym::Male: case rfsym::Female:
      // The two buttons mirror OwnersSex, where 1 is male and 2 female. With OwnersSex at 2, Male
      // gets 0 and Female gets 1; with any other value, such as 0, both stay off.
      PokeInt(context.GetId(), PeekInt(rfsym::OwnersSex) == (context.GetId() == rfsym::Male ? 1 : 2) ? 1 : 0);
      break;
    case rfsym::ClientChosen:
      if (GRFDocument* doc = GetRFDocument(); doc && doc->GetSession())
        doc->GetSession()->SetupClientList(context, &m_Clients);
      break;
    default: break;
  }
}

// ---- availability

int GRFProposalDialog::PageAvailability(int id) {
  // The answers are levels that HideTestAll turns into window states: 0 is usable, 1 is shown but
  // disabled, 2 is hidden. An id without a case gets 0, and so does every id when there is no
  // document of this kind.
  GRFDocument* doc = GetRFDocument();
  if (!doc) return 0;
  const int product = PeekInt(rfsym::Product), jurisdiction = PeekInt(rfsym::Jurisdiction);
  const bool headOffice = doc->GetSession() && doc->GetSession()->IsHeadOffice();
  // Shared answer for the yearly figures: usable only while the page is being edited and the
  // document says the figure applies, otherwise shown disabled. A label shares its field's case so
  // that the two change together.
  auto figure = [this](EControl_State applies) { return !m_bEditing ? 1 : applies != ECS_NotApplicable ? 0 : 1; };
  switch (id) {
    case rfsym::Jurisdiction: case kJurisdictionLabel:
      return GRFDocument::IsALIF(product) || GRFDocument::IsALRIF(product) || GRFDocument::IsAPRRIF(product) ? 0 : 1;
    case rfsym::RateClass: {
      // The three flags are added up, so the choice appears only when at least two classes are
      // offered. Flags 1, 0, 1 give 2 and level 0; a single class gives level 2, as there is
      // nothing to choose.
      const int classes = PeekInt(rfsym::RateClass1Available) + PeekInt(rfsym::RateClass2Available) +
                          PeekInt(rfsym::RateClass3Available);
      return classes > 1 ? 0 : 2;
    }
    case rfsym::TermGivenAsYearsMonthsOrDays: case rfsym::TermGivenAsAMaturityDate: return m_bEditing ? 0 : 1;
    case rfsym::MaturityOfTheInitialTerm:
      // Needs both editing and the choice of a maturity date; a term given in years, months or
      // days leaves this field disabled.
      return !m_bEditing ? 1 : PeekInt(rfsym::TermGivenAsAMaturityDate) != 0 ? 0 : 1;
    case rfsym::InitialRate: return !m_bEditing ? 1 : PeekInt(rfsym::Quotation) == 1 ? 1 : 0;
    case rfsym::CANSIMRate: case kCansimLabel:
      // Offered to head office only: a LIF's, or an Ontario LRIF's.
      if (!headOffice) return 2;
      // For head office the field stays visible even when the product does not use it, at level 1;
      // for everyone else the line above has already hidden it.
      return GRFDocument::IsALIF(product) || (GRFDocument::IsALRIF(product) && jurisdiction == 7) ? 0 : 1;
    case rfsym::ExistingPlan:
      // Asking for this level has a side effect: the rules of the fields that depend on the
      // existing plan are evaluated again. The 0 ends the argument list and must stay last.
      if (GRuleSet* rules = GetRuleSet())
        rules->EvaluateForFields(rfsym::MinimumOfTheYear, rfsym::MinimumUsedThisYear, rfsym::MaximumOfTheYear,
                                 rfsym::TransfersInSinceTheIssueDate, rfsym::TransfersOutSinceTheIssueDate,
                                 rfsym::InvestmentIncomeOfTheYear, rfsym::ExistingPlanDescription,
                                 rfsym::PaymentsOutOfTheYear, rfsym::DateOfTheExistingPlan, 0);
      // Locked for an Ontario LRIF, because ControlChange sets ExistingPlan to 1 for that
      // combination and the user must not undo it.
      return GRFDocument::IsALRIF(product) && jurisdiction == 7 ? 1 : 0;
    case rfsym::DateOfTheExistingPlan: case rfsym::ExistingPlanDescription: case kPolicyNumberLabel: case kIssueDateLabel:
      // Three conditions must hold together: the page is being edited, it is on the first fund,
      // and an existing plan is declared.
      return !m_bEditing || !m_bFirstFund ? 1 : PeekInt(rfsym::ExistingPlan) != 0 ? 0 : 1;
    case rfsym::MinimumOfTheYear: case kMinimumLabel: return figure(doc->isMinYearClientStatement());
    case rfsym::MaximumOfTheYear: case kMaximumLabel: return figure(doc->isMaxYearClientStatement());
    case rfsym::TransfersInSinceTheIssueDate: case kTransfersInLabel: return figure(doc->isSumOfTransfersInIssueDate());
    case rfsym::TransfersOutSinceTheIssueDate: case kTransfersOutLabel: return figure(doc->isSumOfTransfersOutIssueDate());
    case rfsym::InvestmentIncomeOfTheYear: case kIncomeLabel: return figure(doc->isInvestementIncomeDuringYear());
    case rfsym::PaymentsOutOfTheYear: case kPaymentsLabel: return figure(doc->isSumOfPaymentOutDec31());
    case rfsym::MinimumUsedThisYear: case kMinimumPaidLabel: return figure(doc->isMinAnnualUsedYear());
    // Unlike the labels, the note disappears when it does not apply, since a greyed remark would
    // still be read.
    case kExcludingNote: return !m_bEditing ? 2 : doc->isSumOfTransfersOutIssueDate() != ECS_NotApplicable ? 0 : 2;
    default: return 0;
  }
}

int GRFProposalDialog::AvailabilityTest(DDialogContext& context) {
  // The higher level is the stricter one, so taking the maximum lets either side restrict a
  // control but neither loosen the other's answer. A page level of 1 and a base level of 2 give 2,
  // hidden.
  return std::max(OwnAvailability(context.GetId()), DDialog::AvailabilityTest(context));
}

void GRFProposalDialog::HideTestAll() {
  // The base pass comes first and deals with the controls that have a context; the loop below adds
  // only the children it has no field for.
  DDialog::HideTestAll();
  if (!HWindow) return;
  // The template's labels and groups have no field: they take the page's answer for their own id.
  for (HWND child = ::GetWindow(HWindow, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const int id = ::GetDlgCtrlID(child);
    // Children with a context are left alone, so the level worked out for them in the base pass is
    // not overwritten. Ids of zero or less cannot be told apart and are skipped too.
    if (id <= 0 || GetContext(child)) continue;
    const int level = OwnAvailability(id);
    ::ShowWindow(child, level == 2 ? SW_HIDE : SW_SHOW);
    ::EnableWindow(child, level == 0);
  }
}

void GRFProposalDialog::AfterSelected() {
  GProposalDialog::AfterSelected();
  // Another page may have changed what this one shows and offers.
  TransferAllToControls();
  HideTestAll();
}

// ---- the cascade

bool GRFProposalDialog::ConfirmProductChange() {
  // Decides whether the new product may stand. ProductAccepted holds the last product agreed to;
  // on a false result the caller puts that value back into Product. Without a fund record the
  // answer is false as well.
  GRFDocument* doc = GetRFDocument();
  GRFRec* rec = doc ? doc->GetRF() : nullptr;
  if (!rec) return false;
  const int now = PeekInt(rfsym::Product), before = PeekInt(rfsym::ProductAccepted);
  DRecSet* funds = rec->GetFunds();
  // No question is needed when there is nothing to lose or when the funds suit both products. Only
  // the accepted product moves on, and the allocation is left as it is.
  if (funds->GetRecordCount() == 0 || SameFundKind(now, before)) {
    PokeInt(rfsym::ProductAccepted, now);
    return true;
  }
  const std::string text = Text(txtFundsDeleted, "Existing Funds will be deleted if you proceed with change.") + "\n" +
                           Text(txtConfirm, " Press <YES> to confirm, <NO> to cancel.");
  // Nothing has been changed up to here, so any answer but Yes leaves funds, totals and
  // ProductAccepted as they were.
  if (AskProductChange(text, Text(txtWarning, "Warning - ")) != IDYES) return false;
  GRuleSet* rules = GetRuleSet();
  // The rule results of the funds go before the records do, and TableChange follows only once the
  // table is empty, so the rules are then told about the final state.
  if (rules) rules->DelResults(kFundsTable);
  funds->Zap();
  PokeInt(rfsym::AllocationFlag20139, 0);
  if (rules) rules->TableChange(kFundsTable);
  // Keeps the sum that ApplyTotalInvestment also keeps: allocated plus not allocated equals the
  // amount invested. With 50,000 invested and no funds left, 50,000 is unallocated and 0
  // allocated.
  PokeDouble(rfsym::AmountNotAllocated, PeekDouble(rfsym::AmountInvested));
  PokeDouble(rfsym::TotalAllocatedToFunds, 0.0);
  if (PeekInt(rfsym::RatesAveraged)) {
    PokeDouble(rfsym::AverageInitialRate, 0.0);
    PokeDouble(rfsym::AverageSubsequentRate, 0.0);
  }
  PokeInt(rfsym::ProductAccepted, now);
  return true;
}

// Two products match when both are segregated funds or both are term funds. A product in neither
// group matches nothing, so with funds present ConfirmProductChange asks the user.
bool GRFProposalDialog::SameFundKind(int product, int other) {
  return (GRFDocument::IsASegregatedFund(product) && GRFDocument::IsASegregatedFund(other)) ||
         (GRFDocument::IsATermFund(product) && GRFDocument::IsATermFund(other));
}

int GRFProposalDialog::AskProductChange(const std::string& text, const std::string& caption) {
  ::EnableWindow(HWindow, FALSE);
  const int answer = ::MessageBoxA(HWindow, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONSTOP);
  ::EnableWindow(HWindow, TRUE);
  return answer;
}

void GRFProposalDialog::UpdateCansimRate() {
  GRFDocument* doc = GetRFDocument();
  GSession* session = doc ? doc->GetSession() : nullptr;
  GControlDocument* control = session && session->GetSessionInfo() ? session->GetSessionInfo()->m_pControlDocument : nullptr;
  GRatesTableList* rates = control ? control->GetRatesTableList() : nullptr;
  // The table holds a percentage and the fields hold a fraction: 5.25 becomes 0.0525. If any link
  // from document to rates table is missing, the rate is 0.
  const double rate = rates ? rates->GetCansim(PeekInt(rfsym::Jurisdiction)) * 0.01 : 0.0;
  // The field follows the table only while it still equals the rate last read; a rate typed by the
  // user is kept. The comparison must come before the next line overwrites CANSIMRateLastRead. If
  // 0.0525 was read and the user typed 0.06, a new table rate of 0.05 leaves 0.06 in place.
  if (PeekDouble(rfsym::CANSIMRateLastRead) == PeekDouble(rfsym::CANSIMRate)) PokeDouble(rfsym::CANSIMRate, rate);
  PokeDouble(rfsym::CANSIMRateLastRead, rate);
  // One percentage point above the table's rate, not above a typed one: 0.0525 gives 0.0625.
  PokeDouble(rfsym::LIFReferenceRate, rate + 0.01);
  TransferAllToControls();
  if (GRuleSet* rules = GetRuleSet()) rules->EvaluateForFields(rfsym::CANSIMRate, 0);
}

void GRFProposalDialog::ShowRateRanges() {
  const int product = PeekInt(rfsym::Product);
  if (GRFDocument::IsAMutualFund(product)) return;
  const std::string format = Text(txtRateRange, "(%2.3f%% - %2.3f%%)");
  char initial[64], subsequent[64];
  // The message text is itself the printf format, so each translation must keep exactly two
  // floating-point conversions, lowest rate first. Rates of 0.0185 and 0.0225 give "(1.850% -
  // 2.250%)" with the fallback format.
  std::snprintf(initial, sizeof initial, format.c_str(), PeekDouble(rfsym::LowestInitialRate) * 100,
                PeekDouble(rfsym::HighestInitialRate) * 100);
  std::snprintf(subsequent, sizeof subsequent, format.c_str(), PeekDouble(rfsym::LowestSubsequentRate) * 100,
                PeekDouble(rfsym::HighestSubsequentRate) * 100);
  // The numbers in the locale's decimal mark ("1,850 %" in French).
  if (const DLocale* locale = GetDLocale(); locale && locale->GetDecimal() != '.') {
    // Every full stop in the finished text is replaced, not only those in numbers, so a translated
    // format should not contain one for another purpose.
    for (char* text : {initial, subsequent})
      for (char* c = text; *c; ++c)
        if (*c == '.') *c = locale->GetDecimal();
  }
  // Term funds and the remaining products show their ranges in different field pairs; mutual funds
  // have already left above. Only the two fields written are sent to their controls.
  const bool term = GRFDocument::IsATermFund(product);
  const int first = term ? rfsym::RangeOfTheInitialRate : rfsym::RangeOfTheSegregatedInitialRate;
  const int second = term ? rfsym::RangeOfTheRenewalRate : rfsym::RangeOfTheSegregatedRenewalRate;
  PokeString(first, initial);
  PokeString(second, subsequent);
  TransferToControl(first);
  TransferToControl(second);
}

void GRFProposalDialog::ApplyTotalInvestment() {
  GRFDocument* doc = GetRFDocument();
  GRFRec* rec = doc ? doc->GetRF() : nullptr;
  if (!rec) return;
  const double total = PeekDouble(rfsym::AmountInvested);
  double allocated = 0.0;
  // The express form has a single fund held in the document's own fields, not in the fund records,
  // so it takes the whole amount and nothing remains to allocate.
  if (m_pRFView && m_pRFView->InExpressForm()) {
    PokeDouble(rfsym::FundAmount, total);
    doc->InitializeRates(this, nullptr);
    allocated = total;
  } else {
    DRecSet* funds = rec->GetFunds();
    // Each record is brought into line with the new total and flushed before Skip moves on. The
    // allocated sum is read back from the record after InitializeRates, so it counts the amount as
    // it finally stands.
    for (bool more = funds->GoTop(); more && funds->Valid(); more = funds->Skip(1)) {
      if (funds->PeekInt(rfsym::AllocationMode) == 2) {
        // In mode 2 the share is the fixed side and the amount follows. The share is rounded to
        // four decimals, a hundredth of a percent: 0.33335 becomes 3333.5 + 0.50001, floored to
        // 3334, hence 0.3334, and 100,000 invested gives 33,340.
        const double share = std::floor(funds->PeekDouble(rfsym::ShareOfTheAmountInvested) * 10000 + 0.50001) / 10000;
        funds->PokeDouble(rfsym::ShareOfTheAmountInvested, share);
        funds->PokeDouble(rfsym::FundAmount, total * share);
      } else if (total > 0) {
        // In the other modes the amount is fixed and the share follows: 25,000 of 100,000 is 0.25.
        // A total of zero skips this, which avoids a division by zero and keeps the old share.
        funds->PokeDouble(rfsym::ShareOfTheAmountInvested, funds->PeekDouble(rfsym::FundAmount) / total);
      }
      doc->InitializeRates(this, funds);
      funds->Flush();
      allocated += funds->PeekDouble(rfsym::FundAmount);
    }
  }
  PokeDouble(rfsym::TotalAllocatedToFunds, allocated);
  // Goes negative when the fund amounts exceed the total; CheckProposal reads the sign to choose
  // its message.
  PokeDouble(rfsym::AmountNotAllocated, total - allocated);
  PokeDouble(rfsym::MaximumNumberOfFunds, kMaxFunds);
}

void GRFProposalDialog::SetExpressIncomeDefaults() {
  GRFDocument* doc = GetRFDocument();
  if (!doc) return;
  // Today's day in the next month; an income is paid on day 1 to 28, so a later day is the 28th.
  const LONG today = GetSystemJulian();
  // Capping the day at 28 also guarantees that it exists in the following month, so DateToJulian
  // gets a real date. 31 December becomes 28 January of the next year through the month rollover
  // below.
  const int day = std::min(GetDayFromJulian(today), 28);
  int month = GetMonthNumFromJulian(today) + 1, year = GetYearFromJulian(today);
  if (month > 12) month = 1, ++year;
  LONG first = DateToJulian(day, month, year);
  const LONG issue = PeekJulian(rfsym::DateOfTheExistingPlan);
  // Payments cannot start before the plan does, so a later plan date replaces the computed one.
  if (issue != TJulian::NoDate && issue > first) first = issue;
  // For a LIF with source 1 and a known plan date, the result so far is replaced by 1 January of
  // the year after the plan's: a plan dated in May starts paying the next January.
  if (GRFDocument::IsALIF(PeekInt(rfsym::Product)) && PeekInt(rfsym::SourceOfFunds) == 1 && issue != TJulian::NoDate)
    first = DateToJulian(1, 1, GetYearFromJulian(issue) + 1);
  PokeJulian(rfsym::FirstPaymentDate, TJulian(first));
  PokeInt(rfsym::FundField19382, 2);
  PokeDouble(rfsym::FirstIncomeAmount, 0.0);
  PokeDouble(rfsym::AnnualIndex, 0.0);
  PokeInt(rfsym::FundField19387, 0);
  PokeDouble(rfsym::FundAmount19388, 0.0);
  PokeInt(rfsym::RuleStatusOfTheFund, 0);
  doc->InitializeRates(this, nullptr);
  if (GRuleSet* rules = GetRuleSet())
    rules->EvaluateForFields(rfsym::FirstPaymentDate, rfsym::InitialRate, rfsym::SubsequentRate,
                             rfsym::SegregatedFundInitialRate, rfsym::SegregatedFundSubsequentRate,
                             rfsym::GuaranteeTermInYears, 0);
}

void GRFProposalDialog::ResetExistingPlanFields() {
  GRFDocument* doc = GetRFDocument();
  if (!doc) return;
  // Clears the figures that no longer fit the present choices, so hidden or disabled fields do not
  // carry old values into the calculation. It reads ExistingPlan, SourceOfFunds and Product, so
  // callers must set these first.
  const bool existing = PeekInt(rfsym::ExistingPlan) != 0;
  const int source = PeekInt(rfsym::SourceOfFunds), product = PeekInt(rfsym::Product);
  if (!(existing && GRFDocument::IsAPayout(source))) PokeDouble(rfsym::MinimumOfTheYear, 0.0);
  if (doc->isMaxYearClientStatement() == ECS_NotApplicable) PokeDouble(rfsym::MaximumOfTheYear, 0.0);
  // The transfers are kept only for an existing plan that is an LRIF; changing either condition
  // sets both back to zero.
  if (!(existing && GRFDocument::IsALRIF(product))) {
    PokeDouble(rfsym::TransfersInSinceTheIssueDate, 0.0);
    PokeDouble(rfsym::TransfersOutSinceTheIssueDate, 0.0);
  }
  if (!existing) {
    PokeDouble(rfsym::PaymentsOutOfTheYear, 0.0);
    PokeDouble(rfsym::MinimumUsedThisYear, 0.0);
  }
  if (doc->isInvestementIncomeDuringYear() == ECS_NotApplicable) PokeDouble(rfsym::InvestmentIncomeOfTheYear, 0.0);
  if (!existing) {
    // A default TJulian stands for no date, which SetExpressIncomeDefaults tests for before it
    // uses the plan date.
    PokeJulian(rfsym::DateOfTheExistingPlan, TJulian());
    PokeString(rfsym::ExistingPlanDescription, "");
  }
  TransferAllToControls();
}

void GRFProposalDialog::ControlChange(DDialogContext& context) {
  // Runs the page's own consequences of a changed field, then hands the change to the base class
  // in every case, even without a document. The rule set may be null, so each use is guarded.
  GRFDocument* doc = GetRFDocument();
  GRuleSet* rules = GetRuleSet();
  const int id = context.GetId();
  if (doc) {
    switch (id) {
      case rfsym::Product:
        if (ConfirmProductChange()) {
          if (m_pRFView && m_pRFView->InExpressForm()) SetExpressIncomeDefaults();
          // Has to precede ResetExistingPlanFields, which would otherwise still find ExistingPlan
          // at 0 and erase the plan's date and description.
          if (GRFDocument::IsALRIF(PeekInt(rfsym::Product)) && PeekInt(rfsym::Jurisdiction) == 7)
            PokeInt(rfsym::ExistingPlan, 1);
          doc->SetProductDefaults(this);
          ResetExistingPlanFields();
        } else {
          // The refused product is undone here, so the CANSIM step below already works with the
          // restored one.
          PokeInt(rfsym::Product, PeekInt(rfsym::ProductAccepted));
        }
        if (GRFDocument::IsARRIF(PeekInt(rfsym::Product)))
          PokeDouble(rfsym::CANSIMRate, 0.0);
        else
          UpdateCansimRate();
        break;
      case rfsym::TypeOfFund:
        doc->InitializeRates(this, nullptr);
        ShowRateRanges();
        if (rules) rules->EvaluateForFields(rfsym::InitialRate, rfsym::SubsequentRate, rfsym::Product, 0);
        break;
      case rfsym::Jurisdiction:
        if (GRFDocument::IsALRIF(PeekInt(rfsym::Product)) && PeekInt(rfsym::Jurisdiction) == 7)
          PokeInt(rfsym::ExistingPlan, 1);
        UpdateCansimRate();
        doc->SetSourceOfFundsDefaults(this);
        ResetExistingPlanFields();
        // This combination drops the spouse from the calculation: the choice and the birth date
        // are cleared together, so no leftover date remains behind a switched-off option.
        if (PeekInt(rfsym::LIFProduct) && PeekInt(rfsym::Jurisdiction) == 4) {
          PokeInt(rfsym::SpousesAgeUsed, 0);
          PokeJulian(rfsym::SpousesBirthDate, TJulian());
          PokeInt(rfsym::IncomeField19446, 0);
        }
        if (rules) rules->TableChange(kFundsTable);
        break;
      case rfsym::SourceOfFunds: case rfsym::FirstPaymentDate: ResetExistingPlanFields(); break;
      case rfsym::InitialTermInYears: case rfsym::InitialTermInMonths: case rfsym::InitialTermInDays:
      case rfsym::RenewalTermInYears: case rfsym::RenewalTermInMonths: case rfsym::RenewalTermInDays:
      case rfsym::GuaranteeTermInYears: case rfsym::MaturityOfTheInitialTerm: {
        // A term fund's rates follow its term; a segregated fund's only while it keeps the table's rates.
        const int product = PeekInt(rfsym::Product);
        // Worked out before InitializeRates is called. Both rates must equal their reference
        // values; a single rate typed by hand is enough to keep a segregated fund's rates
        // untouched when its term changes.
        const bool tableRates = PeekDouble(rfsym::SegregatedFundInitialRate) == PeekDouble(rfsym::ReferenceInitialRate) &&
                                PeekDouble(rfsym::SegregatedFundSubsequentRate) == PeekDouble(rfsym::ReferenceSubsequentRate);
        // A changed maturity date refreshes the rates for any product, without the table-rate
        // test. The ranges are shown after the rates are initialized, and the rate rules are then
        // evaluated except for segregated funds.
        if (GRFDocument::IsATermFund(product) || id == rfsym::MaturityOfTheInitialTerm ||
            (GRFDocument::IsASegregatedFund(product) && tableRates)) {
          doc->InitializeRates(this, nullptr);
          ShowRateRanges();
          if (rules && !GRFDocument::IsASegregatedFund(product))
            rules->EvaluateForFields(rfsym::InitialRate, rfsym::SubsequentRate, 0);
        }
        break;
      }
      case rfsym::OwnersLastName: case rfsym::OwnersFirstName: {
        // The document carries the full name in two more fields, first name before last, and both
        // must be rewritten whenever either part changes.
        const std::string full = PeekString(rfsym::OwnersFirstName) + " " + PeekString(rfsym::OwnersLastName);
        PokeString(allsym::ClientName, full);
        PokeString(allsym::Policyholder, full);
        break;
      }
      case rfsym::OwnersBirthDate: case rfsym::ZiruruvitionDate:
        PokeInt(rfsym::OwnersAge, CalcAge(PeekJulian(rfsym::OwnersBirthDate), PeekJulian(rfsym::ZiruruvitionDate)));
        if (rules) rules->EvaluateSystem();
        break;
      case rfsym::Male: case rfsym::Female:
        // Switching the sex changes both buttons, and only the one now on may write OwnersSex; the
        // one going off is ignored.
        if (PeekInt(id)) PokeInt(rfsym::OwnersSex, id == rfsym::Male ? 1 : 2);
        break;
      case rfsym::DateOfTheExistingPlan:
        ResetExistingPlanFields();
        TransferAllToControls();
        break;
      case rfsym::AmountInvested: ApplyTotalInvestment(); break;
      case rfsym::ClientChosen: {
        // A stored client becomes the owner (no longer a new client).
        DRecSet* clients = doc->GetSession() ? doc->GetSession()->GetClients() : nullptr;
        // The chosen value is used as the position in the client table. When there is no table or
        // the record is not found, the owner's fields stay as they are, but age and rules are
        // still refreshed below.
        if (clients && clients->GoTop() && clients->Goto(PeekLong(rfsym::ClientChosen))) {
          const std::string first = clients->PeekString(allsym::FirstName_29001), last = clients->PeekString(allsym::LastName_29002);
          PokeString(rfsym::OwnersFirstName, first);
          PokeString(rfsym::OwnersLastName, last);
          PokeString(allsym::ClientName, first + " " + last);
          PokeString(allsym::Policyholder, first + " " + last);
          PokeInt(rfsym::OwnersSex, clients->PeekInt(allsym::Sex));
          // The buttons are set from the stored sex because writing OwnersSex does not by itself
          // move them: 1 turns Male on, any other value Female.
          PokeInt(rfsym::Male, clients->PeekInt(allsym::Sex) == 1 ? 1 : 0);
          PokeInt(rfsym::Female, clients->PeekInt(allsym::Sex) == 1 ? 0 : 1);
          PokeJulian(rfsym::OwnersBirthDate, clients->PeekJulian(allsym::BirthDate));
          // With this flag at 0, RegisterClient returns at once, so closing the sheet does not add
          // the stored client a second time.
          PokeInt(rfsym::NewClient, 0);
        }
        PokeInt(rfsym::OwnersAge, CalcAge(PeekJulian(rfsym::OwnersBirthDate), PeekJulian(rfsym::ZiruruvitionDate)));
        if (rules) rules->EvaluateSystem();
        if (HWindow) TransferAllToControls();
        break;
      }
      case rfsym::ExistingPlan:
        doc->SetSourceOfFundsDefaults(this);
        ResetExistingPlanFields();
        if (rules) rules->EvaluateForFields(rfsym::DateOfTheExistingPlan, rfsym::ExistingPlanDescription, 0);
        break;
      default: break;
    }
  }
  GProposalDialog::ControlChange(context);
}

bool GRFProposalDialog::CanClose() {
  // Written before the base check so that the value is in the document by the time the page may
  // close: 4 when Quotation is 0, otherwise 0.
  PokeInt(allsym::Submitted, PeekInt(rfsym::Quotation) == 0 ? 4 : 0);
  return DDialog::CanClose();
}

// ---- the sheet

GRFAdvancedProperty::GRFAdvancedProperty(TWindow* parent, const char* resourceName, GRFDocument* document,
                                         GRFValidator* validator)
    : GAdvancedProperty(parent, resourceName, kStyle, document, validator) {}

// The tab lets go of the pages while the sheet still owns them.
GRFAdvancedProperty::~GRFAdvancedProperty() { DropTabControl(); }

GRFDocument* GRFAdvancedProperty::Doc() const { return dynamic_cast<GRFDocument*>(m_pDocument); }

void GRFAdvancedProperty::SetupWindow() {
  // The base class sets the window up first; the caption, if one was given, is applied to it
  // afterwards.
  GAdvancedProperty::SetupWindow();
  if (!m_caption.empty()) SetCaption(m_caption.c_str());
}

// The sheet takes ownership of the page, so callers must not delete it. Titles are stored in the
// same order as the pages, with an empty string for a null title, so one index serves both lists.
void GRFAdvancedProperty::AddOwned(const char* title, TPropertyPage* page) {
  m_owned.emplace_back(page);
  m_titles.emplace_back(title ? title : "");
  GAdvancedProperty::Add(title, page, true);
}

// Returns 1 when failing rules were found and shown, 0 when there are none or the validator is of
// another kind. It does not evaluate anything itself, so CmOk brings the rules up to date
// beforehand.
int GRFAdvancedProperty::ReportExistingErrors() {
  auto* validator = dynamic_cast<GValidator*>(m_pValidator);
  std::string text;
  if (!validator || validator->ExistingErrors(text) == 0) return 0;
  GRuleFcts texts(m_pDocument);
  const std::string review = texts.GetMessageText(txtReview);
  text += "\n" + (review.empty() ? std::string(" Please review.") : review);
  const std::string caption = texts.GetMessageText(txtMessage);
  ::MessageBoxA(HWindow, text.c_str(), caption.empty() ? "SH0016 Message" : caption.c_str(), MB_OK);
  return 1;
}

bool GRFAdvancedProperty::CheckProposal() {
  GRFDocument* doc = Doc();
  if (!doc) return true;
  // The express page's one fund takes the whole amount when it closes: only its failing rules hold it.
  if (GetPageCount() == 1 && dynamic_cast<GRFExpressProposalDialog*>(GetOwnedPage(0))) return true;
  GRuleFcts texts(m_pDocument);
  // The same lookup with fallback as the page's Text, repeated because the sheet is not built on
  // that class.
  auto text = [&texts](int id, const char* fallback) {
    std::string t = texts.GetMessageText(id);
    return t.empty() ? std::string(fallback) : t;
  };
  const std::string caption = text(txtMessage, "SH0016 Message");
  const int product = doc->PeekInt(rfsym::Product);
  // The 10,000 minimum holds only when Quotation is 0 and the product is in the list; otherwise it
  // is 0. For product 4, 9,999.99 raises the question below and 10,000 does not.
  const double minimum = doc->PeekInt(rfsym::Quotation) == 0 && In(product, {1, 2, 4, 5, 7, 8, 10, 11}) ? 10000.0 : 0.0;
  const double invested = doc->PeekDouble(rfsym::AmountInvested);
  if (invested < minimum) {
    char line[512];
    // The text serves as the printf format, so a translation must keep the string conversion
    // before the numeric one.
    std::snprintf(line, sizeof line, text(txtMinimumDeposit, "Minimum %s deposit is $%1.2f.").c_str(),
                  doc->PeekString(rfsym::Product).c_str(), minimum);
    const std::string m = std::string(line) + "\n" + text(txtDoReview, "Do you wish to review?");
    ::EnableWindow(HWindow, FALSE);
    const int answer = ::MessageBoxA(HWindow, m.c_str(), caption.c_str(), MB_YESNO);
    ::EnableWindow(HWindow, TRUE);
    // Yes goes back to the sheet. No accepts the low deposit, but the remaining checks below still
    // apply.
    if (answer == IDYES) return false;
  }
  // The amounts' problems, told together.
  std::string m;
  auto line = [&m](const std::string& text) { m += text + "\n"; };
  // Differences of up to half a cent either way count as fully allocated: 0.004 passes, while
  // 10.00 left over is reported. The two tests exclude each other, so only one of the messages can
  // appear.
  const double left = doc->PeekDouble(rfsym::AmountNotAllocated);
  if (left > kCent / 2) line(text(txtNotAllocated, "The total Amount Invested is not fully allocated to the funds."));
  if (left < -kCent / 2) line(text(txtTooMuch, "Fund Amounts entered exceed total Amount Invested"));
  if (invested == 0.0) {
    char entered[256];
    std::snprintf(entered, sizeof entered, text(txtMustBeEntered, "A(n) %s must be entered.").c_str(),
                  text(txtInvestmentAmount, "Investment Amount").c_str());
    line(entered);
  }
  if (doc->PeekInt(rfsym::Quotation) == 1) {
    GSession* session = doc->GetSession();
    // A missing session is treated like an ordinary user, not head office, so the limit applies;
    // exactly 1,000,000 already triggers it.
    if ((!session || !session->IsHeadOffice()) && invested >= 1000000.0)
      line(text(txtMillion, "For amount of $1 Million and more, Please contact Tallmere for rates."));
    if (invested < minimum) {
      char deposit[512];
      std::snprintf(deposit, sizeof deposit, text(txtMinimumDeposit, "Minimum %s deposit is $%1.2f.").c_str(),
                    doc->PeekString(rfsym::Product).c_str(), minimum);
      line(deposit);
    }
  }
  if (m.empty()) return true;
  m += text(txtReview, " Please review.");
  ::MessageBoxA(HWindow, m.c_str(), caption.c_str(), MB_OK);
  return false;
}

void GRFAdvancedProperty::CmOk() {
  // The pages agree first; then the failing rules, then the amounts, each keeping the sheet open.
  if (style & Tab::NeverClose) return;
  // Page checks run before saving, and a failed check skips the save. Both must succeed, because
  // the rules and amounts tested below are read from the document and not from the controls.
  if (tab && !(tab->CheckCanClose() && tab->SavePageData())) return;
  // Evaluated again so that ReportExistingErrors sees the failures of the data just saved.
  if (auto* validator = dynamic_cast<GValidator*>(m_pValidator); validator && validator->GetRuleSet())
    validator->GetRuleSet()->EvaluateSystem();
  // The order matters: when failing rules have been shown, CheckProposal is not run, so the user
  // deals with one kind of problem at a time.
  if (ReportExistingErrors() || !CheckProposal()) return;
  CloseAction(1);
}

bool GRFAdvancedProperty::CanClose() {
  if (!GAdvancedProperty::CanClose()) return false;
  // Comes after the base class has agreed, so a closing that was refused does not store a client.
  // The result is not used: the sheet closes whether or not the client was saved.
  RegisterClient();
  m_bClosing = true;
  return true;
}

bool GRFAdvancedProperty::RegisterClient() {
  GRFDocument* doc = Doc();
  GSession* session = doc ? doc->GetSession() : nullptr;
  if (!session || doc->PeekInt(rfsym::NewClient) == 0) return true;
  // Cleared before the checks, so one new client leads to a single attempt and a single message,
  // however it ends.
  doc->PokeInt(rfsym::NewClient, 0);
  GRuleFcts texts(m_pDocument);
  const std::string caption = texts.GetMessageText(txtMessage);
  const bool french = session->GetLanguage() == 1;
  const std::string last = doc->PeekString(rfsym::OwnersLastName), first = doc->PeekString(rfsym::OwnersFirstName);
  const TJulian birth = doc->PeekJulian(rfsym::OwnersBirthDate);
  const int sex = doc->PeekInt(rfsym::OwnersSex) == 1 ? 1 : 2;
  // Shows the reason with the client's name in the session's language and returns false, so a
  // caller can return its result directly. The French texts are written in single-byte Windows
  // characters, as MessageBoxA expects.
  auto refuse = [&](const char* english, const char* francais) {
    const std::string text = std::string(french ? francais : english) + " (" + first + " " + last + ")";
    ::EnableWindow(HWindow, FALSE);
    ::MessageBoxA(HWindow, text.c_str(), caption.empty() ? "SH0016 Message" : caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    ::EnableWindow(HWindow, TRUE);
    return false;
  };
  // Only an owner named within the table's width and born on a real day not after today makes a client.
  if (last.empty() || first.empty() || last.size() > kMaxNameLength || first.size() > kMaxNameLength ||
      birth == TJulian::NoDate || static_cast<LONG>(birth) > static_cast<LONG>(GetSystemJulian()))
    return refuse("The client is not saved: a name is missing or too long, or the date of birth is not valid.",
                  "Le client n'est pas enregistr\xE9 : un nom manque ou est trop long, ou la date de naissance n'est pas valide.");
  // A result of zero or more means that a client with the same names, sex and birth date is
  // already in the table. The user is told, but it counts as success since the record is there.
  if (session->DoesClientExist(last.c_str(), first.c_str(), sex, static_cast<LONG>(birth)) >= 0) {
    const std::string text = texts.GetMessageText(txtClientExists), warning = texts.GetMessageText(txtWarning);
    ::EnableWindow(HWindow, FALSE);
    ::MessageBoxA(HWindow, text.empty() ? "Client Already Exists" : text.c_str(), warning.empty() ? "Warning - " : warning.c_str(),
                  MB_OK);
    ::EnableWindow(HWindow, TRUE);
    return true;
  }
  DRecSet* clients = session->GetClients();
  auto* flat = dynamic_cast<DFlatfileRecSet*>(clients);
  // The chain stops at the first step that fails, so the fields are written only after Append has
  // made a record, and the flush comes only after all fields are set. A flat-file table needs a
  // second flush to reach the file; other kinds skip it.
  const bool stored = clients && clients->Append() && clients->PokeString(allsym::FirstName_29001, first.c_str()) &&
                      clients->PokeString(allsym::LastName_29002, last.c_str()) && clients->PokeInt(allsym::Sex, sex) &&
                      clients->PokeJulian(allsym::BirthDate, birth) && clients->Flush() && (!flat || flat->FileFlush());
  // Storing the record is not enough: it must also be added to the group by its index, and a
  // failure there is reported as not saved too.
  if (!stored || !session->AddClientsToGroup(clients->GetIndex(), -1))
    return refuse("The client could not be saved.", "Le client n'a pas pu \xEAtre enregistr\xE9.");
  return true;
}
