/*
 * Sends a call in cycles: TryOneCycleAsync makes up to `_maxAttempts` posts through the inner
 * client, and PostJsonAsync starts another cycle each time the callback answers yes. The session
 * term is read once, when the call starts, and handed to each cycle, which compares it with the
 * current term before every post. Only transient failures lead to another post.
 */
#include "game/server/RetryingServerHttpClient.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "game/server/wire/ServerEndpointPolicy.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quellmark::Server {

using ServerErrorKindExtensions::IsTransient;

RetryingServerHttpClient::RetryingServerHttpClient(std::shared_ptr<IServerHttpClient> inner,
                                                   RetryQuestion onExhaustedAskRetry,
                                                   const IServerAccessTokenSource* session, std::int32_t maxAttempts,
                                                   float baseDelaySeconds, float backoffMultiplier,
                                                   float maxDelaySeconds)
    : _inner(std::move(inner))
    , _onExhaustedAskRetry(std::move(onExhaustedAskRetry))
    , _session(session)
    , _maxAttempts(maxAttempts < 2 ? 1 : maxAttempts)
    , _baseDelaySeconds(std::max(baseDelaySeconds, 0.0f))
    , _backoffMultiplier(std::max(backoffMultiplier, 1.0f))
    , _maxDelaySeconds(std::max(maxDelaySeconds, 0.0f))
{
    // The member is tested, not the parameter, which has been moved from by now.
    if (!_inner)
        throw Engine::ArgumentNullError("inner");
}

namespace {

UntypedServerResponse SessionEnded(std::string_view endpoint)
{
    return UntypedServerResponse::Failure(ServerErrorKind::SessionEnded, 0,
                                          fmt::format("세션이 바뀌어 다시 보내지 않음: {}", endpoint));
}

} // namespace

// None without a session source, and none for an endpoint that needs no authentication. HasEnded
// answers false for such a call, so a change of session does not stop its retries.
std::optional<std::uint64_t> RetryingServerHttpClient::TermOf(std::string_view endpoint) const
{
    if (!_session || !ServerEndpointPolicy::RequiresAuthentication(endpoint))
        return std::nullopt;
    return _session->SessionTerm();
}

// A term exists only where TermOf found `_session` set, so testing `term` first also guards the
// pointer. A call begun under term 4 has ended as soon as the source reports 5.
bool RetryingServerHttpClient::HasEnded(const std::optional<std::uint64_t>& term) const
{
    return term && _session->SessionTerm() != *term;
}

// The call's session is taken as it starts, and looked at again right before each attempt: the inner
// client reads the token in the same step, with no wait between, so every attempt goes with the token
// of the session that the call started under, or does not go.
Engine::Task<UntypedServerResponse> RetryingServerHttpClient::PostJsonAsync(std::string endpoint,
                                                                            Engine::JsonValue body,
                                                                            Engine::CancellationToken cancellation)
{
    const std::optional<std::uint64_t> term = TermOf(endpoint);
    // Endpoint and body are passed as copies, never moved: a later cycle may have to send them
    // again.
    UntypedServerResponse last = co_await TryOneCycleAsync(endpoint, body, term, cancellation);
    while (IsTransient(last.ErrorKind) && _onExhaustedAskRetry)
    {
        if (!co_await _onExhaustedAskRetry())
            break;
        // The session can change for as long as the question stays open, so a yes alone does not
        // send the call again.
        if (HasEnded(term))
            co_return SessionEnded(endpoint);
        last = co_await TryOneCycleAsync(endpoint, body, term, cancellation);
    }
    co_return last;
}

Engine::Task<UntypedServerResponse> RetryingServerHttpClient::TryOneCycleAsync(std::string endpoint,
                                                                               Engine::JsonValue body,
                                                                               std::optional<std::uint64_t> term,
                                                                               Engine::CancellationToken cancellation)
{
    if (HasEnded(term))
        co_return SessionEnded(endpoint);
    UntypedServerResponse last = co_await _inner->PostJsonAsync(endpoint, body, cancellation);
    // Each cycle starts again from the base delay. With the defaults, the second post follows
    // after 0.5 s and the third after 1 s; with more attempts the waits go on to 2, 4 and then 8
    // s, where the cap holds them.
    float wait = _baseDelaySeconds;
    // Counting starts at 2 because the post above was the first; with `_maxAttempts` at 1 the loop
    // never runs.
    for (std::int32_t attempt = 2; attempt <= _maxAttempts && IsTransient(last.ErrorKind); ++attempt)
    {
        cancellation.ThrowIfCancellationRequested();
        co_await Engine::RealDelay(wait, cancellation);
        if (HasEnded(term))
            co_return SessionEnded(endpoint);
        last = co_await _inner->PostJsonAsync(endpoint, body, cancellation);
        wait = std::min(wait * _backoffMultiplier, _maxDelaySeconds);
    }
    co_return last;
}

} // namespace Quellmark::Server
