// Commissions and overrides by band, the annuity charge, the low-premium fee and the policy fee by option.
#include "ANFixture.h"

namespace {

class ANFees : public ANFolder {
 protected:
  GANDocument* New(int product) {
    GANDocument* doc = NewProposal(product);
    // Fees 0-4 by index 100, 110 ... 140; 50 per additional income; the option minimums 206 to 215 by position.
    GANRateCalc* rates = doc->GetRateRoutines();
    // Positions 0 to 4 are the base fees and position 5 the charge per additional income. The rest
    // hold 200 plus their position, so a fee of 208 tells at once that position 8 decided it.
    for (int k = 0; k < 5; ++k) rates->m_dPolicyFees[k] = 100.0 + 10 * k;
    rates->m_dPolicyFees[5] = 50.0;
    for (int k = 6; k < 16; ++k) rates->m_dPolicyFees[k] = 200.0 + k;
    // The choices below are set to their plain values, so a fee above the base comes from an
    // option that the test turns on itself.
    doc->PokeInt(ansym::Currency, antc::ANCURRENCIES::CanadianDollars);
    doc->PokeInt(ansym::NewRed, antc::ANREDUCTIONS::None);
    doc->PokeInt(ansym::NewInc, antc::ANINCREASES::Level);
    doc->PokeInt(ansym::VariableAnnuityProfile, antc::ANVAPROFILES::None);
    return doc;
  }
  static void Bands(GANDocument* doc) {
    // The steps are widths of bands, not running totals: the second band covers the 2000 above the
    // first 1000, and the last rate takes whatever lies beyond 10000.
    const double rates[] = {0.05, 0.04, 0.03, 0.02, 0.01}, steps[] = {1000, 2000, 3000, 4000};
    const int r[] = {ansym::CommissionRate1, ansym::CommissionRate2, ansym::CommissionRate3, ansym::CommissionRate4,
                     ansym::CommissionRate5};
    const int s[] = {ansym::CommissionStep1, ansym::CommissionStep2, ansym::CommissionStep3, ansym::CommissionStep4};
    for (int k = 0; k < 5; ++k) doc->PokeDouble(r[k], rates[k]);
    for (int k = 0; k < 4; ++k) doc->PokeDouble(s[k], steps[k]);
    doc->PokeDouble(ansym::OverrideRate1, 0.006);
    doc->PokeDouble(ansym::OverrideRate2, 0.004);
    doc->PokeDouble(ansym::OverrideRate3, 0.002);
    doc->PokeDouble(ansym::OverrideStep1, 1000);
    doc->PokeDouble(ansym::OverrideStep2, 2000);
  }
};

TEST_F(ANFees, CommissionAndOverrideBandByBand) {
  GANDocument* doc = New(9);
  Bands(doc);
  const std::pair<double, double> commission[] = {
      {1000, 50}, {500, 25}, {3000, 130}, {6000, 220}, {10000, 300}, {12000, 320}, {-100, -5}, {0, 0}};
  // For 6000 the bands give 1000 at 0.05, 2000 at 0.04 and 3000 at 0.03: 50 + 80 + 90 = 220. For
  // 12000 the four bands give 300 and the remaining 2000 at 0.01 adds 20. A negative amount is not
  // split; -100 takes the first rate and gives -5.
  for (const auto& [amount, expected] : commission) EXPECT_NEAR(doc->CalculateCommission(amount), expected, 1e-9) << amount;
  const std::pair<double, double> override[] = {{1000, 6}, {3000, 14}, {5000, 18}, {-100, -0.6}};
  // Two widths and three rates: 5000 gives 6 + 8 for the first 3000 and 4 for the other 2000 at
  // 0.002.
  for (const auto& [amount, expected] : override)
    EXPECT_NEAR(doc->CalculateCommissionOverride(amount), expected, 1e-9) << amount;
  for (int s : {ansym::CommissionStep1, ansym::CommissionStep2, ansym::CommissionStep3, ansym::CommissionStep4})
    doc->PokeDouble(s, 0.0);
  EXPECT_NEAR(doc->CalculateCommission(10000), 100, 1e-9);  // every width 0: the last rate on the whole amount
}

TEST_F(ANFees, CommissionRowsByKindOfProposalAndNoFees) {
  GANDocument* doc = New(9);
  GANRateCalc* rates = doc->GetRateRoutines();
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 5; ++k) {
      // Each row and position gets its own number, so the expected value shows which row was
      // chosen: the first rate is 0.01 in row 0 and 0.04 in row 3.
      rates->m_dCommissions[row][k] = 0.01 * (row + 1) + 0.001 * k;
      rates->m_dBands[row][k] = 1000.0 * (row + 1) + k;
    }
  for (double& m : rates->m_dPensionPlanMultipliers) m = 1.0;
  // Only entry 1 differs from 1. The cases expect plans 1 and 3 to use it, while plan 0 and the
  // unknown plan 9 come out with a multiplier of 1.
  rates->m_dPensionPlanMultipliers[1] = 0.5;
  rates->m_dOverrideRates[0] = 0.003;
  // The row is 1 for annuity types 3 and 4, else 0, plus 2 when the prime annuitant is impaired.
  // Type 4 with an impairment uses row 3, and with plan 3 its first rate is 0.5 times 0.04, or
  // 0.02.
  struct Case {
    int type, primeImpairment, plan, row;
    double multiplier;
  } cases[] = {{1, 0, 1, 0, 0.5}, {3, 0, 0, 1, 1.0}, {4, 0, 0, 1, 1.0}, {1, 2, 0, 2, 1.0}, {4, 2, 3, 3, 0.5}, {1, 0, 9, 0, 1.0}};
  for (const Case& c : cases) {
    doc->PokeInt(ansym::AnnuityType, c.type);
    doc->PokeInt(ansym::PrimeImpairment, c.primeImpairment);
    doc->PokeInt(ansym::Plan, c.plan);
    doc->CommissionRatesDefault();
    EXPECT_NEAR(doc->PeekDouble(ansym::CommissionRate1), c.multiplier * rates->m_dCommissions[c.row][0], 1e-12) << c.type;
    // The first step comes from position 1 of the band row, not 0: in row 0 that is 1001.
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::CommissionStep1), rates->m_dBands[c.row][1]) << c.type;
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::OverrideRate1), 0.003);
  }
  doc->PokeInt(ansym::NoFees, 1);
  doc->CommissionRatesDefault();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::CommissionRate1), 0.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::OverrideRate1), 0.0);
  // No fees clears the commission and override rates but leaves the widths; the row is 0 from the
  // last case.
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::CommissionStep1), rates->m_dBands[0][1]);
  // A structured settlement keeps its commission rates; only the overrides are refreshed.
  GANDocument* ss = New(11);
  ss->PokeDouble(ansym::CommissionRate1, 0.042);
  ss->GetRateRoutines()->m_dOverrideRates[0] = 0.007;
  ss->CommissionRatesDefault();
  EXPECT_DOUBLE_EQ(ss->PeekDouble(ansym::CommissionRate1), 0.042);
  EXPECT_DOUBLE_EQ(ss->PeekDouble(ansym::OverrideRate1), 0.007);
}

