#pragma once

// Counts every heap allocation of the process, so a benchmark can show that the pass under test
// makes none. Include it in exactly one source file of each benchmark program.

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> heapAllocations{0};

void* operator new(std::size_t size) {
  heapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
