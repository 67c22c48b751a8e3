/*
 * Shows a stage's season rewards by tier and marks the tier the player's own rank falls in.
 * Opening resolves the services, copies frames and reward rows into lookups, then builds the stage
 * tabs from those rows, so that order matters. Choosing a tab draws its rewards at once and loads
 * the player's rank beside it; when the rank arrives, the same stage is drawn again with the mark.
 * The opening counter and the selected stage keep late loads from drawing over something newer.
 */
#include "game/meta/ranking/ui/SeasonRankingRewardPopupPresenter.h"

#include "engine/async/Waits.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/ITimeService.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "framework/ui/PresenterTypes.h"
#include "game/contracts/IProfileCosmeticService.h"
#include "game/contracts/ServiceBinder.h"
#include "game/meta/profile/ui/FrameDescriptionPopupPresenter.h"
#include "game/meta/ranking/RankingService.h"
#include "game/meta/ranking/ui/RankingStageTabView.h"
#include "game/meta/ranking/ui/RankingTexts.h"
#include "game/meta/ranking/ui/SeasonRankingRewardCellView.h"
#include "game/platform/DevLog.h"
#include "game/platform/localization/ILocalizationService.h"
#include "game/platform/localization/LocalizationKeys.h"
#include "game/ui/kit/tabs/TabBarView.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

namespace {

const Tavrik::UiService::PresenterRegistrar<SeasonRankingRewardPopupPresenter> registrar;

constexpr std::array TierLabelKeys{LocalizationKeys::SeasonRewardRank1, LocalizationKeys::SeasonRewardRank2,
                                   LocalizationKeys::SeasonRewardRank3};

} // namespace

// Ranks 1 to 3 are tiers of their own and 4 to 10 share tier 4: rank 7 gives min(7, 4) = 4. Rank
// 0, which stands for no rank, and rank 11 give no tier.
std::optional<int> SeasonRankingRewardPopupPresenter::TierOfRank(std::int32_t rank)
{
    if (rank < 1 || rank > 10)
        return std::nullopt;
    return std::min(rank, 4);
}

bool SeasonRankingRewardPopupPresenter::ResolveServices()
{
    _ranking = Contracts::TryResolvedPointer<IRankingService>();
    _localization = Contracts::TryResolvedPointer<ILocalizationService>();
    _configs = Contracts::TryResolvedPointer<Tavrik::DataExtensions::IConfigsProvider>();
    _cosmetics = Contracts::TryResolvedPointer<Contracts::IProfileCosmeticService>();
    _time = Contracts::TryResolvedPointer<Tavrik::Services::ITimeService>();
    // One missing service is enough to fail, since the rest of the class uses all five pointers
    // without a check.
    return _ranking && _localization && _configs && _cosmetics && _time;
}

// Every binding ends with the close.
void SeasonRankingRewardPopupPresenter::OnOpened()
{
    if (!ResolveServices())
    {
        DevLog::LogError("[SeasonRankingRewardPopup] 필수 서비스 해석 실패");
        Close();
        return;
    }
    // Loads and timers remember this number when they start, and stop or drop their result once it
    // has moved on.
    ++_opening;
    BuildLookups();
    auto& view = View();
    Bind(view.CloseButton(), {this, &SeasonRankingRewardPopupPresenter::OnCloseClicked});
    Bind(view.DimBackground(), {this, &SeasonRankingRewardPopupPresenter::OnCloseClicked});
    // The callbacks are kept in variables so that the closing binding can remove the same ones
    // that were added.
    const Engine::Callback<void(int)> tabClicked{this, &SeasonRankingRewardPopupPresenter::OnTabSelected};
    view.StageTabs().Tabs().TabClicked.Add(tabClicked);
    const Engine::Callback<void(std::int32_t)> frameClicked{this,
                                                            &SeasonRankingRewardPopupPresenter::OpenFrameDescription};
    for (int tier = 0; tier < TierCount; ++tier)
        if (const auto& cell = view.RewardCell(tier))
            cell->FrameClicked.Add(frameClicked);
    AddBinding([this, tabClicked, frameClicked] {
        View().StageTabs().Tabs().TabClicked.Remove(tabClicked);
        for (int tier = 0; tier < TierCount; ++tier)
            if (const auto& cell = View().RewardCell(tier))
                cell->FrameClicked.Remove(frameClicked);
    });
    view.SetTitle(_localization->Get(LocalizationKeys::RankingSeasonReward));
    BuildTabs();
    RunSeasonTimerAsync();
}

void SeasonRankingRewardPopupPresenter::BuildLookups()
{
    // Ranks are remembered for one opening only, so each opening loads them afresh.
    _myRanks.clear();
    _frames.clear();
    for (const auto& frame : _cosmetics->GetFrames())
        _frames[frame.Id] = frame;
    _rewards = Contracts::SafeConfigs<SeasonRankingRewardConfig>(*_configs);
}

