// The head-office pricing of a proposal refilled from the rate routines: table numbers of the day, interest
// rates by plan, charges, short-term (term-certain) rates and CPI rates.
#include <cmath>

#include "ANDOCUM.h"
#include "ClipBuffer.h"
#include "CANData.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"

namespace {

// The control document's contract and LTC tables of the day by source of funds (NRG, RGI, SST, GRP, HBC, MTV).
struct DayTables {
  // These are field identifiers to peek in the document, not the table numbers themselves.
  int contract, ltc;
};
// The row is the number GetSource returns, so the order is fixed by that function. The last three
// sources share one contract table and one LTC table.
constexpr DayTables kDayTables[6] = {{allsym::ContractTableNRG, allsym::LTCTable2},
                                     {allsym::ContractTableRGI, allsym::LTCTable1},
                                     {allsym::ContractTableSST, allsym::LTCTable4},
                                     {allsym::ContractTableGRPHBCMTV, allsym::LTCTable1},
                                     {allsym::ContractTableGRPHBCMTV, allsym::LTCTable1},
                                     {allsym::ContractTableGRPHBCMTV, allsym::LTCTable1}};

// Short-term rates, term years 1 to 30: the editable fields and the current ones.
constexpr int kEditableTermRates[30] = {
    ansym::TermRate1,  ansym::TermRate2,  ansym::TermRate3,  ansym::TermRate4,  ansym::TermRate5,  ansym::TermRate6,
    ansym::TermRate7,  ansym::TermRate8,  ansym::TermRate9,  ansym::TermRate10, ansym::TermRate11, ansym::TermRate12,
    ansym::TermRate13, ansym::TermRate14, ansym::TermRate15, ansym::TermRate16, ansym::TermRate17, ansym::TermRate18,
    ansym::TermRate19, ansym::TermRate20, ansym::TermRate21, ansym::TermRate22, ansym::TermRate23, ansym::TermRate24,
    ansym::TermRate25, ansym::TermRate26, ansym::TermRate27, ansym::TermRate28, ansym::TermRate29, ansym::TermRate30};
// Position k holds term year k + 1 in both lists; ResetCalcICARates copies from one to the other
// by position.
constexpr int kCurrentTermRates[30] = {
    ansym::CurTermRate1,  ansym::CurTermRate2,  ansym::CurTermRate3,  ansym::CurTermRate4,  ansym::CurTermRate5,
    ansym::CurTermRate6,  ansym::CurTermRate7,  ansym::CurTermRate8,  ansym::CurTermRate9,  ansym::CurTermRate10,
    ansym::CurTermRate11, ansym::CurTermRate12, ansym::CurTermRate13, ansym::CurTermRate14, ansym::CurTermRate15,
    ansym::CurTermRate16, ansym::CurTermRate17, ansym::CurTermRate18, ansym::CurTermRate19, ansym::CurTermRate20,
    ansym::CurTermRate21, ansym::CurTermRate22, ansym::CurTermRate23, ansym::CurTermRate24, ansym::CurTermRate25,
    ansym::CurTermRate26, ansym::CurTermRate27, ansym::CurTermRate28, ansym::CurTermRate29, ansym::CurTermRate30};
// CPI rates, years 1 to 10 then over 10: editable and current, partial and full.
constexpr int kEditablePartialCpi[11] = {
    ansym::PartialCpiRate1, ansym::PartialCpiRate2, ansym::PartialCpiRate3, ansym::PartialCpiRate4,
    ansym::PartialCpiRate5, ansym::PartialCpiRate6, ansym::PartialCpiRate7, ansym::PartialCpiRate8,
    ansym::PartialCpiRate9, ansym::PartialCpiRate10, ansym::PartialCpiRateOver10};
constexpr int kEditableFullCpi[11] = {ansym::FullCpiRate1, ansym::FullCpiRate2, ansym::FullCpiRate3, ansym::FullCpiRate4,
                                      ansym::FullCpiRate5, ansym::FullCpiRate6, ansym::FullCpiRate7, ansym::FullCpiRate8,
                                      ansym::FullCpiRate9, ansym::FullCpiRate10, ansym::FullCpiRateOver10};
// The same eleven positions as the editable lists, with index 10 for the rate over 10 years,
// because ResetCPIRates fills whichever pair it is given from the same arrays.
constexpr int kCurrentPartialCpi[11] = {
    ansym::CurPartialCpiRate1, ansym::CurPartialCpiRate2, ansym::CurPartialCpiRate3, ansym::CurPartialCpiRate4,
    ansym::CurPartialCpiRate5, ansym::CurPartialCpiRate6, ansym::CurPartialCpiRate7, ansym::CurPartialCpiRate8,
    ansym::CurPartialCpiRate9, ansym::CurPartialCpiRate10, ansym::CurPartialCpiRateOver10};
constexpr int kCurrentFullCpi[11] = {
    ansym::CurFullCpiRate1, ansym::CurFullCpiRate2, ansym::CurFullCpiRate3, ansym::CurFullCpiRate4,
    ansym::CurFullCpiRate5, ansym::CurFullCpiRate6, ansym::CurFullCpiRate7, ansym::CurFullCpiRate8,
    ansym::CurFullCpiRate9, ansym::CurFullCpiRate10, ansym::CurFullCpiRateOver10};

}  // namespace

