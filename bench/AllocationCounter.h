#pragma once

#include <cstdint>

namespace Bench {

// Heap allocations made by this process so far, counted by the operator new that this library brings.
std::uint64_t AllocationCount();
// Of those, the ones made while a pool makes a new entity: a pool's growth past the most it has held.
std::uint64_t PoolGrowthAllocationCount();

} // namespace Bench
