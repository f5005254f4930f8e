// The registry subset: keys and text or number values kept in the INI file "registry.ini" of the Windows
// folder, one section per key (its full path, "HKEY_LOCAL_MACHINE\SOFTWARE\..."), one entry per value.
#pragma once

#include "win32.h"

typedef struct HKEY__* HKEY;
typedef HKEY* PHKEY;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000003u)))

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_DWORD 4u

#define ERROR_INVALID_DATA 13u
#define ERROR_MORE_DATA 234u

extern "C" {
// Opens or creates the key below an open or predefined key; ERROR_ACCESS_DENIED when the Windows folder cannot
// be written (nothing is created). The handle is released with RegCloseKey.
PLN_EXPORT LONG RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result);
// Sets a value: REG_SZ (the text up to its zero, at most size bytes; no line ends) or REG_DWORD (4 bytes,
// little-endian).
PLN_EXPORT LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// Reads a value written by RegSetValueExA; with data null only the type and size are given.
PLN_EXPORT LONG RegQueryValueExA(HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
PLN_EXPORT LONG RegCloseKey(HKEY key);
}
