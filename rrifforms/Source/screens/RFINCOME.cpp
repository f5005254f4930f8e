// The income page: the proposal's one income detail in the page, saved back whenever the page may close.
#include "DEdits.h"
#include "GRFView.h"

#include "DDialogContext.h"
#include "DRecSet.h"
#include "Dates.h"
#include "RFDOCUM.h"
#include "allsym.h"
#include "rfsym.h"
#include "rftc.h"
#include "sharedforms/GRuleSet.h"

namespace {

// kIncomeTable is the rule set's table number; kIndexed and kLevel are values of IncomeType.
enum { kIncomeTable = 4, kIndexed = 4, kLevel = 5 };
// The client designs the shares of the percentage order; the fund order discards them.
constexpr int kClientDesigned = rftc::RFWITHDRAWALORDERS::ClientDesigned, kFundOrder = rftc::RFWITHDRAWALORDERS::FundOrder;

// The fields of an income detail the page shows.
constexpr int kIntegers[] = {rfsym::PaymentFrequency, rfsym::IncomeType, rfsym::SpousesAgeUsed, rfsym::IncomeField19446,
                             rfsym::QualifyingPlan, rfsym::ProratedMinimum, rfsym::WithdrawalOrder};
// The three lists drive both loading and saving, so one entry covers both directions. A field has
// to be in the list of its own type, since that picks the accessor; a field in none of them is
// lost when the record is rewritten.
constexpr int kDoubles[] = {rfsym::FirstIncomeAmount, rfsym::AnnualIndex};
constexpr int kDates[] = {rfsym::FirstPaymentDate, rfsym::SpousesBirthDate};

}  // namespace

DEFINE_RESPONSE_TABLE1(GRFIncomeDetailsDialog, GRFProposalDialog)
END_RESPONSE_TABLE;

GRFIncomeDetailsDialog::GRFIncomeDetailsDialog(GRFView* view) : GRFIncomeDetailsDialog(view, "RRIF_IncomeDetails") {}

GRFIncomeDetailsDialog::GRFIncomeDetailsDialog(GRFView* view, const char* resourceName)
    : GRFProposalDialog(view, resourceName) {
  // The table is locked before the details are loaded. The express page comes through here too,
  // with its own template.
  if (GRuleSet* rules = GetRuleSet()) rules->LockOnTable(kIncomeTable);
  LoadIncomeDetails();
}

GRFIncomeDetailsDialog::~GRFIncomeDetailsDialog() {
  // No table stays locked after the page.
  if (GRuleSet* rules = GetRuleSet()) {
    rules->LockOnTable(kIncomeTable);
    rules->UnlockTable();
  }
}

void GRFIncomeDetailsDialog::LoadIncomeDetails() {
  GRFDocument* doc = GetRFDocument();
  DRecSet* details = doc && doc->GetRF() ? doc->GetRF()->GetIncomeDetails() : nullptr;
  // Only the first record is read. If there is none, the page's fields keep what they hold.
  if (details && details->GoTop() && details->Valid()) {
    for (int id : kIntegers) PokeInt(id, details->PeekInt(id));
    for (int id : kDoubles) PokeDouble(id, details->PeekDouble(id));
    for (int id : kDates) PokeJulian(id, details->PeekJulian(id));
  }
  // The constructor calls this before there is a window, when there are no controls to fill.
  if (HWindow) TransferAllToControls();
}

void GRFIncomeDetailsDialog::SaveIncomeDetails() {
  GRFDocument* doc = GetRFDocument();
  DRecSet* details = doc && doc->GetRF() ? doc->GetRF()->GetIncomeDetails() : nullptr;
  if (!details) return;
  // What is still only in the controls is fetched first, otherwise the record would be rewritten
  // with older values.
  if (HWindow) TransferAllFromControls();
  // The set is emptied and given one new record, so it holds a single income detail however many
  // there were before.
  details->Zap();
  details->Append();
  for (int id : kIntegers) details->PokeInt(id, PeekInt(id));
  for (int id : kDoubles) details->PokeDouble(id, PeekDouble(id));
  for (int id : kDates) details->PokeJulian(id, PeekJulian(id));
  details->Flush();
  if (HWindow) TransferAllToControls();
}

void GRFIncomeDetailsDialog::SetupControl(DDialogContext& context) {
  GRFProposalDialog::SetupControl(context);
  if (context.GetId() == rfsym::FirstIncomeAmount) context.SetPattern(editwidth::CurrencyAmount(true));
  if (context.GetId() == rfsym::AnnualIndex) context.SetPattern(0x50003);
}

bool GRFIncomeDetailsDialog::BnClicked(DDialogContext& context) {
  if (context.GetId() == rfsym::ControlState) {
    // The sheet's owner waits while the shares are edited; the rules report to this page again afterwards.
    TWindow* sheet = GetParentO();
    TWindow* owner = sheet ? sheet->GetParentO() : nullptr;
    if (owner) owner->EnableWindow(false);
    {
      // The inner block ends the shares dialog's life before the owner is enabled and the rules
      // are pointed back at this page.
      GRFIncomeDialog shares(GetRFDocument(), this, GetValidator());
      ExecuteShares(shares);
    }
    if (owner) owner->EnableWindow(true);
    if (GRuleSet* rules = GetRuleSet()) rules->SetPage(this);
  }
  return GRFProposalDialog::BnClicked(context);
}

