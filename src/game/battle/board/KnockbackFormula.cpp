#include "game/battle/board/KnockbackFormula.h"

#include <algorithm>

namespace Quellmark {

float KnockbackFormula::InitialSpeed(float force, float weight, float duration)
{
    if (force <= 0.0f || weight <= 0.0f || duration <= 0.0f)
        return 0.0f;
    return force * 3.0f / (weight * duration);
}

float KnockbackFormula::SpeedFromRemaining(float initialSpeed, float remainingRatio)
{
    const float ratio = std::clamp(remainingRatio, 0.0f, 1.0f);
    return ratio * (ratio * initialSpeed);
}

} // namespace Quellmark
