#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Backend {

// One HTTP request, read whole: the path without its query, the headers as sent and the body.
struct HttpRequest
{
    std::string Method;
    std::string Path;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;

    // The first header of that name, compared without regard to ASCII case; empty when there is none.
    std::string Header(std::string_view name) const;
};

struct HttpAnswer
{
    int Status = 200;
    std::string ContentType;
    std::string Body;
};

// Why a request was answered without being handed on.
enum class HttpRefusal
{
    // The body is larger than the limit; the rest of it is not read.
    BodyTooLarge,
    // The request line, a header or the body's framing cannot be read.
    Unreadable,
};

struct HttpLimits
{
    // The request line and every header together; a larger block is answered 431 and not read on.
    std::size_t MaxHeaderBytes = 32 * 1024;
    std::size_t MaxBodyBytes = 4 * 1024 * 1024;
    // A connection that sends or takes nothing for this long is closed.
    std::chrono::milliseconds IdleTimeout{5000};
    // The longest a request may take to come whole, however steadily it comes: a client that sends a
    // byte now and then holds its thread no longer than this. The game gives up on a call after as long.
    std::chrono::milliseconds RequestTimeout{30000};
    // The longest an answer may take to be written, however steadily the client reads it: a client
    // that reads slowly holds its answer in memory no longer than this.
    std::chrono::milliseconds AnswerTimeout{30000};
    std::size_t MaxConnections = 256;
    // Connections taken and not yet served: those that have sent nothing yet, which hold no thread, and
    // those that wait for one. Past this many the one that has been silent longest is closed, or, with
    // none silent, the new one.
    std::size_t MaxWaiting = 1024;
    // How long a stop waits for the calls in progress to be answered.
    std::chrono::milliseconds StopGrace{5000};
};

// The server's HTTP/1.1 connections: one request a connection, each on a thread of its own once it has
// sent something, read with the limits above and answered with "Connection: close". The library the server once used
// bounded each header line but neither their number nor the time a stop waits for a slow client, and handed out no
// connection before it had read all of its headers; this reads them itself.
class HttpListener final
{
public:
    using Handler = std::function<HttpAnswer(const HttpRequest&)>;
    using Refuser = std::function<HttpAnswer(const std::string& path, HttpRefusal)>;
    // Starts a thread that runs the work; throws std::system_error when the system has none to give, as
    // std::thread does. None starts a std::thread.
    using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

    // A connection that finds no thread to be had waits for one of those that serve, or is closed when
    // none does, rather than ending the server.
    HttpListener(HttpLimits limits, Handler handler, Refuser refuse, ThreadStarter startThread = {});
    // Stops first.
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Binds the address and listens; 0 takes a free port. The port, or 0 when it cannot be had.
    std::uint16_t Listen(const std::string& host, std::uint16_t port);
    // Serves on threads of its own until Stop.
    void Start();
    // Takes no more connections, closes those that are still sending their request or wait for a
    // thread, answers the calls in progress within the grace and then closes whatever is left.
    void Stop();

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Backend
