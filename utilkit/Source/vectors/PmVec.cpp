/*
 * Maps ids to vector handles and, when cleared or destroyed, destroys the vectors that were added
 * as owned.
 */
#include "PmVec.h"

PmVec::~PmVec() { Clear(); }

void PmVec::AddPmVec(long id, HVector handle, int owned) {
  if (!handle) return;
  entries.emplace(id, Entry{handle, owned != 0});
}

HVector PmVec::GetHandle(long id) const {
  auto it = entries.find(id);
  return it == entries.end() ? nullptr : it->second.handle;
}

void PmVec::Clear() {
  for (auto& [id, entry] : entries)
    if (entry.owned) VecDestroy(entry.handle);
  entries.clear();
}
