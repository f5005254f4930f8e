/*
 * Keeps a table of records in one file, held whole in memory and found by id. The constructor or
 * Reload reads the file into m_image, and Load turns it into m_entries, whose bytes point into
 * that image until Write gives an entry a block of its own. Write and Delete change just the
 * memory and set m_modified; Flush builds the file anew and replaces it. m_index holds the
 * position of each id in m_entries, so the two must change together.
 */
#include "Flatfile2.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "FileImage.h"
#include "sharedcore/DataCompress.h"
#include "win32/files.h"

namespace {

// An entry starts with four 32-bit numbers: id, stored size, plain size and type. A table with one
// entry of 5 stored bytes takes 4 + 16 + 5 = 25 bytes.
constexpr size_t kHeaderSize = 16;

void putLE32(std::string& out, int32_t value) {
  uint8_t b[4];
  pln::SetLE32(b, value);
  out.append(reinterpret_cast<const char*>(b), 4);
}

// Ids have 32 bits in the file, while long may have 64: without this test 4294967297 would be cast
// to 1 and reach another record.
bool fitsId(long id) { return id >= INT32_MIN && id <= INT32_MAX; }

}  // namespace

Flatfile2::Flatfile2(const char* name, const char* directory) : DBaseFlatFile(name, directory) {
  const std::string table = name ? name : "";
  m_path = std::string(directory ? directory : "") + table + ".db";
  // Tested before m_hostPath is set, so for a refused name it stays empty and Reload gives up at
  // once.
  if (!pln::IsPlainTableName(table)) {
    Refuse("the table name is not a plain file name");
    return;
  }
  m_hostPath = pln::HostPath(m_path.c_str());
  m_nextIdPath = pln::HostPath((std::string(directory ? directory : "") + table + ".nid").c_str());
  if (!pln::ReadWholeFile(m_hostPath, m_image, &m_stamp)) {
    const int error = errno;
    if (error != ENOENT) {
      Refuse(std::string("the file cannot be read: ") + std::strerror(error));
      return;
    }
    m_image.clear();
    // Four zero bytes are an entry count of 0, which Load accepts as an empty table.
    if (!pln::ReplaceTableFile(m_hostPath, std::string(4, '\0'), &m_stamp)) {
      Refuse(std::string("the file cannot be created: ") + std::strerror(errno));
      return;
    }
  } else if (!Load()) {
    return;
  }
  m_usable = true;
  m_state = StateOk;
  m_position = -1;
  m_modified = false;
  ReadNextId();
}

// Without always, unsaved changes are kept and an unchanged stamp spares the reading. With always,
// unsaved changes are dropped and the file is read whatever its stamp.
bool Flatfile2::Reload(bool always) {
  if (m_hostPath.empty()) return false;
  if (m_modified && !always) return true;
  const pln::TableStamp now = pln::TableStampOf(m_hostPath);
  if (!always && m_usable && now == m_stamp) return true;
  // The entries go before m_image is filled again, since their bytes may point into it.
  m_entries.clear();
  m_index.clear();
  m_modified = false;
  if (!pln::ReadWholeFile(m_hostPath, m_image, &m_stamp)) {
    const int error = errno;
    if (error != ENOENT) {
      Refuse(std::string("the file cannot be read again: ") + std::strerror(error));
      return false;
    }
    // Not written yet (the change that makes it was abandoned): an empty table.
    m_image.clear();
    m_stamp = pln::TableStamp{};
  } else if (!Load()) {
    return false;
  }
  m_usable = true;
  m_state = StateOk;
  m_position = -1;
  ++m_generation;
  ReadNextId();
  return true;
}

// An id removed from the end must not be given out again, so the kept number wins when it is
// larger: with largest id 7 and 10 kept, the next id is 10.
void Flatfile2::ReadNextId() {
  m_nextId = MaxId() + 1;
  std::vector<uint8_t> kept;
  if (!pln::ReadWholeFile(m_nextIdPath, kept)) return;  // none kept: no id was removed from the end
  const int32_t next = kept.size() == 4 ? pln::GetLE32(kept.data()) : -1;
  if (next < 0) {
    pln::LogTableFault(__FILE__, __LINE__, m_path, "the kept next id is damaged; new ids follow the largest stored id");
    return;
  }
  if (next > m_nextId) m_nextId = next;
}

// When 9 is deleted from ids 0 to 9, MaxId() falls to 8 but m_nextId stays 10, so 10 has to be
// kept.
bool Flatfile2::WriteNextId() {
  if (m_nextId <= MaxId() + 1) return pln::RemoveTableFile(m_nextIdPath);  // the table itself gives it
  std::string kept;
  putLE32(kept, static_cast<int32_t>(m_nextId));
  return pln::ReplaceTableFile(m_nextIdPath, kept);
}

Flatfile2::~Flatfile2() {
  if (m_usable) Flush();
}

void Flatfile2::Refuse(const std::string& why) {
  pln::LogTableFault(__FILE__, __LINE__, m_path, why + "; the table is not opened");
  m_entries.clear();
  m_index.clear();
  m_image.clear();
  m_usable = false;
  m_state = StateError;
}

