// The head-office pricing refilled from the rate routines: tables of the day by source, the plan's table
// increase, charges, short-term and CPI rates.
#include "ANFixture.h"

namespace {

class ANHORates : public ANFolder {
 protected:
  // Gives each source its own number, so a table taken from the wrong source shows up in the
  // result. The values go into the control document, which the proposals of the session share;
  // call this before the document under test is reset.
  void Tables() {
    Control()->PokeInt(allsym::ContractTableNRG, 41);
    Control()->PokeInt(allsym::ContractTableRGI, 81);
    Control()->PokeInt(allsym::ContractTableSST, 121);
    Control()->PokeInt(allsym::ContractTableGRPHBCMTV, 161);
    Control()->PokeInt(allsym::LTCTable1, 11);
    Control()->PokeInt(allsym::LTCTable2, 12);
    Control()->PokeInt(allsym::LTCTable4, 14);
    Control()->PokeString(allsym::StampOfTheCurrentRates, "09:15:00");
    // One day before the fixture's clock, so a proposal stamped with today's date would not match.
    Control()->PokeJulian(allsym::DateOfTheCurrentRates, Date(2026, 3, 9));
  }
};

// The plan matters to the contract table of product 8 only as far as these cases go: plan 1 takes
// 81, plans 2 and 3 take 161, and the LTC table stays 11 for all three.
TEST_F(ANHORates, TablesOfTheDayBySource) {
  Tables();
  struct Case {
    int product, plan, contract, ltc;
  } cases[] = {{9, 1, 41, 12}, {8, 1, 81, 11}, {11, 1, 121, 14}, {8, 3, 161, 11}, {8, 2, 161, 11}};
  for (const Case& c : cases) {
    GANDocument* doc = NewProposal(c.product);
    doc->PokeInt(ansym::Plan, c.plan);
    doc->UpdateContractTableNumberValid();
    EXPECT_EQ(doc->GetRateRoutines()->m_iContractTableNumber, c.contract) << c.product << " " << c.plan;
    EXPECT_EQ(doc->GetRateRoutines()->m_iLtcTableNumber, c.ltc);
    EXPECT_EQ(doc->PeekString(ansym::TextStampRatesProposalWas), "09:15:00");
    EXPECT_EQ(doc->PeekJulian(ansym::DateRatesProposalWasPriced), Date(2026, 3, 9));
  }
}

// The increase is looked up by plan, counting from 0, and added to the day's table 41: plan 1
// gives 41 + 4 = 45, plan 2 gives 41 + 8 = 49 and plan 4 gives 41 + 10 = 51. Plan 3 would give 53
// by its own entry, but is mapped to plan 1 first and gives 45. Plan 7 lies beyond the six entries
// and keeps 41.
TEST_F(ANHORates, InterestTableByPlan) {
  Tables();
  // The sample's table increases by plan: 0, 4, 8, 12, 10, 6; plan 3 takes plan 1's.
  struct Case {
    int plan, table;
  } cases[] = {{1, 45}, {3, 45}, {2, 49}, {4, 51}, {7, 41}};
  for (const Case& c : cases) {
    GANDocument* doc = NewProposal(9);
    doc->PokeInt(ansym::Plan, c.plan);
    doc->ResetRates(9);
    EXPECT_EQ(doc->PeekInt(ansym::InterestTableNumber), c.table) << c.plan;
    // The rate has to belong to the increased table, not to the table of the day, so table number
    // and rate must change together.
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::InterestRate1), GANRateCalc::CalcInterestRate(c.table));
    EXPECT_EQ(doc->PeekInt(ansym::LtcTableNumber), 12);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::LtcRate), GANRateCalc::CalcInterestRate(12));
    // The premium row keeps the day's table without the plan's increase.
    EXPECT_EQ(doc->GetAN()->GetTmpPrem()->PeekInt(ansym::PremiumTableNumber), 41);
  }
  EXPECT_EQ(GANDocument::MapPensionPlan(3), 1);
  EXPECT_EQ(GANDocument::MapPensionPlan(2), 2);
}

