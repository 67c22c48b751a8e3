#pragma once

#include "backend/Exchange.h"

namespace Backend {

class ServerContent;

// The remote settings that the game reads at start-up, before it has a session: the values of the
// server's remote settings file, texts and switches by key. Keys the file leaves out keep the
// game's built-in defaults.
class RemoteSettingsEndpoints final
{
public:
    static constexpr std::string_view Path = "/v1/remoteSettings/fetch";

    explicit RemoteSettingsEndpoints(const ServerContent& content);

    void Register(IRoutes& routes);

private:
    Reply Fetch(const Request& request);

    const ServerContent& _content;
};

} // namespace Backend
