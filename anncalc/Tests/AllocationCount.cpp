// The test program's operator new and delete, which count the allocations made while a test asks. Every plain
// form is replaced (single and array, throwing and not), so that memory is taken and given back by the same pair
// whichever form a caller uses; the address sanitizer keeps its checks on the malloc and free below.
#include <cstdlib>
#include <new>

bool countAllocations = false;
long allocations = 0;

namespace {

void* Take(std::size_t n) {
  if (countAllocations) ++allocations;
  return std::malloc(n ? n : 1);
}

}  // namespace

void* operator new(std::size_t n) {
  if (void* p = Take(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = Take(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Take(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Take(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
