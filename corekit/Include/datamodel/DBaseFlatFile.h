// The flat-file record store: one table on disk, each record an opaque byte string filed under a 32-bit id.
#pragma once

#include "ClipBuffer.h"
#include "DRecordList.h"

class PLN_EXPORT DBaseFlatFile {
 public:
  // States: on a record, before the first, after the last or not found, error.
  enum { StateOk = 0, StateBof = 1, StateEof = 2, StateError = 3 };

  // The name and the directory are the subclass's business.
  DBaseFlatFile(const char* name, const char* directory);
  DBaseFlatFile(const DBaseFlatFile&) = default;
  DBaseFlatFile& operator=(const DBaseFlatFile&) = default;
  virtual ~DBaseFlatFile();

  // Appends the record's bytes to the buffer.
  virtual bool Read(DClipboardBuffer& out, long id) = 0;
  // Stores the buffer's bytes in use as the record of the id; an id not stored yet must be a new id.
  virtual bool Write(DClipboardBuffer& in, long id) = 0;
  virtual bool Delete(long id) = 0;
  virtual long GetCount() = 0;
  // The id from which new ids are handed out.
  virtual long GetNewId() = 0;
  virtual bool Seek(long id) = 0;
  virtual bool Goto(long id) = 0;
  virtual bool Skip(long n) = 0;
  virtual long GetLastId() = 0;
  virtual long GetFirstId() = 0;
  // The ids around the current record; the position does not move.
  virtual long GetNextId() = 0;
  virtual long GetPrevId() = 0;
  virtual long GetInvalidId() = 0;
  virtual bool GoBottom() = 0;
  virtual bool GoTop() = 0;
  virtual bool ValidId(long id) = 0;
  virtual bool IsOk() = 0;
  virtual bool IsError() = 0;
  virtual bool IsEof() = 0;
  virtual bool IsBof() = 0;
  virtual void ResetState() = 0;
  // Brings the table's files up to date.
  virtual bool Flush() = 0;

  // The new-record list: kept by the store, maintained by the record set.
  DRecordList& GetNewRecordList() { return m_newRecords; }
  const DRecordList& GetNewRecordList() const { return m_newRecords; }

 protected:
  DRecordList m_newRecords;
};