// Takes the entries from the file image, checking every count and size against the file.
bool Flatfile2::Load() {
  const uint8_t* file = m_image.data();
  const size_t size = m_image.size();
  if (size < 4) {
    Refuse("the file is shorter than its entry count");
    return false;
  }
  const int32_t count = pln::GetLE32(file);
  // Bounds the count before memory is reserved for it: a 40-byte file has room for (40 - 4) / 16 =
  // 2 headers at most.
  if (count < 0 || static_cast<size_t>(count) > (size - 4) / kHeaderSize) {
    Refuse(pln::Describe("the entry count %ld does not fit the file", count));
    return false;
  }
  m_entries.reserve(static_cast<size_t>(count));
  size_t at = 4;
  for (int32_t i = 0; i < count; ++i) {
    // The stored bytes take room too: in a 40-byte file a first entry of 10 bytes ends at 30, and
    // the 10 bytes left hold no second header.
    if (size - at < kHeaderSize) {
      Refuse(pln::Describe("entry %ld runs past the end of the file", i));
      return false;
    }
    const uint8_t* h = file + at;
    Entry e{pln::GetLE32(h), pln::GetLE32(h + 4), pln::GetLE32(h + 8), pln::GetLE32(h + 12), nullptr, nullptr};
    at += kHeaderSize;
    if (e.storedSize < 0 || e.plainSize < 0 || static_cast<size_t>(e.storedSize) > size - at) {
      Refuse(pln::Describe("the sizes of entry %ld (id %ld) do not fit the file", i, e.id));
      return false;
    }
    // Read copies plainSize bytes straight from an entry stored as it is, so a larger plain size
    // would run past its bytes.
    if (e.type == 0 && e.storedSize != e.plainSize) {
      Refuse(pln::Describe("entry %ld (id %ld) is stored as it is but its two sizes differ", i, e.id));
      return false;
    }
    if (!m_index.emplace(e.id, i).second) {
      Refuse(pln::Describe("id %ld is stored twice", e.id));
      return false;
    }
    e.bytes = reinterpret_cast<const char*>(file + at);
    at += static_cast<size_t>(e.storedSize);
    m_entries.push_back(std::move(e));
  }
  if (at != size) {
    Refuse(pln::Describe("%ld bytes follow the last entry", static_cast<long>(size - at)));
    return false;
  }
  return true;
}

int Flatfile2::Find(long id) const {
  if (!fitsId(id)) return -1;
  auto it = m_index.find(static_cast<int32_t>(id));
  return it == m_index.end() ? -1 : it->second;
}

// Seek moves the position to the record, and it stays there even when uncompressing fails; a
// missing id leaves no current record.
bool Flatfile2::Read(DClipboardBuffer& out, long id) {
  if (!m_usable || !Seek(id)) return false;
  const Entry& e = m_entries[static_cast<size_t>(m_position)];
  if (e.type == eCompressNone) return out.PutBytes(e.bytes, static_cast<unsigned>(e.plainSize));
  char* plain = nullptr;
  if (e.type > 0 && e.type <= eCompressDeflate)
    plain = CDataCompress::UnCompress(e.storedSize, e.plainSize, e.bytes, static_cast<ECompressionType>(e.type));
  if (!plain) {
    pln::LogTableFault(__FILE__, __LINE__, m_path, pln::Describe("record %ld cannot be uncompressed (type %ld)", id, e.type));
    m_state = StateError;
    return false;
  }
  const bool ok = out.PutBytes(plain, static_cast<unsigned>(e.plainSize));
  delete[] plain;
  return ok;
}

// Replaces a stored record or adds one that m_newRecords knows as new. Compression comes before
// any change to the table, so when it fails the earlier version stays. The position does not move.
bool Flatfile2::Write(DClipboardBuffer& in, long id) {
  if (!m_usable) return false;
  int i = Find(id);
  if (i < 0 && (!fitsId(id) || !m_newRecords.IsNew(id))) {
    m_state = StateEof;
    return false;
  }
  const unsigned used = in.DBuffer::GetBytesUsed();
  if (used > static_cast<unsigned>(INT32_MAX)) {
    m_state = StateError;
    return false;
  }
  LONG storedSize = 0;
  char* block = nullptr;
  ECompressionType type = eCompressDeflate;
  if (!CDataCompress::Compress(static_cast<LONG>(used), reinterpret_cast<const char*>(in.DataPtr()), &storedSize,
                               &block, &type)) {
    m_state = StateError;
    return false;
  }
  std::unique_ptr<char[]> owned(block);
  if (i < 0) {
    i = static_cast<int>(m_entries.size());
    m_entries.push_back(Entry{static_cast<int32_t>(id), 0, 0, 0, nullptr, nullptr});
    m_index.emplace(static_cast<int32_t>(id), i);
    if (id + 1 > m_nextId) m_nextId = id + 1;
  }
  // The reference is taken after push_back, which may move the entries in memory.
  Entry& e = m_entries[static_cast<size_t>(i)];
  e.storedSize = storedSize;
  e.plainSize = static_cast<int32_t>(used);
  e.type = type;
  e.owned = std::move(owned);  // the earlier version's block goes with it
  e.bytes = e.owned.get();
  m_state = StateOk;
  m_modified = true;
  return true;
}

