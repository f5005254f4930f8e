#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unordered_set>

#include "FileImage.h"
#include "Flatfile.h"

namespace {

constexpr int kPage = DataFile::kPageSize;
constexpr int kRoom = DataFile::kSlotRoom;
constexpr int kFirstSlot = 4;   // the slot chain starts after the continuation fields
constexpr int kPageEnd = 8190;  // free room is counted up to here
constexpr int kEmptyPage = 6;   // a page using no more than this holds no record

size_t pageOffset(int page) { return 4 + static_cast<size_t>(page) * kPage; }
size_t directoryOffset(int page) { return 4 + static_cast<size_t>(page - 1) * 2; }

}  // namespace

DataFile::DataFile() = default;
DataFile::~DataFile() = default;

std::string DataFile::NewFile() { return std::string(4 + kPage, '\0'); }

bool DataFile::IsOpen() const { return m_image && m_image->IsOpen(); }

void DataFile::Close() {
  m_image.reset();
  m_pageCount = 0;
}

const BYTE* DataFile::Page(int page) const { return m_image->Data() + pageOffset(page); }

int DataFile::GetUsedBytes(int page) const {
  if (!IsOpen() || page < 1 || page > m_pageCount) return 0;
  return pln::GetLE16(m_image->Data() + directoryOffset(page));
}

bool DataFile::Open(const std::string& hostPath, std::string& why) {
  Close();
  m_path = hostPath;
  m_image = std::make_unique<pln::FileImage>();
  if (!m_image->Open(hostPath)) {
    why = errno == EWOULDBLOCK ? "the table is open elsewhere" : std::string(std::strerror(errno));
    m_image.reset();
    return false;
  }
  const size_t size = m_image->Size();
  const uint8_t* file = m_image->Data();
  bool ok = true;
  if (size < pageOffset(1)) {
    why = "the data file is shorter than its directory";
    ok = false;
  } else {
    const int32_t pages = pln::GetLE32(file);
    if (pages < 0 || pages > kMaxPages || (size - 4) / kPage < static_cast<size_t>(pages) + 1) {
      why = pln::Describe("the data file's page count %ld does not fit the file", pages);
      ok = false;
    } else {
      m_pageCount = pages;
    }
  }
  // Every page: its used bytes, a slot chain that ends exactly there, and a continuation that names a page of
  // the file from a page that holds nothing but a first part.
  for (int p = 1; ok && p <= m_pageCount; ++p) {
    const int used = GetUsedBytes(p);
    const BYTE* page = Page(p);
    int at = kFirstSlot;
    if (used < kFirstSlot || used > kPage) ok = false;
    while (ok && at < used) {
      const int length = at + 2 <= used ? pln::GetLE16(page + at) : -1;
      if (length < 0 || at + 2 + length > used) ok = false;
      else at += 2 + length;
    }
    const int contPage = pln::GetLE16(page), contSlot = pln::GetLE16(page + 2);
    if (ok && contPage != 0 &&
        (contPage < 1 || contPage > m_pageCount || contSlot < 0 || used != kPage ||
         pln::GetLE16(page + kFirstSlot) != kRoom))
      ok = false;
    if (!ok) why = pln::Describe("data page %ld is damaged (used bytes %ld)", p, used);
  }
  if (!ok) {
    Close();
    errno = EINVAL;
  }
  return ok;
}

bool DataFile::Reopen() { return IsOpen() && m_image->Sync(); }

void DataFile::Begin() {
  if (IsOpen()) m_image->Begin();
}

void DataFile::End() {
  if (IsOpen()) m_image->End();
}

bool DataFile::Rollback() {
  if (!IsOpen()) return false;
  const bool ok = m_image->RollbackTo(0);
  m_pageCount = pln::GetLE32(m_image->Data());
  return ok;
}

bool DataFile::FindSlot(int page, int slot, Piece& piece) const {
  if (page < 1 || page > m_pageCount || slot < 0) return false;
  const BYTE* p = Page(page);
  const int used = GetUsedBytes(page);
  int at = kFirstSlot;
  for (int s = 0; at + 2 <= used; ++s) {
    const int length = pln::GetLE16(p + at);
    if (length < 0 || at + 2 + length > used) return false;
    if (s == slot) {
      if (length == 0) return false;  // an empty slot holds no record
      piece = Piece{page, slot, at, length};
      return true;
    }
    at += 2 + length;
  }
  return false;
}

