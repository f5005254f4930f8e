// The case loop through the chain: the band search and its runs, given bands, structured and registered cases,
// the results it files, and a stage failure that is logged and reaches the caller.
#include <fstream>
#include <sstream>

#include "CaseLoop.h"
#include "EngineFixture.h"
#include "InputRecord.h"
#include "Log.h"
#include "TrialBlock.h"

using namespace antest;

namespace {

class CaseLoop : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine();
  }
  void Calculate(Store& st) {
    ModModule& m = Chain().modules[0];
    ModEntry<22>(m)(m.handle, st.s);
  }
  void ReadSample(Store& st, const char* name) {
    ASSERT_TRUE(DIDU_ReadDIDUFile(st.s, (std::string(PLN_SAMPLE_DATA) + "/" + name + ".SRF").c_str()) ||
                st.Count(kw::kCaseSC) > 0);
  }
  double CaseReal(Store& st, INT keyword) {
    double v = 0.0;
    SERFIO_GetRealNum(st.At(kw::kCaseResultSC), keyword, &v);
    return v;
  }
  INT CaseInt(Store& st, INT keyword) { return SERFIO_GetInteger(st.At(kw::kCaseResultSC), keyword); }
  void GiveBands(Store& st, INT band) {
    for (int j = 0; j < 4; ++j) SERFIO_PutInteger(st.At(kw::kOptionsSC), kw::kGroupBand1 + j, band);
  }
  // A single-life contract of a female aged 65 whose premium is given.
  void PremiumCase(Store& st, double premium, bool registered = false) {
    AddCase(st, false, registered);
    for (int j = 0; j < 4; ++j) SERFIO_PutInteger(st.At(kw::kOptionsSC), kw::kGroupBand1 + j, -1);
    AddContract(st, 1, 4, 2, 10, premium);
    SERFIO_PutRealNum(st.At(kw::kExtrasSC), kw::kPremiumAmount1, premium);
    AddPerson(st, 1, "Anne", 65, 2);
  }
};

}  // namespace

