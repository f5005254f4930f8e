// Root classes of the framework's heap objects.
#pragma once

#include <cstdint>

#include "plnexport.h"

// Root of the framework's heap objects: a virtual destructor and nothing else.
class PLN_EXPORT DMemoryObject {
 public:
  DMemoryObject() = default;
  DMemoryObject(const DMemoryObject&) {}
  DMemoryObject& operator=(const DMemoryObject&) { return *this; }
  virtual ~DMemoryObject();
};

// A heap object with a usage count. The count never deletes the object: the holder that gives up the last
// use decides. Copying copies the count.
class PLN_EXPORT DTrackedMemoryObject : public DMemoryObject {
 public:
  DTrackedMemoryObject() = default;
  DTrackedMemoryObject(const DTrackedMemoryObject& other) : DMemoryObject(other), m_usage(other.m_usage) {}
  DTrackedMemoryObject& operator=(const DTrackedMemoryObject& other) {
    m_usage = other.m_usage;
    return *this;
  }
  // Logs when the object still has uses.
  ~DTrackedMemoryObject() override;

  void Use() { ++m_usage; }
  // Logs a use given up when none is left, and still counts it down.
  void UnUse();
  bool InUse() const { return m_usage > 0; }
  int32_t GetUsageCount() const { return m_usage; }

 private:
  int32_t m_usage = 0;
};
