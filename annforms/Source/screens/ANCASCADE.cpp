// The routines several field changes of the annuity pages share: ages and timing, the table number of
// multiple premiums, unisex portions, the refund and child-inheritance options, the payment date's
// consequences and the commuted value. Record sets they walk are put back at their position.
#include <cmath>

#include "ANDOCUM.h"
#include "DRecSet.h"
#include "Dates.h"
#include "GANRateCalc.h"
#include "GANRuleSet.h"
#include "GANView.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "win32/msgbox.h"

namespace {

constexpr long kNoDate = TJulian::NoDate;
// Marks the absence of a table number. It is no real table, so it must not be turned into a rate.
constexpr int kNoTable = 32767;
enum : int { kOK = 1 };
enum : int {
  txtImmediate = 13331, txtDeferred = 13332, txtDeleteIncomes = 14053, txtDeleteIntegration = 14059,
  txtIncreaseAndReduction = 14060, txtIncrease = 14068, txtReduction = 14054, txtIRDeletes = 14065,
  txtLCRDeletes = 14067, txtLumpSums = 14112, txtRefundsBeforeDate = 14085
};
constexpr int txtIncreaseAndLumpSumsId = 13946;

// Keeps a set's position for the scope.
struct Keep {
  DRecSet& set;
  // The position on entry; a negative one means no current record, and then the set stays where
  // the walk left it.
  long at;
  explicit Keep(DRecSet& s) : set(s), at(s.GetIndex()) {}
  // Runs on every way out of the scope, so a return from the middle of a loop restores the
  // position too. The set is held by reference and has to outlive this object.
  ~Keep() {
    if (at >= 0) set.Goto(at);
  }
};

// Zero counts as unset along with the marker, so both kinds of blank date are treated alike.
bool Set(long date) { return date != kNoDate && date != 0; }

// "Immediate" or "Deferred" of a commencement date against the last premium date; empty when either is unset.
int Timing(long last, long commencement) {
  // The result is a message id, and 0 tells the caller to store an empty text.
  if (!Set(last) || !Set(commencement)) return 0;
  const long c = GANRec::AdjustIfFeb29(commencement);
  const long limit = AdjustJulianByModPeriods(last, 1, 1);
  // The limit day itself still counts as immediate: a difference of 0 gives the immediate text, a
  // difference of 1 the deferred one.
  return c - limit < 1 ? txtImmediate : txtDeferred;
}

}  // namespace

void GANProposalDialog::UpdateImmediateDeferred(int changed) {
  GANDocument* doc = GetANDocument();
  GANRec* rec = doc ? doc->GetAN() : nullptr;
  if (!rec) return;
  const long last = doc->GetLastPremiumDate();
  // Only a changed premium date in the IsSS case affects incomes beyond the one on the page. Every
  // other change needs just the page's own timing text.
  if (!IsSS() || changed != ansym::PremiumDate) {
    const int text = Timing(last, PeekJulian(ansym::AnnuityCommDate));
    PokeString(ansym::AnnuityTimingText, text ? Message(text) : std::string());
    return;
  }
  DMemRecSet* lives = rec->GetLives();
  DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
  Keep keep(*lives);
  lives->Rewind();
  while (lives->Skip(1)) {
    GANRec::ReadSet(*lives, ansym::IncomeRows, incomes);
    incomes.Rewind();
    while (incomes.Skip(1)) {
      const int text = Timing(last, incomes.PeekJulian(ansym::AnnuityCommDate));
      incomes.PokeString(ansym::AnnuityTimingText, text ? Message(text).c_str() : "");
      // The change travels outward in three steps: the row is flushed into the local set, the set
      // is written into the life, and the life is flushed. Without the last two the new texts
      // would be lost, because the next life reloads the local set.
      incomes.Flush();
    }
    GANRec::WriteSet(*lives, ansym::IncomeRows, incomes);
    lives->Flush();
  }
}

