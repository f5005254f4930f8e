// Resource functions over the compiled resource tables that libraries register. A resource handle is the
// address of its table entry; its data handle is the address of its bytes, which live in the library.
#include "win32/resource.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include <strings.h>

#include "win32/module.h"

namespace {

const uint16_t kHigh1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A type or name as the caller gave it: a number (MAKEINTRESOURCE or "#123") or a name.
struct Key {
  bool isNumber = false;
  uint32_t number = 0;
  const char* name = nullptr;
};

bool parseKey(LPCSTR p, Key& key) {
  if (!p) return false;
  if (IS_INTRESOURCE(p)) {
    key.isNumber = true;
    key.number = LOWORD(p);
    return true;
  }
  if (p[0] == '#') {
    if (!p[1]) return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(p + 1, &end, 10);
    if (*end || !std::isdigit(static_cast<unsigned char>(p[1])) || v > 0xffff) return false;
    key.isNumber = true;
    key.number = static_cast<uint32_t>(v);
    return true;
  }
  key.name = p;
  return true;
}

bool matches(const Key& key, uint32_t id, const char* name) {
  if (key.isNumber) return !name && id == key.number;
  return name && strcasecmp(name, key.name) == 0;
}

HRSRC find(HMODULE module, LPCSTR type, LPCSTR name, bool anyLanguage, WORD language) {
  Key t, n;
  if (!parseKey(type, t) || !parseKey(name, n)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  uint32_t count = 0;
  const PlnResourceEntry* table = pln::ModuleResources(module, &count);
  if (!table) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  bool typeSeen = false, nameSeen = false;
  for (uint32_t i = 0; i < count; ++i) {
    const PlnResourceEntry& e = table[i];
    if (!matches(t, e.typeId, e.typeName)) continue;
    typeSeen = true;
    if (!matches(n, e.nameId, e.name)) continue;
    nameSeen = true;
    if (anyLanguage || e.language == language) return &e;
  }
  SetLastError(!typeSeen ? ERROR_RESOURCE_TYPE_NOT_FOUND
                         : !nameSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_LANG_NOT_FOUND);
  return nullptr;
}

}  // namespace

namespace pln {

uint32_t UnicodeFrom1252(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHigh1252[byte - 0x80] : byte;
}

bool Cp1252FromUnicode(uint32_t codePoint, unsigned char* byte) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    *byte = static_cast<unsigned char>(codePoint);
    return true;
  }
  for (int i = 0; i < 32; ++i)
    if (kHigh1252[i] == codePoint) {
      *byte = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  return false;
}

WORD ResourceLanguage(HRSRC resource) { return resource ? resource->language : 0; }

INT LoadStringBlock(HMODULE module, UINT id, LPSTR buffer, INT size) { return LoadStringBlock(module, id, 0, buffer, size); }

INT LoadStringBlock(HMODULE module, UINT id, WORD language, LPSTR buffer, INT size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  if (id > 0xffff) return 0;
  HRSRC r = ::FindResourceExA(module, RT_STRING, MAKEINTRESOURCEA((id >> 4) + 1), language);
  if (!r) return 0;
  // Sixteen counted UTF-16 strings; the entry's place in the block is the id's low four bits.
  const unsigned char* p = r->data;
  const unsigned char* end = r->data + r->size;
  for (UINT i = 0; i < (id & 15); ++i) {
    if (end - p < 2) return 0;
    size_t len = p[0] | (p[1] << 8);
    if (static_cast<size_t>(end - p - 2) < len * 2) return 0;
    p += 2 + len * 2;
  }
  if (end - p < 2) return 0;
  size_t len = p[0] | (p[1] << 8);
  p += 2;
  if (static_cast<size_t>(end - p) < len * 2 || len == 0) return 0;
  INT n = 0;
  for (size_t i = 0; i < len && n < size - 1; ++i) {
    uint32_t c = p[2 * i] | (p[2 * i + 1] << 8);
    unsigned char b = '?';
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < len) ++i;  // a pair: outside the code page
    else if (!Cp1252FromUnicode(c, &b)) b = '?';
    buffer[n++] = static_cast<char>(b);
  }
  buffer[n] = '\0';
  return n;
}

}  // namespace pln

extern "C" {

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) { return find(module, type, name, true, 0); }

HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language) {
  // The neutral language asks for the resource in whatever language it has.
  return find(module, type, name, language == 0, language);
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
  uint32_t count = 0;
  const PlnResourceEntry* table = pln::ModuleResources(module, &count);
  if (!resource || !table || resource < table || resource >= table + count) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // An empty resource still has a handle.
  static const unsigned char empty[1] = {0};
  return const_cast<unsigned char*>(resource->size ? resource->data : empty);
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE module, HRSRC resource) {
  uint32_t count = 0;
  const PlnResourceEntry* table = pln::ModuleResources(module, &count);
  if (!resource || !table || resource < table || resource >= table + count) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  return resource->size;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

BOOL EnumResourceNamesA(HMODULE module, LPCSTR type, ENUMRESNAMEPROCA fn, LONG_PTR param) {
  Key t;
  if (!fn || !parseKey(type, t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  uint32_t count = 0;
  const PlnResourceEntry* table = pln::ModuleResources(module, &count);
  std::set<std::string> names;
  std::set<uint32_t> numbers;
  bool any = false;
  for (uint32_t i = 0; i < count; ++i) {
    const PlnResourceEntry& e = table[i];
    if (!matches(t, e.typeId, e.typeName)) continue;
    any = true;
    if (e.name) {
      if (!names.insert(e.name).second) continue;  // one call per name, whatever its languages
      std::string copy = e.name;
      if (!fn(module, type, copy.data(), param)) return FALSE;
    } else {
      if (!numbers.insert(e.nameId).second) continue;
      if (!fn(module, type, const_cast<LPSTR>(MAKEINTRESOURCEA(e.nameId)), param)) return FALSE;
    }
  }
  if (!any) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}

}  // extern "C"
