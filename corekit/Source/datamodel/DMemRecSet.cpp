#include "DMemRecSet.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "ByteOrder.h"
#include "GridRecSet.h"
#include "Values.h"

namespace {

// Growth step of an image, and the spare room an image may keep.
constexpr unsigned kImageStep = 1024;

// Grid fields keep their rows in in-memory record sets.
DDataManager* MakeGridSet(DSymTable* table) { return new DMemRecSet(table, nullptr); }
bool PutAllRows(DDataManager* set, DDataObject& buffer) {
  auto* rows = dynamic_cast<DRecSet*>(set);
  return rows && rows->PutAllInClipBuffer(buffer);
}
bool GetAllRows(DDataManager* set, DDataObject& buffer) {
  auto* rows = dynamic_cast<DRecSet*>(set);
  return rows && rows->GetAllFromClipBuffer(buffer);
}
const bool gridOpsInstalled = [] {
  DGridRecSet::SetRecSetOps(DGridRecSetOps{MakeGridSet, PutAllRows, GetAllRows});
  return true;
}();

}  // namespace

// ---- Record images

DRecHolder::DRecHolder(long recordId) : id(static_cast<int32_t>(recordId)) {
  // No room until the first image: most images are far smaller than a clip buffer's first block.
  SetDataPtr(nullptr, 0, 1);
  SetBlockSize(kImageStep);
}

bool DRecHolder::Store(DRecSet& set) {
  id = static_cast<int32_t>(set.GetIndex());
  // A large image grows in steps of its earlier size.
  SetBlockSize(std::max(kImageStep, GetBytesAllocated()));
  Clear();
  const bool ok = set.PutInClipBuffer(*this);
  whole = ok;
  const unsigned used = GetBytesUsed();
  if (used > 0 && GetBytesAllocated() > 2 * used) {
    void* fitted = DBuffer::TakeData();
    SetDataPtr(fitted, used, 1);
  }
  SetBlockSize(kImageStep);
  return ok;
}

bool DRecHolder::Retrieve(DRecSet& set) {
  Reset();
  if (set.GetFromClipBuffer(*this)) return true;
  set.DRec::SetId(-1);
  return false;
}

// ---- The set

DMemRecSet::DMemRecSet(DSymTable* t, DDataManager* owner) : DRecSet(t, owner) {}

DMemRecSet::~DMemRecSet() = default;

DMemRecSet::Images::iterator DMemRecSet::Find(long id) {
  auto it = byId.find(static_cast<int32_t>(id));
  return it == byId.end() ? images.end() : it->second;
}

DRecHolder* DMemRecSet::Holder(long id) {
  auto it = Find(id);
  return it == images.end() ? nullptr : it->get();
}

void DMemRecSet::Place(Images::iterator before, long id) {
  byId[static_cast<int32_t>(id)] = images.insert(before, std::make_unique<DRecHolder>(id));
}

long DMemRecSet::GetTemporaryRecId() {
  while (byId.count(idCounter) || newIds.IsNew(idCounter)) ++idCounter;
  return idCounter;
}

long DMemRecSet::CreateNewRecId() {
  const long id = GetTemporaryRecId();
  newIds.RegisterNewRecId(id);
  Place(images.end(), id);
  return id;
}

bool DMemRecSet::Append() {
  SetId(CreateNewRecId());
  Clear();
  return true;
}

bool DMemRecSet::Insert() {
  const auto at = Find(recordId);
  const long id = GetTemporaryRecId();
  newIds.RegisterNewRecId(id);
  Place(at, id);
  SetId(id);
  Clear();
  return true;
}

bool DMemRecSet::Load() {
  DRecHolder* holder = Holder(recordId);
  if (!holder) return false;
  if (state == StateNew) state = StateValid;
  if (newIds.IsNew(recordId)) {
    Clear();
    return true;
  }
  if (!holder->Retrieve(*this)) {
    state = StateNone;
    return false;
  }
  SetModifiedFlag(false);
  return true;
}

