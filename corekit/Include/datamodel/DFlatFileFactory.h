// Factories that choose the flat-file format of a session's tables.
#pragma once

#include "plnexport.h"

class DBaseFlatFile;

class PLN_EXPORT DFlatFileFactory {
 public:
  DFlatFileFactory() = default;
  DFlatFileFactory(const DFlatFileFactory&) = default;
  DFlatFileFactory& operator=(const DFlatFileFactory&) = default;
  virtual ~DFlatFileFactory();
  // A new store for the table, owned by the caller. The directory ends with its separator.
  virtual DBaseFlatFile* CreateInstance(const char* name, const char* directory) = 0;
};

// Makes Flatfile stores (.id3 data pages with .ik3 keys).
class PLN_EXPORT DFlatFileFactoryOld : public DFlatFileFactory {
 public:
  DBaseFlatFile* CreateInstance(const char* name, const char* directory) override;
};

// Makes Flatfile2 stores (.db).
class PLN_EXPORT DFlatFileFactory2 : public DFlatFileFactory {
 public:
  DBaseFlatFile* CreateInstance(const char* name, const char* directory) override;
};
