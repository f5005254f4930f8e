// The validator's value filters, its fields never offered and the read-only levels of a locked proposal.
#include "GRFValidator.h"

#include "GRFRuleSet.h"

#include <algorithm>
#include <initializer_list>

#include "DDataManager.h"
#include "DSymTable.h"
#include "RFDOCUM.h"
#include "allsym.h"
#include "rfsym.h"
#include "sharedforms/GSession.h"

namespace {

// Decides which codes the coded fields accept, which fields are withheld and which become
// read-only in a locked proposal. IsTypecodeValid is the centre: it picks a filter by field, and
// the filters read the current product, jurisdiction and plan from the document, so a code can
// become invalid when another field changes. ValidationTest applies the same filters to values
// already held, and GetValidationError words the refusal.
bool In(int value, std::initializer_list<int> codes) { return std::find(codes.begin(), codes.end(), value) != codes.end(); }

}  // namespace

// A null view gives a null document, RF() then returns null and no rule set is created. The same
// happens while the document has no record.
GRFValidator::GRFValidator(IRFValidatorView* view) : GValidator(view ? view->GetRFDocument() : nullptr) {
  // The validator owns the line's rule set (the base deletes it).
  if (RF() && RF()->GetRF()) SetRuleSet(new GRFRuleSet(RF(), this));
}

GRFValidator::~GRFValidator() = default;

GRFDocument* GRFValidator::RF() const { return dynamic_cast<GRFDocument*>(m_pDocument); }

// Without a document or a session the answer is false, so premium code 9 is then refused.
bool GRFValidator::IsHeadOffice() const {
  GRFDocument* doc = RF();
  return doc && doc->GetSession() && doc->GetSession()->IsHeadOffice();
}

// An IsALIF product takes 1 to 11 except 8. A product of none of the three kinds takes only 0,
// which means no jurisdiction.
bool GRFValidator::FilterJurisdictionType(int j) {
  GRFDocument* doc = RF();
  const int p = doc ? doc->PeekInt(rfsym::Product) : 0;
  if (GRFDocument::IsALIF(p)) return In(j, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11});
  if (GRFDocument::IsALRIF(p)) return In(j, {5, 7});
  if (GRFDocument::IsAPRRIF(p)) return j == 10;
  return j == 0;
}

// An existing plan narrows the choice to one source: 4, 10 or 11 for the three locked kinds in
// turn, and 1 for other products.
bool GRFValidator::FilterFundSourceType(int s) {
  GRFDocument* doc = RF();
  if (!doc) return false;
  const int p = doc->PeekInt(rfsym::Product), j = doc->PeekInt(rfsym::Jurisdiction);
  const bool existing = doc->PeekInt(rfsym::ExistingPlan) != 0;
  if (GRFDocument::IsALIF(p)) {
    if (existing) return s == 4;
    // Jurisdiction 1 adds source 10 to the usual four. With jurisdiction 0 a new plan of this kind
    // accepts no source at all.
    if (j == 1) return In(s, {4, 5, 6, 7, 10});
    return j >= 2 && j <= 11 && In(s, {4, 5, 6, 7});
  }
  if (GRFDocument::IsALRIF(p)) {
    if (existing) return s == 10;
    if (In(j, {1, 2, 3, 4, 6, 9, 10})) return In(s, {4, 5, 6, 7, 10, 11});
    if (In(j, {5, 7})) return In(s, {4, 5, 6, 7, 10});
    return In(j, {8, 11}) && In(s, {4, 5, 6, 7});
  }
  if (GRFDocument::IsAPRRIF(p)) {
    if (existing) return s == 11;
    return j >= 1 && j <= 11 && In(s, {4, 5, 6, 7, 10, 11});
  }
  return existing ? s == 1 : In(s, {1, 2});
}