bool DMemRecSet::Flush() {
  DRecHolder* holder = Holder(recordId);
  if (!holder) return false;
  newIds.UnRegisterNewRecId(recordId);
  SetModifiedFlag(false);
  if (state == StateNew) state = StateValid;
  return holder->Store(*this);
}

bool DMemRecSet::Delete() {
  SetModifiedFlag(false);
  if (state != StateValid) return false;
  const auto at = Find(recordId);
  if (at == images.end()) return false;
  newIds.UnRegisterNewRecId(recordId);
  byId.erase(recordId);
  const auto next = images.erase(at);
  if (next != images.end())
    Goto((*next)->GetId());
  else
    GoBottom();
  return true;
}

bool DMemRecSet::Zap() {
  newIds.ClearNewRecordList();
  images.clear();
  byId.clear();
  idCounter = 0;
  recordId = -1;
  state = StateNone;
  return true;
}

bool DMemRecSet::AssignId(long id) {
  if (id == recordId) return true;
  const auto at = Find(recordId);
  if (at == images.end()) return DRecSet::AssignId(id);
  // Two images of one id would make the set's ids ambiguous.
  if (id < 0 || Holder(id) || newIds.IsNew(id)) return false;
  if (newIds.IsNew(recordId)) {
    newIds.UnRegisterNewRecId(recordId);
    newIds.RegisterNewRecId(id);
  }
  byId.erase(recordId);
  (*at)->SetId(id);
  byId[static_cast<int32_t>(id)] = at;
  recordId = static_cast<int32_t>(id);
  return true;
}

long DMemRecSet::GetFirstRecId() { return images.empty() ? -1 : images.front()->GetId(); }

long DMemRecSet::GetLastRecId() { return images.empty() ? -1 : images.back()->GetId(); }

long DMemRecSet::GetNextRecId() {
  if (Tof()) return GetFirstRecId();
  if (Eof() || recordId == GetLastRecId()) return -1;
  auto at = Find(recordId);
  if (at == images.end() || ++at == images.end()) return -1;
  return (*at)->GetId();
}

long DMemRecSet::GetPrevRecId() {
  if (Eof()) return GetLastRecId();
  if (Tof() || recordId == GetFirstRecId() || state != StateValid) return -1;
  auto at = Find(recordId);
  if (at == images.end() || at == images.begin()) return -1;
  return (*--at)->GetId();
}

bool DMemRecSet::IsNew() { return state == StateValid && newIds.IsNew(recordId); }


// ---- Column walks

namespace {

// Nested data managers stay out of record images.
constexpr int kNestedStyle = 5;

}  // namespace

bool DMemRecSet::ReadsFieldByField() {
  if (layout.size() == fields.size()) return fieldByField;
  layout.clear();
  scratch.clear();
  scratch.resize(fields.size());
  bool known = true, stored = false;
  int32_t offset = 0;
  for (DDataObject* f : fields) {
    const std::type_info& type = typeid(*f);
    Encoding e = Encoding::Other;
    if (f->Style() == kNestedStyle || type == typeid(DDataObject))
      e = Encoding::None;
    else if (type == typeid(DInt) || type == typeid(DBool) || type == typeid(DTypeCode) || type == typeid(DLong) ||
             type == typeid(DJulian))
      e = Encoding::Fixed4;
    else if (type == typeid(DDouble) || type == typeid(DCurrency) || type == typeid(DPercent))
      e = Encoding::Fixed8;
    else if (type == typeid(DString))
      e = Encoding::Text;
    else if (type == typeid(DVectorOwner))
      e = Encoding::Vector;
    else if (type == typeid(DBlobClipBuffer))
      e = Encoding::Blob;
    known = known && e != Encoding::Other;
    stored = stored || e != Encoding::None;
    layout.push_back({e, offset});
    if (offset >= 0)
      offset = e == Encoding::None ? offset : e == Encoding::Fixed4 ? offset + 4 : e == Encoding::Fixed8 ? offset + 8 : -1;
  }
  // A record without stored fields never loads: the walk keeps Skip's way.
  fieldByField = known && stored;
  return fieldByField;
}

