#pragma once

#include "game/battle/skills/projectiles/IProjectileService.h"

namespace Quellmark {

class AttackPatternRegistry;

// Removes every launched skill object inside a cone in one call: the projectiles in flight, then what
// the patterns have launched themselves.
class ProjectilePurgeService final : public IProjectilePurgeService
{
public:
    // Either may be absent.
    ProjectilePurgeService(IProjectileService* projectileService, const AttackPatternRegistry* patternRegistry);

    int PurgeInCone(const ConeArea& area) override;

private:
    IProjectileService* _projectileService;
    const AttackPatternRegistry* _patternRegistry;
};

} // namespace Quellmark
