/*
 * Writes records to an XML file and reads them back into records. On the way out each record is
 * walked field by field, and the type code of the field picks its text form; blocks and record
 * sets lead back into the record writers, so elements nest. On the way in the same mapping picks
 * the parser, and fields are looked up by element name. Reading fills a copy of the caller's
 * record first, and the copy is committed only after the whole element was read.
 */
#include "DumpXML.h"

#include <cstdio>
#include <vector>

#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DRec.h"
#include "NumberChars.h"
#include "Vector.h"
#include "XmlRecords.h"
#include "sharedcore/Base64.h"

using namespace pln::xmlrec;

namespace {

constexpr const char* kSource = "Source\\DumpXML";

enum class Kind { Integer, Text, Date, Double, Vector, Block, Grid, Nothing, Unknown };

// Both directions switch on this mapping, so moving a code to another kind changes the file format
// for writing and reading alike. A code not listed here is logged and skipped.
Kind KindOf(int code) {
  switch (code) {
    case 10: case 16: case 102: case 103: case 104: case 108: case 111: case 117: case 122: case 124: case 125:
    case 130: case 135: case 136: case 137: case 140: case 142: case 143: return Kind::Integer;
    case 15: case 138: return Kind::Text;
    case 17: case 131: return Kind::Date;
    case 18: case 19: case 20: case 132: case 133: case 134: return Kind::Double;
    case 1: return Kind::Vector;
    case 100: return Kind::Block;
    case 127: return Kind::Grid;
    case 106: return Kind::Nothing;
    default: return Kind::Unknown;
  }
}

const char* NameOf(DSym* sym) { return UnHash(sym->GetHash()); }

std::string Field(const char* name, const std::string& value) {
  return "<" + std::string(name) + ">" + value + "</" + name + ">";
}

// The cut is not reached with the "%.20f" used below: the largest double has 309 digits before the
// point, which with sign, point and 20 decimals makes 331 characters.
std::string Number(const char* format, double value) {
  std::string text = pln::PrintfText(format, value);
  // The text a 512-byte field kept.
  if (text.size() > 511) text.resize(511);
  return text;
}

// ---- Reading the document

std::string TextOf(IXMLDOMNode* node) {
  std::string text;
  node->get_text(&text);
  return text;
}

std::string NameOf(IXMLDOMNode* node) {
  std::string name;
  node->get_nodeName(&name);
  return name;
}

bool IsElement(IXMLDOMNode* node) {
  DOMNodeType type = NODE_INVALID;
  return node && SUCCEEDED(node->get_nodeType(&type)) && type == NODE_ELEMENT;
}

// Leaves out white space, text and comments between the elements. A failing DOM call gives an
// empty list, which callers can't tell from an element without children.
std::vector<IXMLDOMNodePtr> ElementsIn(IXMLDOMNode* element) {
  std::vector<IXMLDOMNodePtr> elements;
  IXMLDOMNodeListPtr children;
  LONG count = 0;
  if (element->get_childNodes(&children) != S_OK || children->get_length(&count) != S_OK) return elements;
  for (LONG i = 0; i < count; ++i) {
    IXMLDOMNodePtr child;
    if (children->get_item(i, &child) == S_OK && IsElement(child)) elements.push_back(child);
  }
  return elements;
}

IXMLDOMNodePtr NextElement(IXMLDOMNode* node) {
  IXMLDOMNodePtr at(node);
  for (;;) {
    IXMLDOMNodePtr next;
    // At the last sibling MSXML answers S_FALSE, which is a success code, so the test has to be
    // against S_OK.
    if (at->get_nextSibling(&next) != S_OK) return nullptr;
    if (IsElement(next)) return next;
    at = next;
  }
}

// Returns false in each case, so that a caller can log and fail in one return statement.
bool Refuse(LONG line, const std::string& why) {
  Log(kSource, line, why + "\n");
  return false;
}

// An element of the records of a table: named like it.
bool IsRecordOf(IXMLDOMNode* element, const DSymTable* table) {
  // A missing table or an empty table name accepts any element.
  const char* name = table ? table->GetSymTableName() : "";
  return !*name || NameOf(element) == name;
}

struct VectorDeleter {
  // Releases a half-filled vector on the early returns of ReadVector too.
  void operator()(TVector* v) const { VecDestroy(v); }
};

}  // namespace

