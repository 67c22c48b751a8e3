#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/EnumNames.h"
#include "game/contracts/GameForward.h"

#include <cstdint>
#include <string_view>

namespace Quellmark::Server {

enum class AppUpdateStatus : std::int32_t
{
    // No update, or the answer could not be used.
    None = 0,
    Optional = 1,
    Required = 2,
};
ENGINE_ENUM_NAMES(AppUpdateStatus, None, Optional, Required)

// Asks the server at start-up whether this app version may still be used. A failed call never blocks
// start-up: it counts as no update.
class AppUpdateChecker final
{
public:
    static constexpr std::string_view LogPrefix = "[AppUpdate]";

    explicit AppUpdateChecker(IServerService& server);

    Engine::Task<AppUpdateStatus> CheckAsync(Engine::CancellationToken cancellation);

private:
    IServerService& _server;
};

} // namespace Quellmark::Server
