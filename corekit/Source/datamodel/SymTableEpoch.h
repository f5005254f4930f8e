// The count of changes to any symbol table's symbols, read inside corekit without a call (DSymTable::Epoch
// gives it to others).
#pragma once

#include <atomic>
#include <cstdint>

namespace pln {
extern std::atomic<uint64_t> gSymTableEpoch;
}  // namespace pln
