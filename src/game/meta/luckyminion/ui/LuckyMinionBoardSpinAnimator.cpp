/*
 * Moves a highlight round the board, slot by slot, until it rests on a target the caller has
 * already chosen; the random draws shape only the look of the walk. PlayAsync has PlanWalk work
 * out the steps and waits up front, then just lights and waits. BuildIntervals produces relative
 * intervals, which PlanWalk scales at the end to fill the drawn duration, so the shaping methods
 * may multiply them freely.
 */
#include "game/meta/luckyminion/ui/LuckyMinionBoardSpinAnimator.h"

#include "engine/async/Waits.h"
#include "engine/core/Numbers.h"
#include "game/meta/luckyminion/ui/LuckyMinionBoardSlotView.h"
#include "game/ui/kit/DecorativeRandom.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Quellmark::Ui {

// Keeps a reference to the generator, which must outlive the result. Below excludes its upper
// bound, and both draws answer low for an empty range, which the standard distributions do not
// accept.
LuckyMinionBoardSpinAnimator::Random LuckyMinionBoardSpinAnimator::Random::From(std::mt19937& generator)
{
    return {.Between =
                [&generator](float low, float high) {
                    return low >= high ? low : std::uniform_real_distribution<float>(low, high)(generator);
                },
            .Below =
                [&generator](std::int32_t low, std::int32_t high) {
                    return high <= low ? low : std::uniform_int_distribution<std::int32_t>(low, high - 1)(generator);
                }};
}

LuckyMinionBoardSpinAnimator::LuckyMinionBoardSpinAnimator(Settings settings)
    : _settings(settings)
    , _random(Random::From(DecorativeRandom::Generator()))
{}

// Takes the draws from the caller, so a walk can be made repeatable.
LuckyMinionBoardSpinAnimator::LuckyMinionBoardSpinAnimator(Settings settings, Random random)
    : _settings(settings)
    , _random(std::move(random))
{}

// Maps the lowest weight to 1 and the highest to 0: weights 10, 40 and 70 give 1, 0.5 and 0. Equal
// weights give no rarities, which also avoids a division by zero.
std::optional<std::vector<float>>
LuckyMinionBoardSpinAnimator::BuildRarities(const std::vector<std::int32_t>& slotWeights)
{
    if (slotWeights.empty())
        return std::nullopt;
    const auto [low, high] = std::ranges::minmax(slotWeights);
    if (low >= high)
        return std::nullopt;
    std::vector<float> rarities;
    for (auto weight : slotWeights)
        rarities.push_back(std::clamp(static_cast<float>(weight - high) / static_cast<float>(low - high), 0.0f, 1.0f));
    return rarities;
}

// Falls from 1 at the start to 0 at the peak, then climbs back towards 1. With a peak of 0.25, t =
// 0.125 gives 0.25 and t = 0.625 gives 0.125, as the climb is cubic and the fall only square.
float LuckyMinionBoardSpinAnimator::SpeedCurve(float t, float peak)
{
    float c = 0.0f;
    if (t <= peak)
    {
        const float u = 1.0f - t / peak;
        c = u * u;
    }
    else
    {
        const float u = (t - peak) / (1.0f - peak);
        c = u * u * u;
    }
    return std::clamp(c, 0.0f, 1.0f);
}

void LuckyMinionBoardSpinAnimator::ApplyRarityDwell(std::vector<float>& intervals, std::int32_t slotCount,
                                                    const std::vector<float>& slotRarities)
{
    const auto steps = static_cast<float>(intervals.size());
    for (std::size_t i = 0; i < intervals.size(); ++i)
    {
        const float t = static_cast<float>(i) / steps;
        const auto slot = static_cast<std::size_t>(static_cast<std::int32_t>(i) % slotCount);
        if (t < 0.55f || slot >= slotRarities.size() || slotRarities[slot] <= 0.0f)
            continue;
        // The stretch grows from nothing at 0.55 of the walk: at t = 0.775, rarity 1 and a draw of
        // 0.6, the interval becomes 1.3 times as long.
        intervals[i] *= 1.0f + ((t - 0.55f) / 0.45f) * slotRarities[slot] * _random.Between(0.45f, 0.7f);
    }
}

// At times makes the walk linger on a rare slot late on, as if it were stopping there. Answers the
// seconds to add to the duration, or 0 when no such stop is made.
float LuckyMinionBoardSpinAnimator::ApplyFakeStop(std::vector<float>& intervals, std::int32_t slotCount,
                                                  const std::vector<float>& slotRarities)
{
    const auto steps = static_cast<std::int32_t>(intervals.size());
    if (steps < slotCount + 2 || _random.Between(0.0f, 1.0f) > 0.35f)
        return 0.0f;
    const auto start = Engine::RoundToInt(static_cast<float>(steps) * 0.62f);
    // Ending at steps - 2 keeps pick + 1 inside the list. A walk of 40 steps looks for its slot in
    // steps 25 to 34.
    const auto end = std::min(Engine::RoundToInt(static_cast<float>(steps) * 0.85f), steps - 2);
    if (end < start)
        return 0.0f;
    std::vector<std::int32_t> candidates;
    for (auto j = start; j <= end; ++j)
    {
        const auto slot = static_cast<std::size_t>(j % slotCount);
        if (slot < slotRarities.size() && slotRarities[slot] >= 0.5f)
            candidates.push_back(j);
    }
    if (candidates.empty())
        return 0.0f;
    const auto pick =
        candidates[static_cast<std::size_t>(_random.Below(0, static_cast<std::int32_t>(candidates.size())))];
    intervals[static_cast<std::size_t>(pick)] *= _random.Between(2.2f, 2.8f);
    // The shorter next step makes the highlight seem to jump away again.
    intervals[static_cast<std::size_t>(pick + 1)] *= 0.6f;
    return FakeStopBonus;
}

