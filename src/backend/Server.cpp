#include "backend/Server.h"

#include "backend/AccountEndpoints.h"
#include "backend/Clock.h"
#include "backend/Database.h"
#include "backend/GameDataEndpoints.h"
#include "backend/NoticeEndpoints.h"
#include "backend/RemoteSettingsEndpoints.h"
#include "backend/SaveTableStore.h"
#include "backend/ServerContent.h"
#include "backend/ServerV2Endpoints.h"
#include "backend/SessionStore.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "game/server/wire/AesServerPayloadCodec.h"
#include "game/server/wire/ServerEndpointPolicy.h"
#include "game/server/wire/ServerEndpoints.h"
#include "game/server/wire/ServerResponse.h"
#include "game/server/wire/ServerSaveTableKeys.h"

#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <unordered_map>

namespace Backend {
namespace {

namespace Wire = Quellmark::Server;

constexpr std::string_view DatabaseFile = "server.sqlite3";
constexpr std::string_view BearerPrefix = "Bearer ";
// Enough threads for the 36 saves that the client sends at once, each on its own connection.
constexpr std::size_t WorkerThreads = 40;
constexpr int JsonMaxDepth = 64;

struct Route
{
    bool Authenticated = false;
    Handler Handle;
};

std::string_view ShortPath(std::string_view path)
{
    return path.substr(0, 120);
}

void PrepareFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder))
        throw ServerError(fmt::format("The server folder {} cannot be created: {}", folder.string(), error.message()));
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 error);
}

} // namespace

class Server::Impl final : public IRoutes
{
public:
    explicit Impl(ServerOptions options)
        : _options(std::move(options))
        , _clock(_options.Clock ? _options.Clock : std::make_shared<SystemClock>())
        , _codec(CheckedPassphrase(_options.Passphrase))
        , _database(OpenDatabase(_options.Folder))
        , _content(_options.Folder)
        , _account(*_database, _content, *_clock, _options.AllowLoginByGamerId)
        , _gameData(*_database, *_clock)
        , _serverV2(_content)
        , _notice(_content, *_clock)
        , _remoteSettings(_content)
    {
        _account.Register(*this);
        _gameData.Register(*this);
        _serverV2.Register(*this);
        _notice.Register(*this);
        _remoteSettings.Register(*this);
        ConfigureHttp();
    }

    ~Impl() override { Stop(); }

    void Add(std::string_view path, bool authenticated, Handler handler) override
    {
        _routes[std::string(path)] = Route{authenticated, std::move(handler)};
    }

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
        const std::int64_t now = _clock->UtcNow().ToUnixMilliseconds();
        _database->InTransaction([&] {
            const std::string gamerId = AccountEndpoints::GuestAccountOf(*_database, deviceId, now);
            for (const auto& [key, data] : tables)
                SaveTableStore::Write(*_database, gamerId, key, data, now);
        });
    }

    std::string GuestGamerId(std::string_view deviceId)
    {
        const std::int64_t now = _clock->UtcNow().ToUnixMilliseconds();
        return _database->InTransaction([&] { return AccountEndpoints::GuestAccountOf(*_database, deviceId, now); });
    }

    std::string GuestLanguage(std::string_view deviceId)
    {
        const std::int64_t now = _clock->UtcNow().ToUnixMilliseconds();
        return _database->InTransaction([&] {
            const std::string gamerId = AccountEndpoints::GuestAccountOf(*_database, deviceId, now);
            Statement select(*_database, "SELECT language FROM accounts WHERE gamer_id = ?");
            select.Bind(1, gamerId);
            return select.Step() ? select.Text(0) : std::string();
        });
    }

    void ReplaceGuestSession(std::string_view deviceId)
    {
        const std::int64_t now = _clock->UtcNow().ToUnixMilliseconds();
        _database->InTransaction(
            [&] { SessionStore::IssueToken(*_database, AccountEndpoints::GuestAccountOf(*_database, deviceId, now)); });
    }

    std::string BaseUrl() const { return fmt::format("http://{}:{}", _options.Host, _port); }

