#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace Quellmark::Ui {

class LuckyMinionBoardSlotView;

// Walks the board's highlight around the ring to the slot that the event has already drawn: slow at
// first, fastest at a drawn point early on, then slowing down, lingering on rare slots near the end,
// now and then pausing on a rare slot as if to stop before moving on, and stretching the last two
// steps. The whole walk is scaled to a drawn duration. Its draws only shape the show, so they come from
// the generator of what only decorates, never from the game's seeded one.
class LuckyMinionBoardSpinAnimator final
{
public:
    struct Settings
    {
        // The step interval at the speed peak, and at the slow start and end, in seconds; only their
        // ratio shapes the walk, which is scaled to the drawn duration.
        float InitialInterval = 0.05f;
        float FinalInterval = 0.4f;
        std::int32_t MinCycles = 3;
        std::int32_t MaxCycles = 4;
        float MinDuration = 3.0f;
        float MaxDuration = 4.0f;

        static Settings CreateDefault() { return {}; }
    };

    // The animator's draws: a float between two bounds, either of which it may take, and an integer from
    // a lower bound to below an upper one.
    struct Random
    {
        std::function<float(float, float)> Between;
        std::function<std::int32_t(std::int32_t, std::int32_t)> Below;

        static Random From(std::mt19937& generator);
    };

    static constexpr float FakeStopBonus = 0.35f;

    explicit LuckyMinionBoardSpinAnimator(Settings settings);
    LuckyMinionBoardSpinAnimator(Settings settings, Random random);

    // Ends with the target lit; throws the cancellation when the token is cancelled.
    Engine::Task<> PlayAsync(std::vector<Engine::Handle<LuckyMinionBoardSlotView>> slots, std::int32_t targetSlotIndex,
                             std::vector<std::int32_t> slotWeights, Engine::CancellationToken token);

    // The steps of a walk to the target, and each step's wait in milliseconds.
    struct Walk
    {
        std::int32_t Steps = 0;
        std::vector<std::int32_t> WaitsMs;
    };
    Walk PlanWalk(std::int32_t slotCount, std::int32_t targetSlotIndex, const std::vector<std::int32_t>& slotWeights);

    // How rare each slot is, 1 for the smallest weight and 0 for the largest; none when all are equal.
    static std::optional<std::vector<float>> BuildRarities(const std::vector<std::int32_t>& slotWeights);
    static float SpeedCurve(float t, float peak);
    void ApplyRarityDwell(std::vector<float>& intervals, std::int32_t slotCount,
                          const std::vector<float>& slotRarities);
    // The seconds the walk gains: the fake stop's bonus when it fired, else 0.
    float ApplyFakeStop(std::vector<float>& intervals, std::int32_t slotCount, const std::vector<float>& slotRarities);
    void ApplySuspenseTail(std::vector<float>& intervals);
    std::vector<float> BuildIntervals(std::int32_t totalSteps, std::int32_t slotCount,
                                      const std::optional<std::vector<float>>& slotRarities, float& durationBonus);

private:
    Settings _settings;
    Random _random;
};

} // namespace Quellmark::Ui
