// A premium solve of the test engine end to end: the engine's calculation, a solver handle on its chain and
// store, the solve of a scheduled payment for a goal, the trial of result set 1 and two further result sets.
// Reports the engine trials and the time of one solve.
#include <benchmark/benchmark.h>

#include <vector>

#include "Dates.h"
#include "Didu.h"
#include "ModChain.h"
#include "TestEngine.h"
#include "Vavevi.h"
#include "Vector.h"

namespace {

const LONG kStart = DateToJulian(1, 1, 2020);

// An annual vector of one value per year, coded when the code is not 0.
HVector Annual(int years, double value, int code = 0) {
  HVector v = VecLLAlloc(VEC_PERIODIC, 1, years, value, kStart, 0, 0, 2, 0, 2, 0, code != 0 ? 1 : 0, nullptr, 0);
  for (int i = 0; i < years; ++i) {
    VecLLSetValI(v, i, value);
    if (code != 0) VecLLSetCodeI(v, i, code);
  }
  return v;
}

// One case of the given years whose payment (code 16) is solved for a value of 2000 per year at the end.
struct Case {
  explicit Case(int years) {
    store = DIDU_Initialize(nullptr, kStart, PLN_CHAIN_FIXTURES "/TESTENG.KWF");
    HSCINSTANCE c = SERFIO_NewSCInstance(store, TE_SC_CASE);
    const LONG end = DateToJulian(1, 1, 2020 + years);
    SERFIO_PutInteger(c, TE_KW_CASE_NUMBER, 1);
    SERFIO_PutJulian(c, TE_KW_START, kStart);
    SERFIO_PutJulian(c, TE_KW_RUN_START, kStart);
    SERFIO_PutJulian(c, TE_KW_RUN_END, end);
    SERFIO_PutJulian(c, TE_KW_GOAL_END, end);
    Put(c, TE_KW_PREMIUM, Annual(years, 1000, 16));
    Put(c, TE_KW_DEATH_BENEFIT, Annual(years, 0));
    HVector goal = Annual(years, 0, 5);
    VecLLSetValI(goal, years - 1, 2000.0 * years);
    VecLLSetCodeI(goal, years - 1, 0);
    Put(c, 108, goal);
    SERFIO_PutInteger(c, 109, 2);
    Put(c, 116, Annual(years, 0, 4));
    SERFIO_PutInteger(c, 117, 2);
    SERFIO_PutRealNum(c, TE_KW_CHARGE, 50);
    SERFIO_PutRealNum(c, TE_KW_LOAD, 5);
    for (double rate : {4.0, 5.0, 6.0})
      Put(SERFIO_NewSCInstance(store, TE_SC_RESULTSET), TE_KW_INTEREST, Annual(years, rate));
  }
  ~Case() {
    DIDU_Terminate(store);
    for (HVector v : vectors) VecDestroy(v);
  }
  void Put(HSCINSTANCE instance, int kw, HVector v) {
    vectors.push_back(v);
    SERFIO_PutVector(instance, kw, v);
  }
  HDIDU store;
  std::vector<HVector> vectors;
};

void PremiumSolve(benchmark::State& state) {
  ModChain* chain = Mod_Initialize(0, TE_LIBRARY, TE_PRODUCT_BASE, MOD_NO_PARENTS, 0, 0);
  if (chain == nullptr) {
    state.SkipWithError("the test engine did not load");
    return;
  }
  const int years = static_cast<int>(state.range(0));
  const INT before = Mod_HelpInteger(chain, TE_HELP_TRIALS);
  for (auto _ : state) {
    state.PauseTiming();
    Case c(years);
    state.ResumeTiming();
    Mod_CalculateValues(chain, c.store);
    HVAVEVI h = VAVEVI_Initialize(chain, c.store, nullptr);
    VAVEVI_Calculate(h);
    VAVEVI_Terminate(h);
    state.PauseTiming();
    Mod_DestroyResults(chain, nullptr);
    state.ResumeTiming();
  }
  const double trials = Mod_HelpInteger(chain, TE_HELP_TRIALS) - before;
  state.counters["trials"] = benchmark::Counter(trials / static_cast<double>(state.iterations()));
  state.counters["per_trial"] = benchmark::Counter(trials, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Mod_Deinitialize(chain);
}
BENCHMARK(PremiumSolve)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
