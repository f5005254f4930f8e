// The annuity validator's frame: the read-only floor, the symbols outside the availability table, the producer
// fields, the code lists and the ledger flags.
#include "GANValidator.h"

#include <initializer_list>
#include <vector>

#include "ANDOCUM.h"
#include "Dates.h"
#include "GANRuleSet.h"
#include "allsym.h"
#include "ansym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GTool.h"

namespace {

// Message texts of the producer fields.
constexpr int kRequiredFieldText = 1246;
constexpr int kInvalidBranchText = 1456;
constexpr size_t kMessageRoom = 255;

// The unset date is the smallest 32-bit integer, -2147483648. The cast through int comes first so
// that the value stays negative where long is wider than 32 bits.
constexpr long kNoDate = static_cast<long>(static_cast<int>(0x80000000));
// Zero and negative values also count as unset, so a date has to be positive before
// IncreaseTypeOffered compares it.
bool IsDate(long date) { return date != kNoDate && date > 0; }

bool In(int v, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == v) return true;
  return false;
}

// Follows document, session, session info and control document, and gives null as soon as one link
// is absent. ValidationTest then goes on with an empty branch path instead of stopping.
GProfileInfo* Profile(GANDocument* doc) {
  GSession* session = doc ? doc->GetSession() : nullptr;
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  return info && info->m_pControlDocument ? info->m_pControlDocument->GetProfileInfo() : nullptr;
}

}  // namespace

// AN() already works here because the base constructor has received the document. The rule set is
// installed only when the document and its annuity record both exist, so a validator can live
// without one, and SetLedgersExtendedLimits tests for that.
GANValidator::GANValidator(IANValidatorView* view) : GValidator(view ? view->GetANDocument() : nullptr) {
  if (AN() && AN()->GetAN()) SetRuleSet(new GANRuleSet(AN(), this));
}

GANValidator::~GANValidator() = default;

// The cast gives null both for an absent document and for a document of another class, so callers
// test the result before using it.
GANDocument* GANValidator::AN() const { return dynamic_cast<GANDocument*>(m_pDocument); }

GANRuleSet* GANValidator::GetANRuleSet() const { return dynamic_cast<GANRuleSet*>(m_pRuleSet); }

bool GANValidator::IsHeadOffice() const { return AN() && AN()->IsHeadOffice(); }

int GANValidator::AvailabilityCheck(DContext& context) { return AvailabilityCheck(context.GetId()); }

// Answers 1 for the listed summary and report-selection symbols and 0 for the rest. The document's
// state plays no part.
int GANValidator::ContinuedAvailabilityCheck(int symbol) {
  return In(symbol, {ansym::SummaryYearsOrAges, ansym::SummaryItem1ShownByAge, ansym::SummaryItem2ShownByAge, ansym::SummaryItem3ShownByAge, ansym::ReportSelection, ansym::SummaryAge1, ansym::SummaryAge2, ansym::SummaryAge3, ansym::SummaryYear1, ansym::SummaryYear2, ansym::SummaryYear3}) ? 1 : 0;
}

int GANValidator::ReadOnlyMinAvailability(DContext& context) { return ReadOnlyMinAvailability(context.GetId()); }

// Gives the lowest restriction a read-only proposal puts on a field: 0 adds none, 1 restricts it.
// The order of the tests matters: the first list stays open in any case, the second is restricted
// even if the record calls the symbol static or a control, and what remains is restricted unless
// it is one of those two kinds. Without a record the remaining symbols are restricted.
int GANValidator::ReadOnlyMinAvailability(int symbol) {
  GANDocument* doc = AN();
  if (!doc || doc->PeekInt(ansym::ReadOnlyProposal) == 0) return 0;
  if (In(symbol, {ansym::ChosenReports, ansym::StructuredSettlementIncomeList, ansym::EditButtonStructuredSettlementIncome, ansym::EditButtonMultipleItemPages, ansym::ListMultipleItemPages, ansym::ReadOnlyAvailable1, ansym::ReadOnlyAvailable2, ansym::ReadOnlyAvailable3, ansym::AbortButtonSingleItemPages})) return 0;
  if (In(symbol, {ansym::ClearButton, ansym::PrimeEditWatch, ansym::JointEditWatch})) return 1;
  GANRec* rec = doc->GetAN();
  return rec && (rec->IsStatic(symbol) || rec->IsContrl(symbol)) ? 0 : 1;
}

