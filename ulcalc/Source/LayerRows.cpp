#include "LayerRows.h"

#include <new>

namespace ulcalc {

LayerRow* TakeLayerRow(RowPool& pool) {
  if (LayerRow* row = pool.free.head) {
    pool.free.head = row->next;
    if (pool.free.head)
      pool.free.head->prev = nullptr;
    else
      pool.free.tail = nullptr;
    *row = LayerRow{};
    return row;
  }
  try {
    pool.owned.push_back(std::make_unique<LayerRow>());
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return pool.owned.back().get();
}

void ReturnRows(RowPool& pool, RowList& list) {
  LayerRow* row = list.head;
  while (row) {
    LayerRow* next = row->next;
    row->prev = nullptr;
    row->next = pool.free.head;
    if (pool.free.head)
      pool.free.head->prev = row;
    else
      pool.free.tail = row;
    pool.free.head = row;
    row = next;
  }
  list = RowList{};
}

void AppendRow(RowList& list, LayerRow* row) {
  row->next = nullptr;
  row->prev = list.tail;
  if (list.tail)
    list.tail->next = row;
  else
    list.head = row;
  list.tail = row;
}

void UnlinkRow(RowList& list, LayerRow* row) {
  if (row->prev)
    row->prev->next = row->next;
  else
    list.head = row->next;
  if (row->next)
    row->next->prev = row->prev;
  else
    list.tail = row->prev;
  row->next = row->prev = nullptr;
}

}  // namespace ulcalc
