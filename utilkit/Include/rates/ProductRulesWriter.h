// Builds product-rule database files (for tools/ruledbmake and tests): records of the record entries with their
// keys and fields, and the links, written in the reader's layout with the first ten directory entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

namespace pln::rules {

class PLN_EXPORT DatabaseBuilder {
 public:
  // A zeroed record of entry 0-4 or 8 with its id; its index in the entry, or -1 for another entry.
  int AddRecord(int entry, int32_t id);
  // The record's key: the key text of plans, coverages, benefits and funds, the library name of engines. False
  // when it does not fit its slot (NUL included) or the entry has no text key.
  bool SetKey(int entry, int index, const std::string& key);
  bool SetJurisdictionKey(int index, int32_t key1, int32_t key2);
  // A rendered field: boolean, integer and date fields take SetInt, real fields SetReal, texts SetText (false
  // when longer than the slot less its NUL). False for a field the entry does not have or of another type.
  bool SetInt(int entry, int index, int field, int32_t value);
  bool SetReal(int entry, int index, int field, double value);
  bool SetText(int entry, int index, int field, const std::string& text);
  // A link of entry 5, 6, 7 or 9 from its owner (a plan; for entry 9 a coverage) to the linked record. The
  // links of an owner are stored together, owners in the order of their first link.
  bool AddLink(int entry, int32_t owner, int32_t linked);
  // The file: N = 10, version 1, the directory, then the entries in order.
  std::vector<uint8_t> Image() const;

 private:
  std::vector<std::vector<uint8_t>> records_[10];
  std::vector<std::pair<int32_t, int32_t>> links_[10];  // owner, linked
};

}  // namespace pln::rules
