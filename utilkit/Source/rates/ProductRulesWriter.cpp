// Product-rule database images.
#include "ProductRulesWriter.h"

#include <algorithm>
#include <cstring>

#include "ProductRulesLayout.h"

namespace pln::rules {

namespace {

// Builds a product-rule database image in memory: records and links are gathered by entry, then
// Image lays out the header, the directory and the data in entry order. AddRecord answers the
// index that the setters need, so it comes before them. The setters write into zero-filled records
// of the layout's size and return false, changing nothing, when the entry, index, field or text
// length doesn't fit. Numbers are written little-endian, byte by byte.
void PutLong(uint8_t* p, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
}

bool IsLinkEntry(int entry) { return entry >= 0 && entry < kEntriesRead && kRecordSize[entry] == 0; }

// Only the first 8 bytes of a link are filled, so the last 4 of a 12-byte link stay zero.
int32_t LinkSize(int entry) { return entry == RULE_ENTRY_PLAN_JURISDICTIONS ? 12 : 8; }

}  // namespace

int DatabaseBuilder::AddRecord(int entry, int32_t id) {
  // Link entries have no record size, so they are refused here and filled through AddLink.
  if (entry < 0 || entry >= kEntriesRead || IsLinkEntry(entry)) return -1;
  records_[entry].emplace_back(static_cast<size_t>(kRecordSize[entry]), 0);
  PutLong(records_[entry].back().data(), id);
  return static_cast<int>(records_[entry].size()) - 1;
}

bool DatabaseBuilder::SetKey(int entry, int index, const std::string& key) {
  if (entry < 0 || entry >= kEntriesRead || entry == RULE_ENTRY_JURISDICTIONS || kKeySlot[entry].bytes == 0 ||
      index < 0 || index >= static_cast<int>(records_[entry].size()) ||
      key.size() >= static_cast<size_t>(kKeySlot[entry].bytes))
    return false;
  // The length check above leaves room for a terminating zero: a slot of 8 takes at most 7
  // characters.
  std::memcpy(records_[entry][static_cast<size_t>(index)].data() + kKeySlot[entry].offset, key.data(), key.size());
  return true;
}

bool DatabaseBuilder::SetJurisdictionKey(int index, int32_t key1, int32_t key2) {
  auto& r = records_[RULE_ENTRY_JURISDICTIONS];
  if (index < 0 || index >= static_cast<int>(r.size())) return false;
  PutLong(r[static_cast<size_t>(index)].data() + kKeySlot[RULE_ENTRY_JURISDICTIONS].offset, key1);
  PutLong(r[static_cast<size_t>(index)].data() + kKeySlot[RULE_ENTRY_JURISDICTIONS].offset + 4, key2);
  return true;
}

bool DatabaseBuilder::SetInt(int entry, int index, int field, int32_t value) {
  Field f;
  if (entry < 0 || entry >= kEntriesRead || index < 0 || index >= static_cast<int>(records_[entry].size()) ||
      !FindField(entry, field, &f) || (f.type != kBool && f.type != kInt && f.type != kDate))
    return false;
  PutLong(records_[entry][static_cast<size_t>(index)].data() + f.offset, value);
  return true;
}

bool DatabaseBuilder::SetReal(int entry, int index, int field, double value) {
  Field f;
  if (entry < 0 || entry >= kEntriesRead || index < 0 || index >= static_cast<int>(records_[entry].size()) ||
      !FindField(entry, field, &f) || f.type != kReal)
    return false;
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  uint8_t* p = records_[entry][static_cast<size_t>(index)].data() + f.offset;
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>((bits >> (8 * i)) & 0xFF);
  return true;
}

bool DatabaseBuilder::SetText(int entry, int index, int field, const std::string& text) {
  Field f;
  if (entry < 0 || entry >= kEntriesRead || index < 0 || index >= static_cast<int>(records_[entry].size()) ||
      !FindField(entry, field, &f) || f.type != kText || text.size() >= static_cast<size_t>(f.slot))
    return false;
  uint8_t* p = records_[entry][static_cast<size_t>(index)].data() + f.offset;
  // Clearing the whole slot first removes the tail of a longer text set earlier.
  std::memset(p, 0, static_cast<size_t>(f.slot));
  std::memcpy(p, text.data(), text.size());
  return true;
}

bool DatabaseBuilder::AddLink(int entry, int32_t owner, int32_t linked) {
  if (!IsLinkEntry(entry)) return false;
  // Kept owner first, while the image stores the linked id first.
  links_[entry].emplace_back(owner, linked);
  return true;
}

std::vector<uint8_t> DatabaseBuilder::Image() const {
  // Room for the header and full directory is taken first, so the data that follows never moves
  // and each offset is simply the size so far.
  std::vector<uint8_t> out(8 + 12 * kEntriesRead, 0);
  PutLong(out.data(), kEntriesRead);
  PutLong(out.data() + 4, 1);
  for (int e = 0; e < kEntriesRead; ++e) {
    const int32_t offset = static_cast<int32_t>(out.size());
    int32_t count = 0, size = 0;
    if (IsLinkEntry(e)) {
      // Owners in the order of their first link, each owner's links together.
      std::vector<int32_t> owners;
      for (const auto& l : links_[e])
        if (std::find(owners.begin(), owners.end(), l.first) == owners.end()) owners.push_back(l.first);
      // The grouping is needed because a reader may stop at the first link of another owner. Links
      // 7 to 1, 9 to 2 and 7 to 3 are written as 7 to 1, 7 to 3, 9 to 2.
      size = LinkSize(e);
      for (int32_t owner : owners)
        for (const auto& l : links_[e]) {
          if (l.first != owner) continue;
          std::vector<uint8_t> r(static_cast<size_t>(size), 0);
          PutLong(r.data(), l.second);
          PutLong(r.data() + 4, owner);
          out.insert(out.end(), r.begin(), r.end());
          ++count;
        }
    } else {
      size = kRecordSize[e];
      for (const auto& r : records_[e]) out.insert(out.end(), r.begin(), r.end());
      count = static_cast<int32_t>(records_[e].size());
    }
    // Written after the data, when the count is known. Entry 2 has its offset, count and size at
    // bytes 32, 36 and 40.
    PutLong(out.data() + 8 + 12 * e, offset);
    PutLong(out.data() + 12 + 12 * e, count);
    PutLong(out.data() + 16 + 12 * e, size);
  }
  return out;
}

}  // namespace pln::rules
