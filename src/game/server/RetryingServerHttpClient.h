#pragma once

#include "engine/core/Callback.h"
#include "game/server/IServerHttpClient.h"

#include <memory>

namespace Quellmark::Server {

// Hides short network trouble: a call that ends in a network failure or a time-out is sent again a
// few times with growing waits of real time, and when that does not help the player is asked whether
// to keep trying, for as many rounds as the player says yes. Every other outcome is returned at once.
class RetryingServerHttpClient final : public IServerHttpClient,
                                       public std::enable_shared_from_this<RetryingServerHttpClient>
{
public:
    using RetryQuestion = Engine::Callback<Engine::Task<bool>()>;

    static constexpr std::int32_t DefaultMaxAttempts = 3;
    static constexpr float DefaultBaseDelaySeconds = 0.5f;
    static constexpr float DefaultBackoffMultiplier = 2.0f;
    static constexpr float DefaultMaxDelaySeconds = 8.0f;

    // Throws ArgumentNullError "inner" when there is no inner client. Fewer than 2 attempts becomes 1,
    // negative waits 0, and a multiplier below 1 becomes 1.
    RetryingServerHttpClient(std::shared_ptr<IServerHttpClient> inner, RetryQuestion onExhaustedAskRetry,
                             std::int32_t maxAttempts = DefaultMaxAttempts,
                             float baseDelaySeconds = DefaultBaseDelaySeconds,
                             float backoffMultiplier = DefaultBackoffMultiplier,
                             float maxDelaySeconds = DefaultMaxDelaySeconds);

    Engine::Task<UntypedServerResponse> PostJsonAsync(std::string endpoint, Engine::JsonValue body,
                                                      Engine::CancellationToken cancellation) override;

private:
    Engine::Task<UntypedServerResponse> TryOneCycleAsync(std::string endpoint, Engine::JsonValue body,
                                                         Engine::CancellationToken cancellation);

    std::shared_ptr<IServerHttpClient> _inner;
    RetryQuestion _onExhaustedAskRetry;
    std::int32_t _maxAttempts;
    float _baseDelaySeconds;
    float _backoffMultiplier;
    float _maxDelaySeconds;
};

} // namespace Quellmark::Server
