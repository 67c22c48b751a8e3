/*
 * Obtains a platform user id, from the Google kit directly or from an app link that follows a
 * browser sign-in. For Apple, GetAppleCredentialAsync opens the server's page and then polls,
 * while OnDeepLinkActivated parses incoming links and leaves the result in _pendingAppleUserId and
 * _appleLinkReceived. Those two fields are the sole channel between the callback and the waiting
 * coroutine, so each attempt clears them before opening the browser. Ordinary failures come back
 * as PlatformCredential::Failure().
 */
#include "game/platform/auth/PlatformAuthProvider.h"

#include "engine/async/Waits.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "game/platform/review/ReviewPromptPopupController.h"
#include "game/server/IServerService.h"

#include <cctype>

namespace Quellmark {
namespace {

// Compares byte by byte, ignoring case; the cast to unsigned char is needed because std::tolower
// is undefined for negative values.
bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "%2F" becomes "/"; a "+" stays a "+", and a broken escape stays as written.
std::string PercentDecode(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // Both digits must lie inside the text. "%2F" gives 2 and 15, so 2 * 16 + 15 = 47, which
        // is "/"; "%2" at the end is copied unchanged.
        const int high = text[i] == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 && i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (low >= 0)
        {
            decoded.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        }
        else
            decoded.push_back(text[i]);
    }
    return decoded;
}

// The fields are views into the string given to SplitLink, so that string must outlive the link.
struct AbsoluteLink
{
    std::string_view Scheme;
    std::string_view Host;
    std::string_view Query;
};

// scheme://host[/path][?query]; none for anything that is not an absolute link.
std::optional<AbsoluteLink> SplitLink(std::string_view url)
{
    const auto colon = url.find("://");
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    AbsoluteLink link;
    link.Scheme = url.substr(0, colon);
    for (char c : link.Scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return std::nullopt;
    std::string_view rest = url.substr(colon + 3);
    const auto hostEnd = rest.find_first_of("/?#");
    link.Host = rest.substr(0, hostEnd);
    if (link.Host.empty())
        return std::nullopt;
    // The query ends before any "#". In "applelogin?appleUserId=7#x" the "?" is at 10 and the "#"
    // at 24, giving 24 - 10 - 1 = 13 characters. Without a "#" the count is huge and substr cuts
    // it to what is left.
    if (const auto query = rest.find('?'); query != std::string_view::npos)
        link.Query = rest.substr(query + 1, rest.find('#', query) - query - 1);
    return link;
}

std::string WithoutTrailingSlashes(std::string url)
{
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

} // namespace

PlatformAuthProvider::PlatformAuthProvider(Dependencies dependencies)
    : _d(std::move(dependencies))
{
    if (!_d.ServerService)
        throw Engine::ArgumentNullError("serverService");
    // The start path begins with a slash, so trailing ones are dropped before the two are joined.
    // A base made of slashes alone becomes empty and is refused below.
    _d.ServerBaseUrl = WithoutTrailingSlashes(std::move(_d.ServerBaseUrl));
    if (_d.ServerBaseUrl.empty())
        throw Engine::ArgumentNullError("serverBaseUrl");
    if (!_d.GoogleKit)
        throw Engine::ArgumentNullError("googleSignInKit");
    if (!_d.Browser)
        throw Engine::ArgumentNullError("browser");
    // Registered under _lifetime, the owner that Dispose later removes; the callback captures this
    // and must not outlive the provider.
    _d.Browser->AppLinkActivated().Add({_lifetime, [this](std::string url) { OnDeepLinkActivated(std::move(url)); }});
    // A link that started the app is read here and takes the same path as one that arrives later.
    if (std::string launch = _d.Browser->LaunchAppLink(); !launch.empty())
        OnDeepLinkActivated(std::move(launch));
}

PlatformAuthProvider::~PlatformAuthProvider()
{
    Dispose();
}

void PlatformAuthProvider::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _d.Browser->AppLinkActivated().RemoveOwner(_lifetime);
}

void PlatformAuthProvider::OnDeepLinkActivated(std::string url)
{
    if (url.empty())
        return;
    const auto link = SplitLink(url);
    // Scheme and host match in any letter case, while the parameter name below must match exactly.
    if (!link || !SameText(link->Scheme, AppleDeepLinkScheme) || !SameText(link->Host, AppleDeepLinkHost))
        return;
    _pendingAppleUserId = ParseQueryParam(link->Query, AppleUserIdParam);
    // Set even when the link has no user id, so the waiting sign-in fails at once instead of
    // running to its time limit.
    _appleLinkReceived = true;
}

std::optional<std::string> PlatformAuthProvider::ParseQueryParam(std::string_view query, std::string_view name)
{
    if (query.empty())
        return std::nullopt;
    while (!query.empty() && query.front() == '?')
        query.remove_prefix(1);
    while (true)
    {
        const auto end = query.find('&');
        const std::string_view part = query.substr(0, end);
        const auto equals = part.find('=');
        // A part without "=" or with an empty name is skipped. "a=1&appleUserId=x%2Fy" yields
        // "x/y", and "appleUserId=" yields an empty string rather than none.
        if (equals != std::string_view::npos && equals >= 1 && part.substr(0, equals) == name)
            return PercentDecode(part.substr(equals + 1));
        if (end == std::string_view::npos)
            return std::nullopt;
        query.remove_prefix(end + 1);
    }
}

void PlatformAuthProvider::ConfigureGoogleIfNeeded()
{
    if (_d.GoogleKit->IsConfigured())
        return;
    GoogleSignInConfiguration configuration;
    configuration.WebClientId = _d.GoogleWebClientId;
    _d.GoogleKit->Configure(std::move(configuration));
}

Engine::Task<PlatformCredential> PlatformAuthProvider::GetGoogleCredentialAsync(Engine::CancellationToken ct)
{
    if (_d.GoogleWebClientId.empty())
    {
        Engine::Log::Warning("{} GoogleWebClientId가 설정되지 않았습니다. Google Cloud Console에서 발급 후 설정하세요.",
                             LogTag);
        co_return PlatformCredential::Failure();
    }
    try
    {
        ConfigureGoogleIfNeeded();
        // Signed out first, so that the player picks an account each time.
        _d.GoogleKit->SignOut();
        // Does nothing unless the sign-out left the kit unconfigured.
        ConfigureGoogleIfNeeded();
        // Dividing by 1000.0 keeps the fraction: 100 ms becomes 0.1 s, where integer division
        // would give 0.
        co_await Engine::RealDelay(GoogleSignOutDelayMs / 1000.0, ct);
        const auto user = co_await _d.GoogleKit->SignInAsync(ct);
        if (!user || user->UserId.empty())
            co_return PlatformCredential::Failure();
        co_return PlatformCredential{user->UserId, user->Email};
    }
    catch (const Engine::CancelledError&)
    {
        // Cancellation goes on to the caller instead of being reported as a failed sign-in by the
        // handler below.
        throw;
    }
    catch (const std::exception& failure)
    {
        Engine::Log::Warning("{} Google sign-in failed: {}", LogTag, failure.what());
        co_return PlatformCredential::Failure();
    }
}

Engine::Task<PlatformCredential> PlatformAuthProvider::GetAppleCredentialAsync(Engine::CancellationToken ct)
{
    const std::string gamerId = _d.ServerService->GamerId();
    // The server's page needs to know which game account is signing in.
    if (gamerId.empty())
        co_return PlatformCredential::Failure();
    // A link left from an earlier attempt would otherwise end this one at the first poll. Clearing
    // must come before Open, since clearing afterwards could discard this attempt's own link.
    _pendingAppleUserId.reset();
    _appleLinkReceived = false;
    if (!_d.Browser->Open(_d.ServerBaseUrl + std::string(AppleAuthStartPath) + "?gamerId=" + EscapeUriData(gamerId)))
        co_return PlatformCredential::Failure();

    bool wentToBackground = false;
    double focusedSeconds = 0.0;
    while (true)
    {
        co_await Engine::RealDelay(DeepLinkPollIntervalMs / 1000.0, ct);
        // Checked before the focus, so a link that has arrived counts even while the app is still
        // in the background.
        if (_appleLinkReceived)
        {
            std::string appleUserId = _pendingAppleUserId.value_or("");
            _pendingAppleUserId.reset();
            _appleLinkReceived = false;
            if (appleUserId.empty())
                co_return PlatformCredential::Failure();
            // The link brings just the user id, so the email stays empty.
            co_return PlatformCredential{std::move(appleUserId), {}};
        }
        if (!_d.Browser->AppHasFocus())
        {
            // Losing the focus restarts the count and switches the limit for good from 30 seconds
            // to 10: a browser that never came to the front gets about 300 polls, a player who
            // returned without a link about 100.
            wentToBackground = true;
            focusedSeconds = 0.0;
            continue;
        }
        focusedSeconds += DeepLinkPollIntervalMs / 1000.0;
        const double limit = wentToBackground ? DeepLinkForegroundTimeoutSeconds : BrowserOpenTimeoutSeconds;
        // Adding 0.1 repeatedly can land just under the limit; the small margin avoids an extra
        // poll.
        if (focusedSeconds >= limit - 1e-9)
            co_return PlatformCredential::Failure();
    }
}

} // namespace Quellmark
