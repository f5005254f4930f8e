#include "win32/registry.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace {

constexpr const char* kRegistryFile = "registry.ini";

struct OpenKey {
  std::string path;
};

std::mutex g_lock;
std::set<OpenKey*>& Keys() {
  static std::set<OpenKey*> keys;
  return keys;
}

const char* RootName(HKEY key) {
  switch (reinterpret_cast<uintptr_t>(key)) {
    case 0x80000000u: return "HKEY_CLASSES_ROOT";
    case 0x80000001u: return "HKEY_CURRENT_USER";
    case 0x80000002u: return "HKEY_LOCAL_MACHINE";
    case 0x80000003u: return "HKEY_USERS";
    default: return nullptr;
  }
}

// The full path of an open or predefined key; false for a handle that is neither.
bool PathOf(HKEY key, std::string& path) {
  if (const char* root = RootName(key)) {
    path = root;
    return true;
  }
  std::lock_guard<std::mutex> hold(g_lock);
  auto* open = reinterpret_cast<OpenKey*>(key);
  if (!Keys().count(open)) return false;
  path = open->path;
  return true;
}

bool WindowsFolderWritable() {
  char folder[MAX_PATH];
  UINT n = GetWindowsDirectoryA(folder, sizeof folder);
  return n > 0 && n < sizeof folder && ::access(folder, W_OK) == 0;
}

}  // namespace

extern "C" {

LONG RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::string path;
  if (!PathOf(key, path)) return ERROR_INVALID_HANDLE;
  if (subKey && *subKey) {
    std::string sub = subKey;
    // Section names cannot hold a bracket or a line end.
    if (sub.find_first_of("[]\r\n") != std::string::npos) return ERROR_INVALID_PARAMETER;
    while (!sub.empty() && sub.front() == '\\') sub.erase(sub.begin());
    while (!sub.empty() && sub.back() == '\\') sub.pop_back();
    if (!sub.empty()) path += "\\" + sub;
  }
  if (!WindowsFolderWritable()) return ERROR_ACCESS_DENIED;
  auto* open = new OpenKey{path};
  {
    std::lock_guard<std::mutex> hold(g_lock);
    Keys().insert(open);
  }
  *result = reinterpret_cast<HKEY>(open);
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  std::string path;
  if (!PathOf(key, path)) return ERROR_INVALID_HANDLE;
  std::string value = name && *name ? name : "@";
  if (value.find_first_of("=[]\r\n") != std::string::npos) return ERROR_INVALID_PARAMETER;
  std::string text;
  if (type == REG_SZ) {
    if (!data && size) return ERROR_INVALID_PARAMETER;
    const char* p = reinterpret_cast<const char*>(data);
    size_t n = p ? strnlen(p, size) : 0;
    text.assign(p ? p : "", n);
    if (text.find_first_of("\r\n") != std::string::npos) return ERROR_INVALID_DATA;
    text = "sz:" + text;
  } else if (type == REG_DWORD) {
    if (!data || size != 4) return ERROR_INVALID_PARAMETER;
    DWORD v = DWORD(data[0]) | DWORD(data[1]) << 8 | DWORD(data[2]) << 16 | DWORD(data[3]) << 24;
    char buf[20];
    std::snprintf(buf, sizeof buf, "dword:%08x", v);
    text = buf;
  } else {
    return ERROR_INVALID_PARAMETER;
  }
  if (!WritePrivateProfileStringA(path.c_str(), value.c_str(), text.c_str(), kRegistryFile))
    return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, LPCSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  std::string path;
  if (!PathOf(key, path)) return ERROR_INVALID_HANDLE;
  std::string value = name && *name ? name : "@";
  char buf[4096];
  const char* missing = "\x01";
  GetPrivateProfileStringA(path.c_str(), value.c_str(), missing, buf, sizeof buf, kRegistryFile);
  std::string text = buf;
  DWORD kind;
  std::string bytes;
  if (text.rfind("sz:", 0) == 0) {
    kind = REG_SZ;
    bytes = text.substr(3);
    bytes.push_back('\0');
  } else if (text.rfind("dword:", 0) == 0) {
    kind = REG_DWORD;
    DWORD v = static_cast<DWORD>(std::strtoul(text.c_str() + 6, nullptr, 16));
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  } else {
    return ERROR_FILE_NOT_FOUND;
  }
  if (type) *type = kind;
  if (!data) {
    if (size) *size = static_cast<DWORD>(bytes.size());
    return ERROR_SUCCESS;
  }
  if (!size) return ERROR_INVALID_PARAMETER;
  if (*size < bytes.size()) {
    *size = static_cast<DWORD>(bytes.size());
    return ERROR_MORE_DATA;
  }
  std::memcpy(data, bytes.data(), bytes.size());
  *size = static_cast<DWORD>(bytes.size());
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  if (RootName(key)) return ERROR_SUCCESS;
  auto* open = reinterpret_cast<OpenKey*>(key);
  {
    std::lock_guard<std::mutex> hold(g_lock);
    if (!Keys().erase(open)) return ERROR_INVALID_HANDLE;
  }
  delete open;
  return ERROR_SUCCESS;
}

}  // extern "C"
