#pragma once

#include "engine/async/Task.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/HordeConfigs.h"
#include "game/modes/horde/ui/HordeRankingPopupView.h"
#include "game/modes/horde/ui/HordeScreenPresenter.h"
#include "game/server/wire/HordeRecords.h"
#include "game/ui/kit/ranking/ProfileAddressLookup.h"
#include "game/ui/kit/ranking/RankingRowView.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quellmark {
namespace Modes {
class IHordeSeasonService;
}
} // namespace Quellmark

namespace Quellmark::Ui {

class HordeTierSelectButtonView;

struct HordeRankingPopupData
{
    static constexpr Tavrik::Services::TypeDeclaration<HordeRankingPopupData> Declared{"Quellmark.Ui",
                                                                                       "HordeRankingPopupData"};
    // The last week's final standings, which come with its settlement, rather than this week's board.
    bool UsePreviousSeason = false;
};

// The ranking of the player's Horde group: the podium, the board split into the grade bands of the
// player's tier, the player's own row and tier and the week's time left; and the reward tab, a tier at a
// time with its grades' bands, least scores and rewards. This week's board is asked of the server once
// an opening; the last week's comes with its settlement.
class HordeRankingPopupPresenter final
    : public HordeScreenPresenter<HordeRankingPopupPresenter, HordeRankingPopupView, HordeRankingPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<HordeRankingPopupPresenter> Declared{
        "Quellmark.Ui", "HordeRankingPopupPresenter"};
    static constexpr std::string_view LogTag = "[Horde]";

    void OnRankingTabClicked();
    void OnRewardTabClicked();
    void OnCloseClicked();

    HordeTier MyTier() const { return _myTier; }

protected:
    void BindControls() override;
    void OnOpened() override;

private:
    void ResolveServices();
    Engine::Task<> LoadBoardAsync();
    void ShowBoard(std::optional<std::vector<Server::HordeRankingItem>> entries, std::int64_t myScore);
    void BuildBoardRows(const std::vector<Server::HordeRankingItem>& entries);
    void BindTopRankers(const std::vector<Server::HordeRankingItem>& entries);
    void BindMyRankRow(const std::vector<Server::HordeRankingItem>& entries, std::int64_t myScore);
    RankingRowData RowOf(const Server::HordeRankingItem& entry) const;
    std::string BuildRangeText(std::int32_t start, std::int32_t end) const;
    std::string ConditionText(std::int32_t minClearPoint) const;
    std::vector<HordeTierRewardConfig> LoadTierRewards(HordeTier tier) const;
    void RefreshRewardTab();
    void RefreshGradeSlots(HordeTier tier);
    void OnTierButtonSelected(HordeTierSelectButtonView* button);
    void RefreshCountdown(bool force);
    void OnTick(float);
    std::string Text(std::string_view key) const;

    Modes::IHordeSeasonService* _seasonService = nullptr;
    const ILocalizationService* _localization = nullptr;
    const Tavrik::DataExtensions::IConfigsProvider* _configsProvider = nullptr;
    std::shared_ptr<Tavrik::Services::ITickService> _tickService;
    ProfileAddressLookup _profileLookup;
    HordeTierSelectButtonView* _selectedTierButton = nullptr;
    HordeTier _myTier = HordeTier::None;
    std::int32_t _myGrade = 0;
    std::int32_t _myRank = 0;
    std::int32_t _lastCountdownSeconds = std::numeric_limits<std::int32_t>::min();
    std::uint64_t _opening = 0;
};

} // namespace Quellmark::Ui
