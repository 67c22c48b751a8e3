/*
 * Turns one incoming call into an enveloped answer. The path picks a route, the body is
 * deciphered, bounded and parsed, the bearer token is resolved to an account where the route asks
 * for one, and the route's handler runs. Refusals and handler replies alike go through Answer,
 * which stamps the time and enciphers by path. Routes are registered from the constructor and
 * looked up without a lock, so one added while calls run would race with them.
 */
#include "backend/CallHandler.h"

#include "backend/AccountEndpoints.h"
#include "backend/ArkEndpoints.h"
#include "backend/Clock.h"
#include "backend/CouponEndpoints.h"
#include "backend/Database.h"
#include "backend/Exchange.h"
#include "backend/GameDataEndpoints.h"
#include "backend/HordeEndpoints.h"
#include "backend/LuckyMinionEndpoints.h"
#include "backend/MailEndpoints.h"
#include "backend/NoticeEndpoints.h"
#include "backend/OperationStore.h"
#include "backend/RankingEndpoints.h"
#include "backend/RemoteSettingsEndpoints.h"
#include "backend/RunBounds.h"
#include "backend/Server.h"
#include "backend/ServerContent.h"
#include "backend/ServerV2Endpoints.h"
#include "backend/SessionStore.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "game/server/wire/AesServerPayloadCodec.h"
#include "game/server/wire/ServerEndpointPolicy.h"
#include "game/server/wire/ServerResponse.h"

#include <fmt/format.h>

#include <optional>
#include <unordered_map>

namespace Backend {
namespace {

// Stands in the envelope where a reply's data text goes; no call's data holds a control character
// unescaped, so the mark's escaped text is found once, in its place.
constexpr std::string_view DataMark = "\x01"
                                      "data"
                                      "\x01";

namespace Wire = Quellmark::Server;

// The space belongs to the prefix, and the match is case-sensitive: "Bearer" alone and "bearer x"
// are both refused.
constexpr std::string_view BearerPrefix = "Bearer ";
constexpr int JsonMaxDepth = 64;
// The most values that a body may hold, far more than any call takes: a receive of every mail names at
// most 200, a balance request the game's 122 tables, and a save's records are texts. A value is built
// in memory at many times its size, so a body of 4 MB of bare numbers took the server over 400 MB for
// each call that sent one, session or none, and a few dozen at once the machine's memory.
constexpr std::size_t MaxBodyValues = 16 * 1024;

// The marks outside strings that open a value or a list of them, one or more for every value but the
// last of each list: counted without building anything.
std::size_t ValueMarksIn(std::string_view text)
{
    // For {"a":[1,2],"b":"x,y"} the count is 4: the brace, the bracket and two commas. The comma
    // within "x,y" is text and does not count.
    std::size_t marks = 0;
    bool inString = false;
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        const char c = text[at];
        if (inString)
        {
            // Steps over the escaped character, so that \" does not end the string. A backslash at
            // the very end of the text merely ends the loop.
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == ',' || c == '[' || c == '{')
            ++marks;
    }
    return marks;
}

struct Route
{
    // When set, the handler runs only after Authenticate has filled the request's GamerId;
    // otherwise GamerId is left as it was made.
    bool Authenticated = false;
    Handler Handle;
};

// The caller chooses the path, so a log line takes at most 120 bytes of it. The result is a view
// into the path and must not outlive it.
std::string_view ShortPath(std::string_view path)
{
    return path.substr(0, 120);
}

// Called from the initializer list, so that an empty passphrase ends the construction before the
// codec is made from it.
std::string_view CheckedPassphrase(std::string_view passphrase)
{
    if (passphrase.empty())
        throw ServerError("The server needs the passphrase of the game's cipher");
    return passphrase;
}

} // namespace

