// The trial block: its building from the keyword store, its copies under the vector copy flags and its freeing.
#include "SolverTrialBlock.h"

#include <algorithm>
#include <new>
#include <type_traits>

#include "DiduStore.h"
#include "SolverHandle.h"
#include "SolverText.h"
#include "VecList.h"

namespace {

constexpr INT kCases = 4;       // subclass of the cases
constexpr INT kResultSets = 7;  // subclass of the result sets (rate scenarios)

// The block's vectors by copy flag.
constexpr HVector TrialBlock::*kFlagged[TRIAL_COPY_FLAG_COUNT] = {
    &TrialBlock::object0,   &TrialBlock::object1,      &TrialBlock::object2,
    &TrialBlock::object3,  &TrialBlock::object4,       &TrialBlock::object5,
    &TrialBlock::object6, &TrialBlock::object7,    &TrialBlock::object8,
    &TrialBlock::object14, &TrialBlock::object9,           &TrialBlock::object11,
    &TrialBlock::scenario148,        &TrialBlock::object10,        &TrialBlock::scenario121,
    &TrialBlock::scenario137,        &TrialBlock::scenario136,         &TrialBlock::scenario170,
};
// The result-set keyword of each scenario flag.
constexpr INT kScenarioKeyword[TRIAL_COPY_FLAG_COUNT - TRIAL_FIRST_SCENARIO_FLAG] = {149, 148, 122, 121, 137, 136, 170};

// Positions count from 1. The null for a missing position passes through SlotVector, so a result
// set that does not exist gives null scenario vectors.
HSCINSTANCE Instance(HDIDU store, INT sc, INT position) {
  // Asking for a position that does not exist would show the store's own message; the solver needs none.
  if (position < 1 || position > SERFPEEK_NumSubClasses(store, sc)) return nullptr;
  return SERFIO_OrdinaltoSCInstance(store, sc, position);
}

// The vector in a keyword's value slot, without the subclass's access procedure; null for another datatype.
HVector SlotVector(HSCINSTANCE instance, INT kw) {
  if (!instance) return nullptr;
  LPVOID slot = nullptr;
  const INT type = SERFUTIL_LocateKW(instance, kw, nullptr, 255, &slot);
  // The datatype is checked before the slot is read as a vector slot; another type has a different
  // layout.
  return type == DIDU_DT_VECTOR && slot ? static_cast<DiduVecSlot*>(slot)->vector : nullptr;
}

// A block made here, with the copy flags it was made under.
struct OwnedBlock {
  // Must stay the first member: Record casts a TrialBlock pointer straight to OwnedBlock, which
  // the standard layout asserted below permits.
  TrialBlock block;
  // A nonzero entry means the block must destroy that vector; a zero entry means the pointer is
  // shared.
  INT owned[TRIAL_COPY_FLAG_COUNT];
};
static_assert(std::is_standard_layout_v<OwnedBlock>);

// Valid only for blocks made by TrialBlockBuild or TrialBlockCopy; a plain TrialBlock has no owned
// array behind it.
OwnedBlock* Record(TrialBlock* block) { return reinterpret_cast<OwnedBlock*>(block); }

// A null handle counts as no flags set, so a copy made with it shares all its vectors.
const INT* FlagsOf(const VAVEVI* handle) {
  static const INT kNoFlags[TRIAL_COPY_FLAG_COUNT] = {};
  return handle ? handle->copyFlags : kNoFlags;
}

// Covers flags first up to, but not including, last. Clearing both pointer and flag makes a second
// call do nothing; shared pointers are left as they are.
void FreeOwned(TrialBlock* block, int first, int last) {
  INT* owned = Record(block)->owned;
  for (int f = first; f < last; ++f) {
    if (!owned[f]) continue;
    HVector& v = block->*kFlagged[f];
    VecDestroy(v);
    v = nullptr;
    owned[f] = 0;
  }
}

// Sets the scenario vectors of target from source by the flags, recording them.
void CopyScenario(const INT* flags, const TrialBlock* source, TrialBlock* target) {
  INT* owned = Record(target)->owned;
  for (int f = TRIAL_FIRST_SCENARIO_FLAG; f < TRIAL_COPY_FLAG_COUNT; ++f) {
    // Read before the target is written, so source and target may be the same block, as in
    // TrialBlockRerun. Vectors the target already owns are not freed here; the caller does that
    // first.
    HVector v = source->*kFlagged[f];
    owned[f] = flags[f] ? 1 : 0;
    target->*kFlagged[f] = owned[f] ? VecCopy(v) : v;
  }
}

}  // namespace

