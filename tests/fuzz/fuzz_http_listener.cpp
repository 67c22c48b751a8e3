// The server's own HTTP connections: bytes of the fuzzer's choice sent as a client would, over a
// loopback socket, to a listener with small limits. The listener must hand on only a request that it
// read within those limits, and answer every connection with one whole answer or close it unanswered;
// a request it hands on is answered by the handler. A crash, a hang or a broken answer stops the run.

#include "backend/HttpListener.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::size_t MaxHeaderBytes = 2048;
constexpr std::size_t MaxBodyBytes = 4096;

[[noreturn]] void Stop(std::string_view why)
{
    std::fprintf(stderr, "%.*s\n", static_cast<int>(why.size()), why.data());
    std::abort();
}

void Require(bool holds, std::string_view why)
{
    if (!holds)
        Stop(why);
}

// What the handler may be given: a method, a path from the root without its query, headers that each
// have a name, and a body within the limit.
Backend::HttpAnswer Check(const Backend::HttpRequest& request)
{
    Require(!request.Method.empty(), "a request without a method was handed on");
    Require(request.Path.starts_with('/'), "a request whose path is not from the root was handed on");
    Require(request.Path.find('?') == std::string::npos, "a path was handed on with its query");
    Require(request.Body.size() <= MaxBodyBytes, "a body past the limit was handed on");
    std::size_t headerBytes = request.Method.size() + request.Path.size();
    for (const auto& [name, value] : request.Headers)
    {
        Require(!name.empty() && name.find(':') == std::string::npos, "a header without a name was handed on");
        Require(name.find("\r\n") == std::string::npos && value.find("\r\n") == std::string::npos,
                "a header was handed on across lines");
        headerBytes += name.size() + value.size();
    }
    Require(headerBytes <= MaxHeaderBytes, "headers past the limit were handed on");
    return {.Status = 200, .ContentType = "text/plain", .Body = std::to_string(request.Body.size())};
}

Backend::HttpAnswer Refuse(const std::string&, Backend::HttpRefusal refusal)
{
    if (refusal == Backend::HttpRefusal::BodyTooLarge)
        return {.Status = 413, .ContentType = "text/plain", .Body = "too large"};
    return {.Status = 400, .ContentType = "text/plain", .Body = "unreadable"};
}

struct Listening
{
    std::unique_ptr<Backend::HttpListener> Listener;
    std::uint16_t Port = 0;
};

Listening& Served()
{
    static Listening listening = [] {
        Backend::HttpLimits limits;
        limits.MaxHeaderBytes = MaxHeaderBytes;
        limits.MaxBodyBytes = MaxBodyBytes;
        limits.IdleTimeout = std::chrono::milliseconds(2000);
        limits.RequestTimeout = std::chrono::milliseconds(4000);
        limits.AnswerTimeout = std::chrono::milliseconds(4000);
        limits.MaxConnections = 4;
        Listening made;
        made.Listener = std::make_unique<Backend::HttpListener>(limits, Check, Refuse);
        made.Port = made.Listener->Listen("127.0.0.1", 0);
        Require(made.Port != 0, "the listener cannot listen");
        made.Listener->Start();
        return made;
    }();
    return listening;
}

// A wait that the fuzzer's timer interrupts is waited again for the time it had left.
int Poll(pollfd& wait, int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (true)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        const int ready = ::poll(&wait, 1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
        if (ready >= 0 || errno != EINTR)
            return ready;
    }
}

int Connect(std::uint16_t port)
{
    int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    Require(socket >= 0, "no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The fuzzer's own timer interrupts calls now and then; a connect that it cut goes on by itself.
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    {
        Require(errno == EINTR, "no connection");
        pollfd wait{socket, POLLOUT, 0};
        Require(Poll(wait, 10000) > 0, "no connection");
        int failure = 0;
        socklen_t length = sizeof failure;
        Require(::getsockopt(socket, SOL_SOCKET, SO_ERROR, &failure, &length) == 0 && failure == 0, "no connection");
    }
    // Closed with a reset rather than a wait in TIME_WAIT: a run makes a hundred thousand connections a
    // minute, and the loopback's ports would run out.
    const linger reset{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    return socket;
}

// Sends everything while reading what comes back, so that an answer given before the whole input was
// read does not stall the send; then ends the sending side and reads until the listener closes.
std::string Exchange(int socket, std::string_view sent)
{
    std::string answer;
    bool shut = false;
    char piece[16 * 1024];
    while (true)
    {
        if (sent.empty() && !shut)
        {
            ::shutdown(socket, SHUT_WR);
            shut = true;
        }
        pollfd wait{socket, static_cast<short>(POLLIN | (sent.empty() ? 0 : POLLOUT)), 0};
        if (Poll(wait, 10000) <= 0)
        {
            std::fprintf(stderr, "%zu bytes left to send, %zu of an answer read\n", sent.size(), answer.size());
            Stop("the listener neither reads nor answers");
        }
        if (wait.revents & (POLLIN | POLLHUP | POLLERR))
        {
            ssize_t read = ::recv(socket, piece, sizeof piece, 0);
            if (read < 0 && errno == EINTR)
                continue;
            if (read <= 0)
                return answer;
            answer.append(piece, static_cast<std::size_t>(read));
        }
        else if (wait.revents & POLLOUT)
        {
            ssize_t written = ::send(socket, sent.data(), sent.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (written < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (written < 0)
                sent = {};
            else
                sent.remove_prefix(static_cast<std::size_t>(written));
        }
    }
}

// No answer, or one whole answer: a status line, headers, and a body of the length they declare, after
// any interim 100 Continue.
void CheckAnswer(std::string_view answer)
{
    while (answer.starts_with("HTTP/1.1 100 Continue\r\n\r\n"))
        answer.remove_prefix(25);
    if (answer.empty())
        return;
    Require(answer.starts_with("HTTP/1.1 "), "an answer without a status line");
    const std::size_t headEnd = answer.find("\r\n\r\n");
    Require(headEnd != std::string_view::npos, "an answer without the end of its headers");
    const std::string_view head = answer.substr(0, headEnd);
    const std::size_t length = head.find("Content-Length: ");
    Require(length != std::string_view::npos, "an answer without its length");
    const std::size_t declared = std::strtoul(std::string(head.substr(length + 16)).c_str(), nullptr, 10);
    Require(answer.size() - headEnd - 4 == declared, "an answer whose body is not the length it declares");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int socket = Connect(Served().Port);
    const std::string answer = Exchange(socket, std::string_view(reinterpret_cast<const char*>(data), size));
    ::close(socket);
    CheckAnswer(answer);
    return 0;
}
