#include "memobj.h"

#include "Log.h"

namespace {
// Log entries of the use count name the header that declares it.
constexpr const char* kSource = "corekit\\Include\\memobj";
}  // namespace

DMemoryObject::~DMemoryObject() = default;

DTrackedMemoryObject::~DTrackedMemoryObject() {
  if (m_usage != 0) {
    CLog::PrintHeader(kSource, 60);
    CLog::Printf("Error in DTrackedMemoryObject: usage > 0\n");
  }
}

void DTrackedMemoryObject::UnUse() {
  if (m_usage <= 0) {
    CLog::PrintHeader(kSource, 69);
    CLog::Printf("Error in DTrackedMemoryObject: usage already <= 0\n");
  }
  --m_usage;
}
