// The vectors an engine hands out while it renders, kept by id: owned ones are destroyed with the map.
#pragma once

#include <map>

#include "Vector.h"
#include "plnexport.h"

class PLN_EXPORT PmVec {
 public:
  PmVec() = default;
  // A copy would share the owned vectors.
  PmVec(const PmVec&) = delete;
  PmVec& operator=(const PmVec&) = delete;
  ~PmVec();

  // Nothing changes for an id already present or a null handle.
  void AddPmVec(long id, HVector handle, int owned);
  // Null when the id has no vector.
  HVector GetHandle(long id) const;
  // Destroys the owned vectors and forgets every entry.
  void Clear();

 private:
  struct Entry {
    HVector handle;
    bool owned;
  };
  std::map<long, Entry> entries;
};
