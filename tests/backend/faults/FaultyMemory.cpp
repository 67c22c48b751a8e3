/*
 * Makes chosen memory allocations fail, both SQLite's and those of C++ operator new, so that tests
 * can see how the server copes. Each allocation passes through a gate that counts it per arena and
 * refuses the one whose number was armed, or that one and those after it. The counts live in
 * memory shared across fork, so a parent can read what happened in a child, while the arming
 * itself is held in each process's own variables. SQLite's side works only once the allocator has
 * been installed under it; operator new is replaced for the whole binary.
 */
#include "backend/faults/FaultyMemory.h"
#include "backend/faults/FaultyStorage.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include <sys/mman.h>

namespace Testing::ServerFaults {
namespace {

struct SharedCounts
{
    // Indexed by the MemoryArena value, one running count for each arena.
    std::atomic<int> Counts[2];
    // A flag, not a tally: it is set to 1 however many allocations are refused.
    std::atomic<int> Refused;
    std::atomic<int> Healed;
};

SharedCounts* Shared()
{
    // Mapped once and never unmapped. It comes from mmap and not from new, since ordinary process
    // memory would be copied at a fork and a child's counts would not reach its parent.
    static SharedCounts* counts = [] {
        void* memory = ::mmap(nullptr, sizeof(SharedCounts), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::runtime_error("no shared memory for the allocator's counts");
        return new (memory) SharedCounts{};
    }();
    return counts;
}

// Mapped as the program loads, so that every child forked later shares it.
SharedCounts* const g_shared = Shared();

// This process's arming; a fork inherits none.
std::atomic<bool> g_armed = false;
std::atomic<int> g_arena = 0;
// Counted from 1; with 0 allocations are counted but none is refused by number.
std::atomic<int> g_at = 0;
std::atomic<bool> g_lasting = false;
// The largest size in bytes let through, or 0 for no limit. It works apart from the arming.
std::atomic<std::size_t> g_largerThan = 0;
// Where this process counts, once armed.
SharedCounts* g_counts = nullptr;

// Whether the allocation goes ahead; false refuses it.
bool Allow(MemoryArena arena)
{
    // Also protects g_counts, which stays null until the first arming; allocations made while the
    // program loads leave here.
    if (!g_armed.load(std::memory_order_relaxed))
        return true;
    const int index = static_cast<int>(arena);
    // Counted before the arena is compared, so both arenas are counted whichever one is to fail.
    const int number = g_counts->Counts[index].fetch_add(1) + 1;
    const int at = g_at.load();
    if (index != g_arena.load() || at == 0 || number < at || g_counts->Healed.load())
        return true;
    // With 3 armed, allocations 1 and 2 pass and 3 is refused; 4 passes again unless the fault is
    // lasting, in which case refusals go on until healed.
    const bool refused = number == at || g_lasting.load();
    if (refused)
        g_counts->Refused.store(1);
    return !refused;
}

// SQLite's own allocator, kept so that the wrappers below can pass the work on to it.
sqlite3_mem_methods g_database{};

void* DatabaseMalloc(int size)
{
    return Allow(MemoryArena::Database) ? g_database.xMalloc(size) : nullptr;
}

void* DatabaseRealloc(void* block, int size)
{
    // A refusal does not touch the old block, which stays valid and still belongs to the caller.
    return Allow(MemoryArena::Database) ? g_database.xRealloc(block, size) : nullptr;
}

// Releasing memory is neither counted nor refused.
void DatabaseFree(void* block)
{
    g_database.xFree(block);
}

int DatabaseSize(void* block)
{
    return g_database.xSize(block);
}

int DatabaseRoundup(int size)
{
    return g_database.xRoundup(size);
}

int DatabaseInit(void* data)
{
    return g_database.xInit(data);
}

void DatabaseShutdown(void* data)
{
    g_database.xShutdown(data);
}

bool AllowOfSize(std::size_t size)
{
    const std::size_t largerThan = g_largerThan.load(std::memory_order_relaxed);
    // The size is tested first, so a request refused for its size is not counted and does not set
    // Refused. With a limit of 1024, 1024 bytes pass and 1025 do not.
    return (largerThan == 0 || size <= largerThan) && Allow(MemoryArena::Server);
}

void* ServerAllocate(std::size_t size)
{
    if (!AllowOfSize(size))
        return nullptr;
    // A request for 0 bytes asks for 1, because malloc(0) may return null and that would read as a
    // refusal.
    return std::malloc(size ? size : 1);
}

void* ServerAllocate(std::size_t size, std::align_val_t alignment)
{
    if (!AllowOfSize(size))
        return nullptr;
    void* block = nullptr;
    // posix_memalign accepts no alignment smaller than a pointer: where pointers take 8 bytes, 4
    // is raised to 8.
    const auto align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    return ::posix_memalign(&block, align, size ? size : 1) == 0 ? block : nullptr;
}

} // namespace

void FaultyMemory::InstallUnderDatabase()
{
    // SQLite accepts a new allocator only while it is shut down, so its connections must be closed
    // before this call.
    sqlite3_shutdown();
    sqlite3_mem_methods current{};
    sqlite3_config(SQLITE_CONFIG_GETMALLOC, &current);
    // On a second call the wrappers are already in place. Saving them as the original would make
    // DatabaseMalloc call itself without end.
    if (current.xMalloc != DatabaseMalloc)
        g_database = current;
    // Starts from a copy so that the original's application data is still passed to xInit and
    // xShutdown.
    sqlite3_mem_methods counting = g_database;
    counting.xMalloc = DatabaseMalloc;
    counting.xRealloc = DatabaseRealloc;
    counting.xFree = DatabaseFree;
    counting.xSize = DatabaseSize;
    counting.xRoundup = DatabaseRoundup;
    counting.xInit = DatabaseInit;
    counting.xShutdown = DatabaseShutdown;
    if (!g_database.xMalloc || sqlite3_config(SQLITE_CONFIG_MALLOC, &counting) != SQLITE_OK ||
        sqlite3_initialize() != SQLITE_OK)
        throw std::runtime_error("the database's allocator cannot be replaced");
    // The library's start put its own storage first again.
    FaultyStorage::Install();
}

void FaultyMemory::Arm(MemoryArena arena, int at, bool lasting)
{
    // Disarmed while the settings change, so that no allocation is judged by a half-written mix;
    // arming comes last.
    g_armed.store(false);
    g_counts = g_shared;
    g_counts->Counts[0].store(0);
    g_counts->Counts[1].store(0);
    g_counts->Refused.store(0);
    g_counts->Healed.store(0);
    g_arena.store(static_cast<int>(arena));
    g_at.store(at);
    g_lasting.store(lasting);
    g_armed.store(true);
}

void FaultyMemory::RefuseLargerThan(std::size_t bytes)
{
    g_largerThan.store(bytes);
}

void FaultyMemory::Disarm()
{
    // The counts are left as they are, so Count and Refused can still be read afterwards.
    g_armed.store(false);
    g_largerThan.store(0);
}

void FaultyMemory::Heal()
{
    // Written to the shared memory, so one process can end the refusals in another. Counting goes
    // on, and the next arming clears the flag.
    g_shared->Healed.store(1);
}

int FaultyMemory::Count(MemoryArena arena)
{
    return g_shared->Counts[static_cast<int>(arena)].load();
}

bool FaultyMemory::Refused()
{
    return g_shared->Refused.load() != 0;
}

} // namespace Testing::ServerFaults

// The test binary's allocation, which the server's code uses: the system's, counted and refused as armed.
void* operator new(std::size_t size)
{
    if (void* block = Testing::ServerFaults::ServerAllocate(size))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    // Goes through the single-object form, so an array is counted once.
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Testing::ServerFaults::ServerAllocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Testing::ServerFaults::ServerAllocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (void* block = Testing::ServerFaults::ServerAllocate(size, alignment))
        return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return operator new(size, alignment);
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Testing::ServerFaults::ServerAllocate(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Testing::ServerFaults::ServerAllocate(size, alignment);
}

void operator delete(void* block) noexcept
{
    // The plain and the aligned allocations come from malloc and posix_memalign, and free takes
    // back both, so every form of delete can do the same.
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

// The nothrow forms of delete are called by the language when a constructor throws after a nothrow
// new.
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
