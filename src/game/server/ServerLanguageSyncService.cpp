/*
 * Language callbacks start a coroutine that repeats the token login, and two flags let callbacks
 * arriving meanwhile leave their work to the one running.
 */
#include "game/server/ServerLanguageSyncService.h"

#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/server/IServerService.h"

namespace Quellmark::Server {

ServerLanguageSyncService::ServerLanguageSyncService(IServerService& server, const IServerAccessTokenSource& session)
    : _server(server)
    , _session(session)
{}

void ServerLanguageSyncService::Initialize(ILocalizationService& localization)
{
    localization.CurrentLanguage().Observe({this, &ServerLanguageSyncService::OnLanguageChanged});
}

void ServerLanguageSyncService::OnLanguageChanged(const Language&, const Language&)
{
    SyncAsync();
}

Engine::Task<> ServerLanguageSyncService::SyncAsync()
{
    if (_isSyncing)
    {
        // The running loop reads this after its login succeeds, so three changes during one login
        // cost one more login, not three.
        _resyncRequested = true;
        co_return;
    }
    _isSyncing = true;
    try
    {
        bool again = true;
        while (again)
        {
            // Cleared before the frame wait, so a change during that wait or the login still
            // counts.
            _resyncRequested = false;
            co_await Engine::NextFrame();
            std::string token = _session.GetAccessToken();
            if (token.empty())
                break;
            const LoginResponse response = co_await _server.LoginByTokenAsync(std::move(token), {});
            again = response.IsSuccess() && _resyncRequested;
        }
    }
    catch (const std::exception& failure)
    {
        Engine::Log::Warning("{} {}", LogTag, failure.what());
    }
    // Reached after a logged failure too; left set, it would turn away later changes.
    _isSyncing = false;
}

} // namespace Quellmark::Server
