/*
 * Replaces the program's global operator new and delete, so that every heap request made through
 * them is counted before it is served. The throwing forms of new go to one of two helpers, one for
 * plain and one for over-aligned memory, and the nothrow forms turn their exception into null.
 * Both helpers draw on the C allocator, which is why every form of delete can end in the same
 * free. The totals only grow, so a caller measures a stretch of work by reading them before and
 * after it.
 */
#include "AllocationCounter.h"

#include "framework/services/Pooling/PoolGrowth.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace Bench {
namespace {

// Constant-initialised, so allocations made by other files' static constructors before main are
// counted too.
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> poolGrowthAllocations{0};

// Relaxed order is enough, as the counters are plain totals and guard no other memory. An
// allocation during pool growth raises both.
void Count()
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (Tavrik::Services::Pooling::InstantiationDepth > 0)
        poolGrowthAllocations.fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(std::size_t size)
{
    Count();
    // malloc(0) may return null, which would read here as a failure, so an empty request asks for
    // one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    Count();
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment: 20 bytes at 16 become 35 /
    // 16 * 16 = 32, and an empty request takes one whole unit.
    const std::size_t rounded = (size == 0 ? align : (size + align - 1) / align * align);
    if (void* memory = std::aligned_alloc(align, rounded))
        return memory;
    throw std::bad_alloc();
}

} // namespace

std::uint64_t AllocationCount()
{
    return allocations.load(std::memory_order_relaxed);
}

std::uint64_t PoolGrowthAllocationCount()
{
    return poolGrowthAllocations.load(std::memory_order_relaxed);
}

} // namespace Bench

void* operator new(std::size_t size)
{
    return Bench::Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Bench::Allocate(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

// Every other form counts and comes from the same allocator too, so that whatever a library news and
// deletes meets its own kind: a form left to the runtime would pair its allocator with this free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The function is noexcept, so a bad_alloc that left it would end the program.
    try
    {
        return Bench::Allocate(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    // Counting is left to the form called here, so an array request is counted once.
    return operator new(size, tag);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return Bench::AllocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return Bench::AllocateAligned(size, alignment);
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try
    {
        return Bench::AllocateAligned(size, alignment);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept
{
    return operator new(size, alignment, tag);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
