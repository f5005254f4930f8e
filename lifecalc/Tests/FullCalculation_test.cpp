// The full calculation through the chain: payment modes, the premium solves and their pre-passes, result
// instances, the dumps and the input file named by the control text.
#include <filesystem>

#include "LifeFixture.h"

namespace lftest {
namespace {

class FullCalculation : public LifeTest {
 protected:
  void SetUp() override {
    LifeTest::SetUp();
    st_.Person(40);
    st_.Policy(250000);
    st_.Add(kw::kPolicySC);
    st_.Add(kw::kDepositSC);
  }
  void TearDown() override {
    if (chain_.modules[0].handle) S().didu = nullptr;
    LifeTest::TearDown();
  }
  void Solve(int targetKind, const std::vector<double>& premiums, const std::vector<INT>& codes) {
    SERFIO_PutBoolType(st_.Deposit(), kw::kSolveRequested, 1);
    SERFIO_PutInteger(st_.Deposit(), kw::kTargetKind, targetKind);
    Store::Yearly(st_.Case(), kw::kPremiumSchedule, premiums, codes);
  }
  double Premium(int year) {
    return VecGetValP(SERFIO_GetVector(st_.Case(), kw::kPremiumSchedule), PolicyDate(), 1, year - 1);
  }
  int PremiumCode(int year) {
    double v = 0;
    INT code = -1;
    VecGetValCodeP(SERFIO_GetVector(st_.Case(), kw::kPremiumSchedule), PolicyDate(), 1, year - 1, &v, &code);
    return code;
  }
  Store st_;
};

TEST_F(FullCalculation, PaymentModes) {
  struct Case {
    int mode, code, payments;
  } const cases[] = {{1, 1, 1}, {2, 1, 1}, {3, 2, 2}, {6, 4, 4}, {7, 3, 12}, {8, 3, 12}, {9, 1, 1}, {0, 1, 1}};
  for (const Case& c : cases) {
    SERFIO_PutInteger(st_.Case(), kw::kPaymentMode, c.mode);
    Engine(9);
    Calculate(st_);
    EXPECT_EQ(S().paymentModeCode, c.code) << c.mode;
    EXPECT_EQ(S().paymentsPerYear, c.payments) << c.mode;
  }
  // The modal factor of the mode: monthly Term 10.
  EXPECT_DOUBLE_EQ(S().modalFactor, 1.0);
  SERFIO_PutInteger(st_.Case(), kw::kPaymentMode, 8);
  Calculate(st_);
  EXPECT_DOUBLE_EQ(S().modalFactor, 0.09);
  EXPECT_EQ(S().premiumYears, 85 - 40);
  EXPECT_DOUBLE_EQ(S().policyFee, 60);
  EXPECT_TRUE(Boxes().empty());
}

void ProjectsNothing(EngineState&, int) {}

TEST_F(FullCalculation, ATypeOneSolveKeepsTheFirstPremiumWhenItsResultIsAbove) {
  // The solve result is the test's own: a model projection that writes no result of its own.
  SetTrialProjection(&ProjectsNothing);
  Solve(1, {1000, 1000, 1000, 1000, 1000, 0}, {});
  HVector result = SERFIO_GetVector(st_.Add(kw::kResultSC), kw::kResultPremium);
  VecLLSetBaseDate(result, PolicyDate());
  VecSetValP(result, PolicyDate(), 1, 0, 3000, 0);
  Engine(9);
  Calculate(st_);
  EXPECT_EQ(S().trialBlock->solveType, 1);
  EXPECT_EQ(S().leadingPremiumYears, 5);
  for (int y = 1; y <= 5; ++y) EXPECT_DOUBLE_EQ(Premium(y), 1000) << y;
  EXPECT_DOUBLE_EQ(Premium(6), 0);
  EXPECT_EQ(PremiumCode(3), 0);
  EXPECT_EQ(S().solvePass, 0);  // the final pass runs with the flag clear
  // A result below the first premium is taken, divided by the payments per year.
  VecSetValP(SERFIO_GetVector(st_.At(kw::kResultSC), kw::kResultPremium), PolicyDate(), 1, 0, 1200, 0);
  SERFIO_PutInteger(st_.Case(), kw::kPaymentMode, 3);
  Solve(1, {1000, 1000, 1000, 0}, {});
  Calculate(st_);
  EXPECT_DOUBLE_EQ(Premium(1), 600);
  EXPECT_DOUBLE_EQ(Premium(3), 600);
  EXPECT_DOUBLE_EQ(Premium(4), 0);
}

TEST_F(FullCalculation, EverySolveInstanceHasItsResultInstance) {
  st_.Add(kw::kSolveSC);
  st_.Add(kw::kSolveSC);
  st_.Add(kw::kResultSC);
  Engine(9);
  Calculate(st_);
  EXPECT_EQ(SERFPEEK_NumSubClasses(st_.s, kw::kResultSC), 3);
  // Further solve targets make their own solve instances.
  SERFIO_PutBoolType(st_.Policy(), kw::kTarget2Flag, 1);
  SERFIO_PutBoolType(st_.Policy(), kw::kTarget4Flag, 1);
  Calculate(st_);
  EXPECT_EQ(SERFPEEK_NumSubClasses(st_.s, kw::kSolveSC), 3);
  SERFIO_PutBoolType(st_.Policy(), kw::kTarget3Flag, 1);
  Calculate(st_);
  EXPECT_EQ(SERFPEEK_NumSubClasses(st_.s, kw::kSolveSC), 4);
  EXPECT_EQ(SERFPEEK_NumSubClasses(st_.s, kw::kResultSC), 4);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(FullCalculation, TheDumpsArePlainFilesOfTheDataFolder) {
  SERFIO_PutBoolType(st_.Policy(), kw::kWriteInputDump, 1);
  SERFIO_PutBoolType(st_.Policy(), kw::kWriteResultDump, 1);
  SERFIO_PutString(st_.Policy(), kw::kDumpBaseName, "CASE1");
  Engine(9);
  Calculate(st_);
  EXPECT_TRUE(std::filesystem::exists(Path("data/CASE1.SRF")));
  EXPECT_TRUE(std::filesystem::exists(Path("data/CASE1.SRX")));
  EXPECT_STREQ(S().dumpBase, "");  // released after the calculation
  // A name with a folder, a drive or ".." writes nothing.
  for (const char* bad : {"../CASE2", "/tmp/CASE2", "C:CASE2", "sub/CASE2", "..", ""}) {
    SERFIO_PutString(st_.Policy(), kw::kDumpBaseName, bad);
    Calculate(st_);
  }
  EXPECT_FALSE(std::filesystem::exists(Path("CASE2.SRX")));
  EXPECT_FALSE(std::filesystem::exists("/tmp/CASE2.SRX"));
  EXPECT_FALSE(std::filesystem::exists(Path("data/sub")));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(FullCalculation, TheControlTextReadsAPlainFileOfTheDataFolder) {
  // A proposal file with a second life of the data folder.
  {
    Store other;
    other.Person(30);
    other.Person(31);
    other.Policy(100000);
    DIDU_CreateDIDUFile(other.s, Path("data/OTHER.SRF").c_str(), 3);
  }
  SERFIO_PutString(st_.Case(), kw::kControlText, "DIDU=OTHER.SRF");
  Engine(9);
  Calculate(st_);
  EXPECT_EQ(SERFPEEK_NumSubClasses(st_.s, kw::kPersonSC), 2);
  EXPECT_EQ(S().issueAge, 30);
  // Any other name is not read.
  Store fresh;
  fresh.Person(40);
  fresh.Policy(100000);
  SERFIO_PutString(fresh.Case(), kw::kControlText, ("DIDU=" + Path("data/OTHER.SRF")).c_str());
  S().didu = nullptr;
  Calculate(fresh);
  EXPECT_EQ(SERFPEEK_NumSubClasses(fresh.s, kw::kPersonSC), 1);
  S().didu = nullptr;
}

// A projection whose policy ends above 0 from 6 premium years on; the premium years of each trial recorded.
std::vector<int> g_tried;
int g_works = 6;
void EndsAboveFromSix(EngineState& s, int year) {
  if (year == 1 && (g_tried.empty() || g_tried.back() != s.payYears)) g_tried.push_back(s.payYears);
  s.projectedValue[s.yearCount] = s.payYears >= g_works ? 1.0 : -1.0;
  s.annualPremium[year] = year < s.payYears ? 900 : 0;
}

TEST_F(FullCalculation, ThePayYearsSearchGoesCoarseToFine) {
  Solve(0, {0}, {4});
  SetTrialProjection(&EndsAboveFromSix);
  g_tried.clear();
  g_works = 6;
  Engine(9);
  Calculate(st_);
  EXPECT_EQ(S().trialBlock->solveType, 5);
  // The final pass runs on the years found (recorded once with the search's last trial).
  EXPECT_EQ(g_tried, (std::vector<int>{10, 4, 7, 5, 6}));
  EXPECT_EQ(S().payYears, 6);
  // After the search the premium vector is marked for recomputing.
  EXPECT_EQ(PremiumCode(2), 4);
  EXPECT_TRUE(st_.Errors().empty());
}

TEST_F(FullCalculation, ThePayYearsSearchEndsWithinTheProjection) {
  Solve(0, {0}, {4});
  SetTrialProjection(&EndsAboveFromSix);
  g_tried.clear();
  g_works = 1000;  // no premium period works
  Engine(9);
  Calculate(st_);
  for (int n : g_tried) EXPECT_LE(n, S().yearCount);
  EXPECT_EQ(S().payYears, S().yearCount);
  EXPECT_EQ(st_.Errors(), std::vector<std::string>{"2149 46 -"});
}

TEST_F(FullCalculation, BasisThirteenHasALoadFactorOfOne) {
  SERFIO_PutInteger(st_.Case(), kw::kBasisSource, 2);
  SERFIO_PutInteger(st_.Policy(), kw::kBasisCode, 13);
  Engine(9);
  Calculate(st_);
  EXPECT_EQ(S().basisCode, 13);
  EXPECT_DOUBLE_EQ(S().loadFactor, 1.0);
}

}  // namespace
}  // namespace lftest