void SeasonRankingRewardPopupPresenter::BuildTabs()
{
    _tabStageIds.clear();
    // A stage has one row for each tier, so its id is taken only the first time it appears.
    for (const auto& row : _rewards)
        if (std::find(_tabStageIds.begin(), _tabStageIds.end(), row.StageId) == _tabStageIds.end())
            _tabStageIds.push_back(row.StageId);
    std::sort(_tabStageIds.begin(), _tabStageIds.end(), std::greater<>());
    // After the descending sort the front is the highest stage and matches tab 0. With no rewards
    // at all, stage 1 is used and no tab is marked.
    _selectedStageId = _tabStageIds.empty() ? 1 : _tabStageIds.front();
    View().StageTabs().Build(_tabStageIds, RankingTexts::StageTabLabels(*_localization, _tabStageIds),
                             _tabStageIds.empty() ? -1 : 0);
    BuildRewards(_selectedStageId);
    LoadMyRankAsync(_selectedStageId);
}

void SeasonRankingRewardPopupPresenter::BuildRewards(std::int32_t stageId)
{
    // While the stage's rank is not loaded there is no tier, and an empty optional equals no tier
    // number, so no band is marked.
    const auto known = _myRanks.find(stageId);
    const auto myTier = known != _myRanks.end() ? TierOfRank(known->second) : std::nullopt;
    for (int tier = 1; tier <= TierCount; ++tier)
    {
        // Tiers count from 1 in the reward rows, while cells and label keys count from 0: tier 4
        // is cell 3 and takes the fixed last label.
        const auto& cell = View().RewardCell(tier - 1);
        if (!cell)
            continue;
        std::string label = tier <= 3 ? _localization->Get(TierLabelKeys[static_cast<std::size_t>(tier - 1)])
                                      : std::string(LastTierLabel);
        const bool mine = myTier == tier;
        const auto row = std::find_if(_rewards.begin(), _rewards.end(), [&](const SeasonRankingRewardConfig& r) {
            return r.StageId == stageId && r.RankTier == tier;
        });
        // A tier without a row and a row whose frame is unknown both end up at end() and are shown
        // as an empty band.
        const auto frame = row != _rewards.end() ? _frames.find(row->FrameId) : _frames.end();
        if (frame != _frames.end())
            cell->Bind(tier - 1, std::move(label), frame->second.SpriteAddressable,
                       _localization->Get(frame->second.NameKey), frame->second.Rarity, mine, frame->first);
        else
            cell->BindEmpty(tier - 1, std::move(label), mine);
    }
}

// A failed load stores nothing, so that choosing the tab again tries again.
Engine::Task<> SeasonRankingRewardPopupPresenter::LoadMyRankAsync(std::int32_t stageId)
{
    if (_myRanks.contains(stageId))
        co_return;
    // Taken before the wait, because the popup may be closed and opened again while the load runs.
    const auto opening = _opening;
    const bool loaded = co_await _ranking->LoadRankingAsync(RankType::Season, stageId, DestroyToken());
    if (!loaded || opening != _opening)
        co_return;
    // No rank is stored as 0, which gives no tier but counts as known, so the stage is not loaded
    // again in this opening.
    _myRanks[stageId] = _ranking->MyRanking().value_or(0);
    // The rank is kept even if another tab was chosen meanwhile, but only the stage still on show
    // is redrawn.
    if (IsOpen() && stageId == _selectedStageId)
        BuildRewards(stageId);
}

void SeasonRankingRewardPopupPresenter::OnTabSelected(int tab)
{
    if (tab < 0 || tab >= static_cast<int>(_tabStageIds.size()))
        return;
    const auto stageId = _tabStageIds[static_cast<std::size_t>(tab)];
    if (stageId == _selectedStageId)
        return;
    // Set before the load starts, since the load compares its stage with this one when it ends.
    _selectedStageId = stageId;
    View().StageTabs().Select(tab);
    BuildRewards(stageId);
    LoadMyRankAsync(stageId);
}

void SeasonRankingRewardPopupPresenter::OpenFrameDescription(std::int32_t frameId)
{
    if (frameId < 1)
        return;
    if (auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>())
        ui->OpenUiAsync<FrameDescriptionPopupPresenter>(FrameDescriptionData{.FrameId = frameId});
}

void SeasonRankingRewardPopupPresenter::RefreshRemainingTime()
{
    View().SetRemainingTimeVisible(true);
    // Until the service knows the season's end, the text counts down to the end of the month.
    View().SetRemainingTime(
        RankingTexts::SeasonRemaining(*_localization, _time->DateTimeUtcNow(), _ranking->SeasonEndUtc()));
}

Engine::Task<> SeasonRankingRewardPopupPresenter::RunSeasonTimerAsync()
{
    const auto opening = _opening;
    // Not awaited, so the countdown appears without waiting for the season's data.
    LoadSeasonAsync();
    // The counter ends this loop after a quick close and reopen too, when IsOpen() alone would be
    // true again and two timers would run.
    while (IsOpen() && opening == _opening)
    {
        RefreshRemainingTime();
        co_await Engine::RealDelay(TimerRefreshSeconds, DestroyToken());
    }
}

Engine::Task<> SeasonRankingRewardPopupPresenter::LoadSeasonAsync()
{
    const auto opening = _opening;
    co_await _ranking->LoadSeasonMetaAsync(DestroyToken());
    // Refreshes at once, as the loop might not write the loaded end until its next turn.
    if (IsOpen() && opening == _opening)
        RefreshRemainingTime();
}

void SeasonRankingRewardPopupPresenter::OnCloseClicked()
{
    Close();
}

} // namespace Quellmark::Ui
