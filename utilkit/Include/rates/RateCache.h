// Rates decoded once: an engine keeps the answer of every successful rate-file read (by file, table, output kind,
// age, keys and count) and answers the same read again from its copy. A rate file that changed on disk (its size
// or modification time) is opened again and its decoded tables are dropped, so new rates need no restart.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ZT1RATE.h"
#include "plnexport.h"

namespace pln {

// The size and modification time of a file; size -1 when it cannot be seen.
struct FileStamp {
  int64_t size = -1;
  int64_t modified = 0;  // nanoseconds
  bool operator==(const FileStamp&) const = default;
};
PLN_EXPORT FileStamp StampOf(const std::string& hostPath);
// True when a later change of the file must show in its stamp: the file is missing, or its modification time is
// some seconds in the past (a file written again within the clock's step keeps its time and perhaps its size,
// so a newer stamp proves nothing).
PLN_EXPORT bool Settled(const FileStamp& stamp);

class PLN_EXPORT RateCache {
 public:
  using ReadFn = INT (*)(HRATEFILE, INT kind, LPCSTR table, INT age, INT sex, INT risk, INT group1, INT group2,
                         INT group3, INT group4, INT group5, INT group6, INT count, LPVOID out);
  static constexpr int kFiles = 16;

  RateCache();
  ~RateCache();
  RateCache(const RateCache&) = delete;
  RateCache& operator=(const RateCache&) = delete;

  // RATEIO_Read_Table's contract through read on file (0 to kFiles - 1 names it in the cache); a read that
  // succeeded before is copied from the cache instead. Failed reads are never kept (each one is read and
  // shown again).
  INT Read(int file, HRATEFILE h, ReadFn read, INT kind, LPCSTR table, INT age, INT sex, INT risk, INT group1,
           INT group2, INT group3, INT group4, INT group5, INT group6, INT count, LPVOID out);
  // Drops the decoded tables of one file.
  void Forget(int file);
  // Reads kept.
  size_t Size() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pln