CDumpXML::CDumpXML() : m_out(std::make_unique<Lines>()) {}
CDumpXML::~CDumpXML() = default;

// ---- Writing

bool CDumpXML::DumpProp(const std::string& file, const std::string& version, DRec* shared, DRec* product) {
  return Write(file, version, shared, product);
}

bool CDumpXML::DumpTable(const std::string& file, const std::string& version, DRec* record) {
  return Write(file, version, record, nullptr);
}

// The file name is not used until WriteTo, so a record that fails to dump leaves an existing file
// untouched. Null records are passed over.
bool CDumpXML::Write(const std::string& file, const std::string& version, DRec* first, DRec* second) {
  m_out->Reset(m_indent != 0);
  m_out->Open("Plenora version=\"" + Escaped(version) + "\"");
  for (DRec* record : {first, second})
    if (record && !DumpRec(record)) return false;
  m_out->Close("Plenora");
  return m_out->WriteTo(file);
}

void CDumpXML::Indent() { m_out->Indent(); }

void CDumpXML::DumpString(std::string text) { m_out->Line(text); }

bool CDumpXML::DumpRec(DRec* record) {
  return WriteRecord(*m_out, record, [this](DRec* r, DSym* s) { return DumpSym(r, s); });
}

bool CDumpXML::DumpRecSet(DRecSet* set) {
  return WriteRecords(*m_out, set, [this](DRec* r, DSym* s) { return DumpSym(r, s); });
}

bool CDumpXML::DumpSym(DRec* record, DSym* sym) {
  const char* name = NameOf(sym);
  const Kind kind = KindOf(sym->GetCode());
  // These two kinds return before the name is checked, so a field that isn't written can't make
  // the dump fail over its name.
  if (kind == Kind::Nothing) return true;
  if (kind == Kind::Unknown) {
    Log(kSource, 363, "oops!\n");
    return true;
  }
  if (!IsXmlName(name)) return Refuse(__LINE__, "Field without an element name: " + std::string(name));
  switch (kind) {
    case Kind::Integer: DumpString(Field(name, std::to_string(record->PeekInt(sym)))); return true;
    case Kind::Text: {
      const std::string text = record->PeekString(sym);
      // Base64 keeps markup and control characters in the text from disturbing the XML: "AB" is
      // written as "QUI=".
      DumpString(Field(name, base64_encode(text.data(), text.size())));
      return true;
    }
    case Kind::Date:
      DumpString(Field(name, std::to_string(static_cast<LONG>(record->PeekJulian(sym)))));
      return true;
    case Kind::Double: DumpString(Field(name, Number("%.20f", record->PeekDouble(sym)))); return true;
    case Kind::Vector: return DumpVector(record, sym);
    case Kind::Block: return DumpBlob(record, sym);
    // Only Grid arrives here, since Nothing and Unknown have returned above.
    default: return DumpDataManager(record, sym);
  }
}

bool CDumpXML::DumpVector(DRec* record, DSym* sym) {
  DumpString(VectorElement(NameOf(sym), record->PeekVector(sym), "%15.5f"));
  return true;
}

// The result tells whether the block holds a set of records (true) or a single one (false). For an
// unknown id the table name is cleared, and callers have to test that before they rely on the
// result.
bool CDumpXML::GetBlobName(int id, std::string& table) {
  const BlockTable* known = FindBlockTable(id);
  if (!known) {
    Log(kSource, 476, "unknown " + std::to_string(id) + "\n");
    table.clear();
    return true;
  }
  table = known->table;
  return !known->oneRecord;
}

