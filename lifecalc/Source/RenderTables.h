// The renderers' symbol-to-keyword tables. A run maps the symbols first to last onto keywords: symbol first + j
// to keyword keyword + j, or, for a real run with blocks of n symbols, block j to vector keyword keyword + j read
// element by element.
#pragma once

#include <cstddef>

namespace NLC {

// The instance a run reads: the record instance, the summary instance (258/1), or the summary instance of a
// given ordinal.
enum RunSource { kRecord = 0, kSummary = 1, kSummary2 = 2, kSummary3 = 3, kSummary4 = 4 };

struct IntRun {
  int first, last, keyword;
};
struct RealRun {
  int first, last;
  RunSource source;
  int keyword;
  int block;  // 0: one scalar keyword per symbol
};
struct VectorRun {
  int first, last;
  RunSource source;
  int keyword;
};

extern const IntRun kIntRuns[];
extern const size_t kIntRunCount;
extern const RealRun kRealRuns[];
extern const size_t kRealRunCount;
extern const VectorRun kVectorRuns[];
extern const size_t kVectorRunCount;

// The run holding a symbol, or null; the tables are sorted by symbol.
template <class Run> const Run* FindRun(const Run* runs, size_t count, int symbol) {
  size_t lo = 0, hi = count;
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (runs[mid].last < symbol) lo = mid + 1;
    else hi = mid;
  }
  return lo < count && runs[lo].first <= symbol && symbol <= runs[lo].last ? &runs[lo] : nullptr;
}

}  // namespace NLC
