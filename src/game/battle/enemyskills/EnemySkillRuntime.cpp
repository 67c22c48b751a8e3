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
    // The config's texts keep their room for the next skill: copied over from a default, not replaced.
    static const EnemySkillConfig NoConfig;
    EnemySkillConfig config = std::move(Config);
    *this = EnemySkillRuntime();
    Config = std::move(config);
    Config = NoConfig;
}

} // namespace Quellmark