// The first three arguments are field ids, so one routine serves both the prime and the joint
// life. Ages are taken at the premium date, and changed names the field that set off the update.
void GANProposalDialog::UpdateAgeFields(int birth, int years, int months, int changed) {
  GANDocument* doc = GetANDocument();
  if (!doc) return;
  const long at = PeekJulian(ansym::PremiumDate);
  int y = 0, m = 0;
  if (IsSS() && changed == ansym::PremiumDate && doc->GetAN()) {
    DMemRecSet* lives = doc->GetAN()->GetLives();
    Keep keep(*lives);
    bool changedAny = false;
    lives->Rewind();
    while (lives->Skip(1)) {
      const long b = lives->PeekJulian(birth);
      if (GANDocument::CalcAge(b, at, &y, &m)) {
        lives->PokeInt(years, y);
        lives->PokeInt(months, m);
      } else if (Set(b)) {
        lives->PokeInt(years, 0);
        lives->PokeInt(months, 0);
      } else {
        // A life without a birth date keeps the ages it has and does not count as changed.
        continue;
      }
      lives->Flush();
      changedAny = true;
    }
    if (changedAny)
      if (GRuleSet* rules = GetRuleSet()) rules->EvaluateForFields(years, months, 0);
    // The loop wrote to the stored lives, so the dialog's own age fields are brought up to date
    // separately. If no age can be worked out they stay as they are.
    if (Set(PeekJulian(birth)) && GANDocument::CalcAge(PeekJulian(birth), at, &y, &m)) {
      PokeInt(years, y);
      PokeInt(months, m);
    }
    return;
  }
  const long b = PeekJulian(birth);
  if (GANDocument::CalcAge(b, at, &y, &m)) {
    PokeInt(years, y);
    PokeInt(months, m);
  } else if (changed == birth || Set(b)) {
    PokeInt(years, 0);
    PokeInt(months, 0);
  }
}

// Derives one interest rate from several premiums as an average weighted by amount, then finds the
// table number for that rate. Premiums of 10000 at a rate of 4 and 30000 at a rate of 6 give
// 220000 / 40000 = 5.5.
void GANProposalDialog::UpdateTableNumberFromPremiums() {
  GANDocument* doc = GetANDocument();
  GANRec* rec = doc ? doc->GetAN() : nullptr;
  if (!rec) return;
  DMemRecSet* premiums = rec->GetPremiums();
  GANRateCalc* rates = doc->GetRateRoutines();
  // Without rate routines the marker stands in for the table, and fromRates stores 32767.0 in
  // place of a rate instead of calculating one from it.
  const int table = rates ? rates->m_iContractTableNumber : kNoTable;
  auto fromRates = [&](bool premiumTable) {
    if (premiumTable) PokeInt(ansym::PremiumTableNumber, table);
    PokeInt(ansym::InterestTableNumber, table);
    PokeDouble(ansym::InterestRate1, table == kNoTable ? 32767.0 : GANRateCalc::CalcInterestRate(table));
  };
  {
    // The inner block ends this object's life, so the premiums are back at their position before
    // the two resets below run.
    Keep keep(*premiums);
    if (premiums->GetRecordCount() > 0) {
      double total = 0.0, weighted = 0.0;
      premiums->Rewind();
      while (premiums->Skip(1)) {
        const int t = premiums->PeekInt(ansym::PremiumTableNumber);
        // A premium without a table number has no rate to weigh.
        if (t == kNoTable) continue;
        const double amount = premiums->PeekDouble(ansym::PremiumAmt);
        total += amount;
        weighted += amount * GANRateCalc::CalcInterestRate(t);
      }
      // The total stays zero when no premium has both a table and an amount; the contract table is
      // then used, which also avoids a division by zero. The premium table number is left alone
      // because rows exist, whereas with no rows at all it is set too.
      if (total > 0.0) {
        const double rate = weighted / total;
        PokeDouble(ansym::InterestRate1, rate);
        PokeInt(ansym::InterestTableNumber, GANRateCalc::CalcContractTableNumber(rate));
      } else {
        fromRates(false);
      }
    } else {
      fromRates(true);
    }
  }
  doc->ResetCalcICARates();
  doc->ResetCalcCPIRates();
}

