/*
 * Gives each distinct name a numeric handle, ignoring case, and turns the handle back into the
 * text as first stored. Hash picks a bucket by HashCode, compares the entries in it and adds a
 * copy through Store when none matches. Entries are only ever appended and blocks are not moved,
 * so handles and returned pointers hold as long as the table. The free functions share one pool.
 */
#include "DHashTable.h"

#include <cstring>

namespace {

constexpr size_t kBlockSize = 64000;

// Windows-1252 upper case.
inline unsigned char Upper(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

// The test for the end of a stops the loop when a is shorter; the last line rejects a longer a,
// such as "abc" against "ab".
bool EqualNoCase(const char* a, const char* b, size_t bLength) {
  for (size_t i = 0; i < bLength; ++i) {
    if (a[i] == '\0' || Upper(static_cast<unsigned char>(a[i])) != Upper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return a[bLength] == '\0';
}

}  // namespace

DHashTable::DHashTable() : buckets_(kBuckets) { Init(); }

void DHashTable::Init() { initialised_ = true; }

// Works in 16 bits on upper-cased bytes, so "ab" and "AB" both go 0, 130, 384. It must fold case
// just as EqualNoCase does, or equal names would land in different buckets.
unsigned DHashTable::HashCode(const char* name) {
  unsigned h = 0;
  for (const char* p = name; *p; ++p) {
    // Bytes from 0x80 up are sign-extended: 0xC9 enters as 0xFFC9.
    unsigned c = static_cast<uint16_t>(static_cast<signed char>(Upper(static_cast<unsigned char>(*p))));
    h = ((c ^ h) << 1) & 0xFFFFu;
  }
  return h;
}

const char* DHashTable::Store(const char* name, size_t length) {
  size_t need = length + 1;
  char* copy;
  if (need > kBlockSize) {
    // A name longer than a block gets a block of its own; the current block stays open.
    blocks_.emplace_back(new char[need]);
    copy = blocks_.back().get();
  } else {
    if (!current_ || blockUsed_ + need > kBlockSize) {
      blocks_.emplace_back(new char[kBlockSize]);
      current_ = blocks_.back().get();
      blockUsed_ = 0;
    }
    copy = current_ + blockUsed_;
    blockUsed_ += need;
  }
  std::memcpy(copy, name, need);
  return copy;
}

unsigned DHashTable::Hash(const char* name) {
  if (!name || !*name) return 0;
  if (!initialised_) Init();
  size_t length = std::strlen(name);
  std::vector<unsigned>& bucket = buckets_[HashCode(name) % kBuckets];
  for (unsigned handle : bucket) {
    if (EqualNoCase(entries_[(handle - 1) / 4], name, length)) return handle;
  }
  entries_.push_back(Store(name, length));
  // Handles run 1, 5, 9 and so on, which leaves 0 for the null or empty name. UnHash reverses
  // this: 9 gives entry 2, while 0, 6 or a handle past the end gives "".
  unsigned handle = 1 + 4 * static_cast<unsigned>(entries_.size() - 1);
  bucket.push_back(handle);
  return handle;
}

const char* DHashTable::UnHash(unsigned handle) const {
  if (handle == 0 || (handle - 1) % 4 != 0) return "";
  size_t i = (handle - 1) / 4;
  return i < entries_.size() ? entries_[i] : "";
}

namespace {
DHashTable& Pool() {
  static DHashTable* pool = new DHashTable;  // lives for the whole process
  return *pool;
}
}  // namespace

unsigned Hash(const char* name) { return Pool().Hash(name); }
const char* UnHash(unsigned handle) { return Pool().UnHash(handle); }