extern "C" {

// The owned flags start at zero and stay so, which means TrialBlockFree does not destroy the
// vectors fetched here. ordinal picks the case for the keywords, while the dates come from the
// first case.
TrialBlock* TrialBlockBuild(HDIDU store, INT ordinal) {
  auto* r = new (std::nothrow) OwnedBlock{};
  if (!r) return nullptr;
  TrialBlock* b = &r->block;
  HSCINSTANCE c = SERFIO_OrdinaltoSCInstance(store, kCases, ordinal);
  // goalMode is still zero from the initialisation, so endDate is loaded as the run end.
  TrialBlockLoadDates(store, b);
  double real = 0.0;
  b->kw131 = SERFIO_GetInteger(c, 131);
  b->goalMode = 0;
  b->solving = 0;
  b->resultSet = 1;
  // Subtracting a day from the no-date value would turn it into something that looks like a date.
  b->dayBeforeStart = b->startDate == DIDU_NODATE ? DIDU_NODATE : b->startDate - 1;
  b->object0 = SERFIO_GetVector(c, 183);
  b->object1 = SERFIO_GetVector(c, 165);
  b->object2 = SERFIO_GetVector(c, 185);
  b->object3 = SERFIO_GetVector(c, 167);
  b->object4 = SERFIO_GetVector(c, 182);
  b->object5 = SERFIO_GetVector(c, 164);
  b->kw189 = SERFIO_GetInteger(c, 189);
  b->object6 = SERFIO_GetVector(c, 184);
  b->object7 = SERFIO_GetVector(c, 166);
  b->kw190 = SERFIO_GetInteger(c, 190);
  b->object8 = SERFIO_GetVector(c, 113);
  b->object14 = SERFIO_GetVector(c, 114);
  b->object9 = SERFIO_GetVector(c, 208);
  b->date126 = SERFIO_GetJulian(c, 126);
  b->kw103 = SERFIO_GetInteger(c, 103);
  b->kw218 = SERFIO_GetInteger(c, 218);
  b->date206 = SERFIO_GetJulian(c, 206);
  b->kw158 = *SERFIO_GetRealNum(c, 158, &real);
  b->vector197 = SERFIO_GetVector(c, 197);
  TrialBlockLoadScenario(store, 1, b);
  return b;
}

// goalMode must be set before the call, because it decides whether endDate comes from keyword 181
// or equals runEnd. A trimmed end is overwritten.
void TrialBlockLoadDates(HDIDU store, TrialBlock* block) {
  if (!block) return;
  HSCINSTANCE first = SERFIO_OrdinaltoSCInstance(store, kCases, 1);
  block->startDate = block->fromDate = SERFIO_GetJulian(first, 180);
  block->reserved = 0;
  block->runStart = SERFIO_GetJulian(first, 132);
  block->runEnd = SERFIO_GetJulian(first, 133);
  block->endDate = block->goalMode ? SERFIO_GetJulian(first, 181) : block->runEnd;
}

void TrialBlockTrimEnd(HDIDU store, TrialBlock* block) { TrialBlockTrimEndKept(store, block, nullptr); }

// Replaces the scenario pointers without freeing them. Private copies must be released with
// TrialBlockFreeScenario first, and the owned flags are not touched.
void TrialBlockLoadScenario(HDIDU store, INT instance, TrialBlock* block) {
  if (!block) return;
  HSCINSTANCE s = Instance(store, kResultSets, instance);
  for (int f = TRIAL_FIRST_SCENARIO_FLAG; f < TRIAL_COPY_FLAG_COUNT; ++f)
    block->*kFlagged[f] = SlotVector(s, kScenarioKeyword[f - TRIAL_FIRST_SCENARIO_FLAG]);
}

TrialBlock* TrialBlockCopy(const TrialBlock* source, HVAVEVI handle) {
  if (!source) return nullptr;
  // Copies all pointers but starts with no ownership, whatever the source owns. Unflagged vectors,
  // and vector197, which has no flag, stay shared, so they must outlive the copy.
  auto* r = new (std::nothrow) OwnedBlock{*source, {}};
  if (!r) return nullptr;
  TrialBlock* b = &r->block;
  const INT* flags = FlagsOf(handle);
  for (int f = 0; f < TRIAL_FIRST_SCENARIO_FLAG; ++f) {
    r->owned[f] = flags[f] ? 1 : 0;
    if (r->owned[f]) b->*kFlagged[f] = VecCopy(source->*kFlagged[f]);
  }
  CopyScenario(flags, source, b);
  return b;
}

// Lets successive trials reuse one block and its private vectors. Without a source the block is
// freed and null returned; without a block, or when both are the same, a new copy is made. The
// caller must go on with the returned pointer.
TrialBlock* TrialBlockRecopy(TrialBlock* block, const TrialBlock* source, HVAVEVI handle) {
  if (!source) {
    TrialBlockFree(handle, block);
    return nullptr;
  }
  if (!block || block == source) return TrialBlockCopy(source, handle);
  OwnedBlock* r = Record(block);
  // The private vectors of the last trial are refilled in place; those no longer flagged are freed.
  HVector kept[TRIAL_COPY_FLAG_COUNT];
  // The private vectors must be noted before the assignment below overwrites the pointers, or they
  // would be lost.
  for (int f = 0; f < TRIAL_COPY_FLAG_COUNT; ++f) kept[f] = r->owned[f] ? block->*kFlagged[f] : nullptr;
  r->block = *source;
  const INT* flags = FlagsOf(handle);
  for (int f = 0; f < TRIAL_COPY_FLAG_COUNT; ++f) {
    r->owned[f] = flags[f] ? 1 : 0;
    if (!r->owned[f]) continue;
    HVector from = source->*kFlagged[f];
    HVector& v = block->*kFlagged[f];
    // Refilling needs both a source vector and a private one from the last trial; the emptied kept
    // entry protects the reused vector from the final loop.
    if (from && kept[f]) {
      VecCopyInto(kept[f], from);
      v = kept[f];
      kept[f] = nullptr;
    } else {
      v = VecCopy(from);
    }
  }
  // What remains here was private before but has lost its flag or its source vector.
  for (HVector v : kept) VecDestroy(v);
  return block;
}

// Overwrites the target's scenario pointers and flags, so copies it already owns have to be freed
// beforehand.
void TrialBlockCopyScenario(HVAVEVI handle, const TrialBlock* source, TrialBlock* target) {
  if (source && target) CopyScenario(FlagsOf(handle), source, target);
}

// The handle is not consulted: the block's own record decides what is destroyed, even if the
// handle's flags have changed since the copy.
void TrialBlockFreeScenario(HVAVEVI, TrialBlock* block) {
  if (block) FreeOwned(block, TRIAL_FIRST_SCENARIO_FLAG, TRIAL_COPY_FLAG_COUNT);
}

void TrialBlockFree(HVAVEVI, TrialBlock* block) {
  if (!block) return;
  FreeOwned(block, 0, TRIAL_COPY_FLAG_COUNT);
  // The memory was allocated as an OwnedBlock and has to be deleted as one.
  delete Record(block);
}

void TrialBlockRerun(HVAVEVI handle, HDIDU store, TrialBlock* block, INT r) {
  if (!block) return;
  block->resultSet = r;
  // Freeing comes before loading. In the other order the store's vectors would sit under the old
  // owned flags and be destroyed, while the private copies would leak.
  TrialBlockFreeScenario(handle, block);
  TrialBlockLoadScenario(store, r, block);
  TrialBlockCopyScenario(handle, block, block);
}

// Returns the address of the slot, so the caller can replace the vector as well as read it.
// Objects 12 and 13 have no flag and give null; TrialApply picks their vectors itself.
HVector* TrialBlockObjectRow(TrialBlock* block, INT object) {
  if (!block) return nullptr;
  const INT f = TrialCopyFlagOfObject(object);
  return f >= 0 ? &(block->*kFlagged[f]) : nullptr;
}

HVector ObjectVector(const TrialBlock* block, INT object) {
  // Narrower than TrialBlockObjectRow: object 14 has a row there but is reported as an error here.
  if (object < 0 || object > 11) {
    ReportSolverError(0);
    return nullptr;
  }
  // The cast only allows sharing the lookup; the row is read, not written.
  HVector* row = TrialBlockObjectRow(const_cast<TrialBlock*>(block), object);
  return row ? *row : nullptr;
}

// The array is part of the block and disappears with it.
const INT* TrialBlockOwned(const TrialBlock* block) {
  return block ? reinterpret_cast<const OwnedBlock*>(block)->owned : nullptr;
}

INT TrialCopyFlagOfObject(INT object) {
  switch (object) {
    case 8: return TRIAL_FLAG_DEATH_BENEFIT;
    case 9: return TRIAL_FLAG_TERM_RIDER;
    case 10: return TRIAL_FLAG_DIVIDEND_RATE;
    case 11: return TRIAL_FLAG_INTEREST_RATE;
    case 14: return TRIAL_FLAG_DEATH_BENEFIT_OPTION;
    // Objects 0 to 7 are their own flag number; an object without a flag gives -1, which callers
    // must test before indexing.
    default: return object >= 0 && object <= 7 ? object : -1;
  }
}

}  // extern "C"

