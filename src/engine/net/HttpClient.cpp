#include "engine/net/HttpClient.h"

#include "engine/async/CompletionSource.h"
#include "engine/async/Loop.h"
#include "engine/core/Error.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace Engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

bool IsControlOrSpace(char c)
{
    auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
}

// Characters that RFC 9110 allows in a header name.
bool IsTokenCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

void InitializeCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw Error("libcurl could not be initialised");
    });
}

struct Transfer
{
    std::uint64_t Id = 0;
    HttpRequest Request;
    SteadyClock::time_point Deadline;
    CompletionSource<HttpResponse> Source;
    CancellationRegistration Registration;
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    std::string Received;
    std::size_t MaxBodySize = 0;
    bool TooLarge = false;
    char ErrorText[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer()
    {
        if (Easy)
            curl_easy_cleanup(Easy);
        curl_slist_free_all(Headers);
    }
};

std::size_t ReceiveBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    std::size_t length = size * count;
    if (transfer.Received.size() + length > transfer.MaxBodySize)
    {
        transfer.TooLarge = true;
        return 0;
    }
    transfer.Received.append(data, length);
    return length;
}

HttpResponse Failure(HttpOutcome outcome, int status, std::string error)
{
    return {outcome, status, {}, std::move(error)};
}

} // namespace

void ValidateHttpRequest(const HttpRequest& request)
{
    bool webUrl = StartsWithIgnoringCase(request.Url, "http://") || StartsWithIgnoringCase(request.Url, "https://");
    if (!webUrl || std::any_of(request.Url.begin(), request.Url.end(), IsControlOrSpace))
        throw ArgumentError("An HTTP request needs an http or https URL without spaces or control characters");
    for (const auto& header : request.Headers)
    {
        if (header.Name.empty() || !std::all_of(header.Name.begin(), header.Name.end(), IsTokenCharacter))
            throw ArgumentError(fmt::format("'{0}' is not a valid HTTP header name", header.Name));
        // A line break in a value would start a header, or a request, of the sender's choosing.
        if (header.Value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            throw ArgumentError(fmt::format("The value of the HTTP header '{0}' holds a line break", header.Name));
    }
    if (!std::isfinite(request.TimeoutSeconds) || request.TimeoutSeconds <= 0)
        throw ArgumentError("An HTTP request needs a time-out above zero");
}

struct HttpClient::Impl
{
    CURLM* Multi = nullptr;
    std::size_t MaxBodySize = 0;
    std::uint64_t NextId = 1;
    std::deque<std::unique_ptr<Transfer>> Queued;
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> Running;

    ~Impl()
    {
        if (Multi)
            curl_multi_cleanup(Multi);
    }

    // Takes a transfer out of the client, wherever it is, so that it can be completed.
    std::unique_ptr<Transfer> Take(std::uint64_t id)
    {
        if (auto found = Running.find(id); found != Running.end())
        {
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            Running.erase(found);
            curl_multi_remove_handle(Multi, transfer->Easy);
            return transfer;
        }
        auto queued = std::find_if(Queued.begin(), Queued.end(), [id](const auto& held) { return held->Id == id; });
        if (queued == Queued.end())
            return nullptr;
        std::unique_ptr<Transfer> transfer = std::move(*queued);
        Queued.erase(queued);
        return transfer;
    }

    // The transfer is dropped before its waiters resume, since they may start new requests.
    static void Finish(std::unique_ptr<Transfer> transfer, HttpResponse response)
    {
        CompletionSource<HttpResponse> source = transfer->Source;
        transfer.reset();
        source.TrySetResult(std::move(response));
    }

    static void FinishCancelled(std::unique_ptr<Transfer> transfer)
    {
        CompletionSource<HttpResponse> source = transfer->Source;
        transfer.reset();
        source.TrySetCancelled();
    }

    // Empty when the transfer is on its way; otherwise why it could not be started.
    std::optional<std::string> Start(Transfer& transfer)
    {
        auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(transfer.Deadline - SteadyClock::now());
        if (remaining.count() <= 0)
            return std::string("The time-out ran out while the request waited its turn");
        transfer.Easy = curl_easy_init();
        if (!transfer.Easy)
            return std::string("libcurl could not create a transfer");
        for (const auto& header : transfer.Request.Headers)
            transfer.Headers = curl_slist_append(transfer.Headers, (header.Name + ": " + header.Value).c_str());
        // Without this curl waits for a "100 Continue" before larger bodies.
        transfer.Headers = curl_slist_append(transfer.Headers, "Expect:");
        CURL* easy = transfer.Easy;
        curl_easy_setopt(easy, CURLOPT_URL, transfer.Request.Url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.Request.Body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.Request.Body.size()));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.Headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, ReceiveBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.ErrorText);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining.count()));
        curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(transfer.Id)));
        if (curl_multi_add_handle(Multi, easy) != CURLM_OK)
            return std::string("libcurl could not start the transfer");
        return std::nullopt;
    }

    // Moves every transfer on as far as it can go without waiting: a request just started connects and
    // is written, and an answer that has come is read. A step that makes a socket ready at once (a
    // connection to a local server is open as soon as it is asked for) is followed by the next, a few
    // rounds at most, so the frame never spins. Endings are only noted here; Poll completes them.
    void Advance()
    {
        constexpr int MaxRounds = 4;
        for (int round = 0; round < MaxRounds; ++round)
        {
            int running = 0;
            curl_multi_perform(Multi, &running);
            int ready = 0;
            if (running == 0 || curl_multi_wait(Multi, nullptr, 0, 0, &ready) != CURLM_OK || ready == 0)
                return;
        }
    }

    void StartQueued()
    {
        while (Running.size() < MaxConcurrentTransfers && !Queued.empty())
        {
            std::unique_ptr<Transfer> transfer = std::move(Queued.front());
            Queued.pop_front();
            if (auto problem = Start(*transfer))
            {
                bool timedOut = SteadyClock::now() >= transfer->Deadline;
                Finish(std::move(transfer),
                       Failure(timedOut ? HttpOutcome::TimedOut : HttpOutcome::NoAnswer, 0, std::move(*problem)));
                continue;
            }
            std::uint64_t id = transfer->Id;
            Running.emplace(id, std::move(transfer));
        }
    }

    HttpResponse Outcome(Transfer& transfer, CURLcode result) const
    {
        long status = 0;
        curl_easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error = transfer.ErrorText[0] ? std::string(transfer.ErrorText) : curl_easy_strerror(result);
        int code = static_cast<int>(status);
        if (result == CURLE_OK)
            return {HttpOutcome::Answered, code, std::move(transfer.Received), {}};
        if (result == CURLE_OPERATION_TIMEDOUT)
            return Failure(HttpOutcome::TimedOut, code, std::move(error));
        if (transfer.TooLarge)
            return Failure(HttpOutcome::BodyUnreadable, code,
                           fmt::format("The answer is larger than {0} bytes", MaxBodySize));
        if (code > 0)
            return Failure(HttpOutcome::BodyUnreadable, code, std::move(error));
        return Failure(HttpOutcome::NoAnswer, 0, std::move(error));
    }
};

