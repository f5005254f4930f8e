/*
 * Loads the version resource of a module's file and hands out strings from it. The constructor
 * reads the whole block into FVData and points TransBlock at the first translation entry inside
 * it; the getters then look up one string each under that language. Both pointers are set together
 * or both null, and null makes each getter return false.
 */
#include "DProjectRCVersion.h"

#include <cstdio>

#include "owl/module.h"

DProjectRCVersion::DProjectRCVersion(TModule* module) : TransBlock(nullptr), FVData(nullptr) {
  if (!module) return;
  char file[256];
  if (module->GetModuleFileName(file, 255) <= 0) return;
  ::OemToCharA(file, file);
  DWORD handle = 0;
  DWORD size = ::GetFileVersionInfoSizeA(file, &handle);
  if (!size) return;
  FVData = new unsigned char[size];
  LPVOID translation = nullptr;
  UINT length = 0;
  if (::GetFileVersionInfoA(file, handle, size, FVData) &&
      ::VerQueryValueA(FVData, "\\VarFileInfo\\Translation", &translation, &length) && length >= 4) {
    TransBlock = static_cast<const unsigned char*>(translation);
    return;
  }
  delete[] FVData;
  FVData = nullptr;
}

DProjectRCVersion::~DProjectRCVersion() { delete[] FVData; }

// On success out points into FVData, so the text lives only as long as this object; on failure out
// is left as it was.
bool DProjectRCVersion::GetString(const char* key, char*& out) const {
  if (!FVData || !TransBlock) return false;
  // Language in the high word, code page in the low word; each stored as a little-endian word.
  unsigned long language = static_cast<unsigned long>(TransBlock[0] | TransBlock[1] << 8);
  unsigned long codePage = static_cast<unsigned long>(TransBlock[2] | TransBlock[3] << 8);
  char path[128];
  // Language 0x0409 with code page 0x04E4 gives the folder 040904e4.
  std::snprintf(path, sizeof path, "\\StringFileInfo\\%08lx\\%s", language << 16 | codePage, key);
  LPVOID value = nullptr;
  UINT length = 0;
  if (!::VerQueryValueA(FVData, path, &value, &length) || !value) return false;
  out = static_cast<char*>(value);
  return true;
}

bool DProjectRCVersion::GetProductName(char*& out) const { return GetString("ProductName", out); }
bool DProjectRCVersion::GetProductVersion(char*& out) const { return GetString("ProductVersion", out); }
bool DProjectRCVersion::GetCopyright(char*& out) const { return GetString("LegalCopyright", out); }
bool DProjectRCVersion::GetDebug(char*& out) const { return GetString("SpecialBuild", out); }