// The records a block holds when they are the whole of it; otherwise its bytes, so that nothing is lost.
bool CDumpXML::DumpBlob(DRec* record, DSym* sym) {
  const char* name = NameOf(sym);
  std::string table;
  const bool recordSet = GetBlobName(sym->GetId(), table);
  DBlobClipBuffer block;
  record->Request(sym, block);
  m_out->Open(name);
  // An empty block becomes an element without content, which ReadBlob accepts.
  if (block.GetBytesUsed() != 0) {
    DSymTable* t = table.empty() ? nullptr : LoadSymTable(table.c_str());
    bool whole = false;
    if (t && recordSet) {
      DMemRecSet records(t, nullptr);
      block.Reset();
      if (records.GetAllFromClipBuffer(block) && block.GetBytesLeft() == 0) {
        if (!DumpRecSet(&records)) return false;
        whole = true;
      }
    } else if (t) {
      DRec one(t, nullptr, 0);
      block.Reset();
      if (one.GetFromClipBuffer(block) && block.GetBytesLeft() == 0) {
        if (!DumpRec(&one)) return false;
        whole = true;
      }
    }
    // Raw bytes are written as text without child elements; that is how ReadBlob tells them from
    // records.
    if (!whole) {
      if (t) Log(kSource, __LINE__, "Block " + std::to_string(sym->GetId()) + " is no " + table + "\n");
      DumpString(base64_encode(block.GetHead(), block.GetBytesUsed()));
    }
  }
  m_out->Close(name);
  return true;
}

bool CDumpXML::DumpDataManager(DRec* record, DSym* sym) {
  const char* name = NameOf(sym);
  m_out->Open(name);
  // A field without a record set still gets its element, left empty.
  if (auto* set = dynamic_cast<DRecSet*>(record->PeekDataManager(sym->GetHash())))
    if (!DumpRecSet(set)) return false;
  m_out->Close(name);
  return true;
}

// ---- Reading

bool CDumpXML::ReadProp(DRec* shared, DRec* product, const std::string& file) {
  IXMLDOMDocument2Ptr document;
  const HRESULT hr = document.CreateInstance("Msxml2.DOMDocument.3.0");
  if (FAILED(hr)) return Refuse(31, _com_error(hr).ErrorMessage());
  // With asynchronous loading off, load returns only when parsing is done and the result can be
  // tested.
  document->put_async(VARIANT_FALSE);
  VARIANT_BOOL loaded = VARIANT_FALSE;
  document->load(file.c_str(), &loaded);
  // A document that doesn't parse makes load return S_FALSE, which passes as success, so the flag
  // is tested instead of the HRESULT.
  if (loaded != VARIANT_TRUE) {
    IXMLDOMParseErrorPtr error;
    std::string reason;
    if (document->get_parseError(&error) == S_OK) error->get_reason(&reason);
    return Refuse(31, file + ": " + reason);
  }
  return ReadProp(shared, product, *document);
}

// The shared record is found by name, the product record by position, as the next element after
// it; ReadCopy then compares each name with its table. Both copies must be read before either is
// committed, so a bad product element doesn't leave the shared record changed alone.
bool CDumpXML::ReadProp(DRec* shared, DRec* product, IXMLDOMDocument& document) {
  IXMLDOMNodePtr first;
  if (document.selectSingleNode("//SHPROPKS", &first) != S_OK) return Refuse(__LINE__, "No element SHPROPKS");
  IXMLDOMNodePtr second;
  if (product && !(second = NextElement(first))) return Refuse(__LINE__, "No element after SHPROPKS");
  std::unique_ptr<DRec> sharedCopy, productCopy;
  if (shared && !(sharedCopy = ReadCopy(shared, first))) return false;
  if (product && !(productCopy = ReadCopy(product, second))) return false;
  return (!shared || Commit(shared, *sharedCopy)) && (!product || Commit(product, *productCopy));
}

bool CDumpXML::ReadTable(DRec* record, const std::string& table, IXMLDOMDocument& document) {
  IXMLDOMNodePtr element;
  // The name becomes part of a query, so it must be a plain element name; other characters could
  // change what the query selects.
  if (!IsXmlName(table.c_str()) || document.selectSingleNode(("//" + table).c_str(), &element) != S_OK)
    return Refuse(__LINE__, "No element " + table);
  std::unique_ptr<DRec> copy = record ? ReadCopy(record, element) : nullptr;
  return copy && Commit(record, *copy);
}

