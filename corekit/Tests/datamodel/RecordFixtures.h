// Tables and records of the record and record-set tests, in a folder of the test's own (made current, with
// BASIC.TYP in it).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "DParser.h"
#include "DSymTable.h"
#include "DefinitionFixtures.h"

class RecordTest : public ::testing::Test {
 protected:
  RecordTest() { dir.WriteBasicTypes(); }

  // A table of its own from definition lines ("NAME id TYPE"), deleted with the last record using it.
  static DSymTable* Table(const std::string& text, const char* name = nullptr) {
    DSymTable* t = LoadDynamicSymTable();
    DParser p(text.c_str(), static_cast<unsigned>(text.size()));
    EXPECT_EQ(t->Extend(p), 1) << text;
    if (name) t->NameSymTable(name);
    return t;
  }

  std::string Read(const std::string& file) const {
    std::ifstream in(dir.Path() + "/" + file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  DefinitionFolder dir;
};

inline std::vector<unsigned char> BytesOf(DClipboardBuffer& b) {
  const auto* p = static_cast<const unsigned char*>(b.DataPtr());
  return p ? std::vector<unsigned char>(p, p + b.GetBytesUsed()) : std::vector<unsigned char>();
}
