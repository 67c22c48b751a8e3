/*
 * Works out what the ranking popup shows, as plain functions without shared state. Config rows go
 * through TierRows, then Bands, then BoardLines, which weaves the band headers into the server's
 * entries; entries should pass NormaliseRanks first, as bands are matched by rank. The rest turns
 * reward columns, times and scores into items and texts.
 */
#include "game/modes/horde/ui/HordeRankingRules.h"

#include "engine/core/Format.h"
#include "game/ui/kit/TimeFormatUtil.h"

#include <algorithm>

namespace Quellmark::Ui::HordeRankingRules {

std::vector<HordeTierRewardConfig> TierRows(const std::vector<HordeTierRewardConfig>& all, HordeTier tier)
{
    std::vector<HordeTierRewardConfig> rows;
    for (const auto& row : all)
        if (row.Tier == tier)
            rows.push_back(row);
    // Bands reads each band's end from the next row, so the rows must be in grade order, with
    // cut-lines rising along it.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Grade < b.Grade; });
    return rows;
}

std::vector<GradeBand> Bands(const std::vector<HordeTierRewardConfig>& tierRows)
{
    std::vector<GradeBand> bands;
    for (std::size_t i = 0; i < tierRows.size(); ++i)
        bands.push_back({.Row = &tierRows[i],
                         .Start = tierRows[i].RankingCutline,
                         .End = i + 1 < tierRows.size() ? tierRows[i + 1].RankingCutline - 1 : 0});
    return bands;
}

void NormaliseRanks(std::vector<Server::HordeRankingItem>& entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Rank < 1)
            entries[i].Rank = static_cast<std::int32_t>(i + 1);
}

// Walks both lists once with a shared `next`. Bands 1 to 3 and 4 to 10 with ranks 1, 2 and 5 give
// header, 1, 2, header, 5. A band without entries still gets its header.
std::vector<BoardLine> BoardLines(const std::vector<GradeBand>& bands,
                                  const std::vector<Server::HordeRankingItem>& entries)
{
    std::vector<BoardLine> lines;
    std::size_t next = 0;
    for (const auto& band : bands)
    {
        lines.push_back({.IsHeader = true, .Band = band, .EntryIndex = 0});
        for (; next < entries.size(); ++next)
        {
            const auto rank = entries[next].Rank;
            // `next` stays on the entry that didn't fit, so the next band tries it. An end of 0
            // sets no upper limit.
            if (rank < band.Start || (band.End > 0 && rank > band.End))
                break;
            lines.push_back({.IsHeader = false, .Band = {}, .EntryIndex = next});
        }
    }
    for (; next < entries.size(); ++next)
        lines.push_back({.IsHeader = false, .Band = {}, .EntryIndex = next});
    return lines;
}

std::vector<RewardItem> GradeRewards(const HordeTierRewardConfig& row)
{
    std::vector<RewardItem> items;
    const auto add = [&items](StageRewardType type, std::int32_t amount, std::int32_t boxId) {
        RewardItem item;
        // The box wins over the kind when a column has both, and an amount below 1 counts as one
        // box. A plain kind needs an amount of at least 1, or the column is skipped.
        if (boxId >= 1)
        {
            item.RandomBoxId = boxId;
            item.Amount = std::max(1, amount);
        }
        else if (type != StageRewardType::None && amount >= 1)
        {
            item.Type = type;
            item.Amount = amount;
        }
        else
            return;
        items.push_back(item);
    };
    add(row.RewardType1, row.RewardAmount1, row.RandomBoxId1);
    add(row.RewardType2, row.RewardAmount2, row.RandomBoxId2);
    add(row.RewardType3, row.RewardAmount3, row.RandomBoxId3);
    return items;
}

std::vector<RewardItem> MergedGradeRewards(const HordeTierRewardConfig& row)
{
    std::vector<RewardItem> merged;
    for (const auto& item : GradeRewards(row))
    {
        const auto same = std::find_if(merged.begin(), merged.end(), [&item](const RewardItem& held) {
            // Boxes match by id and plain kinds by type, never one with the other: 100 and 50 of
            // one kind become 150, while a box stays apart.
            return item.RandomBoxId >= 1 ? held.RandomBoxId == item.RandomBoxId
                                         : held.RandomBoxId < 1 && held.Type == item.Type;
        });
        if (same == merged.end())
            merged.push_back(item);
        else
            same->Amount += item.Amount;
    }
    return merged;
}

std::string FormatRemaining(std::int32_t seconds)
{
    if (seconds <= 0)
        return {};
    constexpr std::int32_t day = 86400;
    if (seconds < day)
        return TimeFormatUtil::ToHoursMinutesSeconds(static_cast<float>(seconds));
    const auto rest = seconds % day;
    // 90061 seconds leave a rest of 3661 and give "1d 01:01:01".
    return Engine::Format("{0}d {1:00}:{2:00}:{3:00}", seconds / day, rest / 3600, rest % 3600 / 60, rest % 60);
}

std::string ScoreText(std::int64_t score)
{
    return Engine::FormatValue(score, "N0", Engine::InvariantCulture);
}

} // namespace Quellmark::Ui::HordeRankingRules
