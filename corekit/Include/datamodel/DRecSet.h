// Record sets: a record positioned on one of many stored records. The fields hold the current record; the set
// moves by record id, creates, inserts, deletes and stores records, and copies all of them to and from a clip
// buffer. This base gives navigation and the state machine over a few storage operations that every kind of
// set provides.
#pragma once

#include <string>

#include "ClipBuffer.h"
#include "DRec.h"

class PLN_EXPORT DRecSet : public DRec {
 public:
  // State: on a record (the fields hold the record of the current id); an id set but its record not loaded;
  // before the first record; after the last record; no record.
  enum { StateValid = 0, StateNew = 1, StateTop = 2, StateBottom = 3, StateNone = 4 };
  // Seek flags: case counts; the field only has to start with the text; seek from where the set stands.
  enum : unsigned short { SeekCase = 1, SeekPrefix = 2, SeekFromHere = 4 };

  // A record with id -1, in state 4.
  DRecSet(DSymTable* table, DDataManager* owner);
  DRecSet(const DRecSet&) = delete;
  DRecSet& operator=(const DRecSet&) = delete;

  long GetIndex() const override { return recordId; }
  bool SetIndex(long id) override { return Goto(id); }
  bool Clear() override;
  bool SetId(long id) override;
  bool AssignId(long id) override;
  using DRec::operator=;

  virtual long GetInvalidRecId() { return -1; }
  virtual bool Valid() { return state == StateValid; }
  virtual bool ValidRecId(long id) { return id >= 0; }
  // Whether the record loads; the set is put back where it stood.
  virtual bool RecordExists(long id);
  // Exchanges the places of the current record and record id, each keeping its id and content.
  virtual bool Swap(long id);
  virtual bool ExecuteQuery() { return Rewind(); }
  virtual bool LoadDefault() { return true; }
  virtual bool Rewind();
  virtual bool Unwind();
  virtual bool Eof() { return state == StateBottom; }
  virtual bool Tof() { return state == StateTop; }
  // Moves over n loadable records (back for n < 0); fails, before the first or after the last, at the ends.
  virtual bool Skip(long n);
  // Abandons unflushed changes, then loads record id.
  virtual bool Goto(long id);
  // Loads the record of the current id into the fields.
  virtual bool Load() = 0;
  virtual bool Zap();
  virtual long GetRecordCount() = 0;
  virtual long GetLastRecId() { return GetRecordCount() - 1; }
  virtual long GetFirstRecId() { return 0; }
  virtual long CreateNewRecId();
  virtual long GetNextRecId();
  virtual long GetPrevRecId();
  virtual bool GoTop() { return Goto(GetFirstRecId()); }
  virtual bool GoBottom() { return Goto(GetLastRecId()); }
  virtual bool Append();
  // Makes room at the current record: the records from there on move one place towards the end, and the set
  // stands on the id it started from, whose record still holds its old content.
  virtual bool Insert();
  virtual bool Store() { return Flush(); }
  // Unflushed changes are dropped: the current record is loaded again.
  virtual bool Abandon();
  virtual bool Flush();
  virtual bool Delete() { return false; }
  // Walks the records (from the first unless SeekFromHere) to the first whose field of that id matches.
  virtual bool Seek(int id, double value, unsigned short flags);
  virtual bool Seek(int id, std::string value, unsigned short flags);
  virtual bool Seek(int id, const char* text, unsigned short flags);
  // The record count (4 bytes) and every record's image. In the binary encoding the count is the number of
  // images that follow.
  virtual bool PutAllInClipBuffer(DDataObject& buffer);
  // Replaces every record by those of the buffer. A binary buffer is checked whole first: one whose count or
  // images do not read leaves the set as it was.
  virtual bool GetAllFromClipBuffer(DDataObject& buffer);
  virtual bool IsNew() { return false; }
  // Column walks without reading whole records. SkipStored moves as Skip(1) does, but a set that can read one
  // field of a stored record stands on the next record's id without reading it into the fields (state 1);
  // RequestStored and the PeekStored forms then read one field of the current record from where it is stored
  // (from the fields when the record is loaded), giving what Request and the Peek forms give once the record
  // is loaded. A record to be changed is loaded first (Goto).
  virtual bool SkipStored() { return Skip(1); }
  virtual bool RequestStored(DSym* sym, DDataObject& target);
  int PeekStoredInt(int id);
  double PeekStoredDouble(int id);
  // An id that no record holds, found by appending and deleting a record.
  virtual long GetTemporaryRecId();

  int GetState() const { return state; }

  // The count (4 bytes) and the records' stream forms (empty); read replaces the records.
  std::ostream& write(std::ostream& out);
  std::istream& read(std::istream& in);

 protected:
  // The image of the current record into the buffer (emptied first).
  bool TakeImage(DClipboardBuffer& image);
  // Puts the set back where it stood (state and id as RecordExists leaves them).
  void Restore(int oldState, long oldId);
  // Goes from candidate to neighbour until the wanted count of records loaded; a candidate that does not
  // load is passed over, and trying the last (first) id without reaching the count leaves the set after the
  // last (before the first).
  bool SkipFrom(long candidate, unsigned long wanted, bool forward);

  int32_t state = StateNone;
};
