/*
 * Replaces the global operator new and delete so that allocations made while an AllocationCount is
 * alive on the calling thread raise a thread-local total. A counter remembers the total at its
 * start, and made() returns the growth since then, so nested counters each measure their own span.
 */
#include "support/alloc_count.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int tCounters = 0;  // AllocationCounts alive on this thread
thread_local long long tMade = 0;

void* Allocate(std::size_t n) {
  if (tCounters > 0) ++tMade;
  // malloc(0) may return null, which would read as out of memory here, so an empty request asks
  // for one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t n, std::align_val_t a) {
  if (tCounters > 0) ++tMade;
  const std::size_t align = static_cast<std::size_t>(a);
  // aligned_alloc wants a size that is a multiple of the alignment, so n is rounded up: 20 bytes
  // at 16 become 35 / 16 * 16 = 32.
  const std::size_t size = (n + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, size ? size : align)) return p;
  throw std::bad_alloc();
}
}  // namespace

AllocationCount::AllocationCount() : start_(tMade) { ++tCounters; }
AllocationCount::~AllocationCount() { --tCounters; }
long long AllocationCount::made() const { return tMade - start_; }

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (tCounters > 0) ++tMade;
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