long DMemRecSet::OffsetIn(const DRecHolder& image, int position) const {
  const BYTE* bytes = image.DataPtr();
  const long used = static_cast<long>(image.DBuffer::GetBytesUsed());
  if (!bytes) return -1;
  int p = position;
  while (layout[static_cast<size_t>(p)].offset < 0) --p;  // the first field's offset is 0
  long offset = layout[static_cast<size_t>(p)].offset;
  for (; p < position && offset <= used; ++p) {
    const long left = used - offset;
    switch (layout[static_cast<size_t>(p)].encoding) {
      case Encoding::None:
        break;
      case Encoding::Fixed4:
        offset += 4;
        break;
      case Encoding::Fixed8:
        offset += 8;
        break;
      case Encoding::Text: {
        const void* zero = std::memchr(bytes + offset, 0, static_cast<size_t>(left));
        if (!zero) return -1;
        offset = static_cast<long>(static_cast<const BYTE*>(zero) - bytes) + 1;
        break;
      }
      case Encoding::Vector:
        if (left < 2) return -1;
        offset += 2 + static_cast<long>(pln::ReadLE16(bytes + offset));
        break;
      case Encoding::Blob: {
        if (left < 4) return -1;
        const int32_t n = static_cast<int32_t>(pln::ReadLE32(bytes + offset));
        if (n < 0 || n > left - 4) return -1;
        offset += 4 + n;
        break;
      }
      case Encoding::Other:
        return -1;
    }
  }
  return offset <= used ? offset : -1;
}

DDataObject* DMemRecSet::Scratch(int position) {
  auto& value = scratch[static_cast<size_t>(position)];
  if (!value) {
    DSym* sym = table ? table->GetAt(position) : nullptr;
    if (!sym) return nullptr;
    value.reset(GetDDataObjectFactory()->Make(sym));
    // A class registered since the record was made would read the field another way.
    if (typeid(*value) != typeid(*fields[static_cast<size_t>(position)])) value.reset();
  }
  return value.get();
}

bool DMemRecSet::SkipStored() {
  if (!ReadsFieldByField()) return Skip(1);
  if (IsModified()) Abandon();
  Images::iterator at;
  if (state == StateTop) {
    // An empty set stays before its first record, as Skip leaves it.
    if (images.empty()) return false;
    at = images.begin();
  } else if (state == StateBottom) {
    return false;
  } else {
    at = Find(recordId);
    if (at == images.end()) return false;
    ++at;
    if (at == images.end()) {
      Unwind();
      return false;
    }
  }
  for (; at != images.end(); ++at) {
    const long id = (*at)->GetId();
    // Unstored new records and images that may not read go the whole way, as Skip goes.
    if ((*at)->IsWhole() && !newIds.IsNew(id)) {
      SetId(id);
      return true;
    }
    if (Goto(id)) return true;
  }
  Unwind();
  return false;
}

bool DMemRecSet::RequestStored(DSym* sym, DDataObject& target) {
  if (state != StateNew || !sym || !ReadsFieldByField()) return DRecSet::RequestStored(sym, target);
  const int position = sym->GetPosition();
  const DRecHolder* image = Holder(recordId);
  if (position < 0 || position >= static_cast<int>(layout.size()) || !image || !image->IsWhole() ||
      newIds.IsNew(recordId) || layout[static_cast<size_t>(position)].encoding == Encoding::None)
    return DRecSet::RequestStored(sym, target);
  const long offset = OffsetIn(*image, position);
  DDataObject* value = offset < 0 ? nullptr : Scratch(position);
  if (!value) return DRecSet::RequestStored(sym, target);
  DBinaryClipBuffer field(image->DataPtr() + offset, image->DBuffer::GetBytesUsed() - static_cast<unsigned>(offset));
  if (!value->GetFromClipBuffer(field)) return DRecSet::RequestStored(sym, target);
  return value->Request(target);
}
