// The engines' code-to-field tables: rows that map a report symbol code, or a run of codes, onto the field a value
// is read from. A row names its codes by `code`, or by `first` and `last`. Tables are sorted by code and their
// rows do not overlap, which the helpers check at compile time; a code is found by binary search.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pln {

// The same mapping for every run: code first + j reads field + j.
template <class Source> struct CodeRun {
  int32_t first, last;
  Source source;  // where the values live
  int32_t field;  // of code first
};

template <class T> constexpr int32_t FirstCode(const T& t) {
  if constexpr (requires { t.first; })
    return t.first;
  else
    return t.code;
}
template <class T> constexpr int32_t LastCode(const T& t) {
  if constexpr (requires { t.last; })
    return t.last;
  else
    return t.code;
}

// The table in code order (rows may be written in another order and sorted once, at compile time).
template <class T, std::size_t N> constexpr std::array<T, N> SortedCodes(std::array<T, N> a) {
  std::sort(a.begin(), a.end(), [](const T& x, const T& y) { return FirstCode(x) < FirstCode(y); });
  return a;
}

// True when the rows are in code order, each row's codes run forward and no two rows share a code.
template <class T> constexpr bool DisjointCodes(std::span<const T> a) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LastCode(a[i]) < FirstCode(a[i])) return false;
    if (i > 0 && FirstCode(a[i]) <= LastCode(a[i - 1])) return false;
  }
  return true;
}
template <class T, std::size_t N> constexpr bool DisjointCodes(const std::array<T, N>& a) {
  return DisjointCodes(std::span<const T>(a));
}
template <class T, std::size_t N> constexpr bool DisjointCodes(const T (&a)[N]) {
  return DisjointCodes(std::span<const T>(a));
}

// The row holding the code, or null.
template <class T> constexpr const T* FindCode(std::span<const T> table, int32_t code) {
  auto it = std::upper_bound(table.begin(), table.end(), code, [](int32_t c, const T& t) { return c < FirstCode(t); });
  if (it == table.begin()) return nullptr;
  --it;
  return code <= LastCode(*it) ? &*it : nullptr;
}

}  // namespace pln
