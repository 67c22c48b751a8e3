#pragma once

#include "engine/core/Error.h"
#include "engine/core/Record.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Backend {

// The result codes of the server's envelope. The client acts on 9997 (the session is unknown or has
// been replaced: back to the title), 101 and 601 (the account is banned) and the nickname codes; the
// others it only shows as failures.
namespace ResultCode {

inline constexpr std::int32_t Ok = 0;
inline constexpr std::int32_t BannedPrimary = 101;
inline constexpr std::int32_t BannedSecondary = 601;
inline constexpr std::int32_t MalformedRequest = 400;
inline constexpr std::int32_t Refused = 403;
inline constexpr std::int32_t NotFound = 404;
inline constexpr std::int32_t TooLarge = 413;
inline constexpr std::int32_t InternalError = 500;
inline constexpr std::int32_t NicknameSame = 2000;
inline constexpr std::int32_t NotEnoughCurrency = 2001;
inline constexpr std::int32_t NicknameSlang = 2002;
inline constexpr std::int32_t NicknameDuplicated = 2003;
inline constexpr std::int32_t NicknameLength = 2004;
inline constexpr std::int32_t NicknameEmptySpace = 2005;
inline constexpr std::int32_t NicknameInvalidChars = 2006;
inline constexpr std::int32_t CouponUnknown = 3000;
inline constexpr std::int32_t CouponNotInEffect = 3001;
inline constexpr std::int32_t CouponAlreadyUsed = 3002;
inline constexpr std::int32_t SessionExpired = 9997;

} // namespace ResultCode

// One call as a handler sees it: the deciphered body and, behind a checked session, the account.
struct Request
{
    std::string Path;
    Engine::JsonObject Body;
    std::string AppVersion;
    std::string GamerId;
};

// What a handler answers; it goes out in the envelope with the server's time.
struct Reply
{
    std::int32_t Code = ResultCode::Ok;
    std::string Message;
    bool HasError = false;
    Engine::JsonValue Data;
    // In place of Data, the data's JSON text, written into the envelope as it stands: for an answer as
    // large as a whole save, which would take many times its size as values. The envelope is written
    // around it in its own buffer when that has DataTextRoom to spare.
    std::string DataText;
    static constexpr std::size_t DataTextRoom = 1024;

    static Reply Success(Engine::JsonValue data = {});
    static Reply Refusal(std::int32_t code, std::string message, Engine::JsonValue data = {});

    template <typename T>
    static Reply Of(const T& record)
    {
        return Success(Engine::ToJson(record));
    }
};

// A request body that does not fit the call's record. Handlers let it escape; it becomes a refusal
// with code 400 and nothing changes.
class MalformedRequestError : public Engine::Error
{
public:
    using Engine::Error::Error;
};

// The body read as the call's record. Throws MalformedRequestError.
template <typename T>
T ReadBody(const Request& request)
{
    T record{};
    try
    {
        Engine::FromJson(Engine::JsonValue(request.Body), record);
    }
    catch (const Engine::FormatError& error)
    {
        throw MalformedRequestError(error.what());
    }
    return record;
}

using Handler = std::function<Reply(const Request&)>;

// Where the endpoint families put their calls.
class IRoutes
{
public:
    virtual ~IRoutes() = default;
    // `authenticated`: the call needs a valid session, and its account must not be banned.
    virtual void Add(std::string_view path, bool authenticated, Handler handler) = 0;
    // A call that pays or charges, with a session: its answer is kept under the account and the
    // request's member `idField`, the device's id of the operation, in the transaction of its effect,
    // and a repeat of that id is answered the same without running the handler again (OperationStore).
    virtual void AddOperation(std::string_view path, std::string_view idField, Handler handler) = 0;
};

} // namespace Backend
