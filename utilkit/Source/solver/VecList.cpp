/*
 * Keeps a linked list of vector handles and answers date questions about a vector's runs, the
 * stretches of days that share one value and code. The list owns its nodes but not the vectors,
 * which outlive it. The run functions step through runAt, each next run starting the day after the
 * last one's end. Days are counted in 64 bits on the way, so a run ending at the largest LONG
 * cannot overflow the step.
 */
#include "VecList.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

#include "Log.h"
#include "VectorImpl.h"

namespace {

bool validList(const VECLIST* list) {
  if (list && list->tag == VECLIST_TAG) return true;
  Debug("ERROR: VECLIST - Invalid Handle");
  return false;
}

struct Run {
  int64_t end;  // never before the day asked
  double value;
  INT code;
};

// The run holding the day, which lies in [from, to]. A run told as ending at the open end, or before the day,
// lasts at least through to, so the walk ends with it.
Run runAt(const pln::vec::RunReader& runs, LONG day, LONG to) {
  LONG end = VEC_NO_DATE;
  Run r{0, 0.0, 0};
  runs.Range(day, &end, &r.value, &r.code);
  // With day 100 and to 200, a told end of 50 becomes 200; without this the walk would go
  // backwards and not finish.
  if (end < day || end == VEC_OPEN_END) end = std::max(end, to);
  r.end = end;
  return r;
}

LONG clampDate(int64_t day) { return static_cast<LONG>(std::min<int64_t>(day, std::numeric_limits<LONG>::max())); }

}  // namespace

extern "C" {

HVecList VecListCreate() { return new (std::nothrow) VECLIST{nullptr, VECLIST_TAG, nullptr}; }

void VecListAppend(HVecList list, HVector vector) {
  if (!validList(list)) return;
  VecListNode* node = new (std::nothrow) VecListNode{vector, nullptr};
  // When memory runs out the list stays as it was, and the caller is not told.
  if (!node) return;
  if (list->last) list->last->next = node;
  else list->first = node;
  list->last = node;
}

void VecListFree(HVecList list) {
  if (!validList(list)) return;
  for (VecListNode* n = list->first; n;) {
    VecListNode* next = n->next;
    delete n;
    n = next;
  }
  list->first = list->last = nullptr;
  list->tag = 0;
  delete list;
}

// The earliest run end among the vectors; VEC_OPEN_END when the list is empty or no run ends
// sooner.
LONG VecListNextChange(HVecList list, LONG date) {
  LONG result = VEC_OPEN_END;
  if (!validList(list)) return result;
  for (const VecListNode* n = list->first; n; n = n->next) {
    LONG end = VEC_NO_DATE;  // left so by a vector that answers nothing
    VecGetEventRange(n->vector, date, &end, nullptr, nullptr);
    if (end != VEC_NO_DATE && end < result) result = end;
  }
  return result;
}

// Without a match the result lies beyond to, and by more than one day when the last run reaches
// further.
LONG FirstDateWithCode(LONG from, LONG to, INT code, HVector vector) {
  if (from > to) return from;
  if (!vector) return clampDate(int64_t{to} + 1);
  const pln::vec::RunReader runs(vector);
  int64_t d = from;
  while (d <= to) {
    const Run r = runAt(runs, static_cast<LONG>(d), to);
    if (r.code == code) return static_cast<LONG>(d);
    d = r.end + 1;
  }
  return clampDate(d);
}

// Runs are counted, not days, and the count stops at 65535 instead of wrapping to 0.
WORD CountRunsWithCode(LONG from, LONG to, HVector vector, INT code) {
  if (!vector || from > to) return 0;
  constexpr WORD kMost = std::numeric_limits<WORD>::max();
  WORD count = 0;
  const pln::vec::RunReader runs(vector);
  for (int64_t d = from; d <= to && count < kMost;) {
    const Run r = runAt(runs, static_cast<LONG>(d), to);
    if (r.code == code) ++count;
    d = r.end + 1;
  }
  return count;
}

double MaxRunValue(LONG from, LONG to, HVector vector) {
  if (!vector || from > to) return 0.0;
  const pln::vec::RunReader runs(vector);
  // Starting from the first run rather than 0 keeps the result right when all values are negative.
  Run r = runAt(runs, from, to);
  double most = r.value;
  for (int64_t d = r.end + 1; d <= to; d = r.end + 1) {
    r = runAt(runs, static_cast<LONG>(d), to);
    if (r.value > most) most = r.value;
  }
  return most;
}

LONG LastDateWithoutCode(LONG from, LONG to, INT code, HVector vector) {
  if (!vector) return from;
  int64_t result = from;
  const pln::vec::RunReader runs(vector);
  for (int64_t d = from; d < to;) {
    const Run r = runAt(runs, static_cast<LONG>(d), to);
    // With from 100 and to 200, a run 100-149 without the code and a run 150-200 with it give 149.
    if (r.code != code) result = r.end;
    d = r.end + 1;
  }
  return clampDate(result);
}

void ApplyAtCode(LONG from, LONG to, INT code, LONG* earliest, HVector vector, INT writeOption, double value) {
  const LONG first = FirstDateWithCode(from, to, code, vector);
  if (earliest && (*earliest == VEC_OPEN_END || first < *earliest)) *earliest = first;
  // The replacement is not given from and to; they bear on the earliest date alone.
  VecReplaceSelectedVals(vector, code, value, 0, writeOption);
}

}  // extern "C"
