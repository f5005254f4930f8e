// A whole trial over the projection fixture: a policy with its rates and funds, the premium stages installed, a
// result store, and the solver's trial block for it.
#pragma once

#include <memory>
#include <vector>

#include "ProjectionFixture.h"
#include "PremiumStages.h"
#include "ResultStoreKit.h"
#include "TrialBlock.h"
#include "Trials.h"

namespace kit {

// A year vector with codes: values[k] and codes[k] from the base date at period k (the last ones hold on).
inline HVector CodedVector(LONG base, std::vector<double> values, std::vector<int> codes = {}) {
  HVector v = VecCreate(2, 1, 0);
  VecSetRetrospectionOpt(v, 2);
  VecSetProspectionOpt(v, 2);
  for (size_t k = 0; k < values.size(); ++k) VecSetValP(v, base, 1, int(k), values[k], k < codes.size() ? codes[k] : 0);
  return v;
}

struct Trial : ResultContext<projtest::Engine> {
  TrialBlock block{};
  std::vector<HVector> vectors;

  // A man of 40 with 100,000 of level cover at 3.6 per thousand, one fund at 4 percent, side funds at 2 percent.
  explicit Trial(int years, double premium = 2400.0) : ResultContext(years) {
    using namespace NUL;
    engine.Coverage(1, 40, 100000.0, 2, 3.6);
    cx.CoverageIssueAge[1] = cx.InsuredAge[1] = 40;
    cx.CoverageFee[0] = 5.0;
    cx.CoverageFee[1] = 2.0;
    cx.NetLoadFactor = 0.95;
    cx.MinimumFace = 50000.0;
    cx.MaximumFace = 25000000.0;
    cx.PremiumMode = 1;
    cx.PremiumLimitRule = 1;
    cx.PremiumLimitPercent = 1.0;
    for (int d = 1; d <= 9; ++d) cx.SurrenderChargePercent[d] = 100.0 - 10.0 * d;
    cx.SurrenderChargeYears = 9;
    cx.Trial.SetUpFundAccounts = [](UlContext& c) {
      for (int f = 0; f < c.FundSlotCount; ++f) c.FundBalance[f] = 0.0;
    };
    engine.Funds(0.02, {{1.0, 0.04}});
    // Exempt-test rates that grow by duration: the maximum premium stays well above the premium.
    for (auto& sex : cx.EtpSingleGrid)
      for (auto& risk : sex)
        for (auto& age : risk)
          for (int i = 0; i < kYears; ++i) age[i] = 30.0 * (i + 1);
    InstallPremiumStages(cx);
    block.startDate = block.fromDate = block.runStart = policy;
    block.endDate = block.runEnd = AdjustJulianByModPeriods(policy, years, 1);
    block.resultSet = 1;
    block.kw103 = 1;
    block.object0 = Keep(CodedVector(policy, {premium}));
    block.object8 = Keep(CodedVector(policy, {100000.0}));
    block.object14 = Keep(CodedVector(policy, {0.0}, {1}));
    block.vector197 = Keep(CodedVector(policy, {40.0}));
  }
  ~Trial() {
    for (HVector v : vectors) VecDestroy(v);
  }
  HVector Keep(HVector v) {
    vectors.push_back(v);
    return v;
  }
  void Run() { NUL::CalcTrial(cx, block); }
  std::vector<double> Result(int set, int field, int n) const {
    return ResultStore::Values(SERFIO_GetVector(store.result(set), field), n);
  }
};

}  // namespace kit
