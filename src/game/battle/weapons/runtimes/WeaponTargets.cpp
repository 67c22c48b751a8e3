/*
 * Picks out the enemies a weapon can hit and the one it aims at. IsGroundTarget holds the shared
 * rule, and both the check of a single overlap hit and the search through a list go through it, so
 * a change there reaches both. Nothing is kept between calls.
 */
#include "game/battle/weapons/runtimes/WeaponTargets.h"

#include "engine/physics/OverlapResults.h"
#include "engine/scene/SceneObject.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/data/models/EnemyModel.h"

namespace Quellmark::WeaponTargets {

bool IsGroundTarget(const Engine::Handle<EnemyFacade>& enemy)
{
    return enemy && enemy->IsAlive() && !enemy->IsStealthed() && !enemy->IsAir();
}

Engine::Handle<EnemyFacade> HittableGroundEnemy(const Engine::OverlapHit& hit)
{
    if (!hit.Collider)
        return {};
    auto enemy = hit.UserData.As<EnemyFacade>();
    return IsGroundTarget(enemy) ? enemy : Engine::Handle<EnemyFacade>{};
}

Engine::Handle<EnemyFacade> Toughest(const std::vector<Engine::Handle<EnemyFacade>>& enemies,
                                     const ToughestQuery& query)
{
    Engine::Handle<EnemyFacade> best;
    std::int64_t bestHp = 0;
    float bestDistance = 0;
    for (std::size_t i = 0; i < enemies.size(); ++i)
    {
        const auto& enemy = enemies[i];
        if (!IsGroundTarget(enemy) || !enemy->Model())
            continue;
        if (query.Excluded && query.Excluded->contains(enemy->InstanceId()))
            continue;
        const auto position = enemy->Position();
        const float distance = (position - query.Origin).SqrLength();
        // Distances stay squared, so the radius is squared too: with a radius of 3, an enemy at
        // squared distance 9 still counts.
        if (query.Radius && distance > *query.Radius * *query.Radius)
            continue;
        if (query.Visible && !query.Visible->Contains(position))
            continue;
        const std::int64_t hp = enemy->Model()->MaxHp;
        // An empty best takes the first candidate whatever its health. After one with health 500
        // at squared distance 9, a later 500 at 4 replaces it, and a later 500 at 9 does not.
        if (!best || hp > bestHp || (hp == bestHp && distance < bestDistance))
        {
            best = enemy;
            bestHp = hp;
            bestDistance = distance;
        }
    }
    return best;
}

Engine::Handle<Engine::Transform> TransformOf(const Engine::Handle<EnemyFacade>& enemy)
{
    if (!enemy)
        return {};
    auto& owner = enemy->Owner();
    // Built from a weak pointer to the owner, the object that holds the transform.
    return Engine::Handle<Engine::Transform>::FromParts(owner.weak_from_this(), &owner.Transform());
}

} // namespace Quellmark::WeaponTargets
