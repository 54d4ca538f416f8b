#include "support/alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
// Per thread: a frame's figure is what the frame's own thread asked for, not the prefs writer's
// or the rasteriser's work going on beside it.
thread_local std::uint64_t t_allocations = 0;

void* countedAlloc(std::size_t size) {
    ++t_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

std::uint64_t wr::bench::allocationCount() { return t_allocations; }

void* operator new(std::size_t size) { return countedAlloc(size); }
void* operator new[](std::size_t size) { return countedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
