// The sample annuity quotations of the installation read through the engine's input readers without an
// error-list entry, and give the case record their Parts describe.
#include <fstream>
#include <map>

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

TEST_F(SampleCases, TheQuotationsAgreeWithTheModel) {
  // The four quotations calculated through the chain against the model on the sample product data: the bands
  // searched, the solved income, the tax years and the taxable portions by year (a structured settlement's
  // column 1 is its life annuity, bought with what the lump sums leave of the case premium; it keeps no tax
  // columns).
  std::map<std::string, std::map<std::string, double>> golden;
  std::ifstream in(std::string(PLN_ANNCALC_MODEL) + "/golden_samples.txt");
  for (std::string name, key; in >> name >> key;) in >> golden[name][key];
  ASSERT_EQ(golden.size(), 4u);
  for (const auto& [name, expected] : golden) {
    SCOPED_TRACE(name);
    Store st;
    DIDU_ReadDIDUFile(st.s, (std::string(PLN_SAMPLE_DATA) + "/" + name + ".SRF").c_str());
    ModModule& m = Chain().modules[0];
    ModEntry<22>(m)(m.handle, st.s);
    HSCINSTANCE C = st.At(kw::kCaseResultSC);
    ASSERT_NE(C, nullptr);
    double solved = 0.0;
    SERFIO_GetRealNum(C, 183, &solved);
    EXPECT_NEAR(solved, expected.at("income"), 1e-6);
    EXPECT_EQ(SERFIO_GetInteger(C, 498), static_cast<INT>(expected.at("band")));
    if (!expected.count("tax_years")) {
      EXPECT_EQ(SERFIO_GetInteger(C, 301), 0);
      continue;
    }
    const int years = static_cast<int>(expected.at("tax_years"));
    EXPECT_EQ(SERFIO_GetInteger(C, 301), years);
    HVector taxable = SERFIO_GetVector(C, 192), numbers = SERFIO_GetVector(C, 191);
    const int first = static_cast<int>(expected.at("tax_first_year"));
    const bool prescribed = expected.count("prescribed_taxable") != 0;
    const int rows = std::min(static_cast<int>(expected.at("tax_rows")), years);
    for (int i = 0; i < rows; ++i) {
      char key[16];
      std::snprintf(key, sizeof key, "tax_%03d", i);
      EXPECT_NEAR(VecLLGetValI(taxable, i), expected.at(key), prescribed ? 0.005 + 1e-9 : 1e-6) << key;
      EXPECT_DOUBLE_EQ(VecLLGetValI(numbers, i), first + i) << key;
    }
    if (prescribed) {
      EXPECT_NEAR(Cx().val.expectedTerm, expected.at("expected_term"), 1e-9);
      EXPECT_NEAR(VecLLGetValI(SERFIO_GetVector(C, 359), 0), expected.at("prescribed_taxable"), 1e-9);
    }
  }
}
