// The clipboard: open/owner state and the global-memory blocks here, the data in the installed back end.
#include "win32/clipboard.h"

#include <cstring>
#include <string>
#include <vector>

#include <strings.h>

namespace pln {

namespace {

// A registered format's number is this base plus its index in the list of names: the third name
// gets 0xC002.
constexpr UINT kFirstRegistered = 0xC000;
constexpr DWORD kClipboardNotOpen = 1418;  // ERROR_CLIPBOARD_NOT_OPEN

// The owner stays recorded after a close, and counts only while open is true.
struct ClipboardState {
  bool open = false;
  HWND owner = nullptr;
  std::map<UINT, HGLOBAL> blocks;  // the blocks the clipboard owns, by format
  std::vector<std::string> registered;
};

// Never destroyed: the blocks stay reachable until the process ends.
ClipboardState& state() {
  static ClipboardState* s = new ClipboardState;
  return *s;
}

// Null means the in-process clipboard. An installed back end is not owned here and must outlive
// its use.
ClipboardBackend* g_backend = nullptr;

// Every handle given out earlier for this format is invalid afterwards. A format without a block
// is left alone.
void freeBlock(UINT format) {
  auto& blocks = state().blocks;
  auto it = blocks.find(format);
  if (it == blocks.end()) return;
  GlobalFree(it->second);
  blocks.erase(it);
}

// Sizes are compared first, so the memcmp never reads past the end of the block.
bool blockHolds(HGLOBAL block, const std::string& bytes) {
  if (GlobalSize(block) != bytes.size()) return false;
  const void* p = GlobalLock(block);
  bool same = p && std::memcmp(p, bytes.data(), bytes.size()) == 0;
  GlobalUnlock(block);
  return same;
}

bool isOpen() {
  if (state().open) return true;
  SetLastError(kClipboardNotOpen);
  return false;
}

}  // namespace

ClipboardBackend::~ClipboardBackend() = default;

void InProcessClipboard::Clear() { data_.clear(); }
void InProcessClipboard::Put(UINT format, const std::string& bytes) { data_[format] = bytes; }
bool InProcessClipboard::Get(UINT format, std::string& bytes) const {
  auto it = data_.find(format);
  if (it == data_.end()) return false;
  bytes = it->second;
  return true;
}
bool InProcessClipboard::Has(UINT format) const { return data_.count(format) != 0; }

InProcessClipboard& InProcessClipboardData() {
  static InProcessClipboard clipboard;
  return clipboard;
}

ClipboardBackend* CurrentClipboard() { return g_backend ? g_backend : &InProcessClipboardData(); }
void InstallClipboard(ClipboardBackend* backend) { g_backend = backend; }

// The range test comes before the subtraction, which is unsigned and would wrap for a number below
// the base. Unknown formats give an empty text.
std::string ClipboardFormatName(UINT format) {
  const auto& names = state().registered;
  if (format < kFirstRegistered || format - kFirstRegistered >= names.size()) return {};
  return names[format - kFirstRegistered];
}

}  // namespace pln

extern "C" {

// The same owner may open again while it is open, but opens are not counted: one CloseClipboard
// ends them all.
BOOL OpenClipboard(HWND owner) {
  auto& s = pln::state();
  if (s.open && s.owner != owner) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  s.open = true;
  s.owner = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  if (!pln::isOpen()) return FALSE;
  pln::state().open = false;
  return TRUE;
}

// Frees the global blocks as well as the back end's data, so handles got from GetClipboardData
// must not be used after this call.
BOOL EmptyClipboard() {
  if (!pln::isOpen()) return FALSE;
  auto& blocks = pln::state().blocks;
  for (auto& [format, block] : blocks) GlobalFree(block);
  blocks.clear();
  pln::CurrentClipboard()->Clear();
  return TRUE;
}

// On success the block belongs to the clipboard and the caller must not free it; on failure it
// stays the caller's. The back end receives a copy of the bytes, which GetClipboardData later
// compares with the block.
HANDLE SetClipboardData(UINT format, HANDLE data) {
  if (!pln::isOpen()) return nullptr;
  if (!data || format == 0) {  // no delayed rendering
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const char* p = static_cast<const char*>(GlobalLock(data));
  if (!p) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  std::string bytes(p, GlobalSize(data));
  GlobalUnlock(data);
  pln::CurrentClipboard()->Put(format, bytes);
  auto& blocks = pln::state().blocks;
  auto it = blocks.find(format);
  // Setting the same handle again must not free it, since it is stored again just below.
  if (it != blocks.end() && it->second != data) GlobalFree(it->second);
  blocks[format] = data;
  return data;
}

// The back end decides what the clipboard holds; the block kept here is only a copy of it. While
// the two agree, repeated calls give the same handle, and the clipboard goes on owning it.
HANDLE GetClipboardData(UINT format) {
  if (!pln::isOpen()) return nullptr;
  std::string bytes;
  if (!pln::CurrentClipboard()->Get(format, bytes)) {
    // The back end no longer has this format, so the block left from earlier is out of date.
    pln::freeBlock(format);
    return nullptr;
  }
  auto& blocks = pln::state().blocks;
  auto it = blocks.find(format);
  if (it != blocks.end() && pln::blockHolds(it->second, bytes)) return it->second;
  // The back end's data changed (or were never in a block here): hand them out in a fresh block.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) return nullptr;
  if (!bytes.empty()) {
    void* p = GlobalLock(block);
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  // The old block goes only once the new one is filled; a failed allocation returns before this
  // and leaves the old one in place.
  pln::freeBlock(format);
  blocks[format] = block;
  return block;
}

BOOL IsClipboardFormatAvailable(UINT format) { return pln::CurrentClipboard()->Has(format) ? TRUE : FALSE; }

// Names match without regard to case, so "Rich Data" and "RICH DATA" share one number. The list
// only grows, which keeps numbers valid until the process ends.
UINT RegisterClipboardFormatA(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& names = pln::state().registered;
  for (size_t i = 0; i < names.size(); ++i)
    if (strcasecmp(names[i].c_str(), name) == 0) return pln::kFirstRegistered + static_cast<UINT>(i);
  // 0x4000 names fill the range 0xC000 to 0xFFFF; one more would not fit in 16 bits.
  if (names.size() >= 0x4000) return 0;
  names.emplace_back(name);
  return pln::kFirstRegistered + static_cast<UINT>(names.size() - 1);
}

}  // extern "C"
