#include "game/battle/skills/projectiles/ProjectilePurgeService.h"

#include "game/battle/skills/patterns/AttackPatternRegistry.h"
#include "game/battle/skills/patterns/IAttackPattern.h"

namespace Quellmark {

ProjectilePurgeService::ProjectilePurgeService(IProjectileService* projectileService,
                                               const AttackPatternRegistry* patternRegistry)
    : _projectileService(projectileService)
    , _patternRegistry(patternRegistry)
{}

int ProjectilePurgeService::PurgeInCone(const ConeArea& area)
{
    auto removed = _projectileService ? _projectileService->PurgeInCone(area) : 0;
    if (_patternRegistry)
        for (auto* target : _patternRegistry->LaunchedPurgeTargets())
            removed += target->PurgeLaunchedInCone(area);
    return removed;
}

} // namespace Quellmark
