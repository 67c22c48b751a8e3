#pragma once

namespace Quellmark {

class AttackPatternRegistry;
class CircleAreaVfxFacade;
class ProjectileFacade;
template <typename T>
class IPrefabPool;

// Fills the battle's pattern table in its fixed order with one object of each attack pattern the
// battle has. A skill whose pattern is not listed never fires, and without a row it is never drawn.
void RegisterSkillPatterns(AttackPatternRegistry& registry, IPrefabPool<CircleAreaVfxFacade>& circleAreaVfxPool,
                           IPrefabPool<ProjectileFacade>& projectilePool);

} // namespace Quellmark