// Shortens the run to the day after the last date that still has a goal, using the later of the
// two goals. With a loaded end of 500, last dates of 299 and 249 give 300. The memo spares the
// scans when nothing it records has changed.
void TrialBlockTrimEndKept(HDIDU store, TrialBlock* block, TrialEndMemo* memo) {
  if (!block) return;
  // Reloading restores the untrimmed end, so repeated calls do not trim an already trimmed date.
  TrialBlockLoadDates(store, block);
  HSCINSTANCE first = SERFIO_OrdinaltoSCInstance(store, kCases, 1);
  HVector goalA = SlotVector(first, 108), goalB = first ? SERFIO_GetVector(first, 116) : nullptr;
  const LONG loadedEnd = block->endDate;
  // The key holds handles and dates, not vector contents: a goal vector edited in place under the
  // same handle still matches.
  if (memo && memo->valid && memo->instance == first && memo->goalA == goalA && memo->goalB == goalB &&
      memo->fromDate == block->fromDate && memo->loadedEnd == loadedEnd) {
    block->endDate = block->runEnd = memo->trimmedEnd;
    return;
  }
  LONG e1 = SOLVER_NO_PERIOD, e2 = 1;
  // Codes 5 for A and 4 for B are the ones GoalComparison skips as having no goal.
  if (goalA) e1 = LastDateWithoutCode(block->fromDate, block->endDate, 5, goalA) + 1;
  if (goalB) e2 = LastDateWithoutCode(block->fromDate, block->endDate, 4, goalB) + 1;
  // The added day can pass the loaded end: a last date of 500 gives 501 and is cut back to 500.
  // The next line keeps the end from falling before fromDate.
  block->endDate = std::min(std::max(e1, e2), block->endDate);
  block->endDate = std::max(block->fromDate, block->endDate);
  block->runEnd = block->endDate;
  // Stores the end as loaded beside the trimmed one, because the next call compares before
  // trimming.
  if (memo) *memo = TrialEndMemo{true, first, goalA, goalB, block->fromDate, loadedEnd, block->endDate};
}
