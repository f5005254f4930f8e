// Commissions and overrides, the annuity charge, the low-premium fee and the policy fee of a proposal.
#include <algorithm>
#include <initializer_list>

#include "ANDOCUM.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"

namespace {

// Position k of the rates belongs to band k. There is one step fewer than there are rates, because
// the last band has no upper end.
constexpr int kRates[] = {ansym::CommissionRate1, ansym::CommissionRate2, ansym::CommissionRate3,
                          ansym::CommissionRate4, ansym::CommissionRate5};
constexpr int kSteps[] = {ansym::CommissionStep1, ansym::CommissionStep2, ansym::CommissionStep3,
                          ansym::CommissionStep4};
constexpr int kOverrideRates[] = {ansym::OverrideRate1, ansym::OverrideRate2, ansym::OverrideRate3};
constexpr int kOverrideSteps[] = {ansym::OverrideStep1, ansym::OverrideStep2};

// The policy fee's minimums by option: the position of each in the sixteen policy-fee values.
enum Minimum {
  // The values are positions in m_dPolicyFees and must stay in step with it; PolicyFeeDefault uses
  // them for both its flags and its amounts.
  kLumpSumsOnly = 6, kBridge = 7, kIncreaseWithReduction = 8, kIncreaseNotAnniversary = 9, kIncreaseAmount = 11,
  kLifeCashRefund = 12, kCurrency = 13, kVariable = 14, kConcurrent = 15
};
// Position in the same policy-fee values of the amount added for each income after the first.
constexpr int kPerIncome = 5;
// Premiums strictly below this are low; 25000 itself is not.
constexpr double kLowPremium = 25000.0;

bool IsJointType(int type) {
  return type == antc::ANANNUITYTYPES::JointLife || type == antc::ANANNUITYTYPES::TemporaryJointLife;
}

}  // namespace

// The steps are widths of bands, not running limits. With rates of 5% and 3% for the first two
// bands, steps of 10000 and 20000, and an amount of 25000, the first band gives 500 and the second
// takes the remaining 15000 for 450. The later bands add nothing, so the result is 950.
double GANDocument::CalculateCommission(double amount) const {
  double r[5], s[4];
  for (int k = 0; k < 5; ++k) r[k] = PeekDouble(kRates[k]);
  for (int k = 0; k < 4; ++k) s[k] = PeekDouble(kSteps[k]);
  double commission = r[0] * std::min(amount, s[0]);
  double below = s[0];
  for (int k = 1; k < 4; ++k) {
    // The part of the amount inside this band; the outer max turns a band that starts above the
    // amount into zero.
    commission += r[k] * std::max(std::min(amount, below + s[k]) - below, 0.0);
    below += s[k];
  }
  return commission + r[4] * std::max(amount - below, 0.0);
}

// The same banding with three rates and two widths. With steps of 100000 and 50000, an amount of
// 180000 splits into 100000, 50000 and 30000.
double GANDocument::CalculateCommissionOverride(double amount) const {
  const double o1 = PeekDouble(kOverrideRates[0]), o2 = PeekDouble(kOverrideRates[1]), o3 = PeekDouble(kOverrideRates[2]);
  const double t1 = PeekDouble(kOverrideSteps[0]), t2 = PeekDouble(kOverrideSteps[1]);
  return o1 * std::min(amount, t1) + o2 * std::min(std::max(amount - t1, 0.0), t2) + o3 * std::max(amount - t1 - t2, 0.0);
}

// Rows 0 to 3 are the commission tables chosen by CommissionRatesDefault; another row leaves the
// fields untouched.
void GANDocument::CommissionRatesSetUp(int row) {
  const GANRateCalc* rates = GetRateRoutines();
  if (!rates || row < 0 || row > 3) return;
  // The plan's multiplier (plan 3 counts as 1); a plan the product data lists no value for is not adjusted.
  const int plan = PeekInt(ansym::Plan);
  const int index = plan == antc::ANPLANS::Group ? 1 : plan;
  const double m = index >= 0 && index < 6 ? rates->m_dPensionPlanMultipliers[index] : 1.0;
  for (int k = 0; k < 5; ++k) PokeDouble(kRates[k], m * rates->m_dCommissions[row][k]);
  // The bands are read from column 1 onwards, one column further than the step they fill.
  for (int k = 0; k < 4; ++k) PokeDouble(kSteps[k], rates->m_dBands[row][k + 1]);
}

