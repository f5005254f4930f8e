// Reads of a 100-element annual vector: by period on its own grid and by month, and by date.
#include <benchmark/benchmark.h>

#include "Dates.h"
#include "Vector.h"

namespace {

HVector Annual100(int type) {
  const LONG base = DateToJulian(1, 1, 2000);
  HVector v = VecCreate(2, 0, 0);
  for (int i = 0; i < 100; ++i) VecSetValP(v, base, 1, i, 1000.0 + i, 0);
  if (type != VEC_PERIODIC) VecLLConvert(v, type, 1, base);
  return v;
}

// Reads the vector at index i (stepping through [0, range) by a stride) with read(vector, base, i).
template <class Read>
void Reads(benchmark::State& state, int type, int range, Read read) {
  HVector v = Annual100(type);
  const LONG base = VecGetBaseDate(v);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(read(v, base, i));
    i = (i + 3677) % range;
  }
  VecDestroy(v);
}

void PeriodRead(benchmark::State& state) {
  Reads(state, VEC_PERIODIC, 100, [](HVector v, LONG base, int p) { return VecGetValP(v, base, 1, p); });
}
void PeriodReadMonthly(benchmark::State& state) {
  Reads(state, VEC_PERIODIC, 1200, [](HVector v, LONG base, int p) { return VecGetValP(v, base, 4, p); });
}
void DatedRead(benchmark::State& state) {
  Reads(state, VEC_PERIODIC, 36500, [](HVector v, LONG base, int d) { return VecGetValD(v, base + d); });
}
void DatedReadOfDatedVector(benchmark::State& state) {
  Reads(state, VEC_DATED, 36500, [](HVector v, LONG base, int d) { return VecGetValD(v, base + d); });
}
BENCHMARK(PeriodRead);
BENCHMARK(PeriodReadMonthly);
BENCHMARK(DatedRead);
BENCHMARK(DatedReadOfDatedVector);

}  // namespace
