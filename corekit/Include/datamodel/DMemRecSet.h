// The in-memory record set: the records are record images held in memory, in set order.
#pragma once

#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ClipBuffer.h"
#include "DRecSet.h"
#include "DRecordList.h"

// One record image and its record id.
class PLN_EXPORT DRecHolder : public DBinaryClipBuffer {
 public:
  explicit DRecHolder(long id);
  DRecHolder(const DRecHolder&) = delete;
  DRecHolder& operator=(const DRecHolder&) = delete;

  long GetId() const { return id; }
  void SetId(long newId) { id = static_cast<int32_t>(newId); }
  // Takes the set's current id and its image in place of its own.
  virtual bool Store(DRecSet& set);
  // The set reads its fields from the image; when they do not read, the set's id becomes -1 and false.
  virtual bool Retrieve(DRecSet& set);
  // Whether the last Store wrote every field.
  bool IsWhole() const { return whole; }

 private:
  int32_t id;
  bool whole = false;
};

class PLN_EXPORT DMemRecSet : public DRecSet {
 public:
  // Empty, in state 4.
  DMemRecSet(DSymTable* table, DDataManager* owner);
  ~DMemRecSet() override;

  // An id that has no image and is not new, searched from where the last one was found.
  long GetTemporaryRecId() override;
  // A temporary id, registered as new, with an empty image at the end.
  long CreateNewRecId() override;
  // On a new record at the end, in state 0.
  bool Append() override;
  // On a new record placed before the current one (at the end without a current record).
  bool Insert() override;
  bool Load() override;
  // Stores the fields into the current id's image; a new id stops being new.
  bool Flush() override;
  // Removes the current record and goes to the one now in its place, else to the last.
  bool Delete() override;
  // Empties the set: no records, no new ids; the next id handed out is 0 again.
  bool Zap() override;
  // The current record takes the id; false when another record holds it already.
  bool AssignId(long id) override;
  long GetFirstRecId() override;
  long GetLastRecId() override;
  long GetNextRecId() override;
  long GetPrevRecId() override;
  long GetRecordCount() override { return static_cast<long>(images.size()); }
  bool ValidRecId(long id) override { return byId.count(static_cast<int32_t>(id)) != 0; }
  bool IsNew() override;
  // A stored record is read field by field when every field of the record is a number, code, date, text,
  // vector or data block of the data model's own classes; other sets walk as Skip and Request do.
  bool SkipStored() override;
  bool RequestStored(DSym* sym, DDataObject& target) override;

 private:
  // The images in set order, each found by its id in one step: moving to a neighbour, inserting and
  // removing cost the same whatever the size of the set.
  using Images = std::list<std::unique_ptr<DRecHolder>>;
  Images::iterator Find(long id);
  DRecHolder* Holder(long id);
  void Place(Images::iterator before, long id);

  // How each field lies in an image: its class's encoding, and its offset while every field before it has
  // a fixed size (-1 after the first that has not). Made again when the fields change.
  enum class Encoding : uint8_t { None, Fixed4, Fixed8, Text, Vector, Blob, Other };
  struct FieldLayout {
    Encoding encoding;
    int32_t offset;
  };
  bool ReadsFieldByField();
  // The offset of the field at the position in the image; -1 when the image ends before it.
  long OffsetIn(const DRecHolder& image, int position) const;
  // The value object one field is read into, of the class of the field at that position.
  DDataObject* Scratch(int position);

  std::vector<FieldLayout> layout;
  bool fieldByField = false;
  std::vector<std::unique_ptr<DDataObject>> scratch;

  Images images;
  std::unordered_map<int32_t, Images::iterator> byId;
  int32_t idCounter = 0;
  DRecordList newIds;
};