// The group plan is priced as the individual one; other plans pass through unchanged, so the
// caller still has to check the range before using the result as an index.
int GANDocument::MapPensionPlan(int plan) { return plan == antc::ANPLANS::Group ? antc::ANPLANS::Individual : plan; }

// Puts the day's contract and LTC table numbers into the rate routines and stamps the proposal
// with the date and stamp of the rates they came from. ResetRates calls it first, before loading
// any rate.
void GANDocument::UpdateContractTableNumberValid() {
  GANRateCalc* rates = GetRateRoutines();
  int product = PeekInt(allsym::ProductType);
  // A proposal without a product type yet takes the type chosen for a new one.
  if (product == 0) product = PeekInt(allsym::ProductTypeOfANewProposal);
  const int source = GetSource(product);
  // The check must come before the table lookup, since the source is the row of kDayTables.
  // Failure is thrown as a string literal, so a handler for std::exception does not catch it.
  if (!rates || source < 0 || source > 5) throw "GANDocument::UpdateContractTableNumberValid() failed";
  rates->m_iContractTableNumber = PeekInt(kDayTables[source].contract);
  rates->m_iLtcTableNumber = PeekInt(kDayTables[source].ltc);
  PokeJulian(ansym::DateRatesProposalWasPriced, PeekJulian(allsym::DateOfTheCurrentRates));
  PokeString(ansym::TextStampRatesProposalWas, PeekString(allsym::StampOfTheCurrentRates).c_str());
}

// Reprices the proposal with the rates of the day. The rate routines need no null test here,
// because UpdateContractTableNumberValid throws when they are absent.
void GANDocument::ResetRates(int productType) {
  UpdateContractTableNumberValid();
  GANRateCalc* rates = GetRateRoutines();
  rates->LoadRates(productType, 0, this);
  // The plan's increase goes into this local copy only. The rate routines keep the number without
  // it, and that is the number ResetPremiumTableNumbers writes to the premiums.
  int table = rates->m_iContractTableNumber;
  const int ltc = rates->m_iLtcTableNumber;
  // The plan's table increase (plan 3 counts as 1); a plan the product data lists no value for adds none.
  const int plan = MapPensionPlan(PeekInt(ansym::Plan));
  // An increase is cut towards zero to whole tables: 2.9 adds 2 and -0.5 adds nothing. The
  // no-table marker is left alone, as adding to it would turn it into an ordinary number.
  if (plan >= 0 && plan < 6 && table != GANRateCalc::kNoTable)
    table += static_cast<int>(std::trunc(rates->m_dPensionPlanTableIncreases[plan]));
  PokeInt(ansym::InterestTableNumber, table);
  PokeInt(ansym::LtcTableNumber, ltc);
  PokeDouble(ansym::InterestRate1, GANRateCalc::CalcInterestRate(table));
  PokeDouble(ansym::LtcRate, GANRateCalc::CalcInterestRate(ltc));
  // Only the first interest rate is derived from the table number; the three that follow are taken
  // as loaded.
  const int next[] = {ansym::InterestRate2, ansym::InterestRate3, ansym::InterestRate4};
  for (int k = 0; k < 3; ++k) PokeDouble(next[k], rates->m_dNextInterestRates[k]);
  ResetPremiumTableNumbers();
}