// The values tell three outcomes apart: 5.0 would mean a field left alone, 0.01 or 0.02 a charge
// copied from the rate routines, and 0.0 a charge cleared, which is what a new proposal must give
// here.
TEST_F(ANHORates, ChargesOfAnImmediateAnnuityAndWithoutLumpSums) {
  GANDocument* doc = NewProposal(9);
  doc->GetRateRoutines()->m_dPreVestingCharge = 0.01;
  doc->GetRateRoutines()->m_dLumpSumCharge = 0.02;
  doc->PokeDouble(ansym::PreVestingCharge, 5.0);
  doc->PokeDouble(ansym::LumpSumCharge, 5.0);
  doc->ResetVestPreVestCharges();
  doc->ResetLumpSumCharges();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::PreVestingCharge), 0.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::VestingCharge), 0.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::LumpSumCharge), 0.0);
}

TEST_F(ANHORates, ShortTermAndCpiRates) {
  GANDocument* doc = NewProposal(9);
  GANRateCalc* rates = doc->GetRateRoutines();
  // The array counts from 0 and the fields from 1, so the rate of field 30 is 0.01 + 0.001 * 29 =
  // 0.039.
  for (int k = 0; k < 30; ++k) rates->m_dShortTermRates[k] = 0.01 + 0.001 * k;
  // Fills the current rates and the editable ones alike, as the two checks of rate 30 show.
  doc->ResetAllICARates(true);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::CurTermRate1), 0.01);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::CurTermRate30), 0.039);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::TermRate30), 0.039);
  // Capped at the interest rate less the short-term adjustment of the product data.
  doc->PokeDouble(ansym::InterestRate1, 0.02);
  // The position in this list selects the rate: entry k receives m_dShortTermRates[k], so the
  // order must stay ascending by term.
  const int fields[30] = {ansym::TermRate1,  ansym::TermRate2,  ansym::TermRate3,  ansym::TermRate4,  ansym::TermRate5,
                          ansym::TermRate6,  ansym::TermRate7,  ansym::TermRate8,  ansym::TermRate9,  ansym::TermRate10,
                          ansym::TermRate11, ansym::TermRate12, ansym::TermRate13, ansym::TermRate14, ansym::TermRate15,
                          ansym::TermRate16, ansym::TermRate17, ansym::TermRate18, ansym::TermRate19, ansym::TermRate20,
                          ansym::TermRate21, ansym::TermRate22, ansym::TermRate23, ansym::TermRate24, ansym::TermRate25,
                          ansym::TermRate26, ansym::TermRate27, ansym::TermRate28, ansym::TermRate29, ansym::TermRate30};
  doc->ResetICARates(fields, true);
  // The bound leaves room for the adjustment, and the next check proves that the cap really
  // lowered 0.039. Rate 1, at 0.01, lies under the cap and passes unchanged.
  EXPECT_LE(doc->PeekDouble(ansym::TermRate30), 0.02 + 0.002);
  EXPECT_LT(doc->PeekDouble(ansym::TermRate30), 0.039);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::TermRate1), 0.01);
  // The CPI table numbers follow the editable over-10 rates, not the current ones just written.
  rates->m_dPartialCpiRates[10] = 0.03;
  rates->m_dFullCpiRates[10] = 0.04;
  doc->PokeDouble(ansym::PartialCpiRateOver10, 0.02);
  doc->PokeDouble(ansym::FullCpiRateOver10, 0.05);
  doc->ResetCurCPIRates();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::CurPartialCpiRateOver10), 0.03);
  // The editable 0.02 leads to table 41; had the current 0.03 been used, the number would be 81.
  EXPECT_EQ(doc->PeekInt(ansym::PartialCPITableNumber), 41);
  EXPECT_EQ(doc->PeekInt(ansym::FullCPITableNumber), 161);
  // This call also overwrites the editable rates, so the partial rate becomes 0.03 and its table
  // moves from 41 to 81.
  doc->ResetAllCPIRates(true);
  EXPECT_EQ(doc->PeekInt(ansym::PartialCPITableNumber), 81);
}
}  // namespace

