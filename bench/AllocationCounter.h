#pragma once

#include <cstdint>

namespace Bench {

// Heap allocations made by this process so far, counted by the benchmark's own operator new.
std::uint64_t AllocationCount();

} // namespace Bench
