// Value vectors: time-indexed series of reals with optional codes, on a grid of payment-mode periods from a
// base date (periodic), at their own day numbers (dated), or as the change points of a periodic series
// (compressed). Every vector lives in one fixed-size block, so its handle stays valid until VecDestroy.
#pragma once

#include "win32.h"

// Storage types.
#define VEC_PERIODIC 0
#define VEC_DATED 1
#define VEC_COMPRESSED 2

// The no-value marker of every vector value, the no-date day number and the open end of a run.
#define VEC_NO_VALUE (-1e32)
#define VEC_NO_DATE (static_cast<LONG>(0x80000000u))
#define VEC_OPEN_END 268435455

// Limits of the block budget: the content of a vector never passes VEC_BUDGET bytes, counted as
// VEC_HEADER_BYTES for the header, VEC_EXTRA_KEY_BYTES per extra key, 8 per value slot, 4 per date slot
// (dated and compressed) and 4 per code slot (with extra keys). Growth adds VEC_GROWTH_STEP slots at least.
#define VEC_BLOCK_BYTES 4088
#define VEC_BUDGET 4086
#define VEC_HEADER_BYTES 158
#define VEC_EXTRA_KEY_BYTES 59
#define VEC_GROWTH_STEP 30

// Display hints of a vector.
struct TVectorFormat {
  INT Type;  // 0 or 1
  INT Country;
  INT Language;
  WORD Style;
  WORD Width;
  WORD Decimals;
};

// One extra key: describes an element code the vector may carry.
struct TVectorExtraKey {
  CHAR Key;
  CHAR String[50];  // at most 49 characters, terminated
  INT Code;
  INT CodeType;
};

// The header of a vector. The arrays lie after it in the same block; a vector's image (VecWriteImage) is
// the packed little-endian form of this header and its arrays, whose 32-bit address fields hold the arrays'
// offsets from the header (0 for an absent array) and mean nothing to a reader.
struct TVector {
  INT Id;
  INT VersionNumber;
  INT VectorType;  // VEC_PERIODIC, VEC_DATED or VEC_COMPRESSED
  INT Mode;        // payment mode of the grid, 1 annual ... 8 daily
  INT CountAvail;  // capacity in slots
  INT CountUsed;   // slots in use
  double* Values;  // CountAvail values; null when CountAvail is 0
  LONG* Dates;     // CountAvail day numbers, dated and compressed vectors only
  INT* Codes;      // CountAvail codes, only with extra keys
  double InitialValue;
  LONG BaseDate;
  INT InitialCode;
  INT TimingOpt;
  INT QuantizationOpt;
  INT RetrospectionOpt;
  INT PropagationOpt;
  INT ProspectionOpt;
  TVectorFormat Format;
  INT ExtraKeyCount;
  TVectorExtraKey* ExtraKeys;
  CHAR Heading[60];
};
typedef TVector* HVector;

// A database record that stores a vector's block as raw bytes (VecVecToDBVector, VecDBVectorToVec). The
// block is the 16-bit stored size followed by the vector's image, kept in Data.
struct TVecDBRecord {
  LONG Key;  // the record's own key; left alone
  double InitialValue;
  LONG BaseDate;
  LONG EndDate;
  BYTE* Block;
  LONG BlockLength;
  INT Language;
  INT Country;
  LONG Reserved;  // left alone
  INT Mode;
  INT Id;
  CHAR Heading[60];
  BYTE Data[VEC_BLOCK_BYTES];
};

