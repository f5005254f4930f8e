// A byte buffer built by many small appends, as a clip buffer or a record image is written.
#include <benchmark/benchmark.h>

#include <cstring>

#include "Buffer.h"

namespace {

// state.range(0) bytes in appends of 100 bytes, from a clip buffer's first block.
void BM_AppendHundreds(benchmark::State& state) {
  const unsigned total = static_cast<unsigned>(state.range(0));
  char piece[100];
  std::memset(piece, 'x', sizeof piece);
  for (auto _ : state) {
    DBuffer b(1024, 1024);
    for (unsigned used = 0; used + sizeof piece <= total; used += sizeof piece)
      if (!b.PutBytes(piece, sizeof piece)) state.SkipWithError("the buffer did not grow");
    benchmark::DoNotOptimize(b.GetHead());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * total);
}
BENCHMARK(BM_AppendHundreds)->Arg(1 << 20)->Arg(100 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
