/*
 * Scans the caller's enemy list in list order and compares squared distances, so no square root is
 * taken. Two queries stop at the first match and return an empty handle when there is none; two
 * run an action on each match. All four test the handle for life before reading anything else from
 * the enemy. The capsule walk measures through SqrDistanceToSegment.
 */
#include "game/battle/units/UnitSpatialQueries.h"

#include "game/battle/enemies/EnemyFacade.h"
#include "game/data/models/EnemyModel.h"

namespace Quellmark {
namespace {

bool IsMindControlled(const EnemyFacade& enemy)
{
    // An enemy without a model counts as not controlled.
    return enemy.Model() && enemy.Model()->Debuffs.Has(DebuffType::MindControl);
}

bool InRange(const EnemyFacade& enemy, Engine::Vector2 origin, float range)
{
    // Squaring drops the sign, so a range of -3 reaches as far as 3.
    return (enemy.Position() - origin).SqrLength() <= range * range;
}

// Alive enemies only; the list may hold views that went back to the pool this frame.
bool IsLive(const UnitSpatialQueries::Enemy& enemy)
{
    return enemy && enemy->IsAlive();
}

} // namespace

UnitSpatialQueries::Enemy UnitSpatialQueries::FindFirstAliveEnemyInRange(const EnemyList& enemies,
                                                                         Engine::Vector2 origin, float range)
{
    for (const auto& enemy : enemies)
        if (IsLive(enemy) && InRange(*enemy, origin, range) && !IsMindControlled(*enemy))
            return enemy;
    return {};
}

UnitSpatialQueries::Enemy UnitSpatialQueries::FindMindControlTarget(const EnemyList& enemies, Engine::Vector2 origin,
                                                                    float range, bool canSeeStealth, bool canAttackAir)
{
    for (const auto& enemy : enemies)
    {
        if (!IsLive(enemy) || (enemy->IsStealthed() && !canSeeStealth) || (enemy->IsAir() && !canAttackAir))
            continue;
        if (!InRange(*enemy, origin, range) || IsMindControlled(*enemy))
            continue;
        if (enemy->Model()->IsImmuneTo(DebuffType::MindControl))
            continue;
        return enemy;
    }
    return {};
}

void UnitSpatialQueries::ForEachAliveEnemyInRange(const EnemyList& enemies, Engine::Vector2 origin, float range,
                                                  const EnemyAction& action)
{
    // A hit may kill, spawn or end the run: walk by index and read the size again each time.
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        // The handle is copied because the action may grow the list, and a reference into the
        // vector would then dangle.
        const Enemy enemy = enemies[i];
        if (IsLive(enemy) && InRange(*enemy, origin, range) && !IsMindControlled(*enemy))
            action(enemy);
    }
}

void UnitSpatialQueries::ForEachAliveEnemyInCapsule(const EnemyList& enemies, Engine::Vector2 start,
                                                    Engine::Vector2 end, float radius, const EnemyAction& action)
{
    const Engine::Vector2 axis = end - start;
    const float axisSqrLength = axis.SqrLength();
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        const Enemy enemy = enemies[i];
        if (IsLive(enemy) &&
            SqrDistanceToSegment(enemy->Position(), start, end, axis, axisSqrLength) <= radius * radius)
            action(enemy);
    }
}

// The axis must be end - start and axisSqrLength its squared length; the caller works them out
// once for the whole walk.
float UnitSpatialQueries::SqrDistanceToSegment(Engine::Vector2 point, Engine::Vector2 start, Engine::Vector2 end,
                                               Engine::Vector2 axis, float axisSqrLength)
{
    // A segment no longer than about 0.01 is treated as the point start, which also keeps the
    // division below away from zero.
    if (axisSqrLength <= 1e-4f)
        return (point - start).SqrLength();
    // The projection along the segment, 0 at start and 1 at end. From (0,0) to (10,0), the point
    // (4,3) gives 40 / 100 = 0.4, nearest point (4,0) and squared distance 9.
    const float t = Engine::Vector2::Dot(point - start, axis) / axisSqrLength;
    if (t <= 0)
        return (point - start).SqrLength();
    if (t >= 1)
        return (point - end).SqrLength();
    return (point - (start + axis * t)).SqrLength();
}

} // namespace Quellmark
