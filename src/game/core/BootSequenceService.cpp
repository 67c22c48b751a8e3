/*
 * Takes start-up through the login, then the save and the balance tables together, and later a new
 * user's first upload. The login and the save load each loop until they succeed, and between tries
 * they report the failed phase and wait on the shared boot progress. Cancellation leaves each loop
 * as an exception, so it is not taken for a failure to retry. The upload relies on the new-user
 * flag that the load sets, so it must come after it.
 */
#include "game/core/BootSequenceService.h"

#include "engine/async/Combinators.h"
#include "engine/async/CompletionSource.h"
#include "engine/core/Error.h"
#include "game/core/BootProgress.h"
#include "game/platform/DevLog.h"
#include "game/server/IServerSaveSyncService.h"
#include "game/server/IServerService.h"
#include "game/server/charting/IChartingService.h"

#include <fmt/format.h>

namespace Quellmark::Core {

using Contracts::BootPhase;

namespace {

// Runs in the constructor's initialiser list, so a missing service throws before the object
// exists; with several missing, the first in member order is named.
template <typename T>
std::shared_ptr<T> Required(std::shared_ptr<T> value, const char* name)
{
    if (!value)
        throw Engine::ArgumentNullError(name);
    return value;
}

} // namespace

BootSequenceService::BootSequenceService(std::shared_ptr<Server::IServerService> server,
                                         std::shared_ptr<Server::IServerSaveSyncService> sync,
                                         std::shared_ptr<IChartingService> charting,
                                         std::shared_ptr<BootProgress> progress,
                                         std::optional<std::string> forceLoginGamerId)
    : _server(Required(std::move(server), "server"))
    , _sync(Required(std::move(sync), "sync"))
    , _charting(Required(std::move(charting), "charting"))
    , _progress(Required(std::move(progress), "progress"))
    , _forceLoginGamerId(std::move(forceLoginGamerId))
{}

Engine::Task<> BootSequenceService::RunLoginAndLoadAsync(Engine::CancellationToken token)
{
    co_await EnsureLoggedInAsync(token);
    // Both tasks are made before either is awaited, so neither waits for the other's end; the
    // login has to be over by then.
    auto load = LoadAllAsync(token);
    auto balance = _charting->SyncAsync(token);
    co_await Engine::WhenAll(load, balance);
    // Set only once both have succeeded; if either throws, the flag stays as it was and the
    // progress does not reach 1.
    _isNewUser = load.Result();
    _progress->Report(BootPhase::LoadingData, 1);
}

Engine::Task<> BootSequenceService::EnsureLoggedInAsync(Engine::CancellationToken token)
{
    while (true)
    {
        token.ThrowIfCancellationRequested();
        _progress->Report(BootPhase::LoggingIn, 0.15f);
        if (co_await TryLoginAsync(token))
            co_return;
        co_await WaitForRetryAsync(token);
    }
}

Engine::Task<bool> BootSequenceService::TryLoginAsync(Engine::CancellationToken token)
{
    Server::LoginResponse response;
    try
    {
        // An absent or empty gamer id falls back to the automatic login.
        response = _forceLoginGamerId && !_forceLoginGamerId->empty()
                       ? co_await _server->LoginByGamerIdAsync(*_forceLoginGamerId, token)
                       : co_await _server->LoginAutoAsync(token);
    }
    catch (const Engine::CancelledError&)
    {
        throw;
    }
    catch (...)
    {
        // An error of another type that arrives after a cancellation still goes up, or the caller
        // would ask for a retry nobody wants.
        if (token.IsCancellationRequested())
            throw;
        co_return false;
    }
    // A success code alone is not enough: without an authenticated server the login counts as
    // failed and can be retried.
    if (response.IsSuccess() && _server->IsAuthenticated())
        co_return true;
    if (Server::ServerCodes::IsBanned(response.Code))
    {
        DevLog::Log(
            fmt::format("{} 계정 이용 제한(밴, code={}). 차단 안내 모달로 부트를 중단합니다.", LogTag, response.Code));
        // Only a restart or the end of the app ends this wait.
        Engine::CompletionSource<> never;
        auto hold = never.Task();
        // The copy in the callback completes the same wait, so cancelling the token ends the hold
        // with an exception instead of a return to the retry loop.
        auto cancelled = token.RegisterInternal([never]() mutable { never.TrySetCancelled(); });
        co_await hold;
    }
    co_return false;
}

Engine::Task<bool> BootSequenceService::LoadAllAsync(Engine::CancellationToken token)
{
    while (true)
    {
        token.ThrowIfCancellationRequested();
        _progress->Report(BootPhase::LoadingData, 0.6f);
        // C++ allows no co_await inside a catch block, so the outcome is carried out in this flag
        // and the wait for a retry comes after.
        bool loaded = false;
        bool isNewUser = false;
        try
        {
            isNewUser = (co_await _sync->LoadAllAsync(token)).IsNewUser;
            loaded = true;
        }
        catch (const Engine::CancelledError&)
        {
            throw;
        }
        catch (...)
        {
            if (token.IsCancellationRequested())
                throw;
        }
        if (loaded)
            co_return isNewUser;
        co_await WaitForRetryAsync(token);
    }
}

Engine::Task<> BootSequenceService::WaitForRetryAsync(Engine::CancellationToken token)
{
    // Only the phase changes, so the progress stays at 0.15 after a failed login or 0.6 after a
    // failed load. A retry requested while this is being reported is kept as pending, and the wait
    // below then ends at once.
    _progress->ReportPhase(BootPhase::Failed);
    co_await _progress->WaitForRetryAsync(std::move(token));
}

Engine::Task<> BootSequenceService::UploadInitialDataAsync(Engine::CancellationToken token)
{
    // Also false before a load has finished, so calling this too early uploads nothing.
    if (!_isNewUser)
        co_return;
    try
    {
        co_await _sync->UploadInitialAsync(token);
    }
    catch (const Engine::CancelledError&)
    {
        throw;
    }
    catch (...)
    {
        if (token.IsCancellationRequested())
            throw;
    }
}

} // namespace Quellmark::Core
