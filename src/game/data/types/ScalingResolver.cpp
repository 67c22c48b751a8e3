/*
 * Applies one scaling formula per mode, and the integer variant converts the float result, so both
 * follow the same formulas.
 */
#include "game/data/types/ScalingResolver.h"

#include "engine/core/Numbers.h"

#include <cmath>

namespace Quellmark {

float ScalingResolver::Resolve(float baseValue, ScalingMode mode, float coeff, float offset, std::int32_t n)
{
    const auto a = static_cast<float>(n);
    switch (mode)
    {
    case ScalingMode::MultiplyN: return a * baseValue;
    // Counts below 2 leave the value undivided, which also keeps 0 from being a divisor.
    case ScalingMode::DivideN: return n >= 2 ? baseValue / a : baseValue;
    case ScalingMode::AddN: return a * coeff + baseValue;
    case ScalingMode::Formula: return (a * coeff + offset) * baseValue;
    case ScalingMode::AddNFlat: return a + baseValue;
    case ScalingMode::ExponentialDecay:
        // Base 100, coeff 0.5, offset 10 and n 3 give 0.25 * 100 + 10 = 35.
        return std::pow(coeff, static_cast<float>(n >= 2 ? n - 1 : 0)) * baseValue + offset;
    default: return baseValue;
    }
}

std::int32_t ScalingResolver::ResolveInt(float baseValue, ScalingMode mode, float coeff, float offset, std::int32_t n)
{
    return Engine::ToInt32Saturating(Resolve(baseValue, mode, coeff, offset, n));
}

} // namespace Quellmark
