// The framework tests' documents: a DDocument over a test table whose values live in a record of that table,
// with a child manager of its own table registered under it. Window tests run offscreen.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "DDocument.h"
#include "DRec.h"
#include "RecordFixtures.h"

struct FrameworkOffscreen {
  FrameworkOffscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
};
inline FrameworkOffscreen g_frameworkOffscreen;

// The document's own symbols are answered by its record; its child manager's by the child.
class TestDocument : public DDocument {
 public:
  TestDocument(DSymTable* table, DSymTable* childTable)
      : DDocument(nullptr, table, nullptr), values(table, nullptr, 0), child(childTable, nullptr, 0) {
    RegisterDataManager(&child);
  }
  ~TestDocument() override { UnRegisterDataManager(&child); }
  using DDataManager::Poke;
  using DDataManager::Request;
  bool Poke(DSym* sym, DDataObject& source) override { return values.Poke(sym, source); }
  bool Request(DSym* sym, DDataObject& target) const override { return values.Request(sym, target); }

  DRec values;
  DRec child;
};

class FrameworkTest : public RecordTest {
 protected:
  // Document symbols 100-199, child symbols 200-299.
  std::unique_ptr<TestDocument> MakeDocument(const std::string& own, const std::string& child = "CHILDVALUE 299 INTEGER") {
    return std::make_unique<TestDocument>(Table(own), Table(child));
  }
};
