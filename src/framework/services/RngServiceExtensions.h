#pragma once

#include "framework/FrameworkForward.h"

#include <cstdint>
#include <span>

namespace Tavrik::Services {

// The game's two common draws on any generator. Each draws through the generator's integer range, so
// a draw it makes counts and advances like any other.
class RngServiceExtensions final
{
public:
    // A chance is drawn in ten-thousandths.
    static constexpr std::int32_t ChanceResolution = 10000;

    RngServiceExtensions() = delete;

    // chancePercent is a percentage, 100 meaning certain. Draws nothing for 0 or less; a chance of 100
    // or more still draws once. The threshold is chancePercent * 100 in 32-bit float, truncated, so
    // 2.1 succeeds for the draws 0 to 208.
    static bool CheckChance(IRngService& rngService, float chancePercent);

    // The index whose running sum of weights first exceeds one draw in 0..totalWeight - 1; the last
    // index when none does. totalWeight is the caller's sum and is not recomputed. A zero weight is
    // never picked. Fewer than two weights give 0 without drawing.
    static std::int32_t WeightedIndex(IRngService& rngService, std::span<const std::int32_t> weights,
                                      std::int32_t totalWeight);
};

} // namespace Tavrik::Services
