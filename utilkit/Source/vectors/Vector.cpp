// Value vectors: blocks, header, extra keys, slots, copies, equality, image and database form.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "Calendar.h"
#include "VectorImpl.h"

namespace pln::vec {

// Points the header's arrays into data in the order values, dates, codes, extra keys, and returns
// the bytes they take. Only pointers are set; no content moves. A dated vector with 10 slots and 2
// extra keys has values at 0, dates at 80, codes at 120 and keys at 160. Codes exist only where
// there are extra keys. With no slots the three arrays are null, but the keys still have their
// place.
size_t LayOut(TVector& h, unsigned char* data) {
  const size_t c = h.CountAvail > 0 ? static_cast<size_t>(h.CountAvail) : 0;
  size_t at = 0;
  h.Values = c ? reinterpret_cast<double*>(data) : nullptr;
  at += 8 * c;
  h.Dates = c && HasDates(h.VectorType) ? reinterpret_cast<LONG*>(data + at) : nullptr;
  if (HasDates(h.VectorType)) at += 4 * c;
  h.Codes = c && h.ExtraKeyCount > 0 ? reinterpret_cast<INT*>(data + at) : nullptr;
  if (h.ExtraKeyCount > 0) at += 4 * c;
  h.ExtraKeys = h.ExtraKeyCount > 0 ? reinterpret_cast<TVectorExtraKey*>(data + at) : nullptr;
  if (h.ExtraKeyCount > 0) at += sizeof(TVectorExtraKey) * static_cast<size_t>(h.ExtraKeyCount);
  return at;
}

// The size follows the capacity, not the used count, so this must run after each change of
// capacity, type or number of extra keys.
void StoreSize(TVector* v) {
  BlockOf(v)->storedSize = static_cast<WORD>(Need(v->CountAvail, v->ExtraKeyCount, v->VectorType));
}

void CopyContent(TVector* dst, const TVector* src) {
  if (dst == src) return;
  // The copied header still points into src's block; LayOut turns its pointers to dst's own data.
  // Without that, dst would share its arrays with src and be left dangling once src is freed.
  TVector h = *src;
  const size_t bytes = LayOut(h, BlockOf(dst)->data);
  std::memcpy(BlockOf(dst)->data, BlockOf(src)->data, bytes);
  *dst = h;
  StoreSize(dst);
}

TVector* NewBlock() {
  Block* b = new (std::nothrow) Block;
  return b ? &b->header : nullptr;
}

// The arrays lie inside the block, so this one delete frees the whole vector.
void FreeBlock(TVector* v) { delete BlockOf(v); }

namespace {

// Gives the slots from up to, but not including, to the state of an empty slot, so a later jump
// over them shows no leftover data.
void FillSlots(TVector* v, int from, int to) {
  for (int i = from; i < to; ++i) {
    v->Values[i] = kNoValue;
    if (v->Dates) v->Dates[i] = 0;
    if (v->Codes) v->Codes[i] = 0;
  }
}

// Cuts the text to size - 1 characters and zeroes the rest, so the result is terminated and no old
// bytes reach an image. A 50-byte field keeps 49 characters. memmove allows text to lie inside
// dst, as when a vector's own heading is passed back.
void CopyText(char* dst, size_t size, LPCSTR text) {
  size_t n = text ? std::min(std::strlen(text), size - 1) : 0;
  if (n) std::memmove(dst, text, n);
  std::memset(dst + n, 0, size - n);
}

}  // namespace

// Changes capacity and type in place: the handle stays valid, but dates, codes and extra keys move
// within the block, so pointers to them taken earlier must be fetched again. When the new size
// does not fit, false is returned and v is unchanged.
bool Resize(TVector* v, int n, int type) {
  if (!Fits(n, v->ExtraKeyCount, type)) return false;
  // The old content is set aside because old and new arrays overlap. Growing a dated vector from
  // 10 to 20 slots moves the dates from byte 80 to byte 160, and the new values cover the place
  // where the dates were.
  Snapshot old;
  old.Take(v);
  const TVector& o = old.block.header;
  v->VectorType = type;
  v->CountAvail = n;
  LayOut(*v, BlockOf(v)->data);
  StoreSize(v);
  int kept = 0;
  // A change of type keeps no elements, as slots mean different things in each type; the extra
  // keys are kept either way. With the same type a smaller capacity cuts off the last elements.
  if (type == o.VectorType) {
    kept = std::min(o.CountUsed, n);
    if (kept > 0) {
      std::memcpy(v->Values, o.Values, sizeof(double) * kept);
      if (v->Dates && o.Dates) std::memcpy(v->Dates, o.Dates, sizeof(LONG) * kept);
      if (v->Codes && o.Codes) std::memcpy(v->Codes, o.Codes, sizeof(INT) * kept);
    }
  }
  v->CountUsed = kept;
  FillSlots(v, kept, n);
  if (v->ExtraKeyCount > 0)
    std::memcpy(v->ExtraKeys, o.ExtraKeys, sizeof(TVectorExtraKey) * static_cast<size_t>(v->ExtraKeyCount));
  return true;
}

// Adds at least VEC_GROWTH_STEP slots at a time, so a run of appends does not lay the block out
// anew for each one.
bool Grow(TVector* v, int needed) {
  if (needed <= v->CountAvail) return true;
  return Resize(v, std::max(v->CountAvail + VEC_GROWTH_STEP, needed), v->VectorType);
}

// Opens slot i by moving the later ones up; i equal to the used count appends. With 5 used and i =
// 2, slots 2 to 4 move to 3 to 5. Types without dates are refused. Keeping the dates in order is
// left to the caller, since the neighbours are not compared.
bool InsertSlot(TVector* v, int i, LONG date, double value, INT code) {
  const int n = v->CountUsed;
  if (i < 0 || i > n || !HasDates(v)) return false;
  // Growing comes before the count is raised and before any array pointer is used, because Resize
  // copies by the old count and moves the arrays.
  if (!Grow(v, n + 1)) return false;
  v->CountUsed = n + 1;
  const size_t tail = static_cast<size_t>(n - i);
  std::memmove(v->Values + i + 1, v->Values + i, sizeof(double) * tail);
  if (v->Dates) std::memmove(v->Dates + i + 1, v->Dates + i, sizeof(LONG) * tail);
  if (v->Codes) std::memmove(v->Codes + i + 1, v->Codes + i, sizeof(INT) * tail);
  v->Values[i] = value;
  if (v->Dates) v->Dates[i] = date;
  if (v->Codes) v->Codes[i] = code;
  return true;
}

// The number of elements a reader sees. A compressed vector stores just its change points, so its
// count is the periods from the first to the last, both included: two points three periods apart
// make 4 elements.
int LogicalCount(const TVector* v) {
  if (v->CountUsed <= 0) return 0;
  switch (v->VectorType) {
    case VEC_PERIODIC:
    case VEC_DATED:
      return v->CountUsed;
    case VEC_COMPRESSED: {
      const int k = CalcModPeriodsBetweenJulians(v->Dates[0], v->Dates[v->CountUsed - 1], v->Mode);
      return k < 0 ? 0 : k + 1;
    }
    default:
      return 0;
  }
}

// An index below 0 stands for the base date. For a dated vector i must be a used slot, as it is
// not checked here; for the other types the date is worked out from the grid.
LONG ElementDate(const TVector* v, int i) {
  if (i < 0) return v->BaseDate;
  if (v->VectorType == VEC_DATED) return v->Dates[i];
  return GridDate(v, i);
}

void ElementValCode(const TVector* v, int i, double* value, INT* code) {
  // The grid date is passed as a function, so the shared lookup can ask for the date of whichever
  // element it needs.
  ElementValCodeBy(v, i, [v](int k) { return GridDate(v, k); }, value, code);
}

}  // namespace pln::vec