// Runs after the multiple-premium entry closes. A result other than kOK skips the mapping and the
// table number, but the ages, rates and refresh below still run.
void GANProposalDialog::AfterMultiplePremiums(int result) {
  GANDocument* doc = GetANDocument();
  GANRec* rec = doc ? doc->GetAN() : nullptr;
  if (!rec) return;
  DMemRecSet* premiums = rec->GetPremiums();
  if (result == kOK) {
    rec->MapPremiumValuesToMultiplePremiums();
    long n = premiums->GetRecordCount();
    if (n == 0) {
      rec->SetupPremiumDefaults(nullptr);
      // Defaults now fill the single premium, so the count is set to 1 by hand and the code below
      // treats it as one premium.
      n = 1;
    }
    UpdateTableNumberFromPremiums();
    // A single premium is not kept as a list, so its rows and the rule results of table 2 go. The
    // table number must be worked out before this, while the rows can still be read.
    if (n == 1) {
      if (GRuleSet* rules = GetRuleSet()) rules->DelResults(2);
      premiums->Zap();
    }
  }
  UpdateAges();
  RefreshMortalityAndRates();
  // With no rows left the option is switched off, and ControlChange is called so that its
  // consequences follow as they would after a change by the user.
  if (premiums->GetRecordCount() == 0) {
    PokeInt(ansym::MultiplePremiums, 0);
    if (DDialogContext* c = GetContext(ansym::MultiplePremiums)) ControlChange(*c);
  }
  if (DDialogContext* c = GetContext(ansym::InterestTableNumber)) ControlChange(*c);
  ForwardToRuleSet(ansym::PremiumAmt);
  RefreshAll();
}

// Notifies the rule set alone, so the dialog's own ControlChange handling does not run for the
// field. It needs an open window to find the context.
void GANProposalDialog::ForwardToRuleSet(int id) {
  DDialogContext* context = HWindow ? GetContext(id) : nullptr;
  GRuleSet* rules = GetRuleSet();
  if (context && rules) rules->ControlChange(*context);
}

// Does nothing for products other than 8. The fee default is set last, after the new fees and
// rates have been loaded, and is set even when there are no rate routines.
void GANProposalDialog::RefreshMortalityAndRates() {
  GANDocument* doc = GetANDocument();
  const int product = PeekInt(allsym::ProductType);
  if (!doc || product != 8) return;
  try {
    doc->MapMortalityTableWithTCC(doc->GetMortalityTable(product));
  } catch (const char*) {
    // A table the code set does not list keeps the code it has.
  }
  doc->RateUpAgeDefault(nullptr);
  if (GANRateCalc* rates = doc->GetRateRoutines()) {
    rates->LoadNewPolicyFees(product, doc);
    rates->LoadRates(product, IsHeadOffice() ? 1 : 0, doc);
  }
  doc->PolicyFeeDefault(nullptr);
}

void GANProposalDialog::ClearPremiumUnisexPortions() {
  GANDocument* doc = GetANDocument();
  // The dialog's amount is the gate: when it is not positive, the premium rows are not visited
  // either.
  if (!doc || PeekDouble(ansym::UnisexPortionAmt) <= 0.0) return;
  PokeDouble(ansym::UnisexPortionAmt, 0.0);
  if (PeekInt(ansym::MultiplePremiums) == 0 || !doc->GetAN()) return;
  DMemRecSet* premiums = doc->GetAN()->GetPremiums();
  Keep keep(*premiums);
  premiums->Rewind();
  while (premiums->Skip(1)) {
    premiums->PokeDouble(ansym::UnisexPortionAmt, 0.0);
    premiums->Flush();
  }
}

// Sets the share of the annuity or premium that counts as unisex from the province, the source and
// which amount is solved. The source test further down comes last on purpose: British Columbia
// with source Rrsp first receives a portion and then ends at zero.
void GANProposalDialog::UpdateUnisexPortions() {
  if (PeekInt(allsym::ProductType) != 8) return;
  const int province = PeekInt(ansym::Province), source = PeekInt(ansym::Source);
  namespace P = antc::ANPROVINCES;
  namespace S = antc::ANSOURCES;
  const bool unisexProvince = province == P::BritishColumbia || province == P::Manitoba || province == P::Saskatchewan;
  if (unisexProvince && source != S::LockedInRRSP) {
    const bool annuitySolved = PeekInt(ansym::AnnuityAmtKind) == antc::ANAMOUNTKINDS::SolveFor;
    const bool premiumSolved = PeekInt(ansym::PremiumAmtType) == antc::ANAMOUNTKINDS::SolveFor;
    // A given annuity amount counts in full. If the annuity is solved and the premium given, the
    // whole premium counts, except that profile 7 uses the fixed amount. If both are solved,
    // nothing is written.
    if (!annuitySolved) {
      PokeDouble(ansym::AnnuityUnisexPortion, PeekDouble(ansym::AnnuityAmt));
    } else if (!premiumSolved) {
      if (PeekInt(ansym::VariableAnnuityProfile) == 7) {
        PokeDouble(ansym::AnnuityUnisexPortion, PeekDouble(ansym::FixedAmt));
      } else {
        PokeDouble(ansym::UnisexPortionAmt, PeekDouble(ansym::PremiumAmt));
        PokeDouble(ansym::AnnuityUnisexPortion, 0.0);
      }
    }
  } else if (province == P::Quebec) {
    PokeDouble(ansym::UnisexPortionAmt, 0.0);
    PokeDouble(ansym::AnnuityUnisexPortion, 0.0);
  }
  if (source == S::Rrsp || source == S::Lif || source == S::Rrif) {
    PokeDouble(ansym::UnisexPortionAmt, 0.0);
    PokeDouble(ansym::AnnuityUnisexPortion, 0.0);
  }
  // Runs for each outcome above, and after the portions have their final values.
  RefreshMortalityAndRates();
}

