/*
 * Presents a flat file as a record set: the fields are packed into a byte image, written under a
 * record id and unpacked again on loading. The store comes from the factory, is owned here and may
 * be null, in which case Load, Flush and Delete return false. Ids from CreateNewRecId stay on the
 * store's new-record list until Flush has written them. Load, Flush and Delete turn StateNew into
 * StateValid before they test the state.
 */
#include "DFlatfileRecSet.h"

#include <algorithm>

#include "DBaseFlatFile.h"
#include "DFlatFileFactory.h"
#include "DRecordList.h"
#include "FileImage.h"
#include "Log.h"

namespace {

constexpr const char* kSource = "corekit\\Source\\DFlatfileRecSet.cpp";
constexpr unsigned kImageStep = 1024;

void LogLine(int line, const std::string& text) {
  CLog::PrintHeader(kSource, line);
  CLog::Printf("%s\n", text.c_str());
}

}  // namespace

DFlatfileRecSet::DFlatfileRecSet(DSymTable* t, DDataManager* owner, DFlatFileFactory* factory,
                                 const char* directory, const char* name)
    : DRecSet(t, owner) {
  // Without a name the symbol table's own name is used; an empty result still goes through the
  // name check below.
  storeName = name && *name ? name : (table && table->GetSymTableName() ? table->GetSymTableName() : "");
  if (!pln::IsPlainTableName(storeName)) {
    LogLine(__LINE__, "Table not opened: \"" + storeName + "\" is not a plain file name");
    return;
  }
  // Stores take the directory with its separator.
  std::string dir = directory && *directory ? directory : ".";
  // "data" becomes "data\", and a missing directory becomes ".\".
  if (dir.back() != '\\' && dir.back() != '/') dir += '\\';
  if (factory) store = factory->CreateInstance(storeName.c_str(), dir.c_str());
}

DFlatfileRecSet::~DFlatfileRecSet() { delete store; }

bool DFlatfileRecSet::FileFlush() { return store && store->Flush(); }

// Counts the records on file plus the new ids not yet written.
long DFlatfileRecSet::GetRecordCount() {
  return store ? store->GetCount() + store->GetNewRecordList().NumberOfNewRecId() : 0;
}

long DFlatfileRecSet::GetFirstRecId() { return store ? store->GetFirstId() : -1; }

long DFlatfileRecSet::GetLastRecId() { return store ? store->GetLastId() : -1; }

// Needs a store, which both callers check. Running off the end is tested before the error flag, so
// it yields endState rather than StateNone.
long DFlatfileRecSet::Neighbour(long id, bool pastEnd, int endState) {
  if (pastEnd) {
    state = endState;
    return -1;
  }
  if (store->IsError()) {
    state = StateNone;
    return -1;
  }
  return id;
}

long DFlatfileRecSet::GetNextRecId() {
  if (!store) return -1;
  // The step has to come before IsEof, which then reports on the place just reached.
  const long id = store->GetNextId();
  return Neighbour(id, store->IsEof(), StateBottom);
}

long DFlatfileRecSet::GetPrevRecId() {
  if (!store) return -1;
  const long id = store->GetPrevId();
  return Neighbour(id, store->IsBof(), StateTop);
}

bool DFlatfileRecSet::Rewind() {
  if (store) store->GoTop();
  return DRecSet::Rewind();
}

bool DFlatfileRecSet::Unwind() {
  if (store) store->GoBottom();
  return DRecSet::Unwind();
}

bool DFlatfileRecSet::ValidRecId(long id) {
  return store && (store->ValidId(id) || store->GetNewRecordList().IsNew(id));
}

bool DFlatfileRecSet::IsNew() { return store && store->GetNewRecordList().IsNew(recordId); }

long DFlatfileRecSet::CreateNewRecId() {
  if (!store) return -1;
  DRecordList& ids = store->GetNewRecordList();
  // Ids handed out but not yet written are stepped over: if the store offers 11 while 11 and 12
  // are on the list, the result is 13.
  long id = store->GetNewId();
  while (ids.IsNew(id)) ++id;
  ids.RegisterNewRecId(id);
  return id;
}

