// User-defined keywords: named values that an instance carries besides its bank's keywords.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "DiduStore.h"
#include "Log.h"

using namespace didu;

namespace {

// A null name counts as length 0 and is refused with the empty one. Accepted names have 1 to 64
// characters, which matches the strncpy count in Create, so no accepted name is cut short. The
// underscore passes too, although the log text speaks of alphanumerics.
bool ValidName(const char* name) {
  size_t n = name ? std::strlen(name) : 0;
  if (n == 0 || n > 64) {
    Debug("User Defined Name Length Invalid");
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    char c = name[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
      Debug("Non-Alphanumeric in User Defined Key");
      return false;
    }
  }
  return true;
}

// Releases what a record owns and the record itself (remove: delete a side file that this store made).
void DestroyRecord(UserKeyword* k, SCInstance* inst, bool remove) {
  // A string is released whatever the owned flag says, because its record holds the result of
  // Copy. Vectors and blobs are released only when owned is set; otherwise they stay with whoever
  // supplied them. An owned blob goes to free, so its memory must come from the malloc family.
  if (k->type == SERFNAME_STRING) {
    delete[] k->value.s;
    k->value.s = nullptr;
  } else if (k->owned && k->type == SERFNAME_VECTOR && k->value.v) {
    VecDestroy(k->value.v);
    k->value.v = nullptr;
  } else if (k->owned && k->type == SERFNAME_BLOB) {
    std::free(k->value.blob.data);
    k->value.blob.data = nullptr;
  }
  if (k->blobFile) {
    // The side file is deleted from disk only if the caller asks for it, the record is owned and
    // the file is marked as created. The path string itself is released in either case.
    if (remove && k->owned && k->blobFileCreated) std::remove(k->blobFile);
    delete[] k->blobFile;
    k->blobFile = nullptr;
  }
  // Find and the list walk compare this tag with DIDU_TAG, so a cleared tag marks the record as
  // dead.
  k->tag = 0;
  if (SERFIO_ValidInstance(inst, "SERFNAME.Destroy")) delete k;
}

// Makes and appends a record; the value is filled by the caller before the position check.
template <class Fill>
void Create(SCInstance* inst, const char* name, int32_t type, Fill fill) {
  if (!ValidName(name)) return;
  if (!SERFIO_ValidInstance(inst, "SERFNAME")) return;
  auto* k = new (std::nothrow) UserKeyword{};
  if (!k) return;
  std::strncpy(k->name, name, 64);
  k->tag = DIDU_TAG;
  k->type = type;
  // A fill that reports failure, such as a string copy that returned null, drops the record before
  // it is linked, so the instance's list stays as it was.
  if (!fill(*k)) {
    delete k;
    return;
  }
  // Appending at the tail keeps creation order. An existing record of the same name is not looked
  // for, so duplicates can coexist, and Find then returns the oldest.
  UserKeyword** link = &inst->userKeywords;
  while (*link) link = &(*link)->next;
  *link = k;
  if (!SERFIO_ValidSCInstance(inst->bank, inst->position, inst->subclass)) {
    Debug("User Defined Name Outside of Class Context");
    *link = nullptr;  // not left linked once freed
    // Passing false keeps any side file on disk when creation is undone.
    DestroyRecord(k, inst, false);
  }
}

UserKeyword* Find(SCInstance* inst, const char* name) {
  if (!inst || !name) return nullptr;
  // The first record with a matching name decides the result: if its tag is wrong the answer is
  // null, and later records are not tried.
  for (UserKeyword* k = inst->userKeywords; k; k = k->next)
    if (SameText(k->name, name)) return k->tag == DIDU_TAG ? k : nullptr;
  return nullptr;
}

// The record of a name when its type is one of two accepted types; a record of another type reports the
// getter's mismatch text. null when absent or mismatched.
UserKeyword* FindTyped(SCInstance* inst, const char* name, int32_t type, int32_t alt, const char* mismatch) {
  UserKeyword* k = Find(inst, name);
  if (!k) return nullptr;
  if (k->type != type && k->type != alt) {
    SERFUTIL_ReportError(mismatch);
    return nullptr;
  }
  return k;
}

// A getter: 1 and the value when the name's record has an accepted type.
template <class T, class Read>
INT GetValue(SCInstance* inst, const char* name, int32_t type, int32_t alt, const char* getter, T* out, Read read) {
  // A null out turns the getter into a test for presence and type. On failure *out is left
  // untouched, so callers must check the return value before using it.
  std::string mismatch = std::string(getter) + ":  type mismatch";
  UserKeyword* k = FindTyped(inst, name, type, alt, mismatch.c_str());
  if (k && out) *out = static_cast<T>(read(k->value));
  return k ? 1 : 0;
}

}  // namespace