// Negative results are errors, -6 for an empty name and -1 for a branch code that is not accepted;
// 0 leaves the value alone. A field that AvailabilityTest reports with a non-zero result is not
// checked, so a blank name there raises no error.
int GANValidator::ValidationTest(DContext& context) {
  if (AvailabilityTest(context) != 0) return 0;
  switch (context.GetId()) {
    case ansym::ProducerFirstNameProposal:
    case ansym::ProducerLastNameProposal: return context.PeekString().empty() ? -6 : 0;
    case ansym::AgentBranch: {
      std::string code = context.PeekString();
      GProfileInfo* profile = Profile(AN());
      std::string path = profile ? profile->GetBranchCodesPath() : std::string();
      return GTool::IsBranchCodeValid(code, path) == 0 ? -1 : 0;
    }
    case ansym::ProducerNumberProposal: {
      const std::string number = context.PeekString();
      // One character that is not a digit ends the case with 0, and the text stays as typed,
      // without padding.
      for (char c : number)
        if (c < '0' || c > '9') return 0;
      // Any length of digits is kept; a shorter number is padded on the left to six.
      if (number.size() < 6) {
        // For example 42 becomes 000042, while 1234567 is left as it is. The size test above keeps
        // the subtraction from wrapping below zero.
        const std::string padded = std::string(6 - number.size(), '0') + number;
        context.GetDataManager()->PokeString(context.GetId(), padded.c_str());
      }
      return 1;
    }
    default: return 0;
  }
}

// The code is not used for the producer fields, since each of them has a single text; other
// symbols go to the base class with their code. Without a document the text is empty.
std::string GANValidator::GetValidationError(DContext& context, int code) {
  int message = 0;
  switch (context.GetId()) {
    case ansym::ProducerFirstNameProposal:
    case ansym::ProducerLastNameProposal: message = kRequiredFieldText; break;
    case ansym::AgentBranch: message = kInvalidBranchText; break;
    default: return GValidator::GetValidationError(context, code);
  }
  std::string text = AN() ? AN()->ControlText(message) : std::string();
  if (text.size() > kMessageRoom) text.resize(kMessageRoom);
  return text;
}

bool GANValidator::IsTypecodeValid(DContext& context, int code) { return IsTypecodeValid(context.GetId(), code); }

// Decides whether a code may appear in the list of a field, given the product, source and other
// current choices. Without a document nothing is filtered, and symbols with no case accept every
// code.
bool GANValidator::IsTypecodeValid(int symbol, int code) {
  GANDocument* doc = AN();
  if (!doc) return true;
  const int product = doc->PeekInt(ansym::ProductType);
  const int source = doc->PeekInt(ansym::Source);
  switch (symbol) {
    // The conditional covers the whole product and head-office test: product 8 outside head office
    // gets 1 to 3, and everything else gets 1 to 5.
    case ansym::AnnuityType: return product == 8 && !IsHeadOffice() ? In(code, {1, 2, 3}) : code >= 1 && code <= 5;
    case ansym::IntegrationType:
      if (product != 8) return true;
      // Sources 1 and 6 are settled first, so the province matters just for sources 2 to 4. Source
      // 3 in province 10 leaves code 8 alone; source 3 in another province loses only codes 4 to
      // 7.
      if (source == 1 || source == 6) return code == 1 || code == 8;
      if (doc->PeekInt(ansym::Province) == 10 && In(source, {2, 3, 4})) return code == 8;
      return !In(code, {4, 5, 6, 7});
    case ansym::PolicyholderKind: return product != 8 || code == 1;
    case ansym::NewInc: return IncreaseTypeOffered(code);
    case ansym::NewRed: return !doc->PeekInt(ansym::InstallmentRefund) || !In(code, {2, 4});
    case ansym::GuarKind1:
    case ansym::GuarKind2:
    case ansym::GuarKind3:
    case ansym::GuarKind4:
      if (product != 8) return true;
      if (source == 7) return !In(code, {2, 3});
      return code != 3;
    case ansym::LifeContingency:
    case ansym::LumpSumType: return code != 3;
    case ansym::Currency: return doc->PeekInt(ansym::VariableAnnuityProfile) == 1 || code != 2;
    default: return true;
  }
}

