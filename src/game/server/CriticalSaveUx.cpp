/*
 * Puts the blocking indicator up and down around a durable save, and stops its drawing while a
 * callback asks the player whether to retry.
 */
#include "game/server/CriticalSaveUx.h"

#include "engine/core/Error.h"
#include "game/contracts/ILoadingIndicatorService.h"

namespace Quellmark::Server {

namespace {

// The reference member is bound in the initializer list, before the constructor's body runs, so
// the null check has to happen here.
Contracts::ILoadingIndicatorService& Required(Contracts::ILoadingIndicatorService* loading)
{
    if (!loading)
        throw Engine::ArgumentNullError("loading");
    return *loading;
}

} // namespace

CriticalSaveUx::CriticalSaveUx(Contracts::ILoadingIndicatorService* loading, AskRetry askRetry)
    : _loading(Required(loading))
    , _askRetry(std::move(askRetry))
{
    if (!_askRetry)
        throw Engine::ArgumentNullError("askRetry");
}

Engine::Task<> CriticalSaveUx::ShowLoadingAsync(Engine::CancellationToken cancellation)
{
    return _loading.ShowAsync(std::move(cancellation));
}

void CriticalSaveUx::HideLoading()
{
    _loading.Hide();
}

Engine::Task<bool> CriticalSaveUx::AskRetryAsync(bool allowCancel, Engine::CancellationToken cancellation)
{
    _loading.SuspendVisual();
    try
    {
        const bool retry = co_await _askRetry(allowCancel, cancellation);
        _loading.ResumeVisual();
        co_return retry;
    }
    catch (...)
    {
        // A question that throws, cancellation included, must also resume the drawing before the
        // exception goes on.
        _loading.ResumeVisual();
        throw;
    }
}

} // namespace Quellmark::Server
