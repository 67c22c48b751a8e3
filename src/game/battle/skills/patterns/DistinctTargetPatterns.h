#pragma once

#include "engine/scene/Handle.h"
#include "game/battle/skills/patterns/IAttackPattern.h"

#include <vector>

namespace Quellmark {

class EnemyFacade;
struct ProjectileSpawnData;

// One projectile per shot at distinct targets, the targets taken in turn again when there are fewer
// than shots. The three kinds differ in how they choose and what they make of each shot.
class DistinctTargetProjectilePattern : public IAttackPattern
{
public:
    bool Execute(const AttackContext& context) override;
    bool StrikesOnlyInRange() const override { return true; }
    bool IsPersistent() const override { return false; }

protected:
    DistinctTargetProjectilePattern();

    virtual std::int32_t ShotCount(const AttackContext& context) const = 0;
    virtual void SelectTargets(const AttackContext& context, std::int32_t shots,
                               std::vector<Engine::Handle<EnemyFacade>>& output) const = 0;
    // `repeated` is true for a shot at a target that an earlier shot of this firing took.
    virtual void ShapeShot(const AttackContext& context, ProjectileSpawnData& data, const EnemyFacade& target,
                           std::int32_t index, std::int32_t shots, bool repeated) const = 0;

private:
    std::vector<Engine::Handle<EnemyFacade>> _targetBuffer;
};

// Chained shots at the enemies with the most hit points; each hit leaps on to the next enemy.
class ChainProjectilePattern final : public DistinctTargetProjectilePattern
{
public:
    static constexpr float DuplicateShotOffset = 0.18f;

protected:
    std::int32_t ShotCount(const AttackContext& context) const override;
    void SelectTargets(const AttackContext& context, std::int32_t shots,
                       std::vector<Engine::Handle<EnemyFacade>>& output) const override;
    void ShapeShot(const AttackContext& context, ProjectileSpawnData& data, const EnemyFacade& target,
                   std::int32_t index, std::int32_t shots, bool repeated) const override;
};

// Homing shots at the nearest enemies, launched in a fan and steered to their targets.
class HomingProjectilePattern final : public DistinctTargetProjectilePattern
{
public:
    static constexpr float SpreadAngleDeg = 45.0f;

protected:
    std::int32_t ShotCount(const AttackContext& context) const override;
    void SelectTargets(const AttackContext& context, std::int32_t shots,
                       std::vector<Engine::Handle<EnemyFacade>>& output) const override;
    void ShapeShot(const AttackContext& context, ProjectileSpawnData& data, const EnemyFacade& target,
                   std::int32_t index, std::int32_t shots, bool repeated) const override;
};

// Lobbed shots that burst over an area where the target stood and throw smaller lobs around.
class ArcSplitProjectilePattern final : public DistinctTargetProjectilePattern
{
public:
    static constexpr float DefaultArcHeight = 1.5f;
    static constexpr float MainAreaRadius = 0.8f;
    static constexpr std::int32_t DefaultSplitCount = 3;
    static constexpr float MaxFlightDuration = 0.9f;

protected:
    std::int32_t ShotCount(const AttackContext& context) const override;
    void SelectTargets(const AttackContext& context, std::int32_t shots,
                       std::vector<Engine::Handle<EnemyFacade>>& output) const override;
    void ShapeShot(const AttackContext& context, ProjectileSpawnData& data, const EnemyFacade& target,
                   std::int32_t index, std::int32_t shots, bool repeated) const override;
};

} // namespace Quellmark
