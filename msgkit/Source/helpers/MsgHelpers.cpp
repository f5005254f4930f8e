#include "MsgHelpers.h"

#include <cctype>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include "Clock.h"
#include "owl/win/winuser.h"
#include "win32/module.h"

#ifndef VER_PLATFORM_WIN32_WINDOWS
#define VER_PLATFORM_WIN32_WINDOWS 1
#endif

namespace {

HMODULE loadedLibrary = nullptr;

// strToField's split: where the current field starts and the character kept at the cut.
char* fieldStart = nullptr;
char* fieldCut = nullptr;
char fieldSaved = '\0';
bool fieldWhole = false;  // the remainder was answered whole: later calls answer it again

unsigned char folded(unsigned char c) {
  switch (c) {
    case 0xC6: case 0xE0: case 0xE1: case 0xE2: case 0xE4: case 0xE5: case 0xE6: return 'A';
    case 0xC7: case 0xE7: return 'C';
    case 0xC9: case 0xE8: case 0xE9: case 0xEA: case 0xEB: return 'E';
    case 0xD1: case 0xF1: return 'N';
    case 0xDC: case 0xF9: case 0xFA: case 0xFB: return 'U';
    case 0xEC: case 0xED: case 0xEE: case 0xEF: return 'I';
    case 0xF2: case 0xF3: case 0xF4: case 0xF6: return 'O';
    case 0xFF: return 'Y';
    default: break;
  }
  if (c < 0x80) return static_cast<unsigned char>(std::toupper(c));
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);  // the other Latin-1 letters
  return c;
}

}  // namespace

extern "C" {

BOOL Os_NT() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  return GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

BOOL Os_95() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  return GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

int IsTaskActive(int) { return 1; }
int numberTaskActive(int) { return 0; }

HINSTANCE getmsgkitInstance() { return pln::ThisModule(); }

FARPROC getProcLibrary(int, const char* library, const char* procedure) {
  if (!library || !procedure) return nullptr;
  std::string name(library);
  const size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);  // only ever the program's folder
  if (name.empty()) return nullptr;
  HMODULE module = LoadLibraryA(name.c_str());
  if (!module) return nullptr;
  if (loadedLibrary && loadedLibrary != module) FreeLibrary(loadedLibrary);
  else if (loadedLibrary == module) FreeLibrary(module);  // one reference kept
  loadedLibrary = module;
  return GetProcAddress(module, procedure);
}

void freeProcLibrary() {
  if (loadedLibrary) FreeLibrary(loadedLibrary);
  loadedLibrary = nullptr;
}

char* strNew(const char* s) {
  if (!s) return nullptr;
  char* copy = new (std::nothrow) char[std::strlen(s) + 1];
  if (copy) std::strcpy(copy, s);
  return copy;
}

char* space(int n) {
  if (n < 1) return nullptr;
  char* s = new (std::nothrow) char[static_cast<size_t>(n) + 1];
  if (!s) return nullptr;
  std::memset(s, ' ', static_cast<size_t>(n));
  s[n] = '\0';
  return s;
}

char* strReplace(char* s, char from, char to) {
  if (!s) return nullptr;
  for (char* p = s; *p; ++p)
    if (*p == from) *p = to;
  return s;
}

static char* leftTrim(char* s, char c) {
  if (!s) return nullptr;
  size_t n = 0;
  while (s[n] == c) ++n;
  if (n) std::memmove(s, s + n, std::strlen(s + n) + 1);
  return s;
}

static char* rightTrim(char* s, char c) {
  if (!s) return nullptr;
  for (size_t n = std::strlen(s); n > 0 && s[n - 1] == c; --n) s[n - 1] = '\0';
  return s;
}

char* lTrim(char* s) { return leftTrim(s, ' '); }
char* rTrim(char* s) { return rightTrim(s, ' '); }
char* allTrim(char* s) { return lTrim(rTrim(s)); }
char* lTrimZero(char* s) { return leftTrim(s, '0'); }
char* rTrimZero(char* s) { return rightTrim(s, '0'); }

char* strToupper(char* s) {
  if (!s) return nullptr;
  for (char* p = s; *p; ++p) *p = static_cast<char>(folded(static_cast<unsigned char>(*p)));
  return s;
}

char* strToField(int n, char* s) {
  if (s) {
    fieldStart = s;
    fieldWhole = false;
  } else {
    if (!fieldStart || fieldWhole) return fieldStart;
    if (fieldCut) {
      *fieldCut = fieldSaved;
      fieldStart = fieldCut;
    }
  }
  fieldCut = nullptr;
  if (n >= 0 && static_cast<size_t>(n) < std::strlen(fieldStart)) {
    fieldCut = fieldStart + n;
    fieldSaved = *fieldCut;
    *fieldCut = '\0';
  } else {
    fieldWhole = true;
  }
  return fieldStart;
}

int dToc(const char* tmpl, char* buffer, int size, int) {
  if (!buffer || size < 1) return 0;
  std::tm now{};
  pln::LocalNow(now);
  static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  std::string out;
  for (const char* p = tmpl ? tmpl : ""; *p;) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    ++p;
    char field[8];
    auto starts = [&](const char* name) { return std::strncmp(p, name, std::strlen(name)) == 0; };
    if (starts("AAAA")) std::snprintf(field, sizeof field, "%04d", (now.tm_year + 1900) % 10000), p += 4;
    else if (starts("AA")) std::snprintf(field, sizeof field, "%02d", (now.tm_year + 1900) % 100), p += 2;
    else if (starts("MMM")) std::snprintf(field, sizeof field, "%s", months[now.tm_mon % 12]), p += 3;
    else if (starts("MM")) std::snprintf(field, sizeof field, "%02d", (now.tm_mon + 1) % 100), p += 2;
    else if (starts("JJ")) std::snprintf(field, sizeof field, "%02d", now.tm_mday % 100), p += 2;
    else if (starts("hh")) std::snprintf(field, sizeof field, "%02d", now.tm_hour % 100), p += 2;
    else if (starts("mm")) std::snprintf(field, sizeof field, "%02d", now.tm_min % 100), p += 2;
    else if (starts("ss")) std::snprintf(field, sizeof field, "%02d", now.tm_sec % 100), p += 2;
    else field[0] = '\0';  // an unknown field: the "%" is dropped
    out += field;
  }
  const size_t room = static_cast<size_t>(size) - 1;
  const bool whole = out.size() <= room;
  const size_t n = whole ? out.size() : room;
  std::memcpy(buffer, out.data(), n);
  buffer[n] = '\0';
  return whole ? 1 : 0;
}

}  // extern "C"