void LuckyMinionBoardSpinAnimator::ApplySuspenseTail(std::vector<float>& intervals)
{
    if (intervals.empty())
        return;
    // Applied on top of any rarity stretch, so the last two steps slow down whatever came before.
    intervals.back() *= _random.Between(1.4f, 1.8f);
    if (intervals.size() >= 2)
        intervals[intervals.size() - 2] *= _random.Between(1.15f, 1.35f);
}

std::vector<float> LuckyMinionBoardSpinAnimator::BuildIntervals(std::int32_t totalSteps, std::int32_t slotCount,
                                                                const std::optional<std::vector<float>>& slotRarities,
                                                                float& durationBonus)
{
    durationBonus = 0.0f;
    const float peak = _random.Between(0.2f, 0.35f);
    std::vector<float> intervals;
    intervals.reserve(static_cast<std::size_t>(std::max(0, totalSteps)));
    for (std::int32_t i = 0; i < totalSteps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(totalSteps);
        // The curve is 0 at the peak, so InitialInterval is reached there, while the walk begins
        // at FinalInterval and heads back towards it.
        intervals.push_back(_settings.InitialInterval +
                            (_settings.FinalInterval - _settings.InitialInterval) * SpeedCurve(t, peak));
    }
    if (slotRarities)
    {
        ApplyRarityDwell(intervals, slotCount, *slotRarities);
        durationBonus = ApplyFakeStop(intervals, slotCount, *slotRarities);
    }
    ApplySuspenseTail(intervals);
    return intervals;
}

LuckyMinionBoardSpinAnimator::Walk LuckyMinionBoardSpinAnimator::PlanWalk(std::int32_t slotCount,
                                                                          std::int32_t targetSlotIndex,
                                                                          const std::vector<std::int32_t>& slotWeights)
{
    Walk walk;
    if (slotCount < 1)
        return walk;
    const auto target = std::clamp(targetSlotIndex, 0, slotCount - 1);
    // The added 1 makes MaxCycles itself possible, and a maximum below the minimum counts as the
    // minimum.
    const auto laps = _random.Below(_settings.MinCycles, std::max(_settings.MinCycles, _settings.MaxCycles) + 1);
    // Makes the last step land on the target: 8 slots, 3 laps and target 2 give 19 steps, and step
    // index 18 falls on slot 2.
    walk.Steps = slotCount * (laps - 1) + target + 1;
    // Adding a whole lap lengthens a short walk without moving its end: 3 steps become 11, still
    // ending on slot 2.
    if (walk.Steps < slotCount)
        walk.Steps += slotCount;
    float bonus = 0.0f;
    const auto intervals = BuildIntervals(walk.Steps, slotCount, BuildRarities(slotWeights), bonus);
    const float duration = _random.Between(_settings.MinDuration, _settings.MaxDuration);
    const float sum = std::accumulate(intervals.begin(), intervals.end(), 0.0f);
    // The bonus lengthens the whole walk, so a fake stop does not take all its time from the other
    // steps. An interval of 0.1 in a sum of 5 becomes 80 ms for a duration of 4 seconds.
    const float scale = sum > 0.0f ? (duration + bonus) / sum : 1.0f;
    for (auto interval : intervals)
        walk.WaitsMs.push_back(std::max(1, Engine::RoundToInt(interval * scale * 1000.0f)));
    return walk;
}

Engine::Task<> LuckyMinionBoardSpinAnimator::PlayAsync(std::vector<Engine::Handle<LuckyMinionBoardSlotView>> slots,
                                                       std::int32_t targetSlotIndex,
                                                       std::vector<std::int32_t> slotWeights,
                                                       Engine::CancellationToken token)
{
    if (slots.empty())
        co_return;
    const auto count = static_cast<std::int32_t>(slots.size());
    const auto target = std::clamp(targetSlotIndex, 0, count - 1);
    const auto walk = PlanWalk(count, target, slotWeights);
    std::int32_t lit = -1;
    for (std::int32_t step = 0; step < walk.Steps; ++step)
    {
        // Throws before the highlight moves, so a cancelled walk leaves its current slot lit for
        // the caller to reset.
        token.ThrowIfCancellationRequested();
        if (lit >= 0 && slots[static_cast<std::size_t>(lit)])
            slots[static_cast<std::size_t>(lit)]->SetHighlight(false);
        lit = step % count;
        if (slots[static_cast<std::size_t>(lit)])
            slots[static_cast<std::size_t>(lit)]->SetHighlight(true);
        // The wait is spent even on a slot with an empty handle, which keeps the timing of the
        // walk.
        co_await Engine::RealDelay(walk.WaitsMs[static_cast<std::size_t>(step)] / 1000.0, token);
    }
    if (lit != target && lit >= 0 && slots[static_cast<std::size_t>(lit)])
        slots[static_cast<std::size_t>(lit)]->SetHighlight(false);
    // Lights the target even if the walk had no steps.
    if (slots[static_cast<std::size_t>(target)])
        slots[static_cast<std::size_t>(target)]->SetHighlight(true);
}

} // namespace Quellmark::Ui
