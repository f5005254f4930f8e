/*
 * Writes a record as XML text. Dump gathers the lines in m_out and writes the file only when the
 * whole record went through. WriteRecord hands symbols to DumpSym, which writes a plain field as
 * one element and for a block field goes back through the same path for the records inside it.
 */
#include "ReadXML.h"

#include <cstdio>
#include <utility>

#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DRec.h"
#include "XmlRecords.h"

using namespace pln::xmlrec;

namespace {

enum class Kind { Integer, Text, Date, Double, Vector, Block, Nothing };

// Codes that are not listed give Nothing, and DumpSym leaves such fields out without failing.
Kind KindOf(int code) {
  switch (code) {
    case 10: case 16: case 104: case 108: case 125: case 130: case 135: case 136: case 137: case 140: case 142:
    case 143: return Kind::Integer;
    case 15: case 138: return Kind::Text;
    case 17: case 131: return Kind::Date;
    case 18: case 19: case 20: case 132: case 133: case 134: return Kind::Double;
    case 1: return Kind::Vector;
    case 100: return Kind::Block;
    default: return Kind::Nothing;
  }
}

// The annuity blocks this writer knows; a block of one record (results, person) is read as that record.
const BlockTable* AnnuityBlock(int id) {
  for (int known : {13152, 13153, 13157, 13158, 13159, 13160, 13259})
    if (id == known) return FindBlockTable(id);
  return nullptr;
}

}  // namespace

CReadXML::CReadXML(std::string file, DRec* record)
    : m_path(std::move(file)), m_record(record), m_out(std::make_unique<Lines>()) {}

CReadXML::~CReadXML() = default;

bool CReadXML::Dump() {
  m_out->Reset(true);
  return m_record && DumpRec(m_record) && m_out->WriteTo(m_path);
}

bool CReadXML::DumpRec(DRec* record) {
  return WriteRecord(*m_out, record, [this](DRec* r, DSym* s) { return DumpSym(r, s); });
}

bool CReadXML::DumpSym(DRec* record, DSym* sym) {
  const Kind kind = KindOf(sym->GetCode());
  if (kind == Kind::Nothing) return true;
  const char* name = UnHash(sym->GetHash());
  // The name becomes the element's tag, so one that cannot be a tag ends the whole dump with
  // false.
  if (!IsXmlName(name)) {
    Log("Source\\ReadXML", __LINE__, "Field without an element name: " + std::string(name) + "\n");
    return false;
  }
  const std::string open = "<" + std::string(name) + ">", close = "</" + std::string(name) + ">";
  char number[512];
  switch (kind) {
    case Kind::Integer: m_out->Line(open + std::to_string(record->PeekInt(sym)) + close); return true;
    case Kind::Text: m_out->Line(open + Escaped(record->PeekString(sym)) + close); return true;
    case Kind::Date:
      m_out->Line(open + std::to_string(static_cast<LONG>(record->PeekJulian(sym))) + close);
      return true;
    case Kind::Double:
      // %g keeps six significant digits: 1234567.0 is written as 1.23457e+06.
      std::snprintf(number, sizeof number, "%g", record->PeekDouble(sym));
      m_out->Line(open + number + close);
      return true;
    case Kind::Vector: m_out->Line(VectorElement(name, record->PeekVector(sym), "%g")); return true;
    default: break;
  }
  const BlockTable* known = AnnuityBlock(sym->GetId());
  // An unknown block is logged but does not end the dump; it is read below as a set of records.
  if (!known) Log("Source\\ReadXML", 140, "unknown " + std::to_string(sym->GetId()) + "\n");
  DSymTable* table = LoadSymTable(known ? known->table : "");
  DBlobClipBuffer block;
  record->Request(sym, block);
  block.Reset();
  m_out->Open(name);
  if (known && known->oneRecord) {
    DRec one(table, nullptr, 0);
    // An empty or unreadable block leaves an element without content; only a failure while its
    // record is written stops the dump.
    if (block.GetBytesUsed() && one.GetFromClipBuffer(block) && !DumpRec(&one)) return false;
  } else {
    DMemRecSet records(table, nullptr);
    // Here too a block that cannot be read is passed over, and false comes only from writing its
    // records.
    if (records.GetAllFromClipBuffer(block) &&
        !WriteRecords(*m_out, &records, [this](DRec* r, DSym* s) { return DumpSym(r, s); }))
      return false;
  }
  m_out->Close(name);
  return true;
}
