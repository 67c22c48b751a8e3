#pragma once

#include "game/contracts/GameForward.h"

namespace Quellmark {

class AttackPatternRegistry;
class CircleAreaVfxFacade;
class IExpandingAoEService;
class ILaserVfxService;
class LaserLineFacade;
class ProjectileFacade;

// What the patterns draw with and hand their work to beyond each firing's context.
struct SkillPatternServices
{
    IPrefabPool<CircleAreaVfxFacade>& CircleAreaVfxPool;
    IPrefabPool<ProjectileFacade>& ProjectilePool;
    IPrefabPool<LaserLineFacade>& LaserPool;
    // Without one, a growing ring strikes its whole circle at once.
    IExpandingAoEService* ExpandingAoEs = nullptr;
    // Without these the laser hits unseen.
    ILaserVfxService* LaserVfx = nullptr;
    Contracts::IVfxService* Vfx = nullptr;
};

// Fills the battle's pattern table in its fixed order with one object of each attack pattern the
// battle has. A skill whose pattern is not listed never fires, and without a row it is never drawn.
void RegisterSkillPatterns(AttackPatternRegistry& registry, const SkillPatternServices& services);

} // namespace Quellmark
