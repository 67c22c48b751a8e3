#include "backend/HttpListener.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Backend {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t ReadPiece = 64 * 1024;
// After an answer, what the client still sends is read and dropped for a moment, so that closing with
// unread bytes does not reset the connection before the client has read the answer.
constexpr std::chrono::milliseconds DrainTime{1000};
constexpr std::size_t MaxDrainBytes = 4 * 1024 * 1024;
// How long the acceptor waits when it cannot take a connection for want of descriptors.
constexpr std::chrono::milliseconds OutOfDescriptorsWait{100};
// A chunk's size line, with any extensions.
constexpr std::size_t MaxChunkLine = 1024;

std::string_view ReasonOf(int status)
{
    switch (status)
    {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    default: return "Unknown";
    }
}

// The end of a wait: the time left until the nearer of the idle time-out and the deadline.
int PollTimeout(std::chrono::milliseconds idle, Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::int64_t>(0, std::min(idle, left).count()));
}

// The time left until the nearer of the two, none when both have passed.
int PollTimeout(Clock::time_point idleEnd, Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(std::min(idleEnd, deadline) - Clock::now());
    return static_cast<int>(std::max<std::int64_t>(0, left.count()));
}

// A line for the log, dropped when there is no memory to write it: the server runs short, and goes on.
template <typename... Args>
void LogUnlessShort(Engine::LogLevel level, fmt::format_string<Args...> format, Args&&... arguments)
{
    try
    {
        Engine::Log::Write(level, fmt::format(format, std::forward<Args>(arguments)...));
    }
    catch (const std::bad_alloc&)
    {}
}

// A connection as it was taken, with when: its idle time and its request's time count from then,
// the time it waited for a thread included.
struct Accepted
{
    int Socket = -1;
    Clock::time_point At;
    // When it was first seen with something to read: what it sent came then at the latest.
    Clock::time_point HeardAt;
};

// One connection's socket, read through a buffer of what came before the body.
class Connection final
{
public:
    Connection(const Accepted& accepted, const HttpLimits& limits, const std::atomic<bool>& stopping)
        : _socket(accepted.Socket)
        , _limits(limits)
        , _stopping(stopping)
        , _deadline(Clock::time_point::max())
        , _requestDeadline(accepted.At + limits.RequestTimeout)
        , _heardAt(accepted.HeardAt)
    {}

    // More bytes into the buffer; false when the peer is gone, silent too long, past the request's time,
    // or the server stops.
    bool Fill(std::size_t atMost = ReadPiece)
    {
        if (_stopping || Clock::now() >= _requestDeadline)
            return false;
        pollfd wait{_socket, POLLIN, 0};
        // What came while the connection waited for a thread is read at once, however long it waited.
        if (::poll(&wait, 1, PollTimeout(_heardAt + _limits.IdleTimeout, _requestDeadline)) <= 0 || _stopping)
            return false;
        char piece[ReadPiece];
        ssize_t read = ::recv(_socket, piece, std::min(atMost, sizeof piece), 0);
        if (read <= 0)
            return false;
        // What waited in the socket while the connection waited for a thread came when it was first seen
        // with something to read, which its idle time counts from.
        if (std::exchange(_readBefore, true))
            _heardAt = Clock::now();
        _buffer.append(piece, static_cast<std::size_t>(read));
        return true;
    }

    // The header block, without its closing empty line; none when it did not come whole. `tooLarge`
    // tells a block that passed the limit, `bareLineFeed` one whose lines end in a line feed alone, which
    // would otherwise wait for an end that never comes.
    std::optional<std::string> ReadHeaderBlock(bool& tooLarge, bool& bareLineFeed)
    {
        std::size_t searched = 0;
        while (true)
        {
            std::size_t end = _buffer.find("\r\n\r\n", searched > 3 ? searched - 3 : 0);
            const std::size_t scanned = end == std::string::npos ? _buffer.size() : end;
            for (std::size_t at = _buffer.find('\n', searched); at < scanned; at = _buffer.find('\n', at + 1))
                if (at == 0 || _buffer[at - 1] != '\r')
                {
                    bareLineFeed = true;
                    return std::nullopt;
                }
            if (end != std::string::npos && end + 4 <= _limits.MaxHeaderBytes)
            {
                std::string block = _buffer.substr(0, end);
                _buffer.erase(0, end + 4);
                return block;
            }
            if (_buffer.size() >= _limits.MaxHeaderBytes)
            {
                tooLarge = true;
                return std::nullopt;
            }
            searched = _buffer.size();
            if (!Fill(_limits.MaxHeaderBytes - _buffer.size()))
                return std::nullopt;
        }
    }

