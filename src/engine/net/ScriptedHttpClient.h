#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/net/HttpClient.h"

#include <functional>
#include <optional>
#include <vector>

namespace Engine {

// Stands in for the network in tests and scripted runs. Each request is kept with its task until the
// script answers it; a responder, when set, answers at once those it knows, in the call itself.
// Requests are checked as the real client checks them, and a cancelled token ends a request here too.
class ScriptedHttpClient final : public IHttpClient
{
public:
    using Responder = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

    Task<HttpResponse> PostAsync(HttpRequest request, CancellationToken cancellation = {}) override;

    void SetResponder(Responder responder) { _responder = std::move(responder); }

    // Every request made, answered or not, in order.
    const std::vector<HttpRequest>& Requests() const { return _requests; }
    // How many requests still wait for an answer.
    std::size_t PendingCount() const { return _pending.size(); }
    const HttpRequest& Pending(std::size_t index) const;
    // Answers the waiting request at `index`; throws IndexOutOfRangeError when there is none.
    void Respond(std::size_t index, HttpResponse response);

private:
    struct PendingRequest
    {
        std::uint64_t Id;
        HttpRequest Request;
        CompletionSource<HttpResponse> Source;
        CancellationRegistration Registration;
    };

    Responder _responder;
    std::vector<HttpRequest> _requests;
    std::vector<PendingRequest> _pending;
    std::uint64_t _nextId = 1;
};

} // namespace Engine
