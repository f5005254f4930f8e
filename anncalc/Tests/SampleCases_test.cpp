// The sample annuity quotations of the installation read through the engine's input readers without an
// error-list entry, and give the case record their Parts describe.
#include "EngineFixture.h"
#include "InputRecord.h"

using namespace antest;

namespace {

class SampleCases : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine();
  }
  // Reads a sample case into a store and the case record, contract by contract as the loop does.
  void ReadCase(Store& st, const char* name) {
    DIDU_ReadDIDUFile(st.s, (std::string(PLN_SAMPLE_DATA) + "/" + name + ".SRF").c_str());
    ASSERT_GT(st.Count(kw::kCaseSC), 0) << name;
    CANCalcContext& cx = Cx();
    ReadCaseHeader(cx, st.s);
    ReadSolveInstance(cx, st.s);
    ReadCaseRates(cx, st.s);
    ReadCaseOptions(cx, st.s);
    ReadJointInputs(cx, st.s);
    ASSERT_TRUE(ReadInput(cx, st.s));
    for (int k = 1; k <= cx.contracts.contractCount; ++k) {
      cx.currentContractNumber = k;
      LoadContract(cx, st.s, k);
      ReadLives(cx, st.s, k);
      ReadContractExtras(cx, st.s, k);
    }
    EXPECT_EQ(ErrorCodes(st.s), std::vector<INT>{}) << name;
    EXPECT_TRUE(Boxes().empty()) << name;
  }
};

}  // namespace

TEST_F(SampleCases, SingleLifeWithAGuarantee) {
  Store st;
  ReadCase(st, "ANLIFE");
  const CANCalcContext& cx = Cx();
  EXPECT_EQ(cx.header.calculationDate, Day(2025, 3, 1));
  EXPECT_DOUBLE_EQ(cx.rates.contractTable, 161.0);
  EXPECT_EQ(cx.contracts.firstPremiumContract, 1);
  EXPECT_EQ(cx.contract.kind, 1);
  EXPECT_EQ(cx.contract.premiumGiven, 1);
  EXPECT_DOUBLE_EQ(cx.contract.premium, 100000.0);
  EXPECT_EQ(cx.contract.guaranteeYears, 10);
  EXPECT_EQ(cx.contract.paymentsPerYear, 12);
  EXPECT_EQ(cx.lives[0].age, 64);
  EXPECT_DOUBLE_EQ(cx.rates.interestRates[0], 0.045);
}

TEST_F(SampleCases, JointLivesWithAReductionOnTheFirstDeath) {
  Store st;
  ReadCase(st, "ANJOINT");
  const CANCalcContext& cx = Cx();
  EXPECT_EQ(cx.contract.kind, 8);
  EXPECT_EQ(cx.lives[0].sexCode, 2);
  EXPECT_EQ(cx.lives[1].age, 63);
  EXPECT_DOUBLE_EQ(cx.extras.reductionOnDeath, 0.40);
}

TEST_F(SampleCases, TermCertainPrescribed) {
  Store st;
  ReadCase(st, "ANCERTAIN");
  EXPECT_EQ(Cx().contract.kind, 3);
  EXPECT_TRUE(Cx().header.prescribed);
  EXPECT_EQ(Cx().contract.paymentsPerYear, 4);
  EXPECT_EQ(Cx().extras.termYears, 15);
}

TEST_F(SampleCases, AStructuredSettlementLedByItsLifeAnnuity) {
  Store st;
  ReadCase(st, "ANSTRUCT");
  const CANCalcContext& cx = Cx();
  EXPECT_TRUE(cx.options.structured);
  EXPECT_EQ(cx.contracts.contractCount, 3);
  EXPECT_EQ(cx.contracts.groupCount, 1);  // one annuitant
  EXPECT_EQ(cx.contracts.groupLeader[1], 1);
  EXPECT_EQ(cx.contracts.amountMarkerKind, 3);
  EXPECT_EQ(cx.contracts.firstPremiumContract, 1);
  // The leader first, the lump sums after it; the first-premium contract (the leader here) goes last.
  EXPECT_EQ(static_cast<int>(cx.contracts.order[3]), 1);
  EXPECT_DOUBLE_EQ(cx.contract.lumpSumAmount, 50000.0);  // the last contract read
}

TEST_F(SampleCases, EveryCaseCalculatesThroughTheChainWithoutAnEntry) {
  for (const char* name : {"ANLIFE", "ANJOINT", "ANCERTAIN", "ANSTRUCT"}) {
    Store st;
    DIDU_ReadDIDUFile(st.s, (std::string(PLN_SAMPLE_DATA) + "/" + name + ".SRF").c_str());
    ModModule& m = Chain().modules[0];
    ModEntry<22>(m)(m.handle, st.s);
    EXPECT_EQ(ErrorCodes(st.s), std::vector<INT>{}) << name;
    EXPECT_EQ(st.Count(kw::kResultSC), 1) << name;
    EXPECT_EQ(st.Count(kw::kCaseResultSC), 1) << name;
  }
  EXPECT_TRUE(Boxes().empty());
}
