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
// A daily compressed vector with two change points 500 years apart (1 January 2000 and 2500): a read by day
// between them, the next event after a day and a yearly read.
HVector Sparse() {
  HVector v = VecLLAlloc(VEC_COMPRESSED, 8, 2, 5, DateToJulian(1, 1, 2000), 0, 0, 2, 0, 2, 2, 0, nullptr, 0);
  VecLLSetDateI(v, 0, DateToJulian(1, 1, 2000));
  VecLLSetValI(v, 0, 5);
  VecLLSetDateI(v, 1, DateToJulian(1, 1, 2500));
  VecLLSetValI(v, 1, 9);
  return v;
}
void SparseReadByDay(benchmark::State& state) {
  HVector v = Sparse();
  const LONG base = VecGetBaseDate(v);
  int d = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(VecGetValD(v, base + d));
    d = (d + 36677) % 182621;
  }
  VecDestroy(v);
}
void SparseNextEvent(benchmark::State& state) {
  HVector v = Sparse();
  const LONG base = VecGetBaseDate(v);
  int d = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(VecGetNextEvent(v, base + d));
    d = (d + 36677) % 182621;
  }
  VecDestroy(v);
}
void SparseReadByYear(benchmark::State& state) {
  HVector v = Sparse();
  const LONG base = VecGetBaseDate(v);
  int p = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(VecGetValP(v, base, 1, p));
    p = (p + 37) % 500;
  }
  VecDestroy(v);
}
BENCHMARK(SparseReadByDay)->Unit(benchmark::kMicrosecond);
BENCHMARK(SparseNextEvent)->Unit(benchmark::kMicrosecond);
BENCHMARK(SparseReadByYear)->Unit(benchmark::kMicrosecond);
BENCHMARK(PeriodRead);
BENCHMARK(PeriodReadMonthly);
BENCHMARK(DatedRead);
BENCHMARK(DatedReadOfDatedVector);

}  // namespace
