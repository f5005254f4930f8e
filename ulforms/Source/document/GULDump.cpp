/*
 * Dumps one proposal record: its line record, the participant and coverage sets, then a freshly
 * built calculation record. The output is written only when a file name was given.
 */
#include "DSymTable.h"
#include "ULDOCUM.h"
#include "ulsym.h"

GULDump::GULDump(const char* file, GULDocument* doc, GULRec* rec) : m_file(file ? file : ""), m_pDoc(doc), m_pRec(rec) {}

bool GULDump::Dump() {
  if (!m_pRec) return false;
  DRec calculation(LoadSymTable("ULICALC"), nullptr, 0);
  DumpRecord(m_pRec->GetLineRec());
  DumpRecSet(m_pRec->GetIndivs(), "ULINDIV");
  DumpRecSet(m_pRec->GetCoverages(), "ULCOVRAG");
  DumpRegisteredRecord(&calculation, "ULICALC");
  // An empty file name counts as success, without a write.
  return m_file.empty() || Write(m_file);
}

bool GULDump::GetBlobName(int symbol, std::string& name, int& flag) {
  switch (symbol) {
    case ulsym::Ratings: name = "ULSUBSTD"; flag = 1; return true;
    case ulsym::Coverages: name = "ULCOVRAG"; return true;
    case ulsym::Participants: name = "ULINDIV"; return true;
    case ulsym::LineRecord: name = "ULPERSON"; return true;
    default: return false;
  }
}

bool GULDump::GetBlobName(int id, std::string& table) {
  int flag = 0;
  // Symbols outside the four are left to the base class, whose answer is returned unchanged.
  if (!GetBlobName(id, table, flag)) return GDump::GetBlobName(id, table);
  return id != ulsym::LineRecord;  // the line block is one record, the others sets of records
}