    bool ReadExactly(std::size_t count, std::string& into)
    {
        while (_buffer.size() < count)
            if (!Fill(std::min(ReadPiece, count - _buffer.size())))
                return false;
        into.append(_buffer, 0, count);
        _buffer.erase(0, count);
        return true;
    }

    std::optional<std::string> ReadLine(std::size_t limit)
    {
        std::size_t searched = 0;
        while (true)
        {
            std::size_t end = _buffer.find("\r\n", searched > 0 ? searched - 1 : 0);
            const std::size_t feed = _buffer.find('\n', searched);
            if (feed != std::string::npos && (feed == 0 || _buffer[feed - 1] != '\r'))
                return std::nullopt;
            if (end != std::string::npos)
            {
                std::string line = _buffer.substr(0, end);
                _buffer.erase(0, end + 2);
                return line;
            }
            if (_buffer.size() > limit)
                return std::nullopt;
            searched = _buffer.size();
            if (!Fill(limit + 2 - _buffer.size()))
                return std::nullopt;
        }
    }

    // Writes everything, or gives up when the client takes nothing for the idle time-out or the
    // answer passes its time.
    bool Write(std::string_view bytes)
    {
        while (!bytes.empty())
        {
            pollfd wait{_socket, POLLOUT, 0};
            if (::poll(&wait, 1, PollTimeout(_limits.IdleTimeout, _deadline)) <= 0)
                return false;
            ssize_t sent = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                continue;
            if (sent <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    void StartAnswer() { _deadline = Clock::now() + _limits.AnswerTimeout; }

    // Ends the sending side and reads what the client still sends for a moment before the socket is closed.
    void Drain()
    {
        ::shutdown(_socket, SHUT_WR);
        const auto until = Clock::now() + DrainTime;
        std::size_t drained = 0;
        char piece[ReadPiece];
        while (drained < MaxDrainBytes)
        {
            pollfd wait{_socket, POLLIN, 0};
            if (::poll(&wait, 1, PollTimeout(DrainTime, until)) <= 0)
                return;
            ssize_t read = ::recv(_socket, piece, sizeof piece, 0);
            if (read <= 0)
                return;
            drained += static_cast<std::size_t>(read);
        }
    }

private:
    int _socket;
    const HttpLimits& _limits;
    const std::atomic<bool>& _stopping;
    Clock::time_point _deadline;
    Clock::time_point _requestDeadline;
    Clock::time_point _heardAt;
    bool _readBefore = false;
    std::string _buffer;
};

// Parses the block; false for one that is not a request.
bool ParseHead(const std::string& block, HttpRequest& request)
{
    std::size_t lineEnd = block.find("\r\n");
    std::string_view line = std::string_view(block).substr(0, lineEnd);
    std::size_t first = line.find(' ');
    std::size_t second = first == line.npos ? line.npos : line.find(' ', first + 1);
    if (first == 0 || second == line.npos || line.find(' ', second + 1) != line.npos)
        return false;
    std::string_view target = line.substr(first + 1, second - first - 1);
    if (!line.substr(second + 1).starts_with("HTTP/1.") || !target.starts_with('/'))
        return false;
    request.Method = std::string(line.substr(0, first));
    request.Path = std::string(target.substr(0, target.find('?')));
    while (lineEnd != std::string::npos)
    {
        std::size_t start = lineEnd + 2;
        lineEnd = block.find("\r\n", start);
        std::string_view header =
            std::string_view(block).substr(start, lineEnd == block.npos ? block.npos : lineEnd - start);
        std::size_t colon = header.find(':');
        if (colon == 0 || colon == header.npos || Engine::Utf8::Trim(header.substr(0, colon)).size() != colon)
            return false;
        request.Headers.emplace_back(header.substr(0, colon), Engine::Utf8::Trim(header.substr(colon + 1)));
    }
    return true;
}

enum class BodyRead
{
    Whole,
    TooLarge,
    Broken,
};

BodyRead ReadChunked(Connection& connection, std::size_t limit, std::string& body)
{
    while (true)
    {
        std::optional<std::string> line = connection.ReadLine(MaxChunkLine);
        if (!line)
            return BodyRead::Broken;
        std::string_view digits = Engine::Utf8::Trim(std::string_view(*line).substr(0, line->find(';')));
        std::uint64_t size = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
        if (error == std::errc::result_out_of_range)
            return BodyRead::TooLarge;
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            return BodyRead::Broken;
        if (size == 0)
            break;
        if (size > limit - body.size())
            return BodyRead::TooLarge;
        std::string crlf;
        if (!connection.ReadExactly(static_cast<std::size_t>(size), body) || !connection.ReadExactly(2, crlf) ||
            crlf != "\r\n")
            return BodyRead::Broken;
    }
    // The trailer, if any, up to its empty line.
    for (std::size_t lines = 0; lines < 64; ++lines)
    {
        std::optional<std::string> line = connection.ReadLine(MaxChunkLine);
        if (!line)
            return BodyRead::Broken;
        if (line->empty())
            return BodyRead::Whole;
    }
    return BodyRead::Broken;
}

std::string AnswerText(const HttpAnswer& answer)
{
    std::string text = fmt::format("HTTP/1.1 {} {}\r\n", answer.Status, ReasonOf(answer.Status));
    if (!answer.ContentType.empty())
        text += fmt::format("Content-Type: {}\r\n", answer.ContentType);
    text += fmt::format("Content-Length: {}\r\nConnection: close\r\n\r\n", answer.Body.size());
    return text;
}

} // namespace

std::string HttpRequest::Header(std::string_view name) const
{
    for (const auto& [key, value] : Headers)
        if (Engine::Utf8::EqualsIgnoreCase(key, name))
            return value;
    return {};
}

class HttpListener::Impl final
{
public:
    Impl(HttpLimits limits, Handler handler, Refuser refuse, ThreadStarter startThread)
        : _limits(limits)
        , _handler(std::move(handler))
        , _refuse(std::move(refuse))
        , _startThread(startThread ? std::move(startThread)
                                   : [](std::function<void()> work) { return std::thread(std::move(work)); })
    {}

    ~Impl()
    {
        Stop();
        if (_listener >= 0)
            ::close(_listener);
        for (int end : _wake)
            if (end >= 0)
                ::close(end);
    }

    std::uint16_t Listen(const std::string& host, std::uint16_t port)
    {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
            return 0;
        for (addrinfo* address = found; address && _listener < 0; address = address->ai_next)
        {
            int socket = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
            if (socket < 0)
                continue;
            int yes = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            if (::bind(socket, address->ai_addr, address->ai_addrlen) == 0 && ::listen(socket, SOMAXCONN) == 0)
                _listener = socket;
            else
                ::close(socket);
        }
        ::freeaddrinfo(found);
        if (_listener < 0)
            return 0;
        sockaddr_storage bound{};
        socklen_t length = sizeof bound;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&bound), &length);
        if (bound.ss_family == AF_INET6)
            return ntohs(reinterpret_cast<const sockaddr_in6&>(bound).sin6_port);
        return ntohs(reinterpret_cast<const sockaddr_in&>(bound).sin_port);
    }