void GANProposalDialog::CheckIndexingAllowed() {
  GANDocument* doc = GetANDocument();
  // Only IncreaseGroup 2 depends on indexing; the other groups are left as they are.
  if (!doc || doc->IsIndexingAllowed() || PeekInt(ansym::IncreaseGroup) != 2) return;
  doc->DeleteIncreasing();
  RefreshAll();
}

// Carries a new prime birth date into everything that depends on it. The impaired birth date is
// updated before the fee, commission and age steps, and indexing is checked once the ages are
// known, because a new age may rule it out.
void GANProposalDialog::PrimeBirthDateChanged() {
  GANDocument* doc = GetANDocument();
  if (!doc) return;
  doc->UpdateImpairedDateOfBirth(ansym::PrimeRatedBirthDate, ansym::PrimeBirthDate, PeekInt(ansym::PrimeImpairment));
  doc->PolicyFeeDefault(nullptr);
  doc->CommissionRatesDefault();
  UpdateAgeFields(ansym::PrimeBirthDate, ansym::PrimeAgeYears, ansym::PrimeAgeMonths, ansym::PrimeBirthDate);
  doc->RateUpAgeDefault(nullptr);
  CheckIndexingAllowed();
  constexpr int kToAge = 2;
  if (IsSS() && doc->GetAN()) {
    GANRec* rec = doc->GetAN();
    DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
    GANRec::ReadSet(*rec->GetTmpLife(), ansym::IncomeRows, incomes);
    incomes.Rewind();
    while (incomes.Skip(1)) {
      DRec* income = rec->GetTmpPaymnt();
      GANRec::CopyCurrent(incomes, *income);
      if (income->PeekInt(ansym::TermType) == kToAge) doc->UpdateTerm();
      doc->CalcGuarLimit();
    }
    GANRec::WriteSet(*rec->GetTmpLife(), ansym::IncomeRows, incomes);
  } else {
    // A term that runs to an age changes with the birth date and is worked out again; other term
    // types stay as entered. The guarantee limit is recalculated in both cases.
    if (PeekInt(ansym::TermType) == kToAge) {
      doc->UpdateTerm();
      RefreshAll();
    }
    doc->CalcGuarLimit();
  }
  doc->UpdateSpecialTC();
}

// Works like PrimeBirthDateChanged for the joint life, but also passes the date on through
// UpdateSpouseBirthDate and does not recalculate a term.
void GANProposalDialog::JointBirthDateChanged() {
  GANDocument* doc = GetANDocument();
  if (!doc) return;
  UpdateAgeFields(ansym::JointBirthDate, ansym::JointAgeYears, ansym::JointAgeMonths, ansym::JointBirthDate);
  doc->UpdateImpairedDateOfBirth(ansym::JointRatedBirthDate, ansym::JointBirthDate, PeekInt(ansym::JointImpairment));
  doc->PolicyFeeDefault(nullptr);
  doc->CommissionRatesDefault();
  doc->RateUpAgeDefault(nullptr);
  doc->UpdateSpouseBirthDate();
  CheckIndexingAllowed();
  doc->CalcGuarLimit();
  doc->UpdateSpecialTC();
}

