// The instances of a keyword store as a record for the report language: one record-set field per subclass that
// has instances, named as its bank names the subclass, each instance a record whose fields are the subclass's
// keywords, named as the bank names them, their ids the keyword numbers. One more record-set field may be named
// for a set the caller binds (an engine's result table). Built from the store as it stands; build again after
// the store changed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Didu.h"

class DDataManager;
class DMemRecSet;
class DRec;

class PLN_EXPORT DDiduRecordView {
 public:
  DDiduRecordView();
  ~DDiduRecordView();
  DDiduRecordView(const DDiduRecordView&) = delete;
  DDiduRecordView& operator=(const DDiduRecordView&) = delete;

  // The record over the store. extra names one more record-set field (id extraId), left empty; the subclass
  // fields take the subclass number plus idBase as their ids. owner, when given, holds the record as a child
  // data manager, so lookups in the owner that it cannot answer reach the store's names.
  void Build(HDIDU store, const std::string& extra = "", int extraId = 0, int idBase = 0,
             DDataManager* owner = nullptr);
  // Lets go of the record and its sets.
  void Clear();
  DRec* Record() const { return m_record.get(); }

 private:
  std::unique_ptr<DRec> m_record;
  std::vector<std::unique_ptr<DMemRecSet>> m_sets;
};
