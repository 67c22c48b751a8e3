#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "game/battle/skills/patterns/IAttackPattern.h"

#include <vector>

namespace Quellmark {

class EnemyFacade;
struct ProjectileSpawnData;

// Fills the spawn record of a straight skill projectile from a firing: the row's look, speed,
// piercing, area and debuff, the research extras, and the firing's damage and size.
class StraightProjectileHelper final
{
public:
    StraightProjectileHelper() = delete;

    // Aimed at the target's position from the firing position.
    static ProjectileSpawnData CreateSpawnData(const AttackContext& context, const Engine::Handle<EnemyFacade>& target);
    static ProjectileSpawnData CreateSpawnData(const AttackContext& context, Engine::Vector2 direction);
    // A second shot at a target already aimed at leaves from beside the aim line.
    static void OffsetRepeatedShot(ProjectileSpawnData& data, Engine::Vector2 targetPosition, float offset);
};

// Straight projectiles at the nearest enemies in range, one each; more shots than targets go round the
// targets again, from beside the first shot's line.
class StraightProjectilePattern final : public IAttackPattern
{
public:
    static constexpr float DuplicateShotOffset = 0.18f;

    StraightProjectilePattern();

    bool Execute(const AttackContext& context) override;
    bool StrikesOnlyInRange() const override { return true; }
    bool IsPersistent() const override { return false; }

private:
    std::vector<Engine::Handle<EnemyFacade>> _targetBuffer;
};

} // namespace Quellmark
