#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"

#include <memory>
#include <optional>
#include <string>

namespace Quellmark {
class IChartingService;
}

namespace Quellmark::Core {

class BootProgress;

// The server side of start-up: the login, every save table and the balance tables, and a new user's
// first upload.
class IBootSequenceService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IBootSequenceService> Declared{"Quellmark.Core",
                                                                                      "IBootSequenceService"};

    virtual ~IBootSequenceService() = default;

    // False until the save has loaded.
    virtual bool IsNewUser() const = 0;
    virtual Engine::Task<> RunLoginAndLoadAsync(Engine::CancellationToken token) = 0;
    virtual Engine::Task<> UploadInitialDataAsync(Engine::CancellationToken token) = 0;
};

// Logs in and loads the player's data, reporting each step on the boot progress. A failed login or
// load waits, without limit, for the player's retry on the title; a banned account holds start-up for
// good (the ban popup comes from the server client's ban handler).
class BootSequenceService final : public IBootSequenceService, public std::enable_shared_from_this<BootSequenceService>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<BootSequenceService> Declared{"Quellmark.Core",
                                                                                     "BootSequenceService"};
    static constexpr std::string_view LogTag = "[Boot]";

    // Throws ArgumentNullError "server", "sync", "charting" or "progress" for a missing one.
    BootSequenceService(std::shared_ptr<Server::IServerService> server,
                        std::shared_ptr<Server::IServerSaveSyncService> sync,
                        std::shared_ptr<IChartingService> charting, std::shared_ptr<BootProgress> progress,
                        std::optional<std::string> forceLoginGamerId);

    bool IsNewUser() const override { return _isNewUser; }
    Engine::Task<> RunLoginAndLoadAsync(Engine::CancellationToken token) override;
    // Tried once; a failure other than a cancellation is dropped and start-up goes on.
    Engine::Task<> UploadInitialDataAsync(Engine::CancellationToken token) override;

private:
    Engine::Task<> EnsureLoggedInAsync(Engine::CancellationToken token);
    Engine::Task<bool> TryLoginAsync(Engine::CancellationToken token);
    Engine::Task<bool> LoadAllAsync(Engine::CancellationToken token);
    Engine::Task<> WaitForRetryAsync(Engine::CancellationToken token);

    std::shared_ptr<Server::IServerService> _server;
    std::shared_ptr<Server::IServerSaveSyncService> _sync;
    std::shared_ptr<IChartingService> _charting;
    std::shared_ptr<BootProgress> _progress;
    std::optional<std::string> _forceLoginGamerId;
    bool _isNewUser = false;
};

} // namespace Quellmark::Core