// The document is dereferenced without a test, so the caller must have one; IsTypecodeValid
// returns earlier when it is null. The first rule that matches decides, so moving a line changes
// which codes are offered.
bool GANValidator::IncreaseTypeOffered(int code) {
  GANDocument& d = *AN();
  const bool headOffice = IsHeadOffice();
  // This comes before the other rules so that codes 9 to 11 stay out for ordinary users even where
  // a later line would admit them.
  if (!headOffice && In(code, {9, 10, 11})) return false;
  if (d.PeekInt(ansym::Prescribed)) return code == 1;
  // The portion is a fraction, so 1.0 means wholly variable, and then code 1 alone remains.
  if (d.PeekDouble(ansym::VariablePortion) == 1.0) return code == 1;
  if (d.isPerf() && !d.isCustomPerf()) return code == 1;
  if (d.PeekInt(ansym::ChildInheritance)) return code == 1;
  if (d.PeekInt(ansym::InstallmentRefund)) return !In(code, {2, 3, 4, 5});
  // Both dates must be set before they are compared; otherwise the unset marker would look like a
  // very early commencement.
  const long commencement = d.PeekJulian(ansym::AnnuityCommDate), last = d.GetLastPremiumDate();
  if (IsDate(commencement) && IsDate(last) && commencement < last) return !In(code, {3, 5});
  const bool indexing = d.IsIndexingAllowed();
  if (d.PeekInt(ansym::AnnuityAmtKind) == 2) {
    if (!indexing) return In(code, {1, 6, 7, 8});
    return d.isCustomPerfAmount() || !In(code, {9, 10, 11});
  }
  // With indexing not allowed, code 6 is still offered but code 2 is not. Codes 9 to 11 get this
  // far only in head office.
  return indexing || code == 1 || (code >= 6 && code <= 11);
}

namespace {

// The ledger flags: each set when one of its rules stands in the results at its index (0x7FFFFFFF any).
struct LedgerFlag {
  // The symbol that receives 1 or 0; one matching rule from the list is enough for 1.
  int flag;
  std::vector<int> rules;
  int index;
};

}  // namespace

// Copies rule results into document flags and evaluates nothing itself, so it has to run after the
// rules it reports. Without a document or rule set the flags keep their old values.
void GANValidator::SetLedgersExtendedLimits() {
  GANDocument* doc = AN();
  GRuleSet* rules = GetRuleSet();
  if (!doc || !rules) return;
  constexpr int any = 0x7FFFFFFF;
  // The numeral at the end of a flag's name is the result index it reads: LedgerGuarRange2 becomes
  // 1 when rule 14026 or 14083 stands at index 2.
  const std::vector<int> guarantee = {14026, 14083};
  const std::vector<int> ages = {14099, 14100, 14079, 14080, 14048, 14089};
  const LedgerFlag flags[] = {
      {ansym::LedgerGuarRange0, guarantee, 0}, {ansym::LedgerGuarRange1, guarantee, 1}, {ansym::LedgerGuarRange2, guarantee, 2}, {ansym::LedgerGuarRange3, guarantee, 3},
      {ansym::LedgerGuarRange4, guarantee, 4}, {ansym::LedgerMinAgeCommencement, {14081}, 0},   {ansym::LedgerAgeLimit0, ages, 0},      {ansym::LedgerAgeLimit1, ages, 1},
      {ansym::LedgerAgeLimit2, ages, 2},      {ansym::LedgerAgeLimit3, ages, 3},      {ansym::LedgerAgeLimit4, ages, 4},      {ansym::LedgerSolveFor, {14008}, any},
      {ansym::LedgerTermCertainSource, {14066}, any}, {ansym::LedgerIndexedDeferral0, {14145}, 0},   {ansym::LedgerIndexedDeferral1, {14145}, 1},   {ansym::LedgerIndexedDeferral2, {14145}, 2},
      {ansym::LedgerIndexedDeferral3, {14145}, 3},   {ansym::LedgerIndexedDeferral4, {14145}, 4},   {ansym::LedgerLumpSumDeferral0, {14146}, 0},   {ansym::LedgerLumpSumDeferral1, {14146}, 1},
      {ansym::LedgerLumpSumDeferral2, {14146}, 2},   {ansym::LedgerLumpSumDeferral3, {14146}, 3},   {ansym::LedgerLumpSumDeferral4, {14146}, 4},   {ansym::LedgerReductionPct0, {14005}, 0},
      {ansym::LedgerReductionPct1, {14005}, 1},   {ansym::LedgerReductionPct2, {14005}, 2},   {ansym::LedgerReductionPct3, {14005}, 3},   {ansym::LedgerReductionPct4, {14005}, 4},
      {ansym::LedgerRegistration, {14164}, any},
      // One of the three integration-age rules, at any index.
      {ansym::LedgerIntegrationAge, {14141, 14143, 14142}, any},
  };
  const GRuleResults& results = rules->GetResults();
  for (const LedgerFlag& f : flags) {
    bool present = false;
    for (int rule : f.rules) present = present || results.IsRulePresent(rule, f.index);
    // A 0 is written as well as a 1, so a flag raised by an earlier evaluation goes down once its
    // rule no longer stands.
    doc->PokeInt(f.flag, present ? 1 : 0);
  }
}
