#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/Error.h"

#include <optional>
#include <string>

namespace Quellmark {

// How the Google sign-in kit is set up before it signs anyone in.
struct GoogleSignInConfiguration
{
    std::string WebClientId;
    bool UseGameSignIn = false;
    bool RequestServerAuthCode = false;
    bool RequestEmail = true;
    bool RequestIdToken = true;
};

struct GoogleSignInUser
{
    std::string UserId;
    std::string Email;
};

// The kit itself failed to sign in (not the player backing out).
class GoogleSignInError : public Engine::Error
{
public:
    using Engine::Error::Error;
};

// The phone's Google sign-in kit: the player picks one of their Google accounts.
class IGoogleSignInKit
{
public:
    virtual ~IGoogleSignInKit() = default;

    virtual bool IsConfigured() const = 0;
    virtual void Configure(GoogleSignInConfiguration configuration) = 0;
    virtual void SignOut() = 0;
    // None when the player backs out. Throws GoogleSignInError when the kit fails.
    virtual Engine::Task<std::optional<GoogleSignInUser>> SignInAsync(Engine::CancellationToken ct) = 0;
};

// The system browser and what the app hears back from it: the links that open the app, and whether
// the app has the focus while the browser is in front.
class ISignInBrowser
{
public:
    virtual ~ISignInBrowser() = default;

    // False when the page could not be opened.
    virtual bool Open(std::string url) = 0;
    virtual bool AppHasFocus() const = 0;
    virtual Engine::CallbackList<void(std::string)>& AppLinkActivated() = 0;
    // The link the app was started through; empty for an ordinary start.
    virtual std::string LaunchAppLink() const = 0;
};

} // namespace Quellmark
