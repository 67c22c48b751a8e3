#include "game/battle/enemyskills/EnemySkillRuntime.h"

#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"

namespace Quellmark {

bool EnemySkillRuntime::HasValidOwner() const
{
    return Owner && Owner->InstanceId() == OwnerInstanceId;
}

bool EnemySkillRuntime::HasLivingOwner() const
{
    return HasValidOwner() && Owner->IsAlive();
}

void EnemySkillRuntime::Reset()
{
    *this = EnemySkillRuntime();
}

} // namespace Quellmark
