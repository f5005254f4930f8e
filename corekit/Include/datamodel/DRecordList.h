// The ids a record set has handed out for records not yet stored.
#pragma once

#include <cstdint>
#include <vector>

#include "plnexport.h"

// An ordered set of record ids (ascending) with its count.
class PLN_EXPORT DRecordList {
 public:
  bool IsNew(long id) const;
  // False when the id is listed already.
  bool RegisterNewRecId(long id);
  // False when the id is not listed.
  bool UnRegisterNewRecId(long id);
  void ClearNewRecordList();
  long NumberOfNewRecId() const { return static_cast<long>(m_ids.size()); }

 private:
  std::vector<int32_t> m_ids;
};
