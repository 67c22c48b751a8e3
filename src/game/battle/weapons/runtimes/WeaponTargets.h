#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace Engine {
struct OverlapHit;
class Transform;
} // namespace Engine

namespace Quellmark {

class EnemyFacade;

// The enemies a weapon may hit and the one it aims at. Weapons never hit flying or stealthed enemies.
namespace WeaponTargets {

// The enemy behind an overlap hit when it is alive, on the ground and not stealthed.
Engine::Handle<EnemyFacade> HittableGroundEnemy(const Engine::OverlapHit& hit);
bool IsGroundTarget(const Engine::Handle<EnemyFacade>& enemy);

struct ToughestQuery
{
    Engine::Vector2 Origin;
    // Enemies farther from the origin are skipped; none when absent.
    std::optional<float> Radius;
    // Enemies outside it are skipped; none when absent.
    std::optional<Engine::Rect> Visible;
    const std::unordered_set<std::int32_t>* Excluded = nullptr;
};

// The enemy with the most maximum health, the strictly nearer on a tie, else the first listed.
Engine::Handle<EnemyFacade> Toughest(const std::vector<Engine::Handle<EnemyFacade>>& enemies,
                                     const ToughestQuery& query);

// The enemy's own transform, for effects that follow it.
Engine::Handle<Engine::Transform> TransformOf(const Engine::Handle<EnemyFacade>& enemy);

} // namespace WeaponTargets

} // namespace Quellmark
