// Four small policies projected for three years and checked against a model of the rules written here: one
// level-rate coverage, one investment fund, annual premiums without a premium limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ProjectionFixture.h"

namespace projtest {
namespace {

double R2(double x) { return std::floor((x + 0.005 + 0.00000001) * 100.0) / 100.0; }
double R5(double x) { return std::floor((x + 0.000005 + 0.00000001) * 100000.0) / 100000.0; }
double W(double x) { return std::floor(x + 0.5 + 0.00000001); }

// The policy every fixture shares.
constexpr int kAge = 40;
constexpr double kFace = 100000.0;
constexpr double kRate = 3.6;  // per thousand a year, every band and position
constexpr double kPolicyFee = 5.0, kCoverageFee = 2.0;
constexpr double kLoad = 0.95;
constexpr double kFundRate = 0.04;
constexpr double kNcpi = 150.0;  // per 100,000
constexpr double kMaximum = 5000.0;
const double kSurrenderPercent[] = {0, 100, 90, 80, 70, 60, 50, 40, 30, 20};

struct Rider {
  double amount = 0.0, rate = 0.0, ncpi = 0.0, commission = 0.0;
};

struct Policy {
  int option = 1;
  double premium[4] = {0, 2400, 2400, 2400};
  double withdrawal[4] = {0, 0, 0, 0};
  Rider rider;
};

void MaximumPremium(UlContext& cx, int y) {
  cx.PremiumLimitOfYear[y] = 1e12;
  cx.MaximumExemptPremium[y] = kMaximum;
}

void Build(Engine& e, const Policy& s) {
  UlContext& cx = e.cx;
  e.Policy(60);
  e.Coverage(1, kAge, kFace, 1, kRate);
  cx.CoverageFee[0] = kPolicyFee;
  cx.CoverageFee[1] = kCoverageFee;
  cx.NetLoadFactor = kLoad;
  cx.SurrenderChargeYears = 9;
  for (int d = 1; d <= 9; ++d) cx.SurrenderChargePercent[d] = kSurrenderPercent[d];
  for (int d = 0; d < 16; ++d) cx.NcpiFactors[1][d] = kNcpi;
  e.Funds(0.02, {{1.0, kFundRate}});
  for (int y = 1; y <= 3; ++y) {
    cx.PlannedPremium[y] = s.premium[y];
    cx.RequestedWithdrawal[y] = s.withdrawal[y];
    cx.DeathBenefitOption[y] = s.option;
    if (s.withdrawal[y] > 0.0) cx.WithdrawalsZiruruvited = 1;
  }
  cx.PlannedPremium[0] = s.premium[1];
  cx.Work->TargetRate[1][2][kAge] = 40.0;
  cx.Work->ExcessRate[1][kAge] = 3.0;
  cx.Work->CommissionRate[1][2][kAge] = 20.0;
  cx.Work->Ex1CommissionRate = 2.0;
  for (int i = 0; i < kYears; ++i) {
    cx.Work->Ex2CommissionRate[i] = 3.0;
    cx.Work->MpCommissionRate[i] = 5.0;
    cx.Work->AssCommissionRate[i] = 0.25;
  }
  cx.Work->CoiCommissionFactor = 0.1;
  cx.Stages.PremiumLimit = MaximumPremium;
  if (s.rider.amount > 0.0) {
    TermRider& r = e.AddTermRider();
    r.person = 1;
    r.years = r.yearsLeft = 10;
    r.amount = s.rider.amount;
    for (int y = 0; y < kYears; ++y) {
      r.costRates[y] = s.rider.rate;
      r.commissionRates[y] = s.rider.commission;
    }
    for (int d = 0; d < 16; ++d) r.ncpiFactors[d] = s.rider.ncpi;
  }
}

struct Year {
  double av = 0, sv = 0, acb = 0, commission = 0, face = 0, db = 0;
  bool lapsed = false;
  int lapseMonth = 0;
};

// The rules for this policy, month by month.
struct Model {
  Policy s;
  double fund = 0, netPaid = 0, acb = 0, units = kFace / 1000.0, face = kFace, base = 0;
  double t1 = 0;  // the first year's commissionable premium
  bool lapsed = false;
  Year years[4];

  explicit Model(const Policy& setup) : s(setup) {
    base = W((R5(kRate) * units + 12.0 * (kPolicyFee + kCoverageFee)) / kLoad);
  }

  double Charge(int y) const { return y <= 9 ? kSurrenderPercent[y] * base / 100.0 : 0.0; }