private:
    static std::string_view CheckedPassphrase(std::string_view passphrase)
    {
        if (passphrase.empty())
            throw ServerError("The server needs the passphrase of the game's cipher");
        return passphrase;
    }

    static std::unique_ptr<Database> OpenDatabase(const std::filesystem::path& folder)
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

    void ConfigureHttp()
    {
        _http.new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads); };
        _http.set_payload_max_length(_options.MaxBodyBytes);
        _http.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request.path, Dispatch(request), response);
        });
        _http.Get(std::string(Wire::ServerEndpoints::AppleAuthStart),
                  [](const httplib::Request&, httplib::Response& response) {
                      response.set_content(AccountEndpoints::AppleStartPage(), "text/html; charset=utf-8");
                  });
        // What the library refuses by itself (a body over the limit, a request it cannot read, an
        // unknown method or page) is still answered in the envelope.
        _http.set_error_handler(
            httplib::Server::HandlerWithResponse([this](const httplib::Request& request, httplib::Response& response) {
                std::int32_t code = response.status == 413   ? ResultCode::TooLarge
                                    : response.status == 404 ? ResultCode::NotFound
                                                             : ResultCode::MalformedRequest;
                Answer(request.path,
                       Reply::Refusal(code, fmt::format("The request was refused ({}).", response.status)), response);
                return httplib::Server::HandlerResponse::Handled;
            }));
    }

    Reply Dispatch(const httplib::Request& http)
    {
        auto route = _routes.find(http.path);
        if (route == _routes.end())
            return Reply::Refusal(ResultCode::NotFound, "There is no such call.");
        try
        {
            Request request;
            request.Path = http.path;
            request.AppVersion = http.get_header_value("AppVersion");
            request.Body = ReadBody(http);
            if (route->second.Authenticated)
                if (std::optional<Reply> refusal = Authenticate(http, request))
                    return *refusal;
            return route->second.Handle(request);
        }
        catch (const MalformedRequestError& error)
        {
            Engine::Log::Debug("[Server] {} refused: {}", ShortPath(http.path), error.what());
            return Reply::Refusal(ResultCode::MalformedRequest, "The request cannot be read.");
        }
        catch (const std::exception& error)
        {
            Engine::Log::Error("[Server] {} failed: {}", ShortPath(http.path), error.what());
            return Reply::Refusal(ResultCode::InternalError, "The server could not handle the request.");
        }
    }

    Engine::JsonObject ReadBody(const httplib::Request& http) const
    {
        std::string text = _codec.DecodeRequest(http.path, http.body, _options.MaxBodyBytes);
        if (text.empty())
            throw MalformedRequestError("The body is empty or cannot be deciphered");
        Engine::JsonValue body;
        try
        {
            body = Engine::JsonValue::Parse(text, JsonMaxDepth);
        }
        catch (const Engine::FormatError& error)
        {
            throw MalformedRequestError(error.what());
        }
        if (!body.IsObject())
            throw MalformedRequestError("The body is not a JSON object");
        return std::move(body.AsObject());
    }

    // A missing, unknown or replaced token is 9997, and a banned account 101 or 601.
    std::optional<Reply> Authenticate(const httplib::Request& http, Request& request)
    {
        std::string header = http.get_header_value("Authorization");
        std::string_view token = header;
        if (!token.starts_with(BearerPrefix) || token.size() == BearerPrefix.size())
            return Reply::Refusal(ResultCode::SessionExpired, "The call needs a session.");
        token.remove_prefix(BearerPrefix.size());
        std::optional<std::string> gamerId =
            _database->InTransaction([&] { return SessionStore::GamerIdOfToken(*_database, token); });
        if (!gamerId)
            return Reply::Refusal(ResultCode::SessionExpired, "The session is unknown or has been replaced.");
        if (std::optional<std::int32_t> ban = _content.BanCode(*gamerId))
            return Reply::Refusal(*ban, "This account is banned.");
        request.GamerId = std::move(*gamerId);
        return std::nullopt;
    }

    void Answer(const std::string& path, const Reply& reply, httplib::Response& response) const
    {
        Engine::DateTime now = _clock->UtcNow();
        Wire::UntypedServerResponse envelope;
        envelope.Code = reply.Code;
        envelope.Message = reply.Message;
        envelope.HasError = reply.HasError;
        envelope.UtcTime = now.ToUnixMilliseconds();
        envelope.UtcTimeString = now.ToIsoString();
        if (!reply.Data.IsNull())
            envelope.Data = reply.Data;
        Engine::Log::Debug("[Server] {} answered with code {}", ShortPath(path), reply.Code);

        bool enciphered = Wire::ServerEndpointPolicy::ShouldEncrypt(std::string_view(path));
        response.status = 200;
        response.set_content(_codec.EncodeResponse(std::string_view(path), Engine::ToJsonText(envelope)),
                             enciphered ? "text/plain" : "application/json");
    }

    ServerOptions _options;
    std::shared_ptr<const IClock> _clock;
    Wire::AesServerPayloadCodec _codec;
    std::unique_ptr<Database> _database;
    ServerContent _content;
    AccountEndpoints _account;
    GameDataEndpoints _gameData;
    ServerV2Endpoints _serverV2;
    NoticeEndpoints _notice;
    RemoteSettingsEndpoints _remoteSettings;
    std::unordered_map<std::string, Route> _routes;
    httplib::Server _http;
    std::thread _thread;
    std::atomic<bool> _listenEnded = false;
    bool _started = false;
    std::uint16_t _port = 0;
};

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
