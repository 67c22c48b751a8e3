#pragma once

#include "engine/core/Lifetime.h"
#include "game/contracts/GameForward.h"
#include "game/platform/auth/IPlatformAuthProvider.h"
#include "game/platform/auth/SignInFacilities.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quellmark {

// Signs the player in to Google through the phone's sign-in kit, and to Apple through the browser:
// the game server runs the Apple sign-in on its start page and hands the Apple user id back to the
// app in the link quellmark://applelogin?appleUserId=…. Time limits count only while the game has
// the focus, so the player may take as long as they like in the browser.
class PlatformAuthProvider final : public IPlatformAuthProvider
{
public:
    static constexpr std::string_view LogTag = "[PlatformAuth]";
    static constexpr std::string_view AppleDeepLinkScheme = "quellmark";
    static constexpr std::string_view AppleDeepLinkHost = "applelogin";
    static constexpr std::string_view AppleUserIdParam = "appleUserId";
    static constexpr std::string_view AppleAuthStartPath = "/v1/appleAuth/start";
    static constexpr int GoogleSignOutDelayMs = 100;
    static constexpr int DeepLinkPollIntervalMs = 100;
    static constexpr double DeepLinkForegroundTimeoutSeconds = 10.0;
    static constexpr double BrowserOpenTimeoutSeconds = 30.0;

    struct Dependencies
    {
        std::shared_ptr<const Server::IServerService> ServerService;
        std::string ServerBaseUrl;
        std::shared_ptr<IGoogleSignInKit> GoogleKit;
        std::shared_ptr<ISignInBrowser> Browser;
        // The web client id of the game's own Google project; empty leaves Google sign-in off.
        std::string GoogleWebClientId;
    };

    // Throws ArgumentNullError naming "serverService", "serverBaseUrl", "googleSignInKit" or "browser".
    explicit PlatformAuthProvider(Dependencies dependencies);
    ~PlatformAuthProvider() override;

    Engine::Task<PlatformCredential> GetGoogleCredentialAsync(Engine::CancellationToken ct) override;
    Engine::Task<PlatformCredential> GetAppleCredentialAsync(Engine::CancellationToken ct) override;

    // Once only: stops listening to app links.
    void Dispose();

    // Takes an Apple sign-in's link; every other link is ignored.
    void OnDeepLinkActivated(std::string url);

    // The percent-decoded value of the first part "name=value" of the query, compared exactly.
    static std::optional<std::string> ParseQueryParam(std::string_view query, std::string_view name);

private:
    void ConfigureGoogleIfNeeded();

    Dependencies _d;
    std::optional<std::string> _pendingAppleUserId;
    bool _appleLinkReceived = false;
    bool _disposed = false;
    Engine::LifetimeToken _lifetime;

public:
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }
};

} // namespace Quellmark
