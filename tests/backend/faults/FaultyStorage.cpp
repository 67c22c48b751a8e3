/*
 * Puts a wrapper around SQLite's default file layer that forwards calls to it and, while armed,
 * numbers the writes, syncs, truncations and exclusive log locks, so that one of them can be
 * killed, held or refused. Install registers the wrapper, Open sets the real file behind a wrapped
 * one, and the methods that are steps ask Pass before they forward. Arm, Heal, Release and Disarm
 * steer Pass through shared memory, from which Steps, Trace and Held read back across a fork.
 * Install has to come before both the fork and the opening of the database.
 */
#include "backend/faults/FaultyStorage.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Testing::ServerFaults {
namespace {

constexpr int MaxTrace = 1024;

struct SharedState
{
    std::atomic<int> Armed;
    std::atomic<int> Count;
    std::atomic<int> Fault;
    std::atomic<int> At;
    // Set by Pass once a Refuse strikes, cleared by Heal or Arm; while set, writes and syncs fail.
    std::atomic<int> Refusing;
    std::atomic<int> Held;
    std::atomic<int> Released;
    // Two characters a step, its letter and its file's kind: step 3 lies at indexes 4 and 5. Steps
    // past MaxTrace are counted but not traced.
    char Trace[MaxTrace * 2];
};

SharedState* State()
{
    // Mapped on the first call and never unmapped. A child forked before that call would map a
    // block of its own, and its steps would not reach the parent.
    static SharedState* state = [] {
        void* memory = ::mmap(nullptr, sizeof(SharedState), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::runtime_error("no shared memory for the storage's state");
        return new (memory) SharedState{};
    }();
    return state;
}

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs{};

// SQLite knows a file by a pointer to Base, which must stay first for the casts to File to hold.
// Real points into the same block, right behind this struct.
struct File
{
    sqlite3_file Base;
    char Kind;
    sqlite3_file* Real;
};

sqlite3_file* RealOf(sqlite3_file* file)
{
    return reinterpret_cast<File*>(file)->Real;
}

// Whether the step goes ahead; false fails it. Kills, holds or refuses as armed.
bool Pass(sqlite3_file* file, StorageStep step)
{
    SharedState& state = *State();
    if (!state.Armed.load())
        return true;
    // Tested before the count, so retried writes add nothing to Steps or Trace after the first
    // refusal; locks and truncations still pass and are counted.
    if (state.Refusing.load() && (step == StorageStep::Write || step == StorageStep::Sync))
        return false;
    // The atomic increment gives concurrent steps different numbers. They start at 1, so an `at`
    // of 0 matches none.
    const int number = state.Count.fetch_add(1) + 1;
    if (number <= MaxTrace)
    {
        state.Trace[2 * (number - 1)] = static_cast<char>(step);
        state.Trace[2 * (number - 1) + 1] = reinterpret_cast<File*>(file)->Kind;
    }
    if (number != state.At.load())
        return true;
    switch (static_cast<StorageFault>(state.Fault.load()))
    {
    case StorageFault::None: return true;
    case StorageFault::Kill: ::kill(::getpid(), SIGKILL); return true;
    case StorageFault::Hold:
        state.Held.store(1);
        // Polls the shared flag, so Release may come from another thread or another process.
        while (!state.Released.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    case StorageFault::Refuse:
        // Only writes and syncs are refused, so on another step the fault moves on: armed at 3,
        // with a lock as step 3 and a write as step 4, At becomes 4 and the write fails.
        if (step != StorageStep::Write && step != StorageStep::Sync)
        {
            // The next write or sync is the first to fail.
            state.At.fetch_add(1);
            return true;
        }
        state.Refusing.store(1);
        return false;
    }
    return true;
}

int Close(sqlite3_file* file)
{
    sqlite3_file* real = RealOf(file);
    int result = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    file->pMethods = nullptr;
    return result;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return RealOf(file)->pMethods->xRead(RealOf(file), buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (!Pass(file, StorageStep::Write))
        return SQLITE_FULL;
    return RealOf(file)->pMethods->xWrite(RealOf(file), buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    if (!Pass(file, StorageStep::Truncate))
        return SQLITE_IOERR_TRUNCATE;
    return RealOf(file)->pMethods->xTruncate(RealOf(file), size);
}

int Sync(sqlite3_file* file, int flags)
{
    if (!Pass(file, StorageStep::Sync))
        return SQLITE_IOERR_FSYNC;
    return RealOf(file)->pMethods->xSync(RealOf(file), flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return RealOf(file)->pMethods->xFileSize(RealOf(file), size);
}

int Lock(sqlite3_file* file, int level)
{
    return RealOf(file)->pMethods->xLock(RealOf(file), level);
}

int Unlock(sqlite3_file* file, int level)
{
    return RealOf(file)->pMethods->xUnlock(RealOf(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* out)
{
    return RealOf(file)->pMethods->xCheckReservedLock(RealOf(file), out);
}

int FileControl(sqlite3_file* file, int op, void* argument)
{
    return RealOf(file)->pMethods->xFileControl(RealOf(file), op, argument);
}

int SectorSize(sqlite3_file* file)
{
    return RealOf(file)->pMethods->xSectorSize(RealOf(file));
}

int DeviceCharacteristics(sqlite3_file* file)
{
    return RealOf(file)->pMethods->xDeviceCharacteristics(RealOf(file));
}

int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out)
{
    return RealOf(file)->pMethods->xShmMap(RealOf(file), page, size, extend, out);
}

// The writer's lock of the log (and the checkpointer's) is the one taken exclusively.
int ShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    // Readers' shared locks are no steps. Pass runs before the real call, so an attempt that finds
    // the lock busy counts too, and a Hold at an Unlock keeps the lock taken meanwhile. The answer
    // is dropped because only writes and syncs get false.
    if ((flags & SQLITE_SHM_EXCLUSIVE) != 0)
        Pass(file, (flags & SQLITE_SHM_LOCK) != 0 ? StorageStep::Lock : StorageStep::Unlock);
    return RealOf(file)->pMethods->xShmLock(RealOf(file), offset, count, flags);
}

void ShmBarrier(sqlite3_file* file)
{
    RealOf(file)->pMethods->xShmBarrier(RealOf(file));
}

int ShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return RealOf(file)->pMethods->xShmUnmap(RealOf(file), deleteFlag);
}

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    return RealOf(file)->pMethods->xFetch(RealOf(file), offset, amount, out);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    return RealOf(file)->pMethods->xUnfetch(RealOf(file), offset, page);
}

// Filled by position, so the order must follow sqlite3_io_methods; version 3 includes the
// shared-memory and fetch methods.
const sqlite3_io_methods g_methods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

char KindOf(const char* name, int flags)
{
    if ((flags & SQLITE_OPEN_MAIN_DB) != 0)
        return 'd';
    if ((flags & SQLITE_OPEN_WAL) != 0)
        return 'w';
    (void)name;
    return 'o';
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    File* wrapped = reinterpret_cast<File*>(file);
    // SQLite allocates szOsFile bytes, which Install sets to the size of File plus that of the
    // real file, so both fit in one block.
    wrapped->Real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    wrapped->Kind = KindOf(name, flags);
    std::memset(wrapped->Real, 0, static_cast<std::size_t>(g_real->szOsFile));
    int result = g_real->xOpen(g_real, name, wrapped->Real, flags, outFlags);
    // SQLite closes a file whose methods are set even when its open failed, so the wrapper shows
    // methods exactly when the real file has them. The zeroing above makes them null if the real
    // open never sets them.
    file->pMethods = wrapped->Real->pMethods ? &g_methods : nullptr;
    return result;
}

int Delete(sqlite3_vfs*, const char* name, int syncDirectory)
{
    return g_real->xDelete(g_real, name, syncDirectory);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return g_real->xAccess(g_real, name, flags, out);
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return g_real->xFullPathname(g_real, name, size, out);
}

void* DlOpen(sqlite3_vfs*, const char* name)
{
    return g_real->xDlOpen(g_real, name);
}

void DlError(sqlite3_vfs*, int size, char* out)
{
    g_real->xDlError(g_real, size, out);
}

void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return g_real->xDlSym(g_real, handle, symbol);
}

void DlClose(sqlite3_vfs*, void* handle)
{
    g_real->xDlClose(g_real, handle);
}

int Randomness(sqlite3_vfs*, int size, char* out)
{
    return g_real->xRandomness(g_real, size, out);
}

int Sleep(sqlite3_vfs*, int microseconds)
{
    return g_real->xSleep(g_real, microseconds);
}

int CurrentTime(sqlite3_vfs*, double* out)
{
    return g_real->xCurrentTime(g_real, out);
}

int GetLastError(sqlite3_vfs*, int size, char* out)
{
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, size, out) : 0;
}

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return g_real->xCurrentTimeInt64(g_real, out);
}

} // namespace

