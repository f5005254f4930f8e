// A model of the life projection's rules written apart from the engine: the base plan's premium build, its mode
// loading, the commissions and the death benefit of a fixture policy with no riders, year by year from the
// rates the calculation loaded, against the results the engine left in the store. Agreement is to the cent.
#include <cmath>

#include "LifeFixture.h"

namespace lftest {
namespace {

double Cent(double x) { return std::floor((x + 0.005 + 0.00000001) * 100) / 100; }

struct ModelYear {
  double annual, cumulative, commission, deathBenefit;
};

// The plain base plan: premium = cents(face x rate / 1000), loaded with the fee for the mode, paid p times.
std::vector<ModelYear> Model(const EngineState& s) {
  std::vector<ModelYear> years(s.yearCount + 1);
  const double m = s.modalFactor, F = s.loadFactor, fee = s.policyFee, face = s.rawFirstFace;
  const int p = s.paymentsPerYear;
  double cumulative = 0;
  for (int y = 1; y < s.yearCount; ++y) {
    ModelYear& out = years[y];
    double annual = 0, commission = 0;
    if (y < s.premiumYears) {
      const double rate = s.rateBlock->basePremium[y];
      const double premium = Cent(face * rate / 1000);
      if (premium > 0) {
        const double load = Cent((F - 1) * (premium + fee));
        const double modal = Cent((load + premium + fee) * m);
        annual = p * modal;
        commission = Cent(p * s.commissionBlock->baseCommission[y] / 100 * modal);
      }
    }
    cumulative += annual;
    out = {annual, cumulative, commission, face};
  }
  return years;
}

class RulesModel : public LifeTest {
 protected:
  static double At(HSCINSTANCE i, int kw, int year) {
    HVector v = i ? SERFIO_GetVector(i, kw) : nullptr;
    return v ? VecLLGetValI(v, year - 1) : -1;
  }
};

TEST_F(RulesModel, PlainPoliciesAgreeWithTheModelToTheCent) {
  struct Fixture {
    int code, age, mode;
    double face;
  } const fixtures[] = {{9, 40, 1, 250000}, {9, 55, 7, 400000}, {8, 30, 5, 1000000}, {10, 45, 3, 300000},
                        {5, 35, 1, 250000}};
  for (const Fixture& f : fixtures) {
    Store st;
    st.Person(f.age);
    st.Policy(f.face);
    SERFIO_PutInteger(st.Case(), kw::kPaymentMode, f.mode);
    st.Add(kw::kPolicySC);
    st.Add(kw::kDepositSC);
    RateRecorder::Get().real = true;
    Engine(f.code);
    Calculate(st);
    const EngineState& s = S();
    ASSERT_GT(s.yearCount, 2) << f.code;
    const auto model = Model(s);
    HSCINSTANCE r = st.At(kw::kResultSC);
    HSCINSTANCE d = st.At(258);
    // The years the trial ran: to the end of the run or the year before maturity.
    for (int y = 1; y <= std::min(s.yearCount - 1, s.lastTrialYear); ++y) {
      EXPECT_NEAR(At(r, 234, y), model[y].annual, 0.005) << f.code << " year " << y;
      EXPECT_NEAR(At(d, 174, y), model[y].cumulative, 0.005) << f.code << " year " << y;
      EXPECT_NEAR(At(d, 367, y), model[y].commission, 0.005) << f.code << " year " << y;
      EXPECT_NEAR(At(r, 209, y), model[y].deathBenefit, 0.005) << f.code << " year " << y;
    }
    EXPECT_GT(model[1].annual, 0) << f.code;
    S().didu = nullptr;
  }
}

}  // namespace
}  // namespace lftest
