#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/JsonValue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quellmark::Server {

// How a call to the game server ended, as the client classifies it.
enum class ServerErrorKind : std::int32_t
{
    None = 0,
    Network = 1,
    Timeout = 2,
    Http = 3,
    Server = 4,
    Parse = 5,
    Canceled = 6,
    // The session that the call started under changed hands or ended before the call could be sent
    // again: an account switch, a withdrawal, a ban or an expired session. Nothing says whether the
    // server took an attempt that went out before, and no attempt goes out under another session.
    SessionEnded = 7,
};
ENGINE_ENUM_NAMES(ServerErrorKind, None, Network, Timeout, Http, Server, Parse, Canceled, SessionEnded)

namespace ServerErrorKindExtensions {

// Only failures of the connection and time-outs are worth sending again.
bool IsTransient(ServerErrorKind kind);

} // namespace ServerErrorKindExtensions

// The envelope around every answer of the game server. Its JSON members are written in this order;
// ErrorKind and HttpStatus are the client's and never go over the wire. "utcTime" is the server's
// clock in milliseconds since 1970 UTC; below 1 means none.
template <typename T>
struct ServerResponse
{
    std::int32_t Code = 0;
    std::string Message;
    std::string LocalizeKey;
    bool HasError = false;
    bool ExitSignal = false;
    std::int64_t UtcTime = 0;
    std::string UtcTimeString;
    std::optional<T> Data;

    ServerErrorKind ErrorKind = ServerErrorKind::None;
    std::int32_t HttpStatus = 0;

    bool IsSuccess() const { return ErrorKind == ServerErrorKind::None && !HasError; }

    static ServerResponse Failure(ServerErrorKind kind, std::int32_t httpStatus, std::string message)
    {
        ServerResponse response;
        response.HasError = true;
        response.ErrorKind = kind;
        response.HttpStatus = httpStatus;
        response.Message = std::move(message);
        return response;
    }

    template <typename Visitor>
    void Describe(Visitor& v)
    {
        v("code", Code);
        v("message", Message);
        v("localizeKey", LocalizeKey);
        v("hasError", HasError);
        v("exitSignal", ExitSignal);
        v("utcTime", UtcTime);
        v("utcTimeString", UtcTimeString);
        v("data", Data);
    }
};

// An envelope whose data is kept as an untyped JSON tree.
using UntypedServerResponse = ServerResponse<Engine::JsonValue>;

} // namespace Quellmark::Server
