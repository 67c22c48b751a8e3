/*
 * Passes one cone to each available service and then to the launched targets of the attack
 * patterns, and adds up what they report as removed. It keeps no objects of its own, so finding
 * and removing them is left to the callee.
 */
#include "game/battle/skills/projectiles/ProjectilePurgeService.h"

#include "game/battle/skills/objects/IIcicleProjectileService.h"
#include "game/battle/skills/objects/IMineService.h"
#include "game/battle/skills/objects/ISnowballProjectileService.h"
#include "game/battle/skills/objects/ISpinningShurikenService.h"
#include "game/battle/skills/patterns/AttackPatternRegistry.h"
#include "game/battle/skills/patterns/IAttackPattern.h"

namespace Quellmark {

// The pointers are stored without taking ownership, so whatever they point to must outlive this
// object. Each may be null.
ProjectilePurgeService::ProjectilePurgeService(IProjectileService* projectileService, IMineService* mineService,
                                               ISnowballProjectileService* snowballService,
                                               IIcicleProjectileService* icicleService,
                                               ISpinningShurikenService* shurikenService,
                                               const AttackPatternRegistry* patternRegistry)
    : _projectileService(projectileService)
    , _mineService(mineService)
    , _snowballService(snowballService)
    , _icicleService(icicleService)
    , _shurikenService(shurikenService)
    , _patternRegistry(patternRegistry)
{}

int ProjectilePurgeService::PurgeInCone(const ConeArea& area)
{
    int removed = 0;
    // A missing service is skipped and adds nothing; if only two are present and they remove 3 and
    // 2, the result is 5.
    if (_projectileService)
        removed += _projectileService->PurgeInCone(area);
    if (_mineService)
        removed += _mineService->PurgeInCone(area);
    if (_snowballService)
        removed += _snowballService->PurgeInCone(area);
    if (_icicleService)
        removed += _icicleService->PurgeInCone(area);
    if (_shurikenService)
        removed += _shurikenService->PurgeInCone(area);
    // The registry's list is fetched anew on each purge, not cached.
    if (_patternRegistry)
        for (auto* target : _patternRegistry->LaunchedPurgeTargets())
            removed += target->PurgeLaunchedInCone(area);
    return removed;
}

} // namespace Quellmark