// Product 11 keeps the commission rates it has, while the override rates are reset for every
// product.
void GANDocument::CommissionRatesDefault() {
  const GANRateCalc* rates = GetRateRoutines();
  if (!rates) return;
  if (PeekInt(allsym::ProductType) != 11) {
    const int type = PeekInt(ansym::AnnuityType);
    const bool healthy = PeekInt(ansym::PrimeImpairment) == 0 && PeekInt(ansym::JointImpairment) == 0;
    const bool temporary = type == antc::ANANNUITYTYPES::TemporarySingleLife || type == antc::ANANNUITYTYPES::TemporaryJointLife;
    // Row 0 is for healthy lives and row 2 for impaired ones. Row 1 is for term certain, healthy
    // temporary annuities and proposals of lump sums that are all certain; row 3 is for impaired
    // temporary annuities. One impaired life is enough: a temporary joint annuity with only the
    // joint life impaired gets row 3.
    int row;
    if (type == antc::ANANNUITYTYPES::TermCertain || (healthy && temporary) ||
        (PeekInt(ansym::LumpSumsOnly) != 0 && isAllLumpSumTC()))
      row = 1;
    else
      row = healthy ? 0 : temporary ? 3 : 2;
    CommissionRatesSetUp(row);
  }
  for (int k = 0; k < 3; ++k) PokeDouble(kOverrideRates[k], rates->m_dOverrideRates[k]);
  for (int k = 0; k < 2; ++k) PokeDouble(kOverrideSteps[k], rates->m_dOverrideSteps[k]);
  // Has to come last, so that the zeros replace the rates just set. The steps keep their values.
  if (PeekInt(ansym::NoFees) != 0) {
    for (int id : kRates) PokeDouble(id, 0.0);
    for (int id : kOverrideRates) PokeDouble(id, 0.0);
  }
}

void GANDocument::UpdateCommissions() {
  // The rates are reloaded first, because CommissionRatesDefault copies from them.
  if (GANRateCalc* rates = GetRateRoutines()) rates->LoadRates(PeekInt(allsym::ProductType), 0, this);
  CommissionRatesDefault();
}

// With a record, the charge follows that record's own payment frequency and is stored in it; null
// selects the document's fields.
void GANDocument::AnnuityChargeDefault(DRec* record) {
  const GANRateCalc* rates = GetRateRoutines();
  if (!rates) return;
  if (record) {
    record->PokeDouble(ansym::AnnuityCharge, rates->AnnuityCharge(record->PeekInt(ansym::Frequency)));
    return;
  }
  PokeDouble(ansym::AnnuityCharge, PeekInt(ansym::NoFees) ? 0.0 : rates->AnnuityCharge(PeekInt(ansym::Frequency)));
}

void GANDocument::UpdateLowPremiumFee() {
  // While the premium is what is being solved for, there is no amount to compare, so both fields
  // keep their values.
  if (isPremiumSolve()) return;
  double fee = 0.0;
  int missing = 0;
  if (PeekDouble(ansym::PremiumAmt) < kLowPremium) {
    if (PeekInt(ansym::LowPremiumFee)) {
      GANRec* rec = GetAN();
      // Charged per life: at 50 for each of three lives, a premium of 20000 carries a fee of 150.
      fee = PeekDouble(ansym::LowPremiumFeePerLives) * (rec ? rec->GetLives()->GetRecordCount() : 0);
    } else {
      // A low premium without the fee being chosen is flagged instead of charged. Both fields are
      // written below in either case, so raising the premium clears the flag and the fee.
      missing = 1;
    }
  }
  PokeInt(ansym::LowPremiumFeeMissing, missing);
  PokeDouble(ansym::LowPremiumFeeAmt, fee);
}

