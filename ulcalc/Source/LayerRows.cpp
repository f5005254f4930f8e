/*
 * Moves layer rows between a pool's free list and the coverages' doubly linked lists. A row comes
 * from the free list or the heap, is appended to a list, and goes back when that list is returned;
 * pool.owned keeps the pointer of a heap row wherever it is linked.
 */
#include "LayerRows.h"

#include <cstdlib>
#include <new>

#include "EngineContext.h"

namespace NUL {

LayerRow* TakeLayerRow(RowPool& pool) {
  LayerRow* row = pool.freeHead;
  if (row) {
    pool.freeHead = row->next;
    if (pool.freeHead)
      pool.freeHead->prev = nullptr;
    else
      pool.freeTail = nullptr;
    *row = LayerRow{};
  } else {
    row = static_cast<LayerRow*>(std::calloc(1, sizeof(LayerRow)));
    if (!row) return nullptr;
    try {
      pool.owned.push_back(row);
    } catch (const std::bad_alloc&) {
      // A row the pool cannot record is freed at once, so a returned row is one the pool owns.
      std::free(row);
      return nullptr;
    }
  }
  row->one = 1;
  return row;
}

void ReturnRows(RowPool& pool, RowList& list) {
  LayerRow* row = list.head;
  while (row) {
    // Read before row->next is overwritten to point into the free list.
    LayerRow* next = row->next;
    row->prev = nullptr;
    row->next = pool.freeHead;
    if (pool.freeHead)
      pool.freeHead->prev = row;
    else
      pool.freeTail = row;
    pool.freeHead = row;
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
  // The row must belong to this list, because a null link is taken to mean its head or tail.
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

}  // namespace NUL
