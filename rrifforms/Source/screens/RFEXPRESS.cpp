// The express page: one page over the owner, the product, the amount invested, the proposal's one fund (edited
// in the working fund) and its income detail.
#include "GRFView.h"

#include "ClipBuffer.h"
#include "DDialogContext.h"
#include "DRecSet.h"
#include "RFDOCUM.h"
#include "rfsym.h"
#include "sharedforms/GRuleSet.h"

namespace {
enum { kExpressForm = 2, kComprehensiveForm = 3 };
}  // namespace

DEFINE_RESPONSE_TABLE1(GRFExpressProposalDialog, GRFIncomeDetailsDialog)
  EV_COMMAND(GRFExpressProposalDialog::kComprehensiveMode, CmComprehensiveMode),
END_RESPONSE_TABLE;

GRFExpressProposalDialog::GRFExpressProposalDialog(GRFView* view) : GRFIncomeDetailsDialog(view, "RRIF_Express") {
  GRFRec* rec = GetRFDocument() ? GetRFDocument()->GetRF() : nullptr;
  if (!rec) return;
  // The working fund starts as the proposal's first fund, else with a new fund's defaults and type.
  DRecSet* funds = rec->GetFunds();
  if (funds->GoTop() && funds->Valid()) {
    DBinaryClipBuffer one(1, 1);
    funds->PutInClipBuffer(one);
    one.Reset();
    rec->GetFund()->GetFromClipBuffer(one);
  } else {
    rec->SetupFundDefaults(nullptr, nullptr);
    rec->GetFund()->PokeInt(rfsym::TypeOfFund, GRFDocument::NewFundType(rec->PeekInt(rfsym::Product)));
  }
  // The page's term of a segregated fund is its guarantee term, as the funds page shows it.
  DRec* fund = rec->GetFund();
  if (GRFDocument::IsASegregatedFund(rec->PeekInt(rfsym::Product)) && fund->PeekInt(rfsym::InitialTermKind) == 1)
    fund->PokeInt(rfsym::InitialTermInYears, fund->PeekInt(rfsym::GuaranteeTermInYears));
}

GRFExpressProposalDialog::~GRFExpressProposalDialog() = default;

void GRFExpressProposalDialog::SetupControl(DDialogContext& context) {
  GRFIncomeDetailsDialog::SetupControl(context);
}

int GRFExpressProposalDialog::OwnAvailability(int id) {
  // The page's fields are the express proposal's: none of the comprehensive pages' term or segregated rules.
  switch (id) {
    case rfsym::TypeOfFund: case rfsym::InitialTermInYears: return 0;
    // The term rates are a term fund's only: another fund's rates are not these (a segregated fund has its own).
    case rfsym::InitialRate: case rfsym::SubsequentRate:
      return GRFDocument::IsATermFund(PeekInt(rfsym::Product)) ? 0 : 2;
    default: return GRFIncomeDetailsDialog::OwnAvailability(id);
  }
}

void GRFExpressProposalDialog::HideTestAll() {
  GRFIncomeDetailsDialog::HideTestAll();
  if (!HWindow) return;
  // The rates' labels have no id of their own: each goes with the box that follows it.
  for (int id : {rfsym::InitialRate, rfsym::SubsequentRate}) {
    HWND box = ::GetDlgItem(HWindow, id);
    HWND label = box ? ::GetWindow(box, GW_HWNDPREV) : nullptr;
    if (label && !GetContext(label)) ::ShowWindow(label, OwnAvailability(id) == 2 ? SW_HIDE : SW_SHOW);
  }
}

void GRFExpressProposalDialog::ControlChange(DDialogContext& context) {
  const int id = context.GetId();
  const int before = PeekInt(rfsym::ProductAccepted);
  if (id == rfsym::InitialTermInYears && GRFDocument::IsASegregatedFund(PeekInt(rfsym::Product)))
    PokeInt(rfsym::GuaranteeTermInYears, PeekInt(rfsym::InitialTermInYears));
  GRFIncomeDetailsDialog::ControlChange(context);
  // An accepted change records the product; a fund of the kind before cannot stay.
  const int now = PeekInt(rfsym::ProductAccepted);
  if (id == rfsym::Product && now != before && !SameFundKind(now, before)) SetNewFundDefaults();
}

void GRFExpressProposalDialog::SetNewFundDefaults() {
  GRFDocument* doc = GetRFDocument();
  GRFRec* rec = doc ? doc->GetRF() : nullptr;
  if (!rec) return;
  const int product = PeekInt(rfsym::Product);
  rec->SetupFundDefaults(this, nullptr);
  // The one fund holds the whole investment.
  PokeDouble(rfsym::FundAmount, PeekDouble(rfsym::AmountInvested));
  PokeInt(rfsym::TypeOfFund, GRFDocument::NewFundType(product));
  if (!GRFDocument::IsATermFund(product))
    PokeInt(rfsym::InitialTermInYears,
            GRFDocument::IsASegregatedFund(product) ? PeekInt(rfsym::GuaranteeTermInYears) : 0);
  doc->InitializeRates(this, nullptr);
  TransferAllToControls();
  HideTestAll();
  if (GRuleSet* rules = GetRuleSet())
    rules->EvaluateForFields(rfsym::TypeOfFund, rfsym::InitialTermInYears, rfsym::InitialRate, rfsym::SubsequentRate,
                             rfsym::SegregatedFundInitialRate, rfsym::SegregatedFundSubsequentRate,
                             rfsym::GuaranteeTermInYears, 0);
}

bool GRFExpressProposalDialog::CanClose() {
  if (HWindow) {
    HWND focused = ::GetFocus();
    if (focused && ::IsChild(HWindow, focused)) TransferFromControl(focused);
  }
  if (!GRFIncomeDetailsDialog::CanClose()) return false;
  if (GRFDocument* doc = GetRFDocument()) {
    doc->PokeDouble(rfsym::FundAmount, doc->PeekDouble(rfsym::AmountInvested));
    // The one fund's rates are the policy's average rates.
    PokeDouble(rfsym::AverageInitialRate, PeekDouble(rfsym::InitialRate));
    PokeDouble(rfsym::AverageSubsequentRate, PeekDouble(rfsym::SubsequentRate));
    if (doc->PeekInt(rfsym::InitialTermInYears) > 0) doc->PokeInt(rfsym::InitialTermKind, 1);
  }
  return true;
}

void GRFExpressProposalDialog::CmComprehensiveMode() {
  GRFDocument* doc = GetRFDocument();
  GRFAdvancedProperty* sheet = m_pRFView ? m_pRFView->GetSheet() : nullptr;
  if (!doc || !sheet) return;
  doc->PokeInt(rfsym::ProposalMode, kComprehensiveForm);
  sheet->CmOk();
  if (!sheet->IsClosing()) doc->PokeInt(rfsym::ProposalMode, kExpressForm);
}
