// Version resources of the libraries and the program loaded in the process (win32/version.h).
//
// The block GetFileVersionInfoA writes: "PLNV", the block's size (32-bit), then entries, each a 32-bit path
// length, the zero-ended path, a 32-bit value length and the value, every part padded to 4 bytes; all numbers
// little-endian.
#include "win32/version.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <strings.h>

#include "win32.h"
#include "win32/files.h"

namespace {

constexpr DWORD kErrorInsufficientBuffer = 122;
constexpr DWORD kErrorResourceTypeNotFound = 1813;

std::string realPath(const std::string& p) {
  char buf[PATH_MAX];
  return ::realpath(p.c_str(), buf) ? std::string(buf) : p;
}

void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

uint32_t getU32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void pad(std::string& out) {
  while (out.size() % 4) out.push_back('\0');
}

void putEntry(std::string& out, const std::string& path, const void* value, uint32_t length) {
  putU32(out, static_cast<uint32_t>(path.size() + 1));
  out.append(path);
  out.push_back('\0');
  pad(out);
  putU32(out, length);
  out.append(static_cast<const char*>(value), length);
  pad(out);
}

// The version block of the loaded library or program in that file; empty when there is none.
std::string versionBlock(LPCSTR file) {
  if (!file || !*file) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return {};
  }
  std::string path = realPath(pln::HostPath(file));
  bool program = path == realPath("/proc/self/exe");
  // Only what is loaded already: reading a version never runs a library's code.
  void* dl = program ? ::dlopen(nullptr, RTLD_LAZY) : ::dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (!dl) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return {};
  }
  std::string block;
  void* sym = ::dlsym(dl, PLN_VERSION_INFO_SYMBOL);
  Dl_info info;
  // dlsym also searches the file's dependencies: the symbol counts only when it is the file's own.
  if (sym && ::dladdr(sym, &info) && info.dli_fname &&
      realPath(info.dli_fname[0] ? info.dli_fname : "/proc/self/exe") == path) {
    const PlnVersionInfo* v = reinterpret_cast<PlnVersionInfoFn>(sym)();
    if (v) {
      block = "PLNV";
      putU32(block, 0);
      unsigned char translation[4] = {static_cast<unsigned char>(v->language & 0xff),
                                      static_cast<unsigned char>(v->language >> 8),
                                      static_cast<unsigned char>(v->codePage & 0xff),
                                      static_cast<unsigned char>(v->codePage >> 8)};
      putEntry(block, "\\VarFileInfo\\Translation", translation, 4);
      char prefix[32];
      std::snprintf(prefix, sizeof prefix, "\\StringFileInfo\\%04x%04x\\", v->language, v->codePage);
      for (uint32_t i = 0; i < v->count; ++i) {
        const PlnVersionString& s = v->strings[i];
        if (!s.key || !s.value) continue;
        putEntry(block, prefix + std::string(s.key), s.value, static_cast<uint32_t>(std::strlen(s.value) + 1));
      }
      uint32_t size = static_cast<uint32_t>(block.size());
      for (int i = 0; i < 4; ++i) block[4 + i] = static_cast<char>((size >> (8 * i)) & 0xff);
    }
  }
  ::dlclose(dl);
  if (block.empty()) SetLastError(kErrorResourceTypeNotFound);
  return block;
}

}  // namespace

extern "C" {

DWORD GetFileVersionInfoSizeA(LPCSTR file, DWORD* handle) {
  if (handle) *handle = 0;
  return static_cast<DWORD>(versionBlock(file).size());
}

BOOL GetFileVersionInfoA(LPCSTR file, DWORD, DWORD size, LPVOID data) {
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string block = versionBlock(file);
  if (block.empty()) return FALSE;
  if (block.size() > size) {
    SetLastError(kErrorInsufficientBuffer);
    return FALSE;
  }
  std::memcpy(data, block.data(), block.size());
  return TRUE;
}

BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* value, UINT* length) {
  if (value) *value = nullptr;
  if (length) *length = 0;
  if (!block || !subBlock || !value) return FALSE;
  const unsigned char* b = static_cast<const unsigned char*>(block);
  if (std::memcmp(b, "PLNV", 4) != 0) return FALSE;
  uint32_t size = getU32(b + 4);
  size_t at = 8;
  auto padded = [](size_t n) { return (n + 3) & ~size_t{3}; };
  while (at + 4 <= size) {
    uint32_t pathLength = getU32(b + at);
    size_t pathAt = at + 4;
    size_t valueHeader = pathAt + padded(pathLength);
    if (pathLength == 0 || valueHeader + 4 > size || b[pathAt + pathLength - 1] != '\0') return FALSE;
    uint32_t valueLength = getU32(b + valueHeader);
    size_t valueAt = valueHeader + 4;
    if (valueAt + valueLength > size) return FALSE;
    if (strcasecmp(reinterpret_cast<const char*>(b + pathAt), subBlock) == 0) {
      *value = const_cast<unsigned char*>(b + valueAt);
      if (length) *length = valueLength;
      return TRUE;
    }
    at = valueAt + padded(valueLength);
  }
  return FALSE;
}

BOOL OemToCharA(LPCSTR source, LPSTR target) {
  // File names and texts reach this platform in the one 8-bit set: the OEM and ANSI sets are the same.
  if (!source || !target) return FALSE;
  if (source != target) std::memmove(target, source, std::strlen(source) + 1);
  return TRUE;
}

}  // extern "C"
