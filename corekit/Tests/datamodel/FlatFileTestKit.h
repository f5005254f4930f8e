// Folders, records and file bytes for the flat-file store tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>

#include <unistd.h>

#include "ClipBuffer.h"
#include "DBaseFlatFile.h"
#include "DFlatFileFactory.h"
#include "Log.h"
#include "TempFolders.h"

namespace flattest {

// A folder of its own for one test, with the log written into it.
class TableFolder {
 public:
  TableFolder() {
    path_ = temp_.path();
    CLog::Init((path_ + "/log.txt").c_str());
  }
  const std::string& path() const { return path_; }
  // The directory as the store is given it: with its trailing separator.
  std::string dir() const { return path_ + "/"; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  std::string log() const { return read(file("log.txt")); }

  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

 private:
  pln::test::TempFolder temp_{"plnflat"};
  std::string path_;
};

inline int32_t le32(const std::string& b, size_t at) {
  return static_cast<int32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                              static_cast<uint8_t>(b[at + 2]) << 16 |
                              static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}
inline int16_t le16(const std::string& b, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
inline void put32(std::string& b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
}
inline void put16(std::string& b, size_t at, int16_t v) {
  for (int i = 0; i < 2; ++i) b[at + i] = static_cast<char>(static_cast<uint16_t>(v) >> (8 * i));
}
inline std::string le32s(std::initializer_list<int32_t> values) {
  std::string b(4 * values.size(), '\0');
  size_t at = 0;
  for (int32_t v : values) put32(b, (at++) * 4, v);
  return b;
}

// Record bytes: text-like (compressible) or noise, of a given length, different for each seed.
inline std::string recordBytes(size_t length, unsigned seed, bool noise = false) {
  std::string r(length, '\0');
  std::mt19937 gen(seed);
  for (size_t i = 0; i < length; ++i)
    r[i] = noise ? static_cast<char>(gen()) : static_cast<char>('a' + (i * 7 + seed) % 26);
  return r;
}

inline bool write(DBaseFlatFile& store, long id, const std::string& bytes) {
  DBinaryClipBuffer in;
  in.PutBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
  return store.Write(in, id);
}

// Stores a new record under the store's new id; its id.
inline long append(DBaseFlatFile& store, const std::string& bytes) {
  const long id = store.GetNewId();
  store.GetNewRecordList().RegisterNewRecId(id);
  const bool ok = write(store, id, bytes);
  store.GetNewRecordList().UnRegisterNewRecId(id);
  return ok ? id : -1;
}

// The record's bytes, or "<none>".
inline std::string read(DBaseFlatFile& store, long id) {
  DBinaryClipBuffer out;
  if (!store.Read(out, id)) return "<none>";
  return std::string(reinterpret_cast<const char*>(out.DataPtr()), out.GetBytesUsed());
}

// Every record, by walking the record order from the first id.
inline std::map<long, std::string> readAll(DBaseFlatFile& store) {
  std::map<long, std::string> all;
  long id = store.GetFirstId();
  for (long steps = 0; id != -1 && steps <= store.GetCount(); ++steps) {
    if (!store.Seek(id)) break;
    all[id] = read(store, id);
    store.Seek(id);
    id = store.GetNextId();
  }
  return all;
}

enum class Format { Old, Two };
inline std::unique_ptr<DBaseFlatFile> open(Format f, const std::string& dir, const char* name = "Clients") {
  std::unique_ptr<DFlatFileFactory> factory;
  if (f == Format::Old) factory = std::make_unique<DFlatFileFactoryOld>();
  else factory = std::make_unique<DFlatFileFactory2>();
  return std::unique_ptr<DBaseFlatFile>(factory->CreateInstance(name, dir.c_str()));
}
inline const char* formatName(Format f) { return f == Format::Old ? "id3/ik3" : "db"; }

}  // namespace flattest