bool DFlatfileRecSet::Load() {
  if (!ValidRecId(recordId)) return false;
  SetModifiedFlag(false);
  if (state == StateNew) state = StateValid;
  if (state != StateValid) return false;
  // A new id has nothing on file to read, so loading it means empty fields and success.
  if (store->GetNewRecordList().IsNew(recordId)) {
    Clear();
    return true;
  }
  if (!store->Goto(recordId)) {
    state = StateNone;
    return false;
  }
  image.DBuffer::Clear();
  // The block size never drops below what the image already has: 1024 at first, 5000 once 5000
  // bytes are allocated.
  image.SetBlockSize(std::max(kImageStep, image.GetBytesAllocated()));
  if (!store->Read(image, recordId) || image.GetBytesUsed() == 0) {
    state = StateNone;
    return false;
  }
  image.Reset();
  if (!GetFromClipBuffer(image)) {
    LogLine(__LINE__, "Record " + std::to_string(recordId) + " of table " + storeName +
                          " is not an image of its table and was not read");
    state = StateNone;
    return false;
  }
  SetModifiedFlag(false);
  state = StateValid;
  return true;
}

bool DFlatfileRecSet::Flush() {
  if (state == StateNew) state = StateValid;
  // Off a record (a load that failed among them) the fields hold no record of the id: nothing is written.
  if (state != StateValid || !ValidRecId(recordId)) return false;
  image.DBuffer::Clear();
  image.SetBlockSize(std::max(kImageStep, image.GetBytesAllocated()));
  if (!PutInClipBuffer(image) || image.GetBytesUsed() == 0) return false;
  if (!store->Write(image, recordId)) return false;
  // The fields now hold the stored record of the current id.
  DRec::SetId(recordId);
  SetModifiedFlag(false);
  // Reached only after a successful write, so a failed one leaves the id on the list and the
  // modified flag as it was.
  store->GetNewRecordList().UnRegisterNewRecId(recordId);
  return true;
}

bool DFlatfileRecSet::Delete() {
  SetModifiedFlag(false);
  if (state == StateNew) state = StateValid;
  if (state != StateValid || !store) return false;
  const long id = recordId;
  DRecordList& ids = store->GetNewRecordList();
  long next = -1, previous = -1;
  if (ids.IsNew(id)) {
    // A record never written exists only on the list. Both neighbours stay -1, and the Skip calls
    // at the end find the next place.
    ids.UnRegisterNewRecId(id);
  } else {
    // The neighbours in the store's order, taken while the record is still there.
    if (store->Seek(id)) {
      next = store->GetNextId();
      previous = store->GetPrevId();
    }
    if (!store->Delete(id)) return false;
  }
  // The fields no longer hold a stored record.
  state = StateNew;
  if (next >= 0 && next != id && Goto(next)) return true;
  if (previous >= 0 && previous != id && Goto(previous)) return true;
  // The deletion is done by now, so the result is true even if no other record can be reached.
  if (!Skip(1)) Skip(-1);
  return true;
}

bool DFlatfileRecSet::Insert() { return Append() && Flush(); }

// Moves the current fields to another id without writing them: the id joins the new list, so the
// next Flush stores them under it. An id already on that list is refused.
bool DFlatfileRecSet::AssignId(long id) {
  if (state != StateValid || !store) return false;
  if (id == recordId) return true;
  DRecordList& ids = store->GetNewRecordList();
  if (ids.IsNew(id)) return false;
  // An old id that was never written leaves the list, or GetRecordCount would go on counting it.
  if (ids.IsNew(recordId)) ids.UnRegisterNewRecId(recordId);
  recordId = static_cast<int32_t>(id);
  ids.RegisterNewRecId(id);
  state = StateNew;
  return true;
}