bool Flatfile2::Delete(long id) {
  if (!m_usable) return false;
  const int i = Find(id);
  if (i < 0) {
    m_state = StateEof;
    return false;
  }
  m_entries.erase(m_entries.begin() + i);
  m_index.erase(static_cast<int32_t>(id));
  // The entries behind the removed one move up: when position 1 of 4 goes, positions 2 and 3
  // become 1 and 2.
  for (size_t j = static_cast<size_t>(i); j < m_entries.size(); ++j) m_index[m_entries[j].id] = static_cast<int>(j);
  m_modified = true;
  m_state = StateBof;
  m_position = -1;
  return true;
}

long Flatfile2::MaxId() const { return m_index.empty() ? -1 : m_index.rbegin()->first; }

long Flatfile2::GetNewId() { return std::max(m_nextId, MaxId() + 1); }

bool Flatfile2::Seek(long id) {
  const int i = Find(id);
  if (i < 0) {
    m_state = StateEof;
    m_position = -1;
    return false;
  }
  m_position = i;
  m_state = StateOk;
  return true;
}

// Counts from the position, which GoTop sets to -1 and GoBottom to the entry count: in a table of
// 3, GoBottom and then Skip(-1) reach position 2. The sum has 64 bits so that a large n does not
// overflow it where long has 32.
bool Flatfile2::Skip(long n) {
  const int64_t to = static_cast<int64_t>(m_position) + n;
  if (to >= 0 && to < static_cast<int64_t>(m_entries.size())) {
    m_position = static_cast<int>(to);
    m_state = StateOk;
    return true;
  }
  m_state = StateEof;
  m_position = -1;
  return false;
}

long Flatfile2::GetFirstId() { return m_entries.empty() ? -1 : m_entries.front().id; }
long Flatfile2::GetLastId() { return m_entries.empty() ? -1 : m_entries.back().id; }

// An empty table answers 0, while -1 means that nothing follows. The order is that of m_entries,
// not of the ids.
long Flatfile2::GetNextId() {
  if (m_entries.empty()) return 0;
  if (IsBof()) return m_entries.front().id;
  const int count = static_cast<int>(m_entries.size());
  if (m_position < 0 || m_position >= count - 1) return -1;
  return m_entries[static_cast<size_t>(m_position) + 1].id;
}

long Flatfile2::GetPrevId() {
  if (m_entries.empty()) return 0;
  if (m_state == StateEof) return m_entries.back().id;
  const int count = static_cast<int>(m_entries.size());
  if (m_position <= 0 || m_position >= count) return -1;
  return m_entries[static_cast<size_t>(m_position) - 1].id;
}

bool Flatfile2::GoBottom() {
  m_state = StateEof;
  m_position = static_cast<int>(m_entries.size());
  return true;
}

bool Flatfile2::GoTop() {
  m_state = StateBof;
  m_position = -1;
  return true;
}

// Tests the range and not the presence: with ids 2 and 9 stored, 5 is valid. An empty table takes
// any id from 0 up.
bool Flatfile2::ValidId(long id) {
  if (id < 0) return false;
  return m_entries.empty() || id <= MaxId();
}

// m_modified is cleared only once both the table and the next id are written, so after a failure a
// later Flush tries again.
bool Flatfile2::Flush() {
  if (!m_usable) return false;
  if (!m_modified) return true;
  size_t total = 4;
  for (const Entry& e : m_entries) total += kHeaderSize + static_cast<size_t>(e.storedSize);
  if (total > static_cast<size_t>(INT32_MAX)) {
    pln::LogTableFault(__FILE__, __LINE__, m_path, "the table is too large to be written");
    return false;
  }
  std::string file;
  file.reserve(total);
  putLE32(file, static_cast<int32_t>(m_entries.size()));
  for (const Entry& e : m_entries) {
    putLE32(file, e.id);
    putLE32(file, e.storedSize);
    putLE32(file, e.plainSize);
    putLE32(file, e.type);
    file.append(e.bytes, static_cast<size_t>(e.storedSize));
  }
  // The new file's stamp is taken over, so that Reload does not mistake this write for a change
  // made elsewhere.
  if (!pln::ReplaceTableFile(m_hostPath, file, &m_stamp)) {
    pln::LogTableFault(__FILE__, __LINE__, m_path,
                       std::string("the table cannot be written, the file keeps its earlier contents: ") +
                           std::strerror(errno));
    return false;
  }
  if (!WriteNextId()) {
    m_stamp = pln::TableStamp{};  // the file written may not be put in place: read it again next time
    pln::LogTableFault(__FILE__, __LINE__, m_path,
                       std::string("the next id cannot be kept: ") + std::strerror(errno));
    return false;
  }
  m_modified = false;
  return true;
}
