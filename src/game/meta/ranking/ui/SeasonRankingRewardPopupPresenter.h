#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/PassConfigs.h"
#include "game/data/configs/ProfileConfigs.h"
#include "game/meta/ranking/ui/SeasonRankingRewardPopupView.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Quellmark {
class IRankingService;
} // namespace Quellmark

namespace Quellmark::Ui {

// What each season board's places 1, 2, 3 and 4 to 10 win: a profile frame per stage and band. The
// player's band on the chosen stage's season board is marked once that board has loaded; each stage is
// loaded once an opening. It only shows the rewards, which the server hands out when the season ends;
// a tap on a frame describes it.
class SeasonRankingRewardPopupPresenter final : public Tavrik::UiService::ViewPresenter<SeasonRankingRewardPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SeasonRankingRewardPopupPresenter> Declared{
        "Quellmark.Ui", "SeasonRankingRewardPopupPresenter"};
    static constexpr int TierCount = SeasonRankingRewardPopupView::TierCount;
    static constexpr double TimerRefreshSeconds = 60;
    // Places 4 to 10 share one band, written as it stands in every language.
    static constexpr std::string_view LastTierLabel = "4-10";

    // 1 to 3 for places 1 to 3, 4 for places 4 to 10, none otherwise.
    static std::optional<int> TierOfRank(std::int32_t rank);

    void OnTabSelected(int tab);
    void OpenFrameDescription(std::int32_t frameId);
    void OnCloseClicked();

    std::int32_t SelectedStageId() const { return _selectedStageId; }

protected:
    void OnOpened() override;

private:
    bool ResolveServices();
    void BuildLookups();
    void BuildTabs();
    void BuildRewards(std::int32_t stageId);
    void RefreshRemainingTime();
    Engine::Task<> LoadMyRankAsync(std::int32_t stageId);
    Engine::Task<> RunSeasonTimerAsync();
    Engine::Task<> LoadSeasonAsync();

    IRankingService* _ranking = nullptr;
    const ILocalizationService* _localization = nullptr;
    const Tavrik::DataExtensions::IConfigsProvider* _configs = nullptr;
    const Contracts::IProfileCosmeticService* _cosmetics = nullptr;
    const Tavrik::Services::ITimeService* _time = nullptr;

    std::map<std::int32_t, ProfileFrameConfig> _frames;
    std::vector<SeasonRankingRewardConfig> _rewards;
    std::vector<std::int32_t> _tabStageIds;
    // 0: the player has no rank on that stage's season board.
    std::map<std::int32_t, std::int32_t> _myRanks;
    std::int32_t _selectedStageId = 1;
    std::uint32_t _opening = 0;
};

} // namespace Quellmark::Ui
