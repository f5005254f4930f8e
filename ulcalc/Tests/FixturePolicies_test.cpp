// Small policies projected for three years and checked against the model of the rules (RulesModel.h): on rates
// set here, and on the sample product's own rates read by the engine from the sample rate files.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "ProjectionFixture.h"
#include "RulesModel.h"
#include "TrialBlock.h"

namespace projtest {
namespace {

constexpr int kAge = 40;
const double kSurrenderPercent[] = {0, 100, 90, 80, 70, 60, 50, 40, 30, 20};

// The premium limit does not bind; the maximum premium of the commissions is the policy's.
double gMaximum = 5000.0;
void MaximumPremium(UlContext& cx, int y) {
  cx.PremiumLimitOfYear[y] = 1e12;
  cx.MaximumExemptPremium[y] = gMaximum;
}

// The policy's schedules and riders in a context whose rates are set.
void Schedule(UlContext& cx, const ModelPolicy& s) {
  cx.ScheduledFace[1][1] = cx.RequestedFace[1][1] = s.face;
  for (int y = 0; y <= 3; ++y) {
    cx.PlannedPremium[y] = s.premium[std::max(1, y)];
    cx.RequestedWithdrawal[y] = s.withdrawal[y];
    cx.DeathBenefitOption[y] = s.option;
    if (s.withdrawal[y] > 0.0) cx.WithdrawalsZiruruvited = 1;
  }
  gMaximum = s.maximum;
  // The model covers the projection with a premium limit of its own; the other premium stages stay out.
  cx.Stages = {};
  cx.Stages.PremiumLimit = MaximumPremium;
}

// Level rates of 3.6 per thousand, fees of 5 and 2, a 5 % load, one fund at 4 %.
void Build(Engine& e, const ModelPolicy& s) {
  UlContext& cx = e.cx;
  e.Policy(60);
  e.Coverage(1, kAge, s.face, 1, 3.6);
  cx.CoverageFee[0] = 5.0;
  cx.CoverageFee[1] = 2.0;
  cx.NetLoadFactor = 0.95;
  cx.SurrenderChargeYears = 9;
  for (int d = 1; d <= 9; ++d) cx.SurrenderChargePercent[d] = kSurrenderPercent[d];
  for (int d = 0; d < 16; ++d) cx.NcpiFactors[1][d] = 150.0;
  e.Funds(0.02, {{1.0, 0.04}});
  UlWorkArea& w = *cx.Work;
  w.TargetRate[1][2][kAge] = 40.0;
  w.ExcessRate[1][kAge] = 3.0;
  w.CommissionRate[1][2][kAge] = 20.0;
  w.Ex1CommissionRate = 2.0;
  for (int i = 0; i < kYears; ++i) {
    w.Ex2CommissionRate[i] = 3.0;
    w.MpCommissionRate[i] = 5.0;
    w.AssCommissionRate[i] = 0.25;
  }
  w.CoiCommissionFactor = 0.1;
  Schedule(cx, s);
  if (s.rider.amount > 0.0) {
    TermRider& r = e.AddTermRider();
    r.person = 1;
    r.years = r.yearsLeft = s.rider.years;
    r.amount = s.rider.amount;
    for (int y = 0; y < kYears; ++y) {
      r.costRates[y] = s.rider.rate;
      r.commissionRates[y] = s.rider.commission;
    }
    for (int d = 0; d < 16; ++d) r.ncpiFactors[d] = s.rider.ncpi;
  }
}

// Years 1 ... 3 of the projection against the model's.
void Compare(UlContext& cx, const ModelPolicy& s) {
  RulesModel model(cx, s);
  for (int y = 1; y <= 3; ++y) {
    cx.CurrentYear = y;
    CalcPolicyYear(cx, y);
    const ModelYear& want = model.Run(y);
    SCOPED_TRACE("year " + std::to_string(y));
    ASSERT_FALSE(want.lapsed);
    EXPECT_FALSE(cx.Lapsed);
    EXPECT_DOUBLE_EQ(cx.AccountValue[y], want.av);
    EXPECT_DOUBLE_EQ(cx.SurrenderValue[y], want.sv);
    EXPECT_NEAR(cx.PolicyACB[y], want.acb, 1e-9);
    EXPECT_DOUBLE_EQ(cx.Commission.total[y], want.commission);
    EXPECT_DOUBLE_EQ(cx.CoverageFace[1][y], want.face);
  }
}

void CompareBuilt(const ModelPolicy& s) {
  Engine e;
  Build(e, s);
  Compare(e.cx, s);
}

TEST(FixturePolicies, OptionOneLevelFaceAmount) { CompareBuilt(ModelPolicy{}); }

TEST(FixturePolicies, OptionTwoFacePlusAccount) {
  ModelPolicy s;
  s.option = 2;
  CompareBuilt(s);
}

TEST(FixturePolicies, TermRiderChargedAndCommissioned) {
  ModelPolicy s;
  s.rider = ModelRider{50000.0, 2.0, 100.0, 30.0};
  CompareBuilt(s);
}

TEST(FixturePolicies, WithdrawalGrossedUpForTheSurrenderCharge) {
  ModelPolicy s;
  s.withdrawal[2] = 1000.0;
  CompareBuilt(s);
}

TEST(FixturePolicies, PremiumAboveTheMaximumEarnsTheExcessRate) {
  ModelPolicy s;
  s.premium[2] = s.premium[3] = 7000.0;
  CompareBuilt(s);
}

TEST(FixturePolicies, OptionTwoLapsesInTheSecondYear) {
  ModelPolicy s;
  s.option = 2;
  s.premium[1] = 600.0;
  s.premium[2] = s.premium[3] = 0.0;
  Engine e;
  Build(e, s);
  RulesModel model(e.cx, s);
  e.Project(3);
  const ModelYear& first = model.Run(1);
  const ModelYear& second = model.Run(2);
  ASSERT_TRUE(second.lapsed);
  EXPECT_DOUBLE_EQ(e.cx.AccountValue[1], first.av);
  EXPECT_TRUE(e.cx.Lapsed);
  EXPECT_EQ(e.cx.LapseYear, 2);
  EXPECT_EQ(e.cx.LapseMonth, second.lapseMonth);
  EXPECT_DOUBLE_EQ(e.cx.SurrenderValue[2], 0.0);
  EXPECT_DOUBLE_EQ(e.cx.AccountValue[2], 0.0);
  EXPECT_EQ(e.cx.CurrentYear, 2);  // the driver stops after the lapse year
}

// ---- On the sample product's rates: a man of 45 on a yearly-renewable coverage of 250,000, decoded by the
// engine from a store over the sample banks and rate files.
class SampleRates : public ultest::EngineTest {
 protected:
  UlContext& Decoded() {
    UlContext& cx = Engine(21, nullptr);  // RATEIO over the sample rate files
    ultest::SingleLifePolicy(st_, 45);
    HSCINSTANCE funds = st_.At(kw::kFundsSC, 1);  // the bank's own first instance
    SERFIO_PutInteger(funds, kw::kFundCode, 12);
    SERFIO_PutRealNum(funds, kw::kFundAllocation, 100.0);
    SERFIO_PutRealNum(funds, kw::kFundRate, 5.0);
    SERFIO_PutInteger(funds, kw::kFundYears, 99);
    SERFIO_PutRealNum(funds, kw::kFundLaterRate, 5.0);
    BeginCalculation(cx, st_.s);
    TrialBlock block{};
    block.startDate = cx.PolicyDate;
    block.endDate = AdjustJulianByModPeriods(cx.PolicyDate, 20, 1);
    block.resultSet = 1;
    cx.TrialMode = -1;  // the trial entry sets the trial up and projects nothing: the test runs the years
    ModEntry<24>(Chain().modules[0])(Chain().modules[0].handle, &block);
    cx.PremiumModeCount = 1;
    cx.PaymentMonth[1] = 1;
    cx.LapseYear = cx.ProgramLapseYear = cx.LastYear + 1;
    return cx;
  }
  ultest::Store st_;
};

TEST_F(SampleRates, OptionOneOnTheSampleRates) {
  UlContext& cx = Decoded();
  ASSERT_EQ(cx.LastYear, 20);
  ASSERT_EQ(cx.CoverageRateKind[1], 2);
  ASSERT_GT(cx.CoverageRate[1][2][1], 0.0);
  ASSERT_NE(cx.CoverageRate[1][2][1], cx.CoverageRate[1][2][3]);  // yearly renewable: by attained age
  ModelPolicy s;
  s.face = 250000.0;
  s.premium[1] = s.premium[2] = s.premium[3] = 3000.0;
  Schedule(cx, s);
  Compare(cx, s);
}

TEST_F(SampleRates, OptionTwoOnTheSampleRates) {
  UlContext& cx = Decoded();
  ModelPolicy s;
  s.option = 2;
  s.face = 250000.0;
  s.premium[1] = s.premium[2] = s.premium[3] = 3000.0;
  Schedule(cx, s);
  Compare(cx, s);
}

}  // namespace
}  // namespace projtest
