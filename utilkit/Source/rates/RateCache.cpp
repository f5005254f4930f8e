// The decoded-rate cache: the reads that succeeded, found by the whole request.
#include "RateCache.h"

#include <sys/stat.h>
#include <time.h>

#include <array>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pln {

namespace {
constexpr int64_t kSettledNs = int64_t{3} * 1000000000;
}  // namespace

FileStamp StampOf(const std::string& hostPath) {
  struct stat st;
  if (::stat(hostPath.c_str(), &st) != 0) return {};
  return {static_cast<int64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

bool Settled(const FileStamp& stamp) {
  if (stamp.size < 0) return true;
  struct timespec now;
  if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  const int64_t nowNs = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
  return stamp.modified <= nowNs - kSettledNs;
}

namespace {

// Past this many reads kept the cache starts again (a long batch of different proposals stays bounded).
constexpr size_t kMaxEntries = size_t{1} << 17;

using Numbers = std::array<int32_t, 12>;  // file, kind, age, sex, risk, groups 1-6, count

struct Key {
  std::string table;
  Numbers numbers;
};

struct KeyView {
  std::string_view table;
  const Numbers& numbers;
};

size_t HashOf(std::string_view table, const Numbers& numbers) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : table) h = (h ^ c) * 1099511628211ull;
  for (int32_t n : numbers) h = (h ^ static_cast<uint32_t>(n)) * 1099511628211ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

struct Hash {
  using is_transparent = void;
  size_t operator()(const Key& k) const { return HashOf(k.table, k.numbers); }
  size_t operator()(const KeyView& k) const { return HashOf(k.table, k.numbers); }
};

struct Equal {
  using is_transparent = void;
  template <class A, class B> bool operator()(const A& a, const B& b) const {
    return a.numbers == b.numbers && std::string_view(a.table) == std::string_view(b.table);
  }
};

size_t ElementBytes(INT kind) {
  return kind == RATEIO_OUT_FLOAT ? sizeof(float) : kind == RATEIO_OUT_DOUBLE ? sizeof(double) : sizeof(BYTE);
}

}  // namespace

// The reads kept lie in the order they were first made: their requests in `entries`, their names and their
// rates each in one block. Each entry also knows the read that followed it last time, so that a calculation
// making the same reads in the same order as the one before finds each one next to the last, without the hash.
struct RateCache::Impl {
  struct Entry {
    Numbers numbers;
    size_t name;   // in names, NUL-terminated
    size_t data;   // in rates
    size_t bytes;
    int64_t next;  // the entry read after this one last time; -1 none
  };
  std::vector<Entry> entries;
  std::vector<char> names;
  std::vector<uint8_t> rates;
  std::unordered_map<Key, size_t, Hash, Equal> index;
  int64_t last = -1;  // the entry of the last read answered or kept

  bool Matches(const Entry& e, const Numbers& numbers, LPCSTR table) const {
    return e.numbers == numbers && std::strcmp(names.data() + e.name, table) == 0;
  }

  void Clear() {
    entries.clear();
    names.clear();
    rates.clear();
    index.clear();
    last = -1;
  }

  // Keeps a read that succeeded; false (nothing kept) on a failed allocation.
  bool Keep(LPCSTR table, const Numbers& numbers, const void* out, size_t bytes) {
    if (entries.size() >= kMaxEntries) Clear();
    const size_t length = std::strlen(table);
    const size_t name = names.size(), data = rates.size();
    try {
      names.insert(names.end(), table, table + length + 1);
      const uint8_t* p = static_cast<const uint8_t*>(out);
      rates.insert(rates.end(), p, p + bytes);
      entries.push_back({numbers, name, data, bytes, -1});
      try {
        index.emplace(Key{std::string(table, length), numbers}, entries.size() - 1);
      } catch (const std::bad_alloc&) {
        entries.pop_back();
        throw;
      }
    } catch (const std::bad_alloc&) {
      // Not kept: the next read of it goes to the file again. The tails written are left unused.
      return false;
    }
    Follow(static_cast<int64_t>(entries.size() - 1));
    return true;
  }

  void Follow(int64_t e) {
    if (last >= 0) entries[static_cast<size_t>(last)].next = e;
    last = e;
  }
};

RateCache::RateCache() : impl_(std::make_unique<Impl>()) {}
RateCache::~RateCache() = default;

INT RateCache::Read(int file, HRATEFILE h, ReadFn read, INT kind, LPCSTR table, INT age, INT sex, INT risk,
                    INT group1, INT group2, INT group3, INT group4, INT group5, INT group6, INT count, LPVOID out) {
  auto direct = [&] {
    return read(h, kind, table, age, sex, risk, group1, group2, group3, group4, group5, group6, count, out);
  };
  // Only well-formed requests are kept; anything else goes to the reader, which judges and shows it.
  if (!h || !table || !out || count <= 0 || file < 0 || file >= kFiles ||
      (kind != RATEIO_OUT_FLOAT && kind != RATEIO_OUT_DOUBLE && kind != RATEIO_OUT_BYTE))
    return direct();
  Impl& m = *impl_;
  const Numbers numbers = {file, kind, age, sex, risk, group1, group2, group3, group4, group5, group6, count};
  const size_t bytes = ElementBytes(kind) * static_cast<size_t>(count);
  // The read that followed the last one last time, then the hash.
  int64_t hit = -1;
  if (m.last >= 0) {
    const int64_t next = m.entries[static_cast<size_t>(m.last)].next;
    if (next >= 0 && m.Matches(m.entries[static_cast<size_t>(next)], numbers, table)) hit = next;
  }
  if (hit < 0) {
    if (auto found = m.index.find(KeyView{table, numbers}); found != m.index.end()) {
      hit = static_cast<int64_t>(found->second);
      m.Follow(hit);
    }
  } else {
    m.last = hit;
  }
  if (hit >= 0) {
    std::memcpy(out, m.rates.data() + m.entries[static_cast<size_t>(hit)].data, bytes);
    return RATEIO_NO_ERROR;
  }
  const INT code = direct();
  if (code != RATEIO_NO_ERROR) return code;
  m.Keep(table, numbers, out, bytes);
  return code;
}

void RateCache::Forget(int file) {
  Impl& m = *impl_;
  Impl kept;
  for (const Impl::Entry& e : m.entries)
    if (e.numbers[0] != file && !kept.Keep(m.names.data() + e.name, e.numbers, m.rates.data() + e.data, e.bytes)) {
      m.Clear();  // short of memory: every file is read again
      return;
    }
  kept.last = -1;
  for (Impl::Entry& e : kept.entries) e.next = -1;
  m = std::move(kept);
}

size_t RateCache::Size() const { return impl_->entries.size(); }

}  // namespace pln
