// The renderers' symbol-to-keyword tables. A run maps the symbols first to last onto keywords: symbol first + j
// to keyword keyword + j, or, for a real run with blocks of n symbols, block j to vector keyword keyword + j read
// element by element.
#pragma once

#include <cstddef>
#include <span>

#include "CodeTables.h"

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
  return pln::FindCode(std::span<const Run>(runs, count), symbol);
}

}  // namespace NLC
