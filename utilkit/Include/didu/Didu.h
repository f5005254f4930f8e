// The DIDU keyword store: typed keyword values in numbered instances of subclasses, defined by keyword banks
// (.KWF files), read and written as DIDU text files. Every calculation engine takes its input and gives its
// results through a store.
#pragma once

#include "BUF.h"
#include "Vector.h"
#include "win32.h"

// Points to the DIDU record, which owns the bank table, the error list and the special texts. Its
// tag must equal DIDU_TAG before it counts as a store.
typedef struct DIDU* HDIDU;              // a store
// The address of the instance's record, which stays the same for the instance's life although its
// position can change. The record points to its bank and the bank to its store, so a handle alone
// is enough to reach both, and it must not be used once the instance is disposed.
typedef struct SCInstance* HSCINSTANCE;  // an instance of a subclass
// A bank covers the subclass numbers above its description's base: base 10 with 3 subclasses holds
// 11, 12 and 13, but not 10.
typedef struct KWBank* HKWBANK;          // one bank of a store

// ValidStore compares this with the record's tag field. The tag starts as 0, so a record that has
// not been stamped yet is refused, as is a null handle.
#define DIDU_TAG 0xACF1F8BAu
// The lowest 32-bit value, -2147483648, so in a plain comparison it sorts before every real date.
// Test for it by equality before ordering dates or subtracting them.
#define DIDU_NODATE (static_cast<LONG>(0x80000000u))
// An ordinary finite number, not a NaN, so arithmetic runs through it unnoticed: half of it is
// -5e31, which no longer equals the marker. Test for it before calculating.
#define DIDU_NOVALUE (-1e32)

// Keyword datatypes.
#define DIDU_DT_UNDEF 0
// These codes are the datatype byte of a bank's keyword descriptor and determine the size and
// alignment of the keyword's slot in the instance's data block.
#define DIDU_DT_VECTOR 1
#define DIDU_DT_INTEGER 2
#define DIDU_DT_REALNUM 3
#define DIDU_DT_BOOLTYPE 4
#define DIDU_DT_JULIAN 5
#define DIDU_DT_STRING 6
#define DIDU_DT_LONGINT 7

// User-keyword types.
#define SERFNAME_INTEGER 0
// This numbering is separate from DIDU_DT_ and the two must not be mixed: 2 is Integer there but
// String here, and 5 is Julian there but BLOB here. Just 3 (real) and 7 (long) agree. The code
// tells which member of UserKeyword's value union is in use.
#define SERFNAME_CHAR 1
#define SERFNAME_STRING 2
#define SERFNAME_REAL 3
#define SERFNAME_VECTOR 4
#define SERFNAME_BLOB 5
#define SERFNAME_BOOLTYPE 6
#define SERFNAME_LONGINT 7
#define SERFNAME_JULIAN 8

// A subclass's access procedure: phase 0 before a read, 1 after a write; value is the vector handle of a
// Vector keyword, the text of a String keyword, else the address of the value slot.
typedef void (*DIDU_USERPROC)(HDIDU store, HSCINSTANCE instance, INT kw, INT phase, LPVOID value);

