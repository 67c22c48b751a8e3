/*
 * Works out what the ranking shows from configs and server records, without touching a view or
 * keeping state. BoardLines merges range headers with the answer's items in a single forward pass,
 * and the remaining functions turn one record or value into a text, a rank, an age, a reward list
 * or a yes or no. Absent data comes back as a plain value such as 0, "-" or no result.
 */
#include "game/modes/ark/ui/ranking/ArkRankingRules.h"

#include "game/contracts/modes/ArkStageNumbers.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <algorithm>
#include <array>

namespace Quellmark::Ui::ArkRankingRules {

namespace {

// A stage above 300 is a stage config id; one up to 300 is already the stage's number.
constexpr std::int32_t StageIdThreshold = 300;

// Both ends are included, and an end of 0 leaves the range open: 11 to 0 holds every rank from 11
// up.
bool InGroup(const ArkRankingGroupConfig& group, std::int32_t rank)
{
    return rank >= group.StartRanking && (group.EndRanking == 0 || rank <= group.EndRanking);
}

} // namespace

std::vector<BoardLine> BoardLines(const std::vector<ArkRankingGroupConfig>& groupsByStart,
                                  const std::vector<Server::ArkRankingItem>& items)
{
    // Header lines point into groupsByStart, so that vector must outlive the lines and stay
    // unchanged. With groups 1-3 and 4-10 and ranks 1, 2, 5 the lines are header, 1, 2, header, 5.
    // The cursor never goes back, so both inputs need to be in ascending rank order.
    std::vector<BoardLine> lines;
    std::size_t cursor = 0;
    for (const auto& group : groupsByStart)
    {
        lines.push_back({.IsHeader = true, .Group = &group});
        // The first item out of the range ends the group and stays for the next.
        while (cursor < items.size() && InGroup(group, items[cursor].Rank))
            lines.push_back({.ItemIndex = cursor++});
    }
    // A rank in a gap stops the cursor for good: groups 1-3 and 11-0 with ranks 1, 5, 12 leave
    // both 5 and 12 for this loop.
    for (; cursor < items.size(); ++cursor)
        lines.push_back({.ItemIndex = cursor});
    return lines;
}

std::string StageText(std::int32_t stageId)
{
    // Only ids above the threshold lose the offset, so 300 gives "300"; 0 and negative results
    // give "-".
    const auto number = stageId > StageIdThreshold ? stageId - Contracts::ArkStageNumbers::StageIdOffset : stageId;
    return number <= 0 ? "-" : std::to_string(number);
}

std::int32_t OwnRank(const Server::ArkRankingResponse* ranking)
{
    if (!ranking || !ranking->MyRankInfo)
        return 0;
    // A negative rank counts as unranked, the same 0 that a missing ranking gives.
    return std::max(0, ranking->MyRankInfo->Rank);
}

std::optional<Elapsed> ElapsedSince(const std::string& updatedAt, Engine::DateTime utcNow)
{
    if (updatedAt.empty())
        return std::nullopt;
    auto when = Engine::DateTime::TryParseIso(updatedAt);
    if (!when)
        return std::nullopt;
    // A text with an offset parses to local time: count from the same instant in UTC.
    if (when->Kind() == Engine::DateTimeKind::Local)
        when = when->ToUniversalTime();
    // A time ahead of the clock is held at zero and reads as 0 seconds, never as a negative age.
    auto span = utcNow.ToUniversalTime() - *when;
    if (span < Engine::TimeSpan::Zero())
        span = Engine::TimeSpan::Zero();
    // The largest whole unit wins and the rest is dropped: 1 day 5 hours gives 1 day, 59 minutes
    // 30 seconds gives 59 minutes.
    if (span.Days() >= 1)
        return Elapsed{LocalizationKeys::UiArkRankingElapsedDaysFormat, span.Days()};
    if (span.Hours() == 0)
    {
        if (span.Minutes() == 0)
            return Elapsed{LocalizationKeys::UiArkRankingElapsedSecondsFormat, span.Seconds()};
        return Elapsed{LocalizationKeys::UiArkRankingElapsedMinutesFormat, span.Minutes()};
    }
    return Elapsed{LocalizationKeys::UiArkRankingElapsedHoursFormat, span.Hours()};
}

std::vector<RewardItem> RewardsOf(const ArkRankingRewardConfig& row)
{
    const std::array types{row.RewardType1, row.RewardType2, row.RewardType3, row.RewardType4};
    const std::array amounts{row.RewardAmount1, row.RewardAmount2, row.RewardAmount3, row.RewardAmount4};
    const std::array boxes{row.RandomBoxId1, row.RandomBoxId2, row.RandomBoxId3, row.RandomBoxId4};
    std::vector<RewardItem> rewards;
    for (std::size_t i = 0; i < types.size(); ++i)
    {
        RewardItem item;
        // A box takes the slot even if a plain type is set, and counts as at least one: box 7 with
        // amount 0 becomes one box 7. An empty slot is skipped without ending the loop, so later
        // slots still show.
        if (boxes[i] >= 1)
        {
            item.Type = StageRewardType::None;
            item.Amount = std::max(1, amounts[i]);
            item.RandomBoxId = boxes[i];
        }
        else if (types[i] == StageRewardType::None || amounts[i] < 1)
            continue;
        else
        {
            item.Type = types[i];
            item.Amount = amounts[i];
        }
        rewards.push_back(item);
    }
    return rewards;
}

bool IsMyRankRange(const ArkRankingRewardConfig& row, std::int32_t ownRank)
{
    // Rank 0 means unranked and matches no range, even an open one. Rank 3 matches 1-3, and rank
    // 50 matches 11-0.
    return ownRank >= 1 && ownRank >= row.StartRanking && (row.EndRanking < 1 || row.EndRanking >= ownRank);
}

} // namespace Quellmark::Ui::ArkRankingRules
