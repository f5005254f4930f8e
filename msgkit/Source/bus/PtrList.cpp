#include "PtrList.h"

#include <new>

CPtrList::CPtrList() : head_(nullptr), tail_(nullptr), count_(0) {}

CPtrList::~CPtrList() { DetachAll(); }

void CPtrList::CleanUpObject(void**) {}

int CPtrList::Add(void* data) {
  structNode* node = new structNode{data, nullptr, tail_};
  if (tail_)
    tail_->next = node;
  else
    head_ = node;
  tail_ = node;
  return ++count_;
}

int CPtrList::Detach(void* data) {
  for (structNode* node = head_; node; node = node->next) {
    if (node->data != data) continue;
    if (node->prev)
      node->prev->next = node->next;
    else
      head_ = node->next;
    if (node->next)
      node->next->prev = node->prev;
    else
      tail_ = node->prev;
    delete node;
    return --count_;
  }
  return count_;
}

void CPtrList::DetachAll() {
  for (structNode* node = head_; node;) {
    structNode* next = node->next;
    CleanUpObject(&node->data);
    delete node;
    node = next;
  }
  head_ = tail_ = nullptr;
  count_ = 0;
}

bool CPtrList::isExist(void* data) const {
  for (structNode* node = head_; node; node = node->next)
    if (node->data == data) return true;
  return false;
}

void* CPtrList::getAt(int index) const {
  if (index < 0 || index >= count_) return nullptr;
  structNode* node = head_;
  while (index-- > 0) node = node->next;
  return node->data;
}

void* CPtrList::getAt(void* position) const {
  return position ? static_cast<structNode*>(position)->data : nullptr;
}

void* CPtrList::getHeadAt() const { return head_ ? head_->data : nullptr; }
void* CPtrList::getTailAt() const { return tail_ ? tail_->data : nullptr; }

void* CPtrList::getNext(void*& position) const {
  structNode* node = position ? static_cast<structNode*>(position)->next : nullptr;
  position = node;
  return node ? node->data : nullptr;
}

void* CPtrList::getPrev(void*& position) const {
  structNode* node = position ? static_cast<structNode*>(position)->prev : nullptr;
  position = node;
  return node ? node->data : nullptr;
}

bool CPtrList::EnumRemove(bool (*callback)(void*)) {
  bool result = true;
  for (structNode* node = head_; node && result; node = node->next) result = callback(node->data);
  return result;
}
