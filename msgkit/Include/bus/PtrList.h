// The doubly linked list of untyped pointers that msgkit and quotelink use everywhere, and its variant that owns
// what it holds. Positions are node pointers handed out as void*.
#pragma once

#include "plnexport.h"

struct structNode {
  void* data;
  structNode* next;
  structNode* prev;
};

class PLN_EXPORT CPtrList {
 public:
  CPtrList();
  // A copy shares the nodes: it is a view, and only one of the two may be cleared or destroyed.
  CPtrList(const CPtrList& other) = default;
  CPtrList& operator=(const CPtrList& other) = default;
  virtual ~CPtrList();

  // Appends at the tail (null may be stored); the new count.
  int Add(void* data);
  // Removes the first node from the head that holds data (the data itself is not touched); the new count.
  int Detach(void* data);
  // CleanUpObject on each node's slot from head to tail, then frees the nodes.
  void DetachAll();
  int getCount() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  bool isExist(void* data) const;
  // The data at an index from 0 at the head; null past either end.
  void* getAt(int index) const;
  void* getAt(void* position) const;
  void* getHeadAt() const;
  void* getTailAt() const;
  void* getHeadPosition() const { return head_; }
  void* getTailPosition() const { return tail_; }
  // Moves the position on (towards the tail, or the head) and answers its data; at the end the position becomes
  // null and so does the result.
  void* getNext(void*& position) const;
  void* getPrev(void*& position) const;
  // Calls back on each node's data from head to tail until one answers false; the last answer (true when empty).
  bool EnumRemove(bool (*callback)(void* data));

 protected:
  // Called on a node's data slot just before the node is freed; the plain list owns nothing.
  virtual void CleanUpObject(void** slot);

 private:
  structNode* head_;
  structNode* tail_;
  int count_;
};

// A list of T* that deletes its items when they are cleared, once the owner set ownsItems.
template <class T>
class CVectorList : public CPtrList {
 public:
  ~CVectorList() override { DetachAll(); }
  bool ownsItems = false;

 protected:
  void CleanUpObject(void** slot) override {
    if (ownsItems) delete static_cast<T*>(*slot);
    *slot = nullptr;
  }
};
