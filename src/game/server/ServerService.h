#pragma once

#include "engine/core/Callback.h"
#include "game/server/IServerService.h"

#include <memory>

namespace Tavrik::Services {
class ITimeManipulator;
}

namespace Quellmark::Server {

class ServerSession;

struct ServerServiceOptions
{
    // Receives the server's clock from every answer that carries one.
    Tavrik::Services::ITimeManipulator* TimeManipulator = nullptr;
    Engine::Callback<void()> OnSessionExpired;
    // With the banned account's gamer id, empty when none is known.
    Engine::Callback<void(std::string)> OnBanned;
    // The player's language as the server names it ("ko", "en", "ja", "zh-TW", "de").
    Engine::Callback<std::optional<std::string>()> CurrentLanguageCode;
    // The guest account's credential: random per install, never logged.
    std::string DeviceId;
    // The device's language by the server's list of names.
    std::string OriginalSystemCode = "Unknown";
};

// The server client of the game, over the retrying client. It applies the server's clock from every
// answer and watches every feature answer for an expired session (9997) and a ban (101, 601), each
// reported once in the service's life.
class ServerService final : public IServerService, public std::enable_shared_from_this<ServerService>
{
public:
    static constexpr std::string_view GuestPlatformType = "GUEST";
    static constexpr std::int32_t SessionExpiredCode = 9997;
    static constexpr std::string_view LogTag = "[Server]";

    // Throws ArgumentNullError "httpClient" or "session" for a missing one.
    ServerService(std::shared_ptr<IServerHttpClient> httpClient, std::shared_ptr<ServerSession> session,
                  ServerServiceOptions options);

    bool IsAuthenticated() const override;
    std::string GamerId() const override;
    const std::optional<std::vector<AccountLinkData>>& LastLinkAccountData() const override
    {
        return _lastLinkAccountData;
    }
    void SetLastLinkAccountData(std::optional<std::vector<AccountLinkData>> list) override;
    const std::string& LastNickname() const override { return _lastNickname; }
    std::int32_t LastNicknameChangeCount() const override { return _lastNicknameChangeCount; }
    const std::string& LastCountryCode() const override { return _lastCountryCode; }

    Engine::Task<LoginResponse> LoginAsGuestAsync(Engine::CancellationToken cancellation) override;
    Engine::Task<LoginResponse> CreateAccountOrLoginAsync(std::string platformType, std::string platformData,
                                                          Engine::CancellationToken cancellation) override;
    Engine::Task<LoginResponse> LoginByTokenAsync(std::string token, Engine::CancellationToken cancellation) override;
    Engine::Task<LoginResponse> LoginAutoAsync(Engine::CancellationToken cancellation) override;
    Engine::Task<LoginResponse> LoginByGamerIdAsync(std::string gamerId,
                                                    Engine::CancellationToken cancellation) override;
    void Logout() override;

    Engine::Task<UntypedServerResponse> PostJsonAsync(std::string endpoint, Engine::JsonValue body,
                                                      Engine::CancellationToken cancellation) override;

private:
    Engine::Task<LoginResponse> LoginAsync(std::string endpoint, Engine::JsonValue body,
                                           Engine::CancellationToken cancellation);
    std::optional<std::string> CurrentLanguageCode() const;
    void ApplyLoginResult(const LoginResponse& response);
    void HandleSpecialCodes(std::int32_t code);
    void HandleBanned(std::string gamerId);
    void ApplyServerTime(std::int64_t unixMilliseconds);

    std::shared_ptr<IServerHttpClient> _httpClient;
    std::shared_ptr<ServerSession> _session;
    Tavrik::Services::ITimeManipulator* _timeManipulator;
    Engine::Callback<void()> _onSessionExpired;
    Engine::Callback<void(std::string)> _onBanned;
    Engine::Callback<std::optional<std::string>()> _currentLanguageCodeProvider;
    std::string _deviceId;
    std::string _originalSystemCode;
    bool _sessionExpiredHandled = false;
    bool _bannedHandled = false;
    std::optional<std::vector<AccountLinkData>> _lastLinkAccountData;
    std::string _lastNickname;
    std::int32_t _lastNicknameChangeCount = 0;
    std::string _lastCountryCode;
};

// The name of a device language as the login sends it ("Korean", "ChineseTraditional"), from a locale
// such as "ko_KR.UTF-8"; "Unknown" for any other.
std::string SystemLanguageName(std::string_view locale);

} // namespace Quellmark::Server