using namespace pln::vec;

namespace {

// Images are little-endian whatever the machine's own order; the shifts work on the unsigned form,
// where they are well defined for negative numbers too.
void PutI32(BYTE* p, int32_t x) {
  const uint32_t u = static_cast<uint32_t>(x);
  p[0] = static_cast<BYTE>(u);
  p[1] = static_cast<BYTE>(u >> 8);
  p[2] = static_cast<BYTE>(u >> 16);
  p[3] = static_cast<BYTE>(u >> 24);
}
void PutU16(BYTE* p, uint16_t x) {
  p[0] = static_cast<BYTE>(x);
  p[1] = static_cast<BYTE>(x >> 8);
}
// The bit pattern is moved unchanged, so NaN and negative zero come back from GetF64 exactly as
// they were stored.
void PutF64(BYTE* p, double x) {
  uint64_t u;
  std::memcpy(&u, &x, 8);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<BYTE>(u >> (8 * i));
}
int32_t GetI32(const BYTE* p) {
  // Each byte is widened to unsigned before shifting; as a plain int, a top byte of 128 or more
  // would be shifted into the sign bit.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
uint16_t GetU16(const BYTE* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
double GetF64(const BYTE* p) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(p[i]) << (8 * i);
  double x;
  std::memcpy(&x, &u, 8);
  return x;
}

// Image offsets of the header fields.
enum : int {
  // The header is packed without padding: the 8-byte initial value starts at 36 and the extra-key
  // count at 90. Such fields are not aligned, so they are read and written byte by byte and not
  // through a struct.
  kOffId = 0,
  kOffVersion = 4,
  kOffType = 8,
  kOffMode = 12,
  kOffAvail = 16,
  kOffUsed = 20,
  // The address fields hold offsets from the start of the image, with 0 for an absent array.
  // VecReadImage does not use them; it works out the places from the counts.
  kOffValuesAddr = 24,
  kOffDatesAddr = 28,
  kOffCodesAddr = 32,
  kOffInitialValue = 36,
  kOffBaseDate = 44,
  kOffInitialCode = 48,
  kOffTiming = 52,
  kOffQuantization = 56,
  kOffRetrospection = 60,
  kOffPropagation = 64,
  kOffProspection = 68,
  kOffFormatType = 72,
  kOffFormatCountry = 76,
  kOffFormatLanguage = 80,
  kOffFormatStyle = 84,
  kOffFormatWidth = 86,
  kOffFormatDecimals = 88,
  kOffExtraKeyCount = 90,
  kOffExtraKeysAddr = 94,
  kOffHeading = 98,
};
// Packed extra-key record.
enum : int { kKeyOffKey = 0, kKeyOffString = 1, kKeyOffCode = 51, kKeyOffCodeType = 55 };

// A fresh vector with the given header values, arrays laid out and filled; null when it does not fit.
HVector Alloc(int type, int mode, int capacity, double initialValue, LONG baseDate, int initialCode, int timing,
              int quantization, int retrospection, int propagation, int prospection, int extraKeys,
              LPCSTR heading) {
  // Checked before memory is taken: the block has a fixed data area that cannot be enlarged later.
  if (!Fits(capacity, extraKeys, type)) return nullptr;
  TVector* v = NewBlock();
  if (!v) return nullptr;
  TVector& h = *v;
  h.Id = 0;
  h.VersionNumber = 1;
  h.VectorType = type;
  h.Mode = mode;
  h.CountAvail = capacity;
  h.CountUsed = 0;
  h.InitialValue = initialValue;
  h.BaseDate = baseDate;
  h.InitialCode = initialCode;
  h.TimingOpt = timing;
  h.QuantizationOpt = quantization;
  h.RetrospectionOpt = retrospection;
  h.PropagationOpt = propagation;
  h.ProspectionOpt = prospection;
  // Type 0, country 1, language 1, style 2, width 10 and no decimals, until VecSetFormatting
  // changes them.
  h.Format = TVectorFormat{0, 1, 1, 2, 10, 0};
  h.ExtraKeyCount = extraKeys;
  CopyText(h.Heading, sizeof h.Heading, heading);
  // LayOut and StoreSize read type, capacity and extra-key count, so these must be set by now;
  // FillSlots then needs the array pointers.
  LayOut(h, BlockOf(v)->data);
  StoreSize(v);
  FillSlots(v, 0, capacity);
  if (extraKeys > 0) std::memset(h.ExtraKeys, 0, sizeof(TVectorExtraKey) * static_cast<size_t>(extraKeys));
  return v;
}

// Measured against the used count: a slot that has room but has not been reached counts as
// outside.
bool InRange(const TVector* v, int i) { return v && i >= 0 && i < v->CountUsed; }

// Stores x in slot i of one array (present: the vector has that array), growing as needed.
template <class T>
INT SetSlot(TVector* v, int i, bool present, T* TVector::*array, T x) {
  // present is false for a null v, so testing it first guards the call to Grow. The array comes as
  // a member pointer and is looked up after growing, when it may have moved.
  if (!present || i < 0 || !Grow(v, i + 1)) return 0;
  (v->*array)[i] = x;
  // Storing past the end takes in the slots between: with 3 used, a store at 7 makes the count 8,
  // and slots 4 to 6 and 3 keep what they held, which is the empty state if they were never
  // written.
  v->CountUsed = std::max(v->CountUsed, i + 1);
  return 1;
}

// Kept out of line so that the growing path does not swell VecLLSetValI, whose usual case is a
// plain store.
[[gnu::noinline]] INT SetValueGrowing(TVector* v, int i, double value) {
  return SetSlot(v, i, v != nullptr, &TVector::Values, value);
}

}  // namespace

extern "C" {

// ---- Life cycle and whole-vector operations

HVector VecCreate(INT quantizationOpt, INT extraKeyCount, INT) {
  const int propagation = quantizationOpt == 0 ? 0 : quantizationOpt == 3 ? 3 : quantizationOpt == 6 ? 4 : 2;
  // Starts with no capacity, so Values is null until the first store grows the vector.
  return Alloc(VEC_PERIODIC, 1, 0, kNoValue, kNoDate, 0, 0, quantizationOpt, 0, propagation, 0, extraKeyCount,
               nullptr);
}

HVector VecLLAlloc(INT type, INT mode, INT capacity, double initialValue, LONG baseDate, INT initialCode,
                   INT timingOpt, INT quantizationOpt, INT retrospectionOpt, INT propagationOpt, INT prospectionOpt,
                   INT extraKeyCount, LPCSTR heading, INT) {
  return Alloc(type, mode, capacity, initialValue, baseDate, initialCode, timingOpt, quantizationOpt,
               retrospectionOpt, propagationOpt, prospectionOpt, extraKeyCount, heading);
}

void VecDestroy(HVector v) {
  if (v) FreeBlock(v);
}

// The copy is independent of the original and includes its id and heading; the caller has to
// destroy it.
HVector VecCopy(HVector v) {
  if (!v) return nullptr;
  TVector* c = NewBlock();
  if (c) CopyContent(c, v);
  return c;
}

// dst takes over type, capacity and header of src, id and heading included. No size check is
// needed, as what fits in src's block fits in dst's.
INT VecCopyInto(HVector dst, HVector src) {
  if (!dst || !src) return 0;
  CopyContent(dst, src);
  return 1;
}

// Like VecCopyInto, except that dst keeps its own id and heading. They are set aside first because
// CopyContent replaces the whole header.
INT VecOverlay(HVector dst, HVector src) {
  if (!dst || !src) return 0;
  if (dst == src) return 1;
  const INT id = dst->Id;
  char heading[sizeof dst->Heading];
  std::memcpy(heading, dst->Heading, sizeof heading);
  CopyContent(dst, src);
  dst->Id = id;
  std::memcpy(dst->Heading, heading, sizeof heading);
  return 1;
}

// Compares what is listed here and below. Codes, initial code, the content of the extra keys, id,
// heading, format and capacity play no part, so two equal vectors can still differ in those.
INT VecEqual(HVector a, HVector b) {
  if (a == b) return 1;
  if (!a || !b) return 0;
  if (a->VersionNumber != b->VersionNumber || a->VectorType != b->VectorType || a->CountUsed != b->CountUsed ||
      a->BaseDate != b->BaseDate || a->TimingOpt != b->TimingOpt || a->QuantizationOpt != b->QuantizationOpt ||
      a->RetrospectionOpt != b->RetrospectionOpt || a->PropagationOpt != b->PropagationOpt ||
      a->ProspectionOpt != b->ProspectionOpt || a->ExtraKeyCount != b->ExtraKeyCount)
    return 0;
  const size_t n = a->CountUsed > 0 ? static_cast<size_t>(a->CountUsed) : 0;
  // Values are compared bit by bit: 0.0 and -0.0 differ, while two NaN with the same bits are
  // equal.
  if (n && std::memcmp(a->Values, b->Values, sizeof(double) * n) != 0) return 0;
  // The initial value counts only under timing option 1, and here by ordinary comparison, so a NaN
  // makes the vectors unequal.
  if (a->TimingOpt == 1 && !(a->InitialValue == b->InitialValue)) return 0;
  // The mode counts once either side has 0 or 2: modes 1 and 3 pass as equal, modes 1 and 2 do
  // not.
  const bool modeMatters = a->Mode == 0 || a->Mode == 2 || b->Mode == 0 || b->Mode == 2;
  if (modeMatters && a->Mode != b->Mode) return 0;
  if (HasDates(a) && n && std::memcmp(a->Dates, b->Dates, sizeof(LONG) * n) != 0) return 0;
  return 1;
}

INT VecSize(HVector v) { return v ? Need(v->CountAvail, v->ExtraKeyCount, v->VectorType) : 0; }
INT VecLen(HVector v) { return v ? v->CountUsed : 0; }
// Points into the vector itself, so it must not be used after VecDestroy; null while the capacity
// is 0.
double* VecVals(HVector v) { return v ? v->Values : nullptr; }

// ---- Header

INT VecGetVersion(HVector v) { return v ? v->VersionNumber : 0; }
void VecSetId(HVector v, INT id) {
  if (v) v->Id = id;
}
INT VecGetId(HVector v) { return v ? v->Id : 0; }
void VecSetInitialValue(HVector v, double value) {
  if (v) v->InitialValue = value;
}
double VecGetInitialValue(HVector v) { return v ? v->InitialValue : 0.0; }
double* VecGetInitialValueRR(HVector v, double* out) {
  if (!v || !out) return nullptr;
  *out = v->InitialValue;
  return out;
}
void VecSetInitialCode(HVector v, INT code) {
  if (v) v->InitialCode = code;
}
INT VecGetInitialCode(HVector v) { return v ? v->InitialCode : 0; }
LONG VecGetBaseDate(HVector v) { return v ? v->BaseDate : 0; }
// Changes the header alone; dates already stored in slots stay as they are.
HVector VecLLSetBaseDate(HVector v, LONG baseDate) {
  if (v) v->BaseDate = baseDate;
  return v;
}
INT VecLLGetVectorType(HVector v) { return v ? v->VectorType : 0; }
INT VecLLGetMode(HVector v) { return v ? v->Mode : 0; }

#define VEC_OPTION(Name, Field, High)          \
  void VecSet##Name(HVector v, INT opt) {      \
    if (v && opt >= 0 && opt <= (High)) v->Field = opt; \
  }                                            \
  INT VecGet##Name(HVector v) { return v ? v->Field : 0; }
// The last argument is the highest option taken. A setter ignores anything outside 0 to that limit
// and keeps the earlier option.
VEC_OPTION(TimingOpt, TimingOpt, 1)
VEC_OPTION(QuantizationOpt, QuantizationOpt, 6)
VEC_OPTION(RetrospectionOpt, RetrospectionOpt, 4)
VEC_OPTION(PropagationOpt, PropagationOpt, 4)
VEC_OPTION(ProspectionOpt, ProspectionOpt, 4)
#undef VEC_OPTION

void VecSetHeading(HVector v, LPCSTR text) {
  if (v) CopyText(v->Heading, sizeof v->Heading, text);
}
// This is the vector's own buffer, not a copy: it changes with VecSetHeading and ends with the
// vector.
LPSTR VecGetHeading(HVector v) { return v ? v->Heading : nullptr; }

void VecSetFormatting(HVector v, INT type, INT country, INT language, INT style, INT width, INT decimals) {
  // A type other than 0 or 1 drops the whole call, leaving the earlier format. Style, width and
  // decimals keep their low 16 bits.
  if (!v || type < 0 || type > 1) return;
  v->Format = TVectorFormat{type, country, language, static_cast<WORD>(style), static_cast<WORD>(width),
                            static_cast<WORD>(decimals)};
}
TVectorFormat* VecGetFormatting(HVector v) { return v ? &v->Format : nullptr; }

void VecSetStartDateControl(HVector, INT) {}
INT VecGetStartDateControl(HVector) { return 0; }
void VecSetEndDateControl(HVector, INT) {}
INT VecGetEndDateControl(HVector) { return 0; }
void VecSetCodesOnlyFlag(HVector, INT) {}
INT VecGetCodesOnlyFlag(HVector) { return 0; }
INT VecAddValD(HVector, LONG, double, INT) { return 0; }

// ---- Extra keys

void VecSetExtraKey(HVector v, INT index, CHAR key, LPCSTR text, INT codeType, INT code) {
  // Fills an existing place and does not add one; the number of places is changed by
  // VecSetExtraKeyCount.
  if (!v || index < 0 || index >= v->ExtraKeyCount) return;
  TVectorExtraKey& k = v->ExtraKeys[index];
  k.Key = key;
  CopyText(k.String, sizeof k.String, text);
  k.CodeType = codeType;
  k.Code = code;
}

// Points into the block. Growing the vector or changing its number of keys moves the keys, so the
// pointer must not be kept across such calls.
TVectorExtraKey* VecGetExtraKey(HVector v, INT index) {
  return v && index >= 0 && index < v->ExtraKeyCount ? &v->ExtraKeys[index] : nullptr;
}

// The first match wins. Places not yet set are zeroed, so searching for key 0 finds the first of
// them; the search by code behaves the same way for code 0.
TVectorExtraKey* VecFindExtraKeyByKey(HVector v, CHAR key) {
  for (int i = 0; v && i < v->ExtraKeyCount; ++i)
    if (v->ExtraKeys[i].Key == key) return &v->ExtraKeys[i];
  return nullptr;
}

TVectorExtraKey* VecFindExtraKeyByCode(HVector v, INT code) {
  for (int i = 0; v && i < v->ExtraKeyCount; ++i)
    if (v->ExtraKeys[i].Code == code) return &v->ExtraKeys[i];
  return nullptr;
}

TVectorExtraKey* VecFindExtraKeyByString(HVector v, LPCSTR text) {
  if (!v || !text) return nullptr;
  for (int i = 0; i < v->ExtraKeyCount; ++i) {
    const char* a = v->ExtraKeys[i].String;
    const char* b = text;
    // Letter case is ignored. The cast matters because tolower is undefined for negative char
    // values. A text that ends early stops the loop, as its terminator matches no letter.
    while (*a && std::tolower(static_cast<unsigned char>(*a)) == std::tolower(static_cast<unsigned char>(*b))) {
      ++a;
      ++b;
    }
    // Both must end together, so a text that is just the beginning of a stored string does not
    // match.
    if (!*a && !*b) return &v->ExtraKeys[i];
  }
  return nullptr;
}

INT VecGetExtraKeyCount(HVector v) { return v ? v->ExtraKeyCount : 0; }

INT VecSetExtraKeyCount(HVector v, INT count) {
  if (!v || count < 0) return 0;
  // The new layout is built in a second vector and laid over v at the end, so the handle stays the
  // same and a failure leaves v untouched.
  HVector s = Alloc(v->VectorType, v->Mode, v->CountAvail, v->InitialValue, v->BaseDate, v->InitialCode,
                    v->TimingOpt, v->QuantizationOpt, v->RetrospectionOpt, v->PropagationOpt, v->ProspectionOpt,
                    count, v->Heading);
  if (!s) return 0;
  s->Id = v->Id;
  s->VersionNumber = v->VersionNumber;
  s->CountUsed = v->CountUsed;
  s->Format = v->Format;
  const size_t n = v->CountUsed > 0 ? static_cast<size_t>(v->CountUsed) : 0;
  if (n) {
    std::memcpy(s->Values, v->Values, sizeof(double) * n);
    if (s->Dates && v->Dates) std::memcpy(s->Dates, v->Dates, sizeof(LONG) * n);
    // Codes depend on extra keys: going from 0 keys to some gives an array of zero codes, and
    // going to 0 drops the codes.
    if (s->Codes && v->Codes) std::memcpy(s->Codes, v->Codes, sizeof(INT) * n);
  }
  // Keys beyond the new count are lost; added places stay zeroed from Alloc.
  const int keys = std::min(v->ExtraKeyCount, count);
  if (keys > 0) std::memcpy(s->ExtraKeys, v->ExtraKeys, sizeof(TVectorExtraKey) * static_cast<size_t>(keys));
  VecOverlay(v, s);
  FreeBlock(s);
  return 1;
}

// ---- Physical slots

double VecLLGetValI(HVector v, INT i) { return InRange(v, i) ? v->Values[i] : 0.0; }

// Returns null for a slot outside the used ones, where VecLLGetValI gives a 0.0 that cannot be
// told from a stored one.
double* VecLLGetValIRR(HVector v, INT i, double* out) {
  if (!InRange(v, i) || !out) return nullptr;
  *out = v->Values[i];
  return out;
}

INT VecLLSetValI(HVector v, INT i, double value) {
  // The slot is within the capacity: nothing to grow (the result writers' path).
  if (v && i >= 0 && i < v->CountAvail) {
    v->Values[i] = value;
    if (i >= v->CountUsed) v->CountUsed = i + 1;
    return 1;
  }
  // A null v or a negative i also ends up here and is refused with 0.
  return SetValueGrowing(v, i, value);
}

LONG VecLLGetDateI(HVector v, INT i) { return InRange(v, i) && v->Dates ? v->Dates[i] : 0; }

// The test asks the type, not the Dates pointer, which is null while the capacity is 0; the first
// store then creates the array by growing.
INT VecLLSetDateI(HVector v, INT i, LONG date) { return SetSlot(v, i, v && HasDates(v), &TVector::Dates, date); }

INT VecLLGetCodeI(HVector v, INT i) { return InRange(v, i) && v->Codes ? v->Codes[i] : 0; }

INT VecLLSetCodeI(HVector v, INT i, INT code) { return SetSlot(v, i, v && HasCodes(v), &TVector::Codes, code); }

// Fills from up to, but not including, to. An empty range returns 1.
INT VecLLFillI(HVector v, INT from, INT to, double value, INT code) {
  if (!v) return 0;
  const bool codes = HasCodes(v);
  if (from >= 0 && from < to && to <= v->CountAvail) {  // room already there: one pass, no growth checks
    std::fill(v->Values + from, v->Values + to, value);
    if (codes) std::fill(v->Codes + from, v->Codes + to, code);
    v->CountUsed = std::max(v->CountUsed, to);
    return 1;
  }
  // Slots that cannot be stored are passed over and the rest still filled: from -1 to 3 fills 0, 1
  // and 2 but returns 0.
  INT stored = 1;
  for (INT i = from; i < to; ++i) {
    if (!SetSlot(v, i, true, &TVector::Values, value)) stored = 0;
    if (codes) SetSlot(v, i, true, &TVector::Codes, code);
  }
  return stored;
}

void VecLLGetValCodeI(HVector v, INT i, double* value, INT* code) {
  // All or nothing: without a codes array, or with either output missing, neither value nor code
  // is written.
  if (!InRange(v, i) || !v->Codes || !value || !code) return;
  *value = v->Values[i];
  *code = v->Codes[i];
}

INT VecLLGetPhyCountUsed(HVector v) { return v ? v->CountUsed : 0; }
INT VecLLGetPhyCountAvail(HVector v) { return v ? v->CountAvail : 0; }

// Raising the count brings in slots with whatever they hold, the empty state if never written;
// lowering it leaves their content in place.
INT VecLLSetPhyCountUsed(HVector v, INT n) {
  if (!v || n < 0 || !Grow(v, n)) return 0;
  v->CountUsed = n;
  return 1;
}

// Sets exactly this capacity; one below the used count cuts off the elements past it.
INT VecLLSetPhyCountAvail(HVector v, INT n) {
  if (!v || n < 0) return 0;
  return Resize(v, n, v->VectorType) ? 1 : 0;
}

INT VecLLGetLogCount(HVector v) { return v ? LogicalCount(v) : 0; }

// ---- Content tests

INT VecContainsCode(HVector v, INT code) {
  if (!v) return 0;
  // Without a codes array each used slot counts as having code 0.
  if (!v->Codes) return v->CountUsed > 0 && code == 0 ? 1 : 0;
  return std::find(v->Codes, v->Codes + v->CountUsed, code) != v->Codes + v->CountUsed ? 1 : 0;
}

INT VecValsConstant(HVector v) {
  // A vector with no elements or one is constant. With more, a NaN makes the answer 0, since it is
  // unequal even to itself.
  if (!v) return 0;
  for (int i = 1; i < v->CountUsed; ++i)
    if (!(v->Values[i] == v->Values[0])) return 0;
  return 1;
}

INT VecCodesConstant(HVector v, INT* code) {
  if (!v) return 0;
  INT common = 0;
  INT result = 1;
  if (v->Codes) {
    // A codes array exists only with a capacity of at least 1, so slot 0 can be read even when no
    // slot is used.
    common = v->Codes[0];
    for (int i = 1; i < v->CountUsed; ++i)
      if (v->Codes[i] != common) result = 0;
  }
  // The output is written only when the codes agree; otherwise the caller's variable keeps its
  // value.
  if (code && result) *code = common;
  return result;
}

// A vector without elements gives 1, as no value contradicts.
INT VecLLValsEqual(HVector v, double value) {
  if (!v) return 0;
  for (int i = 0; i < v->CountUsed; ++i)
    if (!(v->Values[i] == value)) return 0;
  return 1;
}

INT VecLLValsConstant(HVector v) { return v ? VecLLValsEqual(v, v->InitialValue) : 0; }

// ---- Image

INT VecGetImageSize(HVector v) { return v ? BlockOf(v)->storedSize : 0; }

// Writes the whole capacity, unused slots included, and returns the length. When size is too small
// it returns 0 before writing anything.
INT VecWriteImage(HVector v, BYTE* out, INT size) {
  if (!v || !out) return 0;
  const int c = v->CountAvail;
  const int k = v->ExtraKeyCount;
  const int length = Need(c, k, v->VectorType);
  if (size < length) return 0;
  // These offsets follow the order of LayOut. With 10 slots, dates and an extra key, the dates lie
  // 80 bytes after the header, the codes 120 and the keys 160.
  int valuesAt = c ? VEC_HEADER_BYTES : 0;
  int at = VEC_HEADER_BYTES + 8 * c;
  int datesAt = c && HasDates(v) ? at : 0;
  if (HasDates(v)) at += 4 * c;
  int codesAt = c && k > 0 ? at : 0;
  if (k > 0) at += 4 * c;
  int keysAt = k > 0 ? at : 0;

  PutI32(out + kOffId, v->Id);
  PutI32(out + kOffVersion, v->VersionNumber);
  PutI32(out + kOffType, v->VectorType);
  PutI32(out + kOffMode, v->Mode);
  PutI32(out + kOffAvail, c);
  PutI32(out + kOffUsed, v->CountUsed);
  PutI32(out + kOffValuesAddr, valuesAt);
  PutI32(out + kOffDatesAddr, datesAt);
  PutI32(out + kOffCodesAddr, codesAt);
  PutF64(out + kOffInitialValue, v->InitialValue);
  PutI32(out + kOffBaseDate, v->BaseDate);
  PutI32(out + kOffInitialCode, v->InitialCode);
  PutI32(out + kOffTiming, v->TimingOpt);
  PutI32(out + kOffQuantization, v->QuantizationOpt);
  PutI32(out + kOffRetrospection, v->RetrospectionOpt);
  PutI32(out + kOffPropagation, v->PropagationOpt);
  PutI32(out + kOffProspection, v->ProspectionOpt);
  PutI32(out + kOffFormatType, v->Format.Type);
  PutI32(out + kOffFormatCountry, v->Format.Country);
  PutI32(out + kOffFormatLanguage, v->Format.Language);
  PutU16(out + kOffFormatStyle, v->Format.Style);
  PutU16(out + kOffFormatWidth, v->Format.Width);
  PutU16(out + kOffFormatDecimals, v->Format.Decimals);
  PutI32(out + kOffExtraKeyCount, k);
  PutI32(out + kOffExtraKeysAddr, keysAt);
  std::memcpy(out + kOffHeading, v->Heading, sizeof v->Heading);

  for (int i = 0; i < c; ++i) PutF64(out + valuesAt + 8 * i, v->Values[i]);
  if (datesAt)
    for (int i = 0; i < c; ++i) PutI32(out + datesAt + 4 * i, v->Dates[i]);
  if (codesAt)
    for (int i = 0; i < c; ++i) PutI32(out + codesAt + 4 * i, v->Codes[i]);
  for (int i = 0; i < k; ++i) {
    // Keys are written field by field because the record is packed: one byte of key, the string
    // from 1, the code at 51 and its type at 55. The struct in memory may have padding there.
    BYTE* r = out + keysAt + VEC_EXTRA_KEY_BYTES * i;
    const TVectorExtraKey& key = v->ExtraKeys[i];
    r[kKeyOffKey] = static_cast<BYTE>(key.Key);
    std::memcpy(r + kKeyOffString, key.String, sizeof key.String);
    PutI32(r + kKeyOffCode, key.Code);
    PutI32(r + kKeyOffCodeType, key.CodeType);
  }
  return length;
}

}  // extern "C"

