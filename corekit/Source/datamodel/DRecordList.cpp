/*
 * Keeps record ids in a sorted vector without duplicates, which the binary searches depend on.
 */
#include "DRecordList.h"

#include <algorithm>

bool DRecordList::IsNew(long id) const {
  return std::binary_search(m_ids.begin(), m_ids.end(), static_cast<int32_t>(id));
}

bool DRecordList::RegisterNewRecId(long id) {
  const int32_t key = static_cast<int32_t>(id);
  auto at = std::lower_bound(m_ids.begin(), m_ids.end(), key);
  // lower_bound gives the sorted place for the insertion; an id already there changes nothing and
  // returns false.
  if (at != m_ids.end() && *at == key) return false;
  m_ids.insert(at, key);
  return true;
}

bool DRecordList::UnRegisterNewRecId(long id) {
  const int32_t key = static_cast<int32_t>(id);
  auto at = std::lower_bound(m_ids.begin(), m_ids.end(), key);
  if (at == m_ids.end() || *at != key) return false;
  m_ids.erase(at);
  return true;
}

void DRecordList::ClearNewRecordList() { m_ids.clear(); }