namespace {

class ANHOFields : public ANFolder {};

TEST_F(ANHOFields, EveryHeadOfficeFieldFromTheRateRoutines) {
  // Both profiles run through the same checks; only the trailer fields at the end depend on the
  // profile.
  for (int profile : {antc::ANVAPROFILES::None, antc::ANVAPROFILES::Growth}) {
    GANDocument* doc = NewProposal(9);
    GANRateCalc* rates = doc->GetRateRoutines();
    rates->m_dSpecialPolicyFee = 150.0;
    // One step feeds two fields: the checks expect this 5 in InterestStep1 and in LtcStep.
    rates->m_iInterestRateSteps[0] = 5;
    // Index 2 belongs to OverrideRate3, since the fields count from 1.
    rates->m_dOverrideRates[2] = 0.001;
    rates->m_dTrailerCommissionRate = 0.0025;
    rates->m_dTrailerOverrideRate = 0.001;
    rates->m_dDeathBenefitLoading = 0.015;
    rates->m_dAIRMargin = 0.0075;
    rates->m_dFullCpiRates[10] = 0.02;
    doc->PokeInt(ansym::VariableAnnuityProfile, profile);
    // A stale value, so that clearing the field without a variable annuity can be told from never
    // writing it.
    doc->PokeDouble(ansym::TrailerCommission, 0.9);
    doc->ResetHOFields(9);
    // Only a lower bound, because this test sets no mortality table of its own.
    EXPECT_GE(doc->PeekInt(ansym::MortalityTable), 1);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::SpecialCharge), 150.0);
    EXPECT_EQ(doc->PeekInt(ansym::InterestStep1), 5);
    EXPECT_EQ(doc->PeekInt(ansym::LtcStep), 5);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::OverrideRate3), 0.001);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::FullCpiRateOver10), 0.02);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::DeathBenefitLoading), 0.015);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::AirMargin), 0.0075);
    EXPECT_EQ(doc->PeekInt(ansym::ShowClientColumn), 1);
    // No variable annuity: both trailer fields cleared whatever the rate routines hold.
    const bool variable = profile != antc::ANVAPROFILES::None;
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::TrailerCommission), variable ? 0.0025 : 0.0) << profile;
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::TrailerOverride), variable ? 0.001 : 0.0) << profile;
  }
}

// Lives hold their incomes as a nested record set, so the reset has to read each life's rows,
// change them and write them back. The test therefore checks fees on the lives and charges on the
// rows read back from them.
TEST_F(ANHOFields, AStructuredSettlementsLivesAndIncomesEachGetTheirFeesAndCharges) {
  GANDocument* doc = NewProposal(11);
  GANRec* rec = doc->GetAN();
  GANRateCalc* rates = doc->GetRateRoutines();
  rates->m_dPolicyFees[0] = 77.0;
  rates->m_dPolicyFees[5] = 10.0;
  rates->m_dAnnuityCharges[1] = 4.5;  // quarterly
  DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
  for (int k = 0; k < 2; ++k) {
    incomes.Append();
    incomes.PokeInt(ansym::Frequency, antc::ANFREQUENCIES::Quarterly);
    incomes.PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::SingleLife);
    incomes.PokeInt(ansym::NewInc, antc::ANINCREASES::Level);
    incomes.PokeInt(ansym::NewRed, antc::ANREDUCTIONS::None);
    incomes.Flush();
  }
  for (int k = 0; k < 2; ++k) {
    rec->GetLives()->Append();
    // The rows are written into the life between its Append and its Flush, while it is the current
    // record. Both lives receive the same two incomes.
    GANRec::WriteSet(*rec->GetLives(), ansym::IncomeRows, incomes);
    rec->GetLives()->Flush();
  }
  // A commission rate already entered must survive the reset, unlike the fees and charges around
  // it.
  doc->PokeDouble(ansym::CommissionRate1, 0.042);
  doc->PokeInt(ansym::Currency, antc::ANCURRENCIES::CanadianDollars);
  doc->ResetHOFields(11);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::CommissionRate1), 0.042);
  DMemRecSet* lives = rec->GetLives();
  // Rewind stands before the first life, so the first Skip(1) lands on it. The final count of 2
  // proves that the loop visited both lives and did not pass by running over nothing.
  lives->Rewind();
  int count = 0;
  while (lives->Skip(1)) {
    ++count;
    // The fee is a sum of two entries, 77 + 10 = 87, and each life carries the full amount instead
    // of a share.
    EXPECT_DOUBLE_EQ(lives->PeekDouble(ansym::PolicyFee), 77.0 + 10.0);
    DMemRecSet back(LoadSymTable("ANPAYMNT"), nullptr);
    ASSERT_TRUE(GANRec::ReadSet(*lives, ansym::IncomeRows, back));
    back.Rewind();
    while (back.Skip(1)) EXPECT_DOUBLE_EQ(back.PeekDouble(ansym::AnnuityCharge), 4.5);
  }
  EXPECT_EQ(count, 2);
}