// A single premium lives in the temporary premium record and is written there. Multiple premiums
// are rows of a set, so each row is updated and the temporary record is then refreshed from the
// current one.
void GANDocument::ResetPremiumTableNumbers() {
  GANRec* rec = GetAN();
  GANRateCalc* rates = GetRateRoutines();
  if (!rec || !rates) return;
  const int table = rates->m_iContractTableNumber;
  if (PeekInt(ansym::MultiplePremiums) == 0) {
    rec->GetTmpPrem()->PokeInt(ansym::PremiumTableNumber, table);
    return;
  }
  DMemRecSet* premiums = rec->GetPremiums();
  // The walk moves the set's current row, so its index is kept here and put back afterwards.
  const long keep = premiums->GetIndex();
  premiums->Rewind();
  while (premiums->Skip(1)) {
    premiums->PokeInt(ansym::PremiumTableNumber, table);
    premiums->Flush();
  }
  premiums->Goto(keep);
  // Without this copy the temporary record would still show the old table number of the current
  // row. When no row is current it is left as it was.
  if (premiums->Valid()) GANRec::CopyCurrent(*premiums, *rec->GetTmpPrem());
}

void GANDocument::SetHOFields() {
  const GANRateCalc* rates = GetRateRoutines();
  // The condition groups as (commuted value or no rates), then the choice: either one makes the
  // margin zero.
  PokeDouble(ansym::ExpenseMargin, PeekInt(ansym::CommutedValue) || !rates ? 0.0 : rates->m_dExpenseMargin);
}

// Both charges are zero for an immediate annuity, for a proposal without fees, or when no rates
// are at hand. The result depends on m_bImmediate and NoFees being up to date before the call.
void GANDocument::ResetVestPreVestCharges() {
  const GANRateCalc* rates = GetRateRoutines();
  const bool none = m_bImmediate || PeekInt(ansym::NoFees) || !rates;
  PokeDouble(ansym::PreVestingCharge, none ? 0.0 : rates->m_dPreVestingCharge);
  PokeDouble(ansym::VestingCharge, none ? 0.0 : rates->m_dVestingCharge);
}

// Follows the same pattern as the vesting charges, with the lump sum count in place of the
// immediate flag.
void GANDocument::ResetLumpSumCharges() {
  const GANRateCalc* rates = GetRateRoutines();
  const bool none = m_iLumpSumCount == 0 || PeekInt(ansym::NoFees) || !rates;
  PokeDouble(ansym::LumpSumCharge, none ? 0.0 : rates->m_dLumpSumCharge);
}

// Writes the thirty loaded short-term rates into the given fields, optionally held to a ceiling.
// Nothing is written when the rate routines or their data are absent.
void GANDocument::ResetICARates(const int* fields, bool capped) {
  const GANRateCalc* rates = GetRateRoutines();
  if (!rates || !rates->GetData()) return;
  int product = PeekInt(allsym::ProductType);
  if (product == 0) product = PeekInt(allsym::ProductTypeOfANewProposal);
  const auto source = static_cast<NAN::ESource>(GetSource(product));
  // The ceiling is the first interest rate less an adjustment, so that rate must be set before a
  // capped call. With 5.0 and an adjustment of 0.25 the limit is 4.75: a rate of 5.1 is stored as
  // 4.75, while 4.6 stays.
  const double limit = PeekDouble(ansym::InterestRate1) - rates->GetData()->GetRateAdj(1, NAN::ST, source, NAN::Male, 1).adj1;
  for (int k = 0; k < 30; ++k) {
    const double rate = rates->m_dShortTermRates[k];
    PokeDouble(fields[k], capped && rate > limit ? limit : rate);
  }
}

void GANDocument::ResetCurICARates() { ResetICARates(kCurrentTermRates, false); }

// Copies from the current fields rather than from the rate routines, so it gives whatever
// ResetCurICARates last stored.
void GANDocument::ResetCalcICARates() {
  for (int k = 0; k < 30; ++k) PokeDouble(kEditableTermRates[k], PeekDouble(kCurrentTermRates[k]));
}

void GANDocument::ResetAllICARates(bool alsoCalc) {
  // The current rates must come first, because the editable ones are copied from them.
  ResetCurICARates();
  if (alsoCalc) ResetCalcICARates();
}

