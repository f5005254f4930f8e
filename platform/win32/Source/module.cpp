// Modules over dlopen. A module record stands behind every HMODULE: libraries opened by LoadLibraryA (counted
// references) and libraries or the program found by address (resident, never freed). A record lives as long as
// the process, so a handle a library took of itself while loading stays the one LoadLibraryA hands out, and it
// is the same record again when the library is loaded anew after its last FreeLibrary.
#include "win32/module.h"

#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include <dlfcn.h>
#include <limits.h>
#include <strings.h>
#include <unistd.h>

#include "win32/files.h"
#include "win32/msgbox.h"

struct HINSTANCE__ {
  void* dl = nullptr;  // null while the library is not loaded
  std::string path;
  int references = 0;  // LoadLibraryA references; resident records have 0 and are never closed
  bool resident = false;
  PlnOrdinalTableFn ordinals = nullptr;
  PlnStringTableFn strings = nullptr;
  PlnResourceTableFn resources = nullptr;
};

namespace {

std::map<std::string, std::unique_ptr<HINSTANCE__>>& modules() {
  static std::map<std::string, std::unique_ptr<HINSTANCE__>> m;
  return m;
}

std::string realPath(const std::string& p) {
  char buf[PATH_MAX];
  if (::realpath(p.c_str(), buf)) return buf;
  return p;
}

void bindTables(HINSTANCE__* m) {
  // dlsym on a library's own handle finds its own copy first.
  m->ordinals = reinterpret_cast<PlnOrdinalTableFn>(::dlsym(m->dl, PLN_ORDINAL_TABLE_SYMBOL));
  m->strings = reinterpret_cast<PlnStringTableFn>(::dlsym(m->dl, PLN_STRING_TABLE_SYMBOL));
  m->resources = reinterpret_cast<PlnResourceTableFn>(::dlsym(m->dl, PLN_RESOURCE_TABLE_SYMBOL));
}

bool isKnownModule(HMODULE h) {
  if (!h) return false;
  for (auto& [path, rec] : modules())
    if (rec.get() == h) return true;
  return false;
}

// A handle of a library that is loaded now.
bool isRegisteredModule(HMODULE h) { return isKnownModule(h) && h->dl; }

}  // namespace

namespace pln {

const char* ProgramFolder() {
  static std::string folder = [] {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string(".");
    buf[n] = '\0';
    std::string p(buf);
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? std::string(".") : p.substr(0, slash);
  }();
  return folder.c_str();
}

bool ResolveLibraryPath(const char* name, char* out, size_t size) {
  if (!name || !*name || !out || size == 0) return false;
  std::string n(name);
  for (char& c : n)
    if (c == '\\') c = '/';
  std::string path;
  if (n.find('/') != std::string::npos) {
    // A full path (an absolute one: nothing is taken relative to the current folder).
    if (n[0] != '/' && !(n.size() > 2 && n[1] == ':')) return false;
    path = HostPath(n.c_str());
    // "x.DLL" named with its folder maps to that folder's libx.so.
    size_t slash = path.rfind('/');
    std::string base = path.substr(slash + 1);
    size_t dot = base.rfind('.');
    if (dot != std::string::npos && strcasecmp(base.c_str() + dot, ".dll") == 0) {
      std::string stem = base.substr(0, dot);
      for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      path = path.substr(0, slash + 1) + "lib" + stem + ".so";
    }
  } else {
    std::string stem = n;
    size_t dot = stem.rfind('.');
    if (dot != std::string::npos && (strcasecmp(stem.c_str() + dot, ".dll") == 0 || strcasecmp(stem.c_str() + dot, ".so") == 0))
      stem = stem.substr(0, dot);
    if (stem.empty() || stem == "." || stem == "..") return false;
    for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (stem.rfind("lib", 0) != 0) stem = "lib" + stem;
    path = std::string(ProgramFolder()) + "/" + stem + ".so";
  }
  if (path.size() + 1 > size) return false;
  std::memcpy(out, path.c_str(), path.size() + 1);
  return true;
}

HINSTANCE ModuleFromAddress(const void* address) {
  Dl_info info;
  if (!address || !::dladdr(address, &info) || !info.dli_fname) return nullptr;
  std::string path = realPath(info.dli_fname[0] ? info.dli_fname : "/proc/self/exe");
  auto& m = modules();
  auto it = m.find(path);
  if (it != m.end()) return it->second.get();
  auto rec = std::make_unique<HINSTANCE__>();
  rec->path = path;
  rec->resident = true;
  // RTLD_NOLOAD finds the library already in the process without loading anything.
  rec->dl = ::dlopen(info.dli_fname[0] ? info.dli_fname : nullptr, RTLD_NOW | RTLD_NOLOAD);
  if (!rec->dl) rec->dl = ::dlopen(nullptr, RTLD_NOW);
  bindTables(rec.get());
  HINSTANCE h = rec.get();
  m.emplace(path, std::move(rec));
  return h;
}

const PlnOrdinalEntry* FindOrdinal(HMODULE module, uint32_t ordinal) {
  if (!isRegisteredModule(module) || !module->ordinals) return nullptr;
  uint32_t count = 0;
  const PlnOrdinalEntry* t = module->ordinals(&count);
  size_t lo = 0, hi = count;
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (t[mid].ordinal < ordinal)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < count && t[lo].ordinal == ordinal ? &t[lo] : nullptr;
}

const PlnResourceEntry* ModuleResources(HMODULE module, uint32_t* count) {
  *count = 0;
  if (!isRegisteredModule(module) || !module->resources) return nullptr;
  return module->resources(count);
}

}  // namespace pln