TEST_F(ANFees, LowPremiumFeeBelow25000) {
  GANDocument* doc = New(11);
  // The fee is charged per life: 40 times the two empty lives appended below gives 80.
  doc->PokeDouble(ansym::LowPremiumFeePerLives, 40.0);
  doc->GetAN()->GetLives()->Append();
  doc->GetAN()->GetLives()->Flush();
  doc->GetAN()->GetLives()->Append();
  doc->GetAN()->GetLives()->Flush();
  struct Case {
    double premium;
    int chosen;
    double fee;
    int missing;
  } cases[] = {{24999.99, 1, 80.0, 0}, {24999.99, 0, 0.0, 1}, {25000.0, 0, 0.0, 0}, {25000.0, 1, 0.0, 0}};
  // The limit is strict, so 24999.99 is a low premium and 25000 is not. Below it, an unchosen fee
  // is 0 and marked as missing; at or above it, neither the fee nor the mark is set, even when the
  // fee was chosen.
  for (const Case& c : cases) {
    doc->PokeDouble(ansym::PremiumAmt, c.premium);
    doc->PokeInt(ansym::LowPremiumFee, c.chosen);
    doc->UpdateLowPremiumFee();
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::LowPremiumFeeAmt), c.fee) << c.premium;
    EXPECT_EQ(doc->PeekInt(ansym::LowPremiumFeeMissing), c.missing);
  }
}

