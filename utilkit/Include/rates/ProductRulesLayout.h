// Record layouts of the product-rule database: sizes, keys and the rendered fields of each entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "ProductRules.h"

namespace pln::rules {

constexpr int kEntriesRead = 10;

// Record sizes of the record entries (0: a link entry, any size of at least two ids).
constexpr int32_t kRecordSize[kEntriesRead] = {1480, 2240, 72, 196, 528, 0, 0, 0, 2240, 0};

// Key slots (offset and bytes) of the record entries; jurisdictions are keyed by two int32 at 60 and 64.
struct KeySlot {
  int offset, bytes;
};
constexpr KeySlot kKeySlot[kEntriesRead] = {{692, 16}, {292, 16}, {60, 8}, {132, 64}, {68, 16},
                                            {0, 0},    {0, 0},    {0, 0},  {292, 16}, {0, 0}};

// One run of rendered fields: ids first to last at offset + step x (id - first); a text's slot reaches to the
// next field (step, and lastSlot for the last of the run).
enum FieldType { kBool, kText, kInt, kDate, kReal };
struct Fields {
  int first, last, offset, step;
  FieldType type;
  int lastSlot;
};

constexpr Fields kPlanFields[] = {
    {5352, 5411, 4, 4, kBool, 4},     {5412, 5413, 244, 64, kText, 64}, {5414, 5415, 372, 16, kText, 16},
    {5416, 5416, 404, 64, kText, 64}, {5417, 5427, 468, 16, kText, 64}, {5428, 5428, 692, 16, kText, 16},
    {5429, 5429, 708, 64, kText, 64}, {5430, 5433, 772, 64, kText, 32}, {5434, 5465, 996, 4, kInt, 4},
    {5466, 5466, 1124, 4, kDate, 4},  {5467, 5506, 1128, 8, kReal, 8},  {5507, 5513, 1448, 4, kInt, 4},
};
constexpr Fields kCoverageFields[] = {
    {5102, 5113, 4, 4, kBool, 4},      {5114, 5120, 52, 40, kText, 16},   {5121, 5132, 308, 40, kText, 64},
    {5133, 5138, 812, 40, kText, 16},  {5139, 5148, 1028, 16, kText, 40}, {5149, 5153, 1212, 40, kText, 32},
    {5154, 5158, 1404, 40, kText, 40}, {5159, 5208, 1604, 4, kInt, 4},    {5209, 5210, 1804, 4, kDate, 4},
    {5211, 5242, 1816, 8, kReal, 8},   {5244, 5282, 2080, 4, kInt, 4},
};
constexpr Fields kBenefitFields[] = {
    {5802, 5813, 4, 4, kBool, 4},     {5814, 5820, 52, 40, kText, 16},  {5821, 5827, 308, 40, kText, 16},
    {5828, 5837, 564, 16, kText, 40}, {5838, 5857, 748, 40, kText, 64}, {5858, 5858, 1572, 32, kText, 32},
    {5859, 5908, 1604, 4, kInt, 4},   {5909, 5910, 1804, 4, kDate, 4},  {5911, 5942, 1816, 8, kReal, 8},
    {5944, 5982, 2080, 4, kInt, 4},
};
constexpr Fields kJurisdictionFields[] = {{5527, 5532, 8, 8, kReal, 8}};
constexpr Fields kFundFields[] = {
    {5702, 5702, 4, 64, kText, 64}, {5704, 5714, 84, 16, kText, 40}, {5715, 5715, 284, 32, kText, 32},
    {5716, 5725, 316, 4, kInt, 4},  {5726, 5726, 356, 4, kDate, 4},  {5727, 5745, 360, 8, kReal, 8},
};

// The rendered fields of a record entry (none for engines and links).
inline const Fields* FieldsOf(int entry, size_t* runs) {
  switch (entry) {
    case RULE_ENTRY_PLANS: *runs = std::size(kPlanFields); return kPlanFields;
    case RULE_ENTRY_COVERAGES: *runs = std::size(kCoverageFields); return kCoverageFields;
    case RULE_ENTRY_JURISDICTIONS: *runs = std::size(kJurisdictionFields); return kJurisdictionFields;
    case RULE_ENTRY_FUNDS: *runs = std::size(kFundFields); return kFundFields;
    case RULE_ENTRY_BENEFITS: *runs = std::size(kBenefitFields); return kBenefitFields;
    default: *runs = 0; return nullptr;
  }
}

// A field of an entry: its offset, type and text slot; false when the entry has no such field.
struct Field {
  int offset;
  FieldType type;
  int slot;
};
inline bool FindField(int entry, int id, Field* out) {
  size_t runs = 0;
  const Fields* f = FieldsOf(entry, &runs);
  for (size_t r = 0; r < runs; ++r)
    if (id >= f[r].first && id <= f[r].last) {
      *out = {f[r].offset + f[r].step * (id - f[r].first), f[r].type, id == f[r].last ? f[r].lastSlot : f[r].step};
      return true;
    }
  return false;
}

}  // namespace pln::rules