extern "C" {

HMODULE LoadLibraryA(LPCSTR name) {
  char file[PATH_MAX];
  if (!pln::ResolveLibraryPath(name, file, sizeof file)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (::access(file, R_OK) != 0) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  std::string path = realPath(file);
  auto& m = modules();
  auto it = m.find(path);
  if (it == m.end()) {
    auto rec = std::make_unique<HINSTANCE__>();
    rec->path = path;
    it = m.emplace(path, std::move(rec)).first;
  }
  HMODULE h = it->second.get();
  if (h->resident) return h;
  if (h->references > 0) {
    ++h->references;
    return h;
  }
  // The record is in the list before dlopen runs the library's initialisers, so that a library asking for its
  // own handle while it loads gets this one.
  h->references = 1;
  void* dl = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!dl) {
    h->references = 0;
    std::string msg = std::string("LoadLibraryA: ") + ::dlerror() + "\n";
    pln::PlatformLog(__FILE__, __LINE__, msg.c_str());
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  h->dl = dl;
  bindTables(h);
  return h;
}

BOOL FreeLibrary(HMODULE module) {
  if (!isRegisteredModule(module) || (!module->resident && module->references <= 0)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (module->resident) return TRUE;
  if (--module->references > 0) return TRUE;
  // The library's finalisers run inside dlclose and may still use its handle.
  ::dlclose(module->dl);
  module->dl = nullptr;
  module->ordinals = nullptr;
  module->strings = nullptr;
  module->resources = nullptr;
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR nameOrOrdinal) {
  if (!isRegisteredModule(module) || !nameOrOrdinal) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (IS_INTRESOURCE(nameOrOrdinal)) {
    const PlnOrdinalEntry* e = pln::FindOrdinal(module, LOWORD(nameOrOrdinal));
    if (!e) {
      SetLastError(ERROR_PROC_NOT_FOUND);
      return nullptr;
    }
    return reinterpret_cast<FARPROC>(e->function);
  }
  // By name: the export table first (names there are the system's own), then the library's symbols.
  if (module->ordinals) {
    uint32_t count = 0;
    const PlnOrdinalEntry* t = module->ordinals(&count);
    for (uint32_t i = 0; i < count; ++i)
      if (std::strcmp(t[i].name, nameOrOrdinal) == 0) return reinterpret_cast<FARPROC>(t[i].function);
  }
  void* sym = ::dlsym(module->dl, nameOrOrdinal);
  if (!sym) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(sym);
}

HMODULE GetModuleHandleA(LPCSTR name) {
  if (!name) return pln::ModuleFromAddress(reinterpret_cast<const void*>(::dlsym(::dlopen(nullptr, RTLD_NOW), "main")));
  char file[PATH_MAX];
  if (!pln::ResolveLibraryPath(name, file, sizeof file)) return nullptr;
  auto& m = modules();
  auto it = m.find(realPath(file));
  return it == m.end() || !it->second->dl ? nullptr : it->second.get();
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  std::string path;
  if (!module) {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) path.assign(buf, static_cast<size_t>(n));
  } else if (isRegisteredModule(module)) {
    path = module->path;
  } else {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  size_t n = path.size() < size - 1 ? path.size() : size - 1;
  std::memcpy(buffer, path.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

INT LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, INT size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  if (!isRegisteredModule(module)) return 0;
  uint32_t count = 0;
  const PlnStringEntry* t = module->strings ? module->strings(&count) : nullptr;
  size_t lo = 0, hi = count;
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (t[mid].id < id)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo >= count || t[lo].id != id) return pln::LoadStringBlock(module, id, buffer, size);
  size_t len = std::strlen(t[lo].text);
  size_t n = len < static_cast<size_t>(size - 1) ? len : static_cast<size_t>(size - 1);
  std::memcpy(buffer, t[lo].text, n);
  buffer[n] = '\0';
  return static_cast<INT>(n);
}

}  // extern "C"
