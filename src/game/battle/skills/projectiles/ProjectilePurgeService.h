#pragma once

#include "game/battle/skills/projectiles/IProjectileService.h"

namespace Quellmark {

class AttackPatternRegistry;
class IIcicleProjectileService;
class IMineService;
class ISnowballProjectileService;
class ISpinningShurikenService;

// Removes every launched skill object inside a cone in one call: the projectiles in flight, the mines,
// snowballs, icicles and shurikens, then what the patterns have launched themselves.
class ProjectilePurgeService final : public IProjectilePurgeService
{
public:
    // Any may be absent.
    ProjectilePurgeService(IProjectileService* projectileService, IMineService* mineService,
                           ISnowballProjectileService* snowballService, IIcicleProjectileService* icicleService,
                           ISpinningShurikenService* shurikenService, const AttackPatternRegistry* patternRegistry);

    int PurgeInCone(const ConeArea& area) override;

private:
    IProjectileService* _projectileService;
    IMineService* _mineService;
    ISnowballProjectileService* _snowballService;
    IIcicleProjectileService* _icicleService;
    ISpinningShurikenService* _shurikenService;
    const AttackPatternRegistry* _patternRegistry;
};

} // namespace Quellmark