// Fills one partial and one full list from the loaded CPI rates, then recomputes both CPI table
// numbers. All four field lists share the same eleven positions.
void GANDocument::ResetCPIRates(const int* partialFields, const int* fullFields) {
  const GANRateCalc* rates = GetRateRoutines();
  if (!rates) return;
  for (int k = 0; k < 11; ++k) {
    PokeDouble(partialFields[k], rates->m_dPartialCpiRates[k]);
    PokeDouble(fullFields[k], rates->m_dFullCpiRates[k]);
  }
  // The table numbers follow the editable over-10 rates, whichever lists were written.
  PokeInt(ansym::PartialCPITableNumber, GANRateCalc::CalcContractTableNumber(PeekDouble(ansym::PartialCpiRateOver10)));
  PokeInt(ansym::FullCPITableNumber, GANRateCalc::CalcContractTableNumber(PeekDouble(ansym::FullCpiRateOver10)));
}

void GANDocument::ResetCalcCPIRates() { ResetCPIRates(kEditablePartialCpi, kEditableFullCpi); }
void GANDocument::ResetCurCPIRates() { ResetCPIRates(kCurrentPartialCpi, kCurrentFullCpi); }

// Without alsoCalc the editable rates keep their values, and the table numbers are still
// recomputed from them.
void GANDocument::ResetAllCPIRates(bool alsoCalc) {
  if (alsoCalc) ResetCalcCPIRates();
  ResetCurCPIRates();
}

// Fills the same editable fields as ResetCalcCPIRates but leaves the CPI table numbers untouched.
void GANDocument::CPIRatesSetUp() {
  const GANRateCalc* rates = GetRateRoutines();
  if (!rates) return;
  for (int k = 0; k < 11; ++k) {
    PokeDouble(kEditablePartialCpi[k], rates->m_dPartialCpiRates[k]);
    PokeDouble(kEditableFullCpi[k], rates->m_dFullCpiRates[k]);
  }
}

// Puts the head-office values back to those of the loaded rates. Product types 8 to 10 take the
// defaults once for the whole proposal, type 11 takes them for each life and each income, and any
// other type gets only the mortality default and the common part at the end.
void GANDocument::ResetHOFields(int productType) {
  GANRec* rec = GetAN();
  GANRateCalc* rates = GetRateRoutines();
  if (!rec || !rates) return;
  MortalityTableDefault(productType);
  if (productType >= 8 && productType <= 10) {
    RateUpAgeDefault(nullptr);
    CommissionRatesDefault();
    PolicyFeeDefault(nullptr);
    AnnuityChargeDefault(nullptr);
  } else if (productType == 11) {
    // A structured settlement keeps its commission rates (the commission table has no row of its product type).
    CommissionRatesSetUp(productType);
    DMemRecSet* lives = rec->GetLives();
    DMemRecSet* incomes = rec->GetPayments();
    DRec* life = rec->GetTmpLife();
    DRec* income = rec->GetTmpPaymnt();
    const long keepLife = lives->GetIndex(), keepIncome = incomes->GetIndex();
    // Writes an edited temporary record over the current row of a set by way of a buffer image.
    // The buffer is reset between writing and reading, and the row's own id is assigned after the
    // load so that the row keeps its identity.
    auto back = [](DRec& from, DRecSet& into, long id) {
      DBinaryClipBuffer image(1, 1);
      from.PutInClipBuffer(image);
      image.Reset();
      into.GetFromClipBuffer(image);
      into.AssignId(id);
      into.Flush();
    };
    lives->Rewind();
    while (lives->Skip(1)) {
      const long id = lives->GetIndex();
      GANRec::CopyCurrent(*lives, *life);
      PolicyFeeDefault(life);
      RateUpAgeDefault(life);
      // The one income set is reused for each life, so it is loaded from the life's own rows
      // before they are walked.
      GANRec::ReadSet(*life, ansym::IncomeRows, *incomes);
      incomes->Rewind();
      while (incomes->Skip(1)) {
        const long row = incomes->GetIndex();
        GANRec::CopyCurrent(*incomes, *income);
        AnnuityChargeDefault(income);
        back(*income, *incomes, row);
      }
      // The incomes go into the life record before that record goes back to its set; in the other
      // order the new annuity charges would miss the stored life.
      GANRec::WriteSet(*life, ansym::IncomeRows, *incomes);
      back(*life, *lives, id);
    }
    // The loop leaves the temporary life holding the last life visited, so the former current row
    // is found again and copied back.
    lives->Goto(keepLife);
    if (lives->Valid()) GANRec::CopyCurrent(*lives, *life);
    incomes->Goto(keepIncome);
    if (incomes->Valid()) GANRec::CopyCurrent(*incomes, *income);
  }
  ResetVestPreVestCharges();
  ResetLumpSumCharges();
  CPIRatesSetUp();
  PokeDouble(ansym::SpecialCharge, rates->m_dSpecialPolicyFee);
  const int next[] = {ansym::InterestRate2, ansym::InterestRate3, ansym::InterestRate4};
  for (int k = 0; k < 3; ++k) PokeDouble(next[k], rates->m_dNextInterestRates[k]);
  PokeInt(ansym::InterestStep1, rates->m_iInterestRateSteps[0]);
  // The LTC step has no value of its own and shares the first interest step.
  PokeInt(ansym::LtcStep, rates->m_iInterestRateSteps[0]);
  PokeInt(ansym::InterestStep2, rates->m_iInterestRateSteps[1]);
  PokeInt(ansym::InterestStep3, rates->m_iInterestRateSteps[2]);
  PokeDouble(ansym::OverrideRate1, rates->m_dOverrideRates[0]);
  PokeDouble(ansym::OverrideRate2, rates->m_dOverrideRates[1]);
  PokeDouble(ansym::OverrideRate3, rates->m_dOverrideRates[2]);
  PokeDouble(ansym::OverrideStep1, rates->m_dOverrideSteps[0]);
  PokeDouble(ansym::OverrideStep2, rates->m_dOverrideSteps[1]);
  PokeDouble(ansym::DeathBenefitRate, rates->m_dDeathBenefitRate);
  PokeDouble(ansym::LowPremiumFeePerLives, rates->m_dLowPremiumFee);
  SetHOFields();
  // Trailer commission and override are paid only with a variable annuity profile; otherwise both
  // are written as zero, which also clears values left from an earlier profile.
  const bool variable = PeekInt(ansym::VariableAnnuityProfile) != antc::ANVAPROFILES::None;
  PokeDouble(ansym::TrailerCommission, variable ? rates->m_dTrailerCommissionRate : 0.0);
  PokeDouble(ansym::TrailerOverride, variable ? rates->m_dTrailerOverrideRate : 0.0);
  PokeDouble(ansym::DeathBenefitLoading, rates->m_dDeathBenefitLoading);
  PokeDouble(ansym::AirMargin, rates->m_dAIRMargin);
  PokeInt(ansym::ShowClientColumn, 1);
}

