/*
 * Holds one data object per symbol of a table, in the table's order, so that a symbol's position
 * is the index of its field. Values go in and out one field at a time through Poke and Request, or
 * all together as an image in a clip buffer. An image has no field names or separators that this
 * code adds: writer and reader must walk the same fields in the same order, and both pass over
 * nested ones. The record owns its field objects and deletes them.
 */
#include "DRec.h"

#include <cstring>
#include <ostream>
#include <typeinfo>

#include "BasicTypes.h"
#include "Buffer.h"
#include "ClipBuffer.h"
#include "DParser.h"
#include "TJulian.h"
#include "Values.h"

namespace {

// Fields of nested data managers stay out of record images.
constexpr int kNestedStyle = 5;

}  // namespace

DRec::DRec(DSymTable* t, DDataManager* owner, long id) : DDataManager(t, owner), recordId(static_cast<int32_t>(id)) {
  if (!table) return;
  const int count = table->GetCount();
  fields.reserve(static_cast<size_t>(count));
  DDataObjectFactory* factory = GetDDataObjectFactory();
  for (int i = 0; i < count; ++i) fields.push_back(factory->Make(table->GetAt(i)));
}

DRec::DRec(const DRec& other) : DDataManager(other), flags(other.flags), recordId(other.recordId) {
  MakeFieldsLike(other);
  for (size_t i = 0; i < fields.size(); ++i) fields[i]->Poke(*other.fields[i]);
}

// Makes default-valued fields of the same kinds, with no owner and id -1; a scratch record for
// trying out an image without touching the real one.
DRec::DRec(const DRec& other, ShapeOnly) : DDataManager(other.table, nullptr), recordId(-1) {
  MakeFieldsLike(other);
}

void DRec::MakeFieldsLike(const DRec& other) {
  fields.reserve(other.fields.size());
  DDataObjectFactory* factory = GetDDataObjectFactory();
  for (size_t i = 0; i < other.fields.size(); ++i) {
    DSym* sym = table ? table->GetAt(static_cast<int>(i)) : nullptr;
    // A field with no symbol still takes its slot, so the positions of the fields after it do not
    // shift.
    fields.push_back(sym ? factory->Make(sym) : new DDataObject);
  }
}

DRec::~DRec() {
  for (DDataObject* f : fields) delete f;
}

DDataObject* DRec::GetAt(int position) const {
  if (position < 0 || position >= static_cast<int>(fields.size())) return nullptr;
  return fields[static_cast<size_t>(position)];
}

bool DRec::Poke(DSym* sym, DDataObject& source) {
  DDataObject* f = sym ? GetAt(sym->GetPosition()) : nullptr;
  return f && f->Poke(source);
}

bool DRec::Request(DSym* sym, DDataObject& target) const {
  DDataObject* f = sym ? GetAt(sym->GetPosition()) : nullptr;
  return f && f->Request(target);
}

const std::type_info& DRec::PlainClass() const { return typeid(DRec); }

DDataObject* DRec::PlainField(DSym* sym) const {
  // Compares the exact dynamic type: an object of a class derived from the one PlainClass names
  // gets null, even though it is a DRec too.
  if (!sym || typeid(*this) != PlainClass()) return nullptr;
  return GetAt(sym->GetPosition());
}

bool DRec::PutInClipBuffer(DDataObject& buffer) {
  for (DDataObject* f : fields) {
    if (f->Style() == kNestedStyle) continue;
    if (!f->PutInClipBuffer(buffer)) return false;
  }
  return true;
}

bool DRec::GetFromClipBuffer(DDataObject& buffer) {
  bool visited = false;
  for (DDataObject* f : fields) {
    if (f->Style() == kNestedStyle) continue;
    if (!f->GetFromClipBuffer(buffer)) return false;
    visited = true;
  }
  // A record with no field to read counts as a failure, not as an empty success.
  return visited;
}

// Reads an image field by field and puts the old values back if it does not fit. With endsEarly,
// an image that stops between two fields is accepted and the remaining fields keep their values:
// three fields' worth of bytes in a five-field record sets the first three. With exact, bytes left
// over after the last field are a failure. A buffer that is not a DBuffer is read directly,
// without this protection.
bool DRec::ReadImageOrKeep(DDataObject& buffer, bool endsEarly, bool exact) {
  DBuffer* bytes = dynamic_cast<DBuffer*>(&buffer);
  if (!bytes) return GetFromClipBuffer(buffer);
  // The old values must be saved before the first read, since each field is overwritten as it is
  // read.
  DBinaryClipBuffer kept;
  if (!PutInClipBuffer(kept)) return false;
  bool ok = true;
  bool visited = false;
  for (DDataObject* f : fields) {
    if (f->Style() == kNestedStyle) continue;
    if (endsEarly && bytes->GetBytesLeft() == 0) break;
    if (!f->GetFromClipBuffer(buffer)) {
      ok = false;
      break;
    }
    visited = true;
  }
  if (ok && !endsEarly && !visited) ok = false;
  if (ok && exact && bytes->GetBytesLeft() != 0) ok = false;
  if (!ok) {
    kept.Reset();
    GetFromClipBuffer(kept);
  }
  return ok;
}

bool DRec::Clear() {
  DInt zero(0);
  DString empty("");
  DJulian noDate;
  // Fields are emptied by type code; one whose code is not listed keeps its value.
  for (size_t i = 0; i < fields.size(); ++i) {
    DSym* sym = table ? table->GetAt(static_cast<int>(i)) : nullptr;
    if (!sym) continue;
    switch (sym->GetCode()) {
      case kTcCheckBox:
      case kTcInteger:
      case kTcDouble:
      case kTcCurrency:
      case kTcPercent:
      case kTcRadio:
      case kTcCodeList:
      case kTcCodeCombo:
      case kTcLong:
      case kTcTypeCode:
      case kTcStatic:
      case kTcHidden:
        Poke(sym, zero);
        break;
      case kTcString:
      case kTcPicture:
        Poke(sym, empty);
        break;
      case kTcDate:
        Poke(sym, noDate);
        break;
      default:
        break;
    }
  }
  SetModifiedFlag(false);
  return true;
}

bool DRec::AddField(DSym* sym) {
  if (!sym) return false;
  fields.push_back(GetDDataObjectFactory()->Make(sym));
  return true;
}

bool DRec::AddField(const char* name, int id, const char* definition) {
  if (!table) {
    table = LoadDynamicSymTable();
    table->Use();
  }
  const char* text = definition ? definition : "";
  DParser parser(text, static_cast<unsigned>(std::strlen(text)));
  // AddOne gives the symbol the table's count as its position and AddField appends at the end of
  // fields, so the two agree only while table and fields are equally long.
  DSym* sym = table->AddOne(name, id, parser);
  return sym && AddField(sym);
}

bool DRec::SetId(long id) {
  recordId = static_cast<int32_t>(id);
  return true;
}

bool DRec::AssignId(long id) { return SetId(id); }

// Copies values only, through a binary image: the id, table and flags of this record stay, and
// nested fields are passed over.
DRec& DRec::operator=(DRec& other) {
  if (this == &other) return *this;
  DBinaryClipBuffer image;
  if (other.PutInClipBuffer(image)) {
    image.Reset();
    GetFromClipBuffer(image);
  }
  return *this;
}

std::ostream& DRec::write(std::ostream& out) {
  for (DDataObject* f : fields) f->write(out);
  return out;
}

std::istream& DRec::read(std::istream& in) {
  for (DDataObject* f : fields) f->read(in);
  return in;
}