// Is itself the route table that the endpoint families register with, and owns the database,
// content, clock and bounds from which they are built.
class CallHandler::Impl final : public IRoutes
{
public:
    // The later members read _options, since the parameter has been moved from by then. Options
    // without a clock get the system's.
    Impl(CallHandlerOptions options, std::unique_ptr<Database> database)
        : _options(std::move(options))
        , _clock(_options.Clock ? _options.Clock : std::make_shared<SystemClock>())
        , _codec(CheckedPassphrase(_options.Passphrase))
        , _database(std::move(database))
        , _content(_options.ContentFolder, _options.ConfigFolder)
        , _bounds(_content)
        , _operations(*_database, *_clock)
        , _account(*_database, _content, *_clock, _options.AllowLoginByGamerId)
        , _gameData(*_database, *_clock, _options.MaxBodyBytes)
        , _serverV2(_content)
        , _notice(_content, *_clock)
        , _remoteSettings(_content)
        , _coupon(*_database, _content, *_clock)
        , _ranking(*_database, *_clock, _bounds)
        , _mail(*_database, _content, *_clock)
        , _horde(*_database, *_clock, _content, _bounds)
        , _ark(*_database, *_clock)
        , _luckyMinion(*_database, *_clock)
    {
        // The tables by whose rows the calls are answered, kept from the start so that a server out of
        // descriptors still answers by them.
        _content.Preload({"HordeTierRewardConfigs", "HordeCombatSettingsConfigs", "HordeWaveConfigs",
                          "HordeStageConfigs", "WaveConfigs"});
        // Registering calls back into Add and AddOperation, so it waits for the constructor's
        // body, when _routes, the last member, exists.
        _account.Register(*this);
        _gameData.Register(*this);
        _serverV2.Register(*this);
        _notice.Register(*this);
        _remoteSettings.Register(*this);
        _coupon.Register(*this);
        _ranking.Register(*this);
        _mail.Register(*this);
        _horde.Register(*this);
        _ark.Register(*this);
        _luckyMinion.Register(*this);
    }

    void Add(std::string_view path, bool authenticated, Handler handler) override
    {
        // A path added twice keeps the later handler, without an error.
        _routes[std::string(path)] = Route{authenticated, std::move(handler)};
    }

    void AddOperation(std::string_view path, std::string_view idField, Handler handler) override
    {
        // The lambda outlives this call, so it owns the field's name as a string; a captured view
        // could be left dangling. The store receives the handler itself and answers in its place.
        Add(path, true, [this, idField = std::string(idField), handler = std::move(handler)](const Request& request) {
            return _operations.Run(request, idField, handler);
        });
    }

    CallAnswer Handle(const IncomingCall& call) { return Answer(call.Path, Dispatch(call)); }

    CallAnswer Answer(std::string_view path, Reply reply) const
    {
        Engine::DateTime now = _clock->UtcNow();
        Wire::UntypedServerResponse envelope;
        envelope.Code = reply.Code;
        envelope.Message = reply.Message;
        envelope.HasError = reply.HasError;
        envelope.UtcTime = now.ToUnixMilliseconds();
        envelope.UtcTimeString = now.ToIsoString();
        // DataText is already serialised, and as a string value it would be escaped a second time.
        // The mark holds its place until the splice below. DataText takes precedence over Data.
        if (!reply.DataText.empty())
            envelope.Data = Engine::JsonValue(std::string(DataMark));
        else if (!reply.Data.IsNull())
            envelope.Data = reply.Data;
        Engine::Log::Debug("[Server] {} answered with code {}", ShortPath(path), reply.Code);

        // The path alone decides, so a refusal is enciphered just as a successful answer of the
        // same call would be.
        bool enciphered = Wire::ServerEndpointPolicy::ShouldEncrypt(path);
        std::string text = Engine::ToJsonText(envelope);
        if (!reply.DataText.empty())
        {
            // Searched for in its serialised form, quotes included, so that the quotes disappear
            // together with the mark.
            const std::string mark = Engine::JsonValue(std::string(DataMark)).ToText();
            const std::size_t at = text.find(mark);
            // With the envelope's text as head, mark and tail, the head is inserted before the
            // data and the tail appended after it, which gives head, data, tail without copying
            // the data into the envelope's string.
            reply.DataText.insert(0, text, 0, at).append(text, at + mark.size());
            text = std::move(reply.DataText);
        }
        if (!enciphered)
            return CallAnswer{std::move(text), "application/json"};
        return CallAnswer{_codec.EncodeResponse(path, text), "text/plain"};
    }

    Database& Data() { return *_database; }
    const IClock& Clock() const { return *_clock; }

private:
    Reply Dispatch(const IncomingCall& call)
    {
        auto route = _routes.find(std::string(call.Path));
        if (route == _routes.end())
            return Reply::Refusal(ResultCode::NotFound, "There is no such call.");
        // This measures the body as it was sent; ReadBody hands the same limit to the codec. Both
        // this check and the route's lookup come before any deciphering.
        if (call.Body.size() > _options.MaxBodyBytes)
            return Reply::Refusal(ResultCode::TooLarge, "The request is too large.");
        try
        {
            Request request;
            request.Path = std::string(call.Path);
            request.AppVersion = std::string(call.AppVersion);
            // Read before the token is checked, so an unreadable body is answered as malformed
            // whether or not the call has a session.
            request.Body = ReadBody(call);
            if (route->second.Authenticated)
                if (std::optional<Reply> refusal = Authenticate(call, request))
                    return *refusal;
            return route->second.Handle(request);
        }
        catch (const MalformedRequestError& error)
        {
            // Handlers throw this error too, for fields they cannot accept. The reason goes to the
            // log alone, while the caller gets a fixed text.
            Engine::Log::Debug("[Server] {} refused: {}", ShortPath(call.Path), error.what());
            return Reply::Refusal(ResultCode::MalformedRequest, "The request cannot be read.");
        }
        catch (const std::exception& error)
        {
            Engine::Log::Error("[Server] {} failed: {}", ShortPath(call.Path), error.what());
            return Reply::Refusal(ResultCode::InternalError, "The server could not handle the request.");
        }
    }

