#pragma once

#include <cstdint>

namespace Bench {

// Heap allocations made by this process so far, counted by the operator new that this library brings.
std::uint64_t AllocationCount();

} // namespace Bench
