// Inside the value vectors: the block, the budget, the layout of the arrays and the logical elements.
#pragma once

#include <cstddef>
#include <cstring>

#include "Dates.h"
#include "Vector.h"

namespace pln::vec {

constexpr double kNoValue = VEC_NO_VALUE;
constexpr LONG kNoDate = VEC_NO_DATE;

// Bytes of the array area in memory: the budget's arrays plus the in-memory extra-key records, which are one
// byte longer than their packed form, with room for alignment.
constexpr int kMaxExtraKeys = (VEC_BUDGET - VEC_HEADER_BYTES) / VEC_EXTRA_KEY_BYTES;
constexpr size_t kDataBytes = (VEC_BUDGET - VEC_HEADER_BYTES) + kMaxExtraKeys * 2 + 16;

// One vector's block: the stored-size word lies just before the header, the arrays follow it.
struct alignas(8) Block {
  char pad[6];
  WORD storedSize;
  TVector header;
  alignas(8) unsigned char data[kDataBytes];
};
static_assert(offsetof(Block, header) == offsetof(Block, storedSize) + sizeof(WORD));

inline Block* BlockOf(TVector* v) {
  return reinterpret_cast<Block*>(reinterpret_cast<char*>(v) - offsetof(Block, header));
}
inline const Block* BlockOf(const TVector* v) {
  return reinterpret_cast<const Block*>(reinterpret_cast<const char*>(v) - offsetof(Block, header));
}

inline bool HasDates(int type) { return type == VEC_DATED || type == VEC_COMPRESSED; }
inline bool HasDates(const TVector* v) { return HasDates(v->VectorType); }
inline bool HasCodes(const TVector* v) { return v->ExtraKeyCount > 0; }
inline bool EndTimed(const TVector* v) { return v->TimingOpt == 1; }

// Largest slot count any layout can hold: the budget's bytes after the header at 8 bytes a slot.
constexpr int kMaxSlots = (VEC_BUDGET - VEC_HEADER_BYTES) / 8;

// Bytes a layout takes by the budget rule, counted in 64 bits so that no count read from outside can wrap it.
inline long long NeedBytes(long long slots, long long extraKeys, int type) {
  return VEC_HEADER_BYTES + VEC_EXTRA_KEY_BYTES * extraKeys + 8 * slots + (extraKeys > 0 ? 4 * slots : 0) +
         (HasDates(type) ? 4 * slots : 0);
}
// Counts beyond the budget are refused before any arithmetic on them.
inline bool Fits(int slots, int extraKeys, int type) {
  return slots >= 0 && slots <= kMaxSlots && extraKeys >= 0 && extraKeys <= kMaxExtraKeys &&
         NeedBytes(slots, extraKeys, type) <= VEC_BUDGET;
}
// Bytes of a layout that fits (at most VEC_BUDGET).
inline int Need(int slots, int extraKeys, int type) { return static_cast<int>(NeedBytes(slots, extraKeys, type)); }

// Points the array fields of h into data for its capacity, type and extra-key count; the bytes the arrays take.
size_t LayOut(TVector& h, unsigned char* data);
// Sets the stored-size word for the current layout.
void StoreSize(TVector* v);
// Copies header and arrays of src into the block of dst (dst and src may share no block).
void CopyContent(TVector* dst, const TVector* src);
// A new uninitialised block; null when there is no memory.
TVector* NewBlock();
void FreeBlock(TVector* v);

// The whole content of a vector on the stack: a readable copy, and the means to put the vector back.
struct Snapshot {
  Block block;
  TVector* Vec() { return &block.header; }
  void Take(const TVector* v) { CopyContent(&block.header, v); }
  void Restore(TVector* v) const { CopyContent(v, &block.header); }
};

// Resizes to exactly n slots of the given type (kept values when the type stays); false when it does not fit.
bool Resize(TVector* v, int n, int type);
// Makes room for needed slots by the growth step; false when it does not fit.
bool Grow(TVector* v, int needed);
// Inserts a slot at i in a dated or compressed vector, growing first.
bool InsertSlot(TVector* v, int i, LONG date, double value, INT code);

// Grid date of index i of the vector's own grid (its BaseDate, Mode and timing).
inline LONG GridDate(const TVector* v, int i) {
  if (EndTimed(v)) return AdjustJulianByModPeriods(v->BaseDate, i + 1, v->Mode) - 1;
  return AdjustJulianByModPeriods(v->BaseDate, i, v->Mode);
}

int LogicalCount(const TVector* v);
// Date, value and code of logical element i (-1 is the initial element).
LONG ElementDate(const TVector* v, int i);
void ElementValCode(const TVector* v, int i, double* value, INT* code);

}  // namespace pln::vec