// False means the user refused, and nothing has been changed at that point. True means that the
// incomes are gone, that there were none, or that there is no record to work on.
bool GANProposalDialog::ConfirmLumpSumsOnly() {
  GANDocument* doc = GetANDocument();
  GANRec* rec = doc ? doc->GetAN() : nullptr;
  if (!rec) return true;
  if (IsSS()) {
    if (rec->GetPayments()->GetRecordCount() == 0) return true;
    if (Ask(txtDeleteIncomes) != IDYES) return false;
    rec->GetPayments()->Zap();
    // The rules hear of the change to table 4 after its rows are gone, so they judge the empty
    // table.
    if (GRuleSet* rules = GetRuleSet()) rules->TableChange(4);
    return true;
  }
  // Each comparison is with the field's neutral value: 8 for IntegrationType, 1 for NewRed and
  // NewInc, 0 or unset for the others. If all are neutral the user is not asked.
  bool needed = PeekInt(ansym::InstallmentRefund) != 0 || PeekInt(ansym::LifeCashRefund) != 0 ||
                PeekInt(ansym::IntegrationType) != 8 || Set(PeekJulian(ansym::BridgeStartDate)) ||
                PeekInt(ansym::NewRed) != 1 || PeekInt(ansym::NewInc) != 1;
  for (int id : {ansym::GuarInUse1, ansym::GuarInUse2, ansym::GuarInUse3, ansym::GuarInUse4})
    needed = needed || PeekInt(id) != 0;
  if (needed) {
    if (Ask(txtDeleteIncomes) != IDYES) return false;
    doc->DeleteIntegration();
    doc->DeleteBridge();
    doc->DeleteGuarantees();
    doc->DeleteIncreasing();
    doc->DeleteReduction();
    PokeInt(ansym::LifeCashRefund, 0);
    PokeInt(ansym::InstallmentRefund, 0);
  }
  // From here on the income fields are reset whether or not a question was needed, so an income
  // with nothing but an amount and a date is cleared without one.
  PokeDouble(ansym::ReportableGain, 0.0);
  PokeJulian(ansym::AnnuityCommDate, kNoDate);
  PokeInt(ansym::AnnuityAmtKind, 0);
  PokeDouble(ansym::AnnuityAmt, 0.0);
  PokeInt(ansym::Frequency, 1);
  PokeInt(ansym::AnnuityType, 1);
  PokeJulian(ansym::SpouseBirthDate, kNoDate);
  doc->DeleteTemporaryAnnuity();
  RefreshAll();
  if (GRuleSet* rules = GetRuleSet()) rules->ValidateScreen();
  return true;
}

// Applies to product 8 in Quebec with sources 2 to 4, and IntegrationType 8 is the value that
// needs no action. Either the integration goes or the change that caused the conflict is taken
// back.
void GANProposalDialog::CheckIntegrationAgainstSource() {
  GANDocument* doc = GetANDocument();
  if (!doc || PeekInt(allsym::ProductType) != 8 || PeekInt(ansym::Province) != antc::ANPROVINCES::Quebec) return;
  const int source = PeekInt(ansym::Source);
  if (source < 2 || source > 4 || PeekInt(ansym::IntegrationType) == 8) return;
  if (Ask(txtDeleteIntegration) == IDYES) {
    doc->DeleteIntegration();
  } else {
    // The source and the province both return to their earlier values, since a change of either
    // can lead here.
    PokeInt(ansym::Source, PeekInt(ansym::SourceOfFundsBeforeTheChange));
    PokeInt(ansym::Province, PeekInt(ansym::ProvinceBeforeTheChange));
  }
}

namespace {
struct RefundFlags {
  // What choosing a refund option would delete. The flags are gathered before the question, so
  // that nothing is altered until the user has agreed.
  bool bridge = false, increase = false, integration = false, guarantees = false, reduction = false;
};
}  // namespace