extern "C" {

// ---- Life cycle and whole-vector operations
PLN_EXPORT HVector VecCreate(INT quantizationOpt, INT extraKeyCount, INT unused);
PLN_EXPORT HVector VecLLAlloc(INT type, INT mode, INT capacity, double initialValue, LONG baseDate,
                              INT initialCode, INT timingOpt, INT quantizationOpt, INT retrospectionOpt,
                              INT propagationOpt, INT prospectionOpt, INT extraKeyCount, LPCSTR heading,
                              INT unused);
PLN_EXPORT void VecDestroy(HVector v);
PLN_EXPORT HVector VecCopy(HVector v);
// dst becomes what VecCopy(src) would make (id and heading too), in dst's own block: a copy without an
// allocation. 0 when either is null.
PLN_EXPORT INT VecCopyInto(HVector dst, HVector src);
PLN_EXPORT INT VecOverlay(HVector dst, HVector src);
PLN_EXPORT INT VecEqual(HVector a, HVector b);
PLN_EXPORT INT VecSize(HVector v);
PLN_EXPORT INT VecLen(HVector v);
PLN_EXPORT double* VecVals(HVector v);

// ---- Header
PLN_EXPORT INT VecGetVersion(HVector v);
PLN_EXPORT void VecSetId(HVector v, INT id);
PLN_EXPORT INT VecGetId(HVector v);
PLN_EXPORT void VecSetInitialValue(HVector v, double value);
PLN_EXPORT double VecGetInitialValue(HVector v);
PLN_EXPORT double* VecGetInitialValueRR(HVector v, double* out);
PLN_EXPORT void VecSetInitialCode(HVector v, INT code);
PLN_EXPORT INT VecGetInitialCode(HVector v);
PLN_EXPORT LONG VecGetBaseDate(HVector v);
PLN_EXPORT HVector VecLLSetBaseDate(HVector v, LONG baseDate);
PLN_EXPORT INT VecLLGetVectorType(HVector v);
PLN_EXPORT INT VecLLGetMode(HVector v);
PLN_EXPORT void VecSetTimingOpt(HVector v, INT opt);
PLN_EXPORT INT VecGetTimingOpt(HVector v);
PLN_EXPORT void VecSetQuantizationOpt(HVector v, INT opt);
PLN_EXPORT INT VecGetQuantizationOpt(HVector v);
PLN_EXPORT void VecSetRetrospectionOpt(HVector v, INT opt);
PLN_EXPORT INT VecGetRetrospectionOpt(HVector v);
PLN_EXPORT void VecSetPropagationOpt(HVector v, INT opt);
PLN_EXPORT INT VecGetPropagationOpt(HVector v);
PLN_EXPORT void VecSetProspectionOpt(HVector v, INT opt);
PLN_EXPORT INT VecGetProspectionOpt(HVector v);
PLN_EXPORT void VecSetHeading(HVector v, LPCSTR text);
PLN_EXPORT LPSTR VecGetHeading(HVector v);
PLN_EXPORT void VecSetFormatting(HVector v, INT type, INT country, INT language, INT style, INT width,
                                 INT decimals);
PLN_EXPORT TVectorFormat* VecGetFormatting(HVector v);
PLN_EXPORT void VecSetStartDateControl(HVector v, INT value);
PLN_EXPORT INT VecGetStartDateControl(HVector v);
PLN_EXPORT void VecSetEndDateControl(HVector v, INT value);
PLN_EXPORT INT VecGetEndDateControl(HVector v);
PLN_EXPORT void VecSetCodesOnlyFlag(HVector v, INT value);
PLN_EXPORT INT VecGetCodesOnlyFlag(HVector v);
PLN_EXPORT INT VecAddValD(HVector v, LONG date, double value, INT code);

// ---- Extra keys
PLN_EXPORT void VecSetExtraKey(HVector v, INT index, CHAR key, LPCSTR text, INT codeType, INT code);
PLN_EXPORT TVectorExtraKey* VecGetExtraKey(HVector v, INT index);
PLN_EXPORT TVectorExtraKey* VecFindExtraKeyByKey(HVector v, CHAR key);
PLN_EXPORT TVectorExtraKey* VecFindExtraKeyByCode(HVector v, INT code);
PLN_EXPORT TVectorExtraKey* VecFindExtraKeyByString(HVector v, LPCSTR text);
PLN_EXPORT INT VecGetExtraKeyCount(HVector v);
PLN_EXPORT INT VecSetExtraKeyCount(HVector v, INT count);

// ---- Physical slots (slot numbers from 0, whatever the type)
PLN_EXPORT double VecLLGetValI(HVector v, INT i);
PLN_EXPORT double* VecLLGetValIRR(HVector v, INT i, double* out);
PLN_EXPORT INT VecLLSetValI(HVector v, INT i, double value);
PLN_EXPORT LONG VecLLGetDateI(HVector v, INT i);
PLN_EXPORT INT VecLLSetDateI(HVector v, INT i, LONG date);
PLN_EXPORT INT VecLLGetCodeI(HVector v, INT i);
PLN_EXPORT INT VecLLSetCodeI(HVector v, INT i, INT code);
// Slots from ... to - 1 take value, and code where the vector keeps codes: VecLLSetValI and VecLLSetCodeI slot by
// slot, without a call per slot. 0 for a null vector or when a slot cannot be stored.
PLN_EXPORT INT VecLLFillI(HVector v, INT from, INT to, double value, INT code);
PLN_EXPORT void VecLLGetValCodeI(HVector v, INT i, double* value, INT* code);
PLN_EXPORT INT VecLLGetPhyCountUsed(HVector v);
PLN_EXPORT INT VecLLGetPhyCountAvail(HVector v);
PLN_EXPORT INT VecLLSetPhyCountUsed(HVector v, INT n);
PLN_EXPORT INT VecLLSetPhyCountAvail(HVector v, INT n);
PLN_EXPORT INT VecLLGetLogCount(HVector v);

// ---- Content tests
PLN_EXPORT INT VecContainsCode(HVector v, INT code);
PLN_EXPORT INT VecValsConstant(HVector v);
PLN_EXPORT INT VecCodesConstant(HVector v, INT* code);
PLN_EXPORT INT VecLLValsEqual(HVector v, double value);
PLN_EXPORT INT VecLLValsConstant(HVector v);

// ---- Database form
PLN_EXPORT INT VecVecToDBVector(HVector v, TVecDBRecord* record);
// A new vector from the record's block, without extra keys (and so without codes); the caller destroys it.
// Null for a null record or a block that is not a vector.
PLN_EXPORT HVector VecDBVectorToVec(TVecDBRecord* record);

// ---- Image (the form binary buffers and records store behind a 16-bit copy of its length)
// The image length: the stored size of the current layout.
PLN_EXPORT INT VecGetImageSize(HVector v);
// Writes the image into out (at least VecGetImageSize bytes); the bytes written, 0 for a null vector.
PLN_EXPORT INT VecWriteImage(HVector v, BYTE* out, INT size);
// A new vector from an image of length bytes; null when the bytes are not a vector image.
PLN_EXPORT HVector VecReadImage(const BYTE* image, INT length);

// ---- Lookup by date and period
// The value and code over period p of mode m from base date b; either output may be null.
PLN_EXPORT void VecGetValForPeriod(INT p, HVector v, LONG base, INT mode, double* value, INT* code);
PLN_EXPORT double VecGetValD(HVector v, LONG day);
PLN_EXPORT double* VecGetValDRR(HVector v, LONG day, double* out);
PLN_EXPORT INT VecGetCodeD(HVector v, LONG day);
PLN_EXPORT void VecGetValCodeD(HVector v, LONG day, double* value, INT* code);
PLN_EXPORT double VecGetValP(HVector v, LONG base, INT mode, INT p);
PLN_EXPORT double* VecGetValPRR(HVector v, LONG base, INT mode, INT p, double* out);
PLN_EXPORT INT VecGetCodeP(HVector v, LONG base, INT mode, INT p);
PLN_EXPORT void VecGetValCodeP(HVector v, LONG base, INT mode, INT p, double* value, INT* code);
// Periods 0 ... count - 1 of the grid of mode whose period p starts on starts[p] (count + 1 days: starts[p] is
// AdjustJulianByModPeriods(starts[0], p, mode)), each as VecGetValCodeP reads it from base starts[0]: a reader of
// many periods computes the grid once. A null vector reads 0 and code 0.
PLN_EXPORT void VecGetValCodeGrid(HVector v, const LONG* starts, INT mode, INT count, double* values, INT* codes);
PLN_EXPORT double VecLLGetValP(HVector v, INT mode, INT p);
PLN_EXPORT double* VecLLGetValPRR(HVector v, INT mode, INT p, double* out);
PLN_EXPORT INT VecLLGetCodeP(HVector v, INT mode, INT p);
PLN_EXPORT void VecLLGetValCodeP(HVector v, INT mode, INT p, double* value, INT* code);
PLN_EXPORT LONG VecGetDateP(HVector v, LONG base, INT mode, INT p);
PLN_EXPORT LONG VecLLGetDateP(HVector v, INT mode, INT p);
PLN_EXPORT LONG VecGetEndDate(HVector v);
PLN_EXPORT LONG VecGetNextEvent(HVector v, LONG day);
// The run containing the day: its last day (never before the day; VEC_OPEN_END for an open end), value, code.
PLN_EXPORT void VecGetEventRange(HVector v, LONG day, LONG* end, double* value, INT* code);

// ---- Writes, conversions and arithmetic
PLN_EXPORT INT VecSetValD(HVector v, LONG day, double value, INT code);
PLN_EXPORT INT VecSetValP(HVector v, LONG base, INT mode, INT p, double value, INT code);
PLN_EXPORT INT VecLLSetValP(HVector v, INT mode, INT p, double value, INT code);
PLN_EXPORT INT VecSetValRangeP(HVector v, LONG base, INT mode, INT count, double value, INT code);
PLN_EXPORT INT VecSetValRangeD(HVector v, LONG first, LONG last, INT mode, double value, INT code);
PLN_EXPORT INT VecLLConvert(HVector v, INT type, INT mode, LONG base);
PLN_EXPORT INT VecCompress(HVector v);
PLN_EXPORT void VecScalarOp(HVector v, double operand, INT op);
PLN_EXPORT INT VecUnaryOp(HVector dst, HVector src, INT op);
PLN_EXPORT HVector VecBinaryOp(HVector a, HVector b, INT op, INT unused);
PLN_EXPORT void VecReplaceSelectedVals(HVector v, INT selectCode, double operand, INT newCode, INT op);

}  // extern "C"
