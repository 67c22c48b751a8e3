#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Error.h"
#include "framework/services/TypeKey.h"

#include <optional>
#include <string>
#include <vector>

namespace Quellmark::Server {

struct ServerLoadResult
{
    bool IsNewUser = false;
    // Items put into the store, the new-user marker included.
    int LoadedTableCount = 0;
    // The keys of the tables whose server copy could not be read: kept as the server has them.
    std::vector<std::string> UnreadableTables;
};

// The save could not be loaded from the server.
class ServerSyncException : public Engine::Error
{
public:
    using Engine::Error::Error;
};

// The player's save tables on the server: loaded whole at start-up, pushed after a short debounce
// whenever a record of theirs is saved, and pushed at once where a caller needs the save to be durable.
class IServerSaveSyncService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IServerSaveSyncService> Declared{"Quellmark.Server",
                                                                                        "IServerSaveSyncService"};

    virtual ~IServerSaveSyncService() = default;

    // Throws ServerSyncException when the server does not answer with the save.
    virtual Engine::Task<ServerLoadResult> LoadAllAsync(Engine::CancellationToken cancellation) = 0;
    virtual void MarkDirty(Tavrik::Services::TypeKey type) = 0;
    // A new account's whole save, then the marker that commits it.
    virtual Engine::Task<> UploadInitialAsync(Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<> FlushAsync(Engine::CancellationToken cancellation) = 0;
    // At least the listed tables (all dirty ones without a list), durably, and every other dirty table
    // with them; true when every requested table reached the server.
    virtual Engine::Task<bool> SaveImmediateAsync(std::optional<std::vector<Tavrik::Services::TypeKey>> types,
                                                  bool blocking, bool allowCancel,
                                                  Engine::CancellationToken cancellation) = 0;

    // Pushes what is dirty before an ordinary quit and waits for the pushes already under way and the
    // commit, at most `maxSeconds`; true when all of it got through in time. Does nothing while the sync
    // is stopped.
    virtual Engine::Task<bool> FlushBeforeQuitAsync(double maxSeconds) = 0;
    // Whether some table of this start's save could not be read: what is written into it reaches no server.
    virtual bool HasUnreadableTables() const = 0;
    // Stops pushing, and ends the pushes under way, before the session changes hands: an account
    // switch, a withdrawal, a ban or an expired session. Saves are still collected.
    virtual void Stop() = 0;
    // Pushes again what was collected while stopped.
    virtual void Resume() = 0;

    // Once only: stops everything; later marks are ignored and durable saves answer false.
    virtual void Dispose() = 0;
};

} // namespace Quellmark::Server
