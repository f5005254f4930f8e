// The value of a grid field (type code 127): a nested record set that the value owns and that travels whole,
// as its record count and every record's image, when the record holding the field is put into a clip buffer.
#pragma once

#include <memory>

#include "Values.h"

// What the grid value needs of the in-memory record set, which installs these operations when it is loaded.
struct DGridRecSetOps {
  // A new empty record set over the table, owned by the caller.
  DDataManager* (*make)(DSymTable* table);
  // The record count (4 bytes) and every record's image / the same read back, replacing all records.
  bool (*putAll)(DDataManager* set, DDataObject& buffer);
  bool (*getAll)(DDataManager* set, DDataObject& buffer);
};

class PLN_EXPORT DGridRecSet : public DDataManagerPtr {
 public:
  // The record set of the table named by the first word of the symbol's first description ("SELEDLST"
  // when that is empty).
  explicit DGridRecSet(DSym* sym);
  // Copies share the record set; it is deleted with the last of them.
  DGridRecSet(const DGridRecSet& other) = default;
  DGridRecSet& operator=(const DGridRecSet& other) = default;
  ~DGridRecSet() override;
  static DDataObject* Create(DSym* sym);
  static void SetRecSetOps(const DGridRecSetOps& ops);
  // The operations installed now (whoever installs others for a while gives these back).
  static DGridRecSetOps RecSetOps();
  // The name of the table a grid symbol's rows live in.
  static std::string TableName(DSym* sym);

  int Style() override { return 4; }
  // The value keeps its own record set: another manager is refused.
  bool Put(DDataManager* manager) override;
  using DDataManagerPtr::Put;
  // From another grid value: its rows are copied.
  bool Poke(DDataObject& source) override;
  // Without a record set the value is an empty one: a count of 0.
  bool PutInClipBuffer(DDataObject& buffer) override;
  bool GetFromClipBuffer(DDataObject& buffer) override;

 private:
  std::shared_ptr<DDataManager> m_set;
};
