#pragma once

#include "engine/core/Lifetime.h"
#include "game/platform/auth/LocalSignInIdentities.h"
#include "game/platform/auth/SignInFacilities.h"

#include <memory>
#include <optional>
#include <string>

namespace Quellmark {

// The stand-in for the phone's Google account picker and for the browser of an Apple sign-in, on a
// machine that has neither: a plainly labelled sheet offers the identities made on this device, each
// a random secret that the game server knows only by its digest. For Apple it plays the browser: it
// answers the server's start page with the app link that the real page would open. While the sheet
// is up the game counts as in the background, as it would be behind the browser.
class LocalSignInSheet final : public IGoogleSignInKit, public ISignInBrowser
{
public:
    // What the Google kit is configured with here: there is no Google project behind the stand-in.
    static constexpr std::string_view WebClientId = "local-sign-in";

    explicit LocalSignInSheet(std::shared_ptr<LocalSignInIdentities> identities);

    bool IsConfigured() const override { return _configured; }
    void Configure(GoogleSignInConfiguration configuration) override;
    void SignOut() override {}
    Engine::Task<std::optional<GoogleSignInUser>> SignInAsync(Engine::CancellationToken ct) override;

    // Only the server's Apple start page opens here; every other page is refused.
    bool Open(std::string url) override;
    bool AppHasFocus() const override { return !_sheetOpen; }
    Engine::CallbackList<void(std::string)>& AppLinkActivated() override { return _appLinkActivated; }
    std::string LaunchAppLink() const override { return {}; }

    bool IsSheetOpen() const { return _sheetOpen; }
    const Engine::LifetimeToken& Lifetime() const { return _lifetime; }

private:
    // The identity the player picked or made; none when they backed out.
    Engine::Task<std::optional<LocalSignInIdentity>> ChooseAsync(std::string platform, Engine::CancellationToken ct);
    Engine::Task<> AnswerAppleStartPageAsync();

    std::shared_ptr<LocalSignInIdentities> _identities;
    bool _configured = false;
    bool _sheetOpen = false;
    Engine::CallbackList<void(std::string)> _appLinkActivated;
    Engine::LifetimeToken _lifetime;
};

} // namespace Quellmark