    // Every way in which the text can be unfit ends in MalformedRequestError, which Dispatch tells
    // apart from a failure of the server.
    Engine::JsonObject ReadBody(const IncomingCall& call) const
    {
        std::string text = _codec.DecodeRequest(call.Path, call.Body, _options.MaxBodyBytes);
        if (text.empty())
            throw MalformedRequestError("The body is empty or cannot be deciphered");
        // Has to come before the parse, which is what takes the memory. Exactly 16384 marks still
        // pass; 16385 do not.
        if (ValueMarksIn(text) > MaxBodyValues)
            throw MalformedRequestError("The body holds more values than any call takes");
        Engine::JsonValue body;
        try
        {
            body = Engine::JsonValue::Parse(text, JsonMaxDepth);
        }
        catch (const Engine::FormatError& error)
        {
            // Left as a FormatError, bad JSON would reach the general clause of Dispatch and be
            // answered as an internal error.
            throw MalformedRequestError(error.what());
        }
        if (!body.IsObject())
            throw MalformedRequestError("The body is not a JSON object");
        return std::move(body.AsObject());
    }

    // A missing, unknown or replaced token is 9997, and a banned account 101 or 601.
    std::optional<Reply> Authenticate(const IncomingCall& call, Request& request)
    {
        std::string_view token = call.Authorization;
        // The second test refuses a header that has the prefix and no token after it.
        if (!token.starts_with(BearerPrefix) || token.size() == BearerPrefix.size())
            return Reply::Refusal(ResultCode::SessionExpired, "The call needs a session.");
        token.remove_prefix(BearerPrefix.size());
        std::optional<std::string> gamerId =
            _database->InTransaction([&] { return SessionStore::GamerIdOfToken(*_database, token); });
        if (!gamerId)
            return Reply::Refusal(ResultCode::SessionExpired, "The session is unknown or has been replaced.");
        // Asked on each authenticated call, so a valid session alone does not admit a banned
        // account. The content's code becomes the reply's code unchanged.
        if (std::optional<std::int32_t> ban = _content.BanCode(*gamerId))
            return Reply::Refusal(*ban, "This account is banned.");
        request.GamerId = std::move(*gamerId);
        return std::nullopt;
    }

    // Members are built in this order and destroyed in reverse: the options come before the clock
    // and codec that read them, and the database and content before the endpoints that use them.
    // Moving one can hand out a reference to something not yet built.
    CallHandlerOptions _options;
    std::shared_ptr<const IClock> _clock;
    Wire::AesServerPayloadCodec _codec;
    std::unique_ptr<Database> _database;
    ServerContent _content;
    RunBounds _bounds;
    OperationStore _operations;
    AccountEndpoints _account;
    GameDataEndpoints _gameData;
    ServerV2Endpoints _serverV2;
    NoticeEndpoints _notice;
    RemoteSettingsEndpoints _remoteSettings;
    CouponEndpoints _coupon;
    RankingEndpoints _ranking;
    MailEndpoints _mail;
    HordeEndpoints _horde;
    ArkEndpoints _ark;
    LuckyMinionEndpoints _luckyMinion;
    std::unordered_map<std::string, Route> _routes;
};

CallHandler::CallHandler(CallHandlerOptions options, std::unique_ptr<Database> database)
    : _impl(std::make_unique<Impl>(std::move(options), std::move(database)))
{}

// Defined here because the unique_ptr needs the complete Impl to delete it, and the header only
// declares that class.
CallHandler::~CallHandler() = default;

CallAnswer CallHandler::Handle(const IncomingCall& call)
{
    return _impl->Handle(call);
}

// Goes around Dispatch: no route is looked up and no body read. The path serves only for the log
// and the choice of cipher.
CallAnswer CallHandler::Refuse(std::string_view path, std::int32_t code, std::string message) const
{
    return _impl->Answer(path, Reply::Refusal(code, std::move(message)));
}

Database& CallHandler::Data()
{
    return _impl->Data();
}

const IClock& CallHandler::Clock() const
{
    return _impl->Clock();
}

} // namespace Backend
