// Binding and releasing an engine-module chain.
#include "ModChain.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include <limits.h>

#include "win32/module.h"

namespace {

// The engines a chain may load as a parent module, by bare name. The set is closed: an engine that names any
// other library, or a path, as its parent is refused.
constexpr const char* kKnownEngines[] = {
    "ulcalc", "lifecalc", "anncalc",
    "plntestengine", "plnchainprobe",  // the test engines of utilkit's tests
};

// The stem of a bare library name ("lifecalc", "LIFECALC.DLL"), lower case; empty when the name is not bare:
// only letters, digits, '_' and '-', with an optional ".dll".
std::string BareStem(const char* name) {
  std::string s(name ? name : "");
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (s.size() > 4 && s.compare(s.size() - 4, 4, ".dll") == 0) s.resize(s.size() - 4);
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return {};
  return s;
}

bool KnownEngine(const char* name) {
  const std::string stem = BareStem(name);
  if (stem.empty()) return false;
  for (const char* known : kKnownEngines)
    if (stem == known) return true;
  return false;
}

// Loads a library from the installation's folder (a bare name) or from the full path the caller built; never
// from the current folder.
HMODULE LoadModuleLibrary(const char* name) {
  char path[PATH_MAX];
  if (!pln::ResolveLibraryPath(name, path, sizeof path)) return nullptr;
  return LoadLibraryA(path);
}

bool Loaded(HMODULE library) { return reinterpret_cast<uintptr_t>(library) >= 32; }

FARPROC Bind(HMODULE library, int ordinal) { return GetProcAddress(library, MAKEINTRESOURCEA(ordinal)); }

// Binds every entry point of a module; false when one of the required four is missing.
bool BindModule(ModModule& m) {
  for (int ordinal : {3, 4, 46, 47}) {
    m.entries[ModSlotOf(ordinal)] = Bind(m.library, ordinal);
    if (!m.entries[ModSlotOf(ordinal)]) return false;
  }
  for (int ordinal = 5; ordinal <= 75; ++ordinal) {
    if (ordinal >= 12 && ordinal <= 17) continue;
    if (ordinal == 46 || ordinal == 47) continue;
    m.entries[ModSlotOf(ordinal)] = Bind(m.library, ordinal);
  }
  return true;
}

// Releases the first count modules: ordinal 4 for each one that initialised, then its library.
INT ReleaseModules(ModChain* chain) {
  INT result = 0;
  const int count = chain->count < 0 ? 0 : chain->count > MOD_MAX_MODULES ? MOD_MAX_MODULES : chain->count;
  for (int i = 0; i < count; ++i) {
    ModModule& m = chain->modules[i];
    if (!Loaded(m.library)) continue;
    auto deinitialize = ModEntry<4>(m);
    if (m.handle && deinitialize) result |= deinitialize(m.handle);
    FreeLibrary(m.library);
  }
  return result;
}

}  // namespace

extern "C" {

ModChain* Mod_Initialize(INT, LPCSTR library, INT localCode, DWORD flags, INT value5, INT value6) {
  ModChain* chain = new (std::nothrow) ModChain{};
  if (!chain) return nullptr;
  std::string name = library ? library : "";
  INT code = localCode;
  for (int level = 0;; ++level) {
    if (level >= MOD_MAX_MODULES) break;  // a fifth module is refused
    chain->count = level + 1;
    ModModule& m = chain->modules[level];
    if (level > 0 && !KnownEngine(name.c_str())) break;
    m.library = LoadModuleLibrary(name.c_str());
    if (!Loaded(m.library)) break;
    if (!BindModule(m)) break;
    m.handle = ModEntry<3>(m)(chain, name.c_str(), code, flags, value5, value6);
    if (!m.handle) break;
    if (flags == MOD_NO_PARENTS) return chain;
    const char* parent = ModEntry<46>(m)(m.handle);
    if (!parent) return chain;
    const INT parentCode = ModEntry<47>(m)(m.handle);
    name = parent;  // a copy: the engine's text need not outlive the call
    code = parentCode;
  }
  ReleaseModules(chain);
  delete chain;
  return nullptr;
}

INT Mod_Deinitialize(ModChain* chain) {
  if (!chain) return 1;
  const INT result = ReleaseModules(chain);
  delete chain;
  return result;
}

LPCSTR Mod_ParentName(LPVOID) { return nullptr; }
INT Mod_ParentLocalCode(LPVOID) { return 0; }

}  // extern "C"
