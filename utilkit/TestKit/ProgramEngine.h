// The chain-binding kit of the engines' tests and benchmarks: an engine made on a chain whose module 0 is bound to
// the entry points of this program's own export table (the program holds the engine's sources), as the chain
// binds a loaded plug-in.
#pragma once

#include <cstdint>

#include "ModChain.h"
#include "plnexport.h"

extern "C" const PlnOrdinalEntry* PlenoraOrdinalTable(uint32_t* count);

namespace pln::test {

class ProgramEngine {
 public:
  ProgramEngine() = default;
  ~ProgramEngine() { Release(); }
  ProgramEngine(const ProgramEngine&) = delete;
  ProgramEngine& operator=(const ProgramEngine&) = delete;

  // Releases the engine made before, binds module 0 again and makes the engine with ordinal 3; its handle
  // (null when ordinal 3 failed).
  MODHANDLE Make(LPCSTR library, INT localCode, DWORD flags, INT value5, INT value6) {
    Bind();
    return Start(library, localCode, flags, value5, value6);
  }
  // The two steps of Make, for a caller that puts an entry of its own in a slot between them.
  void Bind() {
    Release();
    chain_ = ModChain{};
    chain_.count = 1;
    uint32_t n = 0;
    const PlnOrdinalEntry* table = PlenoraOrdinalTable(&n);
    for (uint32_t i = 0; i < n; ++i) {
      const int slot = ModSlotOf(static_cast<int>(table[i].ordinal));
      if (slot >= 0) chain_.modules[0].entries[slot] = reinterpret_cast<FARPROC>(table[i].function);
    }
  }
  MODHANDLE Start(LPCSTR library, INT localCode, DWORD flags, INT value5, INT value6) {
    chain_.modules[0].handle = ModEntry<3>(chain_.modules[0])(&chain_, library, localCode, flags, value5, value6);
    return chain_.modules[0].handle;
  }
  // Ordinal 4 for the engine made last, if any.
  void Release() {
    if (chain_.modules[0].handle) ModEntry<4>(chain_.modules[0])(chain_.modules[0].handle);
    chain_.modules[0].handle = nullptr;
  }

  ModChain& Chain() { return chain_; }
  ModModule& Module() { return chain_.modules[0]; }
  MODHANDLE Handle() const { return chain_.modules[0].handle; }

 private:
  ModChain chain_{};
};

}  // namespace pln::test