std::unique_ptr<DRec> CDumpXML::ReadCopy(DRec* record, IXMLDOMNode* element) {
  if (!IsRecordOf(element, record->GetSymTable())) {
    Refuse(__LINE__, "The element " + NameOf(element) + " holds no " + record->GetSymTable()->GetSymTableName());
    return nullptr;
  }
  // The copy starts out with the record's current values because ReadRec skips fields that have no
  // element; those fields then keep their values when the copy is committed.
  auto copy = std::make_unique<DRec>(*record, DRec::ShapeOnly{});
  *copy = *record;
  if (!ReadRec(element, copy.get())) return nullptr;
  return copy;
}

// Carries the values over as a binary image. An empty image means there is nothing to carry, which
// counts as success.
bool CDumpXML::Commit(DRec* record, DRec& copy) {
  DBinaryClipBuffer image;
  if (!copy.PutInClipBuffer(image)) return false;
  if (image.GetBytesUsed() == 0) return true;
  image.Reset();
  return record->GetFromClipBuffer(image);
}

// A field without an element is logged and skipped, but a field whose content can't be read ends
// the reading with false.
bool CDumpXML::ReadRec(IXMLDOMNode* element, DRec* record) {
  const DSymTable* table = record->GetSymTable();
  for (int i = 0; table && i < table->GetCount(); ++i) {
    DSym* sym = table->GetAt(i);
    if (sym->GetCode() == 106) continue;
    IXMLDOMNodePtr field;
    // A bare name selects direct children only, so a field of the same name inside a nested block
    // isn't picked up.
    if (!IsXmlName(NameOf(sym)) || element->selectSingleNode(NameOf(sym), &field) != S_OK) {
      Log(kSource, 63, "Can't find field: " + std::string(NameOf(sym)) + "\n");
      continue;
    }
    if (!ReadSym(record, sym, field)) return false;
  }
  return true;
}

bool CDumpXML::ReadSym(DRec* record, DSym* sym, IXMLDOMNode* element) {
  const std::string text = TextOf(element);
  int32_t number;
  double real;
  std::string bytes;
  switch (KindOf(sym->GetCode())) {
    case Kind::Integer:
      // A value that doesn't parse breaks out of the switch to the shared refusal at the end; the
      // successful cases return from within it.
      if (!ReadInt(text, number)) break;
      record->PokeInt(sym, number);
      return true;
    case Kind::Text:
      if (!base64_decode(text, bytes)) break;
      record->PokeString(sym, bytes);
      return true;
    case Kind::Date:
      if (!ReadInt(text, number)) break;
      record->PokeJulian(sym, TJulian(number));
      return true;
    case Kind::Double:
      if (!ReadDouble(text, real)) break;
      record->PokeDouble(sym, real);
      return true;
    case Kind::Vector: return ReadVector(record, sym, element);
    case Kind::Block: return ReadBlob(record, sym, element);
    case Kind::Grid: return ReadDataManager(record, sym, element);
    case Kind::Nothing: return true;
    case Kind::Unknown: Log(kSource, 138, "oops!\n"); return true;
  }
  return Refuse(__LINE__, "Bad value of field " + std::string(NameOf(sym)) + ": " + text);
}

bool CDumpXML::ReadVector(DRec* record, DSym* sym, IXMLDOMNode* element) {
  const std::string name = NameOf(sym);
  IXMLDOMNamedNodeMapPtr attributes;
  IXMLDOMNodePtr base, mode, size;
  // Size is optional, and starting at -1 keeps a missing attribute from looking like the size 0
  // that marks "no vector" below.
  int32_t baseDate, modeNumber, sizeNumber = -1;
  if (element->get_attributes(&attributes) != S_OK || attributes->getNamedItem("BaseDate", &base) != S_OK ||
      attributes->getNamedItem("Mode", &mode) != S_OK || !ReadInt(TextOf(base), baseDate) ||
      !ReadInt(TextOf(mode), modeNumber))
    return Refuse(__LINE__, "Vector " + name + " without its base date and mode");
  if (attributes->getNamedItem("Size", &size) == S_OK) ReadInt(TextOf(size), sizeNumber);
  const std::string text = TextOf(element);
  // Empty text alone isn't enough for a null vector: with a nonzero mode or size, an empty vector
  // is made that keeps its base date and mode.
  if (text.empty() && sizeNumber == 0 && modeNumber == 0) {
    record->PokeVector(sym, nullptr);  // no vector
    return true;
  }
  std::unique_ptr<TVector, VectorDeleter> vector(VecCreate(2, 0, 0));
  if (!vector) return Refuse(__LINE__, "No memory for vector " + name);
  VecLLSetBaseDate(vector.get(), baseDate);
  vector->Mode = modeNumber;
  size_t from = 0;
  // For "1,2", of length 3, from takes the values 0 and 2, then 4 ends the loop. The bound
  // includes text.size(), so after a trailing comma, as in "1,", an empty last piece still goes to
  // ReadDouble.
  for (int i = 0; !text.empty() && from <= text.size(); ++i) {
    size_t comma = text.find(',', from);
    if (comma == std::string::npos) comma = text.size();
    double value;
    if (!ReadDouble(text.substr(from, comma - from), value) || !VecLLSetValI(vector.get(), i, value))
      return Refuse(__LINE__, "Bad value " + std::to_string(i) + " of vector " + name);
    from = comma + 1;
  }
  record->PokeVector(sym, vector.get());
  return true;
}