TEST_F(ANFees, PolicyFeeByIndexAndOption) {
  GANDocument* doc = New(9);
  struct Case {
    int type, prime, joint;
    double bridge;
    int reduction, increase, profile, noFees;
    double fee;
  } cases[] = {
      {1, 0, 0, 0.0, 1, 1, 1, 0, 100.0},  // healthy single life
      {1, 3, 0, 0.0, 1, 1, 1, 0, 110.0},  // impaired single life
      {2, 0, 0, 0.0, 1, 1, 1, 0, 120.0},  // joint, no impairment
      {5, 3, 0, 0.0, 1, 1, 1, 0, 130.0},  // joint, one impaired
      {2, 3, 3, 0.0, 1, 1, 1, 0, 140.0},  // joint, both impaired
      {1, 0, 0, 500.0, 1, 1, 1, 0, 207.0},  // a bridge raises the fee to its minimum
      {2, 3, 3, 500.0, 1, 1, 1, 0, 207.0},
      {1, 0, 0, 0.0, 2, 1, 1, 0, 100.0},  // a level income with no variable annuity and a reduction: no raise
      {1, 0, 0, 0.0, 2, 6, 1, 0, 208.0},  // an increase with a reduction
      {1, 0, 0, 0.0, 1, 1, 4, 0, 214.0},  // a variable annuity profile
      {1, 0, 0, 500.0, 2, 6, 4, 1, 0.0},  // no fees
  };
  // One document serves every case, so each option is set again in each round; a bridge of 500
  // left over would lift the next fee to 207.
  for (const Case& c : cases) {
    doc->PokeInt(ansym::AnnuityType, c.type);
    doc->PokeInt(ansym::PrimeImpairment, c.prime);
    doc->PokeInt(ansym::JointImpairment, c.joint);
    doc->PokeDouble(ansym::BridgeAmt, c.bridge);
    doc->PokeInt(ansym::NewRed, c.reduction);
    doc->PokeInt(ansym::NewInc, c.increase);
    doc->PokeInt(ansym::VariableAnnuityProfile, c.profile);
    doc->PokeInt(ansym::NoFees, c.noFees);
    // Null asks for the fee of the proposal itself. The result is the higher of the base fee and
    // the minimums of the options in use: a joint life with both impaired has a base of 140, and
    // the bridge makes it 207. No fees comes last and gives 0 whatever else is chosen.
    doc->PolicyFeeDefault(nullptr);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::PolicyFee), c.fee) << c.type << " " << c.bridge << " " << c.increase;
  }
  // NoFees is still 1 from the last case, so the margin of 0.004 shows that it does not clear the
  // expense margin; the commuted value does.
  doc->GetRateRoutines()->m_dExpenseMargin = 0.004;
  doc->PolicyFeeDefault(nullptr);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::ExpenseMargin), 0.004);
  doc->PokeInt(ansym::CommutedValue, 1);
  doc->PolicyFeeDefault(nullptr);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::ExpenseMargin), 0.0);
}

