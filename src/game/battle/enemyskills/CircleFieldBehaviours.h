#pragma once

#include "engine/core/Vector2.h"
#include "game/battle/enemyskills/IEnemySkillBehaviour.h"
#include "game/contracts/GameForward.h"

namespace Quellmark {

class BoardBounds;
class CircleAreaVfxFacade;
class EnemyFacade;
struct DebuffVfxPlacement;
struct EnemySkillConfig;

// The skills that hold a circle around their caster while they are up: the circle effect follows the
// caster and goes back to its pool when the field ends. What a field does to the enemies inside is
// the enemy skill service's.
class CircleFieldBehaviour : public IEnemySkillBehaviour
{
public:
    bool ActivatesOnSpawn() const override { return false; }
    void OnActivate(const EnemySkillContext& context) override;
    void OnTick(const EnemySkillContext& context, float deltaTime) override;
    void OnDeactivate(const EnemySkillContext& context) override;

    // Degrees from straight down to the bunker, counter-clockwise positive; 0 without a direction.
    static float RotationTowardsBunker(Engine::Vector2 from, const BoardBounds* boardBounds);

protected:
    using PlacementOf = const DebuffVfxPlacement& (EnemyFacade::*)() const;

    // A casting field keeps its caster standing and turns its circle towards the bunker.
    CircleFieldBehaviour(IPrefabPool<CircleAreaVfxFacade>* circlePool, const BoardBounds* boardBounds,
                         PlacementOf placement, bool isCasting);

private:
    void SpawnCircle(const EnemySkillContext& context);

    IPrefabPool<CircleAreaVfxFacade>* _circleAreaVfxPool;
    const BoardBounds* _boardBounds;
    PlacementOf _placement;
    bool _isCasting;
};

// A circle in which the player's hits on enemies may miss.
class AreaEvasionFieldBehaviour final : public CircleFieldBehaviour
{
public:
    explicit AreaEvasionFieldBehaviour(IPrefabPool<CircleAreaVfxFacade>* circlePool);

    EnemySkillType Type() const override { return EnemySkillType::AreaEvasionField; }
    static float GetRadius(const EnemySkillConfig& config);
    static float GetEvadeChancePercent(const EnemySkillConfig& config);
};

// A circle that hastes the enemies inside while its caster stands still.
class SpeedFieldBehaviour final : public CircleFieldBehaviour
{
public:
    SpeedFieldBehaviour(IPrefabPool<CircleAreaVfxFacade>* circlePool, const BoardBounds* boardBounds);

    EnemySkillType Type() const override { return EnemySkillType::SpeedField; }
    static float GetRadius(const EnemySkillConfig& config);
    static float GetHastePercent(const EnemySkillConfig& config);
};

// A circle that hides the enemies inside.
class StealthFieldBehaviour final : public CircleFieldBehaviour
{
public:
    explicit StealthFieldBehaviour(IPrefabPool<CircleAreaVfxFacade>* circlePool);

    EnemySkillType Type() const override { return EnemySkillType::StealthField; }
    static float GetRadius(const EnemySkillConfig& config);
};

} // namespace Quellmark
