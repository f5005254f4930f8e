// The decoded-rate cache: one hash table of the reads that succeeded, keyed by the whole request.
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

struct RateCache::Impl {
  std::unordered_map<Key, std::vector<uint8_t>, Hash, Equal> reads;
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
  const Numbers numbers = {file, kind, age, sex, risk, group1, group2, group3, group4, group5, group6, count};
  const KeyView view{table, numbers};
  const size_t bytes = ElementBytes(kind) * static_cast<size_t>(count);
  if (auto found = impl_->reads.find(view); found != impl_->reads.end()) {
    std::memcpy(out, found->second.data(), bytes);
    return RATEIO_NO_ERROR;
  }
  const INT code = direct();
  if (code != RATEIO_NO_ERROR) return code;
  try {
    if (impl_->reads.size() >= kMaxEntries) impl_->reads.clear();
    const uint8_t* p = static_cast<const uint8_t*>(out);
    impl_->reads.emplace(Key{std::string(table), numbers}, std::vector<uint8_t>(p, p + bytes));
  } catch (const std::bad_alloc&) {
    // Not kept: the next read of it goes to the file again.
  }
  return code;
}

void RateCache::Forget(int file) {
  for (auto it = impl_->reads.begin(); it != impl_->reads.end();)
    it = it->first.numbers[0] == file ? impl_->reads.erase(it) : std::next(it);
}

size_t RateCache::Size() const { return impl_->reads.size(); }

}  // namespace pln
