/*
 * Plays the part of an ad kit by opening a countdown sheet and turning what happens on it into the
 * kit's events. A load sets _ready one frame later; a show uses that up and holds _showing until
 * the sheet has closed. Another LoadAd is therefore needed before the next show.
 */
#include "game/platform/ads/StandInRewardedAdKit.h"

#include "engine/async/Waits.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/platform/ads/RewardedAdSheetPresenter.h"

namespace Quellmark {

bool StandInRewardedAdKit::IsAdReady(const std::string&) const
{
    return _ready && !_showing;
}

void StandInRewardedAdKit::Initialize()
{
    InitializeAsync();
}

Engine::Task<> StandInRewardedAdKit::InitializeAsync()
{
    co_await Engine::NextFrame();
    Initialized.Invoke(std::string());
}

void StandInRewardedAdKit::LoadAd(const std::string&)
{
    // A request made while a load is pending or an ad is held is dropped, without a second
    // AdLoaded.
    if (_ready || _loading)
        return;
    _loading = true;
    LoadAsync();
}

Engine::Task<> StandInRewardedAdKit::LoadAsync()
{
    co_await Engine::NextFrame();
    _loading = false;
    _ready = true;
    AdLoaded.Invoke();
}

void StandInRewardedAdKit::ShowAd(const std::string&, const std::string& placement)
{
    ShowAsync(placement);
}

Engine::Task<> StandInRewardedAdKit::ShowAsync(std::string placement)
{
    co_await Engine::NextFrame();
    auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    // Tested after the frame's wait: of two shows asked for in one frame, the first takes _ready
    // and the second fails here, leaving the first undisturbed.
    if (!ui || !_ready || _showing)
    {
        AdDisplayFailed.Invoke();
        co_return;
    }
    _ready = false;
    _showing = true;
    auto earned = std::make_shared<Engine::CompletionSource<bool>>();
    auto closed = std::make_shared<Engine::CompletionSource<bool>>();
    RewardedAdSheetData data;
    data.Placement = placement;
    data.CountdownSeconds = CountdownSeconds;
    data.OnRewardEarned = {_lifetime, [earned] { earned->TrySetResult(true); }};
    data.OnClosed = {_lifetime, [closed] { closed->TrySetResult(true); }};
    try
    {
        co_await ui->OpenUiAsync<RewardedAdSheetPresenter>(std::move(data));
    }
    catch (const std::exception&)
    {
        _showing = false;
        AdDisplayFailed.Invoke();
        co_return;
    }
    co_await closed->Task();
    // The reward, when the countdown ran out, is told a frame before the sheet is told hidden.
    co_await Engine::NextFrame();
    // The task serves as a flag: it is complete only if the countdown ran out before the close.
    if (earned->Task().IsCompleted())
    {
        RewardReceived.Invoke();
        co_await Engine::NextFrame();
    }
    _showing = false;
    AdHidden.Invoke();
}

} // namespace Quellmark