void GRFIncomeDetailsDialog::ClearClientDesignShares() {
  GRFDocument* doc = GetRFDocument();
  DRecSet* funds = doc && doc->GetRF() ? doc->GetRF()->GetFunds() : nullptr;
  if (HWindow) TransferAllFromControls();
  // GoTop fails on an empty set and the loop is never entered. Each record is flushed before Skip
  // moves on to the next.
  for (bool more = funds && funds->GoTop(); more && funds->Valid(); more = funds->Skip(1)) {
    funds->PokeDouble(rfsym::ClientDesignedWithdrawalShare, 0.0);
    funds->Flush();
  }
}

int GRFIncomeDetailsDialog::IncomeAvailability(int id) {
  GRFDocument* doc = GetRFDocument();
  if (!doc) return 0;
  const int product = PeekInt(rfsym::Product);
  switch (id) {
    // 0 leaves the field usable and 1 closes it. Some cases also reset the value they close, so
    // asking for availability can change the proposal.
    case rfsym::WithdrawalOrder:
      return GRFDocument::IsATermFund(product) || GRFDocument::IsASegregatedFund(product) ? 0 : 1;
    case rfsym::ControlState:  // the client-designed shares
      // The shares need both a segregated product and the client-designed order; a term fund can
      // choose an order but not open them.
      return GRFDocument::IsASegregatedFund(product) && PeekInt(rfsym::WithdrawalOrder) == kClientDesigned ? 0 : 1;
    case rfsym::FirstIncomeAmount:
      if (doc->enableFirstIncomeIncome() != ECS_NotApplicable) return 0;
      // A closed amount must not keep an old figure, so it goes to zero as it is closed. The index
      // and the prorated minimum are treated the same way.
      PokeDouble(rfsym::FirstIncomeAmount, 0.0);
      return 1;
    case rfsym::AnnualIndex:
      if (PeekInt(rfsym::IncomeType) == kIndexed) return 0;
      PokeDouble(rfsym::AnnualIndex, 0.0);
      return 1;
    case rfsym::SpousesAgeUsed: return PeekInt(rfsym::LIFProduct) && PeekInt(rfsym::Jurisdiction) == 4 ? 1 : 0;
    // The birth date opens only once the spouse's age is in use.
    case rfsym::SpousesBirthDate: return PeekInt(rfsym::SpousesAgeUsed) ? 0 : 1;
    case rfsym::ProratedMinimum:
      if (doc->UseProratedMinimum() != ECS_NotApplicable) return 0;
      PokeInt(rfsym::ProratedMinimum, 0);
      return 1;
    default: return 0;
  }
}

// As on the funds page, the stricter of the two answers counts.
int GRFIncomeDetailsDialog::OwnAvailability(int id) { return std::max(IncomeAvailability(id), PageAvailability(id)); }

int GRFIncomeDetailsDialog::AvailabilityTest(DDialogContext& context) {
  const int own = GRFProposalDialog::AvailabilityTest(context);
  GRFValidator* validator = m_pRFView ? &m_pRFView->GetRFValidator() : nullptr;
  return std::max(own, validator ? validator->ReadOnlyMinAvailability(context) : 0);
}

void GRFIncomeDetailsDialog::ControlChange(DDialogContext& context) {
  switch (context.GetId()) {
    case rfsym::IncomeType:
      // Any income type but level sets this field to 2; going back to level does not restore its
      // earlier value.
      if (PeekInt(rfsym::IncomeType) != kLevel) PokeInt(rfsym::FundField19382, 2);
      if (PeekInt(rfsym::IncomeType) != kIndexed) PokeDouble(rfsym::AnnualIndex, 0.0);
      break;
    case rfsym::WithdrawalOrder:
      // The fund order has no use for individual shares, so they are zeroed in all the funds at
      // once. Returning to the client-designed order starts from zero.
      if (PeekInt(rfsym::WithdrawalOrder) == kFundOrder) ClearClientDesignShares();
      break;
    case rfsym::SpousesAgeUsed:
      // When the spouse's age is no longer used, the birth date and the age worked out from it go
      // together, so neither outlives the other.
      if (!PeekInt(rfsym::SpousesAgeUsed)) {
        PokeJulian(rfsym::SpousesBirthDate, TJulian());
        PokeInt(rfsym::IncomeField19446, 0);
      }
      break;
    case rfsym::SpousesBirthDate:
      // The spouse's age today.
      PokeInt(rfsym::IncomeField19446, CalcAge(PeekJulian(rfsym::SpousesBirthDate), GetSystemJulian()));
      break;
    default: break;
  }
  // The base class is called after the dependent fields are settled.
  GRFProposalDialog::ControlChange(context);
}

bool GRFIncomeDetailsDialog::CanClose() {
  // The details are saved before the base class decides, so they are written even when it then
  // refuses to close.
  SaveIncomeDetails();
  return GRFProposalDialog::CanClose();
}
