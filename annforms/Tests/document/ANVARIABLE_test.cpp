// The variable annuity option: profiles, what it clears, the custom amounts and the first increase date.
#include "ANFixture.h"

namespace {

// The rate routines get numbers that differ from row to row, so a value read back from the
// document tells which performance row MakeRoomForVariableAnnuity took.
class ANVariable : public ANFolder {
 protected:
  GANDocument* New() {
    GANDocument* doc = NewProposal(9);
    GANRateCalc* rates = doc->GetRateRoutines();
    // Row 0 carries 0.2, 0.03 and 20; row 4 carries 0.6, 0.034 and 24. The first test works out
    // its expected values with the same formulas, so a change here has to be made there too.
    for (int row = 0; row < 5; ++row) {
      rates->m_dPerformanceRates[row] = 0.2 + 0.1 * row;
      rates->m_dPerformanceAIRs[row] = 0.03 + 0.001 * row;
      for (int k = 0; k < 5; ++k) rates->m_dPerformanceAllocation[row][k] = 20.0 + row;
    }
    rates->m_dTrailerCommissionRate = 0.0025;
    return doc;
  }
};

TEST_F(ANVariable, AStandardProfileResetsTheIncreaseACustomOneKeepsIt) {
  for (int profile : {antc::ANVAPROFILES::Balanced, antc::ANVAPROFILES::CustomAmount}) {
    GANDocument* doc = New();
    doc->PokeInt(ansym::VariableAnnuityProfile, profile);
    // The increase, reduction, cash refund, bridge and third guarantee are all given before the
    // call, so the checks after it can tell what was cleared from what was kept.
    doc->PokeInt(ansym::NewInc, antc::ANINCREASES::PercentFromJanuary1);
    doc->PokeInt(ansym::NewRed, antc::ANREDUCTIONS::PrimeAnnuitant);
    doc->PokeInt(ansym::ReductionAsPercent, 1);
    doc->PokeDouble(ansym::ReductionPct, 0.4);
    doc->PokeInt(ansym::LifeCashRefund, 1);
    doc->PokeDouble(ansym::BridgeAmt, 500.0);
    doc->PokeInt(ansym::GuarInUse3, 1);
    doc->MakeRoomForVariableAnnuity();
    const bool custom = profile == antc::ANVAPROFILES::CustomAmount;
    // The custom profile takes the last row, 4; the balanced one takes the row two below its own
    // number.
    const int row = custom ? 4 : profile - 2;
    EXPECT_EQ(doc->PeekInt(ansym::NewInc), custom ? antc::ANINCREASES::PercentFromJanuary1 : antc::ANINCREASES::Level);
    // The document holds a hundredth of the routines' number: 24 in row 4 becomes 0.24.
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::AllocMoneyMarket), (20.0 + row) / 100.0);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::VariablePortion), 0.2 + 0.1 * row);
    // The fixed part is what the variable part leaves: for the custom profile 1 - 0.6 = 0.4.
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::FixedPortion), 1 - (0.2 + 0.1 * row));
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::Air), 0.03 + 0.001 * row);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::TrailerCommission), 0.0025);
    EXPECT_EQ(doc->PeekInt(ansym::VariableAnnuitySet), 1);
    EXPECT_EQ(doc->PeekInt(ansym::LifeCashRefund), 0);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::BridgeAmt), 0.0);
    EXPECT_EQ(doc->PeekInt(ansym::GuarInUse3), 0);
    // A reduction given in percent survives.
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::ReductionPct), 0.4);
    doc->DeleteVariableAnnuity();
    EXPECT_EQ(doc->PeekInt(ansym::VariableAnnuitySet), 0);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::VariablePortion), 0.0);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::TrailerCommission), 0.0);
  }
}

TEST_F(ANVariable, CustomAmounts) {
  GANDocument* doc = New();
  // The income is entered (a new proposal solves for it, as the producer prefers).
  doc->PokeInt(ansym::AnnuityAmtKind, antc::ANAMOUNTKINDS::Entered);
  doc->PokeInt(ansym::VariableAnnuityProfile, antc::ANVAPROFILES::CustomAmount);
  doc->PokeDouble(ansym::FixedAmt, 600.0);
  doc->PokeDouble(ansym::VariableAmt, 400.0);
  // The shares and the total are worked back from the two amounts: 600 + 400 gives an income of
  // 1000, of which 400 / 1000 = 0.4 is variable.
  doc->SyncCustomPerf();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::VariablePortion), 0.4);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::FixedPortion), 0.6);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::AnnuityAmt), 1000.0);
  // Both amounts 0: no variable part, never 0 / 0.
  doc->PokeDouble(ansym::FixedAmt, 0.0);
  doc->PokeDouble(ansym::VariableAmt, 0.0);
  doc->SyncCustomPerf();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::VariablePortion), 0.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::FixedPortion), 1.0);
}

TEST_F(ANVariable, FirstIncreaseDate) {
  GANDocument* doc = New();
  // A start on 20 April or 10 September is itself the first increase date, whereas 25 March with
  // frequency 4 moves a full year on, to 25 March 2027. Frequency 9 leaves that same start where
  // it is.
  struct Case {
    long premium, start;
    int frequency;
    long increase;
  } cases[] = {{Date(2026, 3, 10), Date(2026, 4, 10), 1, Date(2026, 5, 10)},  // one month on, the same day
               {Date(2026, 3, 10), Date(2026, 3, 10), 1, Date(2026, 5, 10)},  // on the premium date, monthly
               {Date(2026, 3, 10), Date(2026, 3, 10), 2, Date(2026, 6, 10)},
               {Date(2026, 3, 10), Date(2026, 3, 25), 4, Date(2027, 3, 25)},
               {Date(2026, 3, 10), Date(2026, 4, 20), 1, Date(2026, 4, 20)},
               {Date(2026, 3, 10), Date(2026, 9, 10), 1, Date(2026, 9, 10)},
               {Date(2026, 3, 10), Date(2026, 3, 25), 9, Date(2026, 3, 25)}};
  // One document serves all the cases, so each call has to overwrite the dates of the case before
  // it.
  for (const Case& c : cases) {
    doc->PokeJulian(ansym::PremiumDate, c.premium);
    doc->PokeJulian(ansym::AnnuityCommDate, c.start);
    doc->PokeInt(ansym::Frequency, c.frequency);
    doc->CalcVariableAnnuityFirstIncreaseDate();
    EXPECT_EQ(doc->PeekJulian(ansym::VariableFirstIncreaseDate), c.increase) << c.start << " " << c.frequency;
    // The companion date is measured back from the increase date, not from the start, so the two
    // have to be refreshed together.
    EXPECT_EQ(doc->PeekJulian(ansym::VariableFirstIncreaseDateLess1), AdjustJulianByModPeriods(c.increase, -1, 4));
  }
}
}  // namespace