TEST_F(CaseLoop, TheSampleQuotationsSolveTheirFirstColumn) {
  for (const char* name : {"ANLIFE", "ANJOINT", "ANCERTAIN", "ANSTRUCT"}) {
    Store st;
    ReadSample(st, name);
    Calculate(st);
    EXPECT_EQ(ErrorCodes(st.s), std::vector<INT>{}) << name;
    const double solved = CaseReal(st, 183);
    EXPECT_GT(solved, 0.0) << name;
    EXPECT_DOUBLE_EQ(solved, RoundAmount(solved, 2)) << name;
    EXPECT_DOUBLE_EQ(CaseReal(st, 184), 0.0) << name;  // one column
    EXPECT_GE(Cx().loop.passes, 1) << name;
    EXPECT_LE(Cx().loop.passes, 2) << name;
    EXPECT_TRUE(SERFIO_GetBoolType(st.At(kw::kResultSC), kw::kResultFlag)) << name;
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(CaseLoop, TheSingleLifeIncomeIsTheStageRunsIncome) {
  // The loop's first column is the valuation of its one contract, solved for the income its premium buys.
  Store st;
  ReadSample(st, "ANLIFE");
  Calculate(st);
  EXPECT_DOUBLE_EQ(CaseReal(st, 183), Cx().val.income);
  EXPECT_DOUBLE_EQ(Cx().loop.columnResult[1], Cx().val.income);
  EXPECT_DOUBLE_EQ(CaseReal(st, 364), 100000.0);  // the purchase amount: the premium given
}

TEST_F(CaseLoop, StructuredAndRegisteredCasesRunOnceInBandOne) {
  Store st;
  ReadSample(st, "ANSTRUCT");
  Calculate(st);
  EXPECT_EQ(Cx().loop.passes, 1);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(CaseInt(st, 498 + j), 1);

  Store reg;
  PremiumCase(reg, 2000000.0, true);
  Calculate(reg);
  EXPECT_EQ(Cx().loop.passes, 1);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(CaseInt(reg, 498 + j), 1);
}

TEST_F(CaseLoop, GivenBandsRunOnceAndAreKept) {
  Store st;
  PremiumCase(st, 100000.0);
  GiveBands(st, 3);
  Calculate(st);
  EXPECT_EQ(Cx().loop.passes, 1);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(CaseInt(st, 498 + j), 3);
  EXPECT_GT(CaseReal(st, 183), 0.0);
}

TEST_F(CaseLoop, TheBandSearchRunsOnceOrTwice) {
  // The premium's band fixes the start; the solved income moves group 1 to band 1 only when its annual amount
  // falls in band 1, and then the case runs a second time with only that band changed.
  CANData& data = *Cx().data;
  std::vector<INT> passes;
  for (double premium : {20000.0, 100000.0, 2000000.0}) {
    Store st;
    PremiumCase(st, premium);
    Calculate(st);
    const int start = data.GetBand(premium) == 3 ? 3 : 2;
    const double annual = CaseReal(st, 183) * 12.0;
    const bool moves = start == 2 && data.GetBand(annual) == 1;
    EXPECT_EQ(Cx().loop.passes, moves ? 2 : 1) << premium;
    EXPECT_EQ(CaseInt(st, 498), moves ? 1 : start) << premium;
    for (int j = 1; j < 4; ++j) EXPECT_EQ(CaseInt(st, 498 + j), start) << premium;
    passes.push_back(Cx().loop.passes);
  }
  EXPECT_EQ(passes, (std::vector<INT>{2, 2, 1}));  // band 3 from the start keeps its band
}

TEST_F(CaseLoop, AnIncomeBeyondThePremiumHasNoSolution) {
  // A fixed income that the premium cannot buy: -1.0 and a variable share of 0.01.
  Store st;
  PremiumCase(st, 10000.0);
  GiveBands(st, 2);
  SERFIO_PutRealNum(st.At(kw::kExtrasSC), kw::kFixedIncome, 5000.0);
  Calculate(st);
  EXPECT_DOUBLE_EQ(CaseReal(st, 183), -1.0);
  EXPECT_DOUBLE_EQ(Cx().loop.groupResult[1], -1.0);
  EXPECT_DOUBLE_EQ(Cx().extras.variablePortion, 0.01);
}

TEST_F(CaseLoop, AFailureInATrialIsLoggedAndReachesTheCaller) {
  // A premium below every band: the product data's failure text is logged under the loop's header and thrown on.
  const std::string log = Path("engine.log");
  CLog::Init(log.c_str());
  Store st;
  PremiumCase(st, -5000.0);
  // The trial as the solver calls it, after the calculation's set-up (the solver lets the exception pass; its
  // own bookkeeping is the solver's).
  CANCalcContext& cx = Cx();
  cx.store = st.s;
  cx.yearsToAgeLimit = 111;
  cx.shortTermLimit = kShortTermYears;
  ReadCaseHeader(cx, st.s);
  ReadSolveInstance(cx, st.s);
  ReadCaseRates(cx, st.s);
  TrialBlock block{};
  block.resultSet = 1;
  bool thrown = false;
  try {
    ModModule& m = Chain().modules[0];
    ModEntry<24>(m)(m.handle, &block);
  } catch (const char* text) {
    thrown = true;
    EXPECT_STREQ(text, "CANData::GetBand() failed");
  }
  CLog::Init(nullptr);
  EXPECT_TRUE(thrown);
  std::stringstream text;
  text << std::ifstream(log).rdbuf();
  EXPECT_NE(text.str().find("ANNLOOP"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("Caught exception (CANData::GetBand() failed)\n"), std::string::npos) << text.str();
  // The trial gave its table back; a later calculation runs.
  EXPECT_EQ(Cx().resultTable, nullptr);
  Store ok;
  PremiumCase(ok, 100000.0);
  Calculate(ok);
  EXPECT_GT(CaseReal(ok, 183), 0.0);
}

TEST_F(CaseLoop, CalcrunPrintsTheExceptionAndExitsWithFour) {
  Store st;
  PremiumCase(st, -5000.0);
  const std::string in = Path("FAIL.SRF"), out = Path("FAIL.SRX"), said = Path("said.txt");
  DIDU_CreateDIDUFile(st.s, in.c_str(), 3);
  WriteMainIni("RATES=" + SampleRates() + "/\nDATAPATH=" + dir_ + "/\n");
  // A sanitizer build's leak report would replace the status: the solver keeps its trial blocks when a trial
  // throws through it.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(PLN_BIN_DIR) + "/calcrun anncalc " + in +
                              " " + out + " >" + said;
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 4);
  std::stringstream text;
  text << std::ifstream(said).rdbuf();
  EXPECT_NE(text.str().find("exception CANData::GetBand() failed"), std::string::npos) << text.str();
}

TEST_F(CaseLoop, TheAnnualIncomeOfEachPaymentMode) {
  EXPECT_DOUBLE_EQ(AnnualIncome(100.0, 1), 100.0);
  EXPECT_DOUBLE_EQ(AnnualIncome(100.0, 2), 200.0);
  EXPECT_DOUBLE_EQ(AnnualIncome(100.0, 3), 400.0);
  EXPECT_DOUBLE_EQ(AnnualIncome(100.0, 4), 1200.0);
}

TEST_F(CaseLoop, AnEmptyPremiumListRunsOneColumn) {
  Store st;
  ReadSample(st, "ANSTRUCT");
  Calculate(st);
  EXPECT_EQ(Cx().contracts.premiumListCount, 0);
  EXPECT_EQ(Cx().loop.passColumns, 1);
  EXPECT_GT(CaseReal(st, 183), 0.0);
}

TEST_F(CaseLoop, TwoQuotationColumnsEachSolveTheirOwnContract) {
  Store st;
  AddCase(st);
  for (int j = 0; j < 4; ++j) SERFIO_PutInteger(st.At(kw::kOptionsSC), kw::kGroupBand1 + j, -1);
  for (INT years : {5, 15}) {
    AddContract(st, 1, 4, 2, years, 100000.0);
    SERFIO_PutRealNum(st.At(kw::kExtrasSC, st.Count(kw::kExtrasSC)), kw::kPremiumAmount1, 100000.0);
  }
  AddPerson(st, 1, "Anne", 65, 2);
  AddPerson(st, 2, "Anne", 65, 2);
  Calculate(st);
  EXPECT_EQ(Cx().loop.passColumns, 2);
  const double five = CaseReal(st, 183), fifteen = CaseReal(st, 184);
  EXPECT_GT(five, 0.0);
  EXPECT_GT(fifteen, 0.0);
  EXPECT_GT(five, fifteen);  // a longer guarantee buys less income
  EXPECT_DOUBLE_EQ(CaseReal(st, 185), 0.0);
}

TEST_F(CaseLoop, TheSolvedPremiumIsCappedAtOneBillion) {
  Store st;
  AddCase(st);
  GiveBands(st, -1);  // searched: the annual income is in band 3
  AddContract(st, 1, 4, 1, 10, 8000000.0);  // an income of 8 million a month: the premium is solved
  SERFIO_PutRealNum(st.At(kw::kExtrasSC), kw::kPremiumAmount1, 8000000.0);
  AddPerson(st, 1, "Anne", 65, 2);
  Calculate(st);
  EXPECT_EQ(Cx().contracts.amountMarkerKind, 1);
  EXPECT_DOUBLE_EQ(CaseReal(st, 183), kPremiumCap);
}

TEST_F(CaseLoop, AStructuredSettlementsFeesGoToTheContractsCarryingItsPremiumDates) {
  // Every contract of the sample is bought on one date: the first contract calculated carries the first fee
  // and the special charge, the others none.
  Store st;
  ReadSample(st, "ANSTRUCT");
  SERFIO_PutRealNum(st.At(kw::kRatesSC), kw::kPolicyFee2, 100.0);
  SERFIO_PutRealNum(st.At(kw::kRatesSC), kw::kSpecialCharge, 40.0);
  Calculate(st);
  const LoopState& s = Cx().loop;
  const INT first = static_cast<INT>(Cx().contracts.order[1]);
  for (INT k = 1; k <= 3; ++k) {
    EXPECT_EQ(s.feeCarrier[k] != 0, k == first) << k;
    EXPECT_DOUBLE_EQ(s.contractFee[k], k == first ? 250.0 : 0.0) << k;
    EXPECT_DOUBLE_EQ(s.contractSpecialCharge[k], k == first ? 40.0 : 0.0) << k;
  }
  // The last contract bought later: it carries the second date and the second fee.
  Store later;
  ReadSample(later, "ANSTRUCT");
  SERFIO_PutRealNum(later.At(kw::kRatesSC), kw::kPolicyFee2, 100.0);
  const INT last = static_cast<INT>(Cx().contracts.order[3]);
  VecLLSetBaseDate(SERFIO_GetVector(later.At(kw::kContractSC, last), kw::kPayments), Day(2025, 6, 1));
  Calculate(later);
  EXPECT_DOUBLE_EQ(Cx().loop.contractFee[first], 250.0);
  EXPECT_DOUBLE_EQ(Cx().loop.contractFee[last], 100.0);
  EXPECT_DOUBLE_EQ(Cx().loop.contractSpecialCharge[last], 0.0);
  INT carriers = 0;
  for (INT k = 1; k <= 3; ++k) carriers += Cx().loop.feeCarrier[k];
  EXPECT_EQ(carriers, 2);
}

TEST_F(CaseLoop, ADeferredPrescribedAnnuityAccruesThenTaxesItsLevelAmount) {
  // Bought on 1 March 2025, paying monthly from 1 April 2027: 2026 is an accrual year, from 2027 on the level
  // amount Q = 12 A - C / E is taxed on the cost C that the accrual leaves (the premium with 2026's interest).
  Store st;
  PremiumCase(st, 100000.0);
  GiveBands(st, 2);
  SERFIO_PutBoolType(st.At(kw::kCaseSC), kw::kPrescribed, 1);
  SERFIO_PutJulian(st.At(kw::kContractSC), kw::kCommencement, Day(2027, 4, 1));
  for (int j = 0; j < 4; ++j) SERFIO_PutRealNum(st.At(kw::kRatesSC), kw::kInterestRate1 + j, 0.05);
  Calculate(st);
  const CANCalcContext& cx = Cx();
  const LoopState& s = cx.loop;
  ASSERT_EQ(s.firstTaxYear, 2026);
  const double A = CaseReal(st, 183), E = cx.val.expectedTerm;
  ASSERT_GT(A, 0.0);
  ASSERT_GT(E, 0.0);
  const double accrued = s.columnTaxable[1][0];
  EXPECT_GT(accrued, 0.0);  // a year's interest on the premium
  EXPECT_LT(accrued, 100000.0 * 0.06);
  const double Q = 12.0 * A - (100000.0 + accrued) / E;
  EXPECT_NEAR(s.prescribedTaxable, Q, 1e-9);
  EXPECT_NEAR(s.columnTaxable[1][1], RoundAmount(9.0 * Q / 12.0, 2), 1e-9);  // April to December 2027
  EXPECT_NEAR(s.columnTaxable[1][2], RoundAmount(Q, 2), 1e-9);               // a full year
  // The last tax year is the annuitant's 105th birth year.
  EXPECT_EQ(CaseInt(st, 301), 1960 + 105 - 2025 + 1);
}
