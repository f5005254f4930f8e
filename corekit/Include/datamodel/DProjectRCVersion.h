// The version strings of a module's version resource.
#pragma once

#include "win32.h"

class TModule;

class PLN_EXPORT DProjectRCVersion {
 public:
  explicit DProjectRCVersion(TModule* module);
  DProjectRCVersion(const DProjectRCVersion&) = delete;
  DProjectRCVersion& operator=(const DProjectRCVersion&) = delete;
  virtual ~DProjectRCVersion();

  // True with out pointing into the version block (valid while this object lives) when the string exists.
  bool GetProductName(char*& out) const;
  bool GetProductVersion(char*& out) const;
  bool GetCopyright(char*& out) const;
  bool GetDebug(char*& out) const;

 private:
  bool GetString(const char* key, char*& out) const;

  const unsigned char* TransBlock;  // the first translation: language, code page
  unsigned char* FVData;            // the version block; null without a usable version resource
};