// First collects what cannot stay beside the refund, then asks, then deletes. Every exit past the
// document test goes through finish, so the guarantee limit and the screen's rules are up to date
// even after a refusal.
void GANProposalDialog::InstallmentRefundChanged() {
  GANDocument* doc = GetANDocument();
  if (!doc) return;
  auto finish = [&] {
    doc->CalcGuarLimit();
    if (GRuleSet* rules = GetRuleSet()) rules->ValidateScreen();
  };
  if (PeekInt(ansym::InstallmentRefund) == 0) return finish();
  RefundFlags f;
  const int type = PeekInt(ansym::AnnuityType);
  // A reduction has to go only for annuity types 2 and 5, when ReductionGuarFlag is 0 and NewRed
  // is not the neutral 1.
  f.reduction = (type == 2 || type == 5) && PeekInt(ansym::ReductionGuarFlag) == 0 && PeekInt(ansym::NewRed) != 1;
  f.increase = PeekInt(ansym::IncreaseGroup) == 2;
  int question = 0;
  if (IsSS()) {
    // In the IsSS case guarantees are always deleted but never asked about; only an increase or a
    // reduction brings up a question, and 0 means none.
    f.guarantees = true;
    question = f.increase ? (f.reduction ? txtIncreaseAndReduction : txtIncrease) : f.reduction ? txtReduction : 0;
  } else {
    f.bridge = Set(PeekJulian(ansym::BridgeStartDate)) || PeekDouble(ansym::BridgeAmt) > 0.0;
    f.integration = PeekInt(ansym::IntegrationType) != 8;
    for (int id : {ansym::GuarPeriodYears1, ansym::GuarPeriodMonths1, ansym::GuarPeriodYears2, ansym::GuarPeriodMonths2,
                   ansym::GuarPeriodYears3, ansym::GuarPeriodMonths3, ansym::GuarPeriodYears4, ansym::GuarPeriodMonths4,
                   ansym::GuarAge1, ansym::GuarAge2, ansym::GuarAge3, ansym::GuarAge4})
      f.guarantees = f.guarantees || PeekInt(id) != 0;
    if (!f.bridge && !f.increase && !f.integration && !f.guarantees && !f.reduction) return finish();
    question = txtIRDeletes;
  }
  if (question && Ask(question) != IDYES) {
    // A refusal takes the option back, so the refund and the items it excludes never stand
    // together.
    PokeInt(ansym::InstallmentRefund, 0);
    return finish();
  }
  bool fee = false;
  if (f.bridge) {
    doc->PokeDouble(ansym::BridgeAmt, 0.0);
    doc->PokeJulian(ansym::BridgeStartDate, kNoDate);
    fee = true;
  }
  if (f.increase) {
    doc->DeleteIncreasing();
    fee = true;
  }
  if (f.integration) doc->DeleteIntegration();
  if (f.guarantees) doc->DeleteGuarantees();
  if (f.reduction) doc->DeleteReduction();
  // The fee is set again after a deleted bridge, increase or reduction. Removing integration or
  // guarantees alone does not call for it.
  if (f.reduction || fee) doc->PolicyFeeDefault(nullptr);
  RefreshAll();
  finish();
}

// Follows the steps of InstallmentRefundChanged with three differences: a reduction may stay,
// finish leaves the guarantee limit alone, and the fee is set again after each accepted change.
void GANProposalDialog::CashRefundChanged() {
  GANDocument* doc = GetANDocument();
  if (!doc) return;
  auto finish = [&] {
    if (GRuleSet* rules = GetRuleSet()) rules->ValidateScreen();
  };
  if (PeekInt(ansym::LifeCashRefund) == 0) return finish();
  RefundFlags f;
  f.increase = PeekInt(ansym::IncreaseGroup) == 2;
  int question = 0;
  if (IsSS()) {
    f.guarantees = true;
    question = f.increase ? txtIncrease : 0;
  } else {
    f.bridge = Set(PeekJulian(ansym::BridgeStartDate)) || PeekDouble(ansym::BridgeAmt) > 0.0;
    f.integration = PeekInt(ansym::IntegrationType) != 8;
    for (int id : {ansym::GuarPeriodYears1, ansym::GuarPeriodMonths1, ansym::GuarPeriodYears2, ansym::GuarPeriodMonths2,
                   ansym::GuarPeriodYears3, ansym::GuarPeriodMonths3, ansym::GuarPeriodYears4, ansym::GuarPeriodMonths4,
                   ansym::GuarAge1, ansym::GuarAge2, ansym::GuarAge3, ansym::GuarAge4})
      f.guarantees = f.guarantees || PeekInt(id) != 0;
    // With nothing to delete the option stands without a question, and the fee default is not
    // touched.
    if (!f.bridge && !f.increase && !f.integration && !f.guarantees) return finish();
    question = txtLCRDeletes;
  }
  if (question && Ask(question) != IDYES) {
    PokeInt(ansym::LifeCashRefund, 0);
    return finish();
  }
  if (f.bridge) {
    doc->PokeDouble(ansym::BridgeAmt, 0.0);
    doc->PokeJulian(ansym::BridgeStartDate, kNoDate);
  }
  if (f.integration) doc->DeleteIntegration();
  if (f.increase) doc->DeleteIncreasing();
  if (f.guarantees) doc->DeleteGuarantees();
  doc->PolicyFeeDefault(nullptr);
  RefreshAll();
  finish();
}

