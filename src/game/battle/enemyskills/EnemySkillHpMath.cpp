/*
 * Works out a share of maximum health in whole points: 12 percent of 205 is 24.6 and gives 25.
 */
#include "game/battle/enemyskills/EnemySkillHpMath.h"

#include "engine/core/Numbers.h"

#include <algorithm>

namespace Quellmark {

std::int32_t EnemySkillHpMath::PercentOfMaxHp(float percent, std::int64_t maxHp)
{
    // Written as a negation so that a percent that is not a number also gives 0.
    if (!(percent > 0) || maxHp < 1)
        return 0;
    const double value = static_cast<double>(percent) * static_cast<double>(maxHp) * 0.01;
    return std::max(0, Engine::RoundToInt(value));
}

} // namespace Quellmark
