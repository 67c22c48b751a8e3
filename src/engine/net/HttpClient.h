#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Loop;

struct HttpHeader
{
    std::string Name;
    std::string Value;

    bool operator==(const HttpHeader&) const = default;
};

// One POST: where, with which headers, what body, and how long it may take in all.
struct HttpRequest
{
    static constexpr double DefaultTimeoutSeconds = 30.0;

    std::string Url;
    std::vector<HttpHeader> Headers;
    std::string Body;
    double TimeoutSeconds = DefaultTimeoutSeconds;
};

// How a request ended, apart from cancellation, which ends its task as cancelled.
enum class HttpOutcome
{
    // An answer with a status; its body is whole.
    Answered = 0,
    // No HTTP answer: the host was not found, the connection was refused or broke, or the server's
    // certificate did not check out.
    NoAnswer = 1,
    // The time-out ran out first; the status is the one received so far, if any.
    TimedOut = 2,
    // A status arrived, but the body could not be received or was larger than allowed.
    BodyUnreadable = 3,
};

struct HttpResponse
{
    HttpOutcome Outcome = HttpOutcome::NoAnswer;
    // The HTTP status, 0 when none arrived.
    int Status = 0;
    std::string Body;
    // What went wrong, in the transport's words, for every outcome but Answered.
    std::string Error;
};

// Sends HTTP POST requests without blocking the frame. Answers arrive in the frame loop's update
// phase. A request whose token is cancelled ends at once, its task cancelled rather than failed;
// every other ending is a response, never a thrown error. Throws ArgumentError at once for a request
// that cannot be sent as it stands: a header name or value with a line break, or a URL that is not
// http or https.
class IHttpClient
{
public:
    virtual ~IHttpClient() = default;
    virtual Task<HttpResponse> PostAsync(HttpRequest request, CancellationToken cancellation = {}) = 0;
};

// Throws ArgumentError for the faults that IHttpClient names.
void ValidateHttpRequest(const HttpRequest& request);

// The client of the real network, over libcurl's multi interface, driven from the loop's update phase.
// A request is connected and written as it is made, and an answer that has come by a poll completes in
// that poll, in the order the requests were made when several came together; a request made by a
// completion goes out at once as well. Nothing completes inside PostAsync but a request that was
// cancelled before it was made or could not be started.
// At most MaxConcurrentTransfers run at once, over at most MaxConnectionsPerHost connections to a host;
// later requests wait in order. Certificates and host
// names are always verified, redirects are not followed, and only http and https are spoken.
class HttpClient final : public IHttpClient
{
public:
    static constexpr std::size_t MaxConcurrentTransfers = 36;
    // Connections open to one host at a time; transfers beyond them wait for one that comes free.
    static constexpr std::size_t MaxConnectionsPerHost = 6;
    static constexpr std::size_t DefaultMaxBodySize = 64 * 1024 * 1024;

    explicit HttpClient(Loop& loop, std::size_t maxBodySize = DefaultMaxBodySize);
    // Requests still running end as cancelled.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    Task<HttpResponse> PostAsync(HttpRequest request, CancellationToken cancellation = {}) override;

    // Moves the transfers on and completes those that ended; the loop calls it every frame.
    void Poll();

    std::size_t RunningCount() const;
    std::size_t QueuedCount() const;

    const LifetimeToken& Lifetime() const { return _lifetime; }

private:
    struct Impl;

    Loop& _loop;
    std::unique_ptr<Impl> _impl;
    LifetimeToken _lifetime;
};

} // namespace Engine
