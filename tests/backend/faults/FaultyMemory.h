#pragma once

#include <cstddef>

namespace Testing::ServerFaults {

// Where an allocation is made: the server's own code (operator new) or the database's allocator.
enum class MemoryArena : int
{
    Server,
    Database,
};

// The process's memory running short: once armed, the allocations of each arena are counted from 1, and
// the one numbered `at` of the armed arena is refused (operator new throws std::bad_alloc, the
// database's allocator gives nothing), or, lasting, every one from it on until Heal. Unarmed, every allocation passes
// as the system's own. The counts live in memory shared with the processes forked after the first use, so that a parent
// learns how far its child came; the arming is the process's own.
class FaultyMemory final
{
public:
    // Puts the counting allocator under the database from now on. Ends the database library and starts
    // it again, so it is for a process that holds no database open: a child forked to serve.
    static void InstallUnderDatabase();

    // `at` 0 refuses none.
    static void Arm(MemoryArena arena, int at, bool lasting = false);
    // Refuses, in this process, every allocation of the server's code larger than `bytes`, counted or
    // not, until Disarm: memory too short for a large block.
    static void RefuseLargerThan(std::size_t bytes);
    static void Disarm();
    // Ends the refusals, one not yet reached included, in whichever process they were armed.
    static void Heal();

    static int Count(MemoryArena arena);
    static bool Refused();
};

} // namespace Testing::ServerFaults
