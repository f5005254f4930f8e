// The test program's operator new, which counts the allocations made while a test asks. The address sanitizer
// keeps its own operator new, so a sanitized build counts nothing.
#include <cstdlib>
#include <new>

bool countAllocations = false;
long allocations = 0;

#if defined(__SANITIZE_ADDRESS__)
bool allocationsCounted = false;
#else
bool allocationsCounted = true;

void* operator new(std::size_t n) {
  if (countAllocations) ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
