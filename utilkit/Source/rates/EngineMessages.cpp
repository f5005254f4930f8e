// Engine message files over the keyword store.
#include "EngineMessages.h"

#include <algorithm>
#include <new>
#include <vector>

#include "Didu.h"
#include "DiduStore.h"
#include "Log.h"

// A handle becomes usable in two stages: ZT_ERR_InitializeERRDefFile gives it a store, and
// ZT_ERR_GetERRMsg answers with an empty text until ZT_ERR_LoadSupplementalFile has set loaded.
struct tagEngineMessages {
  HDIDU store = nullptr;
  BOOL loaded = FALSE;
};

namespace {

// Every handle made, so that handles and their stores stay reachable until the process ends.
std::vector<HZTERR>& Handles() {
  static auto* handles = new std::vector<HZTERR>;
  return *handles;
}

LPSTR Empty() { return didu::Copy(""); }

}  // namespace

extern "C" {

HZTERR ZT_ERR_InitializeERRDefFile(LPCSTR kwFile) {
  HZTERR h = new (std::nothrow) tagEngineMessages;
  if (!h) return nullptr;
  try {
    // Room is reserved before the store exists, so the push_back below cannot throw, which would
    // leave an open store behind and let an exception cross the C interface.
    Handles().reserve(Handles().size() + 1);
  } catch (const std::bad_alloc&) {
    delete h;
    return nullptr;
  }
  h->store = DIDU_Initialize(nullptr, static_cast<LONG>(0x80000000u), kwFile);
  if (!h->store) {
    delete h;
    return nullptr;
  }
  Handles().push_back(h);
  return h;
}

void ZT_ERR_LoadSupplementalFile(HZTERR h, LPCSTR path) {
  if (!h) return;
  DIDU_ReadDIDUFile(h->store, path);
  h->loaded = TRUE;
  const INT n = SERFPEEK_NumSubClasses(h->store, ZT_ERR_SUBCLASS);
  // Ordinals count from 1, which leaves 0 to mean "not found" in ZT_ERR_GetERRMsg. Setting the
  // message number as user ID is what lets DIDU_UserIdtoOrdinal find the instance there.
  for (INT i = 1; i <= n; ++i) {
    HSCINSTANCE instance = SERFIO_OrdinaltoSCInstance(h->store, ZT_ERR_SUBCLASS, i);
    DIDU_UserIDSet(instance, SERFIO_GetInteger(instance, ZT_ERR_KW_NUMBER));
  }
}

void ZT_ERR_Terminate(HZTERR h) {
  auto& handles = Handles();
  // Only a pointer found in the list is dereferenced, so null or a handle already terminated does
  // nothing. The loop must end after erase, which invalidates the iterator.
  for (auto it = handles.begin(); it != handles.end(); ++it) {
    if (*it != h) continue;
    handles.erase(it);
    DIDU_Terminate(h->store);
    delete h;
    return;
  }
}

LPSTR ZT_ERR_GetERRMsg(HZTERR h, INT number) {
  if (!h || !h->loaded) {
    Debug("ZT_ERR Message file never loaded.");
    return Empty();
  }
  // The first instance filed under the number, found again by its position.
  const INT position = DIDU_UserIdtoOrdinal(h->store, ZT_ERR_SUBCLASS, number);
  if (position == 0) {
    Debug("ZT_ERR Invalid message number.");
    return Empty();
  }
  LPSTR text = SERFIO_GetString(SERFIO_OrdinaltoSCInstance(h->store, ZT_ERR_SUBCLASS, position), ZT_ERR_KW_TEXT);
  return text ? text : Empty();
}

}  // extern "C"
