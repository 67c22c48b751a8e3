/*
 * Keeps each unanswered post in a list until Respond or its token's cancellation takes it out. A
 * post is checked, recorded, then offered to its token and the responder, and waits only if
 * neither ends it.
 */
#include "engine/net/ScriptedHttpClient.h"

#include "engine/core/Error.h"

#include <algorithm>

namespace Engine {

Task<HttpResponse> ScriptedHttpClient::PostAsync(HttpRequest request, CancellationToken cancellation)
{
    ValidateHttpRequest(request);
    // Recorded ahead of the cancellation check, so a post with an already cancelled token still
    // shows in Requests().
    _requests.push_back(request);
    CompletionSource<HttpResponse> source;
    if (cancellation.IsCancellationRequested())
    {
        source.TrySetCancelled();
        return source.Task();
    }
    if (_responder)
        if (std::optional<HttpResponse> answer = _responder(request))
        {
            source.TrySetResult(std::move(*answer));
            return source.Task();
        }
    std::uint64_t id = _nextId++;
    _pending.push_back({id, std::move(request), source, {}});
    // Looks the entry up by id because positions shift: once index 0 of ids 1, 2, 3 is answered,
    // id 2 sits there.
    _pending.back().Registration = cancellation.RegisterInternal([this, id] {
        auto found = std::find_if(_pending.begin(), _pending.end(), [id](const auto& held) { return held.Id == id; });
        if (found == _pending.end())
            return;
        CompletionSource<HttpResponse> cancelled = found->Source;
        _pending.erase(found);
        cancelled.TrySetCancelled();
    });
    return source.Task();
}

const HttpRequest& ScriptedHttpClient::Pending(std::size_t index) const
{
    if (index >= _pending.size())
        throw IndexOutOfRangeError("No request waits at that index");
    return _pending[index].Request;
}

void ScriptedHttpClient::Respond(std::size_t index, HttpResponse response)
{
    if (index >= _pending.size())
        throw IndexOutOfRangeError("No request waits at that index");
    // Copied out first, as erase destroys the entry; completing last lets any code it runs find
    // the list updated.
    CompletionSource<HttpResponse> source = _pending[index].Source;
    _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(index));
    source.TrySetResult(std::move(response));
}

} // namespace Engine
