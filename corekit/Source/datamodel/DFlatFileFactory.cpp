/*
 * Two factories behind one interface decide whether a table is opened as Flatfile or Flatfile2;
 * the caller owns the new object.
 */
#include "DFlatFileFactory.h"

#include "Flatfile.h"
#include "Flatfile2.h"

DBaseFlatFile::DBaseFlatFile(const char*, const char*) {}
DBaseFlatFile::~DBaseFlatFile() = default;

DFlatFileFactory::~DFlatFileFactory() = default;

DBaseFlatFile* DFlatFileFactoryOld::CreateInstance(const char* name, const char* directory) {
  return new Flatfile(name, directory);
}

DBaseFlatFile* DFlatFileFactory2::CreateInstance(const char* name, const char* directory) {
  return new Flatfile2(name, directory);
}
