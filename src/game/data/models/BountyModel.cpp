/*
 * Puts the bounty state back to its defaults: no cooldown, no summon ready and no living bounty
 * enemies.
 */
#include "game/data/models/BountyModel.h"

namespace Quellmark {

void BountyModel::Reset()
{
    CooldownRemaining.SetValue(0.0f);
    IsSummonReady.SetValue(false);
    ActiveBountyEnemies.clear();
}

} // namespace Quellmark
