// The process-wide name pool. Every name is interned once; symbols, tables and sets are then compared by the
// pool's handles, never by text. Names compare without regard to letter case (Windows-1252 letters).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "plnexport.h"

class PLN_EXPORT DHashTable {
 public:
  static constexpr unsigned kBuckets = 15015;

  DHashTable();
  DHashTable(const DHashTable&) = delete;
  DHashTable& operator=(const DHashTable&) = delete;

  // The handle of the name, interning it on first sight; 0 for a null or empty name. Handles stay valid for
  // the life of the process. The whole name is kept, however long.
  unsigned Hash(const char* name);
  // The name as first interned; the empty text for 0 or a handle the pool never gave.
  const char* UnHash(unsigned handle) const;
  // Reserves handle 0 for "no name"; done by the constructor.
  void Init();

  // The bucket hash of a name: each character upper-cased, XORed in and shifted left, kept to 16 bits.
  static unsigned HashCode(const char* name);

 private:
  const char* Store(const char* name, size_t length);

  // The handle of entry i is 1 + 4 * i (the byte offset of a 4-byte entry behind a reserved zero byte).
  std::vector<const char*> entries_;
  std::vector<std::vector<unsigned>> buckets_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* current_ = nullptr;  // the block new names go to
  size_t blockUsed_ = 0;
  bool initialised_ = false;
};

// The global pool (created on first use, never destroyed).
PLN_EXPORT unsigned Hash(const char* name);
PLN_EXPORT const char* UnHash(unsigned handle);