extern "C" {

// ---- Store, instances, active positions, error list
PLN_EXPORT HDIDU DIDU_Initialize(HWND owner, LONG baseDate, LPCSTR kwFile);
// Instance handles are addresses of records belonging to the store, so drop them together with the
// store handle.
PLN_EXPORT void DIDU_Terminate(HDIDU store);
PLN_EXPORT void DIDU_AddNewSubClass(HDIDU store, INT sc);
PLN_EXPORT void DIDU_ModifyingExistingSubClass(HDIDU store, INT sc, INT position);
PLN_EXPORT void DIDU_DeActivateSubClass(HDIDU store, INT sc);
// Positions count from 1, and the bank's table of active positions uses 0 for a subclass with
// none.
PLN_EXPORT INT SERFPEEK_ActiveSubClass(HDIDU store, INT sc);
PLN_EXPORT void SERFPOKE_RemoveSubClass(HDIDU store, INT sc);

// The SERFPEEK and SERFPOKE calls take no instance: the keyword number leads to a subclass, and
// that subclass's active position to the instance. Set the active position first. Bank keywords
// are numbered from 101, so a bank description with 50 keywords knows 101 to 150 and has no
// descriptor for 100 or 151.
PLN_EXPORT INT SERFPEEK_Integer(HDIDU store, INT kw);
PLN_EXPORT LONG SERFPEEK_LongInt(HDIDU store, INT kw);
PLN_EXPORT LONG SERFPEEK_Julian(HDIDU store, INT kw);
PLN_EXPORT HVector SERFPEEK_Vector(HDIDU store, INT kw);
PLN_EXPORT double* SERFPEEK_RealNum(HDIDU store, INT kw, double* out);
PLN_EXPORT INT SERFPEEK_BoolType(HDIDU store, INT kw);
PLN_EXPORT LPCSTR SERFPEEK_String(HDIDU store, INT kw);
PLN_EXPORT void SERFPOKE_Integer(HDIDU store, INT kw, INT value);
PLN_EXPORT void SERFPOKE_LongInt(HDIDU store, INT kw, LONG value);
PLN_EXPORT void SERFPOKE_Julian(HDIDU store, INT kw, LONG value);
// A Vector slot keeps an owned flag beside the handle, so a slot can hold a vector that it does
// not own.
PLN_EXPORT void SERFPOKE_Vector(HDIDU store, INT kw, HVector value);
PLN_EXPORT void SERFPOKE_RealNum(HDIDU store, INT kw, double value);
PLN_EXPORT void SERFPOKE_BoolType(HDIDU store, INT kw, INT value);
PLN_EXPORT void SERFPOKE_String(HDIDU store, INT kw, LPCSTR value);

PLN_EXPORT void DIDU_AddToErrorList(HDIDU store, INT code, LONG date, double a, double b);
// The store's list is a CALCERRS list, read through one cursor. Put the cursor back to the first
// entry before a fresh pass; adding entries does not move it.
PLN_EXPORT void DIDU_ErrorListReset(HDIDU store);
PLN_EXPORT INT DIDU_ErrorListGetNext(HDIDU store, LONG* date, double* a, double* b);
PLN_EXPORT WORD DIDU_ErrorListCount(HDIDU store);
PLN_EXPORT void DIDU_ErrorDestroyList(HDIDU store);
PLN_EXPORT HBUF DIDU_RenderBuffer(HDIDU store);

// ---- Keyword utilities and user ids
PLN_EXPORT INT SERFPEEK_NumSubClasses(HDIDU store, INT sc);
// The id is a field of the instance record, so it stays with the instance when positions shift.
PLN_EXPORT void DIDU_UserIDSet(HSCINSTANCE instance, LONG userId);
PLN_EXPORT LONG DIDU_UserIDGet(HSCINSTANCE instance);
PLN_EXPORT HSCINSTANCE DIDU_UserIDtoSCInstance(HDIDU store, INT sc, LONG userId);
PLN_EXPORT INT DIDU_UserIdtoOrdinal(HDIDU store, INT sc, LONG userId);
PLN_EXPORT LONG DIDU_OrdinaltoUserId(HDIDU store, INT sc, INT position);
PLN_EXPORT INT SERFUTIL_KeywordToSubClassID(HDIDU store, INT kw);
PLN_EXPORT INT SERFUTIL_KWToDataType(HSCINSTANCE instance, INT kw);
PLN_EXPORT INT SERFUTIL_NilVector(HSCINSTANCE instance, INT kw, HVector* out);
PLN_EXPORT HVector SERFUTIL_AllocDefaultVector(HSCINSTANCE instance, INT kw, INT lengthHint);
// Mode and length are kept in the store, not per keyword. The store's list of recently made
// initial vectors notes both with each vector, so one made under another setting can be told
// apart.
PLN_EXPORT void SERFUTIL_ForceVecToArray(HDIDU store, WORD mode, WORD length);
PLN_EXPORT double SERFUTIL_FutureValue(double amount, double ratePercent, LONG a, LONG b);
PLN_EXPORT double SERFUTIL_PresentValue(double amount, double ratePercent, LONG a, LONG b);

// ---- Typed access with conversions
PLN_EXPORT HSCINSTANCE SERFIO_NewSCInstance(HDIDU store, INT sc);
// Positions have no gaps: when position 2 of 3 goes, the former 3 becomes 2. Code that disposes by
// position while looping should therefore run from the last position down.
PLN_EXPORT void SERFIO_DisposeSCInstance(HSCINSTANCE instance);
PLN_EXPORT void SERFIO_DisposeAllInstances(HDIDU store);
PLN_EXPORT HSCINSTANCE SERFIO_OrdinaltoSCInstance(HDIDU store, INT sc, INT position);
PLN_EXPORT INT SERFIO_SCInstancetoOrdinal(HSCINSTANCE instance);
PLN_EXPORT void SERFIO_SetBaseDate(HDIDU store, LONG date);
// The procedure is held in the subclass's definition, not in an instance, so it applies to the
// subclass as a whole.
PLN_EXPORT void SERFIO_SetUserProc(HDIDU store, INT sc, DIDU_USERPROC proc);
// Takes neither store nor instance, so the mode is not a setting of one store.
PLN_EXPORT INT SERFIO_SetTypeConversion(INT mode);
PLN_EXPORT void SERFIO_FreeString(HSCINSTANCE instance, LPSTR text);
PLN_EXPORT INT SERFIO_GetInteger(HSCINSTANCE instance, INT kw);
PLN_EXPORT LONG SERFIO_GetLongInt(HSCINSTANCE instance, INT kw);
PLN_EXPORT LONG SERFIO_GetJulian(HSCINSTANCE instance, INT kw);
PLN_EXPORT INT SERFIO_GetBoolType(HSCINSTANCE instance, INT kw);
PLN_EXPORT HVector SERFIO_GetVector(HSCINSTANCE instance, INT kw);
PLN_EXPORT double* SERFIO_GetRealNum(HSCINSTANCE instance, INT kw, double* out);
PLN_EXPORT LPSTR SERFIO_GetString(HSCINSTANCE instance, INT kw);
PLN_EXPORT void SERFIO_PutInteger(HSCINSTANCE instance, INT kw, INT value);
PLN_EXPORT void SERFIO_PutLongInt(HSCINSTANCE instance, INT kw, LONG value);
PLN_EXPORT void SERFIO_PutJulian(HSCINSTANCE instance, INT kw, LONG value);
PLN_EXPORT void SERFIO_PutBoolType(HSCINSTANCE instance, INT kw, INT value);
PLN_EXPORT void SERFIO_PutVector(HSCINSTANCE instance, INT kw, HVector value);
PLN_EXPORT void SERFIO_PutRealNum(HSCINSTANCE instance, INT kw, double value);
PLN_EXPORT void SERFIO_PutString(HSCINSTANCE instance, INT kw, LPCSTR value);

// ---- User-defined keywords
PLN_EXPORT void SERFNAME_Integer_Create(HSCINSTANCE instance, LPCSTR name, INT value);
// The record has room for a name of 64 characters and its terminator.
PLN_EXPORT void SERFNAME_Char_Create(HSCINSTANCE instance, LPCSTR name, CHAR value);
PLN_EXPORT void SERFNAME_String_Create(HSCINSTANCE instance, LPCSTR name, LPCSTR value);
PLN_EXPORT void SERFNAME_Real_Create(HSCINSTANCE instance, LPCSTR name, double value);
PLN_EXPORT void SERFNAME_Vector_Create(HSCINSTANCE instance, LPCSTR name, HVector value);
// The length is stored beside the pointer, so the data may contain zero bytes.
PLN_EXPORT void SERFNAME_BLOB_Create(HSCINSTANCE instance, LPCSTR name, LPVOID data, DWORD length);
PLN_EXPORT void SERFNAME_BoolType_Create(HSCINSTANCE instance, LPCSTR name, INT value);
PLN_EXPORT void SERFNAME_LongInt_Create(HSCINSTANCE instance, LPCSTR name, LONG value);
PLN_EXPORT void SERFNAME_Julian_Create(HSCINSTANCE instance, LPCSTR name, LONG value);
// The record keeps an Integer in 16 bits, so the range is -32768 to 32767; larger whole numbers
// belong in a LongInt keyword.
PLN_EXPORT INT SERFNAME_Get_Integer(HSCINSTANCE instance, LPCSTR name, INT* out);
PLN_EXPORT INT SERFNAME_Get_Char(HSCINSTANCE instance, LPCSTR name, CHAR* out);
PLN_EXPORT INT SERFNAME_Get_String(HSCINSTANCE instance, LPCSTR name, LPCSTR* out);
PLN_EXPORT INT SERFNAME_Get_Real(HSCINSTANCE instance, LPCSTR name, double* out);
PLN_EXPORT INT SERFNAME_Get_Vector(HSCINSTANCE instance, LPCSTR name, HVector* out);
PLN_EXPORT INT SERFNAME_Get_BLOB(HSCINSTANCE instance, LPCSTR name, LPVOID* data, DWORD* length, INT* owned);
PLN_EXPORT INT SERFNAME_Get_BoolType(HSCINSTANCE instance, LPCSTR name, INT* out);
PLN_EXPORT INT SERFNAME_Get_LongInt(HSCINSTANCE instance, LPCSTR name, LONG* out);
PLN_EXPORT INT SERFNAME_Get_Julian(HSCINSTANCE instance, LPCSTR name, LONG* out);
// Asking for removal does not cover a side file that was already there: the record notes whether
// this store created the file, and just then may it be deleted.
PLN_EXPORT void SERFNAME_DestroyKeyWord(HSCINSTANCE instance, LPCSTR name, INT removeSideFile);
PLN_EXPORT void SERFNAME_DestroyEveryKeyWord(HDIDU store);

// ---- Keyword bank files
PLN_EXPORT void DIDU_LoadKeywordFile(HDIDU store, LPCSTR path, INT sc);
PLN_EXPORT void DIDU_UnloadKeywordFile(HDIDU store, INT sc);
PLN_EXPORT void SERFDISK_UnloadKWBank(HDIDU store, INT sc);
PLN_EXPORT WORD SERFDISK_IdentifyKWBankFile(HDIDU store, LPCSTR path);
PLN_EXPORT void SERFDISK_ReadKWBankFile(HDIDU store, LPCSTR path, INT sc);
// The special texts are the syntax words of the DIDU text form, such as BEGIN and END.
PLN_EXPORT void SERFDISK_WriteKWBankFile(HDIDU store, LPCSTR path, INT sc, INT withSpecialTexts);
PLN_EXPORT WORD SERFDISK_CreateKWBank(HDIDU store);
// One description can serve several banks whose subclass ranges it holds, and it carries a use
// count for that reason.
PLN_EXPORT INT SERFDISK_Create_KW_FileInfo(HDIDU store, HKWBANK bank, INT sc);
PLN_EXPORT void SERFDISK_DestroyAllKWBanks(HDIDU store);

// ---- DIDU text files (mode 3: named form; any other mode: numbered form)
PLN_EXPORT void DIDU_CreateDIDUFile(HDIDU store, LPCSTR path, INT mode);
// The position is the instance's present place, counted from 1, and can shift after a disposal.
// Use the user id form to name an instance lastingly.
PLN_EXPORT void DIDU_CreateDIDUFileByOrdinal(HDIDU store, LPCSTR path, INT mode, INT sc, INT position);
PLN_EXPORT void DIDU_CreateDIDUFileByUserID(HDIDU store, LPCSTR path, INT mode, INT sc, LONG userId);
PLN_EXPORT HSCINSTANCE DIDU_ReadDIDUFile(HDIDU store, LPCSTR path);
PLN_EXPORT HSCINSTANCE DIDU_ReadDIDUFileByOrdinal(HDIDU store, LPCSTR path, INT sc, INT ordinal);
PLN_EXPORT HSCINSTANCE DIDU_ReadDIDUFileByUserId(HDIDU store, LPCSTR path, INT sc, LONG userId);

}  // extern "C"
