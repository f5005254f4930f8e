// One trial of the universal-life projection, no solve: a 100-year policy with monthly premiums, three funds,
// a term rider and a waiver, every year through the month loop. Reports the time per projection.
#include <benchmark/benchmark.h>

#include "EngineFixture.h"

namespace {

using namespace ulcalc;

void Limit(UlContext& cx, int y) {
  cx.PremiumLimitOfYear[y] = 12000.0;
  cx.MaximumExemptPremium[y] = 12000.0;
}

void Build(test::Engine& e) {
  UlContext& cx = e.cx;
  e.Policy(100);
  cx.PremiumModeCount = 12;
  for (int m = 1; m <= 12; ++m) cx.PaymentMonth[m] = 1;
  e.Coverage(1, 0, 250000.0, 2, 0.0);
  for (int k = 1; k <= 3; ++k)
    for (int p = 1; p <= kYears; ++p)
      cx.YrtRate[1][k][p] = cx.CoverageRate[1][k][p] = 0.5 + 0.002 * p * p;
  cx.CoverageFee[0] = 6.0;
  cx.CoverageFee[1] = 2.5;
  cx.NetLoadFactor = 0.94;
  cx.SurrenderChargeYears = 9;
  for (int d = 1; d <= 9; ++d) cx.SurrenderChargePercent[d] = 100.0 - 10.0 * (d - 1);
  for (int d = 0; d < 16; ++d) cx.NcpiFactors[1][d] = 100.0 + 5.0 * d;
  for (int d = 16; d < kYears; ++d) cx.NcpiByAge[1][d] = 100.0 + 5.0 * d;
  e.Funds(0.02, {{0.5, 0.05}, {0.3, 0.04}, {0.2, 0.03}});
  for (int y = 0; y < kYears; ++y) {
    cx.PlannedPremium[y] = 3000.0;
    cx.DeathBenefitOption[y] = 2;
    cx.TaxRate[y] = 40.0;
  }
  cx.Stages.PremiumLimit = Limit;
  TermRider& r = e.AddTermRider();
  r.Person = 1;
  r.Years = r.LastYear = 30;
  r.Amount = 100000.0;
  for (int y = 0; y < kYears; ++y) r.Rate[y] = 0.8 + 0.01 * y;
  WaiverRider& w = e.AddWaiver();
  w.SubKind = 0;
  w.Person = 1;
  w.Years = w.LastYear = 65;
  w.Units = 1.0;
  for (int y = 0; y < kYears; ++y) w.Rate[y] = 4.0;
}

void Projection(benchmark::State& state) {
  test::Engine e;
  Build(e);
  for (auto _ : state) {
    e.Project(100);
    benchmark::DoNotOptimize(e.cx.AccountValue[100]);
  }
  state.counters["years"] = e.cx.CurrentYear;
  state.counters["lapsed"] = e.cx.Lapsed;
}
BENCHMARK(Projection)->Unit(benchmark::kMicrosecond);

}  // namespace
