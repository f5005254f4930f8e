// A read-only, filtered and ordered view of another record set. The view's own table is empty: its source is
// its registered child, so values by id are those of the source's current record.
#pragma once

#include <unordered_map>
#include <vector>

#include "DRecSet.h"

class PLN_EXPORT DRecSetIterator : public DRecSet {
 public:
  DRecSetIterator(DRecSet* source, DDataManager* owner);
  ~DRecSetIterator() override;

  // The field the records are ordered by (ascending, equal keys in the source's order); false, clearing the
  // order, when the source's table has no such id.
  virtual bool SetOrder(int id);
  // Only records whose field of that id equals the value (as a double); false, clearing the filter, when the
  // source's table has no such id.
  virtual bool SetWhere(int id, double value);

  // Lists the source's records that pass the filter, in order; then before the first.
  bool ExecuteQuery() override;
  // Moves the source to the current id.
  bool Load() override;
  bool ValidRecId(long id) override { return places.count(static_cast<int32_t>(id)) != 0; }
  long GetFirstRecId() override { return entries.empty() ? -1 : entries.front().id; }
  long GetLastRecId() override { return entries.empty() ? -1 : entries.back().id; }
  long GetNextRecId() override;
  long GetPrevRecId() override;
  long GetRecordCount() override { return static_cast<long>(entries.size()); }

  // A view changes nothing.
  long CreateNewRecId() override { return -1; }
  bool AssignId(long) override { return false; }
  bool Append() override { return false; }
  bool Insert() override { return false; }
  bool Store() override { return false; }
  bool Abandon() override { return false; }
  bool Flush() override { return false; }
  bool Delete() override { return false; }
  bool Zap() override { return false; }
  bool IsNew() override { return false; }

  DRecSet* GetSource() const { return source; }

 private:
  struct Entry {
    int32_t id;
    double key;
  };
  // The place of the source's current record in the list, -1 when it is not listed.
  long PlaceOfSource() const;

  DRecSet* source;
  DSym* order = nullptr;
  DSym* where = nullptr;
  double whereValue = 0.0;
  std::vector<Entry> entries;
  std::unordered_map<int32_t, size_t> places;  // id -> place in entries
};
