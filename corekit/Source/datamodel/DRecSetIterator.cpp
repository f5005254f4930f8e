/*
 * Presents the records of another record set filtered by one value and sorted by another.
 * ExecuteQuery walks the source and keeps only ids and sort keys, so SetWhere and SetOrder must
 * come before it and later changes to the source do not show until it runs again. Load moves the
 * source itself to the chosen record.
 */
#include "DRecSetIterator.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kFirstRoom = 32;

}  // namespace

DRecSetIterator::DRecSetIterator(DRecSet* src, DDataManager* owner)
    : DRecSet(LoadDynamicSymTable(), owner), source(src) {
  entries.reserve(kFirstRoom);
  if (source) RegisterDataManager(source);
}

DRecSetIterator::~DRecSetIterator() {
  // A source destroyed first has already left the children.
  if (source && IsRegistered(source)) UnRegisterDataManager(source);
}

bool DRecSetIterator::SetOrder(int id) {
  order = source ? source->Lookup(id) : nullptr;
  return order != nullptr;
}

bool DRecSetIterator::SetWhere(int id, double value) {
  where = source ? source->Lookup(id) : nullptr;
  whereValue = value;
  // An unknown id leaves where null, and the next query then takes every record.
  return where != nullptr;
}

bool DRecSetIterator::ExecuteQuery() {
  entries.clear();
  places.clear();
  if (source) {
    source->Rewind();
    while (source->Skip(1)) {
      if (where && !(source->PeekDouble(where) == whereValue)) continue;
      entries.push_back({static_cast<int32_t>(source->GetIndex()), order ? source->PeekDouble(order) : 0.0});
    }
  }
  if (order) {
    // Ascending; equal keys keep the source's order, keys that are not numbers come last.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      // NaN compares false with everything, which would break the consistent order stable_sort
      // requires; keys 2, NaN, 1 come out as 1, 2, NaN.
      if (std::isnan(a.key)) return false;
      return std::isnan(b.key) || a.key < b.key;
    });
  }
  places.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) places.emplace(entries[i].id, i);
  Rewind();
  return true;
}

bool DRecSetIterator::Load() {
  if (!source || !source->Goto(recordId)) return false;
  if (state == StateNew) state = StateValid;
  return true;
}

// The place follows the source's current record, so moving the source moves this iterator too; -1
// means that record is not in the result.
long DRecSetIterator::PlaceOfSource() const {
  if (!source) return -1;
  auto it = places.find(static_cast<int32_t>(source->GetIndex()));
  return it == places.end() ? -1 : static_cast<long>(it->second);
}

long DRecSetIterator::GetNextRecId() {
  if (Tof()) return GetFirstRecId();
  const long at = PlaceOfSource();
  if (at < 0 || static_cast<size_t>(at) + 1 >= entries.size()) return -1;
  return entries[static_cast<size_t>(at) + 1].id;
}

long DRecSetIterator::GetPrevRecId() {
  if (Eof()) return GetLastRecId();
  const long at = PlaceOfSource();
  if (at <= 0) return -1;
  return entries[static_cast<size_t>(at) - 1].id;
}
