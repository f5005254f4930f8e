// Numeric and string helpers and the shared text ring.
//
// Texts "in the ring" live in one of 16 buffers of 256 bytes that are used in turn: a result stays valid for 16
// further ring uses, holds at most 255 characters and is always terminated. The ring serves one thread.
#pragma once

#include "win32.h"

// The no-value real of the growth formulas.
#define PLN_NO_VALUE (-1e32)

extern "C" {

// Growth formulas; the RR forms write the result through out and return out.
// x^y; no value when x < 0 or the power overflows.
PLN_EXPORT double ExpPower(double x, double y);
PLN_EXPORT double* ExpPowerRR(double x, double y, double* out);
// amount * factor^n; no value when the power has none.
PLN_EXPORT double FutVal(double amount, double factor, INT n);
PLN_EXPORT double* FutValRR(double amount, double factor, INT n, double* out);
// amount * (factor + factor^2 + ... + factor^n); no value when the power factor^(n+1) has none.
PLN_EXPORT double FutValAnn(double amount, double factor, INT n);
PLN_EXPORT double* FutValAnnRR(double amount, double factor, INT n, double* out);

// Typed minimum, maximum, choice and swap.
PLN_EXPORT double DoubleMax(double a, double b);
PLN_EXPORT double* DoubleMaxRR(double a, double b, double* out);
PLN_EXPORT double DoubleMin(double a, double b);
PLN_EXPORT double* DoubleMinRR(double a, double b, double* out);
PLN_EXPORT INT IntMax(INT a, INT b);
PLN_EXPORT INT IntMin(INT a, INT b);
PLN_EXPORT DWORD WordMax(DWORD a, DWORD b);
PLN_EXPORT DWORD WordMin(DWORD a, DWORD b);
PLN_EXPORT BYTE ByteMax(BYTE a, BYTE b);
PLN_EXPORT BYTE ByteMin(BYTE a, BYTE b);
PLN_EXPORT int8_t ShortIntMax(int8_t a, int8_t b);
PLN_EXPORT int8_t ShortIntMin(int8_t a, int8_t b);
PLN_EXPORT double DoubleIff(INT condition, double a, double b);
PLN_EXPORT double* DoubleIffRR(INT condition, double a, double b, double* out);
// One choice for 32-bit values and pointers alike (exported also as LongIntIff, PointerIff, StrIff, WordIff).
PLN_EXPORT INT_PTR IntIff(INT condition, INT_PTR a, INT_PTR b);
// Exported also as ShortIntIff.
PLN_EXPORT BYTE ByteIff(INT condition, BYTE a, BYTE b);
PLN_EXPORT void SwapDouble(double* a, double* b);
// Exported also as SwapLongInt and SwapWord.
PLN_EXPORT void SwapInt(INT* a, INT* b);
PLN_EXPORT void SwapPointer(void** a, void** b);
PLN_EXPORT void SwapByte(BYTE* a, BYTE* b);

// 1 when the count bytes are equal (also for count 0), else 0.
PLN_EXPORT INT RecordComp(const void* a, const void* b, UINT count);
// Starts the program without waiting for it: 0 when started, else -1 after an error box in the language.
PLN_EXPORT INT RunAProgram(LPCSTR commandLine, INT language);
// Item 1-9 (CompanyName ... ProductVersion) of the file's U.S. English version strings; the empty text when
// absent. The buffer always ends terminated.
PLN_EXPORT void ExtractVersionInfo(LPCSTR path, INT item, LPSTR buffer, INT size);

// The text ring.
PLN_EXPORT LPSTR vsGetOne();
PLN_EXPORT LPSTR vsCopy(LPCSTR text);
PLN_EXPORT LPSTR vsCat(LPCSTR a, LPCSTR b);
// The characters of a length-prefixed text (first byte = length).
PLN_EXPORT LPSTR vsPasStr(const BYTE* text);
PLN_EXPORT LPSTR vsLoadStr(HINSTANCE module, UINT id);
// Entry language * 1024 + id, else (language other than 1) entry 1024 + id, else empty; null for a null module.
PLN_EXPORT LPSTR vsLoadStrEx(HINSTANCE module, INT language, UINT id);
// wsprintf-style formatting of up to five arguments (c, d, i, u, x, X; s and p take a pointer; h shortens to 16
// bits). "%%" is a percent sign and takes no argument. Conversions without an argument left, and unknown ones,
// stand as written; arguments left over are ignored.
PLN_EXPORT LPSTR vsPrintf1(LPCSTR format, INT_PTR a1);
PLN_EXPORT LPSTR vsPrintf2(LPCSTR format, INT_PTR a1, INT_PTR a2);
PLN_EXPORT LPSTR vsPrintf3(LPCSTR format, INT_PTR a1, INT_PTR a2, INT_PTR a3);
PLN_EXPORT LPSTR vsPrintf4(LPCSTR format, INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4);
PLN_EXPORT LPSTR vsPrintf5(LPCSTR format, INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4, INT_PTR a5);
PLN_EXPORT LPSTR StrIt(INT n);
// n right-aligned in the width with blanks (StrItB) or zeros (StrItZ); null for a width of 256 or more.
PLN_EXPORT LPSTR StrItB(INT width, INT n);
PLN_EXPORT LPSTR StrItZ(INT width, INT n);
// Removes leading and trailing blanks in place.
PLN_EXPORT LPSTR Strip(LPSTR text);
// A stripped copy in the ring.
PLN_EXPORT LPSTR Trim(LPCSTR text);

// The other names of one operation, typed for callers that link directly (the export table lists them all).
inline INT LongIntMax(INT a, INT b) { return IntMax(a, b); }
inline INT LongIntMin(INT a, INT b) { return IntMin(a, b); }
inline INT LongIntIff(INT c, INT a, INT b) { return static_cast<INT>(IntIff(c, a, b)); }
inline DWORD WordIff(INT c, DWORD a, DWORD b) { return static_cast<DWORD>(IntIff(c, a, b)); }
inline LPVOID PointerIff(INT c, LPVOID a, LPVOID b) {
  return reinterpret_cast<LPVOID>(IntIff(c, reinterpret_cast<INT_PTR>(a), reinterpret_cast<INT_PTR>(b)));
}
inline LPCSTR StrIff(INT c, LPCSTR a, LPCSTR b) {
  return reinterpret_cast<LPCSTR>(IntIff(c, reinterpret_cast<INT_PTR>(a), reinterpret_cast<INT_PTR>(b)));
}
inline int8_t ShortIntIff(INT c, int8_t a, int8_t b) {
  return static_cast<int8_t>(ByteIff(c, static_cast<BYTE>(a), static_cast<BYTE>(b)));
}
inline void SwapLongInt(INT* a, INT* b) { SwapInt(a, b); }
inline void SwapWord(DWORD* a, DWORD* b) { SwapInt(reinterpret_cast<INT*>(a), reinterpret_cast<INT*>(b)); }

}  // extern "C"
