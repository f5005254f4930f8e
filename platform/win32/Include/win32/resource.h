// Resources of a module: the compiled resources a library registers (PLN_RESOURCES, written by the resource
// compiler), found by type, name and language and handed out in their Win32 binary form.
#pragma once

#include "win32.h"

typedef const struct PlnResourceEntry* HRSRC;

#ifndef ERROR_RESOURCE_TYPE_NOT_FOUND
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813u
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814u
#define ERROR_RESOURCE_LANG_NOT_FOUND 1815u
#endif

#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#endif

#define RT_CURSOR MAKEINTRESOURCEA(1)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_MENU MAKEINTRESOURCEA(4)
#define RT_DIALOG MAKEINTRESOURCEA(5)
#define RT_STRING MAKEINTRESOURCEA(6)
#define RT_FONTDIR MAKEINTRESOURCEA(7)
#define RT_FONT MAKEINTRESOURCEA(8)
#define RT_ACCELERATOR MAKEINTRESOURCEA(9)
#define RT_RCDATA MAKEINTRESOURCEA(10)
#define RT_MESSAGETABLE MAKEINTRESOURCEA(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCEA(12)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)
#define RT_VERSION MAKEINTRESOURCEA(16)
#define RT_MANIFEST MAKEINTRESOURCEA(24)

#define MAKELANGID(primary, sub) (static_cast<WORD>((static_cast<WORD>(sub) << 10) | static_cast<WORD>(primary)))
#define PRIMARYLANGID(lang) (static_cast<WORD>(lang) & 0x3ff)
#define SUBLANGID(lang) (static_cast<WORD>(lang) >> 10)
#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define LANG_FRENCH 0x0c
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_ENGLISH_US 0x01
#define SUBLANG_ENGLISH_CAN 0x04
#define SUBLANG_FRENCH_CANADIAN 0x03

typedef BOOL (*ENUMRESNAMEPROCA)(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param);

extern "C" {
// Finds a resource of any language (FindResourceA) or of one language (FindResourceExA; language 0 takes any).
// Type and name are numbers (MAKEINTRESOURCE, or "#123") or names, compared without regard to case.
PLN_EXPORT HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
PLN_EXPORT HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language);
// The resource's bytes; they stay valid while the module is loaded. FreeResource has nothing to free.
PLN_EXPORT HGLOBAL LoadResource(HMODULE module, HRSRC resource);
PLN_EXPORT LPVOID LockResource(HGLOBAL data);
PLN_EXPORT DWORD SizeofResource(HMODULE module, HRSRC resource);
PLN_EXPORT BOOL FreeResource(HGLOBAL data);
// Calls fn for every name (or number, as MAKEINTRESOURCE) of that type, once each, until fn answers FALSE.
PLN_EXPORT BOOL EnumResourceNamesA(HMODULE module, LPCSTR type, ENUMRESNAMEPROCA fn, LONG_PTR param);
}

namespace pln {
// Windows-1252 and Unicode: the code point of a byte (undefined bytes keep their value, as Windows maps them),
// and the byte of a code point (false when the code page lacks it).
PLN_EXPORT uint32_t UnicodeFrom1252(unsigned char byte);
PLN_EXPORT bool Cp1252FromUnicode(uint32_t codePoint, unsigned char* byte);
// The type, name and language of a found resource (a number when the name is null).
PLN_EXPORT WORD ResourceLanguage(HRSRC resource);
}  // namespace pln