void FaultyStorage::Install()
{
    State();
    // Looked up once: on a second Install the default may already be g_vfs, which would then
    // forward to itself without end.
    if (!g_real)
    {
        g_real = sqlite3_vfs_find(nullptr);
        g_vfs.iVersion = 2;
        g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
        g_vfs.mxPathname = g_real->mxPathname;
        g_vfs.zName = "faulty";
        g_vfs.xOpen = Open;
        g_vfs.xDelete = Delete;
        g_vfs.xAccess = Access;
        g_vfs.xFullPathname = FullPathname;
        g_vfs.xDlOpen = DlOpen;
        g_vfs.xDlError = DlError;
        g_vfs.xDlSym = DlSym;
        g_vfs.xDlClose = DlClose;
        g_vfs.xRandomness = Randomness;
        g_vfs.xSleep = Sleep;
        g_vfs.xCurrentTime = CurrentTime;
        g_vfs.xGetLastError = GetLastError;
        g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    }
    sqlite3_vfs_register(&g_vfs, 1);
}

void FaultyStorage::Uninstall()
{
    // Lets a held step go first. Files still open keep going through the wrapper, unarmed.
    Disarm();
    sqlite3_vfs_unregister(&g_vfs);
}

void FaultyStorage::Arm(StorageFault fault, int at)
{
    SharedState& state = *State();
    // Off while the fields change, so that a step beginning meanwhile passes uncounted; on again
    // last.
    state.Armed.store(0);
    state.Count.store(0);
    state.Fault.store(static_cast<int>(fault));
    state.At.store(at);
    state.Refusing.store(0);
    state.Held.store(0);
    state.Released.store(0);
    std::memset(state.Trace, 0, sizeof state.Trace);
    state.Armed.store(1);
}

void FaultyStorage::Disarm()
{
    State()->Armed.store(0);
    Heal();
    Release();
}

// Clearing the fault too cancels one whose step has not come yet. Counting goes on.
void FaultyStorage::Heal()
{
    State()->Refusing.store(0);
    State()->Fault.store(static_cast<int>(StorageFault::None));
}

int FaultyStorage::Steps()
{
    return State()->Count.load();
}

std::string FaultyStorage::Trace()
{
    const SharedState& state = *State();
    // The zeros left by Arm end the text; a full trace has none, hence the bound. A lock on the
    // database file, then a write and a sync of its log, read "ldwwsw".
    return std::string(state.Trace, ::strnlen(state.Trace, sizeof state.Trace));
}

bool FaultyStorage::Held()
{
    return State()->Held.load() != 0;
}

void FaultyStorage::Release()
{
    // Stays set until the next Arm, so a Release that comes before the held step lets it through
    // without a wait.
    State()->Released.store(1);
}

} // namespace Testing::ServerFaults