// The content decides the form: no child elements means Base64 bytes or an empty block, child
// elements mean records, which need a known table. The block is built completely before it is
// poked into the record, so a refusal leaves the field alone.
bool CDumpXML::ReadBlob(DRec* record, DSym* sym, IXMLDOMNode* element) {
  std::string table;
  const bool recordSet = GetBlobName(sym->GetId(), table);
  DSymTable* t = table.empty() ? nullptr : LoadSymTable(table.c_str());
  const std::vector<IXMLDOMNodePtr> children = ElementsIn(element);
  DBlobClipBuffer block;
  const std::string name = NameOf(sym);
  if (children.empty()) {
    const std::string text = TextOf(element);
    std::string bytes;
    if (!text.empty()) {
      if (!base64_decode(text, bytes) || !block.PutBlob(bytes.data(), static_cast<unsigned>(bytes.size())))
        return Refuse(__LINE__, "Bad bytes of block " + name);
    } else if (t && recordSet) {
      // An empty element of a record-set block gets the image that a set without records produces,
      // instead of no bytes chosen here.
      DMemRecSet none(t, nullptr);
      none.PutAllInClipBuffer(block);
    }
  } else if (!t) {
    return Refuse(__LINE__, "Records of block " + name + " of no known table");
  } else if (recordSet) {
    DMemRecSet records(t, nullptr);
    for (const IXMLDOMNodePtr& child : children) {
      // The set itself serves as the record being filled: Append starts a new one, ReadRec sets
      // its fields, and Flush must follow before the next Append.
      if (!IsRecordOf(child, t) || !records.Append() || !ReadRec(child, &records) || !records.Flush())
        return Refuse(__LINE__, "Bad record in block " + name);
    }
    if (!records.PutAllInClipBuffer(block)) return Refuse(__LINE__, "No memory for block " + name);
  } else {
    DRec one(t, nullptr, 0);
    // A one-record block takes its first child element; further ones aren't looked at.
    if (!IsRecordOf(children.front(), t) || !ReadRec(children.front(), &one) || !one.PutInClipBuffer(block))
      return Refuse(__LINE__, "Bad record in block " + name);
  }
  record->Poke(sym, block);
  return true;
}

bool CDumpXML::ReadDataManager(DRec* record, DSym* sym, IXMLDOMNode* element) {
  const std::vector<IXMLDOMNodePtr> children = ElementsIn(element);
  auto* set = dynamic_cast<DRecSet*>(record->PeekDataManager(sym->GetHash()));
  // A missing set is accepted when there are no records to put in it, which matches the empty
  // element DumpDataManager writes.
  if (!set) return children.empty() || Refuse(__LINE__, "No record set for " + std::string(NameOf(sym)));
  for (const IXMLDOMNodePtr& child : children) {
    // Records are added after those the set already holds, and the ones flushed before a bad
    // record stay in this set.
    if (!IsRecordOf(child, set->GetSymTable()) || !set->Append() || !ReadRec(child, set) || !set->Flush())
      return Refuse(__LINE__, "Bad record in " + std::string(NameOf(sym)));
  }
  return true;
}