bool GRFValidator::IsTypecodeValid(DContext& context, int v) {
  GRFDocument* doc = RF();
  const int p = doc ? doc->PeekInt(rfsym::Product) : 0;
  switch (context.GetId()) {
    case rfsym::Product: return In(v, {1, 2, 4, 5, 7, 8, 10, 11});
    case rfsym::TypeOfFund:
      // The two kinds of fund split the codes between them: 1 and 4 belong to term funds, the rest
      // to segregated funds. A product of neither kind accepts none.
      if (GRFDocument::IsASegregatedFund(p)) return v != 1 && v != 4;
      if (GRFDocument::IsATermFund(p)) return v == 1 || v == 4;
      return false;
    case rfsym::Jurisdiction: return FilterJurisdictionType(v);
    case rfsym::IncomeType: return GRFDocument::IsALIF(p) || GRFDocument::IsALRIF(p) || v != 8;
    case rfsym::PremiumCode:
      if (doc && doc->PeekInt(rfsym::LIFProduct) != 0) return In(v, {4, 5, 6, 7});
      return In(v, {1, 2, 3, 8}) || (v == 9 && IsHeadOffice());
    case rfsym::SourceOfFunds: return FilterFundSourceType(v);
    case rfsym::RateClass:
      // Each class depends on its own availability flag, so any value outside 1 to 3 is refused.
      return doc && ((v == 1 && doc->PeekInt(rfsym::RateClass1Available) != 0) ||
                     (v == 2 && doc->PeekInt(rfsym::RateClass2Available) != 0) ||
                     (v == 3 && doc->PeekInt(rfsym::RateClass3Available) != 0));
    case rfsym::WithdrawalOrder:
      if (GRFDocument::IsATermFund(p)) return v == 1;
      if (GRFDocument::IsASegregatedFund(p)) return v == 4 || v == 5;
      return true;
    default: return true;
  }
}

int GRFValidator::ValidationTest(DContext& context) {
  // A coded field of the line holding a code its set lacks or its filter refuses (a stored or imported
  // proposal's) fails before any calculation sees it; the rate class is left to its rule, its offer depends on
  // the rates of the day. 0 stands for a choice not made yet, except for the province, which the tax needs.
  const int id = context.GetId();
  switch (id) {
    case rfsym::Product:
    case rfsym::TypeOfFund:
    case rfsym::Jurisdiction:
    case rfsym::IncomeType:
    case rfsym::PaymentFrequency:
    case rfsym::PremiumCode:
    case rfsym::SourceOfFunds:
    case rfsym::WithdrawalOrder:
    case rfsym::ProvinceOfResidence: break;
    default: return 0;
  }
  DSym* sym = context.GetSym();
  DTypeCodeSet* codes = sym ? sym->GetTypeCodes() : nullptr;
  // A field without a code set has nothing to be checked against and passes.
  if (!codes) return 0;
  const int v = context.PeekInt();
  if (v == 0 && id != rfsym::ProvinceOfResidence) return 0;
  // The code must be in the set and also pass the filter. Jurisdiction 8 on an IsALIF product
  // fails the filter even if the set lists it, and the message then names code 8.
  return codes->Lookup(v) && IsTypecodeValid(context, v) ? 0 : kCodeRefused;
}

std::string GRFValidator::GetValidationError(DContext& context, int code) {
  if (code != kCodeRefused) return GValidator::GetValidationError(context, code);
  GRFDocument* doc = RF();
  GSession* session = doc ? doc->GetSession() : nullptr;
  // Any language other than 0 gets the French text; without a session the text is English.
  const bool french = session && session->GetLanguage() != 0;
  const std::string value = std::to_string(context.PeekInt());
  return french ? "Le code " + value + " n'est pas offert pour ce champ."
                : "The code " + value + " is not offered for this field.";
}

int GRFValidator::AvailabilityCheck(DContext& context) {
  switch (context.GetId()) {
    case rfsym::SummaryYearsOrAges:
    case rfsym::SummaryItem1ShownByAge:
    case rfsym::SummaryItem2ShownByAge:
    case rfsym::SummaryItem3ShownByAge:
    case rfsym::ReportDuration:
    case rfsym::SummaryYear1:
    case rfsym::SummaryYear2:
    case rfsym::SummaryYear3: return 1;
    default: return 0;
  }
}

int GRFValidator::ReadOnlyMinAvailability(DContext& context) {
  GRFDocument* doc = RF();
  if (!doc || doc->PeekInt(rfsym::ProposalLocked) == 0) return 0;
  const int id = context.GetId();
  // These fields stay at level 0 in a locked proposal, so the lock does not raise their level.
  if (In(id, {rfsym::ChosenReports, rfsym::ControlState, rfsym::ControlAction, rfsym::EditAFund, rfsym::PremiumsShown,
              rfsym::FundsShown}))
    return 0;
  GRFRec* rec = doc->GetRF();
  // Fields the record reports as static also stay at 0. Without a record the remaining fields all
  // get 1.
  return rec && rec->IsStatic(id) ? 0 : 1;
}
