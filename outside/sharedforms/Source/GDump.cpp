/*
 * Gathers a readable text of records and record sets in memory and writes it to a file on request.
 * Each dump call appends a heading to m_text and has Fields print the symbols, one line each;
 * Fields calls itself for records packed inside block fields. Write saves what has gathered so far
 * and does not empty it.
 */
#include "sharedforms/GDump.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DRec.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "DumpXML.h"
#include "win32/files.h"

namespace {

// The XML writer's table of blocks, asked through its protected GetBlobName.
class BlockNames : public CDumpXML {
 public:
  bool Ask(int id, std::string& table) { return GetBlobName(id, table); }
};

}  // namespace

GDump::GDump() = default;
GDump::~GDump() = default;

bool GDump::GetBlobName(int id, std::string& table) {
  BlockNames names;
  return names.Ask(id, table);
}

bool GDump::Write(const std::string& file) const {
  // The text goes to a side file that gets the real name only once it is complete, so a failed
  // write does not touch the target.
  const std::string temporary = file + ".tmp";
  // The dump holds the proposal's values: the user's own file from its first byte.
  std::FILE* out = pln::OpenPrivateStream(temporary, "wb");
  if (!out) return false;
  const bool whole = std::fwrite(m_text.data(), 1, m_text.size(), out) == m_text.size();
  // The stream is closed even after a short write, and the close counts too, because buffered
  // bytes may fail only then.
  if (std::fclose(out) != 0 || !whole) {
    std::remove(temporary.c_str());
    return false;
  }
  return std::rename(temporary.c_str(), file.c_str()) == 0;
}

void GDump::Fields(DRec* record, int depth) {
  DSymTable* table = record->GetSymTable();
  const std::string indent(static_cast<size_t>(depth) * 2, ' ');
  for (int i = 0; table && i < table->GetCount(); ++i) {
    DSym* sym = table->GetAt(i);
    const std::string head = indent + UnHash(sym->GetHash()) + " (" + std::to_string(sym->GetId()) + ") = ";
    // Code 100 marks a block field; other fields are printed as text by PeekString.
    if (sym->GetCode() != 100) {
      m_text += head + record->PeekString(sym) + "\n";
      continue;
    }
    DBlobClipBuffer block;
    record->Request(sym, block);
    std::string name;
    // The answer tells a block of many records from a block of one, and name receives the table of
    // those records.
    const bool many = GetBlobName(sym->GetId(), name);
    DSymTable* inner = name.empty() ? nullptr : LoadSymTable(name.c_str());
    m_text += head + "block of " + std::to_string(block.GetBytesUsed()) + " bytes" + (name.empty() ? "" : " " + name) + "\n";
    // The size line is already written; only the contents are skipped. Lists go two levels deeper
    // each time, so lists within lists open at depths 0, 2 and 4, and the rows at depth 6 open no
    // more blocks.
    if (!inner || block.GetBytesUsed() == 0 || depth > 4) continue;
    block.Reset();
    if (many) {
      DMemRecSet rows(inner, nullptr);
      if (!rows.GetAllFromClipBuffer(block)) continue;
      int n = 0;
      for (bool more = rows.GoTop(); more && rows.Valid(); more = rows.Skip(1)) {
        m_text += indent + "  [" + std::to_string(n++) + "]\n";
        Fields(&rows, depth + 2);
      }
    } else {
      DRec one(inner, nullptr, 0);
      if (one.GetFromClipBuffer(block)) Fields(&one, depth + 1);
    }
  }
}

void GDump::DumpRecord(DRec* record, const char* title) {
  if (!record) return;
  const char* name = record->GetSymTable() ? record->GetSymTable()->GetSymTableName() : "";
  m_text += std::string("== ") + (title ? title : name) + "\n";
  Fields(record, 0);
}

void GDump::DumpRecSet(DRecSet* set, const char* title) {
  if (!set) return;
  const char* name = set->GetSymTable() ? set->GetSymTable()->GetSymTableName() : "";
  m_text += std::string("== ") + (title ? title : name) + ": " + std::to_string(set->GetRecordCount()) + " records\n";
  // The walk moves the set, so its record is remembered and gone back to afterwards, unless the id
  // is negative.
  const long where = set->GetId();
  int n = 0;
  for (bool more = set->GoTop(); more && set->Valid(); more = set->Skip(1)) {
    m_text += "[" + std::to_string(n++) + "] record " + std::to_string(set->GetId()) + "\n";
    Fields(set, 1);
  }
  if (where >= 0) set->Goto(where);
}

void GDump::DumpRegisteredRecord(DDataManager* manager, const char* title) {
  if (auto* record = dynamic_cast<DRec*>(manager)) DumpRecord(record, title);
}
