/*
 * Lists the vector fields that the result store binds, and checks the summary runs and the record
 * fields at compile time. The result store uses these numbers directly as indexes into its pointer
 * tables, so they have to stay below the limits.
 */
#include "ResultFields.h"

#include <array>

namespace NUL {
namespace {

constexpr std::array<int16_t, 16> kSetRecord = {104, 233, 199, 215, 243, 244, 102, 194,
                                                209, 246, 214, 234, 235, 204, 239, 245};
constexpr std::array<int16_t, 2> kSetSummary = {600, 601};

constexpr std::array<FieldRun, 33> kSummary = {{
    {199, 212, true}, {214, 215, true}, {217, 218, true}, {220, 221, true}, {223, 224, true},
    {226, 227, true}, {229, 230, true}, {232, 233, true}, {235, 236, true}, {238, 239, true},
    {241, 242, true}, {291, 349, true}, {356, 358, true}, {400, 402, true}, {407, 408, true},
    {412, 413, true}, {494, 498, true}, {500, 500, true}, {536, 536, true}, {559, 566, true},
    {583, 583, true}, {598, 599, true}, {640, 646, true}, {648, 651, true}, {679, 679, true},
    {683, 689, true}, {722, 761, true}, {764, 769, true}, {776, 780, true}, {792, 807, true},
    {816, 822, false}, {826, 831, false}, {835, 839, true},
}};

// Both ends of a run count, so 199 to 212 gives 14 fields; a run with hi below lo counts as empty.
constexpr int Count() {
  int n = 0;
  for (const FieldRun& r : kSummary) n += r.hi >= r.lo ? r.hi - r.lo + 1 : 0;
  return n;
}
static_assert(Count() == 225);

// Each run has to start after the end of the one before, so no summary field is listed, and then
// bound, twice.
constexpr bool Ordered() {
  int last = 0;
  for (const FieldRun& r : kSummary) {
    if (r.hi < r.lo) continue;
    if (r.lo <= last || r.hi >= kSummaryFieldLimit) return false;
    last = r.hi;
  }
  for (int16_t f : kSetRecord)
    if (f >= kRecordFieldLimit) return false;
  return true;
}
static_assert(Ordered());

}  // namespace

std::span<const int16_t> SetRecordFields() { return kSetRecord; }
std::span<const int16_t> SetSummaryFields() { return kSetSummary; }
std::span<const FieldRun> SummaryFields() { return kSummary; }
int SummaryFieldCount() { return Count(); }

}  // namespace NUL
