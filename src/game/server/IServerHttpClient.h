#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Error.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Record.h"
#include "game/server/wire/ServerResponse.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace Quellmark::Server {

// Sends one call to the game server and turns whatever happens into an envelope: failures of the
// network, of HTTP, of the server and of parsing all come back as values. Only an empty endpoint
// (ArgumentError) and the caller's cancellation end a call without one.
class IServerHttpClient
{
public:
    virtual ~IServerHttpClient() = default;

    // `body` is the request record as a JSON object, or null for none. The answer's data stays an
    // untyped tree; PostAsync<T> below reads it into T.
    virtual Engine::Task<UntypedServerResponse> PostJsonAsync(std::string endpoint, Engine::JsonValue body,
                                                              Engine::CancellationToken cancellation) = 0;
};

// The current session token, empty text when there is none, and the term of the session: a number that
// changes whenever the session changes hands or ends (another token, a sign-out, a ban, an expired
// session), so that a call can tell whether the session it started under still stands.
class IServerAccessTokenSource
{
public:
    virtual ~IServerAccessTokenSource() = default;
    virtual std::string GetAccessToken() const = 0;
    virtual std::uint64_t SessionTerm() const = 0;
};

// Stands for a call without a request record.
struct NoBody
{
    template <typename Visitor>
    void Describe(Visitor&)
    {}
};

// The envelope with its data read as T. Data that does not fit T makes the answer unreadable: an
// HTTP failure stays one, anything else becomes a Parse failure.
template <typename T>
ServerResponse<T> ReadServerResponse(UntypedServerResponse untyped, std::string_view endpoint);

namespace Detail {

std::string UnreadableAnswerMessage(std::string_view endpoint);
std::string HttpFailureMessage(std::int32_t status);

template <typename T>
Engine::Task<ServerResponse<T>> ReadWhenAnswered(Engine::Task<UntypedServerResponse> call, std::string endpoint)
{
    co_return ReadServerResponse<T>(co_await call, endpoint);
}

template <typename R>
Engine::JsonValue BodyJson(const R& body)
{
    if constexpr (std::is_same_v<R, NoBody>)
        return {};
    else
        return Engine::ToJson(body);
}

} // namespace Detail

// A typed call through any client.
template <typename T, typename R = NoBody>
Engine::Task<ServerResponse<T>> PostAsync(IServerHttpClient& client, std::string_view endpoint, const R& body = {},
                                          Engine::CancellationToken cancellation = {})
{
    return Detail::ReadWhenAnswered<T>(
        client.PostJsonAsync(std::string(endpoint), Detail::BodyJson(body), std::move(cancellation)),
        std::string(endpoint));
}

template <typename T>
ServerResponse<T> ReadServerResponse(UntypedServerResponse untyped, std::string_view endpoint)
{
    ServerResponse<T> typed;
    typed.Code = untyped.Code;
    typed.Message = std::move(untyped.Message);
    typed.LocalizeKey = std::move(untyped.LocalizeKey);
    typed.HasError = untyped.HasError;
    typed.ExitSignal = untyped.ExitSignal;
    typed.UtcTime = untyped.UtcTime;
    typed.UtcTimeString = std::move(untyped.UtcTimeString);
    typed.ErrorKind = untyped.ErrorKind;
    typed.HttpStatus = untyped.HttpStatus;
    if constexpr (std::is_same_v<T, Engine::JsonValue>)
    {
        typed.Data = std::move(untyped.Data);
    }
    else if (untyped.Data && !untyped.Data->IsNull())
    {
        try
        {
            T data{};
            Engine::FromJson(*untyped.Data, data);
            typed.Data = std::move(data);
        }
        catch (const Engine::FormatError&)
        {
            if (untyped.ErrorKind == ServerErrorKind::Http)
                return ServerResponse<T>::Failure(ServerErrorKind::Http, untyped.HttpStatus,
                                                  Detail::HttpFailureMessage(untyped.HttpStatus));
            return ServerResponse<T>::Failure(ServerErrorKind::Parse, untyped.HttpStatus,
                                              Detail::UnreadableAnswerMessage(endpoint));
        }
    }
    return typed;
}

} // namespace Quellmark::Server
