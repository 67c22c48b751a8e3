#include "backend/Server.h"

#include "backend/AccountEndpoints.h"
#include "backend/CallHandler.h"
#include "backend/Clock.h"
#include "backend/Database.h"
#include "backend/Exchange.h"
#include "backend/SaveTableStore.h"
#include "backend/SessionStore.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/server/wire/ServerSaveTableKeys.h"

#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include <sys/socket.h>

namespace Backend {
namespace {

namespace Wire = Quellmark::Server;

constexpr std::string_view DatabaseFile = "server.sqlite3";
// Every connection is served on a thread of its own, so that one that is slow to send holds up no
// other; beyond this many at once, a new connection waits for one to end.
constexpr std::size_t MaxConnections = 256;
// A connection that sends nothing for this long is closed.
constexpr std::chrono::seconds ReadTimeout{5};
constexpr std::chrono::seconds WriteTimeout{5};

void PrepareFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder))
        throw ServerError(fmt::format("The server folder {} cannot be created: {}", folder.string(), error.message()));
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 error);
}

std::unique_ptr<Database> OpenDatabase(const std::filesystem::path& folder)
{
    PrepareFolder(folder);
    try
    {
        return std::make_unique<Database>(folder / DatabaseFile);
    }
    catch (const DatabaseError& error)
    {
        throw ServerError(error.what());
    }
}

CallHandlerOptions HandlerOptionsOf(const ServerOptions& options)
{
    CallHandlerOptions handler;
    handler.ContentFolder = options.Folder;
    handler.Passphrase = options.Passphrase;
    handler.AllowLoginByGamerId = options.AllowLoginByGamerId;
    handler.MaxBodyBytes = options.MaxBodyBytes;
    handler.Clock = options.Clock;
    handler.ConfigFolder = options.ConfigFolder;
    return handler;
}

// The connections' threads: one for each connection being served, started when a connection comes
// and none is free, up to MaxConnections, and kept for the next ones.
class ConnectionThreads final : public httplib::TaskQueue
{
public:
    ~ConnectionThreads() override { shutdown(); }

    void enqueue(std::function<void()> connection) override
    {
        std::lock_guard lock(_mutex);
        _waiting.push_back(std::move(connection));
        if (_idle >= _waiting.size() || _threads.size() >= MaxConnections)
            _wake.notify_one();
        else
            _threads.emplace_back([this] { Serve(); });
    }

