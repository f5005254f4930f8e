// A readable dump of a proposal: every field of the records and record sets given, "name (id) = value" a
// line, blocks opened into the records they hold (their table asked with GetBlobName).
#pragma once

#include <string>

#include "plnexport.h"

class DDataManager;
class DRec;
class DRecSet;

class PLN_EXPORT GDump {
 public:
  GDump();
  virtual ~GDump();
  // The whole text written to the file (replaced whole); false when it cannot be written.
  bool Write(const std::string& file) const;
  const std::string& GetText() const { return m_text; }

  void DumpRecord(DRec* record, const char* title = nullptr);
  void DumpRecSet(DRecSet* set, const char* title = nullptr);
  // The records registered with the manager (its children that are records).
  void DumpRegisteredRecord(DDataManager* manager, const char* title = nullptr);

 protected:
  // The table of a block: true for a set of records, false for one record; empty when none is known.
  virtual bool GetBlobName(int id, std::string& table);

 private:
  void Fields(DRec* record, int depth);
  std::string m_text;
};
