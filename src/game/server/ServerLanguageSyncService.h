#pragma once

#include "engine/async/Task.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/LocalizationConfigs.h"

#include <memory>
#include <string_view>

namespace Quellmark::Server {

class IServerAccessTokenSource;

// Tells the server the player's new language at once, by repeating the token login, whose request
// carries the current language. One login at a time; changes during one collapse into one more.
class ServerLanguageSyncService final : public std::enable_shared_from_this<ServerLanguageSyncService>
{
public:
    static constexpr std::string_view LogTag = "[ServerLanguageSync]";

    ServerLanguageSyncService(IServerService& server, const IServerAccessTokenSource& session);

    // Every later change of the current language starts a sync; nothing is sent now.
    void Initialize(ILocalizationService& localization);

    bool IsSyncing() const { return _isSyncing; }

private:
    void OnLanguageChanged(const Language& previous, const Language& current);
    Engine::Task<> SyncAsync();

    IServerService& _server;
    const IServerAccessTokenSource& _session;
    bool _isSyncing = false;
    bool _resyncRequested = false;
};

} // namespace Quellmark::Server