    void shutdown() override
    {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        for (std::thread& thread : _threads)
            if (thread.joinable())
                thread.join();
    }

private:
    void Serve()
    {
        std::unique_lock lock(_mutex);
        while (true)
        {
            ++_idle;
            _wake.wait(lock, [this] { return _stopping || !_waiting.empty(); });
            --_idle;
            // The connections that came before the stop are still served.
            if (_waiting.empty())
                return;
            std::function<void()> connection = std::move(_waiting.front());
            _waiting.pop_front();
            lock.unlock();
            connection();
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _waiting;
    std::vector<std::thread> _threads;
    std::size_t _idle = 0;
    bool _stopping = false;
};

// Reads the body through the library's content reader, a piece at a time, and stops at the limit
// however the body is sent: a chunked body has no length to refuse it by before it is read.
enum class BodyRead
{
    Whole,
    TooLarge,
    Broken,
};

std::uint64_t DeclaredLength(const httplib::Request& request)
{
    const std::string text = request.get_header_value("Content-Length");
    std::uint64_t length = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    return error == std::errc::result_out_of_range ? UINT64_MAX : length;
}

BodyRead ReadBounded(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader,
                     std::size_t limit, std::string& body)
{
    if (DeclaredLength(request) > limit)
        return BodyRead::TooLarge;
    bool tooLarge = false;
    bool whole = reader([&](const char* data, std::size_t length) {
        if (length > limit - body.size())
        {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    if (tooLarge || response.status == 413)
        return BodyRead::TooLarge;
    return whole ? BodyRead::Whole : BodyRead::Broken;
}

void Send(const CallAnswer& answer, httplib::Response& response)
{
    response.status = 200;
    response.set_content(answer.Body, std::string(answer.ContentType));
}

} // namespace

class Server::Impl final
{
public:
    explicit Impl(ServerOptions options)
        : _options(std::move(options))
        , _calls(HandlerOptionsOf(_options), OpenDatabase(_options.Folder))
    {
        ConfigureHttp();
    }

    ~Impl() { Stop(); }

    void Start()
    {
        if (_started)
            throw ServerError("The server has already been started");
        _started = true;
        int port = _options.Port == 0 ? _http.bind_to_any_port(_options.Host)
                                      : (_http.bind_to_port(_options.Host, _options.Port) ? _options.Port : -1);
        if (port <= 0)
            throw ServerError(fmt::format("The server cannot listen on {}:{}", _options.Host, _options.Port));
        _port = static_cast<std::uint16_t>(port);
        // The library listens with a queue of five: a burst of connections beyond that is dropped and
        // its clients try again only a second later. Listening again lengthens the queue.
        if (_listener >= 0)
            ::listen(_listener, SOMAXCONN);
        _listenEnded = false;
        _thread = std::thread([this] {
            _http.listen_after_bind();
            _listenEnded = true;
        });
        // Until the loop runs, a stop would not reach it; so Start returns only once it does.
        while (!_http.is_running() && !_listenEnded)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Engine::Log::Info("[Server] Listening on {}", BaseUrl());
    }

    void Stop()
    {
        if (!_thread.joinable())
            return;
        _http.stop();
        _thread.join();
    }

    std::uint16_t Port() const { return _port; }

    void PreloadGuestTables(std::string_view deviceId, const std::vector<std::pair<std::string, std::string>>& tables)
    {
        for (const auto& [key, data] : tables)
        {
            if (!Wire::ServerSaveTableKeys::OrderOf(key))
                throw ServerError(fmt::format("There is no save table '{}'", key));
            if (!Engine::JsonValue::Parse(data).IsObject())
                throw ServerError(fmt::format("The save table '{}' does not hold one JSON object", key));
        }
        Database& database = _calls.Data();
        const std::int64_t now = Now();
        database.InTransaction([&] {
            const std::string gamerId = AccountEndpoints::GuestAccountOf(database, deviceId, now);
            for (const auto& [key, data] : tables)
                SaveTableStore::Write(database, gamerId, key, data, now);
        });
    }

    std::string GuestGamerId(std::string_view deviceId)
    {
        Database& database = _calls.Data();
        const std::int64_t now = Now();
        return database.InTransaction([&] { return AccountEndpoints::GuestAccountOf(database, deviceId, now); });
    }

    std::string GuestLanguage(std::string_view deviceId)
    {
        Database& database = _calls.Data();
        const std::int64_t now = Now();
        return database.InTransaction([&] {
            const std::string gamerId = AccountEndpoints::GuestAccountOf(database, deviceId, now);
            Statement select(database, "SELECT language FROM accounts WHERE gamer_id = ?");
            select.Bind(1, gamerId);
            return select.Step() ? select.Text(0) : std::string();
        });
    }

    void ReplaceGuestSession(std::string_view deviceId)
    {
        Database& database = _calls.Data();
        const std::int64_t now = Now();
        database.InTransaction(
            [&] { SessionStore::IssueToken(database, AccountEndpoints::GuestAccountOf(database, deviceId, now)); });
    }

    std::string BaseUrl() const { return fmt::format("http://{}:{}", _options.Host, _port); }

private:
    std::int64_t Now() const { return _calls.Clock().UtcNow().ToUnixMilliseconds(); }

    void ConfigureHttp()
    {
        _http.new_task_queue = [] { return new ConnectionThreads(); };
        _http.set_socket_options([this](int socket) {
            httplib::default_socket_options(socket);
            _listener = socket;
        });
        _http.set_payload_max_length(_options.MaxBodyBytes);
        _http.set_read_timeout(ReadTimeout);
        _http.set_write_timeout(WriteTimeout);
        // One call a connection: the unread rest of a refused body is never read as a request, and no
        // idle connection keeps a thread waiting for its next call.
        _http.set_keep_alive_max_count(1);
        _http.Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& reader) { Serve(request, response, reader); });
        _http.Get(std::string(Wire::ServerEndpoints::AppleAuthStart),
                  [](const httplib::Request&, httplib::Response& response) {
                      response.set_content(AccountEndpoints::AppleStartPage(), "text/html; charset=utf-8");
                  });
        // What the library refuses by itself (a request it cannot read, an unknown method or page) is
        // still answered in the envelope.
        _http.set_error_handler(
            httplib::Server::HandlerWithResponse([this](const httplib::Request& request, httplib::Response& response) {
                std::int32_t code = response.status == 413   ? ResultCode::TooLarge
                                    : response.status == 404 ? ResultCode::NotFound
                                                             : ResultCode::MalformedRequest;
                Send(_calls.Refuse(request.path, code, fmt::format("The request was refused ({}).", response.status)),
                     response);
                return httplib::Server::HandlerResponse::Handled;
            }));
    }

    void Serve(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader)
    {
        std::string body;
        switch (ReadBounded(request, response, reader, _options.MaxBodyBytes, body))
        {
        case BodyRead::Whole: break;
        case BodyRead::TooLarge:
            Send(_calls.Refuse(request.path, ResultCode::TooLarge, "The request is too large."), response);
            return;
        case BodyRead::Broken:
            Send(_calls.Refuse(request.path, ResultCode::MalformedRequest, "The request cannot be read."), response);
            return;
        }
        IncomingCall call;
        call.Path = request.path;
        call.Body = body;
        const std::string appVersion = request.get_header_value("AppVersion");
        const std::string authorization = request.get_header_value("Authorization");
        call.AppVersion = appVersion;
        call.Authorization = authorization;
        Send(_calls.Handle(call), response);
    }

    ServerOptions _options;
    CallHandler _calls;
    httplib::Server _http;
    std::thread _thread;
    std::atomic<bool> _listenEnded = false;
    bool _started = false;
    std::uint16_t _port = 0;
    int _listener = -1;
};

std::filesystem::path ServerOptions::DefaultConfigFolder()
{
    return QUELLMARK_GAME_CONFIGS_DIR;
}

ServerOptions InProcessServerOptions(const std::filesystem::path& dataFolder, std::string passphrase,
                                     bool allowLoginByGamerId)
{
    ServerOptions options;
    options.Folder = dataFolder / "server";
    options.Passphrase = std::move(passphrase);
    options.AllowLoginByGamerId = allowLoginByGamerId;
    return options;
}

Server::Server(ServerOptions options)
    : _impl(std::make_unique<Impl>(std::move(options)))
{}

Server::~Server() = default;

void Server::Start()
{
    _impl->Start();
}

void Server::PreloadGuestTables(std::string_view deviceId,
                                const std::vector<std::pair<std::string, std::string>>& tables)
{
    _impl->PreloadGuestTables(deviceId, tables);
}

std::string Server::GuestGamerId(std::string_view deviceId)
{
    return _impl->GuestGamerId(deviceId);
}

std::string Server::GuestLanguage(std::string_view deviceId)
{
    return _impl->GuestLanguage(deviceId);
}

void Server::ReplaceGuestSession(std::string_view deviceId)
{
    _impl->ReplaceGuestSession(deviceId);
}

void Server::Stop()
{
    _impl->Stop();
}

std::uint16_t Server::Port() const
{
    return _impl->Port();
}

std::string Server::BaseUrl() const
{
    return _impl->BaseUrl();
}

} // namespace Backend
