#pragma once

#include "framework/services/TypeKey.h"
#include "game/server/IServerHttpClient.h"
#include "game/server/wire/AccountRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace Quellmark::Server {

using LoginResponse = ServerResponse<LoginResultData>;

// The result codes that the client acts on, apart from an expired session (9997).
namespace ServerCodes {

inline constexpr std::int32_t BannedPrimary = 101;
inline constexpr std::int32_t BannedSecondary = 601;

inline bool IsBanned(std::int32_t code)
{
    return code == BannedPrimary || code == BannedSecondary;
}

} // namespace ServerCodes

// The game server as the rest of the game uses it: logins, the session, what the last login said
// about the player, and every feature call. Failures come back as envelopes; an expired session and
// a banned account are reported once to the handlers given at start-up.
class IServerService
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<IServerService> Declared{"Quellmark.Server", "IServerService"};

    virtual ~IServerService() = default;

    virtual bool IsAuthenticated() const = 0;
    virtual std::string GamerId() const = 0;
    virtual const std::optional<std::vector<AccountLinkData>>& LastLinkAccountData() const = 0;
    // Nothing is replaced by a missing list.
    virtual void SetLastLinkAccountData(std::optional<std::vector<AccountLinkData>> list) = 0;
    virtual const std::string& LastNickname() const = 0;
    virtual std::int32_t LastNicknameChangeCount() const = 0;
    virtual const std::string& LastCountryCode() const = 0;

    virtual Engine::Task<LoginResponse> LoginAsGuestAsync(Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<LoginResponse> CreateAccountOrLoginAsync(std::string platformType, std::string platformData,
                                                                  Engine::CancellationToken cancellation) = 0;
    virtual Engine::Task<LoginResponse> LoginByTokenAsync(std::string token,
                                                          Engine::CancellationToken cancellation) = 0;
    // The stored token when there is one, else the guest.
    virtual Engine::Task<LoginResponse> LoginAutoAsync(Engine::CancellationToken cancellation) = 0;
    // For the developer login override only; the server refuses it unless told otherwise.
    virtual Engine::Task<LoginResponse> LoginByGamerIdAsync(std::string gamerId,
                                                            Engine::CancellationToken cancellation) = 0;
    virtual void Logout() = 0;

    virtual Engine::Task<UntypedServerResponse> PostJsonAsync(std::string endpoint, Engine::JsonValue body,
                                                              Engine::CancellationToken cancellation) = 0;

    // A feature call with its answer read as T.
    template <typename T, typename R = NoBody>
    Engine::Task<ServerResponse<T>> PostAsync(std::string_view endpoint, const R& body = {},
                                              Engine::CancellationToken cancellation = {})
    {
        return Detail::ReadWhenAnswered<T>(
            PostJsonAsync(std::string(endpoint), Detail::BodyJson(body), std::move(cancellation)),
            std::string(endpoint));
    }
};

} // namespace Quellmark::Server
