#pragma once

#include "engine/core/Callback.h"
#include "game/server/IServerHttpClient.h"

#include <memory>

namespace Quellmark::Server {

// Hides short network trouble: a call that ends in a network failure or a time-out is sent again a
// few times with growing waits of real time, and when that does not help the player is asked whether
// to keep trying, for as many rounds as the player says yes. Every other outcome is returned at once.
// A call that carries the session belongs to the session it started under: once that session has
// changed hands or ended, nothing more of the call goes out, and the call ends as SessionEnded.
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
    // negative waits 0, and a multiplier below 1 becomes 1. `session` is the one whose token the inner
    // client sends; without one no call is tied to a session.
    RetryingServerHttpClient(std::shared_ptr<IServerHttpClient> inner, RetryQuestion onExhaustedAskRetry,
                             const IServerAccessTokenSource* session, std::int32_t maxAttempts = DefaultMaxAttempts,
                             float baseDelaySeconds = DefaultBaseDelaySeconds,
                             float backoffMultiplier = DefaultBackoffMultiplier,
                             float maxDelaySeconds = DefaultMaxDelaySeconds);

    Engine::Task<UntypedServerResponse> PostJsonAsync(std::string endpoint, Engine::JsonValue body,
                                                      Engine::CancellationToken cancellation) override;

private:
    // The session term a call of `endpoint` belongs to; none for a call that carries no session.
    std::optional<std::uint64_t> TermOf(std::string_view endpoint) const;
    bool HasEnded(const std::optional<std::uint64_t>& term) const;
    Engine::Task<UntypedServerResponse> TryOneCycleAsync(std::string endpoint, Engine::JsonValue body,
                                                         std::optional<std::uint64_t> term,
                                                         Engine::CancellationToken cancellation);

    std::shared_ptr<IServerHttpClient> _inner;
    RetryQuestion _onExhaustedAskRetry;
    const IServerAccessTokenSource* _session;
    std::int32_t _maxAttempts;
    float _baseDelaySeconds;
    float _backoffMultiplier;
    float _maxDelaySeconds;
};

} // namespace Quellmark::Server
