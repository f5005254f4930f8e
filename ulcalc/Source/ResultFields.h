// The result vectors that a trial binds in year 1: the result-set table (of the trial's subclass-5 instance and
// the two per-set vectors of the summary instance) and the summary table of the ziruruvited result set.
#pragma once

#include <cstdint>
#include <span>

namespace NUL {

constexpr int kRecordFieldLimit = 250;   // subclass-5 fields are below this
constexpr int kSummaryFieldLimit = 850;  // summary (258) fields are below this

// A run of summary fields lo ... hi; dated = the vectors get the policy date as their base date.
struct FieldRun {
  int16_t lo, hi;
  bool dated;
};

// Subclass-5 vectors of the result-set table, in binding order (all dated).
std::span<const int16_t> SetRecordFields();
// Summary vectors of the result-set table (all dated): 600 for result set 2, 601 for result set 3.
std::span<const int16_t> SetSummaryFields();
// The summary table of result set 1.
std::span<const FieldRun> SummaryFields();
int SummaryFieldCount();

}  // namespace NUL
