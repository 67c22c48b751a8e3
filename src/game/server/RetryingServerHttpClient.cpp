#include "game/server/RetryingServerHttpClient.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"

#include <algorithm>

namespace Quellmark::Server {

using ServerErrorKindExtensions::IsTransient;

RetryingServerHttpClient::RetryingServerHttpClient(std::shared_ptr<IServerHttpClient> inner,
                                                   RetryQuestion onExhaustedAskRetry, std::int32_t maxAttempts,
                                                   float baseDelaySeconds, float backoffMultiplier,
                                                   float maxDelaySeconds)
    : _inner(std::move(inner))
    , _onExhaustedAskRetry(std::move(onExhaustedAskRetry))
    , _maxAttempts(maxAttempts < 2 ? 1 : maxAttempts)
    , _baseDelaySeconds(std::max(baseDelaySeconds, 0.0f))
    , _backoffMultiplier(std::max(backoffMultiplier, 1.0f))
    , _maxDelaySeconds(std::max(maxDelaySeconds, 0.0f))
{
    if (!_inner)
        throw Engine::ArgumentNullError("inner");
}

Engine::Task<UntypedServerResponse> RetryingServerHttpClient::PostJsonAsync(std::string endpoint,
                                                                            Engine::JsonValue body,
                                                                            Engine::CancellationToken cancellation)
{
    UntypedServerResponse last = co_await TryOneCycleAsync(endpoint, body, cancellation);
    while (IsTransient(last.ErrorKind) && _onExhaustedAskRetry)
    {
        if (!co_await _onExhaustedAskRetry())
            break;
        last = co_await TryOneCycleAsync(endpoint, body, cancellation);
    }
    co_return last;
}

Engine::Task<UntypedServerResponse> RetryingServerHttpClient::TryOneCycleAsync(std::string endpoint,
                                                                               Engine::JsonValue body,
                                                                               Engine::CancellationToken cancellation)
{
    UntypedServerResponse last = co_await _inner->PostJsonAsync(endpoint, body, cancellation);
    float wait = _baseDelaySeconds;
    for (std::int32_t attempt = 2; attempt <= _maxAttempts && IsTransient(last.ErrorKind); ++attempt)
    {
        cancellation.ThrowIfCancellationRequested();
        co_await Engine::RealDelay(wait, cancellation);
        last = co_await _inner->PostJsonAsync(endpoint, body, cancellation);
        wait = std::min(wait * _backoffMultiplier, _maxDelaySeconds);
    }
    co_return last;
}

} // namespace Quellmark::Server
