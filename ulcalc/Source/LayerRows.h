// Layer rows: the exempt-test pieces of a coverage's face, each with its own issue age and rate schedule, kept
// in per-coverage lists and recycled through one pool for the life of the engine.
#pragma once

#include <memory>
#include <vector>

namespace ulcalc {

constexpr int kRowRates = 121;

struct LayerRow {
  double units = 0.0;  // face in thousands
  int issueAge = 0;
  int one = 1;
  int layer = 0;     // layer number within the coverage
  int coverage = 0;  // coverage number
  double rates[kRowRates] = {};  // rate per thousand by policy year (entry y = year y)
  double extra = 0.0;
  LayerRow* next = nullptr;
  LayerRow* prev = nullptr;
};

// A list of rows, head first.
struct RowList {
  LayerRow* head = nullptr;
  LayerRow* tail = nullptr;
};

// The free list and the rows ever allocated; rows are never freed before the pool.
struct RowPool {
  RowList free;
  std::vector<std::unique_ptr<LayerRow>> owned;
};

// The head of the free list, or a new zeroed row that the pool owns. Null only when memory runs out.
LayerRow* TakeLayerRow(RowPool& pool);
// Puts every row of the list back at the head of the free list and empties the list.
void ReturnRows(RowPool& pool, RowList& list);
// Appends a row at the tail of a list.
void AppendRow(RowList& list, LayerRow* row);
// Unlinks a row from its list.
void UnlinkRow(RowList& list, LayerRow* row);

}  // namespace ulcalc
