/*
 * Works out how far a player has come through the stage rewards, from the highest cleared stage
 * alone. The reward rows are sorted by required stage, the rows reached are counted, and the count
 * gives both the next reward and the fill of the gauges. Evaluating a list directly requires that
 * same ascending order, which LoadSorted provides.
 */
#include "game/modes/ark/ui/lobby/ArkStageRewardGauge.h"

#include "game/modes/ark/ArkProgressStore.h"

#include <algorithm>
#include <numeric>

namespace Quellmark::Ui {

float ArkStageRewardGaugeState::SubGaugeRatio() const
{
    if (SubGaugeMax <= 0)
        return 0.0f;
    return std::clamp(static_cast<float>(SubGaugeValue) / static_cast<float>(SubGaugeMax), 0.0f, 1.0f);
}

std::vector<ArkStageRewardConfig>
ArkStageRewardGauge::LoadSorted(const Tavrik::DataExtensions::IConfigsProvider* configs)
{
    if (!configs)
        return {};
    auto rows = Modes::ArkRows<ArkStageRewardConfig>(*configs);
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Equal required stages keep their config order through the index comparison, so the result is
    // the same on every run.
    std::ranges::sort(order, [&rows](std::size_t a, std::size_t b) {
        return rows[a].RequiredStage < rows[b].RequiredStage ||
               (rows[a].RequiredStage == rows[b].RequiredStage && a < b);
    });
    std::vector<ArkStageRewardConfig> sorted;
    sorted.reserve(rows.size());
    // Each index occurs once in the order, so no row is moved from twice.
    for (const auto index : order)
        sorted.push_back(std::move(rows[index]));
    return sorted;
}

ArkStageRewardGaugeState ArkStageRewardGauge::Evaluate(const Tavrik::DataExtensions::IConfigsProvider* configs,
                                                       std::int32_t maxClearedStage)
{
    return Evaluate(LoadSorted(configs), maxClearedStage);
}

ArkStageRewardGaugeState ArkStageRewardGauge::Evaluate(const std::vector<ArkStageRewardConfig>& sortedRewards,
                                                       std::int32_t maxClearedStage)
{
    ArkStageRewardGaugeState state;
    state.MaxClearedStage = std::max(maxClearedStage, 0);
    // With no rewards only the cleared stage is set, and the other fields keep their defaults.
    if (sortedRewards.empty())
        return state;
    const auto count = static_cast<std::int32_t>(sortedRewards.size());
    const auto cleared = CountCleared(sortedRewards, state.MaxClearedStage);
    state.TotalRewardCount = count;
    state.ClaimedCount = cleared;
    // With rewards at 5, 10 and 20 and stage 12 cleared, two are reached and the next is the one
    // at 20, so the sub gauge stands at 12 of 20, or 0.6. At stage 25 all three are reached; the
    // index is held to the last row, HasNextReward is false and the ratio is clamped to 1.
    state.NextReward = sortedRewards[static_cast<std::size_t>(std::min(cleared, count - 1))];
    state.HasNextReward = cleared < count;
    state.SubGaugeValue = state.MaxClearedStage;
    state.SubGaugeMax = state.NextReward.RequiredStage;
    return state;
}

std::int32_t ArkStageRewardGauge::CountCleared(const std::vector<ArkStageRewardConfig>& sortedRewards,
                                               std::int32_t maxClearedStage)
{
    // The first row above the cleared stage ends the count, so a reward at exactly that stage is
    // included. If no row is above it, the end iterator gives the full count.
    const auto above = std::ranges::find_if(
        sortedRewards, [maxClearedStage](const auto& row) { return row.RequiredStage > maxClearedStage; });
    return static_cast<std::int32_t>(above - sortedRewards.begin());
}

float ArkStageRewardGauge::CalculateFillWidth(float fullWidth, std::int32_t claimedCount, std::int32_t totalRewardCount)
{
    if (claimedCount < 1 || fullWidth <= 0.0f || totalRewardCount < 1)
        return 0.0f;
    // Returns the exact full width, with no rounding from the division, and also caps a count
    // above the total.
    if (claimedCount >= totalRewardCount)
        return fullWidth;
    // A width of 300 with 2 of 3 rewards gives 200: every reward takes an equal share, whatever
    // the distance between their stages.
    return fullWidth / static_cast<float>(totalRewardCount) * static_cast<float>(claimedCount);
}

} // namespace Quellmark::Ui