HttpClient::HttpClient(Loop& loop, std::size_t maxBodySize)
    : _loop(loop)
    , _impl(std::make_unique<Impl>())
{
    InitializeCurlOnce();
    _impl->MaxBodySize = maxBodySize;
    _impl->Multi = curl_multi_init();
    if (!_impl->Multi)
        throw Error("libcurl could not create its transfer set");
    // A burst of requests (a new account saves each of its tables at once) would otherwise open a
    // connection apiece; a server whose queue of waiting connections is short drops the rest, and
    // each dropped one costs a second before it is tried again. Kept connections carry the others.
    curl_multi_setopt(_impl->Multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(MaxConnectionsPerHost));
    _loop.AddHook(FramePhase::Update, Callback<void()>(this, &HttpClient::Poll));
}

HttpClient::~HttpClient()
{
    _loop.RemoveHook(FramePhase::Update, Callback<void()>(this, &HttpClient::Poll));
    std::vector<std::unique_ptr<Transfer>> pending;
    for (auto& [id, transfer] : _impl->Running)
    {
        curl_multi_remove_handle(_impl->Multi, transfer->Easy);
        pending.push_back(std::move(transfer));
    }
    for (auto& transfer : _impl->Queued)
        pending.push_back(std::move(transfer));
    _impl->Running.clear();
    _impl->Queued.clear();
    for (auto& transfer : pending)
        Impl::FinishCancelled(std::move(transfer));
}

Task<HttpResponse> HttpClient::PostAsync(HttpRequest request, CancellationToken cancellation)
{
    ValidateHttpRequest(request);
    auto transfer = std::make_unique<Transfer>();
    Task<HttpResponse> task = transfer->Source.Task();
    if (cancellation.IsCancellationRequested())
    {
        transfer->Source.TrySetCancelled();
        return task;
    }
    transfer->Id = _impl->NextId++;
    transfer->Deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                  std::chrono::duration<double>(request.TimeoutSeconds));
    transfer->Request = std::move(request);
    transfer->MaxBodySize = _impl->MaxBodySize;
    std::uint64_t id = transfer->Id;
    Impl* impl = _impl.get();
    // The registration lives in the transfer, so it goes when the transfer ends, whichever way.
    transfer->Registration = cancellation.RegisterInternal([impl, id] {
        if (auto taken = impl->Take(id))
            Impl::FinishCancelled(std::move(taken));
    });
    _impl->Queued.push_back(std::move(transfer));
    _impl->StartQueued();
    // Written now rather than at the next poll, so that a local server's answer is there by then.
    _impl->Advance();
    return task;
}

void HttpClient::Poll()
{
    // Requests that time out while they wait for a free slot end here as well.
    auto now = SteadyClock::now();
    std::vector<std::uint64_t> expired;
    for (const auto& transfer : _impl->Queued)
        if (now >= transfer->Deadline)
            expired.push_back(transfer->Id);
    for (std::uint64_t id : expired)
        if (auto transfer = _impl->Take(id))
            Impl::Finish(std::move(transfer),
                         Failure(HttpOutcome::TimedOut, 0, "The time-out ran out while the request waited its turn"));

    _impl->Advance();
    std::vector<std::pair<std::uint64_t, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_impl->Multi, &left))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        void* id = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &id);
        finished.emplace_back(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(id)), message->data.result);
    }
    // Each completion may start or cancel requests, so each id is looked up afresh.
    for (auto [id, result] : finished)
    {
        auto found = _impl->Running.find(id);
        if (found == _impl->Running.end())
            continue;
        HttpResponse response = _impl->Outcome(*found->second, result);
        std::unique_ptr<Transfer> transfer = _impl->Take(id);
        _impl->StartQueued();
        Impl::Finish(std::move(transfer), std::move(response));
    }
    _impl->StartQueued();
    // The requests that waited for the ones that ended are written now as well.
    if (!finished.empty())
        _impl->Advance();
}

std::size_t HttpClient::RunningCount() const
{
    return _impl->Running.size();
}

std::size_t HttpClient::QueuedCount() const
{
    return _impl->Queued.size();
}

} // namespace Engine
