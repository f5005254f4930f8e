// Whole calculations through the engine's entry points: the solver runs the trials of each trial mode and the
// results land in the store; the sample proposal's premium solve meets its goal.
#include "EngineFixture.h"
#include "ResultStore.h"
#include "Trials.h"

namespace {

using namespace ultest;

class Calculation : public EngineTest {
 protected:
  void Calculate(HDIDU store) {
    const ModModule& m = Chain().modules[0];
    ModEntry<22>(m)(m.handle, store);
  }
  std::vector<double> Vec(HSCINSTANCE i, INT kw, int n) {
    std::vector<double> out;
    HVector v = SERFIO_GetVector(i, kw);
    for (int k = 0; k < n; ++k) out.push_back(VecLLGetValI(v, k));
    return out;
  }
};

// A man of 45, 250,000 of cover, 3,000 a year into one fund at 5 percent.
void Proposal(Store& st, int trialMode) {
  SingleLifePolicy(st, 45);
  const LONG policy = PolicyDate();
  // The span the solver's trials run.
  SERFIO_PutJulian(st.Case(), 132, policy);
  SERFIO_PutJulian(st.Case(), 133, SERFIO_GetJulian(st.Case(), kw::kMaturityDate));
  Store::Yearly(st.Case(), 183, policy, {3000.0});
  Store::Yearly(st.Case(), kw::kCaseDeathBenefit, policy, {250000.0});
  Store::Yearly(st.Case(), 114, policy, {0.0}, {1});
  Store::Yearly(st.Case(), 197, policy, {40.0});
  HSCINSTANCE p = st.Proposal();
  SERFIO_PutInteger(p, kw::kTrialMode, trialMode);
  SERFIO_PutInteger(p, kw::kBisectionYear, 5);
  SERFIO_PutInteger(p, kw::kMarkedYears, 20);
  SERFIO_PutInteger(p, kw::kPremiumLimitRule, 1);
  SERFIO_PutRealNum(p, kw::kPremiumLimitPercent, 100.0);
  HSCINSTANCE funds = st.At(kw::kFundsSC);
  SERFIO_PutInteger(funds, 118, 12);
  SERFIO_PutRealNum(funds, 120, 100.0);
  SERFIO_PutRealNum(funds, 121, 5.0);
  SERFIO_PutInteger(funds, 122, 99);
  SERFIO_PutRealNum(funds, 123, 5.0);
}

TEST_F(Calculation, EveryTrialModeWritesTheResults) {
  for (int mode : {NUL::kTrialPlain, NUL::kTrialTwoPass, NUL::kTrialBisection, NUL::kTrialPlainTo100}) {
    SCOPED_TRACE(mode);
    Engine(21, nullptr);
    Store st;
    Proposal(st, mode);
    Calculate(st.s);
    ASSERT_EQ(SERFPEEK_NumSubClasses(st.s, kw::kResultSC), 1);
    ASSERT_EQ(SERFPEEK_NumSubClasses(st.s, kw::kSummarySC), 1);
    HSCINSTANCE r = st.At(kw::kResultSC), sum = st.At(kw::kSummarySC);
    const std::vector<double> account = Vec(r, 102, 20);
    for (int i = 0; i < 20; ++i) EXPECT_GT(account[i], 0.0) << "year " << i + 1;
    EXPECT_GT(account[19], account[9]);
    EXPECT_EQ(SERFIO_GetJulian(r, 105), PolicyDate());
    EXPECT_EQ(SERFIO_GetJulian(r, 106), AdjustJulianByModPeriods(PolicyDate(), 55, 1));
    double x = 0;
    EXPECT_GT(*SERFIO_GetRealNum(r, 177, &x), 0.0);  // the minimum premium
    EXPECT_GT(*SERFIO_GetRealNum(r, 179, &x), 0.0);  // the first year's maximum exempt premium
    EXPECT_EQ(Vec(sum, 792, 3), (std::vector<double>{1, 2, 3}));
    EXPECT_GT(Vec(sum, 564, 1)[0], 0.0);
    if (mode == NUL::kTrialPlain || mode == NUL::kTrialPlainTo100) {
      EXPECT_NE(Vec(sum, 777, 1)[0], VEC_NO_VALUE) << "the IRR of the ziruruvited values";
    }
    if (mode == NUL::kTrialBisection) {
      EXPECT_TRUE(Cx().Trial.Search.finished);
      EXPECT_GE(*SERFIO_GetRealNum(r, 141, &x), 250000.0) << "the largest face at least the one asked for";
    }
    EXPECT_EQ(DIDU_ErrorListCount(st.s), 0);
    for (const std::string& box : Boxes()) ADD_FAILURE() << box;
  }
}

TEST_F(Calculation, TheSampleProposalSolvesItsPremium) {
  Engine(21, nullptr);
  Store st;
  AddPolicy(st);
  SERFIO_PutString(st.Case(), kw::kProductText, ("DIDU=" + SampleData() + "ULSOLVE.SRF").c_str());
  Calculate(st.s);
  HSCINSTANCE r = st.At(kw::kResultSC);
  ASSERT_NE(r, nullptr);
  // The goal: a cash value of 60,000 at the end of year 20, met within the solver's tolerance of 0.50.
  const double cash20 = Vec(r, 194, 20)[19];
  EXPECT_GE(cash20, 60000.0 - 0.5);
  EXPECT_LE(cash20, 60000.0 + 1.0);
  // The solved premium is level after year 1 (whose premium the exempt maximum holds) and paid every year.
  const std::vector<double> paid = Vec(r, 234, 20);
  EXPECT_GT(paid[1], 1000.0);
  for (int i = 2; i < 20; ++i) EXPECT_EQ(paid[i], paid[1]) << i;
  EXPECT_EQ(Cx().Trial.TrialsUnsettled, 0);
  for (const std::string& box : Boxes()) ADD_FAILURE() << box;
}

}  // namespace