// Recomputes commissions, loads the policy fees, and then resets the head-office fields, so that
// PolicyFeeDefault runs after the new fees are loaded. Product type 11 skips that last step.
void GANDocument::UpdateSpecialTC() {
  const int product = PeekInt(allsym::ProductType);
  UpdateCommissions();
  if (GANRateCalc* rates = GetRateRoutines()) rates->LoadNewPolicyFees(product, this);
  if (product != 11) ResetHOFields(product);
}

void GANDocument::SetCommutedValue() {
  // NoFees has to be set before ResetHOFields, because the vesting and lump sum charges read it
  // there. The commuted value itself makes the expense margin zero.
  PokeInt(ansym::NoFees, PeekInt(ansym::CommutedValue) != 0 ? 1 : 0);
  ResetHOFields(8);
  // ResetHOFields returns early when there are no rate routines, but these four defaults run in
  // either case.
  RateUpAgeDefault(nullptr);
  CommissionRatesDefault();
  PolicyFeeDefault(nullptr);
  AnnuityChargeDefault(nullptr);
}

void GANDocument::SetCPITableDefaults() {
  const int tables[] = {ansym::CpiTableNumber1, ansym::CpiTableNumber2, ansym::CpiTableNumber3, ansym::CpiTableNumber4,
                        ansym::CpiTableNumber5, ansym::CpiTableNumber6, ansym::CpiTableNumber7, ansym::CpiTableNumber8,
                        ansym::CpiTableNumber9, ansym::CpiTableNumber10};
  for (int id : tables) PokeInt(id, 999);
  PokeInt(ansym::CpiPartialNote, 0);
  PokeInt(ansym::CpiFullNote, 0);
}

double GANDocument::GetPartialCPIRate(int years) const {
  // Year 3 reads index 2. Anything outside 1 to 10, including zero and negative years, falls to
  // the over-10 rate.
  return PeekDouble(years >= 1 && years <= 10 ? kEditablePartialCpi[years - 1] : ansym::PartialCpiRateOver10);
}

double GANDocument::GetFullCPIRate(int years) const {
  return PeekDouble(years >= 1 && years <= 10 ? kEditableFullCpi[years - 1] : ansym::FullCpiRateOver10);
}
