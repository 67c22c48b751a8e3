#pragma once

#include "game/data/configs/HordeConfigs.h"
#include "game/data/types/RewardItem.h"
#include "game/server/wire/HordeRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quellmark::Ui::HordeRankingRules {

// One grade's band of ranks: from its cut-line to the rank before the next grade's; the last has no end (0).
struct GradeBand
{
    const HordeTierRewardConfig* Row = nullptr;
    std::int32_t Start = 0;
    std::int32_t End = 0;
};

// One line of the board: a band's header, or the entry at `EntryIndex` of the list.
struct BoardLine
{
    bool IsHeader = false;
    GradeBand Band;
    std::size_t EntryIndex = 0;
};

// The tier's grade rows, by grade.
std::vector<HordeTierRewardConfig> TierRows(const std::vector<HordeTierRewardConfig>& all, HordeTier tier);
std::vector<GradeBand> Bands(const std::vector<HordeTierRewardConfig>& tierRows);

// An entry without a rank takes its place in the list.
void NormaliseRanks(std::vector<Server::HordeRankingItem>& entries);

// Each band's header followed by its entries, in list order; an entry outside the band ends it, and
// what is left after the last band (or before the first) follows as plain rows.
std::vector<BoardLine> BoardLines(const std::vector<GradeBand>& bands,
                                  const std::vector<Server::HordeRankingItem>& entries);

// Up to three rewards of a grade row: a box (at least one) or a kind with an amount.
std::vector<RewardItem> GradeRewards(const HordeTierRewardConfig& row);

// The same, with a kind or a box that comes twice given once with the amounts summed.
std::vector<RewardItem> MergedGradeRewards(const HordeTierRewardConfig& row);

// "05:04:03" below a day, "3d 04:05:06" from a day on, empty for 0 or less.
std::string FormatRemaining(std::int32_t seconds);

// A score with thousands separators and no decimals, as the invariant culture writes it.
std::string ScoreText(std::int64_t score);

} // namespace Quellmark::Ui::HordeRankingRules
