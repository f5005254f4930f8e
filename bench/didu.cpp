// Keyword reads and writes as the engines make them: store-level peek and poke on the active instance, and
// typed gets of a named instance, over the sample's general bank.
#include <benchmark/benchmark.h>

#include <string>

#include "Didu.h"
#include "win32/module.h"

namespace {

constexpr int kPolicy = 2, kFaceAmount = 119, kPremiumMode = 120, kLocalCode = 123;

HDIDU Store() {
  std::string bank = std::string(pln::ProgramFolder()) + "/../sample/rates/RAREVED.KWF";
  HDIDU s = DIDU_Initialize(nullptr, 730120, bank.c_str());
  DIDU_ModifyingExistingSubClass(s, kPolicy, 1);
  return s;
}

void PeekInteger(benchmark::State& state) {
  HDIDU s = Store();
  for (auto _ : state) benchmark::DoNotOptimize(SERFPEEK_Integer(s, kPremiumMode));
  DIDU_Terminate(s);
}

void PokeRealNum(benchmark::State& state) {
  HDIDU s = Store();
  double x = 0;
  for (auto _ : state) SERFPOKE_RealNum(s, kFaceAmount, x += 1.0);
  DIDU_Terminate(s);
}

void GetRealNumConverted(benchmark::State& state) {
  HDIDU s = Store();
  HSCINSTANCE p = SERFIO_OrdinaltoSCInstance(s, kPolicy, 1);
  double out;
  for (auto _ : state) benchmark::DoNotOptimize(*SERFIO_GetRealNum(p, kLocalCode, &out));  // LongInt as real
  DIDU_Terminate(s);
}

}  // namespace

BENCHMARK(PeekInteger);
BENCHMARK(PokeRealNum);
BENCHMARK(GetRealNumConverted);
