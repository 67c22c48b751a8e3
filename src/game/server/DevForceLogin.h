#pragma once

#include "game/server/ServerConfig.h"

#include <optional>
#include <string>

namespace Quellmark::Server {

// What a developer's login dialog at start-up answers: the account to sign in as (empty: the normal
// automatic login) and the server to use (none: the address of the remote settings stays).
struct DevForceLoginResult
{
    std::string GamerId;
    std::optional<ServerEnvironmentType> Environment;

    static DevForceLoginResult Skipped() { return {}; }

    friend bool operator==(const DevForceLoginResult&, const DevForceLoginResult&) = default;
};

} // namespace Quellmark::Server
