#include "framework/services/RngServiceExtensions.h"

#include "framework/services/IRngService.h"

#include "engine/core/Numbers.h"

#include <cmath>

namespace Tavrik::Services {

bool RngServiceExtensions::CheckChance(IRngService& rngService, float chancePercent)
{
    if (chancePercent <= 0.0f)
        return false;
    auto drawn = rngService.Range(0, ChanceResolution, false);
    float threshold = chancePercent * 100.0f;
    return std::isfinite(threshold) && drawn < Engine::ToInt32Saturating(threshold);
}

std::int32_t RngServiceExtensions::WeightedIndex(IRngService& rngService, std::span<const std::int32_t> weights,
                                                 std::int32_t totalWeight)
{
    if (weights.size() < 2)
        return 0;
    auto drawn = rngService.Range(0, totalWeight, false);
    std::int32_t runningSum = 0;
    // Weights whose sum passes the 32-bit range stop growing there rather than overflowing; the
    // draw lies below that sum, so the pick lands on the weight that reached it.
    for (std::size_t i = 0; i < weights.size(); ++i)
    {
        runningSum = Engine::SaturatingAdd(runningSum, weights[i]);
        if (runningSum > drawn)
            return static_cast<std::int32_t>(i);
    }
    return static_cast<std::int32_t>(weights.size() - 1);
}

} // namespace Tavrik::Services
