// The engine's results against the rules model (RulesModel.h) for fixture policies calculated through the chain on
// the sample rates: plain policies, riders with ratings, a joint plan, whole life and a deposit account, every
// year to the end of the run. Agreement is to the cent.
#include "LifeFixture.h"
#include "RulesModel.h"

namespace lftest {
namespace {

// Checks the engine's stored results against model::Policy and model::Account, which read the
// rates and coverage records of the same engine state. Each test fills a Store and runs it in one
// of two ways: Calculate does a full run, while SetUpAndTrial keeps the coverage records alive for
// tests whose model needs riders. Compare then reads the result vectors by keyword number, year by
// year. Because model and engine share the set-up, the tests also assert that the intended riders,
// loads and joint lives are present. Each store's run ends by clearing the state's didu pointer
// while the Store still exists.
class RulesModel : public LifeTest {
 protected:
  // Years count from 1 and vector entries from 0, so year 1 reads entry 0. A missing instance or
  // vector gives -1, which fails against a model value of zero instead of passing as one.
  static double At(HSCINSTANCE i, int kw, int year) {
    HVector v = i ? SERFIO_GetVector(i, kw) : nullptr;
    return v ? VecLLGetValI(v, year - 1) : -1;
  }
  // The store calculated by a new engine of the product code on the sample rates.
  const EngineState& Calculate(Store& st, int code) {
    RateRecorder::Get().real = true;
    Engine(code);
    // The qualifier is needed: the two-argument Calculate of this class hides the one-argument one
    // it inherits.
    LifeTest::Calculate(st);
    return S();
  }
  // Every year of the run, the summary (r) and detailed (d) records against the model.
  void Compare(const Store& st, const std::vector<model::Year>& model, const std::string& name) {
    const EngineState& s = S();
    HSCINSTANCE r = st.At(kw::kResultSC);
    HSCINSTANCE d = st.At(258);
    ASSERT_NE(d, nullptr) << name;
    // The model fills years below yearCount, so yearCount - 1 is its last usable year; a trial
    // that ends sooner shortens the comparison.
    const int last = std::min(s.yearCount - 1, s.lastTrialYear);
    // Without this a run of no years would pass with nothing compared.
    ASSERT_GT(last, 2) << name;
    EXPECT_GT(model[1].annual, 0) << name;
    for (int y = 1; y <= last; ++y) {
      const model::Year& m = model[y];
      const std::string at = name + " year " + std::to_string(y);
      // Half a cent absorbs floating-point noise, while a difference of one whole cent still
      // fails.
      EXPECT_NEAR(At(r, 234, y), m.annual, 0.005) << at;
      EXPECT_NEAR(At(d, 174, y), m.cumulative, 0.005) << at;
      EXPECT_NEAR(At(d, 181, y), m.riderAnnual, 0.005) << at;
      EXPECT_NEAR(At(d, 183, y), m.benefitAnnual, 0.005) << at;
      EXPECT_NEAR(At(d, 367, y), m.baseCommission, 0.005) << at;
      EXPECT_NEAR(At(d, 368, y), m.riderCommission, 0.005) << at;
      EXPECT_NEAR(At(d, 370, y), m.totalCommission, 0.005) << at;
      // The model's death benefit leaves out the deposit account, so the engine's own account
      // value for the year (102) is added before comparing.
      EXPECT_NEAR(At(r, 209, y), m.deathBenefit + At(r, 102, y), 0.005) << at;  // with the deposit account
      EXPECT_NEAR(At(d, 353, y), m.guaranteedCash, 0.005) << at;
    }
  }
  // The set-up of a calculation and one trial of 40 years: the coverage records stay for the model to read (a
  // full calculation gives them back at its end).
  const EngineState& SetUpAndTrial(Store& st, int code, double face) {
    RateRecorder::Get().real = true;
    Engine(code);
    SetUpOnly(st);
    Trial t(40, {face});
    CalcTrial(S(), t.block);
    return S();
  }
  // Adds a deposit instance besides setting the mode, so the tests call it once for each store.
  void Mode(Store& st, int mode) {
    SERFIO_PutInteger(st.Case(), kw::kPaymentMode, mode);
    st.Add(kw::kDepositSC);
  }
  // Basis 5: the second premium load of codes 5 to 7 and 10 (a mode load factor above 1).
  void Basis5(Store& st) {
    // The basis takes two entries, one in the case and one in the policy instance; the tests
    // therefore call this after st.Policy(face).
    SERFIO_PutInteger(st.Case(), kw::kBasisSource, 2);
    SERFIO_PutInteger(st.Policy(), kw::kBasisCode, 5);
  }
};

// With no riders or waivers the model charges nothing once the premium years are over, not even
// the policy fee, so these fixtures also check that the engine's premium stops there.
TEST_F(RulesModel, PlainPoliciesAgreeWithTheModelToTheCent) {
  struct Fixture {
    int code, age, mode;
    double face;
    bool basis5;
  } const fixtures[] = {{9, 40, 1, 250000, false}, {9, 55, 7, 400000, false}, {8, 30, 5, 1000000, false},
                        {10, 45, 3, 300000, true}, {5, 35, 1, 250000, true},  {6, 40, 7, 80000, true},
                        {7, 30, 1, 150000, false}};
  for (const Fixture& f : fixtures) {
    Store st;
    st.Person(f.age);
    st.Policy(f.face);
    Mode(st, f.mode);
    if (f.basis5) Basis5(st);
    const EngineState& s = Calculate(st, f.code);
    // Shows that the fixture reached the loading it is meant for. With a factor of 1 the model
    // adds nothing; with 1.05 a premium of 200 becomes 200 + 10 = 210.
    EXPECT_EQ(s.loadFactor > 1, f.basis5) << f.code;
    Compare(st, model::Policy(s), "code " + std::to_string(f.code));
    S().didu = nullptr;
  }
}

TEST_F(RulesModel, RidersWithRatingsAgreeWithTheModelToTheCent) {
  struct Fixture {
    int code, age, mode;
    bool basis5;
  } const fixtures[] = {{9, 40, 1, false}, {9, 40, 7, false}, {5, 35, 3, true}, {5, 30, 7, true}, {8, 38, 5, false}};
  for (const Fixture& f : fixtures) {
    Store st;
    st.Person(f.age);
    st.Policy(250000);
    Mode(st, f.mode);
    if (f.basis5) Basis5(st);
    st.Coverage(1, 1, 100000);  // ADB
    // The model adds the ADB rating as a percentage of the base premium: at 50, a base of 80.00
    // becomes 120.00.
    SERFIO_PutRealNum(st.At(kw::kCoverageSC, 1), kw::kRating, 50);
    st.Coverage(12, 1, 50000);  // GIB
    HSCINSTANCE t20 = st.Coverage(18, 1, 150000, 1);
    SERFIO_PutRealNum(t20, kw::kRating, 2.5);  // flat extra per thousand
    SERFIO_PutInteger(t20, kw::kTableRating, 5000);
    // Unequal years make a shifted year index visible: on 150,000 the extra is 450 at 3 per
    // thousand and 225 at 1.5.
    Store::Yearly(t20, kw::kTempExtra, {3, 3, 1.5});
    SERFIO_PutInteger(t20, kw::kRiderOption, 3);
    SERFIO_PutInteger(st.Coverage(18, 1, 200000, 2), kw::kRiderOption, 2);
    st.Coverage(18, 1, 75000, 3);
    // The model reads the ADB, GIB and rider records after the run, so a full calculation, which
    // gives them back, would not do here.
    const EngineState& s = SetUpAndTrial(st, f.code, 250000);
    const std::string name = "code " + std::to_string(f.code) + " mode " + std::to_string(f.mode);
    EXPECT_EQ(s.loadFactor > 1, f.basis5) << name;
    // A rider refused in the set-up would be absent from both engine and model, and the comparison
    // would still agree; hence the count. The message allows for an empty error list, since the
    // count can be wrong without an error.
    ASSERT_EQ(s.baseRiderCount, 3) << name << ": " << (st.Errors().empty() ? "" : st.Errors()[0]);
    ASSERT_TRUE(s.adb[0].active && s.gib[0].active) << name;
    EXPECT_TRUE(st.Errors().empty()) << name << ": " << st.Errors()[0];
    const auto model = model::Policy(s);
    EXPECT_GT(model[1].riderAnnual, 0) << name;
    EXPECT_GT(model[1].benefitAnnual, 0) << name;
    EXPECT_GT(model[1].riderCommission, 0) << name;
    Compare(st, model, name);
    S().didu = nullptr;
  }
}

TEST_F(RulesModel, CriticalIllnessRidersAgreeWithTheModelToTheCent) {
  struct Fixture {
    int code, mode, flags, returnFlags;
  } const fixtures[] = {{9, 1, 2 | 2048, 1024}, {9, 7, 8 | 512, 1024 | 16384}, {11, 3, 1 | 512, 0}, {5, 1, 2, 1024}};
  for (const Fixture& f : fixtures) {
    Store st;
    st.Person(40);
    st.Policy(250000);
    Mode(st, f.mode);
    // Cover flags and return-of-premium flags travel in one number; the check of returnFlags below
    // confirms that the set-up separates them again.
    HSCINSTANCE ci = st.Coverage(28, 1, 60000, f.flags | f.returnFlags);
    SERFIO_PutRealNum(ci, kw::kRating, 1.5);
    SERFIO_PutInteger(ci, kw::kTableRating, 2500);
    const EngineState& s = SetUpAndTrial(st, f.code, 250000);
    const std::string name = "code " + std::to_string(f.code) + " flags " + std::to_string(f.flags | f.returnFlags);
    ASSERT_EQ(s.baseCICount, 1) << name << ": " << (st.Errors().empty() ? "" : st.Errors()[0]);
    EXPECT_EQ(s.baseCI[0]->returnFlags, f.returnFlags) << name;
    const auto model = model::Policy(s);
    EXPECT_GT(model[1].benefitAnnual, 0) << name;
    // On codes 9 and 5 flag 1024 adds the rider premiums paid so far to the death benefit, up to
    // the rider's amount. With 12 payments of 100 a year, year 2 adds 12 x (100 + 100) = 2,400.
    if (f.returnFlags & 1024) {
      EXPECT_GT(model[2].deathBenefit, s.face[2]) << name;
    }
    Compare(st, model, name);
    S().didu = nullptr;
  }
}

TEST_F(RulesModel, AJointPlanAgreesWithTheModelToTheCent) {
  for (int code : {8, 9}) {
    Store st;
    st.Person(45);
    st.Person(41, 101, true, true);
    st.Policy(500000);
    Mode(st, 7);
    SERFIO_PutInteger(st.Policy(), kw::kJointType, 2);
    const EngineState& s = Calculate(st, code);
    // If the set-up had not made the policy joint, the model would take its single-life branch too
    // and the two could agree without testing the joint premium.
    ASSERT_TRUE(s.joint) << code;
    // Both lives' rates are scaled by the joint factor, a percentage. On 500,000 with rates 3 and
    // 2 and a factor of 90, the premium is 1,350 + 900 = 2,250.
    ASSERT_GT(s.rateBlock->secondPremium[1], 0) << code;
    ASSERT_GT(s.rateBlock->jointFactor, 0) << code;
    Compare(st, model::Policy(s), "joint code " + std::to_string(code));
    S().didu = nullptr;
  }
}

TEST_F(RulesModel, WholeLifeAgreesWithTheModelToTheCent) {
  struct Fixture {
    int code, age, mode;
    double face;
  } const fixtures[] = {{18, 40, 1, 100000}, {18, 30, 7, 20000}, {19, 50, 3, 250000}, {23, 35, 1, 150000}};
  for (const Fixture& f : fixtures) {
    Store st;
    st.Person(f.age);
    st.Policy(f.face);
    Mode(st, f.mode);
    const EngineState& s = Calculate(st, f.code);
    const std::string name = "code " + std::to_string(f.code) + " face " + std::to_string(f.face);
    const auto model = model::Policy(s);
    // Guarantees that the cash value comparison is not just zero against zero.
    EXPECT_GT(model[10].guaranteedCash, 0) << name;
    Compare(st, model, name);
    S().didu = nullptr;
  }
}

TEST_F(RulesModel, TheFiveSampleProposalsAgreeWithTheModelToTheCent) {
  for (const auto& [name, code] :
       {std::pair{"LFKRV", 5}, {"LFTERM", 9}, {"LFJOINT", 8}, {"LFCI", 11}, {"LFWL", 18}}) {
    Store st;
    ASSERT_NE(DIDU_ReadDIDUFile(st.s, (SampleData() + name + ".SRF").c_str()), nullptr);
    Calculate(st, code);
    // The records again, as the calculation set them up (it gives them back at its end), and the rates of its
    // trials.
    SetUpOnly(st);
    LoadTrialRates(S());
    ASSERT_GT(S().yearCount, 10) << name;
    const auto model = model::Policy(S());
    // ADB and GIB premiums are kept in riderAnnual, so the code 5 sample, which has an ADB, still
    // shows no benefit premium.
    EXPECT_EQ(model[1].benefitAnnual > 0, code == 8 || code == 11 || code == 18) << name;  // riders of each
    EXPECT_EQ(S().hasWaiver != 0, code == 5) << name;
    EXPECT_EQ(S().joint != 0, code == 8) << name;
    // The stored results come from the full calculation above, the model from the second set-up of
    // the same store.
    Compare(st, model, name);
    S().didu = nullptr;
  }
}

TEST_F(RulesModel, ADepositAccountAgreesWithTheModelToTheCent) {
  // A term policy with riders; deposits for eight years (kind 3) and the premium offset from year 6.
  Store st;
  st.Person(40);
  st.Policy(250000);
  Mode(st, 1);
  st.Coverage(1, 1, 100000);
  st.Coverage(18, 1, 100000, 2);
  RateRecorder::Get().real = true;
  Engine(9);
  SetUpOnly(st);
  EngineState& s = S();
  // SetUpOnly runs no trial, so the trial's switches are set by hand before CalcTrial.
  s.solveRequested = 1;
  s.trialBlock->depositKind = 3;
  s.trialBlock->withdrawalsPresent = 0;
  const int years = 30;
  std::vector<double> premiums(years, 1), deposits(years, 0), rates(years, 0);
  for (int y = 5; y < years; ++y) premiums[y] = 0;  // offset from year 6
  for (int y = 0; y < 8; ++y) deposits[y] = 3000;
  // Percentages here, whereas the model's Account multiplies by 1 + interest and so reads
  // fractions. Entries 0 to 9 are years 1 to 10; the lower rate starts in year 11.
  for (int y = 0; y < years; ++y) rates[y] = y < 10 ? 5.25 : 4;
  Trial t(years, {250000}, {}, premiums);
  t.block.object1 = t.Make(deposits, {});
  t.block.object11 = t.Make(rates, {});
  CalcTrial(s, t.block);
  // The model takes its offset start from the state, so a wrong year would mislead both sides
  // alike unless it is pinned here.
  ASSERT_EQ(s.offsetStartYear, 6);
  const auto policy = model::Policy(s);
  // The same choice of premium years as in model::Policy. Account treats it as an exclusive end:
  // the last premium drawn is that of year P - 1.
  const int P = s.payYears > 0 ? s.payYears : s.premiumYearsCopy;
  // If nothing were taken off the deposits, year 1 would give 3,000 x 1.0525 = 3,157.50 and year 2
  // (3,157.50 + 3,000) x 1.0525 = 6,480.77.
  const auto account = model::Account(s, policy, s.offsetStartYear, P);
  HSCINSTANCE r = st.At(kw::kResultSC);
  HSCINSTANCE d = st.At(258);
  double drawn = 0;
  for (int y = 1; y <= s.lastTrialYear; ++y) {
    const model::AccountYear& a = account[y];
    const std::string at = "year " + std::to_string(y);
    EXPECT_NEAR(At(r, 102, y), a.value, 0.005) << at;
    EXPECT_NEAR(At(r, 216, y), a.drawn, 0.005) << at;
    EXPECT_NEAR(At(d, 167, y), a.interest, 0.005) << at;
    EXPECT_NEAR(At(d, 171, y), a.premiumDue, 0.005) << at;
    // Unlike Compare, this adds the model's account value, so the death benefit is checked without
    // help from the engine's figure.
    EXPECT_NEAR(At(r, 209, y), policy[y].deathBenefit + a.value, 0.005) << at;
    EXPECT_NEAR(At(r, 234, y), policy[y].annual, 0.005) << at;
    drawn += a.drawn;
  }
  // Deposits and offset overlap in years 6 to 8, so the 24,000 paid in has already borne three
  // premiums by then.
  EXPECT_GT(account[8].value, 20000);
  EXPECT_GT(drawn, 0);
  s.didu = nullptr;
}

}  // namespace
}  // namespace lftest