TEST_F(ANHOFields, CommutedValueMeansNoFees) {
  GANDocument* doc = NewProposal(8);
  // A fee is on offer in the rate routines, so the 0.0 below comes from the commuted value and not
  // from an empty table.
  doc->GetRateRoutines()->m_dPolicyFees[0] = 77.0;
  doc->PokeInt(ansym::CommutedValue, 1);
  doc->SetCommutedValue();
  EXPECT_EQ(doc->PeekInt(ansym::NoFees), 1);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::PolicyFee), 0.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::ExpenseMargin), 0.0);
  // SetCommutedValue reads the field afresh, so switching it off and calling again also takes
  // NoFees back.
  doc->PokeInt(ansym::CommutedValue, 0);
  doc->SetCommutedValue();
  EXPECT_EQ(doc->PeekInt(ansym::NoFees), 0);
}
}  // namespace

namespace {

class ANCpiData : public ANFolder {};

TEST_F(ANCpiData, RatesByYearsAndTableDefaults) {
  GANDocument* doc = NewProposal(9);
  doc->PokeDouble(ansym::PartialCpiRate3, 0.013);
  doc->PokeDouble(ansym::PartialCpiRateOver10, 0.019);
  doc->PokeDouble(ansym::FullCpiRate1, 0.021);
  doc->PokeDouble(ansym::FullCpiRate10, 0.022);
  doc->PokeDouble(ansym::FullCpiRateOver10, 0.029);
  // Years 1 to 10 have a field each, and anything beyond shares the over-10 rate. Zero years also
  // falls to that rate, here 0.019, instead of reading a field before the first.
  EXPECT_DOUBLE_EQ(doc->GetPartialCPIRate(3), 0.013);
  EXPECT_DOUBLE_EQ(doc->GetPartialCPIRate(11), 0.019);
  EXPECT_DOUBLE_EQ(doc->GetPartialCPIRate(0), 0.019);
  EXPECT_DOUBLE_EQ(doc->GetFullCPIRate(1), 0.021);
  EXPECT_DOUBLE_EQ(doc->GetFullCPIRate(10), 0.022);
  EXPECT_DOUBLE_EQ(doc->GetFullCPIRate(25), 0.029);
  // Raised beforehand so that the reset to 0 is visible; the same call puts 999 into the table
  // numbers.
  doc->PokeInt(ansym::CpiFullNote, 1);
  doc->SetCPITableDefaults();
  EXPECT_EQ(doc->PeekInt(ansym::CpiTableNumber1), 999);
  EXPECT_EQ(doc->PeekInt(ansym::CpiTableNumber10), 999);
  EXPECT_EQ(doc->PeekInt(ansym::CpiFullNote), 0);
}

TEST_F(ANCpiData, GuaranteeColumnsFromTheSlotsInUse) {
  GANDocument* doc = NewProposal(9);
  // All four slots are cleared first, so the columns do not depend on what a new proposal has in
  // use.
  for (int id : {ansym::GuarInUse1, ansym::GuarInUse2, ansym::GuarInUse3, ansym::GuarInUse4}) doc->PokeInt(id, 0);
  EXPECT_EQ(doc->SetUpGuarPeriods(), 1);  // none in use: one column of nothing, the prime's
  EXPECT_EQ(doc->m_iGuarYears[0], 0);
  EXPECT_EQ(doc->m_iGuarKind[0], antc::ANGUARKINDS::Prime);
  EXPECT_EQ(doc->PeekInt(ansym::MultipleGuarantees), 0);
  doc->PokeInt(ansym::GuarInUse1, 1);
  doc->PokeInt(ansym::GuarPeriodYears1, 10);
  // Slot 2 stays unused to leave a gap: columns are packed, so the slot number and the column
  // index differ from here on. The years and the age of slot 3 must move to column 1 together.
  doc->PokeInt(ansym::GuarInUse3, 1);
  doc->PokeInt(ansym::GuarPeriodYears3, 15);
  doc->PokeInt(ansym::GuarAge3, 90);
  EXPECT_EQ(doc->SetUpGuarPeriods(), 2);  // slot 1 in column 0, slot 3 in column 1
  EXPECT_EQ(doc->m_iGuarYears[0], 10);
  EXPECT_EQ(doc->m_iGuarYears[1], 15);
  EXPECT_EQ(doc->m_iGuarAge[1], 90);
  EXPECT_EQ(doc->PeekInt(ansym::MultipleGuarantees), 1);
}
}  // namespace
