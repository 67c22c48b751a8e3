#pragma once

#include "game/data/types/CombatTypes.h"

#include <cstdint>

namespace Quellmark {

// Scales a skill value by a count n, such as the number of stacked copies, as its scaling mode says.
class ScalingResolver final
{
public:
    ScalingResolver() = delete;

    // None and any unknown mode give the base value.
    static float Resolve(float baseValue, ScalingMode mode, float coeff, float offset, std::int32_t n);
    // Resolve truncated toward zero, stopping at the 32-bit limits.
    static std::int32_t ResolveInt(float baseValue, ScalingMode mode, float coeff, float offset, std::int32_t n);
};

} // namespace Quellmark
