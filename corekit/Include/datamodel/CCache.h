// Named blocks read out of one container file (a data file of sharedcore) once, and kept for the life of the
// cache. The image and report caches derive from it.
#pragma once

#include <map>
#include <string>

#include "plnexport.h"
#include "sharedcore/DataFileReader.h"

class PLN_EXPORT CCache {
 public:
  explicit CCache(std::string container);
  CCache(const CCache&) = delete;
  CCache& operator=(const CCache&) = delete;
  // Releases every block, then the reader.
  virtual ~CCache();

 protected:
  // The block of a file name: the container's section named by the part after the last backslash (or slash),
  // upper-cased, with a zero byte after it. Read on the first request and kept, as is the null of a name the
  // container lacks; the cache owns the block.
  virtual void* GetFile(const std::string& name);
  // The byte count of a block GetFile has given (without its zero byte); 0 for none.
  size_t GetFileSize(const std::string& name) const;

 private:
  struct Block {
    char* data;
    size_t length;
  };
  static std::string Key(const std::string& name);

  std::map<std::string, Block> m_blocks;
  CDataFileReader m_reader;
};
