// Global memory over the C heap. Every block is known to a registry, so that a wrong handle or pointer is refused
// instead of being followed. A fixed block's handle is its address; a moveable block's handle is its record.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "win32.h"

namespace {

struct Block {
  char* data = nullptr;  // null for a moveable block of size 0 (discarded)
  SIZE_T size = 0;
  SIZE_T capacity = 0;  // bytes allocated; a block shrunk in place keeps its room
  bool moveable = false;
  UINT locks = 0;
};

struct Registry {
  std::mutex lock;
  std::unordered_map<HGLOBAL, Block*> byHandle;
  std::unordered_map<const void*, HGLOBAL> byData;
};

// Never destroyed: libraries free their blocks from their own unload hooks, which run after static destructors.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

// The block of a handle; null (and the error set) for a handle that is not one.
Block* find(Registry& r, HGLOBAL mem) {
  auto it = r.byHandle.find(mem);
  if (it != r.byHandle.end()) return it->second;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

char* allocate(SIZE_T bytes, bool zero) {
  SIZE_T n = bytes ? bytes : 1;
  return static_cast<char*>(zero ? std::calloc(n, 1) : std::malloc(n));
}

}  // namespace

extern "C" {

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  bool moveable = (flags & GMEM_MOVEABLE) != 0;
  auto* b = new Block;
  b->moveable = moveable;
  b->size = bytes;
  if (!moveable || bytes > 0) {
    b->data = allocate(bytes, (flags & GMEM_ZEROINIT) != 0);
    if (!b->data) {
      delete b;
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    b->capacity = bytes;
  }
  HGLOBAL handle = moveable ? static_cast<HGLOBAL>(b) : static_cast<HGLOBAL>(b->data);
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  r.byHandle[handle] = b;
  if (b->data) r.byData[b->data] = handle;
  return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  Block* b = find(r, mem);
  if (!b) return nullptr;
  if (flags & GMEM_MODIFY) return mem;  // attributes only; nothing to change here
  bool mayMove = (flags & GMEM_MOVEABLE) || (b->moveable && b->locks == 0);
  if (bytes <= b->capacity && b->data) {
    if (bytes > b->size && (flags & GMEM_ZEROINIT)) std::memset(b->data + b->size, 0, bytes - b->size);
    b->size = bytes;
    return mem;
  }
  if (!mayMove) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  char* data = static_cast<char*>(std::realloc(b->data, bytes ? bytes : 1));
  if (!data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  SIZE_T oldSize = b->data ? b->size : 0;
  if (bytes > oldSize && (flags & GMEM_ZEROINIT)) std::memset(data + oldSize, 0, bytes - oldSize);
  if (b->data) r.byData.erase(b->data);
  b->data = data;
  b->size = bytes;
  b->capacity = bytes;
  HGLOBAL handle = mem;
  if (!b->moveable) {
    r.byHandle.erase(mem);
    handle = data;
    r.byHandle[handle] = b;
  }
  r.byData[data] = handle;
  return handle;
}

LPVOID GlobalLock(HGLOBAL mem) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  Block* b = find(r, mem);
  if (!b) return nullptr;
  if (b->moveable && b->data) ++b->locks;
  return b->data;
}

BOOL GlobalUnlock(HGLOBAL mem) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  Block* b = find(r, mem);
  if (!b) return FALSE;
  if (!b->moveable) return FALSE;
  if (b->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--b->locks > 0) return TRUE;
  SetLastError(ERROR_SUCCESS);
  return FALSE;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
  if (!mem) return nullptr;
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  Block* b = find(r, mem);
  if (!b) return mem;
  r.byHandle.erase(mem);
  if (b->data) r.byData.erase(b->data);
  std::free(b->data);
  delete b;
  return nullptr;
}

HGLOBAL GlobalHandle(LPCVOID pointer) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  auto it = r.byData.find(pointer);
  if (it == r.byData.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

SIZE_T GlobalSize(HGLOBAL mem) {
  Registry& r = registry();
  std::lock_guard<std::mutex> g(r.lock);
  Block* b = find(r, mem);
  if (!b) return 0;
  return b->size;
}

}  // extern "C"
