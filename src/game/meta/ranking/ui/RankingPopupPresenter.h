#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/RankType.h"
#include "game/meta/ranking/ui/RankingPopupView.h"
#include "game/server/wire/RankingRecords.h"
#include "game/ui/kit/ranking/ProfileAddressLookup.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quellmark {
class IRankingService;
} // namespace Quellmark

namespace Quellmark::Ui {

// The stage ranking's popup. It opens on the best board of the highest unlocked stage; the season and
// total boards have a tab for every unlocked stage, the highest first. Each board change loads the
// board under the loading spinner, and only a load that succeeds replaces the rows on show. The
// season's remaining time is refreshed every minute while the popup is open.
class RankingPopupPresenter final : public Tavrik::UiService::ViewPresenter<RankingPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<RankingPopupPresenter> Declared{"Quellmark.Ui",
                                                                                       "RankingPopupPresenter"};
    static constexpr std::int64_t ScoreAbbreviateThreshold = 10000;
    static constexpr double TimerRefreshSeconds = 60;

    // 9999 as it stands, then "10K", "1.23M", "1.25B", at most two decimals; a negative score with "-".
    static std::string AbbreviateScore(std::int64_t score);
    // The season, total or best tab; the board already shown sends nothing.
    void OnRankTypeClicked(int tab);
    void OnStageTabSelected(int tab);
    void OnSeasonRewardClicked();
    void OnCloseClicked();

    RankType CurrentRankType() const { return _currentRankType; }
    std::int32_t CurrentStageId() const { return _currentStageId; }

protected:
    void OnOpened() override;

private:
    void ResolveServices();
    std::int32_t HighestUnlockedStage() const;
    std::vector<std::int32_t> UnlockedStagesDescending() const;
    void BuildStageTabs();
    void ApplyRankType();
    void RefreshTitle();
    void RefreshRemainingTime();
    void BuildBoard();
    RankingRowData RowOf(const Server::RankingItemDto& item, std::int32_t rank) const;
    RankingRowData TopSlotOf(const Server::RankingItemDto& item, std::int32_t rank) const;
    std::string ScoreText(const Server::RankingItemDto& item) const;
    Engine::Task<> RefreshBoardAsync();
    Engine::Task<> RunSeasonTimerAsync();
    Engine::Task<> LoadSeasonTitleAsync();

    IRankingService* _ranking = nullptr;
    const ILocalizationService* _localization = nullptr;
    const Contracts::IStageService* _stages = nullptr;
    const Contracts::IProfileCosmeticService* _cosmetics = nullptr;
    const Tavrik::Services::ITimeService* _time = nullptr;

    RankType _currentRankType = RankType::Best;
    std::int32_t _currentStageId = 0;
    std::vector<std::int32_t> _stageTabIds;
    ProfileAddressLookup _profiles;
    // Each opening counts up, so that a timer or a load of an earlier opening ends quietly.
    std::uint32_t _opening = 0;
};

} // namespace Quellmark::Ui
