#pragma once

#include <atomic>
#include <string>

namespace Testing::ServerFaults {

// What the database does to its files, one step at a time: a write or a sync of a file, a cut of its
// length, or the taking or giving back of the writer's lock of the log. A call's steps are counted from
// 1 once the storage is armed.
enum class StorageStep : char
{
    Write = 'w',
    Sync = 's',
    Truncate = 't',
    Lock = 'l',
    Unlock = 'u',
};

enum class StorageFault : int
{
    None,
    // The process is killed (SIGKILL) right before the step.
    Kill,
    // The step waits until Release, for another call to come in meanwhile.
    Hold,
    // The step and every write or sync after it fail: a full disk for a write, an I/O error for a sync.
    Refuse,
};

// The storage of every database opened while it is installed: the system's own, passed through,
// counting the steps of the database once armed and putting a fault on one of them. Its state lives in
// memory shared with the processes forked after Install, so that a server killed in a child tells the
// parent how far it came.
class FaultyStorage final
{
public:
    // Makes the storage the default of the databases opened from now on.
    static void Install();
    static void Uninstall();

    // Counts from the next step on, with `fault` at step `at` (from 1).
    static void Arm(StorageFault fault = StorageFault::None, int at = 0);
    static void Disarm();
    // Ends a Refuse: the steps from now on pass.
    static void Heal();

    static int Steps();
    // The kinds of the steps counted, one letter each (StorageStep) with the file's: 'd' the database,
    // 'w' its log, 'o' another.
    static std::string Trace();
    static bool Held();
    static void Release();
};

} // namespace Testing::ServerFaults
