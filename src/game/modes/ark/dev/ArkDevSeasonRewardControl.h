#pragma once

#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quellmark::Modes {

// Developer operations on the previous Ark season's ranking reward: grant the reward of any rank at once,
// force the rank that the season result panel shows and open that panel in the Ark lobby. Only the
// developer aids reach them; no screen or flow of the game calls them. Each resolves what it needs when it
// runs, never throws for a missing service, and says what it did in a line for the developer.
class ArkDevSeasonRewardControl final
{
public:
    ArkDevSeasonRewardControl() = delete;

    static bool TryGrantRankingReward(std::int32_t rank, std::string& message);
    static bool TrySetRankOverride(std::optional<std::int32_t> rank, std::string& message);
    static bool TryOpenResultPanel(std::int32_t rank, std::string& message);
    static std::string Describe();
    static std::vector<ArkRankingRewardConfig> LoadRewardRanges();
    // The first range in table order that holds the rank; an end of 0 has no upper bound.
    static bool TryFindRange(std::int32_t rank, ArkRankingRewardConfig& range);
    static std::string DescribeRange(const ArkRankingRewardConfig& range);

private:
    static void GrantSlot(StageRewardType type, std::int32_t amount, std::int32_t randomBoxId,
                          std::vector<std::string>& granted, std::vector<RewardItem>& popupItems);
    static void GrantBoxSlot(std::int32_t boxId, std::int32_t amount, std::vector<std::string>& granted,
                             std::vector<RewardItem>& popupItems);
    static std::string GrantFrame(const ArkRankingRewardConfig& range, std::vector<RewardItem>& popupItems);
    static void AppendFrameItem(std::int32_t frameId, std::vector<RewardItem>& popupItems);
    static std::string DescribeStageShortfall(const ArkRankingRewardConfig& range);
    static std::string TryOpenRewardPopup(std::vector<RewardItem> popupItems);
    static std::string PrepareStageForRange(std::int32_t rank);
};

} // namespace Quellmark::Modes
