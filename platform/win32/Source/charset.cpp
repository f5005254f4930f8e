#include <cstring>

#include "win32.h"

extern "C" BOOL OemToCharA(LPCSTR source, LPSTR target) {
  // File names and texts reach this platform in the one 8-bit set: the OEM and ANSI sets are the same.
  if (!source || !target) return FALSE;
  if (source != target) std::memmove(target, source, std::strlen(source) + 1);
  return TRUE;
}
