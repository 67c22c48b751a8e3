/*
 * Turns the event service's reward snapshots into display rows and feeds them to the view. Opening
 * looks the services up, binds both closing buttons to one handler and draws the track. A tap
 * comes back from the view as a config id and goes to the event service; a success leads to the
 * reward popup and a fresh draw. Rows are rebuilt from new snapshots at each refresh, so the state
 * shown follows the service.
 */
#include "game/meta/events/ui/LaunchingEventUIPresenter.h"

#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeyBuilders.h"
#include "game/ui/kit/rewards/RewardPopupPresenter.h"

#include <algorithm>

namespace Quellmark {

namespace {

const Tavrik::UiService::PresenterRegistrar<LaunchingEventUIPresenter> registrar;

} // namespace

// A copy starts without the items of an opening.
LaunchingEventUIPresenter::LaunchingEventUIPresenter(const LaunchingEventUIPresenter& other)
    : ViewPresenter(other)
{}

std::vector<LaunchingEventItemData>
LaunchingEventUIPresenter::BuildItems(const std::vector<Contracts::LaunchingEventRewardSnapshot>& snapshots,
                                      const ILocalizationService& localization)
{
    std::vector<LaunchingEventItemData> items;
    // A claimed reward also counts as cleared, since any state but Locked does.
    for (const auto& snapshot : snapshots)
        items.push_back({
            .Config = snapshot.Config,
            .StageLabel = localization.Get(LocalizationKeys::StagePlanetKey(snapshot.Config.StageCondition)),
            .IsCleared = snapshot.State != Contracts::LaunchingEventRewardState::Locked,
            .IsClaimed = snapshot.State == Contracts::LaunchingEventRewardState::Claimed,
        });
    // Stage decides first and wave only between equal stages: 3/10, 5/5 and 5/20 come out as 5/20,
    // 5/5, 3/10.
    std::ranges::sort(items, [](const auto& a, const auto& b) {
        return a.Config.StageCondition != b.Config.StageCondition ? a.Config.StageCondition > b.Config.StageCondition
                                                                  : a.Config.ClearWave > b.Config.ClearWave;
    });
    return items;
}

void LaunchingEventUIPresenter::OnOpened()
{
    using Tavrik::Services::MainInstaller;
    _events = MainInstaller::ResolveOrNull<Contracts::ILaunchingEventService>().get();
    _localization = MainInstaller::ResolveOrNull<ILocalizationService>().get();
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    // Leaving before the bindings and the first draw matters, because RefreshItems dereferences
    // both stored pointers without a check.
    if (!_events || !_localization || !ui)
    {
        DevLog::LogError("[LaunchingEventUI] 필수 서비스 해석 실패");
        Close();
        return;
    }
    Bind(View().CloseButton(), {this, &LaunchingEventUIPresenter::OnCloseClicked});
    Bind(View().BackgroundButton(), {this, &LaunchingEventUIPresenter::OnCloseClicked});
    RefreshItems();
}

void LaunchingEventUIPresenter::RefreshItems()
{
    _items = BuildItems(_events->GetSnapshots(), *_localization);
    View().BuildItems(_items, {this, &LaunchingEventUIPresenter::OnClaimClicked});
}

void LaunchingEventUIPresenter::OnClaimClicked(std::int32_t id)
{
    if (!_events || _events->TryClaim(id) != Contracts::LaunchingEventClaimResult::Success)
        return;
    // The reward is read from the rows on show before RefreshItems replaces them; `found` points
    // into `_items` and must not be used after that.
    auto found = std::ranges::find(_items, id, [](const auto& item) { return item.Config.Id; });
    if (found != _items.end())
        if (auto ui = Tavrik::Services::MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        {
            RewardItem reward;
            reward.Type = found->Config.RewardType;
            reward.Amount = found->Config.RewardAmount;
            ui->OpenUiAsync<RewardPopupPresenter>(
                RewardPopupData{.Rewards = {reward}, .TitleKey = {}, .DescriptionKey = {}, .SortingOrder = 0});
        }
    RefreshItems();
}

void LaunchingEventUIPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark
