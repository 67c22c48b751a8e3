#pragma once

#include "engine/scene/Handle.h"
#include "game/battle/skills/patterns/IAttackPattern.h"

#include <string>
#include <vector>

namespace Quellmark {

class CircleAreaVfxFacade;
class EnemyFacade;
template <typename T>
class IPrefabPool;

// A square strike of side range centred on each of the nearest enemies.
class MeleeRectAoEPattern final : public IAttackPattern
{
public:
    MeleeRectAoEPattern();

    bool Execute(const AttackContext& context) override;
    bool IsPersistent() const override { return false; }

private:
    std::vector<Engine::Handle<EnemyFacade>> _targetBuffer;
};

// A cone of flame towards the nearest enemy, hottest near the firing position, with the research push.
class ConeFirePattern final : public IAttackPattern
{
public:
    static constexpr float NearDamageMultiplier = 1.5f;
    static constexpr float FarDamageMultiplier = 0.5f;
    static constexpr float KnockbackDuration = 0.4f;

    bool Execute(const AttackContext& context) override;
    bool IsPersistent() const override { return false; }
};

// A standing circle of damage around the firing position that pulses on the skill's cooldown while the
// skill is held, with the research blast on its own timer. One circle at a time: a new activation
// replaces the previous one.
class BaseCenteredCircleAoEPattern final : public IPersistentAttackPattern
{
public:
    static constexpr float MinTickInterval = 0.1f;

    explicit BaseCenteredCircleAoEPattern(IPrefabPool<CircleAreaVfxFacade>& circleAreaVfxPool);

    bool Execute(const AttackContext& context) override;
    bool IsPersistent() const override { return true; }
    void ActivatePersistent(const AttackContext& context) override;
    void UpdatePersistent(const AttackContext& context, float deltaTime) override;
    void DeactivatePersistent() override;

    bool HasView() const { return static_cast<bool>(_facade); }

private:
    void DespawnView();

    IPrefabPool<CircleAreaVfxFacade>& _circleAreaVfxPool;
    Engine::Handle<CircleAreaVfxFacade> _facade;
    std::string _effectKey;
    float _tickTimer = 0;
    float _tickInterval = 0;
    float _blastTimer = 0;
};

} // namespace Quellmark
