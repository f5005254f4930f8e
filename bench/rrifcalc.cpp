// The retirement-income-fund projection: the three runs of the proposal side (rate shifts 0, -0.01 and +0.01)
// of each sample plan, over the sample plan data.
#include <benchmark/benchmark.h>

#include <fstream>
#include <stdexcept>
#include <iterator>
#include <string>

#include "RRIFPlanXML.h"
#include "rrifcalc.h"

namespace {

NRRIF::CRRIF LoadPlan(const char* name) {
  std::ifstream in(std::string(PLN_SAMPLE_SRC) + "/" + name + ".xml", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  NRRIF::CRRIF plan;
  std::string error;
  if (!ReadPlanXML(text, plan, error)) throw std::runtime_error(error);
  return plan;
}

void ThreeProjections(benchmark::State& state, const char* name) {
  NRRIF::CRRIF plan = LoadPlan(name);
  Crrifcalc engine(plan, PLN_SAMPLE_RATES);
  engine.Calc(0);  // the plan data is read once per engine
  size_t events = 0;
  for (auto _ : state) {
    for (double shift : {0.0, -0.01, 0.01}) {
      engine.ClearResults();
      engine.Calc(shift);
      events += engine.results.size();
    }
    benchmark::DoNotOptimize(engine.results.data());
  }
  const double trials = static_cast<double>(state.iterations()) * 3;
  state.counters["trials"] = benchmark::Counter(3);
  state.counters["per_trial"] = benchmark::Counter(trials, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["events"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(ThreeProjections, RFRRIF, "RFRRIF")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ThreeProjections, RFLIF, "RFLIF")->Unit(benchmark::kMicrosecond);