namespace {

// The change points of a compressed image: each inside the calendar and later than the one before.
bool ChangePointsValid(const BYTE* dates, int used) {
  LONG previous = 0;
  for (int i = 0; i < used; ++i) {
    const LONG d = GetI32(dates + 4 * i);
    // Equal dates are refused too, so a valid list rises strictly.
    if (!pln::cal::InRange(d) || d <= previous) return false;
    previous = d;
  }
  return true;
}

}  // namespace

extern "C" {

// All tests on type, mode, counts and change points come before the block is made, so a refused
// image leaves nothing to free.
HVector VecReadImage(const BYTE* in, INT length) {
  if (!in || length < VEC_HEADER_BYTES || length > VEC_BUDGET) return nullptr;
  const int type = GetI32(in + kOffType);
  const int c = GetI32(in + kOffAvail);
  const int used = GetI32(in + kOffUsed);
  const int k = GetI32(in + kOffExtraKeyCount);
  const int mode = GetI32(in + kOffMode);
  if (type < VEC_PERIODIC || type > VEC_COMPRESSED || mode < 1 || mode > 8) return nullptr;
  // Fits comes first, so Need is worked out for counts already known to be within bounds. Once
  // this line has passed, the arrays lie inside length.
  if (!Fits(c, k, type) || Need(c, k, type) > length || used < 0 || used > c) return nullptr;
  // Reads dates from the image, so it must follow the length test. The used slots alone are
  // checked; those after them are taken as they come.
  if (type == VEC_COMPRESSED && !ChangePointsValid(in + VEC_HEADER_BYTES + 8 * c, used)) return nullptr;
  TVector* v = NewBlock();
  if (!v) return nullptr;
  TVector& h = *v;
  h.Id = GetI32(in + kOffId);
  h.VersionNumber = GetI32(in + kOffVersion);
  h.VectorType = type;
  h.Mode = mode;
  h.CountAvail = c;
  h.CountUsed = used;
  h.InitialValue = GetF64(in + kOffInitialValue);
  h.BaseDate = GetI32(in + kOffBaseDate);
  h.InitialCode = GetI32(in + kOffInitialCode);
  h.TimingOpt = GetI32(in + kOffTiming);
  h.QuantizationOpt = GetI32(in + kOffQuantization);
  h.RetrospectionOpt = GetI32(in + kOffRetrospection);
  h.PropagationOpt = GetI32(in + kOffPropagation);
  h.ProspectionOpt = GetI32(in + kOffProspection);
  h.Format.Type = GetI32(in + kOffFormatType);
  h.Format.Country = GetI32(in + kOffFormatCountry);
  h.Format.Language = GetI32(in + kOffFormatLanguage);
  h.Format.Style = GetU16(in + kOffFormatStyle);
  h.Format.Width = GetU16(in + kOffFormatWidth);
  h.Format.Decimals = GetU16(in + kOffFormatDecimals);
  h.ExtraKeyCount = k;
  std::memcpy(h.Heading, in + kOffHeading, sizeof h.Heading);
  // The image may fill the heading to its last byte; the forced terminator keeps later string
  // calls inside the field. The key strings below get the same.
  h.Heading[sizeof h.Heading - 1] = '\0';
  LayOut(h, BlockOf(v)->data);
  StoreSize(v);

  // p runs through values, dates, codes and keys in the order VecWriteImage lays them down,
  // skipping an array that the type or the key count rules out.
  const BYTE* p = in + VEC_HEADER_BYTES;
  for (int i = 0; i < c; ++i, p += 8) h.Values[i] = GetF64(p);
  if (HasDates(type))
    for (int i = 0; i < c; ++i, p += 4) h.Dates[i] = GetI32(p);
  if (k > 0)
    for (int i = 0; i < c; ++i, p += 4) h.Codes[i] = GetI32(p);
  for (int i = 0; i < k; ++i, p += VEC_EXTRA_KEY_BYTES) {
    TVectorExtraKey& key = h.ExtraKeys[i];
    key.Key = static_cast<CHAR>(p[kKeyOffKey]);
    std::memcpy(key.String, p + kKeyOffString, sizeof key.String);
    key.String[sizeof key.String - 1] = '\0';
    key.Code = GetI32(p + kKeyOffCode);
    key.CodeType = GetI32(p + kKeyOffCodeType);
  }
  return v;
}

// ---- Database form

INT VecVecToDBVector(HVector v, TVecDBRecord* record) {
  if (!v || !record) return 0;
  // Brings the stored size up to date first, since it sets both the length prefix and the room
  // given to VecWriteImage.
  StoreSize(v);
  const int length = BlockOf(v)->storedSize;
  record->InitialValue = v->InitialValue;
  record->BaseDate = v->BaseDate;
  record->EndDate = VecGetEndDate(v);
  // Data starts with the image length in two bytes and the image follows: 500 bytes of image make
  // a BlockLength of 502.
  PutU16(record->Data, static_cast<uint16_t>(length));
  VecWriteImage(v, record->Data + 2, length);
  // Block points into this same record, so a plain copy of the record still refers to the
  // original's Data and needs its Block set again.
  record->Block = record->Data;
  record->BlockLength = length + 2;
  record->Language = v->Format.Language;
  record->Country = v->Format.Country;
  record->Mode = v->Mode;
  record->Id = v->Id;
  std::memcpy(record->Heading, v->Heading, sizeof record->Heading);
  return 1;
}

HVector VecDBVectorToVec(TVecDBRecord* record) {
  if (!record || !record->Block) return nullptr;
  HVector v = VecReadImage(record->Block + 2, GetU16(record->Block));
  // A vector from the database form is handed out without extra keys, and its codes go with them.
  // If they cannot be removed, the vector is freed and null returned.
  if (v && v->ExtraKeyCount > 0 && !VecSetExtraKeyCount(v, 0)) {
    FreeBlock(v);
    return nullptr;
  }
  return v;
}

}  // extern "C"
