#include "Flatfile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include "FileImage.h"
#include "win32/files.h"

namespace {

constexpr size_t kKeySize = 16;

size_t keyOffset(int index) { return kKeySize * (static_cast<size_t>(index) + 1); }

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The drive and folder of a path: everything up to its last separator (a bare drive "C:" stays).
std::string folderOf(const std::string& path) {
  for (size_t i = path.size(); i-- > 0;)
    if (isSeparator(path[i])) return path.substr(0, i + 1);
  return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
}

// The file name of a path without its folder, drive and extension.
std::string fileNameOf(const std::string& path) {
  size_t start = path.size() >= 2 && path[1] == ':' ? 2 : 0;
  for (size_t i = path.size(); i-- > start;)
    if (isSeparator(path[i])) {
      start = i + 1;
      break;
    }
  std::string name = path.substr(start);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool exists(const std::string& hostPath) {
  struct stat st;
  return ::stat(hostPath.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace

Flatfile::Flatfile(const char* name, const char* directory)
    : DBaseFlatFile(name, directory), m_keys(std::make_unique<pln::FileImage>()) {
  const std::string table = fileNameOf(name ? name : "");
  const std::string folder = folderOf(directory ? directory : "");
  m_dataPath = folder + table + ".id3";
  m_keyPath = folder + table + ".ik3";
  if (!pln::IsPlainTableName(table)) {
    Refuse("the table name is not a plain file name");
    return;
  }
  if (Open(pln::HostPath(m_dataPath.c_str()), pln::HostPath(m_keyPath.c_str()))) {
    m_usable = true;
    m_state = StateOk;
    Seek(m_firstId);
  }
}

Flatfile::~Flatfile() = default;

void Flatfile::Refuse(const std::string& why) {
  pln::LogTableFault(__FILE__, __LINE__, m_keyPath, why + "; the table is not opened");
  m_keys->Close();
  m_data.Close();
  m_count = m_nextId = 0;
  m_firstId = m_lastId = -1;
  m_current = Key();
  m_currentValid = false;
  m_position = -1;
  m_usable = false;
  m_state = StateError;
}

// Creates what is missing of the pair (never one file beside a partner that holds records), opens both
// exclusively and checks them.
bool Flatfile::Open(const std::string& dataHost, const std::string& keyHost) {
  static const std::string kNewKeys = [] {
    std::string k(kKeySize, '\0');
    pln::SetLE32(reinterpret_cast<uint8_t*>(&k[8]), -1);
    pln::SetLE32(reinterpret_cast<uint8_t*>(&k[12]), -1);
    return k;
  }();
  const bool hasData = exists(dataHost), hasKeys = exists(keyHost);
  if (!hasData) {
    if (hasKeys) {
      std::vector<uint8_t> keys;
      if (!pln::ReadWholeFile(keyHost, keys) || keys.size() < 4 || pln::GetLE32(keys.data()) != 0) {
        Refuse("the data file is missing while the key file lists records");
        return false;
      }
    }
    if (!pln::ReplaceFileContents(dataHost, DataFile::NewFile())) {
      Refuse(std::string("the data file cannot be created: ") + std::strerror(errno));
      return false;
    }
  }
  std::string why;
  if (!m_data.Open(dataHost, why)) {
    if (errno == EWOULDBLOCK) {
      m_state = StateError;  // a second store on an open table: not a fault of the files
      return false;
    }
    Refuse(why);
    return false;
  }
  if (!hasKeys) {
    for (int p = 1; p <= m_data.GetPageCount(); ++p)
      if (m_data.GetUsedBytes(p) > 4) {
        Refuse("the key file is missing while the data file holds records");
        return false;
      }
    if (!pln::ReplaceFileContents(keyHost, kNewKeys)) {
      Refuse(std::string("the key file cannot be created: ") + std::strerror(errno));
      return false;
    }
  }
  if (!m_keys->Open(keyHost)) {
    if (errno == EWOULDBLOCK) {
      m_data.Close();
      m_state = StateError;
      return false;
    }
    Refuse(std::string("the key file cannot be opened: ") + std::strerror(errno));
    return false;
  }
  if (!CheckKeys(why)) {
    Refuse(why);
    return false;
  }
  return true;
}

bool Flatfile::LoadHeader() {
  if (!m_keys->IsOpen() || m_keys->Size() < kKeySize) return false;
  const uint8_t* h = m_keys->Data();
  m_count = pln::GetLE32(h);
  m_nextId = pln::GetLE32(h + 4);
  m_firstId = pln::GetLE32(h + 8);
  m_lastId = pln::GetLE32(h + 12);
  return true;
}

// Every count, id, place and link of the key file against the files: ids ascending below the next id,
// places in the data file, and a record order that runs from the first id to the last through every record
// once, each record naming its neighbours both ways.
bool Flatfile::CheckKeys(std::string& why) {
  if (!LoadHeader()) {
    why = "the key file is shorter than its header";
    return false;
  }
  if (m_count < 0 || static_cast<size_t>(m_count) > m_keys->Size() / kKeySize - 1) {
    why = pln::Describe("the record count %ld does not fit the key file", m_count);
    return false;
  }
  if (m_nextId < 0 || (m_count == 0) != (m_firstId == -1) || (m_count == 0) != (m_lastId == -1)) {
    why = pln::Describe("the key file's header is damaged (next id %ld, first id %ld)", m_nextId, m_firstId);
    return false;
  }
  std::vector<std::pair<int, int>> places;
  places.reserve(static_cast<size_t>(m_count));
  int32_t previous = -1;
  for (int i = 0; i < m_count; ++i) {
    const Key k = KeyAt(i);
    if (k.id <= previous || k.id >= m_nextId) {
      why = pln::Describe("key record %ld has the id %ld out of order", i, k.id);
      return false;
    }
    if (k.page < 1 || k.page > m_data.GetPageCount() || k.slot < 0) {
      why = pln::Describe("key record %ld (id %ld) names no page of the data file", i, k.id);
      return false;
    }
    places.emplace_back(k.page, k.slot);
    previous = k.id;
  }
  int32_t at = m_firstId, before = -1;
  for (int steps = 0; at != -1; ++steps) {
    const int index = FindKey(at);
    if (index < 0 || steps >= m_count) {
      why = index < 0 ? pln::Describe("the record order leads to the missing id %ld", at)
                      : std::string("the record order runs in a loop");
      return false;
    }
    const Key k = KeyAt(index);
    if (k.prev != before) {
      why = pln::Describe("the links of id %ld disagree with the record order", at);
      return false;
    }
    before = at;
    at = k.next;
    if (at == -1 && (steps + 1 != m_count || before != m_lastId)) {
      why = pln::Describe("the record order ends after %ld of %ld records", steps + 1, m_count);
      return false;
    }
  }
  return m_data.CheckRecords(places, why);
}

Flatfile::Key Flatfile::KeyAt(int index) const {
  const uint8_t* p = m_keys->Data() + keyOffset(index);
  Key k;
  k.id = pln::GetLE32(p);
  k.page = pln::GetLE16(p + 4);
  k.slot = pln::GetLE16(p + 6);
  k.prev = pln::GetLE32(p + 8);
  k.next = pln::GetLE32(p + 12);
  return k;
}

// The index of the key record of the id, -1 when there is none.
int Flatfile::FindKey(long id) const {
  int low = 0, high = m_count - 1;
  const uint8_t* keys = m_keys->Data();
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    const int32_t probe = pln::GetLE32(keys + keyOffset(mid));
    if (probe == id) return mid;
    if (probe < id) low = mid + 1;
    else high = mid - 1;
  }
  return -1;
}

// The index of the first key record with an id not below the id.
int Flatfile::LowerBound(long id) const {
  int low = 0, high = m_count;
  const uint8_t* keys = m_keys->Data();
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (pln::GetLE32(keys + keyOffset(mid)) < id) low = mid + 1;
    else high = mid;
  }
  return low;
}

bool Flatfile::WriteKey(int index, const Key& k) {
  uint8_t p[kKeySize];
  pln::SetLE32(p, k.id);
  pln::SetLE16(p + 4, k.page);
  pln::SetLE16(p + 6, k.slot);
  pln::SetLE32(p + 8, k.prev);
  pln::SetLE32(p + 12, k.next);
  return m_keys->Write(keyOffset(index), p, kKeySize);
}

bool Flatfile::RewriteKey(int32_t id, int32_t Key::*link, int32_t value) {
  const int index = FindKey(id);
  if (index < 0) {
    errno = EINVAL;
    return false;
  }
  Key k = KeyAt(index);
  k.*link = value;
  if (m_currentValid && m_current.id == id) m_current.*link = value;
  return WriteKey(index, k);
}

bool Flatfile::WriteHeader() {
  uint8_t h[kKeySize];
  pln::SetLE32(h, m_count);
  pln::SetLE32(h + 4, m_nextId);
  pln::SetLE32(h + 8, m_firstId);
  pln::SetLE32(h + 12, m_lastId);
  return m_keys->Write(0, h, kKeySize);
}

// The key search, for 0 <= id < next id with records stored: the current record answers for itself.
bool Flatfile::Search(long id, int& index) {
  if (m_currentValid && m_current.id == id) {
    index = m_position;
    return true;
  }
  index = FindKey(id);
  if (index >= 0) return true;
  m_state = StateError;
  return false;
}

bool Flatfile::Seek(long id) {
  if (!m_usable) return false;
  m_state = StateOk;
  const bool currentIsLast = m_current.next == -1;
  if (m_count == 0 || (id < 0 && (!currentIsLast || m_count == 1))) {
    GoTop();
    return false;
  }
  if (id >= m_nextId || (id < 0 && currentIsLast)) {
    GoBottom();
    return false;
  }
  int index;
  if (!Search(id, index)) return false;
  m_current = KeyAt(index);
  m_position = index;
  m_currentValid = true;
  return true;
}

bool Flatfile::Goto(long id) {
  if (!m_usable || m_count == 0 || id < 0 || id >= m_nextId) return false;
  int index;
  return Search(id, index);
}

bool Flatfile::Read(DClipboardBuffer& out, long id) {
  if (!m_usable || id >= m_nextId) return false;
  if (!(m_currentValid && m_current.id == id)) Seek(id);
  if (!(m_currentValid && m_current.id == id)) return false;
  if (m_data.Fetch(m_current.page, m_current.slot, out)) return true;
  m_state = StateError;
  return false;
}

bool Flatfile::Write(DClipboardBuffer& in, long id) {
  if (!m_usable) return false;
  const uint32_t length = in.DBuffer::GetBytesUsed();
  if (length == 0 || id < 0 || id >= INT32_MAX) {  // an empty slot is no record
    m_state = StateError;
    return false;
  }
  const bool stored = m_count > 0 && id < m_nextId && FindKey(id) >= 0;
  if (!stored && (id == m_nextId || m_newRecords.IsNew(id))) {
    Begin();
    return Commit(DoWriteNew(in.DataPtr(), length, static_cast<int32_t>(id)), "a new record cannot be stored");
  }
  if (!Seek(id)) {
    m_state = StateError;
    return false;
  }
  Begin();
  return Commit(DoRewrite(in.DataPtr(), length), "a record cannot be stored again");
}

bool Flatfile::Delete(long id) {
  if (!m_usable || id < 0 || id >= m_nextId) return false;
  if (!Seek(id)) return false;
  Begin();
  return Commit(DoDelete(), "a record cannot be removed");
}

// Each change runs between Begin and Commit: when any step fails, both files and the store's own fields are
// put back as they were before it.
void Flatfile::Begin() {
  m_before = Before{m_current, m_currentValid, m_position};
  m_keys->Begin();
  m_data.Begin();
}

bool Flatfile::Commit(bool ok, const char* what) {
  if (!ok) {
    const int error = errno;
    const bool keysBack = m_keys->RollbackTo(0);
    const bool dataBack = m_data.Rollback();
    LoadHeader();
    m_current = m_before.current;
    m_currentValid = m_before.currentValid;
    m_position = m_before.position;
    m_state = StateError;
    if (keysBack && dataBack) {
      pln::LogTableFault(__FILE__, __LINE__, m_keyPath,
                         std::string(what) + ", the table is left as it was: " + std::strerror(error));
    } else {
      pln::LogTableFault(__FILE__, __LINE__, m_keyPath,
                         std::string(what) + " and the files cannot be put back; the table is closed: " +
                             std::strerror(error));
      m_usable = false;
    }
  }
  m_keys->End();
  m_data.End();
  return ok;
}

bool Flatfile::DoWriteNew(const BYTE* bytes, uint32_t length, int32_t id) {
  if (m_position < -1 || m_position > m_count - 1) m_position = m_count - 1;
  Key k;
  k.id = id;
  if (!m_data.Store(bytes, length, k.page, k.slot)) return false;
  // Into the record order: the first, the last, or after the current record.
  bool ok = true;
  if (m_count == 0) {
    m_firstId = m_lastId = id;
  } else if (IsBof() || m_position == -1) {
    k.next = m_firstId;
    ok = RewriteKey(m_firstId, &Key::prev, id);
    m_firstId = id;
  } else if (IsEof() || !m_currentValid || m_current.next == -1) {
    k.prev = m_lastId;
    ok = RewriteKey(m_lastId, &Key::next, id);
    m_lastId = id;
  } else {
    k.prev = m_current.id;
    k.next = m_current.next;
    ok = RewriteKey(m_current.next, &Key::prev, id) && RewriteKey(m_current.id, &Key::next, id);
  }
  if (!ok) return false;
  // Into the key file in id order: the key records after it move up one place.
  const int at = LowerBound(id);
  if (at == m_count) {
    ok = WriteKey(at, k);
  } else {
    std::vector<uint8_t> moved(kKeySize * static_cast<size_t>(m_count - at + 1));
    const uint8_t* keys = m_keys->Data();
    std::memcpy(moved.data() + kKeySize, keys + keyOffset(at), moved.size() - kKeySize);
    pln::SetLE32(moved.data(), k.id);
    pln::SetLE16(moved.data() + 4, k.page);
    pln::SetLE16(moved.data() + 6, k.slot);
    pln::SetLE32(moved.data() + 8, k.prev);
    pln::SetLE32(moved.data() + 12, k.next);
    ok = m_keys->Write(keyOffset(at), moved.data(), moved.size());
  }
  if (!ok) return false;
  ++m_count;
  if (id + 1 > m_nextId) m_nextId = id + 1;
  if (!WriteHeader()) return false;
  m_currentValid = false;
  if (!Seek(id)) return false;
  m_state = StateOk;
  return true;
}

bool Flatfile::DoRewrite(const BYTE* bytes, uint32_t length) {
  Key k = m_current;
  if (!m_data.Remove(k.page, k.slot) || !m_data.Store(bytes, length, k.page, k.slot) || !WriteKey(m_position, k))
    return false;
  m_current = k;
  m_state = StateOk;
  return true;
}

bool Flatfile::DoDelete() {
  const Key k = m_current;
  if (!m_data.Remove(k.page, k.slot)) return false;
  bool ok = true;
  if (m_count == 1) {
    m_firstId = m_lastId = -1;
  } else if (k.prev == -1) {
    m_firstId = k.next;
    ok = RewriteKey(k.next, &Key::prev, -1);
  } else if (k.next == -1) {
    m_lastId = k.prev;
    ok = RewriteKey(k.prev, &Key::next, -1);
  } else {
    ok = RewriteKey(k.prev, &Key::next, k.next) && RewriteKey(k.next, &Key::prev, k.prev);
  }
  if (!ok) return false;
  // The key records after it move down one place; the last place keeps its old bytes, past the count.
  if (m_position < m_count - 1) {
    const uint8_t* keys = m_keys->Data();
    if (!m_keys->Write(keyOffset(m_position), keys + keyOffset(m_position + 1),
                       kKeySize * static_cast<size_t>(m_count - 1 - m_position)))
      return false;
  }
  --m_count;
  if (!WriteHeader()) return false;
  m_currentValid = false;  // the current record keeps its links, so a skip goes on from where it was
  if (m_count == 0) GoTop();
  return true;
}

bool Flatfile::Skip(long n) {
  if (!m_usable || m_count == 0 || m_position < -1 || m_position > m_count) return false;
  if (n == 0 && m_position >= 0 && m_position < m_count) return m_currentValid;
  bool ok = true;
  long steps = n < 0 ? -n : n;
  if (m_position == -1) {
    if (n < 0) {
      GoTop();
      return false;
    }
    ok = Seek(m_firstId);
    steps = steps > 0 ? steps - 1 : 0;
  } else if (m_position == m_count) {
    if (n > 0) {
      GoBottom();
      return false;
    }
    ok = Seek(m_lastId);
    steps = steps > 0 ? steps - 1 : 0;
  }
  for (; ok && steps > 0; --steps) ok = Seek(n < 0 ? m_current.prev : m_current.next);
  return ok;
}

long Flatfile::GetNextId() { return IsBof() ? m_firstId : m_current.next; }
long Flatfile::GetPrevId() { return m_state == StateEof ? m_lastId : m_current.prev; }

bool Flatfile::GoBottom() {
  m_position = m_count;
  m_current.id = -1;
  m_currentValid = false;
  m_state = StateEof;
  return true;
}

bool Flatfile::GoTop() {
  m_position = -1;
  m_current.id = -1;
  m_currentValid = false;
  m_state = StateBof;
  return true;
}

bool Flatfile::Flush() {
  if (!m_usable) return false;
  const bool data = m_data.Reopen();
  const bool keys = m_keys->Sync();
  if (data && keys) return true;
  pln::LogTableFault(__FILE__, __LINE__, m_keyPath, std::string("the files cannot be committed: ") + std::strerror(errno));
  return false;
}