// The pieces of the record at (page, slot): first parts with their continuations, then the last part.
bool DataFile::Chain(int page, int slot, std::vector<Piece>& pieces) const {
  pieces.clear();
  for (;;) {
    Piece piece;
    if (!FindSlot(page, slot, piece)) return false;
    pieces.push_back(piece);
    const BYTE* p = Page(page);
    const int contPage = slot == 0 ? pln::GetLE16(p) : 0;
    if (contPage == 0) return true;
    // A sound chain visits each page once, so a longer one loops.
    if (static_cast<int>(pieces.size()) >= m_pageCount) return false;
    page = contPage;
    slot = pln::GetLE16(p + 2);
  }
}

bool DataFile::Fetch(int page, int slot, DBuffer& out) const {
  if (!IsOpen()) return false;
  std::vector<Piece> pieces;
  if (!Chain(page, slot, pieces)) return false;
  const unsigned before = out.GetBytesUsed();
  for (const Piece& piece : pieces) {
    if (!out.PutBytes(Page(piece.page) + piece.offset + 2, static_cast<unsigned>(piece.length))) {
      out.UnPutBytes(out.GetBytesUsed() - before);
      return false;
    }
  }
  return true;
}

bool DataFile::CheckRecords(const std::vector<std::pair<int, int>>& places, std::string& why) const {
  if (!IsOpen()) return false;
  std::unordered_set<uint32_t> seen;
  seen.reserve(places.size() * 2);
  std::vector<Piece> pieces;
  for (const auto& [page, slot] : places) {
    if (!Chain(page, slot, pieces)) {
      why = pln::Describe("no sound record at data page %ld slot %ld", page, slot);
      return false;
    }
    for (const Piece& piece : pieces) {
      if (!seen.insert(static_cast<uint32_t>(piece.page) << 16 | static_cast<uint32_t>(piece.slot)).second) {
        why = pln::Describe("data page %ld slot %ld belongs to two records", piece.page, piece.slot);
        return false;
      }
    }
  }
  return true;
}

// The first page from `from` on with room for part bytes; 0 when none has.
int DataFile::FindRoom(int part, int from) const {
  for (int p = from; p <= m_pageCount; ++p)
    if (kPageEnd - GetUsedBytes(p) >= part) return p;
  return 0;
}

bool DataFile::SetUsed(int page, int used) {
  if (GetUsedBytes(page) == used) return true;
  BYTE entry[2];
  pln::SetLE16(entry, static_cast<int16_t>(used));
  return m_image->Write(directoryOffset(page), entry, 2);
}

bool DataFile::AddPage(int& page) {
  if (m_pageCount >= kMaxPages) {
    errno = ENOSPC;
    return false;
  }
  page = m_pageCount + 1;
  static const std::vector<BYTE> zeros(kPage, 0);
  BYTE header[4];
  pln::SetLE32(header, page);
  if (!m_image->Write(pageOffset(page), zeros.data(), kPage) || !m_image->Write(0, header, 4)) return false;
  m_pageCount = page;
  return SetUsed(page, kFirstSlot);
}

// Puts part bytes into the page: a whole record into the first empty slot of a page in use (or after its
// last slot), anything else into slot 0 of an empty page, with the continuation fields.
bool DataFile::PutInPage(int page, const BYTE* bytes, int part, bool wholeRecord, int contPage, int contSlot,
                         int& slot) {
  BYTE p[kPage];
  std::memcpy(p, Page(page), kPage);
  int used = GetUsedBytes(page);
  const int before = used;
  if (wholeRecord && used > kEmptyPage) {
    int at = kFirstSlot, s = 0;
    while (at < used) {
      const int length = pln::GetLE16(p + at);
      if (length == 0) break;
      at += 2 + length;
      ++s;
    }
    if (at < used) {  // an empty slot: move what follows it up
      std::memmove(p + at + 2 + part, p + at + 2, static_cast<size_t>(used - at - 2));
      used += part;
    } else {
      used += 2 + part;
    }
    pln::SetLE16(p + at, static_cast<int16_t>(part));
    std::memcpy(p + at + 2, bytes, static_cast<size_t>(part));
    slot = s;
  } else {
    pln::SetLE16(p, static_cast<int16_t>(contPage));
    pln::SetLE16(p + 2, static_cast<int16_t>(contSlot));
    pln::SetLE16(p + kFirstSlot, static_cast<int16_t>(part));
    std::memcpy(p + kFirstSlot + 2, bytes, static_cast<size_t>(part));
    used = kFirstSlot + 2 + part;
    slot = 0;
  }
  const int span = used > before ? used : before;
  return m_image->Write(pageOffset(page), p, static_cast<size_t>(span)) && SetUsed(page, used);
}