    void Start()
    {
        if (::pipe2(_wake, O_CLOEXEC) != 0)
            _wake[0] = _wake[1] = -1;
        _acceptor = std::thread([this] { Accept(); });
    }

    void Stop()
    {
        if (!_acceptor.joinable())
            return;
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            // Connections still sending their request are dropped; the calls in progress go on.
            for (const auto& [socket, handling] : _open)
                if (!*handling)
                    ::shutdown(socket, SHUT_RDWR);
            for (const Accepted& connection : _waiting)
                ::close(connection.Socket);
            _waiting.clear();
        }
        if (_wake[1] >= 0)
            (void)!::write(_wake[1], "x", 1);
        _acceptor.join();
        ::close(_listener);
        _listener = -1;
        _work.notify_all();
        std::unique_lock lock(_mutex);
        if (!_idle.wait_for(lock, _limits.StopGrace, [this] { return _open.empty(); }))
            for (const auto& [socket, handling] : _open)
                ::shutdown(socket, SHUT_RDWR);
        lock.unlock();
        for (std::thread& thread : _threads)
            thread.join();
        _threads.clear();
    }

private:
    // Takes the connections and watches those that have sent nothing yet, so that a silent one holds no
    // thread: a connection goes to a thread once it has something to read, and is closed when it has been
    // silent for the idle time-out since it came.
    void Accept()
    {
        std::vector<Accepted> silent;
        Clock::time_point listenAgainAt{};
        std::vector<pollfd> waits;
        while (!_stopping)
        {
            try
            {
                if (!AcceptOnce(silent, listenAgainAt, waits))
                    break;
            }
            catch (const std::bad_alloc&)
            {
                // Out of memory for the list of those watched: a moment's wait, as for descriptors.
                std::this_thread::sleep_for(OutOfDescriptorsWait);
            }
        }
        for (const Accepted& connection : silent)
            ::close(connection.Socket);
    }

    // One wait of the acceptor and what came of it; false when it is to end.
    bool AcceptOnce(std::vector<Accepted>& silent, Clock::time_point& listenAgainAt, std::vector<pollfd>& waits)
    {
        auto now = Clock::now();
        std::erase_if(silent, [&](const Accepted& connection) {
            if (now - connection.At < _limits.IdleTimeout)
                return false;
            ::close(connection.Socket);
            return true;
        });
        const bool listening = now >= listenAgainAt;
        waits.clear();
        waits.push_back({_wake[0], POLLIN, 0});
        waits.push_back({listening ? _listener : -1, POLLIN, 0});
        for (const Accepted& connection : silent)
            waits.push_back({connection.Socket, POLLIN, 0});
        Clock::time_point until = listening ? Clock::time_point::max() : listenAgainAt;
        if (!silent.empty())
            until = std::min(until, silent.front().At + _limits.IdleTimeout);
        if (_wake[0] < 0)
            until = std::min(until, now + OutOfDescriptorsWait);
        const int timeout = until == Clock::time_point::max() ? -1 : WaitUntil(until);
        if (::poll(waits.data(), waits.size(), timeout) < 0 && errno != EINTR)
            return false;
        if (_stopping)
            return false;
        std::vector<Accepted> heard;
        // Made room for first, so that no connection leaves the watched ones unless it is handed on.
        heard.reserve(silent.size());
        std::size_t kept = 0;
        const auto heardAt = Clock::now();
        for (std::size_t i = 0; i < silent.size(); ++i)
            if (waits[i + 2].revents != 0)
                heard.push_back({silent[i].Socket, silent[i].At, heardAt});
            else
                silent[kept++] = silent[i];
        silent.resize(kept);
        if (!heard.empty())
            Hand(heard);
        if (!listening || !(waits[1].revents & POLLIN))
            return true;
        int socket = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
        {
            // Out of descriptors or memory, the connection stays queued and the listener stays
            // readable: a moment's wait, or the stop, rather than a spin on it.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                listenAgainAt = Clock::now() + OutOfDescriptorsWait;
            return true;
        }
        if (silent.size() + Waiting() >= _limits.MaxWaiting)
        {
            // The one that has been silent longest makes room; with none silent, every one waits for a
            // thread with its request, and the new one is turned away.
            if (silent.empty())
            {
                ::close(socket);
                return true;
            }
            ::close(silent.front().Socket);
            silent.erase(silent.begin());
        }
        Watch(silent, socket);
        return true;
    }

    // Watches a connection just taken; one that finds no memory to be watched in is closed.
    static void Watch(std::vector<Accepted>& silent, int socket)
    {
        try
        {
            silent.push_back({socket, Clock::now(), {}});
        }
        catch (const std::bad_alloc&)
        {
            ::close(socket);
        }
    }

    static int WaitUntil(Clock::time_point until)
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, 60'000));
    }

    std::size_t Waiting()
    {
        std::lock_guard lock(_mutex);
        return _waiting.size();
    }

    // Gives the connections that have something to read to the threads.
    void Hand(const std::vector<Accepted>& heard)
    {
        std::lock_guard lock(_mutex);
        for (const Accepted& connection : heard)
        {
            if (_stopping)
            {
                ::close(connection.Socket);
                continue;
            }
            try
            {
                _waiting.push_back(connection);
            }
            catch (const std::bad_alloc&)
            {
                // No memory to queue it: closed unanswered, as a connection lost on the way.
                ::close(connection.Socket);
                continue;
            }
            if (_idleThreads >= _waiting.size() || _threads.size() >= _limits.MaxConnections || !StartWorker())
                _work.notify_one();
        }
    }

    // False when the system has no thread to give (the process's limit, or its memory): the connection then
    // waits for a thread that serves to end its call, and with none it is closed.
    bool StartWorker()
    {
        try
        {
            _threads.reserve(_threads.size() + 1);
            _threads.push_back(_startThread([this] { Work(); }));
            _threadsShort = false;
            return true;
        }
        catch (const std::exception& error)
        {
            // The system's limit on threads (std::system_error) or its memory (std::bad_alloc).
            if (!std::exchange(_threadsShort, true))
                LogUnlessShort(Engine::LogLevel::Warning,
                               "[Server] A thread cannot be started ({}); connections wait for one that serves.",
                               error.what());
        }
        if (_threads.empty())
        {
            ::close(_waiting.back().Socket);
            _waiting.pop_back();
        }
        return false;
    }

    void Work()
    {
        std::unique_lock lock(_mutex);
        while (true)
        {
            ++_idleThreads;
            _work.wait(lock, [this] { return _stopping || !_waiting.empty(); });
            --_idleThreads;
            if (_stopping)
                return;
            const Accepted accepted = _waiting.front();
            const int socket = accepted.Socket;
            _waiting.pop_front();
            std::shared_ptr<std::atomic<bool>> handling;
            try
            {
                handling = std::make_shared<std::atomic<bool>>(false);
                _open.emplace(socket, handling);
            }
            catch (const std::bad_alloc&)
            {
                // No memory to count it among the open ones, which a stop waits for: closed unanswered.
                ::close(socket);
                continue;
            }
            lock.unlock();
            ServeToTheEnd(accepted, *handling);
            lock.lock();
            _open.erase(socket);
            ::close(socket);
            if (_open.empty())
                _idle.notify_all();
        }
    }

    // A call that cannot be finished, for want of memory above all, ends with its connection closed
    // unanswered, as one lost on the way: the database holds the whole of what it did or none of it, and
    // the client sends it again. The thread goes on to the next.
    void ServeToTheEnd(const Accepted& accepted, std::atomic<bool>& handling)
    {
        try
        {
            Serve(accepted, handling);
        }
        catch (const std::exception& error)
        {
            LogUnlessShort(Engine::LogLevel::Error, "[Server] A call could not be answered: {}", error.what());
        }
    }

    void Serve(const Accepted& accepted, std::atomic<bool>& handling)
    {
        Connection connection(accepted, _limits, _stopping);
        bool tooLarge = false;
        bool bareLineFeed = false;
        std::optional<std::string> block = connection.ReadHeaderBlock(tooLarge, bareLineFeed);
        if (!block)
        {
            if (tooLarge)
                Answer(connection, {.Status = 431, .ContentType = "text/plain", .Body = "The headers are too large."});
            else if (bareLineFeed)
                Answer(connection, _refuse({}, HttpRefusal::Unreadable));
            return;
        }
        HttpRequest request;
        if (!ParseHead(*block, request))
            return Answer(connection, _refuse(request.Path, HttpRefusal::Unreadable));
        switch (ReadBody(connection, request))
        {
        case BodyRead::Whole: break;
        case BodyRead::TooLarge: return Answer(connection, _refuse(request.Path, HttpRefusal::BodyTooLarge));
        case BodyRead::Broken:
            if (_stopping)
                return;
            return Answer(connection, _refuse(request.Path, HttpRefusal::Unreadable));
        }
        {
            // From here the call is in progress: a stop waits for its answer.
            std::lock_guard lock(_mutex);
            if (_stopping)
                return;
            handling = true;
        }
        Answer(connection, _handler(request));
    }

    BodyRead ReadBody(Connection& connection, HttpRequest& request)
    {
        const std::string encoding = request.Header("Transfer-Encoding");
        const std::string declared = request.Header("Content-Length");
        // Two lengths that differ leave the body's end to whoever reads it: the request is refused.
        for (const auto& [name, value] : request.Headers)
            if (Engine::Utf8::EqualsIgnoreCase(name, "Content-Length") && value != declared)
                return BodyRead::Broken;
        std::uint64_t length = 0;
        if (encoding.empty())
        {
            auto [end, error] = std::from_chars(declared.data(), declared.data() + declared.size(), length);
            if (error == std::errc::result_out_of_range)
                return BodyRead::TooLarge;
            if (!declared.empty() && (error != std::errc() || end != declared.data() + declared.size()))
                return BodyRead::Broken;
            if (length > _limits.MaxBodyBytes)
                return BodyRead::TooLarge;
        }
        else if (!Engine::Utf8::EqualsIgnoreCase(encoding, "chunked"))
            return BodyRead::Broken;
        if ((length > 0 || !encoding.empty()) &&
            Engine::Utf8::EqualsIgnoreCase(request.Header("Expect"), "100-continue") &&
            !connection.Write("HTTP/1.1 100 Continue\r\n\r\n"))
            return BodyRead::Broken;
        if (!encoding.empty())
            return ReadChunked(connection, _limits.MaxBodyBytes, request.Body);
        return connection.ReadExactly(static_cast<std::size_t>(length), request.Body) ? BodyRead::Whole
                                                                                      : BodyRead::Broken;
    }

    void Answer(Connection& connection, const HttpAnswer& answer)
    {
        connection.StartAnswer();
        if (connection.Write(AnswerText(answer)) && connection.Write(answer.Body))
            connection.Drain();
    }

    const HttpLimits _limits;
    const Handler _handler;
    const Refuser _refuse;
    const ThreadStarter _startThread;
    int _listener = -1;
    int _wake[2] = {-1, -1};
    std::thread _acceptor;
    std::atomic<bool> _stopping = false;

    std::mutex _mutex;
    std::condition_variable _work;
    std::condition_variable _idle;
    // Connections that have something to read and wait for a thread, first come first.
    std::deque<Accepted> _waiting;
    std::vector<std::thread> _threads;
    std::size_t _idleThreads = 0;
    bool _threadsShort = false;
    std::map<int, std::shared_ptr<std::atomic<bool>>> _open;
};

HttpListener::HttpListener(HttpLimits limits, Handler handler, Refuser refuse, ThreadStarter startThread)
    : _impl(std::make_unique<Impl>(limits, std::move(handler), std::move(refuse), std::move(startThread)))
{}

HttpListener::~HttpListener() = default;

std::uint16_t HttpListener::Listen(const std::string& host, std::uint16_t port)
{
    return _impl->Listen(host, port);
}

void HttpListener::Start()
{
    _impl->Start();
}

void HttpListener::Stop()
{
    _impl->Stop();
}

} // namespace Backend
