/*
 * Lets a player sign in by picking a local identity on a sheet. The Google path and the Apple path
 * both go through ChooseAsync, which shows the sheet and waits for its answer. Google returns the
 * identity's secret and e-mail directly from the task, whereas Apple reports through the app link
 * callback after Open has returned. Both use the same _sheetOpen flag, which AppHasFocus reads
 * inverted.
 */
#include "game/platform/auth/LocalSignInSheet.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/platform/auth/LocalSignInSheetPresenter.h"
#include "game/platform/auth/PlatformAuthProvider.h"
#include "game/platform/review/ReviewPromptPopupController.h"

namespace Quellmark {

LocalSignInSheet::LocalSignInSheet(std::shared_ptr<LocalSignInIdentities> identities)
    : _identities(std::move(identities))
{
    if (!_identities)
        throw Engine::ArgumentNullError("identities");
}

void LocalSignInSheet::Configure(GoogleSignInConfiguration)
{
    _configured = true;
}

Engine::Task<std::optional<GoogleSignInUser>> LocalSignInSheet::SignInAsync(Engine::CancellationToken ct)
{
    // Configure must come first. Its argument is ignored; only the fact of the call counts.
    if (!_configured)
        throw GoogleSignInError("The sign-in is not configured");
    const auto identity = co_await ChooseAsync(LocalSignInIdentities::Google, std::move(ct));
    if (!identity)
        co_return std::nullopt;
    co_return GoogleSignInUser{identity->Secret, identity->Email};
}

bool LocalSignInSheet::Open(std::string url)
{
    if (url.find(PlatformAuthProvider::AppleAuthStartPath) == std::string::npos)
        return false;
    (void)AnswerAppleStartPageAsync();
    // True means that the page was recognised, not that an identity was chosen; the outcome
    // arrives later through _appLinkActivated.
    return true;
}

Engine::Task<> LocalSignInSheet::AnswerAppleStartPageAsync()
{
    // The empty token means that no caller can cancel this choice.
    const auto identity = co_await ChooseAsync(LocalSignInIdentities::Apple, {});
    // Backing out leads back with an empty id, as the server's own page does.
    const std::string appleUserId = identity ? identity->Secret : std::string();
    _appLinkActivated.Invoke(std::string(PlatformAuthProvider::AppleDeepLinkScheme) + "://" +
                             std::string(PlatformAuthProvider::AppleDeepLinkHost) + "?" +
                             std::string(PlatformAuthProvider::AppleUserIdParam) + "=" + EscapeUriData(appleUserId));
}

// The platform is taken by value because the coroutine uses it again after suspending, when a
// caller's string might be gone.
Engine::Task<std::optional<LocalSignInIdentity>> LocalSignInSheet::ChooseAsync(std::string platform,
                                                                               Engine::CancellationToken ct)
{
    auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    // Without a UI service the result is the same as backing out, so an Apple sign-in still gets
    // its link, with an empty id.
    if (!ui)
        co_return std::nullopt;
    // Shared between this coroutine and the callback, so the source stays valid for whichever of
    // them lasts longer.
    auto answer = std::make_shared<Engine::CompletionSource<LocalSignInAnswer>>();
    LocalSignInSheetData data;
    data.Platform = platform;
    data.Identities = _identities->Of(platform);
    data.OnAnswer = {_lifetime, [answer](LocalSignInAnswer choice) { answer->TrySetResult(choice); }};
    // Copied before data is moved into the sheet. The answer carries only an index, which must be
    // read against the very list that was shown.
    const auto identities = data.Identities;
    _sheetOpen = true;
    try
    {
        co_await ui->OpenUiAsync<LocalSignInSheetPresenter>(std::move(data), ct);
        const auto choice = co_await answer->Task();
        // Cleared before Create runs, so the game already counts as focused while the new identity
        // is being stored.
        _sheetOpen = false;
        if (choice.Choice == LocalSignInAnswer::Kind::New)
            co_return _identities->Create(platform);
        // The index is checked against the copy: with two identities 0 and 1 are accepted, and 2
        // falls through to no choice.
        if (choice.Choice == LocalSignInAnswer::Kind::Existing && choice.Index < identities.size())
            co_return identities[choice.Index];
        co_return std::nullopt;
    }
    catch (...)
    {
        // A cancelled or failed opening must clear the flag too, or AppHasFocus would go on
        // answering false.
        _sheetOpen = false;
        throw;
    }
}

} // namespace Quellmark
