// The record set stored in a flat-file table: record images travel to and from the table's store in binary
// clip buffers; ids handed out for records not stored yet are kept in the store's new-record list.
#pragma once

#include <string>

#include "ClipBuffer.h"
#include "DRecSet.h"

class DBaseFlatFile;
class DFlatFileFactory;

class PLN_EXPORT DFlatfileRecSet : public DRecSet {
 public:
  // The store of the table named name (the table's own name when name is empty) in the directory, made by
  // the factory. A name that is not a plain file name opens no store: the set stays without records.
  DFlatfileRecSet(DSymTable* table, DDataManager* owner, DFlatFileFactory* factory, const char* directory,
                  const char* name);
  // Deletes the store, which writes itself.
  ~DFlatfileRecSet() override;

  // Brings the store's files up to date without closing them.
  bool FileFlush();
  DBaseFlatFile* GetStore() const { return store; }

  long GetRecordCount() override;
  long GetFirstRecId() override;
  long GetLastRecId() override;
  long GetNextRecId() override;
  long GetPrevRecId() override;
  bool Rewind() override;
  bool Unwind() override;
  bool ValidRecId(long id) override;
  bool IsNew() override;
  long CreateNewRecId() override;
  bool Load() override;
  // Stores the image under the current id; a new id stops being new.
  bool Flush() override;
  // Removes the current record and goes to the one after it, else to the one before.
  bool Delete() override;
  // A new record at the end, stored at once.
  bool Insert() override;
  // The current record is stored under id at the next Flush.
  bool AssignId(long id) override;

 private:
  // The neighbour id the store gave, or -1 with the set after the last / before the first (pastEnd) or
  // without a record (the store failed).
  long Neighbour(long id, bool pastEnd, int endState);

  DBaseFlatFile* store = nullptr;  // owned
  std::string storeName;
  DBinaryClipBuffer image;  // the image on its way to or from the store
};
