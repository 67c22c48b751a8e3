#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <vector>

namespace Quellmark {

class EnemyFacade;

// The enemy queries that unit skills share, over the list they are given, in its order. "In range"
// includes the boundary; an enemy under mind control fights for the player and is left out, except by
// the capsule, whose flames burn everything.
class UnitSpatialQueries final
{
public:
    using Enemy = Engine::Handle<EnemyFacade>;
    using EnemyList = std::vector<Enemy>;
    using EnemyAction = std::function<void(const Enemy&)>;

    static Enemy FindFirstAliveEnemyInRange(const EnemyList& enemies, Engine::Vector2 origin, float range);
    // Also leaves out the stealthed and air enemies that the unit cannot reach and those immune to control.
    static Enemy FindMindControlTarget(const EnemyList& enemies, Engine::Vector2 origin, float range,
                                       bool canSeeStealth, bool canAttackAir);
    static void ForEachAliveEnemyInRange(const EnemyList& enemies, Engine::Vector2 origin, float range,
                                         const EnemyAction& action);
    static void ForEachAliveEnemyInCapsule(const EnemyList& enemies, Engine::Vector2 start, Engine::Vector2 end,
                                           float radius, const EnemyAction& action);
    static float SqrDistanceToSegment(Engine::Vector2 point, Engine::Vector2 start, Engine::Vector2 end,
                                      Engine::Vector2 axis, float axisSqrLength);
};

} // namespace Quellmark