bool DataFile::DoStore(const BYTE* bytes, uint32_t length, int16_t& page, int16_t& slot) {
  if (length == 0 || length > static_cast<uint32_t>(kMaxPages) * kRoom) {
    errno = EINVAL;
    return false;
  }
  // The first parts go to empty pages in page order, each taken at once so the parts after it look further.
  std::vector<int> heads;
  uint32_t rest = length;
  int from = 1;
  while (rest > static_cast<uint32_t>(kRoom)) {
    int p = FindRoom(kRoom, from);
    if (p == 0 && !AddPage(p)) return false;
    if (!SetUsed(p, kPage)) return false;
    heads.push_back(p);
    from = p + 1;
    rest -= kRoom;
  }
  int lastPage = FindRoom(static_cast<int>(rest), 1);
  if (lastPage == 0 && !AddPage(lastPage)) return false;
  int lastSlot = 0;
  if (!PutInPage(lastPage, bytes + (length - rest), static_cast<int>(rest), true, 0, 0, lastSlot)) return false;
  // Then the first parts, from the last to the first, each naming the part after it.
  for (size_t i = heads.size(); i-- > 0;) {
    int s = 0;
    if (!PutInPage(heads[i], bytes + i * kRoom, kRoom, false, lastPage, lastSlot, s)) return false;
    lastPage = heads[i];
    lastSlot = 0;
  }
  page = static_cast<int16_t>(lastPage);
  slot = static_cast<int16_t>(lastSlot);
  return true;
}

bool DataFile::Store(const BYTE* bytes, uint32_t length, int16_t& page, int16_t& slot) {
  return Atomically([&] { return DoStore(bytes, length, page, slot); });
}

bool DataFile::ClearPage(int page) {
  static const std::vector<BYTE> zeros(kPage, 0);
  return m_image->Write(pageOffset(page), zeros.data(), kPage) && SetUsed(page, kFirstSlot);
}

// Empties the slot: its length becomes 0 and the records after it move down over its bytes; a last slot
// also gives up its length field.
bool DataFile::RemovePiece(const Piece& piece) {
  BYTE p[kPage];
  std::memcpy(p, Page(piece.page), kPage);
  const int before = GetUsedBytes(piece.page);
  int used = before;
  const int end = piece.offset + 2 + piece.length;
  pln::SetLE16(p + piece.offset, 0);
  if (end == used) {
    std::memset(p + piece.offset, 0, static_cast<size_t>(used - piece.offset));
    used -= piece.length + 2;
  } else {
    std::memmove(p + piece.offset + 2, p + end, static_cast<size_t>(used - end));
    std::memset(p + used - piece.length, 0, static_cast<size_t>(piece.length));
    used -= piece.length;
  }
  if (used <= kEmptyPage) used = kFirstSlot;
  return m_image->Write(pageOffset(piece.page), p, static_cast<size_t>(before)) && SetUsed(piece.page, used);
}

bool DataFile::DoRemove(int page, int slot) {
  std::vector<Piece> pieces;
  if (!Chain(page, slot, pieces)) {
    errno = EINVAL;
    return false;
  }
  // The last part first, then the pages of the first parts, each cleared whole.
  if (!RemovePiece(pieces.back())) return false;
  for (size_t i = pieces.size() - 1; i-- > 0;)
    if (!ClearPage(pieces[i].page)) return false;
  return true;
}

bool DataFile::Remove(int page, int slot) {
  return Atomically([&] { return DoRemove(page, slot); });
}

// Runs a change so that it either completes or leaves the file as it was. A file that cannot be put back is
// closed: it no longer matches what is known of it.
bool DataFile::Atomically(const std::function<bool()>& change) {
  if (!IsOpen()) return false;
  const size_t mark = m_image->Mark();
  m_image->Begin();
  if (change()) {
    m_image->End();
    return true;
  }
  const int e = errno;
  const bool restored = m_image->RollbackTo(mark);
  m_pageCount = pln::GetLE32(m_image->Data());
  m_image->End();
  if (!restored) Close();
  errno = e;
  return false;
}
