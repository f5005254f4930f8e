// The export-ordinal and string tables of one library. This file is compiled into every library of the system,
// so each has its own private registries; the two C symbols below are what the platform's module functions read.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "plnexport.h"
#include "win32.h"
#include "win32/module.h"

namespace {

struct Tables {
  std::vector<PlnOrdinalEntry> ordinals;
  std::vector<PlnStringEntry> strings;
  std::vector<PlnResourceEntry> resources;
  bool ordinalsSorted = false;
  bool stringsSorted = false;
};

Tables& tables() {
  static Tables t;  // constructed on first registration, before any static registrar of this library runs
  return t;
}

}  // namespace

namespace pln {

OrdinalRegistrar::OrdinalRegistrar(uint32_t ordinal, const char* name, void* function) {
  tables().ordinals.push_back({ordinal, name, function});
  tables().ordinalsSorted = false;
}

StringRegistrar::StringRegistrar(const PlnStringEntry* entries, uint32_t count) {
  tables().strings.insert(tables().strings.end(), entries, entries + count);
  tables().stringsSorted = false;
}

ResourceRegistrar::ResourceRegistrar(const PlnResourceEntry* entries, uint32_t count) {
  tables().resources.insert(tables().resources.end(), entries, entries + count);
}

PLN_HIDDEN HINSTANCE ThisModule() {
  static HINSTANCE self = ModuleFromAddress(reinterpret_cast<const void*>(&ThisModule));
  return self;
}

}  // namespace pln

extern "C" PLN_EXPORT const PlnOrdinalEntry* PlenoraOrdinalTable(uint32_t* count) {
  Tables& t = tables();
  if (!t.ordinalsSorted) {
    std::stable_sort(t.ordinals.begin(), t.ordinals.end(),
                     [](const PlnOrdinalEntry& a, const PlnOrdinalEntry& b) { return a.ordinal < b.ordinal; });
    t.ordinalsSorted = true;
  }
  if (count) *count = static_cast<uint32_t>(t.ordinals.size());
  return t.ordinals.data();
}

extern "C" PLN_EXPORT const PlnStringEntry* PlenoraStringTable(uint32_t* count) {
  Tables& t = tables();
  if (!t.stringsSorted) {
    std::stable_sort(t.strings.begin(), t.strings.end(),
                     [](const PlnStringEntry& a, const PlnStringEntry& b) { return a.id < b.id; });
    t.stringsSorted = true;
  }
  if (count) *count = static_cast<uint32_t>(t.strings.size());
  return t.strings.data();
}

// In registration order (the order of the scripts); FindResourceA walks it.
extern "C" PLN_EXPORT const PlnResourceEntry* PlenoraResourceTable(uint32_t* count) {
  Tables& t = tables();
  if (count) *count = static_cast<uint32_t>(t.resources.size());
  return t.resources.data();
}
