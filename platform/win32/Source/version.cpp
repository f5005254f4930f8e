// Version resources: the version strings a library carries in its PLN_VERSION_SECTION, read from the library
// file as data (nothing is loaded or run).
//
// The block handed to callers: "PLNV", total size (u32), translation count n (u32), n translations of two u16
// (language, code page), then the section's string triples (block, key, value), all little-endian.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "win32.h"
#include "win32/files.h"
#include "win32/module.h"

namespace {

constexpr char kMagic[4] = {'P', 'L', 'N', 'V'};
constexpr size_t kHeader = 12;
constexpr size_t kMaxSection = 64 * 1024;

using Ehdr = ElfW(Ehdr);
using Shdr = ElfW(Shdr);

void putU32(std::vector<char>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

uint32_t getU32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

bool readAt(int fd, void* out, size_t n, off_t at) {
  char* p = static_cast<char*>(out);
  while (n > 0) {
    ssize_t r = ::pread(fd, p, n, at);
    if (r <= 0) return false;
    p += r;
    at += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

// The host file of a module name or path: "x.DLL" is found as LoadLibraryA finds it.
std::string hostFile(LPCSTR file) {
  size_t n = std::strlen(file);
  if (n > 4 && strcasecmp(file + n - 4, ".dll") == 0) {
    char path[4096];
    if (pln::ResolveLibraryPath(file, path, sizeof path)) return path;
  }
  return pln::HostPath(file);
}

// The bytes of the version section; false (with the Windows code) when the file has none.
bool readSection(LPCSTR file, std::string& out, DWORD& error) {
  error = ERROR_FILE_NOT_FOUND;
  if (!file || !*file) return false;
  int fd = ::open(hostFile(file).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  error = ERROR_RESOURCE_DATA_NOT_FOUND;
  bool ok = false;
  struct stat st;
  Ehdr eh;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && readAt(fd, &eh, sizeof eh, 0) &&
      std::memcmp(eh.e_ident, ELFMAG, SELFMAG) == 0 && eh.e_ident[EI_CLASS] == (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) &&
      eh.e_shentsize == sizeof(Shdr) && eh.e_shnum > 0 && eh.e_shstrndx < eh.e_shnum &&
      eh.e_shoff + static_cast<uint64_t>(eh.e_shnum) * sizeof(Shdr) <= static_cast<uint64_t>(st.st_size)) {
    std::vector<Shdr> sections(eh.e_shnum);
    if (readAt(fd, sections.data(), sections.size() * sizeof(Shdr), static_cast<off_t>(eh.e_shoff))) {
      const Shdr& names = sections[eh.e_shstrndx];
      std::string strtab(names.sh_size < kMaxSection ? names.sh_size : 0, '\0');
      if (!strtab.empty() && names.sh_offset + names.sh_size <= static_cast<uint64_t>(st.st_size) &&
          readAt(fd, strtab.data(), strtab.size(), static_cast<off_t>(names.sh_offset))) {
        for (const Shdr& s : sections) {
          if (s.sh_name >= strtab.size() || std::strcmp(strtab.c_str() + s.sh_name, PLN_VERSION_SECTION) != 0) continue;
          if (s.sh_type == SHT_NOBITS || s.sh_size == 0 || s.sh_size > kMaxSection ||
              s.sh_offset + s.sh_size > static_cast<uint64_t>(st.st_size))
            break;
          out.assign(s.sh_size, '\0');
          ok = readAt(fd, out.data(), out.size(), static_cast<off_t>(s.sh_offset));
          break;
        }
      }
    }
  }
  ::close(fd);
  return ok;
}

// Walks the string triples; gaps of zero bytes between them are padding. f(block, key, value) returns true to stop.
template <class F>
void eachString(const char* p, const char* end, F f) {
  while (p < end) {
    if (*p == '\0') {
      ++p;
      continue;
    }
    const char* parts[3];
    for (auto& part : parts) {
      const char* z = static_cast<const char*>(std::memchr(p, '\0', static_cast<size_t>(end - p)));
      if (!z) return;
      part = p;
      p = z + 1;
      if (p > end) return;
    }
    if (f(parts[0], parts[1], parts[2])) return;
  }
}

bool buildBlock(LPCSTR file, std::vector<char>& block, DWORD& error) {
  std::string strings;
  if (!readSection(file, strings, error)) return false;
  std::vector<uint32_t> translations;
  eachString(strings.data(), strings.data() + strings.size(), [&](const char* b, const char*, const char*) {
    char* endp = nullptr;
    unsigned long v = std::strtoul(b, &endp, 16);
    if (std::strlen(b) == 8 && *endp == '\0') {
      uint32_t t = static_cast<uint32_t>(v);
      bool seen = false;
      for (uint32_t x : translations) seen = seen || x == t;
      if (!seen) translations.push_back(t);
    }
    return false;
  });
  size_t total = kHeader + 4 * translations.size() + strings.size();
  block.assign(total, '\0');
  std::memcpy(block.data(), kMagic, 4);
  putU32(block, 4, static_cast<uint32_t>(total));
  putU32(block, 8, static_cast<uint32_t>(translations.size()));
  for (size_t i = 0; i < translations.size(); ++i) {
    uint32_t t = translations[i];
    // WORD language, WORD code page: the language is the high half of "040904E4".
    putU32(block, kHeader + 4 * i, (t >> 16) | (t & 0xffff) << 16);
  }
  std::memcpy(block.data() + kHeader + 4 * translations.size(), strings.data(), strings.size());
  return true;
}

}  // namespace

extern "C" {

DWORD GetFileVersionInfoSizeA(LPCSTR file, DWORD* handle) {
  if (handle) *handle = 0;
  std::vector<char> block;
  DWORD error = 0;
  if (!buildBlock(file, block, error)) {
    SetLastError(error);
    return 0;
  }
  return static_cast<DWORD>(block.size());
}

BOOL GetFileVersionInfoA(LPCSTR file, DWORD /*handle*/, DWORD size, LPVOID data) {
  std::vector<char> block;
  DWORD error = 0;
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!buildBlock(file, block, error)) {
    SetLastError(error);
    return FALSE;
  }
  if (size < block.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(data, block.data(), block.size());
  return TRUE;
}

BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* value, UINT* length) {
  if (value) *value = nullptr;
  if (length) *length = 0;
  auto* b = static_cast<const unsigned char*>(block);
  if (!b || !subBlock || std::memcmp(b, kMagic, 4) != 0) return FALSE;
  uint32_t total = getU32(b + 4), count = getU32(b + 8);
  if (total < kHeader || count > (total - kHeader) / 4) return FALSE;
  const char* strings = reinterpret_cast<const char*>(b + kHeader + 4 * count);
  const char* end = reinterpret_cast<const char*>(b + total);

  std::string path(subBlock);
  for (char& c : path)
    if (c == '/') c = '\\';
  if (strcasecmp(path.c_str(), "\\VarFileInfo\\Translation") == 0) {
    if (count == 0) return FALSE;
    if (value) *value = const_cast<unsigned char*>(b + kHeader);
    if (length) *length = 4 * count;
    return TRUE;
  }
  const char prefix[] = "\\StringFileInfo\\";
  if (strncasecmp(path.c_str(), prefix, sizeof prefix - 1) != 0) return FALSE;
  std::string rest = path.substr(sizeof prefix - 1);
  size_t slash = rest.find('\\');
  if (slash == std::string::npos) return FALSE;
  std::string wantBlock = rest.substr(0, slash), wantKey = rest.substr(slash + 1);
  const char* found = nullptr;
  eachString(strings, end, [&](const char* blk, const char* key, const char* val) {
    if (strcasecmp(blk, wantBlock.c_str()) == 0 && strcasecmp(key, wantKey.c_str()) == 0) found = val;
    return found != nullptr;
  });
  if (!found) return FALSE;
  if (value) *value = const_cast<char*>(found);
  if (length) *length = static_cast<UINT>(std::strlen(found) + 1);
  return TRUE;
}

}  // extern "C"
