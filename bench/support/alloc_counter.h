#pragma once
// Counts heap allocations made through operator new, for per-frame allocation figures.
#include <cstdint>

namespace wr::bench {
/// Number of operator new calls the calling thread made since it started.
std::uint64_t allocationCount();
}  // namespace wr::bench
