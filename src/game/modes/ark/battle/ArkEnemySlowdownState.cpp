/*
 * Turns a percentage into a speed factor: 30 gives 0.7, and 150 is held at 99.
 */
#include "game/modes/ark/battle/ArkEnemySlowdownState.h"

#include <algorithm>

namespace Quellmark::Modes {

void ArkEnemySlowdownState::SetReductionPercent(float percent)
{
    _speedMultiplier = percent <= 0.0f ? 1.0f : 1.0f - std::min(percent, MaxReductionPercent) / 100.0f;
}

} // namespace Quellmark::Modes
