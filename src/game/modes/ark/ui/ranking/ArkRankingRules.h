#pragma once

#include "engine/core/DateTime.h"
#include "game/data/configs/ArkSeasonConfigs.h"
#include "game/data/types/RewardItem.h"
#include "game/server/wire/ArkRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the Ark ranking shows, worked out apart from its screen: the board's lines under the rank ranges'
// headers, a row's stage and age, and the ranking rewards' ranges.
namespace Quellmark::Ui::ArkRankingRules {

// One line of the board: a range's header (its group) or a player's row (an index into the answer's list).
struct BoardLine
{
    bool IsHeader = false;
    const ArkRankingGroupConfig* Group = nullptr;
    std::size_t ItemIndex = 0;
};

// The groups by their start; each takes the items from where the last one stopped while their ranks lie
// in its range, and whatever is left follows all the headers. Without groups the list as it came.
std::vector<BoardLine> BoardLines(const std::vector<ArkRankingGroupConfig>& groupsByStart,
                                  const std::vector<Server::ArkRankingItem>& items);
// A stage config id (above 300) is told as its number; "-" for none.
std::string StageText(std::int32_t stageId);
// The player's rank in a ranking: 0 without one.
std::int32_t OwnRank(const Server::ArkRankingResponse* ranking);

// How long ago a row changed, as a key and its one number; none for an empty or unreadable time.
struct Elapsed
{
    std::string_view Key;
    std::int64_t Value = 0;
};
std::optional<Elapsed> ElapsedSince(const std::string& updatedAt, Engine::DateTime utcNow);

// Up to four rewards of a reward row, in slot order: a box wherever one is named, else a plain reward.
std::vector<RewardItem> RewardsOf(const ArkRankingRewardConfig& row);
bool IsMyRankRange(const ArkRankingRewardConfig& row, std::int32_t ownRank);

} // namespace Quellmark::Ui::ArkRankingRules
