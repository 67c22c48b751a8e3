#include "game/platform/ads/RewardedAdSheetPresenter.h"

#include "engine/async/Loop.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/PresenterTypes.h"
#include "game/platform/ads/RewardedAdSheetView.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <array>
#include <cmath>

namespace Quellmark {

namespace {

const Tavrik::UiService::PresenterRegistrar<RewardedAdSheetPresenter> registrar;

std::string Text(std::string_view key, std::span<const Engine::FormatArg> args = {})
{
    auto localization = Tavrik::Services::MainInstaller::ResolveOrNull<ILocalizationService>();
    return localization ? localization->Get(key, args) : std::string(key);
}

// What the player watches for, in the player's words: the placement's own text ("ad.placement.ID"), or
// nothing for a placement that has none. The placement's id is the game's name for it, not the player's.
std::string Purpose(std::string_view placement)
{
    auto localization = Tavrik::Services::MainInstaller::ResolveOrNull<ILocalizationService>();
    if (!localization || placement.empty())
        return {};
    return localization->TryGet("ad.placement." + std::string(placement)).value_or(std::string());
}

} // namespace

void RewardedAdSheetPresenter::OnOpened()
{
    _remaining = std::max(Data().CountdownSeconds, 0.0f);
    _earned = false;
    _ended = false;
    View().SetPlacement(Purpose(Data().Placement));
    Bind(View().CloseButton(), {this, &RewardedAdSheetPresenter::CloseClicked});
    ShowRemaining();
}

void RewardedAdSheetPresenter::Update()
{
    if (_ended || _earned || !IsOpen())
        return;
    // Real time: a paused or sped-up battle does not change how long the stand-in runs.
    _remaining -= Engine::Loop::Current().UnscaledDeltaTime();
    if (_remaining > 0.0f)
    {
        ShowRemaining();
        return;
    }
    _earned = true;
    ShowRemaining();
    auto earned = Data().OnRewardEarned;
    if (earned)
        earned();
}

void RewardedAdSheetPresenter::ShowRemaining()
{
    auto& view = View();
    if (_earned)
        view.SetStatus(Text(LocalizationKeys::AdSheetRewardReady));
    else
        view.SetStatus(Text(LocalizationKeys::AdSheetCountdown,
                            std::array{Engine::FormatArg(static_cast<std::int32_t>(std::ceil(_remaining)))}));
}

void RewardedAdSheetPresenter::CloseClicked()
{
    Close(true);
}

void RewardedAdSheetPresenter::OnClosed()
{
    if (_ended)
        return;
    _ended = true;
    auto closed = Data().OnClosed;
    if (closed)
        closed();
}

} // namespace Quellmark