TEST_F(ANFees, PolicyFeeOfAStructuredSettlementLife) {
  GANDocument* doc = New(11);
  GANRec* rec = doc->GetAN();
  DRec* life = rec->GetTmpLife();
  // Packs one income per listed type into the life, all with the same increase and reduction. Each
  // call replaces the blob of the call before, so incomes do not add up between checks.
  auto incomes = [&](std::initializer_list<int> types, int increase, int reduction) {
    DMemRecSet set(LoadSymTable("ANPAYMNT"), nullptr);
    for (int type : types) {
      set.Append();
      set.PokeInt(ansym::AnnuityType, type);
      set.PokeInt(ansym::NewInc, increase);
      set.PokeInt(ansym::NewRed, reduction);
      set.Flush();
    }
    GANRec::WriteSet(*life, ansym::IncomeRows, set);
  };
  life->PokeInt(ansym::Joint, 1);
  incomes({2, 1, 1}, 1, 2);  // three incomes, joint lives with no impairment: index 2, two additional
  doc->PolicyFeeDefault(life);
  // The level increase means the reduction raises nothing, so the fee is the joint base of 120 and
  // two additional incomes at 50.
  EXPECT_DOUBLE_EQ(life->PeekDouble(ansym::PolicyFee), 120.0 + 2 * 50.0);
  incomes({3, 3}, 1, 1);  // all term certain: index 0 even with the joint box set
  doc->PolicyFeeDefault(life);
  // The second income still counts as additional, hence 100 + 50.
  EXPECT_DOUBLE_EQ(life->PeekDouble(ansym::PolicyFee), 100.0 + 50.0);
  incomes({1}, 6, 2);  // the increase choice alone decides an increase with a reduction
  doc->PolicyFeeDefault(life);
  EXPECT_DOUBLE_EQ(life->PeekDouble(ansym::PolicyFee), 208.0);
  incomes({1}, 1, 2);
  doc->PolicyFeeDefault(life);
  // The joint box is still 1, but the only income is on a single life, so the base is 100 and not
  // 120. The reduction adds nothing without an increase.
  EXPECT_DOUBLE_EQ(life->PeekDouble(ansym::PolicyFee), 100.0);
}
}  // namespace

namespace {

// Each option alone raises a healthy single life's base fee (100) to its own minimum (200 + its position); the
// unused position 10 raises nothing.
TEST_F(ANFees, EachOptionsMinimum) {
  struct Case {
    const char* option;
    int field, value;
    double fee;
  } cases[] = {
      {"lump sums only", ansym::LumpSumsOnly, 1, 206.0},
      {"increase not from the anniversary", ansym::IncreaseSubKind, 2, 209.0},
      {"increase as an amount", ansym::IncreaseUnit, 2, 211.0},
      {"life cash refund", ansym::LifeCashRefund, 1, 212.0},
      {"US dollars", ansym::Currency, antc::ANCURRENCIES::USDollars, 213.0},
      {"concurrent guarantees", ansym::ConcurrentGuarantees, 1, 215.0},
  };
  for (const Case& c : cases) {
    // A new document for each option keeps the one before from raising this fee as well.
    GANDocument* doc = New(9);
    GANRateCalc* rates = doc->GetRateRoutines();
    // At 900 this would outrank every other minimum, so any use of position 10 would show in the
    // checks below.
    rates->m_dPolicyFees[10] = 900.0;
    doc->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::SingleLife);
    doc->PokeInt(ansym::IncreaseGroup, 1);  // a grouped increase: its start and unit count
    // The value 1 raises nothing for the start and for the unit, which lets the first fee stay at
    // 100; their own cases change one of them to 2.
    doc->PokeInt(ansym::IncreaseSubKind, 1);
    doc->PokeInt(ansym::IncreaseUnit, 1);
    doc->PolicyFeeDefault(nullptr);
    // The base is checked before the option is set, so the rise that follows can only come from
    // that option.
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::PolicyFee), 100.0) << c.option;
    doc->PokeInt(c.field, c.value);
    doc->PolicyFeeDefault(nullptr);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::PolicyFee), c.fee) << c.option;
    // The option stays on, so the 0 shows that no fees also overrides its minimum.
    doc->PokeInt(ansym::NoFees, 1);
    doc->PolicyFeeDefault(nullptr);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::PolicyFee), 0.0) << c.option;
  }
}
}  // namespace
