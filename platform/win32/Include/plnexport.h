// Symbol visibility and the export-ordinal tables of the system's libraries.
#pragma once

#include <cstdint>

#define PLN_EXPORT __attribute__((visibility("default")))
#define PLN_HIDDEN __attribute__((visibility("hidden")))

// One entry of a library's export table: GetProcAddress by ordinal reads it.
struct PlnOrdinalEntry {
  uint32_t ordinal;
  const char* name;
  void* function;
};

// One entry of a library's string table (LoadStringA).
struct PlnStringEntry {
  uint32_t id;
  const char* text;
};

// One compiled resource of a library (FindResourceA): its type and name are numbers (the name pointer null) or
// upper-case names; the bytes are its Win32 binary form.
struct PlnResourceEntry {
  uint32_t typeId;
  const char* typeName;
  uint32_t nameId;
  const char* name;
  uint16_t language;
  const unsigned char* data;
  uint32_t size;
};

// Every library exports these C symbols (platform/win32/Source/module_table.cpp, compiled into each one).
// The tables are sorted by ordinal (id) and hold *count entries.
extern "C" {
typedef const PlnOrdinalEntry* (*PlnOrdinalTableFn)(uint32_t* count);
typedef const PlnStringEntry* (*PlnStringTableFn)(uint32_t* count);
typedef const PlnResourceEntry* (*PlnResourceTableFn)(uint32_t* count);
}
#define PLN_ORDINAL_TABLE_SYMBOL "PlenoraOrdinalTable"
#define PLN_STRING_TABLE_SYMBOL "PlenoraStringTable"
#define PLN_RESOURCE_TABLE_SYMBOL "PlenoraResourceTable"

namespace pln {
// Registration, done by static objects of the library's own sources (the registries are private to the
// library: each one has its own copy of module_table.cpp).
struct PLN_HIDDEN OrdinalRegistrar {
  OrdinalRegistrar(uint32_t ordinal, const char* name, void* function);
};
struct PLN_HIDDEN StringRegistrar {
  StringRegistrar(const PlnStringEntry* entries, uint32_t count);
};
struct PLN_HIDDEN ResourceRegistrar {
  ResourceRegistrar(const PlnResourceEntry* entries, uint32_t count);
};
}  // namespace pln

#define PLN_CAT2(a, b) a##b
#define PLN_CAT(a, b) PLN_CAT2(a, b)
// Puts a function into this library's export table under an ordinal.
#define PLN_ORDINAL(ord, fn) \
  static const ::pln::OrdinalRegistrar PLN_CAT(plnOrd_, __COUNTER__)((ord), #fn, reinterpret_cast<void*>(&(fn)))
// The same under another export name (one operation with several names).
#define PLN_ORDINAL_AS(ord, exportName, fn) \
  static const ::pln::OrdinalRegistrar PLN_CAT(plnOrd_, __COUNTER__)((ord), exportName, reinterpret_cast<void*>(&(fn)))
// Adds a block of string-table entries to this library's string table.
#define PLN_STRINGTABLE(entries) \
  static const ::pln::StringRegistrar PLN_CAT(plnStr_, __COUNTER__)((entries), sizeof(entries) / sizeof((entries)[0]))

// Adds compiled resources (the resource compiler's output) to this library's resource table.
#define PLN_RESOURCES(entries) \
  static const ::pln::ResourceRegistrar PLN_CAT(plnRes_, __COUNTER__)((entries), sizeof(entries) / sizeof((entries)[0]))

// A library's version strings live in their own section of the library file, so that GetFileVersionInfoA reads
// them from the file without loading (or running) it. Each string is a triple of zero-terminated texts: the
// language and code page block ("040904E4"), the key and the value. One PLN_VERSIONINFO per library; the order of
// its blocks is the order of the translations:
//   PLN_VERSIONINFO(PLN_VERSION_STRING("040904E4", "CompanyName", "Tallmere")
//                   PLN_VERSION_STRING("040904E4", "FileVersion", "34.00"));
#define PLN_VERSION_SECTION ".plnversion"
#define PLN_VERSION_STRING(block, key, value) block "\0" key "\0" value "\0"
#define PLN_VERSIONINFO(strings)                                                                        \
  __attribute__((section(PLN_VERSION_SECTION), used)) static const char PLN_CAT(plnVer_, __COUNTER__)[] = \
      strings
