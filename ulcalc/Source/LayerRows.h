// Layer rows: the exempt-test pieces of a coverage's face, each with its own issue age and rate schedule, kept
// in per-coverage lists and recycled through the engine's row pool for the life of the engine.
#pragma once

namespace NUL {

constexpr int kRowRates = 121;

// A row as the engine keeps it; a new row is zero-filled.
struct LayerRow {
  double units;  // face in thousands
  int issueAge;
  int one;       // always 1
  int layer;     // layer number within the coverage
  int coverage;  // coverage number
  double rates[kRowRates];  // rate per thousand by policy year (entry y = year y)
  double extra;
  LayerRow* next;
  LayerRow* prev;
};

// A list of rows, head first.
struct RowList {
  LayerRow* head;
  LayerRow* tail;
};

struct RowPool;

// The head of the free list, or a new zero-filled row that the pool owns. Null only when memory runs out.
LayerRow* TakeLayerRow(RowPool& pool);
// Puts every row of the list back at the head of the free list and empties the list.
void ReturnRows(RowPool& pool, RowList& list);
// Appends a row at the tail of a list.
void AppendRow(RowList& list, LayerRow* row);
// Unlinks a row from its list.
void UnlinkRow(RowList& list, LayerRow* row);

}  // namespace NUL
