/*
 * Joins the HTTP listener to the call handler and gives the host process direct ways to work on a
 * guest account. The listener passes a request to Serve, which hands it to the handler and wraps
 * the answer; requests that the listener turns down itself take the same way through Refuse. The
 * guest methods bypass HTTP and work on the handler's database, each in one transaction.
 * Constructing the server opens the database, and Start may be called only once.
 */
#include "backend/Server.h"

#include "backend/AccountEndpoints.h"
#include "backend/CallHandler.h"
#include "backend/Clock.h"
#include "backend/Database.h"
#include "backend/Exchange.h"
#include "backend/HttpListener.h"
#include "backend/SaveTableStore.h"
#include "backend/SessionStore.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/server/wire/ServerSaveTableKeys.h"

#include <fmt/format.h>

#include <chrono>
#include <system_error>

namespace Backend {
namespace {

namespace Wire = Quellmark::Server;

constexpr std::string_view DatabaseFile = "server.sqlite3";
// Every connection is served on a thread of its own, so that one that is slow to send holds up no
// other; beyond this many at once, a new connection waits for one to end.
constexpr std::size_t MaxConnections = 256;
// A connection that sends or takes nothing for this long is closed.
constexpr std::chrono::seconds IdleTimeout{5};

void PrepareFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder))
        throw ServerError(fmt::format("The server folder {} cannot be created: {}", folder.string(), error.message()));
    // On POSIX systems this takes all access from group and others, also on a folder that was
    // there before.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 error);
}

// The folder has to exist before the database file can be created in it. A DatabaseError is
// rethrown as ServerError, the type that the other start-up failures use.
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

// What the connection layer refused by itself is still answered in the envelope.
HttpAnswer Envelope(CallAnswer answer)
{
    // The HTTP status is 200 for refusals too; the result code travels in the body.
    return {.Status = 200, .ContentType = std::string(answer.ContentType), .Body = std::move(answer.Body)};
}

HttpLimits LimitsOf(const ServerOptions& options)
{
    HttpLimits limits;
    // The handler gets the same body limit through HandlerOptionsOf, so the two stay in step.
    limits.MaxBodyBytes = options.MaxBodyBytes;
    limits.MaxConnections = MaxConnections;
    limits.IdleTimeout = IdleTimeout;
    return limits;
}

} // namespace

class Server::Impl final
{
public:
    explicit Impl(ServerOptions options)
        : _options(std::move(options))
        , _calls(HandlerOptionsOf(_options), OpenDatabase(_options.Folder))
        , _http(
              LimitsOf(_options), [this](const HttpRequest& request) { return Serve(request); },
              [this](const std::string& path, HttpRefusal refusal) { return Refuse(path, refusal); })
    {}

    // Stops the listener while the handler that its callbacks use still exists.
    ~Impl() { Stop(); }

    void Start()
    {
        if (_started)
            throw ServerError("The server has already been started");
        // Set before anything can fail and not reset by Stop, so neither a failed nor a stopped
        // server can be started again; that takes a new object.
        _started = true;
        // Port and BaseUrl report what Listen returns, not the port asked for. Until then the port
        // is 0, which is also the sign of failure.
        _port = _http.Listen(_options.Host, _options.Port);
        if (_port == 0)
            throw ServerError(fmt::format("The server cannot listen on {}:{}", _options.Host, _options.Port));
        try
        {
            _http.Start();
        }
        catch (const std::system_error& error)
        {
            throw ServerError(fmt::format("The server cannot start its thread: {}", error.what()));
        }
        Engine::Log::Info("[Server] Listening on {}", BaseUrl());
    }

    void Stop() { _http.Stop(); }

    std::uint16_t Port() const { return _port; }

    void PreloadGuestTables(std::string_view deviceId, const std::vector<std::pair<std::string, std::string>>& tables)
    {
        // Every table is checked before the first write, so an unknown key or a table that is not
        // an object leaves the database untouched. Text that is not JSON at all leaves as the
        // parser's own FormatError.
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
            // The account lookup and all tables share one transaction, so a failed write keeps
            // none of them. If a key is listed twice, the later data stays.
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
        // The method returns nothing, so the caller does not learn the token that is issued.
        database.InTransaction(
            [&] { SessionStore::IssueToken(database, AccountEndpoints::GuestAccountOf(database, deviceId, now)); });
    }

    std::string BaseUrl() const { return fmt::format("http://{}:{}", _options.Host, _port); }

private:
    // Takes the time from the handler's clock, so a clock set in the options governs the guest
    // methods as well.
    std::int64_t Now() const { return _calls.Clock().UtcNow().ToUnixMilliseconds(); }

    HttpAnswer Serve(const HttpRequest& request)
    {
        // The one GET that is answered with a page; it goes out as plain HTML, without the
        // envelope. Any other request that is not a POST is refused below.
        if (request.Method == "GET" && request.Path == Wire::ServerEndpoints::AppleAuthStart)
            return {
                .Status = 200, .ContentType = "text/html; charset=utf-8", .Body = AccountEndpoints::AppleStartPage()};
        if (request.Method != "POST")
            return Envelope(_calls.Refuse(request.Path, ResultCode::NotFound, "The request was refused (404)."));
        IncomingCall call;
        call.Path = request.Path;
        call.Body = request.Body;
        // These locals live until Handle has returned, so the call can refer to their text without
        // owning it.
        const std::string appVersion = request.Header("AppVersion");
        const std::string authorization = request.Header("Authorization");
        call.AppVersion = appVersion;
        call.Authorization = authorization;
        return Envelope(_calls.Handle(call));
    }

    // Only an oversized body has a code of its own; any other refusal by the listener is reported
    // as a malformed request.
    HttpAnswer Refuse(const std::string& path, HttpRefusal refusal)
    {
        if (refusal == HttpRefusal::BodyTooLarge)
            return Envelope(_calls.Refuse(path, ResultCode::TooLarge, "The request is too large."));
        return Envelope(_calls.Refuse(path, ResultCode::MalformedRequest, "The request cannot be read."));
    }

    // The order matters. The handler and the listener are built from the options, and the
    // listener, declared after the handler, is destroyed before it, so its callbacks never outlive
    // what they call.
    ServerOptions _options;
    CallHandler _calls;
    HttpListener _http;
    bool _started = false;
    std::uint16_t _port = 0;
};

std::filesystem::path ServerOptions::DefaultConfigFolder()
{
    // A macro from the build, so the path is fixed when the program is compiled.
    return QUELLMARK_GAME_CONFIGS_DIR;
}

ServerOptions InProcessServerOptions(const std::filesystem::path& dataFolder, std::string passphrase,
                                     bool allowLoginByGamerId)
{
    ServerOptions options;
    // With a data folder "data" the database ends up at "data/server/server.sqlite3". Options not
    // set here keep their defaults.
    options.Folder = dataFolder / "server";
    options.Passphrase = std::move(passphrase);
    options.AllowLoginByGamerId = allowLoginByGamerId;
    return options;
}

// Opening the database happens here, so a folder or database failure throws ServerError before
// Start is called.
Server::Server(ServerOptions options)
    : _impl(std::make_unique<Impl>(std::move(options)))
{}

// Defined here because unique_ptr needs the complete Impl to destroy it; doing so also stops the
// server.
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