  void Run(int y) {
    Year& out = years[y];
    const double monthRate = std::pow(1.0 + kFundRate, 1.0 / 12.0) - 1.0;
    const double rider = s.rider.amount > 0.0 ? R2(s.rider.rate * s.rider.amount * 0.001) : 0.0;
    const double premium = s.premium[y];
    double coiYear = 0.0;
    for (int m = 1; m <= 12; ++m) {
      const bool wasLapsed = lapsed;
      if (m == 1 && !lapsed && premium > 0.0) {
        netPaid = R2(netPaid + premium);
        fund = R2(fund + premium * kLoad);
      }
      if (!lapsed) {
        const double H = units * 1000.0;
        const double G = R2(fund);
        const double atRisk = s.option == 1 ? std::max(0.0, (std::max(H, G) - G) * 0.001) : H * 0.001;
        const double coi = atRisk * (kRate / 12.0);
        coiYear += coi;
        fund = R2(fund - (kPolicyFee + kCoverageFee + rider / 12.0 + coi));
      }
      const double av = R2(fund);
      if (y > 1 && av < 0.0 && !lapsed) {
        lapsed = true;
        fund = 0.0;
      }
      if (!lapsed) fund = R2(fund + R2(monthRate * fund));
      if (y > 1 && R2(fund) < 0.0) lapsed = true;
      if (lapsed && !wasLapsed) out.lapseMonth = m;
    }
    const double av = lapsed ? 0.0 : R2(fund);
    const double sv = std::max(0.0, av - Charge(y));
    // Cost basis: the year's NCPI off, the year's deposits on.
    if (!lapsed) {
      const double H = units * 1000.0;
      const double db = s.option == 1 ? std::max(H, av) : H + av;
      double ncpi = (db - sv) * kNcpi / 100000.0;
      if (s.rider.amount > 0.0 && y <= 10) ncpi += s.rider.amount * s.rider.ncpi / 100000.0;
      acb -= R2(ncpi);
    }
    acb += R2(lapsed && out.lapseMonth == 0 ? 0.0 : premium);
    // Commissions.
    const double fees12 = 12.0 * (kPolicyFee + kCoverageFee);
    double commission = W(av * 0.25 / 100.0);
    if (s.rider.amount > 0.0) {
      const double riderPremium = R2(s.rider.rate / 1000.0 * s.rider.amount / (y == 1 ? kLoad : 1.0));
      const double riderCommission = W(s.rider.commission / 100.0 * riderPremium);
      commission += riderCommission;
      if (y == 1) commission += W(0.1 * riderCommission);
    }
    if (y == 1) {
      const double target = R2((R5(kRate) * units + fees12) / kLoad);
      t1 = (coiYear + fees12) / kLoad;
      const double room = std::max(0.0, std::min(kMaximum, premium) - target - t1);
      const double third = W(20.0 * room / 100.0);
      commission += W(40.0 * target / 100.0) + third + W(third * 0.1) + W((premium - target) * 2.0 / 100.0);
    } else {
      commission += W(std::min(kMaximum, premium) * 5.0 / 100.0) +
                    W(3.0 * std::max(0.0, premium - kMaximum) / 100.0);
    }
    out.commission = commission;
    out.lapsed = lapsed;
    // The withdrawal at the year end (side funds empty): gross-up for the surrender charge on the share taken.
    const double request = s.withdrawal[y];
    if (request > 0.0 && !lapsed) {
      const double charge = Charge(y);
      const double share = charge / av;
      const double gross = R2(request / (1.0 - share));
      const double taken = R2((1.0 - (av - charge) / av) * gross);
      const double net = R2(gross - taken);
      const double gain = std::max(0.0, R2(net * (1.0 - std::max(0.0, acb) / (av - charge))));
      acb = std::max(0.0, acb + R2(gain) - R2(net));
      base = R2(base - gross * base / av);  // one fund: fund value = account value
      fund = R2(fund - gross);
      netPaid = R2(netPaid - gross);
      face = R2(face - gross);
      units = R5(units - gross * 0.001);
    }
    out.av = lapsed ? 0.0 : R2(fund);
    out.sv = std::max(0.0, out.av - Charge(y));
    out.acb = acb;
    out.face = face;
  }
};

void Compare(const Policy& s, int years) {
  Engine e;
  Build(e, s);
  Model model(s);
  e.Project(years);
  for (int y = 1; y <= years; ++y) {
    model.Run(y);
    const Year& want = model.years[y];
    SCOPED_TRACE("year " + std::to_string(y));
    if (want.lapsed) {
      EXPECT_TRUE(e.cx.Lapsed);
      EXPECT_EQ(e.cx.LapseYear, y);
      EXPECT_DOUBLE_EQ(e.cx.SurrenderValue[y], 0.0);
      break;
    }
    EXPECT_FALSE(e.cx.Lapsed);
    EXPECT_DOUBLE_EQ(e.cx.AccountValue[y], want.av);
    EXPECT_DOUBLE_EQ(e.cx.SurrenderValue[y], want.sv);
    EXPECT_NEAR(e.cx.PolicyACB[y], want.acb, 1e-9);
    EXPECT_DOUBLE_EQ(e.cx.Commission.total[y], want.commission);
    EXPECT_DOUBLE_EQ(e.cx.CoverageFace[1][y], want.face);
  }
}

TEST(FixturePolicies, OptionOneLevelFaceAmount) { Compare(Policy{}, 3); }

TEST(FixturePolicies, OptionTwoFacePlusAccount) {
  Policy s;
  s.option = 2;
  Compare(s, 3);
}

TEST(FixturePolicies, TermRiderChargedAndCommissioned) {
  Policy s;
  s.rider = Rider{50000.0, 2.0, 100.0, 30.0};
  Compare(s, 3);
}

TEST(FixturePolicies, WithdrawalGrossedUpForTheSurrenderCharge) {
  Policy s;
  s.withdrawal[2] = 1000.0;
  Compare(s, 3);
}

TEST(FixturePolicies, OptionTwoLapsesInTheSecondYear) {
  Policy s;
  s.option = 2;
  s.premium[1] = 600.0;
  s.premium[2] = s.premium[3] = 0.0;
  Engine e;
  Build(e, s);
  e.Project(3);
  Model model(s);
  model.Run(1);
  model.Run(2);
  ASSERT_TRUE(model.years[2].lapsed);
  EXPECT_DOUBLE_EQ(e.cx.AccountValue[1], model.years[1].av);
  EXPECT_TRUE(e.cx.Lapsed);
  EXPECT_EQ(e.cx.LapseYear, 2);
  EXPECT_EQ(e.cx.LapseMonth, model.years[2].lapseMonth);
  EXPECT_DOUBLE_EQ(e.cx.SurrenderValue[2], 0.0);
  EXPECT_DOUBLE_EQ(e.cx.AccountValue[2], 0.0);
  EXPECT_EQ(e.cx.CurrentYear, 2);  // the driver stops after the lapse year
}

}  // namespace
}  // namespace projtest
