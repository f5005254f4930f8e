#include "DMemRecSet.h"

#include <algorithm>

#include "GridRecSet.h"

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
