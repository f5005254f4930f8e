// Module records behind HMODULE, for the platform's own layers and for tests.
#pragma once

#include "win32.h"

namespace pln {

// The record of the library (or program) that holds the address; made on first use, never freed, and not
// counted as a LoadLibraryA reference.
PLN_EXPORT HINSTANCE ModuleFromAddress(const void* address);

// This library's own record (defined in each library's copy of module_table.cpp).
PLN_HIDDEN HINSTANCE ThisModule();

// The folder of the running program, with no trailing slash.
PLN_EXPORT const char* ProgramFolder();

// The file that LoadLibraryA would open for a name: "name.DLL" -> <program folder>/libname.so; a name with a
// slash stays as it is. Empty when the name is not acceptable.
PLN_EXPORT bool ResolveLibraryPath(const char* name, char* out, size_t size);

// Looks an ordinal up in a module's table; null when absent.
PLN_EXPORT const PlnOrdinalEntry* FindOrdinal(HMODULE module, uint32_t ordinal);

// A module's compiled resources (in registration order); null and 0 when it has none or is not loaded.
PLN_EXPORT const PlnResourceEntry* ModuleResources(HMODULE module, uint32_t* count);

// LoadStringA from the module's RT_STRING blocks: the entry converted to Windows-1252; 0 when missing.
PLN_EXPORT INT LoadStringBlock(HMODULE module, UINT id, LPSTR buffer, INT size);
// The same from the block of one language (0: the first block of any language).
PLN_EXPORT INT LoadStringBlock(HMODULE module, UINT id, WORD language, LPSTR buffer, INT size);

}  // namespace pln