void GANProposalDialog::DoubleGuaranteeChanged() {
  if (GANDocument* doc = GetANDocument()) doc->PolicyFeeDefault(nullptr);
}

void GANProposalDialog::ChildInheritanceChanged() {
  GANDocument* doc = GetANDocument();
  GANRec* rec = doc ? doc->GetAN() : nullptr;
  if (!rec) return;
  bool guarantees = false, prescribed = false, fee = false;
  if (PeekInt(ansym::ChildInheritance) == 0) {
    guarantees = prescribed = true;
  } else {
    // Here every group other than 3 counts as an increase, which is wider than the test for group
    // 2 in the two refund routines.
    const bool increase = PeekInt(ansym::IncreaseGroup) != 3;
    const bool lumpSums = PeekInt(ansym::LumpSums) != 0;
    const int question = increase && lumpSums ? txtIncreaseAndLumpSumsId : increase ? txtIncrease : lumpSums ? txtLumpSums : 0;
    if (question && Ask(question) != IDYES) {
      // A refusal leaves both flags false, so the guarantees survive, but the block for a zero
      // option further down still runs.
      PokeInt(ansym::ChildInheritance, 0);
    } else {
      guarantees = prescribed = true;
      if (increase) {
        doc->DeleteIncreasing();
        fee = true;
      }
      if (lumpSums) {
        if (rec->GetLumpSums()->GetRecordCount() > 0) {
          rec->GetLumpSums()->Zap();
          PokeDouble(ansym::LumpSumCharge, 0.0);
          doc->DeleteLumpsums();
          doc->CommissionRatesDefault();
          RefreshAll();
        }
        // The switch is cleared and the fee set again even when the lump-sum set was already
        // empty.
        PokeInt(ansym::LumpSums, 0);
        fee = true;
      }
    }
  }
  if (guarantees) {
    doc->DeleteGuarantees();
    RefreshAll();
  }
  if (prescribed) {
    PokeInt(ansym::Prescribed, 1);
    PokeInt(ansym::TaxationKind, 1);
    PokeInt(ansym::Net, 0);
    PokeDouble(ansym::TaxRate, 0.0);
    if (PeekDouble(ansym::ReportableGain) > 0.0) PokeDouble(ansym::ReportableGain, 0.0);
  }
  // Comes after the prescribed block because it overrides two of its values. Switching the option
  // off first sets Prescribed and TaxationKind to 1, then to 0 and 2 here, while the cleared net
  // flag, tax rate and reportable gain remain.
  if (PeekInt(ansym::ChildInheritance) == 0) {
    PokeInt(ansym::Prescribed, 0);
    PokeInt(ansym::TaxationKind, 2);
  }
  doc->UpdateSpecialTC();
  if (fee) doc->PolicyFeeDefault(nullptr);
  if (GRuleSet* rules = GetRuleSet()) rules->ValidateScreen();
}

