#pragma once

#include "game/contracts/GameForward.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/ServerSaveTables.h"

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include <memory>
#include <optional>
#include <string>

namespace Quellmark::Server {

class BatchingDataService;
class ICriticalSaveUx;
class IServerSession;
class SaveWriteSequence;

// Keeps the save tables on the server in step with the records in memory. A saved record marks its
// table dirty; the first mark opens a 500 ms window of real time, every mark inside it joins that
// window's flush, and the flush pushes the dirty tables together in one call, which the server stores
// whole or not at all. A failed push puts its tables back. A durable save sends its tables in one such
// call too, and a new account's first upload sends every table with the marker that commits them; until
// the marker is stored, every call carries the tables of that upload still missing and the marker.
// Every push carries every table dirty at the moment its texts are written, besides those asked for,
// and writes no text while a write batch of the store is open: what one batch changed lands in one call.
// A table stays dirty until a push writes its text, so a push that waits holds none back from another.
// At most one push of a table is under way at a time, so an older text never replaces a newer one; a
// push that waited for a refused one takes that one's tables along, so that they still land together.
// A push that timed out may still reach the server after a later one, or after the next start's load;
// every push and load names the device's next write (`SaveWriteSequence`), by which the server keeps
// the later texts and nothing of a push older than the load.
// A table whose server copy cannot be read at the load is kept as the server has it: never pushed in
// that start, nor reset to its defaults and pushed.
// The records in memory belong to the account whose save was loaded. Once another account is logged in
// (an account switch) or none, no push writes or sends them, none of their tables is put back to wait,
// and a durable save answers false; a new token of the same account changes nothing of this.
class ServerSaveSyncService final : public IServerSaveSyncService,
                                    public std::enable_shared_from_this<ServerSaveSyncService>
{
public:
    static constexpr int DebounceMs = 500;
    static constexpr std::string_view LogTag = "[ServerSync]";

    // The critical-save object may be absent; without a session, a push goes under whichever account is
    // logged in when its texts are written. With the device's write numbering, every push carries the
    // next write's number, so that the server keeps a newer push over one that reaches it late.
    ServerSaveSyncService(IServerService& server, BatchingDataService& dataService, const ServerSaveTables& tables,
                          ICriticalSaveUx* criticalSaveUx, const IServerSession* session = nullptr,
                          SaveWriteSequence* writes = nullptr);
    ~ServerSaveSyncService() override;

    Engine::Task<ServerLoadResult> LoadAllAsync(Engine::CancellationToken cancellation) override;
    void MarkDirty(Tavrik::Services::TypeKey type) override;
    Engine::Task<> UploadInitialAsync(Engine::CancellationToken cancellation) override;
    Engine::Task<> FlushAsync(Engine::CancellationToken cancellation) override;
    Engine::Task<bool> SaveImmediateAsync(std::optional<std::vector<Tavrik::Services::TypeKey>> types, bool blocking,
                                          bool allowCancel, Engine::CancellationToken cancellation) override;
    Engine::Task<bool> FlushBeforeQuitAsync(double maxSeconds) override;
    void Stop() override;
    void Resume() override;
    void Dispose() override;

    bool IsDirty(Tavrik::Services::TypeKey type) const { return _dirty.count(type) > 0; }
    // A table whose server copy the load could not read: kept as the server has it, never pushed in
    // this start.
    bool IsUnreadable(Tavrik::Services::TypeKey type) const { return _unreadable.count(type) > 0; }
    bool HasUnreadableTables() const override { return !_unreadable.empty(); }
    // The keys of those tables, in the order of the load.
    std::vector<std::string> UnreadableTables() const;
    bool IsFlushScheduled() const { return _flushScheduled; }
    bool IsCommitPending() const { return _commitPending; }
    // Another account than the one whose save was loaded is logged in, or none.
    bool HasAccountChanged() const;

private:
    void ScheduleFlush();
    Engine::Task<> DebouncedFlushAsync();
    Engine::Task<bool> PushTogetherAsync(std::vector<const ServerSaveTable*> tables,
                                         Engine::CancellationToken cancellation, bool requeueOnFail);
    // The tables asked for, then those taken on, then those of a first upload still missing while its
    // marker waits for them, then every other dirty one, each once.
    std::vector<const ServerSaveTable*> BatchOf(const std::vector<const ServerSaveTable*>& tables,
                                                const std::vector<const ServerSaveTable*>& takenOn) const;
    bool IsAnyInFlight(const std::vector<const ServerSaveTable*>& tables) const;
    // Waits until no push of the batch is under way; answers the tables taken on from refused ones.
    Engine::Task<std::vector<const ServerSaveTable*>> WaitForPushesOfAsync(std::vector<const ServerSaveTable*> tables,
                                                                           std::vector<const ServerSaveTable*> takenOn);
    // Waits until no write batch of the store is open and no push of the batch, the dirty tables
    // included, is under way; answers the tables taken on from refused ones.
    Engine::Task<std::vector<const ServerSaveTable*>>
    WaitForWholeBatchAsync(std::vector<const ServerSaveTable*> tables, std::vector<const ServerSaveTable*> takenOn);
    Engine::Task<bool> PushWithForcedRetryAsync(std::vector<const ServerSaveTable*> tables, bool allowCancel,
                                                Engine::CancellationToken cancellation);
    Engine::Task<> CommitIfDueAsync(Engine::CancellationToken cancellation);
    Engine::Task<> PushAllBeforeQuitAsync();
    Engine::Task<> SettleRunningPushesAsync();
    std::vector<const ServerSaveTable*>
    ResolveImmediateTargets(const std::optional<std::vector<Tavrik::Services::TypeKey>>& types) const;
    bool TryInject(const ServerSaveTable& table, const Engine::JsonValue* value);
    void ResetMissingTables(const tsl::ordered_set<Tavrik::Services::TypeKey>& loaded);
    void Requeue(Tavrik::Services::TypeKey type, bool scheduleFlush);
    void RequeueAll(const std::vector<const ServerSaveTable*>& tables, bool scheduleFlush);

    IServerService& _server;
    BatchingDataService& _dataService;
    const ServerSaveTables& _tables;
    ICriticalSaveUx* _criticalSaveUx;
    const IServerSession* _session;
    SaveWriteSequence* _writes;
    // The account logged in at the last load: the records in memory are its.
    std::optional<std::string> _loadedAccount;
    tsl::ordered_set<Tavrik::Services::TypeKey> _dirty;
    tsl::ordered_set<Tavrik::Services::TypeKey> _unreadable;
    // Tables that this start could not read and that were written since: their changes reach no server.
    tsl::ordered_set<Tavrik::Services::TypeKey> _unreadableWritten;
    // A push under way, with every table of its call.
    struct InFlightPush
    {
        Engine::Task<bool> Stored;
        std::shared_ptr<const std::vector<Tavrik::Services::TypeKey>> Together;
    };
    // The push of each table under way.
    tsl::ordered_map<Tavrik::Services::TypeKey, InFlightPush> _inFlight;
    // Tables of a first upload that have not reached the server yet; the marker waits for them.
    tsl::ordered_set<Tavrik::Services::TypeKey> _uncommitted;
    bool _commitPending = false;
    Engine::CancellationSource _lifetime;
    Engine::CancellationSource _pushes;
    bool _flushScheduled = false;
    bool _stopped = false;
    bool _disposed = false;
};

} // namespace Quellmark::Server
