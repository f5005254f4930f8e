// Version resources. A library declares its version strings with PLN_VERSIONINFO once in its sources;
// GetFileVersionInfoSizeA / GetFileVersionInfoA read them from a library or program loaded in the process, and
// VerQueryValueA finds "\VarFileInfo\Translation" (language and code page, two little-endian 16-bit words)
// and "\StringFileInfo\<language><code page as 8 hex digits>\<key>" (a zero-ended text) in the block.
#pragma once

#include <cstdint>

#include "plnexport.h"

struct PlnVersionString {
  const char* key;
  const char* value;
};

struct PlnVersionInfo {
  uint16_t language;
  uint16_t codePage;
  const PlnVersionString* strings;
  uint32_t count;
};

extern "C" typedef const PlnVersionInfo* (*PlnVersionInfoFn)();
#define PLN_VERSION_INFO_SYMBOL "PlenoraVersionInfo"

// The library's version resource: one translation and its strings.
#define PLN_VERSIONINFO(language, codePage, strings)                                                      \
  extern "C" PLN_EXPORT const PlnVersionInfo* PlenoraVersionInfo() {                                    \
    static const PlnVersionInfo info{(language), (codePage), (strings),                                 \
                                     static_cast<uint32_t>(sizeof(strings) / sizeof((strings)[0]))};    \
    return &info;                                                                                        \
  }