extern "C" {

void SERFNAME_Integer_Create(HSCINSTANCE instance, LPCSTR name, INT value) {
  // The value is cut to 16 signed bits: 70000 is stored as 4464 (70000 - 65536), and the getter
  // returns that.
  Create(instance, name, SERFNAME_INTEGER, [&](UserKeyword& k) { return k.value.i = int16_t(value), true; });
}
void SERFNAME_Char_Create(HSCINSTANCE instance, LPCSTR name, CHAR value) {
  Create(instance, name, SERFNAME_CHAR, [&](UserKeyword& k) { return k.value.c = value, true; });
}
void SERFNAME_String_Create(HSCINSTANCE instance, LPCSTR name, LPCSTR value) {
  Create(instance, name, SERFNAME_STRING, [&](UserKeyword& k) { return (k.value.s = Copy(value)) != nullptr; });
}
void SERFNAME_Real_Create(HSCINSTANCE instance, LPCSTR name, double value) {
  Create(instance, name, SERFNAME_REAL, [&](UserKeyword& k) { return k.value.r = value, true; });
}
void SERFNAME_Vector_Create(HSCINSTANCE instance, LPCSTR name, HVector value) {
  // The handle is stored as given, without a copy, so the vector must outlive the record's use of
  // it.
  Create(instance, name, SERFNAME_VECTOR, [&](UserKeyword& k) { return k.value.v = value, true; });
}
void SERFNAME_BLOB_Create(HSCINSTANCE instance, LPCSTR name, LPVOID data, DWORD length) {
  // Only the pointer and length are recorded, not the bytes, so the caller's buffer must stay
  // alive while the record can be read.
  Create(instance, name, SERFNAME_BLOB, [&](UserKeyword& k) {
    k.value.blob.data = data;
    k.value.blob.length = length;
    return true;
  });
}
void SERFNAME_BoolType_Create(HSCINSTANCE instance, LPCSTR name, INT value) {
  Create(instance, name, SERFNAME_BOOLTYPE, [&](UserKeyword& k) { return k.value.i = int16_t(value), true; });
}
void SERFNAME_LongInt_Create(HSCINSTANCE instance, LPCSTR name, LONG value) {
  Create(instance, name, SERFNAME_LONGINT, [&](UserKeyword& k) { return k.value.l = value, true; });
}
void SERFNAME_Julian_Create(HSCINSTANCE instance, LPCSTR name, LONG value) {
  Create(instance, name, SERFNAME_JULIAN, [&](UserKeyword& k) { return k.value.l = value, true; });
}

INT SERFNAME_Get_Integer(HSCINSTANCE instance, LPCSTR name, INT* out) {
  // The alternative type -1 means that no second type is accepted.
  return GetValue(instance, name, SERFNAME_INTEGER, -1, "SERFNAME_Get_Integer", out, [](auto& v) { return v.i; });
}
INT SERFNAME_Get_Char(HSCINSTANCE instance, LPCSTR name, CHAR* out) {
  return GetValue(instance, name, SERFNAME_CHAR, -1, "SERFNAME_Get_Char", out, [](auto& v) { return v.c; });
}
INT SERFNAME_Get_String(HSCINSTANCE instance, LPCSTR name, LPCSTR* out) {
  // The pointer handed out is the record's own string, which becomes invalid once the keyword is
  // destroyed. Callers must not free it.
  return GetValue(instance, name, SERFNAME_STRING, -1, "SERFNAME_Get_String", out, [](auto& v) { return v.s; });
}
INT SERFNAME_Get_Real(HSCINSTANCE instance, LPCSTR name, double* out) {
  return GetValue(instance, name, SERFNAME_REAL, -1, "SERFNAME_Get_RealNum", out, [](auto& v) { return v.r; });
}
INT SERFNAME_Get_Vector(HSCINSTANCE instance, LPCSTR name, HVector* out) {
  return GetValue(instance, name, SERFNAME_VECTOR, -1, "SERFNAME_Get_Vector", out, [](auto& v) { return v.v; });
}
INT SERFNAME_Get_BLOB(HSCINSTANCE instance, LPCSTR name, LPVOID* data, DWORD* length, INT* owned) {
  // With three outputs this bypasses GetValue and behaves differently on failure: data and length
  // are reset to null and 0, while owned keeps its old value.
  UserKeyword* k = FindTyped(instance, name, SERFNAME_BLOB, -1, "SERFNAME_Get_BLOB:  type mismatch");
  if (data) *data = k ? k->value.blob.data : nullptr;
  if (length) *length = k ? k->value.blob.length : 0;
  if (k && owned) *owned = k->owned;
  return k ? 1 : 0;
}
INT SERFNAME_Get_BoolType(HSCINSTANCE instance, LPCSTR name, INT* out) {
  return GetValue(instance, name, SERFNAME_BOOLTYPE, -1, "SERFNAME_Get_BoolType", out, [](auto& v) { return v.i; });
}
INT SERFNAME_Get_LongInt(HSCINSTANCE instance, LPCSTR name, LONG* out) {
  // LongInt and Julian records share the field l, so each of the two getters also accepts the
  // other's type.
  return GetValue(instance, name, SERFNAME_LONGINT, SERFNAME_JULIAN, "SERFNAME_Get_LongInt", out,
                  [](auto& v) { return v.l; });
}
INT SERFNAME_Get_Julian(HSCINSTANCE instance, LPCSTR name, LONG* out) {
  return GetValue(instance, name, SERFNAME_JULIAN, SERFNAME_LONGINT, "SERFNAME_Get_Julian", out,
                  [](auto& v) { return v.l; });
}

void SERFNAME_DestroyKeyWord(HSCINSTANCE instance, LPCSTR name, INT removeSideFile) {
  if (!ValidName(name) || !instance) return;
  UserKeyword* k = Find(instance, name);
  if (!k) return;
  // The record is unlinked before it is destroyed, so the list does not point at freed memory.
  // Walking by link address lets the head be removed like any other record. If the name was
  // created twice, the later record becomes the one Find returns.
  for (UserKeyword** link = &instance->userKeywords; *link; link = &(*link)->next)
    if (*link == k) {
      *link = k->next;
      break;
    }
  DestroyRecord(k, instance, removeSideFile != 0);
}

void SERFNAME_DestroyUserList(UserKeyword** head, HSCINSTANCE instance) {
  if (!head) return;
  for (UserKeyword* k = *head; k;) {
    // The successor is read first because DestroyRecord may free k.
    UserKeyword* next = k->next;
    if (next && next->tag != DIDU_TAG) Debug("Invalid Key in SERFNAME_DestroyUserList");
    // Passing true also deletes the side files of owned records whose file is marked as created.
    DestroyRecord(k, instance, true);
    k = next;
  }
  *head = nullptr;
}

void SERFNAME_DestroyInstanceKeyWords(HDIDU store, INT sc, INT position) {
  KWBank* bank = SERFDISK_SubClassToBankRecord(store, sc);
  // The order matters: the bank must be non-null before its info is read, and the position must be
  // valid before InstanceAt uses it.
  if (!bank || !SERFIO_ValidSubClass(sc, bank->info) || !SERFIO_ValidSCInstance(bank, position, sc)) return;
  SCInstance* inst = InstanceAt(bank, sc, position);
  SERFNAME_DestroyUserList(&inst->userKeywords, inst);
}

void SERFNAME_DestroyEveryKeyWord(HDIDU store) {
  if (!ValidStore(store)) return;
  for (KWBank* bank : store->banks) {
    // Banks that are not set up are skipped. Instances stay in place; just their user keyword
    // lists are emptied.
    if (!bank->setUp) continue;
    for (SubClassEntry& e : bank->entries)
      for (SCInstance* inst : e.instances) SERFNAME_DestroyUserList(&inst->userKeywords, inst);
  }
}

}  // extern "C"