// Removes refund options from incomes that start before the premium date. On an ordinary page this
// happens without a question; in the IsSS case the user is asked once for all lives.
void GANProposalDialog::ClearRefundsBeforePaymentDate() {
  GANDocument* doc = GetANDocument();
  GANRec* rec = doc ? doc->GetAN() : nullptr;
  if (!rec) return;
  const long paid = PeekJulian(ansym::PremiumDate);
  // An unset date on either side never counts as before, so blank fields cause no deletion.
  auto before = [paid](long commencement) { return Set(commencement) && Set(paid) && commencement < paid; };
  if (!IsSS()) {
    if (!before(PeekJulian(ansym::AnnuityCommDate))) return;
    GRuleSet* rules = GetRuleSet();
    // One refund is removed per call, the installment refund first. Only the cash refund sets the
    // fee again.
    if (PeekInt(ansym::InstallmentRefund) != 0) {
      PokeInt(ansym::InstallmentRefund, 0);
      if (rules) rules->FieldChange(ansym::Guarantee1);
    } else if (PeekInt(ansym::LifeCashRefund) != 0) {
      PokeInt(ansym::LifeCashRefund, 0);
      if (rules) rules->FieldChange(ansym::Guarantee1);
      doc->PolicyFeeDefault(nullptr);
    }
    return;
  }
  DMemRecSet* lives = rec->GetLives();
  DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
  Keep keep(*lives);
  bool asked = false;
  lives->Rewind();
  while (lives->Skip(1)) {
    GANRec::ReadSet(*lives, ansym::IncomeRows, incomes);
    bool feeChanged = false;
    incomes.Rewind();
    while (incomes.Skip(1)) {
      if (!before(incomes.PeekJulian(ansym::AnnuityCommDate))) continue;
      const bool ir = incomes.PeekInt(ansym::InstallmentRefund) != 0, lcr = incomes.PeekInt(ansym::LifeCashRefund) != 0;
      const bool dg = incomes.PeekInt(ansym::ConcurrentGuarantees) != 0;
      if (!ir && !lcr && !dg) continue;
      // The question comes at the first affected income, before any option has been cleared. A
      // refusal can therefore just restore the old premium date and leave, and Keep puts the lives
      // back at their position.
      if (!asked) {
        asked = true;
        if (Ask(txtRefundsBeforeDate) != IDYES) {
          PokeJulian(ansym::PremiumDate, PeekJulian(ansym::PremiumDateBeforeTheChange));
          return;
        }
      }
      // At most one option is cleared in a row, in the order installment refund, cash refund,
      // concurrent guarantee.
      if (ir) incomes.PokeInt(ansym::InstallmentRefund, 0);
      else if (lcr) incomes.PokeInt(ansym::LifeCashRefund, 0);
      else incomes.PokeInt(ansym::ConcurrentGuarantees, 0);
      feeChanged = feeChanged || !ir;
      incomes.Flush();
    }
    GANRec::WriteSet(*lives, ansym::IncomeRows, incomes);
    // The fee is set after the cleared rows are back in the life and before the life is flushed,
    // so the fee works from the new incomes and its result is stored with them.
    if (feeChanged) doc->PolicyFeeDefault(lives);
    lives->Flush();
  }
}

void GANProposalDialog::AdjustIncreaseTypesForPaymentDate() {
  GANDocument* doc = GetANDocument();
  GANRec* rec = doc ? doc->GetAN() : nullptr;
  if (!rec) return;
  namespace I = antc::ANINCREASES;
  const long paid = PeekJulian(ansym::PremiumDate);
  auto before = [paid](long commencement) { return Set(commencement) && Set(paid) && commencement < paid; };
  // Turns the two deferred CPI types into their immediate counterparts and returns any other type
  // unchanged, so it can be applied without testing the type first.
  auto immediate = [](int type) {
    return type == I::FullCPIDeferred ? I::FullCPIImmediate : type == I::PartialCPIDeferred ? I::PartialCPIImmediate : type;
  };
  if (!IsSS()) {
    if (!before(PeekJulian(ansym::AnnuityCommDate))) return;
    PokeInt(ansym::NewInc, immediate(PeekInt(ansym::NewInc)));
    // Written whenever the commencement is before the premium date, even if the increase type
    // itself did not change.
    PokeInt(ansym::GroupedIncreaseFlag2, 2);
    return;
  }
  DMemRecSet* lives = rec->GetLives();
  DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
  {
    // The block restores the position of the lives before ControlChange is called below, so the
    // handler finds the life that was current on entry.
    Keep keep(*lives);
    lives->Rewind();
    while (lives->Skip(1)) {
      GANRec::ReadSet(*lives, ansym::IncomeRows, incomes);
      incomes.Rewind();
      while (incomes.Skip(1)) {
        if (!before(incomes.PeekJulian(ansym::AnnuityCommDate))) continue;
        incomes.PokeInt(ansym::NewInc, immediate(incomes.PeekInt(ansym::NewInc)));
        incomes.Flush();
      }
      GANRec::WriteSet(*lives, ansym::IncomeRows, incomes);
      lives->Flush();
    }
  }
  if (PeekInt(ansym::MultiplePremiums) == 0)
    if (DDialogContext* c = GetContext(ansym::StructuredSettlementIncomeList)) ControlChange(*c);
}

void GANProposalDialog::CommutedValueChanged() {
  if (GANDocument* doc = GetANDocument()) doc->SetCommutedValue();
  RefreshAll();
}

// A commuted value and a final quotation do not stay together, and the final quotation gives way.
// The page is refreshed only when the flag was actually cleared.
void GANProposalDialog::ClearFinalQuotationForCommutedValue() {
  if (PeekInt(ansym::CommutedValue) == 0 || PeekInt(ansym::FinalQuotation) == 0) return;
  PokeInt(ansym::FinalQuotation, 0);
  RefreshAll();
}
