// The result instances of a calculation and the result-vector table of a trial.
#include "ResultSets.h"

#include "AnInputKeywords.h"
#include "Vector.h"

namespace NAN {

namespace {

// The order of the result-vector table: subclass 5's vectors of the current result set, then subclass 259's.
constexpr int kResultSetBound[] = {102, 194, 209, 214, 234, 235, 239, 245};

// Writes 148 keywords in table order and returns their number; `out` must have room for them all.
// The order fixes each vector's place in the bound table, so inserting or moving a line shifts
// every later place.
int CaseResultBound(int* out) {
  int n = 0;
  auto add = [&](int from, int to) {
    for (int k = from; k <= to; ++k) out[n++] = k;
  };
  add(191, 192);
  add(305, 307);
  out[n++] = 359;
  add(503, 506);
  add(193, 202);
  add(208, 217);
  add(233, 237);
  // Gathers a group's four guarantee vectors side by side, although the keywords run kind by kind:
  // 336, 341, 346, 351 for group 1, then 337, 342, 347, 352 for group 2.
  for (int first = 336; first <= 340; ++first)
    for (int k = first; k <= 355; k += 5) out[n++] = k;
  add(393, 407);
  add(442, 461);
  out[n++] = 520;
  add(249, 298);
  add(372, 377);
  out[n++] = 512;
  return n;
}

// Positions count from 1. A null store or a position past the last instance gives null, so callers
// can pass an unchecked position.
HSCINSTANCE InstanceAt(HDIDU store, INT sc, INT position) {
  if (!store || position < 1 || position > SERFPEEK_NumSubClasses(store, sc)) return nullptr;
  return SERFIO_OrdinaltoSCInstance(store, sc, position);
}

void SizeResultVectors(HSCINSTANCE instance, INT years) {
  ClearResultVectors(instance);
  for (int k : kw::kResultVectors) SERFUTIL_AllocDefaultVector(instance, k, years);
}

}  // namespace

void ClearResultVectors(HSCINSTANCE instance) {
  if (!instance) return;
  for (int k : kw::kResultVectors) {
    HVector v = nullptr;
    // Touches only keywords that hold a vector.
    if (!SERFUTIL_NilVector(instance, k, &v)) SERFIO_PutVector(instance, k, nullptr);
  }
}

void PrepareResultSets(CANCalcContext& cx, HDIDU store) {
  const INT results = SERFPEEK_NumSubClasses(store, kw::kResultSC);
  const INT solves = SERFPEEK_NumSubClasses(store, kw::kSolveSC);
  const INT years = cx.yearsToAgeLimit;
  // A different number of instances rebuilds them all; the same number with another length only
  // replaces their vectors. When both match, the instances and their old contents stay.
  if (results != solves) {
    // Takes position 1 and counts again each time, because disposing an instance moves the later
    // ones down.
    while (SERFPEEK_NumSubClasses(store, kw::kResultSC) > 0) {
      HSCINSTANCE first = InstanceAt(store, kw::kResultSC, 1);
      ClearResultVectors(first);
      SERFIO_DisposeSCInstance(first);
    }
    for (INT i = 0; i < solves; ++i) SizeResultVectors(SERFIO_NewSCInstance(store, kw::kResultSC), years);
    cx.allocatedResultLength = years;
  } else if (cx.allocatedResultLength != years) {
    for (INT i = 1; i <= results; ++i) SizeResultVectors(InstanceAt(store, kw::kResultSC, i), years);
    cx.allocatedResultLength = years;
  }
}

void PrepareTrialResults(CANCalcContext& cx, HDIDU store) {
  if (SERFPEEK_NumSubClasses(store, kw::kResultSC) < cx.resultSetCount) {
    SERFUTIL_ForceVecToArray(store, 1, static_cast<WORD>(cx.yearsToAgeLimit));
    SERFIO_NewSCInstance(store, kw::kResultSC);
  }
  // With several solve instances each result set writes into its own instance (the last one when the store has
  // fewer), so the result records pair instance i with solve instance i.
  const INT count = SERFPEEK_NumSubClasses(store, kw::kResultSC);
  // At most one instance was added above, so the set may still lie past the end: with one instance
  // and resultSetCount 3, the count becomes 2 and set 2 is used. A count below 1 uses the first.
  const INT set = cx.resultSetCount < 1 ? 1 : cx.resultSetCount > count ? count : cx.resultSetCount;
  cx.currentResult = InstanceAt(store, kw::kResultSC, set);
  if (SERFPEEK_NumSubClasses(store, kw::kCaseResultSC) < 1) SERFIO_NewSCInstance(store, kw::kCaseResultSC);
  cx.caseResult = InstanceAt(store, kw::kCaseResultSC, 1);
}

bool BindResultVectors(CANCalcContext& cx) {
  // Lets a trial bind again without leaking the table of the one before.
  ReleaseResultVectors(cx);
  // GHND gives zeroed, movable memory: places not filled below read as null, and the block must
  // stay locked while boundVectors points into it.
  cx.resultTable = GlobalAlloc(GHND, sizeof(HVector) * kBoundVectorCount);
  if (!cx.resultTable) return false;
  cx.boundVectors = static_cast<HVector*>(GlobalLock(cx.resultTable));
  if (!cx.boundVectors) {
    // Leaves both members null after a failed lock, so a later release does nothing.
    GlobalFree(cx.resultTable);
    cx.resultTable = nullptr;
    return false;
  }
  int n = 0;
  // A missing instance still fills its places with nulls, which keeps the indexes fixed:
  // ResultsWriter reaches 234 at place 4 and 245 at place 7.
  for (int k : kResultSetBound) cx.boundVectors[n++] = cx.currentResult ? SERFIO_GetVector(cx.currentResult, k) : nullptr;
  int keywords[kBoundVectorCount];
  const int caseCount = CaseResultBound(keywords);
  for (int j = 0; j < caseCount && n < kBoundVectorCount; ++j)
    cx.boundVectors[n++] = cx.caseResult ? SERFIO_GetVector(cx.caseResult, keywords[j]) : nullptr;
  return true;
}

// Frees only the table of handles; the vectors stay with their instances in the store.
void ReleaseResultVectors(CANCalcContext& cx) {
  if (!cx.resultTable) return;
  GlobalUnlock(cx.resultTable);
  GlobalFree(cx.resultTable);
  cx.resultTable = nullptr;
  cx.boundVectors = nullptr;
}

void DestroyResults(CANCalcContext& cx, HDIDU store) {
  if (cx.resultsPresent && store) {
    while (SERFPEEK_NumSubClasses(store, kw::kResultSC) > 0) {
      HSCINSTANCE first = InstanceAt(store, kw::kResultSC, 1);
      ClearResultVectors(first);
      SERFIO_DisposeSCInstance(first);
    }
    while (SERFPEEK_NumSubClasses(store, kw::kCaseResultSC) > 0)
      SERFIO_DisposeSCInstance(InstanceAt(store, kw::kCaseResultSC, 1));
  }
  // Done even when nothing was removed above, since cached handles may point to vectors that are
  // gone.
  if (cx.renderCache) cx.renderCache->Clear();
}

}  // namespace NAN