int GANDocument::PrimePolicyFeeIndex(DRec* rec) const {
  const DDataManager& from = rec ? static_cast<const DDataManager&>(*rec) : *this;
  return from.PeekInt(ansym::PrimeImpairment) != 0 ? 1 : 0;
}

// Positions 2, 3 and 4 stand for no, one and two impaired lives; it does not matter which one is
// impaired. Positions 0 and 1 are the single life pair of PrimePolicyFeeIndex.
int GANDocument::JointPolicyFeeIndex(DRec* rec) const {
  const DDataManager& from = rec ? static_cast<const DDataManager&>(*rec) : *this;
  const bool prime = from.PeekInt(ansym::PrimeImpairment) != 0, joint = from.PeekInt(ansym::JointImpairment) != 0;
  return prime && joint ? 4 : !prime && !joint ? 2 : 3;
}

// Takes a base fee by the health and number of the lives, adds an amount for additional incomes,
// and raises the result to the highest minimum among the options used. The lives record, when
// given, supplies the impairments and receives the fee; with null the document does both.
void GANDocument::PolicyFeeDefault(DRec* lives) {
  GANRec* rec = GetAN();
  GANRateCalc* rates = GetRateRoutines();
  if (!rec || !rates) return;
  DDataManager& source = lives ? static_cast<DDataManager&>(*lives) : *this;
  const int product = PeekInt(allsym::ProductType);
  // Stays 0 for annuity types that are neither single nor joint, such as term certain.
  int index = 0;
  if (product == 11) {
    index = source.PeekInt(ansym::Joint) == 1 ? JointPolicyFeeIndex(lives) : source.PeekInt(ansym::PrimeImpairment) ? 1 : 0;
  } else {
    const int type = PeekInt(ansym::AnnuityType);
    if (type == antc::ANANNUITYTYPES::SingleLife || type == antc::ANANNUITYTYPES::TemporarySingleLife)
      index = PrimePolicyFeeIndex(lives);
    else if (IsJointType(type))
      index = JointPolicyFeeIndex(lives);
  }
  // Indexed by the Minimum positions; the remaining entries stay false.
  bool flags[16] = {};
  flags[kLumpSumsOnly] = source.PeekInt(ansym::LumpSumsOnly) != 0;
  flags[kCurrency] = PeekInt(ansym::Currency) != antc::ANCURRENCIES::CanadianDollars;
  int additional = 0;
  // An income's options (its own fields on a structured settlement, the document's otherwise).
  auto incomeFlags = [&flags](const DDataManager& income, bool structured) {
    const int increase = income.PeekInt(ansym::NewInc), reduction = income.PeekInt(ansym::NewRed);
    // Tested here only for incomes of a structured settlement. For the other products this flag
    // also depends on the variable profile and is set separately.
    if (structured)
      flags[kIncreaseWithReduction] |= increase != antc::ANINCREASES::Level && reduction != antc::ANREDUCTIONS::None;
    const bool grouped = income.PeekInt(ansym::IncreaseGroup) == 1;
    // The flags are only ever switched on here, so one income with an option is enough, whatever
    // the incomes after it hold.
    flags[kIncreaseNotAnniversary] |= grouped && income.PeekInt(ansym::IncreaseSubKind) != 1;
    flags[kIncreaseAmount] |= grouped && income.PeekInt(ansym::IncreaseUnit) == 2;
    flags[kLifeCashRefund] |= income.PeekInt(ansym::LifeCashRefund) != 0;
    flags[kConcurrent] |= income.PeekInt(ansym::ConcurrentGuarantees) != 0;
  };
  if (product >= 8 && product <= 10) {
    flags[kBridge] = PeekDouble(ansym::BridgeAmt) != 0.0;
    // A reduction counts when it is combined with an increase or with a variable profile; a
    // reduction on a level annuity without a profile does not.
    flags[kIncreaseWithReduction] =
        PeekInt(ansym::NewRed) != antc::ANREDUCTIONS::None &&
        !(PeekInt(ansym::NewInc) == antc::ANINCREASES::Level && PeekInt(ansym::VariableAnnuityProfile) == antc::ANVAPROFILES::None);
    incomeFlags(*this, false);
    flags[kVariable] = PeekInt(ansym::VariableAnnuityProfile) != antc::ANVAPROFILES::None;
  } else if (product == 11) {
    DRec* life = rec->GetTmpLife();
    DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
    GANRec::ReadSet(*life, ansym::IncomeRows, incomes);
    // The base fee covers the first income. The max keeps a life without incomes from getting -1.
    additional = std::max(0L, incomes.GetRecordCount() - 1);
    bool allCertain = true, noJoint = true;
    incomes.Rewind();
    while (incomes.Skip(1)) {
      incomeFlags(incomes, true);
      const int type = incomes.PeekInt(ansym::AnnuityType);
      allCertain = allCertain && type == antc::ANANNUITYTYPES::TermCertain;
      noJoint = noJoint && !IsJointType(type);
    }
    // One income with concurrent guarantees already settles this flag, so the lump sums are
    // unpacked only when it is still open.
    if (!flags[kConcurrent]) {
      DMemRecSet lumps(LoadSymTable("ANLUMPSM"), nullptr);
      GANRec::ReadSet(*life, ansym::LumpSumRows, lumps);
      lumps.Rewind();
      while (lumps.Skip(1))
        flags[kConcurrent] |= lumps.PeekInt(ansym::LifeContingency) == antc::ANCONTINGENCIES::DoubleGuarantee;
    }
    // A joint life is priced as single when none of the incomes is joint.
    if (noJoint) index = source.PeekInt(ansym::PrimeImpairment) ? 1 : 0;
    // Follows the line above so that it wins: incomes that are all certain depend on no life, so
    // impairment does not count. An empty income set ends here as well.
    if (allCertain) index = 0;
  }
  // With a base of 100 and two additional incomes at 25 the fee starts at 150.
  double fee = rates->m_dPolicyFees[index] + additional * rates->m_dPolicyFees[kPerIncome];
  // The minimums do not add up; the highest one applies. A fee of 150 with minimums of 120 and 200
  // becomes 200.
  for (int option : {kLumpSumsOnly, kBridge, kIncreaseWithReduction, kIncreaseNotAnniversary, kIncreaseAmount,
                     kLifeCashRefund, kCurrency, kVariable, kConcurrent})
    if (flags[option]) fee = std::max(fee, rates->m_dPolicyFees[option]);
  if (PeekInt(ansym::NoFees)) fee = 0.0;
  source.PokeDouble(ansym::PolicyFee, fee);
  const int type = PeekInt(ansym::AnnuityType);
  if (type == antc::ANANNUITYTYPES::TermCertain && (product == 8 || product == 9)) rates->LoadNewPolicyFees(product, this);
  // A commuted value carries no expense margin; otherwise the margin of the loaded rates is used.
  PokeDouble(ansym::ExpenseMargin, PeekInt(ansym::CommutedValue) ? 0.0 : rates->m_dExpenseMargin);
}

bool GANDocument::isTermCertain() const { return PeekInt(ansym::AnnuityType) == antc::ANANNUITYTYPES::TermCertain; }
bool GANDocument::isPremiumSolve() const { return PeekInt(ansym::PremiumAmtType) == antc::ANAMOUNTKINDS::SolveFor; }
bool GANDocument::isAnnuitySolve() const { return PeekInt(ansym::AnnuityAmtKind) == antc::ANAMOUNTKINDS::SolveFor; }
bool GANDocument::isPerf() const { return PeekInt(ansym::VariableAnnuityProfile) != antc::ANVAPROFILES::None; }
bool GANDocument::isCustomPerf() const { return isCustomPerfPercent() || isCustomPerfAmount(); }
bool GANDocument::isCustomPerfPercent() const {
  return PeekInt(ansym::VariableAnnuityProfile) == antc::ANVAPROFILES::CustomPercent;
}
bool GANDocument::isCustomPerfAmount() const {
  return PeekInt(ansym::VariableAnnuityProfile) == antc::ANVAPROFILES::CustomAmount;
}
